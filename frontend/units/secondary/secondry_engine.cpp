// The final settling tanks in the engine arrays: registration (pass 1), the
// operation values in force (pass 2), the states taken back (pass 3), and the
// pre-run checks. The engine's settler models read these slices by position.

#include "units/secondary/secondry.h"

#include "units/named_values.h"

#include <cmath>

namespace velda::frontend {

namespace {

constexpr MessageNumber AerationTankNotFound = 32081;
constexpr MessageNumber ModelNotIdentified = 32094;

// Membership has two effects in RegisterProcesses: the feed layer is never below 1, and an
// aeration tank is looked up only for a wastage method of 2 or more.
bool IsGenericFamily(std::int16_t model)
{
    return model == 10 || model == 11 || model == 12 || model == 30 || model == 31;
}

// Models whose slice starts with the temperature of layer 1.
bool LeadsWithTemperature(std::int16_t model)
{
    // StateSliceLength, RegisterProcesses and UnpackResults all ask this function, so that the
    // extra leading value is counted, written and read for the same models.
    return model == 15 || (model >= 17 && model <= 20);
}

// Model 2 becomes 702 and model 30 becomes 730, but model 31 breaks the pattern with 721.
std::int32_t ModelCodeOf(std::int16_t model) { return model == 31 ? 721 : 700 + model; }

// The engine process of an aeration tank among those registered so far.
MessageNumber FindEngineIndex(const EngineArrays& arrays, UnitId unit, ProcessTypeCode type, std::int32_t& process)
{
    // Unit and type must both match, and the first match wins. The aeration tank has to be in the
    // process map already, so it must be registered before the settling tank. When nothing
    // matches, process is left as it was.
    for (const ProcessMapEntry& entry : arrays.processMap)
        if (entry.unitId == unit && entry.typeCode == type) {
            process = entry.process;
            return 0;
        }
    return AerationTankNotFound;
}

// The registration type of the associated tank, 0 when the association has none.
ProcessTypeCode AerationTankType(const SECONDRYRecord& unit)
{
    switch (unit.ASorOX) {
    case 0: return 500;
    case 1: return 600;
    default: break;
    }
    // Associations 2 to 4 count only for models 13 to 20. For other models they give 0, so no tank
    // is searched for and the process number stays 0.
    if (unit.Model >= 13 && unit.Model <= 20) {
        switch (unit.ASorOX) {
        case 2: return 4500;
        case 3: return 4400;
        case 4: return 4600;
        default: break;
        }
    }
    return 0;
}

}  // namespace

// Gives pointers into one layer's fields in the order of the engine slice. The same list serves to
// write the states, to read them back and to count them, so the three cannot drift apart. The
// pointers live no longer than the layer passed in. Changing the order here moves values in the
// engine's arrays.
std::vector<float*> LayerSliceFields(SettlerLayerState& l, std::int16_t model)
{
    auto comps = [&l](std::vector<float*>& out, int last) {
        for (int n = 1; n <= last; ++n)
            out.push_back(&l.Comp[static_cast<std::size_t>(n - 1)]);
    };
    std::vector<float*> f;
    switch (model) {
    case 2:
    case 3:
    case 6:
        // Eleven fields, with a twelfth for models 3 and 6. The extra one comes after
        // NonSettlSolids here, whereas models 13 to 16 below put it before.
        f = {&l.SolBOD, &l.MLSS, &l.SolNH3, &l.SolNO3, &l.SolO2, &l.VAuto,
             &l.NVAuto, &l.VHets, &l.NVHets, &l.SolPO4, &l.NonSettlSolids};
        if (model == 3)
            f.push_back(&l.XBOD);
        if (model == 6)
            f.push_back(&l.XPO4);
        break;
    case 13:
    case 14:
    case 15:
    case 16:
        f = {&l.SolBOD, &l.SolNH3, &l.SolNO3, &l.SolO2, &l.SolPO4, &l.VAuto, &l.NVAuto, &l.VHets, &l.NVHets, &l.MLSS};
        if (model == 14 || model == 15)
            f.push_back(&l.XBOD);
        if (model == 16)
            f.push_back(&l.XPO4);
        f.push_back(&l.NonSettlSolids);
        break;
    case 10:
    case 11:
    case 12:
    case 30:
    case 31:
        f = {&l.SolVFA, &l.SolBOD, &l.SolCOD, &l.XBOD,  &l.XCOD,  &l.VolSol, &l.NonVolSol, &l.SolNH3,
             &l.SolNO3, &l.SolOrgN, &l.PartOrgN, &l.SolPO4, &l.SolO2, &l.PHB1, &l.PHB2, &l.PolyP1,
             &l.PolyP2, &l.VAuto, &l.NVAuto, &l.VHets, &l.NVHets, &l.XVIP, &l.XNVP};
        // Model 11 adds 21 components, model 30 adds 34 and model 31 adds 41; models 10 and 12 add
        // none. With the 23 fields above and the two below, model 10 has 25 values per layer and
        // model 11 has 46.
        comps(f, model == 11 ? 21 : model == 30 ? 34 : model == 31 ? 41 : 0);
        f.push_back(&l.NonSettlSolids);
        f.push_back(&l.Temperature);
        break;
    case 17: comps(f, 14); break;
    case 18:
    case 19: comps(f, 18); break;
    case 20: comps(f, 15); break;
    default: break;
    }
    return f;
}

int LayerSliceLength(std::int16_t model)
{
    // The length is counted from the list on a scratch layer, so a field added to LayerSliceFields
    // is included without a second table. A model without a slice gives 0.
    SettlerLayerState layer;
    return static_cast<int>(LayerSliceFields(layer, model).size());
}

int StateSliceLength(std::int16_t model, int layers)
{
    // The extra value is the integral wastage error at the end, and the second one is the leading
    // temperature. Ten layers of model 2 take 10 * 11 + 1 = 111 values, and ten of model 17 take
    // 10 * 14 + 2 = 142.
    return layers * LayerSliceLength(model) + (LeadsWithTemperature(model) ? 2 : 1);
}

// The result must not fall below 15, because RegisterProcesses copies 15 values into the slots.
// Slots beyond those stay 0.
int ParameterSlots(std::int16_t model)
{
    if (model == 14)
        return 17;
    if (model == 13 || model == 15 || model == 16 || (model >= 17 && model <= 20))
        return 16;
    return 15;
}

// Registers the units in list order and stops at the first failure, which leaves the earlier units
// registered. PackOperation and UnpackResults walk the same list and skip the same deleted units,
// so the slices line up.
MessageNumber SECONDRY::RegisterProcesses(EnginePass& pass)
{
    EngineArrays& arrays = pass.arrays;
    for (SECONDRYRecord& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        // This must come before the parameters are built, so that a linked unit is registered with
        // its master's calibration.
        CopyCalibrationFromMaster(unit);
        if (!IsSecondaryModel(unit.Model))
            return ModelNotIdentified;
        const SettlingCalibration& c = unit.calibration;
        const int layers = unit.NumberOfStages;

        // The states of the set that the run asks for.
        const int slot = pass.stateSet == EndSlot ? EndSlot : StartSlot;
        // Temperature if the model leads with it, then the layers from 1 upwards, then the wastage
        // error. UnpackResults reads in exactly this order.
        std::vector<double> states;
        states.reserve(static_cast<std::size_t>(StateSliceLength(unit.Model, layers)));
        if (LeadsWithTemperature(unit.Model))
            states.push_back(unit.layers.At(1, slot).Temperature);
        for (int layer = 1; layer <= layers; ++layer)
            for (const float* value : LayerSliceFields(unit.layers.At(layer, slot), unit.Model))
                states.push_back(*value);
        states.push_back(unit.wastage[static_cast<std::size_t>(slot)].IntegralWastageError);

        // A tank without depth fails the pre-run check; it is given no feed layer rather than a division by 0.
        int feedLayer = 0;
        // Rounds to the nearest layer: 10 layers with a feed at 1.5 of a depth of 4 give 3.75, so
        // layer 4. A feed at 0.1 gives 0.25 and rounds to 0, which the next step raises to 1 for
        // the generic models.
        if (unit.Depth > 0)
            feedLayer = static_cast<int>(std::floor(0.5 + static_cast<double>(layers) *
                                                              static_cast<double>(unit.FeedDepth) / unit.Depth));
        if (feedLayer == 0 && IsGenericFamily(unit.Model))
            feedLayer = 1;

        // The associated aeration tank: the generic models need one only to control the MLSS.
        std::int32_t aerationProcess = 0;
        const bool lookUp = !IsGenericFamily(unit.Model) || unit.WastageMethod >= 2;
        if (lookUp) {
            const ProcessTypeCode type = AerationTankType(unit);
            if (type != 0)
                if (MessageNumber status = FindEngineIndex(arrays, unit.AerationTankID, type, aerationProcess))
                    return status;
        }

        std::vector<double> parameters(static_cast<std::size_t>(ParameterSlots(unit.Model)), 0.0);
        // The order is fixed by position. The maximum velocity comes after the hindered and
        // discrete parameters here, unlike in SettlingParameters, where it is second.
        const double values[] = {unit.Area,
                                 static_cast<double>(unit.Area) * unit.Depth,
                                 static_cast<double>(layers),
                                 static_cast<double>(feedLayer),
                                 c.VesilindVelocity,
                                 c.HinderedParam,
                                 c.DiscreteParam,
                                 c.MaximumVelocity,
                                 c.NSettlFraction,
                                 c.FlocOnset,
                                 static_cast<double>(unit.WastageMethod),
                                 static_cast<double>(aerationProcess),
                                 static_cast<double>(unit.AerationStage),
                                 unit.WastageCntrlPG,
                                 unit.WastageCntrlIT};
        std::copy(std::begin(values), std::end(values), parameters.begin());

        // The first output keeps the engine's value once the run is under way.
        double firstOutput = 0;
        // The count is taken before RegisterUnit is called, so it points at the place of this
        // unit's first output. At hour 0, or beyond the end of the values, the output starts at 0.
        const auto next = static_cast<std::size_t>(arrays.outputs.count);
        if (pass.elapsedHours > 0 && next < arrays.outputs.values.size())
            firstOutput = arrays.outputs.values[next];
        const double outputs[] = {firstOutput, 0.25};

        const LinkId inlets[] = {unit.LinkIDs[secondary_link::Inlet]};
        const LinkId outlets[] = {unit.LinkIDs[secondary_link::Outlet], unit.LinkIDs[secondary_link::Recycle],
                                  unit.LinkIDs[secondary_link::Waste]};
        if (MessageNumber status = RegisterUnit(pass, unit.ID, SecondaryTankType, inlets, outlets,
                                                ModelCodeOf(unit.Model), parameters, states, outputs))
            return status;
    }
    return 0;
}

MessageNumber SECONDRY::PackOperation(EnginePass& pass)
{
    for (const SECONDRYRecord& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        // The time is cut to float because the schedule hours come from float cells. A row entered
        // at 0.1 holds about 0.1000000015, slightly more than the double 0.1, so the uncut time
        // could miss the row at its own hour.
        const SecondaryTankOperationRow& row =
            unit.operation.RowInForce(static_cast<double>(static_cast<float>(pass.simulatedHours)));
        // The sign tells a ratio from a flow: a ratio of 0.8 is passed as 0.8 and a flow of 250 as
        // -250. The factors below change the size and keep the sign.
        double recycle = unit.RecycleRateOrRatio != 0 ? row.RASRatio : -static_cast<double>(row.RASFlow);
        const std::string& ras = unit.RASPumpStatus;
        if (SameTextIgnoringCase(ras, "BLOCKED"))
            recycle *= 0.5;
        else if (SameTextIgnoringCase(ras, "STOPPED") || SameTextIgnoringCase(ras, "FAULT") ||
                 SameTextIgnoringCase(ras, "OFF"))
            recycle = 0;
        // Without wastage data the schedule's flow is whatever an earlier method left: none is wasted.
        double waste = unit.WastageMethod == 0 ? 0.0 : static_cast<double>(row.WastageFlow);
        if (SameTextIgnoringCase(unit.SASPumpStatus, "BLOCKED"))
            waste *= 0.5;
        const std::string& scraper = unit.ScraperStatus;
        if (SameTextIgnoringCase(scraper, "OFF") || SameTextIgnoringCase(scraper, "FAULT") ||
            SameTextIgnoringCase(scraper, "FAULT-2")) {
            // The scraper's factor comes on top of the pump's: a blocked return pump with a failed
            // scraper leaves 0.5 * 0.25 = 0.125 of the recycle.
            recycle *= 0.25;
            waste *= 0.25;
        }
        const SettlingCalibration& c = unit.calibration;
        const double values[] = {recycle,
                                 waste,
                                 row.WastagePumpRunTime,
                                 row.WastageInterval,
                                 row.MLSSSetpoint,
                                 row.Hours,
                                 static_cast<double>(c.NH3),
                                 c.kh1,
                                 c.kh2,
                                 c.P};
        PackUnitOperation(pass, values);
    }
    return 0;
}

// Walks the units as RegisterProcesses did and takes slices of the same lengths; one wrong length
// would shift the results of all the units after it. The results go to the EndSlot states, so the
// start states are not touched.
MessageNumber SECONDRY::UnpackResults(EnginePass& pass)
{
    EngineArrays& arrays = pass.arrays;
    for (SECONDRYRecord& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        // Passes over the two outputs registered for this unit, so that the next unit starts at
        // its own.
        arrays.outputs.Take(2);
        if (!IsSecondaryModel(unit.Model))
            return ModelNotIdentified;
        const int layers = unit.NumberOfStages;
        const std::span<const double> states = arrays.states.Take(StateSliceLength(unit.Model, layers));
        std::size_t next = 0;
        if (LeadsWithTemperature(unit.Model))
            unit.layers.At(1, EndSlot).Temperature = static_cast<float>(states[next++]);
        for (int layer = 1; layer <= layers; ++layer)
            for (float* value : LayerSliceFields(unit.layers.At(layer, EndSlot), unit.Model))
                *value = static_cast<float>(states[next++]);
        // The layer lists of these models hold no temperature, so that of layer 1 is spread over
        // the rest.
        if (unit.Model == 14 || LeadsWithTemperature(unit.Model))
            for (int layer = 2; layer <= layers; ++layer)
                unit.layers.At(layer, EndSlot).Temperature = unit.layers.At(1, EndSlot).Temperature;
        unit.wastage[EndSlot].IntegralWastageError = static_cast<float>(states[next]);
    }
    return 0;
}

// Later findings replace earlier ones: within a unit the missing aeration tank overrides the
// dimensions and links, and a later unit overrides an earlier one. The result is 0 only when no
// unit had a finding.
MessageNumber SECONDRY::CheckConnections()
{
    MessageNumber code = 0;
    for (const SECONDRYRecord& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        if (unit.FeedDepth <= 0 || unit.FeedDepth > unit.Depth)
            code = 32626;
        else if (unit.Depth <= 0)
            code = 32627;
        else if (unit.Area <= 0)
            code = 32628;
        else
            for (LinkId link : unit.LinkIDs)
                if (link == NoLink)
                    code = 32629;
        const std::int16_t m = unit.Model;
        if (unit.AerationTankID == 0 && !(m == 10 || m == 11 || m == 30 || m == 31))
            code = 32623;
    }
    return code;
}

// Looks only at the first schedule row, so a flow that starts later does not prevent a warning.
// The return sludge test follows the unit's setting: a zero flow is reported only when flow is in
// use, and a zero ratio only when ratio is. One tank can give both warnings.
std::vector<std::string> SECONDRY::WarnNoSludgeFlows() const
{
    std::vector<std::string> warnings;
    for (const SECONDRYRecord& unit : Units()) {
        if (unit.IsDeleted() || unit.operation.rows.empty())
            continue;
        const SecondaryTankOperationRow& first = unit.operation.rows.front();
        const std::string opening = "Secondary settling tank '" + unit.Name + "' ";
        if (first.WastageFlow == 0)
            warnings.push_back(opening + "does not appear to have any wastage flow.");
        if ((unit.RecycleRateOrRatio == 0 && first.RASFlow == 0) || (unit.RecycleRateOrRatio == 1 && first.RASRatio == 0))
            warnings.push_back(opening + "does not appear to have any return sludge flow.");
    }
    return warnings;
}

}  // namespace velda::frontend
