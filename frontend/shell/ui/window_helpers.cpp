#include "shell/ui/window_helpers.h"

#include <algorithm>

#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>
#include <QTimer>
#include <QChildEvent>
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

QRect RoomInView(const QMdiArea& area)
{
    const QWidget* viewport = area.viewport() != nullptr ? area.viewport() : &area;
    QRect room(QPoint(0, 0), viewport->size());
    // The main window may stand partly off its screen (or be larger than it): of the
    // area only what the screen shows, within its task bars, is room for a window.
    const QWidget* top = area.window();
    QScreen* screen = top != nullptr && top->screen() != nullptr ? top->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr && viewport->isVisible()) {
        const QRect available = screen->availableGeometry();
        const QRect shown(viewport->mapFromGlobal(available.topLeft()), available.size());
        const QRect both = room.intersected(shown);
        if (!both.isEmpty())
            room = both;
    }
    return room;
}

void PlaceInView(QMdiArea& area, QMdiSubWindow& frame, QSize preferred)
{
    if (frame.isMaximized() || frame.isMinimized())
        return;
    const QRect room = RoomInView(area);
    const QSize size = preferred.boundedTo(room.size()).expandedTo(frame.minimumSize());
    if (size != frame.size())
        frame.resize(size);
    // The area's next free place may lie beside the windows already open, partly
    // out of sight: the window is moved back to stand wholly in view.
    const QPoint at(std::clamp(frame.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())),
                    std::clamp(frame.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height())));
    if (at != frame.pos())
        frame.move(at);
}

void ShowInView(QMdiArea& area, QMdiSubWindow& frame, QSize preferred)
{
    frame.show();
    PlaceInView(area, frame, preferred);
}

void ShowInFront(QMdiArea& area, QMdiSubWindow& frame)
{
    const QMdiSubWindow* front = area.activeSubWindow();
    if (front == nullptr && !area.subWindowList(QMdiArea::StackingOrder).isEmpty())
        front = area.subWindowList(QMdiArea::StackingOrder).constLast();
    if (front != nullptr && front != &frame && front->isMaximized()) {
        frame.showMaximized();
    } else {
        frame.show();
        const QSize room = RoomInView(area).size();
        const QSize wanted(std::max(room.width() * 3 / 4, std::min(760, room.width())),
                           std::max(room.height() * 3 / 4, std::min(520, room.height())));
        PlaceInView(area, frame, frame.size().expandedTo(wanted));
    }
    frame.raise();
    area.setActiveSubWindow(&frame);
    // While a dialog still holds the activation, the main window gives the focus back to
    // the widget that had it when it is active again: the flowsheet's canvas, which
    // would bring the flowsheet back in front. The new window is that widget now.
    QWidget* focus = frame.widget() != nullptr ? frame.widget() : &frame;
    focus->setFocus(Qt::OtherFocusReason);
}

void KeepInView(QMdiArea& area, QMdiSubWindow& frame) { PlaceInView(area, frame, frame.size()); }

QMdiSubWindow* ShowResultsSubWindow(QMdiArea& area, QWidget& window)
{
    QMdiSubWindow* frame = area.addSubWindow(&window);
    ShowInFront(area, *frame);
    return frame;
}

void RestackNativeFrames(QMdiArea& area)
{
    // Bottom to top, each raised over those before it: the window system's order
    // becomes the area's. QWindow::raise acts whatever Qt's own order says.
    for (QMdiSubWindow* frame : area.subWindowList(QMdiArea::StackingOrder))
        if (frame->internalWinId() != 0)
            if (QWindow* native = frame->windowHandle())
                native->raise();
}

namespace {

// Restacks the area once the events in hand have run, when a frame of it has become
// native or the frame in front has changed: at most once for many such events.
class NativeFrameStacking : public QObject {
public:
    explicit NativeFrameStacking(QMdiArea& area) : QObject(&area), area_(area)
    {
        setObjectName(QStringLiteral("nativeFrameStacking"));
        connect(&area, &QMdiArea::subWindowActivated, this, [this] { schedule(); });
        area.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            // A frame that becomes native says so by its window id's change.
            if (auto* frame = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child()))
                frame->installEventFilter(this);
        } else if (event->type() == QEvent::WinIdChange && qobject_cast<QMdiSubWindow*>(watched) != nullptr) {
            schedule();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void schedule()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            RestackNativeFrames(area_);
        });
    }

    QMdiArea& area_;
    bool pending_ = false;
};

}  // namespace

void KeepNativeFramesStacked(QMdiArea& area)
{
    if (area.findChild<QObject*>(QStringLiteral("nativeFrameStacking"), Qt::FindDirectChildrenOnly) == nullptr)
        new NativeFrameStacking(area);
}

}  // namespace velda::frontend::ui
