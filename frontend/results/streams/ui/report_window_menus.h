#pragma once
// The menus of a report window that holds no results slot of its own (the stream
// summary, a text report): the results windows' File menu, whose Print prints the
// window itself (also Ctrl+P and the window's context menu), the Window menu's Cascade,
// Tile and Arrange icons with the list of open windows, and the Help menu. Every other
// item goes to the shared menu commands through the callbacks.

#include <QWidget>

#include <functional>
#include <map>

class QAction;
class QMdiArea;
class QMenuBar;

namespace velda::frontend::ui {

struct ReportWindowMenus {
    std::function<void(int index)> file;  // a File item other than Print
    std::function<void()> print;          // File / Print, Ctrl+P and the context menu
    std::function<void(int index)> window;
    std::function<void(int index)> tile;  // 1 Horizontal, 2 Vertical
    std::function<void(int index)> help;
    std::function<void()> sort;  // a Sort item after File, when given
};

// Fills the bar of the window and answers its File items by index. Print is also the
// window's context menu item and Ctrl+P while the window or a child of it has the focus.
std::map<int, QAction*> BuildReportWindowMenus(QWidget& window, QMenuBar& bar, const ReportWindowMenus& menus);

}  // namespace velda::frontend::ui
