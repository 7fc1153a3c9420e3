#include "flowsheet/ui/flowsheet_window.h"

#include "flowsheet/ui/flowsheet_canvas.h"
#include "flowsheet/ui/palette_window.h"
#include "shell/shell_context.h"
#include "works/works_lifecycle.h"

#include <QActionGroup>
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
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velda::frontend::ui {

namespace {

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
    editor_.SetCanvas(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    canvas_ = new FlowsheetCanvas(editor_, SymbolsFolder(shell), this);
    layout->addWidget(canvas_);
    buildMenus();
    editor_.setGranularity(shell.settings().classic);
}

FlowsheetWindow::~FlowsheetWindow()
{
    delete palette_;
    if (frame_) {
        frame_->setWidget(nullptr);
        delete frame_;
    }
}

void FlowsheetWindow::buildMenus()
{
    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    streamMenu_ = edit->addMenu(QStringLiteral("&Stream"));
    streamMenu_->menuAction()->setObjectName(QStringLiteral("mnuStream"));
    objectItems_[10] = streamMenu_->menuAction();
    buildProcessMenus(edit);
    QMenu* style = streamMenu_->addMenu(QStringLiteral("&Style"));
    QMenu* thickness = style->addMenu(QStringLiteral("&Line thickness"));
    int entry = 1;
    for (const char* caption : {"&1", "&2", "&4", "&8"}) {
        QAction* item = thickness->addAction(QString::fromLatin1(caption));
        item->setCheckable(true);
        const int k = entry++;
        connect(item, &QAction::triggered, this, [this, k] {
            editor_.SetLinkThickness(k);
            showStreamChecks();
        });
        thicknessItems_.push_back(item);
    }
    QMenu* lineStyle = style->addMenu(QStringLiteral("Line &style"));
    entry = 1;
    for (const char* caption : {"Solid", "Dash", "Dot", "Dash-dot", "Dash-dot-dot"}) {
        QAction* item = lineStyle->addAction(QString::fromLatin1(caption));
        item->setCheckable(true);
        const int k = entry++;
        connect(item, &QAction::triggered, this, [this, k] {
            editor_.SetLinkLineStyle(k);
            showStreamChecks();
        });
        styleItems_.push_back(item);
    }
    style->addAction(QStringLiteral("&Colour..."), this, [this] { editor_.ChooseLinkColour(); });
    streamItems_[6] = style->menuAction();
    insertBend_ =
        streamMenu_->addAction(QStringLiteral("Insert &bend"), this, [this] { editor_.InsertBendAtSelection(); });
    removeBend_ =
        streamMenu_->addAction(QStringLiteral("R&emove bend"), this, [this] { editor_.RemoveSelectedBend(); });
    streamItems_[7] = insertBend_;
    streamItems_[8] = removeBend_;
    streamItems_[9] =
        streamMenu_->addAction(QStringLiteral("Remove &all bends"), this, [this] { editor_.RemoveAllBendsOfSelection(); });
    streamItems_[11] =
        streamMenu_->addAction(QStringLiteral("&Delete stream"), this, [this] { editor_.DeleteSelectedLink(); });
    connect(streamMenu_, &QMenu::aboutToShow, this, [this] { showStreamChecks(); });
    edit->addSeparator();
    edit->addAction(QStringLiteral("&Legend"), this, [this] {
        if (editMenuDispatch)
            editMenuDispatch(18);
        else {
            EditLegend();
            ShowLegend(true, true);
        }
    });

    QMenu* options = menuBar_->addMenu(QStringLiteral("&Options"));
    legendOption_ = options->addAction(QStringLiteral("&Legend"));
    legendOption_->setCheckable(true);
    connect(legendOption_, &QAction::triggered, this, [this](bool checked) {
        if (optionsMenuDispatch)
            optionsMenuDispatch(8, checked);
        else
            ShowLegend(checked, false);
    });
    namesOption_ = options->addAction(QStringLiteral("&Show names"));
    namesOption_->setCheckable(true);
    connect(namesOption_, &QAction::triggered, this, [this](bool checked) {
        if (optionsMenuDispatch)
            optionsMenuDispatch(9, checked);
        else if (checked)
            build_.ShowProcessNames();
        else
            build_.HideProcessNames();
        build_.works().FlowsheetChanged = true;
    });
    QAction* editNew = options->addAction(QStringLiteral("Edit new &process"));
    editNew->setObjectName(QStringLiteral("mnuOption1"));
    editNew->setCheckable(true);
    editNew->setChecked(shell_.state.editNewProcess);
    connect(editNew, &QAction::toggled, this, [this](bool checked) { shell_.state.editNewProcess = checked; });
    QAction* buildView = options->addAction(QStringLiteral("&Build"));
    buildView->setCheckable(true);
    connect(buildView, &QAction::toggled, this, [this](bool checked) { editor_.buildOption = checked; });
    QMenu* links = options->addMenu(QStringLiteral("L&inks style"));
    QMenu* defaultThickness = links->addMenu(QStringLiteral("&Line thickness "));
    defaultThickness->menuAction()->setVisible(false);
    links->addAction(QStringLiteral("&Colour..."), this, [this] { editor_.ChooseDefaultColour(); });

    QMenu* tools = menuBar_->addMenu(QStringLiteral("&Tools"));
    fontsMenu_ = tools->addMenu(QStringLiteral("&Fonts"));
    fontLegend_ = fontsMenu_->addAction(QStringLiteral("&Legend"), this, [this] { editor_.ChooseLegendFont(); });
    fontLabel_ = fontsMenu_->addAction(QStringLiteral("&Label"), this, [this] { editor_.ChooseLabelFont(); });

    QMenu* window = menuBar_->addMenu(QStringLiteral("&Window"));
    QAction* toolbox = window->addAction(QStringLiteral("&Processes toolbox"), this, [this] {
        showPalette();
        canvas_->setFocus();
    });
    toolbox->setObjectName(QStringLiteral("mnuWindow5"));
    QMenu* zoom = window->addMenu(QStringLiteral("&Zoom"));
    zoom->menuAction()->setObjectName(QStringLiteral("mnuZoom"));
    const std::pair<int, const char*> zooms[] = {
        {10, "Zoom &out"}, {20, "Zoom &in"}, {30, "&Best fit"}, {40, "&Normal view"}};
    for (const auto& [index, caption] : zooms) {
        QAction* item = zoom->addAction(QString::fromLatin1(caption));
        item->setObjectName(QStringLiteral("mnuZoom%1").arg(index));
        const int i = index;
        connect(item, &QAction::triggered, this, [this, i] { editor_.ZoomMenu(i); });
    }
}

void FlowsheetWindow::buildProcessMenus(QMenu* edit)
{
    processMenu_ = edit->addMenu(QStringLiteral("&Process"));
    processMenu_->menuAction()->setObjectName(QStringLiteral("mnueditProcess"));
    objectItems_[11] = processMenu_->menuAction();
    QMenu* input = processMenu_->addMenu(QStringLiteral("&Input data"));
    processItems_[1] = input->menuAction();
    const char* inputs[] = {"&Name and dimensions...", "&Connectivity...", "S&tage data...", "&MLSS recycle...",
                            "&Operation...", "&Initial conditions...", "Sewage calibration &data ...",
                            "&Process calibration...", "&IAWQ switches ...", "&Stoichiometry ..."};
    for (int i = 1; i <= 10; ++i) {
        QAction* item = input->addAction(QString::fromLatin1(inputs[i - 1]));
        item->setObjectName(QStringLiteral("mnuEditProcessInput%1").arg(i));
        connect(item, &QAction::triggered, this, [this, i] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            editor_.InputDataCommand(i);
            QApplication::restoreOverrideCursor();
        });
        inputItems_[i] = item;
    }
    const std::pair<int, const char*> entries[] = {
        {2, "Reporting &options..."}, {3, "&Results..."}, {4, "&MLSS recycle results"}, {5, "&Convert ..."},
        {6, "-"}, {7, "Bring to &front"}, {8, "Send to &back"}, {9, "Rotate &picture"}, {10, "-"},
        {11, "&Delete"}, {20, "&Undelete"}, {30, "&Show name"}, {40, "&Hide name"}, {50, "&Copy"},
        {60, "&Paste"}};
    for (const auto& [index, caption] : entries) {
        QAction* item = std::string_view(caption) == "-" ? processMenu_->addSeparator()
                                                         : processMenu_->addAction(QString::fromLatin1(caption));
        item->setObjectName(QStringLiteral("mnueditProcess%1").arg(index));
        processItems_[index] = item;
    }
    for (int index : {2, 3, 4})
        connect(processItems_[index], &QAction::triggered, this, [this, index] { editor_.ProcessReportCommand(index); });
    connect(processItems_[9], &QAction::triggered, this,
            [this] { editor_.RotateProcessPicture(build_.selection().process); });
    connect(processItems_[30], &QAction::triggered, this, [this] { editor_.ShowProcessName(); });
    connect(processItems_[40], &QAction::triggered, this, [this] { editor_.HideProcessName(); });
    processItems_[3]->setEnabled(false);
    processItems_[20]->setEnabled(false);
    processItems_[60]->setEnabled(false);

    effluentMenu_ = edit->addMenu(QStringLiteral("&Effluent"));
    effluentMenu_->menuAction()->setObjectName(QStringLiteral("mnuEditEffluent"));
    objectItems_[13] = effluentMenu_->menuAction();
    const char* outlet[] = {"&Name ...", "-", "Reporting &options", "&Results", "-", "Bring to &front",
                            "Send to &back", "Rotate &picture", "-", "&Delete", "-", "&Show name", "&Hide name"};
    for (int i = 1; i <= 13; ++i) {
        QAction* item = std::string_view(outlet[i - 1]) == "-" ? effluentMenu_->addSeparator()
                                                               : effluentMenu_->addAction(QString::fromLatin1(outlet[i - 1]));
        item->setObjectName(QStringLiteral("mnuEditEffluent%1").arg(i));
        effluentItems_[i] = item;
    }
    connect(effluentItems_[8], &QAction::triggered, this,
            [this] { editor_.RotateProcessPicture(build_.selection().process); });
    connect(effluentItems_[12], &QAction::triggered, this, [this] { editor_.ShowProcessName(); });
    connect(effluentItems_[13], &QAction::triggered, this, [this] { editor_.HideProcessName(); });
    for (QAction* object : objectItems_)
        object->setEnabled(false);
}

void FlowsheetWindow::applyMenuState()
{
    const ObjectMenuState state = editor_.ProcessMenus();
    objectItems_[11]->setEnabled(state.processItem);
    objectItems_[13]->setEnabled(state.effluentItem);
    for (auto it = processItems_.begin(); it != processItems_.end(); ++it) {
        const MenuItemState& item = state.process[static_cast<std::size_t>(it.key())];
        it.value()->setVisible(item.visible);
        it.value()->setEnabled(item.enabled);
    }
    for (auto it = inputItems_.begin(); it != inputItems_.end(); ++it) {
        const MenuItemState& item = state.input[static_cast<std::size_t>(it.key())];
        it.value()->setVisible(item.visible);
        it.value()->setEnabled(item.enabled);
    }
    for (auto it = effluentItems_.begin(); it != effluentItems_.end(); ++it) {
        const MenuItemState& item = state.effluent[static_cast<std::size_t>(it.key())];
        it.value()->setVisible(item.visible);
        it.value()->setEnabled(item.enabled);
    }
    // Entries whose commands this window does not carry yet (convert, drawing
    // order, delete and undelete, copy and paste, an outlet's name and reports)
    // are not offered rather than doing nothing.
    for (int index : {5, 7, 8, 11, 20, 50, 60})
        processItems_[index]->setEnabled(false);
    for (int index : {1, 3, 4, 6, 7, 10})
        effluentItems_[index]->setEnabled(false);
    const StreamMenuState stream = editor_.StreamMenus();
    objectItems_[10]->setEnabled(stream.streamItem);
    for (auto it = streamItems_.begin(); it != streamItems_.end(); ++it) {
        const MenuItemState& item = stream.items[static_cast<std::size_t>(it.key())];
        it.value()->setVisible(item.visible);
        it.value()->setEnabled(item.enabled);
    }
}

void FlowsheetWindow::selectionChanged() { applyMenuState(); }

void FlowsheetWindow::showStreamChecks()
{
    const Flowsheet& fs = build_.flowsheet();
    const int s = build_.selection().segment;
    const bool has = s >= 1 && s <= fs.segments.count();
    for (int k = 0; k < thicknessItems_.size(); ++k)
        thicknessItems_[k]->setChecked(has && fs.segments[s].thickness == k + 1);
    for (int k = 0; k < styleItems_.size(); ++k)
        styleItems_[k]->setChecked(has && fs.segments[s].lineStyle == k + 1);
}

// --- CanvasPort ---

void FlowsheetWindow::setCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
    if (frame_)
        frame_->setWindowTitle(windowTitle());
}

