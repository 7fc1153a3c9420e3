#pragma once
// The Database submenu of the main window's File menu: compact the works
// database, change to another one, create one from the template that comes with
// the program, and repair a database file. Whatever fails, the database in use
// stays in use and no file of the person's is lost.

#include "shell/menus/database_files.h"

#include <filesystem>

namespace velda::frontend {

class FileMenuState;
class ShellContext;

class DatabaseMaintenance {
public:
    DatabaseMaintenance(ShellContext& shell, FileMenuState& fileMenu) : shell_(shell), fileMenu_(fileMenu) {}

    // The submenu's item (1 Compact, 2 Change, 3 Create, 4 Repair), then the common ending.
    void Run(int item);

    void Compact();
    void Change();
    void Create();
    void Repair();
    // After every command: when a database is open now after a start without one,
    // the works commands are enabled again, unless the database may only be read.
    void CommonEnding();

    // For tests: runs just before a finished file replaces the original.
    BeforeReplace beforeReplace;

private:
    std::filesystem::path TemplateFile() const;
    // Whether the database now in use becomes the default, asked under the command's name.
    void AskDefault(const std::string& command);
    void ReopenWorksDatabase(const std::filesystem::path& file);
    void ShowFailure(const std::exception& e);

    ShellContext& shell_;
    FileMenuState& fileMenu_;
};

}  // namespace velda::frontend
