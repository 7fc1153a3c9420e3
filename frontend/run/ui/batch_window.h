#pragma once
// frmBatchRun, "Works and Run Selection": the jobs of the batch file, the works
// with unfinished runs and their runs; ">>" adds the chosen runs as jobs, "<<"
// removes the chosen jobs, "&Warmstart" lets a job start from an earlier job's
// run of the same works, OK writes the file, Cancel leaves it as it was.
// frmWarmStartRuns, "Select Warm Start": the earlier jobs to start from.

#include "run/batch_editor.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace velda::frontend {
class ShellContext;
}

namespace velda::frontend::ui {

class WarmStartRunsDialog : public QDialog {
    Q_OBJECT
public:
    WarmStartRunsDialog(const std::vector<std::string>& lines, bool chinese, QWidget* parent = nullptr);
    // Shows the list modally, centred on the screen; hidden afterwards.
    WarmStartAnswer choose();

    QListWidget* runs() const { return runs_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QListWidget* runs_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

class BatchRunWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 5900;

    // The editor has been loaded; OK writes its jobs to the file given.
    BatchRunWindow(BatchEditor editor, std::filesystem::path file, QWidget* parent = nullptr);

    const BatchEditor& editor() const noexcept { return editor_; }
    QListWidget* worksList() const { return works_; }
    QListWidget* runsList() const { return runs_; }
    QListWidget* jobsList() const { return jobs_; }
    QPushButton* selectButton() const { return select_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* warmStartButton() const { return warmStart_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* helpButton() const { return help_; }

    // Set by the owner: a box with its title and text, the help topic, and the
    // warm-start choice (by default the choice window, modal).
    std::function<void(const std::string& title, const std::string& text)> message;
    std::function<void(int topic)> showHelp;
    std::function<WarmStartAnswer(const std::vector<std::string>& lines)> chooseWarmStart;

private:
    void showRuns(int works);
    void showJobs(int current);
    void addJobs();
    void removeJobs();
    void warmStartJob();
    void store();

    BatchEditor editor_;
    std::filesystem::path file_;
    QListWidget* works_;
    QListWidget* runs_;
    QListWidget* jobs_;
    QPushButton* select_;
    QPushButton* remove_;
    QPushButton* warmStart_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
};

// Tools / Batch / Edit: the batch window on the works database and the batch
// file of the user folder, modal and centred; with no unfinished run in the
// database its box instead, and the file is left alone. beforeShow (for tests)
// runs with the window once it is filled.
void EditBatchFile(ShellContext& shell, QWidget* parent, const std::function<void(BatchRunWindow&)>& beforeShow = {});

}  // namespace velda::frontend::ui
