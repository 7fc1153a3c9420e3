/*
 * Cleans a schedule grid in place from the top down and returns the indexes of entries whose
 * column 0 times strictly increase.
 */
#include "units/batch/batch_schedule_grid.h"

namespace velda::frontend {

ScheduleGridOutcome TakeScheduleEntries(DialogTable& table)
{
    auto blank = [](const DialogValue& v) { return v.isEmpty() || (v.isText() && v.text().empty()); };
    ScheduleGridOutcome outcome;
    if (table.empty())
        return outcome;
    // The first entry always starts at hour 0, so a non-empty table yields at least index 0.
    table[0][0] = DialogValue(0.0);
    double previous = 0;
    for (std::size_t e = 0; e < table.size(); ++e) {
        DialogValues& entry = table[e];
        if (blank(entry[0]) || (e > 0 && !(entry[0].number() > 0)))
            continue;
        for (std::size_t c = 1; c < entry.size(); ++c)
            if (blank(entry[c]))
                entry[c] = DialogValue(0.0);
        if (e > 0) {
            // Times are compared as the schedule stores them.
            const float hours = static_cast<float>(entry[0].number());
            // Equal times fail too: after 0, 2 and 5, a further 5 or 3 is zeroed and flagged, and
            // previous stays 5.
            if (!(hours > static_cast<float>(previous))) {
                entry[0] = DialogValue(0.0);
                outcome.dropped = true;
                continue;
            }
            previous = hours;
        }
        outcome.taken.push_back(e);
    }
    return outcome;
}

}  // namespace velda::frontend
