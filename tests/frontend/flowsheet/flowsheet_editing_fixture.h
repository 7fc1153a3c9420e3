/*
 * Builds a flowsheet editor on a newly created works and draws with the press, drag and drop calls
 * that a mouse would cause, so that tests can compare the outcome as text. SetUp comes first,
 * joining the editor, the unit modules and their services through shared run data. SmallWorks then
 * drops the icons, draws the links through Connect and keeps their positions in the fixture's
 * fields. Records and Joined turn the flowsheet into lines to set against kSmallWorks. Positions
 * count from 1, and 0 stands for none.
 */
#pragma once
// The works, canvas and editor that the flowsheet editor's tests without a window share:
// a small works made through the built unit modules against a real works database.

#include "flowsheet/flowsheet_editor.h"

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_fixture.h"
#include "flowsheet/stream_dialogs.h"
#include "units/framework/built_modules.h"
#include "units/primary/primary.h"
#include "units/framework/run_services.h"
#include "units/framework/unit_registry.h"
#include "works/works_results_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace velda::frontend {
namespace editing_test {

inline std::filesystem::path DataFolder() { return VELDA_TEST_DATA_FOLDER; }

// Gives every picture number the same size, 48 by 40, so that no picture has to be loaded to place
// an icon.
class SizedCanvas : public CanvasPort {
public:
    double pictureWidth(int) const override { return 48; }
    double pictureHeight(int) const override { return 40; }
};

// Every record's fields (positions apart from the nodes' places), one line each.
inline std::vector<std::string> Records(const Flowsheet& fs)
{
    // No line holds coordinates, so a group that was only moved gives the same text as before;
    // tests of movement compare x and y themselves. Deleted records stay in the list with a mark
    // at the end.
    std::vector<std::string> lines;
    // The place in the list is the connector's number and 0 an empty connector: "0,8,0" means that
    // node 8 sits at connector 2.
    const auto ids = [](const std::array<std::int16_t, 3>& a) {
        return std::to_string(a[0]) + "," + std::to_string(a[1]) + "," + std::to_string(a[2]);
    };
    for (int p = 1; p <= fs.processes.count(); ++p) {
        const FlowsheetProcess& r = fs.processes[p];
        lines.push_back("P" + std::to_string(p) + " id " + std::to_string(r.id) + " type " +
                        std::to_string(r.typeCode) + " unit " + std::to_string(r.index) + " in " + ids(r.inNodeId) +
                        " out " + ids(r.outNodeId) + (r.deleted ? " deleted" : ""));
    }
    for (int l = 1; l <= fs.links.count(); ++l) {
        const FlowstreamLink& r = fs.links[l];
        // Each end is written as process id and connector number, and a free end as 0/0: the waste
        // sludge's link reads "from 1/2 to 0/0".
        lines.push_back("L" + std::to_string(l) + " id " + std::to_string(r.id) + " from " +
                        std::to_string(r.fromProcessId) + "/" + std::to_string(r.fromProcessOutlet) + " to " +
                        std::to_string(r.toProcessId) + "/" + std::to_string(r.toProcessInlet) +
                        (r.deleted ? " deleted" : ""));
    }
    for (int n = 1; n <= fs.nodes.count(); ++n) {
        const LinkNode& r = fs.nodes[n];
        // A 0 marks the side on which the link stops. The feed's three nodes read "0,1", "1,2" and
        // "2,0": start, bend and end.
        lines.push_back("N" + std::to_string(n) + " id " + std::to_string(r.id) + " link " + std::to_string(r.linkId) +
                        " segs " + std::to_string(r.inSegmentId) + "," + std::to_string(r.outSegmentId) +
                        (r.deleted ? " deleted" : ""));
    }
    for (int s = 1; s <= fs.segments.count(); ++s) {
        const LinkSegment& r = fs.segments[s];
        lines.push_back("S" + std::to_string(s) + " id " + std::to_string(r.id) + " link " + std::to_string(r.linkId) +
                        (r.deleted ? " deleted" : ""));
    }
    return lines;
}

// The last line gets its line break too, so an expected text has to end with one.
inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class FlowsheetEditingTest : public testing::WorksFixture {
protected:
    void SetUp() override
    {
        WorksFixture::SetUp();
        // This database closes when SetUp returns, while the catalogue filled from it serves the
        // whole test.
        SQLite::Database dialogs(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        dialogs.exec(testing::ReadFile(DataFolder() / "dialogs" / "process_types.sql"));
        build.LoadProcessTypes(dialogs);
        editor.SetCanvas(canvas);
        build.SetFlowsheetView(editor);
        // The assignment replaces the whole set, so the test's own services have to be put in
        // after it.
        services = testing::StandInServices();
        services.worksDatabase = [this]() -> SQLite::Database& { return db(); };
        services.setCurrentProcess = [this](std::int16_t model, std::int16_t stages) {
            // Writes to the same object whose address the editor is given below, so the editor
            // sees what a module sets here.
            run.currentProcess = {model, stages};
        };
        services.printSection = [this](const ReportSection& section) { run.report.Add(section); };
        services.masterOf = [this](ProcessTypeCode type, UnitId unit) { return run.masters.MasterOf(type, unit); };
        // The registry is searched at the time of the call, so this can be set before the modules
        // are registered. An unknown type counts 0 units.
        services.unitCount = [this](ProcessTypeCode type) {
            const UnitModule* module = registry.FindByTypeCode(type);
            return module != nullptr ? static_cast<int>(module->UnitCount()) : 0;
        };
        services.unitName = [this](ProcessTypeCode type, UnitId unit) {
            const UnitModule* module = registry.FindByTypeCode(type);
            return module != nullptr ? module->UnitName(unit) : std::string();
        };
        // Comes after the last replacement above, so the modules are handed the finished set.
        RegisterBuiltModules(registry, services);
        editor.SetUnits(&board, &run.currentProcess);
        editor.SetRunServices(&run);
        ui.inputAnswers.push_back("Riverside");
        build.NewWorks();
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on without
        // a works.
        ASSERT_GT(build.works().ID, 0);
    }

    Flowsheet& fs() { return build.flowsheet(); }
    // Takes a type code and looks up the catalogue index that the palette call needs. Returns the
    // new process's position, not its id.
    int Drop(std::int16_t type, float x, float y)
    {
        return editor.AddProcessFromPalette(build.catalogue().FindProcessTypeIndex(type), x, y);
    }
    // Offsets from the icon's top-left corner: inlets 1 to 3 at indices 0 to 2, outlets from index
    // 3 on.
    ConnectorPoints Points(int p)
    {
        const ProcessTypeInfo& type =
            build.catalogue()[build.catalogue().FindProcessTypeIndex(fs().processes[p].typeCode)];
        return ConnectorPointsOf(type, fs().processes[p].pictureNumber);
    }
    // A link drawn with the mouse from an outlet to an inlet (0: left free at
    // the bend), through a bend when one is given; the link's position.
    int Connect(int from, int outlet, int to, int inlet, std::optional<CanvasPoint> bend = std::nullopt)
    {
        const ConnectorPoints out = Points(from);
        editor.PressOnProcess(from, PointerButton::Left, out.x[static_cast<std::size_t>(outlet + 2)],
                              out.y[static_cast<std::size_t>(outlet + 2)]);
        // Read straight after the press that starts the link, before later steps can change the
        // selection.
        const int link = build.selection().link;
        if (bend || to == 0) {
            // With neither a bend nor a target, the free end lands 100 right of and 50 below the
            // source icon's corner.
            const CanvasPoint at =
                bend.value_or(CanvasPoint{fs().processes[from].x + 100, fs().processes[from].y + 50});
            editor.DragOver(DragTarget::Canvas, 0, at.x, at.y);
            editor.Drop(DragTarget::Canvas, 0, at.x, at.y);
            if (to == 0)
                return link;
            // Picks up the node just dropped, so that the drag goes on from the bend to the inlet.
            editor.PressOnNode(editor.draggedNode(), PointerButton::Left, false);
        }
        // The target is not 0 from here on, as that case has returned above.
        const ConnectorPoints in = Points(to);
        const float ox = in.x[static_cast<std::size_t>(inlet - 1)];
        const float oy = in.y[static_cast<std::size_t>(inlet - 1)];
        const float x = fs().processes[to].x + ox;
        const float y = fs().processes[to].y + oy;
        editor.DragOver(DragTarget::ProcessIcon, to, x, y, ox, oy);
        editor.Drop(DragTarget::ProcessIcon, to, x, y);
        // An ASSERT can't stand in a function that returns a value, so a failed connection is
        // reported and the link returned all the same.
        EXPECT_EQ(fs().links[link].toProcessId, fs().processes[to].id) << "link " << link << " not connected";
        return link;
    }
    // The small works: an aeration tank feeding a settler (with a bend), the
    // settler's effluent to an outlet and its return sludge back to the tank,
    // the tank's waste sludge left free; and a second settler on its own.
    void SmallWorks()
    {
        // The order of drops and links fixes the ids in kSmallWorks: the tank becomes P1 and the
        // second settler P4.
        tank = Drop(500, 124, 120);
        settler = Drop(700, 324, 120);
        outlet = Drop(10800, 524, 120);
        settler2 = Drop(700, 324, 320);
        feed = Connect(tank, 1, settler, 1, CanvasPoint{250, 180});
        effluent = Connect(settler, 1, outlet, 1);
        returned = Connect(settler, 2, tank, 2, CanvasPoint{200, 250});
        waste = Connect(tank, 2, 0, 0);
        editor.SelectProcess(0);
        // Drawing has marked the works as changed; with the marks cleared, a test sees only what
        // its own steps set.
        build.works().DataChanged = false;
        build.works().FlowsheetChanged = false;
    }
    // The names the process report shows, i.e. of the live units of the reporting modules.
    std::vector<std::string> ReportedNames()
    {
        std::vector<std::string> names;
        const ReportTable report = editor.ProcessReportTable(10);
        // A row counts as a unit's name when its single cell equals a process's name. Names keep
        // the report's order, and a repeated one is listed once.
        for (const auto& row : report.rows)
            for (const FlowsheetProcess& p : fs().processes)
                if (row.size() == 1 && row[0] == p.name && std::find(names.begin(), names.end(), p.name) == names.end())
                    names.push_back(p.name);
        return names;
    }

    SizedCanvas canvas;
    FlowsheetEditor editor{build, shell};
    UnitModuleRegistry registry;
    UnitServices services;
    RunServices run;
    // Has to stay below the registry, since members are initialised in the order of their
    // declaration.
    UnitSwitchboard board{registry};
    int tank = 0, settler = 0, outlet = 0, settler2 = 0;
    int feed = 0, effluent = 0, returned = 0, waste = 0;
};

// Each link has one node more than it has segments: 3, 2, 3 and 2 nodes make 10, and 2, 1, 2 and 1
// segments make 6.
inline constexpr const char* kSmallWorks = "P1 id 1 type 500 unit 1 in 0,8,0 out 1,9,0\n"
                                           "P2 id 2 type 700 unit 1 in 3,0,0 out 4,6,0\n"
                                           "P3 id 3 type 10800 unit 1 in 5,0,0 out 0,0,0\n"
                                           "P4 id 4 type 700 unit 2 in 0,0,0 out 0,0,0\n"
                                           "L1 id 1 from 1/1 to 2/1\n"
                                           "L2 id 2 from 2/1 to 3/1\n"
                                           "L3 id 3 from 2/2 to 1/2\n"
                                           "L4 id 4 from 1/2 to 0/0\n"
                                           "N1 id 1 link 1 segs 0,1\n"
                                           "N2 id 2 link 1 segs 1,2\n"
                                           "N3 id 3 link 1 segs 2,0\n"
                                           "N4 id 4 link 2 segs 0,3\n"
                                           "N5 id 5 link 2 segs 3,0\n"
                                           "N6 id 6 link 3 segs 0,4\n"
                                           "N7 id 7 link 3 segs 4,5\n"
                                           "N8 id 8 link 3 segs 5,0\n"
                                           "N9 id 9 link 4 segs 0,6\n"
                                           "N10 id 10 link 4 segs 6,0\n"
                                           "S1 id 1 link 1\n"
                                           "S2 id 2 link 1\n"
                                           "S3 id 3 link 2\n"
                                           "S4 id 4 link 3\n"
                                           "S5 id 5 link 3\n"
                                           "S6 id 6 link 4\n";

}  // namespace editing_test
}  // namespace velda::frontend
