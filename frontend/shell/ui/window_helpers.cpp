#include "shell/ui/window_helpers.h"

#include <QDialog>
#include <QGuiApplication>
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
    form->setWindowFlags((form->windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                                                  Qt::WindowSystemMenuHint)) |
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

}  // namespace velda::frontend::ui
