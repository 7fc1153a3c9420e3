// The run-data grids of the activated-sludge modules against the shipped
// dialogs, the schedule's row in force and its shift, and the results files
// and lines of a run.

#include "frontend/units/activated_sludge/aeration_fixture.h"

#include "flowsheet/unit_menu_facts.h"
#include "units/framework/built_modules.h"
#include "units/framework/unit_registry.h"
#include "works/flowsheet_lists.h"

#include "velda32v5.h"

#include <map>
#include <sstream>

namespace velda::frontend::testing {
namespace {

// Drives the activated-sludge modules through stubbed services instead of real windows. Each grid
// a module shows takes the next answer queued in grids, form dialogs take theirs from answers, and
// message boxes are logged in messages and answered with messageAnswer. Answers must therefore be
// queued before the Edit call that uses them; afterwards titles, shownItems and rowTitles tell
// what was shown. NewUnit gives a test a unit with reset run data, which it then alters directly.
// The results tests catch the output in string streams and cut it up with Lines and Items.
class RunDataEditsTest : public AerationFixture {
protected:
    // One answer to a grid: the table as edited, and the button.
    struct GridAnswer {
        // Works in place on the module's own table before the button is returned. Left empty, it
        // hands the table back untouched.
        std::function<void(DialogTable&)> edit;
        // The tests use 1 for OK with changes, 2 for OK without a change and 0 for Cancel.
        std::int16_t result = 1;
    };

    void SetUp() override
    {
        AerationFixture::SetUp();
        // The title, items and row titles are recorded before the queue is looked at, so a test
        // can examine a grid even when it had no answer for it.
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>& rows,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            shownItems = items;
            rowTitles = rows;
            // With no answer left the grid is cancelled, so an edit that shows its grid again
            // after a message still comes to an end.
            if (grids.empty())
                return 0;
            // Taken as a copy because pop_front destroys the queued element, and the edit still
            // has to run after it.
            GridAnswer a = grids.front();
            grids.pop_front();
            if (a.edit)
                a.edit(table);
            return a.result;
        };
    }

    // Model and stage count are set before ResetRunData so that the defaults are made for them.
    // The result refers to the unit just appended, At being counted from 1. A test that makes
    // several units in one module and goes on using the earlier ones fetches them with At after
    // the last NewUnit, so no reference has to outlive the list growing.
    template <class Module>
    auto& NewUnit(Module& module, std::int16_t model, int stages)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(module.NewUnit(Works, id, name, -1));
        auto& unit = module.Units().At(module.Units().Count());
        unit.Model = model;
        unit.NumberOfStages = static_cast<std::int16_t>(stages);
        EXPECT_EQ(module.ResetRunData(), 0);
        return unit;
    }

    // Used front to back, one per grid shown, including a grid shown again after a message.
    std::deque<GridAnswer> grids;
    std::vector<std::string> rowTitles;
};

