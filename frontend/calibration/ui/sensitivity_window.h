#pragma once
// The sensitivity set-up window (frmSensitivity): up to two parameters, each
// a stream's flow or temperature or a unit's calibration parameter stepped
// from a start to a stop value, the outputs to collect, and the display.

#include "calibration/sensitivity_study.h"
#include "calibration/ui/study_grids.h"

#include <QDialog>

class QRadioButton;

namespace velda::frontend::calibration {

class SensitivityWindow final : public QDialog {
public:
    SensitivityWindow(const StudyWorks& works, QWidget* parent = nullptr);

    // The chosen parameters (those set, in slot order), outputs and display.
    SensitivityInput Input() const;
    QTableWidget& inputs() { return *inputs_; }
    OutputGrid& outputs() { return *outputs_; }
    QRadioButton* display(int k) const { return display_[k]; }

private:
    void typeChosen(int slot);
    void nameChosen(int slot);
    SensitivitySelection parameter(int slot) const;
    std::vector<SensitivitySelection> chosenOutputs() const;
    std::vector<std::string> inputStreams() const;
    std::vector<std::string> inputUnits() const;
    StudyWorks works_;
    QTableWidget* inputs_ = nullptr;
    OutputGrid* outputs_ = nullptr;
    QRadioButton* display_[2] = {};  // "Time series", "Phase plot"
};

}  // namespace velda::frontend::calibration
