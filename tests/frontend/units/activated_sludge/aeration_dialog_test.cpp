// The name and dimensions dialog of the three kinds, on the shipped dialog
// rows: the New dialog's proposals and checks, the refusals and their
// re-showing, and what applying an edit does to stages, recycles and run data.

#include "aeration_fixture.h"

namespace velda::frontend::testing {
namespace {

using AerationDialogTest = AerationFixture;

// The dialog rows and the model tables are kept apart, and a model is chosen by its text, so both
// must hold the same names in the same order. Allowable values count from 1 and the tables from 0,
// which pairs value n with entry n - 1.
TEST_F(AerationDialogTest, TheShippedRowsOfferTheCatalogueInItsOrder)
{
    DialogItems tank, ditch;
    ASSERT_TRUE(ReadDialogItems(*dialogs, 500, 0, tank));
    ASSERT_TRUE(ReadDialogItems(*dialogs, 600, 0, ditch));
    ASSERT_EQ(tank.size(), 8u);
    ASSERT_EQ(ditch.size(), 8u);
    ASSERT_EQ(tank[1].NumberOfAllowableValues, 26);
    for (int n = 1; n <= 26; ++n)
        EXPECT_EQ(tank[1].AllowableValues[static_cast<std::size_t>(n)].text(), TankModels()[n - 1].name) << n;
    ASSERT_EQ(ditch[1].NumberOfAllowableValues, 11);
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(ditch[1].AllowableValues[static_cast<std::size_t>(n)].text(), DitchModels()[n - 1].name) << n;
    // The wastage method stands at index 5 for the tank but at index 4 for the ditch, so row
    // positions cannot be carried over from one kind to the other.
    EXPECT_EQ(tank[5].NumberOfAllowableValues, 4) << "four wastage methods";
    EXPECT_EQ(ditch[4].NumberOfAllowableValues, 4);
}

TEST_F(AerationDialogTest, TheNewDialogProposesRefusesAndShowsAgainWithTheValuesEntered)
{
    // With this flag on, NewUnit shows its dialog when the last argument is 0; a paste, with 1,
    // goes without.
    state.editNewProcess = true;
    ACTSLDGE tanks(services);
    // Answers are used up in order, one for each showing. This one asks for 10 recycles on 3
    // stages, where 3 x 3 = 9 is the most, so it is refused with 32673 and the next answer meets
    // the dialog again.
    answers.push_back({[](DialogValues& v) {
        v[0] = DialogValue("Lane 1");
        v[1] = DialogValue("IAWQ #2");
        v[2] = DialogValue(3000.0);
        v[3] = DialogValue(3);
        v[4] = DialogValue(10);  // more than 3 squared
        v[6] = DialogValue(2);
        v[7] = DialogValue(2);
    }});
    // Changes the recycles alone. The other entries have to survive the refusal, or the unit made
    // below would lack its name, model and volume.
    answers.push_back({[](DialogValues& v) { v[4] = DialogValue(9); }});
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, 0));
    ASSERT_EQ(shownValues.size(), 2u);
    EXPECT_EQ(titles[0], "New activated sludge aeration tank");
    const DialogValues& proposed = shownValues[0];
    EXPECT_EQ(proposed[0].text(), "Activated sludge aeration tank 1");
    EXPECT_EQ(proposed[1].text(), "ASAL1");
    EXPECT_EQ(proposed[3].number(), 1);
    // AllowableText counts rows from 1, so its row 6 is the value at index 5.
    EXPECT_EQ(proposed[5].text(), AllowableText(shownItems, 6, 1));
    EXPECT_EQ(proposed[6].number(), 1);
    EXPECT_EQ(proposed[7].number(), 1);
    EXPECT_EQ(shownValues[1][4].number(), 10) << "shown again as entered";
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32673}));

    const ACTSLDGERecord& u = tanks.Units().At(1);
    EXPECT_EQ(name, "Lane 1");
    EXPECT_EQ(u.Model, 20);
    EXPECT_FLOAT_EQ(u.Volume, 3000);
    EXPECT_EQ(u.NumberOfStages, 3);
    EXPECT_EQ(u.NumberOfMLSSRecycles, 9);
    EXPECT_EQ(u.MLSSRecycles[8].FromStage, 3);
    EXPECT_EQ(u.MLSSRecycles[8].ToStage, 2);
    EXPECT_EQ(u.WastageTank, 2);
    // Choosing one of these models raises a flag shared through the state, which the two-feed tank
    // does not do.
    EXPECT_TRUE(state.codModelsInUse);
    EXPECT_FLOAT_EQ(u.KineticParameters[77], 4.87f) << "the IAWQ #2 set";
    EXPECT_FLOAT_EQ(u.StageState.At(3, StartSlot).Comp[14], 3000) << "Comp15 of the ASM2 family";
    EXPECT_EQ(currentModel, 20);
    EXPECT_EQ(currentStages, 3);

    // Cancel after a refusal makes no unit and says nothing more.
    messages.clear();
    // Cancel is now the reply to the refusal message itself, so the dialog is not shown a second
    // time. Wastage from tank 4 is refused because a single stage is proposed.
    messageAnswer = answer::Cancel;
    answers.push_back({[](DialogValues& v) { v[6] = DialogValue(4); }});
    EXPECT_FALSE(tanks.NewUnit(Works, id, name, 0));
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32666}));
    EXPECT_EQ(tanks.UnitCount(), 1);
    // Cancel of the dialog itself: silent.
    messages.clear();
    // No answer is queued here, and the fixture then treats the dialog as cancelled.
    EXPECT_FALSE(tanks.NewUnit(Works, id, name, 0));
    EXPECT_TRUE(messages.empty());
    // A paste shows no dialog.
    const std::size_t shown = shownValues.size();
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, 1));
    EXPECT_EQ(shownValues.size(), shown);
}

