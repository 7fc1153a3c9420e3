#include "shell/works_database.h"

#include "shell/file_door.h"
#include "shell/velda_error.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace velda::frontend {

namespace {

constexpr const char* DamagedDatabaseSource = "SQLite quick_check";

// Why a path that is not a regular file holds no database: missing, a folder,
// or a special file (which SQLite must not open: a FIFO would block it).
std::string NoDatabaseFileText(const std::filesystem::path& file, const std::filesystem::file_status& status)
{
    using std::filesystem::file_type;
    const std::string name = "'" + file.string() + "'";
    switch (status.type()) {
    case file_type::not_found: return "Could not find file " + name + ".";
    case file_type::directory: return name + " is a folder, not a works database file.";
    case file_type::fifo: return name + " is a FIFO (a named pipe), not a regular file: it holds no works database.";
    case file_type::socket: return name + " is a socket, not a regular file: it holds no works database.";
    case file_type::block:
    case file_type::character: return name + " is a device, not a regular file: it holds no works database.";
    default: return name + " is not a regular file: it holds no works database.";
    }
}

std::unique_ptr<SQLite::Database> OpenDatabase(const std::filesystem::path& file, int flags)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::is_regular_file(status))
        throw VeldaError(error_numbers::DatabaseOpen,
                         ec && status.type() != std::filesystem::file_type::not_found
                             ? "Could not read file '" + file.string() + "': " + ec.message() + "."
                             : NoDatabaseFileText(file, status),
                         "SQLite");
    try {
        errno = 0;
        auto db = std::make_unique<SQLite::Database>(file.string(), flags, 5000);
        // SQLite reads nothing at open; a file that is no database fails here.
        db->exec("SELECT count(*) FROM sqlite_master");
        return db;
    } catch (const SQLite::Exception& e) {
        // SQLite says "unable to open database file" of a program that has no descriptor left.
        const int error = errno;
        const bool descriptors = (e.getErrorCode() == SQLITE_CANTOPEN || e.getErrorCode() == SQLITE_IOERR) &&
                                 (error == EMFILE || error == ENFILE);
        throw VeldaError(error_numbers::DatabaseOpen,
                         "Could not open database '" + file.string() + "': " +
                             (descriptors ? "this program has as many files open as the system lets it (" +
                                                std::string(std::strerror(error)) + ")."
                                          : std::string(e.what())),
                         "SQLite");
    }
}

// SQLite takes a file too short to hold its header for an empty database, and
// would write a new one over it on the first save: such a file is no works.
void RefuseTruncatedFile(const std::filesystem::path& file)
{
    constexpr std::uintmax_t kHeaderBytes = 100;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size < kHeaderBytes)
        throw VeldaError(error_numbers::DatabaseOpen,
                         "The file '" + file.string() + "' is " + std::to_string(size) +
                             (size == 1 ? " byte" : " bytes") + " long and holds no works database.",
                         "SQLite");
}

// A damaged page that the run never reads would otherwise let a run and its save go
// on writing into the file. SQLite's quick check reads every page once without the
// index comparisons of the full check, so it is cheap enough for each open for writing.
void RefuseDamagedFile(SQLite::Database& db, const std::filesystem::path& file)
{
    std::string fault;
    try {
        SQLite::Statement check(db, "PRAGMA quick_check(1)");
        fault = check.executeStep() ? check.getColumn(0).getString() : "the check gave no answer";
    } catch (const SQLite::Exception& e) {
        fault = e.what();
    }
    if (fault == "ok")
        return;
    throw VeldaError(error_numbers::DatabaseOpen,
                     "The works database '" + file.string() + "' is damaged (" + fault +
                         "). Nothing is run or saved in it, and it is left as it is: repair it from the Database "
                         "menu, or use a copy that is whole.",
                     DamagedDatabaseSource);
}

// A journal, log or marker that is no regular file would hang SQLite or the save's
// recovery (a FIFO) or lose what it should keep (a folder, a link elsewhere).
void RefuseSideFiles(const std::filesystem::path& file)
{
    if (KindThrough(file) != NameKind::Regular)
        return;  // the database's own name is judged where it is opened
    if (std::string problem = WorksDatabaseFilesProblem(file); !problem.empty())
        throw VeldaError(error_numbers::DatabaseOpen,
                         "The works database '" + file.string() + "' cannot be opened: " + problem + ".", "SQLite");
}

}  // namespace

