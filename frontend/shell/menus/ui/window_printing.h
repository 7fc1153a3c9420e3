#pragma once
// Printing of windows: a window's captured picture scaled onto the page, a grid
// with its caption as header and page numbers as footer, and the flowsheet
// drawing fitted onto one page. Each routine paints with a painter already
// begun on the printer, so that several make one document.

#include "shell/menus/print_geometry.h"

#include <QFont>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class QAbstractItemModel;
class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace velda::frontend::ui {

// The window's image (frame included when it has one) printed at (left, top),
// page width less twice left wide; false when it could not be captured.
bool PrintWindowImage(QPainter& painter, QPrinter& printer, double left, double top, double pageWidth, QWidget* window);

// The window's image from the page's top left corner across the page width,
// shrunk to the page height when it is taller.
bool PrintFormImage(QPainter& painter, QPrinter& printer, QWidget* window);

// A grid: the caption centred, two empty lines, the header row (unless the
// headings are left out) and the rows, each page's footer "-Page n -" centred.
// Every column is printed whole: those beyond the page's width go on further
// pages (LayoutGridPrint), as do the rows beyond its height. A row of text in
// its first column alone (a report's section title) reads across the page. A
// page that would hold the rows' names and nothing more is left out. Its pages
// are numbered from firstPage, so that a print of several parts numbers its
// pages through; the number after its last page is returned.
int PrintGrid(QPainter& painter, QPrinter& printer, const QAbstractItemModel& grid, const QString& caption,
              bool headings = true, int firstPage = 1);

// The flowsheet as printing reads it: the drawing and, for each icon, its picture.
struct FlowsheetPrintSource {
    FlowsheetDrawing drawing;
    std::vector<QPixmap> pictures;  // parallel to drawing.icons
    QFont labelFont;
};

// Turns the printer to the drawing's shape; call before the painter begins.
void OrientForFlowsheet(QPrinter& printer, const FlowsheetDrawing& drawing);
// Prints the drawing on the page from its top.
void PrintFlowsheet(QPainter& painter, QPrinter& printer, const FlowsheetPrintSource& source);
// The same on any device whose page (from the painter's origin) is pageSize.
void PaintFlowsheet(QPainter& painter, QPaintDevice& device, const QSizeF& pageSize,
                    const FlowsheetPrintSource& source);

}  // namespace velda::frontend::ui
