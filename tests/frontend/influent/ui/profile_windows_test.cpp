// The profile grid and pattern windows over their models: Escape acts as Close
// (a question about unsaved changes, never a save), Save As enables Save and
// names the pattern in the caption, and the selection window's buttons follow
// its list. With VELDA_SCREENSHOT_DIR set the windows are also saved as images.

#include "influent/ui/profile_windows.h"

#include "dialogs/scripted_user_interface.h"
#include "frontend/influent/influent_fakes.h"
#include "frontend/works/works_test_support.h"
#include "shell/unit_conversions.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTimer>
#include <QFontMetrics>
#include <QtTest>

#include <deque>
#include <memory>

using namespace velda::frontend;
using namespace velda::frontend::testing;

// Drives the window widgets by clicks, key presses and model edits, then checks the widgets, the
// editing objects beneath them and what the fakes recorded. Ports() joins the two sides: a message
// shown by a window lands in rec.messages, and its reply is taken from answers. Qt Test calls
// init() before each test slot and cleanup() after it, so each test has its own folder and
// database and an empty record. The fakes run, streams and ui are not renewed there and last as
// long as the test object.
class ProfileWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void patternWindowEscapeAsksAndNeverSaves();
    void patternWindowButtonsAreChineseInChinese();
    void profileGridEscapeAsksAndNeverWrites();
    void selectionButtonsFollowTheList();
    void inputsListColoursItsFileCells();
    void gridPopupCutsPastesAndUndoes();

private:
    // May be called several times in a test: each result is a new set of ports, but all share this
    // object's recorder, answers and database.
    InfluentPorts Ports();
    void Shot(QWidget& w, const char* name);

    // Declared before db so that db, destroyed first, closes its file before the folder goes.
    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<SQLite::Database> db;
    Recorder rec;
    FakeRun run;
    FakeStreams streams;
    ScriptedUserInterface ui;
    // Replies to messages, oldest first; each message shown uses up one.
    std::deque<int> answers;
    // Must stay above convert, which is built from it: members are initialised in the order they
    // are declared.
    bool us = false;
    Conversions convert{us};
};

InfluentPorts ProfileWindowsTest::Ports()
{
    InfluentPorts p = MakePorts(rec, &run, &streams);
    p.ui = &ui;
    // Looks db up at each call, so the ports may be used only between init() and cleanup().
    p.worksDatabase = [this]() -> SQLite::Database& { return *db; };
    // Records the message before choosing the reply, so an unexpected message is still counted
    // when no answer was queued for it.
    p.showMessage = [this](MessageNumber n, const std::string& d) {
        rec.messages.emplace_back(n, d);
        if (answers.empty())
            return answer::Ok;
        const int a = answers.front();
        answers.pop_front();
        return a;
    };
    return p;
}

void ProfileWindowsTest::Shot(QWidget& w, const char* name)
{
    const QByteArray dir = qgetenv("VELDA_SCREENSHOT_DIR");
    // Without the variable the window is not even shown, so a test that needs it visible calls
    // show() itself.
    if (dir.isEmpty())
        return;
    w.show();
    // A failed check here returns from Shot alone; the calling test runs on, though it is marked
    // as failed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Keeps the event loop running a little longer so that layout and painting can finish before
    // the grab.
    QTest::qWait(200);
    w.grab().save(QString::fromUtf8(dir) + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral(".png"));
}

void ProfileWindowsTest::init()
{
    folder = std::make_unique<TempFolder>();
    // Opened without the create flag, so a missing file throws here instead of giving an empty
    // database.
    db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder->path()).string(), SQLite::OPEN_READWRITE);
    rec = Recorder{};
    answers.clear();
}

void ProfileWindowsTest::cleanup()
{
    // The database closes first, because Windows does not delete a file that is still open.
    db.reset();
    folder.reset();
}

