// The stream summary (Mass balance) of a run of the sample works through the
// real engine, in its report window: a column per saved profile, the flows
// into the works balanced by the flows out, and Sort, Copy and Save.

#include "results/streams/ui/stream_summary_window.h"
#include "shell/ui/print_jobs.h"
#include "results/streams/ui/sankey_options_window.h"
#include "dialogs/scripted_user_interface.h"
#include "run/current_run.h"
#include "run/run_lifecycle.h"
#include "run/unattended_session.h"
#include "shell/shell_context.h"
#include "works/works_lifecycle.h"
#include "flowsheet/flowsheet_reports.h"
#include "units/framework/unit_modules.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTableWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

using namespace velda::frontend;
using velda::frontend::ui::StreamSummaryWindow;

namespace {

std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

class StreamSummaryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void massBalanceOfASampleRun()
    {
        const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
        QVERIFY(!program.empty());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path user(dir.path().toStdString());
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", user / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf");
        ScriptedUserInterface person;
        UnattendedSession session(user / "sample.mdb", user, program, {FromEnvironment("VELDA_TEST_ENGINE_DIR")},
                                  nullptr, &person);
        QVERIFY(session.OpenWorksById(1));
        SIMULATE& sim = session.simulate();
        QVERIFY(sim.OpenRunById(1, false));
        sim.run().EndTime = sim.run().StartTime + 0.5;
        sim.run().OutputTimestep = 1;
        sim.run().RecomputeTimesteps();
        QCOMPARE(sim.Go(), 0);
        QVERIFY(sim.run().IsFinished());

        // Links 1 Influent, 2 Return sludge, 3 Mixed liquor, 4 Tank waste, 5 Effluent, 6 Waste sludge.
        Flowstreams& streams = sim.streams().Streams();
        QCOMPARE(streams.count(), 6);
        const auto means = [&](const StreamSummaryWindow& w) {
            std::map<QString, double> byName;
            for (int c = 1; c < w.grid()->columnCount(); ++c)
                byName[w.grid()->horizontalHeaderItem(c)->text()] = w.grid()->item(0, c)->data(Qt::UserRole).toDouble();
            return byName;
        };

