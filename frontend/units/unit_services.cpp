/*
 * Binds the unit modules' services to a shell that must outlive them, since its address is kept
 * and the works database is looked up anew at each call.
 */
#include "units/unit_services.h"

#include "shell/shell_context.h"
#include "shell/velda_error.h"

namespace velda::frontend {

UnitServices UnitServices::Of(ShellContext& shell)
{
    UnitServices services;
    services.worksDatabase = [&shell]() -> SQLite::Database& {
        if (!shell.worksDatabase)
            throw VeldaError(error_numbers::DatabaseOpen, "No works database is open");
        return shell.worksDatabase->db();
    };
    services.errors = &shell.errors;
    services.ui = &shell.ui;
    services.state = &shell.state;
    return services;
}

}  // namespace velda::frontend