TEST_F(AerationDialogTest, TheChecksOfEachKind)
{
    ACTSLDGE tanks(services);
    OXIDITCH ditches(services);
    DialogItems tankItems, ditchItems;
    ASSERT_TRUE(ReadDialogItems(*dialogs, 500, 0, tankItems));
    ASSERT_TRUE(ReadDialogItems(*dialogs, 600, 0, ditchItems));
    // Takes the stages, the recycles, the wastage tank, the control tank and the method, in the
    // order in which the cases below list them.
    auto values = [](int stages, int recycles, int wastage, int control, std::string method = "") {
        StaticDialogValues v;
        v.stages = stages;
        v.recycles = recycles;
        v.wastageTank = wastage;
        v.controlTank = control;
        v.wastageMethod = std::move(method);
        return v;
    };
    // The ditch's checks depend on the wastage method, so the texts are taken from the dialog rows
    // and not spelled out here.
    const std::string first = AllowableText(ditchItems, 5, 1), second = AllowableText(ditchItems, 5, 2);
    struct Case {
        bool ditch;
        StaticDialogValues v;
        MessageNumber expected;
    };
    // Limits are inclusive: 9 recycles on 3 stages and tank 12 of 12 pass. The recycle checks come
    // before those of the tanks, so 3 stages with 10 recycles and tank 4 report 32673. The ditch
    // accepts tanks 10 and 11 of 8 stages under the first method, but under the second refuses
    // wastage tank 10 with 32648 and control tank 9 with 32647.
    const Case cases[] = {
        {false, values(3, 10, 1, 1), 32673},
        {false, values(3, 9, 1, 1), 0},
        {false, values(9, 67, 1, 1), 32676},  // 81 allowed by the stages, 66 held by the array
        {false, values(12, 66, 12, 12), 0},
        {false, values(3, 0, 4, 1), 32666},
        {false, values(3, 0, 3, 4), 32665},
        {false, values(3, 10, 4, 4), 32673},  // the first failure is reported
        {true, values(8, 0, 10, 11, first), 0},
        {true, values(8, 0, 10, 1, second), 32648},
        {true, values(8, 0, 8, 9, second), 32647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ditch ? ditches.CheckDimensions(c.v, ditchItems) : tanks.CheckDimensions(c.v, tankItems),
                  c.expected)
            << c.v.stages << " stages, " << c.v.recycles << " recycles, " << c.v.wastageTank << "/" << c.v.controlTank;
}

TEST_F(AerationDialogTest, EditingRescalesTheStagesAndANewModelResetsTheRunData)
{
    ACTSLDGE tanks(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
    ACTSLDGERecord& u = tanks.Units().At(1);
    // Four equal shares of 0.25 add up to 1, which the rescaling below has to keep.
    u.NumberOfStages = 4;
    for (std::size_t i = 0; i < 4; ++i)
        u.Stages[i].FractionalVolumeOfStage = u.Stages[i].FractionOfFeedToStage = u.Stages[i].FractionOfRASToStage =
            0.25f;
    // Differs from the 3000 that a reset gives, so the checks below can tell whether the run data
    // were kept or reset.
    u.Operation.rows[0].MLSSSetPoint = 4500;

    // Volume and stages only: the run data stay; 4 stages to 2 rescale to 0.5 each.
    answers.push_back({[](DialogValues& v) {
        v[0] = DialogValue("Renamed");
        v[2] = DialogValue(1200.0);
        v[3] = DialogValue(2);
    }});
    // FlagTrue says that something was stored; an edit that stores nothing returns 0.
    EXPECT_EQ(tanks.EditStaticData(1, name), FlagTrue);
    EXPECT_EQ(titles.back(), "Edit activated sludge aeration tank");
    EXPECT_EQ(shownValues.back()[3].number(), 4);
    EXPECT_EQ(name, "Renamed");
    EXPECT_FLOAT_EQ(u.Volume, 1200);
    for (std::size_t i = 0; i < 2; ++i) {
        // The two stages left held 0.25 + 0.25 = 0.5 between them, and dividing each by that sum
        // gives 0.5.
        EXPECT_FLOAT_EQ(u.Stages[i].FractionalVolumeOfStage, 0.5f);
        EXPECT_FLOAT_EQ(u.Stages[i].FractionOfRASToStage, 0.5f);
    }
    EXPECT_FLOAT_EQ(u.Operation.rows[0].MLSSSetPoint, 4500);

    // 2 to 4: each new stage takes a quarter of the volume, the first two keep their
    // proportion of the rest; the feed stays where it went; the new ones get the tank's
    // stage settings.
    answers.push_back({[](DialogValues& v) { v[3] = DialogValue(4); }});
    EXPECT_EQ(tanks.EditStaticData(1, name), FlagTrue);
    // The two new stages take 2 x 1/4, leaving half of the volume for the old ones: 0.5 x 0.5 =
    // 0.25 each. The RAS fractions are not scaled, since an added stage starts without any flow.
    EXPECT_FLOAT_EQ(u.Stages[1].FractionalVolumeOfStage, 0.25f);
    EXPECT_FLOAT_EQ(u.Stages[2].FractionalVolumeOfStage, 0.25f);
    EXPECT_FLOAT_EQ(u.Stages[3].FractionalVolumeOfStage, 0.25f);
    EXPECT_FLOAT_EQ(u.Stages[1].FractionOfRASToStage, 0.5f);
    EXPECT_FLOAT_EQ(u.Stages[3].FractionOfFeedToStage, 0);
    // An added stage is controlled by its own DO, hence its own number and not a copy of another
    // stage's.
    EXPECT_EQ(u.Stages[3].DOControlStage, 4);
    EXPECT_FLOAT_EQ(u.Stages[3].IntegralTime, 0.25f);

    // A new model resets the run data, computed for the old number of stages.
    answers.push_back({[](DialogValues& v) {
        v[1] = DialogValue("asm 2d (alk)");  // the tank compares without regard to case
        v[3] = DialogValue(6);
    }});
    EXPECT_EQ(tanks.EditStaticData(1, name), FlagTrue);
    EXPECT_EQ(u.Model, 26);
    EXPECT_FLOAT_EQ(u.Operation.rows[0].MLSSSetPoint, 3000);
    // The reset runs first and gives each of the old 4 stages 1/4. Growing to 6 then scales these
    // by 4/6 to 1/6, and with two added stages of 1/6 the sum is 1 again.
    EXPECT_FLOAT_EQ(u.Stages[0].FractionalVolumeOfStage, 0.25f * 4 / 6) << "1 / the old 4 stages, of 4 in 6";
    EXPECT_FLOAT_EQ(u.Stages[5].FractionalVolumeOfStage, 1.0f / 6) << "an added stage's share";
    EXPECT_FLOAT_EQ(u.KineticParameters[83], 0.5f) << "element 84 of the alkalinity set";
    EXPECT_EQ(u.NumberOfStages, 6);

    // Everything of a kind in a stage that goes: the feed goes to stage 1, the volume is shared.
    for (std::size_t i = 0; i < 6; ++i) {
        // Going back to 4 stages drops the fifth and sixth, which hold all of the feed and all of
        // the volume. What remains sums to 0 and cannot be scaled up, so fixed shares are needed:
        // the whole feed to stage 1 and 1/4 of the volume to each stage.
        u.Stages[i].FractionOfFeedToStage = i == 5 ? 1.0f : 0.0f;
        u.Stages[i].FractionalVolumeOfStage = i >= 4 ? 0.5f : 0.0f;
    }
    answers.push_back({[](DialogValues& v) { v[3] = DialogValue(4); }});
    EXPECT_EQ(tanks.EditStaticData(1, name), FlagTrue);
    EXPECT_FLOAT_EQ(u.Stages[0].FractionOfFeedToStage, 1);
    EXPECT_FLOAT_EQ(u.Stages[3].FractionOfFeedToStage, 0);
    EXPECT_FLOAT_EQ(u.Stages[2].FractionalVolumeOfStage, 0.25f);

    // OK without changes, Cancel and a finished run store nothing.
    answers.push_back({{}, 2});
    EXPECT_EQ(tanks.EditStaticData(1, name), 0);
    answers.push_back({[](DialogValues& v) { v[2] = DialogValue(1.0); }, 0});
    // The volume of 1 was entered but cancelled, so the tank keeps its 1200.
    EXPECT_EQ(tanks.EditStaticData(1, name), 0);
    EXPECT_FLOAT_EQ(u.Volume, 1200);
    EXPECT_EQ(tanks.EditStaticData(42, name), 0) << "no unit, no dialog";
}

TEST_F(AerationDialogTest, TheDitchMatchesItsModelByTextAndLimitsItsStages)
{
    OXIDITCH ditches(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(ditches.NewUnit(Works, id, name, -1));
    OXIDITCHRecord& d = ditches.Units().At(1);
    // A flow that the reset is expected to clear, which makes the reset visible.
    d.Operation.rows[0].WastageFlow = 77;
    answers.push_back({[](DialogValues& v) {
        v[1] = DialogValue("IAWQ #3");
        v[3] = DialogValue(10);
        v[7] = DialogValue(150.0);
    }});
    EXPECT_EQ(ditches.EditStaticData(1, name), FlagTrue);
    EXPECT_EQ(titles.back(), "Edit oxidation ditch");
    // Both the number of stages and the tank number at index 5 are limited to 12 in the dialog.
    EXPECT_EQ(shownItems[3].UpperLimit, 12);
    EXPECT_EQ(shownItems[5].UpperLimit, 12);
    EXPECT_EQ(d.Model, 30);
    EXPECT_FLOAT_EQ(d.RecirculationFlow, 150);
    EXPECT_FLOAT_EQ(d.Operation.rows[0].WastageFlow, 0) << "a ditch's new model resets its run data";
    // The order is the reverse of the tank's: the 10 stages are stored before the run data are
    // reset, so the share is 1/10 at once and needs no rescaling.
    EXPECT_FLOAT_EQ(d.Stages[0].FractionalVolumeOfStage, 0.1f) << "after the new dimensions: 1 / 10";
    EXPECT_FLOAT_EQ(d.StageState.At(10, StartSlot).Comp[12], 3000) << "Comp13 of IAWQ #3";
    EXPECT_TRUE(state.codModelsInUse);

    answers.push_back({[](DialogValues& v) { v[1] = DialogValue("iawq #1"); }});
    // A text that matches no model is not an error here: the edit still returns FlagTrue.
    EXPECT_EQ(ditches.EditStaticData(1, name), FlagTrue);
    EXPECT_EQ(d.Model, 30) << "the ditch compares exactly and keeps its model";
}

TEST_F(AerationDialogTest, TheTwoFeedTankOffersItsOwnModelsAndVolumesShowInGallons)
{
    const bool us = true;
    services.usUnits = &us;
    ACTSLDGE2 twoFeed(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(twoFeed.NewUnit(Works, id, name, -1));
    // Stored in cubic metres whatever the display. 100 is shown as 26417.2 gallons, and the
    // 52834.41 entered below returns as 200.
    twoFeed.Units().At(1).Volume = 100;
    answers.push_back({[](DialogValues& v) {
        v[1] = DialogValue("IAWQ #2D");
        v[2] = DialogValue(52834.41);  // US gallons
    }});
    // Lowered after the unit is made, so the check at the end sees what the edit alone does to it.
    state.codModelsInUse = false;
    EXPECT_EQ(twoFeed.EditStaticData(1, name), FlagTrue);
    EXPECT_EQ(titles.back(), "Edit Activated sludge tank");
    // Only the models with a two-feed lane: the ASM2 models 20 to 23, which the
    // pre-run check refuses, are never offered; model 24 comes last.
    ASSERT_EQ(shownItems[1].NumberOfAllowableValues, 10);
    EXPECT_EQ(shownItems[1].AllowableValues[9].text(), "IAWQ #1");
    EXPECT_EQ(shownItems[1].AllowableValues[10].text(), "IAWQ #2D");
    // rfind with position 0 tests the start of the text. Any name beginning with "IAWQ #2" other
    // than "IAWQ #2D" would be one of the models that must not be offered.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(shownItems[1].AllowableValues[static_cast<std::size_t>(n)].text().rfind("IAWQ #2", 0) == 0 &&
                      shownItems[1].AllowableValues[static_cast<std::size_t>(n)].text() != "IAWQ #2D",
                  false)
            << n;
    EXPECT_NEAR(shownValues.back()[2].number(), 26417.2, 0.5) << "100 m3 in US gallons";
    const ACTSLDGE2Record& f = twoFeed.Units().At(1);
    EXPECT_EQ(f.Model, 24);
    // Just the model refusal 32741 is ruled out; the check may still answer something else about
    // this unit.
    EXPECT_EQ(twoFeed.CheckConnections() == 32741, false) << "what is offered passes the check";
    EXPECT_NEAR(f.Volume, 200, 0.01);
    EXPECT_FALSE(state.codModelsInUse) << "the two-feed tank leaves the flag alone";
    EXPECT_EQ(twoFeed.ModelName(24), "IAWQ #2D");
    // A number outside the tank's own models has no name, even where another kind of unit knows
    // that model.
    EXPECT_EQ(twoFeed.ModelName(11), "");
    EXPECT_EQ(twoFeed.ModelName(4), "");
}

}  // namespace
}  // namespace velda::frontend::testing
