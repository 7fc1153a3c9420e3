#include "copy_program.h"

#include "copy_protocol.h"
#include "database_schema.h"
#include "file_copy.h"
#include "whole_copy.h"
#include "works_copy.h"

#include "shell/velda_error.h"
#include "shell/works_database.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <memory>

namespace fs = std::filesystem;

namespace velda::dbcopy {
namespace {

constexpr const char* kProgramTitle = "Velda Database Copy Utility";

// The program's pass ends early (quietly, or after its message).
struct EndOfRun {};

struct Opened {
    std::unique_ptr<frontend::WorksDatabase> own;
    SQLite::Database* db = nullptr;
};

// Opens a works database; a failure shows its message, Retry tries again and any
// other answer ends the run.
Opened Open(const fs::path& file, CopyProgramInterface& ui)
{
    for (;;) {
        try {
            Opened o;
            o.own = frontend::WorksDatabase::OpenShared(file);
            o.db = &o.own->db();
            return o;
        } catch (const frontend::VeldaError& e) {
            if (ui.show(CopyMessageFor(e.number(), e.description())) != Answer::Retry)
                throw EndOfRun{};
        }
    }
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

CopyRun RunCopyProgram(const CopySettings& settings, CopyProgramInterface& ui)
{
    CopyRun run;
    try {
        const std::optional<CopyMode> mode = ui.chooseMode();
        if (!mode)
            return run;

        // The source, asked again on Retry of "not a works database".
        fs::path sourcePath;
        Opened source;
        std::string sourceVersion;
        for (;;) {
            sourcePath = ui.askOpenFile(fs::path(settings.userFolder) / settings.userDatabaseName,
                                        "Select database to copy from", true);
            if (sourcePath.empty())
                return run;
            source = Open(sourcePath, ui);
            sourceVersion = GetDatabaseVersion(*source.db);
            if (sourceVersion != "ERROR")
                break;
            const Answer a = ui.show(CopyMessageFor(codes::NotAVeldaDatabase, ""));
            if (a == Answer::Ignore)
                break;
            if (a != Answer::Retry)
                return run;
        }
        const fs::path sourceFolder = sourcePath.parent_path();

        fs::path targetPath;
        Opened targetOwn;
        SQLite::Database* target = nullptr;
        // The target, opened once; when it is the source, through the source's connection.
        auto openTarget = [&] {
            if (SameDatabaseFile(sourcePath, targetPath)) {
                target = source.db;
            } else {
                targetOwn = Open(targetPath, ui);
                target = targetOwn.db;
            }
            const std::string targetVersion = GetDatabaseVersion(*target);
            if (targetVersion != sourceVersion && ui.show(CopyMessageFor(codes::DifferentVersions, "")) != Answer::Yes)
                throw EndOfRun{};
        };

        if (*mode == CopyMode::WholeDatabase) {
            targetPath = ui.askSaveFile("Select database to copy to");
            if (targetPath.empty())
                return run;
            const std::string name = targetPath.filename().string();
            if (name.substr(name.size() >= 4 ? name.size() - 4 : 0).find('.') == std::string::npos)
                targetPath += ".mdb";
            // The template goes over the target first: a target that is the source would lose it.
            if (SameDatabaseFile(sourcePath, targetPath)) {
                ui.note("The database cannot be copied onto itself: choose another target.", kProgramTitle);
                return run;
            }
            if (!ui.ask("CONFIRM COPY DATABASE", "Please confirm that you want to copy the database \nfrom " +
                                                     sourcePath.string() + "\nto " + targetPath.string()))
                return run;
            std::error_code ec;
            fs::copy_file(settings.templateFile(), targetPath, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                ui.show(CopyMessageFor(codes::DatabaseEngineBase, "The template database could not be copied to " +
                                                                      targetPath.string() + ": " + ec.message()));
                return run;
            }
            openTarget();
            if (CopyWholeDatabase(*source.db, *target, ui) == 0) {
                run.succeeded = true;
                try {
                    CopyResultFiles(sourceFolder, targetPath.parent_path(), ui);
                } catch (const CopyFailure& f) {
                    ui.show(CopyMessageFor(f.code, f.description));
                }
            }
        } else {
            // Asked alike in both modes: a new file is made from the template for works; for
            // influent patterns the target must exist, and a missing one fails at its opening.
            targetPath = ui.askOpenFile(sourceFolder, "Select database to copy to", false);
            if (targetPath.empty())
                return run;
            if (*mode == CopyMode::Works && !fs::exists(targetPath)) {
                if (!fs::exists(settings.templateFile())) {
                    ui.note(MissingTemplateText(settings), kProgramTitle);
                    return run;
                }
                try {
                    frontend::CreateWorksDatabase(settings.templateFile(), targetPath);
                } catch (const frontend::VeldaError& e) {
                    ui.show(CopyMessageFor(e.number(), e.description()));
                    return run;
                }
            }
            openTarget();
            const fs::path targetFolder = targetPath.parent_path();
            const bool works = *mode == CopyMode::Works;
            const std::vector<ListedItem> items = ListItems(*source.db, *mode);
            std::vector<ListedItem> chosen;
            if (!items.empty()) {
                std::vector<std::string> names;
                for (const ListedItem& i : items)
                    names.push_back(i.name);
                chosen = ChosenInListOrder(
                    items, ui.selectRows(works ? "Select works to copy" : "Select influent pattern to copy", names));
            }
            if (chosen.empty()) {
                if (!works)
                    ui.note("No influent patterns found to copy!\r\n\r\nQuitting.", kProgramTitle);
                return run;
            }
            if (!ui.ask(works ? "CONFIRM COPY SELECTED WORKS" : "CONFIRM COPY SELECTED INFLUENT PATTERNS",
                        Confirmation(works ? "the selected works" : "the selected influent patterns", sourcePath,
                                     targetPath)))
                return run;
            bool failed = false;
            for (const ListedItem& item : chosen) {
                const std::int32_t result =
                    works ? CopyWorks(item.id, *source.db, *target, sourceFolder, targetFolder, ui)
                          : CopyInfluentPattern(item.id, *source.db, *target, ui);
                if (result != 0) {
                    failed = true;
                    break;
                }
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
        run.target = targetPath;
        targetOwn = Opened{};
        source = Opened{};
        if (run.succeeded &&
            ui.ask("COPY COMPLETED SUCCESSFULLY", "Do you want to make the target database \n" + targetPath.string() +
                                                      "\n the new default database for Velda?"))
            MakeDefaultDatabase(settings, targetPath);
        return run;
    } catch (const EndOfRun&) {
        return run;
    } catch (...) {
        const CopyFailure f = FailureOf(std::current_exception());
        ui.show(CopyMessageFor(f.code, f.description));
        return run;
    }
}

}  // namespace velda::dbcopy
