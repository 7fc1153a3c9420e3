#include "units/framework/save_marker.h"

#include "shell/file_door.h"
#include "shell/works_database.h"
#include "units/framework/run_lock.h"
#include "units/framework/run_services.h"
#include "works/works_results_files.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <random>
#include <set>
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
    std::string why;
    const std::optional<std::string> head = ReadFileHead(database, "a works database", 28, why);
    if (!head || head->size() < 28)
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return std::uint32_t{static_cast<unsigned char>((*head)[i])}; };
    return (byte(24) << 24) | (byte(25) << 16) | (byte(26) << 8) | byte(27);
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
                     const std::map<std::filesystem::path, std::filesystem::path>& renames, std::string& why)
{
    std::string text = "stamp " + std::to_string(works) + ' ' + std::to_string(run) + ' ' + stamp + '\n';
    // Full names: the program that completes the save may start in another folder.
    for (const auto& [final, from] : renames)
        text += std::filesystem::absolute(final).lexically_normal().string() + '\t' +
                std::filesystem::absolute(from).lexically_normal().string() + '\n';
    const std::filesystem::path marker = SaveMarkerOf(database);
    if (text.size() > MaxSaveMarkerBytes) {
        why = "the marker of the save " + marker.string() + " would name more files than it may hold";
        return false;
    }
    std::filesystem::path temporary = marker;
    temporary += ".part";
    if (!WriteOwnFile(marker, temporary, SaveMarkerKind, text, why)) {
        why = "the marker of the save " + marker.string() + " " + why.substr(0, why.empty() ? 0 : why.size() - 1);
        return false;
    }
    return true;
}

void RemoveSaveMarker(const std::filesystem::path& database) noexcept { RemoveOwnFile(SaveMarkerOf(database)); }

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

// The names beside a works database that are its own, never a file a save gives its name.
bool DatabasesOwnName(const std::filesystem::path& database, const std::string& name)
{
    const std::string base = database.filename().string();
    static const char* const endings[] = {"", "-journal", "-wal", "-shm", ".save", ".outputs", ".lock"};
    for (const char* ending : endings)
        if (name == base + ending)
            return true;
    return false;
}

const std::set<std::string>& ResultsExtensions()
{
    static const std::set<std::string> extensions = [] {
        std::set<std::string> all{"MLSS", "flw", "fl5"};
        for (int code = 0; code <= 32767; code += 10)
            if (const std::string e = ResultFileCode(static_cast<std::int16_t>(code)); !e.empty())
                all.insert(e);
        return all;
    }();
    return extensions;
}

// Whether the name has the form of a results file's: "WWWRRUUU.ext" (four digits of the
// run above 255) in upper-case hexadecimal, with the extension of a kind of unit, of a
// unit's MLSS or of a link.
bool ResultsFileShape(const std::string& name)
{
    const std::size_t dot = name.find('.');
    if ((dot != 8 && dot != 10) || ResultsExtensions().count(name.substr(dot + 1)) == 0)
        return false;
    for (std::size_t i = 0; i < dot; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])) || std::islower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

bool ResultsFileNameOfRun(const std::string& name, WorksId works, RunId run)
{
    const std::optional<std::string> worksCode = ThreeDigitCode(works);
    const std::optional<std::string> runCode = RunCode(run);
    return worksCode && runCode && ResultsFileShape(name) &&
           name.find('.') == worksCode->size() + runCode->size() + 3 &&
           name.compare(0, worksCode->size() + runCode->size(), *worksCode + *runCode) == 0;
}

// A marker read and judged: its head and the renames it asks for, or why it is refused.
struct ReadMarker {
    bool present = false;
    std::optional<MarkedSave> head;
    std::string stamp;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> renames;  // final, temporary
    std::string refusal;
};

