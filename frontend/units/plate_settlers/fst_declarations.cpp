// The FST tank as declarations: its fields, the values it answers by number
// and name, and per model the engine slices (the layers' states, the
// parameter slice with the layer geometry, the operation row in force) and
// the results line.

#include "units/plate_settlers/fst.h"

#include "units/framework/cost_routines.h"
#include "shell/program_state.h"
#include "units/framework/schedule_in_force.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velda::frontend {

namespace {

using R = FSTRecord;
using L = SettlerLayerState;
using LayerValues = std::vector<std::function<float&(L&)>>;

// The 64 determinands of a layer in the engine's stream order.
LayerValues Determinands()
{
    LayerValues values = {Value(&L::SolVFA), Value(&L::SolBOD),  Value(&L::SolCOD),    Value(&L::XBOD),
                          Value(&L::XCOD),   Value(&L::VolSol),  Value(&L::NonVolSol), Value(&L::SolNH3),
                          Value(&L::SolNO3), Value(&L::SolOrgN), Value(&L::PartOrgN),  Value(&L::SolPO4),
                          Value(&L::SolO2),  Value(&L::PHB1),    Value(&L::PHB2),      Value(&L::PolyP1),
                          Value(&L::PolyP2), Value(&L::VAuto),   Value(&L::NVAuto),    Value(&L::VHets),
                          Value(&L::NVHets), Value(&L::XVIP),    Value(&L::XNVP)};
    for (const auto& comp : Values(&L::Comp, 1, 41))
        values.push_back(comp);
    return values;
}

// The results line's 64 values: the initial grid's order with the temperature last.
LayerValues ResultsOrder()
{
    LayerValues values = {Value(&L::SolVFA), Value(&L::SolBOD),  Value(&L::SolCOD),    Value(&L::XBOD),
                          Value(&L::XCOD),   Value(&L::VolSol),  Value(&L::NonVolSol), Value(&L::SolNH3),
                          Value(&L::SolNO3), Value(&L::SolOrgN), Value(&L::PartOrgN),  Value(&L::SolPO4),
                          Value(&L::SolO2),  Value(&L::PolyP1),  Value(&L::PolyP2),    Value(&L::PHB1),
                          Value(&L::PHB2),   Value(&L::VAuto),   Value(&L::NVAuto),    Value(&L::VHets),
                          Value(&L::NVHets), Value(&L::XVIP),    Value(&L::XNVP)};
    for (const auto& comp : Values(&L::Comp, 1, 41))
        values.push_back(comp);
    return values;
}

// The engine process of the aeration tank whose MLSS controls the wastage, among those registered so far.
double AerationProcess(const R& unit, const EnginePass& pass)
{
    if (unit.WastageMethod < 2 || unit.WastageMethod > 4)
        return 0;
    const ProcessTypeCode type = unit.ASorOX == 1 ? 600 : 500;
    for (const ProcessMapEntry& entry : pass.arrays.processMap)
        if (entry.unitId == unit.AerationTankID && entry.typeCode == type)
            return entry.process;
    throw PackingFailure{32081};
}

// 3 n + 24 slots (the last left 0): the dimensions, the settling and control
// values, the layers' areas, volumes and plate angles, then the plates.
std::vector<double> ParameterSlice(R& u, EnginePass& pass)
{
    const int n = u.NumberOfStages;
    const FSTCalibration& c = u.calibration;
    std::vector<double> p = {u.Area,
                             static_cast<double>(u.Depth * u.Area),
                             static_cast<double>(n),
                             static_cast<double>(FSTFeedLayer(u)),
                             c.VesilindVelocity,
                             c.HinderedParam,
                             c.DiscreteParam,
                             c.MaximumVelocity,
                             c.NSettlFraction,
                             c.FlocOnset,
                             static_cast<double>(u.WastageMethod),
                             AerationProcess(u, pass),
                             static_cast<double>(u.AerationStage),
                             u.WastageCntrlPG,
                             u.WastageCntrlIT,
                             c.Coag1,
                             c.Coag2,
                             c.Coag3};
    for (int layer = 1; layer <= n; ++layer)
        p.push_back(FSTLayerArea(u, layer));
    for (int layer = 1; layer <= n; ++layer)
        p.push_back(FSTLayerVolume(u, layer));
    for (int layer = 1; layer <= n; ++layer)
        p.push_back(layer <= u.PlateStart ? static_cast<double>(u.PlateAngle) : 0.0);
    for (const float value : {u.PlateSpacing, u.PlateArea, u.PlateFraction, u.Depth})
        p.push_back(value);
    p.push_back(static_cast<double>(u.PlateStart));
    p.push_back(0);
    return p;
}

std::vector<std::function<double(R&, EnginePass&)>> OperationSlice()
{
    auto row = [](const R& u, const EnginePass& pass) -> const FSTOperationRow& { return InForce(u.operation, pass); };
    return {
        [row](R& u, EnginePass& pass) {
            // A ratio to the feed, or a flow given as a negative value.
            const FSTOperationRow& r = row(u, pass);
            return u.RecycleRateOrRatio != 0 ? static_cast<double>(r.RASRatio) : -static_cast<double>(r.RASFlow);
        },
        [row](R& u, EnginePass& pass) { return static_cast<double>(row(u, pass).WastageFlow); },
        [row](R& u, EnginePass& pass) { return static_cast<double>(row(u, pass).WastagePumpRunTime); },
        [row](R& u, EnginePass& pass) { return static_cast<double>(row(u, pass).WastageInterval); },
        [row](R& u, EnginePass& pass) { return static_cast<double>(row(u, pass).MLSSSetpoint); },
        [row](R& u, EnginePass& pass) { return static_cast<double>(row(u, pass).Hours); },
        [row](R& u, EnginePass& pass) { return static_cast<double>(row(u, pass).DoseType); },
        [row](R& u, EnginePass& pass) { return static_cast<double>(row(u, pass).Dose); },
        [row](R& u, EnginePass& pass) { return static_cast<double>(row(u, pass).DoseFlow); },
        [row](R& u, EnginePass& pass) { return static_cast<double>(row(u, pass).DoseConc); },
        [](R&, EnginePass&) { return 0.0; },
        [](R&, EnginePass&) { return 0.0; },
    };
}

ModelDeclaration<R, L> DeclareModel(std::int16_t m, const std::function<void(DialogItems&)>& prompts)
{
    ModelDeclaration<R, L> model;
    model.model = m;
    model.label = "";  // the module names no model
    model.modelCode = 700 + m;
    model.layerStates = Determinands();
    model.layerStates.push_back(Value(&L::NonSettlSolids));
    model.layerStates.push_back(Value(&L::Temperature));
    model.trailingStates = {
        [](R& u, int slot) -> float& { return u.wastage.at(static_cast<std::size_t>(slot)).IntegralWastageError; }};
    model.parameterSlice = ParameterSlice;
    // The first output is the engine's from the run's start on; the second starts at 0.25 at every registration.
    model.outputs = {[](R&, EnginePass& pass, std::size_t element) {
                         const auto& values = pass.arrays.outputs.values;
                         return pass.stateSet == EndSlot && element < values.size() ? values[element] : 0.0;
                     },
                     [](R&, EnginePass&, std::size_t) { return 0.25; }};
    model.operation = OperationSlice();
    for (const auto& value : ResultsOrder())
        model.resultsLine.emplace_back(value, UsUnit::None);
    model.resultsLine.emplace_back(Value(&L::Temperature), UsUnit::Temperature);
    // The grid leads with the temperature, which its results line gives last.
    model.initialGrid = {FSTTankType, 20, 0};
    model.initialColumns.emplace_back(Value(&L::Temperature), UsUnit::Temperature);
    for (const auto& value : ResultsOrder())
        model.initialColumns.emplace_back(value, UsUnit::None);
    for (std::int16_t item = 2; item <= 65; ++item)
        model.resultsColumns.push_back({"", {FSTTankType, 20, item}});
    model.resultsColumns.push_back({"", {FSTTankType, 20, 1}});
    model.adjustGrid = prompts;
    return model;
}

// A value of the schedule's first row (the optimiser's and setters' row); a unit
// read without rows is given its default row first.
template <class T, class Owner>
Field<R> FirstRow(std::string name, T Owner::*member)
{
    T FSTOperationRow::*field = member;
    return Held<R>(std::move(name), [field](R& u) -> T& {
        if (u.operation.rows.empty()) {
            FSTOperationRow first;
            first.RASRatio = 1;
            u.operation.ResetTo(first);
        }
        return u.operation.rows.front().*field;
    });
}
template <class T>
Field<R> Settling(std::string name, T FSTCalibration::*member)
{
    return HeldIn<R>(std::move(name), &R::calibration, member);
}

// The quantities by number of a layer's current state; 0 for a model or layer without them.
std::string Quantity(const R& u, std::int16_t layer, int number)
{
    if ((u.Model != 31 && u.Model != 32) || layer < 1 || layer > R::MaxLayers)
        return "0";
    const L& s = u.layers.At(layer, EndSlot);
    auto sum = [](std::initializer_list<float> values) {
        double total = 0;
        for (float value : values)
            total += value;
        return total;
    };
    double value = 0;
    switch (number) {
    case 1: value = s.SolBOD; break;
    case 2: value = sum({s.SolBOD, s.XBOD}); break;
    case 3: value = sum({s.VolSol, s.NonVolSol}); break;
    case 4: value = s.SolNH3; break;
    case 5: value = s.SolNO3; break;
    case 6: value = s.SolPO4; break;
    case 7: value = sum({s.SolBOD, s.SolCOD}); break;
    case 8: value = sum({s.SolBOD, s.SolCOD, s.XBOD, s.XCOD}); break;
    case 9: value = sum({s.SolNH3, s.SolOrgN, s.PartOrgN}); break;
    default: return "0";
    }
    return ShortestText(static_cast<float>(value));
}

}  // namespace

