/*
 * Binds the service functions of the engine passes to the influents, the industry and the
 * flowsheet. The first two are captured by reference and must outlive the returned services; the
 * flowsheet is fetched through its function at every look-up.
 */
#include "run/engine_wiring.h"

#include "works/industry.h"
#include "influent/influent.h"
#include "shell/velda_error.h"
#include "works/flowsheet_lists.h"

namespace velda::frontend {

EnginePassServices EngineServicesOf(const INFLUENT& influents, const Industry& industry,
                                    std::function<const Flowsheet&()> flowsheet, EnginePassServices coupling)
{
    EnginePassServices services = std::move(coupling);
    services.packFeeds = [&influents](FeedArrays& feeds, std::string& detail) -> MessageNumber {
        // The passes work with statuses, so a VeldaError is turned into its number and its text.
        // The feeds are assigned after packing has returned, so a throw from the packing leaves
        // them as they were.
        try {
            FeedPacking packed = influents.PackFeeds();
            feeds.feedCount = packed.feedCount;
            feeds.feedTable = std::move(packed.feedTable);
            feeds.influentData = std::move(packed.influentData);
            feeds.bends = std::move(packed.bends);
            return 0;
        } catch (const VeldaError& error) {
            detail = error.description();
            return error.number();
        }
    };
    services.packCompoundControls = [&industry](std::span<double> realControl) {
        industry.PackControlVector(realControl);
    };
    services.flowsheetProcess = [flowsheet = std::move(flowsheet)](
                                    std::int32_t processId) -> std::optional<std::pair<UnitId, ProcessTypeCode>> {
        const Flowsheet& f = flowsheet();
        // A deleted process is passed over even when its ID matches.
        for (const FlowsheetProcess& process : f.processes)
            if (!process.deleted && process.id == processId)
                return std::make_pair(process.index, process.typeCode);
        return std::nullopt;
    };
    return services;
}

}  // namespace velda::frontend
