#include "shell/ui/text_printing.h"

#include "shell/print_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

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
        if (y + height > page.height()) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(QPointF(0, y + QFontMetricsF(painter.font(), &printer).ascent()),
                         QString::fromStdString(line.text));
        y += height;
    }
    return painter.end();
}

std::unique_ptr<QTextDocument> ReportDocument(const QString& caption, const QStringList& headings, bool hideHeadings,
                                              const QList<QStringList>& rows)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QTextCharFormat plain;
    cursor.insertText(caption, bold);
    cursor.insertBlock();

    const bool head = !hideHeadings && !headings.isEmpty();
    qsizetype columns = head ? headings.size() : 0;
    for (const QStringList& row : rows)
        columns = std::max(columns, row.size());
    if (columns == 0)
        return document;
    const int tableRows = static_cast<int>(rows.size()) + (head ? 1 : 0);
    if (tableRows == 0)
        return document;
    QTextTableFormat format;
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setCellPadding(1);
    format.setCellSpacing(0);
    format.setHeaderRowCount(head ? 1 : 0);
    QTextTable* table = cursor.insertTable(tableRows, static_cast<int>(columns), format);
    const auto fill = [&](int at, const QStringList& cells, const QTextCharFormat& style) {
        for (qsizetype c = 0; c < cells.size(); ++c)
            table->cellAt(at, static_cast<int>(c)).firstCursorPosition().insertText(cells[c], style);
        // A title line reads across the page rather than down a narrow first column.
        if (cells.size() == 1 && columns > 1)
            table->mergeCells(at, 0, 1, static_cast<int>(columns));
    };
    int at = 0;
    if (head)
        fill(at++, headings, bold);
    for (const QStringList& row : rows)
        fill(at++, row, plain);
    return document;
}

bool PrintDocument(const QTextDocument& document, QPrinter& printer)
{
    if (!printer.isValid())
        return false;
    // The document given is left as it is: printing paginates a copy.
    document.print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

}  // namespace velda::frontend::ui
