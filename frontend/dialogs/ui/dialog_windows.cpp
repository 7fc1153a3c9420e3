/*
 * Runs the two modal windows, each built on the stack around the caller's model and gone when exec
 * returns, and measures the desktop in twips, at a fixed 15 to the pixel.
 */
#include "dialogs/ui/dialog_windows.h"

#include "dialogs/ui/generated_dialog_view.h"
#include "dialogs/ui/grid_editor_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace velda::frontend::ui {

namespace {

constexpr int TwipsPerPixel = 15;

void Centre(QWidget& window)
{
    // Without a primary screen the window stays where it is. The available area leaves out task
    // bars and may not start at 0, hence its left and top.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.left() + (area.width() - window.width()) / 2,
                    area.top() + (area.height() - window.height()) / 2);
    }
}

}  // namespace

void RunGeneratedDialogWindow(GeneratedDialog& dialog, QWidget* parent)
{
    GeneratedDialogView view(dialog, parent);
    Centre(view);
    view.exec();
}

void RunGridEditorWindow(GridEditor& grid, QWidget* parent)
{
    GridEditorView view(grid, parent);
    Centre(view);
    view.exec();
}

GridMetrics DesktopGridMetrics()
{
    GridMetrics m;
    m.twipsPerPixel = TwipsPerPixel;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        m.screenWidth = screen->geometry().width() * TwipsPerPixel;
        m.screenHeight = screen->geometry().height() * TwipsPerPixel;
    }
    const QFontMetrics font(QApplication::font());
    m.lineHeight = font.height() * TwipsPerPixel;
    // Six pixels more than the text: a font 16 pixels high gives 22 * 15 = 330 twips.
    m.rowHeight = (font.height() + 6) * TwipsPerPixel;
    // Captures the font metrics by value, since the function outlives this call.
    m.textWidth = [font](const std::string& text) {
        return font.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) *
               TwipsPerPixel;
    };
    return m;
}

}  // namespace velda::frontend::ui
