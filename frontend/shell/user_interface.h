#pragma once
// The one port through which the logic of the front end reaches the person at
// the desktop: message boxes with their answer, status text, progress, the busy
// pointer, the input box, the file dialogs, and the generated input dialog and
// grid editor of the dialog engine. The desktop implements it with Qt, batch and
// coupled runs with the silent implementation, tests with a script.

#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {

class GeneratedDialog;
class GridEditor;

// Icon and button codes of a message box, added together into its style.
namespace box_style {
constexpr int NoIcon = 0;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;

constexpr int Ok = 0;
constexpr int OkCancel = 1;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;

constexpr int SecondButtonDefault = 256;
constexpr int SystemModal = 4096;
}  // namespace box_style

// The code of the pressed button; 0 when no button answered (silent mode, or a
// box closed without one).
namespace answer {
constexpr int None = 0;
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace answer

struct MessageBoxRequest {
    std::string caption = "VELDA";
    std::string text;  // may hold CR LF and LF line breaks
    int icon = box_style::NoIcon;
    int buttons = box_style::Ok;
    bool secondButtonDefault = false;
    bool systemModal = false;

    int style() const
    {
        return icon + buttons + (secondButtonDefault ? box_style::SecondButtonDefault : 0) +
               (systemModal ? box_style::SystemModal : 0);
    }
};

struct InputBoxRequest {
    std::string caption = "Zem Velda";
    std::string prompt = "Name";
    std::string defaultAnswer;
    std::string okCaption = "&OK";
    std::string cancelCaption = "&Cancel";
};

struct FileFilter {
    std::string description;
    std::string pattern;  // one or more patterns separated by blanks, such as "*.mdb *.MDB"
};

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::vector<FileFilter> filters;  // the first one is selected
    std::filesystem::path folder;     // where the dialog starts; empty for the current folder
    std::string fileName;             // the name or pattern shown at the start
    bool mustExist = false;
    bool promptOverwrite = false;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Shows a modal box and answers the code of the pressed button (namespace answer).
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    virtual void beep() = 0;

    virtual void setStatusText(const std::string& text) = 0;
    virtual void setProgress(int percent) = 0;
    virtual void setBusy(bool busy) = 0;

    // The answer as typed; empty when the person cancelled.
    virtual std::string inputBox(const InputBoxRequest& request) = 0;
    // The chosen path; empty when the person cancelled.
    virtual std::filesystem::path fileDialog(const FileDialogRequest& request) = 0;

    // Opens a file (a help page, a text file) in the desktop's own viewer or
    // editor; false when the desktop cannot.
    virtual bool openDocument(const std::filesystem::path& file) = 0;
    // Shows a help page in the program's own help window; false when it cannot be shown.
    virtual bool showHelpPage(const std::filesystem::path& page) { return openDocument(page); }
    // Shows the help window's search of the pages of the help folder, the words
    // given already searched (none: every page listed); false where there is no
    // help window to search in.
    virtual bool showHelpSearch(const std::filesystem::path& /*helpFolder*/, const std::string& /*words*/)
    {
        return false;
    }
    // Starts an outside program with its arguments (an argument vector, never a
    // command line), not waiting for it; false when it could not be started. Only
    // a desktop starts programs.
    virtual bool startProgram(const std::filesystem::path& /*program*/, const std::vector<std::string>& /*arguments*/)
    {
        return false;
    }

    // Lets the person work the dialog (dialogs/generated_dialog.h) or the grid
    // (dialogs/grid_editor.h) until OK or Cancel hides it; the model holds the
    // items, the values and every rule, the caller reads the answer from it.
    virtual void runGeneratedDialog(GeneratedDialog& dialog) = 0;
    virtual void runGridEditor(GridEditor& grid) = 0;
};

}  // namespace velda::frontend
