// A works database that may only be read, inside the program on the offscreen
// platform: every window's File menu greys what would write, saying why; a
// write asked for all the same says the database may only be read (never an
// unexpected error), leaves the file as it was, and leaves the works' name and
// the titles as they were.

#include "app/desktop_shell.h"
#include "app/qt_user_interface.h"
#include "flowsheet/ui/flowsheet_window.h"
#include "results/streams/ui/stream_summary_window.h"
#include "results/viewer/ui/results_window.h"
#include "shell/menus/menu_tables.h"
#include "shell/ui/main_window.h"
#include "shell/works_database.h"
#include "works/works_lifecycle.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <fstream>
#include <sstream>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// An unset variable gives an empty path.
std::filesystem::path ProgramFolder() { return qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString(); }

// The Qt user interface with its boxes recorded and answered from a script, and
// its input boxes answered with a name.
class ScriptedUserInterface : public QtUserInterface {
public:
    // The text is recorded before an answer is chosen, so a box that finds the queue empty is
    // still counted. No real box opens, which would hold the test in its event loop.
    int messageBox(const MessageBoxRequest& request) override
    {
        boxes.push_back(request.text);
        if (answers.empty())
            return answer::Ok;
        // Answers are used up in order: with {Yes} queued, the first box gets Yes and the next one
        // falls back to Ok.
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::string inputBox(const InputBoxRequest&) override { return name; }
    bool openDocument(const std::filesystem::path&) override { return true; }

    // The works saved first takes this name, and the later checks expect it as the works' name and
    // as the flowsheet's title.
    std::string name = "Kept works";
    std::deque<int> answers;
    std::vector<std::string> boxes;
};

// Binary mode keeps the comparison byte for byte. A file that cannot be opened reads as an empty
// string.
std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Invoking aboutToShow runs what the window does just before the menu opens, without a popup that
// would wait for the user. The text is matched with its mnemonic sign, and a bar without such a
// menu is left alone.
void OpenFileMenu(QMenuBar* bar)
{
    for (QAction* entry : bar->actions())
        if (entry->menu() != nullptr && entry->text() == QStringLiteral("&File"))
            QMetaObject::invokeMethod(entry->menu(), "aboutToShow");
}

}  // namespace

