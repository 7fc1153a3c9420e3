// The fuzzy-logic controller's hand-over to the engine: the operation block in
// the engine's layout, the output sets taken back and the results line.

#include "units/control/fuzzy_logic.h"

#include "units/framework/named_values.h"
#include "works/flowsheet_lists.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace {

// The slots in use, in order: gaps are skipped, so that the rules' input
// positions and output numbers stay those of the slots packed.
template <std::size_t N, typename Slot>
std::vector<const Slot*> InUse(const std::array<Slot, N>& slots)
{
    // The pointers lead into the caller's record, so the list must not outlive it.
    std::vector<const Slot*> used;
    for (const Slot& s : slots)
        if (s.Type > fuzzy_kind::None)
            used.push_back(&s);
    return used;
}

// Set numbers start at 1, so set n has its label at n - 1; the order must stay that of the output
// set numbers.
const char* const kOutputSetLabels[FuzzySets] = {"LD", "SD", "N", "SI", "LI"};

}  // namespace

int FuzzyInputsInUse(const FuzzyLogicRecord& unit) { return static_cast<int>(InUse(unit.Inputs).size()); }

int FuzzyOutputsInUse(const FuzzyLogicRecord& unit) { return static_cast<int>(InUse(unit.Outputs).size()); }

// Values go in strictly by position: six for the header, 16 per input, 11 per output, then the
// rules. With 2 inputs, 1 output and 3 rules that is 6 + 32 + 11 + 3·4 = 61 values, and zeros fill
// the rest. If the locator throws, the partly filled block is dropped and the record stays as it
// was.
std::vector<double> FuzzyOperationBlock(const FuzzyLogicRecord& unit, const FuzzyLocator& locate)
{
    std::vector<double> block;
    block.reserve(FuzzyOperationValues);
    const auto inputs = InUse(unit.Inputs);
    const auto outputs = InUse(unit.Outputs);
    // Rules beyond the largest the block holds are never packed.
    const int rules = std::clamp<int>(unit.NumberOfRules, 0, FuzzyMaxRules);
    block.push_back(unit.SamplingInterval);
    block.push_back(static_cast<double>(inputs.size()));
    block.push_back(static_cast<double>(outputs.size()));
    block.push_back(rules);
    block.push_back(unit.DomainMethod);
    block.push_back(unit.OutputRule);
    // A rule's InputValue is indexed by the record's slot, not by the packed position. With inputs
    // in slots 0 and 2, each rule packs InputValue[0] and InputValue[2]. The test must match the
    // one in InUse, or the rule columns would no longer line up with the packed inputs.
    std::vector<std::size_t> inputSlots;
    for (std::size_t i = 0; i < unit.Inputs.size(); ++i)
        if (unit.Inputs[i].Type > fuzzy_kind::None)
            inputSlots.push_back(i);
    for (const FuzzyInput* in : inputs) {
        const bool stream = in->Type == fuzzy_kind::Stream;
        block.push_back(in->MinVal);
        block.push_back(in->MaxVal);
        block.push_back(locate(in->Type, in->UnitID));
        block.push_back(stream ? 1 : in->Stage);
        block.push_back(in->DetCode);
        block.push_back(in->Type);
        // The outer bounds are the input's range.
        for (int k = 0; k < FuzzySets; ++k) {
            const std::size_t s = static_cast<std::size_t>(k);
            // The first set's stored lower bound and the last set's stored upper bound are ignored
            // in favour of MinVal and MaxVal.
            block.push_back(k == 0 ? in->MinVal : in->LowerDomainBound[s]);
            block.push_back(k == FuzzySets - 1 ? in->MaxVal : in->UpperDomainBound[s]);
        }
    }
    for (const FuzzyOutput* out : outputs) {
        block.push_back(out->MinVal);
        block.push_back(out->MaxVal);
        // An output's target is looked up as a process whatever its Type says; Type itself is
        // packed as stored.
        block.push_back(locate(fuzzy_kind::Process, out->UnitID));
        block.push_back(out->Stage);
        block.push_back(out->DetCode);
        block.push_back(out->Type);
        for (float change : out->Change)
            block.push_back(change);
    }
    // A rule's width follows the inputs in use, two values more than their count, not the reserved
    // 22.
    for (int r = 0; r < rules; ++r) {
        const FuzzyRule& rule = unit.Rules[static_cast<std::size_t>(r)];
        for (std::size_t slot : inputSlots)
            block.push_back(rule.InputValue[slot]);
        block.push_back(rule.OutputIndex);
        block.push_back(rule.OutValue);
    }
    // This only pads: the array sizes and the clamped rule count keep the block within the
    // reserved length.
    block.resize(FuzzyOperationValues, 0.0);
    return block;
}

