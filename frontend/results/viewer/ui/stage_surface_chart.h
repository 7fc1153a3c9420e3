#pragma once
// The chart of one determinand of a staged unit: its value over stage and
// reported time drawn as a surface, turned with the right mouse button and
// zoomed with the wheel (Qt Data Visualization). The surface needs an OpenGL
// context; where the platform gives none (the offscreen platform) the chart
// falls back to a line per stage over the reported times.

#include "units/framework/results_document.h"
#include "shell/ui/self_drawn_picture.h"

#include <QWidget>

class QLabel;
QT_BEGIN_NAMESPACE
class Q3DSurface;
QT_END_NAMESPACE

namespace velda::frontend::ui {

// True when this platform can draw the surface; asked once.
bool StageSurfacesDrawn();

// The value axis covers every value; a flat or empty chart still gets a readable range.
struct ValueRange {
    double low = 0;
    double high = 1;
};
ValueRange SurfaceValueRange(const Chart3D& chart);

// The time axis runs from the first column's elapsed hours to the last's.
struct TimeRange {
    double first = 0;
    double last = 1;
};
TimeRange SurfaceTimeRange(const Chart3D& chart);
// The segments of the time axis, each a round number of hours (a quarter, a
// half, 1, 2, 3, 4, 6, 8, 12 h, a day, several days or a week) that divides the
// range, at most ten; 0 when no such step fits (the graph then picks its own).
int SurfaceTimeSegments(const TimeRange& hours);

class StageSurfaceChart : public QWidget, public SelfDrawnPicture {
    Q_OBJECT
public:
    explicit StageSurfaceChart(const Chart3D& chart, QWidget* parent = nullptr);
    ~StageSurfaceChart() override;

    // The surface (or the fallback's chart) with the header above it.
    QImage picture() override;
    bool drawsSurface() const noexcept { return graph_ != nullptr; }
    // The surface, for a look at its axes and data; null in the fallback.
    Q3DSurface* graph() const noexcept { return graph_; }

protected:
    // The surface's window sits in its frame as a window of its own: once shown, the
    // area's frames are stacked as the area shows them (window_helpers.h).
    void showEvent(QShowEvent* event) override;
    // A press on the surface brings its window to the front, as a press on any chart does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* header_;
    QWidget* view_ = nullptr;      // the surface's window container or the fallback's chart view
    Q3DSurface* graph_ = nullptr;  // owned by its container
};

// The chart widget of one determinand: a surface where it can be drawn, else the lines.
QWidget* MakeStageChart(const Chart3D& chart, QWidget* parent = nullptr);

}  // namespace velda::frontend::ui
