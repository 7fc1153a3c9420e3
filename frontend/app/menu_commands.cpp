/*
 * Joins the menus, the results windows and the print jobs of one main window. A File command comes
 * from the main window with slot 0 or from a results window with its own slot, and goes through
 * the dispatcher, which calls back here to print or arrange windows. The slot is the shared key:
 * the registry keeps the state of a slot, and frames_ maps the same slot to its subwindow.
 * Painting is wrapped in a callback and handed to the print jobs, so that it can run more than
 * once. The shell and the main window must outlive this object, since its destructor still reaches
 * both.
 */
#include "app/menu_commands.h"

#include "shell/ui/window_helpers.h"

#include "shell/menus/file_menu_state.h"
#include "shell/menus/menu_tables.h"
#include "shell/menus/print_geometry.h"
#include "results/viewer/ui/results_window_captions.h"
#include "results/streams/ui/stream_report_window.h"
#include "results/streams/ui/stream_summary_window.h"
#include "results/viewer/ui/results_window.h"
#include "shell/shell_context.h"
#include "shell/ui/main_window.h"
#include "shell/velda_error.h"
#include "shell/version.h"

#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <vector>

namespace velda::frontend::ui {

// Members are built in the order the header declares them: the registry stands before the menus
// that are given it, and the audit dialog before the audit trail. The dialog asks for the language
// and the print jobs through functions, so it gets the values of the moment it needs them, such as
// a language changed later.
MenuCommands::MenuCommands(MainWindow& window, ShellContext& shell, QPrinter& printer)
    : window_(window),
      shell_(shell),
      printer_(printer),
      printJobs_(printer, &window),
      registry_(*this),
      menus_(shell, registry_, MenuPorts{nullptr, nullptr, nullptr, nullptr, this}),
      maintenance_(shell, window.fileMenuState()),
      auditDialog_([&shell] { return QString::fromStdString(shell.settings().language); },
                   [&shell](int topic) { shell.utils.ShowHelp(topic); }, [this] { return &printJobs_; }, &window),
      audit_(shell, auditDialog_)
{
    // The hook keeps a reference to the shell, not to this object, so it needs the shell alive for
    // as long as the registry may report.
    registry_.statusText = [&shell](const std::string& text) { shell.utils.SetStatusText(text); };
    // A print that failed is said in the program's own box, under the print's title.
    printJobs_.tell = [&shell](const QString& title, const QString& text) {
        MessageBoxRequest box;
        box.caption = title.toStdString();
        box.text = text.toStdString();
        box.icon = box_style::Exclamation;
        shell.ui.messageBox(box);
    };
    // This puts a function holding this object into a service that lives in the shell. The
    // destructor replaces it with one that does nothing, so a later call finds no dangling
    // pointer.
    shell.services.auditSession = [this](std::int16_t mode) { audit_.AuditSession(mode); };

    // The main window's File / Print prints the window in front: a report window prints
    // itself, a results window its slot, and the flowsheet otherwise.
    mainWindowConnections_.push_back(QObject::connect(&window, &MainWindow::fileCommand, &window, [this](int index) {
        // Print is tried on the front window first. Only when that answers false does the command
        // fall through to the dispatcher, where slot 0 stands for the main window.
        if (index == file_item::Print && PrintWindowInFront())
            return;
        menus_.FileMenuDispatch(0, index);
    }));
    mainWindowConnections_.push_back(
        QObject::connect(&window, &MainWindow::databaseCommand, &window, [this](int item) { maintenance_.Run(item); }));
}

MenuCommands::~MenuCommands()
{
    // The windows may outlive the commands: they reach them no more.
    for (const QMetaObject::Connection& c : mainWindowConnections_)
        QObject::disconnect(c);
    // Frames are held by guarded pointers, so a window already destroyed is skipped here. For the
    // rest, all signals of the content widget are cut, because its handlers hold this object.
    for (auto& [slot, frame] : frames_)
        if (frame && frame->widget() != nullptr)
            QObject::disconnect(frame->widget(), nullptr, nullptr, nullptr);
    shell_.services.auditSession = [](std::int16_t) {};
}

// Answers null for an unknown slot, for a window already gone, and for an adopted frame whose
// content is of another type, such as a stream report. Callers have to test the result.
ResultsWindow* MenuCommands::resultsWindow(std::int16_t slot) const
{
    QMdiSubWindow* frame = resultsFrame(slot);
    return frame != nullptr ? qobject_cast<ResultsWindow*>(frame->widget()) : nullptr;
}

QMdiSubWindow* MenuCommands::resultsFrame(std::int16_t slot) const
{
    // An entry can stay in the map after the user has closed its window. The guarded pointer is
    // null by then, so a stale slot and an unknown slot give the same answer.
    auto it = frames_.find(slot);
    return it == frames_.end() ? nullptr : it->second.data();
}

bool MenuCommands::PrintWindowInFront()
{
    QMdiSubWindow* front = window_.mdiArea()->activeSubWindow();
    // With no active subwindow the casts below get null and all fail, which leads to the false at
    // the end.
    QWidget* shown = front != nullptr ? front->widget() : nullptr;
    if (auto* report = qobject_cast<StreamReportWindow*>(shown)) {
        report->Print();
        return true;
    }
    if (auto* summary = qobject_cast<StreamSummaryWindow*>(shown)) {
        summary->Print();
        return true;
    }
    if (auto* results = qobject_cast<ResultsWindow*>(shown)) {
        // A results window is not printed directly: the command goes round through the dispatcher
        // with the window's slot, and so takes the same path as Print chosen in that window's own
        // menu.
        menus_.FileMenuDispatch(results->slot(), file_item::Print);
        return true;
    }
    return false;
}

void MenuCommands::MirrorFileMenus()
{
    // The state is read once and applied to each results, report and summary window of the area;
    // subwindows of other types are passed over.
    const FileMenuState& state = window_.fileMenuState();
    for (QMdiSubWindow* frame : window_.mdiArea()->subWindowList()) {
        auto* results = qobject_cast<ResultsWindow*>(frame->widget());
        auto* report = qobject_cast<StreamSummaryWindow*>(frame->widget());
        auto* stream = qobject_cast<StreamReportWindow*>(frame->widget());
        if (results == nullptr && report == nullptr && stream == nullptr)
            continue;
        for (const MenuCommand& command : ResultsFileMenu()) {
            QAction* item = results != nullptr  ? results->fileItem(command.index)
                            : report != nullptr ? report->fileItem(command.index)
                                                : stream->fileItem(command.index);
            // The Database item is taken before the general rule, because it copies the main
            // window's item and its submenu and not the stored state.
            if (item != nullptr && command.index == file_item::Database) {
                MirrorDatabaseMenu(item);
                continue;
            }
            // Print, Printer setup and Exit act on the window itself or the program: they keep their state.
            if (item == nullptr || command.separator() || command.index == file_item::Exit ||
                command.index == file_item::PrinterSetup || command.index == file_item::Print)
                continue;
            item->setEnabled(state.enabled(command.index));
            // An enabled item gets an empty reason, which wipes the tip left from a time when it
            // was greyed.
            const std::string why = item->isEnabled() ? std::string() : state.reason(command.index);
            item->setToolTip(QString::fromStdString(why));
            item->setStatusTip(QString::fromStdString(why));
        }
    }
}

void MenuCommands::MirrorDatabaseMenu(QAction* databaseItem)
{
    QMenu* menu = databaseItem != nullptr ? databaseItem->menu() : nullptr;
    QAction* main = window_.fileItem(file_item::Database);
    if (menu == nullptr || main == nullptr)
        return;
    // The main window's own items, each triggered from here: one command, one state.
    if (menu->isEmpty())
        for (const MenuCommand& entry : DatabaseMenu())
            if (QAction* source = window_.databaseItem(entry.index)) {
                QAction* copy = menu->addAction(source->text());
                copy->setObjectName(source->objectName());
                // The copy has no action of its own. It triggers the source item, so whatever the
                // main window connected to that item runs unchanged.
                QObject::connect(copy, &QAction::triggered, source, &QAction::trigger);
            }
    databaseItem->setVisible(main->isVisible());
    databaseItem->setEnabled(main->isEnabled());
    databaseItem->setText(main->text());  // in the language the main window's captions are in
    const QList<QAction*> copies = menu->actions();
    // Copies are paired with their sources by position. Entries without a source item are skipped
    // without moving the index, just as they were when the submenu was filled: with entries A, B,
    // C and no item for B, the copies are A and C, and index 1 meets C. This needs the main window
    // to answer the same set of items both times.
    int at = 0;
    for (const MenuCommand& entry : DatabaseMenu()) {
        QAction* source = window_.databaseItem(entry.index);
        if (source == nullptr || at >= copies.size())
            continue;
        QAction* copy = copies[at++];
        copy->setText(source->text());
        copy->setVisible(source->isVisible());
        copy->setEnabled(source->isEnabled());
        copy->setToolTip(source->toolTip());
        copy->setStatusTip(source->statusTip());
    }
}

void MenuCommands::FollowMainFileMenu(QAction* fileItem)
{
    // The menu to follow is found as the parent of the item. The connection has that menu as its
    // context, so it ends when the menu is destroyed.
    if (fileItem != nullptr)
        if (auto* file = qobject_cast<QMenu*>(fileItem->parent()))
            QObject::connect(file, &QMenu::aboutToShow, file, [this] {
                // The refresh has to run before the mirroring, since the mirror copies what the
                // main menu holds at that moment.
                if (refreshFileMenus)
                    refreshFileMenus();
                MirrorFileMenus();
            });
    // Mirrors once straight away, so the items are right before the menu is first opened.
    MirrorFileMenus();
}

// Makes the window of a slot the registry has given out, and wires its menus to the dispatcher.
// The handlers have the results window as context and so end with it.
void MenuCommands::CreateGraphWindow(std::int16_t slot)
{
    auto* results = new ResultsWindow(slot);
    // A new results window takes the captions of the language in force.
    ApplyResultsWindowCaptions(*results, shell_.settings().language);
    QMdiSubWindow* frame = window_.mdiArea()->addSubWindow(results);
    // Closing destroys the frame together with its content. The registry learns of it from the
    // unloaded signal connected below, and the guarded pointer in frames_ turns null.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Its chart and grids are hidden until its owner lays it out: it opens at a size that shows them.
    frame->resize(760, 520);
    frames_[slot] = frame;
    QObject::connect(results, &ResultsWindow::fileCommand, results,
                     [this](int s, int index) { menus_.FileMenuDispatch(s, index); });
    // The item serves only to reach the File menu it belongs to.
    FollowMainFileMenu(results->fileItem(file_item::NewWorks));
    QObject::connect(results, &ResultsWindow::windowCommand, results,
                     [this](int s, int index) { menus_.WindowMenuDispatch(s, index); });
    QObject::connect(results, &ResultsWindow::tileCommand, results, [this](int index) { menus_.TileWindows(index); });
    QObject::connect(results, &ResultsWindow::viewCommand, results,
                     [this](int s, int view) { menus_.SetGraphView(s, static_cast<std::int16_t>(view)); });
    QObject::connect(results, &ResultsWindow::helpCommand, results,
                     [this](int s, int index) { menus_.HelpMenuDispatch(s, index); });
    QObject::connect(results, &ResultsWindow::unloaded, results,
                     [this](int s) { registry_.GraphWindowClosed(static_cast<std::int16_t>(s)); });
}

// Takes a window built elsewhere, so the menu signals are not connected here, as they are for a
// window made by CreateGraphWindow. The frame must not be null.
std::int16_t MenuCommands::AdoptGraphWindow(QMdiSubWindow* frame, std::int16_t stream)
{
    const std::int16_t slot = registry_.AdoptGraphWindow();
    // A window that shows a stream records it, so that closing the run closes it.
    registry_.AttachStream(slot, stream);
    // A stream's results window answers its menus by its slot, as a unit's does.
    if (auto* report = qobject_cast<StreamReportWindow*>(frame->widget()))
        report->setSlot(slot);
    frames_[slot] = frame;
    // The frame's destruction ends the slot: its entry goes first, so the slot has no frame by the
    // time the registry is told. The main window is the context and may live longer than this
    // object, so the connection is kept for the destructor to cut.
    mainWindowConnections_.push_back(QObject::connect(frame, &QObject::destroyed, &window_, [this, slot] {
        frames_.erase(slot);
        registry_.GraphWindowClosed(slot);
    }));
    return slot;
}

void MenuCommands::PrepareGraphWindow(std::int16_t slot, const std::string& caption, const std::string& chartTitle,
                                      const std::string& xTitle, const std::string& yTitle)
{
    // A slot without a ResultsWindow is left alone, so an adopted report keeps its own titles.
    if (ResultsWindow* w = resultsWindow(slot))
        w->prepare(QString::fromStdString(caption), QString::fromStdString(chartTitle), QString::fromStdString(xTitle),
                   QString::fromStdString(yTitle));
}

void MenuCommands::BringToFront(std::int16_t slot)
{
    // In front of a maximised flowsheet too, at a size that shows its chart.
    if (QMdiSubWindow* frame = resultsFrame(slot))
        ui::ShowInFront(*window_.mdiArea(), *frame);
}

// The slot is forgotten at once, without waiting for the frame to be destroyed. Erasing by key
// does no harm if a handler has already removed the entry during the close.
void MenuCommands::UnloadGraphWindow(std::int16_t slot)
{
    if (QMdiSubWindow* frame = resultsFrame(slot))
        frame->close();
    frames_.erase(slot);
}

void MenuCommands::ArrangeWindow(std::int16_t slot)
{
    // Both halves of a slot are needed: the registry's record for the view to show, and the frame
    // for the window to lay out.
    const GraphSlot* s = registry_.slot(slot);
    const QMdiSubWindow* frame = resultsFrame(slot);
    if (s == nullptr || frame == nullptr)
        return;
    // A stream report lays itself out. The arrangeWindow hook is asked for ResultsWindow contents
    // only, and replaces the default layout entirely when it is set.
    if (auto* report = qobject_cast<StreamReportWindow*>(frame->widget())) {
        report->arrange(s->view);
    } else {
        ResultsWindow* w = resultsWindow(slot);
        if (w == nullptr)
            return;
        if (arrangeWindow)
            arrangeWindow(slot, *w);
        else
            w->arrange(s->view);
    }
    // The place is read after the layout, so any change the layout made to the frame is included.
    // State is 0 for normal, 1 for minimised and 2 for maximised: a normal frame at 40, 60 of 760
    // by 520 is saved as {40, 60, 760, 520, 0}.
    const int state = frame->isMinimized() ? 1 : frame->isMaximized() ? 2 : 0;
    registry_.SaveStreamWindowPlace(slot, {frame->x(), frame->y(), frame->width(), frame->height(), state});
}

void MenuCommands::Cascade()
{
    // Each window a title bar's height below and right of the one before, in the
    // order they were opened, with the active one last: in front, every title in view.
    QMdiArea* area = window_.mdiArea();
    // The active frame is held back from the loop and added last, so that it gets the last offset
    // and is raised over the others.
    QMdiSubWindow* active = area->activeSubWindow();
    std::vector<QMdiSubWindow*> frames;
    for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::CreationOrder))
        if (frame->isVisible() && !frame->isMinimized() && frame != active)
            frames.push_back(frame);
    if (active != nullptr && active->isVisible() && !active->isMinimized())
        frames.push_back(active);
    if (frames.empty())
        return;
    const QSize room = area->viewport()->size();
    // The step is at least 16 pixels, whatever the style reports. This also keeps the divisions
    // below away from zero.
    const int step = std::max(16, area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frames.front()));
    const int n = static_cast<int>(frames.size());
    // The size leaves room for n - 1 steps, but does not go below 320 by 240, or below the area
    // itself when that is smaller. In an area of 1000 by 700 with a step of 24, four windows
    // become 928 by 628, and the last, at offset 72, just touches the far edges.
    const int width = std::max(std::min(room.width(), 320), room.width() - step * (n - 1));
    const int height = std::max(std::min(room.height(), 240), room.height() - step * (n - 1));
    // Offsets wrap round before a window would leave the area.
    const int places = std::max(1, std::min((room.width() - width) / step, (room.height() - height) / step) + 1);
    // With many windows the minimum size wins and the offsets repeat. Twenty windows in 600 by 400
    // with a step of 24 are 320 by 240, which leaves min(280 / 24, 160 / 24) + 1 = 7 places, so
    // the eighth window starts at offset 0 again.
    for (int k = 0; k < n; ++k) {
        QMdiSubWindow* frame = frames[static_cast<std::size_t>(k)];
        if (frame->isMaximized())
            frame->showNormal();
        const int offset = (k % places) * step;
        frame->setGeometry(offset, offset, width, height);
        // Raising in list order puts each window over the one before, which leaves the earlier
        // title bars uncovered.
        frame->raise();
    }
    // This is the window that was active before, or the newest one listed if the active one was
    // minimised or there was none.
    area->setActiveSubWindow(frames.back());
}

