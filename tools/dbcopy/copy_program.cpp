#include "copy_program.h"
#include "shell/file_door.h"

#include "copy_protocol.h"
#include "database_schema.h"
#include "file_copy.h"
#include "missing_results.h"
#include "whole_copy.h"
#include "works_copy.h"

#include "units/framework/save_marker.h"
#include "shell/velda_error.h"
#include "shell/works_database.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <memory>

namespace fs = std::filesystem;

namespace velda::dbcopy {
namespace {

constexpr const char* kProgramTitle = "Velda Database Copy Utility";

// The program's pass ends at once (Abort, or an answer that stops it).
struct EndOfRun {};

struct Opened {
    std::unique_ptr<frontend::WorksDatabase> own;
    SQLite::Database* db = nullptr;
};

Opened Open(const fs::path& file)
{
    Opened o;
    o.own = frontend::WorksDatabase::OpenShared(file);
    o.db = &o.own->db();
    return o;
}

// The program's own steps (opening a database, making or copying the template,
// listing the source): a failure shows its message with Abort, Retry and Ignore.
// Retry repeats the step, Ignore passes over it and the pass goes on with the
// next, any other answer ends the pass at once. What was passed over is kept for
// the message at the pass's end.
class OwnSteps {
public:
    explicit OwnSteps(CopyProgramInterface& ui) : ui_(ui) {}

    template <typename Step>
    bool Run(const std::string& what, Step&& step)
    {
        for (;;) {
            CopyFailure f{0, {}};
            try {
                step();
                return true;
            } catch (const frontend::VeldaError& e) {
                f = {e.number(), e.description()};
            } catch (...) {
                f = FailureOf(std::current_exception());
            }
            MessageBox box = CopyMessageFor(f.code, f.description);
            box.buttons = Buttons::AbortRetryIgnore;
            const Answer answer = ui_.show(box);
            if (answer == Answer::Retry)
                continue;
            if (answer != Answer::Ignore)
                throw EndOfRun{};
            PassedOver(what + ": " + f.description);
            return false;
        }
    }
    void PassedOver(const std::string& what) { passed_.push_back(what); }

    // The paragraph that lists what was passed over; empty when nothing was.
    std::string Report() const
    {
        if (passed_.empty())
            return {};
        std::string text = "\n\nPassed over:";
        for (const std::string& p : passed_)
            text += "\n- " + p;
        return text;
    }
    bool Any() const { return !passed_.empty(); }

private:
    CopyProgramInterface& ui_;
    std::vector<std::string> passed_;
};

// A step that needs a database whose opening was passed over cannot run.
[[noreturn]] void NotOpen(const char* which)
{
    throw CopyFailure{codes::DatabaseEngineBase,
                      std::string("The ") + which + " database is not open: its opening was passed over."};
}

std::string MissingTemplateText(const CopySettings& settings)
{
    return "Unable to locate the master VELDA database.\r\n\r\nLooking for " + settings.emptyDatabaseName +
           "\r\nin folder " + settings.installFolder.string() +
           "\r\n\r\nPlease ensure that the VELDA master database is in this location.\r\n\r\n"
           "Any problems, please contact Zem with a copy of this screen";
}

std::string Confirmation(const std::string& what, const fs::path& source, const fs::path& target)
{
    return "Please confirm that you want to copy " + what + "\nfrom " + source.string() + "\nto " + target.string();
}

// A save of the source that committed its rows but was stopped before its
// results files took their names (the program killed between the two) is
// completed first, as the program's own next start completes it: the copy then
// takes the files that the rows name. A save that cannot be completed (its run
// held by a program still saving it, or a database that cannot be read) is
// named in why, with the works it belongs to (0: which one cannot be read).
std::optional<frontend::MarkedSave> UnfinishedSave(const fs::path& source, std::string& why)
{
    std::string refused = frontend::RecoverInterruptedSave(source);
    std::error_code ec;
    const fs::path marker = frontend::SaveMarkerOf(source);
    if (!fs::exists(marker, ec) && !ec)
        return std::nullopt;
    const frontend::MarkedSave marked = frontend::MarkedSaveOf(source).value_or(frontend::MarkedSave{});
    const std::string run =
        marked.works > 0 ? "run " + std::to_string(marked.run) + " of works " + std::to_string(marked.works) : "a run";
    if (marked.works > 0 && frontend::RunLockedElsewhere(source, marked.works, marked.run))
        why = "A save of " + run + " in " + source.string() +
              " is still under way in another program: its results files do not have their names yet. Copy the " +
              "works when that save has ended.";
    else
        why = "A save of " + run + " in " + source.string() + " was stopped before its results files took " +
              "their names, and it cannot be completed now (the save marker " + marker.string() +
              " stands). Open the database in Velda, which completes the save, then copy the works.";
    // A marker that names what is not the run's own is said as it is: no start completes it.
    if (!refused.empty()) {
        refused.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(refused.front())));
        why = refused + ".";
    }
    return marked;
}

}  // namespace

