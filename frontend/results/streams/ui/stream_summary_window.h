#pragma once
// The report window (frmStreamReport) of the stream summary: one grid and the
// buttons OK, Print, Copy and Save; a Sort menu that orders the link columns
// by their first row (the mean flow); and the File, Window and Help menus of
// the results windows, whose items go to the shared menu commands (of the
// Window menu only Cascade, Tile and Arrange icons are shown).

#include "results/streams/sankey.h"
#include "results/streams/stream_summary.h"

#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;

class QMdiArea;
class QMenuBar;
class QPushButton;
class QTableWidget;

namespace velda::frontend {
class ShellContext;
class SIMULATE;
}  // namespace velda::frontend

namespace velda::frontend::ui {

class PrintJobs;

// A report of text cells in the same window (the process reports and the
// stream name list): the headings, then one row of cells per line.
struct TextReport {
    std::string caption = "Stream Summary Report";
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    bool hideHeadings = false;
};

class StreamSummaryWindow : public QWidget {
    Q_OBJECT
public:
    explicit StreamSummaryWindow(const StreamSummary& summary, QWidget* parent = nullptr);
    explicit StreamSummaryWindow(const TextReport& report, QWidget* parent = nullptr);

    QTableWidget* grid() const noexcept { return grid_; }
    QPushButton* button(int index) const;  // 0 OK, 1 Print, 2 Copy, 3 Save

    // Column 0 the labels ("Parameter"), then a column per link; tab-separated,
    // one line per row, the headings first, each line ended by CR LF.
    QString Text() const;
    // The link columns in ascending order of their mean flow; the labels stay first.
    void Sort();
    // Writes the text to the file; false when it cannot be written.
    bool SaveTo(const std::filesystem::path& file) const;
    void Copy() const;
    void Print();

    // The file Save asks for ("Save File", "Text files|*.txt"); empty when cancelled.
    std::function<std::filesystem::path()> askSaveFileName;
    // Where Print goes; none: nothing is printed.
    PrintJobs* printJobs = nullptr;
    // Told when Save could not write the file.
    std::function<void(const QString& text)> tell;

    // The heading row is hidden when the window is shown.
    bool hideColHeaders = false;
    // The menus' items: File 1 to 20, Window 1 to 3, Tile 1 Horizontal and 2
    // Vertical, Help 1 to 5.
    std::function<void(int index)> fileCommand;
    std::function<void(int index)> windowCommand;
    std::function<void(int index)> tileCommand;
    std::function<void(int index)> helpCommand;
    // Shows the message of a report without rows before it closes; none: a message box.
    std::function<void(const QString& text)> tellEmpty;
    QMenuBar* menuBar() const noexcept { return menuBar_; }
    // The File menu's item of that index (nullptr for a separator or none).
    QAction* fileItem(int index) const;

protected:
    // A report without rows says so and closes; otherwise the headings are
    // hidden when asked.
    void showEvent(QShowEvent* event) override;

private:
    // The menus, the grid of that size and the buttons; the caller fills the grid.
    StreamSummaryWindow(const std::string& caption, int rows, int columns, QWidget* parent);
    void buildMenus();
    void fitColumns();

    QMenuBar* menuBar_ = nullptr;
    std::map<int, QAction*> fileItems_;
    bool shownOnce_ = false;
    QTableWidget* grid_;
    QPushButton* buttons_[4]{};
};

// Reads a link's saved profile of the open run from the user folder, without a message.
std::function<bool(std::int16_t linkId, std::vector<ProfileRecord>& profile)> RunProfileReader(ShellContext& shell,
                                                                                               SIMULATE& simulate);

// Tools / Stream reports / Sankey diagram: the item's widths drawn on the flowsheet.
// The drawing's key goes to showKey, when given (a key without rows takes it away).
void DrawRunSankey(ShellContext& shell, SIMULATE& simulate, int item, bool linear, bool concentration,
                   const std::function<void(double thickness, std::int32_t linkId)>& setLineThickness,
                   const std::function<void(const SankeyKey& key)>& showKey = {});

// Tools / Stream reports / Mass balance: the summary of the open run in a new
// report window of the area.
StreamSummaryWindow* OpenStreamSummary(QMdiArea& area, ShellContext& shell, SIMULATE& simulate,
                                       const std::string& worksName, PrintJobs* printJobs);
// A text report in a new report window of the area (each command makes its own).
StreamSummaryWindow* OpenTextReport(QMdiArea& area, ShellContext& shell, const TextReport& report,
                                    PrintJobs* printJobs);

}  // namespace velda::frontend::ui
