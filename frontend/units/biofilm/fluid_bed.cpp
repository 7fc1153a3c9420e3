// The fluidised bed as declarations: fields, values, dialogs, models and tables.

#include "units/biofilm/fluid_bed.h"

#include "units/biofilm/biofilm_dialogs.h"
#include "units/biofilm/biofilm_state_tables.h"

#include <cmath>
#include <stdexcept>

namespace velda::frontend {

namespace {

using R = BiofilmRecord;
using S = BiofilmStageState;
using D = DialogDeclaration<R>;
using biofilm_dialogs::Asm1;
// Hides the kind in one constant, which the declarations, tables and model lookups of this module
// all share.
constexpr BiofilmKind Kind = BiofilmKind::FluidBed;

// The quantities by number: the stage's bulk liquid (both kinetics share the first seven),
// then the bed's own outputs.
std::string Quantity(const R& u, std::int16_t stage, int number, std::pair<float, float> ratios)
{
    // Numbers 8 to 10 describe the whole bed, so they are answered before the stage is looked at
    // and give the same text for any stage.
    if (number == 8)
        return ShortestText(u.PressureDrop);
    if (number == 9)
        return ShortestText(u.BedDepth);
    if (number == 10)
        return ShortestText(u.BedVoidage);
    // The bed has one stage; asking for another gives an empty text, as does an unknown number.
    if (stage != 1)
        return {};
    const S& s = u.stages.At(1, EndSlot);
    // Adds components in double, although they are stored as float, so that the rounding happens
    // once at the end.
    auto c = [&s](std::initializer_list<int> numbers) {
        double sum = 0;
        for (int n : numbers)
            sum += s.C(n);
        return sum;
    };
    const double bodVs = ratios.first, bodBiomass = ratios.second;
    double value = 0;
    const bool asm1 = Asm1(u.Model);
    switch (number) {
    case 1: value = asm1 ? s.C(2) : s.C(1); break;
    // The particulate part is added to the dissolved one: ASM1 has it as a component of its own,
    // while the own kinetics convert component 10 by the first ratio. With C(1) = 5, C(10) = 20
    // and a ratio of 0.5 the value is 5 + 10 = 15.
    case 2: value = asm1 ? c({2, 8}) : s.C(1) + s.C(10) * bodVs; break;
    case 3:
        // A ratio of 0 drops its term instead of dividing by zero. With C(13) = 10, C(8) + C(10) =
        // 60, C(11) + C(12) = 30 and both ratios 1.5, the sum is 10 + 40 + 20 = 70. The own
        // kinetics add their solids without conversion.
        value = asm1
                    ? s.C(13) + (bodVs != 0 ? c({8, 10}) / bodVs : 0) + (bodBiomass != 0 ? c({11, 12}) / bodBiomass : 0)
                    : c({6, 7, 8, 9, 10, 11, 12});
        break;
    case 4: value = asm1 ? s.C(5) : s.C(2); break;
    case 5: value = asm1 ? s.C(4) : s.C(3); break;
    case 6: value = asm1 ? s.C(7) : s.C(5); break;
    case 7: value = asm1 ? s.C(3) : s.C(4); break;
    // The ASM1 sums follow the bed's own outputs, at the numbers the output lists offer them.
    case 11:
        if (!asm1)
            return {};
        value = c({1, 2});
        break;
    case 12:
        if (!asm1)
            return {};
        value = c({1, 2, 8, 10, 11, 12});
        break;
    case 13:
        if (!asm1)
            return {};
        // Components 11 and 12 count by the sewage parameter 24. With 10 from the first three, 50
        // from these two and a parameter of 0.08, the value is 10 + 4 = 14.
        value = c({5, 6, 9}) + static_cast<double>(u.Swg(24)) * c({11, 12});
        break;
    default: return {};
    }
    // Narrowed to float before the text is made, so the digits shown are those of single precision
    // and not the tail of a double sum.
    return ShortestText(static_cast<float>(value));
}

}  // namespace

// Declare receives the object before its base class is constructed. It may keep the reference for
// functions that run later, but calling a member through it directly would touch an object that is
// not built yet.
FluidisedBed::FluidisedBed(UnitServices services)
    : DeclaredUnitModule<BiofilmRecord, BiofilmStageState>(services, Declare(*this))
{
}

FluidisedBed::~FluidisedBed() = default;

// The base creates or copies the unit first; only then is there a record to adjust. The changes
// are made through Units().Find, so the caller's id must be the one the base has just set.
bool FluidisedBed::NewUnit(WorksId works, UnitId& id, std::string& name, UnitId source)
{
    if (!DeclaredUnitModule<BiofilmRecord, BiofilmStageState>::NewUnit(works, id, name, source))
        return false;
    if (BiofilmRecord* made = Units().Find(id)) {
        made->NumberOfStages = 1;  // the bed is one stage, whatever a copy held
        if (source >= 1)
            made->LinkIDs.fill(NoLink);  // a copy starts unconnected
    }
    return true;
}

// Collects all that the shared module needs to run the bed: fields, outputs, dialogs, models and
// hooks. Lambdas that capture self are evaluated at the time of use, so they see the units, state
// and ratios in force then. The order inside matters where a later part looks up an earlier one.
FluidisedBed::Declaration FluidisedBed::Declare(FluidisedBed& self)
{
    constexpr std::int16_t type = 3000, own = 3001, asm1 = 3010;
    const BiofilmNaming& naming = NamingOf(Kind);

    Declaration d;
    d.tables = Tables(self);
    d.unknownModel = 32058;
    d.maxLayers = 1;
    // Each stage counts as a single layer to the shared module, whatever the number of film
    // layers: those are held inside the stage's state.
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = [](const R&) { return 1; };
    d.inlets = {biofilm_link::Inlet};
    d.outlets = {biofilm_link::Outlet};
    d.descriptions = {{type, 0}, {type, 40}, {type, 50}, {own, 20}, {asm1, 20}, {own, 30}, {asm1, 30}};
    d.newName = naming.newName;
    d.copyName = naming.copyName;
    d.newTitle = naming.newTitle;
    d.notFoundName = "Fluidised bed not found";
    d.resultFileName = biofilm_dialogs::ResultFileNameOf(type);

    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Area", &R::Area).Us(UsUnit::Area).Parameter(1, "Area"),
        Stored<R>("PackedDepth", &R::PackedDepth).Us(UsUnit::Length).Parameter(2, "Packed depth"),
        Stored<R>("Depth", &R::DepthAbove).Us(UsUnit::Length),
        Stored<R>("Diameter", &R::Diameter).Us(UsUnit::Length),
        Stored<R>("NumberOfStages", &R::NumberOfStages),
        Stored<R>("BiofilmLayers", &R::BiofilmLayers),
    };
    // The sewage parameters can be reached by name but are not saved with the definitions; the
    // CalibSwg run table stores them. Each function captures its own n by value, since the loop
    // variable is gone when it is called.
    for (int n = 1; n <= 33; ++n)
        d.fields.push_back(Held<R>("CalibSwgParam" + std::to_string(n), [n](R& u) -> float& { return u.Swg(n); })
                               .TextParameter(static_cast<std::int16_t>(n))
                               .Flags(field_flag::NotSaved));
    for (int number = 1; number <= 13; ++number) {
        static const char* const names[] = {"DISSOLVED_BOD", "BOD", "SS", "AMMONIA", "NITRATE", "SOLUBLE_P", "DO"};
        std::vector<std::string> listed;
        // The name list has seven entries, so numbers 8 to 13 are declared without a name and
        // reach Quantity by number only.
        if (number <= 7)
            listed.push_back(names[number - 1]);
        d.outputs.push_back({static_cast<std::int16_t>(number), listed, [&self, number](R& u, std::int16_t stage) {
                                 return Quantity(u, stage, number, self.Services().solidsRatios());
                             }});
    }
    d.emptyNamedValue = "-999";

    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    // Finds a declared field by its name and makes a dialog entry of it. The fields must already
    // be filled in, and a misspelt name throws while the module is being built rather than leaving
    // an entry out.
    auto shown = [&d, usUnits](const char* name) {
        for (const Field<R>& field : d.fields)
            if (field.name == name)
                return Entry(field, usUnits);
        throw std::logic_error(std::string("no field ") + name);
    };
    D staticData(UnitRole::EditStaticData, "Edit Fluidised bed tank", type, 0, 10, type);
    staticData.entries = {
        Entry<R>(&R::Name),
        biofilm_dialogs::ModelChoice(self, Kind, [&self] { return self.Services().state; }),
        shown("Area"),
        shown("PackedDepth"),
        shown("Depth"),
        shown("Diameter"),
        // A whole number of layers, halves to even.
        {[](R& u, const DialogItems&) { return DialogValue(u.BiofilmLayers); },
         [](R& u, const DialogValue& v, const DialogItems&) {
             u.BiofilmLayers = static_cast<std::int16_t>(std::nearbyint(v.number()));
         }},
    };
    staticData.check = [](const R&, const DialogValues& values, const DialogItems&) -> std::string {
        // Index 6 is the layer count, the seventh entry above; an entry inserted before it would
        // move it. The value is rounded just as it is when stored, so 1.5 is judged as 2 and 10.5
        // as 10.
        if (values.size() >= 7 && BiofilmLayerCheck(static_cast<int>(std::nearbyint(values[6].number()))) != 0)
            return "A biofilm must have at least 2 and at most 10 layers.";
        return {};
    };
    d.dialogs = {staticData, biofilm_dialogs::ProcessDialog(self, Kind, type, [&self] { return self.UsUnits(); }),
                 biofilm_dialogs::ReportingDialog("Fluidised bed reporting", type),
                 biofilm_dialogs::ConnectionsDialog(type, naming.connectionsHelp)};
    // The pair of dialogs is a local, so the function below keeps a copy. It picks one when
    // called, by the model the unit has then: index 1 for ASM1, index 0 for the own kinetics.
    const auto sewage = biofilm_dialogs::SewageDialogs(self, type, [&self] { return self.UsUnits(); });
    d.editCalibSwg = [&self, sewage](R& u) {
        const D& dialog = sewage[Asm1(u.Model) ? 1 : 0];
        return self.RunDialog(dialog, u, dialog.title, false) == 1 ? FlagTrue : 0;
    };

