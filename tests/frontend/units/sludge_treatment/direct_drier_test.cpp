// The direct sludge dryer: its stage count and what follows from it (stored
// rows and engine slices), the pressure in force, the pre-run check, the
// calibration defaults through a saved run, the grids in US units and the
// stage values by number.

#include "frontend/units/sludge_treatment/sludge_tables_fixture.h"

#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "units/sludge_treatment/direct_drier.h"

namespace velda::frontend::testing {
namespace {

// Gives the pass a link lookup that returns the link's own number as its stream number and reports
// no error. A link set to 13 therefore shows up as 13 in the process record, and a test can tell
// which link went to which inlet or outlet. The slices are written through the pass into the
// caller's arrays, so those must outlive it.
EnginePass PassOn(EngineArrays& arrays)
{
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    return pass;
}

// Gives each test a scripted user interface, so that message boxes collect in ui.boxes instead of
// waiting for a user. The members are built in the order they are declared, and errors is built
// from ui and diagnostics, so it has to stay below both.
class DirectDrierTest : public SludgeTablesTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it does to services can replace the pointer
        // assigned after it.
        SludgeTablesTest::SetUp();
        services.errors = &errors;
    }
    Diagnostics diagnostics{state};
    ScriptedUserInterface ui;
    bError errors{ui, diagnostics};
};

TEST_F(DirectDrierTest, MoreThanTwentyStagesAreRefusedAndAFewerStagesWriteFewerRowsAndSmallerSlices)
{
    state.editNewProcess = true;
    int shownTimes = 0;
    // Plays the user through two showings. The first enters 21, one above the limit, which must
    // raise a message and bring the dialog back still holding 21; the second enters 20, the
    // largest number accepted. A failing ASSERT in here leaves just this lambda, not the test.
    edit = [&shownTimes](DialogValues& v) {
        ASSERT_EQ(v.size(), 2u);
        ++shownTimes;
        if (shownTimes == 1) {
            EXPECT_DOUBLE_EQ(v[1].number(), 12) << "a new unit offers 12 stages";
            v[1] = DialogValue(21);
        } else {
            EXPECT_DOUBLE_EQ(v[1].number(), 21) << "the dialog comes back as entered";
            v[1] = DialogValue(20);
        }
    };
    DirectDrier module(services);
    std::string name;
    const UnitId id = New(module, -1, &name);
    EXPECT_EQ(shownTimes, 0) << "no dialog for a unit pasted or made by a caller";
    EXPECT_EQ(name, "Direct sludge drier 1");
    shownTimes = 0;
    UnitId second = 0;
    // NewUnit with these arguments does open the dialog, unlike the New helper above, so the two
    // showings and the single message box belong to this unit.
    ASSERT_TRUE(module.NewUnit(Works, second, name, 0));
    EXPECT_EQ(shownTimes, 2);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("1 to 20 stages"), std::string::npos) << ui.boxes[0].text;
    EXPECT_EQ(module.Units().At(2).Stages, 20);
    EXPECT_EQ(titles.front(), "New Direct sludge drier");

    // Edited from 12 to 4 stages: 8 initial rows and a state slice of 4 x 46 values.
    edit = [](DialogValues& v) { v[1] = DialogValue(4); };
    EXPECT_EQ(module.EditStaticData(id, name), FlagTrue);
    DirectDrierRecord& u = module.Units().At(1);
    ASSERT_EQ(u.Stages, 4);
    // The 20-stage unit has no links and would add its own values to the slices. Marked as
    // deleted, it drops out, and the counts below are those of unit 1 alone.
    module.Units().At(2).Deleted = FlagTrue;
    u.LinkIDs = {1, 2, 3, 4};
    SaveRun(module);
    // Each stage is stored twice, once for the start slot and once for the end slot: 4 stages x 2
    // = 8.
    EXPECT_EQ(Rows("DirectDrierInitial", " AND DirectDrierID = 1"), 8);
    EXPECT_EQ(Rows("DirectDrierCalibUnit"), 0) << "defaults write no calibration row";
    EngineArrays arrays;
    EnginePass pass = PassOn(arrays);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // A stage takes 45 component values and one gas temperature: 4 x 46 = 184.
    EXPECT_EQ(arrays.states.count, 184);
}

