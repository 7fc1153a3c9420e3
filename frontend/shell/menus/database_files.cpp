#include "shell/menus/database_files.h"

#include "shell/file_door.h"
#include "shell/velda_error.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

namespace velda::frontend {

namespace fs = std::filesystem;

namespace {

// An SQL identifier as a quoted name.
std::string Quoted(const std::string& name)
{
    std::string q = "\"";
    for (char c : name) {
        q += c;
        if (c == '"')
            q += '"';
    }
    return q + "\"";
}

void CheckSource(const fs::path& database)
{
    std::error_code ec;
    if (!fs::is_regular_file(database, ec))
        throw VeldaError(error_numbers::FileNotFound, "Could not find file '" + database.string() + "'.");
    if (::access(database.c_str(), W_OK) != 0)
        throw VeldaError(error_numbers::PathFileAccess, "The database '" + database.string() + "' is write-protected.");
}

std::unique_ptr<SQLite::Database> OpenForReading(const fs::path& database)
{
    try {
        auto db = std::make_unique<SQLite::Database>(database.string(), SQLite::OPEN_READONLY);
        db->exec("SELECT count(*) FROM sqlite_master");
        return db;
    } catch (const SQLite::Exception& e) {
        throw VeldaError(error_numbers::DatabaseOpen,
                         "Could not open database '" + database.string() + "': " + e.what(), "SQLite");
    }
}

// An empty text when the database passes the integrity check, else the first fault.
std::string IntegrityFault(SQLite::Database& db)
{
    try {
        SQLite::Statement check(db, "PRAGMA integrity_check");
        if (!check.executeStep())
            return "no answer from the integrity check";
        std::string first = check.getColumn(0).getString();
        return first == "ok" ? std::string() : first;
    } catch (const SQLite::Exception& e) {
        return e.what();
    }
}

void CheckReplacement(const fs::path& file)
{
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    const std::string fault = IntegrityFault(db);
    if (!fault.empty())
        throw VeldaError(error_numbers::DatabaseOperation, "The new database fails its check: " + fault, "SQLite");
}

// Puts the finished replacement in the original's place: same permissions,
// on disk before the rename, and the rename itself atomic.
void Replace(const fs::path& replacement, const fs::path& original, const BeforeReplace& beforeReplace)
{
    std::error_code ec;
    const fs::perms perms = fs::status(original, ec).permissions();
    if (!ec)
        fs::permissions(replacement, perms, fs::perm_options::replace, ec);
    SyncPathToDisk(replacement, false);
    if (beforeReplace)
        beforeReplace(replacement);
    if (std::string why; !RenameOwnFile(replacement, original, "a works database", why))
        throw VeldaError(error_numbers::DatabaseOperation, "The database could not be replaced: " + why, "SQLite");
    SyncPathToDisk(original.has_parent_path() ? original.parent_path() : fs::path("."), true);
}

// Removes the file this operation made, unless it has taken the original's place.
class MadeFile {
public:
    explicit MadeFile(fs::path path) : path_(std::move(path)) {}
    ~MadeFile()
    {
        if (!kept_)
            RemoveOwnFile(path_);
    }
    void keep() { kept_ = true; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    bool kept_ = false;
};

void VacuumInto(SQLite::Database& source, const fs::path& target)
{
    try {
        SQLite::Statement vacuum(source, "VACUUM INTO ?");
        vacuum.bind(1, target.string());
        vacuum.exec();
    } catch (const SQLite::Exception& e) {
        throw VeldaError(error_numbers::DatabaseOperation,
                         std::string("The database could not be compacted: ") + e.what(), "SQLite");
    }
}

struct SchemaEntry {
    std::string type;
    std::string name;
    std::string sql;
};

// Copies every row of the table that can be read: forward from the start, and,
// when a damaged page stops that, backward from the end down to the last row read.
void CopyReadableRows(SQLite::Database& source, SQLite::Database& target, const std::string& table)
{
    std::vector<std::string> columns;
    {
        SQLite::Statement info(source, "SELECT name FROM pragma_table_info(?)");
        info.bind(1, table);
        while (info.executeStep())
            columns.push_back(info.getColumn(0).getString());
    }
    if (columns.empty())
        return;
    std::string list;
    std::string marks;
    for (const std::string& c : columns) {
        list += (list.empty() ? "" : ", ") + Quoted(c);
        marks += marks.empty() ? "?" : ", ?";
    }

    bool withRowid = true;
    std::unique_ptr<SQLite::Statement> forward;
    try {
        forward = std::make_unique<SQLite::Statement>(source, "SELECT rowid, " + list + " FROM " + Quoted(table) +
                                                                  " ORDER BY rowid");
    } catch (const SQLite::Exception&) {
        withRowid = false;
        forward = std::make_unique<SQLite::Statement>(source, "SELECT " + list + " FROM " + Quoted(table));
    }
    SQLite::Statement insert(target, "INSERT OR IGNORE INTO " + Quoted(table) + " (" +
                                         (withRowid ? std::string("rowid, ") : std::string()) + list + ") VALUES (" +
                                         (withRowid ? std::string("?, ") : std::string()) + marks + ")");
    const int width = static_cast<int>(columns.size()) + (withRowid ? 1 : 0);
    auto copy = [&](SQLite::Statement& select) {
        for (int i = 0; i < width; ++i) {
            const SQLite::Column value = select.getColumn(i);
            switch (value.getType()) {
            case SQLITE_INTEGER: insert.bind(i + 1, static_cast<int64_t>(value.getInt64())); break;
            case SQLITE_FLOAT: insert.bind(i + 1, value.getDouble()); break;
            case SQLITE_TEXT: insert.bind(i + 1, value.getString()); break;
            case SQLITE_BLOB: insert.bind(i + 1, value.getBlob(), value.getBytes()); break;
            default: insert.bind(i + 1); break;
            }
        }
        insert.exec();
        insert.reset();
        insert.clearBindings();
    };

    bool complete = false;
    sqlite3_int64 lastRowid = 0;
    bool anyRow = false;
    try {
        while (forward->executeStep()) {
            if (withRowid) {
                lastRowid = forward->getColumn(0).getInt64();
                anyRow = true;
            }
            copy(*forward);
        }
        complete = true;
    } catch (const SQLite::Exception&) {
    }
    if (complete || !withRowid)
        return;
    try {
        SQLite::Statement backward(source, "SELECT rowid, " + list + " FROM " + Quoted(table) +
                                               (anyRow ? " WHERE rowid > ?" : "") + " ORDER BY rowid DESC");
        if (anyRow)
            backward.bind(1, static_cast<int64_t>(lastRowid));
        while (backward.executeStep())
            copy(backward);
    } catch (const SQLite::Exception&) {
    }
}

void Salvage(SQLite::Database& source, const fs::path& target)
{
    std::vector<SchemaEntry> schema;
    try {
        SQLite::Statement q(source, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
        while (q.executeStep())
            schema.push_back({q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getString()});
    } catch (const SQLite::Exception& e) {
        throw VeldaError(error_numbers::DatabaseOperation,
                         std::string("The database is too damaged to be repaired: ") + e.what(), "SQLite");
    }

    SQLite::Database out(target.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Transaction transaction(out);
    auto internal = [](const std::string& name) { return name.rfind("sqlite_", 0) == 0; };
    for (const SchemaEntry& e : schema)
        if (e.type == "table" && !internal(e.name))
            out.exec(e.sql);
    for (const SchemaEntry& e : schema)
        if (e.type == "table" && !internal(e.name))
            CopyReadableRows(source, out, e.name);
    if (out.tableExists("sqlite_sequence")) {
        try {
            SQLite::Statement q(source, "SELECT name, seq FROM sqlite_sequence");
            SQLite::Statement put(out, "INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)");
            out.exec("DELETE FROM sqlite_sequence");
            while (q.executeStep()) {
                put.bind(1, q.getColumn(0).getString());
                put.bind(2, q.getColumn(1).getInt64());
                put.exec();
                put.reset();
            }
        } catch (const SQLite::Exception&) {
        }
    }
    // Indexes, views and triggers last; one that the rows read no longer allow is left out.
    for (const SchemaEntry& e : schema) {
        if (e.type == "table" || internal(e.name))
            continue;
        try {
            out.exec(e.sql);
        } catch (const SQLite::Exception&) {
        }
    }
    transaction.commit();
}

}  // namespace

fs::path CompactTemporaryPath(const fs::path& database)
{
    std::string text = database.string();
    // Four characters, not four bytes, are cut.
    std::size_t cut = text.size();
    for (int n = 0; n < 4 && cut > 0; ++n) {
        --cut;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    return fs::path(text.substr(0, cut) + ".zem");
}

fs::path FreePathLike(const fs::path& path)
{
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec)))
        return path;
    for (int n = 1;; ++n) {
        fs::path candidate = path;
        candidate += "." + std::to_string(n);
        if (!fs::exists(fs::symlink_status(candidate, ec)))
            return candidate;
    }
}

bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    const bool same = fs::equivalent(a, b, ec);
    if (!ec)
        return same;
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

void CompactDatabaseFile(const fs::path& database, const fs::path& temporary, const BeforeReplace& beforeReplace)
{
    CheckSource(database);
    MadeFile made(FreePathLike(temporary));
    {
        auto source = OpenForReading(database);
        VacuumInto(*source, made.path());
    }
    CheckReplacement(made.path());
    Replace(made.path(), database, beforeReplace);
    made.keep();
}

RepairOutcome RepairDatabaseFile(const fs::path& database, const fs::path& temporary,
                                 const BeforeReplace& beforeReplace)
{
    CheckSource(database);
    RepairOutcome outcome;
    MadeFile made(FreePathLike(temporary));
    {
        auto source = OpenForReading(database);
        outcome.damaged = !IntegrityFault(*source).empty();
        if (!outcome.damaged)
            VacuumInto(*source, made.path());
        else
            Salvage(*source, made.path());
    }
    CheckReplacement(made.path());
    if (outcome.damaged) {
        fs::path kept = database;
        kept += ".damaged";
        outcome.keptOriginal = FreePathLike(kept);
        if (std::string why; !CopyRegularFile(database, outcome.keptOriginal, "a works database", why))
            throw VeldaError(error_numbers::DatabaseOperation, "The damaged database could not be kept: " + why,
                             "SQLite");
        SyncPathToDisk(outcome.keptOriginal, false);
    }
    Replace(made.path(), database, beforeReplace);
    made.keep();
    return outcome;
}

}  // namespace velda::frontend