std::string FST::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(FSTTankType, works, run, unit);
}

FST::FST(UnitServices services) : DeclaredUnitModule<FSTRecord, SettlerLayerState>(services, Declare(*this)) {}

FST::~FST() = default;

FST::Declaration FST::Declare(FST& self)
{
    Declaration d;
    d.tables = Tables(self);
    d.unknownModel = 32094;
    d.maxLayers = R::MaxLayers;
    d.layer = [](R& u, int layer, int slot) -> L& { return u.layers.At(layer, slot); };
    d.layers = [](const R& u) { return std::clamp(static_cast<int>(u.NumberOfStages), 0, R::MaxLayers); };
    d.inlets = {fst_link::Inlet};
    d.outlets = {fst_link::Outlet, fst_link::Recycle, fst_link::Waste};
    d.notFoundName = "FST sedimentation tank not found";
    d.descriptions = {{FSTTankType, 0},  {FSTTankType, 10}, {FSTTankType, 20},
                      {FSTTankType, 30}, {FSTTankType, 40}, {FSTTankType, 50}};
    d.newName = "FST sedimentation tank ";
    d.copyName = "FST ";
    d.newTitle = "New FST sedimentation tank";
    d.resultFileName = ResultFileName;

    using Row = FSTOperationRow;
    using C = FSTCalibration;
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Area", &R::Area).Us(UsUnit::Area).Parameter(1, "Area"),
        // The optimiser's depth is also the depth of the layer geometry, so that it reaches the engine and is saved.
        Stored<R>("Depth", &R::Depth).Us(UsUnit::Length).Parameter(2, "Depth").Setter([](R& u, double value) {
            u.Depth = static_cast<float>(value);
            u.GeometryDepth = u.Depth;
        }),
        Stored<R>("FeedDepth", &R::FeedDepth)
            .Us(UsUnit::Length)
            .Parameter(3, "Feed depth")
            .Setter([](R& u, double value) { u.FeedDepth = std::min(static_cast<float>(value), u.Depth); }),
        Stored<R>("PlateStart", &R::PlateStart),
        Stored<R>("IncludeLamella", &R::IncludeLamella),
        Stored<R>("PlateAngle", &R::PlateAngle),
        Stored<R>("PlateArea", &R::PlateArea).Us(UsUnit::Area),
        Stored<R>("PlateFraction", &R::PlateFraction),
        Stored<R>("PlateSpacing", &R::PlateSpacing).Us(UsUnit::Spacing),
        Stored<R>("SWD", &R::SWD).Us(UsUnit::Length),
        Stored<R>("CylinderHeight", &R::CylinderHeight).Us(UsUnit::Length),
        Stored<R>("OuterDiam", &R::OuterDiam).Us(UsUnit::Length),
        Stored<R>("InnerDiam", &R::InnerDiam).Us(UsUnit::Length),
        Stored<R>("BaseOuter", &R::BaseOuter).Us(UsUnit::Length),
        Stored<R>("BaseInner", &R::BaseInner).Us(UsUnit::Length),
        Stored<R>("Shape", &R::Shape),
        Stored<R>("ASorOX", &R::ASorOX),
        Stored<R>("NumberOfStages", &R::NumberOfStages),
        Stored<R>("RecycleRateOrRatio", &R::RecycleRateOrRatio),
        Stored<R>("AerationTankID", &R::AerationTankID),
        Stored<R>("AerationStage", &R::AerationStage),
        Stored<R>("WastageMethod", &R::WastageMethod),
        Stored<R>("WastageCntrlPG", &R::WastageCntrlPG),
        Stored<R>("WastageCntrlIT", &R::WastageCntrlIT),
        FirstRow("RASFlow", &Row::RASFlow).Us(UsUnit::Flow).Parameter(4, "RAS flow").TextParameter(1, {"RAS_FLOW"}),
        FirstRow("RASRatio", &Row::RASRatio).Parameter(5, "RAS ratio").TextParameter(2, {"RAS_RATIO"}),
        FirstRow("WastageFlow", &Row::WastageFlow)
            .Us(UsUnit::Flow)
            .Parameter(6, "Wastage flow")
            .TextParameter(3, {"WASTE_FLOW"}),
        FirstRow("WastagePumpRunTime", &Row::WastagePumpRunTime)
            .Parameter(7, "Wastage pump run time")
            .TextParameter(4, {"WASTE_RUN"}),
        FirstRow("MLSSSetpoint", &Row::MLSSSetpoint).Parameter(8, "MLSS setpoint").TextParameter(5, {"MLSS_SP"}),
        // The wastage cycle that the key of its name sets (no number of the setters' list reaches it).
        FirstRow("WastageInterval", &Row::WastageInterval).TextParameter(12, {"WASTE_CYCLE"}),
        Settling("VesilindVelocity", &C::VesilindVelocity).Us(UsUnit::Velocity).TextParameter(6),
        Settling("MaximumVelocity", &C::MaximumVelocity).Us(UsUnit::Velocity).TextParameter(7),
        Settling("HinderedParam", &C::HinderedParam).TextParameter(8),
        Settling("DiscreteParam", &C::DiscreteParam).TextParameter(9),
        Settling("FlocOnset", &C::FlocOnset).TextParameter(10),
        Settling("NSettlFraction", &C::NSettlFraction).TextParameter(11),
    };

    const char* const names[] = {"DISSOLVED_BOD", "BOD",           "SS", "AMMONIA", "NITRATE",
                                 "SOLUBLE_P",     "DISSOLVED_COD", "COD"};
    for (int number = 1; number <= 9; ++number)
        d.outputs.push_back({static_cast<std::int16_t>(number),
                             number <= 8 ? std::vector<std::string>{names[number - 1]} : std::vector<std::string>{},
                             [number](R& u, std::int16_t layer) { return Quantity(u, layer, number); }});
    d.namesCase = NameCase::Ignored;
    d.emptyNamedValue = std::string(NotProvided);

    const std::function<void(DialogItems&)> prompts = [&self](DialogItems& items) { self.CompoundPrompts(items); };
    d.models = {DeclareModel(31, prompts), DeclareModel(32, prompts)};

    // Dialogs.
    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    auto shown = [&d, usUnits](const char* name) {
        for (const Field<R>& field : d.fields)
            if (field.name == name)
                return Entry(field, usUnits);
        throw std::logic_error(std::string("no field ") + name);
    };
    // An item whose text is allowable value (member + 1 + offset) of count, taken back by its position.
    auto choice = [](std::int16_t R::*member, std::size_t item, int count, int offset) -> DialogEntry<R> {
        return {[member, item, offset](R& u, const DialogItems& items) {
                    return DialogValue(AllowableText(items, item, u.*member + offset));
                },
                [member, item, count, offset](R& u, const DialogValue& v, const DialogItems& items) {
                    if (const int p = PositionAmong(items, item, v.text(), count); p >= 0)
                        u.*member = static_cast<std::int16_t>(p + 1 - offset);
                }};
    };
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit FST sedimentation tank", FSTTankType, 0, 7, 700);
    staticData.adjust = [](DialogItems& items, R&) {
        if (items.size() >= 4)
            items[3].UpperLimit = R::MaxLayers;
    };
    staticData.entries = {
        Entry<R>(&R::Name),
        {[](R&, const DialogItems& items) { return DialogValue(AllowableText(items, 2, 1)); }, {}},
        choice(&R::Shape, 3, 3, 0),
        Entry<R>(&R::NumberOfStages),
        shown("Area"),
        shown("Depth"),
        {[](R& u, const DialogItems&) { return DialogValue(u.IncludeLamella == FlagTrue ? "Yes" : "No"); },
         [](R& u, const DialogValue& v, const DialogItems&) {
             u.IncludeLamella = v.text() == "Yes" ? FlagTrue : FlagFalse;
         }},
        Entry<R>(&R::PlateAngle),
        Entry<R>(&R::PlateSpacing),
        Entry<R>(&R::PlateFraction),
        Entry<R>(&R::PlateArea),
        Entry<R>(&R::PlateStart),
    };
    for (const char* name : {"SWD", "CylinderHeight", "OuterDiam", "InnerDiam", "BaseOuter", "BaseInner", "FeedDepth"})
        staticData.entries.push_back(shown(name));
    staticData.entries.push_back(choice(&R::RecycleRateOrRatio, 20, 2, 1));
    staticData.entries.push_back(choice(&R::WastageMethod, 21, 5, 1));
    // The aeration tank: an activated-sludge tank by its ID, an oxidation ditch by minus its ID.
    staticData.entries.push_back(
        {[](R& u, const DialogItems&) { return DialogValue(u.ASorOX == 1 ? -u.AerationTankID : u.AerationTankID); },
         [](R& u, const DialogValue& v, const DialogItems&) {
             const long id = std::lround(v.number());
             u.AerationTankID = static_cast<std::int16_t>(id < 0 ? -id : id);
             u.ASorOX = id < 0 ? 1 : 0;
         }});
    staticData.entries.push_back(Entry<R>(&R::AerationStage));
    staticData.stored = [&self](R& u) {
        u.Model = u.IncludeLamella == FlagTrue ? 32 : 31;
        u.GeometryDepth = u.Depth;
        u.ConeDepth = std::max(0.0f, u.Depth - u.CylinderHeight);
        if (ProgramState* state = self.Services().state) {
            state->codModelsInUse = true;
            state->compoundsInUse = true;
        }
    };
    auto reporting = ReportingDialogOf<R>("FST tank reporting", 30550);
    auto connections = ConnectionsDialogOf<R>(FSTTankType, 50, 9, 750, R::Links);
    D calibUnit(UnitRole::EditCalibUnit, "Process calibration data", FSTTankType, 40, 9, 740);
    calibUnit.entries = {shown("WastageCntrlPG"), shown("WastageCntrlIT")};
    calibUnit.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    d.dialogs = {staticData, calibUnit, reporting, connections};

    // A new tank: no plates, 8 layers, the return sludge as a flow, the timed wastage pump, and the
    // first aeration tank the works has (an oxidation ditch when it has no activated-sludge tank).
    d.codBasis = [](const R&) -> std::optional<bool> { return true; };
    d.proposed = [&self](R& u) {
        u.Model = 31;
        u.Shape = 1;
        u.NumberOfStages = 8;
        u.IncludeLamella = FlagFalse;
        u.PlateAngle = 60;
        u.PlateSpacing = 0.05f;
        u.PlateFraction = 1;
        u.PlateArea = 1;
        u.PlateStart = 4;
        u.RecycleRateOrRatio = 0;
        u.WastageMethod = 1;
        u.AerationTankID = 1;
        u.AerationStage = 1;
        u.ASorOX = 0;
        if (self.Services().unitCount(500) == 0 && self.Services().unitCount(600) > 0)
            u.ASorOX = 1;
    };

    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.beforeRegister = [&self](R& u) { self.PullMasterCalibration(u); };
    d.beforeSet = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    d.afterSetText = [&self](R& u) { self.PushMasterCalibration(u); };
    d.checkConnections = [&self] { return self.Check(); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    d.editCalibSwg = [&self](R& u) { return self.EditSettling(u); };
    d.cost = [](const R& u, std::int16_t mode, float& cost) { FinalSettlerCost(mode, cost, u.Area, u.Depth); };
    return d;
}

}  // namespace velda::frontend
