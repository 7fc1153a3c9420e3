#pragma once
// The dialog engine of one shell: the generated input dialogs and the grid
// editor, attached to the shell for as long as they live.

#include "dialogs/dialog_engine.h"
#include "dialogs/grid_engine.h"
#include "shell/shell_context.h"

namespace velda::frontend {

struct DialogEngines {
    explicit DialogEngines(ShellContext& shell) : shell_(shell), dialogs(shell), grids(shell)
    {
        shell_.dialogs = &dialogs;
        shell_.grids = &grids;
    }
    ~DialogEngines()
    {
        shell_.dialogs = nullptr;
        shell_.grids = nullptr;
    }
    DialogEngines(const DialogEngines&) = delete;
    DialogEngines& operator=(const DialogEngines&) = delete;

private:
    ShellContext& shell_;

public:
    DIALOG dialogs;
    BGRID grids;
};

}  // namespace velda::frontend
