#pragma once
// Velda: the start-up module. Main reads the command line and the settings,
// shows the main window and the splash, opens the works and dialog databases,
// loads the start-up catalogues and hands over to the person, the wizard or the
// coupled batch; ExitProgram is the one orderly way out.

#include "shell/command_line.h"
#include "shell/shell_context.h"

#include <functional>
#include <string>

namespace velda::frontend {

enum class StartupOutcome {
    Running,  // start-up has finished; the program lives on in the event loop
    Ended,    // the program ended in order during start-up (a coupled batch that exits)
    Failed,   // start-up could not finish and the program ends
};

class Velda {
public:
    explicit Velda(ShellContext& shell) : shell_(shell) {}

    StartupOutcome Main(const std::string& commandLine, bool automationServer = false);

    // The orderly exit. False when the program goes on (the person declined, the
    // works was not closed, or the program serves an automation client); true
    // when everything is closed and the process is to end.
    bool ExitProgram();

    // Opens the works and dialog databases and loads the start-up catalogues;
    // false when the program is to end.
    bool OpenDatabases();

    void LoadCompoundNames();
    bool DatabaseReadOnly() const noexcept { return shell_.state.databaseReadOnly; }
    void SetDatabaseReadOnly(bool value) noexcept { shell_.state.databaseReadOnly = value; }
    bool CompoundsInUse() const noexcept { return shell_.state.compoundsInUse; }
    void SetCompoundsInUse(bool value) noexcept { shell_.state.compoundsInUse = value; }

    // Asks for an existing works database and makes it the user folder and file
    // in force, and on request the default; opens nothing.
    int ChangeDatabase();

    // Options / US units: reopens the dialog database of the unit system.
    bool SwitchUnits(bool americanUnits);

    const CommandLineSettings& commandLine() const noexcept { return commandLine_; }

private:
    enum class StepResult { Done, Abort };
    StepResult RunStep(const std::function<void()>& step);
    StartupOutcome Abort();

    void PrepareSettings();
    void OpenWorksDatabaseAtStart(const std::filesystem::path& file);
    bool OpenDialogDatabase(int& line);
    void ReadAuditFlag();
    void CloseDatabases() noexcept;
    std::filesystem::path ProgramFile(const std::string& name) const;
    int SystemModalMessage(const std::string& text, int icon, int buttons);

    ShellContext& shell_;
    CommandLineSettings commandLine_;
};

}  // namespace velda::frontend
