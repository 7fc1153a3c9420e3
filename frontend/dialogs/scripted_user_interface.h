#pragma once
// A user interface played from a script, for tests: message boxes, input boxes
// and file dialogs take their answers from queues (a default when a queue is
// empty), generated dialogs and grids are worked by queued actions (OK when
// none is queued), and everything shown is recorded.

#include "dialogs/generated_dialog.h"
#include "dialogs/grid_editor.h"
#include "shell/user_interface.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

class ScriptedUserInterface : public UserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        boxes.push_back(request);
        if (answers.empty())
            return defaultAnswer;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override { ++beeps; }
    void setStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void setProgress(int percent) override { progress.push_back(percent); }
    void setBusy(bool value) override { busy = value; }
    std::string inputBox(const InputBoxRequest& request) override
    {
        inputRequests.push_back(request);
        if (inputAnswers.empty())
            return {};
        std::string a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    }
    std::filesystem::path fileDialog(const FileDialogRequest& request) override
    {
        fileRequests.push_back(request);
        if (fileAnswers.empty())
            return {};
        std::filesystem::path a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
    bool openDocument(const std::filesystem::path& file) override
    {
        openedDocuments.push_back(file);
        return documentsOpen;
    }
    bool showHelpSearch(const std::filesystem::path& helpFolder, const std::string& words) override
    {
        helpSearches.push_back({helpFolder, words});
        return documentsOpen;
    }

    void runGeneratedDialog(GeneratedDialog& dialog) override
    {
        dialogCaptions.push_back(dialog.caption());
        Work(dialog, dialogScripts);
    }
    void runGridEditor(GridEditor& grid) override
    {
        gridCaptions.push_back(grid.caption());
        Work(grid, gridScripts);
    }

    // Script.
    std::deque<std::function<void(GeneratedDialog&)>> dialogScripts;
    std::deque<std::function<void(GridEditor&)>> gridScripts;
    std::deque<int> answers;
    int defaultAnswer = answer::Ok;
    std::deque<std::string> inputAnswers;
    std::deque<std::filesystem::path> fileAnswers;
    bool documentsOpen = true;

    // Record.
    std::vector<MessageBoxRequest> boxes;
    int beeps = 0;
    std::vector<std::string> statusTexts;
    std::vector<int> progress;
    bool busy = false;
    std::vector<InputBoxRequest> inputRequests;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<std::filesystem::path> openedDocuments;
    std::vector<std::pair<std::filesystem::path, std::string>> helpSearches;  // the folder, the words
    std::vector<std::string> dialogCaptions;
    std::vector<std::string> gridCaptions;

private:
    // The next queued action, or OK at a form's first showing; a form that an
    // action leaves open, or that comes back without one, is cancelled, so that
    // no test hangs.
    template <typename Form>
    void Work(Form& form, std::deque<std::function<void(Form&)>>& scripts)
    {
        if (!scripts.empty()) {
            auto action = std::move(scripts.front());
            scripts.pop_front();
            action(form);
        } else if (form.timesShown() == 1) {
            form.press(DialogButton::Ok);
        }
        if (!form.hidden())
            form.press(DialogButton::Cancel);
    }
};

}  // namespace velda::frontend
