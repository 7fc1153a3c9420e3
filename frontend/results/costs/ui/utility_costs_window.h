#pragma once
// frmUtilityCosts, the "Electricity Charges" window: the tariff grid
// sprdCosts (a row per tariff, its winter or only value and its summer value)
// and OK and Cancel. UtilityCosts::Edit drives it through ShowUtilityCostsWindow.

#include "units/framework/utility_costs.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace velda::frontend::ui {

class UtilityCostsWindow : public QDialog {
public:
    explicit UtilityCostsWindow(QWidget* parent = nullptr);

    void fill(const TariffGrid& grid);
    // The grid as typed; the labels and the one-value rows' empty cells as filled.
    TariffGrid grid() const;

    // Set by Cancel, cleared by OK.
    bool Cancel = true;

    QTableWidget* table() const { return sprdCosts_; }
    QPushButton* okButton() const { return cmdOK_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

private:
    QTableWidget* sprdCosts_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    TariffGrid shown_{};
};

// The window for UtilityCosts::Edit: shown modally over the parent; true on
// OK, with the grid replaced by what was typed.
UtilityCosts::ShowWindow ShowUtilityCostsWindow(QWidget* parent);

}  // namespace velda::frontend::ui
