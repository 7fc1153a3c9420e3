// The final settling tank as declarations: its fields, the values it answers
// by number and name, its dialogs, and per model the engine slices, the
// results line and the initial-state grid.

#include "units/secondary/final_settlers.h"

#include "dialogs/dialog_choices.h"
#include "shell/program_state.h"
#include "units/framework/depth_layers.h"
#include "units/framework/named_values.h"
#include "units/framework/schedule_in_force.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

namespace velda::frontend {

namespace {

using R = SECONDRYRecord;
using L = SettlerLayerState;
using LayerValues = std::vector<std::function<float&(L&)>>;
using Converted = std::vector<std::pair<std::function<float&(L&)>, UsUnit>>;

struct ModelEntry {
    std::int16_t model;
    const char* label;
};

constexpr ModelEntry Models[] = {
    {2, "SSED1"},      {3, "SSED2"},     {6, "SSED5"},  {10, "Generic"},
    {11, "Version 3"}, {12, "COST 682"}, {13, "ASAL1"}, {14, "ASAL2"},
    {15, "ASAL3"},     {16, "ASAL5"},    {17, "ASM1"},  {18, "ASM2d"},
    {19, "ASM2w"},     {20, "ASM3"},     {30, "AOX"},   {31, "Industrial (metal adsorption)"},
};

bool IsGenericFamily(std::int16_t m) { return m == 10 || m == 11 || m == 12 || m == 30 || m == 31; }
int ExtraComps(std::int16_t m) { return m == 11 ? 21 : m == 30 ? 34 : m == 31 ? 41 : 0; }
int AsmComps(std::int16_t m) { return m == 17 ? 14 : m == 20 ? 15 : 18; }

LayerValues Join(LayerValues a, const LayerValues& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Converted Plain(const LayerValues& values)
{
    Converted out;
    for (const auto& v : values)
        out.emplace_back(v, UsUnit::None);
    return out;
}

// The layer values in the order of the engine's slice (DECISIONS 10: the engine's routine defines it).
LayerValues StateOrder(std::int16_t m)
{
    const LayerValues sed = {Value(&L::SolBOD), Value(&L::MLSS),   Value(&L::SolNH3),        Value(&L::SolNO3),
                             Value(&L::SolO2),  Value(&L::VAuto),  Value(&L::NVAuto),        Value(&L::VHets),
                             Value(&L::NVHets), Value(&L::SolPO4), Value(&L::NonSettlSolids)};
    const LayerValues asal = {Value(&L::SolBOD), Value(&L::SolNH3), Value(&L::SolNO3), Value(&L::SolO2),
                              Value(&L::SolPO4), Value(&L::VAuto),  Value(&L::NVAuto), Value(&L::VHets),
                              Value(&L::NVHets), Value(&L::MLSS)};
    const LayerValues generic = {Value(&L::SolVFA), Value(&L::SolBOD),  Value(&L::SolCOD),    Value(&L::XBOD),
                                 Value(&L::XCOD),   Value(&L::VolSol),  Value(&L::NonVolSol), Value(&L::SolNH3),
                                 Value(&L::SolNO3), Value(&L::SolOrgN), Value(&L::PartOrgN),  Value(&L::SolPO4),
                                 Value(&L::SolO2),  Value(&L::PHB1),    Value(&L::PHB2),      Value(&L::PolyP1),
                                 Value(&L::PolyP2), Value(&L::VAuto),   Value(&L::NVAuto),    Value(&L::VHets),
                                 Value(&L::NVHets), Value(&L::XVIP),    Value(&L::XNVP)};
    switch (m) {
    case 2: return sed;
    case 3: return Join(sed, {Value(&L::XBOD)});
    case 6: return Join(sed, {Value(&L::XPO4)});
    case 13: return Join(asal, {Value(&L::NonSettlSolids)});
    case 14:
    case 15: return Join(asal, {Value(&L::XBOD), Value(&L::NonSettlSolids)});
    case 16: return Join(asal, {Value(&L::XPO4), Value(&L::NonSettlSolids)});
    case 17:
    case 18:
    case 19:
    case 20: return Values(&L::Comp, 1, AsmComps(m));
    default:
        return Join(Join(generic, Values(&L::Comp, 1, ExtraComps(m))),
                    {Value(&L::NonSettlSolids), Value(&L::Temperature)});
    }
}

// The columns of the initial-state grid; the results line takes the same values
// (the generic family with the temperature last).
Converted InitialColumns(std::int16_t m)
{
    const auto temperature = std::make_pair(Value(&L::Temperature), UsUnit::Temperature);
    if (m >= 17 && m <= 20) {
        Converted c = Plain(Values(&L::Comp, 1, AsmComps(m)));
        c.push_back(temperature);
        return c;
    }
    if (IsGenericFamily(m)) {
        Converted c = {temperature};
        for (const auto& v : Plain(Join({Value(&L::SolVFA), Value(&L::SolBOD),  Value(&L::SolCOD),    Value(&L::XBOD),
                                         Value(&L::XCOD),   Value(&L::VolSol),  Value(&L::NonVolSol), Value(&L::SolNH3),
                                         Value(&L::SolNO3), Value(&L::SolOrgN), Value(&L::PartOrgN),  Value(&L::SolPO4),
                                         Value(&L::SolO2),  Value(&L::PolyP1),  Value(&L::PolyP2),    Value(&L::PHB1),
                                         Value(&L::PHB2),   Value(&L::VAuto),   Value(&L::NVAuto),    Value(&L::VHets),
                                         Value(&L::NVHets), Value(&L::XVIP),    Value(&L::XNVP)},
                                        Values(&L::Comp, 1, ExtraComps(m)))))
            c.push_back(v);
        return c;
    }
    return Plain({Value(&L::SolBOD), Value(&L::SolNH3), Value(&L::SolNO3), Value(&L::SolPO4), Value(&L::SolO2),
                  Value(&L::XBOD), Value(&L::XPO4), Value(&L::MLSS), Value(&L::NonSettlSolids), Value(&L::VHets),
                  Value(&L::NVHets), Value(&L::VAuto), Value(&L::NVAuto)});
}

// A model-11 layer holds the settleable share of its particulates and the rest as
// its non-settleable solids; its results line gives them back as the tank's outlets
// do, so that a layer's solids are the layer's whole suspended solids: each settleable
// share held at 0 or above, the non-settleable solids carried on the layer's settleable
// proportions where it settles more than a ten-millionth of a mg/l and on its feed's
// where it settles none (a non-settleable fraction of 1, whose settleable shares are
// round-off that the layer's proportions would magnify to thousands of mg/l of either
// sign), blended over that band.
L WithNonSettleableSolids(const R& unit, const L& layer, const std::function<std::vector<double>(LinkId)>& linkValues)
{
    constexpr double band = 1e-10;
    const std::vector<double> feed = linkValues(unit.LinkIDs[secondary_link::Inlet]);
    const auto fed = [&feed](int element) {
        return static_cast<std::size_t>(element) <= feed.size()
                   ? std::max(0.0, feed[static_cast<std::size_t>(element - 1)])
                   : 0.0;
    };
    L l = layer;
    // Each settling value with the stream element it is: the particulate BOD and COD, the
    // solids, the organic nitrogen, the polyphosphate and polyhydroxy fractions, the
    // biomass and the inert fractions (elements 17 to 26); Comp1 to Comp21 are the
    // elements 27 to 47, of which MeOH and MeP, the glycogen and polyhydroxy fractions
    // (33 to 40), xndon, xpo4 and xndpo4 settle.
    std::vector<std::pair<float*, int>> settling = {{&l.XBOD, VELDA_SR_PART_BOD},
                                                    {&l.XCOD, VELDA_SR_PART_INERT_COD},
                                                    {&l.VolSol, VELDA_SR_VOL_S},
                                                    {&l.NonVolSol, VELDA_SR_NON_VOL_S},
                                                    {&l.PartOrgN, VELDA_SR_PART_ORG_N},
                                                    {&l.PolyP1, 17},
                                                    {&l.PolyP2, 18},
                                                    {&l.PHB1, 19},
                                                    {&l.PHB2, 20},
                                                    {&l.VAuto, 21},
                                                    {&l.NVAuto, 22},
                                                    {&l.VHets, 23},
                                                    {&l.NVHets, 24},
                                                    {&l.XVIP, 25},
                                                    {&l.XNVP, 26}};
    for (int c : {1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19})
        settling.emplace_back(&l.Comp[static_cast<std::size_t>(c - 1)], 26 + c);
    const double X = static_cast<double>(layer.VolSol) + layer.NonVolSol;
    const double ns = std::max(0.0, static_cast<double>(layer.NonSettlSolids));
    const double t = std::clamp(X / band, 0.0, 1.0);
    const double ofSettleable = t * t * (3 - 2 * t);
    const double perSettleable = 1.0 + (X > 0 ? ofSettleable * ns / X : 0.0);
    const double fedSolids = fed(VELDA_SR_VOL_S) + fed(VELDA_SR_NON_VOL_S);
    const double perFed = fedSolids > 0 ? (1.0 - ofSettleable) * ns / fedSolids : 0.0;
    for (const auto& [value, element] : settling) {
        const double x = *value, u = std::clamp(x / band, 0.0, 1.0);
        const double settleable = x >= band ? x : band * u * u * (2 - u);
        *value = static_cast<float>(perSettleable * settleable + perFed * fed(element));
    }
    return l;
}

DialogPlace InitialGrid(std::int16_t m)
{
    if (m >= 17 && m <= 20)
        return {static_cast<std::int16_t>(m == 19 ? 718 : 700 + m), 20, 0};
    if (m == 30 || m == 31)
        return {static_cast<std::int16_t>(m == 30 ? 730 : 731), 20, 0};
    return {static_cast<std::int16_t>(IsGenericFamily(m) ? 710 : 700), 20, 0};
}

ModelDeclaration<R, L> DeclareModel(const ModelEntry& entry)
{
    const std::int16_t m = entry.model;
    ModelDeclaration<R, L> model;
    model.model = m;
    model.label = entry.label;
    model.modelCode = m == 31 ? 721 : 700 + m;
    model.parameterSlots = m == 14 ? 17 : (m == 13 || m == 15 || m == 16 || (m >= 17 && m <= 20)) ? 16 : 15;
    const auto tankTemperature = [](R& u, int slot) -> float& { return u.layers.At(1, slot).Temperature; };
    const bool leadsWithTemperature = m >= 17 && m <= 20;
    if (leadsWithTemperature)
        model.leadingStates = {tankTemperature};
    model.layerStates = StateOrder(m);
    model.trailingStates = {
        [](R& u, int slot) -> float& { return u.wastage[static_cast<std::size_t>(slot)].IntegralWastageError; }};
    // The reactive settler on the third own model keeps its tank temperature after the
    // layers, before the wastage integral, as the engine's routine reads it.
    if (m == 15)
        model.trailingStates.insert(model.trailingStates.begin(), tankTemperature);
    // The first output keeps the engine's value once the run is under way.
    model.outputs = {[](R&, EnginePass& pass, std::size_t element) {
                         const auto& values = pass.arrays.outputs.values;
                         return pass.elapsedHours > 0 && element < values.size() ? values[element] : 0.0;
                     },
                     [](R&, EnginePass&, std::size_t) { return 0.25; }};
    model.initialGrid = InitialGrid(m);
    model.initialColumns = InitialColumns(m);
    if (m == 11)
        model.reportedLayer = WithNonSettleableSolids;

    const char* const fixedNames[] = {"Soluble BOD (mg/l)",
                                      "Ammonia (mg/l)",
                                      "Nitrate (mg/l)",
                                      "Soluble phosphate (mg/l)",
                                      "DO (mg/l)",
                                      "Particulate BOD (mg/l)",
                                      "Particulate phosphate (mg/l)",
                                      "MLSS (mg/l)",
                                      "Non-settleable solids (mg/l)",
                                      "Viable heterotrophs (mg/l)",
                                      "Non-viable heterotrophs (mg/l)",
                                      "Viable autotrophs (mg/l)",
                                      "Non-viable autotrophs (mg/l)"};
    const DialogPlace temperatureName{710, 20, 1};
    const Converted& columns = model.initialColumns;
    if (IsGenericFamily(m)) {
        model.resultsLine.assign(columns.begin() + 1, columns.end());
        model.resultsLine.push_back(columns.front());
        for (std::size_t i = 2; i <= columns.size(); ++i)
            model.resultsColumns.push_back({"", {model.initialGrid.owner, 20, static_cast<std::int16_t>(i)}});
        model.resultsColumns.push_back({"", temperatureName});
    } else if (m >= 17) {
        model.resultsLine = columns;
        for (std::size_t i = 1; i < columns.size(); ++i)
            model.resultsColumns.push_back({"", {model.initialGrid.owner, 20, static_cast<std::int16_t>(i)}});
        model.resultsColumns.push_back({"", temperatureName});
    } else {
        model.resultsLine = columns;
        for (const char* name : fixedNames)
            model.resultsColumns.push_back({name, {}});
        if (m == 15) {  // the temperature of this model is written in degrees Celsius
            model.resultsLine.emplace_back(Value(&L::Temperature), UsUnit::None);
            model.resultsColumns.push_back({"", temperatureName});
        }
    }
    return model;
}

// The registration type of the associated tank, 0 when the association has none.
ProcessTypeCode AerationTankType(const R& unit)
{
    if (unit.ASorOX == 0 || unit.ASorOX == 1)
        return unit.ASorOX == 0 ? 500 : 600;
    if (unit.ASorOX == R::DeepShaft)
        return kDeepShaftType;
    if (unit.Model >= 13 && unit.Model <= 20 && unit.ASorOX >= 2 && unit.ASorOX <= 4)
        return unit.ASorOX == 2 ? 4500 : unit.ASorOX == 3 ? 4400 : 4600;
    return 0;
}

// The engine process of the associated aeration tank among those registered so
// far: the generic models need one only to control the MLSS.
double AerationProcess(R& unit, EnginePass& pass)
{
    if (IsGenericFamily(unit.Model) && unit.WastageMethod < 2)
        return 0;
    const ProcessTypeCode type = AerationTankType(unit);
    if (type == 0)
        return 0;
    for (const ProcessMapEntry& entry : pass.arrays.processMap)
        if (entry.unitId == unit.AerationTankID && entry.typeCode == type)
            return entry.process;
    throw PackingFailure{32081};
}

double FeedLayer(R& unit)
{
    // A tank without depth fails the pre-run check; it is given no feed layer rather than a division by 0.
    const int feed = unit.Depth > 0 ? NearestLayerOfDepth(unit.NumberOfStages, unit.FeedDepth, unit.Depth) : 0;
    return feed == 0 && IsGenericFamily(unit.Model) ? 1 : feed;
}

const SecondaryTankOperationRow& InForce(const R& unit, const EnginePass& pass)
{
    return frontend::InForce(unit.operation, pass);
}

bool StatusIs(const std::string& status, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        if (SameTextIgnoringCase(status, text))
            return true;
    return false;
}

// The packed return and waste flows, after the pump and scraper statuses.
std::pair<double, double> PackedFlows(const R& unit, const EnginePass& pass)
{
    const SecondaryTankOperationRow& row = InForce(unit, pass);
    double recycle = unit.RecycleRateOrRatio != 0 ? row.RASRatio : -static_cast<double>(row.RASFlow);
    if (StatusIs(unit.RASPumpStatus, {"BLOCKED"}))
        recycle *= 0.5;
    else if (StatusIs(unit.RASPumpStatus, {"STOPPED", "FAULT", "OFF"}))
        recycle = 0;
    // Without wastage data the schedule's flow is whatever an earlier method left: none is wasted.
    double waste = unit.WastageMethod == 0 ? 0.0 : static_cast<double>(row.WastageFlow);
    // The surplus pump's schedule wastes on whatever else its status says: only a blockage
    // slows it.
    if (StatusIs(unit.SASPumpStatus, {"BLOCKED"}))
        waste *= 0.5;
    // A scraper at rest draws a quarter of the sludge to the hoppers, whether it was switched
    // off, stopped by a command (STOP, which it holds as STOPPED) or failed.
    if (StatusIs(unit.ScraperStatus, {"OFF", "STOPPED", "FAULT", "FAULT-2"})) {
        recycle *= 0.25;
        waste *= 0.25;
    }
    return {recycle, waste};
}

bool NamedAmong(std::string_view name, std::initializer_list<const char*> names)
{
    for (const char* listed : names)
        if (SameTextIgnoringCase(name, listed))
            return true;
    return false;
}

// Why the settler, by how its return is set and by its wastage method, reads no value of
// that name; "" where it reads it.
std::string UnreadInMode(const R& u, std::string_view name)
{
    const bool ratio = u.RecycleRateOrRatio != 0;
    if (!ratio && NamedAmong(name, {"RAS_RATIO"}))
        return "its return sludge is set as a flow (RAS_FLOW), so a return ratio would change nothing";
    if (ratio && NamedAmong(name, {"RAS_FLOW", "RAS flow", "RAS-FLOW"}))
        return "its return sludge is set as a ratio of its inflow (RAS_RATIO), so a return flow would change "
               "nothing";
    const bool wastage = NamedAmong(name, {"WASTE_FLOW", "SAS flow", "SAS_FLOW", "SAS-FLOW", "WAS flow", "WAS_FLOW",
                                           "WAS-FLOW", "FLOW", "WASTE_RUN", "WASTE_CYCLE", "MLSS_SP"});
    if (wastage && u.WastageMethod == 0)
        return "its wastage method is no wastage, under which it wastes nothing: a wastage value would change nothing";
    if (u.WastageMethod == 1 && NamedAmong(name, {"MLSS_SP"}))
        return "its wastage method wastes a fixed flow, which no MLSS set point controls: MLSS_SP would change "
               "nothing";
    return {};
}

template <class Access>
Field<R> Row0(std::string name, Access access)
{
    return Held<R>(std::move(name), [access](R& u) -> float& { return access(u.operation.rows.front()); });
}

template <class T>
Field<R> Calibration(std::string name, T SettlingCalibration::*member)
{
    return HeldIn<R>(std::move(name), &R::calibration, member);
}

}  // namespace

std::string SecondaryModelName(std::int16_t model)
{
    for (const ModelEntry& entry : Models)
        if (entry.model == model)
            return entry.label;
    return {};
}

std::int16_t SecondaryModelOfLabel(const std::string& label)
{
    for (const ModelEntry& entry : Models)
        if (SameTextIgnoringCase(entry.label, label))
            return entry.model;
    return 2;
}

std::string SECONDRY::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(SecondaryTankType, works, run, unit);
}

SECONDRY::SECONDRY(UnitServices services)
    : DeclaredUnitModule<SECONDRYRecord, SettlerLayerState>(services, Declare(*this, services.state))
{
}

SECONDRY::~SECONDRY() = default;

SECONDRY::Declaration SECONDRY::Declare(SECONDRY& self, ProgramState* state)
{
    Declaration d;
    d.tables = Tables(state);
    d.unknownModel = 32094;
    d.maxLayers = R::MaxLayers;
    d.layer = [](R& u, int layer, int slot) -> L& { return u.layers.At(layer, slot); };
    d.layers = [](const R& u) { return static_cast<int>(u.NumberOfStages); };
    d.inlets = {secondary_link::Inlet};
    d.outlets = {secondary_link::Outlet, secondary_link::Recycle, secondary_link::Waste};
    d.descriptions = {{700, 0},  {700, 10}, {700, 20}, {700, 30}, {700, 50}, {710, 20},
                      {730, 20}, {731, 20}, {700, 40}, {717, 20}, {718, 20}, {720, 20}};
    d.newName = "Secondary sedimentation tank ";
    d.copyName = "Secondary ";
    d.newTitle = "New secondary sedimentation tank";
    d.notFoundName = "Secondary tank not found";
    d.resultFileName = ResultFileName;

    using F = SecondaryTankOperationRow;
    using C = SettlingCalibration;
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("NumberOfStages", &R::NumberOfStages).EngineSlot(3),
        Stored<R>("Area", &R::Area).Us(UsUnit::Area).Item(700, 0, 4).Parameter(1, "Area").EngineSlot(1),
        Stored<R>("Depth", &R::Depth).Us(UsUnit::Length).Item(700, 0, 5).Parameter(2, "Depth"),
        Stored<R>("FeedDepth", &R::FeedDepth)
            .Us(UsUnit::Length)
            .Item(700, 0, 6)
            .Parameter(3, "Feed depth")
            .Setter([](R& u, double v) {
                u.FeedDepth = static_cast<float>(v) > u.Depth ? u.Depth : static_cast<float>(v);
            }),
        Stored<R>("ASorOX", &R::ASorOX),
        Stored<R>("RecycleRateOrRatio", &R::RecycleRateOrRatio).Item(700, 0, 7),
        Stored<R>("AerationTankID", &R::AerationTankID),
        Stored<R>("AerationStage", &R::AerationStage).Item(700, 0, 10).EngineSlot(13),
        Stored<R>("WastageMethod", &R::WastageMethod).Item(700, 0, 8).EngineSlot(11),
        Stored<R>("WastageCntrlPG", &R::WastageCntrlPG).Item(700, 40, 1).EngineSlot(14),
        Stored<R>("WastageCntrlIT", &R::WastageCntrlIT).Item(700, 40, 2).EngineSlot(15),
        Row0("RASFlow", [](F& r) -> float& { return r.RASFlow; })
            .Us(UsUnit::Flow)
            .Parameter(4, "Return sludge flow")
            .TextParameter(1, {"RAS_FLOW", "RAS flow", "RAS-FLOW"})
            .Text([](const R& u) { return ShortestText(u.operation.rows.front().RASFlow); },
                  [&self](R& u, const std::string& t) { self.SetRASFlowInForce(u, t); }),
        Row0("RASRatio", [](F& r) -> float& { return r.RASRatio; })
            .Parameter(5, "Return sludge ratio")
            .TextParameter(2, {"RAS_RATIO"}),
        Row0("WastageFlow", [](F& r) -> float& { return r.WastageFlow; })
            .Us(UsUnit::Flow)
            .Parameter(6, "Wastage flow")
            .TextParameter(3, {"WASTE_FLOW", "SAS flow", "SAS_FLOW", "SAS-FLOW", "WAS flow", "WAS_FLOW", "WAS-FLOW"}),
        Row0("WastagePumpRunTime", [](F& r) -> float& { return r.WastagePumpRunTime; })
            .Parameter(7, "Wastage pump run time")
            .TextParameter(4, {"WASTE_RUN"}),
        // "WASTE_CYCLE" and "MLSS_SP" set the quantities that the reader answers under these names.
        Row0("WastageInterval", [](F& r) -> float& { return r.WastageInterval; })
            .Parameter(8, "Wastage cycle time")
            .TextParameter(WastageIntervalNumber, {"WASTE_CYCLE"}),
        Row0("MLSSSetpoint", [](F& r) -> float& { return r.MLSSSetpoint; })
            .Parameter(9, "MLSS setpoint")
            .TextParameter(5, {"MLSS_SP"}),
        Calibration("VesilindVelocity", &C::VesilindVelocity).Us(UsUnit::Velocity).TextParameter(6).EngineSlot(5),
        Calibration("MaximumVelocity", &C::MaximumVelocity).Us(UsUnit::Velocity).TextParameter(7).EngineSlot(8),
        Calibration("HinderedParam", &C::HinderedParam).TextParameter(8).EngineSlot(6),
        Calibration("DiscreteParam", &C::DiscreteParam).TextParameter(9).EngineSlot(7),
        Calibration("FlocOnset", &C::FlocOnset).TextParameter(10).EngineSlot(10),
        Calibration("NSettlFraction", &C::NSettlFraction).TextParameter(11).EngineSlot(9),
        Calibration("SSVI", &C::SSVI)
            .TextParameter(12)
            .Text([](const R& u) { return ShortestText(u.calibration.SSVI); },
                  [&self](R& u, const std::string& t) { self.SetSSVI(u, t); }),
    };
    auto status = [](std::string R::*member, bool faultTwo) {
        return [member, faultTwo](const R& u) -> std::string {
            const std::string& s = u.*member;
            if (faultTwo && SameTextIgnoringCase(s, "FAULT-2"))
                return "FAULT";
            return s.empty() ? std::string("RUNNING") : s;
        };
    };
    // The statuses that an outside simulator sets, as texts.
    auto textField = [](const char* name, std::int16_t number, std::vector<std::string> names,
                        std::function<std::string(const R&)> read, std::function<void(R&, const std::string&)> set) {
        Field<R> field;
        field.name = name;
        field.textParameter = number;
        field.setNames = std::move(names);
        field.readText = std::move(read);
        field.setText = std::move(set);
        return field;
    };
    d.fields.push_back(textField("ScraperStatus", 13, {"SCRAPER-MOTOR", "SCRAPER-STATUS"},
                                 status(&R::ScraperStatus, true),
                                 [&self](R& u, const std::string& t) { self.SetScraper(u, t); }));
    d.fields.push_back(textField("RASPumpStatus", 14, {"RAS-PUMP-STATUS", "RAS-STATUS"},
                                 status(&R::RASPumpStatus, false),
                                 [&self](R& u, const std::string& t) { self.SetPump(u.RASPumpStatus, t); }));
    d.fields.push_back(textField("SASPumpStatus", 15, {"SAS-PUMP-STATUS", "SAS-STATUS"},
                                 status(&R::SASPumpStatus, false),
                                 [&self](R& u, const std::string& t) { self.SetPump(u.SASPumpStatus, t); }));
    d.fields.push_back(textField("CleanRAS", 16, {"CLEAN-RAS"}, {},
                                 [](R& u, const std::string&) { u.RASPumpStatus = u.SASPumpStatus = "CLEAR"; }));

