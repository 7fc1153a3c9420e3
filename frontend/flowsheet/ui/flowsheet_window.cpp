/*
 * Draws the open works in one window and serves as the editor's canvas port: the editor keeps the
 * rules and calls back here to redraw items, set captions, open popups and ask for colours, fonts
 * or legend texts. Selections are not kept here; methods read them afresh from the build as list
 * positions counted from 1, where deleted entries keep their place and must be skipped. The menus
 * show what the selection allows, so applyMenuState has to run before a popup opens or an item's
 * enabled state is trusted. The window puts itself in an MDI frame when first shown, and a user's
 * close goes through closing the works.
 */
#include "flowsheet/ui/flowsheet_window.h"

#include "flowsheet/ui/flowsheet_canvas.h"
#include "flowsheet/ui/flowsheet_dialogs.h"
#include "flowsheet/ui/menu_item_reasons.h"
#include "flowsheet/ui/palette_window.h"
#include "flowsheet/unit_switchboard.h"
#include "shell/shell_context.h"
#include "units/framework/unit_registry.h"
#include "units/secondary/vesksed.h"
#include "works/works_lifecycle.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCursor>
#include <QDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velda::frontend::ui {

namespace {

// The canvas and the palette both take their pictures from this one folder, so a change here moves
// both.
QString SymbolsFolder(const ShellContext& shell)
{
    return QString::fromStdString((shell.locations.programFolder / "symbols").string());
}

}  // namespace

