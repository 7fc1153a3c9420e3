#pragma once
// The operation grid of a batch reactor's schedule (dialog 10): a row per
// schedule row, "Initial" then "Change 1" on, a column per value. The initial
// row holds from 0 h; a change without a time, or at 0 h or before, is passed
// over; a change not later than the one before it is dropped, and message
// 32200 tells so once; blank values of a row taken are 0.

#include "units/framework/operation_schedule.h"
#include "units/framework/unit_declarations.h"
#include "units/framework/unit_services.h"

#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {

template <class Row>
struct ScheduleColumn {
    std::function<double(const Row&)> get;
    std::function<void(Row&, double)> set;
    UsUnit us = UsUnit::None;
    std::function<bool(std::int16_t model, std::int16_t control)> open;  // empty: always open
};

template <class Row, class Member>
ScheduleColumn<Row> ScheduleValue(Member Row::*member, UsUnit us = UsUnit::None,
                                  std::function<bool(std::int16_t, std::int16_t)> open = {})
{
    return {[member](const Row& r) { return static_cast<double>(r.*member); },
            [member](Row& r, double v) {
                if constexpr (std::is_integral_v<Member>)
                    r.*member = static_cast<Member>(std::lround(v));
                else
                    r.*member = static_cast<Member>(v);
            },
            us, std::move(open)};
}

// The rows the grid's entries give, and whether a change was dropped for its order.
struct ScheduleGridOutcome {
    std::vector<std::size_t> taken;  // entries taken, in order
    bool dropped = false;
};

// Cleans the entries in place (first time 0, blanks of a taken entry 0) and
// names the entries taken.
ScheduleGridOutcome TakeScheduleEntries(DialogTable& table);

template <class Row, class Show, class Message>
int EditBatchSchedule(OperationSchedule<Row>& schedule, std::size_t capacity, DialogItems items,
                      const std::vector<ScheduleColumn<Row>>& columns, std::int16_t model, std::int16_t control,
                      bool us, std::int16_t help, bool readOnly, Show showGrid, Message showMessage)
{
    const std::size_t width = columns.size() + 1;
    if (items.size() < width)
        return 0;
    items.resize(width);
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].open)
            items[c + 1].ItemEnabled = columns[c].open(model, control);
    std::vector<std::string> titles = ScheduleRowTitles(capacity);
    DialogTable table(capacity, DialogValues(width, DialogValue(std::string())));
    for (std::size_t r = 0; r < schedule.rows.size() && r < capacity; ++r) {
        table[r][0] = DialogValue(schedule.rows[r].Hours);
        for (std::size_t c = 0; c < columns.size(); ++c)
            table[r][c + 1] = DialogValue(ToDisplay(columns[c].us, columns[c].get(schedule.rows[r]), us));
    }
    if (showGrid("Operation data", items, titles, table, help, readOnly) != 1)
        return 0;
    for (DialogValues& entry : table)
        entry.resize(width, DialogValue(std::string()));
    const ScheduleGridOutcome outcome = TakeScheduleEntries(table);
    if (outcome.dropped)
        showMessage(32200);
    std::vector<Row> rows;
    for (std::size_t e : outcome.taken) {
        Row row = schedule.rows.empty() ? Row{} : schedule.rows.front();
        row.TimeIndex = static_cast<std::int16_t>(rows.size());
        row.Hours = static_cast<float>(table[e][0].number());
        for (std::size_t c = 0; c < columns.size(); ++c)
            columns[c].set(row, FromDisplay(columns[c].us, table[e][c + 1].number(), us));
        rows.push_back(row);
    }
    schedule.rows = std::move(rows);
    return FlagTrue;
}

}  // namespace velda::frontend
