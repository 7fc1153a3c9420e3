/*
 * Finds the engine's shared library, loads it on first use and forwards calls to its exports. Bind
 * does the search and the loading; Export goes through it, and the optional queries go through
 * Export, so they also load the library when needed and return an empty or zero result when that
 * fails. K5404 and Order do not bind by themselves and throw if Bind has not succeeded first. Each
 * object holds its own run key, which it hands to the engine before a K5404 call and when it is
 * destroyed.
 */
#include "run/engine_library.h"

#include <algorithm>

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace velda::frontend {

// Builds the list in order of precedence, without checking that the folders exist. An empty
// environment function stands for the process's real environment.
std::vector<std::filesystem::path> EngineSearchFolders(const std::filesystem::path& executable,
                                                       const EnvironmentLookup& environment)
{
    EnvironmentLookup env =
        environment ? environment
                    : EnvironmentLookup([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
    std::vector<std::filesystem::path> folders;
    // A variable that is set but empty counts as unset; otherwise an empty path would be searched.
    if (const char* plugins = env("VELDA_PLUGIN_DIR"); plugins != nullptr && *plugins != '\0')
        folders.emplace_back(plugins);
    std::error_code ec;
    // Resolves symbolic links, so a program started through a link is searched for beside its real
    // location. On an error the path is used as given.
    std::filesystem::path program = std::filesystem::weakly_canonical(executable, ec);
    if (ec || program.empty())
        program = executable;
    const std::filesystem::path folder = program.parent_path();
    // For /opt/velda/bin/velda this gives /opt/velda/lib; lexically_normal removes the ".." from
    // the text without touching the disk.
    folders.push_back((folder / ".." / "lib").lexically_normal());
    // A bare program name has no parent path, so the current folder stands in for it.
    folders.push_back(folder.empty() ? std::filesystem::path(".") : folder);
    return folders;
}

namespace {

// Keys the engine has never been given: 0 is the run of callers that name none.
std::int64_t NewRunKey()
{
    // The counter is shared by the whole process and incremented atomically, so libraries made on
    // different threads get different keys, the first being 1.
    static std::atomic<std::int64_t> last{0};
    return ++last;
}

}  // namespace

EngineLibrary::EngineLibrary(std::vector<std::filesystem::path> folders, std::string fileName)
    : runKey_(NewRunKey()), folders_(std::move(folders)), fileName_(std::move(fileName))
{
}

// The run must be dropped before dlclose, because dropRun_ points into the library being unloaded.
EngineLibrary::~EngineLibrary()
{
    // The run this library stepped goes with it, even where another library's is the engine's current one.
    if (dropRun_ != nullptr)
        dropRun_(&runKey_);
    if (handle_ != nullptr)
        dlclose(handle_);
}

// Members are set only once both required exports are found, so a failed attempt leaves the object
// unbound and the next call searches again. After a success, further calls return at once.
bool EngineLibrary::Bind(std::string& failure)
{
    if (k5404_ != nullptr && order_ != nullptr)
        return true;

    std::filesystem::path file;
    for (const std::filesystem::path& folder : folders_) {
        std::error_code ec;
        // The first folder that holds the file decides: if that file then fails to load, later
        // folders are not tried. A folder that cannot be examined counts as not holding it.
        if (std::filesystem::exists(folder / fileName_, ec)) {
            file = folder / fileName_;
            break;
        }
    }
    if (file.empty()) {
        failure = "The engine library " + fileName_ + " was not found in";
        for (std::size_t i = 0; i < folders_.size(); ++i)
            failure += (i == 0 ? " " : ", ") + folders_[i].string();
        if (folders_.empty())
            failure += " no folder";
        failure += ".";
        return false;
    }

    // Clears any earlier loader error, so that the reason reported below belongs to this load.
    dlerror();
    // RTLD_NOW makes an unresolved function fail here, where it can be reported, instead of in the
    // middle of a run. RTLD_LOCAL keeps the engine's symbols from resolving references in
    // libraries loaded later.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        failure = "The engine library " + file.string() +
                  " could not be loaded: " + (reason != nullptr ? reason : "the loader gave no reason") + ".";
        return false;
    }
    dlerror();
    auto k5404 = reinterpret_cast<K5404Function>(dlsym(handle, "K5404"));
    auto order = reinterpret_cast<OrderFunction>(dlsym(handle, "Order"));
    if (k5404 == nullptr || order == nullptr) {
        const char* reason = dlerror();
        failure = "The engine library " + file.string() + " does not export " + (k5404 == nullptr ? "K5404" : "Order") +
                  ": " + (reason != nullptr ? reason : "the loader gave no reason") + ".";
        dlclose(handle);
        return false;
    }
    if (handle_ != nullptr)
        dlclose(handle_);
    handle_ = handle;
    k5404_ = k5404;
    order_ = order;
    // These two are optional: a null pointer is kept, and the callers test for it. The dlerror
    // below discards the error that a missing one leaves behind.
    selectRun_ = reinterpret_cast<RunKeyFunction>(dlsym(handle, "SelectRun"));
    dropRun_ = reinterpret_cast<RunKeyFunction>(dlsym(handle, "DropRun"));
    dlerror();
    loaded_ = file;
    return true;
}

// The pointer is valid only while this object lives, since the destructor unloads the library. The
// caller must cast it to the export's true signature, which nothing here can check.
void* EngineLibrary::Export(const char* name, std::string& failure)
{
    if (!Bind(failure))
        return nullptr;
    dlerror();
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr) {
        const char* reason = dlerror();
        failure = "The engine library " + loaded_.string() + " does not export " + name + ": " +
                  (reason != nullptr ? reason : "the loader gave no reason") + ".";
    }
    return symbol;
}

// Asks twice: first with a null buffer for the length, then with a buffer to fill. For a length of
// 40, 41 bytes are offered and the last is cut off again by the resize.
std::string EngineLibrary::Messages()
{
    std::string failure;
    auto* messages = reinterpret_cast<void (*)(char*, std::int32_t*)>(Export("EngineMessages", failure));
    if (messages == nullptr)
        return {};
    std::int32_t length = 0;
    messages(nullptr, &length);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::int32_t size = static_cast<std::int32_t>(text.size());
    messages(text.data(), &size);
    text.resize(std::min<std::size_t>(static_cast<std::size_t>(length), text.size() - 1));
    return text;
}

double EngineLibrary::WorkAreaBytes()
{
    std::string failure;
    auto* size = reinterpret_cast<void (*)(double*)>(Export("WorkAreaSize", failure));
    double bytes = 0;
    if (size != nullptr)
        size(&bytes);
    return bytes;
}

// The count goes in as the room available and comes back as the number found. The loop takes the
// smaller of the two, so a larger count cannot read past the arrays and a count of 0 gives an
// empty list.
std::vector<std::pair<std::int32_t, double>> EngineLibrary::FailedStates()
{
    std::string failure;
    auto* failed = reinterpret_cast<void (*)(std::int32_t*, std::int32_t*, double*)>(Export("FailedStates", failure));
    if (failed == nullptr)
        return {};
    constexpr std::int32_t Room = 3;  // the heaviest few are enough to say where to look
    std::int32_t count = Room, units[Room] = {};
    double weights[Room] = {};
    failed(&count, units, weights);
    std::vector<std::pair<std::int32_t, double>> list;
    for (std::int32_t k = 0; k < std::min(count, Room); ++k)
        list.emplace_back(units[k], weights[k]);
    return list;
}

// Returns 0 as well when the library cannot be bound or lacks the export; the reason is discarded.
std::int32_t EngineLibrary::StopCause()
{
    std::string failure;
    auto* cause = reinterpret_cast<void (*)(std::int32_t*)>(Export("StopCause", failure));
    std::int32_t said = 0;
    if (cause != nullptr)
        cause(&said);
    return said;
}

void EngineLibrary::K5404(double* tStart, double* tEnd, std::int32_t* nProcesses, std::int32_t* nStreams,
                          std::int32_t* nFeeds, std::int32_t* nStates, std::int32_t* nOutputs,
                          std::int32_t* nParameters, std::int32_t* nOperations, std::int32_t* nInfluentData,
                          std::int32_t* calculationOrder, std::int32_t* processTable, std::int32_t* feedTable,
                          double* influentData, double* parameterArray, double* operationArray, double* streamTable,
                          double* stateVector, double* outputArray, std::int32_t* integerControl, double* realControl)
{
    if (k5404_ == nullptr)
        throw std::logic_error("K5404 called before the engine library was bound");
    // Must come right before the engine call: another library on this thread may have made its own
    // run the current one since the last step.
    if (selectRun_ != nullptr)
        selectRun_(&runKey_);
    k5404_(tStart, tEnd, nProcesses, nStreams, nFeeds, nStates, nOutputs, nParameters, nOperations, nInfluentData,
           calculationOrder, processTable, feedTable, influentData, parameterArray, operationArray, streamTable,
           stateVector, outputArray, integerControl, realControl);
}

// Needs an earlier successful Bind, as K5404 does, but passes no run key.
void EngineLibrary::Order(std::int32_t* nProcesses, std::int32_t* nStreams, std::int32_t* calculationOrder,
                          std::int32_t* processTable)
{
    if (order_ == nullptr)
        throw std::logic_error("Order called before the engine library was bound");
    order_(nProcesses, nStreams, calculationOrder, processTable);
}

}  // namespace velda::frontend
