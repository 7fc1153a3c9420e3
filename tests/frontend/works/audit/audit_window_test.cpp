// The audit window on the offscreen platform.

#include "works/audit/ui/audit_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace velda::frontend::ui;

namespace {

// Counts the page objects in the raw file, or gives -1 when it cannot be opened. The three endings
// keep the page tree's /Type /Pages entry out of the count.
qint64 PdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page>");
}

}  // namespace

class AuditWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theAuditWindowCopiesAndPrints()
    {
        AuditWindow chinese(QStringLiteral("CHINESE"));
        QCOMPARE(chinese.okButton()->text(), QStringLiteral("确定"));
        QCOMPARE(chinese.copyButton()->text(), QStringLiteral("复印"));

        AuditWindow window(QStringLiteral("ENGLISH"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Audit Trail Log"));
        QCOMPARE(window.printButton()->text(), QStringLiteral("&Print"));
        window.fill(QStringLiteral("anna"), QStringLiteral("\r\nanna at 05/04/2013: 14:07:09\r\nfirst"));
        QVERIFY(window.logBox()->isReadOnly());
        // The text box hands its lines back with a bare line feed, so the carriage returns of the
        // stored log are gone at this point.
        QCOMPARE(window.logBox()->toPlainText(), QStringLiteral("\nanna at 05/04/2013: 14:07:09\nfirst"));
        window.commentsBox()->setPlainText(QStringLiteral("second\nthird"));
        // Copying joins the log and the new comments with a line break and puts the carriage
        // returns back, so the clipboard text has the same line ends as the stored log.
        window.copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("\r\nanna at 05/04/2013: 14:07:09\r\nfirst\r\nsecond\r\nthird"));

        int topic = 0;
        window.showHelp = [&topic](int t) { topic = t; };
        window.helpButton()->click();
        QCOMPARE(topic, 5930);

        QTemporaryDir dir;
        // Printing to a PDF in a temporary folder needs no real printer and lets the pages be
        // counted.
        QPrinter printer;
        const QString pdf = dir.filePath(QStringLiteral("audit.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(window.print(printer));
        QCOMPARE(PdfPages(pdf), qint64(2));  // the history, then the new comments
    }
};

QTEST_MAIN(AuditWindowTest)
#include "audit_window_test.moc"
