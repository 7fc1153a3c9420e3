/*
 * Shows a text report or a run's stream summary in a grid window, and draws a run's Sankey
 * diagram. Both public constructors go through a private one that makes the menus, grid and
 * buttons, then fill the grid and fit its columns. From then on the grid is the only store:
 * copying, saving, printing and sorting work on its items, not on the report it was filled from.
 * The free functions at the end read the open run, make the window, set its callbacks and place it
 * in a frame of the area. The callbacks have to be set before that frame is shown, since a report
 * without rows speaks up and closes on its first showing.
 */
#include "results/streams/ui/stream_summary_window.h"

#include "results/streams/link_profile.h"
#include "shell/file_door.h"

#include "results/streams/sankey.h"
#include "run/run_lifecycle.h"
#include "run/run_loop.h"
#include "results/streams/ui/report_window_menus.h"
#include "shell/menus/menu_tables.h"
#include "shell/menus/ui/open_window_list.h"
#include "shell/shell_context.h"
#include "shell/ui/print_jobs.h"
#include "shell/menus/ui/window_printing.h"
#include "shell/ui/window_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <numeric>

namespace velda::frontend::ui {

namespace {

// The length is passed along, so a zero byte inside the text does not cut it short; the bytes are
// read as UTF-8.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Fixes the grid's size for good: the public constructors work out rows and columns before they
// delegate here, and only place items afterwards.
StreamSummaryWindow::StreamSummaryWindow(const std::string& caption, int rows, int columns, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmStreamReport"));
    // Closing destroys the widget, so a pointer handed out by the Open functions must not be used
    // once the user may have closed the report.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Q(caption));
    menuBar_ = new QMenuBar(this);
    // grid_ has no value yet at this point. The menu handlers may name it because they run only
    // when an item is chosen, but nothing in building the menus may touch it.
    buildMenus();

    grid_ = new QTableWidget(rows, columns, this);
    grid_->setObjectName(QStringLiteral("sprdResults"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->addWidget(grid_, 1);
    auto* row = new QHBoxLayout;
    const char* captions[] = {"&OK", "&Print", "&Copy", "&Save"};
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        buttons_[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        row->addWidget(buttons_[i]);
    }
    row->addStretch();
    layout->addLayout(row);
    // OK closes the report's document window, or the report itself when it has none.
    connect(buttons_[0], &QPushButton::clicked, this, [this] {
        // Adding the report to an area makes the frame its parent, so this cast tells a report in
        // an area from one that stands alone.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            close();
    });
    connect(buttons_[1], &QPushButton::clicked, this, [this] { Print(); });
    connect(buttons_[2], &QPushButton::clicked, this, [this] { Copy(); });
    // An unset askSaveFileName gives an empty path, just as a cancelled question does, and then
    // nothing is written and nothing is said.
    connect(buttons_[3], &QPushButton::clicked, this, [this] {
        const std::filesystem::path file = askSaveFileName ? askSaveFileName() : std::filesystem::path();
        if (!file.empty() && !SaveTo(file) && tell)
            tell(QStringLiteral("The report could not be written to ") + QString::fromStdString(file.string()));
    });
    resize(640, 480);
}

// One grid column more than the summary has, for the labels: 12 labels and 3 link columns make a
// grid of 12 rows by 4 columns.
StreamSummaryWindow::StreamSummaryWindow(const StreamSummary& summary, QWidget* parent)
    : StreamSummaryWindow(summary.caption, static_cast<int>(summary.labels.size()),
                          static_cast<int>(summary.columns.size()) + 1, parent)
{
    QStringList headings{QStringLiteral("Parameter")};
    for (const std::string& h : summary.headings)
        headings << Q(h);
    grid_->setHorizontalHeaderLabels(headings);
    for (int r = 0; r < static_cast<int>(summary.labels.size()); ++r)
        grid_->setItem(r, 0, new QTableWidgetItem(Q(summary.labels[static_cast<std::size_t>(r)])));
    // A value that is absent gets no item at all. The cell stays blank, Text writes an empty field
    // for it and Sort counts it as zero.
    for (std::size_t c = 0; c < summary.columns.size(); ++c)
        for (std::size_t r = 0; r < summary.columns[c].size(); ++r)
            if (const std::optional<double>& v = summary.columns[c][r]) {
                auto* item = new QTableWidgetItem(Q(SummaryNumberText(*v)));
                // The number itself is kept beside its text because Sort compares numbers: by
                // text, "10" would come before "9".
                item->setData(Qt::UserRole, *v);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid_->setItem(static_cast<int>(r), static_cast<int>(c) + 1, item);
            }
    fitColumns();
}

namespace {

// Rows may differ in length, so the widest of the headings and all rows decides: 2 headings and a
// longest row of 5 cells give 5 columns. The columns past the headings have no heading item, which
// Text allows for.
int ColumnsOf(const TextReport& report)
{
    std::size_t columns = report.headings.size();
    for (const std::vector<std::string>& row : report.rows)
        columns = std::max(columns, row.size());
    return static_cast<int>(columns);
}

}  // namespace

StreamSummaryWindow::StreamSummaryWindow(const TextReport& report, QWidget* parent)
    : StreamSummaryWindow(report.caption, static_cast<int>(report.rows.size()), ColumnsOf(report), parent)
{
    QStringList headings;
    for (const std::string& h : report.headings)
        headings << Q(h);
    grid_->setHorizontalHeaderLabels(headings);
    for (std::size_t r = 0; r < report.rows.size(); ++r)
        for (std::size_t c = 0; c < report.rows[r].size(); ++c)
            grid_->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(Q(report.rows[r][c])));
    hideColHeaders = report.hideHeadings;
    if (hideColHeaders)
        grid_->horizontalHeader()->hide();
    fitColumns();
}

// Call it after the grid is filled, since the widths are measured from the items present. A column
// measured at 92 pixels ends at 100.
void StreamSummaryWindow::fitColumns()
{
    // Each column one unit wider than its widest text.
    grid_->resizeColumnsToContents();
    for (int c = 0; c < grid_->columnCount(); ++c)
        grid_->setColumnWidth(c, grid_->columnWidth(c) + 8);
}

QAction* StreamSummaryWindow::fileItem(int index) const
{
    // Uses find rather than the map's index operator, which would add an empty entry for an
    // unknown index.
    const auto found = fileItems_.find(index);
    return found == fileItems_.end() ? nullptr : found->second;
}

void StreamSummaryWindow::buildMenus()
{
    // Each handler tests its callback when the item is chosen, not now, so the owner can set the
    // callbacks after construction; an item whose callback is unset does nothing. Print and Sort
    // act on this window directly.
    ReportWindowMenus menus;
    menus.file = [this](int index) {
        if (fileCommand)
            fileCommand(index);
    };
    menus.print = [this] { Print(); };
    menus.window = [this](int index) {
        if (windowCommand)
            windowCommand(index);
    };
    menus.tile = [this](int index) {
        if (tileCommand)
            tileCommand(index);
    };
    menus.help = [this](int index) {
        if (helpCommand)
            helpCommand(index);
    };
    menus.sort = [this] { Sort(); };
    fileItems_ = BuildReportWindowMenus(*this, *menuBar_, menus);
}

// Qt sends a show event on each later showing too, for instance after the window was hidden;
// shownOnce_ keeps the rest to the first.
void StreamSummaryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    // Set before the message, because a message box runs its own event loop and another show event
    // could arrive while it is open.
    shownOnce_ = true;
    if (grid_->rowCount() == 0) {
        const QString text = QStringLiteral("None of the processes had any data for this report");
        if (tellEmpty)
            tellEmpty(text);
        else
            QMessageBox::information(this, windowTitle(), text);
        // Closed once the showing is over: the frame, or the report itself.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Runs from the event loop, so the window is not closed, and with that deleted, in
                // the middle of its own show event. With this object as context, the call is
                // dropped if the report is destroyed first.
                if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
                    frame->close();
                else
                    close();
            },
            Qt::QueuedConnection);
        return;
    }
    // Catches a hideColHeaders set between construction and the first showing. A later change
    // leaves the heading on screen as it is, though Print reads the field each time.
    if (hideColHeaders)
        grid_->horizontalHeader()->hide();
}

