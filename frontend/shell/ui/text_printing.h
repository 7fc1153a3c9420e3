#pragma once
// Prints a text with its heading on a printer: the heading in bold, then the
// text, wrapped at blanks where a paragraph is wider than 90 % of the page.

#include <QString>

class QPrinter;

namespace velda::frontend::ui {

// False when the printer cannot be used.
bool PrintTextBox(const QString& heading, const QString& text, QPrinter& printer);

}  // namespace velda::frontend::ui
