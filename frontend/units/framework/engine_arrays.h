#pragma once
// What a unit module touches in the engine arrays during the three engine
// passes of a run, and the few steps that every module's registration repeats.
// Indices in the arrays and in a ProcessRecord are 1-based, as the engine reads
// them: a counter holds the number of elements filled so far, and a module that
// appends n values takes counter + 1 to counter + n. Registration records where
// each process's states and outputs lie; pass 3 hands every unit only its own
// slices, so that no module's count can move what another unit reads.

#include "shell/message_catalogue.h"
#include "velda32v5.h"
#include "units/framework/unit_ids.h"

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// Eleven 32-bit integers: inlet streams 1-3, outlet streams 4-6, first parameter
// (7), first operation value (8), first state (9), first output (10), ModelCode (11).
struct ProcessRecord {
    static constexpr int FieldCount = VELDA_PROCESS_RECORD_LENGTH;
    std::array<std::int32_t, FieldCount> fields{};

    // Field by its 1-based number.
    std::int32_t& field(int number) { return fields.at(static_cast<std::size_t>(number - 1)); }
    std::int32_t field(int number) const { return fields.at(static_cast<std::size_t>(number - 1)); }
};

namespace process_field {
inline constexpr int FirstInlet = VELDA_PR_FIRST_INLET;
inline constexpr int FirstOutlet = VELDA_PR_FIRST_OUTLET;
inline constexpr int Parameters = VELDA_PR_PARAMETER_START;
inline constexpr int Operation = VELDA_PR_OPERATION_START;
inline constexpr int States = VELDA_PR_STATE_START;
inline constexpr int Outputs = VELDA_PR_OUTPUT_START;
inline constexpr int ModelCode = VELDA_PR_MODEL_CODE;
}  // namespace process_field

// One real array of the engine with its counter.
struct EngineRealArray {
    std::int32_t count = 0;
    std::vector<double> values;  // values[i - 1] is element i

    // Appends the values after the counter and answers the index of the first
    // one, or 0 when there are none. The array grows when it must; a rebuild
    // during a run appends the same numbers and so overwrites in place.
    std::int32_t Append(std::span<const double> appended);
};

// Where one process's values lie in an engine array, as its registration appended them.
struct ArraySlice {
    std::int32_t first = 0;  // 1-based index of the first value; 0 when there are none
    std::int32_t length = 0;
};

// An entry of the look-up from (unit ID, registration type code) to engine process number,
// with the module that registered it and the slices of the states and outputs it appended.
struct ProcessMapEntry {
    std::int32_t process = 0;
    std::int32_t unitId = 0;
    std::int32_t typeCode = 0;
    // The registering module's place in the pass order, from 1 (0 where no run control set it).
    std::int32_t owner = 0;
    ArraySlice states;
    ArraySlice outputs;
};

// A unit's read in pass 3 that went past its own slice, or a unit whose module has none.
class SliceMisread : public std::out_of_range {
public:
    SliceMisread(UnitId unit, std::string what);
    UnitId unit;
};

// Pass 3: one unit's slice of an engine array, read from its own start.
class SliceReader {
public:
    SliceReader() = default;
    // The slice starts after element `before` of its array; the array's counter, when
    // given, follows what has been read, never back.
    SliceReader(UnitId unit, const char* kind, std::span<const double> values, std::int32_t before = 0,
                std::int32_t* counter = nullptr)
        : values_(values), unit_(unit), kind_(kind), before_(before), counter_(counter)
    {
    }
    // The next n values of the slice; raises SliceMisread when fewer are left.
    std::span<const double> Take(std::int32_t n);
    // The whole slice, however much of it has been taken.
    std::span<const double> All() const noexcept { return values_; }
    std::size_t Taken() const noexcept { return taken_; }
    // Whether the array's counter was set back below what this reader took: the caller
    // counts the arrays afresh, as for the next interval's pass 3 on the same pass.
    bool CountedAfresh() const noexcept
    {
        return counter_ != nullptr && taken_ > 0 && *counter_ < before_ + static_cast<std::int32_t>(taken_);
    }
    std::size_t Length() const noexcept { return values_.size(); }

private:
    std::span<const double> values_;
    std::size_t taken_ = 0;
    UnitId unit_ = 0;
    const char* kind_ = "";
    std::int32_t before_ = 0;
    std::int32_t* counter_ = nullptr;
};

