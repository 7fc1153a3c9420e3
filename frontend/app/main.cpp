// velda: the desktop front end of the simulator.

#include "app/command_line_runs.h"
#include "app/desktop_shell.h"
#include "shell/command_line.h"
#include "shell/paths.h"

#include <QApplication>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Batch and sample runs from the command line need no window.
    {
        using namespace velda::frontend;
        std::error_code ec;
        const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        if (const std::optional<int> code =
                RunFromCommandLine(arguments, DefaultLocations(executable), std::cout, std::cerr))
            return *code;
    }
    QApplication application(argc, argv);  // takes its own options out of argv
    QApplication::setApplicationName(QStringLiteral("velda"));
    QApplication::setQuitOnLastWindowClosed(false);

    using namespace velda::frontend;
    const Locations locations = DefaultLocations(QCoreApplication::applicationFilePath().toStdString());
    std::vector<std::string> arguments(argv + 1, argv + argc);

    ui::DesktopShell shell(locations);
    QObject::connect(&shell.window(), &ui::MainWindow::programEnds, &application, [] { QCoreApplication::exit(0); });
    switch (shell.Start(JoinArguments(arguments))) {
    case StartupOutcome::Running: return QApplication::exec();
    case StartupOutcome::Ended: return 0;
    case StartupOutcome::Failed: return 1;
    }
    return 1;
}
