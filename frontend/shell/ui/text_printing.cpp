/*
 * Wraps the heading and text into lines by widths measured for the printer, then draws them down
 * the page, starting a new one when the next line does not fit.
 */
#include "shell/ui/text_printing.h"

#include "shell/print_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace velda::frontend::ui {

bool PrintTextBox(const QString& heading, const QString& text, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont normal = painter.font();
    QFont bold = normal;
    bold.setBold(true);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double limit = 0.9 * page.width();
    QFontMetricsF metrics(normal, &printer);
    auto measure = [&metrics](std::string_view line) {
        return metrics.horizontalAdvance(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    };
    const auto lines = LayoutPrintedText(heading.toStdString(), text.toStdString(), limit, measure);
    double y = 0;
    for (const PrintLine& line : lines) {
        painter.setFont(line.bold ? bold : normal);
        const double height = QFontMetricsF(painter.font(), &printer).lineSpacing();
        // Tested before drawing: with a page height of 1000 and lines of 30, the line due at y 990
        // would end at 1020, so it starts the next page.
        if (y + height > page.height()) {
            printer.newPage();
            y = 0;
        }
        // drawText places the baseline, so the ascent is added to the line's top.
        painter.drawText(QPointF(0, y + QFontMetricsF(painter.font(), &printer).ascent()),
                         QString::fromStdString(line.text));
        y += height;
    }
    return painter.end();
}

}  // namespace velda::frontend::ui