FlowsheetWindow::FlowsheetWindow(BUILD& build, ShellContext& shell, QMdiArea* area)
    : build_(build), shell_(shell), editor_(build, shell), area_(area)
{
    setObjectName(QStringLiteral("frmFlowsheet"));
    setWindowTitle(QStringLiteral("Works flowsheet"));
    // From here on the editor can call back into this window, while canvas_ and the menu items are
    // still null. Anything that makes it redraw or refresh the menus has to wait until the canvas
    // and buildMenus are done.
    editor_.SetCanvas(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    canvas_ = new FlowsheetCanvas(editor_, SymbolsFolder(shell), this);
    layout->addWidget(canvas_);
    // A double-click on a unit edits its data, as its Input menu's first command does (an
    // input's own Input data: its name); in a finished run it shows the unit's results.
    connect(canvas_, &FlowsheetCanvas::processDoubleClicked, this, [this](int position) {
        // The range test comes first because the list may only be indexed from 1 to count(); a
        // deleted process still has a position, so it needs its own test.
        if (position < 1 || position > editor_.flowsheet().processes.count() ||
            editor_.flowsheet().processes[position].deleted)
            return;
        // The order matters: selecting sets what the menu rules look at, and applyMenuState then
        // shows and enables the items. Tested before that, the items would still reflect the
        // previous selection.
        editor_.SelectProcess(position);
        applyMenuState();
        // The item getters return null for an index the menu does not have, so null counts as not
        // offered. The same test guards the final trigger, so a double-click does nothing when the
        // menu would not allow the command either.
        const auto offered = [](QAction* item) { return item != nullptr && item->isVisible() && item->isEnabled(); };
        QAction* command = nullptr;
        switch (ObjectKindOf(editor_.flowsheet().processes[position].typeCode)) {
        case ObjectKind::Influent: command = influentInputItem(0); break;
        case ObjectKind::Rainfall: command = rainfallInputItem(0); break;
        case ObjectKind::Gas: command = gasInputItem(0); break;
        case ObjectKind::Effluent: command = offered(effluentItem(4)) ? effluentItem(4) : inputItem(1); break;
        default: command = offered(processItem(3)) ? processItem(3) : inputItem(1); break;
        }
        if (offered(command))
            command->trigger();
    });
    buildMenus();
    // A left press on a stream in run view opens its results as the stream menu's Results does.
    editor_.linkResultsRequested = [this](std::int16_t linkId) {
        // The slot is looked up at each press, so streamResultsCommand may be assigned, replaced
        // or emptied after construction; an empty one makes the press do nothing.
        if (streamResultsCommand)
            streamResultsCommand(linkId);
    };
    editor_.setGranularity(shell.settings().classic);
}

FlowsheetWindow::~FlowsheetWindow()
{
    // The palette's parent is the top-level window, not this one, and its callback captures this
    // window, so it must go first. If it is already destroyed the QPointer is null and the delete
    // does nothing.
    delete palette_;
    if (frame_) {
        // A frame deletes the widget it holds. Taking this window out first keeps the frame's
        // destruction from deleting a window that is already being destroyed.
        frame_->setWidget(nullptr);
        delete frame_;
    }
}

// With beforeDialog set there is no event loop: the callback has to accept or reject the dialog
// before it returns, since the result is read straight afterwards and an unanswered dialog counts
// as rejected. The callers' dialogs live on the stack, so the callback must not keep the
// reference.
int FlowsheetWindow::runDialog(QDialog& dialog)
{
    dialog.setModal(true);
    if (beforeDialog) {
        dialog.show();
        beforeDialog(dialog);
        return dialog.result();
    }
    return dialog.exec();
}

void FlowsheetWindow::editStreamName()
{
    const int link = build_.selection().link;
    const Flowsheet& fs = build_.flowsheet();
    if (link < 1 || link > fs.links.count() || fs.links[link].deleted)
        return;
    EditLinkDialog dialog(LinkConnectionText(fs, build_.catalogue(), link), fs.links[link].name, this);
    // The editor does the renaming, so the list is only read here; a cancelled dialog leaves the
    // name as it was.
    if (runDialog(dialog) == QDialog::Accepted)
        editor_.RenameLink(link, dialog.name());
}

// Turns the selected position into the link's own ID, which is what the stream commands take. The
// two differ: position 3 may hold the link with ID 7. The result is 0 when no live link is
// selected.
std::int16_t FlowsheetWindow::selectedLinkId() const
{
    const int link = build_.selection().link;
    const Flowsheet& fs = build_.flowsheet();
    if (link < 1 || link > fs.links.count() || fs.links[link].deleted)
        return 0;
    return fs.links[link].id;
}

std::int16_t FlowsheetWindow::linkIntoSelectedOutlet() const
{
    // The link that ends at the outlet's first inlet; 0 when none does.
    const Flowsheet& fs = build_.flowsheet();
    const int p = build_.selection().process;
    if (p < 1 || p > fs.processes.count() || fs.processes[p].deleted)
        return 0;
    const std::int16_t outlet = fs.processes[p].id;
    // An inlet number of 0 counts as the first inlet, just as 1 does. When several links qualify,
    // the one with the lowest position is returned.
    for (int i = 1; i <= fs.links.count(); ++i)
        if (!fs.links[i].deleted && fs.links[i].toProcessId == outlet && fs.links[i].toProcessInlet <= 1)
            return fs.links[i].id;
    return 0;
}

void FlowsheetWindow::showStreamLinks()
{
    const int link = build_.selection().link;
    const Flowsheet& fs = build_.flowsheet();
    if (link < 1 || link > fs.links.count() || fs.links[link].deleted)
        return;
    LinksDialog dialog(fs, build_.catalogue(), link, this);
    runDialog(dialog);
}

void FlowsheetWindow::showLinkedUnits()
{
    LinkedUnitsDialog dialog(editor_, shell_.settings().language == "CHINESE", this);
    runDialog(dialog);
}

void FlowsheetWindow::showReport(const ReportTable& table)
{
    if (reportCommand) {
        reportCommand(table);
        return;
    }
    // Report windows delete themselves when closed, which turns their entry here to null. Entries
    // are not removed, so a reader of reports_ has to skip the nulls, as reportWindows does.
    reports_.push_back(ShowReportWindow(table, this));
}

QList<QDialog*> FlowsheetWindow::reportWindows() const
{
    QList<QDialog*> open;
    for (const QPointer<QDialog>& window : reports_)
        if (window)
            open.push_back(window.data());
    return open;
}

void FlowsheetWindow::selectionChanged() { applyMenuState(); }

void FlowsheetWindow::enableFileItem(int index, bool enabled, const std::string& why)
{
    // An index without a File item gives null and the call is ignored.
    if (QAction* item = fileItems_.value(index)) {
        item->setEnabled(enabled);
        Explained(item, why);
    }
}

void FlowsheetWindow::showStreamChecks()
{
    const Flowsheet& fs = build_.flowsheet();
    const int s = build_.selection().segment;
    const bool has = s >= 1 && s <= fs.segments.count();
    // Thickness and line style count from 1 but the item lists from 0, so a segment of thickness 3
    // checks item 2. Without a valid segment has is false, which clears every check and also keeps
    // the segment list from being indexed.
    for (int k = 0; k < thicknessItems_.size(); ++k)
        thicknessItems_[k]->setChecked(has && fs.segments[s].thickness == k + 1);
    for (int k = 0; k < styleItems_.size(); ++k)
        styleItems_[k]->setChecked(has && fs.segments[s].lineStyle == k + 1);
}

// --- CanvasPort ---

void FlowsheetWindow::setCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
    // Before the first showing there is no frame; the title then stays on this widget and
    // showWindow copies it over.
    if (frame_)
        frame_->setWindowTitle(windowTitle());
}

