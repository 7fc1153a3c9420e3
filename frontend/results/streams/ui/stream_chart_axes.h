#pragma once
// The axes and colours of a stream report's chart: one vertical axis for every
// unit of measure among the series (a flow in m3/d and concentrations in mg/l
// are never read off one scale), set left and right in turn, and a colour of
// its own for every series.

#include <QColor>
#include <QString>

class QChart;
class QLineSeries;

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
// A point added to a series that follows a run: its vertical axis widened to
// take it, and the series reduced for drawing once it holds more than the
// drawing limit (its lowest and highest values of each stretch kept).
void AppendFollowedPoint(QLineSeries& series, double hours, double value, int drawingLimit);

}  // namespace velda::frontend