// Every case makes one edit on a fresh tank and then checks either the rescaled result or that
// nothing moved. Refusal is tested with Cancel at the message, so a refused case gives exactly one
// message and stores nothing.
TEST_F(RunDataEditsTest, StageDataPassTheTolerancesEdgeAndCancelChangesNothing)
{
    // A message of 0 marks an accepted case. The limits fit a tolerance of 0.001 per stage: four
    // stages may be 0.003 off but not 0.005, three may be 0.001 off, and one may not be 0.0015
    // off. The 0.5, 0, 0.5 case sums to exactly 1 and is still refused, because a stage may not
    // have zero volume.
    const struct {
        const char* what;
        std::vector<float> volume;
        MessageNumber message;
    } cases[] = {
        {"4 stages summing to 1.003", {0.25f, 0.25f, 0.25f, 0.253f}, 0},
        {"4 stages summing to 1.005", {0.25f, 0.25f, 0.25f, 0.255f}, 32672},
        {"1 stage within 0.001 of 1", {0.9995f}, 0},
        {"1 stage 0.0015 from 1", {0.9985f}, 32672},
        {"a stage without volume", {0.5f, 0.f, 0.5f}, 32672},
        {"thirds to three places", {0.333f, 0.333f, 0.333f}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ACTSLDGE tanks(services);
        auto& tank = NewUnit(tanks, 10, static_cast<int>(c.volume.size()));
        // The feed column of the stored data sums to 0: a Cancel must not rescale (divide) it.
        for (StageData& s : tank.Stages)
            s.FractionOfFeedToStage = 0;
        // Copied after the feed column is zeroed, so a refused edit is compared with exactly what
        // the unit held when the grid opened.
        const auto before = tank.Stages;
        messages.clear();
        messageAnswer = answer::Cancel;
        grids.push_back({[&c](DialogTable& table) {
            // All feed goes to stage 1, so the feed column sums to 1 and only the volumes can
            // decide whether the edit is accepted.
            for (std::size_t i = 0; i < table.size(); ++i) {
                table[i][0] = DialogValue(static_cast<double>(c.volume[i]));
                table[i][1] = DialogValue(i == 0 ? 1.0 : 0.0);
            }
        }});
        const int stored = tanks.EditDistribution(tank.ID);
        if (c.message == 0) {
            EXPECT_EQ(stored, FlagTrue);
            EXPECT_TRUE(messages.empty());
            float sum = 0;
            for (std::size_t i = 0; i < c.volume.size(); ++i)
                sum += tank.Stages[i].FractionalVolumeOfStage;
            // Accepted volumes are divided by their sum: 0.25 of 1.003 becomes about 0.2493, and
            // three times 0.333 becomes three times 0.3333.
            EXPECT_NEAR(sum, 1.0f, 1e-6f) << "rescaled to sum to 1";
            EXPECT_FLOAT_EQ(tank.Stages[0].FractionOfFeedToStage, 1);
        } else {
            EXPECT_EQ(stored, 0);
            EXPECT_EQ(messages, std::vector<MessageNumber>{c.message});
            for (std::size_t i = 0; i < before.size(); ++i) {
                EXPECT_EQ(tank.Stages[i].FractionalVolumeOfStage, before[i].FractionalVolumeOfStage);
                EXPECT_EQ(tank.Stages[i].FractionOfFeedToStage, 0) << "not divided by its sum of 0";
            }
        }
        EXPECT_EQ(titles.back(), "Flow distribution data");
    }
    // These look at the last grid shown, that of the three thirds, hence three rows and an upper
    // limit of 3.
    ASSERT_EQ(rowTitles.size(), 3u);
    EXPECT_EQ(rowTitles[2], "Stage 3");
    EXPECT_EQ(shownItems.size(), 21u) << "the full grid of an IWA model";
    EXPECT_EQ(shownItems[18].UpperLimit, 3) << "the DO control stage within the stages";
}

// Answering Ok at the message brings the grid back, so the first edit needs two queued answers.
// This model's grid has 7 columns against the 21 of the full one, and a wrong volume sum is
// reported as 32653 instead of 32672.
TEST_F(RunDataEditsTest, StageDataAgainAfterACheckAndTheOwnModelsShortGrid)
{
    OXIDITCH ditches(services);
    auto& ditch = NewUnit(ditches, 1, 2);
    messageAnswer = answer::Ok;
    grids.push_back({[](DialogTable& t) { t[0][0] = DialogValue(0.9); }});  // 0.9 + 0.5: refused
    grids.push_back({{}, 2});                                               // OK without a change
    // One message only: the second grid ends the edit with result 2, and the stored 0.5 is still
    // there because the refused 0.9 never reached the unit.
    EXPECT_EQ(ditches.EditDistribution(ditch.ID), 0);
    EXPECT_EQ(messages, std::vector<MessageNumber>{32653});
    EXPECT_FLOAT_EQ(ditch.Stages[0].FractionalVolumeOfStage, 0.5f);
    EXPECT_EQ(shownItems.size(), 7u);

    grids.push_back({[](DialogTable& t) {
        t[0][0] = DialogValue(0.25);
        t[1][0] = DialogValue(0.75);
        t[1][6] = DialogValue(1.0);  // stage 2 controlled from stage 1
    }});
    EXPECT_EQ(ditches.EditDistribution(ditch.ID), FlagTrue);
    EXPECT_FLOAT_EQ(ditch.Stages[1].FractionalVolumeOfStage, 0.75f);
    EXPECT_EQ(ditch.Stages[1].DOControlStage, 1);
}

TEST_F(RunDataEditsTest, OperationGridDropsTimesOutOfOrderAndNeverStoresALongPumpingTime)
{
    OXIDITCH ditches(services);
    auto& ditch = NewUnit(ditches, 20, 2);
    // Fills the time column of the first rows and leaves the other cells alone, so blank cells
    // meet their defaults. The list is captured by value because the returned function runs later,
    // from the queue.
    auto hours = [](std::vector<double> h) {
        return [h](DialogTable& t) {
            for (std::size_t k = 0; k < h.size(); ++k)
                t[k][0] = DialogValue(h[k]);
        };
    };
    // 5 comes after 10 and is dropped with message 32200. The rows kept are 0, 10 and 20, numbered
    // again without a gap, so the 20 h row has TimeIndex 2.
    grids.push_back({hours({0, 10, 5, 20})});
    EXPECT_EQ(ditches.EditOperation(ditch.ID), FlagTrue);
    EXPECT_EQ(messages, std::vector<MessageNumber>{32200});
    ASSERT_EQ(ditch.Operation.rows.size(), 3u);
    EXPECT_FLOAT_EQ(ditch.Operation.rows[2].Hours, 20);
    EXPECT_EQ(ditch.Operation.rows[2].TimeIndex, 2);
    EXPECT_FLOAT_EQ(ditch.Operation.rows[1].MLSSSetPoint, 3000) << "a blank cell takes its default";
    EXPECT_EQ(ditch.Operation.rows[1].Stage, 1);
    EXPECT_EQ(shownItems.size(), 8u) << "the ditch's ASM2 grid doses metal";
    // The grid offers rows up to the tenth change although only three are stored.
    EXPECT_EQ(rowTitles.back(), "Change 10");

    // A pumping time of 30 h every 24 h, also with a time out of order: never stored.
    const auto before = ditch.Operation.rows;
    messages.clear();
    messageAnswer = answer::Cancel;
    // Row 2 moves to 6 h, before the 12 h of row 1, and row 1 pumps for 30 h. The time order is
    // reported first and does not end the edit even when answered with Cancel; the pumping time
    // does, and then the new 12 h is not kept either.
    grids.push_back({[](DialogTable& t) {
        t[1][0] = DialogValue(12.0);
        t[1][3] = DialogValue(30.0);
        t[2][0] = DialogValue(6.0);
    }});
    EXPECT_EQ(ditches.EditOperation(ditch.ID), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32200, 32650}));
    ASSERT_EQ(ditch.Operation.rows.size(), before.size());
    EXPECT_FLOAT_EQ(ditch.Operation.rows[1].WastagePumpsRunTime, before[1].WastagePumpsRunTime);

    // OK at the pumping message shows the grid again; a pumping time equal to its interval is accepted.
    messages.clear();
    messageAnswer = answer::Ok;
    grids.push_back({[](DialogTable& t) { t[1][3] = DialogValue(30.0); }});
    // 24 h in every 24 h is the longest pumping time that fits, so the limit itself is included.
    grids.push_back({[](DialogTable& t) { t[1][3] = DialogValue(24.0); }});
    EXPECT_EQ(ditches.EditOperation(ditch.ID), FlagTrue);
    EXPECT_EQ(messages, std::vector<MessageNumber>{32650});
    EXPECT_FLOAT_EQ(ditch.Operation.rows[1].WastagePumpsRunTime, 24);
}