TEST_F(DirectDrierTest, TheEngineSlicesTakeTheStagesThenTheGasTemperaturesAndThePressureInForce)
{
    DirectDrier module(services);
    const UnitId id = New(module);
    DirectDrierRecord& u = module.Units().At(1);
    u.Stages = 3;
    u.LinkIDs = {11, 12, 13, 14};
    for (int stage = 1; stage <= 3; ++stage) {
        // Every stage gets its own numbers in its first component, its last component and its gas
        // temperature, so a value packed in the wrong place cannot pass for the right one. They
        // are whole numbers that a float holds exactly, which lets the doubles be compared
        // directly.
        DrierStageState& s = u.stages.At(stage, StartSlot);
        s.Comp[0] = 20.0f + static_cast<float>(stage);
        s.Comp[44] = 100.0f * static_cast<float>(stage);
        s.Temp = 300.0f + static_cast<float>(stage);
    }
    DirectDrierRow later;
    later.TimeIndex = 1;
    later.Hours = 24;
    later.Pressure = 1.5f;
    // The new unit already has a row at hour 0 with a pressure of 1, so this row becomes the
    // second of the schedule.
    u.operation.rows.push_back(later);
    EXPECT_EQ(module.CheckConnections(), 0);

    EngineArrays arrays;
    EnginePass pass = PassOn(arrays);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // 3 stages x 45 components = 135 values, then 3 gas temperatures, gives 138. The temperatures
    // therefore start at index 135.
    ASSERT_EQ(arrays.states.count, 138);
    const std::vector<double>& y = arrays.states.values;
    EXPECT_DOUBLE_EQ(y[0], 21);
    EXPECT_DOUBLE_EQ(y[44], 100);
    EXPECT_DOUBLE_EQ(y[45], 22) << "stage 2 follows stage 1's 45 values";
    EXPECT_DOUBLE_EQ(y[135], 301) << "then the gas temperatures of the stages";
    EXPECT_DOUBLE_EQ(y[137], 303);
    // The stage count comes first, and the last five are the default calibration in the order
    // Area, Sludge, Gas, CSA, d. The comparison is exact, so 0.3f has to stay a float literal: the
    // record holds a float, and widening it to double does not give the double 0.3.
    EXPECT_EQ(std::vector<double>(arrays.parameters.values.begin(), arrays.parameters.values.begin() + 7),
              (std::vector<double>{3, 0, 100, 1, 1, 0.5f, 0.3f}));
    const ProcessRecord& record = arrays.processTable[0];
    EXPECT_EQ(record.field(process_field::FirstInlet), 11);
    EXPECT_EQ(record.field(process_field::FirstInlet + 1), 12);
    EXPECT_EQ(record.field(process_field::FirstOutlet), 13);
    EXPECT_EQ(record.field(process_field::FirstOutlet + 1), 14);
    EXPECT_EQ(record.field(process_field::ModelCode), 3301);
    EXPECT_EQ(arrays.outputs.count, 1);

    // The times lie on both sides of the change at 24 h. At 23.75 h the first row still holds, at
    // exactly 24 h the second has taken over, and it stays in force after the last change.
    for (const auto& [hours, bar] : {std::pair{0.0, 1.0}, {23.75, 1.0}, {24.0, 1.5}, {30.0, 1.5}}) {
        // Both counts go back to zero before each pack, so that the pressure lands at index 0
        // again and the count of 1 belongs to this pack alone.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(module.PackOperation(pass), 0);
        ASSERT_EQ(arrays.operation.count, 1);
        EXPECT_DOUBLE_EQ(arrays.operation.values[0], bar) << hours << " h";
    }

    // A unit of another model stops the passes with its own message.
    u.Model = 2;
    EXPECT_EQ(module.RegisterProcesses(pass), direct_drier_message::UnknownModel);
    (void)id;
}

