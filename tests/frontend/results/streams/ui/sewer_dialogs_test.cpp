// The option dialogs of the sewer-model exchange, offscreen: the sediment
// options follow the files found, and the values read back are those shown.

#include "dialogs/scripted_user_interface.h"
#include "flowsheet/ui/flowsheet_window.h"
#include "flowsheet/unit_switchboard.h"
#include "influent/influent.h"
#include "results/streams/ui/sewer_exchange_commands.h"
#include "run/unattended_session.h"
#include "works/works_lifecycle.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <QTimer>
#include <fstream>
#include <QFocusEvent>
#include <QValidator>

using namespace velda::frontend;

// Checks the sewer import and export dialogs on their own first, then the menu entries and the
// whole import within an unattended session. Dialog tests put text in a box, send it a focus-out
// event and compare the corrected text, the warnings caught by a hook and the values read back.
// Session tests work on a copy of the sample database in a temporary folder and need
// VELDA_TEST_PROGRAM_FOLDER to be set. Menu commands are replaced by lambdas that record the ID
// and file set they receive, while the import runs against scripted answers and a timer that
// accepts its options dialog.
class SewerDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void importOptionsFollowTheFilesFound();
    void exportDefaultsReadBack();
    void proportionBoxesAreCheckedWhenLeft();
    void exportBoxesAreCheckedWhenLeft();
    void startDatesInEachDateOrder();
    void exportEntriesOfTheStreamMenu();
    void importEntriesOfTheInfluentMenu();
    void importOffersTheProfileToTheInfluent();
};

void SewerDialogsTest::importOptionsFollowTheFilesFound()
{
    // Two sediment files found: the third option and its proportion are disabled, the second chosen.
    SewerImportDialog dialog({"P1", "P2"}, 2);
    QVERIFY(!dialog.sediment(3)->isEnabled());
    QVERIFY(dialog.sediment(2)->isChecked());
    QVERIFY(dialog.proportion(2)->isEnabled());
    QVERIFY(!dialog.proportion(3)->isEnabled());
    // Box 0 holds the soluble BOD share and box n the volatile share of sediment file n. The
    // choices count those files from 0, so box 1 is read back as volatileShare[0].
    QCOMPARE(dialog.proportion(1)->text(), QStringLiteral("0.75"));
    QCOMPARE(dialog.proportion(0)->text(), QStringLiteral("1.0"));
    dialog.sediment(1)->setChecked(true);
    QVERIFY(!dialog.proportion(2)->isEnabled());
    // Index 1 is the second pipe given to the constructor, P2.
    dialog.pipes()->setCurrentIndex(1);
    dialog.proportion(1)->setText(QStringLiteral("0.6"));
    const SewerImportChoices c = dialog.choices();
    QCOMPARE(QString::fromStdString(c.pipe), QStringLiteral("P2"));
    // The count follows the option chosen, 1, and not the two files found.
    QCOMPARE(c.sedimentFiles, 1);
    QCOMPARE(c.solubleBod, 1.0);
    QCOMPARE(c.volatileShare[0], 0.6);

    // None found: no option can be chosen.
    SewerImportDialog none({"P1"}, 0);
    QVERIFY(!none.sediment(1)->isEnabled());
    QCOMPARE(none.choices().sedimentFiles, 0);
}

void SewerDialogsTest::exportDefaultsReadBack()
{
    SewerExportSettings defaults;
    // Just the start date is supplied here; the other values checked below are defaults. No box is
    // left before reading, so the texts first shown must already parse back to the same numbers.
    defaults.startDate = "27/12/2026 07:30";
    SewerExportDialog dialog(defaults);
    const SewerExportSettings read = dialog.settings();
    QCOMPARE(QString::fromStdString(read.title), QStringLiteral("VELDA Export file"));
    QCOMPARE(read.bodFraction, 0.5);
    QCOMPARE(read.sedimentSize, 0.5);
    QCOMPARE(read.sedimentDensity, 1200.0);
    QCOMPARE(read.settlingVelocity, 0.015);
    QCOMPARE(QString::fromStdString(read.startDate), QStringLiteral("27/12/2026 07:30"));
}