// Asking for the recycles of a tank that has none gives message 32669 and no edit. Once two are
// defined, the grid has a row for each and limits its first column to the tank's 3 stages.
TEST_F(RunDataEditsTest, RecyclesNeedOneDefinedAndTakeTheGridsValues)
{
    ACTSLDGE tanks(services);
    auto& tank = NewUnit(tanks, 1, 3);
    EXPECT_EQ(tanks.EditRecycles(tank.ID), 0);
    EXPECT_EQ(messages, std::vector<MessageNumber>{32669});
    tanks.AdjustRecycles(1, 0, 2, 3);
    tank.NumberOfMLSSRecycles = 2;
    // Column 2 of the second row is the flow of recycle 2, read back below as StageFlow.
    grids.push_back({[](DialogTable& t) { t[1][2] = DialogValue(100.0); }});
    EXPECT_EQ(tanks.EditRecycles(tank.ID), FlagTrue);
    EXPECT_EQ(rowTitles, (std::vector<std::string>{"Recycle 1", "Recycle 2"}));
    EXPECT_EQ(shownItems[0].UpperLimit, 3);
    EXPECT_FLOAT_EQ(tank.MLSSRecycles[1].StageFlow, 100);
    EXPECT_FALSE(OXIDITCH(services).Offers(UnitRole::EditRecycles));
}

