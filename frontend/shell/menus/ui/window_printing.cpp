/*
 * Puts window pictures, grids and flowsheets on paper. A window is captured and scaled into a
 * rectangle; a grid is measured in the printer's font, divided into sheets and drawn sheet by
 * sheet; a flowsheet is laid out for a page size and painted as icons, then lines, then labels.
 * PrintFlowsheet passes the printer's page to PaintFlowsheet, so paper and other devices share one
 * drawing routine. The page orientation has to be settled before any of the painting.
 */
#include "shell/menus/ui/window_printing.h"

#include "shell/ui/self_drawn_picture.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace velda::frontend::ui {

namespace {

// The printable area in device pixels. Callers use its size alone and paint from (0, 0).
QRectF PageRect(QPrinter& printer) { return printer.pageLayout().paintRectPixels(printer.resolution()); }

// Gives a null pixmap when there is no window, which the callers turn into false.
QPixmap Capture(QWidget* window)
{
    if (window == nullptr)
        return {};
    // A document window inside the main window is captured with its frame.
    QWidget* framed = window->parentWidget() != nullptr && window->parentWidget()->inherits("QMdiSubWindow")
                          ? window->parentWidget()
                          : window;
    return GrabWithSelfDrawn(framed);
}

void DrawImage(QPainter& painter, const QPixmap& image, const PrintRect& r)
{
    painter.drawPixmap(QRectF(r.left, r.top, r.width, r.height), image, QRectF(image.rect()));
}

}  // namespace

bool PrintWindowImage(QPainter& painter, QPrinter& /*printer*/, double left, double top, double pageWidth,
                      QWidget* window)
{
    const QPixmap image = Capture(window);
    if (image.isNull() || image.width() == 0)
        return false;
    DrawImage(painter, image, WindowImageRect(left, top, pageWidth, image.width(), image.height()));
    return true;
}

bool PrintFormImage(QPainter& painter, QPrinter& printer, QWidget* window)
{
    const QPixmap image = Capture(window);
    if (image.isNull() || image.width() == 0)
        return false;
    const QRectF page = PageRect(printer);
    PrintRect r = WindowImageRect(0, 0, page.width(), image.width(), image.height());
    if (r.height > page.height()) {
        // The width is scaled before the height is overwritten, as the factor needs the old
        // height. A picture 1000 by 2000 on a page 1500 high gets the factor 0.75 and becomes 750
        // by 1500.
        r.width *= page.height() / r.height;
        r.height = page.height();
    }
    DrawImage(painter, image, r);
    return true;
}

int PrintGrid(QPainter& painter, QPrinter& printer, const QAbstractItemModel& grid, const QString& caption,
              bool headings, int firstPage)
{
    const QRectF page = PageRect(printer);
    // Measured for the printer, so that text widths are in the same pixels as the page rectangle.
    const QFontMetricsF metrics(painter.font(), &printer);
    const double line = metrics.lineSpacing();
    const double padding = metrics.horizontalAdvance(QLatin1Char(' '));

    const int columns = grid.columnCount();
    const int rows = grid.rowCount();
    // Row -1 stands for the heading row, here and in drawRow.
    auto cellText = [&grid](int row, int column) {
        return row < 0 ? grid.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                       : grid.data(grid.index(row, column), Qt::DisplayRole).toString();
    };
    // A row whose only text stands in its first column (a section's title in a report)
    // reads across the page rather than widening the column that names the rows.
    std::vector<bool> title(static_cast<std::size_t>(rows), false);
    // With a single column any filled row would count as a title, so such a grid has none.
    for (int r = 0; r < rows && columns > 1; ++r) {
        bool alone = !cellText(r, 0).isEmpty();
        for (int c = 1; c < columns && alone; ++c)
            alone = cellText(r, c).isEmpty();
        title[static_cast<std::size_t>(r)] = alone;
    }
    // Each column as wide as its widest text, so that no figure is cut or broken inside it.
    std::vector<double> widths(static_cast<std::size_t>(columns), 0);
    // The heading is measured only when it is printed, and titles are left out. The two paddings
    // leave a space's width on either side of the widest text.
    for (int c = 0; c < columns; ++c)
        for (int r = headings ? -1 : 0; r < rows; ++r)
            if (r < 0 || !title[static_cast<std::size_t>(r)])
                widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)],
                                                               metrics.horizontalAdvance(cellText(r, c)) + 2 * padding);
    // Below the caption and its two empty lines, the heading row, the rows, and the footer's two lines.
    const int rowsPerPage = static_cast<int>(std::floor(page.height() / line)) - (headings ? 6 : 5);
    // A page of row names alone (a band of values that these rows leave empty) is not printed.
    const std::vector<GridPrintPage> pages =
        PagesWithValues(LayoutGridPrint(widths, rows, page.width(), rowsPerPage), [&](int row, int column) {
            // A title row counts as empty here, because its text is no value of the column.
            return !title[static_cast<std::size_t>(row)] && !cellText(row, column).isEmpty();
        });

    for (std::size_t p = 0; p < pages.size(); ++p) {
        const GridPrintPage& sheet = pages[p];
        // The first sheet goes on the page the painter already stands on and no page is added
        // after the last, so a caller printing several parts asks for the new page between them
        // itself.
        if (p > 0)
            printer.newPage();
        painter.drawText(QRectF(0, 0, page.width(), line), Qt::AlignHCenter, caption);
        painter.drawText(QRectF(0, page.height() - line, page.width(), line), Qt::AlignHCenter,
                         QStringLiteral("-Page %1 -").arg(firstPage + static_cast<int>(p)));
        // A band too wide for the page is drawn smaller as a whole, its texts kept whole.
        painter.save();
        // Moved before scaling, so that the three lines under the caption keep their full height.
        // The saved state is restored after the rows, which keeps the next sheet's caption and
        // footer unscaled.
        painter.translate(0, 3 * line);
        painter.scale(sheet.scale, sheet.scale);
        double y = 0;
        const auto drawRow = [&](int row) {
            if (row >= 0 && title[static_cast<std::size_t>(row)]) {
                // The width is divided by the scale because the painter multiplies it again: at a
                // scale of 0.5, a page 1000 wide spans 2000 units.
                painter.drawText(QRectF(padding, y, page.width() / sheet.scale - padding, line),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, cellText(row, 0));
            } else {
                double x = 0;
                for (int c : sheet.columns) {
                    const double w = widths[static_cast<std::size_t>(c)];
                    painter.drawText(QRectF(x + padding, y, w - padding, line), Qt::AlignLeft | Qt::AlignVCenter,
                                     cellText(row, c));
                    x += w;
                }
            }
            y += line;
        };
        // The heading is repeated on each sheet, and drawRow moves y on so that the rows start
        // beneath it.
        if (headings)
            drawRow(-1);
        for (int r = sheet.firstRow; r < sheet.endRow; ++r)
            drawRow(r);
        painter.restore();
    }
    // Three pages numbered from 4 return 7; when no page was left to print, firstPage comes back
    // unchanged.
    return firstPage + static_cast<int>(pages.size());
}

