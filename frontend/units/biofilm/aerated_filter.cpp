// The aerated filter as declarations: fields, values, dialogs, models and tables.

#include "units/biofilm/aerated_filter.h"

#include "units/framework/cost_routines.h"
#include "shell/program_state.h"
#include "units/biofilm/biofilm_dialogs.h"
#include "units/biofilm/biofilm_lifecycle.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/biofilm_state_tables.h"
#include "units/biofilm/biofilm_tables.h"
#include "units/framework/schedule_in_force.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace velda::frontend {

namespace {

using R = BiofilmRecord;
using S = BiofilmStageState;
using D = DialogDeclaration<R>;
using Row = BiofilmOperationRow;
using Op = ColumnsOf<BiofilmOperationRow>;
constexpr BiofilmKind Kind = BiofilmKind::Baf;
constexpr std::int16_t Type = 2800, Own = 2801, Asm1Set = 2810;

bool Asm1(std::int16_t stored) { return biofilm_dialogs::Asm1(BafProcessModel(stored)); }

// The quantities by number, from the stage's current state: as the other film
// modules, then the air flow of the first row and the ASM1 sums.
float Quantity(const R& u, std::int16_t stage, int number, std::pair<float, float> ratios)
{
    if (number == 8)
        return u.operation.rows.empty() ? 0.0f : u.operation.rows.front().AirFlow;
    if (stage < 1 || stage > BiofilmStageCount(Kind, u) || stage > BiofilmMaxStages)
        return 0;
    const S& s = u.stages.At(stage, EndSlot);
    auto c = [&s](std::initializer_list<int> numbers) {
        double sum = 0;
        for (int n : numbers)
            sum += s.C(n);
        return sum;
    };
    const double bodVs = ratios.first, bodBiomass = ratios.second;
    const bool asm1 = Asm1(u.Model);
    double value = 0;
    switch (number) {
    case 1: value = asm1 ? s.C(2) : s.C(1); break;
    case 2: value = asm1 ? c({2, 8}) : s.C(1) + s.C(10) * bodVs; break;
    case 3:
        value = asm1
                    ? s.C(13) + (bodVs != 0 ? c({8, 10}) / bodVs : 0) + (bodBiomass != 0 ? c({11, 12}) / bodBiomass : 0)
                    : c({6, 7, 8, 9, 10, 11, 12});
        break;
    case 4: value = asm1 ? s.C(5) : s.C(2); break;
    case 5: value = asm1 ? s.C(4) : s.C(3); break;
    case 6: value = asm1 ? s.C(7) : s.C(5); break;
    case 7: value = asm1 ? s.C(3) : s.C(4); break;
    case 9: value = asm1 ? c({1, 2}) : 0; break;
    case 10: value = asm1 ? c({1, 2, 8, 10, 11, 12}) : 0; break;
    case 11: value = asm1 ? c({5, 6, 9}) + static_cast<double>(u.Swg(24)) * c({11, 12}) : 0; break;
    default: return 0;
    }
    return static_cast<float>(value);
}

}  // namespace

AeratedFilter::AeratedFilter(UnitServices services)
    : DeclaredUnitModule<BiofilmRecord, BiofilmStageState>(services, Declare(*this))
{
}

AeratedFilter::~AeratedFilter() = default;

BiofilmRecord* AeratedFilter::FlowMaster(const BiofilmRecord& unit)
{
    const UnitId master = Services().masterOf(BiofilmFlowsheetType(Kind, unit), unit.ID);
    return master > 0 && master != unit.ID ? Units().Find(master) : nullptr;
}

bool AeratedFilter::NewUnit(WorksId works, UnitId& id, std::string& name, UnitId source)
{
    return NewUnitOfVariant(works, id, name, 0, source);
}

bool AeratedFilter::NewUnitOfVariant(WorksId works, UnitId& id, std::string& name, std::int16_t variant, UnitId source)
{
    makingUpflow_ = variant == 0;
    if (!DeclaredUnitModule<BiofilmRecord, BiofilmStageState>::NewUnit(works, id, name, source))
        return false;
    if (BiofilmRecord* made = Units().Find(id)) {
        made->Upflow = made->Model > DownflowOffset ? FlagFalse : FlagTrue;
        made->NumberOfStages = static_cast<std::int16_t>(BiofilmStageCount(Kind, *made));
        if (source >= 1)
            made->LinkIDs.fill(NoLink);  // a copy starts unconnected
    }
    return true;
}

