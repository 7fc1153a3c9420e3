#include "results/viewer/ui/results_window.h"

#include "results/viewer/ui/results_window_menus.h"
#include "shell/menus/results_registry.h"
#include "results/viewer/results_window_layout.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QHeaderView>
#include <QLabel>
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
    ResultsMenuPorts ports;
    ports.file = [this](int index) { emit fileCommand(slot_, index); };
    ports.copy = [this] { copy(); };
    ports.selectAll = [this] { selectAll(); };
    ports.copyFormat = [this](bool metafile) { metafileMode_ = metafile; };
    ports.window = [this](int index) { emit windowCommand(slot_, index); };
    ports.tile = [this](int index) { emit tileCommand(index); };
    ports.view = [this](int view) { emit viewCommand(slot_, view); };
    ports.help = [this](int index) { emit helpCommand(slot_, index); };
    menus_ = BuildResultsWindowMenus(*this, *menuBar_, ports);
    metafileMode_ = false;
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

QString ResultsWindow::GridCopyText(const QTableWidget& grid) { return ui::GridCopyText(grid); }

void ResultsWindow::copy() { CopyResults(*this, *results_, *stats_, chart_); }

void ResultsWindow::selectAll() { SelectAllResults(*this, *results_, *stats_); }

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
    if (QAction* item = menus_.view.value(view))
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