        QMdiArea area;
        area.resize(1000, 760);
        area.show();
        StreamSummaryWindow* window =
            ui::OpenStreamSummary(area, session.shell(), sim, session.build().works().Name, nullptr);
        QVERIFY(window != nullptr);
        QCOMPARE(window->grid()->columnCount(), 7);
        QCOMPARE(window->grid()->rowCount(), 49);
        QCOMPARE(window->grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Parameter"));
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("Stream summary for ")));
        std::map<QString, double> q = means(*window);
        // What enters the works leaves it: effluent, waste sludge and tank waste.
        const double in = q["Influent"];
        const double out = q["Effluent"] + q["Waste sludge"] + q["Tank waste"];
        QVERIFY(in > 100);
        QVERIFY2(std::abs(in - out) <= 1e-6 * in, qPrintable(QString("in %1 out %2").arg(in).arg(out)));
        // The settler's feed is the influent and the return sludge together.
        QVERIFY(std::abs(q["Mixed liquor"] - in - q["Return sludge"]) <= 1e-6 * q["Mixed liquor"]);
        // Every value reads in plain decimals beside its neighbours, the small traces too;
        // the tank's waste, which carries no water, shows no temperature rather than 0 degrees.
        for (int c = 1; c < window->grid()->columnCount(); ++c) {
            const QString link = window->grid()->horizontalHeaderItem(c)->text();
            for (int r = 0; r < window->grid()->rowCount(); ++r)
                if (const QTableWidgetItem* cell = window->grid()->item(r, c))
                    QVERIFY2(!cell->text().contains(QLatin1Char('e')),
                             qPrintable(link + " row " + QString::number(r + 1) + ": " + cell->text()));
            for (int r = 3; r <= 5; ++r) {
                const QTableWidgetItem* cell = window->grid()->item(r, c);
                const bool dry = q[link] == 0;
                QVERIFY2(dry ? cell == nullptr || cell->text().isEmpty() : cell != nullptr && !cell->text().isEmpty(),
                         qPrintable(link + " temperature row " + QString::number(r + 1)));
            }
        }
        QCOMPARE(q["Tank waste"], 0.0);

        // A link whose profile is not saved has no column; one without a name is "(none)";
        // one still under the name every new stream gets is headed by what it joins too.
        for (int i = 1; i <= streams.count(); ++i) {
            if (streams[i].ID() == 4)
                streams[i].Report.Profile = 0;
            if (streams[i].ID() == 2)
                streams[i].link.name.clear();
            if (streams[i].ID() == 1)
                streams[i].link.name = "stream 1";
        }
        StreamSummaryWindow* second =
            ui::OpenStreamSummary(area, session.shell(), sim, session.build().works().Name, nullptr);
        QCOMPARE(second->grid()->columnCount(), 6);
        QCOMPARE(second->grid()->horizontalHeaderItem(1)->text(),
                 QStringLiteral("stream 1 (Influent to Biological reactor)"));
        QCOMPARE(streams[1].link.name, std::string("stream 1"));
        QCOMPARE(second->grid()->horizontalHeaderItem(2)->text(), QStringLiteral("(none)"));
        QCOMPARE(second->grid()->horizontalHeaderItem(4)->text(), QStringLiteral("Effluent"));
        QCOMPARE(second->grid()->item(0, 4)->data(Qt::UserRole).toDouble(), q["Effluent"]);

        // Sort puts the link columns in the order of their mean flow.
        second->Sort();
        QCOMPARE(second->grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Parameter"));
        QCOMPARE(second->grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Waste sludge"));
        QCOMPARE(second->grid()->horizontalHeaderItem(5)->text(), QStringLiteral("Mixed liquor"));
        QCOMPARE(second->grid()->item(0, 0)->text(), QString::fromUtf8("Av. flow (m³/h)"));
        // Copy and Save give the tab-separated grid, a line per row.
        QGuiApplication::clipboard()->clear();
        second->button(2)->click();
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY(text.startsWith(QStringLiteral("Parameter\tWaste sludge\t")));
        QCOMPARE(text.count(QStringLiteral("\r\n")), 50);
        const std::filesystem::path saved = user / "summary.txt";
        second->askSaveFileName = [&saved] { return saved; };
        second->button(3)->click();
        std::ifstream file(saved, std::ios::binary);
        std::stringstream read;
        read << file.rdbuf();
        QCOMPARE(QString::fromUtf8(read.str().c_str()), text);
        // Print goes to the program's print jobs: here a PDF file.
        QPrinter printer;
        ui::PrintJobs jobs(printer, nullptr);
        const QString pdf = QString::fromStdString((user / "summary.pdf").string());
        jobs.chooseTarget = [](const QString&, bool) { return ui::PrintTarget::PdfFile; };
        jobs.chooseFile = [pdf](const QString&) { return pdf; };
        second->printJobs = &jobs;
        second->button(1)->click();
        QVERIFY(std::filesystem::file_size(user / "summary.pdf") > 1000);
        second->button(0)->click();
        QTRY_COMPARE(area.subWindowList().size(), 1);
        if (const QByteArray shots = qgetenv("VELDA_SHOT_FOLDER"); !shots.isEmpty())
            window->parentWidget()->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/mass_balance.png"));
    }

    // The report's menus reach the shared commands; a report without rows
    // says so and closes; HideColHeaders hides the heading row when shown.
    void reportMenusAndAnEmptyReport()
    {
        StreamSummary summary;
        summary.caption = "Stream summary for W, R";
        summary.labels = {"Av. flow (m\u00b3/h)"};
        summary.headings = {"Influent"};
        summary.columns = {{5.0}};
        auto* report = new StreamSummaryWindow(summary);
        std::vector<std::pair<char, int>> commands;
        report->fileCommand = [&commands](int i) { commands.emplace_back('F', i); };
        report->windowCommand = [&commands](int i) { commands.emplace_back('W', i); };
        report->helpCommand = [&commands](int i) { commands.emplace_back('H', i); };
        report->tileCommand = [&commands](int i) { commands.emplace_back('T', i); };
        std::map<QString, QMenu*> menus;
        for (QAction* title : report->menuBar()->actions())
            if (title->menu() != nullptr)
                menus[title->text()] = title->menu();
        QVERIFY(menus.count(QStringLiteral("&File")) && menus.count(QStringLiteral("&Window")) &&
                menus.count(QStringLiteral("&Help")));
        const auto item = [&menus](const QString& menu, const QString& text) -> QAction* {
            for (QAction* a : menus[menu]->actions())
                if (a->text() == text)
                    return a;
            return nullptr;
        };
        // The main window's File items, Save works and the Database submenu among them.
        QVERIFY(item(QStringLiteral("&File"), QStringLiteral("&Save works")) != nullptr);
        QAction* database = item(QStringLiteral("&File"), QStringLiteral("Data&base"));
        QVERIFY(database != nullptr && database->menu() != nullptr);
        item(QStringLiteral("&File"), QStringLiteral("&Print"))->trigger();
        item(QStringLiteral("&Window"), QStringLiteral("&Cascade"))->trigger();
        item(QStringLiteral("&Help"), QStringLiteral("&Contents"))->trigger();
        // Tile lays the windows out as every window's does.
        item(QStringLiteral("&Window"), QStringLiteral("&Tile"))->menu()->actions().constLast()->trigger();
        // File / Print prints the report itself (here with no print jobs: nothing), never
        // the flowsheet behind it: it goes to no shared command.
        QCOMPARE(commands, (std::vector<std::pair<char, int>>{{'W', 1}, {'H', 1}, {'T', 2}}));
        // Only Cascade, Tile and Arrange icons of the Window menu.
        QVERIFY(item(QStringLiteral("&Window"), QStringLiteral("C&lose results")) == nullptr);
        QVERIFY(item(QStringLiteral("&Window"), QStringLiteral("&Arrange icons")) != nullptr);
        report->hideColHeaders = true;
        report->show();
        QVERIFY(report->grid()->horizontalHeader()->isHidden());
        delete report;

        StreamSummary empty;
        QPointer<StreamSummaryWindow> none = new StreamSummaryWindow(empty);
        QString told;
        none->tellEmpty = [&told](const QString& text) { told = text; };
        none->show();
        QCOMPARE(told, QStringLiteral("None of the processes had any data for this report"));
        QTRY_VERIFY(none.isNull());
    }

    // With US units switched on after the run, the summary's flows are its SI
    // means in MGD and its loads in lb/d: the run's files hold SI values.
    void massBalanceInUsUnits()
    {
        const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
        QVERIFY(!program.empty());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path user(dir.path().toStdString());
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", user / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf");
        ScriptedUserInterface person;
        UnattendedSession session(user / "sample.mdb", user, program, {FromEnvironment("VELDA_TEST_ENGINE_DIR")},
                                  nullptr, &person);
        QVERIFY(session.OpenWorksById(1));
        SIMULATE& sim = session.simulate();
        QVERIFY(sim.OpenRunById(1, false));
        sim.run().EndTime = sim.run().StartTime + 0.5;
        sim.run().OutputTimestep = 1;
        sim.run().RecomputeTimesteps();
        QCOMPARE(sim.Go(), 0);
        QMdiArea area;
        area.resize(1000, 760);
        area.show();
        const auto column = [](const StreamSummaryWindow& w, const QString& link, int row) {
            for (int c = 1; c < w.grid()->columnCount(); ++c)
                if (w.grid()->horizontalHeaderItem(c)->text() == link)
                    return w.grid()->item(row, c)->data(Qt::UserRole).toDouble();
            return -1.0;
        };
        StreamSummaryWindow* si =
            ui::OpenStreamSummary(area, session.shell(), sim, session.build().works().Name, nullptr);
        QVERIFY(si != nullptr);
        session.shell().settings().americanUnits = true;
        StreamSummaryWindow* us =
            ui::OpenStreamSummary(area, session.shell(), sim, session.build().works().Name, nullptr);
        QVERIFY(us != nullptr);
        QCOMPARE(us->grid()->item(0, 0)->text(), QStringLiteral("Av. flow (MGD)"));
        const double flow = column(*si, QStringLiteral("Effluent"), 0);
        QVERIFY(flow > 100);
        QVERIFY2(std::abs(column(*us, QStringLiteral("Effluent"), 0) - flow * 24 / 3785.411784) <= 1e-6 * flow,
                 qPrintable(QString("%1 MGD for %2 m3/h").arg(column(*us, QStringLiteral("Effluent"), 0)).arg(flow)));
        // The first load row: kg/h to lb/d.
        const int load = 28;
        QVERIFY(us->grid()->item(load, 0)->text().endsWith(QStringLiteral("(lb/d)")));
        const double kg = column(*si, QStringLiteral("Influent"), load);
        QVERIFY(kg > 0);
        QVERIFY(std::abs(column(*us, QStringLiteral("Influent"), load) - kg * 24 / 0.45359237) <= 1e-6 * kg * 53);
    }

    // Tools > Process reports > All printed to a PDF file: the report's text,
    // every line and every figure of it whole, on as many pages as it takes,
    // searchable as text.
    void processReportPrintsItsText()
    {
        const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
        QVERIFY(!program.empty());
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils, see scripts/install-deps.sh) reads the PDF back");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path user(dir.path().toStdString());
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", user / "sample.mdb");
        ScriptedUserInterface person;
        UnattendedSession session(user / "sample.mdb", user, program, {FromEnvironment("VELDA_TEST_ENGINE_DIR")},
                                  nullptr, &person);
        // The dialog rows are read as the desktop reads them: they give the report its prompts.
        session.shell().dialogDatabase->OpenCursors();
        QVERIFY(session.OpenWorksById(1));
        SIMULATE& sim = session.simulate();
        QVERIFY(sim.OpenRunById(1, false));
        const ReportTable table = ProcessResults(&session.modules().registry(), session.modules().run().report, 10,
                                                 session.build().works().Name, sim.run().Name, "31/12/2026");
        // The aeration tank's and the settler's sections, some fifty lines.
        QVERIFY2(table.rows.size() > 40, qPrintable(QString::number(table.rows.size())));
        ui::TextReport report;
        report.caption = table.caption;
        report.headings = table.headers;
        report.rows = table.rows;
        report.hideHeadings = table.hideHeaders;

        QMdiArea area;
        area.resize(600, 400);  // the window shows a small part of the report
        area.show();
        QPrinter printer;
        ui::PrintJobs jobs(printer, nullptr);
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        jobs.chooseTarget = [](const QString&, bool) { return ui::PrintTarget::PdfFile; };
        jobs.chooseFile = [pdf](const QString&) { return pdf; };
        QStringList told;
        jobs.tell = [&told](const QString&, const QString& text) { told << text; };
        StreamSummaryWindow* window = ui::OpenTextReport(area, session.shell(), report, &jobs);
        QVERIFY(window != nullptr);
        window->button(1)->click();
        QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
        if (const QByteArray shots = qgetenv("VELDA_SHOT_FOLDER"); !shots.isEmpty()) {
            QFile::remove(QString::fromLocal8Bit(shots) + QStringLiteral("/process_report.pdf"));
            QFile::copy(pdf, QString::fromLocal8Bit(shots) + QStringLiteral("/process_report.pdf"));
        }

        QProcess reader;
        reader.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                 QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitCode(), 0);
        // A font's ligatures ("ff" in "Nitrate off") read as their letters.
        const QString text =
            QString::fromUtf8(reader.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        // Pages end in form feeds; each is numbered at its foot.
        const qsizetype pages = text.count(QLatin1Char('\f'));
        QVERIFY2(pages >= 2, qPrintable(QString("%1 pages").arg(pages)));
        QVERIFY(text.contains(QStringLiteral("Process results")));
        // Every cell of every line, the units' names and their figures, from the first line to
        // the last, each word whole and as often as the report holds it: a figure broken inside
        // a narrow column ("0." over "004298443") or cut at the page's edge is not printed.
        std::map<QString, int> printed, shown;
        const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
            ++printed[word];
        int cells = 0;
        for (const std::vector<std::string>& row : table.rows)
            for (const std::string& cell : row) {
                const QString words = QString::fromStdString(cell).normalized(QString::NormalizationForm_KC);
                cells += words.trimmed().isEmpty() ? 0 : 1;
                for (const QString& word : words.split(blanks, Qt::SkipEmptyParts))
                    ++shown[word];
            }
        for (const auto& [word, n] : shown)
            QVERIFY2(printed[word] >= n,
                     qPrintable(
                         QStringLiteral("%1 in the report %2 times, printed %3").arg(word).arg(n).arg(printed[word])));
        QVERIFY2(cells > 40, qPrintable(QString::number(cells)));
    }

    void sankeyOptionsAreTakenOnlyByOk()
    {
        ui::SankeyOptionsWindow dialog(true, true);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sankey diagram options"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(dialog.option(0)->isChecked());
        QVERIFY(dialog.option(2)->isChecked());
        dialog.option(1)->setChecked(true);
        dialog.option(3)->setChecked(true);
        QVERIFY(!dialog.linear());
        QVERIFY(!dialog.concentration());
        bool linear = true, concentration = true;
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<ui::SankeyOptionsWindow*>(QApplication::activeModalWidget())) {
                d->option(1)->setChecked(true);
                d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            }
        });
        QVERIFY(ui::EditSankeyOptions(linear, concentration, nullptr));
        QVERIFY(!linear);
        QVERIFY(concentration);
        // Left without OK: the settings stay.
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<ui::SankeyOptionsWindow*>(QApplication::activeModalWidget())) {
                d->option(3)->setChecked(true);
                d->reject();
            }
        });
        QVERIFY(!ui::EditSankeyOptions(linear, concentration, nullptr));
        QVERIFY(concentration);
    }

    // The options window is wide enough for its title in a bold face, with room for a
    // title bar's icon and three buttons (24 pixels each) beside it: its two frames of
    // options alone left it narrow enough for the title bar to cut the title.
    void sankeyOptionsShowTheirTitleWhole()
    {
        ui::SankeyOptionsWindow dialog(true, true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QFont bold = dialog.font();
        bold.setBold(true);
        const int title = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle());
        QVERIFY2(dialog.width() >= title + 4 * 24,
                 qPrintable(QStringLiteral("%1 px for a title of %2 px").arg(dialog.width()).arg(title)));
    }
};

QTEST_MAIN(StreamSummaryWindowTest)
#include "stream_summary_window_test.moc"
