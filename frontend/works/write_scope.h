#pragma once
// The transaction of one writer of the works database. Inside the caller's
// transaction (a save, a delete of a whole run or works) the writer is a
// savepoint of it; on its own it takes the write lock at once. Either way a
// failure, or leaving without Commit, rolls the writer's changes back, and the
// outer transaction decides about the rest.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Savepoint.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <optional>
#include <string>

namespace velda::frontend {

class WriteScope {
public:
    WriteScope(SQLite::Database& db, const std::string& name)
    {
        if (sqlite3_get_autocommit(db.getHandle()) != 0)
            transaction_.emplace(db, SQLite::TransactionBehavior::IMMEDIATE);
        else
            savepoint_.emplace(db, name);
    }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    void Commit()
    {
        if (transaction_)
            transaction_->commit();
        else
            savepoint_->release();
    }

private:
    std::optional<SQLite::Transaction> transaction_;
    std::optional<SQLite::Savepoint> savepoint_;
};

}  // namespace velda::frontend