// The program is started twice over the same folders: the first shell saves a works and goes, the
// file loses its write permission, and the second shell has to live with that.
class ReadOnlyDatabaseTest : public QObject {
    Q_OBJECT

private slots:
    void offersNoWriteAndSaysWhy()
    {
        // Declared before the shells, so it is destroyed after them and the folder outlasts their
        // use of it.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path folder = root.path().toStdString();
        const Locations where{folder / "config" / "velda" / "velda.ini", folder / "data" / "velda", ProgramFolder()};
        // Start-up's audit session and any list box a write would open are closed.
        QTimer closer;
        // A modal dialog runs its own event loop, and this timer fires inside it; without the
        // rejection, the call that opened the dialog would wait for a user. Message boxes do not
        // come this way, as the scripted interface answers them.
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        });
        closer.start(10);

        // A works saved while the database can be written.
        std::filesystem::path database;
        std::int16_t id = 0;
        {
            DesktopShell shell(where, std::make_unique<ScriptedUserInterface>());
            QCOMPARE(shell.Start(""), StartupOutcome::Running);
            shell.works().build().NewWorks();
            BUILD& build = shell.works().build();
            QVERIFY(build.works().ID > 0);
            shell.flowsheet().editor().PlaceProcess(0, 40, 40, "Influent");
            QVERIFY(build.SaveWorks());
            // The ID and the path are read while the works and the shell still exist; both are
            // needed after this block has ended.
            id = build.works().ID;
            database = shell.context().worksDatabase->path();
            QVERIFY(build.CloseWorks(false));
        }
        using std::filesystem::perms;
        // This replaces the whole set of permission bits: everyone may read, nobody may write.
        std::filesystem::permissions(database, perms::owner_read | perms::group_read | perms::others_read);
        // Taken before the second shell starts, so the comparison at the end covers its start-up
        // as well as the refused writes.
        const std::string before = Bytes(database);

        auto scripted = std::make_unique<ScriptedUserInterface>();
        // The shell takes ownership of the interface below; this pointer stays usable for as long
        // as the shell lives.
        ScriptedUserInterface* ui = scripted.get();
        DesktopShell shell(where, std::move(scripted));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        QCOMPARE(ui->boxes.size(), std::size_t{1});
        QVERIFY(ui->boxes[0].find("The database is write-protected.") != std::string::npos);
        QVERIFY(ui->boxes[0].find("reset the read-only attribute.") != std::string::npos);
        BUILD& build = shell.works().build();
        build.OpenWorksById(id);
        QCOMPARE(build.works().ID, id);
        FlowsheetWindow& flowsheet = shell.flowsheet();
        // Kept for comparison after each refused write.
        const QString title = flowsheet.frame()->windowTitle();
        QCOMPARE(title, QStringLiteral("Kept works"));
        shell.menus().CreateGraphWindow(1);
        ResultsWindow* results = shell.menus().resultsWindow(1);
        QVERIFY(results != nullptr);
        // A report window (the process names) has the results windows' File menu.
        ReportTable names;
        names.caption = "Process names";
        names.headers = {"Name"};
        names.rows = {{"Influent"}};
        // Checked first because an unset command could not be called.
        QVERIFY(flowsheet.reportCommand);
        flowsheet.reportCommand(names);
        StreamSummaryWindow* report = nullptr;
        // The command hands back no window, so the report is looked for by type among the frames
        // of the main window.
        for (QMdiSubWindow* frame : shell.window().mdiArea()->subWindowList())
            if (auto* found = qobject_cast<StreamSummaryWindow*>(frame->widget()))
                report = found;
        QVERIFY(report != nullptr);

        // Every window's File items that would write: greyed, saying that the database may only be read.
        OpenFileMenu(shell.window().menuBar());
        OpenFileMenu(flowsheet.menus());
        OpenFileMenu(results->menuBar());
        OpenFileMenu(report->menuBar());
        // The windows are of different classes, so each is wrapped in a function that takes an
        // item's index; the loops below can then treat them alike.
        const struct {
            const char* window;
            std::function<QAction*(int)> item;
        } windows[] = {{"main", [&](int i) { return shell.window().fileItem(i); }},
                       {"flowsheet", [&](int i) { return flowsheet.fileItem(i); }},
                       {"results", [&](int i) { return results->fileItem(i); }},
                       {"report", [&](int i) { return report->fileItem(i); }}};
        // Four windows with six items each make 24 items to check.
        for (const auto& w : windows)
            for (int index : {file_item::NewWorks, file_item::SaveWorks, file_item::SaveWorksAs, file_item::DeleteWorks,
                              file_item::NewRun, file_item::DeleteRun}) {
                const QString where = QStringLiteral("%1 File item %2").arg(QString::fromLatin1(w.window)).arg(index);
                QAction* item = w.item(index);
                QVERIFY2(item != nullptr, qPrintable(where));
                QVERIFY2(!item->isEnabled(), qPrintable(where + " is enabled"));
                QVERIFY2(item->toolTip().contains(QStringLiteral("may only be read")),
                         qPrintable(where + " says: " + item->toolTip()));
                QCOMPARE(item->statusTip(), item->toolTip());
            }
        // One rule for every window's File menu: the main window's items in its words, each
        // greyed as there and for the same reason, and its Database submenu with the same items.
        for (const auto& w : windows)
            for (const MenuCommand& command : MainFileMenu()) {
                // A separator has no item to compare.
                if (command.separator())
                    continue;
                const QString where =
                    QStringLiteral("%1 File item %2").arg(QString::fromLatin1(w.window)).arg(command.index);
                QAction* mine = w.item(command.index);
                // The main window is the pattern for the others; on its own turn it is compared
                // with itself.
                QAction* main = shell.window().fileItem(command.index);
                QVERIFY2(mine != nullptr, qPrintable(where + " is not offered"));
                QCOMPARE(mine->text(), main->text());
                QVERIFY2(mine->isEnabled() == main->isEnabled(), qPrintable(where + " differs in its state"));
                QCOMPARE(mine->toolTip(), main->toolTip());
                if (command.index != file_item::Database)
                    continue;
                QVERIFY2(mine->menu() != nullptr, qPrintable(where + " is no submenu"));
                const QList<QAction*> items = mine->menu()->actions();
                const QList<QAction*> mains = main->menu()->actions();
                // The sizes must agree before the loop uses one index for both lists.
                QCOMPARE(items.size(), mains.size());
                for (qsizetype i = 0; i < items.size(); ++i) {
                    QCOMPARE(items[i]->text(), mains[i]->text());
                    QCOMPARE(items[i]->isEnabled(), mains[i]->isEnabled());
                    QCOMPARE(items[i]->isVisible(), mains[i]->isVisible());
                }
            }
        // Opening and closing a works need no write, so the greying must not reach them.
        QVERIFY(shell.window().fileItem(file_item::OpenWorks)->isEnabled());
        QVERIFY(flowsheet.fileItem(file_item::CloseWorks)->isEnabled());

        // Each write asked for all the same: refused, saying why; the works keeps its name and titles.
        build.works().DataChanged = true;
        // A QVERIFY that fails inside one of these functions marks the test as failed but leaves
        // that function alone; the loop below still goes on to its own checks.
        const struct {
            const char* what;
            std::function<void()> write;
        } writes[] = {{"save", [&] { QVERIFY(!build.SaveWorks()); }},
                      {"save as", [&] { QVERIFY(!build.SaveWorksAs()); }},
                      {"save flowsheet", [&] { QVERIFY(!build.SaveFlowsheet()); }},
                      {"delete", [&] { build.DeleteWorks(); }},
                      {"new", [&] { build.NewWorks(); }},
                      {"close, saving", [&] {
                           // Yes goes to the question about saving. The refusal that follows finds
                           // the queue empty and gets Ok.
                           ui->answers = {answer::Yes};
                           QVERIFY(!build.CloseWorks(false));
                       }}};
        for (const auto& w : writes) {
            // Emptied each time, so that a write cannot pass on what an earlier one said.
            ui->boxes.clear();
            // If a refused write took over the name typed for it, this one would show up in the
            // works' name or the title.
            ui->name = "Never saved";
            w.write();
            const QString what = QString::fromLatin1(w.what);
            // Checked before back() is used, which needs at least one box.
            QVERIFY2(!ui->boxes.empty(), qPrintable(what + ": nothing said"));
            for (const std::string& box : ui->boxes)
                QVERIFY2(box.find("UNEXPECTED") == std::string::npos, qPrintable(what + ": " + box.c_str()));
            // A question may come first, so the reason is looked for in the last box.
            QVERIFY2(ui->boxes.back().find("may only be read") != std::string::npos,
                     qPrintable(what + ": " + ui->boxes.back().c_str()));
            QCOMPARE(build.works().ID, id);
            QCOMPARE(build.works().Name, std::string("Kept works"));
            QCOMPARE(flowsheet.frame()->windowTitle(), title);
        }
        QVERIFY(Bytes(database) == before);
        // Given back after the comparison and before the shell and the folder are torn down at the
        // end of the slot.
        std::filesystem::permissions(database, perms::owner_read | perms::owner_write);
    }
};

// The class with Q_OBJECT stands in this source file, so its generated moc code has to be included
// after it.
QTEST_MAIN(ReadOnlyDatabaseTest)
#include "read_only_database_test.moc"
