#pragma once
// What a unit module touches in the engine arrays during the three engine
// passes of a run, and the few steps that every module's registration repeats.
// Indices in the arrays and in a ProcessRecord are 1-based, as the engine reads
// them: a counter holds the number of elements filled so far, and a module that
// appends n values takes counter + 1 to counter + n.

#include "shell/message_catalogue.h"
#include "velda32v5.h"
#include "units/framework/unit_ids.h"

#include <array>
#include <cstdint>
#include <functional>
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
    // The n values after the counter, advancing it (pass 3 reads back what pass 1 appended).
    std::span<const double> Take(std::int32_t n);
};

// An entry of the look-up from (unit ID, registration type code) to engine process number.
struct ProcessMapEntry {
    std::int32_t process = 0;
    std::int32_t unitId = 0;
    std::int32_t typeCode = 0;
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
