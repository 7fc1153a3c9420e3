/*
 * Maps a grid that counts its heading as row 0 onto a QTableWidget, which keeps headers apart from
 * its rows.
 */
#include "shell/ui/table_widget_grid.h"

#include <QTableWidget>

namespace velda::frontend::ui {

std::int32_t TableWidgetGrid::rowCount() const { return table_.rowCount() + 1; }

std::int32_t TableWidgetGrid::columnCount() const { return table_.columnCount(); }

void TableWidgetGrid::resize(std::int32_t rows, std::int32_t columns)
{
    table_.setColumnCount(columns);
    // resize(5, 3) leaves four table rows, and rowCount() answers 5 again; zero rows leave none,
    // and rowCount() then answers 1.
    table_.setRowCount(rows > 0 ? rows - 1 : 0);
}

void TableWidgetGrid::setCellText(std::int32_t row, std::int32_t column, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    if (row == 0) {
        QTableWidgetItem* heading = table_.horizontalHeaderItem(column);
        if (heading == nullptr)
            table_.setHorizontalHeaderItem(column, new QTableWidgetItem(value));
        else
            heading->setText(value);
        return;
    }
    // A cell has no item until one is set. An existing item only gets new text, which keeps its
    // formatting; a new one belongs to the table.
    QTableWidgetItem* cell = table_.item(row - 1, column);
    if (cell == nullptr)
        table_.setItem(row - 1, column, new QTableWidgetItem(value));
    else
        cell->setText(value);
}

void TableWidgetGrid::setRepainting(bool on) { table_.setUpdatesEnabled(on); }

}  // namespace velda::frontend::ui