AeratedFilter::Declaration AeratedFilter::Declare(AeratedFilter& self)
{
    const BiofilmNaming& naming = NamingOf(Kind);
    Declaration d;
    d.tables = Tables(self);
    d.unknownModel = 32061;
    d.maxLayers = BiofilmMaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = [](const R& u) { return std::clamp(BiofilmStageCount(Kind, u), 0, BiofilmMaxStages); };
    d.inlets = {biofilm_link::Inlet};
    d.outlets = {biofilm_link::Outlet};
    d.descriptions = {{Type, 0}, {Type, 10},    {Type, 40}, {Type, 50},
                      {Own, 20}, {Asm1Set, 20}, {Own, 30},  {Asm1Set, 30}};
    d.newName = naming.newName;
    d.copyName = naming.copyName;
    d.newTitle = naming.newTitle;
    d.notFoundName = "BAF not found";
    d.resultFileName = biofilm_dialogs::ResultFileNameOf(Type);

    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Area", &R::Area).Us(UsUnit::Area).Parameter(1, "Area"),
        Stored<R>("PackedDepth", &R::PackedDepth).Us(UsUnit::Length).Parameter(2, "Packed depth"),
        Stored<R>("DepthAbove", &R::DepthAbove).Us(UsUnit::Length),
        Stored<R>("DepthBelow", &R::DepthBelow).Us(UsUnit::Length),
        Stored<R>("StagesBelow", &R::StagesBelow),
        Stored<R>("PackedStages", &R::PackedStages),
        Stored<R>("StagesAbove", &R::StagesAbove),
        Stored<R>("BiofilmLayers", &R::BiofilmLayers),
    };
    for (int n = 1; n <= 78; ++n)
        d.fields.push_back(Held<R>("CalibSwgParam" + std::to_string(n), [n](R& u) -> float& { return u.Swg(n); })
                               .TextParameter(static_cast<std::int16_t>(n))
                               .Flags(field_flag::NotSaved));
    struct Named {
        int number;
        const char* name;
    };
    const Named names[] = {{7, "DO"},      {2, "BOD"},           {1, "DISSOLVED_BOD"},
                           {10, "COD"},    {9, "DISSOLVED_COD"}, {4, "AMMONIA"},
                           {5, "NITRATE"}, {6, "SOLUBLE_P"},     {1, "BIO_SOL_COD"}};
    for (int number = 1; number <= 11; ++number) {
        std::vector<std::string> listed;
        for (const Named& n : names)
            if (n.number == number)
                listed.push_back(n.name);
        d.outputs.push_back({static_cast<std::int16_t>(number), listed, [&self, number](R& u, std::int16_t stage) {
                                 return ShortestText(Quantity(u, stage, number, self.Services().solidsRatios()));
                             }});
    }
    d.namesCase = NameCase::Exact;
    d.emptyNamedValue = "-999";
    // "GAS_FLOW" sets the air flow of the schedule row in force at the run's time.
    d.setNamed = [&self](R& u, std::int16_t, std::string_view name, std::string& text, bool read) {
        if (name != "GAS_FLOW")
            return false;
        if (u.operation.rows.empty())
            u.operation.rows.push_back(Row{});
        Row& row = u.operation.RowInForce(static_cast<double>(static_cast<float>(self.Services().elapsedHours())));
        if (read)
            text = ShortestText(row.AirFlow);
        else
            row.AirFlow = LeadingSingle(text);
        return true;
    };
    d.setNamedNames = {"GAS_FLOW"};
    d.setNamesCase = NameCase::Exact;
    d.coupledInputs = {{{"GAS_FLOW"}, true, 0, FLT_MAX, "m3/h", {}}};

    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    auto shown = [&d, usUnits](const char* name) {
        for (const Field<R>& field : d.fields)
            if (field.name == name)
                return Entry(field, usUnits);
        throw std::logic_error(std::string("no field ") + name);
    };
    // The model item: upflow and downflow filters list the same four models; a
    // downflow filter stores its choice plus 50.
    DialogEntry<R> model{[](R& u, const DialogItems& items) {
                             int position = 0;
                             const auto models = BiofilmModels(Kind);
                             for (std::size_t i = 0; i < models.size(); ++i)
                                 if (models[i].model == BafProcessModel(u.Model))
                                     position = static_cast<int>(i) + 1;
                             return DialogValue(AllowableText(items, 2, position));
                         },
                         [&self](R& u, const DialogValue& v, const DialogItems& items) {
                             const int p =
                                 PositionAmong(items, 2, v.text(), static_cast<int>(BiofilmModels(Kind).size()));
                             if (p < 0)
                                 return;
                             const std::int16_t stored =
                                 BafStoredModel(BiofilmModelAt(Kind, p + 1), u.Upflow == FlagTrue);
                             if (ProgramState* works = self.Services().state)
                                 ApplyModelFlags(Kind, stored, *works);
                             if (stored != u.Model) {
                                 u.Model = stored;
                                 self.SetDefaults(u);
                             }
                         }};
    auto whole = [](std::int16_t R::*member) -> DialogEntry<R> {
        return {[member](R& u, const DialogItems&) { return DialogValue(u.*member); },
                [member](R& u, const DialogValue& v, const DialogItems&) {
                    u.*member = static_cast<std::int16_t>(std::lround(v.number()));
                    u.NumberOfStages = static_cast<std::int16_t>(BiofilmStageCount(Kind, u));
                }};
    };
    D staticData(UnitRole::EditStaticData, "Edit BAF tank", Type, 0, 10, Type);
    staticData.entries = {Entry<R>(&R::Name),     model,
                          shown("Area"),          shown("PackedDepth"),
                          shown("DepthAbove"),    shown("DepthBelow"),
                          whole(&R::StagesBelow), whole(&R::PackedStages),
                          whole(&R::StagesAbove), whole(&R::BiofilmLayers)};
    staticData.check = [](const R&, const DialogValues& values, const DialogItems&) -> std::string {
        if (values.size() < 10)
            return {};
        R probe;
        probe.StagesBelow = static_cast<std::int16_t>(std::lround(values[6].number()));
        probe.PackedStages = static_cast<std::int16_t>(std::lround(values[7].number()));
        probe.StagesAbove = static_cast<std::int16_t>(std::lround(values[8].number()));
        if (probe.PackedStages < 1 || probe.StagesBelow < 0 || probe.StagesAbove < 0)
            return "A BAF needs at least 1 packed stage.";
        if (BiofilmStageCheck(Kind, probe) != 0)
            return "Too many stages for a BAF: the stages below, packed and above may be at most 10.";
        if (BiofilmLayerCheck(static_cast<int>(std::lround(values[9].number()))) != 0)
            return "A biofilm must have at least 2 and at most 10 layers.";
        return {};
    };
    d.dialogs = {staticData, biofilm_dialogs::ProcessDialog(self, Kind, Type, [&self] { return self.UsUnits(); }),
                 biofilm_dialogs::ReportingDialog("BAF reporting", Type),
                 biofilm_dialogs::ConnectionsDialog(Type, naming.connectionsHelp)};
    const auto sewage = biofilm_dialogs::SewageDialogs(self, Type, [&self] { return self.UsUnits(); });
    d.editCalibSwg = [&self, sewage](R& u) {
        const D& dialog = sewage[Asm1(u.Model) ? 1 : 0];
        return self.RunDialog(dialog, u, dialog.title, false) == 1 ? FlagTrue : 0;
    };

    // Both flows' models: the upflow numbers, then the downflow ones.
    for (const bool upflow : {true, false})
        for (const BiofilmModelEntry& entry : BiofilmModels(Kind)) {
            ModelDeclaration<R, S> m;
            m.model = BafStoredModel(entry.model, upflow);
            m.label = entry.name;
            m.modelCode = ModelCode(m.model);
            const std::int16_t grid = biofilm_dialogs::Asm1(entry.model) ? Asm1Set : Own;
            m.initialGrid = {grid, 20, 0};
            for (int i = 1; i <= entry.bulkValues + 1; ++i)
                m.resultsColumns.push_back({"", {grid, 20, static_cast<std::int16_t>(i)}});
            d.models.push_back(std::move(m));
        }

    d.setDefaults = [&self](R& u) {
        SetBiofilmDefaults(Kind, u, self.Services().ambientTemperature(), self.ProcessResultsOption());
        return true;
    };
    d.codBasis = [](const R& u) { return FlagsOfModel(Kind, u.Model).cod; };
    d.proposed = [&self](R& u) {
        u.Upflow = self.makingUpflow_ ? FlagTrue : FlagFalse;
        ProposeBiofilmUnit(Kind, u);
        u.NumberOfStages = static_cast<std::int16_t>(BiofilmStageCount(Kind, u));
        if (self.Services().state != nullptr)
            ApplyModelFlags(Kind, u.Model, *self.Services().state);
    };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, [](const R& m, R& to) { CopyCalibration(m, to); }); };
    d.beforeSet = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    d.afterSetText = [&self](R& u) {
        u.CalibSwgDefault = FlagFalse;
        self.PushToMaster(u, [](const R& from, R& m) { CopyCalibration(from, m); });
    };
    d.checkConnections = [&self] { return CheckBiofilmUnits(Kind, self.Units().records()); };
    d.checkPlace = [&self](MessageNumber n) { return BiofilmFindingPlace(Kind, self.Units().records(), n); };
    d.cost = [](const R& u, std::int16_t mode, float& cost) {
        BAFCost(mode, cost, u.Area * u.PackedDepth, u.operation.rows.empty() ? 0.0f : u.operation.rows.front().AirFlow);
    };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) { return self.EditInitialGrids(u); };
    d.reportSections = [&self](R& u, std::int16_t code) { return self.Report(u, code); };
    return d;
}

