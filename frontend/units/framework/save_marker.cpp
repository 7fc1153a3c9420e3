#include "units/framework/save_marker.h"

#include "units/framework/run_lock.h"
#include "units/framework/run_services.h"
#include "works/works_results_files.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

namespace {

constexpr const char* StampTable = "RunSaveStamp";

bool HasStampTable(SQLite::Database& db)
{
    SQLite::Statement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    q.bind(1, StampTable);
    return q.executeStep();
}

}  // namespace

std::optional<std::uint32_t> DatabaseChangeCounter(const std::filesystem::path& database)
{
    std::ifstream in(database, std::ios::binary);
    unsigned char bytes[28] = {};
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes))
        return std::nullopt;
    return (std::uint32_t{bytes[24]} << 24) | (std::uint32_t{bytes[25]} << 16) | (std::uint32_t{bytes[26]} << 8) |
           std::uint32_t{bytes[27]};
}

std::string NewSaveStamp()
{
    std::random_device device;
    std::string stamp;
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) {
        std::uint32_t word = device();
        for (int d = 0; d < 8; ++d, word >>= 4)
            stamp += digits[word & 0xF];
    }
    return stamp;
}

void WriteSaveStamp(SQLite::Database& db, WorksId works, RunId run, const std::string& stamp)
{
    db.exec(std::string("CREATE TABLE IF NOT EXISTS \"") + StampTable +
            "\" (\"WorksID\" INTEGER NOT NULL, \"RunID\" INTEGER NOT NULL, \"Stamp\" TEXT NOT NULL, "
            "PRIMARY KEY (\"WorksID\", \"RunID\"))");
    SQLite::Statement write(db, std::string("INSERT OR REPLACE INTO \"") + StampTable +
                                    "\" (\"WorksID\", \"RunID\", \"Stamp\") VALUES (?, ?, ?)");
    write.bind(1, works);
    write.bind(2, run);
    write.bind(3, stamp);
    write.exec();
}

std::string SavedStamp(SQLite::Database& db, WorksId works, RunId run)
{
    if (!HasStampTable(db))
        return {};
    SQLite::Statement q(db, std::string("SELECT \"Stamp\" FROM \"") + StampTable +
                                "\" WHERE \"WorksID\" = ? AND \"RunID\" = ?");
    q.bind(1, works);
    q.bind(2, run);
    return q.executeStep() ? q.getColumn(0).getString() : std::string();
}

std::filesystem::path SaveMarkerOf(const std::filesystem::path& database)
{
    std::filesystem::path marker = database;
    marker += ".save";
    return marker;
}

bool WriteSaveMarker(const std::filesystem::path& database, WorksId works, RunId run, const std::string& stamp,
                     const std::map<std::filesystem::path, std::filesystem::path>& renames)
{
    const std::filesystem::path marker = SaveMarkerOf(database);
    std::filesystem::path temporary = marker;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << "stamp " << works << ' ' << run << ' ' << stamp << '\n';
        for (const auto& [final, from] : renames)
            out << final.string() << '\t' << from.string() << '\n';
        out.flush();
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, marker, ec);
    return !ec;
}

void RemoveSaveMarker(const std::filesystem::path& database) noexcept
{
    std::error_code ec;
    std::filesystem::remove(SaveMarkerOf(database), ec);
}

bool RunLockedElsewhere(const std::filesystem::path& database, WorksId works, RunId run)
{
    RunLock probe;
    std::string why;
    return !probe.Acquire(database, works, run, why);
}

namespace {

// "stamp <works> <run> <stamp>": the marker's first line.
std::optional<MarkedSave> ReadMarkerHead(const std::string& line, std::string& stamp)
{
    std::istringstream first(line);
    std::string word;
    long works = 0, run = 0;
    if (!(first >> word >> works >> run >> stamp) || word != "stamp" || works <= 0 || works > 32767 || run <= 0 ||
        run > 32767)
        return std::nullopt;
    return MarkedSave{static_cast<WorksId>(works), static_cast<RunId>(run)};
}

}  // namespace

std::optional<MarkedSave> MarkedSaveOf(const std::filesystem::path& database)
{
    std::ifstream in(SaveMarkerOf(database), std::ios::binary);
    std::string line, stamp;
    if (!in || !std::getline(in, line))
        return std::nullopt;
    return ReadMarkerHead(line, stamp);
}

void RecoverInterruptedSave(const std::filesystem::path& database, const RunLock* held)
{
    const std::filesystem::path marker = SaveMarkerOf(database);
    std::ifstream in(marker, std::ios::binary);
    if (!in)
        return;
    std::string line, stamp;
    std::getline(in, line);
    const std::optional<MarkedSave> head = ReadMarkerHead(line, stamp);
    const bool readable = head.has_value();
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> renames;
    // Only a results file's own temporary name is ever renamed or removed.
    while (std::getline(in, line))
        if (const std::size_t tab = line.find('\t');
            tab != std::string::npos && tab > 0 && line.substr(tab + 1) == line.substr(0, tab) + ".part")
            renames.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    in.close();
    bool committed = false;
    RunLock own;
    if (readable) {
        const WorksId w = head->works;
        const RunId r = head->run;
        // Held to the end, so that no program starts saving the run while its files are put right.
        std::string why;
        if ((held == nullptr || !held->Holds(database, w, r)) && !own.Acquire(database, w, r, why))
            return;
        try {
            // Read-write: a save killed before its commit left a journal that this opening rolls back.
            SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
            committed = SavedStamp(db, w, r) == stamp;
        } catch (const std::exception&) {
            return;  // decided when the database can be read
        }
    }
    // A marker that cannot be read names no commit: its temporary files are dropped.
    for (const auto& [final, from] : renames) {
        std::error_code ec;
        if (committed)
            std::filesystem::rename(from, final, ec);  // a file renamed already is simply not there
        else
            std::filesystem::remove(from, ec);
    }
    RemoveSaveMarker(database);
}

void DropLeftoverResults(const std::filesystem::path& database, WorksId works, RunId run,
                         const std::filesystem::path& resultsFolder, const RunLock& held)
{
    if (!held.Holds(database, works, run) || resultsFolder.empty())
        return;
    RecoverInterruptedSave(database, &held);
    std::error_code ec;
    if (std::filesystem::exists(SaveMarkerOf(database), ec) || ec)
        return;
    const std::optional<std::string> worksCode = ThreeDigitCode(works);
    const std::optional<std::string> runCode = RunCode(run);
    if (!worksCode || !runCode)
        return;
    const std::string prefix = *worksCode + *runCode;
    constexpr std::string_view suffix = ".part";
    std::vector<std::filesystem::path> leftovers;
    for (std::filesystem::directory_iterator it(resultsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // "WWWRRUUU.ext.part" ("WWWRRRRUUU.ext.part" from run 256): a results file's own temporary
        // name, nothing that merely begins like it.
        const std::size_t dot = prefix.size() + 3;
        std::error_code kind;
        if (name.size() >= dot + 1 + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 && name[dot] == '.' &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            name.find('.', dot + 1) == name.size() - suffix.size() && it->is_regular_file(kind) &&
            !it->is_symlink(kind))
            leftovers.push_back(it->path());
    }
    for (const std::filesystem::path& file : leftovers) {
        // A file that a run open in this process is writing is that run's, not a leftover
        // (a lock taken back after a refused start of another run).
        std::filesystem::path final = file;
        final.replace_extension();
        if (ResultsFiles::Readable(final.lexically_normal()) != final.lexically_normal())
            continue;
        std::error_code removed;
        std::filesystem::remove(file, removed);
    }
}

}  // namespace velda::frontend
