#pragma once
// Handles of the two SQLite databases of the front end: the person's works
// database (opened shared and writable, or read-only when that is all the file
// allows) and the read-only dialog database.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <string>
#include <memory>

namespace velda::frontend {

class WorksDatabase {
public:
    // Opens an existing database for reading and writing; raises VeldaError
    // (DatabaseOpen) when the file is missing, is no database, may only be read,
    // or fails SQLite's quick check (IsDamagedDatabase tells that case).
    static std::unique_ptr<WorksDatabase> OpenShared(const std::filesystem::path& file);
    // Opens an existing database for reading only; raises VeldaError (DatabaseOpen).
    static std::unique_ptr<WorksDatabase> OpenReadOnly(const std::filesystem::path& file);

    SQLite::Database& db() noexcept { return *db_; }
    bool readOnly() const noexcept { return readOnly_; }
    const std::filesystem::path& path() const noexcept { return path_; }

private:
    WorksDatabase(std::unique_ptr<SQLite::Database> db, std::filesystem::path path, bool readOnly)
        : db_(std::move(db)), path_(std::move(path)), readOnly_(readOnly)
    {
    }

    std::unique_ptr<SQLite::Database> db_;
    std::filesystem::path path_;
    bool readOnly_;
};

// Why the works database, or a file that SQLite or the program keeps beside it
// (its journal, its write-ahead log, its save marker), cannot be opened, as the
// end of a sentence "The works database X cannot be opened: ": "there is no such
// file", "it is a FIFO (a named pipe), not a works database file", "its journal
// X-journal is a folder, ..."; "" when nothing stands in the way. Only what
// stands at the names is looked at: nothing is opened, so nothing waits.
std::string WorksDatabaseFilesProblem(const std::filesystem::path& file);

class VeldaError;
// Whether the error is a works database that failed its check when opened for writing:
// such a file is not opened for writing at all, not taken for a write-protected one.
bool IsDamagedDatabase(const VeldaError& error);

// Makes a new works database as a copy of the template; never overwrites an
// existing file. Raises VeldaError when the copy cannot be made.
void CreateWorksDatabase(const std::filesystem::path& templateFile, const std::filesystem::path& file);

// The dialog database with the three cursors that the dialog reader uses: the
// items and the allowable values in the order of their "Index1", and the
// enabling rules in ID order.
class DialogDatabase {
public:
    // Raises VeldaError (DatabaseOpen) when the file cannot be opened, and
    // VeldaError (DatabaseOperation) when a cursor cannot be opened.
    static std::unique_ptr<DialogDatabase> Open(const std::filesystem::path& file);
    void OpenCursors();
    void CloseCursors();

    SQLite::Database& db() noexcept { return *db_; }
    const std::filesystem::path& path() const noexcept { return path_; }
    bool cursorsOpen() const noexcept { return itemCursor_ != nullptr; }

    SQLite::Statement* itemCursor() noexcept { return itemCursor_.get(); }
    SQLite::Statement* allowableValueCursor() noexcept { return allowableValueCursor_.get(); }
    SQLite::Statement* enableRuleCursor() noexcept { return enableRuleCursor_.get(); }

private:
    DialogDatabase(std::unique_ptr<SQLite::Database> db, std::filesystem::path path)
        : db_(std::move(db)), path_(std::move(path))
    {
    }

    std::unique_ptr<SQLite::Database> db_;
    std::filesystem::path path_;
    std::unique_ptr<SQLite::Statement> itemCursor_;
    std::unique_ptr<SQLite::Statement> allowableValueCursor_;
    std::unique_ptr<SQLite::Statement> enableRuleCursor_;
};

}  // namespace velda::frontend
