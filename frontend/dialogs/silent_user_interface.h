#pragma once
// The user interface of batch and coupled runs: nobody is at the desktop, so
// every box goes to the diagnostics log and is answered with 0 (no button),
// every question for a name or a file is answered with nothing, and every
// generated dialog and grid is cancelled, leaving its values as they were.

#include "shell/user_interface.h"

namespace velda::frontend {

class Diagnostics;

class SilentUserInterface : public UserInterface {
public:
    explicit SilentUserInterface(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}

    int messageBox(const MessageBoxRequest& request) override;
    void beep() override {}
    void setStatusText(const std::string&) override {}
    void setProgress(int) override {}
    void setBusy(bool) override {}
    std::string inputBox(const InputBoxRequest&) override { return {}; }
    std::filesystem::path fileDialog(const FileDialogRequest&) override { return {}; }
    bool openDocument(const std::filesystem::path&) override { return false; }
    void runGeneratedDialog(GeneratedDialog& dialog) override;
    void runGridEditor(GridEditor& grid) override;

private:
    Diagnostics& diagnostics_;
};

}  // namespace velda::frontend