void MenuCommands::ArrangeIcons()
{
    QMdiArea* area = window_.mdiArea();
    // Icons stand in one row along the bottom edge, each starting where the one before ended: two
    // icons 160 wide go to x = 0 and x = 160.
    int x = 0;
    for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!frame->isVisible() || !frame->isMinimized())
            continue;
        frame->move(x, area->viewport()->height() - frame->height());
        x += frame->width();
    }
}

// Unlike Cascade, this keeps plain creation order, gives the active window no special place and
// does not change which window is active.
void MenuCommands::Tile(bool horizontal)
{
    QMdiArea* area = window_.mdiArea();
    std::vector<QMdiSubWindow*> frames;
    for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::CreationOrder))
        if (frame->isVisible() && !frame->isMinimized())
            frames.push_back(frame);
    const QSize size = area->viewport()->size();
    // Rectangles are matched to frames by index, so TileRects has to answer at least one for each
    // frame counted here.
    const auto rects = TileRects(static_cast<int>(frames.size()), size.width(), size.height(), horizontal);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // A maximised frame is restored first, so that the rectangle is given to a normal window.
        if (frames[i]->isMaximized())
            frames[i]->showNormal();
        frames[i]->setGeometry(static_cast<int>(rects[i].left), static_cast<int>(rects[i].top),
                               static_cast<int>(rects[i].width), static_cast<int>(rects[i].height));
    }
}

