// The static-data dialogs of the batch reactors through the shipped dialog
// database: IDEA's New dialog refuses a tank it cannot hold and comes back,
// a model change resets the run data (or, for an SBR between the ASM2 sets,
// keeps them without the components the new model lacks), and US units show
// and store volumes in gallons.

#include "dialogs/dialog_reader.h"
#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_test_support.h"
#include "shell/program_state.h"
#include "shell/user_interface.h"
#include "shell/works_database.h"
#include "units/batch/batch.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

// Drives the modules' dialogs from a script. Each showing takes the next entry of answers, and an
// empty queue answers 0, which the tests use as Cancel. Values go into the same DialogValues the
// module passed in, so the module reads them back as if typed. What was shown is kept for the
// checks: titles and shown grow with each call, while prompts and shownValues hold the latest
// dialog only.
class BatchDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The choice of database reads us here, so a fixture for US units has to set the flag
        // before this SetUp runs.
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / (us ? "DIALOGUS.MDB" : "DIALOG.MDB"));
        dialogs->OpenCursors();
        services.state = &state;
        services.usUnits = &us;
        services = StandInServices(services);
        services.tankVolume = [](double, double, double, double, double) { return 100.0; };
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // Every message is answered 1 at once, and its number is kept in order so that a test can
        // tell which rules failed and how often.
        services.showMessage = [this](MessageNumber number) {
            shown.push_back(number);
            return 1;
        };
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            prompts.clear();
            for (const DialogItem& item : items)
                prompts.push_back(item.Prompt);
            // Copied before the answer runs, so shownValues is what the dialog offered and not
            // what the test then entered.
            shownValues = values;
            // A test for a refused dialog queues one answer fewer than the showings it expects;
            // the last showing then ends in 0 instead of coming back without end.
            if (answers.empty())
                return 0;
            // Taken out of the queue before it is called, since pop_front destroys the front
            // element.
            auto answer = answers.front();
            answers.pop_front();
            return answer(values);
        };
    }

    // An answer that enters values by item (from 1) and confirms.
    static std::function<std::int16_t(DialogValues&)> Enter(std::vector<std::pair<std::size_t, DialogValue>> entries)
    {
        // The entries are captured by value because the answer runs long after Enter has returned.
        return [entries](DialogValues& values) -> std::int16_t {
            // Items count from 1, so item 3 writes values[2]. Items without an entry keep the
            // value they were offered, which lets a test change one field of a dialog that came
            // back.
            for (const auto& [item, value] : entries)
                values.at(item - 1) = value;
            return 1;
        };
    }

    // The services hold the address of this flag, so it decides both the units the modules work in
    // and the database SetUp opens.
    bool us = false;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    UnitServices services;
    std::vector<MessageNumber> shown;
    std::vector<std::string> titles, prompts;
    DialogValues shownValues;
    std::deque<std::function<std::int16_t(DialogValues&)>> answers;
};

TEST_F(BatchDialogsTest, IdeasNewDialogRefusesATankItCannotHoldAndComesBack)
{
    state.editNewProcess = true;
    IDEA idea(services);
    // Items 3, 4 and 5 are the stages, the mixed stages and the layers. The second answer changes
    // only the layers, giving 4 + 6 x 9 = 58 zones, which is taken. That the record ends with 10
    // stages, 4 of them mixed, shows that the dialog came back with the earlier entries still in
    // it.
    answers = {Enter({{3, 10.0}, {4, 4.0}, {5, 10.0}}), Enter({{5, 9.0}})};
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(idea.NewUnit(1, id, name, 0));
    EXPECT_EQ(shown, (std::vector<MessageNumber>{12517})) << "4 + 6 x 10 = 64 zones";
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "New IDEA tank");
    const IDEARecord& u = *idea.Units().Find(id);
    EXPECT_EQ(u.NumberOfStages, 10);
    EXPECT_EQ(u.NumberOfMStages, 4);
    EXPECT_EQ(u.NumberOfVStages, 9);
    EXPECT_EQ(prompts.size(), 16u);

    // Two rules failing show both messages; Cancel afterwards makes nothing and
    // shows nothing more.
    shown.clear();
    titles.clear();
    // One answer for two showings: the first breaks both rules, and the second finds the queue
    // empty and is cancelled. Hence two titles but only the two messages of the first showing.
    answers = {Enter({{6, 4.0}, {8, 9.0}})};
    ASSERT_FALSE(idea.NewUnit(1, id, name, 0));
    EXPECT_EQ(shown, (std::vector<MessageNumber>{12523, 12516}));
    EXPECT_EQ(titles.size(), 2u);
    // The one unit is the tank made in the first half of the test.
    EXPECT_EQ(idea.UnitCount(), 1);
}

