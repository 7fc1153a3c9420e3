// AerationModule's engine passes: the parameter and operation slices of its
// units, registering the processes, packing the operation and unpacking the
// results.

#include "units/activated_sludge/aeration_detail.h"
#include "units/activated_sludge/aeration_calibration.h"

namespace velda::frontend {

// Builds one unit's parameter block as a flat list whose order is a contract: header, per-stage
// blocks, recycle stages, then model constants. UnpackResults finds the recycle stages again by
// counting places, so a value added before them must also be counted in its offset.
template <class Record>
std::vector<double> AerationModule<Record>::ParameterSlice(const Record& unit, const AerationLayout& layout) const
{
    using namespace aeration_detail;
    const int n = StagesOf(unit);
    const int r = RecyclesOf(kind_, unit);
    // When the saturation is to be calculated, -1 goes out in place of the stored value, which
    // stays untouched in the record.
    const double saturation = unit.CalculateSaturationDO != FlagFalse ? -1.0 : static_cast<double>(unit.SaturationDO);
    // The recycle count's place holds the ditch's recirculation flow.
    const double recycles = kind_.ditch ? static_cast<double>(unit.RecirculationFlow) : static_cast<double>(r);
    std::vector<double> p = {static_cast<double>(n), unit.Volume, static_cast<double>(unit.WastageMethod),
                             static_cast<double>(unit.WastageTank), static_cast<double>(unit.MLSSControlTank)};
    // The families' headers differ in length and order: Own adds three values, ThirdGeneration
    // five with 0 where Own has the nitrification rate, and Iwa two with the recycles ahead of the
    // saturation. With the five common values that makes 8, 10 and 7 places before the first stage
    // block.
    switch (layout.family) {
    case AerationFamily::Own:
        p.insert(p.end(), {static_cast<double>(unit.NitrificationRate), saturation, recycles});
        break;
    case AerationFamily::ThirdGeneration:
        p.insert(p.end(),
                 {0.0, saturation, recycles, static_cast<double>(unit.Gain), static_cast<double>(unit.IntegralTime)});
        break;
    case AerationFamily::Iwa: p.insert(p.end(), {recycles, saturation}); break;
    }
    // Appends one field for stages 1 to n as a contiguous block, so the list runs field by field
    // and not stage by stage. With n = 3, two calls give a1 a2 a3 b1 b2 b3.
    auto stages = [&](auto value) {
        for (int i = 0; i < n; ++i)
            p.push_back(static_cast<double>(value(unit.Stages[static_cast<std::size_t>(i)])));
    };
    stages([](const StageData& s) { return s.FractionalVolumeOfStage; });
    stages([](const StageData& s) { return s.FractionOfFeedToStage; });
    // The lane with two feeds splits its second feed after the first. The stage data
    // keep one feed split, which both feeds follow.
    if (kind_.twoFeed)
        stages([](const StageData& s) { return s.FractionOfFeedToStage; });
    stages([](const StageData& s) { return s.FractionOfRASToStage; });
    stages([](const StageData& s) { return s.DOControlStage; });
    // All the source stages come first and then all the destinations, so the two ends of one
    // recycle lie r places apart.
    for (int j = 0; j < r; ++j)
        p.push_back(unit.MLSSRecycles[static_cast<std::size_t>(j)].FromStage);
    for (int j = 0; j < r; ++j)
        p.push_back(unit.MLSSRecycles[static_cast<std::size_t>(j)].ToStage);
    // These three blocks follow the recycle stages, so they do not move the places UnpackResults
    // reads.
    if (layout.family == AerationFamily::ThirdGeneration) {
        stages([](const StageData& s) { return s.Gain; });
        stages([](const StageData& s) { return s.IntegralTime; });
        stages([](const StageData& s) { return s.Controller; });
    }
    if (layout.family == AerationFamily::Own) {
        // Each branch appends exactly two values, with 0 for an unused place, so the block's
        // length does not depend on the model.
        const std::int16_t m = unit.Model;
        if (m == 2 || m == 7)
            p.insert(p.end(), {static_cast<double>(unit.SolidsDegradationRate),
                               static_cast<double>(unit.SolidsHalfRateConstant)});
        else if (m == 5 || m == 8)
            p.insert(p.end(), {static_cast<double>(unit.PercPInBiomass), 0.0});
        else
            p.insert(p.end(), {0.0, 0.0});
    } else {
        // Parameters beyond what the record holds (the two-feed tank's ASM2d lane has two
        // more than its table stores) are the model's defaults, never 0.
        std::vector<float> defaults;
        // Places the record covers come from the record and the rest from the defaults. With 5
        // constants and a table of 3, indexes 0 to 2 are the unit's own and 3 and 4 are defaults.
        for (int k = 0; k < layout.kinetics; ++k) {
            if (k < static_cast<int>(unit.KineticParameters.size())) {
                p.push_back(static_cast<double>(unit.KineticParameters[static_cast<std::size_t>(k)]));
                continue;
            }
            // The defaults are filled once, at the first index the record lacks, and at full
            // length so that k indexes both tables alike.
            if (defaults.empty()) {
                defaults.assign(static_cast<std::size_t>(layout.kinetics), 0.0f);
                if (const ModelEntry* entry = FindModel(kind_.models, unit.Model))
                    WriteKineticSet(entry->set, 1, defaults);
            }
            p.push_back(static_cast<double>(defaults[static_cast<std::size_t>(k)]));
        }
    }
    return p;
}

// Builds the values that may change during a run, from the operation row in force at the given
// hours and the stage set points. The order is again fixed: optional gains, wastage values, dose,
// stage blocks, recycle flows, tail.
template <class Record>
std::vector<double> AerationModule<Record>::OperationSlice(const Record& unit, const AerationLayout& layout,
                                                           double hours, double blowerFactor) const
{
    using namespace aeration_detail;
    const int n = StagesOf(unit);
    const int r = RecyclesOf(kind_, unit);
    // A unit whose run table held no rows runs on the default row of a new unit.
    const AerationOperationRow row =
        unit.Operation.rows.empty() ? DefaultOperationRow() : unit.Operation.RowInForce(hours);
    std::vector<double> v;
    // Iwa carries the unit's gain and integral time here, whereas ThirdGeneration sends them with
    // the parameters.
    if (layout.family == AerationFamily::Iwa)
        v.insert(v.end(), {static_cast<double>(unit.Gain), static_cast<double>(unit.IntegralTime)});
    v.insert(v.end(), {static_cast<double>(row.MLSSSetPoint), static_cast<double>(row.WastageFlow),
                       static_cast<double>(row.WastagePumpsRunTime), static_cast<double>(row.WastageInterval)});
    // The two dose layouts are not interchangeable: Metal puts the concentration before the flow
    // and the stage last, Industrial starts with the stage and ends with flow, then concentration.
    if (layout.dose == AerationLayout::Dose::Metal)
        v.insert(v.end(),
                 {static_cast<double>(row.CMetal), static_cast<double>(row.QMetal), static_cast<double>(row.Stage)});
    else if (layout.dose == AerationLayout::Dose::Industrial)
        v.insert(v.end(),
                 {static_cast<double>(row.Stage), static_cast<double>(row.DoseType), static_cast<double>(row.Dose),
                  static_cast<double>(row.QMetal), static_cast<double>(row.CMetal)});
    const StageData* stages = unit.Stages.data();
    switch (layout.family) {
    case AerationFamily::Own:
        for (int i = 0; i < n; ++i)
            v.push_back(stages[i].DOSetPoint);
        for (int i = 0; i < n; ++i)
            v.push_back(stages[i].MinimumKLaOfStage);
        // Only the maximum KLa is scaled by the blower factor; with a factor of 0.5 a maximum of
        // 10 goes out as 5, while the minimum above goes out as stored.
        for (int i = 0; i < n; ++i)
            v.push_back(static_cast<double>(stages[i].MaximumKLaOfStage) * blowerFactor);
        break;
    case AerationFamily::ThirdGeneration: AppendThirdGenerationBlocks(v, stages, n, blowerFactor); break;
    case AerationFamily::Iwa: AppendAerationBlocks(v, stages, n, blowerFactor); break;
    }
    // The flows must directly follow the stage blocks, where UnpackResults looks for them. For Own
    // without a dose and with two stages, 4 + 3 * 2 = 10 values precede the first flow.
    for (int j = 0; j < r; ++j)
        v.push_back(unit.MLSSRecycles[static_cast<std::size_t>(j)].StageFlow);
    // The tail is eleven values: three from the row, six kinetic constants from zero-based indexes
    // 30 to 35, and two zeros. A constant beyond the record's table goes out as 0 here, not as the
    // model default.
    if (layout.operationTail > 0) {
        v.insert(v.end(),
                 {static_cast<double>(row.Stage), static_cast<double>(row.CMetal), static_cast<double>(row.QMetal)});
        for (std::size_t k = 30; k < 36; ++k)
            v.push_back(k < unit.KineticParameters.size() ? static_cast<double>(unit.KineticParameters[k]) : 0.0);
        v.insert(v.end(), {0.0, 0.0});
    }
    return v;
}

// Supplies the row OperationSlice uses when the table is empty. Fields not set here keep what the
// row type itself gives them.
template <class Record>
AerationOperationRow AerationModule<Record>::DefaultOperationRow()
{
    AerationOperationRow first;
    first.MLSSSetPoint = 3000;
    first.WastagePumpsRunTime = 24;
    first.WastageInterval = 24;
    first.Stage = 1;
    return first;
}

// Registers each unit that is not deleted and records where its parameters begin. It must run
// before PackOperation, because it also clears the operation starts that UnpackResults needs
// later. The first failure ends the whole pass.
template <class Record>
MessageNumber AerationModule<Record>::RegisterProcesses(EnginePass& pass)
{
    using namespace aeration_detail;
    const std::size_t count = static_cast<std::size_t>(this->Units().Count());
    // Starts are 1-based, so 0 means that nothing was registered for that position.
    parameterStart_.assign(count, 0);
    operationStart_.assign(count, 0);
    std::size_t position = 0;
    for (Record& unit : this->Units()) {
        // Deleted units are counted too, so that all three passes reach the same start entry for a
        // unit.
        ++position;
        if (unit.IsDeleted())
            continue;
        // A pure-oxygen tank linked to a master runs on the master's calibration.
        if (kind_.pureOxygen)
            this->PullFromMaster(unit, [](const Record& from, Record& to) {
                aeration_calibration::CopySewageBlock(from, to);
                aeration_calibration::CopyProcessBlock(from, to);
            });
        // The layout is found after the copy from the master, so that it and the slice see the
        // unit as it will run.
        const auto layout = LayoutOf(kind_, unit);
        if (!layout)
            return kind_.unknownModel;
        const std::vector<double> p = ParameterSlice(unit, *layout);
        const int slot = pass.stateSet == EndSlot ? EndSlot : StartSlot;
        std::vector<double> states;
        // LaneStates gives pointers into the record; UnpackResults writes back through the same
        // function, so its order serves both directions.
        for (float* v : LaneStates(unit, slot, *layout))
            states.push_back(*v);
        std::vector<double> outputs;
        for (float* v : LaneOutputs(unit, slot, *layout))
            outputs.push_back(*v);
        // In a two-feed lane the return sludge, outlet and wastage links each sit one place later.
        const std::size_t shift = kind_.twoFeed ? 1 : 0;
        // A lane with two feeds takes feed 2 at inlet 2 (none when not connected) and the
        // return sludge at inlet 3.
        std::vector<LinkId> inlets = {unit.LinkIDs[aeration_link::Inlet], unit.LinkIDs[aeration_link::Recycle + shift]};
        if (kind_.twoFeed)
            inlets = {unit.LinkIDs[aeration_link::Inlet], unit.LinkIDs[two_feed_link::SecondFeed],
                      unit.LinkIDs[aeration_link::Recycle + shift]};
        const std::vector<LinkId> outlets = {unit.LinkIDs[aeration_link::Outlet + shift],
                                             unit.LinkIDs[aeration_link::Wastage + shift]};
        // For model 3 this gives 4503 on a two-feed lane, 603 on a ditch and 503 otherwise.
        const std::int32_t modelCode = (kind_.twoFeed ? 4500 : kind_.ditch ? 600 : 500) + unit.Model;
        // Read before RegisterUnit, while the count still ends at the previous unit's values, and
        // stored only once registration succeeds.
        const std::int32_t first = pass.arrays.parameters.count + 1;
        if (MessageNumber status =
                RegisterUnit(pass, unit.ID, kind_.typeCode, inlets, outlets, modelCode, p, states, outputs))
            return status;
        parameterStart_[position - 1] = first;
    }
    return 0;
}

// Appends each live unit's operation slice and notes its 1-based start. One blower factor, worked
// out from the first unit, applies to all of them.
template <class Record>
MessageNumber AerationModule<Record>::PackOperation(EnginePass& pass)
{
    using namespace aeration_detail;
    const double blowerFactor =
        BlowerFactor(kind_, this->Units().Count() > 0 ? &this->Units().At(1) : static_cast<const Record*>(nullptr),
                     this->Services().state);
    // The round trip through float rounds the time to single precision before a row is chosen by
    // it.
    const double hours = static_cast<double>(static_cast<float>(pass.simulatedHours));
    operationStart_.resize(static_cast<std::size_t>(this->Units().Count()), 0);
    std::size_t position = 0;
    for (Record& unit : this->Units()) {
        ++position;
        if (unit.IsDeleted())
            continue;
        const auto layout = LayoutOf(kind_, unit);
        if (!layout)
            continue;  // registration has refused it
        const std::vector<double> v = OperationSlice(unit, *layout, hours, blowerFactor);
        operationStart_[position - 1] = pass.arrays.operation.count + 1;
        PackUnitOperation(pass, v);
    }
    return 0;
}

// Copies the engine's states and outputs into the end slot of each record, then reads the recycles
// back from the shared arrays using the starts noted by the two earlier passes.
template <class Record>
MessageNumber AerationModule<Record>::UnpackResults(EnginePass& pass)
{
    using namespace aeration_detail;
    std::size_t position = 0;
    for (Record& unit : this->Units()) {
        ++position;
        if (unit.IsDeleted())
            continue;
        const auto layout = LayoutOf(kind_, unit);
        if (!layout)
            return kind_.unknownModel;
        const std::vector<float*> states = LaneStates(unit, EndSlot, *layout);
        const std::span<const double> s =
            pass.ResultsOf(unit.ID, kind_.typeCode).states.Take(static_cast<std::int32_t>(states.size()));
        // Stops at the shorter of the two lists, so a short result leaves the remaining fields as
        // they were.
        for (std::size_t i = 0; i < states.size() && i < s.size(); ++i)
            *states[i] = static_cast<float>(s[i]);
        const std::vector<float*> outputs = LaneOutputs(unit, EndSlot, *layout);
        const std::span<const double> o =
            pass.ResultsOf(unit.ID, kind_.typeCode).outputs.Take(static_cast<std::int32_t>(outputs.size()));
        for (std::size_t i = 0; i < outputs.size() && i < o.size(); ++i)
            *outputs[i] = static_cast<float>(o[i]);
        // The tank's recycles as the engine arrays hold them after the interval.
        if (kind_.twoFeed || kind_.ditch)
            continue;
        const int n = StagesOf(unit);
        const int r = RecyclesOf(kind_, unit);
        const std::int32_t q0 = position <= parameterStart_.size() ? parameterStart_[position - 1] : 0;
        const std::int32_t p0 = position <= operationStart_.size() ? operationStart_[position - 1] : 0;
        // Without recycles or a recorded start there is no place to read from, and the record
        // keeps its recycle data.
        if (r == 0 || q0 < 1 || p0 < 1)
            continue;
        // Turns the 1-based start into the zero-based index of the first source stage, past the
        // header and four stage blocks. With q0 = 1, a header of 8, three stages and two recycles,
        // q is 20: sources at 20 and 21, destinations at 22 and 23.
        const std::int64_t q = q0 - 1 + layout->ParameterHeader() + 4 * n;
        const std::int64_t p = p0 - 1 + layout->operationHeader + layout->operationBlocks * n;
        const std::vector<double>& parameters = pass.arrays.parameters.values;
        const std::vector<double>& operation = pass.arrays.operation.values;
        for (int k = 1; k <= r; ++k) {
            MLSSRecycleData& recycle = unit.MLSSRecycles[static_cast<std::size_t>(k - 1)];
            const std::size_t flow = static_cast<std::size_t>(p + k - 1);
            const std::size_t from = static_cast<std::size_t>(q + k - 1);
            const std::size_t to = static_cast<std::size_t>(q + r + k - 1);
            // The flow stored here is what OperationSlice sends at the next packing, so a flow
            // changed by the engine carries over.
            if (flow < operation.size())
                recycle.StageFlow = static_cast<float>(operation[flow]);
            // Checking the destination covers the source as well, which lies r places earlier.
            if (to < parameters.size()) {
                // Rounds to the nearest stage, since a plain cast would turn 2.9999 into 2.
                recycle.FromStage = static_cast<std::int16_t>(std::nearbyint(parameters[from]));
                recycle.ToStage = static_cast<std::int16_t>(std::nearbyint(parameters[to]));
            }
        }
    }
    return 0;
}

// Each role file instantiates the members it defines for the four records.
template class AerationModule<ACTSLDGERecord>;
template class AerationModule<ACTSLDGE2Record>;
template class AerationModule<OXIDITCHRecord>;
template class AerationModule<VITOXRecord>;

}  // namespace velda::frontend
