#pragma once
// The menus of every results window, a unit's, a study's or a stream's, built by
// one routine: File (each item forwarded by its index, Print optionally the
// window's own), Edit (Copy, Select All, and Graph with the copy formats
// Metafile and Bitmap), Window (Cascade, Tile with Horizontal and Vertical,
// Arrange icons, View with the five views, Close results, Close All results,
// then the open windows) and Help. Copy and Select All act on the window's grids
// and chart by one rule, CopyResults and SelectAllResults.

#include <QMap>
#include <QString>

#include <functional>

class QAction;
class QMenuBar;
class QTableWidget;
class QWidget;

namespace velda::frontend::ui {

struct ResultsMenuPorts {
    std::function<void(int index)> file;  // a File item by its index
    std::function<void()> print;          // when given, File / Print (and Ctrl+P, the context menu) instead
    std::function<void()> copy;           // Edit / Copy
    std::function<void()> selectAll;      // Edit / Select All
    std::function<void(bool metafile)> copyFormat;
    std::function<void(int index)> window;  // Cascade, Arrange icons, Processes toolbox, Close results, Close All
    std::function<void(int index)> tile;    // 1 Horizontal, 2 Vertical
    std::function<void(int view)> view;     // 1 to 5
    std::function<void(int index)> help;
};

// The items by their menu's index (Edit: 0 Copy, 1 Select All, 3 Graph; the copy
// formats 1 Metafile, 2 Bitmap), and the menus' titles "File", "Edit", "Window", "Help".
struct ResultsMenuItems {
    QMap<int, QAction*> file, edit, copyFormat, window, tile, view, help;
    QMap<QString, QAction*> titles;
};

// Fills the bar of the window; the copy format ticked is Bitmap.
ResultsMenuItems BuildResultsWindowMenus(QWidget& window, QMenuBar& bar, const ResultsMenuPorts& ports);

// Edit / Copy: the grid that has the focus copies its selection as tab-separated
// text (the whole grid when nothing is selected); otherwise the chart shown (none
// given: a window of tabbed charts, which copies none) as an image; otherwise the
// upper grid shown.
void CopyResults(const QWidget& window, const QTableWidget& results, const QTableWidget& stats, QWidget* chart);
// Edit / Select All: the grid that has the focus selects its whole area.
void SelectAllResults(const QWidget& window, QTableWidget& results, QTableWidget& stats);
// The text that Copy puts on the clipboard for a grid: its headings, then its
// rows (or its selection), each cell followed by a tab, each line ended by CR LF.
QString GridCopyText(const QTableWidget& grid);

}  // namespace velda::frontend::ui
