// The flowsheet editor's commands on a works's order, streams, linked processes and
// reports without a window: icons brought to the front, stream names and dialogs,
// master processes, the Tools menu's reports and Convert.

#include "flowsheet_editing_fixture.h"

namespace velda::frontend {
namespace {

using namespace editing_test;

TEST_F(FlowsheetEditingTest, BringToFrontAndSendToBackOrderTheIcons)
{
    SmallWorks();
    EXPECT_GT(editor.Depth(tank), editor.Depth(settler));
    editor.BringToFront(settler2);
    editor.SendToBack(tank);
    for (int p : {tank, settler, outlet})
        EXPECT_GT(editor.Depth(settler2), editor.Depth(p));
    for (int p : {settler, outlet, settler2})
        EXPECT_LT(editor.Depth(tank), editor.Depth(p));
    editor.BringToFront(tank);
    EXPECT_GT(editor.Depth(tank), editor.Depth(settler2));
    EXPECT_LT(editor.Depth(tank), 10);  // icons stay behind the links

    // The outlet's menu: to the back, then Delete, which keeps no undelete record.
    editor.SelectProcess(outlet);
    editor.EffluentCommand(7);
    EXPECT_LT(editor.Depth(outlet), editor.Depth(tank));
    editor.EffluentCommand(10);
    EXPECT_TRUE(fs().processes[outlet].deleted);
    EXPECT_EQ(fs().links[effluent].toProcessId, 0);
    EXPECT_FALSE(editor.EditItems().undelete);
}

TEST_F(FlowsheetEditingTest, RenamingAStreamMarksTheWorksChanged)
{
    SmallWorks();
    editor.RenameLink(feed, fs().links[feed].name);
    EXPECT_FALSE(build.works().DataChanged);  // the same name is no change
    editor.RenameLink(feed, "  mixed liquor ");
    EXPECT_EQ(fs().links[feed].name, "  mixed liquor ");  // kept as typed
    EXPECT_TRUE(build.works().DataChanged);
    build.works().DataChanged = false;
    editor.RenameLink(feed, "");
    EXPECT_EQ(fs().links[feed].name, "");
    EXPECT_TRUE(build.works().DataChanged);
}

TEST_F(FlowsheetEditingTest, TheStreamDialogsSayWhereAStreamRuns)
{
    SmallWorks();
    fs().processes[tank].name = "Aeration TANK";
    EXPECT_EQ(
        LinkConnectionText(fs(), build.catalogue(), returned), "From " + [&] {
            std::string n = fs().processes[settler].name;
            std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
            return n;
        }() + " Return sludge\nto aeration tank Return sludge");
    // A free end: the "From" line alone.
    EXPECT_EQ(LinkConnectionText(fs(), build.catalogue(), waste), "From aeration tank Waste sludge");

    // "Links": the stream from the settler's second outlet selects the second outlet entry.
    const LinksDialogView view = LinksDialogFor(fs(), build.catalogue(), returned);
    EXPECT_EQ(view.caption, "Link 3");
    EXPECT_EQ(view.processes.size(), 4u);
    EXPECT_EQ(view.fromProcess, settler - 1);
    EXPECT_EQ(view.toProcess, tank - 1);
    EXPECT_EQ(view.outlets, (std::vector<std::string>{"Effluent", "Return sludge", "Waste sludge"}));
    EXPECT_EQ(view.outlet, 1);
    EXPECT_EQ(view.inlets, (std::vector<std::string>{"Feed", "Return sludge"}));
    EXPECT_EQ(view.inlet, 1);
    // A free end selects no process in the To list.
    EXPECT_EQ(LinksDialogFor(fs(), build.catalogue(), waste).toProcess, -1);
    // Choosing another process lists its ports, none of them this stream's.
    LinksDialogView other = view;
    ChooseFromProcess(other, fs(), build.catalogue(), returned, outlet - 1);
    EXPECT_TRUE(other.outlets.empty());
    ChooseToProcess(other, fs(), build.catalogue(), returned, settler2 - 1);
    EXPECT_EQ(other.inlets, (std::vector<std::string>{"Mixed liquor"}));
    EXPECT_EQ(other.inlet, -1);
}

// A stored link to a master of another type (the editor offers only masters of
// the follower's type) is not handed to the modules: the number would name an
// unrelated unit, or none, of the follower's module.
TEST_F(FlowsheetEditingTest, ALinkToAMasterOfAnotherTypeIsNotHandedToTheModules)
{
    SmallWorks();
    LinkedList& list = editor.linkedList();
    ASSERT_TRUE(list.AddLink(tank, settler));
    ASSERT_TRUE(list.AddLink(settler, settler2));
    list.Publish(fs(), run.masters);
    EXPECT_EQ(services.masterOf(700, fs().processes[settler].index), 0);
    EXPECT_EQ(services.masterOf(700, fs().processes[settler2].index), fs().processes[settler].index);
}

TEST_F(FlowsheetEditingTest, LinkedProcessesFollowOneMasterAndNeverFormACycle)
{
    SmallWorks();
    const int third = Drop(700, 524, 320);
    LinkedList& list = editor.linkedList();
    EXPECT_FALSE(list.ListMissing());  // a new works starts with an empty list
    // The masters offered: no outlets, dividers or mixers.
    std::vector<int> masters;
    for (const LinkChoice& choice : MasterChoices(fs()))
        masters.push_back(choice.position);
    EXPECT_EQ(masters, (std::vector<int>{tank, settler, settler2, third}));
    // Choosing the first settler lists the settlers of its model, none ticked; the tank not at all.
    std::vector<LinkChoice> candidates = LinkCandidates(fs(), list, settler);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].position, settler2);
    EXPECT_FALSE(candidates[0].ticked);
    candidates[0].ticked = true;
    candidates[1].ticked = true;
    EXPECT_TRUE(editor.ApplyLinks(settler, candidates).empty());
    EXPECT_EQ(list.LinkedUnitIndex(fs(), settler2), fs().processes[settler].index);
    EXPECT_EQ(list.FindLinkedUnit(fs(), 700, fs().processes[third].index), fs().processes[settler].index);
    EXPECT_EQ(list.FindLinkedUnit(fs(), 700, fs().processes[settler].index), -1);
    EXPECT_EQ(list.LinkedUnitIndex(fs(), tank), -1);
    // The modules see the masters.
    EXPECT_EQ(services.masterOf(700, fs().processes[settler2].index), fs().processes[settler].index);
    // Reopened on the master, both are ticked; on a follower, only its master.
    for (const LinkChoice& c : LinkCandidates(fs(), list, settler))
        EXPECT_TRUE(c.ticked);
    std::vector<LinkChoice> onFollower = LinkCandidates(fs(), list, settler2);
    ASSERT_EQ(onFollower.size(), 2u);
    EXPECT_EQ(onFollower[0].position, settler);
    EXPECT_TRUE(onFollower[0].ticked);
    EXPECT_FALSE(onFollower[1].ticked);
    // OK there would make the master follow its own follower: refused, nothing changes.
    EXPECT_EQ(editor.ApplyLinks(settler2, onFollower), (std::vector<int>{settler}));
    EXPECT_FALSE(list.IsLinked(settler));
    EXPECT_EQ(list.MasterOf(settler2), settler);
    // Re-linking a follower to another master replaces its entry; longer cycles are refused too.
    EXPECT_FALSE(list.AddLink(third, settler2));  // already linked: callers remove first
    std::vector<LinkChoice> toThird = LinkCandidates(fs(), list, third);
    for (LinkChoice& c : toThird)
        c.ticked = c.position == settler2;
    EXPECT_TRUE(editor.ApplyLinks(third, toThird).empty());
    EXPECT_EQ(list.MasterOf(settler2), third);
    EXPECT_EQ(list.size(), 2u);
    // settler2 -> third -> settler: settler following settler2 would close the ring.
    EXPECT_FALSE(list.AddLink(settler2, settler));
    EXPECT_FALSE(list.AddLink(settler, settler));
    // Nothing chosen: nothing happens.
    EXPECT_TRUE(editor.ApplyLinks(0, toThird).empty());
    EXPECT_EQ(list.size(), 2u);
    // A deleted process is still listed and keeps its link.
    editor.SelectProcess(settler2);
    editor.DeleteCommand();
    EXPECT_EQ(MasterChoices(fs()).size(), 4u);
    EXPECT_TRUE(list.IsLinked(settler2));
    // Another works: the list is empty.
    ASSERT_TRUE(build.CloseWorks(true));
    ui.inputAnswers.push_back("Hillside");
    build.NewWorks();
    EXPECT_EQ(editor.linkedList().size(), 0u);
    EXPECT_EQ(editor.linkedList().LinkedUnitIndex(fs(), 2), -1);
    EXPECT_EQ(services.masterOf(700, 2), 0);
}

