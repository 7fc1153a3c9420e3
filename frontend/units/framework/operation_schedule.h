#pragma once
// A unit's operation schedule: rows numbered from 0 (TimeIndex), each taking
// effect at its Hours after the start of the run and holding the module's
// operating values. Row 0 is at 0 hours and the rows are in increasing Hours.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace velda::frontend {

// The head of every schedule row; a module's row type adds its values.
struct ScheduleRow {
    std::int16_t TimeIndex = 0;
    float Hours = 0;
};

// The row titles of a schedule's grid of the given number of rows: "Initial",
// then "Change 1", "Change 2" and so on.
inline std::vector<std::string> ScheduleRowTitles(std::size_t rows)
{
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < rows; ++i)
        titles.push_back(i == 0 ? std::string("Initial") : "Change " + std::to_string(i));
    return titles;
}

template <class Row>
class OperationSchedule {
public:
    std::vector<Row> rows;

    std::size_t Length() const noexcept { return rows.size(); }

    // The single row of a new run: the given values at 0 hours.
    void ResetTo(Row first)
    {
        first.TimeIndex = 0;
        first.Hours = 0;
        rows.assign(1, first);
    }

    // The position (from 0) of the row in force at a time: the last row whose
    // Hours is not later than the time, or the first row when none is.
    std::size_t PositionInForce(double hours) const
    {
        if (rows.empty())
            throw std::logic_error("a schedule without rows has no row in force");
        std::size_t position = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (static_cast<double>(rows[i].Hours) <= hours)
                position = i;
        return position;
    }
    const Row& RowInForce(double hours) const { return rows[PositionInForce(hours)]; }
    Row& RowInForce(double hours) { return rows[PositionInForce(hours)]; }

    // Moves the schedule back by the offset: every row's Hours less the offset;
    // the last row at or before 0 becomes the row at 0, the rows before it are
    // dropped and the rest renumbered from 0. False, and the schedule as it was,
    // when no row lies at or before the offset (or there is no row), or when the
    // rows kept would not be in increasing order of their times.
    bool Shift(float offset)
    {
        std::vector<Row> shifted = rows;
        for (Row& row : shifted)
            row.Hours -= offset;
        std::size_t first = shifted.size();
        for (std::size_t i = shifted.size(); i-- > 0;) {
            if (shifted[i].Hours <= 0.0f) {
                first = i;
                break;
            }
        }
        if (first == shifted.size())
            return false;
        shifted[first].Hours = 0;
        shifted.erase(shifted.begin(), shifted.begin() + static_cast<std::ptrdiff_t>(first));
        // Rows whose times would not increase (a stored schedule out of order) are
        // no schedule to start from: refused, and the schedule stays as it was.
        for (std::size_t i = 1; i < shifted.size(); ++i)
            if (!(shifted[i].Hours > shifted[i - 1].Hours))
                return false;
        for (std::size_t i = 0; i < shifted.size(); ++i)
            shifted[i].TimeIndex = static_cast<std::int16_t>(i);
        rows = std::move(shifted);
        return true;
    }
};

}  // namespace velda::frontend