    for (const BiofilmModelEntry& entry : BiofilmModels(Kind)) {
        ModelDeclaration<R, S> model;
        model.model = entry.model;
        model.label = entry.name;
        model.modelCode = ModelCode(entry.model);
        // Six slots come before the model's sewage parameters, so a model with 20 of them declares
        // 26.
        model.parameterSlots = 6 + CalibSwgParamsOfModel(Kind, entry.model);
        const std::int16_t grid = Asm1(entry.model) ? asm1 : own;
        model.initialGrid = {grid, 20, 0};
        // Items count from 1 and go one past the bulk values: 12 bulk values give 13 columns.
        // Their text is left empty here, as the heading is referred to by its place in the grid's
        // items.
        for (int i = 1; i <= entry.bulkValues + 1; ++i)
            model.resultsColumns.push_back({"", {grid, 20, static_cast<std::int16_t>(i)}});
        d.models.push_back(std::move(model));
    }

    d.setDefaults = [&self](R& u) {
        SetBiofilmDefaults(Kind, u, self.Services().ambientTemperature(), self.ProcessResultsOption());
        return true;
    };
    d.codBasis = [](const R& u) { return FlagsOfModel(Kind, u.Model).cod; };
    // The flags come second because they are looked up by the model the unit has after the
    // proposal.
    d.proposed = [&self](R& u) {
        ProposeBiofilmUnit(Kind, u);
        if (self.Services().state != nullptr)
            ApplyModelFlags(Kind, u.Model, *self.Services().state);
    };
    // The calibration is copied from the master before the unit is registered, so the engine gets
    // the shared values. The copy in afterSetText goes the other way, from an edited unit to its
    // master.
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, [](const R& m, R& to) { CopyCalibration(m, to); }); };
    d.beforeSet = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    d.afterSetText = [&self](R& u) {
        u.CalibSwgDefault = FlagFalse;
        self.PushToMaster(u, [](const R& from, R& m) { CopyCalibration(from, m); });
    };
    d.checkConnections = [&self] { return CheckBiofilmUnits(Kind, self.Units().records()); };
    d.checkPlace = [&self](MessageNumber n) { return BiofilmFindingPlace(Kind, self.Units().records(), n); };
    // A bed is priced by its packed volume.
    d.cost = [](const R& u, std::int16_t mode, float& cost) { FluidBedCost(mode, cost, u.Area * u.PackedDepth); };
    d.editInitial = [&self](R& u) { return self.EditInitialGrid(u); };
    d.reportSections = [&self](R& u, std::int16_t code) { return self.Report(u, code); };
    return d;
}

