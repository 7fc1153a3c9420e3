// The database copy utility: one pass from the options window to the end of a copy.

#include "copy_program.h"
#include "copy_settings.h"
#include "ui/copy_windows.h"

#include "shell/paths.h"

#include <QApplication>
#include <QMessageBox>

// Returns 1 when the settings cannot be read or the template is not found, and 0 once the pass has
// run, whatever its outcome.
int main(int argc, char** argv)
{
    // Must come first: the message boxes and applicationFilePath need the application object.
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velda Database Copy Utility");
    const velda::frontend::Locations locations =
        velda::frontend::DefaultLocations(QApplication::applicationFilePath().toStdString());
    std::optional<velda::dbcopy::CopySettings> settings;
    try {
        settings = velda::dbcopy::ReadCopySettings(locations);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Problem reading the settings", e.what());
        return 1;
    }
    // An empty result means the template is absent from the program folder, whereas unreadable
    // settings arrive as an exception above.
    if (!settings) {
        QMessageBox::critical(nullptr, "Problem locating file",
                              QString::fromStdString(velda::dbcopy::TemplateNotFoundText(locations)));
        return 1;
    }
    velda::dbcopy::DesktopCopyInterface ui;
    if (settings->emptyNameMissing)
        ui.note(velda::dbcopy::EmptyNameMissingText(), "Velda Database Copy Utility");
    velda::dbcopy::RunCopyProgram(*settings, ui);
    return 0;
}