QPushButton* StreamSummaryWindow::button(int index) const
{
    return index >= 0 && index < 4 ? buttons_[index] : nullptr;
}

// Each line carries one tab fewer than there are columns, whatever cells are blank, so the fields
// stay aligned: a label "Flow", a value 1.5 and a blank cell give "Flow", tab, "1.5", tab, CR LF.
// The heading line is written even when the headings are hidden on screen.
QString StreamSummaryWindow::Text() const
{
    QString text;
    for (int c = 0; c < grid_->columnCount(); ++c) {
        if (c > 0)
            text += QLatin1Char('\t');
        text += grid_->horizontalHeaderItem(c) != nullptr ? grid_->horizontalHeaderItem(c)->text() : QString();
    }
    text += QStringLiteral("\r\n");
    for (int r = 0; r < grid_->rowCount(); ++r) {
        for (int c = 0; c < grid_->columnCount(); ++c) {
            if (c > 0)
                text += QLatin1Char('\t');
            if (const QTableWidgetItem* item = grid_->item(r, c))
                text += item->text();
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

void StreamSummaryWindow::Sort()
{
    const int columns = grid_->columnCount();
    // With two columns or fewer there is at most one link column to order. The test also keeps
    // columns - 1 below from going under zero for a grid without columns.
    if (columns <= 2 || grid_->rowCount() == 0)
        return;
    // Holds grid column numbers, starting at 1 so that the label column never moves.
    std::vector<int> order(static_cast<std::size_t>(columns - 1));
    std::iota(order.begin(), order.end(), 1);
    // Cells of a text report carry no number, so their keys are all zero and the stable sort
    // leaves such a report in its order.
    const auto key = [this](int c) {
        const QTableWidgetItem* item = grid_->item(0, c);
        return item != nullptr ? item->data(Qt::UserRole).toDouble() : 0.0;
    };
    // Equal flows keep their present order. With 5, 2 and a blank in columns 1, 2 and 3, the order
    // becomes 3, 2, 1.
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) < key(b); });
    // Take the columns out, then put them back in their new order.
    std::vector<std::vector<QTableWidgetItem*>> taken;
    std::vector<QTableWidgetItem*> headings;
    // All columns must be out before the first goes back: taking an item passes its ownership to
    // this method, whereas setting one over an item still in the grid would delete that item.
    // Blank cells travel as null pointers and stay blank.
    for (int c : order) {
        std::vector<QTableWidgetItem*> cells;
        for (int r = 0; r < grid_->rowCount(); ++r)
            cells.push_back(grid_->takeItem(r, c));
        taken.push_back(std::move(cells));
        headings.push_back(grid_->takeHorizontalHeaderItem(c));
    }
    for (std::size_t i = 0; i < taken.size(); ++i) {
        // Position 0 of the sorted list goes to grid column 1, right after the labels.
        const int c = static_cast<int>(i) + 1;
        for (int r = 0; r < grid_->rowCount(); ++r)
            grid_->setItem(r, c, taken[i][static_cast<std::size_t>(r)]);
        grid_->setHorizontalHeaderItem(c, headings[i]);
    }
}

