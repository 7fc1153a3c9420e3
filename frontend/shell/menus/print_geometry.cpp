/*
 * Works out where things land on a printed page; it does arithmetic only and draws nothing. For
 * the flowsheet, the box around the visible elements comes first, then the orientation, and then
 * the layout, which needs the page size as it is after the orientation was set. For a grid, the
 * columns are grouped into bands and the rows into blocks, and the resulting pages can then be
 * filtered to those that hold values. The functions share no state.
 */
#include "shell/menus/print_geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velda::frontend {

PrintRect WindowImageRect(double left, double top, double pageWidth, double imageWidth, double imageHeight)
{
    PrintRect rect;
    rect.left = left;
    rect.top = top;
    rect.width = pageWidth - 2 * left;
    // With left 100, top 50, a page 1000 wide and an image of 400 by 200, the width is 800 and the
    // height 0.5 * (800 - 100) = 350. An image without width gets height 0 instead of a division
    // by zero.
    rect.height = imageWidth > 0 ? (imageHeight / imageWidth) * (rect.width - 2 * top) : 0;
    return rect;
}

DrawingBox FlowsheetBox(const FlowsheetDrawing& drawing)
{
    // Right and bottom start at 0, so they never go negative, even when all elements lie left of
    // or above the origin.
    DrawingBox box;
    auto extend = [&box](double l, double t, double r, double b) {
        box.left = std::min(box.left, l);
        box.top = std::min(box.top, t);
        box.right = std::max(box.right, r);
        box.bottom = std::max(box.bottom, b);
    };
    for (const DrawnIcon& i : drawing.icons)
        if (i.visible)
            extend(i.left, i.top, i.left + i.width, i.top + i.height);
    // A segment may run in either direction, so its ends are sorted before they extend the box.
    for (const DrawnSegment& s : drawing.segments)
        if (s.visible)
            extend(std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2));
    for (const DrawnLabel& l : drawing.labels)
        if (l.visible)
            extend(l.left, l.top, l.left + l.width, l.top + l.height);
    return box;
}

bool FlowsheetPrintsLandscape(const DrawingBox& box, double pageWidth, double pageHeight)
{
    // A right or bottom of 0 stands for an empty drawing and is replaced by the page's size. Equal
    // sides give portrait.
    const double right = box.right == 0 ? pageWidth : box.right;
    const double bottom = box.bottom == 0 ? pageHeight : box.bottom;
    return right > bottom;
}

int PrintedLineWidth(double borderWidth, double scale)
{
    // nearbyint follows the current rounding mode, by default halves to even: width 1 at scale
    // 6.25 gives 2.5 and so 2. Thin lines at a small scale can come out as 0.
    return static_cast<int>(std::nearbyint(borderWidth * std::sqrt(scale)));
}

FlowsheetPrintLayout LayoutFlowsheetPrint(const FlowsheetDrawing& drawing, const DrawingBox& box, double pageWidth,
                                          double pageHeight, double y0)
{
    // The same substitution as in FlowsheetPrintsLandscape; it also keeps the divisions below from
    // dividing by 0. The box's left of 1E30 does no harm then, as no visible element is left to
    // use it.
    const double right = box.right == 0 ? pageWidth : box.right;
    const double bottom = box.bottom == 0 ? pageHeight : box.bottom;
    FlowsheetPrintLayout layout;
    // The smaller ratio makes both directions fit. On a page of 1000 by 800 with y0 100, a box
    // reaching to 500 and 350 gives min(2, 2) = 2; its top left corner then lands at (0, 100).
    layout.scale = std::min(pageWidth / right, (pageHeight - y0) / bottom);
    const double s = layout.scale;
    // The index stored is the position in the drawing, not among the visible icons, so the caller
    // can find the source element again.
    for (std::size_t i = 0; i < drawing.icons.size(); ++i) {
        const DrawnIcon& icon = drawing.icons[i];
        if (icon.visible)
            layout.icons.push_back(
                {i, {(icon.left - box.left) * s, y0 + (icon.top - box.top) * s, icon.width * s, icon.height * s}});
    }
    for (std::size_t i = 0; i < drawing.segments.size(); ++i) {
        const DrawnSegment& seg = drawing.segments[i];
        if (!seg.visible)
            continue;
        // Border styles count from 1 and pen styles from 0; the clamp turns 0 into 0 and 7 into 4.
        layout.segments.push_back({i, (seg.x1 - box.left) * s, (seg.y1 - box.top) * s + y0, (seg.x2 - box.left) * s,
                                   (seg.y2 - box.top) * s + y0, PrintedLineWidth(seg.borderWidth, s),
                                   std::clamp(seg.borderStyle - 1, 0, 4)});
    }
    for (std::size_t i = 0; i < drawing.labels.size(); ++i) {
        const DrawnLabel& label = drawing.labels[i];
        if (label.visible)
            layout.labels.push_back({i, (label.left - box.left) * s, (label.top - box.top) * s + y0});
    }
    return layout;
}

