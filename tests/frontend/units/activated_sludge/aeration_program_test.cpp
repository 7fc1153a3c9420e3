// The aeration tank inside the program, on the offscreen platform: its New
// dialog, its process calibration and its start-state grid open through the
// real dialog engine and grid editor on the shipped rows, are typed into and
// accepted, and the unit holds what was typed.

#include "app/desktop_shell.h"
#include "units/activated_sludge/activated_sludge.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// Runs the action on the next modal window that is not start-up's audit session.
void WhenModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        if (modal->objectName() == "frmEditAudit") {
            modal->close();
            return;
        }
        timer->stop();
        timer->deleteLater();
        // A window that a failed check leaves open is closed, so that the test ends.
        QPointer<QWidget> window(modal);
        action(modal);
        if (window && window->isVisible())
            if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                dialog->reject();
    });
    timer->start(10);
}

std::filesystem::path ProgramFolder() { return qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString(); }

void TypeInto(QLineEdit* box, const char* text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

template <typename T>
T* Child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

class AerationProgramTest : public QObject {
    Q_OBJECT

private slots:
    void dialogsAreTypedIntoAndAccepted()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path folder = root.path().toStdString();
        const Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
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
        auto* tanks = dynamic_cast<ACTSLDGE*>(shell.works().modules().registry().Find("ACTSLDGE"));
        QVERIFY(tanks != nullptr);

        // The New dialog: name, model, volume and stages typed and chosen.
        bool typed = false;
        WhenModal([&](QWidget* dialog) {
            auto* name = Child<QLineEdit>(dialog, "txtInput1");
            auto* model = Child<QComboBox>(dialog, "cboInput2");
            auto* volume = Child<QLineEdit>(dialog, "MhRealInput3");
            auto* stages = Child<QLineEdit>(dialog, "MhIntInput4");
            QVERIFY(name && model && volume && stages);
            TypeInto(name, "Lane North");
            const int position = model->findText(QStringLiteral("IAWQ #2"));
            QCOMPARE(position, 11);
            model->setFocus();
            model->setCurrentIndex(position);
            emit model->activated(position);
            TypeInto(volume, "2500");
            TypeInto(stages, "3");
            typed = true;
            QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        });
        UnitId id = 0;
        std::string name;
        QVERIFY(tanks->NewUnit(1, id, name, 0));
        QVERIFY(typed);
        const ACTSLDGERecord* unit = tanks->Units().Find(id);
        QVERIFY(unit != nullptr);
        QCOMPARE(QString::fromStdString(unit->Name), QStringLiteral("Lane North"));
        QCOMPARE(unit->Model, std::int16_t{20});
        QCOMPARE(unit->Volume, 2500.0f);
        QCOMPARE(unit->NumberOfStages, std::int16_t{3});

        // The process calibration: a saturation of the user's own.
        WhenModal([&](QWidget* dialog) {
            auto* saturation = Child<QComboBox>(dialog, "cboInput1");
            auto* value = Child<QLineEdit>(dialog, "MhRealInput2");
            QVERIFY(saturation && value);
            const int user = saturation->findText(QStringLiteral("User value"));
            QVERIFY(user >= 0);
            saturation->setFocus();
            saturation->setCurrentIndex(user);
            emit saturation->activated(user);
            TypeInto(value, "8.5");
            QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        });
        QCOMPARE(tanks->EditCalibUnit(id), -1);
        QCOMPARE(unit->CalculateSaturationDO, FlagFalse);
        QCOMPARE(unit->SaturationDO, 8.5f);

        // The sewage calibration of the model's kinetic set: its first parameter typed.
        WhenModal([&](QWidget* dialog) {
            auto* first = Child<QLineEdit>(dialog, "MhRealInput1");
            QVERIFY(first);
            TypeInto(first, "0.5");
            QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        });
        QCOMPARE(tanks->EditCalibSwg(id), -1);
        QCOMPARE(unit->KineticParameters[0], 0.5f);

        // The start-state grid heads its columns with the model's component names.
        QStringList headers;
        WhenModal([&](QWidget* window) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            auto* table = Child<QTableView>(window, "ssGrid");
            QVERIFY(table);
            QAbstractItemModel* m = table->model();
            // The prompts head the columns in the grid's first row, the stages follow it.
            int first = -1;
            for (int c = 0; c < m->columnCount(); ++c) {
                headers << m->index(0, c).data().toString();
                if (headers.back() == QStringLiteral("Dissolved oxygen, SO2 (mg/l):"))
                    first = c;
            }
            QVERIFY2(first >= 0, qPrintable(headers.join(" | ")));
            int stage1 = -1;
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toString().startsWith(QStringLiteral("Stage1")) ||
                    m->headerData(r, Qt::Vertical).toString().startsWith(QStringLiteral("Stage1")))
                    stage1 = r;
            QVERIFY2(stage1 >= 0, qPrintable(m->index(1, 0).data().toString()));
            table->setFocus();
            table->setCurrentIndex(m->index(stage1, first));
            table->edit(table->currentIndex());
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, "2.5");
            QTest::keyClick(editor, Qt::Key_Return);
            // Three decimals: the grid keeps what was typed instead of rounding it to a whole number.
            QTRY_COMPARE(m->index(stage1, first).data().toString(), QStringLiteral("2.500"));
            QTest::mouseClick(Child<QPushButton>(window, "cmdOK"), Qt::LeftButton);
        });
        QCOMPARE(tanks->EditInitial(id), -1);
        QVERIFY2(headers.contains(QStringLiteral("Temperature (°C):")), qPrintable(headers.join(" | ")));
        QVERIFY2(headers.contains(QStringLiteral("Particulate inert organic N (mg N/l):")),
                 qPrintable(headers.join(" | ")));
        QCOMPARE(unit->StageState.At(1, StartSlot).Comp[0], 2.5f);

        // Its tank contents go into the process report: the stages' columns, a row per component.
        UnitModules& modules = shell.works().modules();
        modules.run().report.Clear();
        tanks->PrintReport(70);
        const std::vector<std::string>& report = modules.run().report.Lines();
        QCOMPARE(static_cast<int>(report.size()), 1 + 1 + 23 + 1);  // title, stages, rows, blank row
        QCOMPARE(QString::fromStdString(report[0]), QStringLiteral("Lane North"));
        QCOMPARE(QString::fromStdString(report[1]), QStringLiteral("\tStage1\tStage2\tStage3"));
        QCOMPARE(QString::fromStdString(report[2]), QStringLiteral("Dissolved oxygen, SO2 (mg/l)\t2.5\t0\t0"));
    }
};

QTEST_MAIN(AerationProgramTest)
#include "aeration_program_test.moc"
