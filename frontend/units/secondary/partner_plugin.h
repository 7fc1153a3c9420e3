#pragma once
// The partner plant-model plug-in (libveskplant.so), asked only whether it is
// usable: its version entry, bound by its plain name at the first call, must
// answer 0. The library is taken only from the plug-in search path
// (VELDA_PLUGIN_DIR, then the program's lib folder) under its fixed file name,
// never from a path of outside input. A missing library, a library that does
// not load, a missing entry or another answer make it unusable, without a
// message; the answer is kept for as long as the program runs.

#include "shell/paths.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr const char* PartnerPluginName = "libveskplant.so";

// The folders searched for a plug-in, in order: VELDA_PLUGIN_DIR (when set),
// then the lib folder beside the program's folder.
std::vector<std::filesystem::path> PluginSearchFolders(const std::filesystem::path& executable,
                                                       const EnvironmentLookup& environment = {});

class PartnerPlugin {
public:
    explicit PartnerPlugin(std::vector<std::filesystem::path> folders);
    ~PartnerPlugin();
    PartnerPlugin(const PartnerPlugin&) = delete;
    PartnerPlugin& operator=(const PartnerPlugin&) = delete;

    // True when the library was found and its version entry answered 0 (asked once).
    bool Usable();
    // The file that was loaded; empty when none was.
    std::filesystem::path LoadedFile() const;

private:
    std::vector<std::filesystem::path> folders_;
    std::mutex mutex_;
    std::optional<bool> usable_;
    void* handle_ = nullptr;
    std::filesystem::path loaded_;
};

}  // namespace velda::frontend