TEST_F(RunDataEditsTest, TheRowInForceAndTheScheduleShift)
{
    // Shifting by 10 h finds the 8 h row in force: it moves to 0, the 12 h row to 2 and the 0 h
    // row is dropped. Shifting 0, 6, 30 by 12 h leaves the 6 h row at 0 and the 30 h row at 18.
    const struct {
        std::vector<float> rows;
        float offset;
        std::vector<float> shifted;
    } shifts[] = {{{0, 8, 12}, 10, {0, 2}}, {{0, 6, 30}, 12, {0, 18}}};
    for (const auto& c : shifts) {
        OperationSchedule<AerationOperationRow> schedule;
        for (float h : c.rows) {
            AerationOperationRow row;
            row.Hours = h;
            // The flow repeats the original hour as a label, since Hours itself is rewritten by
            // the shift and could not show which row came first.
            row.WastageFlow = h;
            schedule.rows.push_back(row);
        }
        ASSERT_TRUE(schedule.Shift(c.offset));
        ASSERT_EQ(schedule.rows.size(), c.shifted.size());
        for (std::size_t i = 0; i < c.shifted.size(); ++i) {
            EXPECT_FLOAT_EQ(schedule.rows[i].Hours, c.shifted[i]);
            EXPECT_EQ(schedule.rows[i].TimeIndex, static_cast<std::int16_t>(i));
        }
        EXPECT_FLOAT_EQ(schedule.rows[0].WastageFlow, c.rows[1]) << "the row in force at the offset starts it";
    }

    // Rows at 0 and 12 h: the second is in force from the step that starts at 12 h exactly.
    OXIDITCH ditches(services);
    auto& ditch = NewUnit(ditches, 10, 1);
    AerationOperationRow later = ditch.Operation.rows[0];
    later.Hours = 12;
    later.WastageFlow = 40;
    ditch.Operation.rows.push_back(later);
    EngineArrays arrays;
    EnginePass pass(arrays);
    // Every link resolves to stream 1 with status 0, so the processes can be registered without a
    // flowsheet behind them.
    pass.streamOfLink = [](LinkId, MessageNumber& status) {
        status = 0;
        return 1;
    };
    ditch.LinkIDs = {1, 2, 3, 4};
    ASSERT_EQ(ditches.RegisterProcesses(pass), 0);
    for (const auto& [hours, flow] :
         std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {11.999, 0}, {12, 40}, {14, 40}}) {
        // Both counts go back to 0 before each packing, so the values are written from the start
        // again and position 3 is the wastage flow of this pass.
        arrays.processCount = arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(ditches.PackOperation(pass), 0);
        EXPECT_EQ(arrays.operation.values[3], flow) << "at " << hours << " h";
    }
    // A unit whose run table held no rows packs the default row of a new unit.
    ditch.Operation.rows.clear();
    arrays.processCount = arrays.operation.count = 0;
    ASSERT_EQ(ditches.PackOperation(pass), 0);
    // The same 3000 that a blank set point takes in the operation grid.
    EXPECT_EQ(arrays.operation.values[2], 3000);
    EXPECT_EQ(arrays.operation.values[4], 24);
    EXPECT_EQ(arrays.operation.values[5], 24);
}

// The items of a line, without its CR LF.
std::vector<std::string> Items(const std::string& line)
{
    std::vector<std::string> items;
    // Lines splits at LF only and leaves the CR on, so it is cut here. Text without a CR is taken
    // whole.
    std::string text = line.substr(0, line.find('\r'));
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(", ", start)) != std::string::npos; start = at + 2)
        items.push_back(text.substr(start, at - start));
    // The last item has no separator after it and is added outside the loop. An empty line
    // therefore gives one empty item, not none.
    items.push_back(text.substr(start));
    return items;
}

