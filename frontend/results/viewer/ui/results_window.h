#pragma once
// A results window (frmGraph): a document window of the main window with a
// chart, a time-series grid and a statistics grid, shown by its view. Its menus
// (results_window_menus.h) forward the item used to the shared menu commands;
// the results subsystem fills the chart and the grids.

#include "results/viewer/ui/results_window_menus.h"

#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QMenuBar;
class QSplitter;
class QTableWidget;

namespace velda::frontend::ui {

class ResultsWindow : public QWidget {
    Q_OBJECT
public:
    explicit ResultsWindow(int slot, QWidget* parent = nullptr);

    int slot() const noexcept { return slot_; }
    // The slot number as text, as the window's Tag holds it.
    QString tag() const;

    // Caption, chart header and axis titles; the results grid 3 columns, no rows,
    // one frozen column; the statistics grid 2 by 2.
    void prepare(const QString& caption, const QString& chartTitle, const QString& xTitle, const QString& yTitle);
    // Shows what the view shows: 1 the chart, 2 the time series, 3 the statistics,
    // 4 the chart above the statistics, 5 the time series above the statistics;
    // a window too low for its statistics grows first, as far as its area
    // allows, and its icon follows the view (a chart or a grid). Another view
    // leaves the window as it is. The window keeps its view when resized.
    void arrange(int view);
    int view() const noexcept { return view_; }
    // The height that the statistics grid needs for all its rows.
    int statisticsHeight() const;

    QWidget* chart() const { return chart_; }
    // What the graph view prints: the chart shown with its header (of a window
    // of tabbed charts, the 3D surfaces or the comparisons, the tab in front),
    // not the window's frame, menus and buttons; the window itself only while
    // it shows no chart.
    QWidget* shownChart();
    QString chartTitle() const;
    QString axisTitle(char axis) const { return axis == 'X' ? xTitle_ : yTitle_; }
    QTableWidget* resultsGrid() const { return results_; }
    QTableWidget* statsGrid() const { return stats_; }
    QMenuBar* menuBar() const { return menuBar_; }
    QAction* fileItem(int index) const { return menus_.file.value(index); }
    QAction* windowItem(int index) const { return menus_.window.value(index); }
    QAction* tileItem(int index) const { return menus_.tile.value(index); }
    QAction* viewItem(int index) const { return menus_.view.value(index); }
    QAction* helpItem(int index) const { return menus_.help.value(index); }
    // Edit: 0 Copy, 1 Select All, 3 Graph (its submenu 1 Metafile, 2 Bitmap: the copy format).
    QAction* editItem(int index) const { return menus_.edit.value(index); }
    // The menu titles: "File", "Edit", "Window", "Help".
    QAction* menuTitle(const QString& menu) const { return menus_.titles.value(menu); }
    QAction* copyFormatItem(int index) const { return menus_.copyFormat.value(index); }
    const ResultsMenuItems& menus() const noexcept { return menus_; }
    bool metafileMode() const noexcept { return metafileMode_; }

    // Edit / Copy and Select All (CopyResults, SelectAllResults): a shown chart
    // is copied as an image, whichever format is ticked.
    void copy();
    void selectAll();
    // The text that Copy puts on the clipboard for a grid.
    static QString GridCopyText(const QTableWidget& grid);

signals:
    void fileCommand(int slot, int index);
    void windowCommand(int slot, int index);
    void tileCommand(int index);
    void viewCommand(int slot, int view);
    void helpCommand(int slot, int index);
    // The window is going away (its unload).
    void unloaded(int slot);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();

    int slot_;
    QMenuBar* menuBar_;
    QWidget* chart_;
    QLabel* chartHeader_;
    QString xTitle_ = QStringLiteral("X");
    QString yTitle_ = QStringLiteral("Y");
    QTableWidget* results_;
    QTableWidget* stats_;
    QSplitter* splitter_ = nullptr;
    ResultsMenuItems menus_;
    bool metafileMode_ = false;
    // The least height the chart or time series keeps above the statistics.
    static constexpr int UpperRoom = 160;
    // The splitter's handle, high enough to see and to grab.
    static constexpr int HandleWidth = 7;
    int view_ = 0;
    bool arranging_ = false;
    bool unloadReported_ = false;
};

}  // namespace velda::frontend::ui
