// A new user's fifth hour, through the real windows on the offscreen platform:
// a unit's dialog whose name is emptied stays open on it, as typed, until a
// name is given or it is cancelled; the New run dialog's greyed starts say why.

#include "first_hour_fixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace first_hour;

namespace {

QLineEdit* NameBox(QWidget* dialog)
{
    for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
        if (box->objectName().startsWith(QStringLiteral("txtInput")) && box->isVisible())
            return box;
    return nullptr;
}

}  // namespace

class FifthHourTest : public QObject {
    Q_OBJECT

private slots:
    // OK on a blank name: the message, and the same dialog still open with what
    // was typed; then a name, or Cancel, closes it, and the unit holds what it shows.
    void aUnitDialogStaysOpenOnABlankName_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("named after the message") << false;
        QTest::newRow("cancelled after the message") << true;
    }
    void aUnitDialogStaysOpenOnABlankName()
    {
        QFETCH(bool, cancelled);
        ProgramSession s;
        QCOMPARE(s.shell->Start(""), StartupOutcome::Running);
        s.shell->window().resize(1280, 900);
        s.shell->window().show();
        s.ui->names = "Names";
        s.shell->window().fileItem(file_item::NewWorks)->trigger();
        FlowsheetWindow& flowsheet = s.shell->flowsheet();
        flowsheet.frame()->resize(1100, 650);
        QApplication::processEvents();
        s.shell->context().state.editNewProcess = false;
        Mouse mouse(flowsheet.canvas());
        QVERIFY(mouse.drop(*flowsheet.palette(), 700, 300, 200));
        const FlowsheetProcess& tank = s.shell->works().build().flowsheet().processes[1];
        const std::string before = tank.name;
        QVERIFY(!before.empty());
        flowsheet.editor().SelectProcess(1);
        flowsheet.applyMenuState();

        s.ui->realWindows = true;
        s.ui->texts.clear();
        QPointer<QWidget> first;
        bool stayedOpen = false;
        QString shownAfter = QStringLiteral("-");
        int step = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || dialog->objectName() == QLatin1String("frmEditAudit") ||
                NameBox(dialog) == nullptr)
                return;
            if (step == 0) {
                first = dialog;
                NameBox(dialog)->selectAll();
                QTest::keyClick(NameBox(dialog), Qt::Key_Backspace);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
                step = 1;
            } else if (step == 1) {
                stayedOpen = dialog == first && dialog->isVisible();
                if (const QString shots = qEnvironmentVariable("VELDA_SCREENSHOT_DIR"); !shots.isEmpty())
                    dialog->grab().save(shots + QStringLiteral("/blank_name_dialog.png"));
                shownAfter = NameBox(dialog)->text();
                if (cancelled) {
                    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
                } else {
                    QTest::keyClicks(NameBox(dialog), QStringLiteral("Tank B"));
                    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
                }
                step = 2;
            }
        });
        driver.start(20);
        flowsheet.inputItem(1)->trigger();
        driver.stop();
        s.ui->realWindows = false;

        QCOMPARE(step, 2);
        QVERIFY2(s.ui->said("'Name' must not be empty"), Told(*s.ui).c_str());
        QVERIFY2(stayedOpen, "the dialog closed on its own error");
        QCOMPARE(shownAfter, QString());  // as typed, in the dialog that refused it
        QCOMPARE(s.ui->dialogCaptions.size(), std::size_t{1});
        QCOMPARE(tank.name, cancelled ? before : std::string("Tank B"));
    }

    // File / New run on the sample works, which has runs: the cold start is greyed
    // while the default start is not enabled, and every greyed start says why in its tip.
    void theGreyedStartsOfNewRunSayWhy()
    {
        SampleWorks s;
        QVERIFY(s.Start());
        s.shell->runs().RefreshMenus();
        s.ui->realWindows = true;
        QStringList greyed;
        QStringList silent;
        bool seen = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || seen)
                return;
            const QList<QRadioButton*> starts = dialog->findChildren<QRadioButton*>();
            if (starts.isEmpty())
                return;
            seen = true;
            if (const QString shots = qEnvironmentVariable("VELDA_SCREENSHOT_DIR"); !shots.isEmpty())
                dialog->grab().save(shots + QStringLiteral("/new_run_dialog.png"));
            for (QRadioButton* start : starts)
                if (!start->isEnabled()) {
                    greyed << start->text();
                    if (start->toolTip().isEmpty())
                        silent << start->text();
                    else if (start->text() == QStringLiteral("Cold start") &&
                             !start->toolTip().contains(QStringLiteral("Enable default start")))
                        silent << start->text() + ": " + start->toolTip();
                }
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        });
        driver.start(20);
        s.shell->window().fileItem(file_item::NewRun)->trigger();
        driver.stop();
        s.ui->realWindows = false;
        QVERIFY2(seen, Told(*s.ui).c_str());
        QVERIFY2(greyed.contains(QStringLiteral("Cold start")), qPrintable(greyed.join(", ")));
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(", ")));
    }
};

QTEST_MAIN(FifthHourTest)
#include "fifth_hour_test.moc"
