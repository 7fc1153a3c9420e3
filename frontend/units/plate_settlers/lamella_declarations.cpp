// The lamella settler as declarations: its fields, the values it answers by
// number and name, its dialogs, and per model the engine slices, the results
// line and the initial-state grid; the stages are the primary family's.

#include "units/plate_settlers/lamella.h"

#include "units/framework/cost_routines.h"
#include "units/framework/schedule_in_force.h"
#include "units/primary/primary_stages.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace velda::frontend {

namespace {

using R = LamellaRecord;
using S = PrimaryStageState;

constexpr MessageNumber VolumeTooSmall = 12439;

// The models in the order of the model list, with their labels (those of the dialog database).
constexpr const char* ModelLabels[] = {"BOD", "COD", "Settleable fractions",
                                       "Settleable fractions, industrial components", "Settleable fractions, metals"};
constexpr int ModelCount = static_cast<int>(std::size(ModelLabels));

double SludgeFraction(R& unit, EnginePass& pass)
{
    return static_cast<double>(InForce(unit.operation, pass).SludgePercTS) / 100;
}

ModelDeclaration<R, S> DeclareModel(std::int16_t m, const std::function<void(DialogItems&, std::size_t)>& prompts)
{
    ModelDeclaration<R, S> model;
    model.model = m;
    model.label = ModelLabels[m - 1];
    model.modelCode = 200 + m;
    model.layerStates = PrimaryStateOrder(m);
    model.parameterSlots = 11;
    // Only model 1 sees the plates, through its settling area; it has no organic-nitrogen fraction.
    if (m == 1)
        model.slotOverrides = {{2, [](R& u, EnginePass&) { return static_cast<double>(LamellaEffectiveArea(u)); }},
                               {10, [](R&, EnginePass&) { return 0.0; }}};
    model.operation = {SludgeFraction};
    if (HasNamedStages(m)) {
        model.initialGrid = {LamellaSettlerType, 20, 0};
        model.initialColumns = PrimaryWithTemperature(PrimaryNamedOrder());
        model.resultsColumns = PrimaryNamedResultsColumns({LamellaSettlerType, 20, 19});
    } else {
        // Model 5's metals (values 93 to 112) are neither edited nor written.
        const int shown = m == 3 ? 72 : 92;
        model.initialGrid = {static_cast<std::int16_t>(m == 3 ? 203 : 204), 20, 0};
        model.initialColumns = PrimaryWithTemperature(Values(&S::Values, 1, shown));
        for (int i = 1; i <= shown + 1; ++i)
            model.resultsColumns.push_back({"", {model.initialGrid.owner, 20, static_cast<std::int16_t>(i)}});
        // The industrial components' prompts are the works' names of them.
        if (m != 3)
            model.adjustGrid = [prompts](DialogItems& items) { prompts(items, 73); };
    }
    model.resultsLine = model.initialColumns;
    return model;
}

template <class T>
Field<R> Sewage(std::string name, T LamellaSewageCalibration::*member)
{
    return HeldIn<R>(std::move(name), &R::sewage, member);
}
template <class T>
Field<R> Process(std::string name, T PrimaryProcessCalibration::*member)
{
    return HeldIn<R>(std::move(name), &R::process, member);
}

// The quantities by number from the current (end) state of a stage, answered
// as a single; empty for a stage or model without one.
std::string Quantity(const R& unit, std::int16_t stage, int number)
{
    if (stage < 1 || stage > R::MaxStages || LamellaStageValues(unit.Model) == 0)
        return {};
    const std::optional<double> value =
        PrimaryStageQuantity(unit.stages.At(stage, EndSlot), unit.Model, number,
                             {.kjeldahlWithoutNitrate = true, .totalCODWithInert = true});
    return value ? ShortestText(static_cast<float>(*value)) : std::string();
}

// The static data's volume must hold the submerged plates and the stack be
// longer than one plate spacing (values in the display units of the dialog).
MessageNumber StaticDataRefusal(const DialogValues& values, bool usUnits)
{
    if (values.size() < 10)
        return 0;
    auto si = [&values, usUnits](std::size_t item, UsUnit unit) {
        return FromDisplay(unit, values[item - 1].number(), usUnits);
    };
    const double volume = si(4, UsUnit::Volume);
    const double area = si(5, UsUnit::Area);
    const double length = si(6, UsUnit::Length);
    const double submergence = si(9, UsUnit::Length);
    const double spacing = si(10, UsUnit::Spacing);
    return volume < submergence * area || length < spacing ? VolumeTooSmall : 0;
}

DialogDeclaration<R> Connections()
{
    auto connections = ConnectionsDialogOf<R>(LamellaSettlerType, 50, 9, 5850, R::Links);
    return connections;
}

}  // namespace