void FlowsheetWindow::showWindow()
{
    if (area_ == nullptr) {
        show();
        return;
    }
    if (!frame_) {
        frame_ = area_->addSubWindow(this);
        frame_->setAttribute(Qt::WA_DeleteOnClose, false);
        const QSize space = area_->viewport()->size();
        frame_->resize(std::max(400, space.width() * 3 / 4), std::max(300, space.height() * 3 / 4));
        frame_->move(0, 0);
    }
    frame_->setWindowTitle(windowTitle());
    legendOption_->setChecked(editor_.legendVisible());
    frame_->show();
    show();
    frame_->raise();
    area_->setActiveSubWindow(frame_);
    showPalette();
    canvas_->setFocus();
    applyMenuState();
}

PaletteWindow* FlowsheetWindow::palette() const { return palette_.data(); }

void FlowsheetWindow::showPalette()
{
    if (palette_ == nullptr)
        palette_ = new PaletteWindow(
            build_.catalogue(), SymbolsFolder(shell_), shell_.settings().classic,
            [this](int position) { return editor_.TypeAvailable(position); },
            // The partner plug-in as delivered does not answer; its settling tank is not offered.
            false, window());
    palette_->show();
    palette_->raise();
}

void FlowsheetWindow::unloadWindow()
{
    if (palette_ != nullptr)
        palette_->hide();
    canvas_->clearDrawing();
    setWindowTitle(QStringLiteral("Works flowsheet"));
    unloading_ = true;
    if (frame_)
        frame_->hide();
    else
        hide();
    unloading_ = false;
}

