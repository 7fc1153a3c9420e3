#pragma once
// What the works lifecycle asks of the run control about the open run: close
// it (offering to save it), save it under the works' new ID, and whether it is
// finished. The run control implements it; until it does, the open run (the
// program state's current run ID) is simply forgotten when it is closed.

#include "shell/program_state.h"

namespace velda::frontend {

class RunSession {
public:
    virtual ~RunSession() = default;

    // Closes the open run, asking first whether to save changes unless told not
    // to; false when the person kept the run open.
    virtual bool CloseRun(bool ask) = 0;
    // Asks a name and saves the open run under the current works.
    virtual void SaveRunAs() = 0;
    virtual bool RunFinished() const = 0;
};

class NoRunControl : public RunSession {
public:
    explicit NoRunControl(ProgramState& state) : state_(state) {}
    bool CloseRun(bool) override
    {
        state_.currentRunId = 0;
        return true;
    }
    void SaveRunAs() override {}
    bool RunFinished() const override { return false; }

private:
    ProgramState& state_;
};

}  // namespace velda::frontend
