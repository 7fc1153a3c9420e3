#include "units/secondary/partner_plugin.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace velda::frontend {

std::vector<std::filesystem::path> PluginSearchFolders(const std::filesystem::path& executable,
                                                       const EnvironmentLookup& environment)
{
    EnvironmentLookup env =
        environment ? environment
                    : EnvironmentLookup([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
    std::vector<std::filesystem::path> folders;
    // Only an absolute folder counts: a relative one would name a different place from every working folder.
    if (const char* plugins = env("VELDA_PLUGIN_DIR"); plugins != nullptr && *plugins != '\0') {
        const std::filesystem::path folder(plugins);
        if (folder.is_absolute())
            folders.push_back(folder.lexically_normal());
    }
    std::error_code ec;
    std::filesystem::path program = std::filesystem::weakly_canonical(executable, ec);
    if (ec || program.empty())
        program = executable;
    if (program.is_absolute())
        folders.push_back((program.parent_path() / ".." / "lib").lexically_normal());
    return folders;
}

PartnerPlugin::PartnerPlugin(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

PartnerPlugin::~PartnerPlugin()
{
    if (handle_ != nullptr)
        dlclose(handle_);
}

namespace {

// The library of a folder: the fixed file name, a regular file once links are followed.
std::filesystem::path Candidate(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return {};
    const std::filesystem::path file = std::filesystem::canonical(folder / PartnerPluginName, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec) || ec)
        return {};
    return file;
}

}  // namespace

bool PartnerPlugin::Usable()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (usable_)
        return *usable_;
    usable_ = false;
    for (const std::filesystem::path& folder : folders_) {
        const std::filesystem::path file = Candidate(folder);
        if (file.empty())
            continue;
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return false;  // the first library found is the one asked; it did not load
        dlerror();
        using Version = std::int32_t (*)(std::int32_t*);
        auto version = reinterpret_cast<Version>(dlsym(handle, "vesk_getdllversion"));
        if (version == nullptr) {
            dlclose(handle);
            return false;
        }
        std::int32_t argument = 0;
        const bool answered = version(&argument) == 0;
        handle_ = handle;
        loaded_ = file;
        usable_ = answered;
        return answered;
    }
    return false;
}

std::filesystem::path PartnerPlugin::LoadedFile() const { return loaded_; }

}  // namespace velda::frontend
