// The trickling filter as declarations: fields, values, dialogs and models.

#include "units/biofilm/trickling_filter.h"

#include "units/framework/cost_routines.h"
#include "shell/program_state.h"
#include "units/biofilm/biofilm_dialogs.h"
#include "units/biofilm/biofilm_lifecycle.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/biofilm_tables.h"
#include "units/framework/common_dialogs.h"
#include "units/framework/field_findings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velda::frontend {

namespace {

using R = TricklingFilterRecord;
using S = BiofilterStageState;
using D = DialogDeclaration<R>;
constexpr BiofilmKind Kind = BiofilmKind::TricklingFilter;
constexpr std::int16_t Type = 300, OwnKinetics = 302, Asm1Kinetics = 303, Asm2Kinetics = 320;

// The description of a model's start-state grid and sewage calibration.
std::int16_t DescriptionOf(std::int16_t model)
{
    switch (model) {
    case 2:
    case 4: return OwnKinetics;
    case 3:
    case 5: return Asm1Kinetics;
    case 20: return Asm2Kinetics;
    default: return Type;
    }
}

// The quantities by number, from the stage's current state.
std::string Quantity(const R& u, std::int16_t stage, int number, std::pair<float, float> ratios)
{
    if (stage < 1 || stage > u.NumberOfStages || stage > BiofilmMaxStages)
        return {};
    const S& s = u.stages.At(stage, EndSlot);
    auto c = [&s](std::initializer_list<int> numbers) {
        double sum = 0;
        for (int n : numbers)
            sum += s.C(n);
        return sum;
    };
    const double bodVs = ratios.first, bodBiomass = ratios.second;
    double value = 0;
    switch (u.Model) {
    case 1:
        switch (number) {
        case 1: value = s.SolBOD; break;
        case 2: value = s.SolBOD + s.FeedSolids * bodVs + s.BiomassSolids * bodBiomass; break;
        case 3: value = static_cast<double>(s.FeedSolids) + s.BiomassSolids + s.InertSolids; break;
        case 4: value = s.NH3; break;
        case 5: value = s.NO3; break;
        default: return {};
        }
        break;
    case 2:
    case 4:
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
        break;
    case 3:
    case 5:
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
        case 9: value = c({1, 2, 8, 10, 11, 12}); break;
        // Ammonia, soluble and particulate organic N and the biomass's nitrogen; no nitrate.
        case 10: value = c({5, 6, 9}) + static_cast<double>(u.Swg(24)) * c({11, 12}); break;
        default: return {};
        }
        break;
    case 20:
        // Its own ASM2 components: SO2, SF, SA, SNH4, SNO3, SPO4, SI, XI, XS, XH,
        // XPAO, XPP, XPHA, XAUT, XTSS, XMeOH, XMeP.
        switch (number) {
        case 1: value = c({2, 3}); break;
        case 2: value = c({2, 3, 9}); break;
        case 3: value = s.C(15); break;
        case 4: value = s.C(4); break;
        case 5: value = s.C(5); break;
        case 6: value = s.C(6); break;
        case 7: value = s.C(1); break;
        case 8: value = c({2, 3, 7}); break;
        case 9: value = c({2, 3, 7, 8, 9, 10, 11, 13, 14}); break;
        default: return {};
        }
        break;
    default: return {};
    }
    return ShortestText(static_cast<float>(value));
}

// The model item: the model's name, taken back by its place in the list; a
// changed model takes its defaults and every choice sets the works' flags.
DialogEntry<R> ModelChoice(std::function<ProgramState*()> state, std::function<void(R&)> defaults)
{
    return {[](R& u, const DialogItems& items) {
                int position = 0;
                const auto models = BiofilmModels(Kind);
                for (std::size_t i = 0; i < models.size(); ++i)
                    if (models[i].model == u.Model)
                        position = static_cast<int>(i) + 1;
                return DialogValue(AllowableText(items, 2, position));
            },
            [state, defaults](R& u, const DialogValue& v, const DialogItems& items) {
                const int p = PositionAmong(items, 2, v.text(), static_cast<int>(BiofilmModels(Kind).size()));
                if (p < 0)
                    return;
                const std::int16_t model = BiofilmModelAt(Kind, p + 1);
                if (ProgramState* works = state())
                    ApplyModelFlags(Kind, model, *works);
                if (model != u.Model) {
                    u.Model = model;
                    defaults(u);
                }
            }};
}

