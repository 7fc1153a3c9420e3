#include "flowsheet/ui/flowsheet_window.h"

#include "flowsheet/ui/flowsheet_canvas.h"
#include "shell/shell_context.h"
#include "works/works_lifecycle.h"

#include <QActionGroup>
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
    if (frame_) {
        frame_->setWidget(nullptr);
        delete frame_;
    }
}

void FlowsheetWindow::buildMenus()
{
    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    processMenu_ = edit->addMenu(QStringLiteral("&Process"));
    processMenu_->addAction(QStringLiteral("Rotate &picture"), this,
                            [this] { editor_.RotateProcessPicture(build_.selection().process); });
    processMenu_->addAction(QStringLiteral("&Show name"), this, [this] { editor_.ShowProcessName(); });
    processMenu_->addAction(QStringLiteral("&Hide name"), this, [this] { editor_.HideProcessName(); });

    streamMenu_ = edit->addMenu(QStringLiteral("&Stream"));
    streamMenu_->menuAction()->setObjectName(QStringLiteral("mnuStream"));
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
    insertBend_ =
        streamMenu_->addAction(QStringLiteral("Insert &bend"), this, [this] { editor_.InsertBendAtSelection(); });
    removeBend_ =
        streamMenu_->addAction(QStringLiteral("R&emove bend"), this, [this] { editor_.RemoveSelectedBend(); });
    streamMenu_->addAction(QStringLiteral("Remove &all bends"), this, [this] { editor_.RemoveAllBendsOfSelection(); });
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
    canvas_->setFocus();
}

void FlowsheetWindow::unloadWindow()
{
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
    default: processMenu_->exec(QCursor::pos()); break;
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
