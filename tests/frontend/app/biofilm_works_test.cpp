// A works of the five film units drawn from the palette on the offscreen
// platform: a trickling filter, an upflow and a downflow aerated filter, a
// fluidised bed and the two contactors, fed in line from one influent. Each is
// named and sized through its own dialog, the works is saved, closed and opened
// again with every definitions row checked in the works database, a run is made,
// every unit's start states open on the tabbed form from its menu, the run is
// saved with its start states and schedules, and once the units are deleted from
// the window the works (which has a run) is saved under a new name that holds
// none of them while the first keeps its rows.

#include "first_hour_fixture.h"

#include "run/stream_module.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/contactor.h"
#include "units/biofilm/trickling_filter.h"

#include <QTabWidget>

#include <array>
#include <cmath>
#include <map>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using namespace first_hour;

namespace {

// The one film table row per unit: its name and its two links.
struct DefinitionRow {
    std::string name;
    int inlet = 0, outlet = 0;
    bool operator==(const DefinitionRow&) const = default;
};

std::vector<DefinitionRow> Definitions(SQLite::Database& db, const std::string& table, WorksId works)
{
    SQLite::Statement q(db, "SELECT Name, InletLinkID, OutletLinkID FROM \"" + table +
                                "\" WHERE WorksID = ? ORDER BY Name");
    q.bind(1, works);
    std::vector<DefinitionRow> rows;
    while (q.executeStep())
        rows.push_back({q.getColumn(0).getString(), q.getColumn(1).getInt(), q.getColumn(2).getInt()});
    return rows;
}

int Count(SQLite::Database& db, const std::string& table, WorksId works)
{
    SQLite::Statement q(db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
    q.bind(1, works);
    q.executeStep();
    return q.getColumn(0).getInt();
}

std::int16_t LinkInto(const Flowsheet& fs, std::int16_t processId)
{
    for (int l = 1; l <= fs.links.count(); ++l)
        if (!fs.links[l].deleted && fs.links[l].toProcessId == processId)
            return fs.links[l].id;
    return 0;
}

// Answers the start-state form the moment it opens: notes its tabs and presses a button.
class FormAnswers : public QObject {
public:
    FormAnswers()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal->objectName() != QLatin1String("BiofilmInitialForm"))
                return;
            QStringList names;
            if (auto* tabs = modal->findChild<QTabWidget*>(QStringLiteral("BiofilmInitialTabs")))
                for (int t = 0; t < tabs->count(); ++t)
                    names << tabs->tabText(t);
            tabs_.push_back(names);
            captions_.push_back(modal->windowTitle());
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->text().remove('&') == QLatin1String("Cancel"))
                    button->click();
        });
        timer_.start(10);
    }
    std::vector<QStringList> tabs_;
    QStringList captions_;

private:
    QTimer timer_;
};

}  // namespace

class BiofilmWorksTest : public QObject {
    Q_OBJECT

    struct Session {
        QTemporaryDir root;
        std::filesystem::path folder = root.path().toStdString();
        Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    };

