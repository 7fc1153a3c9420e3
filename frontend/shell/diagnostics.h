#pragma once
// The diagnostics log: warnings and notes that should not interrupt the person
// with a message box, and every catalogue message shown in silent mode. The
// window only shows the log; the log itself lives here.

#include <functional>
#include <string>

namespace velda::frontend {

struct ProgramState;

class DiagnosticsLog {
public:
    // Appends one message: messages are separated by one CR LF, none before the first.
    void Display(const std::string& text);
    void ClearDisplay();
    const std::string& text() const noexcept { return log_; }
    bool empty() const noexcept { return log_.empty(); }

    // Called after every change, so that a window showing the log can refresh.
    std::function<void()> changed;

private:
    void notify();
    std::string log_;
};

class Diagnostics {
public:
    explicit Diagnostics(const ProgramState& state) : state_(state) {}

    // Appends the text to the log, unless the program runs hidden for an external caller.
    void WriteMessage(const std::string& text);
    // Hides the window and clears the log, unless running hidden.
    void CloseWindow();

    DiagnosticsLog& log() noexcept { return log_; }
    const DiagnosticsLog& log() const noexcept { return log_; }

    // Set by the window layer to hide the diagnostics window.
    std::function<void()> hideWindow;

private:
    const ProgramState& state_;
    DiagnosticsLog log_;
};

}  // namespace velda::frontend
