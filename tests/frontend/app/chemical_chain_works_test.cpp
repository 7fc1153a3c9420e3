// The whole chemical and disinfection line drawn from the palette on the
// offscreen platform: a settled effluent through chemical phosphorus removal,
// chemically assisted sedimentation, a pH adjuster, a disinfection tank, a
// chlorination tank and a UV unit, joined through the port dots. Each unit's
// missing link is refused before the run with its own message and nothing
// made; then the line runs a day on the real engine, every unit passes its
// water on (with the dosing flows of the units that take one), the results
// files are written and the reporting rows are stored with the run.

#include "first_hour_fixture.h"

#include "run/engine_passes.h"
#include "shell/message_catalogue.h"
#include "units/chemicals/chlorination_tank.h"
#include "units/chemicals/disinfection_tank.h"
#include "units/chemicals/ph_adjusters.h"
#include "units/chemicals/phosphorus_removal.h"
#include "units/chemicals/sedimentation.h"
#include "units/chemicals/uv_unit.h"
#include "works/works_results_files.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fstream>
#include <map>

using namespace first_hour;

namespace {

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

// Whether what was shown holds the opening words of one of the number's entries.
bool SaidMessage(const Person& ui, MessageNumber number)
{
    for (const MessageEntry& entry : MessageCatalogue::Standard().EntriesOf(number)) {
        const std::string opening = entry.text.substr(0, std::min<std::size_t>(entry.text.find('{'), 30));
        if (!opening.empty() && ui.said(opening))
            return true;
    }
    return false;
}

std::string Links(const Flowsheet& fs)
{
    std::string all;
    for (int l = 1; l <= fs.links.count(); ++l)
        all += std::to_string(fs.links[l].id) + ":" + std::to_string(fs.links[l].fromProcessId) + "/" +
               std::to_string(fs.links[l].fromProcessOutlet) + " ";
    return all;
}

}  // namespace

class ChemicalChainWorksTest : public QObject {
    Q_OBJECT

    struct Session {
        QTemporaryDir root;
        std::filesystem::path folder = root.path().toStdString();
        Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    };

    static void Enter(DesktopShell& shell, Person& ui, int position, std::vector<std::pair<int, std::string>> entries)
    {
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.editor().SelectProcess(position);
        flowsheet.applyMenuState();
        ui.entries = std::move(entries);
        flowsheet.inputItem(1)->trigger();
    }

