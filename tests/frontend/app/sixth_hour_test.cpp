// A new user's sixth hour, through the real windows on the offscreen platform:
// a works edited while its run is open is saved before Go integrates anything,
// so the finished run is kept; a tank given another stage in its dialog runs; a
// run's Sankey view goes with the run.

#include "drawn_works.h"
#include "first_hour_fixture.h"

#include "results/streams/sankey.h"

using namespace first_hour;

namespace {

// An influent, an activated-sludge tank of the stages given and a final settler
// that returns its sludge to the tank, from the palette; the works saved.
void DrawLane(DesktopShell& shell, Person& ui, int stages, const std::string& model = "COST 682")
{
    Draw(shell, ui, "Sixth hour",
         {{0, {}},
          {500, {{2, model}, {3, "5999"}, {4, std::to_string(stages)}, {5, "1"}}},
          {700, {{2, "Version 3"}, {3, "10"}, {4, "1500"}, {5, "4"}, {6, "1.8"}}}},
         {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 2, 2, 2}, {2, 2, 0, 0}, {3, 1, 0, 0}, {3, 3, 0, 0}});
    // The settler's aeration tank is the lane's.
    Select(shell, 3);
    ui.entries = {{9, shell.works().build().flowsheet().processes[2].name}};
    shell.flowsheet().inputItem(1)->trigger();
    shell.window().fileItem(file_item::SaveWorks)->trigger();
}

// File / New run, an hour long, fed the dry-weather profile.
bool NewHourRun(DesktopShell& shell, Person& ui)
{
    shell.runs().RefreshMenus();
    shell.window().fileItem(file_item::NewRun)->trigger();
    SIMULATE& sim = shell.runs().simulate();
    if (!sim.run().IsOpen())
        return false;
    sim.run().EndTime = sim.run().StartTime + 1.0 / 24;
    sim.run().RecomputeTimesteps();
    ChooseProfile(shell, ui);
    shell.runs().RefreshMenus();
    return true;
}

// The run button pressed; true once the loop has done with it.
bool PressGo(DesktopShell& shell)
{
    shell.window().runButton(0)->click();
    return QTest::qWaitFor([&shell] { return !shell.runControl().Busy(); }, 60000);
}

}  // namespace

class SixthHourTest : public QObject {
    Q_OBJECT

private slots:
    // A run made, then the tank's dialog changed: Go asks to save the works before it
    // integrates anything; refused, nothing runs; saved, the run goes to its end and Save
    // run keeps it. With no Go between (an edit after a finished run's Go is read-only),
    // Save run itself offers the save of a works without runs.
    void anEditInAnOpenRunIsSavedBeforeGoAndTheRunKept()
    {
        ProgramSession s;
        QCOMPARE(s.shell->Start(""), StartupOutcome::Running);
        DrawLane(*s.shell, *s.ui, 1);
        BUILD& build = s.shell->works().build();
        QVERIFY(!build.works().DataChanged);
        QVERIFY(NewHourRun(*s.shell, *s.ui));
        SIMULATE& sim = s.shell->runs().simulate();

        Select(*s.shell, 2);
        s.ui->entries = {{3, "6500"}};
        s.shell->flowsheet().inputItem(1)->trigger();
        QVERIFY(build.works().DataChanged);

        // Cancel: the run stays as it was, not run, and the works unsaved.
        s.ui->texts.clear();
        s.ui->answers = {answer::Yes, answer::Cancel};  // run without return sludge; not saved
        QVERIFY(PressGo(*s.shell));
        QVERIFY2(s.ui->said("since this run was made from it"), Told(*s.ui).c_str());
        QCOMPARE(sim.run().IntervalsDone, 0);
        QVERIFY(!sim.run().IsFinished());
        QVERIFY(build.works().DataChanged);
        QVERIFY(s.shell->window().runButton(0)->isEnabled());

        // OK: the works is saved, the run made on it and kept.
        s.ui->texts.clear();
        QVERIFY(PressGo(*s.shell));
        QVERIFY(!build.works().DataChanged);
        QVERIFY2(sim.run().IsFinished(), Told(*s.ui).c_str());
        QVERIFY2(sim.SaveRun(), Told(*s.ui).c_str());
        QCOMPARE(build.works().RunCount, std::int16_t{1});
    }