// Pass 3: what the engine handed back for one registered process.
struct UnitResults {
    std::int32_t process = 0;
    SliceReader states;
    SliceReader outputs;
};

struct EngineArrays {
    std::int32_t processCount = 0;
    std::vector<ProcessRecord> processTable;  // processTable[n - 1] is process n
    EngineRealArray parameters;
    EngineRealArray operation;
    EngineRealArray states;
    EngineRealArray outputs;
    std::vector<ProcessMapEntry> processMap;
};

// What run control hands every module in a pass, besides the arrays.
struct EnginePass {
    explicit EnginePass(EngineArrays& engineArrays) : arrays(engineArrays) {}

    EngineArrays& arrays;
    // Hours since the run's start; 0 at the first input time step.
    double elapsedHours = 0;
    std::int32_t intervalsDone = 0;
    // The simulated time at which the operation values in force are taken.
    double simulatedHours = 0;
    // Pass 3: the run time of the states handed back, the end of the interval
    // just integrated (the run's time when the arrays were built, before a call).
    double stateHours = 0;
    // The state set that registration packs: 0 the start of the run, 1 the current state.
    int stateSet = 0;
    // The engine stream number of a link, or 0 with status 32082 when the link has none.
    std::function<std::int32_t(LinkId link, MessageNumber& status)> streamOfLink;
    // The unit whose links are looked up now, and which of its links or fields
    // ("" when the look-up is of a port): the message of a link with no stream names them.
    UnitId unitInHand = 0;
    std::string_view linkInHand;
    // Set by a module's pass 2 (the parameter setter) when the parameters it
    // changed must reach the engine: run control rebuilds the arrays before the call.
    bool rebuildRequested = false;
    // The module in hand: its place in the pass order, from 1 (set by run control;
    // registration records it, pass 3 hands out only that module's units).
    std::int32_t owner = 0;

    // Pass 3: the states and outputs of the module's unit, registered under the type
    // code, as its registration appended them, each read from the slice's own start
    // whatever the units before it read. Raises SliceMisread when the module registered
    // no such process.
    UnitResults& ResultsOf(UnitId unit, ProcessTypeCode typeCode);
    // Pass 3: the slices handed out, one per entry of the process map (process 0 where
    // none was asked for).
    const std::vector<UnitResults>& ResultsHandedOut() const noexcept { return handedOut_; }

private:
    std::vector<UnitResults> handedOut_;  // sized once, so that what ResultsOf hands out stays
};

// Steps 2 to 5 of a unit's registration in pass 1: a new process record with
// the streams of the unit's connection points (0 for link 0), the first indices
// of the values it appends (0 for a kind it has none of), its ModelCode, and an
// entry of the process map. Answers 0, or the look-up's status when a link has
// no stream (the record is then not added).
MessageNumber RegisterUnit(EnginePass& pass, UnitId unitId, ProcessTypeCode registrationCode,
                           std::span<const LinkId> inlets, std::span<const LinkId> outlets, std::int32_t modelCode,
                           std::span<const double> parameters, std::span<const double> states,
                           std::span<const double> outputs);

// The line under the message of a link with no stream: "Unit 'PID 1', input: link 7
// has no stream." (the field left out when empty; "no link is set" for link 0).
std::string MissingStreamPlace(std::string_view unitName, std::string_view field, LinkId link);

// Step 1 of pass 2 for a unit: the process counter moves to the unit's record,
// whose field 8 takes the first index of the values appended (1 when none).
void PackUnitOperation(EnginePass& pass, std::span<const double> operationValues);

}  // namespace velda::frontend