TEST_F(BatchDialogsTest, AModelChangeResetsTheRunDataSaveAnSbrBetweenTheAsm2Sets)
{
    SBR sbr(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(sbr.NewUnit(1, id, name, -1));
    SBRRecord& u = *sbr.Units().Find(id);
    u.Model = 4;
    // 9 differs from the default of 6, so the checks below can tell data that stayed from data
    // that was reset.
    u.process.React = 9;
    // Fills all 23 components of layer 2 with a value other than 0, so that those cleared by the
    // model change stand out.
    for (int c = 0; c < 23; ++c)
        u.layers.At(2, EndSlot).Comp[static_cast<std::size_t>(c)] = 5;
    // Item 2 is the model, picked by its text. The change from 4 to 6 keeps the run data and
    // clears the components from index 17 on.
    answers = {Enter({{2, std::string("IAWQ #2C")}})};
    EXPECT_EQ(sbr.EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(titles.back(), "Edit SBR tank");
    EXPECT_EQ(u.Model, 6);
    EXPECT_EQ(u.process.React, 9) << "the run data stay";
    EXPECT_EQ(u.layers.At(2, EndSlot).Comp[16], 5);
    EXPECT_EQ(u.layers.At(2, EndSlot).Comp[17], 0) << "model 6 holds 17 components";
    EXPECT_EQ(u.layers.At(2, EndSlot).Comp[21], 0);
    EXPECT_TRUE(state.codModelsInUse);

    // The step from 6 to 7 is not one that keeps the run data: React goes from 9 back to 6.
    answers = {Enter({{2, std::string("IAWQ #2D")}})};
    EXPECT_EQ(sbr.EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(u.Model, 7);
    EXPECT_EQ(u.process.React, 6) << "reset to the defaults";

    CASS cass(services);
    ASSERT_TRUE(cass.NewUnit(1, id, name, -1));
    CASSRecord& c = *cass.Units().Find(id);
    // The same change from 4 to IAWQ #2C that left the SBR's run data alone, so the difference in
    // outcome comes from the module and not from the models.
    c.Model = 4;
    c.process.CycleTime = 9;
    answers = {Enter({{2, std::string("IAWQ #2C")}})};
    EXPECT_EQ(cass.EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(c.process.CycleTime, 7) << "CASS resets on every change";

    // Confirming without a change stores nothing.
    c.process.CycleTime = 9;
    // The answer leaves the values untouched and returns 2 instead of 1. The edit reports 0, and
    // the 9 set by hand survives, where a reset would have put 7 back.
    answers = {[](DialogValues&) -> std::int16_t { return 2; }};
    EXPECT_EQ(cass.EditStaticData(id, name), 0);
    EXPECT_EQ(c.process.CycleTime, 9);
}

TEST_F(BatchDialogsTest, TheProcessCalibrationOffersTheMethodsTheTankRunsAndTheConnectionsOnlyShow)
{
    SBR sbr(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(sbr.NewUnit(1, id, name, -1));
    SBRRecord& u = *sbr.Units().Find(id);
    // Item 5 is the react time, item 10 the oxygen control and item 15 the growth choice. The two
    // texts are stored as numbers: "Stepped KLa" as 6 and "All phases" as 3.
    answers = {Enter({{5, 7.5}, {10, std::string("Stepped KLa")}, {15, std::string("All phases")}})};
    EXPECT_EQ(sbr.EditCalibUnit(id), FlagTrue);
    // Item 10 as it was offered, before the answer replaced it with "Stepped KLa".
    EXPECT_EQ(shownValues.at(9).text(), "PI DO control");
    EXPECT_EQ(u.process.React, 7.5f);
    EXPECT_EQ(u.process.DOControl, 6);
    EXPECT_EQ(u.process.Growth, 3);
    EXPECT_EQ(u.UseDefCalibUnit, FlagFalse);

    u.LinkIDs = {5, 6, 7, 8};
    // Confirms with 99 typed over the first connection, the strongest case for a view that must
    // not store: a Cancel would prove nothing.
    answers = {Enter({{1, 99.0}})};
    sbr.ShowConnections(id);
    EXPECT_EQ(shownValues.at(3).number(), 8);
    EXPECT_EQ(u.LinkIDs[0], 5) << "nothing is taken from the view";
}

// The biology switch as each tank's process calibration offers it, chosen by its text and
// packed where the tank models read it: the sequencing and cyclic tanks hand on the
// choice's place less one (0 reacts in the react phase only, 1 while it settles too, 2 in
// every phase), the intermittent-decant tank each cycle's choice as it stands. A choice
// packed one place off makes a tank react where its choice says it does not.
TEST_F(BatchDialogsTest, EachGrowthChoicePacksTheBiologySwitchItNames)
{
    const std::string choices[] = {"React phases only", "React and settle phases", "All phases"};
    // Builds a pass over the caller's arrays. The modules write through it into those arrays,
    // which the checks then read, so the arrays have to outlive the pass. Each link is its own
    // stream number, and status 0 reports that the link was found.
    const auto pass = [](EngineArrays& arrays) {
        EnginePass p{arrays};
        p.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link);
        };
        return p;
    };
    UnitId id = 0;
    std::string name;
    // The choices count from 1 as the record stores them, while the text array counts from 0.
    for (int choice = 1; choice <= 3; ++choice) {
        const std::string& text = choices[choice - 1];
        SCOPED_TRACE(text);
        {
            // A new module for each choice, so that its only unit is the one just edited and its
            // parameters are the first in the fresh arrays.
            SBR sbr(services);
            ASSERT_TRUE(sbr.NewUnit(1, id, name, -1));
            sbr.Units().Find(id)->LinkIDs = {1, 2, 3, 4};
            answers = {Enter({{15, text}})};
            ASSERT_EQ(sbr.EditCalibUnit(id), FlagTrue);
            EngineArrays arrays;
            EnginePass p = pass(arrays);
            ASSERT_EQ(sbr.RegisterProcesses(p), 0);
            // Parameter 5 sits at index 4. "React phases only" is choice 1 and packs 0; "All
            // phases" is choice 3 and packs 2.
            EXPECT_EQ(arrays.parameters.values.at(4), choice - 1) << "the SBR's parameter 5";
        }
        {
            CASS cass(services);
            ASSERT_TRUE(cass.NewUnit(1, id, name, -1));
            cass.Units().Find(id)->LinkIDs = {1, 2, 3, 4};
            answers = {Enter({{18, text}})};
            ASSERT_EQ(cass.EditCalibUnit(id), FlagTrue);
            EngineArrays arrays;
            EnginePass p = pass(arrays);
            ASSERT_EQ(cass.RegisterProcesses(p), 0);
            EXPECT_EQ(arrays.parameters.values.at(7), choice - 1) << "the cyclic tank's parameter 8";
        }
        {
            // The wet cycle and the first of the day, each with the choice; the day's cycle
            // made 24 h long, as the grid takes it (the grid would come back otherwise).
            int grids = 0;
            // Set before the module is constructed from the services, so the hook is in place
            // however the module holds them.
            services.showGrid = [&](const std::string&, const DialogItems&, std::vector<std::string>&,
                                    DialogTable& table, std::int16_t, bool) -> std::int16_t {
                // A second showing would mean that the entries were refused. Cancelling it ends
                // the edit, and the checks on the result and on grids then fail instead of
                // looping.
                if (grids++ > 0)
                    return 0;
                // The table is indexed by cycle and then by item: 0 is the wet cycle, 1 the first
                // of the day, and item 19 the growth choice.
                table.at(0).at(19) = DialogValue(text);
                // The 19 h replace one phase only; together with the times the cycle already holds
                // they make up the 24 h.
                table.at(1).at(0) = DialogValue(19.0);
                table.at(1).at(19) = DialogValue(text);
                return 1;
            };
            IDEA idea(services);
            ASSERT_TRUE(idea.NewUnit(1, id, name, -1));
            idea.Units().Find(id)->LinkIDs = {1, 2, 3, 4};
            ASSERT_EQ(idea.EditCalibUnit(id), FlagTrue);
            ASSERT_EQ(grids, 1);
            EngineArrays arrays;
            EnginePass p = pass(arrays);
            ASSERT_EQ(idea.RegisterProcesses(p), 0);
            // Packing the operation counts the processes again from the start, so the count left
            // by registering has to be cleared first.
            arrays.processCount = 0;
            ASSERT_EQ(idea.PackOperation(p), 0);
            // After the flows and the count of cycles in use, 18 values a cycle, its choice last.
            const std::vector<double>& u = arrays.operation.values;
            // Seven values come first, so the wet cycle's choice is at 7 + 17 = 24 and the first
            // cycle's at 7 + 18 + 17 = 42. Both are compared with the choice itself, not with one
            // less.
            EXPECT_EQ(u.at(7 + 17), choice) << "the wet cycle's";
            EXPECT_EQ(u.at(7 + 18 + 17), choice) << "the first cycle's";
        }
    }
}

TEST_F(BatchDialogsTest, TheOperationGridDropsAChangeOutOfOrderAndTellsSoOnce)
{
    std::vector<bool> open;
    services.showGrid = [&](const std::string& title, const DialogItems& items, std::vector<std::string>& titles,
                            DialogTable& table, std::int16_t, bool) -> std::int16_t {
        EXPECT_EQ(title, "Operation data");
        EXPECT_EQ(titles.size(), 11u);
        EXPECT_EQ(items.size(), 23u);
        // The enabled flags are copied out because the items exist only as an argument of the
        // showing; the locks are checked after the edit.
        for (const DialogItem& item : items)
            open.push_back(item.ItemEnabled);
        table[0][0] = DialogValue(2.0);  // a time in the initial row is 0
        // The 3 falls after a 5 and is dropped; the 8 is compared with the last time taken and
        // stays.
        const double hours[] = {5, 3, 8};
        for (std::size_t r = 1; r <= 3; ++r) {
            table[r][0] = DialogValue(hours[r - 1]);
            // The decant flow marks the row it was typed in: 10, 20 and 30. The 30 found later in
            // row 2 shows that the third change moved up into the place of the dropped one.
            table[r][15] = DialogValue(10.0 * static_cast<double>(r));
        }
        return 1;
    };
    SBR sbr(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(sbr.NewUnit(1, id, name, -1));
    EXPECT_EQ(sbr.EditOperation(id), FlagTrue);
    EXPECT_EQ(shown, (std::vector<MessageNumber>{32200}));
    const SBRRecord& u = *sbr.Units().Find(id);
    // The initial row and the changes at 5 h and 8 h. The time index follows the new places,
    // without a gap where the 3 h row stood.
    ASSERT_EQ(u.operation.Length(), 3u);
    EXPECT_EQ(u.operation.rows[0].Hours, 0);
    EXPECT_EQ(u.operation.rows[1].Hours, 5);
    EXPECT_EQ(u.operation.rows[2].Hours, 8);
    EXPECT_EQ(u.operation.rows[2].TimeIndex, 2);
    EXPECT_EQ(u.operation.rows[2].DecantFlow1, 30);
    EXPECT_EQ(u.operation.rows[1].MaxKLA, 0) << "a blank value of a row taken is 0";
    // The initial row keeps its value of 10, unlike the blank ones of the rows taken from the
    // grid.
    EXPECT_EQ(u.operation.rows[0].MaxKLA, 10);
    // PI control (4) on the own model: the stepped values and the metal dose are
    // locked.
    EXPECT_TRUE(open.at(1));
    EXPECT_FALSE(open.at(2));
    EXPECT_TRUE(open.at(7));
    EXPECT_FALSE(open.at(19));
}

// A user interface that keeps the texts of its plain message boxes.
struct Boxes : UserInterface {
    std::vector<std::string> texts;
    // Returns at once with 1, so a message box cannot hold up the test.
    int messageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return 1;
    }
    void beep() override {}
    void setStatusText(const std::string&) override {}
    void setProgress(int) override {}
    void setBusy(bool) override {}
    std::string inputBox(const InputBoxRequest&) override { return {}; }
    std::filesystem::path fileDialog(const FileDialogRequest&) override { return {}; }
    bool openDocument(const std::filesystem::path&) override { return false; }
    void runGeneratedDialog(GeneratedDialog&) override {}
    void runGridEditor(GridEditor&) override {}
};

TEST_F(BatchDialogsTest, TheCycleGridStoresNothingUntilTheDayAddsUpAndAWetCycleIsGiven)
{
    Boxes boxes;
    services.ui = &boxes;
    // The first day adds up to 23.9 h and is refused; the second, at 24.005 h, is taken, so the
    // check allows a small difference from 24.
    std::deque<std::vector<double>> days = {{8, 8, 7.9}, {8, 8, 8.005}};
    int grids = 0;
    std::vector<std::string> shownCycle3;
    services.showGrid = [&](const std::string&, const DialogItems& items, std::vector<std::string>& titles,
                            DialogTable& table, std::int16_t, bool) -> std::int16_t {
        ++grids;
        EXPECT_EQ(items.size(), 20u);
        EXPECT_EQ(titles.at(0), "Wet cycle");
        EXPECT_EQ(titles.at(16), "Cycle # 16");
        if (grids == 1) {
            EXPECT_EQ(table.at(3).at(0).number(), 2) << "a cycle in use without a decant is shown";
        }
        if (days.empty())
            return 0;
        for (std::size_t c = 1; c <= 3; ++c) {
            // Every item of the cycle is blanked first, so whatever is stored beyond the three set
            // below is what the module makes of a blank.
            table[c] = DialogValues(20, DialogValue(std::string()));
            // Items 0 and 12 are the phases that add up to the cycle: for 8 h, 7 + 1. Item 1 is
            // set as well but does not count towards the day, or the second answer would be
            // refused too. The last cycle's 8.005 h therefore stores a first phase of 7.005.
            table[c][0] = DialogValue(days.front()[c - 1] - 1);
            table[c][12] = DialogValue(1.0);
            table[c][1] = DialogValue(1.0);
        }
        days.pop_front();
        return 1;
    };
    IDEA idea(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(idea.NewUnit(1, id, name, -1));
    IDEARecord& u = *idea.Units().Find(id);
    u.cycles[3].FillPhase1 = 2;  // in use, with no decant
    // A copy of the cycles, put back before the second half so that its checks do not see what the
    // first edit stored.
    const auto before = u.cycles;
    EXPECT_EQ(idea.EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(grids, 2);
    // One text for two showings: the refused day is reported through the user interface and the
    // accepted one passes without a word.
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"The sum of the cycle times must equal 24 h"}));
    EXPECT_FLOAT_EQ(u.cycles[3].FillPhase1, 7.005f);
    EXPECT_EQ(u.cycles[3].SaturationDO, 10) << "a blank saturation of a cycle in use";
    EXPECT_EQ(u.UseDefCalibUnit, FlagFalse);

    // A failed check then Cancel stores nothing.
    u.cycles = before;
    u.UseDefCalibUnit = FlagTrue;
    // Only the refused day is queued, so the grid comes back once and is then cancelled.
    days = {{8, 8, 7.9}};
    boxes.texts.clear();
    grids = 0;
    EXPECT_EQ(idea.EditCalibUnit(id), 0);
    EXPECT_EQ(grids, 2);
    EXPECT_FLOAT_EQ(u.cycles[3].FillPhase1, 2);
    EXPECT_FLOAT_EQ(u.cycles[1].FillPhase1, before[1].FillPhase1);
    EXPECT_EQ(u.UseDefCalibUnit, FlagTrue);
}

TEST(BatchStageFractionsTest, FractionsScaleToOneAndFractionsOfNoSumStay)
{
    // The sum is 4, so 1 becomes 1/4 and 2 becomes 2/4.
    std::vector<float> f = {1, 1, 2};
    NormaliseStageFractions(f);
    EXPECT_EQ(f, (std::vector<float>{0.25f, 0.25f, 0.5f}));
    // With a sum of 0 there is nothing to scale by; dividing would turn the fractions into NaN.
    std::vector<float> none = {0, 0, 0};
    NormaliseStageFractions(none);
    EXPECT_EQ(none, (std::vector<float>{0, 0, 0}));
    // The sum is 0.999 here and 0.99 in the next case, so the tolerance lies between a thousandth
    // and a hundredth. The last case adds up to 1 and is still refused, because one of its
    // fractions is 0.
    EXPECT_TRUE(StageFractionsAcceptable(std::vector<float>{0.3f, 0.3f, 0.399f}));
    EXPECT_FALSE(StageFractionsAcceptable(std::vector<float>{0.3f, 0.3f, 0.39f}));
    EXPECT_FALSE(StageFractionsAcceptable(std::vector<float>{0.0f, 0.5f, 0.5f}));
}

TEST_F(BatchDialogsTest, TheDistributionGridStoresFractionsNormalisedAndReopensOnFractionsThatMissOne)
{
    // The first set adds up to 0.99 and brings the grid back with message 12023. The second, at
    // 0.999, is accepted and then divided by its sum, so 0.399 is stored as about 0.3994.
    std::deque<std::vector<float>> entries = {{0.3f, 0.3f, 0.39f}, {0.3f, 0.3f, 0.399f}};
    int grids = 0;
    services.showGrid = [&](const std::string&, const DialogItems& items, std::vector<std::string>& titles,
                            DialogTable& table, std::int16_t, bool) -> std::int16_t {
        ++grids;
        EXPECT_EQ(items.size(), 17u);
        EXPECT_EQ(titles.at(2), "Stage 3");
        EXPECT_EQ(table.at(0).at(1).text(), "PI DO control");
        if (entries.empty())
            return 0;
        for (std::size_t s = 0; s < 3; ++s)
            table.at(s).at(0) = DialogValue(static_cast<double>(entries.front()[s]));
        // Stage 2 alone gets another control method, which must be stored with that stage and not
        // for the tank as a whole.
        table.at(1).at(1) = DialogValue(std::string("Stepped KLa"));
        entries.pop_front();
        return 1;
    };
    CASS cass(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(cass.NewUnit(1, id, name, -1));
    EXPECT_EQ(cass.EditDistribution(id), FlagTrue);
    EXPECT_EQ(grids, 2);
    EXPECT_EQ(shown, (std::vector<MessageNumber>{12023}));
    const CASSRecord& u = *cass.Units().Find(id);
    EXPECT_NEAR(u.distribution[0].VolumeFraction + u.distribution[1].VolumeFraction + u.distribution[2].VolumeFraction,
                1.0, 1e-6);
    EXPECT_NEAR(u.distribution[2].VolumeFraction, 0.399 / 0.999, 1e-6);
    EXPECT_EQ(u.distribution[1].Controller, 6) << "a method beyond the first six";
}

TEST_F(BatchDialogsTest, TheSewageDialogDerivesTheSettlingValuesFromTheSsvi)
{
    SBR sbr(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(sbr.NewUnit(1, id, name, -1));
    // Choice 2 with SSVI 100 takes the linear correlation, whatever was typed.
    answers = {Enter({{1, std::string("From SSVI: linear velocity")}, {2, 100.0}, {3, 1.0}, {4, 2.0}, {13, 18.0}})};
    ASSERT_EQ(sbr.EditCalibSwg(id), FlagTrue);
    EXPECT_EQ(titles.back(), "Sewage calibration data");
    EXPECT_EQ(shownValues.size(), 38u) << "8 settling and 30 kinetic values";
    const SBRRecord& u = *sbr.Units().Find(id);
    EXPECT_EQ(u.sewage.SSVIChoice, 2);
    EXPECT_NEAR(u.sewage.V0, 5.42, 1e-4);
    EXPECT_NEAR(u.sewage.Vmax, 5.42, 1e-4);
    EXPECT_NEAR(u.sewage.b1, 0.000391, 1e-7);
    EXPECT_NEAR(u.sewage.b2, 0.01955, 1e-6);
    EXPECT_EQ(u.sewage.Kinetics[4], 18);
    EXPECT_EQ(u.UseDefCalibSwg, FlagFalse);

    // Cancel stores nothing.
    answers.clear();
    EXPECT_EQ(sbr.EditCalibSwg(id), 0);
    EXPECT_EQ(u.sewage.SSVIChoice, 2);
}

TEST_F(BatchDialogsTest, AFollowerEditsItsMastersSewageSetAndKeepsACopy)
{
    IDEA idea(services);
    UnitId master = 0, follower = 0;
    std::string name;
    ASSERT_TRUE(idea.NewUnit(1, master, name, -1));
    ASSERT_TRUE(idea.NewUnit(1, follower, name, -1));
    // The look-up needs both numbers, which exist only once the first module has made its units.
    // The second module is therefore built after the hook is set and given the two records. A unit
    // without a master gets 0.
    services.masterOf = [&](ProcessTypeCode, UnitId unit) { return unit == follower ? master : UnitId{0}; };
    IDEA linked(services);
    linked.Units().Append(*idea.Units().Find(master));
    linked.Units().Append(*idea.Units().Find(follower));
    // The two tanks differ in model on purpose: the 55 values shown belong to model 20, so the
    // size of the dialog tells whose set was opened.
    linked.Units().Find(master)->Model = 20;
    // A value that neither the dialog nor the master ends with, so the follower's 400 can only
    // have come from the edit.
    linked.Units().Find(follower)->sewage.Hindered = 99;
    answers = {Enter({{1, 15.0}, {8, 400.0}})};
    ASSERT_EQ(linked.EditCalibSwg(follower), FlagTrue);
    EXPECT_EQ(shownValues.size(), 55u) << "the master's model-20 dialog";
    const IDEARecord& m = *linked.Units().Find(master);
    const IDEARecord& f = *linked.Units().Find(follower);
    EXPECT_EQ(m.sewage.SludgeCutOff, 15);
    EXPECT_EQ(m.sewage.Hindered, 400);
    EXPECT_EQ(m.UseDefCalibSwg, FlagFalse);
    EXPECT_EQ(f.sewage.Hindered, 400);
    EXPECT_EQ(f.UseDefCalibSwg, FlagTrue) << "the follower's own flag stays";

    // A value set by text on the follower reaches the master.
    std::string text = "0.002";
    // Parameter 63 is set on the follower, yet it is the master's record that is checked.
    linked.SetParameterText(follower, 1, 63, text, false);
    EXPECT_EQ(m.sewage.NonSett, 0.002f);
}

// A master that is not a unit of the module (the look-ups name a number no
// tank of it has): the unit edits and keeps its own set, and a value set by
// text stays with it.
TEST_F(BatchDialogsTest, AMasterThatIsNoUnitOfTheModuleLeavesTheUnitItsOwnSet)
{
    // Every unit is told that its master is 77, a number no tank here has.
    services.masterOf = [](ProcessTypeCode, UnitId) { return UnitId{77}; };
    IDEA idea(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(idea.NewUnit(1, id, name, -1));
    answers = {Enter({{8, 400.0}})};
    ASSERT_EQ(idea.EditCalibSwg(id), FlagTrue);
    EXPECT_EQ(shownValues.size(), 39u) << "its own model-1 dialog";
    const IDEARecord& u = *idea.Units().Find(id);
    EXPECT_EQ(u.sewage.Hindered, 400);
    EXPECT_EQ(u.UseDefCalibSwg, FlagFalse);
    std::string text = "0.002";
    idea.SetParameterText(id, 1, 63, text, false);
    EXPECT_EQ(u.sewage.NonSett, 0.002f);
    // The unknown number has not brought a second unit into being.
    EXPECT_EQ(idea.UnitCount(), 1);
}

TEST_F(BatchDialogsTest, TheInitialGridChecksTheOwnModelsSolidsAndStoresEveryColumn)
{
    int grids = 0;
    std::vector<std::string> shownTitles;
    std::vector<std::string> headings;
    std::function<std::int16_t(DialogTable&)> answer;
    services.showGrid = [&](const std::string& title, const DialogItems& items, std::vector<std::string>& columns,
                            DialogTable& table, std::int16_t, bool) -> std::int16_t {
        ++grids;
        EXPECT_EQ(title, "Initial data");
        shownTitles = columns;
        // Headings and titles are those of the latest showing, which the SBR part below relies on
        // when it reuses this hook.
        headings.clear();
        for (const DialogItem& item : items)
            headings.push_back(item.Prompt);
        return answer(table);
    };
    // A CASS of 4 stages, 1 mixed, 3 layers: 10 columns. MLSS 3000 under
    // four fractions of 1000 fails; 4000 passes.
    CASS cass(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(cass.NewUnit(1, id, name, -1));
    CASSRecord& u = *cass.Units().Find(id);
    // The mixed stage takes one column and the other three take one for each layer: 1 + 3 x 3 =
    // 10.
    u.NumberOfStages = 4;
    u.NumberOfMStages = 1;
    u.NumberOfVStages = 3;
    answer = [&](DialogTable& table) -> std::int16_t {
        if (grids == 1) {
            // Third column: the solids at item 6 must cover the four fractions after them. 3000
            // against 4 x 1000 is refused, and 4000 is just enough.
            table[2][6] = DialogValue(3000.0);
            for (std::size_t i = 7; i <= 10; ++i)
                table[2][i] = DialogValue(1000.0);
            table[0][0] = DialogValue(12.5);
            // Typed in the second column, where it is ignored: the tank has one temperature, taken
            // from the first.
            table[1][11] = DialogValue(30.0);  // a temperature not of column 1
        } else {
            EXPECT_EQ(table[2][6].number(), 3000) << "the grid again as entered";
            table[2][6] = DialogValue(4000.0);
        }
        return 1;
    };
    ASSERT_EQ(cass.EditInitial(id), FlagTrue);
    EXPECT_EQ(grids, 2);
    EXPECT_EQ(shown, (std::vector<MessageNumber>{12024}));
    ASSERT_EQ(shownTitles.size(), 10u);
    EXPECT_EQ(shownTitles[0], "Stage 1");
    EXPECT_EQ(shownTitles[1], "Stage 2 Layer 1");
    EXPECT_EQ(shownTitles[9], "Stage 4 Layer 3");
    EXPECT_EQ(headings.size(), 13u);
    // The table counts columns from 0 and the zones from 1, so table[2] is stored in zone 3. The
    // items are not in component order either: item 6 goes to Comp[9], and a 1000 typed after it
    // is found in Comp[5].
    EXPECT_EQ(u.zones.At(1, StartSlot).Comp[0], 12.5f);
    EXPECT_EQ(u.zones.At(3, StartSlot).Comp[9], 4000) << "MLSS is component 10";
    EXPECT_EQ(u.zones.At(3, StartSlot).Comp[5], 1000);
    EXPECT_NE(u.volume[StartSlot].Temperature, 30);

    // An SBR on model 7 shows 17 components, then temperature and volume;
    // Cancel stores nothing.
    SBR sbr(services);
    ASSERT_TRUE(sbr.NewUnit(1, id, name, -1));
    SBRRecord& s = *sbr.Units().Find(id);
    s.Model = 7;
    s.NumberOfStages = 3;
    // A full copy, since the record itself is what a faulty Cancel would change.
    const SBRRecord before = s;
    grids = 0;
    answer = [](DialogTable& table) -> std::int16_t {
        table[0][0] = DialogValue(77.0);
        return 0;
    };
    EXPECT_EQ(sbr.EditInitial(id), 0);
    EXPECT_EQ(s.layers.At(1, StartSlot).Comp[0], before.layers.At(1, StartSlot).Comp[0]);
    ASSERT_EQ(headings.size(), 19u);
    EXPECT_EQ(headings[17], "Temperature (°C)");
    EXPECT_EQ(headings[18], "Volume (m³)");
    EXPECT_EQ(shownTitles, (std::vector<std::string>{"Stage1", "Stage2", "Stage3"}));
}

TEST_F(BatchDialogsTest, TheKineticRangeDialogsEditTheAsm2ModelsValues)
{
    SBR sbr(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(sbr.NewUnit(1, id, name, -1));
    SBRRecord& u = *sbr.Units().Find(id);
    // The own model has neither dialog.
    EXPECT_EQ(sbr.EditStoic(id), 0);
    EXPECT_TRUE(titles.empty());
    u.Model = 3;
    // The dialog's item 1 is parameter 31, so item 21 is parameter 51 and lies at index 50.
    answers = {Enter({{1, 0.25}, {21, 0.75}})};
    ASSERT_EQ(sbr.EditSwitches(id), FlagTrue);
    EXPECT_EQ(titles.back(), "Switching coefficients");
    EXPECT_EQ(shownValues.size(), 21u);
    EXPECT_EQ(u.sewage.Kinetics[30], 0.25f) << "parameter 31";
    EXPECT_EQ(u.sewage.Kinetics[50], 0.75f) << "parameter 51";
    EXPECT_EQ(u.UseDefCalibSwg, FlagFalse);
    u.Model = 7;
    // Item 28 is the last of this dialog and reaches parameter 80, at index 79.
    answers = {Enter({{28, 1.5}})};
    ASSERT_EQ(sbr.EditStoic(id), FlagTrue);
    EXPECT_EQ(titles.back(), "Sewage stoichiometry data");
    EXPECT_EQ(shownValues.size(), 28u);
    EXPECT_EQ(u.sewage.Kinetics[79], 1.5f) << "parameter 80";
}

class BatchUsDialogsTest : public BatchDialogsTest {
protected:
    void SetUp() override
    {
        // Set first, because the base SetUp picks the database by this flag.
        us = true;
        BatchDialogsTest::SetUp();
    }
};

TEST_F(BatchUsDialogsTest, AnSbrShowsAndStoresItsVolumesInGallons)
{
    SBR sbr(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(sbr.NewUnit(1, id, name, -1));
    SBRRecord& u = *sbr.Units().Find(id);
    u.MaxVolume = 100;
    // Item 5 is the minimum volume. 26417.2 gal at 264.172 gal to the cubic metre is stored as 100
    // m3, the same size as the maximum shown in item 4.
    answers = {Enter({{5, 26417.2}})};
    EXPECT_EQ(sbr.EditStaticData(id, name), FlagTrue);
    EXPECT_NEAR(shownValues.at(3).number(), 26417.2, 0.1);
    EXPECT_EQ(prompts.at(3), "Maximum volume (US gal)");
    EXPECT_NEAR(u.MinVolume, 100, 1e-3);
}

TEST_F(BatchUsDialogsTest, TheSewageDialogShowsVelocitiesInFeetAnHour)
{
    CASS cass(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(cass.NewUnit(1, id, name, -1));
    answers = {Enter({{13, 32.0}})};
    ASSERT_EQ(cass.EditCalibSwg(id), FlagTrue);
    // The stored 9.15 m/h times 3.28084 gives 30.0197 ft/h, and 8 m/h gives 26.2467. The
    // temperature goes the same way: 15 x 1.8 + 32 = 59.
    EXPECT_NEAR(shownValues.at(2).number(), 30.0197, 1e-3);
    EXPECT_NEAR(shownValues.at(3).number(), 26.2467, 1e-3);
    EXPECT_NEAR(shownValues.at(12).number(), 59, 1e-3) << "Tref of 15 C";
    EXPECT_EQ(prompts.at(2), "Vesilind velocity (ft/h)");
    const CASSRecord& u = *cass.Units().Find(id);
    EXPECT_EQ(u.sewage.SSVIChoice, 5) << "confirmed in US units";
    // Shown in feet and read back, the velocity returns to its metric value.
    EXPECT_NEAR(u.sewage.V0, 9.15, 1e-4);
    EXPECT_EQ(u.sewage.Kinetics[4], 0) << "32 F and below give 0 C";
}

TEST_F(BatchUsDialogsTest, TheInitialGridTakesTheTemperatureAndVolumeOfTheFirstColumn)
{
    std::vector<double> shownTemperature;
    services.showGrid = [&](const std::string&, const DialogItems&, std::vector<std::string>&, DialogTable& table,
                            std::int16_t, bool) -> std::int16_t {
        for (const DialogValues& column : table)
            shownTemperature.push_back(column.at(11).number());
        EXPECT_NEAR(table[0][12].number(), 26417.2, 0.1);
        // Only the first column is changed. 30 F would be about -1.1 C, and the stored value stops
        // at 0.
        table[0][11] = DialogValue(30.0);
        return 1;
    };
    SBR sbr(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(sbr.NewUnit(1, id, name, -1));
    SBRRecord& u = *sbr.Units().Find(id);
    u.NumberOfStages = 2;
    // A volume of 100 m3 and a temperature of 20 C, shown as 26417.2 gal and 68 F.
    u.volume[StartSlot] = {100, 20, 0};
    ASSERT_EQ(sbr.EditInitial(id), FlagTrue);
    EXPECT_EQ(shownTemperature.size(), 2u);
    // The second column shows the tank's temperature too, although only the first one's is taken
    // back.
    EXPECT_NEAR(shownTemperature.at(1), 68, 1e-4);
    EXPECT_EQ(u.volume[StartSlot].Temperature, 0) << "30 F stores 0 C";
    EXPECT_NEAR(u.volume[StartSlot].Volume, 100, 1e-3);
}

}  // namespace
}  // namespace velda::frontend::testing
