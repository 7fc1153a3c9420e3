// The incinerator: its two parameters and 20 operation values with the fuel
// twelfth, the row in force, the fuel composition check, values set by number
// that the run then stores, and the six links of the pre-run check.

#include "frontend/units/sludge_treatment/sludge_tables_fixture.h"

#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "units/sludge_treatment/incinerator.h"

namespace velda::frontend::testing {
namespace {

// The stream number of a link is the link's own number, with status 0, so links 1 to 6 can be
// followed into the inlets and outlets of the process record.
EnginePass PassOn(EngineArrays& arrays)
{
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    return pass;
}

// Besides the error handler this fixture hands the scripted interface itself to services. Both end
// in the same ui, so ui.boxes collects a box whichever way the module raises it.
class IncineratorTest : public SludgeTablesTest {
protected:
    void SetUp() override
    {
        SludgeTablesTest::SetUp();
        services.errors = &errors;
        services.ui = &ui;
    }
    Diagnostics diagnostics{state};
    ScriptedUserInterface ui;
    bError errors{ui, diagnostics};
};

TEST_F(IncineratorTest, TheSlicesTakeTwoParametersAndTwentyOperationValuesOfTheRowInForce)
{
    Incinerator module(services);
    std::string name;
    const UnitId id = New(module, -1, &name);
    EXPECT_EQ(name, "Sludge incinerator 1");
    IncineratorRecord& u = module.Units().At(1);
    EXPECT_EQ(module.CheckConnections(), incinerator_message::Unconnected);
    u.LinkIDs = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(module.CheckConnections(), 0);
    // Adds rows at 5 h and 10 h behind the default row, with time indexes 1 and 2 taken from the
    // size of the schedule. Fuel flow, fuel temperature and ambient temperature all follow from
    // the hour: 50, 25 and 5 for the first, 100, 30 and 10 for the second.
    for (float hours : {5.0f, 10.0f}) {
        IncineratorRow row;
        row.TimeIndex = static_cast<std::int16_t>(u.operation.rows.size());
        row.Hours = hours;
        row.FuelFlow = hours * 10;
        row.FuelTemp = 20 + hours;
        row.AmbientTemp = hours;
        u.operation.rows.push_back(row);
    }
    // Methane chosen in the process dialog: the fuel is packed twelfth as 2.
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 15u);
        EXPECT_EQ(v[7].text(), "None");
        // The fuel is a choice shown by its text, so the script answers with the text, and the
        // module turns it into the number it stores.
        v[7] = DialogValue(std::string("Methane"));
    };
    EXPECT_EQ(module.EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(u.process.Fuel, IncineratorMethane);

    EngineArrays arrays;
    EnginePass pass = PassOn(arrays);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // Compares the whole vector, so a third parameter would fail here too.
    EXPECT_EQ(arrays.parameters.values, (std::vector<double>{2, 100}));
    EXPECT_EQ(arrays.states.count, 0);
    EXPECT_EQ(arrays.outputs.count, 0);
    const ProcessRecord& record = arrays.processTable[0];
    // The first three links are the inlets and the last three the outlets, each group in link
    // order.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(record.field(process_field::FirstInlet + i), 1 + i);
        EXPECT_EQ(record.field(process_field::FirstOutlet + i), 4 + i);
    }
    EXPECT_EQ(record.field(process_field::ModelCode), 3501);
    arrays.processCount = 0;
    // 7 h lies between the two added rows, so the 5 h row must be the one packed.
    pass.simulatedHours = 7;
    ASSERT_EQ(module.PackOperation(pass), 0);
    ASSERT_EQ(arrays.operation.count, 20);
    const std::vector<double> o(arrays.operation.values.begin(), arrays.operation.values.begin() + 20);
    EXPECT_EQ(o[0], 50) << "the 5 h row's fuel flow at 7 h";
    EXPECT_EQ(o[11], 2) << "methane";
    EXPECT_EQ(o[12], 25);
    EXPECT_EQ(o[14], 5);
    EXPECT_EQ(o[10], 0);
    // The slice holds floats widened to double. Casting back lets the value be compared at the
    // precision in which it was stored.
    EXPECT_FLOAT_EQ(static_cast<float>(o[6]), 42750);
    EXPECT_FLOAT_EQ(static_cast<float>(o[15]), 1.3272f) << "ash specific heat";
    EXPECT_EQ(o[18], 60);
    EXPECT_EQ(o[19], 100);
}

