/*
 * Builds the four menus of a results window and carries out Copy and Select All on its grids and
 * chart. BuildResultsWindowMenus runs one builder per menu: File, Window and Help follow the
 * shared command tables, while Edit is written out here. The builders wire actions to the caller's
 * ports through Connect and record them in ResultsMenuItems under the index by which callers find
 * them later. CopyResults and SelectAllResults keep no state; both ask ActiveGrid for the focused
 * grid.
 */
#include "results/viewer/ui/results_window_menus.h"

#include "shell/menus/menu_tables.h"
#include "shell/menus/ui/open_window_list.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>

#include <string_view>

namespace velda::frontend::ui {

namespace {

QString Caption(std::string_view caption)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

QAction* AddCommand(QMenu* menu, const MenuCommand& command)
{
    QAction* action = command.separator() ? menu->addSeparator() : menu->addAction(Caption(command.caption));
    action->setVisible(command.visible);
    action->setEnabled(command.enabled);
    action->setCheckable(command.checkable);
    return action;
}

// Calls the port, when given, with the item's index.
template <typename Port, typename... Args>
void Connect(QAction* action, QWidget& window, const Port& port, Args... args)
{
    // The port and its arguments are copied into the lambda, so the ports structure need not
    // outlive the building of the menus. With the window as context object, Qt drops the
    // connection when the window is destroyed.
    QObject::connect(action, &QAction::triggered, &window, [port, args...] {
        if (port)
            port(args...);
    });
}

void BuildFile(QWidget& window, QMenuBar& bar, const ResultsMenuPorts& ports, ResultsMenuItems& items)
{
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    items.titles.insert(QStringLiteral("File"), file->menuAction());
    // A greyed item says why in its tip.
    file->setToolTipsVisible(true);
    for (const MenuCommand& command : ResultsFileMenu()) {
        const int index = command.index;
        // Database becomes a submenu, left empty here and not connected to a port; its title
        // action is stored so that callers can reach the menu.
        if (index == file_item::Database) {
            items.file.insert(index, file->addMenu(Caption(command.caption))->menuAction());
            continue;
        }
        QAction* action = AddCommand(file, command);
        // Separators of this menu are not recorded, so looking one up in the file map gives null;
        // the Window and Help maps do hold theirs.
        if (command.separator())
            continue;
        items.file.insert(index, action);
        if (index == file_item::Print && ports.print) {
            // The window prints itself, whatever else is open.
            action->setEnabled(true);
            action->setShortcut(QKeySequence::Print);
            // Ctrl+P works only while the focus is in this window or its children, so several open
            // results windows do not compete for it. That context, like the context menu, needs
            // the action added to the window itself.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            window.addAction(action);
            window.setContextMenuPolicy(Qt::ActionsContextMenu);
            Connect(action, window, ports.print);
            // Skips the forwarding below, otherwise one click would call both the print port and
            // the file port. Without a print port the item is forwarded like the others.
            continue;
        }
        Connect(action, window, ports.file, index);
    }
}

void BuildEdit(QWidget& window, QMenuBar& bar, const ResultsMenuPorts& ports, ResultsMenuItems& items)
{
    QMenu* edit = bar.addMenu(QStringLiteral("&Edit"));
    edit->menuAction()->setObjectName(QStringLiteral("mnuEditMenu"));
    items.titles.insert(QStringLiteral("Edit"), edit->menuAction());
    QAction* copy = edit->addAction(QStringLiteral("&Copy"));
    copy->setShortcut(QKeySequence::Copy);
    Connect(copy, window, ports.copy);
    items.edit.insert(0, copy);
    QAction* all = edit->addAction(QStringLiteral("Select &All"));
    all->setShortcut(QKeySequence::SelectAll);
    Connect(all, window, ports.selectAll);
    items.edit.insert(1, all);
    QMenu* graph = edit->addMenu(QStringLiteral("&Graph"));
    graph->menuAction()->setObjectName(QStringLiteral("mnuGraphDrawMode"));
    // The key is 3, not 2: callers look the items up by these fixed indexes, and 2 stays unused.
    items.edit.insert(3, graph->menuAction());
    // An action group is exclusive by default, so ticking one format clears the other. The
    // setChecked below emits no triggered signal: the port is not called during building, and its
    // owner has to start with bitmap by itself.
    auto* formats = new QActionGroup(graph);
    for (int i : {1, 2}) {
        QAction* item = graph->addAction(i == 1 ? QStringLiteral("&Metafile") : QStringLiteral("&Bitmap"));
        item->setCheckable(true);
        formats->addAction(item);
        Connect(item, window, ports.copyFormat, i == 1);
        items.copyFormat.insert(i, item);
    }
    // The format ticked is the one in force: a bitmap to begin with.
    items.copyFormat.value(2)->setChecked(true);
}

void BuildWindow(QWidget& window, QMenuBar& bar, const ResultsMenuPorts& ports, ResultsMenuItems& items)
{
    QMenu* menu = bar.addMenu(QStringLiteral("&Window"));
    menu->menuAction()->setObjectName(QStringLiteral("mnuWindow"));
    items.titles.insert(QStringLiteral("Window"), menu->menuAction());
    for (const MenuCommand& command : ResultsWindowMenu()) {
        const int index = command.index;
        QAction* action = nullptr;
        if (index == window_item::Tile || index == window_item::View) {
            QMenu* sub = menu->addMenu(Caption(command.caption));
            action = sub->menuAction();
            const bool tile = index == window_item::Tile;
            // The views exclude one another, so those that are checkable share a group; the tile
            // commands are one-off actions and need none.
            auto* views = tile ? nullptr : new QActionGroup(sub);
            for (const MenuCommand& entry : tile ? TileMenu() : ViewMenu()) {
                QAction* item = AddCommand(sub, entry);
                const int i = entry.index;
                if (tile) {
                    Connect(item, window, ports.tile, i);
                    items.tile.insert(i, item);
                } else {
                    views->addAction(item);
                    Connect(item, window, ports.view, i);
                    items.view.insert(i, item);
                }
            }
        } else {
            action = AddCommand(menu, command);
            if (!command.separator())
                Connect(action, window, ports.window, index);
        }
        // Needed for the two submenus, which do not pass through AddCommand and so have not had
        // their visibility set yet.
        action->setVisible(command.visible);
        items.window.insert(index, action);
    }
    // The area is looked up when the lambda is called, not now, since the window may be put into
    // its subwindow only after its menus are built. A window outside a subwindow gives null.
    ListOpenWindows(menu, [&window] {
        auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
        return frame != nullptr ? frame->mdiArea() : nullptr;
    });
}

void BuildHelp(QWidget& window, QMenuBar& bar, const ResultsMenuPorts& ports, ResultsMenuItems& items)
{
    QMenu* help = bar.addMenu(QStringLiteral("&Help"));
    help->menuAction()->setObjectName(QStringLiteral("mnuHelp"));
    items.titles.insert(QStringLiteral("Help"), help->menuAction());
    for (const MenuCommand& command : HelpMenu()) {
        QAction* action = AddCommand(help, command);
        if (!command.separator())
            Connect(action, window, ports.help, command.index);
        items.help.insert(command.index, action);
    }
}

// The grid that has the focus, when it is shown.
template <typename Grid>
Grid* ActiveGrid(const QWidget& window, Grid& results, Grid& stats)
{
    // The window's own focusWidget remembers the child last given the focus, so the grid is still
    // found while a menu is open or another window is active.
    const QWidget* focus = window.focusWidget();
    if (focus == &results && results.isVisibleTo(&window))
        return &results;
    if (focus == &stats && stats.isVisibleTo(&window))
        return &stats;
    return nullptr;
}

}  // namespace

ResultsMenuItems BuildResultsWindowMenus(QWidget& window, QMenuBar& bar, const ResultsMenuPorts& ports)
{
    ResultsMenuItems items;
    BuildFile(window, bar, ports, items);
    BuildEdit(window, bar, ports, items);
    BuildWindow(window, bar, ports, items);
    BuildHelp(window, bar, ports, items);
    return items;
}

QString GridCopyText(const QTableWidget& grid)
{
    const QList<QTableWidgetSelectionRange> ranges = grid.selectedRanges();
    // The bounds are inclusive, so a grid without rows has bottom -1 and yields its heading line
    // alone. With rows 2 to 3 and columns 0 to 1 selected, the text has three lines of two cells:
    // the headings of those columns, then the two rows. Of several separate selections the first
    // range is taken.
    int top = 0, bottom = grid.rowCount() - 1, left = 0, right = grid.columnCount() - 1;
    if (!ranges.isEmpty()) {
        top = ranges.front().topRow();
        bottom = ranges.front().bottomRow();
        left = ranges.front().leftColumn();
        right = ranges.front().rightColumn();
    }
    QString text;
    const auto cell = [&grid](int r, int c) {
        const QTableWidgetItem* item = grid.item(r, c);
        // A cell that was never given an item counts as empty text, and its tab keeps the later
        // columns in place.
        return item != nullptr ? item->text() : QString();
    };
    // The headings first, then each row; every cell followed by a tab, each row ended by CR LF.
    for (int c = left; c <= right; ++c) {
        const QTableWidgetItem* heading = grid.horizontalHeaderItem(c);
        text += (heading != nullptr ? heading->text() : QString()) + QLatin1Char('\t');
    }
    text += QStringLiteral("\r\n");
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c)
            text += cell(r, c) + QLatin1Char('\t');
        text += QStringLiteral("\r\n");
    }
    return text;
}

