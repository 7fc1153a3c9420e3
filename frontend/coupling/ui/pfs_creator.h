#pragma once
// frmPFSCreator, "PFS Data": how the coupled run is made from a base run, how it
// starts and how it ends; Tools / Create PFS file checks the names, asks these
// and the file name, and writes the PFS project file (coupling/pfs_writer.h).

#include "coupling/pfs_writer.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace velda::frontend {
class ShellContext;
}

namespace velda::frontend::ui {

struct PfsRun {
    int id = 0;
    std::string name;
    bool finished = false;
};

class PfsCreatorDialog : public QDialog {
public:
    // The runs of the open works other than the open run, in table order.
    explicit PfsCreatorDialog(std::vector<PfsRun> runs, QWidget* parent = nullptr);

    PfsChoices Choices() const;
    // Help opens this topic of the help files.
    std::function<void(int topic)> showHelp;
    static constexpr int HelpTopic = 7010;

    QRadioButton* create(int i) const { return create_.at(static_cast<std::size_t>(i)); }
    QRadioButton* start(int i) const { return start_.at(static_cast<std::size_t>(i)); }
    QRadioButton* stop(int i) const { return stop_.at(static_cast<std::size_t>(i)); }
    QComboBox* baseRuns() const { return baseRuns_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* helpButton() const { return help_; }

private:
    void FillBaseRuns(bool finishedOnly);

    std::vector<PfsRun> runs_;
    std::array<QRadioButton*, 2> create_{};
    std::array<QRadioButton*, 2> start_{};
    std::array<QRadioButton*, 2> stop_{};
    QComboBox* baseRuns_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
};

// Tools / Create PFS file on the open works and run.
void CreatePfsFile(ShellContext& shell, const Flowsheet& flowsheet, const PfsRunFacts& run, QWidget* parent);

}  // namespace velda::frontend::ui
