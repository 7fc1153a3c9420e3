/*
 * Keeps the stream records of the open works and passes them to the free functions that reset,
 * pack, copy back and list them. Settings are fetched from the services at each call, so a change
 * of units or compounds counts from the next call. PackStreams has to run before
 * CopyStreamResults, which reads the table by the same numbering.
 */
#include "run/stream_module.h"

namespace velda::frontend {

void FLOWSTRM::AdoptLinks(const PositionList<FlowstreamLink>& links)
{
    // Matching is by position, not link ID: with 5 records and 3 links, records 1 to 3 keep their
    // run data.
    Flowstreams adopted;
    for (int i = 1; i <= links.count(); ++i) {
        Flowstream stream = i <= streams_.count() ? streams_[i] : Flowstream{};
        stream.link = links[i];
        adopted.append(std::move(stream));
    }
    streams_ = std::move(adopted);
}

StreamDefaults FLOWSTRM::Defaults() const
{
    StreamDefaults defaults;
    defaults.ambientTemperature = Wired(services_.ambientTemperature, "ambientTemperature")();
    defaults.codBasis = Wired(services_.codBasis, "codBasis")();
    defaults.usUnits = Wired(services_.usUnits, "usUnits")();
    defaults.compoundsInUse = Wired(services_.compoundsInUse, "compoundsInUse")();
    return defaults;
}

// The member hides the free function of the same name, hence the qualified call.
void FLOWSTRM::ResetStream(int position) { velda::frontend::ResetStream(streams_[position], Defaults()); }

void FLOWSTRM::ResetRunData()
{
    const StreamDefaults defaults = Defaults();
    for (Flowstream& stream : streams_)
        velda::frontend::ResetStream(stream, defaults);
}

std::int32_t FLOWSTRM::PackStreams(StreamTable& table, bool rebuild)
{
    return velda::frontend::PackStreams(streams_, PackValueSet, Wired(services_.compoundsInUse, "compoundsInUse")(),
                                        rebuild, table, map_);
}

void FLOWSTRM::CopyStreamResults(const StreamTable& table)
{
    velda::frontend::CopyStreamResults(table, Wired(services_.compoundsInUse, "compoundsInUse")(), streams_);
}

int FLOWSTRM::InitialiseDialogs()
{
    StreamItemSettings settings;
    settings.language = Wired(services_.language, "language")();
    settings.codBasis = Wired(services_.codBasis, "codBasis")();
    settings.usUnits = Wired(services_.usUnits, "usUnits")();
    settings.compoundsInUse = Wired(services_.compoundsInUse, "compoundsInUse")();
    // The name service is demanded only while compounds are in use; otherwise it may stay unwired.
    if (settings.compoundsInUse)
        settings.compoundName = Wired(services_.compoundName, "compoundName");
    settings.readDialogItems = Wired(services_.readDialogItems, "readDialogItems");
    return InitialiseStreamItems(items_, settings);
}

}  // namespace velda::frontend
