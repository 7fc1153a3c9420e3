#pragma once
// Number boxes and number cells of the study windows: a typed character that
// cannot continue a signed number is dropped, and a box entered selects its
// whole text so that typing replaces it.

#include <QStyledItemDelegate>

class QLineEdit;
class QTableWidget;

namespace velda::frontend::calibration {

// The box keeps only keys that can continue a signed number, and selects all on entry.
void FilterNumberKeys(QLineEdit& box);
// The box keeps only keys that can continue an unsigned number; entering it selects nothing.
void FilterUnsignedNumberKeys(QLineEdit& box);

// The grid's cells of the given columns are edited through such boxes, which select
// nothing on entry (the view selects a cell opened by a double click).
void FilterNumberColumns(QTableWidget& grid, std::initializer_list<int> columns);

// The value of the number at the start of a text; 0 when it starts with none.
float LeadingValue(const QString& text);

}  // namespace velda::frontend::calibration