std::vector<ListedItem> ListItems(SQLite::Database& db, CopyMode kind)
{
    SQLite::Statement q(db, kind == CopyMode::InfluentPatterns ? "SELECT ID, Name FROM InfluentPattern ORDER BY ID"
                                                               : "SELECT ID, Name FROM Works ORDER BY ID");
    std::vector<ListedItem> items;
    while (q.executeStep())
        items.push_back({q.getColumn(0).getInt(), q.getColumn(1).isNull() ? "" : q.getColumn(1).getString()});
    return items;
}

std::vector<ListedItem> ChosenInListOrder(const std::vector<ListedItem>& items, std::vector<int> selectedRows)
{
    std::sort(selectedRows.begin(), selectedRows.end());
    selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
    std::vector<ListedItem> chosen;
    for (int row : selectedRows)
        if (row >= 0 && static_cast<std::size_t>(row) < items.size())
            chosen.push_back(items[static_cast<std::size_t>(row)]);
    return chosen;
}

bool SameDatabaseFile(const fs::path& a, const fs::path& b)
{
    std::error_code ea;
    std::error_code eb;
    if (fs::exists(a, ea) && fs::exists(b, eb))
        return fs::equivalent(a, b, ea);
    return fs::weakly_canonical(a, ea) == fs::weakly_canonical(b, eb);
}

