#pragma once
// Dialog databases for tests: the schema of the program's dialog databases with
// rows of the test's own, and the databases that the build made.

#include "shell/works_database.h"
#include "frontend/shell/temp_folder.h"

#include <SQLiteCpp/Database.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace velda::frontend::testing {

inline std::filesystem::path SourceFolder() { return std::filesystem::path(VELDA_TEST_SOURCE_DIR); }

inline std::filesystem::path ProgramFolder()
{
    const char* folder = std::getenv("VELDA_TEST_PROGRAM_FOLDER");
    return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path();
}

// A dialog database made of the schema and the given rows, opened with its cursors.
class DialogFixture {
public:
    explicit DialogFixture(const std::string& rows)
    {
        const std::filesystem::path file = folder_ / "DIALOG.MDB";
        {
            SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec("PRAGMA synchronous = OFF; BEGIN");
            db.exec(ReadFile(SourceFolder() / "data" / "dialogs" / "schema.sql"));
            db.exec(rows);
            db.exec("COMMIT");
        }
        database_ = DialogDatabase::Open(file);
        database_->OpenCursors();
    }

    DialogDatabase& database() { return *database_; }
    std::filesystem::path file() const { return folder_ / "DIALOG.MDB"; }

private:
    TempFolder folder_;
    std::unique_ptr<DialogDatabase> database_;
};

}  // namespace velda::frontend::testing
