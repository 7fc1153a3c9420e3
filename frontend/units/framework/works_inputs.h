#pragma once
// The works-wide inputs that the dispatchers read, write and delete beside the
// unit modules: the influent list and the streams (each built by its own
// subsystem, and absent until then), and the industrial components, ambient
// data, tariffs and combined-digester list, reached through hooks that do
// nothing until their subsystems plug in. Roles without a result raise on failure.

#include "shell/message_catalogue.h"
#include "units/framework/unit_ids.h"

#include <cstdint>
#include <functional>

namespace velda::frontend {

class InfluentList {
public:
    virtual ~InfluentList() = default;
    // Entries of the list, deleted influents included.
    virtual std::int32_t Count() const = 0;
    virtual void ClearUnits() = 0;
    // Stores the link as the influent's outlet unless it is -1; nothing for an unknown influent.
    virtual void SetLinks(UnitId influent, LinkId outlet) = 0;
    virtual MessageNumber ReadUnits(WorksId works) = 0;
    virtual void WriteUnits(WorksId works) = 0;
    virtual MessageNumber ResetRunData() = 0;
    virtual MessageNumber ReadRunData(WorksId works, RunId run) = 0;
    virtual void WriteRunData(WorksId works, RunId run) = 0;
    virtual void DeleteWorksData(WorksId works) = 0;
    virtual void DeleteRunData(WorksId works, RunId run) = 0;
};

class StreamList {
public:
    virtual ~StreamList() = default;
    // One stream per link of the open works.
    virtual std::int32_t Count() const = 0;
    virtual void ResetRunData() = 0;
    // With the stream-graph flag each stream's in-simulation graph setting is cleared instead of read.
    virtual MessageNumber ReadInitialTables(WorksId works, RunId run, bool streamGraph) = 0;
    virtual MessageNumber ReadEndState(WorksId works, RunId run, bool streamGraph) = 0;
    virtual void WriteRunData(WorksId works, RunId run) = 0;
    virtual void DeleteWorksData(WorksId works) = 0;
    virtual void DeleteRunData(WorksId works, RunId run) = 0;
};

struct WorksWideData {
    // Empties the list of combined digesters before the digester modules read their units.
    std::function<void()> clearCombinedDigesters = [] {};
    // Passes an inlet and outlet link to the digester module of the combined-digester entry.
    std::function<void(UnitId, LinkId inlet, LinkId outlet)> setCombinedDigesterLinks = [](UnitId, LinkId, LinkId) {};
    std::function<void(RunId)> readIndustryRunData = [](RunId) {};
    std::function<void(WorksId, RunId)> readAmbientRunData = [](WorksId, RunId) {};
    std::function<void(WorksId, RunId)> readTariffs = [](WorksId, RunId) {};
    std::function<void(RunId)> writeIndustryRunData = [](RunId) {};
    std::function<void(WorksId, RunId)> writeAmbientRunData = [](WorksId, RunId) {};
    std::function<void(WorksId, RunId)> writeTariffs = [](WorksId, RunId) {};
    std::function<void(WorksId)> deleteAmbientWorksData = [](WorksId) {};
    std::function<void(WorksId)> deleteTariffsWorksData = [](WorksId) {};
    std::function<void(WorksId, RunId)> deleteAmbientRunData = [](WorksId, RunId) {};
    std::function<void(WorksId, RunId)> deleteTariffsRunData = [](WorksId, RunId) {};
    // True while the co-simulation interface has asked that runs are not stored.
    std::function<bool()> noSave = [] { return false; };
};

}  // namespace velda::frontend
