#pragma once
// The operation grid of the film modules (aerated filters, contactors): what an
// edited grid keeps. The first record is in force from the start (its time is
// 0); a later record needs a time above 0 and after the one before. Empty
// value cells of a kept record are 0, never a default.

#include "dialogs/grid_editor.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace velda::frontend {

struct ScheduleTableCheck {
    bool orderError = false;  // a change record at or before the record before it
    bool valueError = false;  // a record that the module's value check refuses
    // The records kept, in grid order: their times and their value cells.
    std::vector<std::size_t> kept;
};

// Checks the grid's records in place: the first record's time becomes 0, the
// time of a record out of order 0 (so that it is dropped), and every empty
// value cell of a record that counts 0. `refuses` is the module's value check
// on the record's cells (may be empty); `columns` the cells a record has.
ScheduleTableCheck CheckScheduleTable(DialogTable& table, std::size_t columns,
                                      const std::function<bool(const DialogValues&)>& refuses);

// The number a cell holds (0 for an empty one).
float ScheduleCell(const DialogValues& record, std::size_t column);

}  // namespace velda::frontend