void FlowsheetWindow::hideWindow()
{
    if (frame_)
        frame_->hide();
}

double FlowsheetWindow::viewerWidth() const { return canvas_->viewport()->width(); }
double FlowsheetWindow::viewerHeight() const { return canvas_->viewport()->height(); }
double FlowsheetWindow::viewerOuterWidth() const { return canvas_->width(); }

void FlowsheetWindow::scrollToOrigin()
{
    canvas_->horizontalScrollBar()->setValue(0);
    canvas_->verticalScrollBar()->setValue(0);
}

void FlowsheetWindow::processChanged(int position) { canvas_->updateProcess(position); }
void FlowsheetWindow::processRemoved(int position) { canvas_->removeProcess(position); }
void FlowsheetWindow::segmentChanged(int position) { canvas_->updateSegment(position); }
void FlowsheetWindow::nodeIconsChanged() { canvas_->updateNodeIcons(); }
void FlowsheetWindow::labelChanged(int position) { canvas_->updateLabel(position); }

void FlowsheetWindow::legendChanged()
{
    canvas_->updateLegend();
    legendOption_->setChecked(editor_.legendVisible());
}

void FlowsheetWindow::canvasChanged() { canvas_->updateCanvas(); }
void FlowsheetWindow::selectionFrameChanged() { canvas_->updateFrame(); }
void FlowsheetWindow::redrawAll() { canvas_->redrawAll(); }
double FlowsheetWindow::pictureWidth(int resource) const { return canvas_->pictureWidth(resource); }
double FlowsheetWindow::pictureHeight(int resource) const { return canvas_->pictureHeight(resource); }
void FlowsheetWindow::setCrosshair(bool crosshair) { canvas_->setCrosshair(crosshair); }

