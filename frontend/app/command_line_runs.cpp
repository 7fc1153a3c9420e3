#include "app/command_line_runs.h"

#include "run/run_loop.h"
#include "run/run_table.h"
#include "run/sample_files.h"
#include "run/stream_results.h"
#include "run/unattended_session.h"
#include "shell/settings.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace velda::frontend {

namespace {

struct Folders {
    std::filesystem::path user;
    std::filesystem::path database;
    std::filesystem::path batchFile;
};

// The folders of the settings file. A setting that cannot be read is said on
// err; the file's other settings still count, so that a bad flag in the file
// does not send the run to the default folder unannounced.
Folders SettingsFolders(const Locations& locations, std::ostream& err)
{
    VeldaINI ini(locations.settingsFile, locations.programFolder);
    Folders f{locations.defaultUserFolder, locations.defaultUserFolder / "velda.mdb",
              BatchFilePath(VeldaSettings{}, locations.defaultUserFolder)};
    if (const std::string why = ini.NotAFileReason(); !why.empty()) {
        // A folder, a FIFO or a link to nothing holds no settings, and a FIFO would never be read.
        err << "velda: the settings file " << locations.settingsFile.string() << " " << why
            << ", so no settings were read from it; the default user folder " << f.user.string() << " is used\n";
    } else if (ini.FileExists() && !ini.HoldsSettings()) {
        // Read as settings it would send the run to the default folders unannounced.
        err << "velda: the settings file " << locations.settingsFile.string() << " holds no [" << VeldaINI::Section
            << "] section, so it was not read as settings; the default user folder " << f.user.string()
            << " is used, and the file is left as it is\n";
    } else if (ini.FileExists()) {
        try {
            ini.ReadIniSettings();
        } catch (const std::exception& e) {
            err << "velda: " << e.what() << " (the file's other settings are used)\n";
        }
        if (!ini.Settings().userFolder.empty())
            f.user = ini.Settings().userFolder;
        if (!ini.Settings().userDatabaseFile.empty())
            f.database = f.user / ini.Settings().userDatabaseFile;
        f.batchFile = BatchFilePath(ini.Settings(), locations.defaultUserFolder);
    }
    return f;
}

// Prints the progress line once per simulated day and at the end.
void GoPrinting(SIMULATE& sim, std::ostream& out)
{
    const auto start = std::chrono::steady_clock::now();
    const auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    CurrentRun& run = sim.run();
    const int perDay = run.InputTimestep > 0 ? std::max(1, static_cast<int>(24.0 / run.InputTimestep + 0.5)) : 1;
    while (!run.IsFinished()) {
        if (sim.Interval() != 0)
            break;
        if (run.IntervalsDone % perDay == 0 || run.IsFinished())
            out << TerminalProgressLine(run, wall()) << "\n" << std::flush;
        if (sim.Loop() != nullptr && sim.Loop()->StopRequested())
            break;
    }
}

int Batch(const std::vector<std::string>& arguments, const Locations& locations, std::ostream& out, std::ostream& err)
{
    Folders f = SettingsFolders(locations, err);
    if (arguments.size() > 1)
        f.database = arguments[1];
    try {
        // The run's results files and influent profiles are the works database's, beside it, as in
        // every other start: the batch file alone is the settings' user folder's.
        std::error_code ec;
        const std::filesystem::path database = std::filesystem::absolute(f.database, ec);
        UnattendedSession session(database, database.parent_path(), locations.programFolder);
        BatchServices s = session.Batch([&out](const std::string& line) { out << line << "\n" << std::flush; });
        s.go = [&session, &out] { GoPrinting(session.simulate(), out); };
        const BatchOutcome outcome = RunBatchFile(f.batchFile, s);
        for (const std::string& line : session.Diagnostics())
            err << line << "\n";
        // A job that was not run is no success for a script that reads the status: it asked for
        // that run's results and got none of this batch.
        const std::string message = UnattendedBatchMessage(outcome);
        out << message << "\n";
        if (!EveryJobRan(outcome)) {
            // The reason stands with the failure, on the error stream, whatever was printed before.
            std::string why = outcome.reason;
            for (const std::string* more : {&outcome.skipped, &outcome.defaults})
                if (!more->empty())
                    why += (why.empty() ? "" : "\r\n") + *more;
            for (std::size_t at = 0; (at = why.find("\r\n", at)) != std::string::npos;)
                why.replace(at, 2, "\n");
            err << "velda --batch: " << message << (why.empty() ? "" : "\n" + why) << "\n";
        }
        return EveryJobRan(outcome) ? 0 : 1;
    } catch (const std::exception& error) {
        err << error.what() << "\n";
        return 1;
    } catch (...) {
        err << "The run failed with an unknown error; nothing more was saved.\n";
        return 1;
    }
}

// The name of the run that --sample makes, and finds again to run it anew.
constexpr const char* SampleRunName = "Sample run (velda --sample)";

// The ID of the sample's own run of works 1: the run of that name, else the first free ID.
RunId SampleRunId(SQLite::Database& db)
{
    SQLite::Statement query(db, "SELECT ID FROM Run WHERE WorksID = 1 AND Name = ? ORDER BY ID");
    query.bind(1, SampleRunName);
    if (query.executeStep())
        return static_cast<RunId>(query.getColumn(0).getInt());
    return NextFreeRunId(db, 1);
}

int Sample(const std::vector<std::string>& arguments, const Locations& locations, std::ostream& out, std::ostream& err)
{
    double days = 14;
    if (arguments.size() > 1) {
        char* end = nullptr;
        days = std::strtod(arguments[1].c_str(), &end);
        if (end == arguments[1].c_str() || !(days > 0)) {
            err << "velda --sample: the number of days is not a positive number: " << arguments[1] << "\n";
            return 2;
        }
    }
    const Folders f = SettingsFolders(locations, err);
    const std::filesystem::path folder = f.user / "sample";
    const std::filesystem::path source = locations.programFolder / "samples";
    try {
        std::filesystem::create_directories(folder);
        // Made from the program's copies on first use: the database, and beside it everything
        // the sample's runs name or left (the influent profiles, the finished run's results
        // files, the data's licence notice). A later start goes on with what the folder holds.
        if (const std::string failed = PlaceMissingFiles(PackagedSampleFiles(source), folder); !failed.empty()) {
            err << "The sample cannot be set up: " << failed
                << ". Nothing was run; the files the folder had are as they were.\n";
            return 1;
        }
        UnattendedSession session(folder / "sample.mdb", folder, locations.programFolder);
        if (!session.OpenWorksById(1)) {
            // What refused it, as the boxes that nobody sees said it: a line each.
            err << "The sample works cannot be opened" << (session.shell().diagnostics.log().empty() ? "" : ":")
                << "\n";
            std::istringstream said(session.shell().diagnostics.log().text());
            for (std::string line; std::getline(said, line);) {
                line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
                if (line.find_first_not_of(' ') != std::string::npos)
                    err << "  " << line << "\n";
            }
            return 1;
        }
        SIMULATE& sim = session.simulate();
        // The days asked run in the sample's own run, a repeat of run 1: run 1 keeps its
        // definition, unfinished, for the window and the coupled programs that start from it.
        const RunId id = SampleRunId(session.shell().worksDatabase->db());
        if (std::string why; !sim.LockRun(id, why)) {
            err << "The sample run cannot be run: " << why << "\n";
            return 1;
        }
        if (!sim.RepeatRunFrom(1, id, SampleRunName)) {
            err << "The sample run cannot be made from run 1" << (sim.LastFailureText().empty() ? "" : ": ")
                << sim.LastFailureText() << "\n";
            return 1;
        }
        CurrentRun& run = sim.run();
        run.EndTime = run.StartTime + days;
        run.RecomputeTimesteps();
        out << session.build().works().Name << ", run \"" << run.Name << "\": " << run.NumberOfTimesteps
            << " intervals of " << run.InputTimestep << " h\n";
        GoPrinting(sim, out);
        const MessageNumber failed = sim.LastStatus();
        // A start refused before its first interval computed nothing: the saved run stays as it was.
        const bool refused = run.IntervalsDone == 0 && !run.IsFinished();
        if (refused)
            sim.CloseRun(false);
        const bool saved = !refused && sim.SaveRun();
        for (const std::string& line : session.Diagnostics())
            err << line << "\n";
        if (failed != 0 || !run.IsFinished() || !saved) {
            // What failed in words, with its message number, never the number alone.
            std::string why = failed != 0 ? sim.LastFailureText() : std::string();
            if (why.empty())
                why = refused || !run.IsFinished() ? "it stopped before its end" : sim.SaveFailure();
            if (why.empty())
                why = "it could not be saved";
            std::replace(why.begin(), why.end(), '\n', ' ');
            err << "The sample run did not complete: " << why
                << (failed != 0 ? " (message " + std::to_string(failed) + ")" : "")
                << (refused ? "; the run was refused before it began, and the saved run is as it was" : "") << "\n";
            return 1;
        }
        std::vector<ProfileRecord> effluent;
        if (ReadStreamResultsProfile(folder / StreamResultsFileName(1, run.ID, 5), false, effluent) == 0 &&
            !effluent.empty()) {
            const StreamValues& e = effluent.back().values;
            out << "effluent at " << effluent.back().time << " h: flow " << e.Flow << " m3/h, ammonia "
                << e.Component[8] << " g/m3, nitrate " << e.Component[9] << " g/m3\n";
        }
        out << "saved; results files in " << folder.string() << "\n";
        return 0;
    } catch (const std::exception& error) {
        err << error.what() << "\n";
        return 1;
    } catch (...) {
        err << "The run failed with an unknown error; nothing more was saved.\n";
        return 1;
    }
}

}  // namespace

const char* const UsageText =
    "Usage:\n"
    "  velda [DATABASE=works.mdb] [options]   the desktop program (needs a display)\n"
    "  velda FILE='a.ini' RUN='run.pfs'       a coupled run without a window\n"
    "  velda -SERVER                          serves coupling clients on a socket, without a window\n"
    "  velda FILE='a.ini' RUN='run.pfs' MEMORY (or RTC1, RTC2)\n"
    "                                         serves coupling clients on a socket for that run\n"
    "  velda --batch [works database]         the jobs of velda.bch in the user folder, without a window\n"
    "  velda --sample [days]                  the sample works for that many days (14), without a window\n"
    "  velda --help                           this text\n";

std::optional<int> RunFromCommandLine(const std::vector<std::string>& arguments, const Locations& locations,
                                      std::ostream& out, std::ostream& err)
{
    if (arguments.empty())
        return std::nullopt;
    if (arguments[0] == "--help" || arguments[0] == "-h") {
        out << UsageText;
        return 0;
    }
    if (arguments[0] == "--batch")
        return Batch(arguments, locations, out, err);
    if (arguments[0] == "--sample")
        return Sample(arguments, locations, out, err);
    return std::nullopt;
}

}  // namespace velda::frontend