// The deep shafts, oxygenators and degassers print their operation sections
// after the kinds the report has always listed, each under its unit's name.
TEST_F(FlowsheetEditingTest, ShaftsOxygenatorsAndDegassersPrintTheirOperationSections)
{
    const int shaft = Drop(2700, 124, 120);
    const int oxygenator = Drop(3050, 324, 120);
    const int degasser = Drop(2750, 524, 120);
    ASSERT_GT(shaft, 0);
    ASSERT_GT(oxygenator, 0);
    ASSERT_GT(degasser, 0);
    const ReportTable operation = editor.ProcessReportTable(30);
    std::vector<std::string> titles;
    for (const std::vector<std::string>& row : operation.rows)
        if (row.size() == 1 || (row.size() > 1 && row[1].empty() && !row[0].empty()))
            titles.push_back(row[0]);
    for (int p : {shaft, oxygenator, degasser})
        EXPECT_NE(std::find(titles.begin(), titles.end(), fs().processes[p].name), titles.end())
            << fs().processes[p].name;
}

// A primary tank prints its dimensions (All and Dimensions) and its calibration
// (All and Calibration), each under its unit's name.
TEST_F(FlowsheetEditingTest, PrimaryTanksPrintTheirDimensionsAndCalibration)
{
    const int primary = Drop(PrimaryTankType, 124, 120);
    ASSERT_GT(primary, 0);
    const std::string& name = fs().processes[primary].name;
    auto* tanks = dynamic_cast<PRIMARY*>(registry.Find("PRIMARY"));
    ASSERT_NE(tanks, nullptr);
    PRIMARYRecord* tank = tanks->Units().Find(fs().processes[primary].index);
    ASSERT_NE(tank, nullptr);
    tank->Volume = 1234;
    tank->Area = 567;
    // The first cells of the report's rows, and the second cells under the tank's title.
    const auto report = [&](int index, std::vector<std::string>& titles, std::vector<std::string>& values) {
        titles.clear();
        values.clear();
        bool under = false;
        for (const std::vector<std::string>& row : editor.ProcessReportTable(index).rows) {
            if (row.size() == 1 || (!row.empty() && !row[0].empty())) {
                titles.push_back(row[0]);
                under = row[0] == name;
            } else if (under && row.size() > 1) {
                values.push_back(row[1]);
            }
        }
    };
    const auto has = [](const std::vector<std::string>& list, const std::string& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    };
    std::vector<std::string> titles, values;
    for (int index : {10, 20}) {
        report(index, titles, values);
        EXPECT_TRUE(has(titles, name)) << index;
        EXPECT_TRUE(has(values, "1234")) << index;  // the volume
        EXPECT_TRUE(has(values, "567")) << index;   // the area
    }
    report(80, titles, values);
    EXPECT_TRUE(has(titles, name));
    EXPECT_FALSE(has(values, "1234"));
    EXPECT_FALSE(values.empty());  // the settling fractions and constants
}

