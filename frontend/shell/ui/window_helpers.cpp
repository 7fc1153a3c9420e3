#include "shell/ui/window_helpers.h"

#include <algorithm>

#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace velda::frontend::ui {

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    window->adjustSize();
    const QRect area = screen->availableGeometry();
    window->move(area.left() + (area.width() - window->width()) / 2,
                 area.top() + (area.height() - window->height()) / 2);
}

void CentreOver(QWidget* window, const QWidget* over)
{
    if (over == nullptr) {
        CentreOnScreen(window);
        return;
    }
    window->adjustSize();
    const QRect inner = over->isWindow() ? over->geometry() : QRect(over->mapToGlobal(QPoint(0, 0)), over->size());
    if (window->isWindow())
        window->move(inner.left() + (inner.width() - window->width()) / 2,
                     inner.top() + (inner.height() - window->height()) / 2);
    else
        window->move((over->width() - window->width()) / 2, (over->height() - window->height()) / 2);
}

void ShowDialogCentred(QWidget* form, bool modal, const QWidget* mainWindow)
{
    form->setWindowFlags(
        (form->windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)) |
        Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (modal) {
        CentreOnScreen(form);
        if (auto* dialog = qobject_cast<QDialog*>(form))
            dialog->exec();
        else {
            form->setWindowModality(Qt::ApplicationModal);
            form->show();
        }
    } else {
        CentreOver(form, mainWindow);
        form->show();
    }
}

void SetTopmost(QWidget* window, bool topmost)
{
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (visible)
        window->show();
    if (topmost)
        window->raise();
}

void ShowInFront(QMdiArea& area, QMdiSubWindow& frame)
{
    const QMdiSubWindow* front = area.activeSubWindow();
    if (front == nullptr && !area.subWindowList(QMdiArea::StackingOrder).isEmpty())
        front = area.subWindowList(QMdiArea::StackingOrder).constLast();
    if (front != nullptr && front != &frame && front->isMaximized()) {
        frame.showMaximized();
    } else {
        const QSize room = area.viewport() != nullptr ? area.viewport()->size() : area.size();
        const QSize wanted(std::max(room.width() * 3 / 4, std::min(760, room.width())),
                           std::max(room.height() * 3 / 4, std::min(520, room.height())));
        if (frame.width() < wanted.width() || frame.height() < wanted.height())
            frame.resize(wanted);
        frame.show();
        KeepInView(area, frame);
    }
    frame.raise();
    area.setActiveSubWindow(&frame);
    // While a dialog still holds the activation, the main window gives the focus back to
    // the widget that had it when it is active again: the flowsheet's canvas, which
    // would bring the flowsheet back in front. The new window is that widget now.
    QWidget* focus = frame.widget() != nullptr ? frame.widget() : &frame;
    focus->setFocus(Qt::OtherFocusReason);
}

void KeepInView(QMdiArea& area, QMdiSubWindow& frame)
{
    if (frame.isMaximized() || frame.isMinimized())
        return;
    // The area's next free place may lie beside the windows already open, partly
    // out of sight: the new window is moved back to stand wholly in view.
    const QSize room = area.viewport() != nullptr ? area.viewport()->size() : area.size();
    const QPoint at(std::clamp(frame.x(), 0, std::max(0, room.width() - frame.width())),
                    std::clamp(frame.y(), 0, std::max(0, room.height() - frame.height())));
    if (at != frame.pos())
        frame.move(at);
}

QMdiSubWindow* ShowResultsSubWindow(QMdiArea& area, QWidget& window)
{
    QMdiSubWindow* frame = area.addSubWindow(&window);
    ShowInFront(area, *frame);
    return frame;
}

}  // namespace velda::frontend::ui