    // A finished run's Sankey view belongs to it: Build view, and closing the run, draw every
    // link again at its own thickness, the ones the view hid too, and take its key away.
    void aSankeyViewGoesWithItsRun()
    {
        ProgramSession s;
        QCOMPARE(s.shell->Start(""), StartupOutcome::Running);
        DrawLane(*s.shell, *s.ui, 1);
        QVERIFY(NewHourRun(*s.shell, *s.ui));
        QVERIFY(PressGo(*s.shell));
        SIMULATE& sim = s.shell->runs().simulate();
        QVERIFY2(sim.run().IsFinished(), Told(*s.ui).c_str());
        FlowsheetWindow& flowsheet = s.shell->flowsheet();
        FlowsheetEditor& editor = flowsheet.editor();
        const Flowsheet& fs = s.shell->works().build().flowsheet();
        // Every live segment drawn at its link's own thickness: true when so.
        const auto asDrawn = [&] {
            for (int k = 1; k <= fs.segments.count(); ++k)
                if (!fs.segments[k].deleted &&
                    (!editor.Look(k).visible || editor.Look(k).width != LineWidthOf(fs.segments[k].thickness)))
                    return false;
            return true;
        };
        QVERIFY(asDrawn());
        for (const bool byBuild : {true, false}) {
            s.ui->texts.clear();
            flowsheet.sankeyCommand(sankey_item::NO3, true, false);
            QVERIFY2(!asDrawn(), Told(*s.ui).c_str());
            QVERIFY(flowsheet.canvas().sankeyKeyItem() != nullptr);
            if (byBuild) {
                flowsheet.barItem(QStringLiteral("mnuOption30"))->setChecked(true);
                QVERIFY(asDrawn());
                QVERIFY(flowsheet.canvas().sankeyKeyItem() == nullptr);
                flowsheet.barItem(QStringLiteral("mnuOption30"))->setChecked(false);
            } else {
                s.ui->answers = {answer::No};
                s.shell->window().fileItem(file_item::CloseRun)->trigger();
                QVERIFY(!sim.run().IsOpen());
                QVERIFY(asDrawn());
                QVERIFY(flowsheet.canvas().sankeyKeyItem() == nullptr);
            }
        }
    }

    // Stages added in the tank's dialog, with its model changed there or not: the tank runs with them.
    void aStageAddedInTheDialogRuns_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("newModel");
        QTest::addColumn<bool>("inRun");
        QTest::newRow("COST 682") << "COST 682"
                                  << "" << false;
        QTest::newRow("IAWQ #3") << "IAWQ #3"
                                 << "" << false;
        QTest::newRow("IAWQ #3 in its run") << "IAWQ #3"
                                            << "" << true;
        QTest::newRow("COST 682 in its run") << "COST 682"
                                             << "" << true;
        QTest::newRow("ASAL3 to IAWQ #3 in its run") << "ASAL3"
                                                     << "IAWQ #3" << true;
        QTest::newRow("IAWQ #3 to ASAL1") << "IAWQ #3"
                                          << "ASAL1" << false;
    }
    void aStageAddedInTheDialogRuns()
    {
        QFETCH(QString, model);
        QFETCH(QString, newModel);
        QFETCH(bool, inRun);
        ProgramSession s;
        QCOMPARE(s.shell->Start(""), StartupOutcome::Running);
        DrawLane(*s.shell, *s.ui, 3, model.toStdString());
        if (inRun)
            QVERIFY(NewHourRun(*s.shell, *s.ui));
        Select(*s.shell, 2);
        s.ui->entries = {{4, "4"}};
        if (!newModel.isEmpty())
            s.ui->entries.insert(s.ui->entries.begin(), {2, newModel.toStdString()});
        s.shell->flowsheet().inputItem(1)->trigger();
        QCOMPARE(s.shell->works().build().flowsheet().processes[2].numberOfStages, std::int16_t{4});
        s.shell->window().fileItem(file_item::SaveWorks)->trigger();
        if (!inRun)
            QVERIFY(NewHourRun(*s.shell, *s.ui));
        s.ui->texts.clear();
        QVERIFY(PressGo(*s.shell));
        SIMULATE& sim = s.shell->runs().simulate();
        QVERIFY2(sim.run().IsFinished(), Told(*s.ui).c_str());
        const std::string below = FirstBelowZero(*s.shell, 2);
        QVERIFY2(below.empty(), below.c_str());
    }
};

QTEST_MAIN(SixthHourTest)
#include "sixth_hour_test.moc"
