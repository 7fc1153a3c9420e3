// velda: the desktop front end of the simulator.

#include "app/command_line_runs.h"
#include "app/desktop_shell.h"
#include "coupling/coupled_session.h"
#include "coupling/server/coupling_server.h"
#include "run/engine_library.h"
#include "shell/command_line.h"
#include "shell/paths.h"

#include <QApplication>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Whether the toolkit will find a display: a platform named to it (offscreen
// included), or an X or Wayland display. Without one it would end the program
// with an abort, so the program says so itself and ends with status 1.
bool DisplayAvailable(const std::vector<std::string>& arguments)
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return true;
    return std::find(arguments.begin(), arguments.end(), "-platform") != arguments.end();
}

// The platform the toolkit is told to use ("offscreen" of "offscreen:option"); empty when none is named.
std::string NamedPlatform(const std::vector<std::string>& arguments)
{
    std::string platform;
    if (const char* value = std::getenv("QT_QPA_PLATFORM"); value != nullptr)
        platform = value;
    if (const auto named = std::find(arguments.begin(), arguments.end(), "-platform");
        named != arguments.end() && named + 1 != arguments.end())
        platform = *(named + 1);
    return platform.substr(0, platform.find(':'));
}

// Whether a person can see the window and answer it: a display, on a platform
// that shows its windows. The offscreen and minimal platforms draw into memory
// only, so a window there would wait for a Go that nobody can press.
bool PersonCanAnswer(const std::vector<std::string>& arguments)
{
    if (!DisplayAvailable(arguments))
        return false;
    const std::string platform = NamedPlatform(arguments);
    return platform != "offscreen" && platform != "minimal" && platform != "minimalegl";
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace velda::frontend;
    // Under a file-size limit (ulimit -f) a write past it would end the program by SIGXFSZ
    // in the middle of a run or a save, without a word. Ignored, that write fails with EFBIG
    // instead, which every writer reports as a file that could not be written and why, and
    // the save it belonged to is rolled back. The program owns its process, so it may; the
    // coupling library, loaded into another program, leaves that program's signals alone.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::error_code ec;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        executable = std::filesystem::absolute(argv[0]);

    // FILE= and RUN= without another coupling mode: the program is started for
    // that coupled run only. It runs without a window, prints its progress and
    // every message, and ends with 0 when the run was run and saved.
    // A run file that leaves the start to the person (RUN_ACTION 0) is handed
    // to the desktop instead, its run prepared, open and ready for Go.
    const CommandLineSettings settings = ParseCommandLine(JoinArguments(arguments));
    // Without a display (or on a platform that shows nothing) nobody can press Go:
    // the batch run says so, asking nothing.
    if (settings.startMode == StartMode::CoupledBatch &&
        (RqmCoupling().RunFileStartsAtOnce(settings.couplingFiles, settings.couplingRunName) != false ||
         !PersonCanAnswer(arguments))) {
        return RunCoupledCommandLine(settings, DefaultLocations(executable), EngineSearchFolders(executable),
                                     std::cout);
    }

    // MEMORY, RTC1, RTC2 or -SERVER: the program serves an outside program's
    // step-wise coupling on a local socket, without a window or a question,
    // until that program ends it.
    if (ServesOutsideProgram(settings.startMode)) {
        for (const auto& problem : settings.problems)
            std::cerr << "velda: " << problem << '\n';
        server::ServerOptions options;
        options.programFolder = DefaultLocations(executable).programFolder;
        const std::vector<std::filesystem::path> engines = EngineSearchFolders(executable);
        for (const auto& folder : engines) {
            if (std::filesystem::exists(folder / EngineLibraryName, ec)) {
                options.engineFolder = folder;
                break;
            }
        }
        if (options.engineFolder.empty() && !engines.empty())
            options.engineFolder = engines.front();
        options.database = settings.databasePath;
        return server::RunCouplingServer(options, std::cout, std::cerr);
    }

    // Batch and sample runs from the command line need no window.
    if (const std::optional<int> code =
            RunFromCommandLine(arguments, DefaultLocations(executable), std::cout, std::cerr))
        return *code;

    // Nobody could see or answer the window: what the command line lacks is said
    // and the program ends, rather than wait for a person who is not there.
    if (!PersonCanAnswer(arguments)) {
        for (const auto& problem : settings.problems)
            std::cerr << "velda: " << problem << '\n';
        if (!DisplayAvailable(arguments))
            std::cerr << "velda: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not "
                         "set).";
        else
            std::cerr << "velda: the " << NamedPlatform(arguments)
                      << " platform shows no window, so nobody could work in it: the window is not opened.";
        std::cerr << " Coupled runs that start at once (FILE= and RUN=), batch files (--batch) and --sample run "
                     "without one; velda --help lists the forms.\n";
        return 1;
    }
    QApplication application(argc, argv);  // takes its own options out of argv
    QApplication::setApplicationName(QStringLiteral("velda"));
    QApplication::setQuitOnLastWindowClosed(false);

    const Locations locations = DefaultLocations(QCoreApplication::applicationFilePath().toStdString());
    arguments.assign(argv + 1, argv + argc);

    ui::DesktopShell shell(locations);
    QObject::connect(&shell.window(), &ui::MainWindow::programEnds, &application, [] { QCoreApplication::exit(0); });
    switch (shell.Start(JoinArguments(arguments))) {
    case StartupOutcome::Running: return QApplication::exec();
    case StartupOutcome::Ended: return 0;
    case StartupOutcome::Failed: return 1;
    }
    return 1;
}