void ProfileWindowsTest::patternWindowEscapeAsksAndNeverSaves()
{
    PATTERN pattern(Ports());
    pattern.SetDefaultPattern(2, 0);
    PatternWindowPorts ports;
    ports.influent = Ports();
    ports.display.convert = &convert;
    ports.checks.convert = &convert;
    std::vector<std::int32_t> helpTopics;
    ports.helpTopic = 30660;
    ports.showHelp = [&helpTopics](std::int32_t topic) {
        helpTopics.push_back(topic);
        return true;
    };
    PatternEditing editing(pattern, 0, 0, ports);
    velda::frontend::ui::PatternWindow window(editing, nullptr);
    Shot(window, "pattern_window");
    // Help opens the program's help at the window's topic.
    window.findChild<QPushButton*>(QStringLiteral("cmdHelp"))->click();
    QCOMPARE(helpTopics, std::vector<std::int32_t>{30660});
    QCOMPARE(window.windowTitle(), QStringLiteral("Influent pattern [Default]"));
    // The default pattern has no name to save under; Save As below supplies one and enables the
    // button.
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("cmdSave"))->isEnabled());
    QCOMPARE(window.table()->model()->rowCount(), 25);
    QCOMPARE(window.table()->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("Mean:"));
    // Every heading reads whole: each of its lines fits its column ("Soluble non-biodegradable
    // COD" over three lines, not cut at both ends), and no word is lost.
    QHeaderView* header = window.table()->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // Counts the headings that hold more line breaks than their text in the layout.
    int broken = 0;
    for (int c = 0; c < window.table()->model()->columnCount(); ++c) {
        const QString heading = window.table()->model()->headerData(c, Qt::Horizontal).toString();
        const QString whole = QString::fromStdString(editing.Layout().headers[static_cast<std::size_t>(c)]);
        // White space is stripped from both sides because a break may stand where a space was:
        // "Soluble COD" and "Soluble\nCOD" both become "SolubleCOD".
        QCOMPARE(QString(heading).remove(QRegularExpression(QStringLiteral("\\s"))),
                 QString(whole).remove(QRegularExpression(QStringLiteral("\\s"))));
        broken += heading.count(QLatin1Char('\n')) > whole.count(QLatin1Char('\n')) ? 1 : 0;
        for (const QString& line : heading.split(QLatin1Char('\n')))
            QVERIFY2(metrics.horizontalAdvance(line) + 8 <= header->sectionSize(c),
                     qPrintable(QStringLiteral("column %1: %2").arg(c).arg(line)));
    }
    QVERIFY(broken > 0);  // the long names are broken over lines

    // Editing through the model reaches the PatternEditing object as typing in the grid would, and
    // the change is what makes Escape ask.
    window.table()->model()->setData(window.table()->model()->index(1, 0), QStringLiteral("0.5"));
    QVERIFY(editing.Changed());
    answers = {answer::No};
    // Without this the isVisible() check below would hold even if Escape did nothing.
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    // Exactly one message: a second would have been answered Ok by default and could pass
    // unnoticed.
    QCOMPARE(rec.messages.size(), std::size_t(1));
    QCOMPARE(rec.messages[0].first, 32274);
    QVERIFY(!window.isVisible());
    QCOMPARE(db->execAndGet("SELECT count(*) FROM InfluentPattern").getInt(), 0);
    // No name was asked for either, so closing did not go by way of Save As.
    QVERIFY(ui.inputRequests.empty());

    // Queued before the click, since the name is asked for while click() is still running.
    ui.inputAnswers.push_back("Weekday");
    window.findChild<QPushButton*>(QStringLiteral("cmdSaveAs"))->click();
    QCOMPARE(window.windowTitle(), QStringLiteral("Influent pattern [Weekday]"));
    QVERIFY(window.findChild<QPushButton*>(QStringLiteral("cmdSave"))->isEnabled());
}

