// A settled effluent through a chemical phosphorus-removal tank and a
// chemically assisted sedimentation tank, drawn from the palette on the
// offscreen platform, joined through the port dots, saved, opened again and run
// for a day on the real engine: a missing sludge link is refused before the
// run, then the run finishes, both tanks write their results files and the
// reporting rows of the run are stored with it.

#include "first_hour_fixture.h"

#include "units/chemicals/sedimentation.h"
#include "works/works_results_files.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fstream>

using namespace first_hour;

namespace {

// Pools the non-empty lines of every file in the folder whose extension matches, in the iterator's
// unspecified file order, so a caller may not rely on which line comes last. The extension is
// passed without its dot, and the comparison is case-sensitive.
std::vector<std::string> ResultLines(const std::filesystem::path& folder, const std::string& extension)
{
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != "." + extension)
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(line);
    }
    return lines;
}

// Gives the file names for a failure message, so a missing results file can be told from a short
// one.
std::string Listing(const std::filesystem::path& folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        all += entry.path().filename().string() + " ";
    return all;
}

}  // namespace

class ChemicalSettlingWorksTest : public QObject {
    Q_OBJECT

    struct Session {
        // Members are initialised in this order: the folder is taken from the root and the
        // locations from the folder, so reordering them would read unset members. The root deletes
        // its directory when the session ends.
        QTemporaryDir root;
        std::filesystem::path folder = root.path().toStdString();
        Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    };

