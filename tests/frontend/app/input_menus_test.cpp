// The rainfall and gas inputs' own menus, through the real windows on the
// offscreen platform: each input placed from the palette shows its menu on a
// right press, the rainfall menu's Rotate picture stays disabled, and in a run
// the profile entries open the grid and the New profile window of the input's
// own kinds. Against the works database their profiles are saved with the run,
// reopened and deleted with the inputs, and a rainfall input drawn onto a
// catchment of a saved works runs off it. With VELDA_SCREENSHOT_DIR set (and a
// real display) the screen is kept while the rainfall popup shows.

#include "first_hour_fixture.h"
#include "influent/profile_format.h"
#include "units/storage/catchment.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cmath>
#include <fstream>

using namespace first_hour;

class InputMenusTest : public QObject {
    Q_OBJECT

    // The popup a right press on the process at that position opens; it is
    // closed at once (after a picture of the screen, when one is asked for).
    static QMenu* RightPress(DesktopShell& shell, int position, const QString& shot = {})
    {
        FlowsheetWindow& flowsheet = shell.flowsheet();
        const FlowsheetProcess& p = shell.works().build().flowsheet().processes[position];
        QPointer<QMenu> shown;
        QTimer::singleShot(100, [&shown, shot] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (shown == nullptr)
                return;
            const QString folder = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
            if (!shot.isEmpty() && !folder.isEmpty() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
                QTest::qWait(300);
                QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + shot);
            }
            shown->close();
        });
        Mouse mouse(flowsheet.canvas());
        const QPoint at = mouse.At({p.x + 8.0, p.y + 8.0});
        QTest::mousePress(flowsheet.canvas().viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(flowsheet.canvas().viewport(), Qt::RightButton, {}, at);
        // The popup runs its own loop until it is closed.
        return shown;
    }