TEST_F(FlowsheetEditingTest, ReportsListLiveProcessesAndStreamsAndTheReportingModulesSections)
{
    SmallWorks();
    editor.SelectProcess(outlet);
    editor.DeleteCommand();
    const ReportTable names = editor.ProcessReportTable(110);
    EXPECT_EQ(names.caption, "Stream Summary Report");
    EXPECT_EQ(names.headers, (std::vector<std::string>{"Name", "Type", "Model"}));
    ASSERT_EQ(names.rows.size(), 3u);  // the deleted outlet is left out
    EXPECT_EQ(names.rows[0][0], fs().processes[tank].name);
    EXPECT_EQ(names.rows[0][1], "Activated sludge tank");
    EXPECT_EQ(names.rows[1][1], "Secondary settling tank");
    EXPECT_EQ(names.rows[1][2], registry.Find("SECONDRY")->ModelName(fs().processes[settler].model));
    EXPECT_FALSE(names.rows[1][2].empty());

    const ReportTable streams = editor.StreamNamesTable();
    EXPECT_EQ(streams.headers, (std::vector<std::string>{"Name", "From", "To"}));
    ASSERT_EQ(streams.rows.size(), 4u);
    EXPECT_EQ(streams.rows[0], (std::vector<std::string>{"stream 1", fs().processes[tank].name + "Mixed liquor",
                                                         fs().processes[settler].name + "Mixed liquor"}));
    EXPECT_EQ(streams.rows[1][2], "");  // the effluent lost its end with the outlet
    EXPECT_EQ(streams.rows[3][2], "");

    const ReportTable results = editor.ProcessReportTable(20);
    EXPECT_EQ(results.caption, "Process results");
    EXPECT_TRUE(results.hideHeaders);
    ASSERT_GT(results.rows.size(), 2u);
    EXPECT_EQ(results.rows[0][0], "Riverside");
    EXPECT_EQ(results.rows[1][0], "");
    EXPECT_FALSE(results.rows[1][1].empty());  // the date
    // A works without reporting units: the header rows alone.
    for (int p : {tank, settler, settler2}) {
        editor.SelectProcess(p);
        editor.DeleteCommand();
    }
    EXPECT_EQ(editor.ProcessReportTable(10).rows.size(), 2u);

    struct KindCase {
        int index;
        std::int16_t kind;
    };
    for (const KindCase& c : {KindCase{10, 10}, KindCase{90, 90}, KindCase{110, 0}, KindCase{5, 0}, KindCase{95, 0}})
        EXPECT_EQ(ReportKind(c.index), c.kind) << c.index;
    for (std::int16_t code : {10000, 10100, 10400, 10425, 10500})
        EXPECT_FALSE(HasReport(code)) << code;
    for (std::int16_t code : {10050, 10150, 10450, 10550, 700, 0})
        EXPECT_TRUE(HasReport(code)) << code;
    EXPECT_EQ(ProcessModelName(registry, 10400, 1), "");
    EXPECT_EQ(ProcessModelName(registry, 0, 1), "");
}

