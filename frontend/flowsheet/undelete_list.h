#pragma once
// The positions of the processes deleted from the flowsheet, last in, first
// out, so that Undelete brings them back in reverse order.

#include <vector>

namespace velda::frontend {

class UndeleteList {
public:
    void Push(int position) { positions_.push_back(position); }
    // The last position pushed, which is removed; -1 when the list is empty.
    int Pop()
    {
        if (positions_.empty())
            return -1;
        const int position = positions_.back();
        positions_.pop_back();
        return position;
    }
    int Count() const noexcept { return static_cast<int>(positions_.size()); }
    void Clear() noexcept { positions_.clear(); }

private:
    std::vector<int> positions_;
};

}  // namespace velda::frontend