void CopyResults(const QWidget& window, const QTableWidget& results, const QTableWidget& stats, QWidget* chart)
{
    // The order decides what is copied: a focused grid goes before a chart shown beside it, and a
    // shown chart ends the search even when it is tabbed and copies nothing.
    if (const QTableWidget* grid = ActiveGrid(window, results, stats)) {
        QGuiApplication::clipboard()->setText(GridCopyText(*grid));
        return;
    }
    if (chart != nullptr && chart->isVisibleTo(&window)) {
        // Tabbed comparison and 3D charts copy nothing.
        if (chart->findChild<QTabWidget*>() == nullptr)
            QGuiApplication::clipboard()->setImage(chart->grab().toImage());
        return;
    }
    // Only grids are shown and none has the focus: the upper one.
    const QTableWidget* grid = results.isVisibleTo(&window) ? &results : stats.isVisibleTo(&window) ? &stats : nullptr;
    // With neither grid shown the clipboard keeps its contents.
    if (grid != nullptr)
        QGuiApplication::clipboard()->setText(GridCopyText(*grid));
}

void SelectAllResults(const QWidget& window, QTableWidget& results, QTableWidget& stats)
{
    // Unlike Copy, this has no fallback: without a focused, shown grid nothing is selected.
    if (QTableWidget* grid = ActiveGrid(window, results, stats))
        grid->selectAll();
}

}  // namespace velda::frontend::ui