namespace {

// The pass from the options window to the closing of both databases. It returns
// when it gives up or ends its copy, and throws EndOfRun when an answer ends it
// at once. Why a copy could not run, when it could not, goes into why.
void CopyPass(const CopySettings& settings, CopyProgramInterface& ui, OwnSteps& steps, CopyRun& run, std::string& why)
{
    const std::optional<CopyMode> mode = ui.chooseMode();
    if (!mode)
        return;

    // The source, asked again on Retry of "not a works database".
    fs::path sourcePath;
    Opened source;
    for (;;) {
        sourcePath = ui.askOpenFile(fs::path(settings.userFolder) / settings.userDatabaseName,
                                    "Select database to copy from", true);
        if (sourcePath.empty())
            return;
        source = Opened{};
        steps.Run("Opening the source database " + sourcePath.string(), [&] { source = Open(sourcePath); });
        // A database not opened has no version to read: it is not a works database.
        if ((source.db != nullptr ? GetDatabaseVersion(*source.db) : std::string("ERROR")) != "ERROR")
            break;
        const Answer a = ui.show(CopyMessageFor(codes::NotAVeldaDatabase, ""));
        if (a == Answer::Ignore) {
            steps.PassedOver("The source database " + sourcePath.string() +
                             " is not a works database of this program (it has no version)");
            break;
        }
        if (a != Answer::Retry)
            return;
    }
    const std::string sourceVersion = source.db != nullptr ? GetDatabaseVersion(*source.db) : std::string("ERROR");
    const fs::path sourceFolder = sourcePath.parent_path();
    run.sourceFolder = sourceFolder;

    fs::path targetPath;
    Opened targetOwn;
    SQLite::Database* target = nullptr;
    // The target, opened once; when it is the source, through the source's connection.
    // False when the versions differ and the person does not go on.
    auto openTarget = [&]() -> bool {
        if (SameDatabaseFile(sourcePath, targetPath)) {
            target = source.db;
        } else {
            steps.Run("Opening the target database " + targetPath.string(), [&] { targetOwn = Open(targetPath); });
            target = targetOwn.db;
        }
        const std::string targetVersion = target != nullptr ? GetDatabaseVersion(*target) : std::string("ERROR");
        return targetVersion == sourceVersion || ui.show(CopyMessageFor(codes::DifferentVersions, "")) == Answer::Yes;
    };
    // The copy itself needs both databases.
    auto bothOpen = [&] {
        if (source.db == nullptr || target == nullptr) {
            why = std::string("The copy did not run: the ") + (source.db == nullptr ? "source" : "target") +
                  " database is not open.";
            return false;
        }
        return true;
    };

    if (*mode == CopyMode::WholeDatabase) {
        targetPath = ui.askSaveFile("Select database to copy to");
        if (targetPath.empty())
            return;
        const std::string name = targetPath.filename().string();
        if (name.substr(name.size() >= 4 ? name.size() - 4 : 0).find('.') == std::string::npos)
            targetPath += ".mdb";
        // The template goes over the target first: a target that is the source would lose it.
        if (SameDatabaseFile(sourcePath, targetPath)) {
            ui.note("The database cannot be copied onto itself: choose another target.", kProgramTitle);
            return;
        }
        if (!ui.ask("CONFIRM COPY DATABASE", "Please confirm that you want to copy the database \nfrom " +
                                                 sourcePath.string() + "\nto " + targetPath.string()))
            return;
        // The copy takes every works with its results files: none may wait for a save.
        if (std::string unfinished; UnfinishedSave(sourcePath, unfinished)) {
            ui.note("The database is not copied. " + unfinished, kProgramTitle);
            return;
        }
        steps.Run("Copying the template database to " + targetPath.string(), [&] {
            if (!settings.templateFound())
                throw CopyFailure{codes::DatabaseEngineBase, "The template database " + settings.emptyDatabaseName +
                                                                 " is not in the folder " +
                                                                 settings.installFolder.string() + "."};
            if (std::string why;
                !frontend::CopyRegularFile(settings.templateFile(), targetPath, "a works database", why))
                throw CopyFailure{codes::DatabaseEngineBase,
                                  "The template database could not be copied to " + targetPath.string() + ": " + why};
        });
        if (!openTarget() || !bothOpen())
            return;
        run.target = targetPath;
        if (CopyWholeDatabase(*source.db, *target, ui) == 0) {
            run.succeeded = true;
            run.missingResults = AllRunsWithMissingResults(*source.db, sourceFolder);
            try {
                CopyResultFiles(sourceFolder, targetPath.parent_path(), ui);
            } catch (const CopyFailure& f) {
                ui.show(CopyMessageFor(f.code, f.description));
            }
        }
        return;
    }

    // Asked alike in both modes: a new file is made from the template for works; for
    // influent patterns the target must exist, and a missing one fails at its opening.
    targetPath = ui.askOpenFile(sourceFolder, "Select database to copy to", false);
    if (targetPath.empty())
        return;
    if (*mode == CopyMode::Works && !fs::exists(targetPath)) {
        if (!settings.templateFound()) {
            ui.note(MissingTemplateText(settings), kProgramTitle);
            throw EndOfRun{};
        }
        steps.Run("Making the target database " + targetPath.string() + " from the template",
                  [&] { frontend::CreateWorksDatabase(settings.templateFile(), targetPath); });
    }
    if (!openTarget())
        return;
    const fs::path targetFolder = targetPath.parent_path();
    const bool works = *mode == CopyMode::Works;
    std::vector<ListedItem> chosen;
    steps.Run(std::string("Listing the ") + (works ? "works" : "influent patterns") + " of the source database", [&] {
        if (source.db == nullptr)
            NotOpen("source");
        const std::vector<ListedItem> items = ListItems(*source.db, *mode);
        if (items.empty())
            return;
        std::vector<std::string> names;
        for (const ListedItem& i : items)
            names.push_back(i.name);
        chosen = ChosenInListOrder(
            items, ui.selectRows(works ? "Select works to copy" : "Select influent pattern to copy", names));
    });
    if (chosen.empty()) {
        if (!works)
            ui.note("No influent patterns found to copy!\r\n\r\nQuitting.", kProgramTitle);
        return;
    }
    if (!ui.ask(works ? "CONFIRM COPY SELECTED WORKS" : "CONFIRM COPY SELECTED INFLUENT PATTERNS",
                Confirmation(works ? "the selected works" : "the selected influent patterns", sourcePath, targetPath)))
        return;
    if (!bothOpen())
        return;
    run.target = targetPath;
    // A works whose save cannot be completed is not copied: its files and rows may not agree.
    std::string unfinished;
    const std::optional<frontend::MarkedSave> marked =
        works ? UnfinishedSave(sourcePath, unfinished) : std::optional<frontend::MarkedSave>();
    // The works the marker's save was of, 0 for every works; none without a marker.
    const std::optional<frontend::WorksId> waiting =
        marked ? std::optional<frontend::WorksId>(marked->works) : std::optional<frontend::WorksId>();
    bool failed = false;
    int copied = 0;
    for (const ListedItem& item : chosen) {
        if (waiting && (*waiting == 0 || *waiting == item.id)) {
            steps.PassedOver("Works " + std::to_string(item.id) + " (" + item.name + "): " + unfinished);
            continue;
        }
        const std::int32_t result = works ? CopyWorks(item.id, *source.db, *target, sourceFolder, targetFolder, ui)
                                          : CopyInfluentPattern(item.id, *source.db, *target, ui);
        if (result != 0) {
            failed = true;
            break;
        }
        ++copied;
        if (works)
            for (std::string& line : RunsWithMissingResults(*source.db, item.id, sourceFolder))
                run.missingResults.push_back(std::move(line));
    }
    if (!failed && copied == 0) {
        why = "No works was copied.";
        failed = true;
    }
    if (works) {
        try {
            CopyInfluentFiles(sourceFolder, targetFolder, ui);
        } catch (const CopyFailure&) {
            // Passed over: the works' rows are in; a profile that failed can be copied by hand.
        }
    }
    run.succeeded = !failed;
}

}  // namespace

