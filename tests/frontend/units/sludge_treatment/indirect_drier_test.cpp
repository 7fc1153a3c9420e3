// The indirect sludge dryer: the slices a new unit registers, the operation
// slots in the order the engine's dryer reads them for oil and for steam, the
// heating medium through the calibration dialog and a saved run, the values set
// by number, the pre-run check and the operation grid in US units.

#include "frontend/units/sludge_treatment/sludge_tables_fixture.h"

#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "units/sludge_treatment/indirect_drier.h"

namespace velda::frontend::testing {
namespace {

// Each link maps to a stream of the same number with status 0, which makes the places of the links
// in the process record readable. The caller's arrays take the slices and must outlive the pass.
EnginePass PassOn(EngineArrays& arrays)
{
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    return pass;
}

// Packs the operation afresh for the given hour and returns a copy of the values that pack wrote.
// The two counts are cleared first, so repeated calls do not add up, and the copy ends at
// operation.count so that nothing beyond the slice gets into a comparison. The result is checked
// with EXPECT because an ASSERT cannot be used in a function that returns a value.
std::vector<double> Operation(IndirectDrier& module, EngineArrays& arrays, EnginePass& pass, double hours)
{
    arrays.processCount = 0;
    arrays.operation.count = 0;
    pass.simulatedHours = hours;
    EXPECT_EQ(module.PackOperation(pass), 0);
    return {arrays.operation.values.begin(), arrays.operation.values.begin() + arrays.operation.count};
}

// Collects the module's messages in ui.boxes. errors is built from ui and diagnostics, so their
// order of declaration matters.
class IndirectDrierTest : public SludgeTablesTest {
protected:
    void SetUp() override
    {
        SludgeTablesTest::SetUp();
        services.errors = &errors;
    }
    Diagnostics diagnostics{state};
    ScriptedUserInterface ui;
    bError errors{ui, diagnostics};
};

TEST_F(IndirectDrierTest, ANewUnitRegistersItsSlicesAndPacksTheOperationInTheEnginesOrder)
{
    IndirectDrier module(services);
    std::string name;
    const UnitId id = New(module, -1, &name);
    EXPECT_EQ(name, "Indirect sludge drier 1");
    IndirectDrierRecord& u = module.Units().At(1);
    u.LinkIDs = {11, 12, 13};
    EXPECT_EQ(module.CheckConnections(), 0);

    EngineArrays arrays;
    EnginePass pass = PassOn(arrays);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.parameters.values, (std::vector<double>{12, 200, 100, 1, 1}));
    // A new unit has 12 stages of 46 values each, 552 in all.
    EXPECT_EQ(arrays.states.count, 12 * 46);
    EXPECT_EQ(arrays.outputs.count, 1);
    const ProcessRecord& record = arrays.processTable[0];
    EXPECT_EQ(record.field(process_field::FirstInlet), 11);
    // This dryer has one inlet and two outlets, so the second inlet field stays 0 and the links 12
    // and 13 go to the outlets.
    EXPECT_EQ(record.field(process_field::FirstInlet + 1), 0) << "no gas inlet";
    EXPECT_EQ(record.field(process_field::FirstOutlet), 12);
    EXPECT_EQ(record.field(process_field::FirstOutlet + 1), 13);
    EXPECT_EQ(record.field(process_field::ModelCode), 3401);

    // Oil: medium 0, flow, oil inlet temperature, oil specific heat, dryer pressure, oil density.
    EXPECT_EQ(Operation(module, arrays, pass, 0), (std::vector<double>{0, 10, 400, 2, 1, 876}));
    // Later rows take over at their hours; with steam slot 4 is the steam pressure.
    IndirectDrierRow later;
    later.TimeIndex = 1;
    later.Hours = 24;
    later.Pressure = 1.5f;
    later.SteamPressure = 12;
    later.MassFlow = 50;
    u.operation.rows.push_back(later);
    // The medium belongs to the unit's calibration and not to a row, so changing it affects the
    // whole schedule, including the hours before the new row.
    u.calib.Medium = IndirectDrierSteam;
    // At 23.75 h the first row still holds. Slot 4 now shows its steam pressure of 10, where the
    // oil's specific heat of 2 stood before.
    EXPECT_EQ(Operation(module, arrays, pass, 23.75), (std::vector<double>{1, 10, 400, 10, 1, 876}));
    // From 24 h the second row gives the flow of 50, the steam pressure of 12 and the pressure of
    // 1.5. Its oil temperature was not set and stays at the default of 400.
    EXPECT_EQ(Operation(module, arrays, pass, 24), (std::vector<double>{1, 50, 400, 12, 1.5, 876}));

    // Set by number: 6 the steam pressure, 4 the flow, 5 the oil temperature of row 0 only.
    module.SetParameter(id, 1, 6, 8);
    module.SetParameter(id, 1, 4, 20);
    module.SetParameter(id, 1, 5, 350);
    EXPECT_FLOAT_EQ(u.operation.rows[0].SteamPressure, 8);
    EXPECT_FLOAT_EQ(u.operation.rows[0].MassFlow, 20);
    EXPECT_FLOAT_EQ(u.operation.rows[0].OilTemp, 350);
    EXPECT_FLOAT_EQ(u.operation.rows[1].SteamPressure, 12) << "later rows keep theirs";
    std::string text = "250";
    // The text form counts differently: number 5 is the calibration value U here, but the oil
    // temperature in SetParameter above.
    module.SetParameterText(id, 1, 5, text, false);
    EXPECT_FLOAT_EQ(u.calib.U, 250);

