#pragma once
// The window that the calibration and optimisation studies show while they
// run: the iteration count, the current and the best objective value, and a
// Stop button that ends the study after the evaluation under way. It plugs
// into the studies' person (CatalogueStudyUi) as its progress view.

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velda::frontend::calibration {

class CatalogueStudyUi;

class CalibrationProgressWindow final : public QDialog {
public:
    // An optimisation's window names its objective so and counts the trials simulated.
    enum class Study { Calibration, Optimisation };
    explicit CalibrationProgressWindow(QWidget* parent = nullptr, Study study = Study::Calibration);

    // Shows the progress in this window, lets window events through between
    // the runs and reports the Stop button.
    void Attach(CatalogueStudyUi& ui);

    void Show(std::int32_t iterations, float current, float best);
    bool StopPressed() const noexcept { return stop_; }
    QLineEdit* text(int k) const { return texts_[k]; }
    QPushButton* stopButton() const { return stopButton_; }
    QLabel* label(int k) const { return labels_[k]; }

private:
    QLineEdit* texts_[3] = {};
    QLabel* labels_[3] = {};
    QPushButton* stopButton_ = nullptr;
    bool stop_ = false;
};

}  // namespace velda::frontend::calibration