// The LF that ends the text adds no empty line, so the size of the result is the number of lines
// written.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(RunDataEditsTest, ResultsFilesAreNamedByEachKindAndCarryTheModelsLines)
{
    std::map<std::string, std::int16_t> opened;
    std::map<std::int16_t, std::ostringstream> files;
    // Numbers run from 1 and a name already open gets 0. Two modules that chose the same name
    // would thus leave the second unit without a file number.
    services.openResultsFile = [&](const std::string& name) {
        if (opened.count(name) != 0)
            return std::int16_t{0};  // a second open of one name fails
        const auto number = static_cast<std::int16_t>(opened.size() + 1);
        opened[name] = number;
        files[number];
        return number;
    };
    services.resultsFile = [&](std::int16_t number) -> std::ostream* { return &files[number]; };
    services.elapsedHours = [] { return 6.0; };
    state.currentWorksId = 1;
    state.currentRunId = 1;

    ACTSLDGE tanks(services);
    ACTSLDGE2 twoFeed(services);
    NewUnit(tanks, 1, 3);
    NewUnit(tanks, 21, 2);
    auto& tank = tanks.Units().At(1);
    tank.Volume = 1000;
    tank.Report = 1;
    tank.NumberOfMLSSRecycles = 2;
    // From stage 3 to stage 1 at a flow of 50. The recycle line checked further down puts the
    // hours and the recycle's number before these three.
    tank.MLSSRecycles[0] = {3, 1, 50};
    tank.MLSSRecycles[1] = {2, 1, 25};
    auto& asm2 = tanks.Units().At(2);
    asm2.Volume = 1000;
    asm2.Report = 1;
    auto& second = NewUnit(twoFeed, 1, 1);
    second.Volume = 1000;
    second.Report = 1;
    // Equal IDs in the same works and run leave only the extension to keep the two tanks' files
    // apart.
    ASSERT_EQ(second.ID, tank.ID);
    tanks.OpenResultsFiles();
    twoFeed.OpenResultsFiles();
    EXPECT_GT(second.ResultsFileNumber, 0) << "the two-feed tank's file is its own";
    EXPECT_EQ(tanks.ResultFileName(1, 1, 1), "00101001.ASA");
    EXPECT_EQ(twoFeed.ResultFileName(1, 1, 1), "00101001.AS2");
    EXPECT_EQ(tanks.ResultFileName(1, 1, 1, true), "00101001.MLSS");
    // Counts distinct names; a refused second open adds none.
    EXPECT_EQ(opened.size(), 5u);

    ASSERT_EQ(tanks.WriteResultsLine(EndSlot), 0);
    ASSERT_EQ(twoFeed.WriteResultsLine(EndSlot), 0);
    const auto own = Lines(files[tank.ResultsFileNumber].str());
    ASSERT_EQ(own.size(), 3u) << "a line per stage";
    EXPECT_EQ(Items(own[0]).size(), 17u) << "hours, stage and 15 values";
    EXPECT_EQ(Items(own[2])[1], "3");
    EXPECT_EQ(Items(own[0]).back(), "0") << "the F/M ratio of a tank without feed";
    const auto recycles = Lines(files[tank.MLSSResultsFileNumber].str());
    ASSERT_EQ(recycles.size(), 2u);
    EXPECT_EQ(Items(recycles[0]), (std::vector<std::string>{"6", "1", "3", "1", "50"}));
    // Model 21 with no suspended solids: the seven indicators are -1 five times, then 0 twice.
    for (int stage = 1; stage <= 2; ++stage)
        asm2.StageState.At(stage, EndSlot).Comp[14] = 0;
    files[asm2.ResultsFileNumber].str("");
    ASSERT_EQ(tanks.WriteResultsLine(EndSlot), 0);
    const auto line = Items(Lines(files[asm2.ResultsFileNumber].str()).at(0));
    ASSERT_EQ(line.size(), 35u);
    // Items 27 to 33 counted from 0 are the seven indicators; item 34, the last on the line, is
    // not compared here.
    EXPECT_EQ(std::vector<std::string>(line.begin() + 27, line.begin() + 34),
              (std::vector<std::string>{"-1", "-1", "-1", "-1", "-1", "0", "0"}));
    // The two-feed tank was written once and has one stage. The second pass over the other module
    // added nothing to its file.
    EXPECT_EQ(Lines(files[second.ResultsFileNumber].str()).size(), 1u);

    // The recycle results view reads the MLSS file, a line per recycle.
    std::vector<UnitResultsView> views;
    services.resultsFilePath = [](const std::string& name) { return std::filesystem::path("/user") / name; };
    services.showResults = [&views](const UnitResultsView& view) {
        views.push_back(view);
        return MessageNumber{0};
    };
    ACTSLDGE viewed(services);
    viewed.Units().Append(tank);
    ACTSLDGE2 twoFeedViewed(services);
    twoFeedViewed.Units().Append(second);
    EXPECT_EQ(viewed.ShowRecycleResults(tank.ID), 0);
    EXPECT_EQ(twoFeedViewed.ShowRecycleResults(second.ID), 0);
    // Both calls return 0, so the number of views is what tells a shown result from a request that
    // does nothing.
    ASSERT_EQ(views.size(), 1u) << "the two-feed tank opens nothing";
    EXPECT_EQ(views[0].file, std::filesystem::path("/user/00101001.MLSS"));
    EXPECT_TRUE(views[0].recycle);
    EXPECT_EQ(views[0].recycles, 2);
    EXPECT_EQ(views[0].columnNames, (std::vector<std::string>{"From", "To", "Flow (m3/h)"}));
}