// The pattern window the program shows takes the Chinese button captions while the
// language is Chinese, and its designed ones otherwise.
void ProfileWindowsTest::patternWindowButtonsAreChineseInChinese()
{
    PATTERN pattern(Ports());
    pattern.SetDefaultPattern(2, 0);
    PatternWindowPorts ports;
    ports.influent = Ports();
    ports.display.convert = &convert;
    ports.checks.convert = &convert;
    PatternEditing editing(pattern, 0, 0, ports);
    // Captured by reference below, so the one ProfileWindows object sees each change of language.
    bool chinese = true;
    const ProfileWindows windows = velda::frontend::ui::DesktopProfileWindows(nullptr, [&chinese] { return chinese; });
    const struct {
        const char* button;
        const char* chinese;
        const char* english;
    } captions[] = {{"cmdClose", "关闭", "&Close"},
                    {"cmdSave", "保存", "&Save"},
                    {"cmdSaveAs", "另存为", "Save &As"},
                    {"cmdReset", "重设置", "&Reset"},
                    {"cmdHelp", "帮助", "&Help"}};
    // Going from Chinese to English with the same object shows that the language is asked at each
    // showing and not kept from the first.
    for (const bool inChinese : {true, false}) {
        chinese = inChinese;
        QStringList shown, expected;
        for (const auto& c : captions)
            expected << QString::fromUtf8(inChinese ? c.chinese : c.english);
        // showPattern does not return while its modal window is open, so the check is queued
        // beforehand and runs inside the window's event loop. Its click on Close is what lets the
        // call below return.
        QTimer::singleShot(0, [&shown, &captions] {
            QWidget* window = QApplication::activeModalWidget();
            QVERIFY(window != nullptr);
            for (const auto& c : captions)
                shown << window->findChild<QPushButton*>(QString::fromLatin1(c.button))->text();
            window->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        windows.showPattern(editing);
        QCOMPARE(shown, expected);
    }
}

void ProfileWindowsTest::profileGridEscapeAsksAndNeverWrites()
{
    const std::filesystem::path file = folder->path() / "crude.inf";
    std::filesystem::path written = file;
    QVERIFY(WriteInfluentProfile(Ports(), written, {Filled(0, 1), Filled(1, 2), Filled(2, 3)}, 0));
    ProfileGridEditing::Settings settings;
    settings.convert = &convert;
    settings.inputStep = 1;
    std::vector<std::int32_t> helpTopics;
    settings.showHelp = [&helpTopics](std::int32_t topic) {
        helpTopics.push_back(topic);
        return true;
    };
    auto grid = ProfileGridEditing::Open(Ports(), file, 0, 0, settings);
    QVERIFY(grid.has_value());
    velda::frontend::ui::ProfileGridWindow window(*grid, nullptr);
    // The influent's Edit profile gives no topic: Help opens the contents.
    window.findChild<QPushButton*>(QStringLiteral("cmdHelp"))->click();
    QCOMPARE(helpTopics, std::vector<std::int32_t>{0});
    Shot(window, "profile_grid");
    QCOMPARE(window.table()->model()->columnCount(), 48);
    // The unit is metric because the fixture's us stays false.
    QCOMPARE(window.table()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Flow\n(m\u00b3/h)"));
    // Makes the grid differ from the file, so that Escape has something to ask about.
    window.table()->model()->setData(window.table()->model()->index(0, 1), QStringLiteral("9"));
    answers = {answer::No};
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(rec.messages.back().first, 32274);
    QVERIFY(!window.isVisible());
    // No file name was asked for, so the answer No did not lead on to a save.
    QVERIFY(ui.fileRequests.empty());
}

void ProfileWindowsTest::selectionButtonsFollowTheList()
{
    PATTERN pattern(Ports());
    PatternWindowPorts ports;
    ports.influent = Ports();
    ports.display.convert = &convert;
    ports.checks.convert = &convert;
    PatternSelection selection(pattern, 0, 0, ports, {});
    velda::frontend::ui::PatternSelectionWindow window(selection, nullptr);
    Shot(window, "new_profile");
    auto* list = window.findChild<QListWidget*>(QStringLiteral("lstPattern"));
    // The test stores no pattern, so the built-in entry stands alone; it can start a profile but
    // cannot be deleted.
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("(default)"));
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("cmdDelete"))->isEnabled());
    QVERIFY(window.findChild<QPushButton*>(QStringLiteral("cmdProfile"))->isEnabled());
    QCOMPARE(window.windowTitle(), QStringLiteral("New profile"));
}

