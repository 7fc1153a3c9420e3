/*
 * Flattens the live streams into rows of doubles for the engine and takes the engine's rows back
 * into the current values. Neither direction stores a row number in the record: both count live
 * streams in record order, so no stream may be added, deleted or moved between packing and copying
 * back. Link lookups either go through the map made at packing or search the records themselves
 * for a live stream.
 */
#include "run/stream_packing.h"

#include <stdexcept>

namespace velda::frontend {

namespace {

std::size_t Offset(int n, int records)
{
    // The accessors add this offset to a raw pointer, so the range check here is the one that
    // stops access outside the table. Record 3 of 93 values starts at index 2 * 93 = 186.
    if (n < 1 || n > records)
        throw std::out_of_range("stream record " + std::to_string(n) + " of " + std::to_string(records));
    return static_cast<std::size_t>(n - 1) * stream_value::Length;
}

}  // namespace

std::span<double, stream_value::Length> StreamTable::Record(int n)
{
    return std::span<double, stream_value::Length>(values_.data() + Offset(n, RecordCount()), stream_value::Length);
}

std::span<const double, stream_value::Length> StreamTable::Record(int n) const
{
    return std::span<const double, stream_value::Length>(values_.data() + Offset(n, RecordCount()),
                                                         stream_value::Length);
}

MessageNumber LinkStreamMap::FindStreamOfLink(LinkId link, std::int32_t& stream) const
{
    // Entries of deleted streams hold -1 for both numbers; testing the stream as well keeps a
    // search for link -1 from matching them.
    for (const LinkStreamEntry& entry : entries_)
        if (entry.link == link && entry.stream != NoStream) {
            stream = entry.stream;
            return 0;
        }
    return StreamNotFound;
}

std::int32_t PackStreams(const Flowstreams& streams, int valueSet, bool compoundsInUse, bool rebuild,
                         StreamTable& table, LinkStreamMap& map)
{
    std::int32_t count = 0;
    if (!rebuild) {
        // The size follows the record count, deleted ones included, so the live streams fit.
        // Without any records the table keeps its former size.
        if (streams.count() > 0)
            table.Resize(streams.count());
        map.Reset(streams.count());
    }
    for (int i = 1; i <= streams.count(); ++i) {
        const Flowstream& stream = streams[i];
        if (!stream.Live())
            continue;
        // Engine numbers have no gaps: with record 2 of 4 deleted, records 1, 3 and 4 become
        // streams 1, 2 and 3, and map entry 2 stays (-1, -1).
        const std::int32_t n = ++count;
        if (!rebuild)
            map.SetEntry(i, n, stream.ID());
        // A value set outside the array throws here instead of packing foreign memory.
        const StreamValues& values = stream.Values.at(static_cast<std::size_t>(valueSet));
        table.Value(n, stream_value::Flow) = values.Flow;
        table.Value(n, stream_value::Temperature) = values.Temperature;
        table.Value(n, stream_value::pH) = values.pH;
        for (int k = 1; k <= DeterminandCount; ++k)
            table.Value(n, stream_value::FirstComponent + k - 1) = values.Component[k];
        // Without compounds their columns are left as they are, not closed up, so the ADM values
        // start at the same place either way.
        if (compoundsInUse)
            for (int j = 1; j <= CompoundCount; ++j)
                table.Value(n, stream_value::FirstCompound + j - 1) = values.Ind[j];
        for (int j = 1; j <= AdmCount; ++j)
            table.Value(n, stream_value::FirstAdm + j - 1) = values.ADM[j];
    }
    return count;
}

void CopyStreamResults(const StreamTable& table, bool compoundsInUse, Flowstreams& streams)
{
    // Counts as PackStreams does, so that n is the row this stream was packed into.
    int n = 0;
    for (Flowstream& stream : streams) {
        if (!stream.Live())
            continue;
        ++n;
        StreamValues& values = stream.Values[CurrentValues];
        values.Flow = static_cast<float>(table.Value(n, stream_value::Flow));
        // The count before this call weights the old mean: a mean of 10 over 2 calls and a new
        // flow of 16 give (2 * 10 + 16) / 3 = 12. At count 0 the mean is the flow itself. The flow
        // must be stored first and the count raised last.
        const double c = values.MeanFlowCount;
        values.MeanFlow = (c * values.MeanFlow + values.Flow) / (c + 1);
        ++values.MeanFlowCount;
        values.Temperature = static_cast<float>(table.Value(n, stream_value::Temperature));
        values.pH = static_cast<float>(table.Value(n, stream_value::pH));
        for (int k = 1; k <= DeterminandCount; ++k) {
            // For the two phosphates a NaN also becomes 0, since !(value > 0) holds for it; the
            // other determinands are stored as they come.
            float value = static_cast<float>(table.Value(n, stream_value::FirstComponent + k - 1));
            // The phosphate determinands cannot be negative; the engine's small undershoots are cut off.
            if ((k == determinand::SolPO4 || k == determinand::sorgpo4) && !(value > 0))
                value = 0;
            values.Component[k] = value;
        }
        if (compoundsInUse)
            for (int j = 1; j <= CompoundCount; ++j)
                values.Ind[j] = static_cast<float>(table.Value(n, stream_value::FirstCompound + j - 1));
        for (int j = 1; j <= AdmCount; ++j)
            values.ADM[j] = static_cast<float>(table.Value(n, stream_value::FirstAdm + j - 1));
    }
}

int FindLiveStream(const Flowstreams& streams, LinkId link)
{
    // Positions start at 1, which leaves 0 free to mean that nothing was found. If several live
    // streams carry the link, the first wins.
    for (int i = 1; i <= streams.count(); ++i)
        if (streams[i].Live() && streams[i].ID() == link)
            return i;
    return 0;
}

MessageNumber GetLinkFlow(const Flowstreams& streams, LinkId link, int valueSet, float& flow)
{
    const int i = FindLiveStream(streams, link);
    if (i == 0)
        return StreamNotFound;
    flow = streams[i].Values.at(static_cast<std::size_t>(valueSet)).Flow;
    return 0;
}

std::vector<double> LinkStreamRecord(const Flowstreams& streams, LinkId link, int valueSet)
{
    const int i = FindLiveStream(streams, link);
    if (i == 0)
        return {};
    const StreamValues& values = streams[i].Values.at(static_cast<std::size_t>(valueSet));
    std::vector<double> record(stream_value::Length, 0.0);
    // Turns the 1-based value number into an index: pH, value 3, goes to index 2.
    auto at = [&record](int v) -> double& { return record[static_cast<std::size_t>(v - 1)]; };
    at(stream_value::Flow) = values.Flow;
    at(stream_value::Temperature) = values.Temperature;
    at(stream_value::pH) = values.pH;
    for (int k = 1; k <= DeterminandCount; ++k)
        at(stream_value::FirstComponent + k - 1) = values.Component[k];
    // Unlike in PackStreams, compound values are copied whether or not compounds are in use.
    for (int j = 1; j <= CompoundCount; ++j)
        at(stream_value::FirstCompound + j - 1) = values.Ind[j];
    for (int j = 1; j <= AdmCount; ++j)
        at(stream_value::FirstAdm + j - 1) = values.ADM[j];
    return record;
}

double GasStreamProperty(const Flowstreams& streams, LinkId link, int property)
{
    const int i = FindLiveStream(streams, link);
    // -1 marks an unanswerable question and so stays distinct from 0, the answer for a gas without
    // methane.
    if (i == 0 || property < 1 || property > 3)
        return -1;
    const StreamValues& values = streams[i].Values[CurrentValues];
    if (property == 1)
        return values.Flow;
    auto c = [&values](int k) { return static_cast<double>(values.Component[k]); };
    // Kilomoles per kilogram of gas, each gas by its own molar mass (nitrogen
    // N2 28, oxygen 32, carbon dioxide 44, methane 16, sulphur dioxide 64,
    // water 18, hydrogen 2); ash (7) is not a gas and is not counted.
    const double moles = c(1) / 28 + c(2) / 32 + c(3) / 44 + c(4) / 16 + c(5) / 64 + c(6) / 18 + c(8) / 2;
    if (property == 2) {
        // With 0.16 kg of methane and 0.44 kg of carbon dioxide, each gives 0.01 kmol, so the
        // fraction is 0.01 / 0.02 = 0.5. The test on moles avoids a division by zero.
        const double methane = c(4) / 16;
        return methane > 0 && moles > 0 ? methane / moles : 0;
    }
    // The heat is the methane's: 50000 kJ/kg of methane over 22.414 m3 per kilomole.
    const double methaneFlow = c(4) * values.Flow;
    return methaneFlow > 0 && moles > 0 ? 50000 * methaneFlow / (22.414 * moles) : 0;
}

}  // namespace velda::frontend