TEST_F(DirectDrierTest, ThePreRunCheckRefusesCalibrationValuesTheEngineWouldDivideBy)
{
    DirectDrier module(services);
    New(module);
    DirectDrierRecord& u = module.Units().At(1);
    u.LinkIDs = {1, 2, 3, 4};
    EXPECT_EQ(module.CheckConnections(), 0);
    // Pointers to members let one loop zero the four values in turn. Area is not among them.
    for (float DirectDrierCalibration::*member : {&DirectDrierCalibration::Sludge, &DirectDrierCalibration::Gas,
                                                  &DirectDrierCalibration::CSA, &DirectDrierCalibration::d}) {
        // Starting again from the defaults leaves one zero per round, so the refusal can be put
        // down to the member under test.
        u.calib = DirectDrierCalibration{};
        u.calib.*member = 0;
        EXPECT_EQ(module.CheckConnections(), direct_drier_message::ZeroCalibration);
        EXPECT_NE(module.CheckFindingPlace(direct_drier_message::ZeroCalibration).find(" is 0 "), std::string::npos);
    }
    // The last round leaves d at 0, which has to be undone before the missing link can be the one
    // fault the check finds.
    u.calib = DirectDrierCalibration{};
    u.LinkIDs[1] = 0;
    EXPECT_EQ(module.CheckConnections(), direct_drier_message::Unconnected) << "the gas inlet";
}

TEST_F(DirectDrierTest, ARunReadsBackItsScheduleStatesAndEditedCalibrationAndTheGridsShowUsUnits)
{
    DirectDrier module(services);
    const UnitId id = New(module);
    DirectDrierRecord& u = module.Units().At(1);
    u.Stages = 2;
    u.stages.At(1, StartSlot).Comp[0] = 20;
    // These two go into the end slot because GetParameter answers from the end state: number 2 of
    // stage 2 is their sum, 700 + 300 = 1000.
    u.stages.At(2, EndSlot).Comp[6] = 700;
    u.stages.At(2, EndSlot).Comp[7] = 300;
    EXPECT_EQ(module.GetParameter(id, 2, 2), ParameterValue(std::string("1000")));
    EXPECT_EQ(module.GetParameter(id, 1, 1), ParameterValue(std::string("0")));

    us = true;
    editGrid = [](DialogTable& t) {
        ASSERT_GE(t.size(), 2u);
        EXPECT_NEAR(t[0][0].number(), 68, 1e-4) << "20 degrees C";
        // Column 45 follows the 45 components and holds the gas temperature. 212 degrees F must be
        // stored as (212 - 32) / 1.8 = 100 degrees C in the start slot of stage 2.
        t[1][45] = DialogValue(212.0);
    };
    EXPECT_EQ(module.EditInitial(id), FlagTrue);
    EXPECT_EQ(rowTitles, (std::vector<std::string>{"Stage1", "Stage2"}));
    EXPECT_NEAR(u.stages.At(2, StartSlot).Temp, 100, 1e-4);
    editGrid = [](DialogTable& t) {
        ASSERT_EQ(t.size(), 11u);
        EXPECT_NEAR(t[0][1].number(), 14.5, 0.05) << "1 bar in psi";
        // 29 psi is 2 bar. Together with the untouched first row this makes the two rows expected
        // below, since the 12 h row is turned away.
        t[1] = {DialogValue(24.0), DialogValue(29.0)};
        t[2] = {DialogValue(12.0), DialogValue(30.0)};  // before the row above it: dropped
    };
    EXPECT_EQ(module.EditOperation(id), FlagTrue);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("consecutive"), std::string::npos) << "message 32200";
    ASSERT_EQ(u.operation.rows.size(), 2u);
    EXPECT_NEAR(u.operation.rows[1].Pressure, 2, 1e-3);
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 5u);
        // Index 2 is Gas in the order Area, Sludge, Gas, CSA, d; 35.3147 ft3 is 1 m3.
        v[2] = DialogValue(35.3147);  // ft3
    };
    EXPECT_EQ(module.EditCalibUnit(id), FlagTrue);
    EXPECT_NEAR(u.calib.Gas, 1, 1e-4);
    // Back to metric, so that the numbers set as text below are stored as they stand.
    us = false;
    std::string text = "2.5";
    module.SetParameterText(id, 1, 2, text, false);
    EXPECT_FLOAT_EQ(u.calib.Sludge, 2.5f);
    text = "3";
    module.SetParameterText(id, 1, 1, text, false);
    EXPECT_FLOAT_EQ(u.operation.rows[0].Pressure, 3) << "the pressure of the first row";

    SaveRun(module);
    auto back = ReopenRun<DirectDrier>();
    // Refers into the module that back owns, so back has to stay alive for as long as r is read.
    const DirectDrierRecord& r = back->Units().At(1);
    EXPECT_EQ(r.Stages, 2);
    ASSERT_EQ(r.operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(r.operation.rows[1].Hours, 24);
    EXPECT_FLOAT_EQ(r.stages.At(1, StartSlot).Comp[0], 20);
    EXPECT_NEAR(r.stages.At(2, StartSlot).Temp, 100, 1e-4);
    // Editing the calibration cleared this flag, and that is why the save wrote a calibration row
    // that can be read back.
    EXPECT_EQ(r.CalibUnitDefault, FlagFalse);
    EXPECT_FLOAT_EQ(r.calib.Sludge, 2.5f);
    EXPECT_FLOAT_EQ(r.calib.Area, 100);

    // A unit whose calibration was never edited reads back with the defaults.
    {
        // The transaction has its own block, so it is committed and gone before the next module
        // reads the database.
        SQLite::Transaction transaction(*db);
        db->exec("DELETE FROM DirectDrierCalibUnit");
        transaction.commit();
    }
    auto defaults = ReopenRun<DirectDrier>();
    const DirectDrierCalibration& c = defaults->Units().At(1).calib;
    EXPECT_EQ(defaults->Units().At(1).CalibUnitDefault, FlagTrue);
    // The edited 2.5 for Sludge must be gone: without a row the unit falls back to its defaults
    // instead of keeping anything from the earlier save.
    EXPECT_EQ(std::vector<float>({c.Area, c.Sludge, c.Gas, c.CSA, c.d}), std::vector<float>({100, 1, 1, 0.5f, 0.3f}));
}