bool StreamSummaryWindow::SaveTo(const std::filesystem::path& file) const
{
    // Kept in a named variable because the view passed to the writer points into these bytes.
    const QByteArray bytes = Text().toUtf8();
    // The writer's reason is dropped here; callers learn only whether the file was written.
    std::string why;
    return WriteWholeFile(file, "a stream summary file",
                          std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), why);
}

void StreamSummaryWindow::Copy() const { QGuiApplication::clipboard()->setText(Text()); }

void StreamSummaryWindow::Print()
{
    // The window does not own printJobs; whoever sets it must keep it alive as long as the report
    // can print.
    if (printJobs == nullptr)
        return;
    // The report's text by the printed grids' rule: every column whole, those beyond the
    // page's width on further pages. A picture of the grid would be cut at the window's
    // edge and could not be read or searched; a table squeezed into the page breaks its
    // figures inside narrow columns.
    printJobs->Print(windowTitle(), [this](QPrinter& printer) {
        // The job's answer is false when painting cannot begin on the printer or cannot be ended
        // properly, which is why end is called explicitly and not left to the destructor.
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        PrintGrid(painter, printer, *grid_->model(), windowTitle(), !hideColHeaders);
        return painter.end();
    });
}

// Folder, works, run ID and link kinds are copied when the reader is made. It therefore does not
// need the shell or the run afterwards, but it does not see later changes either: make a new one
// for each report.
std::function<bool(std::int16_t, std::vector<ProfileRecord>&)> RunProfileReader(ShellContext& shell, SIMULATE& simulate)
{
    LinkProfileSource source;
    source.folder = shell.settings().userFolder;
    source.works = shell.state.currentWorksId;
    source.run = simulate.run().ID;
    source.compoundsInUse = shell.state.compoundsInUse;
    // A run writes its stream results files in SI units whatever the units shown
    // (the summary converts what it shows), so they are read as they stand.
    source.usUnits = false;
    // Each link's kind says in which unit its file holds the flow.
    std::map<std::int16_t, std::int16_t> kinds;
    // The stream list counts from 1, and entries that are not live are passed over, so their IDs
    // get no kind.
    const Flowstreams& streams = simulate.streams().Streams();
    for (int i = 1; i <= streams.count(); ++i)
        if (streams[i].Live())
            kinds[streams[i].ID()] = streams[i].Kind();
    return [source, kinds](std::int16_t linkId, std::vector<ProfileRecord>& profile) {
        // A link without a recorded kind is read as a liquid stream.
        const auto kind = kinds.find(linkId);
        return ReadLinkProfile(source, linkId, kind != kinds.end() ? kind->second : stream_kind::Liquid, profile);
    };
}

