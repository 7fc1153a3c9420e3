#pragma once
// Prints a text with its heading on a printer: the heading in bold, then the
// text, wrapped at blanks where a paragraph is wider than 90 % of the page.
// Prints a report of text cells as a document: its text on as many pages as
// it needs, each numbered, so that a printed report can be read (and a PDF
// of it searched), never a picture of the window that shows it.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;
class QTextDocument;

namespace velda::frontend::ui {

// False when the printer cannot be used.
bool PrintTextBox(const QString& heading, const QString& text, QPrinter& printer);

// The report as a document: the caption as its bold heading, the headings (unless
// hidden) as a bold head row repeated on every page, then a table row per line;
// a line of one cell (a section's title) spans the table.
std::unique_ptr<QTextDocument> ReportDocument(const QString& caption, const QStringList& headings, bool hideHeadings,
                                              const QList<QStringList>& rows);

// The document on the printer, broken into the printer's pages, each numbered at
// its foot. False when the printer cannot be used.
bool PrintDocument(const QTextDocument& document, QPrinter& printer);

}  // namespace velda::frontend::ui
