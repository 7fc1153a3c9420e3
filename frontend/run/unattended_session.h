#pragma once
// A works database driven without a window: batch runs from the command line,
// the coupled runs and the tests. The shell answers every box silently (to the
// diagnostics list), the works layer and the unit modules are the program's
// own, and the run lifecycle runs unattended: no dialog, no question.
//
//   UnattendedSession session(worksDatabase, userFolder, programFolder);
//   session.OpenWorksById(1);
//   session.simulate().OpenRunById(1, false);
//   session.simulate().Go();           // or Interval() repeatedly
//   session.simulate().SaveRun();
//   session.simulate().CloseRun(false);

#include "dialogs/dialog_engines.h"
#include "dialogs/silent_user_interface.h"
#include "run/batch_runs.h"
#include "run/run_lifecycle.h"
#include "shell/shell_context.h"
#include "shell/shell_windows.h"
#include "units/framework/unit_modules.h"
#include "works/works_lifecycle.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace velda::frontend {

class UnattendedSession {
public:
    // The works database is opened for writing; the dialog database (for the
    // stream names and item lists) is the program folder's DIALOG.MDB; results
    // files go to the user folder. The engine library is looked for in the
    // folders given, else where the program looks for it. A person given (a
    // test's scripted one) answers the questions and dialogs instead, and the
    // run lifecycle then asks them as on the desktop.
    UnattendedSession(const std::filesystem::path& worksDatabase, const std::filesystem::path& userFolder,
                      const std::filesystem::path& programFolder, std::vector<std::filesystem::path> engineFolders = {},
                      EngineEntries* engine = nullptr, UserInterface* person = nullptr);
    ~UnattendedSession();
    UnattendedSession(const UnattendedSession&) = delete;
    UnattendedSession& operator=(const UnattendedSession&) = delete;

    // False when the works cannot be opened.
    bool OpenWorksById(WorksId id);

    ShellContext& shell() noexcept { return *shell_; }
    BUILD& build() noexcept { return *build_; }
    UnitModules& modules() noexcept { return *modules_; }
    SIMULATE& simulate() noexcept { return *simulate_; }
    // What every box and finding said, in order.
    const std::vector<std::string>& Diagnostics() const noexcept { return log_; }

    // The batch runner's services on this session.
    BatchServices Batch(std::function<void(const std::string&)> log);

private:
    // The shell needs its user interface before the silent one (which writes
    // into the shell's diagnostics list) can be made.
    class LateUserInterface final : public UserInterface {
    public:
        UserInterface* target = nullptr;
        int messageBox(const MessageBoxRequest& r) override { return target->messageBox(r); }
        void beep() override {}
        void setStatusText(const std::string& t) override { target->setStatusText(t); }
        void setProgress(int p) override { target->setProgress(p); }
        void setBusy(bool b) override { target->setBusy(b); }
        std::string inputBox(const InputBoxRequest& r) override { return target->inputBox(r); }
        std::filesystem::path fileDialog(const FileDialogRequest& r) override { return target->fileDialog(r); }
        bool openDocument(const std::filesystem::path& f) override { return target->openDocument(f); }
        void runGeneratedDialog(GeneratedDialog& d) override { target->runGeneratedDialog(d); }
        void runGridEditor(GridEditor& g) override { target->runGridEditor(g); }
    };

    LateUserInterface late_;
    RecordingShellWindows windows_;
    std::vector<std::string> log_;
    std::unique_ptr<ShellContext> shell_;
    std::unique_ptr<SilentUserInterface> ui_;
    std::unique_ptr<DialogEngines> dialogs_;
    std::unique_ptr<BUILD> build_;
    std::unique_ptr<UnitModules> modules_;
    std::unique_ptr<SIMULATE> simulate_;
};

}  // namespace velda::frontend
