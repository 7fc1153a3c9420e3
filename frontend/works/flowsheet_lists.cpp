/*
 * Looks up entries of the in-memory flowsheet lists, picks free numbers, packs line styles for
 * storage and words the caption of a stream. The Find...Index and NextFree... methods only hand a
 * small lambda to one of two templates, so the rule for a miss and the rule for a free number each
 * stand in one place. Both templates take deleted entries into account, whereas FindSegmentEnds
 * passes over deleted nodes and the stream caption over deleted processes.
 */
#include "works/flowsheet_lists.h"

#include <cmath>
#include <limits>

namespace velda::frontend {

namespace {

// Searches in list order, so where two entries share a key the lower position wins.
template <typename Entry, typename Key>
int FirstPositionOr(const PositionList<Entry>& list, Key key, int none)
{
    for (int position = 1; position <= list.count(); ++position)
        if (key(list[position]))
            return position;
    return none;
}

// The lowest value from 1 that no entry carries; 0 when every 16-bit value is taken.
template <typename Entry, typename Value>
std::int16_t LowestFree(const PositionList<Entry>& list, Value value)
{
    // Among n entries at least one of the numbers 1 to n + 1 is free, so flags for 0 to n + 1 are
    // enough. IDs 1, 2 and 4 make five flags and give 3; an empty list gives 1.
    std::vector<bool> used(static_cast<std::size_t>(list.count()) + 2, false);
    for (const Entry& entry : list) {
        const int v = value(entry);
        // Zero, negative and larger values cannot change the answer, and the test keeps them from
        // indexing outside the flags.
        if (v >= 1 && v < static_cast<int>(used.size()))
            used[static_cast<std::size_t>(v)] = true;
    }
    for (std::size_t candidate = 1; candidate < used.size(); ++candidate)
        if (!used[candidate])
            return candidate <= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())
                       ? static_cast<std::int16_t>(candidate)
                       : 0;
    return 0;
}

}  // namespace

void Flowsheet::clear()
{
    processes.clear();
    links.clear();
    nodes.clear();
    segments.clear();
}

int Flowsheet::FindProcessIndex(std::int16_t processId) const
{
    return FirstPositionOr(
        processes, [processId](const FlowsheetProcess& p) { return p.id == processId; }, 0);
}

int Flowsheet::FindLinkIndex(std::int16_t linkId) const
{
    return FirstPositionOr(
        links, [linkId](const FlowstreamLink& l) { return l.id == linkId; }, 0);
}

int Flowsheet::FindNodeIndex(std::int16_t nodeId) const
{
    return FirstPositionOr(
        nodes, [nodeId](const LinkNode& n) { return n.id == nodeId; }, 0);
}

int Flowsheet::FindSegmentIndex(std::int16_t segmentId) const
{
    return FirstPositionOr(
        segments, [segmentId](const LinkSegment& s) { return s.id == segmentId; }, 0);
}

void Flowsheet::FindSegmentEnds(std::int16_t segmentId, int& startPosition, int& endPosition) const
{
    for (int position = 1; position <= nodes.count(); ++position) {
        // A deleted node keeps its segment IDs, but ends nothing any more.
        if (nodes[position].deleted)
            continue;
        // One node can end the segment in inSegmentId and start the one in outSegmentId, so the
        // two tests are independent.
        if (nodes[position].outSegmentId == segmentId)
            startPosition = position;
        if (nodes[position].inSegmentId == segmentId)
            endPosition = position;
    }
}

std::int16_t Flowsheet::NextFreeProcessId() const
{
    return LowestFree(processes, [](const FlowsheetProcess& p) { return p.id; });
}

std::int16_t Flowsheet::NextFreeLinkId() const
{
    return LowestFree(links, [](const FlowstreamLink& l) { return l.id; });
}

std::int16_t Flowsheet::NextFreeNodeId() const
{
    return LowestFree(nodes, [](const LinkNode& n) { return n.id; });
}

std::int16_t Flowsheet::NextFreeSegmentId() const
{
    return LowestFree(segments, [](const LinkSegment& s) { return s.id; });
}

std::int16_t Flowsheet::NextFreeUnitIndex(std::int16_t typeCode) const
{
    // Processes of other types report 0, which LowestFree passes over, so every type code has its
    // own numbering.
    return LowestFree(processes,
                      [typeCode](const FlowsheetProcess& p) { return p.typeCode == typeCode ? p.index : 0; });
}

std::int16_t ArrowHeadOf(const LinkSegment& segment)
{
    // Dash (2) with thickness 3 packs to 2 * 8 + 3 = 19. A thickness of 8 or more would spill into
    // the style when split again.
    return static_cast<std::int16_t>(segment.lineStyle * 8 + segment.thickness);
}

void SplitArrowHead(std::int32_t arrowHead, std::int16_t& lineStyle, std::int16_t& thickness)
{
    lineStyle = static_cast<std::int16_t>(arrowHead / 8);
    // A stored 3 splits into style 0 and thickness 3; with the style raised to 1, ArrowHeadOf
    // later gives 11.
    if (lineStyle == 0)
        lineStyle = 1;
    thickness = static_cast<std::int16_t>(arrowHead % 8);
}

int LineWidthOf(std::int16_t thickness) { return static_cast<int>(std::nearbyint(std::pow(2.0, thickness - 1))); }

std::string StreamChoiceText(const Flowsheet& flowsheet, const FlowstreamLink& link)
{
    return StreamChoiceText(flowsheet.processes, link);
}

std::string StreamChoiceText(const PositionList<FlowsheetProcess>& processes, const FlowstreamLink& link)
{
    const std::string& name = link.name;
    const std::size_t start = name.find_first_not_of(' ');
    const std::size_t end = name.find_last_not_of(' ');
    const std::string trimmed = start == std::string::npos ? std::string() : name.substr(start, end - start + 1);
    // The text after the prefix must be the link's own ID: "stream 3" on link 5 counts as a name
    // the user chose.
    std::string number =
        trimmed.size() > 7 && trimmed.compare(0, 7, "stream ") == 0 ? trimmed.substr(7) : std::string();
    number.erase(0, number.find_first_not_of(' '));
    if (number != std::to_string(link.id))
        return name;
    // FindProcessIndex would also answer with a deleted process, hence the separate search. A live
    // process with an empty name shows as an open end too.
    const auto nameOf = [&processes](std::int16_t id) -> std::string {
        for (const FlowsheetProcess& p : processes)
            if (p.id == id && !p.deleted)
                return p.name;
        return {};
    };
    const std::string from = nameOf(link.fromProcessId), to = nameOf(link.toProcessId);
    if (from.empty() && to.empty())
        return name;
    return trimmed + " (" + (from.empty() ? std::string("open end") : from) + " to " +
           (to.empty() ? std::string("open end") : to) + ")";
}

}  // namespace velda::frontend
