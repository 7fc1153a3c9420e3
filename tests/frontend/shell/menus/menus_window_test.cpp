// The main window with its shared menus, results windows and printing, and
// the audit window, on the offscreen platform.

#include "shell/menus/menu_tables.h"
#include "app/menu_commands.h"
#include "results/viewer/ui/results_window.h"
#include "app/desktop_shell.h"
#include "works/audit/ui/audit_window.h"

#include <SQLiteCpp/Database.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

class ScriptedQtUserInterface : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        boxes.push_back(request);
        if (answers.empty())
            return answer::Ok;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    bool openDocument(const std::filesystem::path&) override { return true; }
    std::filesystem::path fileDialog(const FileDialogRequest& request) override
    {
        files.push_back(request);
        if (fileAnswers.empty())
            return {};
        auto a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }

    std::deque<int> answers;
    std::vector<MessageBoxRequest> boxes;
    std::deque<std::filesystem::path> fileAnswers;
    std::vector<FileDialogRequest> files;
};

std::filesystem::path ProgramFolder() { return qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString(); }

// Answers every audit window that comes up with the comments given.
void AnswerAuditWindows(MenuCommands& menus, QString comments)
{
    menus.auditDialog().beforeShow = [comments](AuditWindow& window) {
        window.commentsBox()->setPlainText(comments);
        QTimer::singleShot(0, &window, [&window] { window.okButton()->click(); });
    };
}

qint64 PdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page>");
}

}  // namespace

class MenusWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> root_;
    std::filesystem::path savedFolder_;

    Locations FreshLocations() const
    {
        std::filesystem::path root = root_->path().toStdString();
        return Locations{root / "config" / "velda" / "velda.ini", root / "data" / "velda", ProgramFolder()};
    }

