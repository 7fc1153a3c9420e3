#pragma once
// frmOMICreator, "OMI Creator": the base run and how the coupled run is made
// from it, the new run's name and the conversion fractions; OK checks them and
// writes the composition file (coupling/omi_file.h) under a chosen name.

#include "coupling/omi_file.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velda::frontend {
class ShellContext;
}

namespace velda::frontend::ui {

struct OmiRun {
    int id = 0;
    std::string name;
    bool finished = false;
};

class OmiCreatorDialog : public QDialog {
public:
    OmiCreatorDialog(std::vector<OmiRun> runs, QWidget* parent = nullptr);

    // What OK hands on: the message of a failed check (the dialog stays), or the
    // composition to write. Set by the caller before the dialog is shown.
    std::function<void(const std::string& message)> showMessage;
    std::function<bool(const OmiComposition& composition)> write;
    // Help opens this topic of the help files.
    std::function<void(int topic)> showHelp;
    static constexpr int HelpTopic = 7020;

    // The composition as the controls hold it (the database and works are the caller's).
    OmiComposition Composition() const;

    QRadioButton* option(int i) const { return options_.at(static_cast<std::size_t>(i)); }
    QComboBox* baseRuns() const { return baseRuns_; }
    QComboBox* existingRuns() const { return existingRuns_; }
    QCheckBox* useExisting() const { return useExisting_; }
    QLineEdit* runName() const { return runName_; }
    // The 23 fraction boxes: COD 0-4, true soluble 5-10, apparent soluble 11-16, BOD 17-22.
    QLineEdit* fraction(int i) const { return fractions_.at(static_cast<std::size_t>(i)); }
    QPushButton* okButton() const { return ok_; }
    QPushButton* helpButton() const { return help_; }

private:
    void FillBaseRuns();
    void Accept();

    std::vector<OmiRun> runs_;
    // 3, "Use base run directly", is not shown: the base run itself is run and overwritten.
    std::array<QRadioButton*, 4> options_{};
    int option_ = 0;
    QComboBox* baseRuns_;
    QComboBox* existingRuns_;
    QCheckBox* useExisting_;
    QLineEdit* runName_;
    std::array<QLineEdit*, 23> fractions_{};
    QPushButton* ok_;
    QPushButton* help_;
};

// Tools / Create OMI file: the dialog on the open works; a message when the
// works has no run to base the coupling on.
void CreateOmiFile(ShellContext& shell, int worksId, QWidget* parent);

}  // namespace velda::frontend::ui
