#ifndef VELDA_FRONTEND_COUPLING_API_API_GUARD_H
#define VELDA_FRONTEND_COUPLING_API_API_GUARD_H

// What every C call of the coupling libraries does around its work: the
// handle's message is the last outcome, and nothing thrown crosses into the
// caller. A handle is any type with a `message` text.

#include "coupling/api/velda_coupling_api.h"
#include "coupling/step_coupling.h"
#include "run/engine_library.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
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

// Runs the call on a live handle; a throw becomes a run failure with its text. A
// handle opened on a folder without the engine refuses every call with why.
template <typename Handle, typename Call>
std::int32_t Guarded(Handle* handle, Call call)
{
    if (handle == nullptr)
        return VELDA_BAD_HANDLE;
    if (!handle->unusable.empty())
        return Refuse(handle, VELDA_NO_ENGINE, handle->unusable);
    try {
        return call();
    } catch (const std::exception& error) {
        return Refuse(handle, VELDA_RUN_FAILED, error.what());
    } catch (...) {
        return Refuse(handle, VELDA_RUN_FAILED, "unexpected failure");
    }
}

// The first output of a text step without its buffer, as the refusal says it ("" when every
// one has a buffer): the same call in process and through a server, where the request carries
// no buffers and so cannot show one missing, is refused alike before anything is run.
inline std::string MissingOutputBuffer(char* const* outputs, std::int32_t count)
{
    for (std::int32_t i = 0; outputs != nullptr && i < count; ++i)
        if (outputs[i] == nullptr)
            return "Output " + std::to_string(i + 1) + " has no buffer (NULL). The run was not advanced.";
    return {};
}

// What is wrong with the engine folder handed to an open ("" when it holds the
// engine library): found at the open, not at the first step.
inline std::string EngineFolderProblem(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    std::string why;
    if (!std::filesystem::exists(status))
        why = "there is no such folder";
    else if (!std::filesystem::is_directory(status))
        why = "it is no folder";
    else if (!std::filesystem::is_regular_file(folder / EngineLibraryName, error))
        why = std::string("it holds no ") + EngineLibraryName;
    if (why.empty())
        return {};
    return "The engine folder " + folder.string() + " cannot be used: " + why +
           ". Name the folder that holds the engine library " + EngineLibraryName +
           " (a build's build/lib, an installation's lib folder); docs/running.md (installed as "
           "share/doc/velda/running.md) says where the program looks for it and how VELDA_PLUGIN_DIR names it.";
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
