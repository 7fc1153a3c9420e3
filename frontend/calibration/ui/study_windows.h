#pragma once
// The calibration (frmCalibrate) and optimisation (frmOptimise) windows: the
// minimiser's settings, and buttons to the parameter rows and to the measured
// data or constraint rows. OK hands the rows over as a study's input.

#include "calibration/calibration_study.h"
#include "calibration/ui/data_entry_window.h"
#include "calibration/ui/parameters_window.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace velda::frontend::calibration {

class StudySettingsWindow final : public QDialog {
public:
    enum class Kind { Calibration, Optimisation };
    StudySettingsWindow(const StudyWorks& works, Kind kind, QWidget* parent = nullptr);

    CalibrationInput CalibrationRows() const;
    OptimisationInput OptimisationRows() const;
    ParametersWindow& parameters() { return *parameters_; }
    DataEntryWindow& outputs() { return *outputs_; }
    QLineEdit* text(int k) const { return texts_[k]; }
    QRadioButton* algorithm(int k) const { return algorithms_[k]; }
    QRadioButton* criterion(int k) const { return criteria_[k]; }

private:
    MinimiserSettings settings() const;
    StudyWorks works_;
    Kind kind_;
    QLineEdit* texts_[2] = {};
    QRadioButton* algorithms_[2] = {};
    QRadioButton* criteria_[4] = {};
    ParametersWindow* parameters_ = nullptr;
    DataEntryWindow* outputs_ = nullptr;
};

}  // namespace velda::frontend::calibration
