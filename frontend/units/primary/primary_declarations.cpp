// The primary tank as declarations: its fields, the values it answers by
// number and name, its dialogs, and per model the engine slices, the results
// line and the initial-state grid.

#include "units/primary/primary.h"
#include "units/primary/primary_stages.h"

#include "shell/program_state.h"
#include "units/framework/named_values.h"
#include "units/framework/schedule_in_force.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace velda::frontend {

namespace {

using R = PRIMARYRecord;
using S = PrimaryStageState;

// The models in the order of the model list, with their labels (those of the dialog database).
struct ModelEntry {
    std::int16_t model;
    const char* label;
};
constexpr ModelEntry Models[] = {
    {1, "BOD"},
    {2, "COD"},
    {3, "Settleable fractions"},
    {4, "Settleable fractions, industrial components"},
    {5, "Settleable fractions, metals"},
    {10, "Otterpohl clarifier 1"},
    {11, "Otterpohl clarifier 2"},
    {6, "Settleable fractions, chemical dosing"},
};

// Values shown in the grid and written in the results line, before the temperature.
int ShownValues(std::int16_t m)
{
    switch (m) {
    case 3:
    case 6: return 72;
    case 4: return 92;
    case 5: return 112;
    case 10:
    case 11: return 64;
    default: return 0;
    }
}

DialogPlace InitialGrid(std::int16_t m)
{
    if (HasNamedStages(m))
        return {200, 20, 0};
    if (m == 4 || m == 5)
        return {204, 20, 0};
    return {static_cast<std::int16_t>(IsOneStagePrimary(m) ? 210 : 203), 20, 0};
}

const PrimaryOperationRow& InForce(const R& unit, const EnginePass& pass)
{
    return frontend::InForce(unit.operation, pass);
}

double SludgeFraction(R& unit, EnginePass& pass) { return static_cast<double>(InForce(unit, pass).SludgePercTS) / 100; }

ModelDeclaration<R, S> DeclareModel(const ModelEntry& entry, const PRIMARY& self,
                                    const std::function<void(DialogItems&, std::size_t)>& componentPrompts)
{
    const std::int16_t m = entry.model;
    ModelDeclaration<R, S> model;
    model.model = m;
    model.label = entry.label;
    model.modelCode = 200 + m;
    model.layerStates = PrimaryStateOrder(m);
    model.parameterSlots = IsOneStagePrimary(m) ? 1 : VELDA_PRIMARY3_PARAMETERS;
    if (m == 1)
        model.slotOverrides = {{10, [](R&, EnginePass&) { return 0.0; }}};
    if (IsOneStagePrimary(m)) {
        model.slotOverrides = {{1, Slot<R>(&R::Volume)}};
        model.operation = {Slot<R>([](R& u) { return u.sewage.SettlFractParticBOD; }), SludgeFraction};
    } else if (m == 6) {
        model.operation = {SludgeFraction, [](R& u, EnginePass& pass) { return double(InForce(u, pass).Dose); }};
        for (std::size_t i = 0; i < 8; ++i)
            model.operation.push_back(Slot<R>([i](R& u) { return u.sewage.MetalsData[i]; }));
        model.operation.push_back([](R&, EnginePass&) { return 0.0; });  // reserved
    } else {
        model.operation = {SludgeFraction};
    }

    model.initialGrid = InitialGrid(m);
    const DialogPlace grid = model.initialGrid;
    auto titlesFrom = [&model, grid](int last) {
        for (int i = 1; i <= last; ++i)
            model.resultsColumns.push_back({"", {grid.owner, grid.number, static_cast<std::int16_t>(i)}});
    };
    if (HasNamedStages(m)) {
        model.initialColumns = PrimaryWithTemperature(PrimaryNamedOrder());
        model.resultsLine = model.initialColumns;
        model.resultsColumns = PrimaryNamedResultsColumns({200, 20, 19});
    } else {
        const int shown = ShownValues(m);
        const int grid_values = m == 5 ? 92 : shown;  // model 5's last 20 values are not in its grid
        model.initialColumns = PrimaryWithTemperature(Values(&S::Values, 1, grid_values));
        model.resultsLine = PrimaryWithTemperature(Values(&S::Values, 1, shown));
        titlesFrom(grid_values + 1);
    }
    // The industrial components' prompts are the works' names of them.
    if (m == 4 || m == 5)
        model.adjustGrid = [componentPrompts](DialogItems& items) { componentPrompts(items, 73); };
    else if (IsOneStagePrimary(m))
        model.adjustGrid = [componentPrompts](DialogItems& items) { componentPrompts(items, 45); };
    (void)self;
    return model;
}

template <class T>
Field<R> Sewage(std::string name, T PrimarySewageCalibration::*member)
{
    return HeldIn<R>(std::move(name), &R::sewage, member);
}
template <class T>
Field<R> Process(std::string name, T PrimaryProcessCalibration::*member)
{
    return HeldIn<R>(std::move(name), &R::process, member);
}

// The quantities by number from the current (end) state of a stage: sums in
// double precision, answered as a single. Empty for a stage or model without one.
std::string Quantity(const R& unit, std::int16_t stage, int number)
{
    if (stage < 1 || stage > R::MaxStages)
        return {};
    const std::optional<double> value = PrimaryStageQuantity(unit.stages.At(stage, EndSlot), unit.Model, number);
    return value ? ShortestText(static_cast<float>(*value)) : std::string();
}

}  // namespace

