#include "results/viewer/ui/stage_surface_chart.h"

#include "results/streams/ui/stream_chart_axes.h"
#include "shell/ui/window_helpers.h"

#include <Q3DCamera>
#include <Q3DScene>
#include <Q3DSurface>
#include <Q3DTheme>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineSeries>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QSurface3DSeries>
#include <QSurfaceDataProxy>
#include <QTimer>
#include <QVBoxLayout>
#include <QValue3DAxis>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace velda::frontend::ui {

namespace {

// The point size of the axis labels and titles (see the constructor).
constexpr qreal LabelPointSize = 44;

QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A context that is made and made current proves that the platform draws
// OpenGL; the offscreen platform makes none, and a graph built there would
// crash rather than fail.
bool ProbeOpenGL()
{
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    context.doneCurrent();
    return true;
}

QChartView* LinesPerStage(const Chart3D& source)
{
    auto* chart = new QChart;
    auto* x = new QValueAxis(chart);
    auto* y = new QValueAxis(chart);
    x->setTitleText(Text(source.yTitle));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (int row = 1; row <= source.rows; ++row) {
        auto* series = new QLineSeries;
        series->setName(static_cast<std::size_t>(row) <= source.stageLabels.size()
                            ? Text(source.stageLabels[static_cast<std::size_t>(row - 1)])
                            : QStringLiteral("Stage %1").arg(row));
        QList<QPointF> points;
        for (int column = 1; column <= source.columns; ++column)
            points.append(QPointF(source.hours(column), source.value(row, column)));
        series->replace(points);
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    const ValueRange range = SurfaceValueRange(source);
    const TimeRange hours = SurfaceTimeRange(source);
    x->setRange(hours.first, hours.last);
    x->setLabelFormat(QStringLiteral("%.4g h"));
    y->setRange(range.low, range.high);
    y->applyNiceNumbers();
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

}  // namespace

bool StageSurfacesDrawn()
{
    static const bool drawn = ProbeOpenGL();
    return drawn;
}

TimeRange SurfaceTimeRange(const Chart3D& chart)
{
    TimeRange r{chart.hours(1), chart.hours(std::max(chart.columns, 1))};
    if (!(r.last > r.first))
        r.last = r.first + 1;
    return r;
}

int SurfaceTimeSegments(const TimeRange& hours)
{
    static constexpr double kSteps[] = {0.25, 0.5, 1, 2, 3, 4, 6, 8, 12, 24, 48, 72, 96, 168, 336, 720, 1440, 2160};
    const double span = hours.last - hours.first;
    if (!(span > 0))
        return 0;
    for (double step : kSteps) {
        const double segments = span / step;
        if (segments > 10 + 1e-9)
            continue;
        if (std::abs(segments - std::round(segments)) < 1e-6 && std::abs(std::remainder(hours.first, step)) < 1e-9)
            return static_cast<int>(std::lround(segments));
    }
    return 0;
}

ValueRange SurfaceValueRange(const Chart3D& chart)
{
    bool any = false;
    ValueRange r;
    for (int row = 1; row <= chart.rows; ++row)
        for (int column = 1; column <= chart.columns; ++column) {
            const double v = chart.value(row, column);
            if (!any) {
                r.low = r.high = v;
                any = true;
            }
            r.low = std::min(r.low, v);
            r.high = std::max(r.high, v);
        }
    if (r.low == r.high) {
        r.low -= 1;
        r.high += 1;
    }
    return r;
}

StageSurfaceChart::StageSurfaceChart(const Chart3D& source, QWidget* parent)
    : QWidget(parent), header_(new QLabel(Text(source.title), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    header_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(header_);
    if (!StageSurfacesDrawn()) {
        view_ = LinesPerStage(source);
        layout->addWidget(view_, 1);
        return;
    }
    graph_ = new Q3DSurface;
    // A surface row lies along X at one Z: one row per reported time (the Z axis),
    // its points the stages (the X axis).
    auto* rows = new QSurfaceDataArray;
    rows->reserve(source.columns);
    for (int column = 1; column <= source.columns; ++column) {
        auto* line = new QSurfaceDataRow(source.rows);
        for (int row = 1; row <= source.rows; ++row)
            (*line)[row - 1].setPosition(QVector3D(static_cast<float>(row),
                                                   static_cast<float>(source.value(row, column)),
                                                   static_cast<float>(source.hours(column))));
        rows->append(line);
    }
    auto* proxy = new QSurfaceDataProxy;
    proxy->resetArray(rows);
    auto* series = new QSurface3DSeries(proxy);
    series->setDrawMode(QSurface3DSeries::DrawSurfaceAndWireframe);
    series->setFlatShadingEnabled(false);
    series->setName(Text(source.title));
    graph_->addSeries(series);

    auto* stage = new QValue3DAxis;
    stage->setTitle(Text(source.xTitle));
    stage->setTitleVisible(true);
    stage->setRange(1, static_cast<float>(std::max(source.rows, 2)));
    stage->setSegmentCount(std::max(source.rows - 1, 1));
    // The numbers alone: "Stage 1" to "Stage 5" side by side overlap, and the graph then draws only one.
    stage->setLabelFormat(QStringLiteral("%d"));
    auto* time = new QValue3DAxis;
    time->setTitle(Text(source.yTitle));
    time->setTitleVisible(true);
    // The time axis in hours, as the results report them.
    const TimeRange hours = SurfaceTimeRange(source);
    time->setRange(static_cast<float>(hours.first), static_cast<float>(hours.last));
    // Ticks at round hours (0, 2 ... 12 h; 0, 6 ... 48 h), not 2.4, 4.8 or 9.6, 19.2 ...
    if (const int segments = SurfaceTimeSegments(hours); segments > 0)
        time->setSegmentCount(segments);
    time->setLabelFormat(QStringLiteral("%.4g h"));
    auto* value = new QValue3DAxis;
    value->setTitle(Text(source.title));
    value->setTitleVisible(true);
    // The value axis from and to round numbers, a tick at every round step (0, 2, 4 ... not 0.14, 3.61 ...).
    const ValueRange range = SurfaceValueRange(source);
    const double step = RoundTickStep(range.high - range.low);
    const double low = std::floor(range.low / step) * step;
    const double high = std::max(std::ceil(range.high / step) * step, low + step);
    value->setRange(static_cast<float>(low), static_cast<float>(high));
    value->setSegmentCount(std::max(1, static_cast<int>(std::lround((high - low) / step))));
    value->setSubSegmentCount(1);
    value->setLabelFormat(QStringLiteral("%.") + QString::number(TickDecimals(step)) + QStringLiteral("f"));
    // Titles and labels turn towards the camera, so that none reads mirrored from where it looks.
    for (QValue3DAxis* axis : {stage, time, value}) {
        axis->setLabelAutoRotation(90);
        axis->setTitleFixed(false);
    }
    // The graph sets the value axis's title off by the width of its labels, not far
    // enough for labels turned to the camera: it stood among them. Blanks either side
    // widen the labels without moving their figures, so the title clears them.
    value->setLabelFormat(QStringLiteral("   ") + value->labelFormat() + QStringLiteral("   "));
    graph_->setAxisX(stage);
    graph_->setAxisZ(time);
    graph_->setAxisY(value);
    // Seen from above at an angle, stages across and time along; drawn in software
    // as well, so without shadows.
    graph_->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    // The graph scales its labels with the theme font's point size, not with the
    // screen: at the theme's 12 points a window's axis labels are too small to read.
    QFont labels = graph_->activeTheme()->font();
    labels.setPointSizeF(std::max(labels.pointSizeF(), LabelPointSize));
    graph_->activeTheme()->setFont(labels);
    // Labels without their boxes: a box drawn behind every tick label covers an
    // axis title that stands near them.
    graph_->activeTheme()->setLabelBackgroundEnabled(false);
    graph_->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetIsometricRightHigh);
    // The stage and time axes equally long: scaled by their ranges, a few stages
    // beside many hours leave the stage numbers on top of one another.
    graph_->setHorizontalAspectRatio(1.0f);
    // Drawn a little smaller than the view, so that the first and last labels
    // ("0 h", the stage axis's title) are not cut at its edges.
    graph_->scene()->activeCamera()->setZoomLevel(62);
    view_ = QWidget::createWindowContainer(graph_, this);
    view_->setMinimumSize(120, 90);
    view_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(view_, 1);
    graph_->installEventFilter(this);
}

StageSurfaceChart::~StageSurfaceChart() = default;

namespace {

QMdiSubWindow* FrameOf(QWidget* widget)
{
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return frame;
    return nullptr;
}

}  // namespace

void StageSurfaceChart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QMdiSubWindow* frame = graph_ != nullptr ? FrameOf(this) : nullptr)
        if (QMdiArea* area = frame->mdiArea()) {
            KeepNativeFramesStacked(*area);
            QTimer::singleShot(0, area, [area] { RestackNativeFrames(*area); });
        }
}

