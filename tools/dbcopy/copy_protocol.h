#pragma once
// The copy error protocol: a failed step shows its message, and the answer retries
// it, passes over it, or stops the copy (which then rolls back).

#include "copy_messages.h"

#include <SQLiteCpp/Exception.h>

#include <exception>
#include <stdexcept>

namespace velda::dbcopy {

// Thrown out of a copy that the answer stopped; carries the error number.
struct CopyStopped {
    std::int32_t code;
};

inline CopyFailure FailureOf(const std::exception_ptr& e)
{
    try {
        std::rethrow_exception(e);
    } catch (const CopyFailure& f) {
        return f;
    } catch (const SQLite::Exception& x) {
        return {codes::DatabaseEngineBase + x.getExtendedErrorCode(), x.what()};
    } catch (const std::exception& x) {
        return {codes::DatabaseEngineBase, x.what()};
    }
}

// Runs step until it succeeds, the answer is Ignore (false back), or the answer
// stops the copy (CopyStopped).
template <typename Step>
bool RunStep(CopyUserInterface& ui, Step&& step)
{
    for (;;) {
        std::exception_ptr error;
        try {
            step();
            return true;
        } catch (...) {
            error = std::current_exception();
        }
        const CopyFailure f = FailureOf(error);
        const Answer answer = ui.show(CopyMessageFor(f.code, f.description));
        if (answer == Answer::Retry)
            continue;
        if (answer == Answer::Ignore)
            return false;
        throw CopyStopped{f.code};
    }
}

}  // namespace velda::dbcopy
