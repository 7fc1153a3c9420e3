#include "results/viewer/results_window_layout.h"

#include <algorithm>

namespace velda::frontend {

int StatisticsHeight(const std::vector<int>& rowHeights, int pixel, int extra)
{
    int s = pixel;
    for (int h : rowHeights)
        s += h + pixel;
    // rowHeights holds row 0 (the headings) too: the last row is its size less one.
    if (static_cast<int>(rowHeights.size()) - 1 >= 6)
        s += extra;
    return s;
}

GraphLayoutPlan PlanGraphLayout(const GraphLayoutInput& input)
{
    GraphLayoutPlan plan;
    const int view = input.view;
    if (view < 1 || view > 5)
        return plan;
    plan.icon = view == 1 || view == 4 ? GraphIcon::Chart : GraphIcon::Grid;
    if (input.minimised)
        return plan;
    plan.arranged = true;
    const int s = std::max(input.statisticsHeight, 0);
    int h = std::max(input.innerHeight, 0);
    // Under the chart the statistics never take more than the chart's half.
    int need = view == 3 ? s : view >= 4 ? s + std::max(input.upperRoom, 0) : 0;
    if (view == 4)
        need = std::max(need, 2 * s);
    if (!input.maximised && h < need) {
        int grown = input.outerHeight - h + need;
        if (input.greatestOuterHeight > 0)
            grown = std::min(grown, input.greatestOuterHeight);
        if (grown > input.outerHeight) {
            plan.growTo = grown;
            h += grown - input.outerHeight;
        }
    }
    // Views 4 and 5: the upper control over the statistics.
    int upper = h - s;
    int lower = s;
    if (view >= 4 && h < need) {
        upper = std::max(h - s, h / 2);
        lower = h - upper;
    }
    // A chart squeezed over a long statistics grid is a blot: it keeps half the
    // room or more, and the statistics scroll under it.
    if (view == 4 && upper < h - h / 2) {
        upper = h - h / 2;
        lower = h - upper;
    }
    switch (view) {
    case 1:
        plan.chart = true;
        plan.chartHeight = h;
        break;
    case 2:
        plan.results = true;
        plan.resultsHeight = h;
        break;
    case 3:
        plan.statistics = true;
        plan.statisticsHeight = h;
        break;
    case 4:
        plan.chart = plan.statistics = true;
        plan.chartHeight = upper;
        plan.statisticsHeight = lower;
        break;
    default:
        plan.results = plan.statistics = true;
        plan.resultsHeight = upper;
        plan.statisticsHeight = lower;
        break;
    }
    return plan;
}

}  // namespace velda::frontend
