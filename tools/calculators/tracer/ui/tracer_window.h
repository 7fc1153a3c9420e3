#pragma once
// The tracer-test calculator's window over TracerForm.

#include "tracer/tracer_form.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace velda::calculators {

class TracerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TracerWindow(QWidget* parent = nullptr);

    TracerForm& form() { return form_; }
    QTableWidget* grid() const { return grid_; }
    QLineEdit* worksBox() const { return works_; }
    QRadioButton* option(TailMode mode) const;
    QPushButton* calculateButton() const { return calculate_; }
    QLabel* meanTimePanel() const { return meanTime_; }
    QLabel* deviationPanel() const { return deviation_; }
    QLabel* stagesPanel() const { return stages_; }

    // The grid and the works box into the form, and back.
    void gridToForm();
    void formToGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void calculate();
    void newData();
    void load();
    void save();
    void showMessages(const std::vector<CalculatorMessage>& messages);

    TracerForm form_;
    // The first key typed in a cell just reached replaces its text, as in a spreadsheet; later keys add to it.
    bool freshCell_ = true;
    QLineEdit* works_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QRadioButton* options_[3] = {};
    QPushButton* calculate_ = nullptr;
    QLabel* meanTime_ = nullptr;
    QLabel* deviation_ = nullptr;
    QLabel* stages_ = nullptr;
};

}  // namespace velda::calculators