MessageNumber AeratedFilter::ShiftOperationData(float offset)
{
    return ShiftEveryScheduleOrNone(Units(), [this, offset] { return DeclaredUnitModule::ShiftOperationData(offset); });
}

UnitTables<BiofilmRecord> AeratedFilter::Tables(const AeratedFilter& self)
{
    const BiofilmTableFamily& family = TablesOf(Kind);
    UnitTables<R> tables;
    tables.moduleName = "BAF";
    tables.typeCode = UpflowBafType;
    tables.messages = ModuleMessages::Block(family.readUnits, 12224, 12223, ScheduleNotShifted::Baf);
    tables.messages.createUnit = NamingOf(Kind).createFailure;
    tables.master.name = family.definitions;
    tables.master.columns = {
        ColumnsOf<R>::Field("Name", &R::Name),
        ColumnsOf<R>::Link("InletLinkID", biofilm_link::Inlet),
        ColumnsOf<R>::Link("OutletLinkID", biofilm_link::Outlet),
    };
    tables.master.afterRead = [&self](R& unit, const RowReader&) {
        unit.CalibSwgDefault = FlagFalse;
        unit.CalibUnitDefault = FlagFalse;
        unit.Upflow = unit.Model > DownflowOffset ? FlagFalse : FlagTrue;
        unit.NumberOfStages = static_cast<std::int16_t>(BiofilmStageCount(Kind, unit));
        if (self.Services().state != nullptr)
            ApplyModelFlags(Kind, unit.Model, *self.Services().state);
    };
    const std::vector<TableColumn<Row>> operation = {
        Op::Field("AirFlow", &Row::AirFlow), Op::Field("O2MoleFn", &Row::O2MoleFn),
        Op::Field("MetalDose", &Row::MetalDose), Op::Field("MetalFlow", &Row::MetalFlow)};
    std::vector<TableColumn<R>> sewage, process;
    for (int n = 1; n <= 78; ++n)
        sewage.push_back(BiofilmParamColumn(n, true, [](const R& u) { return CalibSwgParamsOfModel(Kind, u.Model); }));
    for (int n = 1; n <= CalibUnitParamsOf(Kind); ++n)
        process.push_back(BiofilmParamColumn(n, false, [](const R&) { return CalibUnitParamsOf(Kind); }));
    auto stages = [](const R& u) { return BiofilmStageCount(Kind, u); };
    const std::string prefix = family.prefix, unitColumn = family.unitColumn;
    tables.runTables = {
        ScheduleTable<R>(prefix + "Operation", unitColumn, &R::operation, operation),
        // The tank's temperature is not stored: a run starts it at the ambient temperature.
        std::make_shared<BiofilmStateTable>(prefix + "Initial", unitColumn, BiofilmStateTable::Rows::Bulk, stages,
                                            false),
        std::make_shared<BiofilmStateTable>(prefix + "LayerInitial", unitColumn, BiofilmStateTable::Rows::Layers,
                                            stages),
        RecordSetTable<R>(prefix + "CalibUnit", unitColumn, RunFamily::CalibUnit, &R::CalibUnitDefault, process),
        RecordSetTable<R>(prefix + "CalibSwg", unitColumn, RunFamily::CalibSwg, &R::CalibSwgDefault, sewage),
    };
    DeleteAlsoTheRestOf(tables.runTables, family.runTables);
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = prefix + "Initial";
    return tables;
}

}  // namespace velda::frontend
