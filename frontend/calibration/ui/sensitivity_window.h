#pragma once
// The sensitivity set-up window (frmSensitivity): up to two parameters, each
// a stream's flow or temperature or a unit's calibration parameter stepped
// from a start to a stop value, edited one at a time through the parameter
// option "1" / "2"; the outputs to collect, added to a list one by one; and
// the display. Each slot keeps its element, stage, parameter and values.

#include "calibration/sensitivity_study.h"
#include "calibration/ui/study_grids.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velda::frontend::calibration {

class SensitivityWindow final : public QDialog {
public:
    SensitivityWindow(const StudyWorks& works, QWidget* parent = nullptr);

    // The chosen parameters (those set, in slot order), the outputs added and the display.
    SensitivityInput Input() const;

    // With no output added, says so and stays open; otherwise closes, then
    // warns of a stop value not above the start or one that leaves only the start.
    void accept() override;

    QRadioButton* slotOption(int k) const { return slotOptions_[k]; }  // "1", "2"
    QRadioButton* typeOption(int k) const { return typeOptions_[k]; }  // "None", "Stream", "Process"
    QComboBox* inputName() const { return inputName_; }
    QComboBox* inputStage() const { return inputStage_; }
    QComboBox* inputValue() const { return inputValue_; }
    QLineEdit* valueBox(int k) const { return values_[k]; }              // Start, Step, Stop
    QRadioButton* variableOption(int k) const { return variables_[k]; }  // "Stream", "Process"
    QComboBox* outputName() const { return outputName_; }
    QComboBox* outputStage() const { return outputStage_; }
    QComboBox* outputValue() const { return outputValue_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QListWidget* choices() const { return choices_; }
    QRadioButton* display(int k) const { return display_[k]; }

private:
    struct Slot {
        std::int16_t kind = kNoElement;
        std::int16_t elementId = 1, stage = 1, number = 1;
        float start = 0, step = 0.5f, stop = 1;
    };
    struct Output {
        std::int16_t kind = kStreamElement;
        std::int16_t elementId = 1, stage = 1, number = 1;
    };

    void slotChosen(int slot);
    void typeChosen(std::int16_t kind);
    void inputNameChosen();
    void storeBoxes();
    void warnOfValues();
    void variableChosen(std::int16_t kind);
    void outputNameChosen();
    void addOutput();
    void removeOutput();
    SensitivitySelection selection(const Slot& slot) const;
    std::vector<std::string> inputStreams() const;
    std::vector<const FlowsheetProcess*> inputUnits() const;
    std::vector<const FlowsheetProcess*> outputUnits() const;
    int ask(MessageNumber number) const;

    StudyWorks works_;
    Slot slots_[2];
    int current_ = 0;
    Output output_;
    std::vector<SensitivitySelection> chosen_;
    QRadioButton* slotOptions_[2] = {};
    QRadioButton* typeOptions_[3] = {};
    QComboBox* inputName_ = nullptr;
    QComboBox* inputStage_ = nullptr;
    QComboBox* inputValue_ = nullptr;
    QLineEdit* values_[3] = {};
    QRadioButton* variables_[2] = {};
    QComboBox* outputName_ = nullptr;
    QComboBox* outputStage_ = nullptr;
    QComboBox* outputValue_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QListWidget* choices_ = nullptr;
    QRadioButton* display_[2] = {};  // "Time series", "Phase plot"
};

}  // namespace velda::frontend::calibration
