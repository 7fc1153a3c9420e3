#pragma once
// The open works' flowsheet in memory: its processes (symbols), links, link
// nodes and link segments. Every list counts from 1 and keeps a blank entry at
// position 0, so that a look-up that finds nothing can still be indexed. An
// entry deleted in the editor keeps its place and its ID, with its deleted
// flag set, until the works is read again: it can be undeleted, and its ID is
// not handed out again meanwhile.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend {

// Connector numbers: 1-3 are a process's inlets 1-3, 4-6 its outlets 1-3.
constexpr int kFirstOutletConnector = 4;

// The medium a link carries.
namespace stream_kind {
constexpr std::int16_t Liquid = 0;
constexpr std::int16_t Gas = 1;
constexpr std::int16_t Rainfall = 2;
}  // namespace stream_kind

struct FlowsheetProcess {
    std::int16_t id = 0;
    std::int16_t typeCode = 0;
    std::int16_t model = 0;
    std::int16_t numberOfStages = 0;
    std::int16_t pictureNumber = 0;
    // The unit's ID within its unit module.
    std::int16_t index = 0;
    std::string name;
    float x = 0;
    float y = 0;
    // -1 means that the label sits under the symbol.
    float labelX = -1;
    float labelY = -1;
    bool showLabel = false;
    std::string labelFont;
    std::int16_t fontSize = 0;
    bool fontBold = false;
    bool fontItalic = false;
    bool deleted = false;
    std::array<std::int16_t, 3> inNodeId{};
    std::array<std::int16_t, 3> outNodeId{};

    bool operator==(const FlowsheetProcess&) const = default;
};

// The link fields of a stream record; the stream code keeps the stream's
// settings and results beside them.
struct FlowstreamLink {
    std::int16_t id = 0;
    std::string name;
    std::int16_t fromProcessId = 0;
    std::int16_t fromProcessOutlet = 0;
    std::int16_t toProcessId = 0;
    std::int16_t toProcessInlet = 0;
    std::int16_t streamType = stream_kind::Liquid;
    bool deleted = false;

    bool operator==(const FlowstreamLink&) const = default;
};

struct LinkNode {
    std::int16_t id = 0;
    std::int16_t linkId = 0;
    float x = 0;
    float y = 0;
    std::int16_t inSegmentId = 0;
    std::int16_t outSegmentId = 0;
    bool deleted = false;

    bool operator==(const LinkNode&) const = default;
};

struct LinkSegment {
    std::int16_t id = 0;
    std::int16_t linkId = 0;
    std::int32_t colour = 0;
    // 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot.
    std::int16_t lineStyle = 1;
    // 1-4: drawn 1, 2, 4 or 8 wide.
    std::int16_t thickness = 1;
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    bool deleted = false;
    // The number of the drawn line that shows the segment.
    int lineNumber = 0;

    bool operator==(const LinkSegment&) const = default;
};

// A list with positions from 1 and a blank entry at position 0.
template <typename Entry>
class PositionList {
public:
    PositionList() : entries_(1) {}

    int count() const noexcept { return static_cast<int>(entries_.size()) - 1; }
    bool empty() const noexcept { return count() == 0; }
    void clear() { entries_.assign(1, Entry{}); }
    // Appends the entry and answers its position.
    int append(Entry entry)
    {
        entries_.push_back(std::move(entry));
        return count();
    }

    // Positions 0 to count(); 0 is the blank entry.
    Entry& operator[](int position) { return entries_.at(static_cast<std::size_t>(position)); }
    const Entry& operator[](int position) const { return entries_.at(static_cast<std::size_t>(position)); }

    // The entries at positions 1 to count().
    auto begin() { return entries_.begin() + 1; }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin() + 1; }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

struct Flowsheet {
    PositionList<FlowsheetProcess> processes;
    PositionList<FlowstreamLink> links;
    PositionList<LinkNode> nodes;
    PositionList<LinkSegment> segments;

    void clear();

    // Position of the process with that ID; 0 when none has it.
    int FindProcessIndex(std::int16_t processId) const;
    // Position of the first entry with that ID; 0 (the blank entry) when none
    // has it, so that a miss never reaches the last record.
    int FindLinkIndex(std::int16_t linkId) const;
    int FindNodeIndex(std::int16_t nodeId) const;
    int FindSegmentIndex(std::int16_t segmentId) const;
    // The positions of the live nodes where the segment starts (the node whose
    // OutSegmentID it is) and ends (InSegmentID); later matches win, and an
    // end that no live node matches keeps the value it came in with.
    void FindSegmentEnds(std::int16_t segmentId, int& startPosition, int& endPosition) const;

    // The lowest ID from 1 that no entry has; deleted entries count as used.
    std::int16_t NextFreeProcessId() const;
    std::int16_t NextFreeLinkId() const;
    std::int16_t NextFreeNodeId() const;
    std::int16_t NextFreeSegmentId() const;
    // The lowest Index from 1 that no process of exactly that type code has.
    std::int16_t NextFreeUnitIndex(std::int16_t typeCode) const;
};

// A segment's ArrowHead column: line style × 8 + thickness code.
std::int16_t ArrowHeadOf(const LinkSegment& segment);
// Splits a stored ArrowHead; a stored style of 0 reads as 1 (solid).
void SplitArrowHead(std::int32_t arrowHead, std::int16_t& lineStyle, std::int16_t& thickness);
// The drawn width of a thickness code: 2 to the power (code - 1), rounded.
int LineWidthOf(std::int16_t thickness);

// How a stream is shown wherever a user picks one or a window is titled by one:
// by its name, and where that is still the name every new stream gets
// ("stream 3"), by what it joins as well ("stream 3 (Crude to Lane 1)"; "open
// end" for a side linked to no live process), so that the streams can be told
// apart. A stream the user has named keeps its own name alone; so does a
// default-named one that joins nothing. The stored name is never changed.
std::string StreamChoiceText(const Flowsheet& flowsheet, const FlowstreamLink& link);
std::string StreamChoiceText(const PositionList<FlowsheetProcess>& processes, const FlowstreamLink& link);

}  // namespace velda::frontend
