#pragma once
// The streams as the engine sees them: one record of 93 reals per live stream
// in the order of the stream records, and the map from a stream record to its
// engine stream number through which every unit module finds the stream of a
// link. Packing fills the table from the records before a run; the copy-back
// takes the engine's values into the current values after every interval.

#include "run/flowstream.h"
#include "shell/message_catalogue.h"
#include "units/framework/unit_ids.h"

#include <velda32v5.h>

#include <cstdint>
#include <span>
#include <vector>

namespace velda::frontend {

// Values 1 to 93 of a stream record.
namespace stream_value {
inline constexpr int Length = VELDA_STREAM_RECORD_LENGTH;
inline constexpr int Flow = 1;
inline constexpr int Temperature = 2;
inline constexpr int pH = 3;
inline constexpr int FirstComponent = 4;  // Component(k) is value 3 + k
inline constexpr int FirstCompound = 48;  // Ind(j) is value 47 + j
inline constexpr int FirstAdm = 68;       // ADM(j) is value 67 + j
static_assert(FirstComponent + DeterminandCount == FirstCompound);
static_assert(FirstCompound + CompoundCount == FirstAdm);
static_assert(FirstAdm + AdmCount - 1 == Length);
}  // namespace stream_value

// No engine stream, and no link, in a map entry of a deleted stream.
inline constexpr std::int32_t NoStream = -1;

// Message of a link that has no engine stream.
inline constexpr MessageNumber StreamNotFound = 32082;

// The engine's StreamTable: record n (1-based) is the engine's stream n.
class StreamTable {
public:
    int RecordCount() const noexcept { return static_cast<int>(values_.size()) / stream_value::Length; }
    // Sizes the table to that many records; new records are zero, kept ones keep their values.
    void Resize(int records) { values_.resize(static_cast<std::size_t>(records) * stream_value::Length, 0.0); }
    std::span<double, stream_value::Length> Record(int n);
    std::span<const double, stream_value::Length> Record(int n) const;
    // Value v (1 to 93) of record n.
    double& Value(int n, int v) { return Record(n)[static_cast<std::size_t>(v - 1)]; }
    double Value(int n, int v) const { return Record(n)[static_cast<std::size_t>(v - 1)]; }
    // The first element, as the engine takes the array.
    double* data() noexcept { return values_.data(); }
    const std::vector<double>& values() const noexcept { return values_; }

private:
    std::vector<double> values_;
};

struct LinkStreamEntry {
    std::int32_t stream = NoStream;
    std::int32_t link = NoStream;
    bool operator==(const LinkStreamEntry&) const = default;
};

// One entry per stream record, at the record's position.
class LinkStreamMap {
public:
    // Sizes the map to that many records, every entry (-1, -1).
    void Reset(int records) { entries_.assign(static_cast<std::size_t>(records), LinkStreamEntry{}); }
    void SetEntry(int position, std::int32_t stream, std::int32_t link) { Entry(position) = {stream, link}; }
    int Count() const noexcept { return static_cast<int>(entries_.size()); }
    LinkStreamEntry& Entry(int position) { return entries_.at(static_cast<std::size_t>(position - 1)); }
    const LinkStreamEntry& Entry(int position) const { return entries_.at(static_cast<std::size_t>(position - 1)); }
    // The engine stream of the first entry with that link: 0 and the stream, or
    // 32082 (stream left as it was) when no entry has the link.
    MessageNumber FindStreamOfLink(LinkId link, std::int32_t& stream) const;

private:
    std::vector<LinkStreamEntry> entries_;
};

// Packs the live streams' value set into the table and answers their count.
// Unless rebuilding, the table is first sized to the number of records (when
// there is one) and the map rebuilt; a rebuild during a run keeps both and
// refills the table. Compound values are packed only while compounds are in use.
std::int32_t PackStreams(const Flowstreams& streams, int valueSet, bool compoundsInUse, bool rebuild,
                         StreamTable& table, LinkStreamMap& map);

// Copies record n into the current values of the n-th live stream, with the
// running mean flow over every call; negative soluble phosphate and soluble
// organic phosphate become 0. Compound values only while compounds are in use.
void CopyStreamResults(const StreamTable& table, bool compoundsInUse, Flowstreams& streams);

// The position of the live stream of a link; 0 when no live stream has it.
int FindLiveStream(const Flowstreams& streams, LinkId link);

// The flow of value set 0 or 1 of a link's stream: 0, or 32082 (flow left as
// it was) for a link that no live stream has.
MessageNumber GetLinkFlow(const Flowstreams& streams, LinkId link, int valueSet, float& flow);

// Value set 0 or 1 of a link's stream laid out as the engine's stream record
// (stream_value: element 1 the flow first, at index 0); empty for a link that
// no live stream has.
std::vector<double> LinkStreamRecord(const Flowstreams& streams, LinkId link, int valueSet);

// Property 1 (flow, kg/h), 2 (methane mole fraction) or 3 (calorific value,
// kJ/m³) of the current values of a live gas stream; -1 when no live stream has
// the link or the property is none of these.
double GasStreamProperty(const Flowstreams& streams, LinkId link, int property);

}  // namespace velda::frontend