// A run holding more operation rows than a unit keeps (11) fails the read with the
// module's message instead of losing the later rows unseen; the unit keeps its reset row.
TEST_F(DirectDrierTest, MoreThanElevenOperationRowsAreRefusedWithTheReadMessage)
{
    DirectDrier module(services);
    New(module);
    module.Units().At(1).LinkIDs = {1, 2, 3, 4};
    SaveRun(module);
    // Takes the limit from both sides: 11 rows still fit, 12 are one too many.
    for (const int rows : {11, 12}) {
        {
            SQLite::Transaction transaction(*db);
            // Clears the row SaveRun wrote, and in the second round the 11 rows of the first, so
            // that the table holds exactly the number under test.
            db->exec("DELETE FROM DirectDrierOperation");
            for (int i = 0; i < rows; ++i)
                db->exec("INSERT INTO DirectDrierOperation VALUES (" + std::to_string(Works) + ", " +
                         std::to_string(TheRun) + ", 1, " + std::to_string(i) + ", " + std::to_string(i * 2) +
                         ", 1.25)");
            transaction.commit();
        }
        DirectDrier reopened(services);
        ASSERT_EQ(reopened.ReadUnits(Works), 0);
        // The reset gives the unit its default row before the read, and that row is what must be
        // left when the read fails.
        ASSERT_EQ(reopened.ResetRunData(), 0);
        const MessageNumber read = reopened.ReadOperationTables(Works, TheRun);
        const auto& schedule = reopened.Units().At(1).operation.rows;
        if (rows == 11) {
            EXPECT_EQ(read, 0);
            EXPECT_EQ(schedule.size(), 11u);
        } else {
            EXPECT_EQ(read, direct_drier_message::ReadRunData);
            ASSERT_EQ(schedule.size(), 1u) << "the reset row";
            // The inserted rows all carry 1.25, so a pressure of 1 shows that none of them got
            // into the schedule.
            EXPECT_FLOAT_EQ(schedule[0].Pressure, 1);
        }
    }
}

}  // namespace
}  // namespace velda::frontend::testing