    // Hands the scripted person the entries, keyed by field number, before triggering the menu
    // item, as the trigger runs its handlers before it returns. The position counts units from 1.
    static void Enter(DesktopShell& shell, Person& ui, int position, std::vector<std::pair<int, std::string>> entries)
    {
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.editor().SelectProcess(position);
        flowsheet.applyMenuState();
        ui.entries = std::move(entries);
        flowsheet.inputItem(1)->trigger();
    }

private slots:
    void theDosedLineRunsADayAfterItsMissingSludgeLinkIsRefused()
    {
        // Declared before the shell, so the temporary folder outlives everything the shell has
        // open in it.
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        // The reference is taken before the pointer is moved into the shell; the move changes the
        // owner, not the object, so it stays good while the shell keeps the person.
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Chemical settling";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1100, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        PaletteWindow* palette = flowsheet.palette();
        QVERIFY(palette != nullptr);
        // Type codes in drop order, placed at x = 80, 330 and 580. The flowsheet counts from 1, so
        // line[1], 2300, becomes processes[2].
        const std::int16_t line[] = {0, 2300, 2400};
        for (int k = 0; k < 3; ++k)
            QVERIFY(mouse.drop(*palette, line[k], 80 + 250 * k, 200));
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 3);
        QCOMPARE(fs.processes[2].typeCode, ProcessTypeCode{2300});
        QCOMPARE(fs.processes[3].typeCode, ProcessTypeCode{2400});
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));
        mouse.drag(mouse.port(build, 2, 4), mouse.port(build, 3, 1));
        mouse.drag(mouse.port(build, 3, 4), QPointF(1000, 120));  // clarified effluent
        // Two links join units and the third ends on bare canvas, which still counts as a link.
        QCOMPARE(fs.links.count(), 3);
        // A tank of 500 m3; a clarifier of 5 layers, 200 m2, 4 m deep, its sludge drawn 1 m above the floor.
        Enter(shell, ui, 2, {{3, "500"}});
        Enter(shell, ui, 3, {{3, "5"}, {4, "200"}, {5, "4"}, {6, "1"}});
        // The clarifier's coagulant and desludging, as its operation grid would set them.
        auto* clarifiers = dynamic_cast<ChemicalSed*>(shell.works().modules().registry().Find("ChemicalSed"));
        QVERIFY(clarifiers != nullptr);
        ChemSedRecord* clarifier = clarifiers->Units().Find(fs.processes[3].index);
        // The row check guards the writes to rows[0] below.
        QVERIFY(clarifier != nullptr && !clarifier->operation.rows.empty());
        // Reads back two typed entries, 200 from field 4 and 5 from field 3, which shows the input
        // reached the record of this very unit.
        QCOMPARE(clarifier->Area, 200.0f);
        QCOMPARE(clarifier->NumberOfStages, std::int16_t{5});
        clarifier->operation.rows[0].CoagulantDose = 20;
        clarifier->operation.rows[0].DesludgeRate = 2;
        // The two values were written straight into the record, past the window, so the changed
        // flag is raised by hand.
        build.works().DataChanged = true;

        // The clarifier's sludge goes nowhere: the run is refused before it starts, and nothing is made.
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        shell.runs().RefreshMenus();
        // Emptied so that the message looked for below can only come from this attempt.
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        QVERIFY(!shell.runs().simulate().run().IsOpen());
        QVERIFY2(ui.said("One of the streams to or from the floc blanket clarifier has not been set"),
                 Told(ui).c_str());
        QCOMPARE(build.works().RunCount, 0);
        // Leads the sludge port off to bare canvas, the one link that was missing, and the count
        // goes from 3 to 4.
        mouse.drag(mouse.port(build, 3, 5), QPointF(900, 420));
        QCOMPARE(fs.links.count(), 4);

        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged && !build.works().IsNew);
        shell.window().fileItem(file_item::CloseWorks)->trigger();
        shell.window().fileItem(file_item::OpenWorks)->trigger();
        // From here the flowsheet is asked for afresh from the build, since the works has been
        // closed and opened again.
        QCOMPARE(QString::fromStdString(build.works().Name), QStringLiteral("Chemical settling"));
        QCOMPARE(build.flowsheet().processes.count(), 3);

        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        // Run times are in days, so adding 1 makes a run of 24 hours. The timesteps have to be
        // recomputed after the end time moves, or their number would still belong to the old
        // length.
        sim.run().EndTime = sim.run().StartTime + 1;
        sim.run().RecomputeTimesteps();
        const std::filesystem::path user = shell.context().settings().userFolder;
        ChooseProfile(shell, ui);
        ui.texts.clear();
        shell.window().runButton(0)->click();
        // The wait keeps processing events while the run is busy, for at most 120000 ms, two
        // minutes.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 120000);
        // Gathered before the check so that a run that stops early reports how many intervals it
        // did and what the person was told.
        const std::string counters = std::to_string(sim.run().IntervalsDone) + " of " +
                                     std::to_string(sim.run().NumberOfTimesteps) + " " + Told(ui);
        QVERIFY2(sim.run().IsFinished(), counters.c_str());
        shell.window().fileItem(file_item::SaveRun)->trigger();
        QCOMPARE(build.works().RunCount, 1);

        for (std::int16_t type : {2300, 2400}) {
            const std::string extension = ResultFileCode(type);
            const std::vector<std::string> lines = ResultLines(user, extension);
            QVERIFY2(lines.size() > 10,
                     (extension + ": " + std::to_string(lines.size()) + " lines, " + Listing(user)).c_str());
            // Each line must begin with a number, the time in hours, since stod throws on anything
            // else and ignores what follows the number. The largest is kept because lines of
            // several files may be pooled in any order; a full day ends at 24.
            double last = -1;
            for (const std::string& l : lines)
                last = std::max(last, std::stod(l));
            QCOMPARE(last, 24.0);
        }
        SQLite::Database& db = shell.context().worksDatabase->db();
        // ProcessID is matched against the type codes here, not against positions on the
        // flowsheet. Two rows are expected for the two tanks.
        SQLite::Statement q(db, "SELECT count(*) FROM ProcessReport WHERE WorksID = ? AND RunID = ? AND "
                                "ProcessID IN (2300, 2400)");
        q.bind(1, build.works().ID);
        q.bind(2, sim.run().ID);
        QVERIFY(q.executeStep());
        QCOMPARE(q.getColumn(0).getInt(), 2);
    }
};

// Supplies main with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(ChemicalSettlingWorksTest)
#include "chemical_settling_works_test.moc"