    u.LinkIDs[2] = 0;
    EXPECT_EQ(module.CheckConnections(), indirect_drier_message::Unconnected) << "no vapour link";
    // The vapour link is still missing at this point, yet registering answers with the model's
    // message.
    u.Model = 2;
    EXPECT_EQ(module.RegisterProcesses(pass), indirect_drier_message::UnknownModel);
}

TEST_F(IndirectDrierTest, ThePreRunCheckRefusesWhatTheEngineWouldDivideByForTheMediumInUse)
{
    IndirectDrier module(services);
    New(module);
    IndirectDrierRecord& u = module.Units().At(1);
    u.LinkIDs = {1, 2, 3};
    using C = IndirectDrierCalibration;
    // Each case names the member to zero, the medium in use and the answer expected. Cp and Rho
    // appear under both media because they are refused for oil and ignored for steam.
    const struct {
        float C::*member;
        std::int16_t medium;
        MessageNumber expected;
    } cases[] = {
        {&C::Sludge, IndirectDrierOil, indirect_drier_message::ZeroCalibration},
        {&C::Heat, IndirectDrierSteam, indirect_drier_message::ZeroCalibration},
        {&C::Cp, IndirectDrierOil, indirect_drier_message::ZeroCalibration},
        {&C::Rho, IndirectDrierOil, indirect_drier_message::ZeroCalibration},
        {&C::Cp, IndirectDrierSteam, 0},  // steam heats: the oil's properties are not used
        {&C::Rho, IndirectDrierSteam, 0},
    };
    for (const auto& c : cases) {
        u.calib = C{};
        // Has to follow the reset above, which puts the medium back to its default.
        u.calib.Medium = c.medium;
        // The member access binds before the pointer to member, so this reads as
        // (u.calib).*(c.member).
        u.calib.*c.member = 0;
        EXPECT_EQ(module.CheckConnections(), c.expected) << c.medium;
        if (c.expected != 0) {
            EXPECT_NE(module.CheckFindingPlace(c.expected).find(" is 0 "), std::string::npos);
        }
    }
}

TEST_F(IndirectDrierTest, SaturatedSteamChosenInTheDialogIsStoredWithTheRunAndTheGridShowsUsUnits)
{
    IndirectDrier module(services);
    const UnitId id = New(module);
    IndirectDrierRecord& u = module.Units().At(1);
    u.Stages = 2;
    u.LinkIDs = {1, 2, 3};
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 7u);
        EXPECT_EQ(v[4].text(), "Oil");
        // The medium is picked by its text; the module stores the matching number and clears the
        // default flag, which gets the row written with the run.
        v[4] = DialogValue(std::string("Saturated steam"));
    };
    EXPECT_EQ(module.EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(u.calib.Medium, IndirectDrierSteam);
    EXPECT_EQ(u.CalibUnitDefault, FlagFalse);

    us = true;
    editGrid = [](DialogTable& t) {
        ASSERT_EQ(t.size(), 11u);
        ASSERT_EQ(t[0].size(), 5u);
        EXPECT_NEAR(t[0][1].number(), 14.5, 0.05) << "1 bar in psi";
        EXPECT_NEAR(t[0][2].number(), 752, 1e-3) << "400 degrees C";
        EXPECT_NEAR(t[0][3].number(), 145.04, 0.05) << "10 bar";
        EXPECT_NEAR(t[0][4].number(), 22.046, 1e-3) << "10 kg/h in lb/h";
        // The columns are hours, pressure, oil temperature, steam pressure and mass flow. 29 psi
        // is 2 bar, 174 psi is 12 bar and 220.46 lb/h is 100 kg/h. The oil temperature is left
        // empty on purpose.
        t[1] = {DialogValue(24.0), DialogValue(29.0), DialogValue(), DialogValue(174.0), DialogValue(220.46)};
    };
    EXPECT_EQ(module.EditOperation(id), FlagTrue);
    // The grid offers 11 rows, but those left blank are not kept.
    ASSERT_EQ(u.operation.rows.size(), 2u);
    EXPECT_NEAR(u.operation.rows[1].Pressure, 2, 1e-3);
    // The empty cell is stored as a plain 0. Had it been converted as 0 degrees F, it would have
    // come out near -17.8.
    EXPECT_EQ(u.operation.rows[1].OilTemp, 0) << "an empty cell of a kept row";
    EXPECT_NEAR(u.operation.rows[1].SteamPressure, 12, 0.01);
    EXPECT_NEAR(u.operation.rows[1].MassFlow, 100, 0.01);
    us = false;

    SaveRun(module);
    EXPECT_EQ(Rows("IndirectDrierCalibUnit"), 1);
    // 2 stages, each with a start and an end row.
    EXPECT_EQ(Rows("IndirectDrierInitial", " AND IndirectDrierID = 1"), 4);
    auto back = ReopenRun<IndirectDrier>();
    const IndirectDrierRecord& r = back->Units().At(1);
    EXPECT_EQ(r.calib.Medium, IndirectDrierSteam);
    EXPECT_FLOAT_EQ(r.calib.Rho, 876);
    ASSERT_EQ(r.operation.rows.size(), 2u);
    EXPECT_NEAR(r.operation.rows[1].SteamPressure, 12, 0.01);
    EXPECT_NEAR(r.operation.rows[1].MassFlow, 100, 0.01);
    EngineArrays arrays;
    EnginePass pass = PassOn(arrays);
    // Registers and packs from the reopened module, so the medium is followed from the dialog
    // through the database to the engine's slot.
    ASSERT_EQ(back->RegisterProcesses(pass), 0);
    EXPECT_EQ(Operation(*back, arrays, pass, 0).front(), 1) << "steam packs 1 in slot 1";
}

}  // namespace
}  // namespace velda::frontend::testing
