#pragma once
// What the deep shaft's, the degasser's and the oxygenator's schedules share:
// they hold at most 11 rows (the initial row and ten changes), as their grids
// show them, and their report section is that grid.
//
// A stored run with more rows is not taken as it stands: the rows beyond are
// dropped and the read answers the module's read failure, so that nothing is
// kept past what a unit holds and the person learns that the stored run was
// not read whole.

#include "units/framework/operation_schedule.h"
#include "units/framework/unit_declarations.h"
#include "units/framework/unit_module.h"
#include "units/framework/unit_services.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

inline constexpr std::size_t ScheduleRowsHeld = 11;

template <class Units, class Schedule>
MessageNumber RefuseLongSchedules(MessageNumber read, Units& units, Schedule member, MessageNumber readFailure)
{
    if (read != 0)
        return read;
    for (auto& unit : units)
        if ((unit.*member).rows.size() > ScheduleRowsHeld) {
            (unit.*member).rows.resize(ScheduleRowsHeld);
            read = readFailure;
        }
    return read;
}

// The schedule as its report table: an entry per row the grid holds ("Initial",
// "Change 1" ..), the hours and then each value in display units; the entries
// beyond the stored rows are empty.
template <class Row>
ReportSection ScheduleReportSection(DialogItems items, const OperationSchedule<Row>& schedule,
                                    const std::vector<std::pair<float Row::*, UsUnit>>& values, bool usUnits)
{
    ReportSection s;
    s.kind = ReportSection::Kind::Table;
    s.items = std::move(items);
    s.columnTitles = ScheduleRowTitles(ScheduleRowsHeld);
    s.table.assign(values.size() + 1, DialogValues(ScheduleRowsHeld, DialogValue(std::string())));
    for (std::size_t r = 0; r < schedule.rows.size() && r < ScheduleRowsHeld; ++r) {
        const Row& row = schedule.rows[r];
        s.table[0][r] = DialogValue(row.Hours);
        for (std::size_t k = 0; k < values.size(); ++k)
            s.table[k + 1][r] = DialogValue(ToDisplay(values[k].second, row.*values[k].first, usUnits));
    }
    return s;
}

}  // namespace velda::frontend