TEST_F(IncineratorTest, TheFuelMustTotalAHundredPerCentWithinTheRoundingOfItsShares)
{
    // The shares add up to 100, 100, 99.9 and 100.01. The second shows that rounding in the sum is
    // tolerated, the last that the tolerance is smaller than 0.01.
    const struct {
        std::vector<float> shares;
        bool passes;
    } cases[] = {
        {{86.2f, 12.4f, 0, 0, 1.4f}, true},
        {{33.3f, 33.3f, 33.4f, 0, 0}, true},  // a sum that singles do not hold exactly
        {{86.2f, 12.4f, 0, 0, 1.3f}, false},  // 99.9
        {{50, 50, 0, 0, 0.01f}, false},
    };
    for (const auto& c : cases) {
        DialogValues v(c.shares.size());
        for (std::size_t i = 0; i < c.shares.size(); ++i)
            v[i] = DialogValue(static_cast<double>(c.shares[i]));
        // An empty text means that there is no problem; otherwise the text is the message to show.
        EXPECT_EQ(FuelCompositionProblem(v).empty(), c.passes) << c.shares[4];
    }
    Incinerator module(services);
    const UnitId id = New(module);
    int shown = 0;
    // The first answer leaves the total short: the shares not touched come to 12.4, so 80 + 12.4 +
    // 1.3 = 93.7 is refused. The second corrects just the first share, and 86.3 + 12.4 + 1.3 = 100
    // passes.
    edit = [&shown](DialogValues& v) {
        ++shown;
        if (shown == 1) {
            v[4] = DialogValue(1.3f);
            v[0] = DialogValue(80.0f);
        } else {
            EXPECT_FLOAT_EQ(static_cast<float>(v[0].number()), 80) << "the dialog comes back as entered";
            v[0] = DialogValue(86.3f);
        }
    };
    EXPECT_EQ(module.EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Incinerator Run Data");
    EXPECT_EQ(ui.boxes[0].text, "The fuel composition must total 100%");
    EXPECT_EQ(ui.boxes[0].buttons, box_style::Ok);
    EXPECT_FLOAT_EQ(module.Units().At(1).process.C, 86.3f);
    // Entered in the refused round and not typed again, so it shows that the second showing
    // started from the entries and not from the unit's stored values.
    EXPECT_FLOAT_EQ(module.Units().At(1).process.S, 1.3f);
}

TEST_F(IncineratorTest, ProcessValuesSetByNumberAreTheUnitsOwnAndStoredWithTheRun)
{
    Incinerator module(services);
    const UnitId id = New(module);
    IncineratorRecord& u = module.Units().At(1);
    u.LinkIDs = {1, 2, 3, 4, 5, 6};
    // This first save, with nothing edited, is the comparison for the second one below: the
    // schedule is stored but neither calibration block is.
    SaveRun(module);
    EXPECT_EQ(Rows("IncineratorOperation"), 1);
    EXPECT_EQ(Rows("IncineratorCalibUnit"), 0) << "defaults write no row";
    EXPECT_EQ(Rows("IncineratorCalibSwg"), 0);

    us = true;
    std::string text = "1076.391";  // ft2
    // In US units the text is taken as ft2: 1076.391 / 10.76391 = 100 m2.
    module.SetParameterText(id, 1, 9, text, false);
    EXPECT_NEAR(u.process.ACool, 100, 1e-3);
    // SetParameter has a numbering of its own: its number 3 is the same cooling area that
    // SetParameterText calls 9.
    module.SetParameter(id, 1, 3, 2152.782f);
    EXPECT_NEAR(u.process.ACool, 200, 1e-3) << "ft2 to m2";
    us = false;
    text = "3.5";
    module.SetParameterText(id, 1, 6, text, false);
    EXPECT_FLOAT_EQ(u.process.IncinU, 3.5f);
    EXPECT_EQ(u.CalibUnitDefault, FlagFalse);
    // Both flags go down, although the values set all belong to the process block.
    EXPECT_EQ(u.CalibSwgDefault, FlagFalse);
    SaveRun(module);
    // The same run saved again now gets its calibration row, because the flag is no longer at its
    // default.
    EXPECT_EQ(Rows("IncineratorCalibUnit"), 1);
    auto back = ReopenRun<Incinerator>();
    EXPECT_NEAR(back->Units().At(1).process.ACool, 200, 1e-3);
    EXPECT_FLOAT_EQ(back->Units().At(1).process.IncinU, 3.5f);
    EXPECT_FLOAT_EQ(back->Units().At(1).sewage.AshCp, 1.3272f);
}

}  // namespace
}  // namespace velda::frontend::testing
