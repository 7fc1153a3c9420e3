#include "units/biofilm/biofilm_schedule.h"

namespace velda::frontend {

namespace {

bool Empty(const DialogValue& cell) { return cell.isEmpty() || (cell.isText() && cell.text().empty()); }

}  // namespace

float ScheduleCell(const DialogValues& record, std::size_t column)
{
    if (column >= record.size() || Empty(record[column]))
        return 0.0f;
    return static_cast<float>(record[column].number());
}

ScheduleTableCheck CheckScheduleTable(DialogTable& table, std::size_t columns,
                                      const std::function<bool(const DialogValues&)>& refuses)
{
    ScheduleTableCheck check;
    if (table.empty())
        return check;
    if (table[0].size() < columns)
        table[0].resize(columns);
    table[0][0] = DialogValue(0.0f);
    float previous = 0;
    for (std::size_t r = 0; r < table.size(); ++r) {
        DialogValues& record = table[r];
        if (record.size() < columns)
            record.resize(columns);
        if (Empty(record[0]))
            continue;
        const float hours = static_cast<float>(record[0].number());
        if (r > 0 && hours <= 0)
            continue;  // dropped without a word
        for (std::size_t c = 1; c < columns; ++c)
            if (Empty(record[c]))
                record[c] = DialogValue(0.0f);
        bool kept = true;
        if (r > 0 && hours <= previous) {
            record[0] = DialogValue(0.0f);
            check.orderError = true;
            kept = false;
        } else
            previous = hours;
        if (refuses && refuses(record))
            check.valueError = true;
        if (kept)
            check.kept.push_back(r);
    }
    return check;
}

}  // namespace velda::frontend
