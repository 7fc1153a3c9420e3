#pragma once
// FLOWSTRM: the stream records of the open works, one per link, with their run
// tables (FlowstreamInitial and FlowstreamReport), the stream table and map
// that the engine passes use, and the names and item lists of the stream
// dialogs.

#include "run/flowstream.h"
#include "run/stream_items.h"
#include "run/stream_packing.h"
#include "run/stream_services.h"
#include "shell/message_catalogue.h"
#include "units/framework/unit_ids.h"

namespace velda::frontend {

// Messages of the stream tables.
inline constexpr MessageNumber StreamWarmStartRowMissing = 32315;
inline constexpr MessageNumber StreamRunDataNotDeleted = 32318;
inline constexpr MessageNumber StreamRunDataNotRead = 32320;

class FLOWSTRM {
public:
    explicit FLOWSTRM(StreamServices services) : services_(std::move(services)) {}

    Flowstreams& Streams() noexcept { return streams_; }
    const Flowstreams& Streams() const noexcept { return streams_; }

    // Takes the flowsheet's links: the record at each position takes that link's
    // fields and keeps its run data; records for new positions start empty (the
    // works reader's state until a run is reset or read), records past the last
    // link go.
    void AdoptLinks(const PositionList<FlowstreamLink>& links);

    // The defaults of a new run for one stream (position 1 to count), and for all.
    void ResetStream(int position);
    void ResetRunData();

    // Loads both value sets and the reporting settings of every live stream from
    // the run's rows, and opens the in-simulation graphs of an unfinished run
    // (none when suppressGraphs). 0, or 32320 when a table cannot be read: a
    // failure before the optional compound and ADM columns also shows the
    // failure itself; what was read before it stays.
    MessageNumber ReadRunData(WorksId works, RunId run, bool suppressGraphs);
    // Loads the end values of the source run into the initial values of every
    // live stream, with the source run's reporting settings; a stream without
    // end values gets message 32315 and the defaults. 0, or 32320 as above.
    MessageNumber ReadWarmStartData(WorksId works, RunId sourceRun, bool suppressGraphs);
    // Replaces the run's rows by two value rows and one reporting row per live
    // stream, in one transaction (a savepoint of the caller's); a failure raises
    // and leaves the tables as they were.
    void WriteRunData(WorksId works, RunId run);
    // Delete the run's rows, or every run's rows of the works, of both tables;
    // failures raise and the caller reports them under 32318.
    void DeleteRunData(WorksId works, RunId run);
    void DeleteWorksData(WorksId works);

    // The engine's view of the streams.
    std::int32_t PackStreams(StreamTable& table, bool rebuild);
    void CopyStreamResults(const StreamTable& table);
    MessageNumber FindStreamOfLink(LinkId link, std::int32_t& stream) const
    {
        return map_.FindStreamOfLink(link, stream);
    }
    MessageNumber GetLinkFlow(LinkId link, int valueSet, float& flow) const
    {
        return velda::frontend::GetLinkFlow(streams_, link, valueSet, flow);
    }
    // The current value set of a link's stream as the engine's stream record; empty without a live stream.
    std::vector<double> LinkValues(LinkId link) const
    {
        return velda::frontend::LinkStreamRecord(streams_, link, CurrentValues);
    }
    double GasStreamProperty(LinkId link, int property) const
    {
        return velda::frontend::GasStreamProperty(streams_, link, property);
    }
    const LinkStreamMap& Map() const noexcept { return map_; }
    // The value set that packing takes: 0 at the start of a run, 1 at a rebuild during it.
    std::int16_t PackValueSet = InitialValues;

    // Builds the names and item lists for the language, units, basis and
    // compounds in force; see InitialiseStreamItems.
    int InitialiseDialogs();
    const StreamItems& Items() const noexcept { return items_; }
    StreamItems& Items() noexcept { return items_; }

private:
    MessageNumber ReadStreams(WorksId works, RunId run, bool suppressGraphs, bool warmStart);
    StreamDefaults Defaults() const;

    StreamServices services_;
    Flowstreams streams_;
    LinkStreamMap map_;
    StreamItems items_;
};

}  // namespace velda::frontend
