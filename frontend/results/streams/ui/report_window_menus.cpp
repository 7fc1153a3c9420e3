/*
 * Builds the menu bar of a report window from the shared command tables and ties each item to a
 * callback given by the caller. File, Window and Help come from the tables and Sort is added only
 * on request. The items report their table index, so the caller decides what each one does. The
 * File actions are handed back by index for later changes.
 */
#include "results/streams/ui/report_window_menus.h"

#include "shell/menus/menu_tables.h"
#include "shell/menus/ui/open_window_list.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <string_view>

namespace velda::frontend::ui {

// The callbacks are copied into the connections, so the menus argument need not outlive the call.
// An empty callback leaves its item without effect, and the connections end with the window, their
// context object.
std::map<int, QAction*> BuildReportWindowMenus(QWidget& window, QMenuBar& bar, const ReportWindowMenus& menus)
{
    const auto caption = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    // The caption is converted by its length, since a string_view need not end in a null
    // character.
    const auto add = [&caption](QMenu* menu, const MenuCommand& command) {
        QAction* action = command.separator() ? menu->addSeparator() : menu->addAction(caption(command.caption));
        action->setVisible(command.visible);
        action->setEnabled(command.enabled);
        return action;
    };
    std::map<int, QAction*> fileItems;
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    for (const MenuCommand& command : ResultsFileMenu()) {
        const int index = command.index;
        // Becomes a submenu, left empty here; its menu action goes into the result, through which
        // the caller can reach the menu. The table's visible and enabled flags are not applied to
        // it.
        if (index == file_item::Database) {
            fileItems[index] = file->addMenu(caption(command.caption))->menuAction();
            continue;
        }
        QAction* action = add(file, command);
        if (command.separator())
            continue;
        fileItems[index] = action;
        if (index == file_item::Print) {
            // The window prints itself, whatever else is open.
            action->setEnabled(true);
            action->setShortcut(QKeySequence::Print);
            // Limits the shortcut to focus within this window, so that several report windows with
            // a Print item each do not compete for the same key.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // Adding the action to the window makes the shortcut work there and, with the policy
            // below, puts Print in the context menu.
            window.addAction(action);
            window.setContextMenuPolicy(Qt::ActionsContextMenu);
            QObject::connect(action, &QAction::triggered, &window, [print = menus.print] {
                if (print)
                    print();
            });
            continue;
        }
        QObject::connect(action, &QAction::triggered, &window, [file = menus.file, index] {
            if (file)
                file(index);
        });
    }
    // The function was tested here, so the connection needs no check of its own.
    if (menus.sort) {
        QAction* sort = bar.addAction(QStringLiteral("&Sort"));
        sort->setObjectName(QStringLiteral("mnuSort"));
        QObject::connect(sort, &QAction::triggered, &window, menus.sort);
    }

    QMenu* windows = bar.addMenu(QStringLiteral("&Window"));
    windows->menuAction()->setObjectName(QStringLiteral("mnuWindow"));
    for (const MenuCommand& command : ResultsWindowMenu()) {
        const int index = command.index;
        if (index == window_item::Tile) {
            QMenu* tile = windows->addMenu(caption(command.caption));
            for (const MenuCommand& entry : TileMenu())
                QObject::connect(add(tile, entry), &QAction::triggered, &window, [t = menus.tile, i = entry.index] {
                    if (t)
                        t(i);
                });
            continue;
        }
        // Takes over only the commands up to ArrangeIcons; the open windows are added by
        // ListOpenWindows below.
        if (command.separator() || index > window_item::ArrangeIcons)
            continue;
        QAction* action = add(windows, command);
        QObject::connect(action, &QAction::triggered, &window, [w = menus.window, index] {
            if (w)
                w(index);
        });
    }
    // The area is looked up on each call, so the window may be placed in its frame after the menus
    // are built. Outside an MDI frame the answer is null.
    ListOpenWindows(windows, [&window] {
        auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
        return frame != nullptr ? frame->mdiArea() : nullptr;
    });
    QMenu* help = bar.addMenu(QStringLiteral("&Help"));
    help->menuAction()->setObjectName(QStringLiteral("mnuHelp"));
    for (const MenuCommand& command : HelpMenu()) {
        QAction* action = add(help, command);
        const int index = command.index;
        if (!command.separator())
            QObject::connect(action, &QAction::triggered, &window, [h = menus.help, index] {
                if (h)
                    h(index);
            });
    }
    // Separators have no entry; Print and the Database submenu do.
    return fileItems;
}

}  // namespace velda::frontend::ui
