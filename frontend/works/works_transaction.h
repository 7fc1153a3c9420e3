#pragma once
// One transaction of a save or a delete. It takes the write lock at once, so
// that a database held by another program is found before anything is written;
// it is rolled back when it ends without a commit, also after a failed commit,
// so the file is left as it was.

#include <SQLiteCpp/Database.h>

namespace velda::frontend {

class WorksTransaction {
public:
    explicit WorksTransaction(SQLite::Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }
    WorksTransaction(const WorksTransaction&) = delete;
    WorksTransaction& operator=(const WorksTransaction&) = delete;
    ~WorksTransaction()
    {
        if (committed_)
            return;
        try {
            db_.exec("ROLLBACK");
        } catch (...) {
            // SQLite may have rolled back already (a failed commit, a full disk).
        }
    }

    void Commit()
    {
        db_.exec("COMMIT");
        committed_ = true;
    }

private:
    SQLite::Database& db_;
    bool committed_ = false;
};

}  // namespace velda::frontend
