#pragma once
// Where a printed document goes: the program's printer, a preview (from which
// it can be printed), or a PDF file. Every window that prints hands its
// painting here, so that each offers the same three, and a printer that fails
// (none installed, a file that cannot be written) is said as such: never a
// silent nothing, never a success that printed nothing.

#include <QString>

#include <functional>

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace velda::frontend::ui {

enum class PrintTarget { Cancelled, Printer, Preview, PdfFile };

// Paints the document on the printer given (from its first page); false when
// the printer would not take it.
using PrintPainter = std::function<bool(QPrinter&)>;

struct PrintResult {
    bool printed = false;  // the document went where it was sent (the preview: was shown)
    QString message;       // what failed; empty when it printed or was cancelled
};

class PrintJobs {
public:
    PrintJobs(QPrinter& printer, QWidget* parent);

    // Asks where to, then prints there; a failure is told (tell) as well as given back.
    PrintResult Print(const QString& title, const PrintPainter& paint);

    PrintResult ToPrinter(const PrintPainter& paint);
    // A PDF file of the printer's page layout.
    PrintResult ToPdfFile(const QString& file, const PrintPainter& paint);
    PrintResult Preview(const QString& title, const PrintPainter& paint);

    QPrinter& printer() noexcept { return printer_; }
    // Whether the program's printer can print: a printer installed, or a PDF file named for it.
    bool PrinterAvailable() const;

    // How the target and the file are chosen, the preview shown and a failure
    // told; by default with the program's own boxes (replaced by tests).
    std::function<PrintTarget(const QString& title, bool printerAvailable)> chooseTarget;
    std::function<QString(const QString& title)> chooseFile;
    std::function<void(QPrintPreviewDialog&)> showPreview;
    std::function<void(const QString& title, const QString& text)> tell;

private:
    QPrinter& printer_;
    QWidget* parent_;
};

}  // namespace velda::frontend::ui
