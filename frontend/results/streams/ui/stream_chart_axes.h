#pragma once
// The axes and colours of a stream report's chart: one vertical axis for every
// unit of measure among the series (a flow in m3/d and concentrations in mg/l
// are never read off one scale), set left and right in turn, and a colour of
// its own for every series.

#include <QColor>
#include <QString>

class QChart;
class QLineSeries;
class QValueAxis;

namespace velda::frontend {

// The unit of measure of a series label: the text of its last parentheses
// ("Ammonia (mg/l)" gives "mg/l"), empty when it has none.
QString UnitOfMeasure(const QString& label);
// The colour of the series at a position: twelve that differ at a glance, then again.
QColor SeriesColour(int position);
// Attaches the series to the chart's vertical axis of its unit of measure (made
// when the chart has none yet, titled by the unit) and to the horizontal axis.
void AttachToUnitAxis(QChart& chart, QLineSeries& series);
// Every vertical axis to the range of the points of its own series: from 0 (or
// below) to 5 per cent above the highest.
void FitVerticalAxes(QChart& chart);
// The round step (1, 2 or 5 times a power of ten) that cuts a span into about
// that many parts; 1 for a span that is not positive.
double RoundTickStep(double span, int parts = 5);
// The decimals a label needs to show the multiples of that step (0 for 1 and above, 1 for 0.5, 2 for 0.05).
int TickDecimals(double step);
// The axis's ticks at the multiples of its round step within its range (0, 200,
// 400 rather than 0, 347.8, 695.5), labelled with the decimals the step needs.
void RoundTicks(QValueAxis& axis);
// A point added to a series that follows a run: its vertical axis widened to
// take it, and the series reduced for drawing once it holds more than the
// drawing limit (its lowest and highest values of each stretch kept).
void AppendFollowedPoint(QLineSeries& series, double hours, double value, int drawingLimit);

}  // namespace velda::frontend
