// The deep shaft as declarations: its fields, the values it answers by number
// and name, its dialogs, and per model the engine slices and the results line.

#include "units/deep_shaft/deep_shaft.h"

#include "units/activated_sludge/as_catalogue.h"
#include "units/framework/schedule_in_force.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <cfloat>
#include <algorithm>
#include <stdexcept>

namespace velda::frontend {

namespace {

using R = DEEPSHAFTRecord;
using S = DeepShaftStage;

// The engine's order of a model-3 stage: BOD, NH3, NO3, DO, PO4, the four
// biomass fractions, MLSS and particulate BOD.
constexpr int OwnModelOrder[] = {1, 3, 4, 5, 6, 8, 9, 10, 11, 7, 2};

std::vector<std::function<float&(S&)>> StageOrder(const DeepShaftModel& m)
{
    std::vector<std::function<float&(S&)>> order;
    auto comp = [](int c) { return [c](S& s) -> float& { return s.Comp[static_cast<std::size_t>(c - 1)]; }; };
    if (m.model == 3)
        for (int c : OwnModelOrder)
            order.push_back(comp(c));
    else
        for (int c = 1; c <= m.components; ++c)
            order.push_back(comp(c));
    return order;
}

DialogPlace InitialGrid(std::int16_t model)
{
    switch (model) {
    case 3: return {2703, 20, 0};
    case 10: return {2710, 20, 0};
    case 30: return {2730, 20, 0};
    default: return {2720, 20, 0};
    }
}

ModelDeclaration<R, S> DeclareModel(const DeepShaftModel& m)
{
    ModelDeclaration<R, S> model;
    model.model = m.model;
    model.label = m.name;
    model.modelCode = 2700 + m.model;
    model.parameterSlots = 18 + m.kinetics;
    model.slotOverrides = {{1, [](R&, EnginePass&) { return 50.0; }}};
    for (int k = 1; k <= m.kinetics; ++k)
        model.slotOverrides.push_back(
            {18 + k, [k](R& u, EnginePass&) { return double(u.KineticParameters[static_cast<std::size_t>(k - 1)]); }});
    model.leadingStates = {
        [](R& u, int slot) -> float& { return u.temperature.at(static_cast<std::size_t>(slot)).Temperature; }};
    model.layerStates = StageOrder(m);

    model.initialGrid = InitialGrid(m.model);
    for (int c = 1; c <= m.components; ++c)
        model.initialColumns.emplace_back([c](S& s) -> float& { return s.Comp[static_cast<std::size_t>(c - 1)]; },
                                          UsUnit::None);
    for (int c = 1; c <= m.reported; ++c) {
        model.resultsLine.emplace_back([c](S& s) -> float& { return s.Comp[static_cast<std::size_t>(c - 1)]; },
                                       UsUnit::None);
        model.resultsColumns.push_back(
            {"", {model.initialGrid.owner, model.initialGrid.number, static_cast<std::int16_t>(c)}});
    }
    model.resultsLine.emplace_back(Value(&S::KLa), UsUnit::None);
    model.resultsLine.emplace_back(Value(&S::OxygenDissolved), UsUnit::Mass);
    model.resultsLine.emplace_back(Value(&S::RespirationRate), UsUnit::None);
    model.resultsLine.emplace_back(Value(&S::FM), UsUnit::None);
    model.resultsLine.emplace_back(Value(&S::Temperature), UsUnit::Temperature);
    model.resultsLine.emplace_back(Value(&S::GassedPower), UsUnit::Power);
    for (const char* title : {"KLa (1/h)", "Oxygen dissolved (kg/h)", "Respiration rate (mg/l.h)", "F/M ratio",
                              "Temperature (°C)", "Gassed power (kW)"})
        model.resultsColumns.push_back({title, {}});
    return model;
}

// The quantities by number from the end state of a stage; empty for a number the model has not.
std::string Quantity(const R& unit, std::int16_t stage, int number, bool usUnits, std::pair<float, float> ratios)
{
    if (stage < 1 || stage > R::MaxStages)
        return {};
    const S& s = unit.stages.At(stage, EndSlot);
    auto c = [&s](int n) { return static_cast<double>(s.Comp[static_cast<std::size_t>(n - 1)]); };
    auto sum = [&c](std::initializer_list<int> ns) {
        double v = 0;
        for (int n : ns)
            v += c(n);
        return v;
    };
    const double power = ToDisplayUnits(UsUnit::Power, unit.GassedPower, usUnits);
    const double kp76 = unit.KineticParameters[75];
    const auto [bodVS, bodBiomass] = ratios;
    const std::int16_t m = unit.Model;
    double v = 0;
    if (m == 3) {
        switch (number) {
        case 1: v = c(1); break;
        case 2: v = sum({1, 2}); break;
        case 3: v = c(7); break;
        case 4: v = c(3); break;
        case 5: v = c(4); break;
        case 6: v = c(6); break;
        case 7: v = c(5); break;
        case 8: v = c(8); break;
        case 9: v = c(10); break;
        case 10: v = power; break;
        default: return "0";
        }
    } else if (m == 10) {
        switch (number) {
        case 1: v = c(2); break;
        case 2: v = sum({2, 4}); break;
        case 3: v = c(13) + sum({3, 4}) / bodVS + sum({5, 6}) / bodBiomass; break;
        case 4: v = c(9); break;
        case 5: v = c(8); break;
        case 6: v = c(12); break;
        case 7: v = c(7); break;
        case 8: v = c(6) / bodBiomass; break;
        case 9: v = c(5) / bodBiomass; break;
        case 10: v = power; break;
        case 11: v = sum({1, 2}); break;
        case 12: v = sum({1, 2, 3, 4}); break;
        case 13: v = sum({9, 10, 11}); break;
        default: return "0";
        }
    } else if (m >= 20 && m <= 24) {
        switch (number) {
        case 1: v = sum({2, 3}); break;
        case 2: v = sum({2, 3, 9}); break;
        case 3: v = c(15); break;
        case 4: v = c(4); break;
        case 5: v = c(5); break;
        case 6: v = c(6); break;
        case 7: v = c(1); break;
        case 8: v = sum({10, 11}) / kp76; break;
        case 9: v = c(14) / kp76; break;
        case 10: v = power; break;
        case 11: v = sum({2, 3, 7}); break;
        case 12: v = sum({2, 3, 7, 8, 9}); break;
        case 13: v = sum({4, 19, 20, 21, 22}); break;
        default: return "0";
        }
    } else if (m == 30) {
        switch (number) {
        case 1: v = c(3); break;
        case 2: v = sum({3, 9}); break;
        case 3: v = c(13); break;
        case 4: v = c(4); break;
        case 5: v = c(6); break;
        case 6: v = c(14); break;
        case 7: v = c(1); break;
        case 8: v = power; break;
        case 9: v = sum({2, 3}); break;
        case 10: v = sum({2, 3, 8, 9}); break;
        default: return "0";
        }
    } else {
        return "0";
    }
    return ShortestText(static_cast<float>(v));
}

DeepShaftOperationRow& FirstRow(R& u)
{
    if (u.operation.rows.empty())
        u.operation.ResetTo(DeepShaftOperationRow{});
    return u.operation.rows.front();
}

template <class T>
Field<R> FirstRowField(std::string name, T DeepShaftOperationRow::*member)
{
    return Held<R>(std::move(name), [member](R& u) -> T& { return FirstRow(u).*member; });
}

template <class T>
Field<R> ProcessField(std::string name, T DeepShaftProcessCalibration::*member)
{
    return HeldIn<R>(std::move(name), &R::process, member);
}

// SetParameterText's numbers: the kinetic parameters, except model 3's temperature
// and the metal dose and flow of the ASM2 family's first schedule row.
Field<R> TextNumber(int n, std::function<bool()> usUnits)
{
    Field<R> field = Held<R>("Kinetic" + std::to_string(n),
                             [n](R& u) -> float& { return u.KineticParameters[static_cast<std::size_t>(n - 1)]; });
    field.textParameter = static_cast<std::int16_t>(n);
    field.setText = [n, usUnits](R& u, const std::string& text) {
        const float value = LeadingSingle(text);
        const bool us = usUnits();
        if (u.Model == 3 && n == 5)
            u.KineticParameters[4] = static_cast<float>(FromDisplay(UsUnit::Temperature, value, us));
        else if (u.Model >= 20 && u.Model <= 24 && n == 1)
            FirstRow(u).MetalDose = value;
        else if (u.Model >= 20 && u.Model <= 24 && n == 2)
            FirstRow(u).MetalFlow = static_cast<float>(FromDisplay(UsUnit::SmallFlow, value, us));
        else
            u.KineticParameters[static_cast<std::size_t>(n - 1)] = value;
    };
    return field;
}

}  // namespace

const std::vector<DeepShaftModel>& DeepShaftModels()
{
    static const std::vector<DeepShaftModel> models = {
        {3, "Zem BOD", 11, 30, 11},   {10, "IAWQ #1", 13, 26, 12},  {20, "IAWQ #2", 22, 78, 21},
        {21, "IAWQ #2A", 22, 78, 21}, {22, "IAWQ #2B", 22, 78, 21}, {23, "IAWQ #2C", 17, 78, 17},
        {24, "IAWQ #2D", 17, 80, 17}, {30, "IAWQ #3", 14, 46, 13},
    };
    return models;
}

const DeepShaftModel* FindDeepShaftModel(std::int16_t model)
{
    for (const DeepShaftModel& m : DeepShaftModels())
        if (m.model == model)
            return &m;
    return nullptr;
}

std::string DEEPSHAFT::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(DeepShaftType, works, run, unit);
}

