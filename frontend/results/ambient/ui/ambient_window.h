#pragma once
// frmAmbient, the "Ambient conditions" window: a grid of the seven headed
// columns with a row per record and spare rows below them for new records, and
// OK and Cancel. AmbientConditions::Edit drives it through ShowAmbientWindow.

#include "run/ambient_conditions.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace velda::frontend::ui {

class AmbientWindow : public QDialog {
    Q_OBJECT
public:
    // Rows the grid offers beyond the records it is filled with.
    static constexpr int SpareRows = 24;

    explicit AmbientWindow(QWidget* parent = nullptr);

    // Empties every cell and writes record i into row i.
    void fill(const AmbientGrid& grid);
    // Every row of the grid as typed (trailing empty rows included).
    AmbientGrid grid() const;

    QTableWidget* table() const { return sprdData_; }
    QPushButton* okButton() const { return cmdOK_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

private:
    QTableWidget* sprdData_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

// The window for AmbientConditions::Edit: shown modally over the parent; true
// on OK, with the grid replaced by what was typed.
AmbientConditions::ShowWindow ShowAmbientWindow(QWidget* parent);

}  // namespace velda::frontend::ui