std::string WorksDatabaseFilesProblem(const std::filesystem::path& file)
{
    std::error_code error;
    const NameKind kind = KindThrough(file, &error);
    if (kind == NameKind::Missing)
        return "there is no such file";
    if (kind == NameKind::Link)
        return "it is a link that leads round in a loop, not a works database file";
    if (error)
        return "it cannot be looked at: " + error.message();
    if (kind != NameKind::Regular)
        return "it is " + KindText(kind) + ", not a works database file";
    struct Side {
        const char* ending;
        const char* what;
    };
    static const Side sides[] = {
        {"-journal", "its journal"}, {"-wal", "its write-ahead log"}, {".save", "its save marker"}};
    for (const Side& side : sides) {
        std::filesystem::path name = file;
        name += side.ending;
        std::error_code looked;
        const NameKind at = KindAtName(name, &looked);
        if (looked)
            return std::string(side.what) + " " + name.string() + " cannot be looked at: " + looked.message();
        if (at != NameKind::Missing && at != NameKind::Regular)
            return std::string(side.what) + " " + name.string() + " is " + KindText(at) +
                   ", where only a file of the database's own may stand: nothing is opened beside it (remove it, "
                   "then open the database again)";
    }
    return {};
}

bool IsDamagedDatabase(const VeldaError& error) { return error.source() == DamagedDatabaseSource; }

std::unique_ptr<WorksDatabase> WorksDatabase::OpenShared(const std::filesystem::path& file)
{
    RefuseSideFiles(file);
    // What a copy, compaction or new database that was killed half-written left beside it.
    ClearAbandonedNewFiles(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
    RefuseTruncatedFile(file);
    // A file marked read-only (no write permission for anyone) is opened for
    // reading only, whoever runs the program: the superuser's access rights
    // would otherwise let SQLite write a file its owner protected.
    std::error_code ec;
    const std::filesystem::perms mode = std::filesystem::status(file, ec).permissions();
    using std::filesystem::perms;
    // Mode 000 is no write-protection: nobody may read it either (the superuser could).
    if (!ec && (mode & perms::all) == perms::none)
        throw VeldaError(error_numbers::DatabaseOpen,
                         "The database '" + file.string() +
                             "' may be neither read nor written by anyone (its permissions are 000): give it back "
                             "its permissions (chmod u+rw) to open it.",
                         "SQLite");
    if (!ec && (mode & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none)
        throw VeldaError(error_numbers::DatabaseOpen, "The database '" + file.string() + "' is write-protected.",
                         "SQLite");
    auto db = OpenDatabase(file, SQLite::OPEN_READWRITE);
    // SQLite falls back to reading only when the file is write-protected; such a
    // file is not open for writing.
    if (sqlite3_db_readonly(db->getHandle(), "main") != 0)
        throw VeldaError(error_numbers::DatabaseOpen, "The database '" + file.string() + "' is write-protected.",
                         "SQLite");
    RefuseDamagedFile(*db, file);
    db->exec("PRAGMA foreign_keys = ON");
    return std::unique_ptr<WorksDatabase>(new WorksDatabase(std::move(db), file, false));
}

std::unique_ptr<WorksDatabase> WorksDatabase::OpenReadOnly(const std::filesystem::path& file)
{
    RefuseSideFiles(file);
    RefuseTruncatedFile(file);
    auto db = OpenDatabase(file, SQLite::OPEN_READONLY);
    return std::unique_ptr<WorksDatabase>(new WorksDatabase(std::move(db), file, true));
}

void CreateWorksDatabase(const std::filesystem::path& templateFile, const std::filesystem::path& file)
{
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
        throw VeldaError(error_numbers::FileAlreadyOpen, "The file '" + file.string() + "' exists already.");
    if (!std::filesystem::is_regular_file(templateFile, ec))
        throw VeldaError(error_numbers::FileNotFound,
                         "The template database '" + templateFile.string() + "' is missing.");
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (std::string why; !CopyRegularFile(templateFile, file, "a works database", why))
        throw VeldaError(FileErrorNumber(errno, true),
                         "The template could not be copied to '" + file.string() + "': " + why);
    // An installed template may be read-only; the person's copy must not be.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
}

std::unique_ptr<DialogDatabase> DialogDatabase::Open(const std::filesystem::path& file)
{
    auto db = OpenDatabase(file, SQLite::OPEN_READONLY);
    return std::unique_ptr<DialogDatabase>(new DialogDatabase(std::move(db), file));
}

void DialogDatabase::OpenCursors()
{
    try {
        itemCursor_ = std::make_unique<SQLite::Statement>(
            *db_, "SELECT * FROM DialogInfo ORDER BY DialogInfoID, DialogInfoMenu, \"Order\"");
        allowableValueCursor_ = std::make_unique<SQLite::Statement>(
            *db_, "SELECT * FROM DialogInfoAllowableValue "
                  "ORDER BY DialogInfoID, DialogInfoMenu, DialogInfoOrder, AllowableValueID");
        enableRuleCursor_ =
            std::make_unique<SQLite::Statement>(*db_, "SELECT * FROM DialogInfoEnableControl ORDER BY ID ASC");
    } catch (const SQLite::Exception& e) {
        CloseCursors();
        throw VeldaError(error_numbers::DatabaseOperation, e.what(), "SQLite");
    }
}

void DialogDatabase::CloseCursors()
{
    itemCursor_.reset();
    allowableValueCursor_.reset();
    enableRuleCursor_.reset();
}

}  // namespace velda::frontend
