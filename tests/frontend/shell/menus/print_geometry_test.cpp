// Where printed pictures land: window images, the flowsheet on one page, tiling.

#include "shell/menus/print_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velda::frontend {
namespace {

TEST(WindowImage, ScaledToThePageWidthLessTheMargins)
{
    // Page 2400 wide, margins 100 and 50, a window of 800 by 400 pixels.
    const PrintRect r = WindowImageRect(100, 50, 2400, 800, 400);
    EXPECT_DOUBLE_EQ(r.left, 100);
    EXPECT_DOUBLE_EQ(r.top, 50);
    EXPECT_DOUBLE_EQ(r.width, 2200);
    EXPECT_DOUBLE_EQ(r.height, 0.5 * (2200 - 100));
    // Without margins the image keeps its shape.
    const PrintRect full = WindowImageRect(0, 0, 1000, 640, 480);
    EXPECT_DOUBLE_EQ(full.height, 750);
    EXPECT_DOUBLE_EQ(WindowImageRect(0, 0, 1000, 0, 480).height, 0);
}

FlowsheetDrawing Drawing(double width, double height)
{
    FlowsheetDrawing d;
    d.icons.push_back({0, 0, width, height, true});
    return d;
}

TEST(FlowsheetPrint, OrientationFollowsTheDrawingsShape)
{
    EXPECT_TRUE(FlowsheetPrintsLandscape(FlowsheetBox(Drawing(800, 400)), 2000, 3000));
    EXPECT_FALSE(FlowsheetPrintsLandscape(FlowsheetBox(Drawing(400, 800)), 2000, 3000));
    // An empty drawing takes the page's own shape.
    const DrawingBox empty = FlowsheetBox({});
    EXPECT_EQ(empty.right, 0);
    EXPECT_FALSE(FlowsheetPrintsLandscape(empty, 2000, 3000));
    EXPECT_TRUE(FlowsheetPrintsLandscape(empty, 3000, 2000));
    const FlowsheetPrintLayout nothing = LayoutFlowsheetPrint({}, empty, 3000, 2000, 0);
    EXPECT_TRUE(nothing.icons.empty() && nothing.segments.empty() && nothing.labels.empty());
}

TEST(FlowsheetPrint, LineWidthsGrowWithTheRootOfTheScale)
{
    EXPECT_EQ(PrintedLineWidth(2, 4), 4);
    EXPECT_EQ(PrintedLineWidth(2, 2.25), 3);
    EXPECT_EQ(PrintedLineWidth(1, 1), 1);
}

TEST(FlowsheetPrint, VisibleElementsAreFittedAndShiftedToTheCorner)
{
    FlowsheetDrawing d;
    d.icons.push_back({100, 50, 32, 32, true});
    d.icons.push_back({5000, 5000, 32, 32, false});  // a deleted unit: hidden, not printed
    d.segments.push_back({132, 66, 400, 250, 2, 2, true});
    d.labels.push_back({"Legend", 300, 250, 100, 50, true});
    const DrawingBox box = FlowsheetBox(d);
    EXPECT_DOUBLE_EQ(box.left, 100);
    EXPECT_DOUBLE_EQ(box.top, 50);
    EXPECT_DOUBLE_EQ(box.right, 400);
    EXPECT_DOUBLE_EQ(box.bottom, 300);
    EXPECT_TRUE(FlowsheetPrintsLandscape(box, 2000, 3000));

    // Landscape page 3200 by 2100, printing from y0 = 0: s = min(3200/400, 2100/300) = 7.
    const FlowsheetPrintLayout layout = LayoutFlowsheetPrint(d, box, 3200, 2100, 0);
    EXPECT_DOUBLE_EQ(layout.scale, 7);
    ASSERT_EQ(layout.icons.size(), 1u);
    EXPECT_EQ(layout.icons[0].index, 0u);
    EXPECT_DOUBLE_EQ(layout.icons[0].rect.left, 0);
    EXPECT_DOUBLE_EQ(layout.icons[0].rect.top, 0);
    EXPECT_DOUBLE_EQ(layout.icons[0].rect.width, 224);
    ASSERT_EQ(layout.segments.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.segments[0].x1, 32 * 7);
    EXPECT_DOUBLE_EQ(layout.segments[0].y2, 200 * 7);
    EXPECT_EQ(layout.segments[0].width, 5);     // 2 x sqrt(7) = 5.29
    EXPECT_EQ(layout.segments[0].penStyle, 1);  // dash
    ASSERT_EQ(layout.labels.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.labels[0].x, 200 * 7);
    EXPECT_DOUBLE_EQ(layout.labels[0].y, 200 * 7);

    // Printing further down the page shrinks the drawing to what is left and shifts it.
    const FlowsheetPrintLayout lower = LayoutFlowsheetPrint(d, box, 3200, 2100, 600);
    EXPECT_DOUBLE_EQ(lower.scale, 5);
    EXPECT_DOUBLE_EQ(lower.icons[0].rect.top, 600);
}

TEST(Tiling, HorizontalStacksVerticalSetsSideBySide)
{
    const auto h = TileRects(2, 800, 601, true);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_DOUBLE_EQ(h[0].width, 800);
    EXPECT_DOUBLE_EQ(h[0].height, 300);
    EXPECT_DOUBLE_EQ(h[1].top, 300);
    EXPECT_DOUBLE_EQ(h[1].height, 301);  // the windows fill the area
    const auto v = TileRects(3, 900, 600, false);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_DOUBLE_EQ(v[2].left, 600);
    EXPECT_DOUBLE_EQ(v[2].width, 300);
    EXPECT_DOUBLE_EQ(v[2].height, 600);
    EXPECT_TRUE(TileRects(0, 800, 600, true).empty());
}

// A printed grid keeps every column whole: each page repeats the first column,
// the others are each printed once per rows, on as many pages as the width
// needs, and a page's columns fit its width, shrunk where one alone would not.
TEST(GridPrint, EveryColumnIsPrintedWholeOnAPageOfItsRows)
{
    struct Case {
        const char* what;
        std::vector<double> widths;
        int rows;
        double page;
        int rowsPerPage;
        std::vector<std::vector<int>> bands;  // the columns of the pages of one set of rows
        std::vector<double> scales;
    };
    const std::vector<Case> cases = {
        {"all fit", {50, 50, 50}, 3, 1000, 10, {{0, 1, 2}}, {1}},
        {"a page exactly full, then one more", {100, 300, 300, 300}, 10, 700, 4, {{0, 1, 2}, {0, 3}}, {1, 1}},
        {"a column wider than the page alone", {100, 2000, 50}, 2, 1000, 10, {{0, 1}, {0, 2}}, {1000.0 / 2100, 1}},
        {"the naming column itself too wide", {1500, 10}, 1, 1000, 10, {{0, 1}}, {1000.0 / 1510}},
        {"one column", {500}, 2, 1000, 10, {{0}}, {1}},
        {"no columns", {}, 0, 1000, 10, {{}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<GridPrintPage> pages = LayoutGridPrint(c.widths, c.rows, c.page, c.rowsPerPage);
        const std::size_t bands = c.bands.size();
        const int chunks = std::max(1, (c.rows + c.rowsPerPage - 1) / c.rowsPerPage);
        ASSERT_EQ(pages.size(), bands * static_cast<std::size_t>(chunks));
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const int chunk = static_cast<int>(p / bands);
            EXPECT_EQ(pages[p].columns, c.bands[p % bands]) << "page " << p;
            EXPECT_NEAR(pages[p].scale, c.scales[p % bands], 1e-12) << "page " << p;
            EXPECT_EQ(pages[p].firstRow, chunk * c.rowsPerPage);
            EXPECT_EQ(pages[p].endRow, std::min(c.rows, (chunk + 1) * c.rowsPerPage));
            double width = 0;
            for (int column : pages[p].columns)
                width += c.widths[static_cast<std::size_t>(column)];
            EXPECT_LE(width * pages[p].scale, c.page * (1 + 1e-12)) << "page " << p;
        }
    }
    // Seven statistics beside their labels on a page that holds the labels and five:
    // the last two go on a second page, none is cut or dropped.
    const std::vector<double> statistics{250, 150, 150, 250, 160, 150, 150, 150};
    const std::vector<GridPrintPage> sheets = LayoutGridPrint(statistics, 6, 1000, 40);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].columns, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(sheets[1].columns, (std::vector<int>{0, 5, 6, 7}));
}

// A printed report leaves out a page that would show its rows' names and nothing
// else: rows 0 to 3 hold values in column 1 only, rows 4 to 7 in column 2 only, and a
// page of two rows by one value column each. A grid of no values keeps its pages.
TEST(GridPrint, APageOfRowNamesAloneIsLeftOut)
{
    const std::vector<GridPrintPage> pages = LayoutGridPrint({100, 600, 600}, 8, 700, 2);
    ASSERT_EQ(pages.size(), 8u);
    const auto valueAt = [](int row, int column) { return column == (row < 4 ? 1 : 2); };
    const std::vector<GridPrintPage> kept = PagesWithValues(pages, valueAt);
    ASSERT_EQ(kept.size(), 4u);
    for (const GridPrintPage& page : kept) {
        ASSERT_EQ(page.columns.size(), 2u);
        EXPECT_EQ(page.columns[1], page.firstRow < 4 ? 1 : 2) << "rows from " << page.firstRow;
    }
    EXPECT_EQ(PagesWithValues(pages, [](int, int) { return false; }).size(), pages.size());
    // The first column's names are no values.
    EXPECT_EQ(PagesWithValues(pages, [](int, int column) { return column == 0; }).size(), pages.size());
}

}  // namespace
}  // namespace velda::frontend