void TakeFuzzyResults(FuzzyLogicRecord& unit, std::span<const double> engineOutputs)
{
    const int outputs = std::min(FuzzyOutputsInUse(unit), FuzzyMaxOutputs);
    // Kept in the record because FuzzyResultsLine goes by this count, not by a fresh one.
    unit.NumberOfOutputs = static_cast<std::int16_t>(outputs);
    for (int j = 1; j <= outputs; ++j) {
        const std::size_t at = static_cast<std::size_t>(j);
        // Element 0 is the sampling clock, so output j is read at j and stored at j - 1. A span
        // that ends early reads as 0, which is labelled "NF".
        const double v = at < engineOutputs.size() ? engineOutputs[at] : 0.0;
        // A value beyond the 16-bit range is no set: it reads as none fired.
        const double set = std::isfinite(v) && std::fabs(v) < 32767 ? std::nearbyint(v) : 0.0;
        // The limit tested above keeps this cast in range: even 32766.6 rounds to 32767, which
        // still fits.
        unit.Results[static_cast<std::size_t>(j - 1)] = static_cast<std::int16_t>(set);
    }
}

std::string FuzzyResultLabel(std::int16_t result)
{
    if (result < 1)
        return "NF";
    if (result <= FuzzySets)
        return kOutputSetLabels[result - 1];
    return std::to_string(result);
}

std::string FuzzyResultsLine(const FuzzyLogicRecord& unit)
{
    std::string line;
    // The upper limit keeps the loop inside Results; a count of 0 gives an empty line. Results 5,
    // 0 and 2 give "LI, NF, SD".
    const int outputs = std::min<int>(unit.NumberOfOutputs, FuzzyMaxOutputs);
    for (int j = 0; j < outputs; ++j) {
        if (j > 0)
            line += ", ";
        line += FuzzyResultLabel(unit.Results[static_cast<std::size_t>(j)]);
    }
    return line;
}

std::int16_t FuzzyTargetId(const Flowsheet& flowsheet, std::int16_t type, std::string_view name)
{
    if (type == fuzzy_kind::Stream) {
        for (const FlowstreamLink& l : flowsheet.links)
            if (SameTextIgnoringCase(l.name, name))
                return l.id;
        return 0;
    }
    for (const FlowsheetProcess& p : flowsheet.processes)
        if (SameTextIgnoringCase(p.name, name))
            return p.id;
    return 0;
}

bool FuzzyConnectionsComplete(const FuzzyLogicRecord& unit)
{
    // Only the stored codes and IDs are tested here; FuzzyLogic::Check looks the names up in the
    // flowsheet separately. Slots without a type are passed over, so a record with nothing in use
    // counts as complete.
    for (const FuzzyInput& in : unit.Inputs)
        if (in.Type > fuzzy_kind::None && (in.DetCode == 0 || in.UnitID == 0))
            return false;
    for (const FuzzyOutput& out : unit.Outputs)
        if (out.Type > fuzzy_kind::None && (out.DetCode == 0 || out.UnitID == 0))
            return false;
    return true;
}

}  // namespace velda::frontend