DialogEntry<R> FloatEntry(float R::*member, UsUnit us, std::function<bool()> usUnits)
{
    return {
        [member, us, usUnits](R& u, const DialogItems&) { return DialogValue(ToDisplay(us, u.*member, usUnits())); },
        [member, us, usUnits](R& u, const DialogValue& v, const DialogItems&) {
            u.*member = static_cast<float>(FromDisplay(us, v.number(), usUnits()));
        }};
}

// The four sewage-calibration dialogs: model 1's named constants, the film models' Param lists.
std::vector<D> SewageDialogs(std::function<bool()> usUnits, std::function<R&(R&)> calibrated,
                             std::function<const DialogItems&()> simpleItems)
{
    std::vector<D> dialogs;
    D simple(UnitRole::EditCalibSwg, "Sewage calibration data", Type, 30, 8, 330);
    float R::*const named[] = {&R::RefTemperature,
                               &R::MaxSpHetGrowthRate,
                               &R::TempCoeffForHetGrowth,
                               &R::MaxSpAutoGrowthRate,
                               &R::TempCoeffForAutoGrowth,
                               &R::DegradRateSolids,
                               &R::AdsorpCoeffK,
                               &R::AdsorpCoeffh,
                               &R::HalfRateHetBOD,
                               &R::HalfRateHetO2,
                               &R::HalfRateAutoNH3,
                               &R::HalfRateAutoO2,
                               &R::ViabHets,
                               &R::ViabAuto,
                               &R::YieldHetsPerBOD,
                               &R::YieldAutoPerNH3,
                               &R::O2PerBOD,
                               &R::O2PerNH3,
                               &R::NO3PerNH3};
    for (float R::*member : named)
        simple.entries.push_back(
            FloatEntry(member, member == &R::RefTemperature ? UsUnit::Temperature : UsUnit::None, usUnits));
    // Item 20: calculate the equilibrium oxygen (the first allowable value) or take item 21.
    simple.entries.push_back(
        {[](R& u, const DialogItems& items) {
             return DialogValue(AllowableText(items, 20, u.CalculateEquilibriumDO == FlagTrue ? 1 : 2));
         },
         [](R& u, const DialogValue& v, const DialogItems& items) {
             u.CalculateEquilibriumDO =
                 SameTextIgnoringCase(v.text(), AllowableText(items, 20, 1)) ? FlagTrue : FlagFalse;
         }});
    simple.entries.push_back(FloatEntry(&R::EquilibriumDO, UsUnit::None, usUnits));
    // A given equilibrium oxygen must be above zero: OK on the message shows the entries again.
    simple.refusal = [simpleItems](const R&, const DialogValues& values) -> MessageNumber {
        if (values.size() < 21)
            return 0;
        const DialogItems& items = simpleItems();
        const bool given =
            !SameTextIgnoringCase(values[19].isText() ? values[19].text() : std::string(), AllowableText(items, 20, 1));
        return given && values[20].number() <= 0 ? 32713 : 0;
    };
    dialogs.push_back(simple);
    for (const auto& [owner, count] :
         {std::pair<std::int16_t, int>{OwnKinetics, 33}, {Asm1Kinetics, 26}, {Asm2Kinetics, 80}}) {
        D film(UnitRole::EditCalibSwg, "Sewage calibration data", owner, 30, 8, 330);
        for (int n = 1; n <= count; ++n) {
            // The own kinetics' eighth value is a temperature.
            const UsUnit us = owner == OwnKinetics && n == 8 ? UsUnit::Temperature : UsUnit::None;
            film.entries.push_back(
                {[n, us, usUnits](R& u, const DialogItems&) { return DialogValue(ToDisplay(us, u.Swg(n), usUnits())); },
                 [n, us, usUnits](R& u, const DialogValue& v, const DialogItems&) {
                     u.Swg(n) = static_cast<float>(FromDisplay(us, v.number(), usUnits()));
                 }});
        }
        if (owner == Asm2Kinetics)
            film.columnsPerPage = 2;
        dialogs.push_back(film);
    }
    for (D& dialog : dialogs) {
        dialog.edits = calibrated;
        dialog.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    }
    return dialogs;
}

}  // namespace

