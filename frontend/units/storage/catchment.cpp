// The catchment area as a table of values on the storage frame: its fields,
// run tables, dialogs, packing, results and the parameters it answers.

#include "units/storage/catchment.h"

#include "shell/unit_conversions.h"
#include "shell/program_state.h"
#include "shell/velda_error.h"
#include "units/framework/common_dialogs.h"
#include "units/framework/field_findings.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/results_lines.h"
#include "works/unit_result_file.h"

namespace velda::frontend {

namespace {

using R = SURFACERecord;
using S = SurfaceState;
constexpr std::int16_t Owner = static_cast<std::int16_t>(CatchmentType);
constexpr const char* ModelLabels[2] = {"Version 2", "Version 3"};

std::size_t LiquidsOf(std::int16_t model) { return model == 2 ? 44 : 23; }

// A value in the display units, as a single shows it.
DialogValue Display(float v) { return DialogValue(static_cast<double>(v)); }

// The conversions of the catchment's own quantities, by their kind.
enum class Shown { None, Area, Volume, Temperature, Mass, Rain, Load };
float ToShown(Shown k, float v, bool us)
{
    const Conversions c(us);
    switch (k) {
    case Shown::Area: return c.HectaresToAcres(v);
    case Shown::Volume: return c.CubicMetresToGallons(v);
    case Shown::Temperature: return c.CelsiusToFahrenheit(v);
    case Shown::Mass: return c.KilogramsToPounds2(v);
    case Shown::Rain: return c.MillimetresToInches(v);
    case Shown::Load: return c.KgPerHectareToPoundsPerAcre(v);
    case Shown::None: break;
    }
    return v;
}
float FromShown(Shown k, float v, bool us)
{
    const Conversions c(us);
    switch (k) {
    case Shown::Area: return c.AcresToHectares(v);
    case Shown::Volume: return c.GallonsToCubicMetres(v);
    case Shown::Temperature: return c.FahrenheitToCelsius(v);
    case Shown::Mass: return c.PoundsToKilograms2(v);
    case Shown::Rain: return c.InchesToMillimetres(v);
    case Shown::Load: return c.PoundsPerAcreToKgPerHectare(v);
    case Shown::None: break;
    }
    return v;
}

template <class Access>
DialogEntry<R> Converted(SURFACE* self, Shown kind, Access access)
{
    return {
        [self, kind, access](R& u, const DialogItems&) { return Display(ToShown(kind, access(u), self->UsUnitsOn())); },
        [self, kind, access](R& u, const DialogValue& v, const DialogItems&) {
            access(u) = FromShown(kind, static_cast<float>(v.number()), self->UsUnitsOn());
        }};
}

void ResetCatchment(R& u, float ambient, std::int16_t report)
{
    for (S& s : u.states) {
        s.Liquid.fill(0.0f);
        s.Volume = 0;
        s.Temperature = ambient;  // the stores' sludge stays as it is
    }
    u.CalibSwgDefault = FlagTrue;
    u.CalibUnitDefault = FlagTrue;
    u.Report = report;
    u.process = SurfaceProcess{};  // the sewage calibration keeps its values
}

std::string Output(const R& u, std::int16_t number, bool us)
{
    const S& s = u.states[EndSlot];
    const auto& q = s.Liquid;
    float v = 0;
    switch (number) {
    case 1: v = ToShown(Shown::Volume, s.Volume, us); break;
    case 2: v = q[1]; break;
    case 3: v = q[1] + q[3]; break;
    case 4: v = q[5] + q[6]; break;
    case 5: v = q[7]; break;
    case 6: v = q[8]; break;
    case 7: v = q[11]; break;
    default: v = 0; break;
    }
    return ShortestText(v);
}

std::vector<RunTablePtr<R>> CatchmentTables()
{
    using C = ColumnsOf<S>;
    std::vector<TableColumn<S>> state = {C::Field("Volume", &S::Volume), C::Field("Temperature", &S::Temperature)};
    for (std::size_t i = 0; i < 3; ++i)
        state.push_back(C::Element("Sludge" + std::to_string(i + 1), &S::Sludge, i));
    for (std::size_t i = 0; i < CatchmentLiquids; ++i)
        state.push_back(C::Element("Liquid" + std::to_string(i + 1), &S::Liquid, i));
    using W = ColumnsOf<SurfaceSewage>;
    using P = ColumnsOf<SurfaceProcess>;
    using SS = SurfaceSewage;
    using SP = SurfaceProcess;
    return {
        SlotTable<R>("SurfaceTankInitial", "SurfaceTankID", &R::states, state),
        UnitSetTable<R>("SurfaceTankCalibSwg", "SurfaceTankID", RunFamily::CalibSwg, &R::sewage, &R::CalibSwgDefault,
                        {W::Field("Rain1", &SS::Rain1), W::Field("Rain2", &SS::Rain2), W::Field("Rain3", &SS::Rain3),
                         W::Field("BODTau", &SS::BODTau), W::Field("VSRatio", &SS::VSRatio),
                         W::Field("NVSRatio", &SS::NVSRatio), W::Field("BOD1", &SS::BOD1), W::Field("BOD2", &SS::BOD2),
                         W::Field("VS2", &SS::VS2), W::Field("NVS2", &SS::NVS2)}),
        UnitSetTable<R>("SurfaceTankCalibUnit", "SurfaceTankID", RunFamily::CalibUnit, &R::process,
                        &R::CalibUnitDefault,
                        {P::Field("A", &SP::A), P::Field("B", &SP::B), P::Field("Holdup", &SP::Holdup),
                         P::Field("Impermeable", &SP::Impermeable), P::Field("Soil", &SP::Soil),
                         P::Field("MaxBOD", &SP::MaxBOD), P::Field("EmptyTime", &SP::EmptyTime)})};
}

FlowElementSpec<R> CatchmentSpec(SURFACE* self)
{
    FlowElementSpec<R> s;
    s.module = "SURFACE";
    s.typeCode = CatchmentType;
    s.messages = {10040, 10037, 10034, 10033, 10032, 0};
    // A run without a unit's initial state tells of it and gives the unit its defaults.
    s.messages.runDataMissing = 10031;
    s.masterTable = "SurfaceTank";
    s.linkColumns = {"FoulInLinkID", "RainLinkID", "FoulOutLinkID"};
    s.inlets = {catchment_link::FoulIn, catchment_link::Rain};
    s.outlets = {catchment_link::FoulOut};
    s.models = {{1, 51}, {2, 52}};
    s.parameterSlots = 3;
    // Reading makes every model 1 or 2; the message stands for a model that no reading gave.
    s.unknownModel = 10033;
    s.dialogOwner = Owner;
    s.descriptions = {{Owner, 0}, {Owner, 10}, {Owner, 20}, {Owner, 30}, {Owner, 40}, {Owner, 50}};
    s.newName = "Catchment area ";
    s.copyName = "Catchment ";
    s.newTitle = "New catchment area";
    s.editTitle = "Edit catchment area";
    s.staticHelp = 5400;
    s.connectionsHelp = 5450;
    s.runTables = CatchmentTables();
    s.parameters = {{1, [](R& u, EnginePass&) { return static_cast<double>(u.Area); }},
                    {2, [](R& u, EnginePass&) { return static_cast<double>(u.process.Impermeable); }},
                    {3, [](R& u, EnginePass&) { return static_cast<double>(u.process.Soil); }}};
    // The calibration in force, packed afresh every interval.
    using SS = SurfaceSewage;
    for (float SS::*m : {&SS::Rain1, &SS::Rain2, &SS::Rain3})
        s.operation.push_back([m](R& u, EnginePass&) { return static_cast<double>(u.sewage.*m); });
    s.operation.push_back([](R& u, EnginePass&) { return static_cast<double>(u.process.MaxBOD); });
    for (float SS::*m : {&SS::BODTau, &SS::VSRatio, &SS::NVSRatio, &SS::BOD1, &SS::BOD2, &SS::VS2, &SS::NVS2})
        s.operation.push_back([m](R& u, EnginePass&) { return static_cast<double>(u.sewage.*m); });
    s.operation.push_back([](R& u, EnginePass&) { return static_cast<double>(u.process.A); });
    s.operation.push_back([](R& u, EnginePass&) { return static_cast<double>(u.process.B); });
    s.operation.push_back([](R& u, EnginePass&) { return static_cast<double>(u.process.Holdup); });
    s.setDefaults = [self](R& u) {
        ResetCatchment(u, self->AmbientTemperature(), self->ReportOption());
        return true;
    };
    s.beforeRegister = [self](R& u) { self->CopyFromMaster(u); };
    s.nameDialogEntries = {
        {[](R& u, const DialogItems&) { return DialogValue(std::string(ModelLabels[u.Model == 2 ? 1 : 0])); },
         [](R& u, const DialogValue& v, const DialogItems&) {
             if (v.text() == ModelLabels[0])
                 u.Model = 1;
             else if (v.text() == ModelLabels[1])
                 u.Model = 2;
         }},
        Converted(self, Shown::Area, [](R& u) -> float& { return u.Area; })};

    using D = DialogDeclaration<R>;
    // A linked unit's calibration dialogs edit its master; the unit takes the master's
    // values when they were stored, and a Cancel changes nothing.
    auto opened = [self](R& u) -> R& {
        self->calibrating = &u;
        return self->CalibratedUnit(u);
    };
    D sewage(UnitRole::EditCalibSwg, "Sewage calibration data", Owner, 30, 9, 5430);
    for (float SS::*m : {&SS::Rain1, &SS::Rain2, &SS::Rain3})
        sewage.entries.push_back(Converted(self, Shown::Rain, [m](R& u) -> float& { return u.sewage.*m; }));
    for (float SS::*m : {&SS::BODTau, &SS::VSRatio, &SS::NVSRatio, &SS::BOD1, &SS::BOD2, &SS::VS2, &SS::NVS2})
        sewage.entries.push_back(Converted(self, Shown::None, [m](R& u) -> float& { return u.sewage.*m; }));
    sewage.edits = opened;
    sewage.stored = [self](R& edited) {
        edited.CalibSwgDefault = FlagFalse;
        if (self->calibrating != nullptr && self->calibrating != &edited)
            self->calibrating->sewage = edited.sewage;
    };
    sewage.afterwards = [self](R&) { self->calibrating = nullptr; };
    D process(UnitRole::EditCalibUnit, "Process calibration data", Owner, 40, 9, 5440);
    process.entries = {Converted(self, Shown::None, [](R& u) -> float& { return u.process.A; }),
                       Converted(self, Shown::None, [](R& u) -> float& { return u.process.B; }),
                       Converted(self, Shown::Load, [](R& u) -> float& { return u.process.MaxBOD; }),
                       Converted(self, Shown::Volume, [](R& u) -> float& { return u.process.Holdup; }),
                       Converted(self, Shown::None, [](R& u) -> float& { return u.process.Impermeable; }),
                       Converted(self, Shown::None, [](R& u) -> float& { return u.process.Soil; }),
                       Converted(self, Shown::None, [](R& u) -> float& { return u.process.EmptyTime; })};
    process.edits = opened;
    process.stored = [self](R& edited) {
        edited.CalibUnitDefault = FlagFalse;
        if (self->calibrating != nullptr && self->calibrating != &edited)
            self->calibrating->process = edited.process;
    };
    process.afterwards = [self](R&) { self->calibrating = nullptr; };
    auto reporting = ReportingDialogOf<R>("Catchment area reporting", 30550);
    s.dialogs = {sewage, process, reporting};

    s.declare = [self](UnitDeclaration<R, NoLayer>& d) {
        d.fields = {Stored<R>("Area", &R::Area),
                    std::move(Held<R>("A", [](R& u) -> float& { return u.process.A; }))
                        .Parameter(1, "Attenuation A")
                        .TextParameter(1),
                    std::move(Held<R>("B", [](R& u) -> float& { return u.process.B; }))
                        .Parameter(2, "Attenuation B")
                        .TextParameter(2),
                    std::move(Held<R>("Holdup", [](R& u) -> float& { return u.process.Holdup; }))
                        .Us(UsUnit::Volume)
                        .Parameter(3, "Dry weather holdup")
                        .TextParameter(3)
                        .Setter([](R& u, double value) {
                            // A hold-up above the start volume raises the start volume with it.
                            u.process.Holdup = static_cast<float>(value);
                            if (u.process.Holdup > u.states[StartSlot].Volume)
                                u.states[StartSlot].Volume = u.process.Holdup;
                        })};
        d.beforeSet = [](R& u) { u.CalibUnitDefault = FlagFalse; };
        d.tables.processReport = true;
        d.resultFileName = [self](WorksId w, RunId r, UnitId u) { return self->ResultFileName(w, r, u); };
        d.tables.master.afterRead = [](R& u, const RowReader&) {
            // A stored 0 is the first model; any other number is named as the second, and is it.
            if (u.Model == 0)
                u.Model = 1;
            else if (u.Model != 1)
                u.Model = 2;
            u.CalibSwgDefault = FlagFalse;
            u.CalibUnitDefault = FlagFalse;
        };
        for (ModelDeclaration<R, NoLayer>& m : d.models) {
            m.label = ModelLabels[m.model - 1];
            m.leadingStates = {
                [](R& u, int slot) -> float& { return u.states[static_cast<std::size_t>(slot)].Volume; },
                [](R& u, int slot) -> float& { return u.states[static_cast<std::size_t>(slot)].Temperature; }};
            for (std::size_t i = 0; i < 3; ++i)
                m.leadingStates.push_back(
                    [i](R& u, int slot) -> float& { return u.states[static_cast<std::size_t>(slot)].Sludge[i]; });
            for (std::size_t i = 0; i < LiquidsOf(m.model); ++i)
                m.leadingStates.push_back(
                    [i](R& u, int slot) -> float& { return u.states[static_cast<std::size_t>(slot)].Liquid[i]; });
            // Slots 1 to 18 keep what the engine left there through a rebuild; slot 19 is the emptying time.
            for (std::size_t k = 0; k < 18; ++k)
                m.outputs.push_back([](R&, EnginePass& pass, std::size_t element) {
                    const auto& values = pass.arrays.outputs.values;
                    return element < values.size() ? values[element] : 0.0;
                });
            m.outputs.push_back(
                [](R& u, EnginePass&, std::size_t) { return static_cast<double>(u.process.EmptyTime); });
        }
        d.editInitial = [self](R& u) { return self->EditInitialGrid(u); };
        d.namesCase = NameCase::Exact;
        for (std::int16_t n = 1; n <= 7; ++n)
            d.outputs.push_back({n, {}, [self, n](R& u, std::int16_t) { return Output(u, n, self->UsUnitsOn()); }});
        const char* names[] = {"VOLUME", "DISSOLVED_BOD", "BOD", "SS", "AMMONIA", "NITRATE", "SOLUBLE_P"};
        for (std::size_t i = 0; i < 7; ++i)
            d.outputs[i].names.push_back(names[i]);
        d.checkConnections = [self] {
            MessageNumber result = 0;
            for (const R& unit : self->Units()) {
                if (unit.IsDeleted())
                    continue;
                if (unit.Area <= 0)
                    result = 10028;
                else if (unit.LinkIDs[0] == 0 || unit.LinkIDs[1] == 0 || unit.LinkIDs[2] == 0)
                    result = 10030;
            }
            return result;
        };
        d.checkPlace = [self](MessageNumber n) {
            const FieldRules<R> rules{"Catchment",
                                      [](const R& u) { return !u.IsDeleted(); },
                                      {{10028, "Area", [](const R& u) { return !(u.Area > 0); },
                                        [](const R& u) { return " is " + ShortestText(u.Area) + " ha."; }}}};
            return rules.PlaceOf(self->Units(), n);
        };
    };
    return s;
}

}  // namespace

int CatchmentStateCount(std::int16_t model) { return model == 1 ? 28 : model == 2 ? 49 : 0; }

SURFACE::SURFACE(UnitServices services) : FlowElementModule<R>(std::move(services), CatchmentSpec(this)) {}

SURFACE::~SURFACE() = default;

void SURFACE::CopyFromMaster(R& unit)
{
    PullFromMaster(unit, [](const R& from, R& to) {
        to.sewage = from.sewage;
        to.process = from.process;
    });
}

void SURFACE::CopyToMaster(const R& unit)
{
    PushToMaster(unit, [](const R& from, R& to) {
        to.sewage = from.sewage;
        to.process = from.process;
    });
}

MessageNumber SURFACE::RegisterProcesses(EnginePass& pass)
{
    const std::int32_t firstProcess = pass.arrays.processCount;
    const MessageNumber result = FlowElementModule<R>::RegisterProcesses(pass);
    if (result != 0)
        return result;
    std::int32_t process = firstProcess;
    const int slot = pass.stateSet == EndSlot ? EndSlot : StartSlot;
    for (const R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        const ProcessRecord& record = pass.arrays.processTable.at(static_cast<std::size_t>(process++));
        const std::int32_t first = record.field(process_field::States);
        if (unit.states[static_cast<std::size_t>(slot)].Volume <= 0 && first >= 1)
            pass.arrays.states.values.at(static_cast<std::size_t>(first - 1)) =
                static_cast<double>(unit.process.Holdup / 3.0f);
    }
    return 0;
}

MessageNumber SURFACE::UnpackResults(EnginePass& pass)
{
    const MessageNumber result = FlowElementModule<R>::UnpackResults(pass);
    if (result != 0)
        return result;
    for (R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        const std::span<const double> o = pass.ResultsOf(unit.ID, TypeCode()).outputs.All();
        for (std::size_t k = 0; k < CatchmentResults && k < o.size(); ++k)
            unit.Results[k] = static_cast<float>(o[k]);
    }
    return 0;
}

std::string SURFACE::ResultFileName(WorksId works, RunId run, UnitId unit) const
{
    return UnitResultFileName(CatchmentType, works, run, unit);
}

std::string SURFACE::ResultsValues(const R& unit, int slot, double hours) const
{
    const bool us = UsUnits();
    const S& s = unit.states[static_cast<std::size_t>(slot)];
    ResultsLine line;
    line.Double(hours);
    line.Single(ToShown(Shown::Volume, s.Volume, us));
    line.Single(ToShown(Shown::Temperature, s.Temperature, us));
    for (float sludge : s.Sludge)
        line.Single(ToShown(Shown::Mass, sludge, us));
    for (std::size_t i = 0; i < LiquidsOf(unit.Model); ++i)
        line.Single(s.Liquid[i]);
    line.Single(unit.Results[0]);
    const Conversions c(us);
    for (std::size_t k = 1; k <= 3; ++k)
        line.Single(c.CubicMetresPerHourToMillionGallonsPerDay(unit.Results[k]));
    for (std::size_t k = 4; k < CatchmentResults; ++k)
        line.Single(k < 7 ? c.KilogramsToPounds2(unit.Results[k]) : c.KilogramsToPounds(unit.Results[k]));
    return line.Text();
}

MessageNumber SURFACE::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const R&) { return false; },
        [&](R& unit, std::ostream& out) { out << ResultsValues(unit, block, Services().elapsedHours()); });
}