// Chooses a title and a painting function, then leaves the rest to the print jobs. The painting
// function answers false when it could not begin, could not finish or has lost its window.
void MenuCommands::Print(int slot, std::span<const PrintItem> items)
{
    PrintPainter paint;
    QString title;
    if (items.size() == 1 && items[0] == PrintItem::Flowsheet) {
        // The source is fetched once, before the job starts, and kept in the painting function, so
        // repeated paintings use the same one.
        const FlowsheetPrintSource source = flowsheetSource ? flowsheetSource() : FlowsheetPrintSource{};
        title = QStringLiteral("Print the flowsheet");
        paint = [source](QPrinter& printer) {
            // The orientation is set before the painter begins, so that the first page already has
            // it.
            OrientForFlowsheet(printer, source.drawing);
            QPainter painter;
            if (!painter.begin(&printer))
                return false;
            PrintFlowsheet(painter, printer, source);
            return painter.end();
        };
    } else {
        ResultsWindow* w = resultsWindow(static_cast<std::int16_t>(slot));
        if (w == nullptr)
            return;
        title = QStringLiteral("Print ") + w->windowTitle();
        // The window is looked up at each painting: a preview paints again while it is open.
        paint = [this, slot, list = std::vector<PrintItem>(items.begin(), items.end())](QPrinter& printer) {
            // The item list was copied into this function because the caller's span need not last
            // until a painting. If the window was closed meanwhile, the lookup gives null and the
            // painting fails instead of using a dead pointer.
            ResultsWindow* window = resultsWindow(static_cast<std::int16_t>(slot));
            QPainter painter;
            if (window == nullptr || !painter.begin(&printer))
                return false;
            bool first = true;
            // The pages are numbered through the whole print, the chart's page among them.
            int page = 1;
            for (PrintItem item : list) {
                // The painter's start already opens the first page, so a new one is asked for only
                // between items.
                if (!first)
                    printer.newPage();
                first = false;
                switch (item) {
                case PrintItem::ChartImage:
                    PrintFormImage(painter, printer, window->shownChart());
                    ++page;
                    break;
                case PrintItem::ResultsGrid:
                    // PrintGrid takes the number of its first page and answers the number to go on
                    // with. After a chart on page 1, a results grid of three pages takes 2 to 4,
                    // and the statistics grid starts at 5.
                    page =
                        PrintGrid(painter, printer, *window->resultsGrid()->model(), window->windowTitle(), true, page);
                    break;
                case PrintItem::StatsGrid:
                    page =
                        PrintGrid(painter, printer, *window->statsGrid()->model(), window->windowTitle(), true, page);
                    break;
                case PrintItem::Flowsheet: break;
                }
            }
            return painter.end();
        };
    }
    printJobs_.Print(title, paint);
}

void MenuCommands::PrinterSetup()
{
    // The dialog edits the shared printer itself, so accepted settings hold for later prints, and
    // the result of exec is not needed.
    QPageSetupDialog dialog(&printer_, &window_);
    dialog.exec();
}

void MenuCommands::ShowDiagnostics() { window_.showDiagnostics(); }

void MenuCommands::ShowAbout() { window_.showAbout(VersionText()); }

void MenuCommands::ExitProgram() { window_.requestExit(); }

}  // namespace velda::frontend::ui