namespace {

// A report window's size where the room allows it.
constexpr QSize kReportSize(720, 520);

// The run toolbar's bar lends itself to a report's reading of the profiles; once
// the report is made it shows the run's own progress again, not an empty bar.
void ShowRunProgressAgain(ShellContext& shell, const CurrentRun& run)
{
    shell.utils.SetProgress(static_cast<float>(RunProgressPercent(run)));
}

}  // namespace

void DrawRunSankey(ShellContext& shell, SIMULATE& simulate, int item, bool linear, bool concentration,
                   const std::function<void(double thickness, std::int32_t linkId)>& setLineThickness,
                   const std::function<void(const SankeyKey& key)>& showKey)
{
    // Leaves before the cursor or the progress bar is touched, so there is nothing to put back.
    if (!simulate.run().IsOpen())
        return;
    // The callbacks hold the shell by reference and the ports live only in this call.
    SankeyPorts ports;
    ports.readProfile = RunProfileReader(shell, simulate);
    ports.setLineThickness = setLineThickness;
    ports.statusText = [&shell](const std::string& text) { shell.utils.SetStatusText(text); };
    ports.progress = [&shell](float percent) { shell.utils.SetProgress(percent); };
    ports.showKey = showKey;
    // The number of links read chooses the message: at 0 there was no file to read and the user is
    // told how to have results saved; at 3, say, the files were there but none carried the
    // quantity.
    ports.nothingDrawn = [&shell](const std::string& quantity, int linksRead) {
        const std::string folder = shell.settings().userFolder;
        shell.errors.ShowWarning(
            "Sankey diagram",
            linksRead == 0
                ? "Nothing is drawn: no stream of this run has a results file to read in " + folder +
                      ". A stream's results are saved while the run goes on when the profile is ticked in its "
                      "Reporting options."
                : "Nothing is drawn: none of the " + std::to_string(linksRead) +
                      " streams whose results were read in " + folder + " carries " + quantity + ".");
    };
    // Override cursors stack in Qt, so this needs its matching restore below; a return put in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DrawSankey(simulate.streams().Streams(), item, linear, concentration, ports, shell.settings().americanUnits);
    QApplication::restoreOverrideCursor();
    ShowRunProgressAgain(shell, simulate.run());
}