void FlowsheetWindow::showWindow()
{
    // Without an MDI area the window is simply shown by itself; the frame, palette, focus and
    // scrolling steps below are left out.
    if (area_ == nullptr) {
        show();
        return;
    }
    if (!frame_) {
        frame_ = area_->addSubWindow(this);
        // addSubWindow makes a frame that deletes itself on close, and this window with it.
        // Turning that off lets both be hidden and shown again for the next works.
        frame_->setAttribute(Qt::WA_DeleteOnClose, false);
        const QSize space = area_->viewport()->size();
        // Three quarters of the area, but at least 400 by 300: an area of 1600 by 900 gives 1200
        // by 675, while 500 by 300 gives 400 by 300.
        frame_->resize(std::max(400, space.width() * 3 / 4), std::max(300, space.height() * 3 / 4));
        frame_->move(0, 0);
    }
    frame_->setWindowTitle(windowTitle());
    legendOption_->setChecked(editor_.legendVisible());
    frame_->show();
    // Showing the frame does not bring back a child that was itself hidden, as a close does, so
    // the window is shown as well.
    show();
    frame_->raise();
    area_->setActiveSubWindow(frame_);
    showPalette();
    canvas_->setFocus();
    applyMenuState();
    // A view left to itself opens at the middle of the canvas, where a new works
    // has nothing and an opened one seldom has its units. The works is scrolled to
    // once its reading (the zoom comes last) is done and the frame has its size.
    QTimer::singleShot(0, canvas_, [canvas = canvas_] { canvas->scrollToDrawing(); });
    // Scrolls with the sizes known now; the queued call repeats it once the event loop runs again.
    // That call has the canvas as its context, so it is dropped if the canvas is destroyed first.
    canvas_->scrollToDrawing();
}

PaletteWindow* FlowsheetWindow::palette() const { return palette_.data(); }

void FlowsheetWindow::showPalette()
{
    // The palette is made once and then reused, so the symbols folder, the classic setting and the
    // partner tank's offer are those of the first showing. Type availability is different: it is
    // asked of the editor through the callback.
    if (palette_ == nullptr)
        palette_ = new PaletteWindow(
            build_.catalogue(), SymbolsFolder(shell_), shell_.settings().classic,
            [this](int position) { return editor_.TypeAvailable(position); },
            // The partner tank only when its plug-in answers and the works database has its table.
            editor_.switchboard() != nullptr && PartnerSettlerOffered(editor_.switchboard()->registry()), window());
    palette_->show();
    palette_->raise();
}

void FlowsheetWindow::unloadWindow()
{
    if (palette_ != nullptr)
        palette_->hide();
    canvas_->clearDrawing();
    setWindowTitle(QStringLiteral("Works flowsheet"));
    // While this is set closeEvent accepts at once, so a close that arrives during the hiding does
    // not ask to close the works. It must be reset before returning, or later closes would skip
    // that question too.
    unloading_ = true;
    if (frame_)
        frame_->hide();
    else
        hide();
    unloading_ = false;
}

// Hides the frame only; the drawing, the caption and the palette stay as they are, unlike in
// unloadWindow.
void FlowsheetWindow::hideWindow()
{
    if (frame_)
        frame_->hide();
}

double FlowsheetWindow::viewerWidth() const { return canvas_->viewport()->width(); }
double FlowsheetWindow::viewerHeight() const { return canvas_->viewport()->height(); }
// The whole widget, with scroll bars and border, where viewerWidth gives only the part that shows
// the drawing.
double FlowsheetWindow::viewerOuterWidth() const { return canvas_->width(); }

CanvasPoint FlowsheetWindow::viewCentre() const
{
    // Goes from viewport pixels to scene coordinates, so the result follows both scrolling and
    // zoom.
    const QPointF at = canvas_->mapToScene(canvas_->viewport()->rect().center());
    return {static_cast<float>(at.x()), static_cast<float>(at.y())};
}