int PrimaryStageValues(std::int16_t model)
{
    switch (model) {
    case 1: return 12;
    case 2: return 19;
    case 3:
    case 6: return VELDA_PRIMARY3_STAGE_VALUES;
    case 4: return 93;
    case 5: return 113;
    case 10:
    case 11: return 66;
    default: return 0;
    }
}

int PrimaryListPosition(std::int16_t model)
{
    for (int i = 0; i < static_cast<int>(std::size(Models)); ++i)
        if (Models[i].model == model)
            return i + 1;
    return 0;
}

std::int16_t PrimaryModelAt(int position)
{
    return position >= 1 && position <= static_cast<int>(std::size(Models)) ? Models[position - 1].model
                                                                            : std::int16_t{0};
}

std::string PRIMARY::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(PrimaryTankType, works, run, unit);
}

PRIMARY::PRIMARY(UnitServices services) : DeclaredUnitModule<PRIMARYRecord, PrimaryStageState>(services, Declare(*this))
{
}

PRIMARY::~PRIMARY() = default;

PRIMARY::Declaration PRIMARY::Declare(PRIMARY& self)
{
    Declaration d;
    d.tables = Tables(self);
    d.unknownModel = 32100;
    d.maxLayers = R::MaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = [](const R& u) {
        if (IsOneStagePrimary(u.Model))
            return 1;
        return std::clamp(static_cast<int>(u.NumberOfStages), 0, R::MaxStages);
    };
    d.inlets = {primary_link::Inlet};
    d.outlets = {primary_link::Outlet, primary_link::Sludge};
    d.descriptions = {{200, 0},  {200, 10}, {200, 20}, {200, 30}, {200, 40}, {200, 50},
                      {203, 20}, {204, 20}, {210, 20}, {210, 30}, {210, 10}};
    d.newName = "Primary tank ";
    d.copyName = "Primary ";
    d.newTitle = "New Primary Tank";
    d.notFoundName = "Primary tank not found";
    d.resultFileName = ResultFileName;

    using C = PrimarySewageCalibration;
    using P = PrimaryProcessCalibration;
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume).Parameter(1, "Volume").EngineSlot(3),
        Stored<R>("Area", &R::Area).Us(UsUnit::Area).Parameter(2, "Area").EngineSlot(2),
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
    for (std::size_t i = 0; i < 8; ++i)
        d.fields.push_back(
            Held<R>("MetalsData" + std::to_string(i + 1), [i](R& u) -> float& { return u.sewage.MetalsData[i]; }));

    // By number and name; the names are compared as they stand, case included.
    const char* const names[] = {"DISSOLVED_BOD", "BOD",           "SS", "AMMONIA", "NITRATE",
                                 "SOLUBLE_P",     "DISSOLVED_COD", "COD"};
    for (int number = 1; number <= 9; ++number)
        d.outputs.push_back({static_cast<std::int16_t>(number),
                             number <= 8 ? std::vector<std::string>{names[number - 1]} : std::vector<std::string>{},
                             [number](R& u, std::int16_t stage) { return Quantity(u, stage, number); }});
    d.namesCase = NameCase::Exact;
    d.emptyNamedValue = "0";

    // Dialogs.
    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    auto shown = [&d, usUnits](const char* name) { return Entry(FieldNamed(d.fields, name), usUnits); };
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit primary tank", 200, 0, 9, 200);
    staticData.adjust = [](DialogItems& items, R&) {
        if (items.size() >= 3)
            items[2].UpperLimit = R::MaxStages;
    };
    staticData.entries = {
        Entry<R>(&R::Name),
        {[](R& u, const DialogItems& items) {
             return DialogValue(AllowableText(items, 2, PrimaryListPosition(u.Model)));
         },
         [](R& u, const DialogValue& v, const DialogItems& items) {
             if (const int p = PositionAmong(items, 2, v.text(), static_cast<int>(std::size(Models))); p >= 0)
                 u.Model = PrimaryModelAt(p + 1);
         }},
        Entry<R>(&R::NumberOfStages),
        shown("Volume"),
        shown("Area"),
    };
    staticData.stored = [&self](R& u) {
        if (IsOneStagePrimary(u.Model))
            u.NumberOfStages = 1;
        self.TakeBasis(u);
    };

    // The calibration dialogs edit a linked unit's master; the unit then takes the master's block.
    auto master = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    D sewage(UnitRole::EditCalibSwg, "Sewage calibration data", 200, 30, 9, 230);
    for (const char* name : {"SettlFractParticBOD", "SettlFractVS", "SettlFractNVS", "SettlFractXON", "SettlingK",
                             "Settlingh", "MetalsData1", "MetalsData2", "MetalsData3", "MetalsData4", "MetalsData5",
                             "MetalsData6", "MetalsData7", "MetalsData8"})
        sewage.entries.push_back(shown(name));
    sewage.edits = master;
    sewage.entryCount = [](const R& u) -> std::size_t {
        return IsOneStagePrimary(u.Model) ? 1 : u.Model == 6 ? 14 : 6;
    };
    sewage.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    sewage.afterwards = [&self](R& u) { self.PullFromMaster(u, [](const R& m, R& to) { to.sewage = m.sewage; }); };
    D process(UnitRole::EditCalibUnit, "Process calibration data", 200, 40, 9, 240);
    process.entries = {shown("ScouringParameter"), shown("SludgeSpGravity")};
    process.edits = master;
    process.entryCount = [](const R& u) -> std::size_t { return IsOneStagePrimary(u.Model) ? 0 : 2; };
    process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    process.afterwards = [&self](R& u) { self.PullFromMaster(u, [](const R& m, R& to) { to.process = m.process; }); };
    auto reporting = ReportingDialogOf<R>("Primary tank reporting", 30550);
    auto connections = ConnectionsDialogOf<R>(200, 50, 9, 250, R::Links);
    d.dialogs = {staticData, sewage, process, reporting, connections};
    // Its part of the process report: the dimensions, and the calibration it runs on.
    d.reportSections = [&self](R& u, std::int16_t code) -> std::vector<ReportSection> {
        switch (code) {
        case 10:
            return {self.DeclaredSection(UnitRole::EditStaticData, u), self.DeclaredSection(UnitRole::EditCalibSwg, u),
                    self.DeclaredSection(UnitRole::EditCalibUnit, u)};
        case 20: return {self.DeclaredSection(UnitRole::EditStaticData, u)};
        case 80:
            return {self.DeclaredSection(UnitRole::EditCalibSwg, u), self.DeclaredSection(UnitRole::EditCalibUnit, u)};
        default: return {};
        }
    };

    // Engine slices.
    const std::function<void(DialogItems&, std::size_t)> prompts = [&self](DialogItems& items, std::size_t first) {
        self.ComponentPrompts(items, first);
    };
    for (const ModelEntry& entry : Models)
        d.models.push_back(DeclareModel(entry, self, prompts));

    // Rules of its own.
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.codBasis = [](const R& u) -> std::optional<bool> {
        if (u.Model == 6)
            return std::nullopt;
        return u.Model != 1;
    };
    d.proposed = [&self](R& u) {
        u.Model = 1;
        u.NumberOfStages = 2;
        u.Volume = 0;
        u.Area = 0;
        self.TakeBasis(u);
    };
    d.beforeRegister = [&self](R& u) { self.PullMasterCalibration(u); };
    d.afterSetText = [&self](R& u) {
        u.CalibSwgDefault = FlagFalse;
        u.CalibUnitDefault = FlagFalse;
        self.PushMasterCalibration(u);
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.cost = [](const R& u, std::int16_t mode, float& cost) { PrimaryTankCost(mode, cost, u.Volume, u.Area); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) { return self.EditInitialGrid(u, "Edit primary tank initial data", 220, {}, 0); };
    return d;
}

}  // namespace velda::frontend
