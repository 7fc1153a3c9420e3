// velda: the desktop front end of the simulator.

#include "app/desktop_shell.h"
#include "shell/command_line.h"
#include "shell/paths.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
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