DEEPSHAFT::DEEPSHAFT(UnitServices services)
    : DeclaredUnitModule<DEEPSHAFTRecord, DeepShaftStage>(services, Declare(*this))
{
}

DEEPSHAFT::~DEEPSHAFT() = default;

DEEPSHAFT::Declaration DEEPSHAFT::Declare(DEEPSHAFT& self)
{
    Declaration d;
    d.tables = Tables(self);
    d.unknownModel = 32063;
    d.maxLayers = R::MaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = [](const R& u) { return EngineStageCount(u); };
    d.inlets = {deep_shaft_link::Inlet, deep_shaft_link::Recycle};
    d.outlets = {deep_shaft_link::Outlet, deep_shaft_link::Wastage};
    d.descriptions = {{2700, 0}, {2700, 10}, {2700, 40}, {2700, 50}, {2703, 20}, {2710, 20}, {2720, 20}, {2730, 20}};
    d.newName = "Tower Reactor ";
    d.copyName = "Tower reactor ";
    d.newTitle = "New Tower Reactor";
    d.notFoundName = "Tower reactor not found";
    d.resultFileName = ResultFileName;

    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    using Op = DeepShaftOperationRow;
    using P = DeepShaftProcessCalibration;
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("ShaftDepth", &R::ShaftDepth).Us(UsUnit::Length).Parameter(1, "Shaft depth").EngineSlot(12),
        Stored<R>("DowncomerDepth", &R::DowncomerDepth).Us(UsUnit::Length).Parameter(2, "Downcomer depth"),
        Stored<R>("RiserDepth", &R::RiserDepth).Us(UsUnit::Length).Parameter(3, "Riser depth"),
        Stored<R>("DowncomerDiameter", &R::DowncomerDiameter)
            .Us(UsUnit::Length)
            .Parameter(4, "Downcomer diameter")
            .EngineSlot(16),
        Stored<R>("RiserDiameter", &R::RiserDiameter).Us(UsUnit::Length).Parameter(5, "Riser diameter").EngineSlot(18),
        Stored<R>("CSADowncomer", &R::CSADowncomer).Us(UsUnit::Area).Parameter(6, "Downcomer area").EngineSlot(9),
        Stored<R>("CSARiser", &R::CSARiser).Us(UsUnit::Area).Parameter(7, "Riser area").EngineSlot(11),
        FirstRowField("DowncomerAir", &Op::DowncomerAir).Us(UsUnit::GasFlow).Parameter(8, "Downcomer air"),
        FirstRowField("RiserAir", &Op::RiserAir).Us(UsUnit::GasFlow).Parameter(9, "Riser air"),
        FirstRowField("MetalDose", &Op::MetalDose).Parameter(10, "Metal dose"),
        FirstRowField("MetalFlow", &Op::MetalFlow).Us(UsUnit::SmallFlow).Parameter(11, "Metal flow"),
        Stored<R>("CSABase", &R::CSABase).Us(UsUnit::Area).EngineSlot(10),
        Stored<R>("DegasserDepth", &R::DegasserDepth).Us(UsUnit::Length).EngineSlot(13),
        Stored<R>("DegasserCSA1", &R::DegasserCSA1).Us(UsUnit::Area).EngineSlot(7),
        Stored<R>("DegasserCSA2", &R::DegasserCSA2).Us(UsUnit::Area).EngineSlot(8),
        Stored<R>("BaseDiameter", &R::BaseDiameter).Us(UsUnit::Length).EngineSlot(17),
        Stored<R>("DegasserDiameter1", &R::DegasserDiameter1).Us(UsUnit::Length).EngineSlot(14),
        Stored<R>("DegasserDiameter2", &R::DegasserDiameter2).Us(UsUnit::Length).EngineSlot(15),
        Stored<R>("DegasserStages1", &R::DegasserStages1).EngineSlot(2),
        Stored<R>("DegasserStages2", &R::DegasserStages2).EngineSlot(3),
        Stored<R>("StagesAboveDowncomer", &R::StagesAboveDowncomer).EngineSlot(4),
        Stored<R>("StagesBelowDowncomer", &R::StagesBelowDowncomer).EngineSlot(5),
        Stored<R>("RiserStages", &R::RiserStages).EngineSlot(6),
        ProcessField("O2MoleFraction", &P::O2MoleFraction),
        ProcessField("OperatingPressure", &P::OperatingPressure),
        ProcessField("Roughness", &P::Roughness),
        ProcessField("BubbleDiameter", &P::BubbleDiameter),
    };
    for (int n = 1; n <= 80; ++n)
        d.fields.push_back(TextNumber(n, usUnits));

    const char* const names[] = {"DISSOLVED_BOD", "BOD", "SS", "AMMONIA", "NITRATE", "SOLUBLE_P", "DO"};
    for (int number = 1; number <= 13; ++number) {
        std::vector<std::string> keys;
        if (number <= 7)
            keys = {names[number - 1]};
        else if (number == 11)
            keys = {"DISSOLVED_COD"};
        else if (number == 12)
            keys = {"COD"};
        d.outputs.push_back({static_cast<std::int16_t>(number), keys, [number, &self](R& u, std::int16_t stage) {
                                 return Quantity(u, stage, number, self.UsUnits(), self.Services().solidsRatios());
                             }});
    }
    d.namesCase = NameCase::Exact;
    d.emptyNamedValue = "0";
    // The schedule's air: the row in force now takes the value.
    d.setNamed = [&self](R& u, std::int16_t, std::string_view name, std::string& text, bool read) {
        float Op::*air = name == "DOWN_GAS" ? &Op::DowncomerAir : name == "RISE_GAS" ? &Op::RiserAir : nullptr;
        if (air == nullptr)
            return false;
        if (u.operation.rows.empty())
            u.operation.ResetTo(Op{});
        Op& row = u.operation.RowInForce(static_cast<float>(self.Services().elapsedHours()));
        if (read)
            text = ShortestText(static_cast<float>(ToDisplay(UsUnit::GasFlow, row.*air, self.UsUnits())));
        else
            row.*air = static_cast<float>(FromDisplay(UsUnit::GasFlow, LeadingSingle(text), self.UsUnits()));
        return true;
    };
    d.setNamedNames = {"DOWN_GAS", "RISE_GAS"};
    d.setNamesCase = NameCase::Exact;
    d.coupledInputs = {{{"DOWN_GAS", "RISE_GAS"}, true, 0, FLT_MAX, "m3/h", {}}};

    // Dialogs: the static data (name, model, the fourteen dimensions and the five stage counts).
    auto shown = [&d, usUnits](const char* name) {
        for (const Field<R>& field : d.fields)
            if (field.name == name)
                return Entry(field, usUnits);
        throw std::logic_error(std::string("no field ") + name);
    };
    using D = DialogDeclaration<R>;
    const int modelCount = static_cast<int>(DeepShaftModels().size());
    D staticData(UnitRole::EditStaticData, "Edit Tower Reactor", 2700, 0, 11, 2700);
    staticData.entries = {
        Entry<R>(&R::Name),
        {[](R& u, const DialogItems& items) {
             int position = 0;
             for (int i = 0; i < static_cast<int>(DeepShaftModels().size()); ++i)
                 if (DeepShaftModels()[static_cast<std::size_t>(i)].model == u.Model)
                     position = i + 1;
             return DialogValue(AllowableText(items, 2, position));
         },
         // A changed model takes its own defaults for all run data at once, while
         // the unit still has its previous stage counts (they are stored next).
         [modelCount, &self](R& u, const DialogValue& v, const DialogItems& items) {
             if (const int p = PositionAmong(items, 2, v.text(), modelCount); p >= 0) {
                 const std::int16_t chosen = DeepShaftModels()[static_cast<std::size_t>(p)].model;
                 if (chosen != u.Model) {
                     u.Model = chosen;
                     self.Defaults(u);
                 }
             }
         }},
    };
    for (const char* name : {"ShaftDepth", "DegasserDepth", "DowncomerDepth", "RiserDepth", "CSADowncomer", "CSARiser",
                             "CSABase", "DegasserCSA1", "DegasserCSA2", "DowncomerDiameter", "RiserDiameter",
                             "BaseDiameter", "DegasserDiameter1", "DegasserDiameter2"})
        staticData.entries.push_back(shown(name));
    for (auto member : {&R::StagesAboveDowncomer, &R::StagesBelowDowncomer, &R::RiserStages, &R::DegasserStages1,
                        &R::DegasserStages2})
        staticData.entries.push_back(Entry<R>(member));
    // Too many stages: 12163, and OK shows the dialog again as entered.
    staticData.refusal = [](const R&, const DialogValues& values) -> MessageNumber {
        double stages = 0;
        for (std::size_t i = 16; i < 21 && i < values.size(); ++i)
            stages += values[i].number();
        return stages > R::MaxStages ? MessageNumber{12163} : MessageNumber{0};
    };
    staticData.stored = [](R& u) { u.NumberOfStages = static_cast<std::int16_t>(StoredStageCount(u)); };

    auto master = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    D process(UnitRole::EditCalibUnit, "Process calibration data", 2700, 40, 9, 2740);
    process.entries = {shown("O2MoleFraction"), shown("OperatingPressure"), shown("Roughness"),
                       shown("BubbleDiameter")};
    process.edits = master;
    process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    process.afterwards = [&self](R& u) { self.PullFromMaster(u, [](const R& m, R& to) { to.process = m.process; }); };
    auto reporting = ReportingDialogOf<R>("Tower reactor reporting", 30550);
    auto connections = ConnectionsDialogOf<R>(2700, 50, 9, 2750, R::Links);
    d.dialogs = {staticData, process, reporting, connections};

    for (const DeepShaftModel& m : DeepShaftModels())
        d.models.push_back(DeclareModel(m));

    // The operation slice from the record and the row in force.
    auto row = [](R& u, EnginePass& pass) -> const Op& {
        static const Op fallback{};
        return InForce(u.operation, pass, fallback);
    };
    d.operation = {
        Slot<R>(&R::DowncomerDepth),
        Slot<R>(&R::RiserDepth),
        Slot<R>([](R& u) { return u.process.BubbleDiameter; }),
        [row](R& u, EnginePass& p) { return double(row(u, p).DowncomerAir); },
        [row](R& u, EnginePass& p) { return double(row(u, p).RiserAir); },
        Slot<R>([](R& u) { return u.process.O2MoleFraction; }),
        Slot<R>([](R& u) { return u.process.OperatingPressure; }),
        Slot<R>([](R& u) { return u.process.Roughness; }),
        [row](R& u, EnginePass& p) { return double(row(u, p).WastageFlow); },
        [row](R& u, EnginePass& p) { return double(row(u, p).WastagePumpsRunTime); },
        [row](R& u, EnginePass& p) { return double(row(u, p).WastageInterval); },
        [row](R& u, EnginePass& p) { return double(row(u, p).MetalDose); },
        [row](R& u, EnginePass& p) { return double(row(u, p).MetalFlow); },
    };

    // The output slice: two values, eight blocks of a value per stage, the node profiles.
    d.outputCount = [](const R& u) { return 8 * EngineStageCount(u) + 208; };
    d.outputStart = [](R& u, EnginePass& pass, std::size_t first) {
        std::vector<double> values(static_cast<std::size_t>(8 * EngineStageCount(u) + 208), 0.0);
        // A rebuild during the run keeps what the engine left there: its stage map, set-up mark and profiles.
        if (pass.intervalsDone > 0 || pass.elapsedHours > 0)
            for (std::size_t i = 0; i < values.size() && first + i < pass.arrays.outputs.values.size(); ++i)
                values[i] = pass.arrays.outputs.values[first + i];
        return values;
    };
    d.readOutputs = [](R& u, std::span<const double> out) {
        const std::size_t n = static_cast<std::size_t>(std::clamp(EngineStageCount(u), 0, R::MaxStages));
        if (out.size() < 2 + 3 * n)
            return;
        u.GassedPower = static_cast<float>(out[1]);
        for (std::size_t s = 0; s < n; ++s) {
            DeepShaftStage& stage = u.stages.At(static_cast<int>(s + 1), EndSlot);
            stage.KLa = static_cast<float>(out[2 + s]);
            stage.OxygenDissolved = static_cast<float>(out[2 + n + s]);
            stage.RespirationRate = static_cast<float>(out[2 + 2 * n + s]);
        }
    };

    // The cost from the shaft's volume and the first schedule row's air.
    d.cost = [](const R& u, std::int16_t mode, float& cost) {
        const float air =
            u.operation.rows.empty() ? 0.0f : u.operation.rows.front().DowncomerAir + u.operation.rows.front().RiserAir;
        DeepShaftCost(mode, cost, u.ShaftDepth * (u.CSADowncomer + u.CSARiser), air);
    };
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.proposed = [](R& u) {
        u.Model = 3;
        u.StagesAboveDowncomer = 3;
        u.StagesBelowDowncomer = 7;
        u.RiserStages = 10;
        u.DegasserStages1 = 2;
        u.DegasserStages2 = 3;
        u.NumberOfStages = 25;
    };
    d.beforeRegister = [&self](R& u) { self.PullMasterCalibration(u); };
    d.beforeSet = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    d.afterSetText = [&self](R& u) { self.PushMasterCalibration(u); };
    d.checkConnections = [&self] { return self.Check(); };
    d.reportSections = [&self](R& u, std::int16_t code) { return self.Report(u, code); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editCalibSwg = [&self](R& u) { return self.EditKinetics(u.ID, KineticBlock::SewageCalibration); };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    return d;
}

}  // namespace velda::frontend
