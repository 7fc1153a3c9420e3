#pragma once
// How a results window shares its room among the chart, the time-series grid
// and the statistics grid for its view, without a window: which are shown, the
// height each gets, whether the window must grow first, and its icon. Sizes
// are in any one unit (twips or pixels) as long as all inputs share it.

#include <vector>

namespace velda::frontend {

enum class GraphIcon { Chart, Grid };

struct GraphLayoutInput {
    int view = 0;
    bool minimised = false;
    bool maximised = false;
    int innerHeight = 0;  // the room under the menu bar
    int outerHeight = 0;  // the window with its frame and menu bar
    // The tallest the window may grow to (its area's height); 0 for no limit.
    int greatestOuterHeight = 0;
    int statisticsHeight = 0;  // S, from StatisticsHeight
    // The least room the upper control (chart or time-series grid) of views 4
    // and 5 should keep before the window grows for it.
    int upperRoom = 0;
};

struct GraphLayoutPlan {
    bool arranged = false;  // false: a minimised window (icon only) or a view outside 1 to 5
    GraphIcon icon = GraphIcon::Chart;
    int growTo = 0;  // the outer height the window grows to first; 0 when it does not grow
    bool chart = false;
    bool results = false;
    bool statistics = false;
    int chartHeight = 0;
    int resultsHeight = 0;
    int statisticsHeight = 0;
};

// S: one pixel plus, over the heading row and every data row, the row's
// height and one pixel; a grid of six data rows or more gets the extra room
// (200 twips) of a scroll bar.
int StatisticsHeight(const std::vector<int>& rowHeights, int pixel, int extra);

// Views: 1 the chart, 2 the time series, 3 the statistics, 4 the chart above
// the statistics, 5 the time series above the statistics. A window in its
// normal state too low for what the view shows grows (views 3 to 5) as far
// as its area allows; a window that still has too little room (maximised, or
// at its area's height) shares it, so that no control ever gets a negative
// height: the statistics keep S while the upper control has half the room or
// more, else the two have half each. Under the chart (view 4) the statistics
// never take more than half the room, however many rows they hold: they scroll.
GraphLayoutPlan PlanGraphLayout(const GraphLayoutInput& input);

}  // namespace velda::frontend
