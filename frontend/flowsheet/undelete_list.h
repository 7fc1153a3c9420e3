#pragma once
// What Delete removed with each deleted process, last in, first out, so that
// Undelete brings the processes back in reverse order with their links and
// their labels.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace velda::frontend {

// A link that left the process and went with it: its position, the outlet and
// the node at it, where its far end was attached (process ID 0: a free end),
// and the nodes and segments (positions) that went with it.
struct DeletedLink {
    int link = 0;
    std::int16_t outlet = 0;
    std::int16_t outNodeId = 0;
    std::int16_t toProcessId = 0;
    std::int16_t toInlet = 0;
    std::int16_t toNodeId = 0;
    std::vector<int> nodes;
    std::vector<int> segments;
};

// A link that arrived at an inlet of the process and was left with a free end.
struct DetachedInlet {
    std::int16_t inlet = 0;
    int link = 0;
    std::int16_t nodeId = 0;
};

struct DeletedProcess {
    int position = 0;
    bool labelShown = false;
    std::vector<DeletedLink> outgoing;
    std::vector<DetachedInlet> incoming;
};

class UndeleteList {
public:
    void Push(DeletedProcess deleted) { entries_.push_back(std::move(deleted)); }
    // The last entry pushed, which is removed; none when the list is empty.
    std::optional<DeletedProcess> Pop()
    {
        if (entries_.empty())
            return std::nullopt;
        DeletedProcess last = std::move(entries_.back());
        entries_.pop_back();
        return last;
    }
    int Count() const noexcept { return static_cast<int>(entries_.size()); }
    void Clear() noexcept { entries_.clear(); }

private:
    std::vector<DeletedProcess> entries_;
};

}  // namespace velda::frontend
