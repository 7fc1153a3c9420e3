// The contactors as declarations: their fields, the values they answer by
// number and name, their dialogs and their models.

#include "units/biofilm/contactor.h"

#include "shell/program_state.h"
#include "units/biofilm/biofilm_dialogs.h"
#include "units/biofilm/biofilm_lifecycle.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/biofilm_tables.h"
#include "units/framework/named_values.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace velda::frontend {

namespace {

using R = BiofilmRecord;
using S = BiofilmStageState;
using D = DialogDeclaration<R>;
using biofilm_dialogs::Asm1;

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The RBC's drive commands of the coupling: the answer is the state after the command.
void DriveCommand(R& u, const std::string& text)
{
    const std::string command = Upper(text);
    const bool fault = Upper(u.DriveState) == "FAULT";
    if (command == "ON" && !fault)
        u.DriveState = "RUNNING";
    else if (command == "OFF" && !fault)
        u.DriveState = "STOPPED";
    else if (command == "FAULT")
        u.DriveState = "FAULT";
    else if (command == "RESET") {
        u.DriveState = "RUNNING";
        if (u.operation.rows.size() > 1)
            u.operation.rows.resize(1);
    }
}

// The quantities by number from the current state of a stage-and-sector compartment.
std::string Quantity(const R& u, std::int16_t compartment, int number, std::pair<float, float> ratios)
{
    if (number == -1)
        return u.DriveState;
    if (compartment < 1 || compartment > BiofilmMaxStages)
        return {};
    const S& s = u.stages.At(compartment, EndSlot);
    auto c = [&s](std::initializer_list<int> numbers) {
        double sum = 0;
        for (int n : numbers)
            sum += s.C(n);
        return sum;
    };
    const double bodVs = ratios.first, bodBiomass = ratios.second;
    double value = 0;
    if (Asm1(u.Model)) {
        switch (number) {
        case 1: value = s.C(2); break;
        case 2: value = c({2, 8}); break;
        case 3:
            value = s.C(13) + (bodVs != 0 ? c({8, 10}) / bodVs : 0) + (bodBiomass != 0 ? c({11, 12}) / bodBiomass : 0);
            break;
        case 4: value = s.C(5); break;
        case 5: value = s.C(4); break;
        case 6: value = s.C(7); break;
        case 7: value = s.C(3); break;
        case 8: value = c({1, 2}); break;
        // The particulate COD includes the biomass; Kjeldahl nitrogen is ammonia and organic nitrogen only.
        case 9: value = c({1, 2, 8, 10, 11, 12}); break;
        case 10: value = c({5, 6, 9}) + static_cast<double>(u.Swg(24)) * c({11, 12}); break;
        default: return {};
        }
    } else if (u.Model == 1 || u.Model == 3) {
        switch (number) {
        case 1: value = s.C(1); break;
        case 2: value = s.C(1) + s.C(10) * bodVs; break;
        case 3: value = c({6, 7, 8, 9, 10, 11, 12}); break;
        case 4: value = s.C(2); break;
        case 5: value = s.C(3); break;
        case 6: value = s.C(5); break;
        case 7: value = s.C(4); break;
        default: return {};
        }
    } else {
        return {};
    }
    return ShortestText(static_cast<float>(value));
}

Field<R> Dimension(const char* name, float R::*member, UsUnit us, std::int16_t parameter, const char* listName)
{
    return Stored<R>(name, member).Us(us).Parameter(parameter, listName);
}

// The rotation speed (and the SBC's KLa) of the first schedule row.
Field<R> FirstRow(const char* name, float BiofilmOperationRow::*member, std::int16_t parameter, const char* listName)
{
    Field<R> field = Held<R>(name, [member](R& u) -> float& {
        if (u.operation.rows.empty())
            u.operation.ResetTo(BiofilmOperationRow{});
        return u.operation.rows.front().*member;
    });
    return std::move(field).Parameter(parameter, listName);
}

}  // namespace

Contactor::Contactor(UnitServices services, BiofilmKind kind)
    : DeclaredUnitModule<BiofilmRecord, BiofilmStageState>(services, Declare(*this, kind)), kind_(kind)
{
}

Contactor::~Contactor() = default;

std::string Contactor::CheckFindingPlace(MessageNumber number) const
{
    return BiofilmFindingPlace(kind_, Units().records(), number);
}

bool Contactor::NewUnit(WorksId works, UnitId& id, std::string& name, UnitId source)
{
    if (!DeclaredUnitModule<BiofilmRecord, BiofilmStageState>::NewUnit(works, id, name, source))
        return false;
    if (source >= 1)
        if (BiofilmRecord* copy = Units().Find(id))
            copy->LinkIDs.fill(NoLink);
    return true;
}

