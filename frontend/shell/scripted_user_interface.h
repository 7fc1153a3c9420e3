/*
 * Each request is recorded first and then answered from the front of its queue, so a test fills
 * the queues beforehand and reads the records afterwards. Nothing here waits for a person.
 */
#pragma once
// A user interface played from a script, for tests: message boxes, input boxes
// and file dialogs take their answers from queues (a default when a queue is
// empty), and everything shown is recorded.

#include "shell/user_interface.h"

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {

class ScriptedUserInterface : public UserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        boxes.push_back(request);
        // With answers holding only Yes and the default left at Ok, the first box gets Yes and
        // every later one Ok.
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
        // An empty path is what the start-up code takes for a cancelled dialog, so an empty queue
        // plays a person who cancels.
        if (fileAnswers.empty())
            return {};
        std::filesystem::path a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
    bool openDocument(const std::filesystem::path& file) override
    {
        // Recorded even when documentsOpen is false, so a test can see the attempt that was
        // refused.
        openedDocuments.push_back(file);
        return documentsOpen;
    }

    // Script.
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
    // Holds the last value alone: true followed by false leaves no trace.
    bool busy = false;
    std::vector<InputBoxRequest> inputRequests;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<std::filesystem::path> openedDocuments;
};

}  // namespace velda::frontend
