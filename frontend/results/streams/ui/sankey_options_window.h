#pragma once
// frmSankeyOptions, "Sankey diagram options": linear or logarithmic scaling,
// concentrations or loads. OK takes the choice; leaving the dialog otherwise
// (Esc) keeps the settings as they were.

#include <QDialog>

class QRadioButton;

namespace velda::frontend::ui {

class SankeyOptionsWindow : public QDialog {
    Q_OBJECT
public:
    SankeyOptionsWindow(bool linear, bool concentration, QWidget* parent = nullptr);
    bool linear() const;
    bool concentration() const;
    QRadioButton* option(int index) const;  // 0 Linear, 1 Logarithmic, 2 Concentration, 3 Load

private:
    QRadioButton* options_[4]{};
};

// Shows the dialog with the settings; true and the new settings after OK.
bool EditSankeyOptions(bool& linear, bool& concentration, QWidget* parent);

}  // namespace velda::frontend::ui
