#ifndef VELDA_FRONTEND_COUPLING_API_API_GUARD_H
#define VELDA_FRONTEND_COUPLING_API_API_GUARD_H

// What every C call of the coupling libraries does around its work: the
// handle's message is the last outcome, and nothing thrown crosses into the
// caller. A handle is any type with a `message` text.

#include "coupling/api/velda_coupling_api.h"
#include "coupling/step_coupling.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

namespace velda::frontend::capi {

template <typename Handle>
std::int32_t Answer(Handle* handle, const StepOutcome& outcome)
{
    handle->message = outcome.message;
    return outcome.status;
}

template <typename Handle>
std::int32_t Refuse(Handle* handle, std::int32_t status, std::string message)
{
    handle->message = std::move(message);
    return status;
}

// Runs the call on a live handle; a throw becomes a run failure with its text.
template <typename Handle, typename Call>
std::int32_t Guarded(Handle* handle, Call call)
{
    if (handle == nullptr)
        return VELDA_BAD_HANDLE;
    try {
        return call();
    } catch (const std::exception& error) {
        return Refuse(handle, VELDA_RUN_FAILED, error.what());
    } catch (...) {
        return Refuse(handle, VELDA_RUN_FAILED, "unexpected failure");
    }
}

// Copies the text into a buffer of size bytes (at least 1), cut to it; false when it was cut.
inline bool CopyText(const std::string& text, char* buffer, std::size_t size)
{
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n == text.size();
}

}  // namespace velda::frontend::capi

#endif