// Follows calibration edits from the dialog's values to the unit's fields: storing a change clears
// the default flag, while OK without a change and Cancel leave it as it was.
TEST_F(RunDataEditsTest, TheSewageAndProcessCalibrationDialogs)
{
    ACTSLDGE tanks(services);
    NewUnit(tanks, 2, 1);
    NewUnit(tanks, 3, 1);
    NewUnit(tanks, 3, 1).Model = 41;  // its default set needs the works' compounds
    auto& own = tanks.Units().At(1);
    answers.push_back({[](DialogValues& v) { v[0] = DialogValue(std::string("High")); }, 1});
    EXPECT_EQ(tanks.EditCalibSwg(own.ID), FlagTrue);
    ASSERT_EQ(shownItems.size(), 4u);
    EXPECT_TRUE(shownItems[1].ItemEnabled && shownItems[2].ItemEnabled);
    EXPECT_FALSE(shownItems[3].ItemEnabled) << "phosphorus in biomass is not a model-2 value";
    EXPECT_EQ(own.NitrificationRate, 3);
    EXPECT_EQ(own.DefaultSewageCalibration, FlagFalse);
    // Set back to true so that the next answer can show that OK without a change does not clear
    // it.
    own.DefaultSewageCalibration = FlagTrue;
    answers.push_back({{}, 2});  // OK without a change
    EXPECT_EQ(tanks.EditCalibSwg(own.ID), 0);
    EXPECT_EQ(own.DefaultSewageCalibration, FlagTrue);

    // The third generation's item 5 is a temperature: 15 degrees C shows as 59 degrees F.
    bool us = true;
    services.usUnits = &us;
    ACTSLDGE usTanks(services);
    usTanks.Units().Append(tanks.Units().At(2));
    auto& third = usTanks.Units().At(1);
    third.KineticParameters[4] = 15;
    answers.push_back({[](DialogValues& v) { v[4] = DialogValue(68.0); }, 1});
    EXPECT_EQ(usTanks.EditCalibSwg(third.ID), FlagTrue);
    EXPECT_NEAR(shownValues.back()[4].number(), 59, 1e-4);
    // The entry is converted back before it is stored: (68 - 32) / 1.8 = 20 degrees C.
    EXPECT_NEAR(third.KineticParameters[4], 20, 1e-4);
    // The pointer refers to a local flag; clearing it returns the remaining dialogs of this test
    // to metric units.
    services.usUnits = nullptr;

    // The industrial model's compound items, named after the compounds.
    services.componentName = [](int n) { return "Compound " + std::to_string(n); };
    ACTSLDGE named(services);
    named.Units().Append(tanks.Units().At(3));
    auto& industrial = named.Units().At(1);
    // Parameter 85 appears at value 77 and parameter 132 at value 120. The distances, 8 and 12,
    // differ, so the dialog order is not a fixed shift of the block and both ends are checked.
    industrial.KineticParameters[85] = 0.5f;
    industrial.KineticParameters[132] = 0.25f;
    answers.push_back({{}, 0});
    EXPECT_EQ(named.EditCalibSwg(industrial.ID), 0);
    ASSERT_EQ(shownValues.back().size(), 121u);
    EXPECT_FLOAT_EQ(shownValues.back()[77].number(), 0.5) << "item 78 is compound 3's KI";
    EXPECT_FLOAT_EQ(shownValues.back()[120].number(), 0.25) << "item 121 is compound 14's C";
    EXPECT_EQ(shownItems[77].Prompt, "Compound 3, KI");

    // A saturation DO of the person's own must be above 0: Cancel at the message stores nothing.
    own.SaturationDO = 0;
    own.Gain = 0.5f;
    messageAnswer = answer::Cancel;
    // Two changes are made, but the saturation DO stays at 0 and stops the dialog. The gain of 9
    // must be dropped with the rest, which shows that the dialog is stored as a whole or not at
    // all.
    answers.push_back({[](DialogValues& v) {
                           v[0] = DialogValue(std::string("User value"));
                           v[2] = DialogValue(9.0);
                       },
                       1});
    EXPECT_EQ(tanks.EditCalibUnit(own.ID), 0);
    EXPECT_EQ(messages.back(), 32667);
    EXPECT_EQ(own.CalculateSaturationDO, FlagTrue);
    EXPECT_FLOAT_EQ(own.Gain, 0.5f);
    EXPECT_EQ(own.DefaultProcessCalibration, FlagTrue);
}

