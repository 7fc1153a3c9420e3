#pragma once
// What the gas-train modules share beyond the declared-module pattern: the
// operation grid of a schedule with its check of the times, plain message
// boxes, the all-links check and the connections dialog.

#include "units/gas/gas.h"

#include "shell/velda_error.h"
#include "shell/user_interface.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/results_lines.h"
#include "units/framework/schedule_in_force.h"
#include "units/framework/common_dialogs.h"

#include <algorithm>

#include <functional>

namespace velda::frontend::gas_detail {

inline constexpr MessageNumber InvalidSequence = 32200;

// A plain message box with an OK button; nothing when no interface is wired.
void ShowBox(const UnitServices& services, const std::string& text);

// The message when a live unit lacks a link, 0 when every live unit has all of them.
template <class Record>
MessageNumber AllLinked(const UnitArray<Record>& units, MessageNumber unconnected)
{
    MessageNumber result = 0;
    for (const Record& u : units)
        if (!u.IsDeleted())
            for (LinkId link : u.LinkIDs)
                if (link == NoLink)
                    result = unconnected;
    return result;
}

// The dialog that only shows a unit's links.
template <class Record>
DialogDeclaration<Record> ConnectionsDialog(std::int16_t owner, std::int16_t number, std::int16_t help,
                                            std::vector<std::size_t> order)
{
    return ConnectionsDialogOf<Record>(owner, number, 9, help, order);
}

// One value column of a schedule grid: how a row shows it and takes it back (an empty cell is 0).
template <class Row>
struct GridColumn {
    std::function<float(const Row&)> show;
    std::function<void(Row&, float)> take;
};

template <class Row>
GridColumn<Row> Column(float Row::*member)
{
    return {[member](const Row& r) { return r.*member; }, [member](Row& r, float v) { r.*member = v; }};
}

// The operation grid of a schedule: rows rows, the hours then the columns.
// On OK the rows kept fill positions 0, 1, ... and each position keeps the
// values of the fields that the grid does not show. -1 when stored.
template <class Row>
int EditScheduleGrid(const UnitServices& services, const DialogItems& described, std::vector<Row>& schedule,
                     std::size_t rows, const std::vector<GridColumn<Row>>& columns, std::int16_t help, bool readOnly,
                     const std::function<int(MessageNumber)>& showMessage)
{
    const std::size_t width = columns.size() + 1;
    if (described.size() < width)
        return 0;
    DialogItems items(described.begin(), described.begin() + static_cast<std::ptrdiff_t>(width));
    rows = std::max(rows, schedule.size());
    std::vector<std::string> titles = ScheduleRowTitles(rows);
    DialogTable table(rows, DialogValues(width));
    for (std::size_t r = 0; r < schedule.size(); ++r) {
        table[r][0] = DialogValue(schedule[r].Hours);
        for (std::size_t c = 0; c < columns.size(); ++c)
            table[r][c + 1] = DialogValue(columns[c].show(schedule[r]));
    }
    if (services.showGrid("Operation data", items, titles, table, help, readOnly) != 1)
        return 0;
    std::vector<ScheduleGridRow> grid;
    for (const DialogValues& row : table) {
        ScheduleGridRow cells(width);
        for (std::size_t c = 0; c < width && c < row.size(); ++c)
            if (!row[c].isEmpty() && !row[c].text().empty())
                cells[c] = static_cast<float>(row[c].number());
        grid.push_back(std::move(cells));
    }
    const ScheduleGridOutcome outcome = AcceptScheduleGrid(grid);
    if (outcome.invalidSequence)
        showMessage(InvalidSequence);
    std::vector<Row> kept;
    for (std::size_t position = 0; position < outcome.kept.size(); ++position) {
        Row row = position < schedule.size() ? schedule[position] : Row{};
        const ScheduleGridRow& cells = grid[outcome.kept[position]];
        row.TimeIndex = static_cast<std::int16_t>(position);
        row.Hours = position == 0 ? 0.0f : *cells[0];
        for (std::size_t c = 0; c < columns.size(); ++c)
            columns[c].take(row, cells[c + 1].value_or(0.0f));
        kept.push_back(row);
    }
    schedule = std::move(kept);
    return FlagTrue;
}

// One results line per live unit with an open file: the elapsed hours, then what
// lineOf adds (false: no line for the unit this time); no stage column.
template <class Record, class LineOf>
MessageNumber WriteLines(const UnitServices& services, UnitArray<Record>& units,
                         const std::function<int(MessageNumber)>& showMessage, LineOf lineOf)
{
    return WriteUnitLines(services, units, showMessage, lineOf);
}

}  // namespace velda::frontend::gas_detail