bool StageSurfaceChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == graph_ && event->type() == QEvent::MouseButtonPress)
        if (QMdiSubWindow* frame = FrameOf(this))
            if (QMdiArea* area = frame->mdiArea()) {
                if (area->activeSubWindow() != frame)
                    area->setActiveSubWindow(frame);
                RestackNativeFrames(*area);
            }
    return QWidget::eventFilter(watched, event);
}

namespace {

// Whether an image holds a drawing: more than one colour across it.
bool Drawn(const QImage& image)
{
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += std::max(1, image.height() / 40))
        for (int x = 0; x < image.width(); x += std::max(1, image.width() / 40))
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

}  // namespace

QImage StageSurfaceChart::picture()
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    header_->render(&painter, header_->pos());
    if (graph_ != nullptr && view_->width() > 0 && view_->height() > 0) {
        const QImage surface = graph_->renderToImage(0, view_->size());
        if (Drawn(surface)) {
            painter.drawImage(view_->pos(), surface);
        } else {
            // A surface that could not be drawn off the screen is said so on the page, not
            // printed as an empty box that looks like a chart of nothing.
            painter.setPen(Qt::black);
            painter.drawText(QRect(view_->pos(), view_->size()), Qt::AlignCenter | Qt::TextWordWrap,
                             QStringLiteral("The 3D surface could not be drawn for printing: this display gives "
                                            "no OpenGL picture of it. Its values are in the results table."));
        }
    } else if (view_ != nullptr) {
        view_->render(&painter, view_->pos());
    }
    return image;
}

QWidget* MakeStageChart(const Chart3D& chart, QWidget* parent) { return new StageSurfaceChart(chart, parent); }

}  // namespace velda::frontend::ui