void FlowsheetWindow::setDragLook(DragLook look)
{
    switch (look) {
    case DragLook::NoDrop: canvas_->viewport()->setCursor(Qt::ForbiddenCursor); break;
    case DragLook::DropAllowed: canvas_->viewport()->setCursor(Qt::DragLinkCursor); break;
    case DragLook::Template:
        canvas_->viewport()->setCursor(editor_.dragKind() == DragKind::None ? Qt::ArrowCursor : Qt::ClosedHandCursor);
        break;
    }
}

void FlowsheetWindow::openPopup(CanvasPopup popup)
{
    switch (popup) {
    case CanvasPopup::Stream:
        applyMenuState();
        insertBend_->setEnabled(build_.selection().segment != 0);
        removeBend_->setEnabled(build_.selection().node != 0);
        streamMenu_->exec(QCursor::pos());
        break;
    case CanvasPopup::LabelFont:
    case CanvasPopup::LegendFont: {
        const bool legend = popup == CanvasPopup::LegendFont;
        fontLegend_->setVisible(legend);
        fontLabel_->setVisible(!legend);
        (legend ? fontLegend_ : fontLabel_)->setText(QStringLiteral("Font"));
        fontsMenu_->exec(QCursor::pos());
        fontLegend_->setVisible(true);
        fontLabel_->setVisible(true);
        fontLegend_->setText(QStringLiteral("&Legend"));
        fontLabel_->setText(QStringLiteral("&Label"));
        editor_.PopupClosed();
        break;
    }
    case CanvasPopup::Effluent:
        applyMenuState();
        effluentMenu_->exec(QCursor::pos());
        break;
    default:
        applyMenuState();
        processMenu_->exec(QCursor::pos());
        break;
    }
}

std::optional<std::int32_t> FlowsheetWindow::chooseColour(std::int32_t start)
{
    const QColor initial(start & 0xFF, (start >> 8) & 0xFF, (start >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(initial, this, QStringLiteral("Colour"));
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

std::optional<FontChoice> FlowsheetWindow::chooseFont(const std::string& title, const FontChoice& start)
{
    QFont initial(QString::fromStdString(start.name));
    initial.setPointSizeF(start.size > 0 ? start.size : 8);
    initial.setBold(start.bold);
    initial.setItalic(start.italic);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, this, QString::fromStdString(title));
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
