// User-model units made from a fixture catalogue: placing, IDs, sizing, the
// sum tests of their grids, the operation grid and the connection slots.

#include "frontend/units/user/user_fixture.h"
#include "units/user/user_units.h"

#include <gtest/gtest.h>

#include <optional>

namespace velda::frontend::user_model {
namespace {

using testing::TempFolder;
using testing::WriteFile;
using testing::WriteSite;

// The order of the entries matters: At(2) in the last test reaches the Plain model by its place in
// this catalogue, not by its code.
const char* kTwoModels = "NAME=\"Aerobic\", CODE=101, FILE=\"models/aerobic.def\"\n"
                         "NAME=\"Plain\", CODE=102, FILE=\"models/plain.def\"\n";

// A model of one stage whose third inlet is not offered and which has no
// operation items.
const char* kPlainDefinition = "[CONNECTIONS]\nINLET1 X=1, Y=1, NAME=in\nINLET2 X=1, Y=2, NAME=in2\n"
                               "INLET3 X=0, Y=0, NAME=NONE\nOUTLET1 X=9, Y=1, NAME=out\n\n\n\n"
                               "[INITIAL CONDITIONS]\nNAME=S, DEFAULT=5\n";

// The units object is built from the folder's path before the constructor body has written any
// file, so these tests rely on the catalogue not being needed at construction. The folder is
// declared first because the units take its path, and members are initialised in that order.
struct Site {
    TempFolder folder;
    UserUnits units;
    Site() : units(folder.path())
    {
        WriteSite(folder, kTwoModels);
        WriteFile(folder / "models/plain.def", kPlainDefinition);
    }
    // A drop with the New dialog answering the model.
    std::int16_t Drop(const std::string& model)
    {
        // The name offered by the dialog is handed back unchanged and only the model is chosen,
        // which is why placed units keep names such as User 1.
        auto ask = [&](const DialogItems&, const std::string& name, const std::string&) {
            return std::optional<NewUnitChoice>(NewUnitChoice{name, model});
        };
        const NewUnitOutcome made = units.NewUnit(0, true, ask);
        // A googletest ASSERT macro can't be used in a function that returns a value, so a failed
        // drop is recorded here and the test goes on with the returned ID.
        EXPECT_TRUE(made.made);
        return made.id;
    }
};

// Answers the New dialog with an empty optional, which stands for Cancel. Where a unit is made in
// spite of this callback, its answer was not what decided the outcome.
auto Cancel()
{
    return [](const DialogItems&, const std::string&, const std::string&) { return std::optional<NewUnitChoice>(); };
}

TEST(UserUnits, AnEmptyCatalogueMakesNoUnit)
{
    TempFolder empty;
    WriteFile(empty / "User.dat", "[USER_MODELS]\n");
    UserUnits units(empty.path());
    const NewUnitOutcome outcome = units.NewUnit(0, true, Cancel());
    EXPECT_FALSE(outcome.made);
    // A cancelled dialog makes no unit either, so it is the text that ties this outcome to the
    // empty catalogue.
    EXPECT_EQ(outcome.text, "There are no user-defined models available.");
    EXPECT_EQ(units.Count(), 0);
    EXPECT_EQ(units.MadeCount(), 0);
}

TEST(UserUnits, NextFreeIdAndTheDeletedStack)
{
    Site site;
    EXPECT_EQ(site.units.NextFreeID(), 1);
    for (int i = 0; i < 4; ++i)
        site.Drop("Aerobic");
    // The second argument is the deleted mark: -1 deletes a unit and 0 brings it back. The answers
    // below fit a search for the first gap above the lowest live ID, so ID 1 is passed over
    // although it is free.
    site.units.MarkDeleted(1, -1);
    site.units.MarkDeleted(4, -1);
    // units 2 and 3 left: the next is 4, not 1
    EXPECT_EQ(site.units.NextFreeID(), 4);
    site.units.MarkDeleted(4, 0);
    site.units.MarkDeleted(3, -1);
    // units 2 and 4: the next is 3
    EXPECT_EQ(site.units.NextFreeID(), 3);
    // Units 1 and 3 are the deleted ones here, since unit 4 was brought back.
    EXPECT_EQ(site.units.DeletedCount(), 2u);
    site.units.MarkDeleted(3, 0);
    ASSERT_NE(site.units.Find(3), nullptr);
    EXPECT_EQ(site.units.Find(3)->model, 101);
    // a cancelled New dialog discards the unit
    EXPECT_FALSE(site.units.NewUnit(0, true, Cancel()).made);
    // Four units were dropped and only unit 1 is still deleted, so 4 - 1 = 3. The cancelled unit
    // adds nothing.
    EXPECT_EQ(site.units.Count(), 3);
}

TEST(UserUnits, APlacedUnitIsSizedFromItsDefinition)
{
    Site site;
    const UserUnit& u = *site.units.Find(site.Drop("Aerobic"));
    EXPECT_EQ(u.name, "User 1");
    EXPECT_EQ(u.numberOfStages, 2);
    // two stages of three states, start and current columns: 12 initial rows of a
    // run
    ASSERT_EQ(u.stateValues.size(), 2u);
    // The values are indexed by stage, state and column, all from 0, so the check below reads the
    // start value of the third state in stage 2.
    ASSERT_EQ(u.stateValues[1].size(), 3u);
    EXPECT_FLOAT_EQ(u.stateValues[1][2][0], 3.0f);
    EXPECT_EQ(u.operationColumnCount,
              3);  // a staged item over two stages and one plain item
    EXPECT_EQ(u.schedule.size(), 11u);
    // A schedule row holds the staged item once for each stage and then the plain item: 2.5 and
    // 2.5, then 12. The 11 rows are there from the start, while the count of rows in use is 0.
    EXPECT_EQ(u.schedule[0].values, (std::vector<float>{2.5f, 2.5f, 12.0f}));
    EXPECT_EQ(u.scheduleRowCount, 0);
    ASSERT_EQ(u.recycles.size(), 2u);
    EXPECT_EQ(u.recycles[0].fromStage, 2);
    EXPECT_EQ(u.recycles[0].toStage, 1);
    EXPECT_EQ(u.distributionValues, (std::vector<std::vector<float>>{{0.5f}, {0.5f}}));
    // In a link slot, 0 means offered but not connected, and -1 means the model does not offer the
    // slot.
    EXPECT_EQ(u.inletLink, (std::array<std::int32_t, 3>{0, 0, -1}));
    EXPECT_EQ(u.outletLink, (std::array<std::int32_t, 3>{0, -1, -1}));
    EXPECT_FALSE(u.report);
    EXPECT_EQ(u.Validate(), 0);
    const UserMenu menu = u.MenuSetup();
    EXPECT_TRUE(menu.stageData && menu.recycles && menu.operation && menu.initialConditions);
    EXPECT_FALSE(menu.sendToBack);

    const UserUnit& plain = *site.units.Find(site.Drop("Plain"));
    // The Plain model has one stage and no operation items, so neither menu entry has anything to
    // edit. Process calibration stays on because the unit does have a model.
    EXPECT_FALSE(plain.MenuSetup().operation);
    EXPECT_FALSE(plain.MenuSetup().stageData);
    EXPECT_TRUE(plain.MenuSetup().processCalibration);
}

TEST(UserUnits, AUnitWithoutAModelFailsThePreRunCheck)
{
    Site site;
    // With false as the second argument the unit is placed without a model, and the cancelling
    // callback does not prevent it. Its model is then -1, which the pre-run check reports as a
    // message number, where 0 would mean a pass.
    const NewUnitOutcome placed = site.units.NewUnit(0, false, Cancel());
    ASSERT_TRUE(placed.made);
    const UserUnit& u = *site.units.Find(placed.id);
    EXPECT_EQ(u.model, -1);
    EXPECT_EQ(u.name, "User 1");
    const UserMenu menu = u.MenuSetup();
    EXPECT_TRUE(menu.nameAndDimensions && menu.connectivity);
    EXPECT_FALSE(menu.processCalibration || menu.operation);
    EXPECT_EQ(site.units.Validate(), 12561);
}

TEST(UserUnits, APasteCopiesTheValuesUnderANewIdAndName)
{
    Site site;
    UserUnit& source = *site.units.Find(site.Drop("Aerobic"));
    source.kineticsCalibration[0] = 9;
    source.inletLink[0] = 17;
    // The first argument is the ID of the unit to copy, 0 in the other calls. The paste succeeds
    // with the cancelling callback, so it does not depend on a dialog answer. Calibration values
    // come across, but link 17 does not.
    const NewUnitOutcome pasted = site.units.NewUnit(1, true, Cancel());
    ASSERT_TRUE(pasted.made);
    const UserUnit& copy = *site.units.Find(pasted.id);
    EXPECT_EQ(copy.id, 2);
    EXPECT_EQ(copy.name, "User 2");
    EXPECT_EQ(copy.model, 101);
    EXPECT_FLOAT_EQ(copy.kineticsCalibration[0], 9.0f);
    EXPECT_EQ(copy.inletLink[0], 0);  // the copy is not connected
}

TEST(UserUnits, SumTestsOfTheStageGrids)
{
    Site site;
    const UserUnit& u = *site.units.Find(site.Drop("Aerobic"));
    struct Case {
        std::vector<float> stages;
        MessageNumber staged;
        MessageNumber distribution;
    };
    // The same two stage values go through both tests, which want different sums. 5 + 5 = 10
    // passes the staged test and fails the distribution test, while 0.3 + 0.7 = 1 does the
    // reverse. 5 + 4 = 9 and 0.5 + 0.6 = 1.1 fail both.
    for (const Case& c : {Case{{5, 5}, 0, 12562}, Case{{5, 4}, 12560, 12562}, Case{{0.5f, 0.5f}, 12560, 0},
                          Case{{0.3f, 0.7f}, 12560, 0}, Case{{0.5f, 0.6f}, 12560, 12562}}) {
        EXPECT_EQ(CheckStagedSums(u.definition, {c.stages, {12}}), c.staged) << c.stages[0];
        EXPECT_EQ(CheckDistributionSums(u.definition, {c.stages}), c.distribution) << c.stages[0];
    }
}

TEST(UserUnits, TheOperationGridDropsTimesOutOfSequence)
{
    Site site;
    const UserUnit& u = *site.units.Find(site.Drop("Aerobic"));
    // The columns are the hours, the staged item for stages 1 and 2, and the plain item. The
    // fourth row lacks its last cell and the fifth row is wholly empty.
    std::vector<UserGridRow> grid = {
        {3.0f, 5.0f, 5.0f, 1.0f}, {2.0f, 5.0f, 5.0f, 2.0f}, {1.0f, 4.0f, 6.0f, 3.0f}, {5.0f, 6.0f, 4.0f, {}}, {}};
    // The first time becomes 0, so 2 hours is in sequence, 1 hour after it is not and is set to 0,
    // and 5 hours is. One time out of sequence is enough to store nothing and hand the whole grid
    // back, empty row included.
    UserGridOutcome first = AcceptOperationGrid(u, grid);
    ASSERT_TRUE(first.invalidSequence);
    EXPECT_TRUE(first.rows.empty());
    ASSERT_EQ(first.shownAgain.size(), grid.size());
    EXPECT_EQ(first.shownAgain[0][0], 0.0f);
    EXPECT_EQ(first.shownAgain[2][0], 0.0f);
    // On the second pass the times read 0, 2, 0, 5 and empty. The third row now has no time and is
    // left out, so three rows remain, with time indexes counted from 0.
    const UserGridOutcome second = AcceptOperationGrid(u, first.shownAgain);
    EXPECT_FALSE(second.invalidSequence);
    ASSERT_EQ(second.rows.size(), 3u);
    EXPECT_FLOAT_EQ(second.rows[1].hours, 2.0f);
    EXPECT_FLOAT_EQ(second.rows[2].hours, 5.0f);
    EXPECT_FLOAT_EQ(second.rows[2].timeIndex, 2.0f);
    EXPECT_EQ(second.rows[2].values, (std::vector<float>{6, 4, 0}));  // an empty cell is 0
    EXPECT_EQ(second.sumFault, 0);
    // The second row now sums to 1 + 1 = 2, and the row that broke the sequence is empty. The
    // first time is 3 again, which alone does not count as a broken sequence.
    grid[1] = {2.0f, 1.0f, 1.0f, 0.0f};
    grid[2] = {};
    EXPECT_EQ(AcceptOperationGrid(u, grid).sumFault, 12560);  // stored anyway
    EXPECT_EQ(AcceptOperationGrid(u, grid).rows.size(), 3u);
}

TEST(UserUnits, ChangingTheStagesAndTheModel)
{
    Site site;
    UserUnit& u = *site.units.Find(site.Drop("Aerobic"));
    u.stateValues[0][0][0] = 0;  // not positive: takes its default again
    u.stateValues[1][1][0] = 42;
    u.recycles[0].fromStage = 2;
    // Growing keeps the positive values already entered, such as 42, and gives the new third stage
    // its defaults. The first unit specification follows the stage count.
    u.ResizeStages(3);
    ASSERT_EQ(u.stateValues.size(), 3u);
    EXPECT_FLOAT_EQ(u.stateValues[0][0][0], 1.0f);
    EXPECT_FLOAT_EQ(u.stateValues[1][1][0], 42.0f);
    EXPECT_FLOAT_EQ(u.stateValues[2][2][0], 3.0f);
    EXPECT_FLOAT_EQ(u.unitSpecification[0], 3.0f);
    u.ResizeStages(1);
    EXPECT_EQ(u.stateValues.size(), 1u);
    EXPECT_EQ(u.recycles[0].fromStage,
              1);  // beyond the stages: back to stage 1, flow 0
    u.ResizeRecycles(3);
    ASSERT_EQ(u.recycles.size(), 3u);
    EXPECT_EQ(u.recycles[2].fromStage, 1);
    EXPECT_EQ(u.recycles[2].toStage, 1);

    // the new model still offers inlet 1 but not inlet 3; outlet 2 appears
    u.inletLink = {5, 6, -1};
    u.outletLink = {7, -1, -1};
    const CatalogueEntry& plain = site.units.Catalogue().At(2);
    // Plain offers inlets 1 and 2 and outlet 1, so links 5, 6 and 7 all keep their slots and none
    // is freed.
    const std::vector<std::int32_t> freed = u.ApplyConnectionSlots(plain);
    EXPECT_EQ(u.inletLink, (std::array<std::int32_t, 3>{5, 6, -1}));
    EXPECT_EQ(u.outletLink, (std::array<std::int32_t, 3>{7, -1, -1}));
    EXPECT_TRUE(freed.empty());
    u.inletLink = {5, 6, 8};
    // Link 8 sits on inlet 3, which the model does not offer. It is returned so that the caller
    // learns which link lost its end, and the slot goes back to -1.
    EXPECT_EQ(u.ApplyConnectionSlots(plain), (std::vector<std::int32_t>{8}));
    EXPECT_EQ(u.inletLink[2], -1);
    // The six values are three inlets and then three outlets. A value of -1 leaves its slot as it
    // was, so inlet 1 keeps 5 and only inlet 2 changes.
    u.SetLinks({-1, 9, -1, -1, -1, -1});
    EXPECT_EQ(u.inletLink, (std::array<std::int32_t, 3>{5, 9, -1}));
}

}  // namespace
}  // namespace velda::frontend::user_model