TricklingFilter::TricklingFilter(UnitServices services)
    : DeclaredUnitModule<TricklingFilterRecord, BiofilterStageState>(services, Declare(*this))
{
    sewage_ = SewageDialogs([this] { return UsUnits(); }, [this](R& u) -> R& { return CalibratedUnit(u); },
                            [this]() -> const DialogItems& { return Items(300, 30); });
}

TricklingFilter::~TricklingFilter() = default;

bool TricklingFilter::NewUnit(WorksId works, UnitId& id, std::string& name, UnitId source)
{
    if (!DeclaredUnitModule<TricklingFilterRecord, BiofilterStageState>::NewUnit(works, id, name, source))
        return false;
    if (source >= 1)
        if (R* made = Units().Find(id))
            made->LinkIDs.fill(NoLink);  // a copy starts unconnected
    return true;
}

std::string TricklingFilter::CheckFindingPlace(MessageNumber number) const
{
    // In the order of the module's check (TricklingFilterUnitFault): the depth, then the area.
    static const FieldRules<R> rules{
        "Trickling filter",
        [](const R& u) { return u.IsStored(); },
        {{32709, "Depth", [](const R& u) { return u.Depth <= 0; }, {&R::Depth, UsUnit::Length, "m"}},
         {32708, "Area", [](const R& u) { return u.Area <= 0; }, {&R::Area, UsUnit::Area, "m²"}}}};
    return rules.PlaceOf(Units().records(), number, UsUnits());
}

int TricklingFilter::EditSewage(TricklingFilterRecord& unit)
{
    const std::int16_t owner = DescriptionOf(unit.Model);
    const D* dialog = nullptr;
    for (const D& d : sewage_)
        if (d.owner == owner)
            dialog = &d;
    if (dialog == nullptr)
        return 0;
    // A linked unit edits its master's values and takes them only when they were
    // stored: Cancel leaves the unit as it was.
    if (RunDialog(*dialog, unit, dialog->title, false) != 1)
        return 0;
    PullFromMaster(unit, [](const R& m, R& to) { CopyCalibration(m, to); });
    return FlagTrue;
}