void OrientForFlowsheet(QPrinter& printer, const FlowsheetDrawing& drawing)
{
    const QRectF page = PageRect(printer);
    const bool landscape = FlowsheetPrintsLandscape(FlowsheetBox(drawing), page.width(), page.height());
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PrintFlowsheet(QPainter& painter, QPrinter& printer, const FlowsheetPrintSource& source)
{
    PaintFlowsheet(painter, printer, PageRect(printer).size(), source);
}

void PaintFlowsheet(QPainter& painter, QPaintDevice& device, const QSizeF& pageSize, const FlowsheetPrintSource& source)
{
    const QRectF page(QPointF(0, 0), pageSize);
    const DrawingBox box = FlowsheetBox(source.drawing);
    const FlowsheetPrintLayout layout = LayoutFlowsheetPrint(source.drawing, box, page.width(), page.height(), 0);
    for (const PlacedIcon& icon : layout.icons) {
        // An icon without a picture is left blank, and the rest of the layout stays as it is.
        if (icon.index < source.pictures.size() && !source.pictures[icon.index].isNull())
            painter.drawPixmap(QRectF(icon.rect.left, icon.rect.top, icon.rect.width, icon.rect.height),
                               source.pictures[icon.index], QRectF(source.pictures[icon.index].rect()));
    }
    // Indexed by a segment's penStyle, which must therefore lie in 0 to 4.
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                               Qt::DashDotDotLine};
    for (const PlacedSegment& segment : layout.segments) {
        QPen pen(Qt::black);
        // Qt draws a pen of width 0 one pixel wide whatever the painter's scale; a width of at
        // least 1 lets the line scale with the drawing.
        pen.setWidth(std::max(segment.width, 1));
        pen.setStyle(kStyles[segment.penStyle]);
        painter.setPen(pen);
        painter.drawLine(QPointF(segment.x1, segment.y1), QPointF(segment.x2, segment.y2));
    }
    // Set again after the lines, so that the labels do not take over the last segment's pen.
    painter.setPen(Qt::black);
    painter.setFont(source.labelFont);
    const QFontMetricsF metrics(source.labelFont, &device);
    for (const PlacedLabel& label : layout.labels) {
        const QString caption = QString::fromStdString(source.drawing.labels[label.index].caption);
        // Text drawn at a point stands on its baseline, so the ascent is added to make label.y the
        // top of the first line.
        double y = label.y + metrics.ascent();
        // Drawing at a point does not break lines, so each line of the caption is placed by
        // itself. An empty line still takes its height.
        for (const QString& text : caption.split(QRegularExpression(QStringLiteral("\r\n|\n")))) {
            painter.drawText(QPointF(label.x, y), text);
            y += metrics.lineSpacing();
        }
    }
}

}  // namespace velda::frontend::ui