std::string Lamella::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(LamellaSettlerType, works, run, unit);
}

Lamella::Lamella(UnitServices services) : DeclaredUnitModule<LamellaRecord, PrimaryStageState>(services, Declare(*this))
{
}

Lamella::~Lamella() = default;

Lamella::Declaration Lamella::Declare(Lamella& self)
{
    Declaration d;
    d.tables = Tables(self);
    d.unknownModel = 32053;
    d.maxLayers = R::MaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = [](const R& u) { return std::clamp(static_cast<int>(u.NumberOfStages), 0, R::MaxStages); };
    d.inlets = {lamella_link::Inlet};
    d.outlets = {lamella_link::Outlet, lamella_link::Sludge};
    d.descriptions = {{250, 0}, {250, 10}, {250, 20}, {250, 30}, {250, 40}, {250, 50}, {203, 20}, {204, 20}};
    d.newName = "Lamella settler ";
    d.copyName = "Lamella ";
    d.newTitle = "New Lamella settler";
    d.notFoundName = "Lamella settler not found";
    d.resultFileName = ResultFileName;

    using C = LamellaSewageCalibration;
    using P = PrimaryProcessCalibration;
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume).Parameter(2, "Volume").EngineSlot(3),
        Stored<R>("Area", &R::Area).Us(UsUnit::Area).Parameter(1, "Tank area").EngineSlot(2),
        Stored<R>("Length", &R::Length).Us(UsUnit::Length).Parameter(3, "Length"),
        Stored<R>("PlateArea", &R::PlateArea).Us(UsUnit::Area),
        Stored<R>("PlateLength", &R::PlateLength).Us(UsUnit::Length),
        Stored<R>("PlateSubmergence", &R::PlateSubmergence).Us(UsUnit::Length).Parameter(4, "Plate submergence"),
        Stored<R>("PlateSpacing", &R::PlateSpacing).Us(UsUnit::Spacing),
        Stored<R>("PlateAngle", &R::PlateAngle).Parameter(5, "Plate angle"),
        Stored<R>("NumberOfStages", &R::NumberOfStages).EngineSlot(1),
        Sewage("SettlFractParticBOD", &C::SettlFractParticBOD).TextParameter(1).EngineSlot(7),
        Sewage("SettlFractVS", &C::SettlFractVS).TextParameter(2).EngineSlot(8),
        Sewage("SettlFractNVS", &C::SettlFractNVS).TextParameter(3).EngineSlot(9),
        Sewage("SettlFractXON", &C::SettlFractXON).TextParameter(4).EngineSlot(10),
        Sewage("SettlingK", &C::SettlingK).TextParameter(5).EngineSlot(4),
        Sewage("Settlingh", &C::Settlingh).TextParameter(6).EngineSlot(5),
        Process("ScouringParameter", &P::ScouringParameter).TextParameter(7).EngineSlot(6),
        Process("SludgeSpGravity", &P::SludgeSpGravity).EngineSlot(11),
    };

    // By number and name; the names are compared as they stand, case included.
    const char* const names[] = {"DISSOLVED_BOD", "BOD",           "SS", "AMMONIA", "NITRATE",
                                 "SOLUBLE_P",     "DISSOLVED_COD", "COD"};
    for (int number = 1; number <= 9; ++number)
        d.outputs.push_back({static_cast<std::int16_t>(number),
                             number <= 8 ? std::vector<std::string>{names[number - 1]} : std::vector<std::string>{},
                             [number](R& u, std::int16_t stage) { return Quantity(u, stage, number); }});
    d.namesCase = NameCase::Exact;
    d.emptyNamedValue = std::string(NotProvided);

    // Dialogs.
    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    auto shown = [&d, usUnits](const char* name) { return Entry(FieldNamed(d.fields, name), usUnits); };
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit Lamella settler", LamellaSettlerType, 0, 9, 5800);
    staticData.adjust = [](DialogItems& items, R&) {
        if (items.size() >= 3)
            items[2].UpperLimit = R::MaxStages;
    };
    staticData.entries = {
        Entry<R>(&R::Name),
        {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, u.Model)); },
         [](R& u, const DialogValue& v, const DialogItems& items) {
             if (const int p = PositionAmong(items, 2, v.text(), ModelCount); p >= 0)
                 u.Model = static_cast<std::int16_t>(p + 1);
         }},
        Entry<R>(&R::NumberOfStages),
    };
    for (const char* name :
         {"Volume", "Area", "Length", "PlateArea", "PlateLength", "PlateSubmergence", "PlateSpacing", "PlateAngle"})
        staticData.entries.push_back(shown(name));
    staticData.refusal = [&self](const R&, const DialogValues& values) {
        return StaticDataRefusal(values, self.UsUnits());
    };
    staticData.stored = [&self](R& u) { self.TakeBasis(u); };

    // The calibration dialogs edit a linked unit's master; the unit then takes the master's block.
    auto master = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    D sewage(UnitRole::EditCalibSwg, "Sewage calibration data", LamellaSettlerType, 30, 9, 5830);
    for (const char* name :
         {"SettlFractParticBOD", "SettlFractVS", "SettlFractNVS", "SettlFractXON", "SettlingK", "Settlingh"})
        sewage.entries.push_back(shown(name));
    sewage.edits = master;
    sewage.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    sewage.afterwards = [&self](R& u) { self.PullFromMaster(u, [](const R& m, R& to) { to.sewage = m.sewage; }); };
    D process(UnitRole::EditCalibUnit, "Process calibration data", LamellaSettlerType, 40, 9, 5840);
    process.entries = {shown("ScouringParameter"), shown("SludgeSpGravity")};
    process.edits = master;
    process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    process.afterwards = [&self](R& u) { self.PullFromMaster(u, [](const R& m, R& to) { to.process = m.process; }); };
    auto reporting = ReportingDialogOf<R>("Lamella settler reporting", 30550);
    d.dialogs = {staticData, sewage, process, reporting, Connections()};

    // Engine slices.
    const std::function<void(DialogItems&, std::size_t)> prompts = [&self](DialogItems& items, std::size_t first) {
        self.ComponentPrompts(items, first);
    };
    for (std::int16_t m = 1; m <= ModelCount; ++m)
        d.models.push_back(DeclareModel(m, prompts));

    // Rules of its own.
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.codBasis = [](const R& u) -> std::optional<bool> {
        if (u.Model < 1 || u.Model > 5)
            return std::nullopt;
        return u.Model != 1;
    };
    d.proposed = [&self](R& u) {
        u.Model = 1;
        u.NumberOfStages = 2;
        self.TakeBasis(u);
    };
    d.beforeRegister = [&self](R& u) { self.PullMasterCalibration(u); };
    d.afterSetText = [&self](R& u) {
        u.CalibSwgDefault = FlagFalse;
        u.CalibUnitDefault = FlagFalse;
        self.PushMasterCalibration(u);
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.cost = [](const R& u, std::int16_t mode, float& cost) { LamellaCost(mode, cost, u.Volume); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) {
        return HasNamedStages(u.Model) ? self.EditInitialGrid(u, "Edit Lamella settler initial data", 5820, {}, 0)
                                       : self.EditInitialGrid(u, "Edit lamella settler initial data", 220, {}, 0);
    };
    return d;
}

}  // namespace velda::frontend
