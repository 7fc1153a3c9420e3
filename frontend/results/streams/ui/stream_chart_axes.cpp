/*
 * Gives the lines of a chart one vertical axis per unit of measure and keeps those axes at
 * readable ranges and tick steps. AttachToUnitAxis takes the unit from the series name and finds
 * or adds the axis marked with it. After that, FitVerticalAxes sets ranges from the points of
 * complete lines, while AppendFollowedPoint widens them as single points arrive. Both finish with
 * RoundTicks, which needs the new range to be set already.
 */
#include "results/streams/ui/stream_chart_axes.h"

#include "results/streams/stream_report.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

namespace velda::frontend {

// Takes the last pair of brackets: "BOD (total) (mg/l)" gives "mg/l". A label without brackets
// gives an empty unit, and such series share an axis too.
QString UnitOfMeasure(const QString& label)
{
    const qsizetype close = label.lastIndexOf(QLatin1Char(')'));
    if (close < 0)
        return {};
    const qsizetype open = label.lastIndexOf(QLatin1Char('('), close);
    return open < 0 ? QString() : label.mid(open + 1, close - open - 1).trimmed();
}

QColor SeriesColour(int position)
{
    static const std::array<QRgb, 12> colours = {0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b,
                                                 0xe377c2, 0x17becf, 0x7f7f7f, 0xbcbd22, 0x000080, 0x006400};
    // Negative positions take the first colour, and position 12 starts again from it.
    return QColor(colours[static_cast<std::size_t>(std::max(position, 0)) % colours.size()]);
}

// The series must already be in the chart, as Qt attaches an axis only when both belong to the
// same chart. The horizontal axis should be there as well, or the series is left without one.
void AttachToUnitAxis(QChart& chart, QLineSeries& series)
{
    const QString unit = UnitOfMeasure(series.name());
    QValueAxis* axis = nullptr;
    const QList<QAbstractAxis*> vertical = chart.axes(Qt::Vertical);
    for (QAbstractAxis* a : vertical)
        if (a->property("unitOfMeasure").toString() == unit)
            axis = qobject_cast<QValueAxis*>(a);
    if (axis == nullptr) {
        axis = new QValueAxis();
        axis->setProperty("unitOfMeasure", unit);
        axis->setTitleText(unit);
        // The count is from before this axis is added, so the first goes left, the second right
        // and the third left again. The chart takes ownership of the axis.
        chart.addAxis(axis, vertical.size() % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    series.attachAxis(axis);
    if (QAbstractAxis* x = chart.axes(Qt::Horizontal).value(0))
        series.attachAxis(x);
}

double RoundTickStep(double span, int parts)
{
    if (!(span > 0) || !std::isfinite(span) || parts < 1)
        return 1;
    // Scales the rough step to between 1 and 10 and picks 1, 2, 5 or 10. A span of 130 in 5 parts
    // gives 26, scaled 2.6, so the step is 20; the number of parts is therefore approximate.
    const double rough = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double scaled = rough / power;
    const double step = scaled < 1.5 ? 1 : scaled < 3.5 ? 2 : scaled < 7.5 ? 5 : 10;
    return step * power;
}

int TickDecimals(double step)
{
    // A step of 0.5 needs 1 decimal and 0.02 needs 2. The small subtraction keeps a rounding error
    // in the logarithm from giving 0.1 a second decimal.
    return step >= 1 || !(step > 0) ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

void RoundTicks(QValueAxis& axis)
{
    const double step = RoundTickStep(axis.max() - axis.min());
    axis.setTickType(QValueAxis::TicksDynamic);
    // Anchored at 0, the ticks fall on multiples of the step wherever the range begins.
    axis.setTickAnchor(0);
    axis.setTickInterval(step);
    axis.setLabelFormat(QStringLiteral("%.") + QString::number(TickDecimals(step)) + QStringLiteral("f"));
}

void FitVerticalAxes(QChart& chart)
{
    for (QAbstractAxis* a : chart.axes(Qt::Vertical)) {
        auto* axis = qobject_cast<QValueAxis*>(a);
        if (axis == nullptr)
            continue;
        double low = 0, high = 0;
        bool any = false;
        for (QAbstractSeries* s : chart.series()) {
            auto* line = qobject_cast<QLineSeries*>(s);
            if (line == nullptr || !line->attachedAxes().contains(axis))
                continue;
            for (const QPointF& p : line->points()) {
                if (!std::isfinite(p.y()))
                    continue;
                low = any ? std::min(low, p.y()) : p.y();
                high = any ? std::max(high, p.y()) : p.y();
                any = true;
            }
        }
        // A flat line at 3 gets the range 0 to 4.2, and an axis without points 0 to 1.05.
        if (!any || high <= low)
            high = low + 1;
        // The margin is added only above zero: a highest value of -2 times 1.05 would be -2.1 and
        // cut off the top of the line.
        axis->setRange(std::min(0.0, low), high > 0 ? high * 1.05 : high);
        RoundTicks(*axis);
    }
}

void AppendFollowedPoint(QLineSeries& series, double hours, double value, int drawingLimit)
{
    // A value the stream has not (the temperature of no water) is left out of the line.
    if (!std::isfinite(value))
        return;
    series.append(hours, value);
    if (drawingLimit > 0 && series.count() > drawingLimit) {
        std::vector<double> x, y, drawnX, drawnY;
        for (const QPointF& p : series.points()) {
            x.push_back(p.x());
            y.push_back(p.y());
        }
        ReduceForDrawing(x, y, static_cast<std::size_t>(drawingLimit / 2), drawnX, drawnY);
        QList<QPointF> points;
        for (std::size_t i = 0; i < drawnX.size(); ++i)
            points.append(QPointF(drawnX[i], drawnY[i]));
        // Swaps the thinned points in at one go, so the chart does not redraw for each of them.
        series.replace(points);
    }
    if (!std::isfinite(value))
        return;
    for (QAbstractAxis* a : series.attachedAxes()) {
        auto* axis = qobject_cast<QValueAxis*>(a);
        if (axis == nullptr || axis->orientation() != Qt::Vertical)
            continue;
        // The axis keeps the lowest and highest values it has been given.
        const bool any = axis->property("anyValue").toBool();
        // The extremes are kept on the axis rather than read from the points, so thinning a line
        // cannot shrink the range, and series sharing the axis widen it together.
        const double low = any ? std::min(axis->property("lowValue").toDouble(), value) : value;
        const double high = any ? std::max(axis->property("highValue").toDouble(), value) : value;
        axis->setProperty("anyValue", true);
        axis->setProperty("lowValue", low);
        axis->setProperty("highValue", high);
        const double top = high > low ? high : low + 1;
        axis->setRange(std::min(0.0, low), top > 0 ? top * 1.05 : top);
        RoundTicks(*axis);
    }
}

}  // namespace velda::frontend