std::vector<PrintRect> TileRects(int count, double width, double height, bool horizontal)
{
    std::vector<PrintRect> rects;
    if (count <= 0)
        return rects;
    for (int i = 0; i < count; ++i) {
        if (horizontal) {
            const double h = height / count;
            // Both edges are floored and the height is their difference, so neighbours meet
            // without gap or overlap: 4 tiles in a height of 10 start at 0, 2, 5 and 7 and are 2,
            // 3, 2 and 3 high.
            rects.push_back({0, std::floor(i * h), width, std::floor((i + 1) * h) - std::floor(i * h)});
        } else {
            const double w = width / count;
            rects.push_back({std::floor(i * w), 0, std::floor((i + 1) * w) - std::floor(i * w), height});
        }
    }
    return rects;
}

std::vector<GridPrintPage> LayoutGridPrint(const std::vector<double>& columnWidths, int rows, double pageWidth,
                                           int rowsPerPage)
{
    const int columns = static_cast<int>(columnWidths.size());
    const auto width = [&columnWidths](int c) { return std::max(columnWidths[static_cast<std::size_t>(c)], 0.0); };
    // The bands of columns, each as wide as the page allows; the first column heads every band.
    struct Band {
        std::vector<int> columns;
        double width = 0;
    };
    std::vector<Band> bands;
    const double key = columns > 0 ? width(0) : 0;
    if (columns <= 1) {
        bands.push_back({columns == 1 ? std::vector<int>{0} : std::vector<int>{}, key});
    } else {
        for (int c = 1; c < columns; ++c) {
            // With widths 20, 50, 40, 30 and a page of 100, column 2 would make 110 and opens a
            // new band, giving {0, 1} and {0, 2, 3}. A new band takes its column at once, however
            // wide; the scale below makes it fit.
            if (bands.empty() || (bands.back().columns.size() > 1 && bands.back().width + width(c) > pageWidth))
                bands.push_back({{0}, key});
            bands.back().columns.push_back(c);
            bands.back().width += width(c);
        }
    }
    // At least one row a page, or the loop below would never advance.
    const int perPage = std::max(rowsPerPage, 1);
    std::vector<GridPrintPage> pages;
    int first = 0;
    // Runs once even without rows, so an empty grid still gets its heading pages.
    do {
        const int end = std::min(rows, first + perPage);
        for (const Band& band : bands) {
            const double scale = band.width > pageWidth && band.width > 0 ? pageWidth / band.width : 1.0;
            pages.push_back({band.columns, first, end, scale});
        }
        first = end;
    } while (first < rows);
    return pages;
}

std::vector<GridPrintPage> PagesWithValues(const std::vector<GridPrintPage>& pages,
                                           const std::function<bool(int row, int column)>& valueAt)
{
    const auto holds = [&valueAt](const GridPrintPage& page) {
        for (int r = page.firstRow; r < page.endRow; ++r)
            for (int c : page.columns)
                if (c > 0 && valueAt(r, c))
                    return true;
        return false;
    };
    std::vector<GridPrintPage> kept;
    std::copy_if(pages.begin(), pages.end(), std::back_inserter(kept), holds);
    // If no page holds a value, all are kept, so the print is never empty because of the filter.
    return kept.empty() ? pages : kept;
}

}  // namespace velda::frontend
