#include "results/viewer/ui/results_window.h"

#include "shell/menus/menu_tables.h"
#include "shell/menus/results_registry.h"
#include "shell/menus/ui/open_window_list.h"
#include "results/viewer/results_window_layout.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QTabWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace velda::frontend::ui {

namespace {

QString Caption(std::string_view caption)
{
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

// The window's icons: a line over axes for the chart views, a grid for the table views.
QIcon ChartIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawLine(2, 1, 2, 14);
    painter.drawLine(2, 14, 15, 14);
    painter.setPen(QPen(Qt::blue, 2));
    painter.drawPolyline(QPolygon({QPoint(3, 12), QPoint(6, 7), QPoint(9, 10), QPoint(14, 3)}));
    return QIcon(picture);
}

QIcon GridIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::darkGray);
    for (int i = 1; i <= 15; i += 7)
        painter.drawLine(i, 1, i, 15);
    for (int j = 1; j <= 15; j += 7)
        painter.drawLine(1, j, 15, j);
    painter.fillRect(2, 2, 13, 6, QColor(200, 215, 240));
    return QIcon(picture);
}

// The bar between the chart and the statistics, drawn so that it can be seen
// and grabbed: a darker band with a row of grip dots in its middle.
class GripHandle : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Mid));
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Dark));
        const QPoint centre = rect().center();
        for (int i = -3; i <= 3; ++i)
            painter.drawEllipse(QPoint(centre.x() + 6 * i, centre.y()), 1, 1);
    }
};

class GraphSplitter : public QSplitter {
public:
    using QSplitter::QSplitter;

protected:
    QSplitterHandle* createHandle() override { return new GripHandle(orientation(), this); }
};

}  // namespace

ResultsWindow::ResultsWindow(int slot, QWidget* parent) : QWidget(parent), slot_(slot)
{
    setObjectName(QStringLiteral("frmGraph"));
    setAttribute(Qt::WA_DeleteOnClose);
    menuBar_ = new QMenuBar(this);
    chart_ = new QWidget(this);
    chart_->setObjectName(QStringLiteral("gphResults"));
    chart_->setMinimumSize(200, 120);
    chart_->setAutoFillBackground(true);
    // A click on the chart makes it the control that Copy copies.
    chart_->setFocusPolicy(Qt::ClickFocus);
    chartHeader_ = new QLabel(chart_);
    chartHeader_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* chartLayout = new QVBoxLayout(chart_);
    chartLayout->addWidget(chartHeader_);
    chartLayout->addStretch();

    results_ = new QTableWidget(this);
    results_->setObjectName(QStringLiteral("grdResults"));
    stats_ = new QTableWidget(this);
    stats_->setObjectName(QStringLiteral("grdStats"));

    // The upper control and the statistics share the window through a splitter
    // that the person can drag; a resize of the window goes to the upper one.
    splitter_ = new GraphSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("splGraph"));
    splitter_->setHandleWidth(HandleWidth);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(chart_);
    splitter_->addWidget(results_);
    splitter_->addWidget(stats_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(splitter_, 1);

    // Hidden until the window is laid out for its view; the results grid is one
    // empty cell until it is filled.
    chart_->hide();
    results_->hide();
    stats_->hide();
    results_->setRowCount(1);
    results_->setColumnCount(1);
    results_->setItem(0, 0, new QTableWidgetItem(QString()));
    buildMenus();
}

QString ResultsWindow::tag() const { return QString::fromStdString(SlotTag(static_cast<std::int16_t>(slot_))); }

QString ResultsWindow::chartTitle() const { return chartHeader_->text(); }

QWidget* ResultsWindow::shownChart()
{
    if (!chart_->isVisibleTo(this))
        return this;
    if (auto* tabs = chart_->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
        tabs != nullptr && tabs->currentWidget() != nullptr)
        return tabs->currentWidget();
    return chart_;
}