CopyRun RunCopyProgram(const CopySettings& settings, CopyProgramInterface& ui)
{
    CopyRun run;
    OwnSteps steps(ui);
    std::string why;
    try {
        CopyPass(settings, ui, steps, run, why);
    } catch (const EndOfRun&) {
        return run;
    } catch (...) {
        const CopyFailure f = FailureOf(std::current_exception());
        ui.show(CopyMessageFor(f.code, f.description));
        return run;
    }
    // Both databases are closed. A copy that went through offers its target as the
    // default database; what was passed over on the way is said in either case.
    if (run.succeeded) {
        // Runs whose results files were not there to copy are no plain success: their
        // copies show no results. They are named before the question.
        std::string missing;
        if (!run.missingResults.empty()) {
            missing = "The rows were copied, but these finished runs' results files are not in the source folder " +
                      run.sourceFolder.string() + ", so their copies have no results for them:";
            for (const std::string& line : run.missingResults)
                missing += "\n- " + line;
            missing += "\n\n";
        }
        if (ui.ask(missing.empty() ? "COPY COMPLETED SUCCESSFULLY" : "COPY COMPLETED: RESULTS FILES MISSING",
                   missing + "Do you want to make the target database \n" + run.target.string() +
                       "\n the new default database for Velda?" + steps.Report()))
            MakeDefaultDatabase(settings, run.target);
    } else if (steps.Any()) {
        ui.note((why.empty() ? std::string("The copy did not complete.") : why) + steps.Report(), kProgramTitle);
    }
    return run;
}

}  // namespace velda::dbcopy
