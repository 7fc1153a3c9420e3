#pragma once
// What the read and write dispatchers share: turning a raised error into its
// own number and description, and the failure they hand up.

#include "shell/velda_error.h"
#include "units/framework/unit_dispatchers.h"
#include "units/framework/unit_registry.h"

#include <SQLiteCpp/Exception.h>

#include <exception>
#include <string>
#include <string_view>

namespace velda::frontend::dispatch {

// The number of a failure that is neither a front-end error nor a database error.
inline constexpr int InternalError = 51;

struct RaisedError {
    int number = 0;
    std::string description;
    int databaseCode = 0;  // SQLite's extended result code, when the database raised it
};

inline RaisedError ErrorOf(const std::exception& error)
{
    if (const auto* velda = dynamic_cast<const VeldaError*>(&error))
        return {velda->number(), velda->description()};
    if (const auto* database = dynamic_cast<const SQLite::Exception*>(&error))
        return {error_numbers::DatabaseOperation, error.what(), database->getExtendedErrorCode()};
    return {InternalError, error.what()};
}

inline DispatchOutcome Failure(MessageNumber number, std::string_view module, std::string_view role,
                               std::int16_t line = 0)
{
    DispatchOutcome result;
    result.number = number;
    result.module = std::string(module);
    result.role = std::string(role);
    result.line = line;
    return result;
}

// A role that raised: the given number, or the error's own number when it is 0.
inline DispatchOutcome Raised(MessageNumber number, std::string_view module, std::string_view role,
                              const std::exception& error, std::int16_t line = 0)
{
    const RaisedError raised = ErrorOf(error);
    DispatchOutcome result = Failure(number != 0 ? number : raised.number, module, role, line);
    result.errorNumber = raised.number;
    result.description = raised.description;
    result.databaseCode = raised.databaseCode;
    return result;
}

// A failure names its module's kind label, so that whoever shows the number shows
// that kind's text where several kinds share it.
inline DispatchOutcome WithKind(DispatchOutcome outcome, const UnitModuleRegistry& registry)
{
    if (!outcome.ok() && outcome.kind.empty())
        if (const UnitModule* module = registry.Find(outcome.module))
            outcome.kind = std::string(module->MessageKind());
    return outcome;
}

}  // namespace velda::frontend::dispatch