StreamSummaryWindow* OpenStreamSummary(QMdiArea& area, ShellContext& shell, SIMULATE& simulate,
                                       const std::string& worksName, PrintJobs* printJobs)
{
    const CurrentRun& run = simulate.run();
    // Tested before the status text, progress and cursor change, so a caller that gets null finds
    // the shell as it was.
    if (!run.IsOpen())
        return nullptr;
    shell.utils.SetStatusText("Preparing stream report ...");
    shell.utils.SetProgress(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StreamSummaryInput input;
    input.worksName = worksName;
    input.runName = run.Name;
    input.usUnits = shell.settings().americanUnits;
    // Points into the run without owning it, which is enough because the input is used only while
    // the summary is built here.
    input.flowsheet = &simulate.flowsheet();
    input.readProfile = RunProfileReader(shell, simulate);
    input.progress = [&shell](float percent) { shell.utils.SetProgress(percent); };
    // Finished before the window exists. The constructor puts the values into grid items, so the
    // window keeps no link to the summary or the run.
    const StreamSummary summary = BuildStreamSummary(simulate.streams().Streams(), input);
    auto* window = new StreamSummaryWindow(summary);
    window->printJobs = printJobs;
    // This callback and the next hold the shell by reference for the window's whole life, so the
    // shell must outlive the report. tellEmpty stays unset here, and a summary without rows uses
    // the window's own message box.
    window->askSaveFileName = [&shell] { return shell.utils.AskSaveFileName("", "Save File", "Text files|*.txt"); };
    window->tell = [&shell](const QString& text) { shell.errors.ShowWarning("Save File", text.toStdString()); };
    // The frame becomes the report's parent, which the OK button and the closing of an empty
    // report rely on.
    QMdiSubWindow* frame = area.addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    shell.utils.SetStatusText("");
    ShowInView(area, *frame, kReportSize);
    QApplication::restoreOverrideCursor();
    ShowRunProgressAgain(shell, run);
    return window;
}

StreamSummaryWindow* OpenTextReport(QMdiArea& area, ShellContext& shell, const TextReport& report, PrintJobs* printJobs)
{
    auto* window = new StreamSummaryWindow(report);
    window->printJobs = printJobs;
    window->askSaveFileName = [&shell] { return shell.utils.AskSaveFileName("", "Save File", "Text files|*.txt"); };
    window->tell = [&shell](const QString& text) { shell.errors.ShowWarning("Save File", text.toStdString()); };
    // The caption is copied into the callback because the callback lives as long as the window,
    // while the report is only the caller's reference.
    window->tellEmpty = [&shell, caption = report.caption](const QString& text) {
        MessageBoxRequest box;
        box.caption = caption;
        box.text = text.toStdString();
        box.icon = box_style::Information;
        shell.ui.messageBox(box);
    };
    QMdiSubWindow* frame = area.addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Comes last, since showing a report without rows calls tellEmpty and then queues the closing.
    // The pointer returned for such a report is good only until the event loop runs again.
    ShowInView(area, *frame, kReportSize);
    return window;
}

}  // namespace velda::frontend::ui