TEST_F(FlowsheetEditingTest, ConvertCopiesTheResultsFileUnderTheChosenNameKeepingLongNames)
{
    struct NameCase {
        const char* chosen;
        const char* target;
    };
    for (const NameCase& c :
         {NameCase{"/data/profile", "/data/profile.CSV"},
          NameCase{"/data/a very long profile name.csv", "/data/a very long profile name.csv"},
          NameCase{"/data/inflow.data", "/data/inflow.data"}, NameCase{"/data/two.dots.text", "/data/two.dots.text"},
          NameCase{"/some.folder/name", "/some.folder/name.CSV"}})
        EXPECT_EQ(ShapedCsvTarget(c.chosen), std::filesystem::path(c.target)) << c.chosen;

    SmallWorks();
    shell.state.currentRunId = 3;
    editor.SelectProcess(settler);
    const std::filesystem::path target = root / "a long results name for the influent";
    // No results file for the run yet: 32316, and no target file.
    ui.fileAnswers.push_back(target);
    editor.ConvertSelectedResults();
    EXPECT_EQ(BoxTexts().back(), Message(32316));
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".CSV"));
    EXPECT_EQ(ui.statusTexts.back(), "Ready ");

    const std::string name =
        *ThreeDigitCode(build.works().ID) + *RunCode(3) + *ThreeDigitCode(1) + "." + ResultFileCode(700);
    {
        std::ofstream results(userFolder / name, std::ios::binary);
        results << "0.25,1,12.5\r\n0.5,1,12.75\r\n";
    }
    ui.fileAnswers.push_back(target);
    const std::size_t boxes = ui.boxes.size();
    editor.ConvertSelectedResults();
    EXPECT_EQ(ui.boxes.size(), boxes);
    std::ifstream copied(target.string() + ".CSV", std::ios::binary);
    std::stringstream text;
    text << copied.rdbuf();
    EXPECT_EQ(text.str(), "0.25,1,12.5\r\n0.5,1,12.75\r\n");
    EXPECT_EQ(ui.fileRequests.back().title, "Save As CSV file");
    // Cancel: nothing.
    ui.fileAnswers.push_back({});
    editor.ConvertSelectedResults();
    EXPECT_EQ(ui.boxes.size(), boxes);
}

}  // namespace
}  // namespace velda::frontend