// The dialog of a linked unit opens on its master's values. A stored edit goes to the master and
// its whole block is then carried to the linked unit; until then the linked unit keeps its own.
TEST_F(RunDataEditsTest, ALinkedUnitSharesItsMastersSetOnlyOnceOneIsStored)
{
    ACTSLDGE tanks(services);
    NewUnit(tanks, 20, 2);
    NewUnit(tanks, 20, 2);
    auto& master = tanks.Units().At(1);
    auto& linked = tanks.Units().At(2);
    // 0 means that a unit has no master. Only the second unit is given one.
    services.masterOf = [&](ProcessTypeCode, UnitId unit) { return unit == linked.ID ? master.ID : UnitId{0}; };
    ACTSLDGE module(services);
    module.Units().Append(master);
    module.Units().Append(linked);
    auto& m = module.Units().At(1);
    auto& l = module.Units().At(2);
    // Different values at one position show whose block is used. The dialog's value 3 is parameter
    // 54 and its value 0 is parameter 51, the one edited below.
    m.KineticParameters[54] = 7;
    l.KineticParameters[54] = 3;
    l.SaturationDO = 4;
    answers.push_back({{}, 0});  // Cancel
    EXPECT_EQ(module.EditStoic(l.ID), 0);
    EXPECT_FLOAT_EQ(l.KineticParameters[54], 3) << "a Cancel leaves the linked unit's block as it was";
    EXPECT_FLOAT_EQ(shownValues.back()[3].number(), 7) << "the master's stoichiometry is shown";
    answers.push_back({[](DialogValues& v) { v[0] = DialogValue(0.5); }, 1});
    EXPECT_EQ(module.EditStoic(l.ID), FlagTrue);
    EXPECT_FLOAT_EQ(m.KineticParameters[51], 0.5);
    EXPECT_FLOAT_EQ(l.KineticParameters[51], 0.5);
    EXPECT_FLOAT_EQ(l.KineticParameters[54], 7) << "the whole block of the master";
    EXPECT_EQ(m.DefaultSewageCalibration, FlagFalse);
    EXPECT_EQ(l.DefaultSewageCalibration, FlagTrue) << "the copy leaves the unit's own flag";
    answers.push_back({{}, 0});
    EXPECT_EQ(module.EditCalibUnit(l.ID), 0);
    EXPECT_FLOAT_EQ(l.SaturationDO, 4);

    NewUnit(module, 30, 1);
    // An unchanged count proves that no dialog opened; the return value of 0 alone could also come
    // from a Cancel.
    const std::size_t shown = shownValues.size();
    EXPECT_EQ(module.EditSwitches(module.Units().At(3).ID), 0) << "model 30 has no switching coefficients";
    EXPECT_EQ(shownValues.size(), shown);
}

// The facts are looked up through the registry by type code and unit ID: 500 reaches the ACTSLDGE
// tank and 600 the OXIDITCH ditch.
TEST_F(RunDataEditsTest, TheMenusLearnTheWastageMethodAndTheRecyclesFromTheModules)
{
    UnitModuleRegistry registry;
    RegisterBuiltModules(registry, services);
    auto* tanks = dynamic_cast<ACTSLDGE*>(registry.Find("ACTSLDGE"));
    auto* ditches = dynamic_cast<OXIDITCH*>(registry.Find("OXIDITCH"));
    ASSERT_NE(tanks, nullptr);
    ASSERT_NE(ditches, nullptr);
    auto& tank = NewUnit(*tanks, 1, 3);
    tank.WastageMethod = 2;
    tank.NumberOfMLSSRecycles = 1;
    NewUnit(*ditches, 1, 2).WastageMethod = 0;
    FlowsheetProcess process;
    process.typeCode = 500;
    process.index = tank.ID;
    UnitMenuFacts facts = MenuFactsOf(registry, process);
    EXPECT_EQ(facts.wastageMethod, 2);
    EXPECT_TRUE(facts.hasMLSSRecycles);
    process.typeCode = 600;
    process.index = 1;
    facts = MenuFactsOf(registry, process);
    EXPECT_EQ(facts.wastageMethod, 0);
    EXPECT_FALSE(facts.hasMLSSRecycles);
    process.index = 9;  // no such ditch
    // A unit that is not found gives -1, because 0 is a method a unit can really have, as the
    // ditch above does.
    EXPECT_EQ(MenuFactsOf(registry, process).wastageMethod, -1);
}

// Each table is dropped just before its own reader runs, so each reader meets the failure itself.
// With one unit there is no later read, and the status has to survive the end of the loop.
TEST_F(RunDataEditsTest, AReaderFailingAtTheLastUnitReportsTheFailure)
{
    ACTSLDGE tanks(services);
    NewUnit(tanks, 1, 2);
    tanks.WriteRunData(Works, 1);
    // The table cannot be read when the only (so the last) unit asks for its rows.
    db->exec("DROP TABLE ActivatedSludgeDistribution");
    EXPECT_EQ(tanks.ReadDistributionTables(Works, 1), 32677);
    db->exec("DROP TABLE ActivatedSludgeOperation");
    EXPECT_EQ(tanks.ReadOperationTables(Works, 1), 32677);
}

}  // namespace
}  // namespace velda::frontend::testing

