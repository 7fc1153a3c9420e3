#pragma once
// The run tables' writers take a WriteScope each; a save holds them all in one
// SaveTransaction.

#include "works/write_scope.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace velda::frontend {

// The transaction of a whole save, from its first write to its commit. While it
// is open no other commit reaches the file: should SQLite roll the transaction
// back by itself (a full disk, an I/O error), every later statement of the
// save would otherwise run and commit on its own; here each such commit is
// turned into a failure, so the save stops and the file stays as it was.
class SaveTransaction {
public:
    explicit SaveTransaction(SQLite::Database& db) : db_(db)
    {
        db_.exec("BEGIN IMMEDIATE");
        sqlite3_commit_hook(db_.getHandle(), &SaveTransaction::Hook, this);
    }
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;
    ~SaveTransaction()
    {
        sqlite3_commit_hook(db_.getHandle(), nullptr, nullptr);
        if (!done_ && sqlite3_get_autocommit(db_.getHandle()) == 0)
            sqlite3_exec(db_.getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }

    // Raises SQLite::Exception when the transaction is no longer the save's
    // (rolled back underneath it) or the commit fails.
    void Commit()
    {
        if (sqlite3_get_autocommit(db_.getHandle()) != 0)
            throw SQLite::Exception("the save's transaction was rolled back by the database", SQLITE_ABORT);
        committing_ = true;
        db_.exec("COMMIT");
        done_ = true;
    }

private:
    // Non-zero turns the commit into a rollback.
    static int Hook(void* self) { return static_cast<SaveTransaction*>(self)->committing_ ? 0 : 1; }

    SQLite::Database& db_;
    bool committing_ = false;
    bool done_ = false;
};

}  // namespace velda::frontend