MessageNumber SURFACE::ShowResults(UnitId id)
{
    const R* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    const ProgramState* state = Services().state;
    const bool us = UsUnits();
    UnitResultsView view;
    view.typeCode = CatchmentType;
    view.unitName = unit->Name;
    view.file = Services().resultsFilePath(ResultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                          state != nullptr ? state->currentRunId : RunId{0}, unit->ID));
    const DialogItems& items = Items(Owner, 20);
    const std::size_t states = static_cast<std::size_t>(CatchmentStateCount(unit->Model == 2 ? 2 : 1));
    for (std::size_t item = 1; item <= states; ++item)
        view.columnNames.push_back(item <= items.size() ? items[item - 1].Prompt : std::string());
    const std::string flow = us ? "(MGD)" : "(m³/h)";
    const std::string mass = us ? "(lb)" : "(kg)";
    const std::string rate = us ? "(lb/h)" : "(kg/h)";
    const std::vector<std::string> results = {"Runoff factor",
                                              "Runoff flow " + flow,
                                              "Foul inflow " + flow,
                                              "Outflow " + flow,
                                              "BOD in store #1 " + mass,
                                              "VS in store #1 " + mass,
                                              "Nonvolatile solids in Store #1 " + mass,
                                              "Erosion rate, BOD, Store #1 " + rate,
                                              "Erosion rate, VS, Store #1 " + rate,
                                              "Erosion rate, NVS, Store #1 " + rate,
                                              "Erosion rate, BOD, Store #2 " + rate,
                                              "Erosion rate, VS, Store #2 " + rate,
                                              "Erosion rate, NVS, Store #2 " + rate,
                                              "Deposition rate, BOD " + rate,
                                              "Deposition rate, VS " + rate,
                                              "Deposition rate, NVS " + rate};
    view.columnNames.insert(view.columnNames.end(), results.begin(), results.end());
    view.formats.assign(view.columnNames.size(), "0.0");
    return Services().showResults(view);
}

