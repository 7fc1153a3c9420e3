// The pure-oxygen tank inside the program: its New dialog offers the tank's own
// fifteen models on the activated-sludge tank's description and maps the chosen
// name to its model number, and its stage-data grid opens from the same unit.
// With VELDA_SCREENSHOT_DIR set, the two windows are saved there as pictures.

#include "app/desktop_shell.h"
#include "units/activated_sludge/pure_oxygen.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// Must be called before the call that opens the dialog: that call blocks in the dialog's own event
// loop, and the timer started here fires inside that loop.
void WhenModal(std::function<void(QWidget*)> action)
{
    // On the heap because it outlives this function; it removes itself once a dialog has been
    // handled.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        // An audit window is closed and the timer keeps running, so the action is not spent on it.
        if (modal->objectName() == "frmEditAudit") {
            modal->close();
            return;
        }
        // Stopped before the action, which may run the event loop itself, as Picture does; a
        // further tick would start the action a second time.
        timer->stop();
        timer->deleteLater();
        // Becomes null if the action's click destroys the dialog, so the check below does not
        // touch a dead window.
        QPointer<QWidget> window(modal);
        action(modal);
        // An action that leaves the dialog open, or returns early on a failed check, ends in
        // Cancel here instead of blocking the test.
        if (window && window->isVisible())
            if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                dialog->reject();
    });
    timer->start(10);
}

std::filesystem::path ProgramFolder() { return qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString(); }

void Picture(QWidget* window, const char* name)
{
    const QString folder = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    // Runs the event loop for 200 ms so that the window is painted before it is grabbed.
    QTest::qWait(200);
    window->grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
}

template <typename T>
T* Child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

class PureOxygenProgramTest : public QObject {
    Q_OBJECT

private slots:
    void theNewDialogOffersTheTanksOwnModels()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path folder = root.path().toStdString();
        const Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
        // Start may raise audit windows before any WhenModal is waiting; this timer closes them so
        // that Start can return.
        QTimer audit;
        QObject::connect(&audit, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == "frmEditAudit")
                modal->close();
        });
        audit.start(10);
        DesktopShell shell(where);
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        audit.stop();
        shell.context().state.editNewProcess = true;
        auto* tanks = dynamic_cast<VITOX2*>(shell.works().modules().registry().Find("VITOX2"));
        QVERIFY(tanks != nullptr);

        QStringList models;
        WhenModal([&](QWidget* dialog) {
            QVERIFY(dialog->windowTitle().startsWith(QStringLiteral("New activated sludge aeration tank")));
            auto* model = Child<QComboBox>(dialog, "cboInput2");
            auto* stages = Child<QLineEdit>(dialog, "MhIntInput4");
            // A failed check leaves only this lambda; WhenModal then rejects the dialog.
            QVERIFY(model && stages);
            for (int i = 0; i < model->count(); ++i)
                models << model->itemText(i);
            // Position 6 counted from 0, while the model number stored below is 9.
            const int position = model->findText(QStringLiteral("ASAL3A"));
            QCOMPARE(position, 6);
            model->setFocus();
            model->setCurrentIndex(position);
            // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is
            // emitted by hand.
            emit model->activated(position);
            stages->setFocus();
            // Selected first so that the typed 3 replaces the number already there.
            stages->selectAll();
            QTest::keyClicks(stages, "3");
            Picture(dialog, "pure_oxygen_new.png");
            QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        });
        UnitId id = 0;
        std::string name;
        // Returns only after the dialog has closed, so models is filled from here on.
        QVERIFY(tanks->NewUnit(1, id, name, 0));
        QCOMPARE(models.size(), 15);
        QCOMPARE(models.last(), QStringLiteral("IAWQ #3"));
        const VITOXRecord* unit = tanks->Units().Find(id);
        QVERIFY(unit != nullptr);
        QCOMPARE(unit->Model, std::int16_t{9});
        QCOMPARE(unit->NumberOfStages, std::int16_t{3});

        // The stage-data grid of the model's 21-column form, cancelled: nothing
        // changes.
        bool shown = false;
        const float before = unit->Stages[0].FractionalVolumeOfStage;
        // Presses nothing, so WhenModal cancels the window; shown proves that it did open.
        WhenModal([&](QWidget* window) {
            shown = true;
            Picture(window, "pure_oxygen_stages.png");
        });
        QCOMPARE(tanks->EditDistribution(id), 0);
        QVERIFY(shown);
        QCOMPARE(unit->Stages[0].FractionalVolumeOfStage, before);
    }
};

QTEST_MAIN(PureOxygenProgramTest)
#include "pure_oxygen_program_test.moc"