void ResultsWindow::buildMenus()
{
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    titles_.insert(QStringLiteral("File"), file->menuAction());
    // A greyed item says why in its tip.
    file->setToolTipsVisible(true);
    for (const MenuCommand& command : ResultsFileMenu()) {
        const int index = command.index;
        if (index == file_item::Database) {
            fileItems_.insert(
                index, file->addMenu(QString::fromUtf8(command.caption.data(), command.caption.size()))->menuAction());
            continue;
        }
        QAction* action = AddCommand(file, command);
        if (!command.separator())
            connect(action, &QAction::triggered, this, [this, index] { emit fileCommand(slot_, index); });
        fileItems_.insert(index, action);
    }

    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    edit->menuAction()->setObjectName(QStringLiteral("mnuEditMenu"));
    titles_.insert(QStringLiteral("Edit"), edit->menuAction());
    QAction* copyItem = edit->addAction(QStringLiteral("&Copy"), this, [this] { copy(); });
    copyItem->setShortcut(QKeySequence::Copy);
    editItems_.insert(0, copyItem);
    QAction* all = edit->addAction(QStringLiteral("Select &All"), this, [this] { selectAll(); });
    all->setShortcut(QKeySequence::SelectAll);
    editItems_.insert(1, all);
    QMenu* graph = edit->addMenu(QStringLiteral("&Graph"));
    graph->menuAction()->setObjectName(QStringLiteral("mnuGraphDrawMode"));
    editItems_.insert(3, graph->menuAction());
    auto* formats = new QActionGroup(graph);
    for (int i : {1, 2}) {
        QAction* item = graph->addAction(i == 1 ? QStringLiteral("&Metafile") : QStringLiteral("&Bitmap"));
        item->setCheckable(true);
        formats->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { metafileMode_ = i == 1; });
        copyFormatItems_.insert(i, item);
    }
    // The format ticked is the one in force: a bitmap to begin with.
    copyFormatItems_.value(2)->setChecked(true);
    metafileMode_ = false;

    QMenu* window = menuBar_->addMenu(QStringLiteral("&Window"));
    titles_.insert(QStringLiteral("Window"), window->menuAction());
    for (const MenuCommand& command : ResultsWindowMenu()) {
        const int index = command.index;
        QAction* action = nullptr;
        if (index == window_item::Tile || index == window_item::View) {
            QMenu* sub = window->addMenu(Caption(command.caption));
            action = sub->menuAction();
            const bool tile = index == window_item::Tile;
            auto* views = tile ? nullptr : new QActionGroup(sub);
            for (const MenuCommand& entry : tile ? TileMenu() : ViewMenu()) {
                QAction* item = AddCommand(sub, entry);
                const int i = entry.index;
                if (tile) {
                    connect(item, &QAction::triggered, this, [this, i] { emit tileCommand(i); });
                    tileItems_.insert(i, item);
                } else {
                    views->addAction(item);
                    connect(item, &QAction::triggered, this, [this, i] { emit viewCommand(slot_, i); });
                    viewItems_.insert(i, item);
                }
            }
        } else {
            action = AddCommand(window, command);
            if (!command.separator())
                connect(action, &QAction::triggered, this, [this, index] { emit windowCommand(slot_, index); });
        }
        action->setVisible(command.visible);
        windowItems_.insert(index, action);
    }

    ListOpenWindows(window, [this] {
        auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        return frame != nullptr ? frame->mdiArea() : nullptr;
    });

    QMenu* help = menuBar_->addMenu(QStringLiteral("&Help"));
    titles_.insert(QStringLiteral("Help"), help->menuAction());
    for (const MenuCommand& command : HelpMenu()) {
        QAction* action = AddCommand(help, command);
        const int i = command.index;
        if (!command.separator())
            connect(action, &QAction::triggered, this, [this, i] { emit helpCommand(slot_, i); });
        helpItems_.insert(i, action);
    }
}

void ResultsWindow::prepare(const QString& caption, const QString& chartTitle, const QString& xTitle,
                            const QString& yTitle)
{
    setWindowTitle(caption);
    chartHeader_->setText(chartTitle);
    xTitle_ = xTitle;
    yTitle_ = yTitle;
    results_->clear();
    results_->setRowCount(0);
    results_->setColumnCount(3);
    results_->verticalHeader()->hide();
    stats_->clear();
    stats_->setRowCount(2);
    stats_->setColumnCount(2);
}