void SURFACE::SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value)
{
    FlowElementModule<R>::SetParameter(id, stage, number, value);
    if (const R* unit = Units().Find(id))
        CopyToMaster(*unit);
}

int SURFACE::EditInitialGrid(R& unit)
{
    const bool us = UsUnits();
    DialogItems items = Items(Owner, 20);
    const std::size_t liquids = LiquidsOf(unit.Model);
    const std::size_t columns = 5 + liquids;
    if (items.size() > columns)
        items.resize(columns);
    S& s = unit.states[StartSlot];
    DialogValues row = {Display(ToShown(Shown::Volume, s.Volume, us)),
                        Display(ToShown(Shown::Temperature, s.Temperature, us))};
    for (float sludge : s.Sludge)
        row.push_back(Display(ToShown(Shown::Mass, sludge, us)));
    for (std::size_t i = 0; i < liquids; ++i)
        row.push_back(Display(s.Liquid[i]));
    DialogTable table = {row};
    std::vector<std::string> titles = {" "};
    if (Services().showGrid("Catchment area initial data", items, titles, table, 5420, Services().runFinished()) != 1)
        return 0;
    if (table.empty())
        return 0;
    DialogValues& v = table[0];
    v.resize(columns);
    s.Volume = FromShown(Shown::Volume, static_cast<float>(v[0].number()), us);
    s.Temperature = FromShown(Shown::Temperature, static_cast<float>(v[1].number()), us);
    for (std::size_t i = 0; i < 3; ++i)
        s.Sludge[i] = FromShown(Shown::Mass, static_cast<float>(v[2 + i].number()), us);
    for (std::size_t i = 0; i < liquids; ++i)
        s.Liquid[i] = static_cast<float>(v[5 + i].number());
    return FlagTrue;
}

std::unique_ptr<SURFACE> MakeSURFACE(UnitServices services) { return std::make_unique<SURFACE>(std::move(services)); }

}  // namespace velda::frontend