    static void Select(DesktopShell& shell, int position)
    {
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.editor().SelectProcess(position);
        flowsheet.applyMenuState();
    }

private slots:
    void theFilmUnitsRoundTripThroughTheFlowsheetWindow()
    {
        Session s;
        ModalAnswers modals;
        FormAnswers forms;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1400, 900);
        shell.window().show();
        ui.names = "Film works";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1300, 700);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        PaletteWindow* palette = flowsheet.palette();
        QVERIFY(palette != nullptr);

        // The influent, then the six film units in line.
        const std::int16_t line[] = {0, 300, 2800, 2900, 3000, 3100, 3200};
        for (int k = 0; k < 7; ++k)
            QVERIFY(mouse.drop(*palette, line[k], 60 + 170 * k, 200));
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 7);
        for (int k = 1; k < 7; ++k) {
            QCOMPARE(fs.processes[k + 1].typeCode, ProcessTypeCode{line[k]});
            mouse.drag(mouse.port(build, k, 4), mouse.port(build, k + 1, 1));
        }
        mouse.drag(mouse.port(build, 7, 4), QPointF(1250, 360));
        QCOMPARE(fs.links.count(), 7);

        // Each unit named and sized through its own dialog; the filter on a film model.
        const char* names[] = {"", "Filter east", "BAF up", "BAF down", "Bed one", "Discs west", "Discs deep"};
        const std::vector<std::pair<int, std::string>> sizes[] = {
            {},
            {{2, "Film, own kinetics"}, {3, "2"}, {4, "3"}, {5, "2"}, {6, "200"}},
            {{3, "20"}, {4, "3"}, {5, "0.5"}, {6, "0.5"}, {7, "1"}, {8, "2"}, {9, "1"}, {10, "2"}},
            {{3, "20"}, {4, "3"}, {5, "0.5"}, {6, "0.5"}, {7, "1"}, {8, "2"}, {9, "1"}, {10, "2"}},
            {{3, "4"}, {4, "1"}, {5, "4"}, {6, "2.25"}},
            {{4, "3"}, {5, "7"}, {6, "40"}, {7, "20"}, {8, "15"}, {9, "100"}},
            {{4, "3"}, {5, "7"}, {6, "40"}, {7, "20"}, {8, "15"}, {9, "100"}},
        };
        for (int k = 2; k <= 7; ++k) {
            Select(shell, k);
            ui.entries = sizes[k - 1];
            ui.entries.insert(ui.entries.begin(), {1, names[k - 1]});
            flowsheet.inputItem(1)->trigger();
            QCOMPARE(QString::fromStdString(fs.processes[k].name), QString::fromLatin1(names[k - 1]));
        }

        // Saved, closed and opened again: one definitions row per unit, with its links.
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged && !build.works().IsNew);
        const WorksId works = build.works().ID;
        SQLite::Database& db = shell.context().worksDatabase->db();
        auto row = [&](int k) {
            const std::int16_t id = fs.processes[k].id;
            return DefinitionRow{names[k - 1], LinkInto(fs, id), LinkFrom(fs, id, 1)};
        };
        QVERIFY(Definitions(db, "Biofilter", works) == std::vector<DefinitionRow>{row(2)});
        QVERIFY((Definitions(db, "BAFTank", works) == std::vector<DefinitionRow>{row(4), row(3)}));
        QVERIFY(Definitions(db, "FluidBed", works) == std::vector<DefinitionRow>{row(5)});
        QVERIFY(Definitions(db, "RBC", works) == std::vector<DefinitionRow>{row(6)});
        QVERIFY(Definitions(db, "SBC", works) == std::vector<DefinitionRow>{row(7)});
        for (int k = 2; k <= 7; ++k)
            QVERIFY(row(k).inlet > 0 && row(k).outlet > 0);

        shell.window().fileItem(file_item::CloseWorks)->trigger();
        QCOMPARE(build.works().ID, 0);
        shell.window().fileItem(file_item::OpenWorks)->trigger();
        QCOMPARE(QString::fromStdString(build.works().Name), QStringLiteral("Film works"));
        QCOMPARE(build.works().ID, works);
        QCOMPARE(build.flowsheet().processes.count(), 7);
        for (const char* module : {"TricklingFilter", "FluidBed", "RBC", "SBC"})
            QCOMPARE(shell.works().modules().registry().Find(module)->UnitCount(), 1);
        QCOMPARE(shell.works().modules().registry().Find("BAF")->UnitCount(), 2);
        QCOMPARE(build.flowsheet().processes[4].typeCode, ProcessTypeCode{2900});

        // A run made, its start states opened on the tabbed form from each unit's
        // menu, and saved: each unit's start states and schedule are stored.
        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        {
            std::string told;
            for (const std::string& t : ui.texts)
                told += t + " | ";
            QVERIFY2(shell.runs().simulate().run().IsOpen(), told.c_str());
        }
        // Every film unit's start states open on the tabbed form from its menu;
        // Cancel changes nothing.
        for (int k = 2; k <= 7; ++k) {
            Select(shell, k);
            QVERIFY2(flowsheet.inputItem(6)->isEnabled(), std::to_string(k).c_str());
            flowsheet.inputItem(6)->trigger();
        }
        QCOMPARE(forms.captions_,
                 (QStringList{"Biofilter Initial Conditions", "BAF Initial Conditions", "BAF Initial Conditions",
                              "Fluidised bed Initial Conditions", "RBC Initial Conditions", "SBC Initial Conditions"}));
        QCOMPARE(forms.tabs_.at(0), (QStringList{"Bulk liquid", "Biofilm: stage 1", "Biofilm: stage 2"}));
        QCOMPARE(forms.tabs_.at(3), QStringList{"Fluidised bed"});
        auto* rbcs = dynamic_cast<Contactor*>(shell.works().modules().registry().Find("RBC"));
        QVERIFY(rbcs != nullptr);
        const BiofilmRecord& rbc = *rbcs->Units().Find(build.flowsheet().processes[6].index);
        QCOMPARE(forms.tabs_.at(4).size(), qsizetype(BiofilmCompartments(BiofilmKind::Rbc, rbc) + 1));
        QCOMPARE(forms.tabs_.at(4).front(), QStringLiteral("Bulk liquid"));
        QVERIFY(forms.tabs_.at(4).at(1).startsWith(QStringLiteral("Biofilm: stage 1")));

        shell.window().fileItem(file_item::SaveRun)->trigger();
        QCOMPARE(build.works().RunCount, 1);
        SQLite::Database& saved = shell.context().worksDatabase->db();
        for (const char* table :
             {"BiofilterInitial", "BAFTankInitial", "FluidBedInitial", "FluidBedLayerInitial", "RBCInitial",
              "RBCLayerInitial", "SBCInitial", "SBCOperation", "RBCOperation", "BAFTankOperation"})
            QVERIFY2(Count(saved, table, works) > 0, table);
        QCOMPARE(Count(saved, "BAFTankOperation", works), 2);

        // Deleted from the window and saved: a works with a run is saved under a
        // new name, which holds no film unit, while the first keeps its rows.
        shell.window().fileItem(file_item::CloseRun)->trigger();
        for (int k = 2; k <= 7; ++k) {
            Select(shell, k);
            QVERIFY2(flowsheet.editItem(3)->isEnabled(), std::to_string(k).c_str());
            flowsheet.editItem(3)->trigger();
            QVERIFY(build.flowsheet().processes[k].deleted);
        }
        ui.texts.clear();
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged);
        QVERIFY(ui.said("works which has associated runs"));
        const WorksId copy = build.works().ID;
        QVERIFY(copy != works);
        SQLite::Database& after = shell.context().worksDatabase->db();
        for (const char* table : {"Biofilter", "BAFTank", "FluidBed", "RBC", "SBC"}) {
            QVERIFY2(Count(after, table, copy) == 0, table);
            QVERIFY2(Count(after, table, works) == (std::string(table) == "BAFTank" ? 2 : 1), table);
        }
    }

    // Influent, a trickling filter on its first model and a settler, the filter's
    // dialog left on its defaults but for the area, which a run needs. A new run's tolerances take it
    // past its start, though its liquid starts empty (every state 0, which a relative
    // tolerance alone weighs by nothing), under the default stabilised method, DVODE
    // and RADAU5, and the three agree on its outlet: DVODE's trial evaluations see the
    // film contents the filter reads from its output slice. The filter passes its
    // water on, takes up soluble BOD and ammonia and holds its oxygen below
    // saturation at the run's 15 C.
    void aSimpleFilterOnItsDefaultsRunsAlikeUnderThreeMethods()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Simple filter";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1100, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        const std::int16_t line[] = {0, 300, 700};
        for (int k = 0; k < 3; ++k)
            QVERIFY(mouse.drop(*flowsheet.palette(), line[k], 60 + 250 * k, 200));
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));  // 1 the feed
        mouse.drag(mouse.port(build, 2, 4), mouse.port(build, 3, 1));  // 2 the filter's outlet
        mouse.drag(mouse.port(build, 3, 4), QPointF(900, 120));
        mouse.drag(mouse.port(build, 3, 5), QPointF(900, 330));
        mouse.drag(mouse.port(build, 3, 6), QPointF(900, 400));
        QCOMPARE(build.flowsheet().links.count(), 5);
        Select(shell, 3);
        ui.entries = {{2, "Generic"}, {3, "10"}, {4, "1500"}, {5, "4"}, {6, "1.8"}};
        flowsheet.inputItem(1)->trigger();
        // The filter's own dialog proposes no area: a run is refused, naming the unit and the value.
        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        QVERIFY(!shell.runs().simulate().run().IsOpen());
        QVERIFY2(ui.said("Zero or negative biofilter area") &&
                     ui.said("Trickling filter '" + build.flowsheet().processes[2].name + "', field 'Area' is 0 m²."),
                 Told(ui).c_str());
        Select(shell, 2);
        ui.entries = {{6, "400"}};
        flowsheet.inputItem(1)->trigger();
        auto* filters = dynamic_cast<TricklingFilter*>(shell.works().modules().registry().Find("TricklingFilter"));
        QVERIFY(filters != nullptr);
        const TricklingFilterRecord& filter = *filters->Units().Find(build.flowsheet().processes[2].index);
        QCOMPARE(filter.Model, std::int16_t{1});
        QCOMPARE(filter.NumberOfStages, std::int16_t{5});
        QCOMPARE(filter.Depth, 2.0f);
        QCOMPARE(filter.Area, 400.0f);

        constexpr int solBod = 2, nh3 = 8, solO2 = 13;  // determinands: element 3 + c of the stream record
        const double saturation = std::exp(1 / (0.004065 * 15 + 0.372017));  // 10.07 mg/l at 15 C
        std::map<int, std::array<double, 3>> outlets;
        for (const int method : {21, 7, 9}) {
            const std::string trace = "method " + std::to_string(method) + ": ";
            shell.runs().RefreshMenus();
            ui.texts.clear();
            shell.window().fileItem(file_item::NewRun)->trigger();
            SIMULATE& sim = shell.runs().simulate();
            QVERIFY2(sim.run().IsOpen(), (trace + Told(ui)).c_str());
            QCOMPARE(sim.run().IntegrationMethod, std::int16_t{7});
            QCOMPARE(sim.run().AbsoluteTolerance, 0.01f);
            sim.run().IntegrationMethod = static_cast<std::int16_t>(method);
            sim.run().EndTime = sim.run().StartTime + 0.25;
            sim.run().RecomputeTimesteps();
            ChooseProfile(shell, ui, 1);
            ui.texts.clear();
            shell.window().runButton(0)->click();
            QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 120000);
            QVERIFY2(sim.run().IsFinished() && sim.run().ElapsedTime() == 6.0, (trace + Told(ui)).c_str());

            const Flowstreams& streams = sim.streams().Streams();
            const StreamValues& in = streams[1].Values[CurrentValues];
            const StreamValues& out = streams[2].Values[CurrentValues];
            QVERIFY(in.Flow > 0);
            QCOMPARE(out.Flow, in.Flow);
            QVERIFY2(
                out.Component[solBod] < in.Component[solBod] && out.Component[nh3] < in.Component[nh3],
                (trace + std::to_string(out.Component[solBod]) + " " + std::to_string(out.Component[nh3])).c_str());
            QVERIFY2(out.Component[solO2] > 0 && out.Component[solO2] < saturation,
                     (trace + std::to_string(out.Component[solO2])).c_str());
            outlets[method] = {out.Component[solBod], out.Component[nh3], out.Component[solO2]};
            ui.answers = {answer::No};  // not saved
            shell.window().fileItem(file_item::CloseRun)->trigger();
            QVERIFY(!sim.run().IsOpen());
        }
        for (const int method : {7, 9})
            for (std::size_t k = 0; k < 3; ++k)
                QVERIFY2(std::abs(outlets[method][k] - outlets[21][k]) < 2e-3 * outlets[21][k],
                         ("method " + std::to_string(method) + ", value " + std::to_string(k) + ": " +
                          std::to_string(outlets[method][k]) + " against " + std::to_string(outlets[21][k]))
                             .c_str());
    }
};

QTEST_MAIN(BiofilmWorksTest)
#include "biofilm_works_test.moc"