// The renames a marker asks for are only those of the run's own files: each a file's
// temporary name beside it ("<name>.part"), in the database's folder or a folder below
// it, none of the database's own names, and (for the marker's run) a results file's
// name or an output data file the run wrote there. Anything else refuses the marker
// whole: a marker that names another's file is no marker this program wrote.
ReadMarker ReadSaveMarker(const std::filesystem::path& database)
{
    ReadMarker marker;
    const std::filesystem::path file = SaveMarkerOf(database);
    std::error_code ec;
    if (KindAtName(file, &ec) == NameKind::Missing && !ec)
        return marker;
    marker.present = true;
    // A link is no marker of the program's own, wherever it leads.
    std::string why = OwnNameRefusal(file, SaveMarkerKind);
    const std::optional<std::string> text =
        why.empty() ? ReadWholeFile(file, SaveMarkerKind, MaxSaveMarkerBytes, why) : std::nullopt;
    const std::string nothingTouched = ": nothing was renamed or removed by it, and it is left as it is";
    if (!text) {
        marker.refusal = "the save marker " + file.string() + " " + why.substr(0, why.size() - 1) + nothingTouched;
        return marker;
    }
    const std::filesystem::path folder = std::filesystem::weakly_canonical(
        std::filesystem::absolute(database.has_parent_path() ? database.parent_path() : ".", ec), ec);
    std::istringstream in(*text);
    std::string line;
    std::getline(in, line);
    marker.head = ReadMarkerHead(line, marker.stamp);
    // The program writes its marker whole: one without its stamp is none of its own.
    if (!marker.head) {
        marker.refusal =
            "the save marker " + file.string() + " does not begin with the stamp of a save" + nothingTouched;
        return marker;
    }
    for (int number = 2; std::getline(in, line); ++number) {
        const auto refuse = [&](const std::string& what) {
            marker.refusal = "the save marker " + file.string() + " names on its line " + std::to_string(number) + " " +
                             what + nothingTouched;
            marker.renames.clear();
            return marker;
        };
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || line.substr(tab + 1) != line.substr(0, tab) + ".part")
            return refuse("no results file and its temporary name");
        const std::filesystem::path final(line.substr(0, tab));
        if (!final.is_absolute() || final.lexically_normal() != final || !final.has_filename())
            return refuse(final.string() + ", which is no full name of a file");
        // Through links too: a link in the folder leads nowhere outside it.
        std::error_code canonical;
        const std::filesystem::path place = std::filesystem::weakly_canonical(final.parent_path(), canonical);
        const std::filesystem::path below = place.lexically_relative(folder);
        if (canonical || folder.empty() || below.empty() || *below.begin() == "..")
            return refuse(final.string() + ", which is outside the folder " + folder.string() +
                          " of the works database");
        const std::string name = final.filename().string();
        if (DatabasesOwnName(database, name))
            return refuse(final.string() + ", which is a file of the works database itself");
        // A results file's name is the marker's run's own: never another run's files.
        if (ResultsFileShape(name) &&
            (!marker.head || !ResultsFileNameOfRun(name, marker.head->works, marker.head->run)))
            return refuse(final.string() + ", which is a results file of another run");
        marker.renames.emplace_back(place / name, place / (name + ".part"));
    }
    return marker;
}

}  // namespace

std::optional<MarkedSave> MarkedSaveOf(const std::filesystem::path& database)
{
    ReadMarker marker = ReadSaveMarker(database);
    return marker.refusal.empty() ? marker.head : std::nullopt;
}

std::string RecoverInterruptedSave(const std::filesystem::path& database, const RunLock* held)
{
    const ReadMarker marker = ReadSaveMarker(database);
    if (!marker.present || !marker.refusal.empty())
        return marker.refusal;
    bool committed = false;
    RunLock own;
    {
        const WorksId w = marker.head->works;
        const RunId r = marker.head->run;
        // Held to the end, so that no program starts saving the run while its files are put right.
        std::string why;
        if ((held == nullptr || !held->Holds(database, w, r)) && !own.Acquire(database, w, r, why))
            return {};
        // A journal that is no regular file would hold SQLite's open: said, and nothing done.
        if (const std::string problem = WorksDatabaseFilesProblem(database); !problem.empty())
            return "the works database " + database.string() + " cannot be opened: " + problem;
        try {
            // Read-write: a save killed before its commit left a journal that this opening rolls back.
            SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
            committed = SavedStamp(db, w, r) == marker.stamp;
        } catch (const std::exception&) {
            return {};  // decided when the database can be read
        }
    }
    // A save whose stamp its run's row does not hold never committed: its temporary files are dropped.
    std::string left;
    for (const auto& [final, from] : marker.renames) {
        std::string why;
        if (committed ? KindAtName(from) == NameKind::Missing || RenameOwnFile(from, final, "a results file", why)
                      : RemoveOwnFile(from, "a results file", why))
            continue;
        if (left.empty())
            left = committed ? why : from.string() + " " + why.substr(0, why.size() - 1);
    }
    if (left.empty()) {
        RemoveSaveMarker(database);
        return {};
    }
    // Kept, so that each start names what stands in the way until it is cleared.
    return "a save of run " + std::to_string(marker.head->run) + " that was cut short could not be " +
           (committed ? "completed" : "undone") + " (" + left + "): " + SaveMarkerOf(database).string() +
           " stays until it can";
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
        RemoveOwnFile(file);
    }
}

}  // namespace velda::frontend