void FlowsheetWindow::scrollToOrigin()
{
    canvas_->horizontalScrollBar()->setValue(0);
    canvas_->verticalScrollBar()->setValue(0);
}

void FlowsheetWindow::processChanged(int position) { canvas_->updateProcess(position); }
void FlowsheetWindow::processRemoved(int position) { canvas_->removeProcess(position); }
void FlowsheetWindow::segmentChanged(int position) { canvas_->updateSegment(position); }

void FlowsheetWindow::sankeyCleared() { canvas_->showSankeyKey(QString(), {}); }
void FlowsheetWindow::nodeIconsChanged() { canvas_->updateNodeIcons(); }
void FlowsheetWindow::labelChanged(int position) { canvas_->updateLabel(position); }

void FlowsheetWindow::legendChanged()
{
    canvas_->updateLegend();
    // Keeps the Options check mark in step when the legend was shown or hidden by something other
    // than that item.
    legendOption_->setChecked(editor_.legendVisible());
}

void FlowsheetWindow::canvasChanged() { canvas_->updateCanvas(); }
void FlowsheetWindow::selectionFrameChanged() { canvas_->updateFrame(); }
void FlowsheetWindow::redrawAll() { canvas_->redrawAll(); }
double FlowsheetWindow::pictureWidth(int resource) const { return canvas_->pictureWidth(resource); }
double FlowsheetWindow::pictureHeight(int resource) const { return canvas_->pictureHeight(resource); }
double FlowsheetWindow::pictureFileWidth(const std::filesystem::path& file) const
{
    return canvas_->pictureFileWidth(file);
}
double FlowsheetWindow::pictureFileHeight(const std::filesystem::path& file) const
{
    return canvas_->pictureFileHeight(file);
}
void FlowsheetWindow::setCrosshair(bool crosshair) { canvas_->setCrosshair(crosshair); }

void FlowsheetWindow::setDragLook(DragLook look)
{
    switch (look) {
    case DragLook::NoDrop: canvas_->viewport()->setCursor(Qt::ForbiddenCursor); break;
    case DragLook::DropAllowed: canvas_->viewport()->setCursor(Qt::DragLinkCursor); break;
    case DragLook::Template:
        // With no drag under way this look gives the plain arrow, so it also serves to put the
        // normal cursor back.
        canvas_->viewport()->setCursor(editor_.dragKind() == DragKind::None ? Qt::ArrowCursor : Qt::ClosedHandCursor);
        break;
    }
}

void FlowsheetWindow::openPopup(CanvasPopup popup)
{
    switch (popup) {
    case CanvasPopup::Stream:
        applyMenuState();
        // Inserting a bend needs a selected segment and removing one a selected node, with 0
        // meaning none. Both are set after the general rules so that applyMenuState cannot
        // overwrite them.
        insertBend_->setEnabled(build_.selection().segment != 0);
        removeBend_->setEnabled(build_.selection().node != 0);
        streamMenu_->exec(QCursor::pos());
        break;
    case CanvasPopup::LabelFont:
    case CanvasPopup::LegendFont: {
        const bool legend = popup == CanvasPopup::LegendFont;
        // The entries take back the captions they had, in the language the switch gave them.
        const QString legendCaption = fontLegend_->text(), labelCaption = fontLabel_->text();
        // The popup borrows the Fonts menu: only the entry that fits is left visible, under the
        // short caption. exec blocks until the menu closes, and only then are visibility and
        // captions put back, so no early return may come between.
        fontLegend_->setVisible(legend);
        fontLabel_->setVisible(!legend);
        (legend ? fontLegend_ : fontLabel_)->setText(QStringLiteral("Font"));
        fontsMenu_->exec(QCursor::pos());
        fontLegend_->setVisible(true);
        fontLabel_->setVisible(true);
        fontLegend_->setText(legendCaption);
        fontLabel_->setText(labelCaption);
        // A chosen entry has already been triggered when exec returns, so the editor learns of the
        // closing after the choice.
        editor_.PopupClosed();
        break;
    }
    case CanvasPopup::Effluent:
        applyMenuState();
        effluentMenu_->exec(QCursor::pos());
        break;
    case CanvasPopup::Influent:
        applyMenuState();
        influent_.menu->exec(QCursor::pos());
        break;
    case CanvasPopup::Rainfall:
        applyMenuState();
        rainfall_.menu->exec(QCursor::pos());
        break;
    case CanvasPopup::Gas:
        applyMenuState();
        gas_.menu->exec(QCursor::pos());
        break;
    case CanvasPopup::InputData:
        // Must come before the tests below, which tell the kind of input by which Edit menu object
        // item is enabled: 12 influent, 14 rainfall, 15 gas. With none of them enabled the process
        // menu opens.
        applyMenuState();
        // An input's run-view popup is its input data.
        if (objectItems_[12]->isEnabled())
            influent_.input->exec(QCursor::pos());
        else if (objectItems_[14]->isEnabled())
            rainfall_.input->exec(QCursor::pos());
        else if (objectItems_[15]->isEnabled())
            gas_.input->exec(QCursor::pos());
        else
            processMenu_->exec(QCursor::pos());
        break;
    default:
        applyMenuState();
        processMenu_->exec(QCursor::pos());
        break;
    }
}

