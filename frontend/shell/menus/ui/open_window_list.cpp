/*
 * Rebuilds the open-window part of a menu whenever that menu is about to show. The handler first
 * clears the actions it tagged last time, then asks for the document area afresh and appends a
 * separator and one tagged entry per window. Each entry carries guarded pointers to its window and
 * area for the moment it is chosen.
 */
#include "shell/menus/ui/open_window_list.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace velda::frontend::ui {

namespace {

// Dynamic property marking the actions added here, so that a rebuild leaves the menu's other
// actions alone.
constexpr const char* kEntry = "openWindowEntry";

}  // namespace

void ListOpenWindows(QMenu* menu, std::function<QMdiArea*()> area)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, area = std::move(area)] {
        for (QAction* action : menu->actions())
            if (action->property(kEntry).toBool()) {
                menu->removeAction(action);
                // Deleted later, from the event loop, since removal alone does not free an action.
                action->deleteLater();
            }
        QMdiArea* documents = area ? area() : nullptr;
        // The returns come after the clearing, so a menu without windows shows neither stale
        // entries nor a lone separator.
        if (documents == nullptr)
            return;
        const QList<QMdiSubWindow*> frames = documents->subWindowList(QMdiArea::CreationOrder);
        if (frames.isEmpty())
            return;
        QAction* separator = menu->addSeparator();
        separator->setProperty(kEntry, true);
        int n = 0;
        for (QMdiSubWindow* frame : frames) {
            ++n;
            const QString title = frame->windowTitle().isEmpty() && frame->widget() != nullptr
                                      ? frame->widget()->windowTitle()
                                      : frame->windowTitle();
            // The first nine are reached by their digit.
            QAction* entry = menu->addAction(n <= 9 ? QStringLiteral("&%1 %2").arg(n).arg(title)
                                                    : QStringLiteral("%1 %2").arg(n).arg(title));
            entry->setProperty(kEntry, true);
            entry->setCheckable(true);
            entry->setChecked(frame == documents->activeSubWindow());
            // The window or the area may be destroyed before the entry is chosen; the guarded
            // pointers then read as null and the choice does nothing.
            QPointer<QMdiSubWindow> target(frame);
            QPointer<QMdiArea> owner(documents);
            QObject::connect(entry, &QAction::triggered, entry, [target, owner] {
                if (target && owner) {
                    if (target->isMinimized())
                        target->showNormal();
                    owner->setActiveSubWindow(target);
                }
            });
        }
    });
}

}  // namespace velda::frontend::ui