namespace {

// The box loses the focus to another box of the dialog.
void Leave(QLineEdit* box)
{
    // Sending the event directly needs neither a visible window nor real focus. sendEvent delivers
    // it before returning and does not take ownership, so it can live on the stack.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// Collects the warning texts in order, in place of message boxes. The hook captures this object's
// address, so the object must stay where it is for as long as the dialog may call the hook.
struct Warnings {
    std::vector<std::string> texts;
    SewerDialogWarning hook()
    {
        return [this](const std::string& title, const std::string& text) {
            QCOMPARE(QString::fromStdString(title), QStringLiteral("Validation warning"));
            texts.push_back(text);
        };
    }
};

}  // namespace

void SewerDialogsTest::proportionBoxesAreCheckedWhenLeft()
{
    SewerImportDialog dialog({"P1"}, 3);
    Warnings warned;
    // The hook must be in place before the first box is left, since leaving is what sets off the
    // check.
    dialog.warn = warned.hook();
    // Left above 1: said so and shown as 1.0; within 0 and 1 left alone; empty reads as 0.
    dialog.proportion(1)->setText(QStringLiteral("1.5"));
    Leave(dialog.proportion(1));
    QCOMPARE(dialog.proportion(1)->text(), QStringLiteral("1.0"));
    QCOMPARE(warned.texts, std::vector<std::string>{"Values greater than 1 are not permitted"});
    dialog.proportion(0)->setText(QStringLiteral("0.4"));
    Leave(dialog.proportion(0));
    dialog.proportion(2)->setText(QString());
    Leave(dialog.proportion(2));
    // Still one warning, from the 1.5: neither 0.4 nor the empty box adds another.
    QCOMPARE(warned.texts.size(), std::size_t{1});
    // Below 0 (only set, never typed): 0.0.
    dialog.proportion(3)->setText(QStringLiteral("-0.2"));
    Leave(dialog.proportion(3));
    QCOMPARE(dialog.proportion(3)->text(), QStringLiteral("0.0"));
    QCOMPARE(warned.texts.back(), std::string("Negative values are not permitted"));
    const SewerImportChoices c = dialog.choices();
    QCOMPARE(c.solubleBod, 0.4);
    // The corrected text is what counts: box 1 was given 1.5 and reads as 1.0, while the empty box
    // 2 reads as 0.
    QCOMPARE(c.volatileShare[0], 1.0);
    QCOMPARE(c.volatileShare[1], 0.0);

    // Typing: digits and one point only; the second point and a minus are dropped.
    dialog.proportion(1)->clear();
    // Key clicks pass through the validator, which setText does not. Of "0.-5.5" the minus and the
    // second point are refused, leaving 0.55.
    QTest::keyClicks(dialog.proportion(1), "0.-5.5");
    QCOMPARE(dialog.proportion(1)->text(), QStringLiteral("0.55"));

    // OK leaves the box that has the focus, with its check.
    dialog.show();
    // A box reports focus only in an active window, so the dialog has to be shown and active
    // before setFocus is checked.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.proportion(1)->setFocus();
    QVERIFY(dialog.proportion(1)->hasFocus());
    dialog.proportion(1)->setText(QStringLiteral("7"));
    // No focus-out event is sent by hand here: closing with OK must itself run the check, turning
    // 7 into 1.0 before the choices are read.
    dialog.done(QDialog::Accepted);
    QCOMPARE(dialog.proportion(1)->text(), QStringLiteral("1.0"));
    QCOMPARE(dialog.choices().volatileShare[0], 1.0);
}

void SewerDialogsTest::exportBoxesAreCheckedWhenLeft()
{
    SewerExportSettings defaults;
    defaults.startDate = "27/12/2026 07:30";
    // In this notation mm is the month and nn the minutes; Qt's own format used for today's date
    // writes the month as MM.
    SewerExportDialog dialog(defaults, nullptr, "dd/mm/yyyy hh:nn");
    Warnings warned;
    dialog.warn = warned.hook();
    // An invalid start date is replaced by today at midnight, not by the date shown before.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00");
    // Rows run in order on one dialog, so the last row for a box decides what settings() returns
    // at the end. The limit of 1 belongs to the fraction: a size of 2 passes without a warning.
    // Leaving also tidies numbers, as 0.0151 becomes 0.015 and a density of 0.5 is shown as .5
    // without its leading zero.
    const struct {
        QLineEdit* box;
        const char* typed;
        QString shown;
        const char* warning;
    } cases[] = {
        {dialog.fraction(), "1.5", "1.0", "Value may not be greater than 1.0"},
        {dialog.fraction(), "-1", "0.0", "Value may not be less than 0"},
        {dialog.fraction(), "0.25", "0.25", nullptr},
        {dialog.size(), "2", "2", nullptr},
        {dialog.size(), "0.50000", "0.5", nullptr},
        {dialog.velocity(), "0.0151", "0.015", nullptr},
        {dialog.density(), "1200.000", "1200", nullptr},
        {dialog.density(), "0.5", ".5", nullptr},
        {dialog.startDate(), "1/2/2026 7:5", "01/02/2026 07:05", nullptr},
        {dialog.startDate(), "27/12/2026", "27/12/2026 00:00", nullptr},
        {dialog.startDate(), "31/02/2026 10:00", today, "Invalid date or time"},
        {dialog.startDate(), "27/12/2026 25:00", today, "Invalid date or time"},
    };
    for (const auto& c : cases) {
        // Cleared per row so that a warning from the row before cannot satisfy or spoil this one.
        warned.texts.clear();
        // setText bypasses the validator, which lets rows such as -1 reach the check made on
        // leaving.
        c.box->setText(QString::fromLatin1(c.typed));
        Leave(c.box);
        QCOMPARE(c.box->text(), c.shown);
        if (c.warning != nullptr)
            QCOMPARE(warned.texts, std::vector<std::string>{c.warning});
        else
            QVERIFY2(warned.texts.empty(), c.typed);
    }
    // The date box takes digits, "/", ":" and blanks only.
    dialog.startDate()->clear();
    // The letter and the minus are refused as they are typed; the padding to 01/02/2026 07:30
    // comes when the box is left.
    QTest::keyClicks(dialog.startDate(), "1a/2-/2026 7:30");
    QCOMPARE(dialog.startDate()->text(), QStringLiteral("1/2/2026 7:30"));
    Leave(dialog.startDate());
    const SewerExportSettings read = dialog.settings();
    QCOMPARE(QString::fromStdString(read.startDate), QStringLiteral("01/02/2026 07:30"));
    // Left over from the table: 0.25 is the last fraction entered, and the density shown as .5
    // reads back as 0.5.
    QCOMPARE(read.bodFraction, 0.25);
    QCOMPARE(read.sedimentDensity, 0.5);
}

void SewerDialogsTest::startDatesInEachDateOrder()
{
    // Seconds are dropped, not rounded: 0:00:59 gives 00:00. A two-digit year 26 becomes 2026. 29
    // February passes in 2028, a leap year, and fails in 2027. Under the month-first format
    // 27/12/2026 is refused, as 27 is no month, and the parts are not swapped to make it fit.
    const struct {
        const char* format;
        const char* typed;
        const char* shown;  // "" for no date
    } cases[] = {
        {"dd/mm/yyyy hh:nn", "27/12/2026 7:30", "27/12/2026 07:30"},
        {"dd/mm/yyyy hh:nn", "29/2/2028 0:00:59", "29/02/2028 00:00"},
        {"dd/mm/yyyy hh:nn", "29/2/2027", ""},
        {"dd/mm/yyyy hh:nn", "5/6/26 12:00", "05/06/2026 12:00"},
        {"mm/dd/yyyy hh:nn", "12/27/2026 7:30", "12/27/2026 07:30"},
        {"mm/dd/yyyy hh:nn", "27/12/2026 7:30", ""},
        {"yyyy/mm/dd hh:nn", "2026/12/27 23:59", "2026/12/27 23:59"},
        {"yyyy/mm/dd hh:nn", "2026/12", ""},
        {"dd/mm/yyyy hh:nn", "", ""},
    };
    for (const auto& c : cases) {
        const std::optional<QString> shown = SewerDateText(c.typed, c.format);
        if (std::string_view(c.shown).empty())
            QVERIFY2(!shown, c.typed);
        else
            QCOMPARE(shown.value_or(QString()), QString::fromLatin1(c.shown));
    }
}

void SewerDialogsTest::exportEntriesOfTheStreamMenu()
{
    // The stream menu's Export entries hand the selected link and the file set (0 InfoWorks) over.
    const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
    QVERIFY(!program.empty());
    QTemporaryDir dir;
    const std::filesystem::path user(dir.path().toStdString());
    // Works on a copy, so the session does not open the installed sample itself.
    std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", user / "sample.mdb");
    UnattendedSession session(user / "sample.mdb", user, program, {});
    QVERIFY(session.OpenWorksById(1));
    QMdiArea area;
    velda::frontend::ui::FlowsheetWindow window(session.build(), session.shell(), &area);
    std::vector<std::pair<int, int>> asked;
    // Stands in for the real export and records what the menu entry passes on.
    window.streamExportCommand = [&](std::int16_t link, int set) { asked.emplace_back(link, set); };
    // The selection is a position in the links list, while the command must receive the link's ID,
    // read from that same position on the next line.
    session.build().selection().link = 2;
    const std::int16_t id = session.build().flowsheet().links[2].id;
    // The entries are found by object name and triggered directly, without opening the menu.
    auto* infoWorks = window.findChild<QAction*>(QStringLiteral("mnuExport0"));
    QVERIFY(infoWorks != nullptr);
    infoWorks->trigger();
    window.findChild<QAction*>(QStringLiteral("mnuExport1"))->trigger();
    window.findChild<QAction*>(QStringLiteral("mnuExport2"))->trigger();
    QCOMPARE(asked, (std::vector<std::pair<int, int>>{{id, 0}, {id, 1}, {id, 2}}));
}

void SewerDialogsTest::importEntriesOfTheInfluentMenu()
{
    // The influent's input data offer Import with the three sewer-model sets
    // (0 InfoWorks), for the selected input's unit ID.
    const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
    QVERIFY(!program.empty());
    QTemporaryDir dir;
    const std::filesystem::path user(dir.path().toStdString());
    std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", user / "sample.mdb");
    std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf");
    UnattendedSession session(user / "sample.mdb", user, program, {});
    QVERIFY(session.OpenWorksById(1));
    QVERIFY(session.simulate().OpenRunById(1, false));
    QMdiArea area;
    velda::frontend::ui::FlowsheetWindow window(session.build(), session.shell(), &area);
    std::vector<std::pair<int, int>> asked;
    window.influentImportCommand = [&](std::int16_t unit, int set) { asked.emplace_back(unit, set); };
    const Flowsheet& fs = session.build().flowsheet();
    // Positions run from 1 to count() inclusive, which leaves 0 to mean that no influent was
    // found. With several, the last one not deleted is kept.
    int influent = 0;
    for (int p = 1; p <= fs.processes.count(); ++p)
        if (!fs.processes[p].deleted && ObjectKindOf(fs.processes[p].typeCode) == ObjectKind::Influent)
            influent = p;
    QVERIFY(influent > 0);
    window.editor().SelectProcess(influent);
    // The menu state is worked out on request, so it has to be applied again after the selection
    // changes.
    window.applyMenuState();
    QAction* import = window.influentInputItem(5);
    QVERIFY(import->menu() != nullptr);
    QCOMPARE(import->menu()->objectName(), QStringLiteral("mnuImport"));
    QVERIFY(import->isEnabled());
    QVERIFY(window.importItem(0)->isEnabled());
    QVERIFY(window.importItem(1)->isEnabled());
    for (int set = 0; set < 3; ++set)
        window.importItem(set)->trigger();
    // The command is given the process's own index as the unit ID, not its position in the list.
    const std::int16_t id = fs.processes[influent].index;
    QCOMPARE(asked, (std::vector<std::pair<int, int>>{{id, 0}, {id, 1}, {id, 2}}));
    // Without a command the entry says it is not built.
    window.influentImportCommand = nullptr;
    // Removing the command has no effect on the entry until the state is applied again. The
    // disabled entry must then carry a status tip.
    window.applyMenuState();
    QVERIFY(!import->isEnabled());
    QVERIFY(!import->statusTip().isEmpty());

    // The imported file becomes that influent's profile, unless another input has it.
    INFLUENT& influents = session.simulate().influents();
    // A copy of the real entry under another ID makes a second input that holds its own profile.
    // at() throws if the position found lies outside the list.
    InfluentSource second = influents.Sources().at(static_cast<std::size_t>(influents.FindById(id)));
    second.ID = 99;
    second.Filename = "other.inf";
    influents.Sources().push_back(second);
    // Refused because input 99 has that file: the match ignores case and holds although 99 stores
    // the name without a folder.
    QVERIFY(!MakeInfluentProfile(influents, id, user / "OTHER.INF"));
    // There is no input 98, so this is refused too.
    QVERIFY(!MakeInfluentProfile(influents, 98, user / "new.inf"));
    QCOMPARE(influents.ProfileFileName(99), std::string("other.inf"));
    QVERIFY(MakeInfluentProfile(influents, id, user / "new.inf"));
    // The profile is stored with its full path, not just the file name.
    QCOMPARE(influents.ProfileFileName(id), (user / "new.inf").string());
    // The entry of a deleted input does not hold the name.
    influents.Sources().back().Deleted = -1;
    QVERIFY(MakeInfluentProfile(influents, id, user / "other.inf"));
}

void SewerDialogsTest::importOffersTheProfileToTheInfluent()
{
    // A HydroWorks QM set of one pipe at 15 minutes; the options dialog answered OK.
    const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
    QVERIFY(!program.empty());
    QTemporaryDir dir;
    const std::filesystem::path user(dir.path().toStdString());
    std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", user / "sample.mdb");
    // Binary mode keeps the line ends exactly as written. The stream closes when the lambda
    // returns, so the file is complete before the import reads it. The 900 in the header is the
    // 15-minute step in seconds.
    const auto write = [&](const char* name, const char* rows) {
        std::ofstream out(user / name, std::ios::binary);
        out << "2  test\r\n   101/01/2026 00:00  900    1    0\r\n  P1\r\n" << rows;
    };
    write("set.hyq", "      .1\r\n      .2\r\n");
    write("set.cbd", "      10\r\n      20\r\n");
    write("set.cnd", "       1\r\n       2\r\n");
    // Declared ahead of the session that receives its address, so it is destroyed after it.
    ScriptedUserInterface person;
    UnattendedSession session(user / "sample.mdb", user, program, {}, nullptr, &person);
    ShellContext& shell = session.shell();
    QTimer okOptions;
    // The import waits in its modal options dialog, and the timer fires inside that wait to accept
    // it. At other ticks the cast yields null and nothing happens, so one repeating timer serves
    // all four cases.
    QObject::connect(&okOptions, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<SewerImportDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    okOptions.start(10);

    // In the last row the influent refuses the profile, so an error box replaces the second
    // question and one answer is enough. With No as the first answer, the influent is not offered
    // the file at all.
    const struct {
        std::vector<int> answers;  // to 32287, then 32286
        bool taken;                // the influent takes the profile
        std::vector<std::string> asked;
        bool opened;
    } cases[] = {
        {{answer::Yes, answer::Yes}, true, {"NEW PROFILE CREATED", "NEW PROFILE SELECTED"}, true},
        {{answer::Yes, answer::No}, true, {"NEW PROFILE CREATED", "NEW PROFILE SELECTED"}, false},
        {{answer::No}, true, {"NEW PROFILE CREATED"}, false},
        {{answer::Yes}, false, {"NEW PROFILE CREATED", "FILE OPENING ERROR"}, false},
    };
    for (const auto& c : cases) {
        person.boxes.clear();
        person.answers.assign(c.answers.begin(), c.answers.end());
        // File choices are used in order: the set to read, then the profile to write.
        person.fileAnswers = {user / "set.hyq", user / "set.inf"};
        std::vector<std::filesystem::path> offered, opened;
        ImportSewerModelFiles(
            nullptr, shell, 1,
            [&](const std::filesystem::path& target) {
                offered.push_back(target);
                return c.taken;
            },
            [&](const std::filesystem::path& target) { opened.push_back(target); });
        QVERIFY(std::filesystem::file_size(user / "set.inf") > 0);
        std::vector<std::string> asked;
        // Keeps the text up to the first line break; a text without one is kept whole, since
        // substr accepts npos as the length.
        for (const MessageBoxRequest& box : person.boxes)
            asked.push_back(box.text.substr(0, box.text.find_first_of("\r\n")));  // the heading
        QCOMPARE(asked, c.asked);
        // The offer depends on the first answer alone, so the refused case also counts one.
        QCOMPARE(offered.size(), std::size_t{c.answers.front() == answer::Yes ? 1u : 0u});
        QCOMPARE(opened.size(), std::size_t{c.opened ? 1u : 0u});
        if (c.opened)
            QCOMPARE(opened.front(), user / "set.inf");
        // The status line must return to Ready on each path, the refused profile included.
        QCOMPARE(person.statusTexts.back(), std::string("Ready"));
    }
}

QTEST_MAIN(SewerDialogsTest)
#include "sewer_dialogs_test.moc"