std::optional<std::int32_t> FlowsheetWindow::chooseColour(std::int32_t start)
{
    // Red is in the lowest byte, then green, then blue; higher bits are dropped. For example 33023
    // is 255 + 256 * 128, which gives red 255, green 128 and blue 0. The return value is packed
    // the same way.
    const QColor initial(start & 0xFF, (start >> 8) & 0xFF, (start >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(initial, this, QStringLiteral("Colour"));
    // A cancelled colour dialog returns an invalid colour, which is passed on as no choice.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

std::optional<FontChoice> FlowsheetWindow::chooseFont(const std::string& title, const FontChoice& start)
{
    QFont initial(QString::fromStdString(start.name));
    // Qt requires a point size above zero, so an unset or negative size starts the dialog at 8
    // points.
    initial.setPointSizeF(start.size > 0 ? start.size : 8);
    initial.setBold(start.bold);
    initial.setItalic(start.italic);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, this, QString::fromStdString(title));
    // On cancel getFont returns the initial font, so only ok tells a cancelled dialog from an
    // unchanged choice.
    if (!ok)
        return std::nullopt;
    return FontChoice{font.family().toStdString(), font.pointSizeF(), font.bold(), font.italic()};
}

void FlowsheetWindow::editLegend(LegendTexts& texts)
{
    QDialog dialog(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName(QStringLiteral("frmLegend"));
    dialog.setWindowTitle(QStringLiteral("Flowsheet Annotation"));
    auto* form = new QFormLayout(&dialog);
    auto* works = new QLineEdit(QString::fromStdString(texts.name));
    works->setObjectName(QStringLiteral("txtWorks"));
    auto* author = new QLineEdit(QString::fromStdString(texts.author));
    author->setObjectName(QStringLiteral("txtAuthor"));
    auto* date = new QLineEdit(QString::fromStdString(texts.date));
    date->setObjectName(QStringLiteral("txtDate"));
    auto* notes = new QPlainTextEdit(QString::fromStdString(texts.notes));
    notes->setObjectName(QStringLiteral("txtNotes"));
    form->addRow(QStringLiteral("Works:"), works);
    form->addRow(QStringLiteral("Drawn by:"), author);
    form->addRow(QStringLiteral("Date:"), date);
    form->addRow(QStringLiteral("Notes"), notes);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    form->addRow(ok);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Runs its own loop instead of going through runDialog, so beforeDialog is not called for this
    // dialog. The result is not looked at: the fields are copied back however the dialog ends.
    dialog.exec();
    texts.name = works->text().toStdString();
    texts.author = author->text().toStdString();
    texts.date = date->text().toStdString();
    texts.notes = notes->toPlainText().toStdString();
}

// --- FlowsheetCommands ---

void FlowsheetWindow::EditLegend() { editor_.EditLegend(); }

void FlowsheetWindow::ShowLegend(bool visible, bool /*placeAtBottomRight*/)
{
    // The legend always sits in the visible bottom-right corner when shown.
    editor_.ShowLegend(visible);
}

void FlowsheetWindow::closeEvent(QCloseEvent* event)
{
    // An ID of 0 or less counts as no open works, so an empty window closes without asking. Inside
    // a frame this event decides for the frame too: QMdiSubWindow closes its widget first and
    // stays open when that is refused.
    if (unloading_ || build_.works().ID <= 0) {
        event->accept();
        return;
    }
    // Closing the window closes the works; when that is refused the window stays.
    if (build_.CloseWorks(false))
        event->accept();
    else
        event->ignore();
}

}  // namespace velda::frontend::ui
