/*
 * Sends the drawing of a paint callback to the program's printer, a PDF file or a preview, and
 * turns the outcome into a PrintResult. Print chooses the target, hands over to one of the other
 * three and shows the message of a failure; called directly, those three just return it. ToPrinter
 * and Preview work on the shared printer, while ToPdfFile makes its own and takes over the page
 * layout. A result that is not printed and has no message means cancelled, and nothing is shown
 * for it.
 */
#include "shell/ui/print_jobs.h"

#include "shell/file_door.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>

namespace velda::frontend::ui {

namespace {

PrintResult Failed(const QString& why) { return PrintResult{false, why}; }

}  // namespace

PrintJobs::PrintJobs(QPrinter& printer, QWidget* parent) : printer_(printer), parent_(parent) {}

bool PrintJobs::PrinterAvailable() const
{
    // Without a print system Qt makes the printer a PDF one without a file: no printer either.
    if (printer_.outputFormat() == QPrinter::PdfFormat)
        return !printer_.outputFileName().isEmpty();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

PrintResult PrintJobs::ToPrinter(const PrintPainter& paint)
{
    // Without a printer the platform may accept the job and print nothing; say so instead.
    if (!PrinterAvailable())
        return Failed(QStringLiteral("No printer is installed: nothing was printed. Preview the document, or print "
                                     "it to a PDF file."));
    const bool painted = paint(printer_);
    // The callback's answer is not enough by itself: the printer can report an error or an aborted
    // job even when the painting said it went well.
    if (!painted || printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted)
        return Failed(QStringLiteral("The printer could not print the document: nothing was printed."));
    // QFileInfo gives size 0 for a file that does not exist, so a missing and an empty output file
    // are both caught here.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty() &&
        QFileInfo(printer_.outputFileName()).size() <= 0)
        return Failed(QStringLiteral("The file %1 could not be written: nothing was printed.")
                          .arg(QDir::toNativeSeparators(printer_.outputFileName())));
    return PrintResult{true, {}};
}

PrintResult PrintJobs::ToPdfFile(const QString& file, const PrintPainter& paint)
{
    // An empty name is a cancelled choice of file: the default result, not printed and without a
    // message, keeps Print quiet.
    if (file.isEmpty())
        return {};
    // Written beside the file under another name and put in its place once whole:
    // a failed print leaves an existing file as it was.
    const QString part = file + QStringLiteral(".part");
    const QString failed = QStringLiteral("The PDF file %1 could not be written: nothing was printed.")
                               .arg(QDir::toNativeSeparators(file));
    const std::filesystem::path partPath = part.toStdString();
    const std::filesystem::path filePath = file.toStdString();
    // The printer writes to the name it is given: nothing but a leftover of its own may stand there.
    if (!RemoveOwnFile(partPath))
        return Failed(failed);
    // A printer of its own, so that the PDF format and the .part name do not stay behind in
    // printer_, where PrinterAvailable and ToPrinter read them.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(printer_.pageLayout());
    pdf.setOutputFileName(part);
    const bool painted = paint(pdf);
    std::string why;
    // The order matters: the rename comes last and runs only after the other tests pass, so
    // report.pdf is replaced only by a report.pdf.part that has content. The callback must have
    // ended its QPainter before it returns, because Qt completes the PDF only then.
    if (!painted || pdf.printerState() == QPrinter::Error || QFileInfo(part).size() <= 0 ||
        !RenameOwnFile(partPath, filePath, "a PDF file", why)) {
        RemoveOwnFile(partPath);
        return Failed(failed);
    }
    return PrintResult{true, {}};
}

PrintResult PrintJobs::Preview(const QString& title, const PrintPainter& paint)
{
    // The dialog works on the shared printer itself, so a page setup changed in the preview stays
    // in printer_ and also shapes a later PDF.
    QPrintPreviewDialog dialog(&printer_, parent_);
    dialog.setWindowTitle(title);
    // Left to itself the dialog takes the size its toolbar needs, a strip that
    // shows the page at a few per cent: it opens as tall as most of the screen,
    // the whole page in view.
    const QScreen* screen = parent_ != nullptr ? parent_->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // With 1040 pixels of room the height is 1040 * 85 / 100 = 884 and the width 884 * 4 / 5 =
    // 707. With 600 the height is 510, and the width of 408 is raised to 640.
    const int height = std::max(480, room.height() * 85 / 100);
    dialog.resize(std::min(room.width(), std::max(640, height * 4 / 5)), height);
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
        view->setZoomMode(QPrintPreviewWidget::FitInView);
    bool painted = true;
    // The dialog asks for the pages again whenever it rebuilds the preview. paint stands first in
    // the condition so that it still runs after an earlier failure, and one failure is enough to
    // make the whole preview fail.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* printer) { painted = paint(*printer) && painted; });
    // The dialog and the captured locals end with this method, so a showPreview replacement must
    // be finished with the dialog when it returns.
    if (showPreview)
        showPreview(dialog);
    else
        dialog.exec();
    if (!painted)
        return Failed(QStringLiteral("The document could not be drawn for the preview."));
    return PrintResult{true, {}};
}

PrintResult PrintJobs::Print(const QString& title, const PrintPainter& paint)
{
    const bool available = PrinterAvailable();
    PrintTarget target = PrintTarget::Cancelled;
    if (chooseTarget) {
        // The answer is not checked against available; ToPrinter tests for a printer again.
        target = chooseTarget(title, available);
    } else {
        QMessageBox box(QMessageBox::Question, title,
                        QStringLiteral("Print the document on the printer, preview it, "
                                       "or print it to a PDF file?"),
                        QMessageBox::Cancel, parent_);
        QPushButton* printerButton = box.addButton(QStringLiteral("&Printer"), QMessageBox::AcceptRole);
        printerButton->setEnabled(available);
        if (!available)
            printerButton->setToolTip(QStringLiteral("No printer is installed"));
        QPushButton* previewButton = box.addButton(QStringLiteral("Pre&view..."), QMessageBox::ActionRole);
        QPushButton* pdfButton = box.addButton(QStringLiteral("PDF &file..."), QMessageBox::ActionRole);
        box.setDefaultButton(available ? printerButton : pdfButton);
        box.exec();
        // Escape or closing the box counts as its Cancel button, which matches none of the three
        // and falls through to Cancelled.
        target = box.clickedButton() == printerButton   ? PrintTarget::Printer
                 : box.clickedButton() == previewButton ? PrintTarget::Preview
                 : box.clickedButton() == pdfButton     ? PrintTarget::PdfFile
                                                        : PrintTarget::Cancelled;
    }
    PrintResult result;
    switch (target) {
    case PrintTarget::Cancelled: return {};
    case PrintTarget::Printer: result = ToPrinter(paint); break;
    case PrintTarget::Preview: result = Preview(title, paint); break;
    case PrintTarget::PdfFile: {
        QString file;
        if (chooseFile) {
            file = chooseFile(title);
        } else {
            file = QFileDialog::getSaveFileName(parent_, title, QDir::homePath(), QStringLiteral("PDF files (*.pdf)"));
            // A typed "report" becomes "report.pdf", while a name with any suffix is kept. A name
            // from chooseFile is used as it comes.
            if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
                file += QStringLiteral(".pdf");
        }
        result = ToPdfFile(file, paint);
        break;
    }
    }
    if (!result.printed && !result.message.isEmpty()) {
        if (tell)
            tell(title, result.message);
        else
            QMessageBox::warning(parent_, title, result.message);
    }
    return result;
}

}  // namespace velda::frontend::ui