void ProfileWindowsTest::inputsListColoursItsFileCells()
{
    INFLUENT inputs(Ports());
    inputs.NewUnit(InfluentSourceKind::Liquid);
    inputs.NewUnit(InfluentSourceKind::Rainfall);
    std::filesystem::path rain = folder->path() / "storm.rai";
    QVERIFY(WriteInfluentProfile(Ports(), rain, {Filled(0, 1)}, 3));
    int edits = 0;
    velda::frontend::ui::InputsListWindow window(inputs, nullptr, [&edits] { ++edits; });
    QAbstractItemModel* model = window.table()->model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->data(model->index(1, 0)).toString(), QStringLiteral("Rainfall2"));
    // Yellow marks a source with no file yet, green one whose file was read, and red one whose
    // file cannot be found.
    QCOMPARE(model->data(model->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    model->setData(model->index(1, 1), QString::fromStdString(rain.string()));
    // The 3 comes from the file written above, so setting the cell read the file and did not just
    // store its name.
    QCOMPARE(inputs.Sources()[1].Units, std::int16_t(3));
    QCOMPARE(model->data(model->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    model->setData(model->index(0, 1), QStringLiteral("missing.inf"));
    QCOMPARE(model->data(model->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    // The callback ran for the missing file too, not only for the good one.
    QCOMPARE(edits, 2);
    Shot(window, "inputs_list");
}

void ProfileWindowsTest::gridPopupCutsPastesAndUndoes()
{
    PATTERN pattern(Ports());
    pattern.SetDefaultPattern(2, 0);
    PatternWindowPorts ports;
    ports.influent = Ports();
    ports.display.convert = &convert;
    ports.checks.convert = &convert;
    PatternEditing editing(pattern, 0, 0, ports);
    velda::frontend::ui::PatternWindow window(editing, nullptr);
    QAbstractItemModel* model = window.table()->model();
    // Reads the edit text, the form in which a cell's value is typed.
    auto text = [model](int r, int c) { return model->data(model->index(r, c), Qt::EditRole).toString(); };

    // The menu has both a parent and this pointer. Declared after window, it is deleted first and
    // leaves the parent's children, so it is not deleted twice.
    std::unique_ptr<QMenu> menu(window.popup().Menu(&window));
    QStringList names;
    for (QAction* a : menu->actions())
        names << a->objectName();
    // The order matters below, where the actions are triggered by index: 0 Cut, 1 Copy, 2 Paste, 3
    // Undo.
    QCOMPARE(names, (QStringList{QStringLiteral("mnuFloatingEditCut"), QStringLiteral("mnuFloatingEditCopy"),
                                 QStringLiteral("mnuFloatingEditPaste"), QStringLiteral("mnuFloatingEditUndo")}));

    QVERIFY(!editing.Changed());
    model->setData(model->index(1, 0), QStringLiteral("0.5"));
    model->setData(model->index(2, 0), QStringLiteral("0.75"));
    // Kept before the paste overwrites it, for the check after Undo.
    const QString third = text(3, 0);
    QItemSelectionModel* selection = window.table()->selectionModel();
    selection->select(QItemSelection(model->index(1, 0), model->index(2, 0)), QItemSelectionModel::ClearAndSelect);
    menu->actions()[1]->trigger();  // Copy
    // Rows are joined by CR LF, with none after the last.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0.5\r\n0.75"));

    // One selected cell is enough: the two copied lines fill rows 3 and 4 downwards from it.
    selection->select(model->index(3, 0), QItemSelectionModel::ClearAndSelect);
    window.table()->setCurrentIndex(model->index(3, 0));
    menu->actions()[2]->trigger();  // Paste
    QCOMPARE(text(3, 0), QStringLiteral("0.5"));
    QCOMPARE(text(4, 0), QStringLiteral("0.75"));
    QVERIFY(editing.Changed());
    menu->actions()[3]->trigger();  // Undo
    QCOMPARE(text(3, 0), third);

    selection->select(model->index(1, 0), QItemSelectionModel::ClearAndSelect);
    menu->actions()[0]->trigger();  // Cut
    QCOMPARE(text(1, 0), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0.5"));
    menu->actions()[3]->trigger();
    QCOMPARE(text(1, 0), QStringLiteral("0.5"));
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ProfileWindowsTest)
#include "profile_windows_test.moc"
