#pragma once
// The dispatchers that bring the data of every unit module, influent and
// stream from the works database into memory, back to their defaults, and
// store and remove them: READ and WRITE. They know no table themselves; they
// call each registered module's roles in the fixed orders of their dispatch
// tables (a module not built yet is absent and skipped).
//
// Every dispatcher stops at the first role that fails and hands up the number
// of its table for that module. A failed read leaves no module half-loaded: a
// works whose units cannot all be read is left with no units at all, and a run
// whose data cannot all be read leaves every unit at its default run data. The
// writers and deleters run inside a savepoint of their own, nested in the
// caller's transaction when there is one, so a failure removes everything they
// had written or deleted before the caller's own rollback.

#include "shell/message_catalogue.h"
#include "units/framework/unit_ids.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velda::frontend {

struct DispatchOutcome {
    MessageNumber number = 0;  // 0 for success
    std::string module;        // the module (or other entry) whose role failed
    std::string role;
    // The failing module's kind label, so a number several kinds share shows its own text.
    std::string kind;
    std::int16_t line = 0;    // the line of the dispatch table, where the dispatcher numbers its calls
    int errorNumber = 0;      // when the role raised: the error's own number
    std::string description;  // and its description
    int databaseCode = 0;     // when the database raised it: SQLite's extended result code

    bool ok() const noexcept { return number == 0; }
};

class READ {
public:
    READ(UnitModuleRegistry& registry, UnitServices services) : registry_(registry), services_(std::move(services)) {}

    // Loads the definitions of every unit of the works and gives them their
    // default run data; the influents are read and the streams reset.
    DispatchOutcome ReadWorksModelData(WorksId works);
    // Loads the run data of the works and run. The end-state flag reads each
    // unit's end-of-run state as its start state; the shift flag moves every
    // schedule back by the offset (hours from the source run's start to the new
    // run's); the stream-graph flag clears each stream's in-simulation graph setting.
    DispatchOutcome ReadRunModelData(WorksId works, RunId run, bool endState, float offset, bool shift,
                                     bool streamGraph);
    // The end state of a finished run becomes the start state of the units (a
    // warm start, after ReadRunModelData on the same run). The offset is not used.
    DispatchOutcome ReadEndStateModelData(WorksId works, RunId run, float offset);
    // Every unit, influent and stream gets its default run data for a new run.
    // The works and run are not used: the resets act on what is in memory.
    DispatchOutcome giInitialiseRunData(WorksId works, RunId run);

private:
    void EmptyAllModules();
    void ResetAllRunData();

    UnitModuleRegistry& registry_;
    UnitServices services_;
};

class WRITE {
public:
    WRITE(UnitModuleRegistry& registry, UnitServices services) : registry_(registry), services_(std::move(services)) {}

    // Stores the definitions of the units of every module that has units, then the influents.
    DispatchOutcome WriteWorksModelData(WorksId works);
    // Stores the run data of the open works and run; nothing while the
    // co-simulation interface has asked that runs are not stored.
    DispatchOutcome WriteRunModelData(WorksId works, RunId run);
    // Removes every row of the works from the tables of every module, whether or
    // not it has units in memory, and of the ambient data, tariffs, influents and streams.
    DispatchOutcome DeleteWorksModelData(WorksId works);
    // Removes every row of one run; on failure shows which line failed, and
    // every row of the run stays.
    DispatchOutcome DeleteRunModelData(WorksId works, RunId run);

private:
    UnitModuleRegistry& registry_;
    UnitServices services_;
};

// The text of the box that WRITE.DeleteRunModelData shows when a deleter fails.
std::string DeleteRunErrorText(const DispatchOutcome& failure);
// The text that READ.giInitialiseRunData shows in debug mode when a reset raises.
std::string InitialiseRunDataErrorText(const DispatchOutcome& failure);

}  // namespace velda::frontend
