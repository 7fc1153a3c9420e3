#pragma once
// The test build of the engine library with the benchmark plant's switchable departures
// (benchmark_variants.cpp): loaded here first and held, so that the session's own load
// of the same file finds this instance and its switches.

#include "benchmark_sample.h"

#include <dlfcn.h>

#include <filesystem>

namespace velda::frontend::testing {

// The departures, as the library numbers them.
inline constexpr int kStandardSettler = 1;     // the settler's outflows take its feed's particulate composition
inline constexpr int kActuatorLag = 2;         // a lag unit reading a controller's output drives its target
inline constexpr int kTrackingAntiWindup = 4;  // the PI controllers' integrals track their held outputs

class EngineVariants {
public:
    EngineVariants() : file_(FromEnvironment("VELDA_TEST_VARIANT_ENGINE"))
    {
        if (!file_.empty())
            handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ != nullptr)
            select_ = reinterpret_cast<void (*)(int)>(dlsym(handle_, "VeldaBenchmarkVariants"));
    }
    ~EngineVariants()
    {
        if (select_ != nullptr)
            select_(0);
        if (handle_ != nullptr)
            dlclose(handle_);
    }
    EngineVariants(const EngineVariants&) = delete;
    EngineVariants& operator=(const EngineVariants&) = delete;

    // False when the library or its switch could not be found.
    bool Select(int flags)
    {
        if (select_ == nullptr)
            return false;
        select_(flags);
        return true;
    }
    std::filesystem::path Folder() const { return file_.parent_path(); }
    std::string Failure() const { return "the variant engine " + file_.string() + " did not load"; }

private:
    std::filesystem::path file_;
    void* handle_ = nullptr;
    void (*select_)(int) = nullptr;
};

}  // namespace velda::frontend::testing
