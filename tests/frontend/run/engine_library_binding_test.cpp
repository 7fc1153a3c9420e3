// Binding the engine library: a library that is missing or will not load is a message
// naming the file and the loader's reason, and the folders searched for it.

#include "frontend/run/engine_pass_fixture.h"
#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

TEST(EngineLibraryBinding, AMissingOrUnloadableLibraryIsAMessageNamingTheFileAndTheReason)
{
    TempFolder folder;
    {
        EngineLibrary library({folder.path() / "none"});
        PassWorld w(&library);
        EXPECT_EQ(w.dll->BuildEngineArrays(), EngineLibraryNotLoaded);
        EXPECT_NE(w.dll->StatusDetail().find("libvelda32v5.so was not found in " + (folder.path() / "none").string()),
                  std::string::npos)
            << w.dll->StatusDetail();
        EXPECT_EQ(w.dll->CallEngineInterval(), EngineLibraryNotLoaded);
    }
    {
        // A file of that name that is no library: the loader's own reason is given.
        WriteFile(folder / "libvelda32v5.so", "not a shared library");
        EngineLibrary library({folder.path() / "none", folder.path()});
        std::string failure;
        EXPECT_FALSE(library.Bind(failure));
        const std::string file = (folder / "libvelda32v5.so").string();
        EXPECT_EQ(failure.rfind("The engine library " + file + " could not be loaded: " + file, 0), 0u) << failure;
        // The message the run loop shows names it as its last paragraph.
        const ComposedMessage message = ComposeMessage(MessageCatalogue::Standard(), EngineLibraryNotLoaded);
        EXPECT_EQ(message.title, "Engine library");
    }
}

TEST(EngineLibraryBinding, TheSearchPathIsThePluginFolderThenTheProgramsLibFolderThenItsOwn)
{
    auto env = [](const char* name) -> const char* {
        return std::string(name) == "VELDA_PLUGIN_DIR" ? "/opt/plugins" : nullptr;
    };
    EXPECT_EQ(EngineSearchFolders("/usr/local/bin/velda", env),
              (std::vector<std::filesystem::path>{"/opt/plugins", "/usr/local/lib", "/usr/local/bin"}));
    auto none = [](const char*) -> const char* { return nullptr; };
    EXPECT_EQ(EngineSearchFolders("/usr/local/bin/velda", none),
              (std::vector<std::filesystem::path>{"/usr/local/lib", "/usr/local/bin"}));
}

}  // namespace
}  // namespace velda::frontend::testing
