#pragma once
// The simulation engine as the front end calls it: the two exports of run
// control, K5404 and Order, bound by name from libvelda32v5.so at their first
// use. The library is looked for in VELDA_PLUGIN_DIR, then in the program's lib
// folder (<program>/../lib, where the build and the installation put it), then
// beside the program. A library that is missing or cannot be loaded, or lacks an
// export, is a failure that names the file and the loader's reason; the program
// goes on, and the next use tries again.
//
// The engine keeps its work space between the calls of one run in storage of
// the calling thread: every call of a run, and the release call before the
// next run, must come from the same thread.

#include "shell/paths.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

inline constexpr const char* EngineLibraryName = "libvelda32v5.so";

// The folders searched for the engine library, in order.
std::vector<std::filesystem::path> EngineSearchFolders(const std::filesystem::path& executable,
                                                       const EnvironmentLookup& environment = {});

// The engine's two exports of run control. Bind() makes them callable; the
// calls take every argument by reference, arrays as their first element.
class EngineEntries {
public:
    virtual ~EngineEntries() = default;

    // True when both exports are callable; otherwise false with a description
    // that names the file and the reason.
    virtual bool Bind(std::string& failure) = 0;
    virtual void K5404(double* tStart, double* tEnd, std::int32_t* nProcesses, std::int32_t* nStreams,
                       std::int32_t* nFeeds, std::int32_t* nStates, std::int32_t* nOutputs, std::int32_t* nParameters,
                       std::int32_t* nOperations, std::int32_t* nInfluentData, std::int32_t* calculationOrder,
                       std::int32_t* processTable, std::int32_t* feedTable, double* influentData,
                       double* parameterArray, double* operationArray, double* streamTable, double* stateVector,
                       double* outputArray, std::int32_t* integerControl, double* realControl) = 0;
    virtual void Order(std::int32_t* nProcesses, std::int32_t* nStreams, std::int32_t* calculationOrder,
                       std::int32_t* processTable) = 0;

    // What the calling thread's run said since its start call (one record a
    // line), and the bytes of work arrays its last start call sized the run at;
    // "" and 0 where the engine does not tell.
    virtual std::string Messages() { return {}; }
    virtual double WorkAreaBytes() { return 0; }
    // After a call that failed at its error test: the engine's process numbers whose
    // states weigh most against the tolerances, heaviest first, with their weights;
    // empty where the engine does not tell.
    virtual std::vector<std::pair<std::int32_t, double>> FailedStates() { return {}; }
    // After a call that failed: what ended its integration (a VELDA_STOP_ value),
    // VELDA_STOP_UNKNOWN where the engine does not tell.
    virtual std::int32_t StopCause() { return 0; }

    // Set once K5404 has been called through these entries; never cleared, so
    // that every run after the first releases what the one before it kept.
    bool Called() const noexcept { return called_; }
    void MarkCalled() noexcept { called_ = true; }

private:
    bool called_ = false;
};

// The engine library, loaded with dlopen and bound with dlsym.
class EngineLibrary final : public EngineEntries {
public:
    explicit EngineLibrary(std::vector<std::filesystem::path> folders, std::string fileName = EngineLibraryName);
    ~EngineLibrary() override;
    EngineLibrary(const EngineLibrary&) = delete;
    EngineLibrary& operator=(const EngineLibrary&) = delete;

    bool Bind(std::string& failure) override;
    void K5404(double* tStart, double* tEnd, std::int32_t* nProcesses, std::int32_t* nStreams, std::int32_t* nFeeds,
               std::int32_t* nStates, std::int32_t* nOutputs, std::int32_t* nParameters, std::int32_t* nOperations,
               std::int32_t* nInfluentData, std::int32_t* calculationOrder, std::int32_t* processTable,
               std::int32_t* feedTable, double* influentData, double* parameterArray, double* operationArray,
               double* streamTable, double* stateVector, double* outputArray, std::int32_t* integerControl,
               double* realControl) override;
    void Order(std::int32_t* nProcesses, std::int32_t* nStreams, std::int32_t* calculationOrder,
               std::int32_t* processTable) override;
    std::string Messages() override;
    double WorkAreaBytes() override;
    std::vector<std::pair<std::int32_t, double>> FailedStates() override;
    std::int32_t StopCause() override;

    // The file that was loaded; empty until one is.
    const std::filesystem::path& LoadedFile() const noexcept { return loaded_; }

    // A further export of the library by its name (the studies' minimisers and
    // criteria), binding the library first; none, with the reason, when it is missing.
    void* Export(const char* name, std::string& failure);

private:
    using K5404Function = void (*)(double*, double*, std::int32_t*, std::int32_t*, std::int32_t*, std::int32_t*,
                                   std::int32_t*, std::int32_t*, std::int32_t*, std::int32_t*, std::int32_t*,
                                   std::int32_t*, std::int32_t*, double*, double*, double*, double*, double*, double*,
                                   std::int32_t*, double*);
    using OrderFunction = void (*)(std::int32_t*, std::int32_t*, std::int32_t*, std::int32_t*);
    using RunKeyFunction = void (*)(const std::int64_t*);

    // The engine keeps one run a thread; several libraries stepped in turn on one
    // thread (two coupled programs' handles in one process) each name their own run
    // by this key before every call, so that none goes on with another's work arrays.
    const std::int64_t runKey_;

    std::vector<std::filesystem::path> folders_;
    std::string fileName_;
    void* handle_ = nullptr;
    K5404Function k5404_ = nullptr;
    OrderFunction order_ = nullptr;
    RunKeyFunction selectRun_ = nullptr;  // null for an engine that keeps one run a thread only
    RunKeyFunction dropRun_ = nullptr;
    std::filesystem::path loaded_;
};

}  // namespace velda::frontend