// The stage line of a known unit, field by field, and the unit words of US units.
namespace velda::frontend::testing {
namespace {

TEST_F(RunDataEditsTest, AStageLineFieldByField)
{
    std::map<std::int16_t, std::ostringstream> files;
    std::int16_t next = 0;
    // The name is ignored and each open gets a new number, so first units of several modules can
    // have files in the same run.
    services.openResultsFile = [&](const std::string&) {
        files[++next];
        return next;
    };
    services.resultsFile = [&](std::int16_t number) -> std::ostream* { return &files[number]; };
    services.elapsedHours = [] { return 6.0; };
    // The feed: 100 m3/h carrying 150 mg/l soluble and 50 mg/l particulate BOD.
    services.linkValues = [](LinkId link) {
        std::vector<double> v(60, 0.0);
        // Links other than the inlet give an empty list, unlike a link that carries zero flow.
        if (link != 7)
            return std::vector<double>();
        // The constants count positions from 1 and the vector from 0.
        v[VELDA_SR_FLOW - 1] = 100;
        v[VELDA_SR_SOL_BOD - 1] = 150;
        v[VELDA_SR_PART_BOD - 1] = 50;
        return v;
    };
    state.currentWorksId = 1;
    state.currentRunId = 1;
    ACTSLDGE tanks(services);
    auto& t = NewUnit(tanks, 1, 1);
    t.Volume = 1000;
    t.Report = 1;
    t.LinkIDs[aeration_link::Inlet] = 7;
    auto& b = t.StageState.At(1, EndSlot);
    // No two of these values are equal, so any two swapped fields would show in the expected line,
    // which lists them in this same order.
    b.BOD = 5, b.NH3 = 1.5f, b.NO3 = 12, b.PO4 = 3, b.O2 = 2, b.MLSS = 3000;
    b.XVIA = 40, b.XNVA = 10, b.XVIH = 1500, b.XNVH = 500, b.XBOD = 25, b.XPO4 = 0.5f;
    b.KLa = 4.5f, b.OxygenDemand = 12.25f;
    tanks.OpenResultsFiles();
    ASSERT_EQ(tanks.WriteResultsLine(EndSlot), 0);
    // F/M = 2400 m3/d x 200 mg/l / (1000 m3 x 3000 mg/l) = 0.16.
    EXPECT_EQ(files[t.ResultsFileNumber].str(),
              "6, 1, 5, 1.5, 12, 3, 2, 3000, 40, 10, 1500, 500, 25, 0.5, 4.5, 12.25, 0.16\r\n");

    // Model 10 in US units: the oxygen mass in lb/h and the temperature in degrees F,
    // in the tank's lines and in the ditch's alike.
    bool us = true;
    services.usUnits = &us;
    ACTSLDGE usTanks(services);
    OXIDITCH usDitches(services);
    auto& k = NewUnit(usTanks, 10, 1);
    auto& d = NewUnit(usDitches, 10, 1);
    k.Report = d.Report = 1;
    k.Volume = d.Volume = 1000;
    // 4.535923 / 0.4535923 = 10, so the converted oxygen figure is a round number that is easy to
    // tell from the metric one.
    k.StageState.At(1, EndSlot).OxygenDemand = d.StageState.At(1, EndSlot).OxygenDemand = 4.535923f;
    k.Temperature[EndSlot] = d.Temperature[EndSlot] = 20;
    usTanks.OpenResultsFiles();
    usDitches.OpenResultsFiles();
    ASSERT_EQ(usTanks.WriteResultsLine(EndSlot), 0);
    ASSERT_EQ(usDitches.WriteResultsLine(EndSlot), 0);
    for (std::int16_t file : {k.ResultsFileNumber, d.ResultsFileNumber}) {
        const std::vector<std::string> fields = Items(Lines(files[file].str()).at(0));
        ASSERT_EQ(fields.size(), 20u) << "hours, stage, 13 components, KLa, oxygen, respiration, F/M, temperature";
        // Counted from 0, hours and stage are fields 0 and 1, the components 2 to 14 and KLa 15.
        // That puts oxygen at 16 and, after respiration and F/M, the temperature at 19.
        EXPECT_NEAR(std::stod(fields[16]), 10, 1e-4) << file;
        EXPECT_NEAR(std::stod(fields[19]), 68, 1e-4) << file;
    }
}

}  // namespace
}  // namespace velda::frontend::testing
