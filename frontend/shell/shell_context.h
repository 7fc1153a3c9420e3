#pragma once
// Everything the shell keeps for the length of the program: the flags, the
// settings, the diagnostics log, the message boxes, the utilities, the two
// databases, and the services that other subsystems plug in. The dialog
// engine lives above the shell (dialogs/) and is attached here by its owner.

#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "shell/paths.h"
#include "shell/program_state.h"
#include "shell/settings.h"
#include "shell/shell_windows.h"
#include "shell/startup_services.h"
#include "shell/user_interface.h"
#include "shell/utilities.h"
#include "shell/works_database.h"

#include <memory>

namespace velda::frontend {

class DIALOG;
class BGRID;

class ShellContext {
public:
    ShellContext(UserInterface& userInterface, ShellWindows& shellWindows, const Locations& where)
        : ui(userInterface),
          windows(shellWindows),
          locations(where),
          ini(where.settingsFile, where.programFolder),
          diagnostics(state),
          errors(userInterface, diagnostics),
          utils(*this)
    {
    }
    ShellContext(const ShellContext&) = delete;
    ShellContext& operator=(const ShellContext&) = delete;

    UserInterface& ui;
    ShellWindows& windows;
    Locations locations;
    ProgramState state;
    VeldaINI ini;
    Diagnostics diagnostics;
    bError errors;
    UTILS utils;
    StartupServices services;

    std::unique_ptr<WorksDatabase> worksDatabase;
    std::unique_ptr<DialogDatabase> dialogDatabase;
    std::filesystem::path helpFolder;

    // The dialog engine (dialog descriptions, generated input dialogs, grid
    // editors), attached by DialogEngines; none until it is.
    DIALOG* dialogs = nullptr;
    BGRID* grids = nullptr;

    VeldaSettings& settings() noexcept { return ini.Settings(); }
    std::filesystem::path userDatabasePath() const
    {
        return std::filesystem::path(ini.Settings().userFolder) / ini.Settings().userDatabaseFile;
    }
};

}  // namespace velda::frontend