private slots:
    void init()
    {
        QVERIFY(!ProgramFolder().empty());
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
        savedFolder_ = std::filesystem::current_path();
    }
    void cleanup() { std::filesystem::current_path(savedFolder_); }

    void resultsWindowsAreTiledAndPrinted()
    {
        auto scripted = std::make_unique<ScriptedQtUserInterface>();
        DesktopShell shell(FreshLocations(), std::move(scripted));
        AnswerAuditWindows(shell.menus(), QStringLiteral("Start of the day"));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        MainWindow& window = shell.window();
        MenuCommands& menus = shell.menus();
        ResultsRegistry& registry = menus.registry();

        const std::int16_t first = registry.NewGraphWindow("Effluent", "Effluent quality", "Time (h)", "g/m3");
        const std::int16_t second = registry.NewGraphWindow("Aeration", "Air flow", "Time (h)", "m3/h");
        QCOMPARE(first, std::int16_t(1));
        QCOMPARE(second, std::int16_t(2));
        ResultsWindow* effluent = menus.resultsWindow(first);
        ResultsWindow* aeration = menus.resultsWindow(second);
        QVERIFY(effluent != nullptr && aeration != nullptr);
        QCOMPARE(effluent->tag(), QStringLiteral(" 1"));
        QCOMPARE(effluent->windowTitle(), QStringLiteral("Effluent"));
        QCOMPARE(effluent->chartTitle(), QStringLiteral("Effluent quality"));
        QCOMPARE(effluent->resultsGrid()->columnCount(), 3);
        QCOMPARE(effluent->statsGrid()->rowCount(), 2);
        QVERIFY(menus.resultsFrame(second)->isVisible());

        // Window / Tile / Horizontal of a results window stacks both across the area.
        aeration->tileItem(1)->trigger();
        QMdiSubWindow* a = menus.resultsFrame(first);
        QMdiSubWindow* b = menus.resultsFrame(second);
        const QSize area = window.mdiArea()->viewport()->size();
        QCOMPARE(a->width(), area.width());
        QCOMPARE(b->width(), area.width());
        QVERIFY(a->y() < b->y());
        QCOMPARE(a->y() + a->height(), b->y());
        // ... and Vertical sets them side by side.
        aeration->tileItem(2)->trigger();
        QCOMPARE(a->height(), area.height());
        QCOMPARE(a->x() + a->width(), b->x());

        // The graph view prints the window's picture; the file holds a page.
        effluent->viewItem(graph_view::Graph)->trigger();
        QVERIFY(effluent->chart()->isVisible());
        QVERIFY(!effluent->resultsGrid()->isVisible());
        const QString pdf = root_->filePath(QStringLiteral("effluent.pdf"));
        menus.printJobs().chooseTarget = [](const QString&, bool) { return PrintTarget::Printer; };
        menus.printer().setOutputFormat(QPrinter::PdfFormat);
        menus.printer().setOutputFileName(pdf);
        effluent->fileItem(file_item::Print)->trigger();
        QCOMPARE(PdfPages(pdf), qint64(1));
        // File / Print of the main window prints the window in front: the results window's chart.
        window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(effluent->parentWidget()));
        const QString inFront = root_->filePath(QStringLiteral("front.pdf"));
        menus.printer().setOutputFileName(inFront);
        window.fileItem(file_item::Print)->trigger();
        QCOMPARE(PdfPages(inFront), qint64(1));
        // With no window in front it prints the flowsheet: an empty drawing, an empty page.
        window.mdiArea()->setActiveSubWindow(nullptr);
        const QString empty = root_->filePath(QStringLiteral("empty.pdf"));
        menus.printer().setOutputFileName(empty);
        window.fileItem(file_item::Print)->trigger();
        QCOMPARE(PdfPages(empty), qint64(1));
        QVERIFY2(QFileInfo(pdf).size() > QFileInfo(empty).size() + 2000, "the chart's picture is on the page");
        QVERIFY2(QFileInfo(inFront).size() > QFileInfo(empty).size() + 2000, "the window in front is printed");
        // What is printed is the chart with its header, not the window with its menus;
        // of tabbed charts (the 3D surfaces) the one in front.
        QCOMPARE(effluent->shownChart(), effluent->chart());
        auto* tabs = new QTabWidget(effluent->chart());
        auto* front = new QLabel(QStringLiteral("Ammonia"));
        tabs->addTab(new QLabel(QStringLiteral("Nitrate")), QStringLiteral("Nitrate"));
        tabs->addTab(front, QStringLiteral("Ammonia"));
        tabs->setCurrentWidget(front);
        QCOMPARE(effluent->shownChart(), front);
        delete tabs;
        // The chart above the statistics: the chart, then the statistics as text on a page of their own.
        effluent->viewItem(graph_view::GraphAndStatistics)->trigger();
        const QString both = root_->filePath(QStringLiteral("both.pdf"));
        menus.printer().setOutputFileName(both);
        effluent->fileItem(file_item::Print)->trigger();
        QCOMPARE(PdfPages(both), qint64(2));
        effluent->viewItem(graph_view::Timeseries)->trigger();
        QCOMPARE(effluent->shownChart(), static_cast<QWidget*>(effluent));

        // Time series and statistics: two grids, each from a page of its own.
        effluent->resultsGrid()->setRowCount(200);
        for (int r = 0; r < 200; ++r)
            effluent->resultsGrid()->setItem(r, 0, new QTableWidgetItem(QString::number(r * 0.25)));
        effluent->viewItem(graph_view::TimeseriesAndStatistics)->trigger();
        QVERIFY(effluent->resultsGrid()->isVisible() && effluent->statsGrid()->isVisible());
        const QString grids = root_->filePath(QStringLiteral("grids.pdf"));
        menus.printer().setOutputFileName(grids);
        effluent->fileItem(file_item::Print)->trigger();
        QVERIFY(PdfPages(grids) >= 3);  // 200 rows need more than one page

        // Window / Close results closes the calling window; Close All the rest.
        aeration->windowItem(window_item::CloseResults)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(registry.openCount(), 1);
        QVERIFY(menus.resultsWindow(second) == nullptr);
        QCOMPARE(registry.NewGraphWindow("Third", "", "X", "Y"), std::int16_t(3));
        effluent->windowItem(window_item::CloseAllResults)->trigger();
        QCOMPARE(registry.openCount(), 0);
        QCOMPARE(window.mdiArea()->subWindowList().size(),
                 qsizetype(0) + (window.splash() ? 1 : 0) + (window.diagnosticsWindow() ? 1 : 0));
    }

    // File / Print and the audit window's Print offer the printer, a preview and a PDF
    // file; a print that fails says so in a box, and no file is left behind.
    void printingOffersAPreviewAndAPdfFileAndSaysWhatFailed()
    {
        auto scripted = std::make_unique<ScriptedQtUserInterface>();
        ScriptedQtUserInterface* ui = scripted.get();
        DesktopShell shell(FreshLocations(), std::move(scripted));
        AnswerAuditWindows(shell.menus(), QStringLiteral("Start of the day"));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        MainWindow& window = shell.window();
        PrintJobs& jobs = shell.menus().printJobs();

        PrintTarget target = PrintTarget::PdfFile;
        QString file = root_->filePath(QStringLiteral("flowsheet.pdf"));
        QStringList titles;
        jobs.chooseTarget = [&](const QString& title, bool) {
            titles << title;
            return target;
        };
        jobs.chooseFile = [&](const QString&) { return file; };

        // A PDF file of the flowsheet, from the flowsheet window's File / Print: written whole, one page.
        const std::size_t boxes = ui->boxes.size();
        shell.flowsheet().fileItem(file_item::Print)->trigger();
        QCOMPARE(titles.value(0), QStringLiteral("Print the flowsheet"));
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(PdfPages(file), qint64(1));
        QCOMPARE(ui->boxes.size(), boxes);  // nothing to say

        // A file that cannot be written: said, not taken for printed.
        file = root_->filePath(QStringLiteral("no such folder/flowsheet.pdf"));
        window.fileItem(file_item::Print)->trigger();
        QCOMPARE(ui->boxes.size(), boxes + 1);
        QCOMPARE(QString::fromStdString(ui->boxes.back().caption), QStringLiteral("Print the flowsheet"));
        QVERIFY2(QString::fromStdString(ui->boxes.back().text)
                     .contains(QStringLiteral("could not be written: nothing was printed.")),
                 ui->boxes.back().text.c_str());
        QVERIFY(!QFileInfo::exists(file) && !QFileInfo::exists(file + QStringLiteral(".part")));

        // The printer when none is installed: said, and the preview and the PDF file remain.
        if (!jobs.PrinterAvailable()) {
            bool offered = true;
            jobs.chooseTarget = [&](const QString&, bool available) {
                offered = available;
                return PrintTarget::Printer;
            };
            window.fileItem(file_item::Print)->trigger();
            QVERIFY(!offered);
            QVERIFY2(QString::fromStdString(ui->boxes.back().text)
                         .startsWith(QStringLiteral("No printer is installed: nothing was printed.")),
                     ui->boxes.back().text.c_str());
            jobs.chooseTarget = [&](const QString& title, bool) {
                titles << title;
                return target;
            };
        }

        // The preview draws the flowsheet's page.
        target = PrintTarget::Preview;
        int pages = -1;
        QSize shown;
        qreal zoom = 0;
        jobs.showPreview = [&](QPrintPreviewDialog& dialog) {
            // It opens at a size that shows the page, not as a strip of toolbar.
            shown = dialog.size();
            dialog.show();
            QApplication::processEvents();
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            if (preview != nullptr) {
                preview->updatePreview();
                QApplication::processEvents();
                pages = preview->pageCount();
                zoom = preview->zoomFactor();
            }
            if (const QString shots = qEnvironmentVariable("VELDA_SCREENSHOT_DIR"); !shots.isEmpty())
                dialog.grab().save(shots + QStringLiteral("/print_preview.png"));
            dialog.close();
        };
        const std::size_t beforePreview = ui->boxes.size();
        window.fileItem(file_item::Print)->trigger();
        QCOMPARE(pages, 1);
        QVERIFY2(shown.width() >= 600 && shown.height() >= 450,
                 qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
        QVERIFY2(zoom > 0.2, qPrintable(QString::number(zoom)));
        QCOMPARE(ui->boxes.size(), beforePreview);

        // The audit window's Print: the history and the new comments, two pages.
        target = PrintTarget::PdfFile;
        file = root_->filePath(QStringLiteral("audit.pdf"));
        shell.menus().auditDialog().beforeShow = [](AuditWindow& w) {
            w.commentsBox()->setPlainText(QStringLiteral("Printed"));
            QTimer::singleShot(0, &w, [&w] {
                w.printButton()->click();
                w.okButton()->click();
            });
        };
        shell.context().services.auditSession(1);  // Edit / Audit
        QCOMPARE(titles.last(), QStringLiteral("Audit Trail Log"));
        QCOMPARE(PdfPages(file), qint64(2));
    }

    void theStartUpAuditSessionIsLogged()
    {
        auto scripted = std::make_unique<ScriptedQtUserInterface>();
        DesktopShell shell(FreshLocations(), std::move(scripted));
        AnswerAuditWindows(shell.menus(), QStringLiteral("Checked the\nsettler"));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        SQLite::Database db(shell.context().userDatabasePath().string(), SQLite::OPEN_READONLY);
        const std::string log = db.execAndGet("SELECT AuditLog FROM AuditTrail").getString();
        QVERIFY2(log.find("\r\nChecked the\r\nsettler") != std::string::npos, log.c_str());
        QCOMPARE(db.execAndGet("SELECT EnableAudit FROM AuditTrail").getInt(), -1);
    }

    void theDatabaseMenuCompactsTheWorksDatabase()
    {
        auto scripted = std::make_unique<ScriptedQtUserInterface>();
        ScriptedQtUserInterface* ui = scripted.get();
        DesktopShell shell(FreshLocations(), std::move(scripted));
        AnswerAuditWindows(shell.menus(), QString());
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        MainWindow& window = shell.window();
        window.databaseItem(database_item::Compact)->trigger();
        // Only the word that the compact succeeded.
        QCOMPARE(ui->boxes.size(), std::size_t{1});
        QVERIFY(ui->boxes[0].text.find("has been compacted") != std::string::npos);
        QVERIFY(shell.context().worksDatabase != nullptr);
        QCOMPARE(window.statusPanelText(), QStringLiteral("Ready "));
        SQLite::Database db(shell.context().userDatabasePath().string(), SQLite::OPEN_READONLY);
        QCOMPARE(db.execAndGet("SELECT count(*) FROM AuditTrail").getInt(), 1);

        // Read only: the creation commands are disabled in the window's menu.
        window.disableCreation();
        QVERIFY(!window.fileItem(file_item::NewWorks)->isEnabled());
        QVERIFY(window.fileItem(file_item::OpenWorks)->isEnabled());
        window.enableCreation();
        QVERIFY(window.fileItem(file_item::NewWorks)->isEnabled());
    }
};

QTEST_MAIN(MenusWindowTest)
#include "menus_window_test.moc"
