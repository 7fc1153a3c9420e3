#pragma once
// The desktop's side of the UserInterface port: Qt message boxes, the status
// panel and progress bar of the main window, the busy pointer, the input box,
// the file dialogs, the desktop's own viewers, and the windows of the dialog
// engine.

#include <QDialog>
#include <QPointer>

#include "shell/ui/help_window.h"
#include "shell/user_interface.h"

class QWidget;

namespace velda::frontend::ui {

class MainWindow;

class QtUserInterface : public UserInterface {
public:
    QtUserInterface() = default;
    ~QtUserInterface() override;

    // The window whose status bar and progress bar show status and progress,
    // and which owns the boxes and dialogs.
    void setMainWindow(MainWindow* window) { window_ = window; }

    int messageBox(const MessageBoxRequest& request) override;
    void beep() override;
    void setStatusText(const std::string& text) override;
    void setProgress(int percent) override;
    void setBusy(bool busy) override;
    std::string inputBox(const InputBoxRequest& request) override;
    std::filesystem::path fileDialog(const FileDialogRequest& request) override;
    bool openDocument(const std::filesystem::path& file) override;
    bool startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) override;
    // The help window (shell/ui/help_window.h), reused: its page, or its search.
    bool showHelpPage(const std::filesystem::path& page) override;
    bool showHelpSearch(const std::filesystem::path& helpFolder, const std::string& words) override;
    void runGeneratedDialog(GeneratedDialog& dialog) override;
    void runGridEditor(GridEditor& grid) override;

protected:
    QWidget* parentWidget() const;

private:
    MainWindow* window_ = nullptr;
    bool busy_ = false;
    HelpWindow* helpWindow();
    QPointer<HelpWindow> help_;
};

}  // namespace velda::frontend::ui