Contactor::Declaration Contactor::Declare(Contactor& self, BiofilmKind kind)
{
    const bool rbc = kind == BiofilmKind::Rbc;
    const std::int16_t type = static_cast<std::int16_t>(BiofilmTypeCode(kind));
    const BiofilmNaming& naming = NamingOf(kind);

    Declaration d;
    d.tables = Tables(self, kind);
    d.unknownModel = rbc ? 32060 : 32059;
    d.maxLayers = BiofilmMaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = [](const R& u) { return static_cast<int>(u.NumberOfStages); };
    d.inlets = {biofilm_link::Inlet};
    d.outlets = {biofilm_link::Outlet};
    const std::int16_t own = static_cast<std::int16_t>(type + 1), asm1 = static_cast<std::int16_t>(type + 10);
    d.descriptions = {{type, 0}, {type, 10}, {type, 40}, {type, 50}, {own, 20}, {asm1, 20}, {own, 30}, {asm1, 30}};
    d.newName = naming.newName;
    d.copyName = naming.copyName;
    d.newTitle = naming.newTitle;
    d.notFoundName = rbc ? "RBC not found" : "SBC not found";
    d.resultFileName = biofilm_dialogs::ResultFileNameOf(type);

    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("NumberOfStages", &R::NumberOfStages),
        Dimension("DiscArea", &R::Area, UsUnit::Area, 1, "Area"),
        Dimension("Diameter", &R::Diameter, UsUnit::Length, 2, "Diameter"),
        Dimension("Submergence", &R::Submergence, UsUnit::None, 3, "Submergence"),
        Dimension("TroughVolume", &R::TroughVolume, UsUnit::Volume, 4, "Trough volume"),
        Dimension("TroughArea", &R::TroughArea, UsUnit::Area, 5, "Trough area"),
        Stored<R>("DiscsPerStage", &R::DiscsPerStage),
        Stored<R>("SectorsPerDisc", &R::SectorsPerDisc),
        Stored<R>("BiofilmLayers", &R::BiofilmLayers),
        FirstRow("RPM", &BiofilmOperationRow::RPM, 6, "Rotational speed"),
    };
    if (!rbc)
        d.fields.push_back(FirstRow("KLa", &BiofilmOperationRow::KLa, 7, "Direct KLa"));
    // The sewage-calibration parameters by number, as text; the calibration is then the unit's own.
    for (int n = 1; n <= 33; ++n)
        d.fields.push_back(Held<R>("CalibSwgParam" + std::to_string(n), [n](R& u) -> float& { return u.Swg(n); })
                               .TextParameter(static_cast<std::int16_t>(n))
                               .Flags(field_flag::NotSaved));
    // The RBC's drive, read and commanded as text, under any name.
    if (rbc) {
        d.setNamed = [](R& u, std::int16_t, std::string_view, std::string& text, bool read) {
            if (read)
                text = u.DriveState;
            else
                DriveCommand(u, text);
            return true;
        };
        d.coupledInputs = {{{}, false, 0, 0, "", {"ON", "OFF", "FAULT", "RESET"}}};
    }

    // By number and name: the RBC compares names without regard to case, the SBC exactly.
    struct Named {
        int number;
        const char* name;
    };
    const Named names[] = {{7, "DO"},      {2, "BOD"},     {1, "DISSOLVED_BOD"}, {9, "COD"}, {8, "DISSOLVED_COD"},
                           {4, "AMMONIA"}, {5, "NITRATE"}, {6, "SOLUBLE_P"},     {3, "SS"}};
    for (int number = 1; number <= 10; ++number) {
        std::vector<std::string> listed;
        for (const Named& n : names)
            if (n.number == number)
                listed.push_back(n.name);
        if (number == 1)
            listed.push_back("BIO_SOL_COD");
        d.outputs.push_back({static_cast<std::int16_t>(number), listed, [&self, number](R& u, std::int16_t stage) {
                                 return Quantity(u, stage, number, self.Services().solidsRatios());
                             }});
    }
    if (rbc)
        d.outputs.push_back({-1, {"ROTATION"}, [](R& u, std::int16_t) { return u.DriveState; }});
    d.namesCase = rbc ? NameCase::Ignored : NameCase::Exact;
    d.emptyNamedValue = "-999";

    // Dialogs.
    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    auto shown = [&d, usUnits](const char* name) {
        for (const Field<R>& field : d.fields)
            if (field.name == name)
                return Entry(field, usUnits);
        throw std::logic_error(std::string("no field ") + name);
    };
    D staticData(UnitRole::EditStaticData, rbc ? "Edit RBC tank" : "Edit SBC tank", type, 0, 10, type);
    staticData.entries = {
        Entry<R>(&R::Name),
        biofilm_dialogs::ModelChoice(self, kind, [&self] { return self.Services().state; }),
        Entry<R>(&R::NumberOfStages),
        shown("Diameter"),
        shown("DiscArea"),
        shown("Submergence"),
        shown("TroughVolume"),
        shown("TroughArea"),
        Entry<R>(&R::DiscsPerStage),
        Entry<R>(&R::SectorsPerDisc),
        Entry<R>(&R::BiofilmLayers),
    };
    // Stages times sectors must fit the ten compartments, and a film needs 2 to 10 layers.
    staticData.check = [kind](const R&, const DialogValues& values, const DialogItems&) -> std::string {
        if (values.size() < 11)
            return {};
        R probe;
        probe.NumberOfStages = static_cast<std::int16_t>(std::lround(values[2].number()));
        probe.SectorsPerDisc = static_cast<std::int16_t>(std::lround(values[9].number()));
        if (probe.NumberOfStages < 1 || probe.SectorsPerDisc < 2)
            return "A contactor needs at least 1 stage and 2 sectors per disc (the last one submerged).";
        if (BiofilmStageCheck(kind, probe) != 0)
            return kind == BiofilmKind::Rbc ? "The RBC has too many stages: stages times sectors may be at most 10."
                                            : "Too many stages for an SBC: stages times sectors may be at most 10.";
        if (BiofilmLayerCheck(static_cast<int>(std::lround(values[10].number()))) != 0)
            return "A biofilm must have at least 2 and at most 10 layers.";
        return {};
    };

    d.dialogs = {staticData, biofilm_dialogs::ProcessDialog(self, kind, type, [&self] { return self.UsUnits(); }),
                 biofilm_dialogs::ReportingDialog(rbc ? "RBC reporting" : "SBC reporting", type),
                 biofilm_dialogs::ConnectionsDialog(type, naming.connectionsHelp)};

    // The sewage calibration: the dialog of the unit's kinetics, on the master's values.
    const auto sewage = biofilm_dialogs::SewageDialogs(self, type, [&self] { return self.UsUnits(); });
    d.editCalibSwg = [&self, sewage](R& u) {
        const D& dialog = sewage[Asm1(u.Model) ? 1 : 0];
        return self.RunDialog(dialog, u, dialog.title, false) == 1 ? FlagTrue : 0;
    };

    // The models, in the order of the model list.
    for (const BiofilmModelEntry& entry : BiofilmModels(kind)) {
        ModelDeclaration<R, S> model;
        model.model = entry.model;
        model.label = entry.name;
        model.modelCode = ModelCode(kind, entry.model);
        model.parameterSlots = 9 + CalibSwgParamsOfModel(kind, entry.model);
        const std::int16_t grid = Asm1(entry.model) ? asm1 : own;
        model.initialGrid = {grid, 20, 0};
        for (int i = 1; i <= entry.bulkValues + 1; ++i)
            model.resultsColumns.push_back({"", {grid, 20, static_cast<std::int16_t>(i)}});
        d.models.push_back(std::move(model));
    }

    // Rules of its own.
    d.setDefaults = [&self, kind](R& u) {
        SetBiofilmDefaults(kind, u, self.Services().ambientTemperature(), self.ProcessResultsOption());
        return true;
    };
    d.codBasis = [kind](const R& u) { return FlagsOfModel(kind, u.Model).cod; };
    d.proposed = [&self, kind](R& u) {
        ProposeBiofilmUnit(kind, u);
        if (self.Services().state != nullptr)
            ApplyModelFlags(kind, u.Model, *self.Services().state);
    };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, [](const R& m, R& to) { CopyCalibration(m, to); }); };
    d.beforeSet = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    d.afterSetText = [&self](R& u) {
        u.CalibSwgDefault = FlagFalse;
        self.PushToMaster(u, [](const R& from, R& m) { CopyCalibration(from, m); });
    };
    d.checkConnections = [&self, kind] { return CheckBiofilmUnits(kind, self.Units().records()); };
    if (rbc)
        d.cost = [](const R& u, std::int16_t mode, float& cost) {
            RBCCost(mode, cost, u.TroughVolume * static_cast<float>(u.NumberOfStages));
        };
    else
        d.cost = [](const R& u, std::int16_t mode, float& cost) {
            SBCCost(mode, cost, u.TroughVolume * static_cast<float>(u.NumberOfStages));
        };
    d.editOperation = [&self, kind](R& u) { return self.EditOperationGrid(u, kind); };
    d.editInitial = [&self](R& u) { return self.EditInitialGrids(u); };
    d.reportSections = [&self](R& u, std::int16_t code) { return self.Report(u, code); };
    return d;
}

}  // namespace velda::frontend