private slots:
    void rainfallAndGasInputsHaveTheirOwnMenus()
    {
        QTemporaryDir root;
        const std::filesystem::path folder = root.path().toStdString();
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(Locations{folder / "config" / "velda.ini", folder / "data", ProgramFolder()},
                           std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Inputs";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(900, 600);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        QVERIFY(flowsheet.palette() != nullptr);
        QVERIFY(mouse.drop(*flowsheet.palette(), 10, 80, 80));
        QVERIFY(mouse.drop(*flowsheet.palette(), 60, 80, 300));
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 2);
        QCOMPARE(fs.processes[1].typeCode, ProcessTypeCode{10});
        QCOMPARE(fs.processes[2].typeCode, ProcessTypeCode{60});

        // Build view: each input's own menu; a rainfall icon has one picture, a gas
        // icon turns.
        QCOMPARE(RightPress(shell, 1, QStringLiteral("rainfall_menu.png")), flowsheet.rainfallMenu());
        QVERIFY(flowsheet.objectItem(14)->isEnabled());
        QVERIFY(!flowsheet.objectItem(15)->isEnabled() && !flowsheet.objectItem(12)->isEnabled());
        QVERIFY(!flowsheet.rainfallItem(4)->isEnabled());
        QVERIFY(flowsheet.rainfallItem(2)->isEnabled() && flowsheet.rainfallItem(6)->isEnabled());
        QCOMPARE(RightPress(shell, 2), flowsheet.gasMenu());
        QVERIFY(flowsheet.objectItem(15)->isEnabled() && !flowsheet.objectItem(14)->isEnabled());
        QVERIFY(flowsheet.gasItem(4)->isEnabled());
        QCOMPARE(flowsheet.gasItem(3)->text(), QStringLiteral("Send to back"));
        // Hide name acts on the selected input.
        flowsheet.gasItem(9)->trigger();
        QVERIFY(!fs.processes[2].showLabel);
        flowsheet.gasItem(8)->trigger();
        QVERIFY(fs.processes[2].showLabel);

        // A run: the profile entries of each input's input data. Each input feeds a
        // stream.
        mouse.drag(mouse.port(build, 1, 4), QPointF(400, 100));
        mouse.drag(mouse.port(build, 2, 4), QPointF(400, 320));
        QCOMPARE(fs.links.count(), 2);
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        QVERIFY2(shell.runs().simulate().run().IsOpen(), ui.last().c_str());
        std::vector<std::pair<std::int16_t, std::int16_t>> grids,
            selections;  // (input kind, profile kind)
        ProfileWindows& windows = shell.profileMenu().windows();
        windows.showGrid = [&grids](ProfileGridEditing& grid) { grids.emplace_back(0, grid.Layout().units); };
        windows.showSelection = [&selections](PatternSelection& selection) {
            selections.emplace_back(selection.InputKind(), selection.Units());
        };

        // The rainfall input's run-view popup is its input data; a rainfall profile
        // chosen.
        QCOMPARE(RightPress(shell, 1), flowsheet.rainfallItem(0)->menu());
        QVERIFY(!flowsheet.rainfallInputItem(2)->isEnabled());
        const std::filesystem::path rain = folder / "wet.rai";
        std::ofstream(rain) << "3\n0, 1, 2, 3\n10000, 1, 2, 3\n";
        QVERIFY(std::filesystem::exists(rain));
        ui.texts.clear();
        ui.file = rain;
        QVERIFY(flowsheet.rainfallInputItem(3)->isEnabled());
        flowsheet.rainfallInputItem(3)->trigger();
        QVERIFY2(QString::fromStdString(shell.runs().simulate().influents().ProfileFileName(fs.processes[1].index))
                     .endsWith("wet.rai"),
                 ui.last().c_str());
        QVERIFY(flowsheet.rainfallInputItem(2)->isEnabled());
        QVERIFY2(flowsheet.rainfallInputItem(2)->text().startsWith(QStringLiteral("Edit profile [")) &&
                     flowsheet.rainfallInputItem(2)->text().endsWith(QStringLiteral("wet.rai]...")),
                 qPrintable(flowsheet.rainfallInputItem(2)->text()));
        // Edit profile: the grid of the rainfall kind (3).
        flowsheet.rainfallInputItem(2)->trigger();
        QCOMPARE(grids, (std::vector<std::pair<std::int16_t, std::int16_t>>{{0, 3}}));
        // Generate profile: Rain makes a rainfall profile, Advanced a full one in
        // the influent layout.
        const QList<QAction*> rainKinds = flowsheet.rainfallInputItem(4)->menu()->actions();
        QCOMPARE(rainKinds.size(), qsizetype{2});
        QCOMPARE(rainKinds[0]->text(), QStringLiteral("&Rain ..."));
        rainKinds[0]->trigger();
        rainKinds[1]->trigger();
        QCOMPARE(selections, (std::vector<std::pair<std::int16_t, std::int16_t>>{{3, 3}, {1, 0}}));

        // The gas input: its Generate entry makes a gas profile (kind 40) whatever
        // the input holds.
        selections.clear();
        QCOMPARE(RightPress(shell, 2), flowsheet.gasItem(0)->menu());
        QVERIFY(!flowsheet.gasInputItem(2)->isEnabled());
        QVERIFY(flowsheet.gasInputItem(4)->isEnabled());
        QCOMPARE(flowsheet.gasInputItem(4)->menu(), nullptr);
        flowsheet.gasInputItem(4)->trigger();
        QCOMPARE(selections, (std::vector<std::pair<std::int16_t, std::int16_t>>{{40, 40}}));
        // The gas input's Name command names the dialog for a gas influent.
        ui.dialogCaptions.clear();
        flowsheet.gasInputItem(0)->trigger();
        QVERIFY(!ui.dialogCaptions.empty());
        QVERIFY2(QString::fromStdString(ui.dialogCaptions.back()).startsWith(QStringLiteral("Edit gas influent")),
                 ui.dialogCaptions.back().c_str());
    }
    // Against the works database: both inputs placed, each given a profile with
    // Select profile, the run saved, the works reopened with them, then deleted.
    void rainfallAndGasProfilesAreSavedReopenedAndDeleted()
    {
        QTemporaryDir root;
        const std::filesystem::path folder = root.path().toStdString();
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(Locations{folder / "config" / "velda.ini", folder / "data", ProgramFolder()},
                           std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Profiles";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(900, 600);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        QVERIFY(mouse.drop(*flowsheet.palette(), 10, 80, 80));
        QVERIFY(mouse.drop(*flowsheet.palette(), 60, 80, 300));
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(QString::fromStdString(fs.processes[1].name),
                 QStringLiteral("Rainfall") + QString::number(fs.processes[1].index));
        QCOMPARE(QString::fromStdString(fs.processes[2].name),
                 QStringLiteral("Gas influent") + QString::number(fs.processes[2].index));
        const std::int16_t rainId = fs.processes[1].index, gasId = fs.processes[2].index;
        mouse.drag(mouse.port(build, 1, 4), QPointF(400, 100));
        mouse.drag(mouse.port(build, 2, 4), QPointF(400, 320));
        QCOMPARE(fs.links.count(), 2);
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), ui.last().c_str());

        // A profile of each input's kind, chosen with Select profile.
        const std::filesystem::path rain = folder / "wet.rai", gas = folder / "fuel.gas";
        std::ofstream(rain) << "3\n0, 1, 2, 3\n10000, 1, 2, 3\n";
        {
            InfluentRecord r;
            r.Flow = 50;
            std::ofstream out(gas);
            out << "40\n" << FormatProfileLine(r, 40) << "\n";
            r.Time = 10000;
            out << FormatProfileLine(r, 40) << "\n";
        }
        RightPress(shell, 1);
        ui.file = rain;
        flowsheet.rainfallInputItem(3)->trigger();
        RightPress(shell, 2);
        ui.file = gas;
        flowsheet.gasInputItem(3)->trigger();
        QVERIFY2(QString::fromStdString(sim.influents().ProfileFileName(rainId)).endsWith("wet.rai"),
                 ui.last().c_str());
        QVERIFY2(QString::fromStdString(sim.influents().ProfileFileName(gasId)).endsWith("fuel.gas"),
                 ui.last().c_str());
        ui.texts.clear();
        shell.window().fileItem(file_item::SaveRun)->trigger();
        QVERIFY2(!sim.run().IsOpen() || sim.run().ID > 0, ui.last().c_str());

        // Reopened: the run's inputs hold their profiles, and the menus say which.
        shell.window().fileItem(file_item::CloseWorks)->trigger();
        QCOMPARE(build.works().ID, 0);
        shell.window().fileItem(file_item::OpenWorks)->trigger();
        QCOMPARE(QString::fromStdString(build.works().Name), QStringLiteral("Profiles"));
        QCOMPARE(fs.processes.count(), 2);
        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::OpenRun)->trigger();
        QVERIFY2(sim.run().IsOpen(), ui.last().c_str());
        QVERIFY(QString::fromStdString(sim.influents().ProfileFileName(rainId)).endsWith("wet.rai"));
        QVERIFY(QString::fromStdString(sim.influents().ProfileFileName(gasId)).endsWith("fuel.gas"));
        RightPress(shell, 1);
        QVERIFY2(flowsheet.rainfallInputItem(2)->text() ==
                     QStringLiteral("Edit profile [") + QString::fromStdString(rain.string()) + QStringLiteral("]..."),
                 qPrintable(flowsheet.rainfallInputItem(2)->text()));
        QVERIFY(!flowsheet.rainfallItem(4)->isEnabled());
        RightPress(shell, 2);
        QVERIFY2(flowsheet.gasInputItem(2)->text() ==
                     QStringLiteral("Edit profile [") + QString::fromStdString(gas.string()) + QStringLiteral("]..."),
                 qPrintable(flowsheet.gasInputItem(2)->text()));

        // The rows: both inputs, and their profiles with the run.
        SQLite::Database& db = shell.context().worksDatabase->db();
        auto count = [&db](const std::string& sql, std::int16_t works) {
            SQLite::Statement q(db, sql);
            q.bind(1, works);
            return q.executeStep() ? q.getColumn(0).getInt() : -1;
        };
        const std::int16_t saved = build.works().ID;
        QCOMPARE(count("SELECT count(*) FROM Influent WHERE WorksID = ?", saved), 2);
        QCOMPARE(count("SELECT count(*) FROM InfluentRun WHERE WorksID = ? AND (Filename LIKE '%wet.rai' OR "
                       "Filename LIKE '%fuel.gas')",
                       saved),
                 2);

        // Deleted in build view: a works with runs is saved under a new name, without them.
        shell.window().fileItem(file_item::CloseRun)->trigger();
        QVERIFY(!sim.run().IsOpen());
        RightPress(shell, 1);
        flowsheet.rainfallItem(6)->trigger();
        RightPress(shell, 2);
        flowsheet.gasItem(6)->trigger();
        QVERIFY2(fs.processes[1].deleted && fs.processes[2].deleted, ui.last().c_str());
        ui.texts.clear();
        ui.names = "Profiles without inputs";
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY2(ui.said("SAVE ALTERED WORKS"), ui.last().c_str());
        const std::int16_t without = build.works().ID;
        QVERIFY(without != saved);
        QCOMPARE(QString::fromStdString(build.works().Name), QStringLiteral("Profiles without inputs"));
        QCOMPARE(count("SELECT count(*) FROM Influent WHERE WorksID = ?", without), 0);
        QCOMPARE(count("SELECT count(*) FROM Process WHERE WorksID = ?", without), 0);
        QCOMPARE(count("SELECT count(*) FROM Influent WHERE WorksID = ?", saved), 2);
    }
    // A works drawn, saved, closed and opened again, then run: the rainfall
    // input drawn onto the catchment's rainfall connector runs off its surface
    // (impermeable share 40, soil 0.3, wetness index 0: factor 0.499).
    void aRainfallInputRunsOffACatchmentOfASavedWorks()
    {
        QTemporaryDir root;
        const std::filesystem::path folder = root.path().toStdString();
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(Locations{folder / "config" / "velda.ini", folder / "data", ProgramFolder()},
                           std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Catchment";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(900, 600);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        QVERIFY(mouse.drop(*flowsheet.palette(), 0, 80, 80));
        QVERIFY(mouse.drop(*flowsheet.palette(), 10, 80, 320));
        QVERIFY(mouse.drop(*flowsheet.palette(), 50, 360, 200));
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 3);
        QCOMPARE(fs.processes[3].typeCode, ProcessTypeCode{50});
        // Connector 2 takes the foul sewage, connector 1 the rainfall.
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 3, 2));
        mouse.drag(mouse.port(build, 2, 4), mouse.port(build, 3, 1));
        mouse.drag(mouse.port(build, 3, 4), QPointF(700, 200));
        QCOMPARE(fs.links.count(), 3);
        auto catchments = [&shell] {
            return dynamic_cast<SURFACE*>(shell.works().modules().registry().Find("SURFACE"));
        };
        QVERIFY(catchments() != nullptr);
        SURFACERecord* unit = catchments()->Units().Find(fs.processes[3].index);
        QVERIFY(unit != nullptr);
        unit->Area = 100;
        build.works().DataChanged = true;
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged);

        shell.window().fileItem(file_item::CloseWorks)->trigger();
        QCOMPARE(build.works().ID, 0);
        shell.window().fileItem(file_item::OpenWorks)->trigger();
        QCOMPARE(QString::fromStdString(build.works().Name), QStringLiteral("Catchment"));
        QCOMPARE(catchments()->Units().Find(fs.processes[3].index)->Area, 100.0f);

        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), ui.last().c_str());
        sim.run().EndTime = sim.run().StartTime + 2.0 / 24;
        sim.run().RecomputeTimesteps();
        // The sewer starts with water in it, as its initial-state grid would set.
        catchments()->Units().Find(fs.processes[3].index)->states[StartSlot].Volume = 50;
        const std::filesystem::path user = shell.context().settings().userFolder;
        ChooseProfile(shell, ui);
        std::ofstream(user / "storm.rai") << "3\n0, 5, 12, 0\n10000, 5, 12, 0\n";
        RightPress(shell, 2);
        ui.file = user / "storm.rai";
        flowsheet.rainfallInputItem(3)->trigger();
        QVERIFY(QString::fromStdString(sim.influents().ProfileFileName(fs.processes[2].index)).endsWith("storm.rai"));

        ui.texts.clear();
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy() && sim.run().IsFinished(), 60000);
        const SURFACERecord& ran = *catchments()->Units().Find(fs.processes[3].index);
        QVERIFY2(std::abs(ran.Results[0] - 0.499f) < 1e-5f,
                 qPrintable(QStringLiteral("factor %1, runoff %2, foul %3, %4")
                                .arg(ran.Results[0])
                                .arg(ran.Results[1])
                                .arg(ran.Results[2])
                                .arg(QString::fromStdString([&] {
                                    std::string all = std::to_string(sim.run().IntervalsDone) + " ";
                                    for (const std::string& t : ui.texts)
                                        all += t + " | ";
                                    return all;
                                }()))));
        QVERIFY(std::abs(ran.Results[1] - 2495.0f) < 1e-2f);  // 5 mm/h on 100 ha
        QVERIFY(ran.Results[2] > 0);                          // the foul sewage came in on its own connector
        shell.window().fileItem(file_item::SaveRun)->trigger();
        QCOMPARE(build.works().RunCount, 1);
    }
};

QTEST_MAIN(InputMenusTest)
#include "input_menus_test.moc"
