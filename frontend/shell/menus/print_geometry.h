#pragma once
// Where printed pictures land on the page: a window's captured image scaled to
// the page width, and the flowsheet drawing fitted onto one page. Page units
// are the printer's device pixels; the flowsheet's are its drawing's pixels.

#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {

struct PrintRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// A window image of imageWidth by imageHeight pixels, printed at (left, top):
// its width the page width less twice the left margin, its height the image's
// aspect ratio times that width less twice the top margin.
PrintRect WindowImageRect(double left, double top, double pageWidth, double imageWidth, double imageHeight);

// What the flowsheet window draws, as printing reads it (deleted units and
// links are hidden, not removed).
struct DrawnIcon {
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
};
struct DrawnSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double borderWidth = 1;
    int borderStyle = 1;  // 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot
    bool visible = true;
};
struct DrawnLabel {
    std::string caption;
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
};
struct FlowsheetDrawing {
    std::vector<DrawnIcon> icons;
    std::vector<DrawnSegment> segments;
    std::vector<DrawnLabel> labels;
};

// The box around the visible elements; left and top stay at 1E30, right and
// bottom at 0 when nothing is visible.
struct DrawingBox {
    double left = 1e30;
    double top = 1e30;
    double right = 0;
    double bottom = 0;
};
DrawingBox FlowsheetBox(const FlowsheetDrawing& drawing);

// Landscape when the drawing is wider than high; an empty drawing takes the
// page's own shape.
bool FlowsheetPrintsLandscape(const DrawingBox& box, double pageWidth, double pageHeight);

struct PlacedIcon {
    std::size_t index = 0;
    PrintRect rect;
};
struct PlacedSegment {
    std::size_t index = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 1;
    int penStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
};
struct PlacedLabel {
    std::size_t index = 0;
    double x = 0, y = 0;
};
struct FlowsheetPrintLayout {
    double scale = 1;
    std::vector<PlacedIcon> icons;
    std::vector<PlacedSegment> segments;
    std::vector<PlacedLabel> labels;
};

// The drawing fitted as if it started at (0, 0), then shifted to the page's
// left edge and to y0; the page is the one after its orientation was set.
FlowsheetPrintLayout LayoutFlowsheetPrint(const FlowsheetDrawing& drawing, const DrawingBox& box, double pageWidth,
                                          double pageHeight, double y0);

// A printed line width: the border width times the square root of the scale,
// to the nearest whole number.
int PrintedLineWidth(double borderWidth, double scale);

// The pages of a printed grid, so that no column is cut at the page's edge or
// left out: the columns that do not fit beside one another go on further
// pages, each of which repeats the first column, the one that names the rows
// (a time, a statistic); a column too wide for a page by itself is printed
// smaller, never cut. The rows that one page holds are printed across all
// their pages before the next rows: the pages of the same rows follow one
// another and can be laid side by side.
struct GridPrintPage {
    std::vector<int> columns;  // the grid's columns on this page, left to right
    int firstRow = 0;          // the rows firstRow to endRow - 1, below the heading row
    int endRow = 0;
    double scale = 1;  // below 1 where the page's columns are printed smaller to fit
};
// columnWidths in the unit of pageWidth; rowsPerPage how many rows a page holds
// below its heading row (at least one is printed on each page).
std::vector<GridPrintPage> LayoutGridPrint(const std::vector<double>& columnWidths, int rows, double pageWidth,
                                           int rowsPerPage);

// The pages that hold a value beside the names of their rows (a cell of a column
// other than the first, of a row that is no section title, that valueAt says has
// text); a page of row names alone is dropped. All stay when none holds a value.
std::vector<GridPrintPage> PagesWithValues(const std::vector<GridPrintPage>& pages,
                                           const std::function<bool(int row, int column)>& valueAt);

// Tiling of document windows inside an area: horizontally, one above another
// across the whole width; vertically, side by side over the whole height.
std::vector<PrintRect> TileRects(int count, double width, double height, bool horizontal);

}  // namespace velda::frontend
