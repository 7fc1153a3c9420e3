#pragma once
// The results of one unit read back from its results file, shown as a table:
// the hours and the stage (layer) of each line, then the unit's columns.

#include "units/framework/unit_services.h"

class QTableWidget;
class QWidget;

namespace velda::frontend::ui {

// Writes the headings and the file's lines into the table through
// UTILS::SetGridCell: 0, FileNotFound when the unit has written no results
// file yet, or the number of the first cell the grid could not take (32162,
// 32163), the table then holding what was written before it.
MessageNumber FillUnitResultsGrid(QTableWidget& table, const UnitResultsView& view);

}  // namespace velda::frontend::ui
