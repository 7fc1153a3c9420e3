#pragma once
// One writer's changes to the works database as a unit: its own IMMEDIATE
// transaction when it is called on its own, a savepoint inside the caller's
// transaction when a save already holds one. Either way a failure rolls back
// everything the writer did and nothing else.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <optional>

namespace velda::frontend {

class OneWrite {
public:
    explicit OneWrite(SQLite::Database& db) : db_(db)
    {
        if (sqlite3_get_autocommit(db.getHandle()) != 0)
            transaction_.emplace(db, SQLite::TransactionBehavior::IMMEDIATE);
        else
            db_.exec("SAVEPOINT influent_write");
    }
    OneWrite(const OneWrite&) = delete;
    OneWrite& operator=(const OneWrite&) = delete;
    ~OneWrite()
    {
        if (done_ || transaction_)
            return;  // a transaction not committed rolls back by itself
        try {
            db_.exec("ROLLBACK TO influent_write");
            db_.exec("RELEASE influent_write");
        } catch (...) {
            // The caller's transaction may have been rolled back already.
        }
    }

    void Commit()
    {
        if (transaction_)
            transaction_->commit();
        else
            db_.exec("RELEASE influent_write");
        done_ = true;
    }

private:
    SQLite::Database& db_;
    std::optional<SQLite::Transaction> transaction_;
    bool done_ = false;
};

}  // namespace velda::frontend
