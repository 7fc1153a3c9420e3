#pragma once
// The rows an operation grid gives when its first cell is the time (hours) of
// the row: the first row stands at the start whatever time it was given; a
// later row without a time above 0 is dropped, and one whose time is not after
// the last row taken marks the grid out of sequence and is dropped too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace velda::frontend {

// Outcome has rows (each with TimeIndex and Hours) and invalidSequence; take
// makes a kept row's other values from its cells.
template <class Outcome, std::size_t N, class Take>
Outcome AcceptTimedGridRows(const std::vector<std::array<std::optional<float>, N>>& grid, const Take& take)
{
    Outcome outcome;
    float lastTime = 0;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        std::array<std::optional<float>, N> cells = grid[r];
        if (r == 0)
            cells[0] = 0.0f;
        else if (!cells[0] || *cells[0] <= 0)
            continue;
        if (r > 0) {
            if (*cells[0] <= lastTime) {
                outcome.invalidSequence = true;
                continue;
            }
            lastTime = *cells[0];
        }
        auto row = take(cells);
        row.TimeIndex = static_cast<std::int16_t>(outcome.rows.size());
        row.Hours = *cells[0];
        outcome.rows.push_back(row);
    }
    return outcome;
}

}  // namespace velda::frontend