// Declares how the bed is read, stored and deleted. Unlike the contactors it has no operation
// table, and each state table covers a single compartment.
UnitTables<BiofilmRecord> FluidisedBed::Tables(const FluidisedBed& self)
{
    const BiofilmTableFamily& family = TablesOf(Kind);
    UnitTables<R> tables;
    tables.moduleName = "FluidBed";
    tables.typeCode = FluidBedType;
    tables.messages = ModuleMessages::Block(family.readUnits, 12194, 12193, 0);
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
        // Stored definitions may hold another number of stages. Setting 1 after each read keeps
        // the rule that NewUnit also applies.
        unit.NumberOfStages = 1;
        if (self.Services().state != nullptr)
            ApplyModelFlags(Kind, unit.Model, *self.Services().state);
    };
    std::vector<TableColumn<R>> sewage, process;
    for (int n = 1; n <= 33; ++n)
        sewage.push_back(BiofilmParamColumn(n, true, [](const R& u) { return CalibSwgParamsOfModel(Kind, u.Model); }));
    for (int n = 1; n <= CalibUnitParamsOf(Kind); ++n)
        process.push_back(BiofilmParamColumn(n, false, [](const R&) { return CalibUnitParamsOf(Kind); }));
    // Given to both state tables as their compartment count, in place of a count taken from the
    // unit's stages.
    auto one = [](const R&) { return 1; };
    const std::string prefix = family.prefix, unitColumn = family.unitColumn;
    tables.runTables = {
        // The bed's temperature is not stored: a run starts it at the ambient temperature.
        std::make_shared<BiofilmStateTable>(prefix + "Initial", unitColumn, BiofilmStateTable::Rows::Bulk, one, false),
        std::make_shared<BiofilmStateTable>(prefix + "LayerInitial", unitColumn, BiofilmStateTable::Rows::Layers, one),
        RecordSetTable<R>(prefix + "CalibUnit", unitColumn, RunFamily::CalibUnit, &R::CalibUnitDefault, process),
        RecordSetTable<R>(prefix + "CalibSwg", unitColumn, RunFamily::CalibSwg, &R::CalibSwgDefault, sewage),
    };
    // Comes after the list has been assigned, so that the family's remaining tables are added to
    // it and not overwritten.
    DeleteAlsoTheRestOf(tables.runTables, family.runTables);
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = prefix + "Initial";
    return tables;
}

}  // namespace velda::frontend
