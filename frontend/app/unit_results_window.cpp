/*
 * Turns a unit's results file into table cells, reading and writing one line at a time so that the
 * file is never held whole. The headings fix the number of columns, and the lines fill the rows
 * below them.
 */
#include "app/unit_results_window.h"

#include "shell/ui/table_widget_grid.h"
#include "shell/utilities.h"
#include "shell/velda_error.h"
#include "units/framework/run_services.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace velda::frontend::ui {

MessageNumber FillUnitResultsGrid(QTableWidget& table, const UnitResultsView& view)
{
    std::ifstream in(ResultsFiles::Readable(view.file), std::ios::binary);
    if (!in)
        return error_numbers::FileNotFound;
    // Headings in row 0, then one row per line of the file; the grid grows as
    // the cells are written, and the first cell it cannot take ends the filling.
    TableWidgetGrid grid(table);
    std::vector<std::string> headings = {"Hours", "Stage"};
    headings.insert(headings.end(), view.columnNames.begin(), view.columnNames.end());
    // Columns are counted in 16 bits, so the width is capped at 32767 before the cast.
    const std::int16_t columns = static_cast<std::int16_t>(std::min<std::size_t>(headings.size(), 32767));
    for (std::int16_t c = 0; c < columns; ++c)
        if (const std::int16_t failed = UTILS::SetGridCell(grid, headings[static_cast<std::size_t>(c)], 0, c))
            return failed;
    std::int32_t row = 0;
    for (std::string line; std::getline(in, line);) {
        // The file is opened in binary, so a CRLF line may keep its '\r', which would end up in
        // the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++row;
        std::int16_t column = 0;
        // Fields beyond the headings are dropped, and a short line leaves its remaining cells
        // unwritten. With "0.5, 1, 7" the fields start at 0, 5 and 8.
        for (std::size_t start = 0; column < columns; ++column) {
            const std::size_t comma = line.find(", ", start);
            const std::string field = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (const std::int16_t failed = UTILS::SetGridCell(grid, field, row, column))
                return failed;
            if (comma == std::string::npos)
                break;
            start = comma + 2;
        }
    }
    return 0;
}

}  // namespace velda::frontend::ui
