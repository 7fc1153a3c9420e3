// The windows of the dialog engine on the offscreen platform: a generated
// dialog read from a dialog database, typed into and accepted; the grid editor
// edited, pasted into and accepted; captions switched at run time.

#include "dialogs/dialog_engine.h"
#include "dialogs/dialog_engines.h"
#include "dialogs/dialog_reader.h"
#include "dialogs/grid_engine.h"
#include "dialogs/language_captions.h"
#include "dialogs/ui/generated_dialog_view.h"
#include "dialogs/ui/grid_editor_view.h"
#include "dialogs/ui/dialog_engine_setup.h"
#include "shell/shell_context.h"
#include "shell/works_database.h"
#include "shell/ui/main_window.h"
#include "app/qt_user_interface.h"

#include "frontend/dialogs/dialog_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <SQLiteCpp/Statement.h>

#include <functional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// The Qt user interface with its message boxes recorded and answered OK.
class RecordingQtUserInterface : public QtUserInterface {
public:
    // Answers at once, so no message box opens a modal loop that would stall the test; the
    // requests stay in boxes for checking.
    int messageBox(const MessageBoxRequest& request) override
    {
        boxes.push_back(request);
        return answer::Ok;
    }
    void beep() override {}
    std::vector<MessageBoxRequest> boxes;
};

// Runs the action on the modal window once it is up; a window that a failed
// check leaves open is closed, so that the test ends.
void WhenModal(std::function<void(QWidget*)> action)
{
    // Call this before the call that opens the dialog, since that one blocks until the dialog is
    // closed. The timer ticks inside the dialog's own event loop, every 10 ms, until a modal
    // window is found.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before the action runs: the action may turn the event loop itself, as
            // qWaitForWindowActive does, and a further tick would start it a second time.
            timer->stop();
            // Deleted later, not at once, because the timer is still sending the signal this
            // lambda answers.
            timer->deleteLater();
            // The action may close the window and have it destroyed; the QPointer turns null then,
            // so the check below does not touch a dead object.
            QPointer<QWidget> window(modal);
            action(modal);
            if (window && window->isVisible())
                if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                    dialog->reject();
        }
    });
    timer->start(10);
}

// One item for each of five control kinds. The rule rows hang on the combo box, item 3: its value
// 1, None, disables item 4, and its value 2, Iterate, enables it. The iterations are limited to 1
// to 100, the time step to 0.001 to 24.
const char* const RunRows = R"SQL(
INSERT INTO DialogInfo VALUES (900, 0, 1, 'EDITBOX_STANDARD', 'Run name', 20, 0, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (900, 0, 2, 'EDITBOX_REAL', 'Input time step (h)', 8, 0, 3, -1, 0.001, 24);
INSERT INTO DialogInfo VALUES (900, 0, 3, 'COMBOBOX', 'Recycle calculation', 12, 2, -1, 0, 0, 0);
INSERT INTO DialogInfo VALUES (900, 0, 4, 'EDITBOX_INTEGER', 'Number of iterations', 6, 0, 0, -1, 1, 100);
INSERT INTO DialogInfo VALUES (900, 0, 5, 'CHECKBOX', 'Save results', 0, 0, -1, 0, 0, 0);
INSERT INTO DialogInfoAllowableValue VALUES (900, 0, 3, 1, 'None', -1);
INSERT INTO DialogInfoAllowableValue VALUES (900, 0, 3, 2, 'Iterate', -1);
INSERT INTO DialogInfoEnableControl VALUES (900, 0, 3, 1, 0, 4);
INSERT INTO DialogInfoEnableControl VALUES (900, 0, 3, 2, -1, 4);
)SQL";

// Finds a control by class and object name at any depth; the answer is null if either does not
// match.
template <typename T>
T* Child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

