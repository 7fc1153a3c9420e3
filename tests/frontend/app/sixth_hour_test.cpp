// A new user's sixth hour, through the real windows on the offscreen platform:
// a works edited while its run is open is saved before Go integrates anything,
// so the finished run is kept, and one whose edit leaves a reactive settler beside a
// tank of another family is refused at Go; a tank given another stage in its dialog
// runs; a run's Sankey view goes with the run; a gas link's totals are its results
// file's.

#include "drawn_works.h"
#include "first_hour_fixture.h"

#include "switch_works.h"

#include "results/streams/sankey.h"
#include "results/streams/stream_statistics.h"
#include "results/streams/stream_summary.h"
#include "results/streams/ui/stream_summary_window.h"
#include "run/stream_results.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/secondary/final_settlers.h"

#include <QMdiArea>
#include <QTableWidget>

#include <cmath>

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
    // A run made on a tank and its reactive settler of one family, then the tank's dialog
    // given a model of another family: Go refuses the run, naming the settler, its model
    // and the tank's family, as New run does, and nothing runs. It went on to the engine,
    // which refused the settler as a unit that cannot run on its data, sending the person
    // to its stages and layers.
    void aSettlerOfAnotherFamilyThanItsTankAfterAnEditIsRefusedAtGo()
    {
        ProgramSession s;
        QCOMPARE(s.shell->Start(""), StartupOutcome::Running);
        DrawLane(*s.shell, *s.ui, 1, "IAWQ #1");
        BUILD& build = s.shell->works().build();
        UnitModuleRegistry& registry = s.shell->works().modules().registry();
        auto* settlers = dynamic_cast<SECONDRY*>(registry.Find("SECONDRY"));
        SECONDRYRecord& settler = settlers->Units().At(1);
        settler.Model = 17;  // ASM1, reactive
        build.works().DataChanged = true;
        s.shell->window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(NewHourRun(*s.shell, *s.ui));
        for (auto& row : settler.operation.rows)
            row.RASFlow = 400;
        SIMULATE& sim = s.shell->runs().simulate();

        Select(*s.shell, 2);
        s.ui->entries = {{2, "IAWQ #2D"}};
        s.shell->flowsheet().inputItem(1)->trigger();
        QVERIFY(build.works().DataChanged);
        s.ui->texts.clear();
        QVERIFY(PressGo(*s.shell));
        const std::string told = Told(*s.ui);
        const std::string expected = "Secondary settling tank '" + settler.Name +
                                     "' (model ASM1) runs the ASM1 kinetics of the tank it names in its layers, but "
                                     "Activated sludge aeration tank '" +
                                     build.flowsheet().processes[2].name +
                                     "' is on model IAWQ #2D, of the ASM2d family";
        QVERIFY2(told.find(expected) != std::string::npos, told.c_str());
        QVERIFY2(told.find("cannot run it on its data") == std::string::npos, told.c_str());
        QCOMPARE(sim.run().IntervalsDone, 0);
        QVERIFY(!sim.run().IsFinished());
    }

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

    // A works that has a saved run, a second run made, the tank's dialog changed: Go saves
    // the works under a new name with this run, so the run made on the edits is kept under
    // the works it was made on and the first works' run stays valid.
    void anEditOfAWorksWithRunsIsSavedUnderANewNameBeforeGo()
    {
        ProgramSession s;
        QCOMPARE(s.shell->Start(""), StartupOutcome::Running);
        DrawLane(*s.shell, *s.ui, 1);
        BUILD& build = s.shell->works().build();
        SIMULATE& sim = s.shell->runs().simulate();
        QVERIFY(NewHourRun(*s.shell, *s.ui));
        QVERIFY(PressGo(*s.shell));
        QVERIFY2(sim.run().IsFinished() && sim.SaveRun(), Told(*s.ui).c_str());
        const std::int16_t first = build.works().ID;
        QCOMPARE(build.works().RunCount, std::int16_t{1});
        s.shell->window().fileItem(file_item::CloseRun)->trigger();  // saved: nothing is asked
        QVERIFY(!sim.run().IsOpen());
        QVERIFY(NewHourRun(*s.shell, *s.ui));

        Select(*s.shell, 2);
        s.ui->entries = {{3, "6500"}};
        s.shell->flowsheet().inputItem(1)->trigger();
        QVERIFY(build.works().DataChanged);
        s.ui->texts.clear();
        s.ui->nameAnswers = {"Sixth hour, larger tank", "Larger tank"};
        QVERIFY(PressGo(*s.shell));
        QVERIFY2(s.ui->said("under a new name"), Told(*s.ui).c_str());
        QVERIFY(build.works().ID != first);
        QCOMPARE(QString::fromStdString(build.works().Name), QStringLiteral("Sixth hour, larger tank"));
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
            const QByteArray shots = qgetenv("VELDA_SHOT_FOLDER");
            if (!shots.isEmpty() && byBuild)
                flowsheet.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/sankey_drawn.png"));
            QVERIFY(flowsheet.canvas().sankeyKeyItem() != nullptr);
            if (byBuild) {
                flowsheet.barItem(QStringLiteral("mnuOption30"))->setChecked(true);
                QVERIFY(asDrawn());
                if (!shots.isEmpty())
                    flowsheet.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/sankey_cleared.png"));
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

    // A digester's biogas through a gas holder to a heat and power unit, run a day: every
    // gas link's methane total is its results file's kg/h times its methane fraction over
    // the hours (within 0.1 %), where the liquids' rule made it a thousandth of that; and
    // Tools / Stream reports / Mass balance shows the gas links in gas rows, their methane
    // in kg/h, never as a liquid's flow or BOD.
    void aGasLinksTotalsAreThoseOfItsResultsFile()
    {
        using namespace switch_works;
        Works works = WorksNamed(SwitchTableWorks(), "gas holder at its minimum");
        std::vector<std::string> faults;
        int gasLinks = 0;
        works.read = [&](DesktopShell& shell, Ending&) {
            SIMULATE& sim = shell.runs().simulate();
            const Flowstreams& streams = sim.streams().Streams();
            const std::filesystem::path user = shell.context().settings().userFolder;
            std::map<std::string, double> meanMethane;  // kg/h, by the summary's heading
            for (int i = 1; i <= streams.count(); ++i) {
                const Flowstream& stream = streams[i];
                if (!stream.Live() || stream.Kind() != stream_kind::Gas)
                    continue;
                std::vector<ProfileRecord> profile;
                const std::filesystem::path file =
                    user / StreamResultsFileName(shell.context().state.currentWorksId, sim.run().ID, stream.ID());
                if (ReadStreamResultsProfile(file, false, profile) != 0 || profile.size() < 2) {
                    faults.push_back("no results of " + stream.link.name);
                    continue;
                }
                double methane = 0;
                for (std::size_t k = 1; k < profile.size(); ++k)
                    methane += static_cast<double>(profile[k].values.Flow) * profile[k].values.Component[4] *
                               (profile[k].time - profile[k - 1].time);
                ProfileStatistics statistics;
                if (!ComputeProfileStatistics(profile, {false, false, stream_kind::Gas}, statistics)) {
                    faults.push_back("no statistics of " + stream.link.name);
                    continue;
                }
                const double total = statistics.values[TotalMass].Component[4];
                if (std::fabs(total - methane) > 1e-3 * std::fabs(methane))
                    faults.push_back(stream.link.name + ": " + std::to_string(total) + " kg of methane against " +
                                     std::to_string(methane) + " kg in its file");
                if (methane > 0)
                    ++gasLinks;
                meanMethane[StreamChoiceText(shell.works().build().flowsheet(), stream.link)] =
                    methane / (profile.back().time - profile.front().time);
            }
            shell.flowsheet().massBalanceCommand();
            StreamSummaryWindow* summary = nullptr;
            for (StreamSummaryWindow* w : shell.window().mdiArea()->findChildren<StreamSummaryWindow*>())
                summary = w;
            if (summary == nullptr) {
                faults.push_back("no mass balance");
                return;
            }
            if (const QByteArray shots = qgetenv("VELDA_SHOT_FOLDER"); !shots.isEmpty()) {
                summary->resize(1400, 1400);
                summary->grid()->scrollTo(summary->grid()->model()->index(summary->grid()->rowCount() - 40,
                                                                          summary->grid()->columnCount() - 1),
                                          QAbstractItemView::PositionAtTop);
                summary->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/gas_mass_balance.png"));
            }
            const QTableWidget& grid = *summary->grid();
            int methaneRow = -1, liquidFlowRow = -1;
            for (int r = 0; r < grid.rowCount(); ++r) {
                const QString label = grid.item(r, 0) != nullptr ? grid.item(r, 0)->text() : QString();
                if (label == QStringLiteral("Av. CH4 (kg/h)"))
                    methaneRow = r;
                if (label.startsWith(QStringLiteral("Av. flow")))
                    liquidFlowRow = r;
            }
            if (methaneRow < 0 || liquidFlowRow < 0) {
                faults.push_back("the mass balance has no gas rows");
                return;
            }
            for (int c = 1; c < grid.columnCount(); ++c) {
                const auto mean = meanMethane.find(grid.horizontalHeaderItem(c)->text().toStdString());
                if (mean == meanMethane.end())
                    continue;
                const QTableWidgetItem* shown = grid.item(methaneRow, c);
                const double value = shown != nullptr ? shown->data(Qt::UserRole).toDouble() : -1;
                if (std::fabs(value - mean->second) > 1e-3 * std::fabs(mean->second) + 1e-9)
                    faults.push_back(mean->first + ": the mass balance's methane " + std::to_string(value) +
                                     " kg/h against " + std::to_string(mean->second));
                if (grid.item(liquidFlowRow, c) != nullptr)
                    faults.push_back(mean->first + " shown with a liquid's flow");
            }
        };
        const Ending end = RunWorks(works, 21, 1e-6, 1e-6);
        QVERIFY2(end.finished, end.told.c_str());
        QVERIFY2(gasLinks >= 2, std::to_string(gasLinks).c_str());
        std::string told;
        for (const std::string& fault : faults)
            told += fault + "\n";
        QVERIFY2(faults.empty(), told.c_str());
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
