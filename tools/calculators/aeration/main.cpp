/*
 * Starts the Qt application, shows the calculator window centred on its screen and runs the event
 * loop.
 */
#include "aeration/ui/aeration_window.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    velda::calculators::AerationWindow window;
    window.show();
    if (QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    return app.exec();
}