    template <class Module>
    static Module& ModuleOf(DesktopShell& shell, const char* name)
    {
        auto* module = dynamic_cast<Module*>(shell.works().modules().registry().Find(name));
        if (module == nullptr)
            qFatal("no module %s", name);
        return *module;
    }

private slots:
    void theSixUnitsRunADayPassingTheirWaterOnAfterEachMissingLinkIsRefused()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1400, 900);
        shell.window().show();
        ui.names = "Chemical line";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1300, 700);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        PaletteWindow* palette = flowsheet.palette();
        QVERIFY(palette != nullptr);
        // The influent, then the line, in two rows of the canvas.
        const std::int16_t line[] = {0, 2300, 2400, 5200, 1500, 4200, 4700};
        const int x[] = {60, 240, 420, 600, 160, 400, 640};
        const int y[] = {150, 150, 150, 150, 420, 420, 420};
        for (int k = 0; k < 7; ++k)
            QVERIFY2(mouse.drop(*palette, line[k], x[k], y[k]), std::to_string(line[k]).c_str());
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 7);
        for (int k = 1; k < 7; ++k)
            QCOMPARE(fs.processes[k + 1].typeCode, ProcessTypeCode{line[k]});
        for (int k = 1; k < 7; ++k)
            mouse.drag(mouse.port(build, k, 4), mouse.port(build, k + 1, 1));
        mouse.drag(mouse.port(build, 7, 4), QPointF(900, 560));  // the disinfected effluent
        mouse.drag(mouse.port(build, 3, 5), QPointF(560, 300));  // the clarifier's sludge
        QCOMPARE(fs.links.count(), 8);

        // A tank of 500 m3; a clarifier of 5 layers, 200 m2, 4 m deep, its sludge drawn 1 m above the floor.
        Enter(shell, ui, 2, {{3, "500"}});
        Enter(shell, ui, 3, {{3, "5"}, {4, "200"}, {5, "4"}, {6, "1"}});
        ChemicalPRemoval& premoval = ModuleOf<ChemicalPRemoval>(shell, "ChemicalPRemoval");
        ChemicalSed& clarifiers = ModuleOf<ChemicalSed>(shell, "ChemicalSed");
        PhAdjuster& adjusters = ModuleOf<PhAdjuster>(shell, "pH_Adjust");
        DISINFEC& tanks = ModuleOf<DISINFEC>(shell, "DISINFEC");
        Chlorination& chlorination = ModuleOf<Chlorination>(shell, "Chlorination");
        UV& uv = ModuleOf<UV>(shell, "UV");
        const auto index = [&fs](int position) { return fs.processes[position].index; };
        // The contact volumes, as their dialogs would set them.
        PRemovalRecord* dosing = premoval.Units().Find(index(2));
        QVERIFY(dosing != nullptr && !dosing->operation.rows.empty());
        QCOMPARE(dosing->Volume, 500.0f);
        ChemSedRecord* clarifier = clarifiers.Units().Find(index(3));
        QVERIFY(clarifier != nullptr && !clarifier->operation.rows.empty());
        DISINFECRecord* tank = tanks.Units().Find(index(5));
        QVERIFY(tank != nullptr && !tank->operation.rows.empty());
        tank->Volume = 300;
        ChlorinationRecord* contact = chlorination.Units().Find(index(6));
        QVERIFY(contact != nullptr);
        contact->Volume = 200;
        UVRecord* lamp = uv.Units().Find(index(7));
        QVERIFY(lamp != nullptr);
        lamp->Volume = 20;
        build.works().DataChanged = true;
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged);

        // Each unit without one of its links: its own message before the run, and no run is made.
        struct Missing {
            const char* kind;
            LinkId* link;
            MessageNumber message;
        };
        const Missing missing[] = {
            {"chemical P removal", &dosing->LinkIDs[1], premoval_message::LinkMissing},
            {"sedimentation", &clarifier->LinkIDs[2], chemsed_message::LinkMissing},
            {"pH adjuster", &adjusters.Units().Find(index(4))->LinkIDs[0], ph_message::LinkMissing},
            {"disinfection", &tank->LinkIDs[1], disinfection_message::StreamMissing},
            {"chlorination", &contact->LinkIDs[0], chlorination_message::LinkMissing},
            {"UV", &lamp->LinkIDs[1], uv_message::LinkMissing},
        };
        for (const Missing& m : missing) {
            const LinkId kept = *m.link;
            QVERIFY2(kept != NoLink, m.kind);
            *m.link = NoLink;
            shell.runs().RefreshMenus();
            ui.texts.clear();
            shell.window().fileItem(file_item::NewRun)->trigger();
            QVERIFY2(!shell.runs().simulate().run().IsOpen(), m.kind);
            QVERIFY2(SaidMessage(ui, m.message), (std::string(m.kind) + ": " + Told(ui)).c_str());
            QCOMPARE(build.works().RunCount, 0);
            *m.link = kept;
        }

        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        // The run's doses and the disinfectant's flow, as the operation grids would set them.
        constexpr float MetalFlow = 0.2f, DisinfectantFlow = 0.5f;
        dosing = premoval.Units().Find(index(2));
        clarifier = clarifiers.Units().Find(index(3));
        tank = tanks.Units().Find(index(5));
        QVERIFY(dosing != nullptr && clarifier != nullptr && tank != nullptr);
        QVERIFY(!dosing->operation.rows.empty() && !clarifier->operation.rows.empty() && !tank->operation.rows.empty());
        dosing->operation.rows[0].MetalDose = 5000;
        dosing->operation.rows[0].MetalFlow = MetalFlow;
        clarifier->operation.rows[0].CoagulantDose = 20;
        clarifier->operation.rows[0].DesludgeRate = 2;
        tank->operation.rows[0].Flow = DisinfectantFlow;
        sim.run().EndTime = sim.run().StartTime + 1;
        sim.run().RecomputeTimesteps();
        const std::filesystem::path user = shell.context().settings().userFolder;
        ChooseProfile(shell, ui);
        ui.texts.clear();
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 120000);
        const std::string counters = std::to_string(sim.run().IntervalsDone) + " of " +
                                     std::to_string(sim.run().NumberOfTimesteps) + " " + Told(ui);
        QVERIFY2(sim.run().IsFinished() && !shell.runControl().HaltedByFailure(), counters.c_str());
        QCOMPARE(sim.run().IntervalsDone, 96);

        // The water through each unit at the end of the day: what comes in, with the dose flows, goes out.
        const auto flow = [&](int position, int port) {
            // Outlets are drawn as ports 4 to 6 and stored as outlets 1 to 3.
            const LinkId link = LinkFrom(fs, fs.processes[position].id, port - 3);
            std::int32_t stream = 0;
            if (link == 0 || sim.streams().FindStreamOfLink(link, stream) != 0)
                qFatal("no stream from process %d port %d link %d: %s", position, port, int(link), Links(fs).c_str());
            return sim.dll().Streams().Value(stream, VELDA_SR_FLOW);
        };
        const double feed = flow(1, 4);
        QVERIFY(feed > 0);
        const struct {
            const char* kind;
            double in, dosed, out;
        } balances[] = {
            {"chemical P removal", feed, MetalFlow, flow(2, 4)},
            {"sedimentation", flow(2, 4), 0, flow(3, 4) + flow(3, 5)},
            {"pH adjuster", flow(3, 4), 0, flow(4, 4)},
            {"disinfection", flow(4, 4), DisinfectantFlow, flow(5, 4)},
            {"chlorination", flow(5, 4), 0, flow(6, 4)},
            {"UV", flow(6, 4), 0, flow(7, 4)},
        };
        for (const auto& b : balances) {
            const double in = b.in + b.dosed;
            QVERIFY2(std::abs(b.out - in) <= 1e-9 * in,
                     (std::string(b.kind) + ": " + std::to_string(b.out) + " out of " + std::to_string(in)).c_str());
        }
        QVERIFY(flow(3, 5) > 0);  // the clarifier's sludge is drawn

        shell.window().fileItem(file_item::SaveRun)->trigger();
        QCOMPARE(build.works().RunCount, 1);
        for (std::int16_t type : {2300, 2400, 1500, 4200, 4700}) {
            const std::string extension = ResultFileCode(type);
            const std::vector<std::string> lines = ResultLines(user, extension);
            QVERIFY2(lines.size() > 10, (extension + ": " + std::to_string(lines.size()) + " lines").c_str());
            double last = -1;
            for (const std::string& l : lines)
                last = std::max(last, std::stod(l));
            QCOMPARE(last, 24.0);
        }
        SQLite::Database& db = shell.context().worksDatabase->db();
        SQLite::Statement q(db, "SELECT ProcessID, count(*) FROM ProcessReport WHERE WorksID = ? AND RunID = ? "
                                "GROUP BY ProcessID");
        q.bind(1, build.works().ID);
        q.bind(2, sim.run().ID);
        std::map<int, int> rows;
        while (q.executeStep())
            rows[q.getColumn(0).getInt()] = q.getColumn(1).getInt();
        for (int type : {2300, 2400, 1500, 4700})
            QVERIFY2(rows[type] == 1, std::to_string(type).c_str());
    }
};

QTEST_MAIN(ChemicalChainWorksTest)
#include "chemical_chain_works_test.moc"