QString ResultsWindow::GridCopyText(const QTableWidget& grid)
{
    const QList<QTableWidgetSelectionRange> ranges = grid.selectedRanges();
    int top = 0, bottom = grid.rowCount() - 1, left = 0, right = grid.columnCount() - 1;
    const bool whole = ranges.isEmpty();
    if (!whole) {
        top = ranges.front().topRow();
        bottom = ranges.front().bottomRow();
        left = ranges.front().leftColumn();
        right = ranges.front().rightColumn();
    }
    QString text;
    const auto cell = [&grid](int r, int c) {
        const QTableWidgetItem* item = grid.item(r, c);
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

QTableWidget* ResultsWindow::activeGrid() const
{
    QWidget* focus = focusWidget();
    if (focus == results_ && results_->isVisibleTo(this))
        return results_;
    if (focus == stats_ && stats_->isVisibleTo(this))
        return stats_;
    return nullptr;
}

void ResultsWindow::copy()
{
    if (const QTableWidget* grid = activeGrid()) {
        QGuiApplication::clipboard()->setText(GridCopyText(*grid));
        return;
    }
    if (chart_->isVisibleTo(this)) {
        // Tabbed comparison and 3D charts copy nothing.
        if (chart_->findChild<QTabWidget*>() == nullptr)
            QGuiApplication::clipboard()->setImage(chart_->grab().toImage());
        return;
    }
    // Only grids are shown and none has the focus: the upper one.
    const QTableWidget* grid = results_->isVisibleTo(this) ? results_ : stats_->isVisibleTo(this) ? stats_ : nullptr;
    if (grid != nullptr)
        QGuiApplication::clipboard()->setText(GridCopyText(*grid));
}

void ResultsWindow::selectAll()
{
    if (QTableWidget* grid = activeGrid())
        grid->selectAll();
}

int ResultsWindow::statisticsHeight() const
{
    // The heading row and each data row with a pixel each, the extra room of
    // a scroll bar from the sixth row on, and the grid's frame.
    QHeaderView* headings = stats_->horizontalHeader();
    std::vector<int> rows{headings->isHidden() ? 0 : headings->sizeHint().height()};
    for (int r = 0; r < stats_->rowCount(); ++r)
        rows.push_back(stats_->rowHeight(r));
    const int scrollBar = stats_->horizontalScrollBar()->sizeHint().height();
    return StatisticsHeight(rows, 1, scrollBar) + 2 * stats_->frameWidth();
}

void ResultsWindow::arrange(int view)
{
    // A window of no slot is never laid out.
    if (slot_ <= 0 || view < graph_view::Graph || view > graph_view::TimeseriesAndStatistics)
        return;
    view_ = view;
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* outer = frame != nullptr ? static_cast<QWidget*>(frame) : this;
    GraphLayoutInput in;
    in.view = view;
    in.minimised = outer->isMinimized();
    in.maximised = outer->isMaximized();
    // Two controls share the room less the splitter's handle between them.
    const int handle = view >= graph_view::GraphAndStatistics ? splitter_->handleWidth() : 0;
    in.innerHeight = height() - (menuBar_->isVisible() ? menuBar_->height() : 0) - handle;
    in.outerHeight = outer->height();
    if (frame != nullptr && frame->mdiArea() != nullptr)
        in.greatestOuterHeight = frame->mdiArea()->viewport()->height();
    in.statisticsHeight = statisticsHeight();
    in.upperRoom = UpperRoom;
    const GraphLayoutPlan plan = PlanGraphLayout(in);
    const QIcon icon = plan.icon == GraphIcon::Chart ? ChartIcon() : GridIcon();
    setWindowIcon(icon);
    if (frame != nullptr)
        frame->setWindowIcon(icon);
    if (QAction* item = viewItems_.value(view))
        item->setChecked(true);
    if (!plan.arranged)
        return;
    if (plan.growTo > 0 && !arranging_) {
        // The resize lays the window out again for its new height.
        arranging_ = true;
        outer->resize(outer->width(), plan.growTo);
        arranging_ = false;
    }
    chart_->setVisible(plan.chart);
    results_->setVisible(plan.results);
    stats_->setVisible(plan.statistics);
    // The upper control and the statistics share the splitter's room, less its
    // handle, by the same rule as the window's; alone, a control takes the room.
    if (plan.statistics && (plan.chart || plan.results)) {
        GraphLayoutInput room = in;
        if (isVisible() && splitter_->height() > 0)
            room.innerHeight = std::max(splitter_->height() - handle, 0);
        room.maximised = true;  // the growing is done: only the shares are wanted
        const GraphLayoutPlan shares = PlanGraphLayout(room);
        splitter_->setSizes({shares.chartHeight, shares.resultsHeight, shares.statisticsHeight});
    }
}

void ResultsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (view_ != 0)
        arrange(view_);
}

void ResultsWindow::closeEvent(QCloseEvent* event)
{
    if (!unloadReported_) {
        unloadReported_ = true;
        emit unloaded(slot_);
    }
    event->accept();
}

}  // namespace velda::frontend::ui