// Each private slot is run as a test by QtTest. The folder and the recording windows below outlive
// the single test, while a test that runs a dialog builds its own user interface and shell.
class DialogWindowTest : public QObject {
    Q_OBJECT

private:
    velda::frontend::testing::TempFolder folder;
    RecordingShellWindows windows;

private slots:
    void generatedDialogIsTypedIntoAndHandsBackItsValues()
    {
        velda::frontend::testing::DialogFixture fixture(RunRows);
        DialogItems items;
        QVERIFY(ReadDialogItems(fixture.database(), 900, 0, items));
        QCOMPARE(items.size(), std::size_t{5});

        RecordingQtUserInterface ui;
        ShellContext shell(ui, windows, Locations{folder / "velda.ini", folder.path(), folder.path()});
        DIALOG dialog(shell);
        DialogValues values = {DialogValue("Run 1"), DialogValue(0.25), DialogValue("None"), DialogValue(10),
                               DialogValue(0)};

        // A QVERIFY that fails inside the lambda leaves the lambda and not the test. This flag,
        // set just before the last OK, shows that the script got that far.
        bool checked = false;
        WhenModal([&](QWidget* window) {
            // Key events and focus need an active window, so the script waits for it before it
            // types.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QCOMPARE(window->windowTitle(), QStringLiteral("Run definition : Page 1 of 1"));
            // An object name is the control kind followed by the item's order, so MhIntInput4 is
            // the integer box of item 4.
            auto* name = Child<QLineEdit>(window, "txtInput1");
            auto* step = Child<QLineEdit>(window, "MhRealInput2");
            auto* recycle = Child<QComboBox>(window, "cboInput3");
            auto* iterations = Child<QLineEdit>(window, "MhIntInput4");
            auto* save = Child<QCheckBox>(window, "ck3Input5");
            QVERIFY(name && step && recycle && iterations && save);
            QCOMPARE(step->text(), QStringLiteral("0.25"));
            // "None" greys the iterations.
            QVERIFY(!iterations->isEnabled());

            name->setFocus();
            // Selected first, so that the typing replaces Run 1 and is not added to it.
            name->selectAll();
            QTest::keyClicks(name, "Dry weather");
            step->setFocus();
            step->selectAll();
            QTest::keyClicks(step, "0.5x");  // the real box drops the letter
            QCOMPARE(step->text(), QStringLiteral("0.5"));

            recycle->setFocus();
            recycle->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, which Qt sends when a person picks an
            // entry. It is emitted by hand so that the rule of Iterate runs and frees the
            // iterations.
            emit recycle->activated(1);
            QVERIFY(iterations->isEnabled());
            iterations->setFocus();
            iterations->selectAll();
            QTest::keyClicks(iterations, "500");
            // Clicked near the left edge, at half height: a check box reacts to its indicator and
            // label, and the middle of a wide one can lie beyond both.
            QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(8, save->height() / 2));

            // OK with the iterations beyond their limit: a warning, and the dialog stays.
            QTest::mouseClick(Child<QPushButton>(window, "cmdOK"), Qt::LeftButton);
            QVERIFY(window->isVisible());
            QVERIFY(!ui.boxes.empty());
            iterations->setFocus();
            iterations->selectAll();
            QTest::keyClicks(iterations, "50");
            checked = true;
            QTest::mouseClick(Child<QPushButton>(window, "cmdOK"), Qt::LeftButton);
        });
        const std::int16_t result = dialog.ShowGeneratedDialog("Run definition", items, values, 10, 1, 0, false, false);
        QVERIFY(checked);
        QCOMPARE(result, dialog_result::Changed);
        QCOMPARE(values[0], DialogValue("Dry weather"));
        QCOMPARE(values[1], DialogValue("0.5"));
        QCOMPARE(values[2], DialogValue("Iterate"));
        // The edit boxes hand back text, even for 0.5 and 50, whereas the ticked check box below
        // hands back the number 1.
        QCOMPARE(values[3], DialogValue("50"));
        QCOMPARE(values[4], DialogValue(1));
        QVERIFY(ui.boxes.front().text.find("Please enter a value between 1 and 100.") != std::string::npos);
    }

    void generatedDialogCancelledKeepsTheValuesAndShowsTheLanguagesButtons()
    {
        RecordingQtUserInterface ui;
        ShellContext shell(ui, windows, Locations{folder / "velda.ini", folder.path(), folder.path()});
        // Set in the settings alone, without a call to applyLanguageCaptions: the buttons must
        // follow the language setting by themselves.
        shell.settings().language = "CHINESE";
        DIALOG dialog(shell);
        DialogItem name;
        name.Order = 1;
        name.ControlType = "EDITBOX_STANDARD";
        name.Prompt = "Name";
        name.Chars = 20;
        DialogValues values = {DialogValue("Outlet")};
        WhenModal([&](QWidget* window) {
            QCOMPARE(Child<QPushButton>(window, "cmdOK")->text(), QStringLiteral("确定"));
            QCOMPARE(Child<QPushButton>(window, "cmdMore")->text(), QStringLiteral("更多"));
            QVERIFY(!Child<QPushButton>(window, "cmdMore")->isEnabled());
            QTest::keyClicks(Child<QLineEdit>(window, "txtInput1"), "x");
            QTest::mouseClick(Child<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
        });
        QCOMPARE(dialog.ShowGeneratedDialog("Connections", {name}, values, 10, 1, 0, false, false),
                 dialog_result::Cancelled);
        QCOMPARE(values[0], DialogValue("Outlet"));
    }

    // More turns the pages round and says where it goes: on the last page, back to the first.
    // However narrow its items, a dialog shows its caption whole in its title bar.
    void moreSaysWhereItGoesAndTheCaptionStandsWhole()
    {
        RecordingQtUserInterface ui;
        ShellContext shell(ui, windows, Locations{folder / "velda.ini", folder.path(), folder.path()});
        DIALOG dialog(shell);
        DialogItems items;
        DialogValues values;
        for (std::int16_t k = 1; k <= 3; ++k) {
            DialogItem item;
            item.Order = k;
            item.ControlType = "EDITBOX_INTEGER";
            item.Prompt = "N";
            item.Chars = 3;
            items.push_back(item);
            values.emplace_back(k);
        }
        // Gathered in the script and compared after the dialog has closed, where a failed check
        // ends the test itself.
        QStringList tips;
        QString title;
        int width = 0, needed = 0;
        WhenModal([&](QWidget* window) {
            auto* more = Child<QPushButton>(window, "cmdMore");
            QVERIFY(more != nullptr && more->isEnabled());
            title = window->windowTitle();
            // Measured in bold, the wider face, so that a title bar that draws its caption in bold
            // has room too.
            QFont bold = window->font();
            bold.setBold(true);
            width = window->width();
            needed = QFontMetrics(bold).horizontalAdvance(title);
            // The tip is read before each click. The three clicks go from page 1 to 2, back to 1
            // and on to 2 again, so the last tip repeats the first.
            for (int page = 0; page < 3; ++page) {
                tips << more->toolTip();
                QVERIFY(more->isEnabled());
                QTest::mouseClick(more, Qt::LeftButton);
            }
            QTest::mouseClick(Child<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
        });
        dialog.ShowGeneratedDialog("Edit Chemical phosphorus removal tank", items, values, 2, 1, 0, false, false);
        QCOMPARE(tips, (QStringList{QStringLiteral("On to page 2"), QStringLiteral("Back to page 1"),
                                    QStringLiteral("On to page 2")}));
        QCOMPARE(title, QStringLiteral("Edit Chemical phosphorus removal tank : Page 1 of 2"));
        // The 60 pixels on top of the text leave room for what else the title bar holds.
        QVERIFY2(width > needed + 60, qPrintable(QStringLiteral("%1 wide for %2").arg(width).arg(needed)));
    }

    void gridEditorIsEditedPastedIntoAndHandsBackItsTable()
    {
        RecordingQtUserInterface ui;
        ShellContext shell(ui, windows, Locations{folder / "velda.ini", folder.path(), folder.path()});
        BGRID grid(shell);
        DialogItem flow;
        flow.Order = 1;
        flow.ControlType = "EDITBOX_REAL";
        flow.Prompt = "Flow";
        flow.Chars = 8;
        flow.DecimalPlaces = 1;
        flow.Validate = -1;
        flow.LowerLimit = 0;
        flow.UpperLimit = 1000;
        // A copy of flow, so the decimals, limits and validate flag come along; just the order,
        // type, prompt and allowable values are its own.
        DialogItem mode = flow;
        mode.Order = 2;
        mode.ControlType = "COMBOBOX";
        mode.Prompt = "Mode";
        mode.NumberOfAllowableValues = 2;
        mode.AllowableValues[1] = DialogValue("Off");
        mode.AllowableValues[2] = DialogValue("On");
        std::vector<std::string> titles = {"Initial", "Change 2", "Change 3"};
        // Indexed by item and then by entry: data[0] holds the three flows, data[1] the three
        // modes.
        DialogTable data = {{DialogValue(10.0), DialogValue(20.0), DialogValue(30.0)},
                            {DialogValue("On"), DialogValue("On"), DialogValue("Off")}};

        WhenModal([&](QWidget* window) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            auto* table = Child<QTableView>(window, "ssGrid");
            QVERIFY(table);
            QCOMPARE(table->model()->rowCount(), 2);
            // One column for the prompts and one for each of the three titles, so entry n of the
            // data stands in grid column n + 1.
            QCOMPARE(table->model()->columnCount(), 4);
            QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Initial"));
            QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Flow:"));
            QVERIFY(!(table->model()->flags(table->model()->index(0, 0)) & Qt::ItemIsEditable));

            // Typed into the first entry's flow.
            table->setFocus();
            table->setCurrentIndex(table->model()->index(0, 1));
            table->edit(table->currentIndex());
            // edit opens the cell's editor and gives it the focus, which is how the test gets hold
            // of it.
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, "12.5x");  // the real cell drops the letter
            QCOMPARE(editor->text(), QStringLiteral("12.5"));
            QTest::keyClick(editor, Qt::Key_Return);
            // Tried repeatedly, since the cell may take the edited text after the key press has
            // been handled.
            QTRY_COMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("12.5"));

            // Pasted over the other two entries, then undone and pasted again.
            QApplication::clipboard()->setText(QStringLiteral("40\t50\n"));
            table->setCurrentIndex(table->model()->index(0, 2));
            QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("50.0"));
            QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
            // Undo brings back the 30 of the third entry and leaves the 12.5 typed earlier, which
            // the table handed back still has.
            QCOMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("30.0"));
            QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
            QTest::mouseClick(Child<QPushButton>(window, "cmdOK"), Qt::LeftButton);
        });
        QCOMPARE(grid.ShowGridEditor("Operation data", {flow, mode}, titles, data, 0, 0, false, false, false),
                 dialog_result::Changed);
        // The typed 12.5 comes back as text, and the pasted numbers with the item's one decimal
        // place, 40.0 and 50.0. The third mode was not touched and stays Off.
        QCOMPARE(data[0][0], DialogValue("12.5"));
        QCOMPARE(data[0][1], DialogValue("40.0"));
        QCOMPARE(data[0][2], DialogValue("50.0"));
        QCOMPARE(data[1][2], DialogValue("Off"));
    }

    // Every dialog of the two shipped dialog databases, drawn at the default font:
    // no prompt, check box or option is cut off by the box beside it or the frame,
    // and no box covers its prompt.
    void everyShippedDialogShowsItsPromptsWhole()
    {
        // The shipped databases are found through an environment variable, which must be set for
        // this test; the QVERIFY2 below names the file if Open gives null.
        const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
        // Findings are collected, so that one run lists the cut texts of both databases and does
        // not stop at the first.
        QStringList cut;
        int dialogs = 0;
        for (const char* file : {"DIALOG.MDB", "DIALOGUS.MDB"}) {
            std::unique_ptr<DialogDatabase> database = DialogDatabase::Open(program / file);
            QVERIFY2(database != nullptr, file);
            database->OpenCursors();
            // The keys are read out first and the statement ends with its block, before the reader
            // turns to the same database.
            std::vector<std::pair<int, int>> keys;
            {
                SQLite::Statement q(database->db(),
                                    "SELECT DISTINCT DialogInfoID, DialogInfoMenu FROM DialogInfo ORDER BY 1, 2");
                while (q.executeStep())
                    keys.emplace_back(q.getColumn(0).getInt(), q.getColumn(1).getInt());
            }
            for (const auto& [owner, number] : keys) {
                DialogItems items;
                // A dialog that cannot be read is passed over, and so is one that comes back
                // empty, as the reader answers true even when it finds no rows.
                if (!ReadDialogItems(*database, static_cast<std::int16_t>(owner), static_cast<std::int16_t>(number),
                                     items) ||
                    items.empty())
                    continue;
                ++dialogs;
                // Built with blank values and handed straight to a view, so no dialog has to be
                // run and no shell is needed.
                GeneratedDialog model("Dialog", items, DialogValues(items.size()), 12, 2, 0, false, false, {}, {});
                GeneratedDialogView view(model);
                // Names the place for the report: file, owner and number, object name, text, and
                // the width it has against the width it wants.
                const auto where = [&](const QWidget* w, const QString& text) {
                    return QStringLiteral("%1 %2/%3 %4 \"%5\" (%6 of %7 px)")
                        .arg(QString::fromLatin1(file))
                        .arg(owner)
                        .arg(number)
                        .arg(w->objectName(), text)
                        .arg(w->width())
                        .arg(w->sizeHint().width());
                };
                for (const QLabel* prompt : view.findChildren<QLabel*>())
                    if (prompt->objectName().startsWith(QLatin1String("lblPrompt")) &&
                        prompt->sizeHint().width() > prompt->width())
                        cut << where(prompt, prompt->text());
                // QAbstractButton covers push buttons as well, so the two casts keep the test to
                // check boxes and radio buttons.
                for (const QAbstractButton* box : view.findChildren<QAbstractButton*>())
                    if ((qobject_cast<const QCheckBox*>(box) || qobject_cast<const QRadioButton*>(box)) &&
                        box->sizeHint().width() > box->width())
                        cut << where(box, box->text());
                // Nor does a box or list wider than its column cover its own prompt.
                for (const QLabel* prompt : view.findChildren<QLabel*>()) {
                    if (!prompt->objectName().startsWith(QLatin1String("lblPrompt")))
                        continue;
                    // lblPrompt has 9 letters, so what follows is the position: lblPrompt12 gives
                    // 12, and the box beside it may be cboInput12.
                    const QString position = prompt->objectName().mid(9);
                    for (const char* kind : {"MhIntInput", "MhRealInput", "txtInput", "cboInput"})
                        if (const QWidget* input = view.findChild<QWidget*>(QLatin1String(kind) + position);
                            input != nullptr && prompt->x() + prompt->sizeHint().width() > input->x())
                            cut << where(prompt, prompt->text() + QStringLiteral(" under its box"));
                }
            }
        }
        // With nothing read the list of cuts would be empty too and the test would pass; this
        // count rules that out.
        QVERIFY(dialogs > 100);
        QVERIFY2(cut.isEmpty(),
                 qPrintable(QString::number(cut.size()) + QLatin1String(" cut:\n") + cut.join(QLatin1Char('\n'))));
    }

    // A value longer than its box is shown whole from its start: the box grows
    // to the left into the room its prompt leaves, the prompt still whole.
    void aLongValueWidensItsBoxAndStaysReadable()
    {
        DialogItem tolerance;
        tolerance.Order = 1;
        tolerance.ControlType = "EDITBOX_REAL";
        tolerance.Prompt = "Relative tolerance";
        // Six characters are too few for a value such as 2.777778e-07, so the box has to be wider
        // than its item asks.
        tolerance.Chars = 6;
        GeneratedDialog model("Run definition", {tolerance}, {DialogValue(2.777778e-07)}, 12, 2, 0, false, false, {},
                              {});
        GeneratedDialogView view(model);
        auto* box = view.findChild<QLineEdit*>(QStringLiteral("MhRealInput1"));
        auto* prompt = view.findChild<QLabel*>(QStringLiteral("lblPrompt1"));
        QVERIFY(box != nullptr && prompt != nullptr);
        // The exponent must be in the text; without it the width check below would pass for a
        // shortened number.
        QVERIFY2(box->text().contains(QStringLiteral("E-07")), qPrintable(box->text()));
        QVERIFY2(box->width() >= box->fontMetrics().horizontalAdvance(box->text()),
                 qPrintable(QStringLiteral("%1: %2 px").arg(box->text()).arg(box->width())));
        // With the cursor at 0 the line edit shows the start of its text and does not scroll to
        // the end.
        QCOMPARE(box->cursorPosition(), 0);
        QVERIFY(prompt->x() + prompt->sizeHint().width() <= box->x());
    }

    void captionsSwitchToSwedishAndChineseAndBack()
    {
        RecordingQtUserInterface ui;
        // The real main window serves as the shell's windows here, because its menu texts are what
        // is checked.
        MainWindow window;
        ShellContext shell(ui, window, Locations{folder / "velda.ini", folder.path(), folder.path()});
        DialogEngines engines(shell);
        // Done before the first change of language: the calls below go through the shell's
        // services and its dialogs and grids pointers.
        SetUpDialogEngine(shell, window);

        shell.services.applyLanguageCaptions("SWEDISH");
        QCOMPARE(window.fileItem(20)->text(), QStringLiteral("&Avsluta"));
        QCOMPARE(window.fileItem(18)->text(), QStringLiteral("Data&base"));
        QCOMPARE(window.helpItem(2)->text(), QStringLiteral("Sök…\""));
        QCOMPARE(window.toolBatchRun()->text(), QStringLiteral("Kör"));
        // Every File item that has a Swedish caption shows it, the works' and runs' items
        // the flowsheet's File menu gives among them: the menu mixes no English in.
        int swedish = 0;
        for (int index = 1; index <= 20; ++index) {
            const char* wanted = nullptr;
            // Main comes second, so its caption overrides the flowsheet's where both tables have
            // one for the same item.
            for (const CaptionWindow from : {CaptionWindow::Flowsheet, CaptionWindow::Main})
                for (const CaptionRow& row : CaptionTable(from))
                    if (std::string_view(row.control) == "mnuFile" && row.index == index && row.swedish != nullptr)
                        wanted = row.swedish;
            // Passed over if neither table has a Swedish caption for the index or the window has
            // no such item.
            if (wanted == nullptr || window.fileItem(index) == nullptr)
                continue;
            ++swedish;
            QCOMPARE(window.fileItem(index)->text(), QString::fromUtf8(wanted));
        }
        // Fixes how many items were compared, so that the loop cannot pass by skipping them.
        QCOMPARE(swedish, 15);
        QCOMPARE(window.fileItem(3)->text(), QStringLiteral("Spara verk"));
        QCOMPARE(window.fileItem(8)->text(), QStringLiteral("Ny beräkning"));
        // The dialogs shown afterwards carry the Swedish buttons.
        DialogItem name;
        name.Order = 1;
        name.ControlType = "EDITBOX_STANDARD";
        name.Prompt = "Name";
        name.Chars = 20;
        DialogValues values = {DialogValue("Outlet")};
        QString cancel;
        WhenModal([&](QWidget* dialog) {
            cancel = Child<QPushButton>(dialog, "cmdCancel")->text();
            QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        });
        QCOMPARE(shell.dialogs->ShowGeneratedDialog("Name", {name}, values, 10, 1, 0, false, false),
                 dialog_result::Unchanged);
        QCOMPARE(cancel, QStringLiteral("&Avbryt"));

        shell.services.applyLanguageCaptions("CHINESE");
        QCOMPARE(window.fileItem(18)->text(), QStringLiteral("数据库"));
        QCOMPARE(window.fileItem(20)->text(), QStringLiteral("退出"));
        QCOMPARE(window.optionUsUnits()->text(), QStringLiteral("US单位"));
        QCOMPARE(window.databaseItem(3)->text(), QStringLiteral("创建数据库"));
        QCOMPARE(QString::fromStdString(shell.grids->buttonCaptions.cancel), QStringLiteral("取消t"));

        // Switching back from Chinese must restore the English texts, the shortcut marks among
        // them.
        shell.services.applyLanguageCaptions("ENGLISH");
        QCOMPARE(window.fileItem(20)->text(), QStringLiteral("E&xit"));
        QCOMPARE(window.fileItem(18)->text(), QStringLiteral("Data&base"));
        QCOMPARE(window.optionUsUnits()->text(), QStringLiteral("&US units"));
        QCOMPARE(QString::fromStdString(shell.dialogs->buttonCaptions.cancel), QStringLiteral("&Cancel"));
    }
};

// Makes the QApplication and runs the slots. The moc output is included below it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DialogWindowTest)
#include "dialog_windows_test.moc"
