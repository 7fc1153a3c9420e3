// The option dialogs of the sewer-model exchange, offscreen: the sediment
// options follow the files found, and the values read back are those shown.

#include "flowsheet/ui/flowsheet_window.h"
#include "results/streams/ui/sewer_exchange_commands.h"
#include "run/unattended_session.h"
#include "works/works_lifecycle.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace velda::frontend;

class SewerDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void importOptionsFollowTheFilesFound();
    void exportDefaultsReadBack();
    void exportEntriesOfTheStreamMenu();
};

void SewerDialogsTest::importOptionsFollowTheFilesFound()
{
    // Two sediment files found: the third option and its proportion are disabled, the second chosen.
    SewerImportDialog dialog({"P1", "P2"}, 2);
    QVERIFY(!dialog.sediment(3)->isEnabled());
    QVERIFY(dialog.sediment(2)->isChecked());
    QVERIFY(dialog.proportion(2)->isEnabled());
    QVERIFY(!dialog.proportion(3)->isEnabled());
    QCOMPARE(dialog.proportion(1)->text(), QStringLiteral("0.75"));
    QCOMPARE(dialog.proportion(0)->text(), QStringLiteral("1.0"));
    dialog.sediment(1)->setChecked(true);
    QVERIFY(!dialog.proportion(2)->isEnabled());
    dialog.pipes()->setCurrentIndex(1);
    dialog.proportion(1)->setText(QStringLiteral("0.6"));
    const SewerImportChoices c = dialog.choices();
    QCOMPARE(QString::fromStdString(c.pipe), QStringLiteral("P2"));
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

void SewerDialogsTest::exportEntriesOfTheStreamMenu()
{
    // The stream menu's Export entries hand the selected link and the file set over; InfoWorks is not offered.
    const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
    QVERIFY(!program.empty());
    QTemporaryDir dir;
    const std::filesystem::path user(dir.path().toStdString());
    std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", user / "sample.mdb");
    UnattendedSession session(user / "sample.mdb", user, program, {});
    QVERIFY(session.OpenWorksById(1));
    QMdiArea area;
    velda::frontend::ui::FlowsheetWindow window(session.build(), session.shell(), &area);
    std::vector<std::pair<int, int>> asked;
    window.streamExportCommand = [&](std::int16_t link, int set) { asked.emplace_back(link, set); };
    session.build().selection().link = 2;
    const std::int16_t id = session.build().flowsheet().links[2].id;
    auto* infoWorks = window.findChild<QAction*>(QStringLiteral("mnuExport0"));
    QVERIFY(infoWorks != nullptr);
    QVERIFY(!infoWorks->isEnabled());
    window.findChild<QAction*>(QStringLiteral("mnuExport1"))->trigger();
    window.findChild<QAction*>(QStringLiteral("mnuExport2"))->trigger();
    QCOMPARE(asked, (std::vector<std::pair<int, int>>{{id, 1}, {id, 2}}));
}

QTEST_MAIN(SewerDialogsTest)
#include "sewer_dialogs_test.moc"
