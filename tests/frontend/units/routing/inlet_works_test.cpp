// The black box, the grit trap and the screen in the engine arrays, their
// coefficient grid and schedule grid, the values they take from outside and
// the channel depths that the screens answer.

#include "frontend/units/framework/stand_in_services.h"

#include "units/routing/black_box.h"
#include "units/routing/inlet_works.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

// Exercises the black box, grit trap and screen modules without a running engine: units are
// appended through Add, the modules register or pack them into plain engine arrays, and the tests
// read those arrays or the unit records back. Services that would reach the shell are lambdas that
// read the fixture's own fields, so a test can name a master, set a flow or look at the messages
// shown after the module has been built. Grid edits are played by lambdas that write into the
// table as a user would, and these are set before the module is constructed. Packing tests rewind
// the counters of the arrays between passes.
class InletWorksTest : public ::testing::Test {
protected:
    InletWorksTest() : pass(arrays)
    {
        services = StandInServices();
        // With follower left at 0, units numbered from 1 get 0 back and so have no master. A test
        // links two units by setting both fields, even after the module exists.
        services.masterOf = [this](ProcessTypeCode, UnitId unit) { return unit == follower ? master : UnitId{0}; };
        // The link number is itself the index into flows, so flows[2] belongs to link 2. A
        // negative entry or a link past the end gives an empty list, which stands for a link
        // without values.
        services.linkValues = [this](LinkId link) {
            return link < static_cast<LinkId>(flows.size()) && flows[static_cast<std::size_t>(link)] >= 0
                       ? std::vector<double>{flows[static_cast<std::size_t>(link)]}
                       : std::vector<double>();
        };
        // Records the number so that a test can compare the whole sequence of messages, and
        // answers 1 so that the caller carries on without a user.
        services.showMessage = [this](MessageNumber n) {
            shown.push_back(n);
            return 1;
        };
        // Streams are numbered 100 above their links, so a packed 101 proves that link 1 was
        // translated and not copied as it stood. The zero status reports success.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }

    // Appends a connected unit with its module's defaults and returns the stored record, not the
    // local one, so that changes reach the module. IDs follow the append order from 1. The tests
    // finish with one returned reference before adding the next unit, so nothing depends on
    // records staying in place as the list grows.
    template <class Module>
    auto& Add(Module& module, LinkId in, LinkId out)
    {
        // The record type is taken from the return type of At inside decltype, which is not
        // evaluated, so this works while the module still has no units.
        typename std::remove_reference_t<decltype(module.Units().At(1))> unit;
        unit.ID = static_cast<UnitId>(module.UnitCount() + 1);
        unit.Name = "Unit " + std::to_string(unit.ID);
        unit.Model = 1;
        unit.LinkIDs = {in, out};
        module.SetDefaults(unit);
        module.Units().Append(unit);
        return module.Units().At(module.UnitCount());
    }

    // Assigns into the existing arrays object instead of replacing it, so pass goes on working
    // with the same arrays after the reset.
    void ResetPass()
    {
        arrays = EngineArrays{};
        pass.simulatedHours = 0;
    }

    UnitId follower = 0;
    UnitId master = 0;
    // Ten links, 0 to 9, start at -1, meaning no flow is known for them.
    std::vector<double> flows = std::vector<double>(10, -1.0);
    std::vector<MessageNumber> shown;
    UnitServices services;
    // Must stay declared ahead of pass: members are built in declaration order, and pass is
    // constructed from these arrays.
    EngineArrays arrays;
    EnginePass pass;
};

TEST_F(InletWorksTest, NewBlackBoxesPassEveryDeterminandThroughAndTheSecondStartsTwoHundredAndTwentyOn)
{
    BLACKBOX box(services);
    Add(box, 1, 2);
    Add(box, 2, 3);
    ASSERT_EQ(box.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 2);
    const ProcessRecord& first = arrays.processTable[0];
    const ProcessRecord& second = arrays.processTable[1];
    EXPECT_EQ(first.field(process_field::ModelCode), 1201);
    EXPECT_EQ(first.field(process_field::FirstInlet), 101);
    EXPECT_EQ(first.field(process_field::FirstOutlet), 102);
    EXPECT_EQ(first.field(process_field::States), 0);
    EXPECT_EQ(first.field(process_field::Outputs), 0);
    // A box takes 44 determinands of five values, 5 * 44 = 220, so the second table starts 220
    // after the first and two boxes fill 440.
    EXPECT_EQ(second.field(process_field::Parameters), first.field(process_field::Parameters) + 220);
    ASSERT_EQ(arrays.parameters.count, 440);
    // The 88 rows are the 44 determinands of both boxes, so the second table is checked along with
    // the first.
    for (int d = 0; d < 88; ++d) {
        SCOPED_TRACE(d);
        const double* p = arrays.parameters.values.data() + 5 * d;
        EXPECT_EQ((std::vector<double>(p, p + 5)), (std::vector<double>{1, 0, 1, 0, 0}));
    }
    // Registration left the process count at 2. Packing is a pass of its own over the same
    // processes and starts again from 0.
    arrays.processCount = 0;
    EXPECT_EQ(box.PackOperation(pass), 0);
    EXPECT_EQ(arrays.operation.count, 0);
    EXPECT_EQ(box.CheckConnections(), 0);
    box.Units().At(2).LinkIDs[1] = 0;
    EXPECT_EQ(box.CheckConnections(), 12092);
    // A model the box does not have is reported by registration itself, with a message number in
    // place of 0. The arrays are emptied first so that the earlier registration has no part in it.
    box.Units().At(1).Model = 2;
    ResetPass();
    EXPECT_EQ(box.RegisterProcesses(pass), 32076);
}

TEST_F(InletWorksTest, BlackBoxNamesChooseTheCoefficientAndATextSetMakesTheTableTheUnitsOwn)
{
    BLACKBOX box(services);
    BLACKBOXRecord& unit = Add(box, 1, 2);
    ASSERT_EQ(unit.UsesDefaults, FlagTrue);
    std::string text = "2.5";
    // Determinands are numbered from 1, so 8 is Coefficients[7]. The coefficient name is matched
    // in either case, and a name that is none of them, such as X below, falls to A.
    box.SetNamedValue(unit.ID, 8, "b", 0, text, false);
    EXPECT_EQ(unit.Coefficients[7].B, 2.5f);
    text = "7";
    box.SetNamedValue(unit.ID, 8, "X", 0, text, false);
    EXPECT_EQ(unit.Coefficients[7].A, 7.0f);
    // Set from outside, the table is the unit's own and is written with the run.
    EXPECT_EQ(unit.UsesDefaults, FlagFalse);
    // A text that is not a number is refused: the coefficient keeps its value.
    text = "abc";
    box.SetParameterText(unit.ID, 8, 3, text, false);
    // A number followed by other characters is refused as a whole; the 4 is not taken from it.
    // Both refusals are counted below.
    text = "4x";
    box.SetParameterText(unit.ID, 8, 2, text, false);
    EXPECT_EQ(unit.Coefficients[7].C, 0.0f);
    EXPECT_EQ(unit.Coefficients[7].B, 2.5f);
    EXPECT_EQ(box.refusals.size(), 2u);
    // Outside the determinands, or past D, nothing changes.
    text = "9";
    box.SetParameterText(unit.ID, 45, 1, text, false);
    box.SetParameterText(unit.ID, 0, 1, text, false);
    box.SetParameterText(unit.ID, 8, 5, text, false);
    EXPECT_EQ(unit.Coefficients[7].A, 7.0f);
    // Coefficients can be set by name but not read back by name, even where the same name was
    // accepted for setting.
    EXPECT_EQ(box.GetNamedValue(unit.ID, 8, "A"), NotProvided);
    EXPECT_FALSE(box.Offers(UnitRole::CostParameters));
    EXPECT_FALSE(box.Offers(UnitRole::WriteResultsLine));
}

TEST_F(InletWorksTest, TheOutputCaptionsAreTheFortyFourDeterminandsAndTheGridMendsTheirSpacing)
{
    EXPECT_EQ(BLACKBOX::OutputCount(), 44);
    EXPECT_EQ(BLACKBOX::OutputName(1), "BOD of volatile fatty acids (mg/l)");
    EXPECT_EQ(BLACKBOX::OutputName(29), "Solublemetal (mg/l)");
    EXPECT_EQ(BLACKBOX::OutputName(44), "Soluble nondegradable org. P (mg/l)");
    EXPECT_EQ(BLACKBOX::OutputName(0), "");
    EXPECT_EQ(BLACKBOX::OutputName(45), "");
    EXPECT_EQ(BlackBoxGridCaption(10), "Soluble organic  nitrogen (mg/l)");
    EXPECT_EQ(BlackBoxGridCaption(29), "Soluble metal (mg/l)");
    EXPECT_EQ(BlackBoxGridCaption(8), "Ammonia (mg/l)");
    EXPECT_EQ(BlackBoxOutputNames().size(), 44u);
    // The list is indexed from 0 while OutputName counts from 1, so entry 36 is output 37.
    EXPECT_EQ(BlackBoxOutputNames()[36], "PHA in non-viableG-bacteria (mg/l)");
}

// Five columns, the correlation followed by A to D. The allowable values fill slots 1 to 3, and
// the slot number is what ends up in Model, so choosing Power stores 2.
DialogItems CorrelationItems()
{
    DialogItems items(5);
    items[0].NumberOfAllowableValues = 3;
    items[0].AllowableValues[1] = DialogValue(std::string("Linear"));
    items[0].AllowableValues[2] = DialogValue(std::string("Power"));
    items[0].AllowableValues[3] = DialogValue(std::string("Solids"));
    return items;
}

TEST_F(InletWorksTest, TheCoefficientGridTakesCorrelationsByNameAndRefusesACellThatIsNoNumber)
{
    services.readDialogItems = [](std::int16_t, std::int16_t number, DialogItems& items) {
        items = number == 40 ? CorrelationItems() : DialogItems(2);
        return true;
    };
    int shows = 0;
    // Plays the user over two showings of the grid. Returning 1 accepts the table; a third showing
    // would return 0 and also fail the count of two below.
    services.showGrid = [&shows](const std::string&, const DialogItems&, std::vector<std::string>& titles,
                                 DialogTable& table, std::int16_t, bool) -> std::int16_t {
        ++shows;
        EXPECT_EQ(titles.size(), 44u);
        EXPECT_EQ(titles[1], "Soluble BOD (mg/l)");
        if (shows == 1) {
            EXPECT_EQ(table[0][0].text(), "Linear");
            table[0][0] = DialogValue(std::string("power"));  // any case
            table[1][0] = DialogValue(std::string("Unknown"));
            table[2][2] = DialogValue(std::string("1.5"));
            table[3][4] = DialogValue(std::string("two"));  // refused: the grid comes back
            return 1;
        }
        // Only the refused cell is corrected here, so the checks on the other rows also prove that
        // the good entries of the first showing were not lost.
        if (shows == 2) {
            table[3][4] = DialogValue(2.0);
            return 1;
        }
        return 0;
    };
    BLACKBOX box(services);
    BLACKBOXRecord& unit = Add(box, 1, 2);
    const UnitId id = unit.ID;
    EXPECT_EQ(box.EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(shows, 2);
    // The record is looked up again by ID after the edit instead of relying on the reference taken
    // before it.
    const BLACKBOXRecord& edited = *box.Units().Find(id);
    EXPECT_EQ(edited.Coefficients[0].Model, 2);
    EXPECT_EQ(edited.Coefficients[1].Model, 1);  // not among the correlations: unchanged
    EXPECT_EQ(edited.Coefficients[2].B, 1.5f);
    EXPECT_EQ(edited.Coefficients[3].D, 2.0f);
    EXPECT_EQ(edited.UsesDefaults, FlagFalse);
    // Only the text in a number cell counts as a refusal. The unknown correlation name is passed
    // over without one.
    EXPECT_EQ(box.refusals.size(), 1u);
}

TEST_F(InletWorksTest, ALinkedBlackBoxRegistersItsMastersTableAndGivesItsOwnToIt)
{
    BLACKBOX box(services);
    BLACKBOXRecord& m = Add(box, 1, 2);
    m.Coefficients[4].A = 3;
    Add(box, 2, 3);
    master = 1;
    follower = 2;
    ASSERT_EQ(box.RegisterProcesses(pass), 0);
    // The follower's table starts at 220, determinand 5 is its row 4, and A is the second value of
    // a row: 220 + 20 + 1 = 241. The 3 found there was set on the master alone.
    EXPECT_EQ(arrays.parameters.values[220 + 5 * 4 + 1], 3.0);
    std::string text = "6";
    // The write goes the same way as the read: set on unit 2, the value lands in unit 1's record.
    box.SetParameterText(2, 5, 1, text, false);
    EXPECT_EQ(box.Units().At(1).Coefficients[4].A, 6.0f);
}

TEST_F(InletWorksTest, AGritTrapPacksTheRowInForceAndTakesItsGritBack)
{
    GritTrap grit(services);
    GritTrapRecord& unit = Add(grit, 1, 2);
    unit.Volume = 30;
    unit.operation.rows[0].Grit = 20;
    // A second row, index 1, starting at 12 hours with a grit of 40.
    unit.operation.rows.push_back({{1, 12}, 40});
    ASSERT_EQ(grit.RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 4801);
    EXPECT_EQ(arrays.parameters.values, (std::vector<double>{30}));
    EXPECT_EQ(arrays.outputs.count, 1);
    // The row in force is the last one whose hour has been reached, and the hour itself counts:
    // 11.75 still packs 20, while 12 already packs 40.
    for (const auto& [hours, packed] :
         std::vector<std::pair<double, double>>{{0, 20}, {11.75, 20}, {12, 40}, {20, 40}}) {
        SCOPED_TRACE(hours);
        // Both counters go back to 0 so that each pass handles the first process and writes its
        // value at index 0.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(grit.PackOperation(pass), 0);
        EXPECT_EQ(arrays.operation.values.at(0), packed);
    }
    // Unpacking reads from the output count onwards, so it is rewound to reach the value planted
    // at the start.
    arrays.outputs.count = 0;
    arrays.outputs.values = {1.75};
    ASSERT_EQ(grit.UnpackResults(pass), 0);
    EXPECT_EQ(grit.Units().At(1).GritProduced, 1.75f);
    EXPECT_EQ(InletWorksResultsLine(0.25, 1.75f), "0.25,1.75\r\n");
    EXPECT_EQ(grit.ModelName(1), "");
}

TEST_F(InletWorksTest, TheGritGridDropsAnOutOfOrderRowAloneAndGivesABlankGritFive)
{
    services.readDialogItems = [](std::int16_t, std::int16_t, DialogItems& items) {
        items = DialogItems(2);
        return true;
    };
    services.showGrid = [](const std::string&, const DialogItems&, std::vector<std::string>& titles, DialogTable& table,
                           std::int16_t, bool) -> std::int16_t {
        EXPECT_EQ(titles[0], "Initial");
        EXPECT_EQ(titles[1], "Change 1");
        auto row = [](double h, DialogValue g) { return DialogValues{DialogValue(h), std::move(g)}; };
        table[0] = row(0, DialogValue(10.0));
        table[1] = row(6, DialogValue(std::string()));
        // Earlier than the 6 hours of the row above, so this row is dropped with message 32200.
        // The next row is compared with the 6 that was kept, and 10 passes.
        table[2] = row(4, DialogValue(30.0));
        table[3] = row(10, DialogValue(40.0));
        table[4] = row(0, DialogValue(50.0));  // a later row at 0 hours is dropped without a message
        return 1;
    };
    GritTrap grit(services);
    GritTrapRecord& unit = Add(grit, 1, 2);
    const UnitId id = unit.ID;
    EXPECT_EQ(grit.EditOperation(id), FlagTrue);
    EXPECT_EQ(shown, (std::vector<MessageNumber>{32200}));
    const auto& rows = grit.Units().Find(id)->operation.rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Grit, 10.0f);
    EXPECT_EQ(rows[1].Hours, 6.0f);
    EXPECT_EQ(rows[1].Grit, 5.0f);
    EXPECT_EQ(rows[2].Hours, 10.0f);
    // Indexes are given to the rows that remain: the 10 hour row was fourth in the grid and
    // becomes index 2.
    EXPECT_EQ(rows[2].TimeIndex, 2);
}

TEST_F(InletWorksTest, AGritTrapOrScreenWithoutVolumeFailsItsCheckEvenWhenConnected)
{
    GritTrap grit(services);
    Add(grit, 1, 2).Volume = 0;
    EXPECT_EQ(grit.CheckConnections(), 12689);
    grit.Units().At(1).Volume = 5;
    EXPECT_EQ(grit.CheckConnections(), 0);
    grit.Units().At(1).LinkIDs[1] = 0;
    EXPECT_EQ(grit.CheckConnections(), 12690);
    Screening screen(services);
    Add(screen, 1, 2);
    // A new screen fails with both links set because its default spacing does not pass, and it
    // shares the number that the grit trap uses for its volume.
    EXPECT_EQ(screen.CheckConnections(), 12689);
    screen.Units().At(1).Spacing = 0.02f;
    EXPECT_EQ(screen.CheckConnections(), 0);
}

TEST_F(InletWorksTest, AScreenRegistersItsSpacingAndTheCurveOfItsMaster)
{
    Screening screen(services);
    ScreeningRecord& m = Add(screen, 1, 2);
    m.Spacing = 0.02f;
    m.ScreenRate = 1;
    ScreeningRecord& f = Add(screen, 2, 3);
    f.Spacing = 0.01f;
    f.ScreenRate = 0;
    master = 1;
    follower = 2;
    ASSERT_EQ(screen.RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable[1].field(process_field::ModelCode), 4901);
    // Four parameters a screen, so the follower's begin at index 4. Its spacing there is its own
    // 0.01, not the master's 0.02.
    ASSERT_EQ(arrays.parameters.values.size(), 8u);
    EXPECT_EQ(arrays.parameters.values[4], static_cast<double>(0.01f));
    EXPECT_EQ(arrays.parameters.values[5], 0.0);
    EXPECT_EQ(arrays.parameters.values[7], 1.0);  // the master's curve
    arrays.processCount = 0;
    EXPECT_EQ(screen.PackOperation(pass), 0);
    EXPECT_EQ(arrays.operation.count, 0);
}

TEST_F(InletWorksTest, TheChannelDepthsFollowEveryScreenInArrayOrder)
{
    Screening screen(services);
    Add(screen, 1, 2);
    Add(screen, 3, 4).Status = "BYPASS";
    flows[2] = 700;
    flows[4] = 350;
    // Values come back as text. An empty answer would make stod throw and so fail the test.
    auto depth = [&screen](UnitId id, const char* name) { return std::stod(screen.GetNamedValue(id, 0, name)); };
    // The depths belong to the shared channel, so both screens must give the same answer whichever
    // is asked.
    for (UnitId id : {UnitId{1}, UnitId{2}}) {
        EXPECT_NEAR(depth(id, "INLET-DEPTH"), 1.25, 1e-6);
        EXPECT_NEAR(depth(id, "outlet-depth"), 1.3, 1e-6);
    }
    // With the bypassed screen first, the online screen's head counts.
    std::swap(screen.Units().records()[0], screen.Units().records()[1]);
    // Only the order of the records has changed, not their IDs, links or flows, yet the inlet
    // depth goes from 1.25 to 1.5. Sorting the records would therefore change results.
    EXPECT_NEAR(depth(1, "INLET-DEPTH"), 1.5, 1e-6);
}

TEST_F(InletWorksTest, ScreenFactorsAndStatusesFromOutside)
{
    Screening screen(services);
    ScreeningRecord& unit = Add(screen, 1, 2);
    // Hands back the text after the call, because SetNamedValue may rewrite it in place with the
    // value that holds.
    auto set = [&screen](const char* name, std::string text) {
        screen.SetNamedValue(1, 0, name, 0, text, false);
        return text;
    };
    set("K-FACTOR-INLET", "foul");
    for (int i = 0; i < 3; ++i)
        set("k-factor-inlet", "THIRD-CLEAN");
    // A named condition is approached in steps, not set at once: after three calls the factor is
    // still about 0.0000011 above 1/700, and the fourth call lands on it exactly. A number, by
    // contrast, is taken at once, and an unknown word changes nothing.
    EXPECT_NEAR(unit.InletKFactor, 0.0014296547, 1e-10);
    set("K-FACTOR-INLET", "THIRD-CLEAN");
    EXPECT_EQ(unit.InletKFactor, 1.0f / 700.0f);
    set("K-FACTOR-INLET", "0.002");
    EXPECT_EQ(unit.InletKFactor, 0.002f);
    set("K-FACTOR-INLET", "dirty");
    EXPECT_EQ(unit.InletKFactor, 0.002f);
    set("K-FACTOR-OUTLET", "0.001");
    set("K-FACTOR-OUTLET", "high");
    EXPECT_EQ(unit.OutletKFactor, 0.001f);

    EXPECT_EQ(screen.GetNamedValue(1, 0, "STATUS"), "ONLINE");
    // An unknown status is not taken up, and the caller's text is overwritten with the status
    // still in force.
    EXPECT_EQ(set("STATUS", "open"), "ONLINE");
    EXPECT_EQ(screen.GetNamedValue(1, 0, "STATUS"), "ONLINE");
    EXPECT_EQ(screen.GetNamedValue(1, 0, "BYPASS-STATUS"), "CLOSED");
    set("STATUS", "bypass");
    EXPECT_EQ(screen.GetNamedValue(1, 0, "BYPASS-STATUS"), "OPEN");
    EXPECT_EQ(screen.GetNamedValue(1, 0, "SCREENINGS"), "");
}

}  // namespace
}  // namespace velda::frontend::testing
