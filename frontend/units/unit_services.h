#pragma once
// What the unit modules take from the rest of the front end: the open works
// database, the message boxes of the catalogue (a few roles show a message
// themselves, such as missing warm-start data), the program-wide options, and a
// switch that keeps those messages out of boxes during batch and coupled runs.

#include <SQLiteCpp/Database.h>

#include <functional>
#include <stdexcept>

namespace velda::frontend {

class bError;
class UserInterface;
struct ProgramState;
class ShellContext;

struct UnitServices {
    // The open works database; raises when none is open.
    std::function<SQLite::Database&()> worksDatabase = []() -> SQLite::Database& {
        throw std::logic_error("no works database is open");
    };
    bError* errors = nullptr;          // none: messages of roles are not shown
    UserInterface* ui = nullptr;       // plain boxes of the dispatchers; none: not shown
    ProgramState* state = nullptr;     // options such as the default reporting flag
    // True while the roles' messages are to go to the diagnostics log instead of
    // boxes; run control sets it for its quiet runs.
    std::function<bool()> quiet = [] { return false; };

    // The services of the desktop program.
    static UnitServices Of(ShellContext& shell);
};

}  // namespace velda::frontend