TricklingFilter::Declaration TricklingFilter::Declare(TricklingFilter& self)
{
    const BiofilmNaming& naming = NamingOf(Kind);
    Declaration d;
    d.tables = Tables(self);
    d.unknownModel = 32058;
    d.maxLayers = BiofilmMaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = [](const R& u) { return std::clamp<int>(u.NumberOfStages, 0, BiofilmMaxStages); };
    d.inlets = {biofilm_link::Inlet};
    d.outlets = {biofilm_link::Outlet};
    d.descriptions = {{Type, 0},          {Type, 20},         {Type, 30},        {Type, 40},
                      {Type, 50},         {OwnKinetics, 20},  {OwnKinetics, 30}, {Asm1Kinetics, 20},
                      {Asm1Kinetics, 30}, {Asm2Kinetics, 20}, {Asm2Kinetics, 30}};
    d.newName = naming.newName;
    d.copyName = naming.copyName;
    d.newTitle = naming.newTitle;
    d.notFoundName = "Biofilter not found";
    d.resultFileName = biofilm_dialogs::ResultFileNameOf(Type);

    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Depth", &R::Depth).Us(UsUnit::Length).Parameter(2, "Depth"),
        // SetParameterText 6 is the area too (the module answers the text setters itself).
        Stored<R>("Area", &R::Area).Us(UsUnit::Area).Parameter(1, "Area").TextParameter(6),
        Stored<R>("NumberOfStages", &R::NumberOfStages),
        Stored<R>("NumberOfLayers", &R::NumberOfLayers),
        Stored<R>("MediaDimension", &R::MediaDimension).Parameter(3, "Media dimension").Flags(field_flag::NotSaved),
        Stored<R>("MediaSpecificSurfaceArea", &R::MediaSpecificSurfaceArea)
            .Parameter(4, "Superficial SSA")
            .Flags(field_flag::NotSaved),
        Stored<R>("MediaEffectiveSurfaceArea", &R::MediaEffectiveSurfaceArea)
            .Parameter(5, "Effective SSA")
            .Flags(field_flag::NotSaved),
    };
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
        d.outputs.push_back({static_cast<std::int16_t>(number), listed, [&self, number](R& u, std::int16_t stage) {
                                 return Quantity(u, stage, number, self.Services().solidsRatios());
                             }});
    }
    d.outputs.push_back({-1, {"ROTATION"}, [](R& u, std::int16_t) { return u.DriveState; }});
    d.setNamed = [](R& u, std::int16_t, std::string_view name, std::string& text, bool read) {
        if (!SameTextIgnoringCase(std::string(name), "ROTATION"))
            return true;  // the filter serves no other name
        if (read)
            text = u.DriveState;
        else
            u.DriveState = text;
        return true;
    };
    // The rotation's state is held as handed in and read back; no pass of the filter reads it.
    d.setNamedNames = {"ROTATION"};
    d.coupledInputs = {{{"ROTATION"}, false, 0, 0, "", {}, false, true}};
    d.namesCase = NameCase::Ignored;
    d.emptyNamedValue = "-999";

    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    D staticData(UnitRole::EditStaticData, "Edit Biofilter", Type, 0, 10, Type);
    staticData.entries = {
        Entry<R>(&R::Name),
        ModelChoice([&self] { return self.Services().state; }, [&self](R& u) { self.SetDefaults(u); }),
        Entry<R>(&R::NumberOfStages),
        Entry<R>(&R::NumberOfLayers),
        FloatEntry(&R::Depth, UsUnit::Length, usUnits),
        FloatEntry(&R::Area, UsUnit::Area, usUnits),
    };
    // Stages fit the record; a film model's film needs 2 to 10 layers.
    staticData.check = [&self](const R& u, const DialogValues& values, const DialogItems& items) -> std::string {
        if (values.size() < 6)
            return {};
        const long stages = std::lround(values[2].number());
        if (stages < 1 || stages > BiofilmMaxStages)
            return "A trickling filter has at least 1 and at most 10 stages.";
        std::int16_t model = u.Model;
        const int p = PositionAmong(items, 2, values[1].isText() ? values[1].text() : std::string(),
                                    static_cast<int>(BiofilmModels(Kind).size()));
        if (p >= 0)
            model = BiofilmModelAt(Kind, p + 1);
        (void)self;
        const long layers = std::lround(values[3].number());
        if (FilterOnFilm(model) ? BiofilmLayerCheck(static_cast<int>(layers)) != 0
                                : layers < 1 || layers > BiofilmMaxLayers)
            return FilterOnFilm(model) ? "A biofilm must have at least 2 and at most 10 layers."
                                       : "A trickling filter has at least 1 and at most 10 layers.";
        return {};
    };

    // Process calibration: the medium and the film's transfer constants, on the master's values.
    // The media's surfaces are whole numbers per metre: what is entered is read
    // whole, converted and rounded whole again (halves to even).
    auto surface = [usUnits](std::int16_t R::*member) -> DialogEntry<R> {
        return {[member, usUnits](R& u, const DialogItems&) {
                    return DialogValue(ToDisplay(UsUnit::PerLength, u.*member, usUnits()));
                },
                [member, usUnits](R& u, const DialogValue& v, const DialogItems&) {
                    const double whole = std::nearbyint(v.number());
                    u.*member = static_cast<std::int16_t>(std::clamp(
                        std::nearbyint(FromDisplay(UsUnit::PerLength, whole, usUnits())), -32768.0, 32767.0));
                }};
    };
    D process(UnitRole::EditCalibUnit, "Process calibration data", Type, 40, 9, 340);
    process.entries = {FloatEntry(&R::MediaDimension, UsUnit::Spacing, usUnits), surface(&R::MediaSpecificSurfaceArea),
                       surface(&R::MediaEffectiveSurfaceArea),
                       FloatEntry(&R::LiquidDepthInEachStage, UsUnit::Length, usUnits)};
    for (int n = 1; n <= CalibUnitParamsOf(Kind); ++n) {
        // Parameters 4 to 9 are areas, parameter 19 a length.
        const UsUnit us = n >= 4 && n <= 9 ? UsUnit::Area : n == 19 ? UsUnit::Length : UsUnit::None;
        process.entries.push_back(
            {[n, us, usUnits](R& u, const DialogItems&) { return DialogValue(ToDisplay(us, u.Unit(n), usUnits())); },
             [n, us, usUnits](R& u, const DialogValue& v, const DialogItems&) {
                 u.Unit(n) = static_cast<float>(FromDisplay(us, v.number(), usUnits()));
             }});
    }
    // Model 1 takes the medium and its first three parameters only, with items 5
    // and 6 off; the others all 23 values.
    process.entryCount = [](const R& u) -> std::size_t { return u.Model == 1 ? 7 : 23; };
    process.adjust = [](DialogItems& items, R& u) {
        for (std::size_t i : {std::size_t{4}, std::size_t{5}})
            if (i < items.size())
                items[i].ItemEnabled = u.Model != 1;
    };
    process.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    process.afterwards = [&self](R& u) { self.PullFromMaster(u, [](const R& m, R& to) { CopyCalibration(m, to); }); };

    D reporting(UnitRole::EditReporting, "Biofilter reporting", dialog_owner::Reporting, 0, 10, Type);
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = static_cast<std::int16_t>(v.number()); }}};

    auto connections = ConnectionsDialogOf<R>(Type, 50, 9, naming.connectionsHelp, R::Links);
    d.dialogs = {staticData, process, reporting, connections};
    d.editCalibSwg = [&self](R& u) { return self.EditSewage(u); };

    for (const BiofilmModelEntry& entry : BiofilmModels(Kind)) {
        ModelDeclaration<R, S> model;
        model.model = entry.model;
        model.label = entry.name;
        model.modelCode = ModelCode(entry.model);
        const std::int16_t grid = DescriptionOf(entry.model);
        model.initialGrid = {grid, 20, 0};
        d.models.push_back(std::move(model));
    }

    d.setDefaults = [&self](R& u) {
        SetTricklingFilterDefaults(u, self.ProcessResultsOption());
        return true;
    };
    d.codBasis = [](const R& u) { return FlagsOfModel(Kind, u.Model).cod; };
    d.proposed = [&self](R& u) {
        ProposeTricklingFilter(u);
        if (self.Services().state != nullptr)
            ApplyModelFlags(Kind, u.Model, *self.Services().state);
    };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, [](const R& m, R& to) { CopyCalibration(m, to); }); };
    d.beforeSet = [](R& u) {
        u.CalibSwgDefault = FlagFalse;
        u.CalibUnitDefault = FlagFalse;
    };
    d.checkConnections = [&self] { return CheckTricklingFilters(self.Units().records()); };
    d.cost = [&self](const R& u, std::int16_t mode, float& cost) {
        TricklingFilterCost(mode, cost, u.Area, u.Depth,
                            static_cast<float>(self.Services().linkFlow(u.LinkIDs[biofilm_link::Inlet])));
    };
    d.editInitial = [&self](R& u) { return self.EditInitialGrids(u); };
    d.reportSections = [&self](R& u, std::int16_t code) { return self.Report(u, code); };
    return d;
}

}  // namespace velda::frontend