    // By number and name.
    auto inForce = [&self](float SecondaryTankOperationRow::*member) {
        return [&self, member](R& u, std::int16_t) {
            return ShortestText(u.operation.RowInForce(self.Services().elapsedHours()).*member);
        };
    };
    d.outputs = {
        {-1, {"SSVI"}, [&self](R& u, std::int16_t) { return ShortestText(self.CurrentSSVI(u)); }},
        {-2, {"BLANKET-HEIGHT", "DEPTH"}, [&self](R& u, std::int16_t) { return ShortestText(self.BlanketHeight(u)); }},
        {-3,
         {"BLANKET-DEPTH"},
         [&self](R& u, std::int16_t) { return ShortestText(static_cast<double>(u.Depth) - self.BlanketHeight(u)); }},
        {-4,
         {"SCRAPER-STATUS"},
         [](R& u, std::int16_t) {
             // A scraper no one has set is running, as its setting reads it.
             if (u.ScraperStatus.empty())
                 return std::string("RUNNING");
             return SameTextIgnoringCase(u.ScraperStatus, "FAULT-2") ? std::string("FAULT") : u.ScraperStatus;
         }},
        {-5,
         {"RAS-PUMP-STATUS"},
         [&self](R& u, std::int16_t) { return self.PumpStatus(u.RASPumpStatus, u.LinkIDs[secondary_link::Recycle]); }},
        {-6,
         {"SAS-PUMP-STATUS"},
         [&self](R& u, std::int16_t) { return self.PumpStatus(u.SASPumpStatus, u.LinkIDs[secondary_link::Waste]); }},
        {-7, {"RAS_FLOW", "RAS FLOW", "RAS-FLOW"}, inForce(&F::RASFlow)},
        {-8,
         {"SAS_FLOW", "SAS FLOW", "SAS-FLOW", "WAS FLOW", "WAS_FLOW", "WAS-FLOW", "WASTE_FLOW", "WASTE-FLOW",
          "WASTE FLOW"},
         inForce(&F::WastageFlow)},
        {-9, {"WASTE_RUN"}, inForce(&F::WastagePumpRunTime)},
        {-10, {"WASTE_CYCLE"}, inForce(&F::WastageInterval)},
        {-11, {"MLSS_SP"}, inForce(&F::MLSSSetpoint)},
        {-12, {"RAS_RATIO"}, inForce(&F::RASRatio)},
    };
    // The layer values: group A (models 2, 6, 13, 16) has no particulate BOD, group B
    // (3, 14, 15) no COD; the others (group C) have both.
    auto group = [](const R& u) {
        const std::int16_t m = u.Model;
        return m == 2 || m == 6 || m == 13 || m == 16 ? 'A' : m == 3 || m == 14 || m == 15 ? 'B' : 'C';
    };
    auto layerValue = [group](R& u, std::int16_t stage, int number) -> std::string {
        if (stage < 1 || stage > R::MaxLayers)
            return {};
        const L& l = u.layers.At(stage, EndSlot);
        const char g = group(u);
        if (number == 101)
            number = g == 'A' ? 2 : 3;
        const std::vector<float> a = {l.SolBOD, l.MLSS, l.SolNH3, l.SolNO3, l.SolPO4};
        const std::vector<float> bc = {l.SolBOD,
                                       l.SolBOD + l.XBOD,
                                       g == 'B' ? l.MLSS : l.VolSol + l.NonVolSol,
                                       l.SolNH3,
                                       l.SolNO3,
                                       l.SolPO4,
                                       l.SolBOD + l.SolCOD,
                                       l.SolBOD + l.SolCOD + l.XBOD + l.XCOD,
                                       l.SolNH3 + l.SolOrgN + l.PartOrgN};
        const std::size_t available = g == 'A' ? 5 : g == 'B' ? 6 : 9;
        if (number < 1 || static_cast<std::size_t>(number) > available)
            return {};
        return ShortestText((g == 'A' ? a : bc)[static_cast<std::size_t>(number - 1)]);
    };
    for (int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 101})
        d.outputs.push_back({static_cast<std::int16_t>(number),
                             number == 1 ? std::vector<std::string>{"DISSOLVED_BOD"} : std::vector<std::string>{},
                             [layerValue, number](R& u, std::int16_t stage) { return layerValue(u, stage, number); }});
    // The determinands sit one number lower for group A, which has no BOD of its own.
    int next = 2;
    for (const char* name : {"BOD", "SS", "AMMONIA", "NITRATE", "SOLUBLE_P", "DISSOLVED_COD", "COD"}) {
        const auto number = static_cast<std::int16_t>(next++);
        d.namedOutputs.push_back({{name}, [group, number](const R& u) -> std::optional<std::int16_t> {
                                      if (group(u) != 'A')
                                          return number;
                                      if (number == 2)
                                          return std::nullopt;
                                      return static_cast<std::int16_t>(number - 1);
                                  }});
    }

    // Dialogs.
    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    auto shown = [&d, usUnits](const char* name) { return Entry(FieldNamed(d.fields, name), usUnits); };
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit secondary sedimentation tank", 700, 0, 7, 700);
    staticData.adjust = [&self](DialogItems& items, R& u) {
        if (items.size() >= 3)
            items[2].UpperLimit = R::MaxLayers;
        self.ProposeAerationTank(u);
        // A deep shaft has up to 25 stages in flow order.
        if (items.size() >= 10 && u.ASorOX == R::DeepShaft)
            items[9].UpperLimit = 25;
    };
    // The feed enters within the tank: a feed depth beyond the depth is refused, not cut to it.
    staticData.check = [](const R&, const DialogValues& values, const DialogItems& items) -> std::string {
        if (values.size() < 6 || items.size() < 6)
            return {};
        const double depth = values[4].number(), feed = values[5].number();
        if (feed <= depth)
            return {};
        return "'" + items[5].Prompt + "' (" + NumberText(feed) + ") must not be more than '" + items[4].Prompt +
               "' (" + NumberText(depth) + ").";
    };
    staticData.entries = {
        Entry<R>(&R::Name),
        {[](R& u, const DialogItems&) {
             const std::string label = SecondaryModelName(u.Model);
             return DialogValue(u.Model == 2 || label.empty() ? std::string("SSED1") : label);
         },
         [&self](R& u, const DialogValue& v, const DialogItems&) { self.TakeModel(u, v.text()); }},
        Entry<R>(&R::NumberOfStages),
        shown("Area"),
        shown("Depth"),
        shown("FeedDepth"),
        Choice<R>(&R::RecycleRateOrRatio, 7, 2),
        Choice<R>(&R::WastageMethod, 8, 5),
        // The aeration tank as one signed value: a ditch negative, a deep shaft after its offset.
        {[](R& u, const DialogItems&) {
             if (u.ASorOX == R::DeepShaft)
                 return DialogValue(static_cast<int>(kDeepShaftChoice) + u.AerationTankID);
             return DialogValue(u.ASorOX == 1 ? -u.AerationTankID : u.AerationTankID);
         },
         [](R& u, const DialogValue& v, const DialogItems&) {
             const auto tank = static_cast<std::int16_t>(std::lround(v.number()));
             if (IsDeepShaftChoice(tank)) {
                 u.ASorOX = R::DeepShaft;
                 u.AerationTankID = static_cast<std::int16_t>(tank - kDeepShaftChoice);
                 return;
             }
             u.ASorOX = tank < 0 ? 1 : 0;
             u.AerationTankID = static_cast<std::int16_t>(std::abs(tank));
         }},
        Entry<R>(&R::AerationStage),
    };
    D calibUnit(UnitRole::EditCalibUnit, "Process calibration data", 700, 40, 9, 740);
    calibUnit.entries = {shown("WastageCntrlPG"), shown("WastageCntrlIT")};
    calibUnit.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    auto reporting = ReportingDialogOf<R>("Secondary tank reporting", 30550);
    auto connections = ConnectionsDialogOf<R>(700, 50, 9, 750, 4);
    d.dialogs = {staticData, calibUnit, reporting, connections};

    // Engine slices.
    // The parameter slots that no field holds.
    d.computedSlots = {{2, Slot<R>([](R& u) { return static_cast<double>(u.Area) * u.Depth; })},
                       {4, Slot<R>(FeedLayer)},
                       {12, AerationProcess}};
    for (const ModelEntry& entry : Models)
        d.models.push_back(DeclareModel(entry));
    auto row = [](float F::*member) {
        return [member](R& u, EnginePass& pass) { return static_cast<double>(InForce(u, pass).*member); };
    };
    d.operation = {
        [](R& u, EnginePass& pass) { return PackedFlows(u, pass).first; },
        [](R& u, EnginePass& pass) { return PackedFlows(u, pass).second; },
        row(&F::WastagePumpRunTime),
        row(&F::WastageInterval),
        row(&F::MLSSSetpoint),
        row(&F::Hours),
        Slot<R>([](R& u) { return u.calibration.NH3; }),
        Slot<R>([](R& u) { return u.calibration.kh1; }),
        Slot<R>([](R& u) { return u.calibration.kh2; }),
        Slot<R>([](R& u) { return u.calibration.P; }),
    };

    // Rules of its own.
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.codBasis = [](const R& u) { return SecondaryModelCodBasis(u.Model); };
    d.proposed = [&self](R& u) {
        u.Model = 2;
        u.NumberOfStages = 8;
        u.RecycleRateOrRatio = 0;
        u.WastageMethod = 1;
        u.AerationTankID = 1;
        u.AerationStage = 1;
        // A works with oxidation ditches but no activated-sludge tanks proposes ditch 1.
        const auto& s = self.Services();
        u.ASorOX = s.unitCount(500) == 0 && s.unitCount(600) != 0 ? 1 : 0;
        SECONDRY::TakeBasis(u, s.state);
    };
    d.beforeRegister = [&self](R& u) { self.CopyCalibrationFromMaster(u); };
    d.afterUnpack = [](R& u) {
        if (u.Model == 14 || u.Model == 15 || (u.Model >= 17 && u.Model <= 20))
            for (int layer = 2; layer <= u.NumberOfStages; ++layer)
                u.layers.At(layer, EndSlot).Temperature = u.layers.At(1, EndSlot).Temperature;
    };
    d.beforeSet = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    d.afterSetText = [&self](R& u) { self.CopyCalibrationToMaster(u); };
    d.setNamed = [&self](R& u, std::int16_t stage, std::string_view name, std::string& text, bool read) {
        return self.SetNamed(u, stage, name, text, read);
    };
    d.setNamedNames = {"DO-NOTHING", "CLEAN-SCUM-TRAP", "CLEAN-WEIR", "FLOW"};
    // The statuses an outside simulator sets, and the actions, which take any text. A pump's
    // status becomes the text (the return pump's STOPPED, OFF and FAULT stop its flow, either
    // pump's BLOCKED halves it, RESET clears a fault); a scraper at rest (OFF, STOP or STOPPED,
    // FAULT, FAULT-2) quarters both flows.
    d.coupledInputs = {
        {{"SCRAPER-MOTOR", "SCRAPER-STATUS"},
         false,
         0,
         0,
         "",
         {"RUNNING", "STOP", "STOPPED", "OFF", "FAULT", "FAULT-2", "RESET"}},
        {{"RAS-PUMP-STATUS", "RAS-STATUS", "SAS-PUMP-STATUS", "SAS-STATUS"},
         false,
         0,
         0,
         "",
         {"RUNNING", "STOPPED", "OFF", "FAULT", "BLOCKED", "RESET"}},
        {{"CLEAN-RAS", "CLEAN-SCUM-TRAP", "CLEAN-WEIR", "DO-NOTHING"}, false, 0, 0, "", {}},
        {{"FLOW"}, true, 0, 1000000, "m3/h", {"CLEAN-WEIR", "CLEAN-SCUM-TRAP", "DO-NOTHING", "REPAIR"}},
    };
    // The flows, ratio, times and set point a coupling sets are never below 0; the actions and
    // statuses are words.
    d.namedRefusal = [&self](R& u, std::int16_t, std::string_view name, const std::string* text) -> std::string {
        // A pump's status acts once the run has started: one handed in before would change
        // nothing, so only the status it holds is taken then.
        for (const auto& [names, status] :
             {std::pair{std::vector<const char*>{"RAS-PUMP-STATUS", "RAS-STATUS"}, &u.RASPumpStatus},
              std::pair{std::vector<const char*>{"SAS-PUMP-STATUS", "SAS-STATUS"}, &u.SASPumpStatus}})
            for (const char* listed : names)
                if (text != nullptr && SameTextIgnoringCase(name, listed) && self.Services().elapsedHours() <= 0 &&
                    !SameTextIgnoringCase(*text, status->empty() ? std::string("RUNNING") : *status))
                    return std::string(name) + " acts once the run has started: at 0 h \"" + *text +
                           "\" would change nothing. Hand it in from the second step on";
        for (const char* word : {"DO-NOTHING", "CLEAN-SCUM-TRAP", "CLEAN-WEIR", "SCRAPER-MOTOR", "SCRAPER-STATUS",
                                 "RAS-PUMP-STATUS", "RAS-STATUS", "SAS-PUMP-STATUS", "SAS-STATUS", "CLEAN-RAS"})
            if (SameTextIgnoringCase(name, word))
                return {};
        // What the settler's return and wastage methods have it read: a value they leave
        // unread would change nothing. FLOW is the wastage flow only as a number.
        const bool flowWord = SameTextIgnoringCase(name, "FLOW") && (text == nullptr || !IsNumericText(*text));
        if (const std::string why = UnreadInMode(u, name); !why.empty() && !flowWord)
            return why;
        if (text == nullptr || !IsNumericText(*text))
            return {};
        const double value = LeadingNumber(*text);
        // The upper ends are those the operation grid holds the same quantities to: a larger
        // value would be taken here and fail the run at its next interval.
        struct Range {
            std::vector<const char*> names;
            double highest;
            const char* unit;
        };
        static const Range ranges[] = {
            {{"RAS_FLOW", "RAS flow", "RAS-FLOW", "WASTE_FLOW", "SAS flow", "SAS_FLOW", "SAS-FLOW", "WAS flow",
              "WAS_FLOW", "WAS-FLOW", "FLOW"},
             1000000,
             " m3/h"},
            {{"RAS_RATIO"}, 100, ""},
            {{"WASTE_RUN", "WASTE_CYCLE"}, 10000, " h"},
            {{"MLSS_SP"}, 100000, " g/m3"},
        };
        for (const Range& range : ranges)
            for (const char* listed : range.names)
                if (SameTextIgnoringCase(name, listed)) {
                    if (value >= 0 && value <= range.highest)
                        return {};
                    return std::string(name) + " must be from 0 to " +
                           std::to_string(static_cast<long long>(range.highest)) + range.unit + ": " + *text +
                           " is outside that";
                }
        if (value >= 0 && value <= std::numeric_limits<float>::max())
            return {};
        return std::string(name) + " must be 0 or more, within single precision: " + *text + " is outside that";
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.cost = [](const R& u, std::int16_t mode, float& cost) { FinalSettlerCost(mode, cost, u.Area, u.Depth); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    d.editCalibSwg = [&self](R& u) { return self.EditSettling(u); };
    d.reportSections = [&self](R& u, std::int16_t code) { return self.Report(u, code); };
    return d;
}

}  // namespace velda::frontend
