#pragma once
// The grid writers' view of a Qt table: UTILS::SetGridCell writes into a
// QTableWidget through it. Row 0 is the heading row (the table's column
// headers); data row r is the table's row r - 1; column c is the table's
// column c, column 0 being the heading column of dates or times.

#include "shell/utilities.h"

class QTableWidget;

namespace velda::frontend::ui {

class TableWidgetGrid final : public TableGrid {
public:
    explicit TableWidgetGrid(QTableWidget& table) : table_(table) {}

    std::int32_t rowCount() const override;
    std::int32_t columnCount() const override;
    void resize(std::int32_t rows, std::int32_t columns) override;
    void setCellText(std::int32_t row, std::int32_t column, const std::string& text) override;
    void setRepainting(bool on) override;

private:
    QTableWidget& table_;
};

}  // namespace velda::frontend::ui
