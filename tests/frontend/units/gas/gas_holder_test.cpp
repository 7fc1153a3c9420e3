// The gas holder: its defaults and copies, the gas enthalpy of its states, the
// initial-state and calibration dialogs, the schedule, the start pressure of
// its stored states, the reading of its run tables and its engine passes.

#include "frontend/units/gas/gas_fixture.h"

#include "units/gas/gas_enthalpy.h"

#include <cmath>

namespace velda::frontend::testing {
namespace {

TEST(GasEnthalpy, MatchesTheHeatCapacityTablesAndWeighsByMass)
{
    // The fractions follow the temperature with carbon dioxide first and methane second, the
    // reverse of the initial data dialog, which shows methane first.
    EXPECT_NEAR(GasEnthalpy(25, 0, 1, 0, 0, 0, 0), 54460, 5) << "pure methane";
    EXPECT_NEAR(GasEnthalpy(25, 1, 0, 0, 0, 0, 0), 20794, 5) << "pure carbon dioxide";
    EXPECT_EQ(GasEnthalpy(0, 0.4f, 0.6f, 0, 0, 0, 0), 0.0f) << "a dry gas at 0 degrees C";
    for (int component = 1; component <= 6; ++component)
        EXPECT_EQ(VaporEnthalpy(0, component), 0.0) << component;
    // Water at 0 degrees C carries only its latent heat, by its mass fraction.
    EXPECT_NEAR(GasEnthalpy(0, 0, 0.5f, 0, 0.5f, 0, 0), 2513000.0 * 18 / 34, 1);
    // The fractions need not add to 1. The second set sums to 1.09 and the first to 2.18, and
    // dividing by the total mass cancels the factor.
    EXPECT_FLOAT_EQ(GasEnthalpy(35, 0.8f, 1.2f, 0.02f, 0.1f, 0.04f, 0.02f),
                    GasEnthalpy(35, 0.4f, 0.6f, 0.01f, 0.05f, 0.02f, 0.01f))
        << "doubling all six fractions changes nothing";
    // Mole fractions are turned into masses: 0.4 x 44 = 17.6 of carbon dioxide and 0.6 x 16 = 9.6
    // of methane, 27.2 in all. Weighing by mole fraction instead would give another value.
    const double mixture =
        (17.6 * VaporEnthalpy(40, gas_component::CarbonDioxide) + 9.6 * VaporEnthalpy(40, gas_component::Methane)) /
        27.2;
    EXPECT_NEAR(GasEnthalpy(40, 0.4f, 0.6f, 0, 0, 0, 0), mixture, 0.01);
    EXPECT_EQ(GasEnthalpy(30, 0, 0, 0, 0, 0, 0), 0.0f) << "no gas has no enthalpy, and no division by zero";
    // Components run from 1 to 6, so 7 is the first number past the end.
    EXPECT_THROW(VaporEnthalpy(20, 7), std::out_of_range);
}

TEST_F(GasTest, TheFirstHolderFromThePaletteHasTheDefaultsAndAPasteStartsUnconnected)
{
    std::string name;
    const UnitId id = New(train->holder, &name);
    EXPECT_EQ(name, "Gas Holder 1");
    GasHolderRecord& u = *train->holder.Units().Find(id);
    EXPECT_EQ(u.Model, 1);
    // A hard check, because the next line takes a reference to the first row.
    ASSERT_EQ(u.operation.rows.size(), 1u);
    const GasHolderOperationRow& row = u.operation.rows[0];
    EXPECT_EQ(row.Hours, 0);
    EXPECT_EQ(row.AirTemperature, 15);
    EXPECT_FLOAT_EQ(row.OperatingPressure, 1.013f);
    EXPECT_EQ(row.UValue, 2);
    for (int slot : {StartSlot, EndSlot}) {
        const GasHolderState& s = u.state[static_cast<std::size_t>(slot)];
        EXPECT_EQ(s.TankVolume, 1000);
        EXPECT_EQ(s.Temperature, 15);
        EXPECT_FLOAT_EQ(s.CO2, 0.4f);
        EXPECT_FLOAT_EQ(s.CH4, 0.6f);
        // The ideal gas law at the default pressure: 27.2 kg/kmol x 1000 m3 / 22.414 m3/kmol,
        // cooled from 273.15 K to 288.15 K in the density's ratio, gives about 1150.4 kg. The mass
        // is derived from volume and temperature, so it has to follow when either default changes.
        EXPECT_NEAR(s.GasMass, 27.2 * 1000 / 22.414 * 273.15 / 288.15, 0.01);
    }
    EXPECT_EQ(u.MaxVolume, 5000);
    EXPECT_EQ(u.MinVolume, 500);
    EXPECT_EQ(u.Diameter, 10);
    EXPECT_EQ(u.CalibUnitDefault, FlagTrue);

    train->holder.SetLinks(id, std::array<LinkId, 4>{1, 2, 3, 4});
    const UnitId copy = New(train->holder, &name, id);
    EXPECT_EQ(name, "GasHolder tank 2");
    // The source has links 1 to 4; a copy that kept them would claim the same streams as its
    // source.
    EXPECT_EQ(train->holder.Units().Find(copy)->LinkIDs, (std::array<LinkId, 4>{0, 0, 0, 0}));
    EXPECT_EQ(train->holder.Units().Find(copy)->MaxVolume, 5000);
}

TEST_F(GasTest, TheInitialDialogShowsTheStoredVolumeAndRefusesFractionsThatDoNotAddToOne)
{
    const UnitId id = New(train->holder);
    GasHolderRecord& u = *train->holder.Units().Find(id);
    u.state[StartSlot].TankVolume = 1234;
    // Items: volume, temperature, CH4, CO2, H2, H2O, O2, N2.
    edits.push_back([](DialogValues& v) {
        // 0.5 + 0.4 = 0.9, so the first answer is refused and the dialog shown again. The second
        // edit changes only methane, and 0.6 + 0.4 passes because the 0.4 entered before was kept.
        v[2] = DialogValue(0.5);
        v[3] = DialogValue(0.4);
    });
    edits.push_back([](DialogValues& v) {
        EXPECT_EQ(v[2].number(), 0.5) << "the dialog comes back as entered";
        v[2] = DialogValue(0.6);
    });
    EXPECT_EQ(train->holder.EditInitial(id), FlagTrue);
    ASSERT_EQ(shown.size(), 2u);
    // The volume differs from both the default 1000 and the maximum 5000, so the check tells which
    // of them the dialog reads.
    EXPECT_EQ(shown[0][0].number(), 1234) << "the stored start volume, not the maximum";
    EXPECT_EQ(titles[0], "GasHolder tank initial data");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Gas mol fractions must add to 1.0");
    EXPECT_FLOAT_EQ(u.state[StartSlot].CH4, 0.6f);
    EXPECT_FLOAT_EQ(u.state[StartSlot].CO2, 0.4f);
    EXPECT_EQ(u.state[StartSlot].TankVolume, 1234);
}

TEST_F(GasTest, TheCalibrationDialogRefusesAMinimumAboveTheMaximumAndKeepsTheStartVolume)
{
    const UnitId id = New(train->holder);
    GasHolderRecord& u = *train->holder.Units().Find(id);
    // Items: diameter, maximum, minimum volume.
    edits.push_back([](DialogValues& v) { v[2] = DialogValue(6000.0); });
    // The limit itself is allowed: 6000 is above the maximum of 5000 and refused, 5000 equals it
    // and is taken.
    edits.push_back([](DialogValues& v) { v[2] = DialogValue(5000.0); });
    EXPECT_EQ(train->holder.EditCalibUnit(id), FlagTrue);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Minimum volume should not exceed maximum volume!");
    EXPECT_EQ(u.MinVolume, 5000);
    EXPECT_EQ(u.MaxVolume, 5000);
    // An accepted edit clears the flag; a holder whose flag is still set gets no size row when the
    // works is saved.
    EXPECT_EQ(u.CalibUnitDefault, FlagFalse);
    // The start volume is left alone even though 1000 now lies below the new minimum of 5000.
    EXPECT_EQ(u.state[StartSlot].TankVolume, 1000) << "the holder does not start full";
}

TEST_F(GasTest, TheHolderScheduleKeepsRisingTimesAndShiftsToALaterStart)
{
    const UnitId id = New(train->holder);
    GasHolderRecord& u = *train->holder.Units().Find(id);
    editGrid = [](DialogTable& t) {
        // The 5 after 10 breaks the rising order: that row is dropped with message 32200, and 0,
        // 10 and 20 remain.
        const float hours[] = {0, 10, 5, 20};
        for (std::size_t r = 0; r < 4; ++r) {
            t[r][0] = DialogValue(hours[r]);
            t[r][1] = DialogValue(1.5f);
        }
    };
    EXPECT_EQ(train->holder.EditOperation(id), FlagTrue);
    // One row for the start and twelve for changes, the most a schedule can hold.
    EXPECT_EQ(rowTitles.size(), 13u);
    EXPECT_EQ(rowTitles[12], "Change 12");
    EXPECT_EQ(messages, std::vector<MessageNumber>{32200});
    ASSERT_EQ(u.operation.rows.size(), 3u);
    EXPECT_EQ(u.operation.rows[1].Hours, 10);
    EXPECT_EQ(u.operation.rows[2].Hours, 20);
    // The time index is numbered anew after the drop: the 20 h row stood fourth in the grid and is
    // now third, counted from 0.
    EXPECT_EQ(u.operation.rows[2].TimeIndex, 2);
    EXPECT_EQ(u.operation.rows[0].AirTemperature, 15) << "the grid does not edit the air temperature";

    // The row in force at 12 h is the 10 h row, at exactly 20 h the 20 h row.
    u.operation.rows[1].OperatingPressure = 1.2f;
    u.operation.rows[2].OperatingPressure = 1.3f;
    u.LinkIDs = {1, 2, 3, 4};
    for (auto [at, pressure] : {std::pair{12.0, 1.2f}, std::pair{20.0, 1.3f}}) {
        // New arrays for each time, so that the values of this pass start at index 0.
        EngineArrays arrays;
        ASSERT_EQ(Packed(train->holder, arrays, at), 0);
        // Only the row in force is packed, as five values with the pressure first, and not the
        // whole schedule.
        ASSERT_EQ(arrays.operation.count, 5);
        EXPECT_FLOAT_EQ(static_cast<float>(arrays.operation.values[0]), pressure) << at;
    }

    // At 12 h the 10 h row is in force, so it becomes the row at 0 and the older one goes. The 20
    // h row moves to 20 - 12 = 8 h.
    ASSERT_EQ(train->holder.ShiftOperationData(12), 0);
    ASSERT_EQ(u.operation.rows.size(), 2u);
    EXPECT_EQ(u.operation.rows[0].Hours, 0);
    EXPECT_FLOAT_EQ(u.operation.rows[0].OperatingPressure, 1.2f) << "the former 10 h row";
    EXPECT_EQ(u.operation.rows[1].Hours, 8);
}

TEST_F(GasTest, StoredStatesTakeTheMassOfTheScheduledStartPressure)
{
    const UnitId id = New(train->holder);
    train->holder.SetLinks(id, std::array<LinkId, 4>{1, 2, 3, 4});
    SaveRun();
    EXPECT_EQ(Rows("GasHolderInitial"), 2);
    EXPECT_EQ(Rows("GasHolderCalibUnit"), 0) << "sizes never edited are not written";
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 880"), 1);
    // The mass at the saved pressure of 1.013 bar, taken as the reference for the doubled pressure
    // below.
    const float atStandard = Reopen()->holder.Units().Find(id)->state[StartSlot].GasMass;
    // 2.026 is twice 1.013. At the same volume and temperature the mass doubles, which shows that
    // reading a run works the mass out from the first schedule row.
    Exec("UPDATE GasHolderOperation SET OperatingPressure = 2.026");
    auto reopened = Reopen();
    const GasHolderRecord& u = *reopened->holder.Units().Find(id);
    EXPECT_NEAR(u.state[StartSlot].GasMass, 2 * atStandard, 1e-3);
    EXPECT_NEAR(u.state[EndSlot].GasMass, 2 * atStandard, 1e-3);
    // No size row was stored, so the sizes still count as defaults after reading.
    EXPECT_EQ(u.CalibUnitDefault, FlagTrue);
    EXPECT_GT(u.state[StartSlot].SpecificEnthalpy, 0.0f);
}

TEST_F(GasTest, ARunWithoutScheduleRowsKeepsTheResetRowAndMoreRowsThanTheHolderKeepsAreRefused)
{
    const UnitId id = New(train->holder);
    SaveRun();
    Exec("DELETE FROM GasHolderOperation");
    auto reopened = Reopen();
    ASSERT_EQ(reopened->holder.Units().Find(id)->operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(reopened->holder.Units().Find(id)->operation.rows[0].OperatingPressure, 1.013f);

    // Fourteen rows are one more than the start and twelve changes. Their hours rise from 0 to 65,
    // so only their number can be the reason for the refusal.
    for (int i = 0; i < 14; ++i)
        Exec("INSERT INTO GasHolderOperation (WorksID, RunID, BalanceTankID, TimeIndex, Hours, OperatingPressure) "
             "VALUES (3, 2, " +
             std::to_string(id) + ", " + std::to_string(i) + ", " + std::to_string(i * 5) + ", 1)");
    // The steps are made by hand because Reopen expects every read to succeed, and this one has to
    // fail.
    GasTrain again(services);
    ASSERT_EQ(again.holder.ReadUnits(Works), 0);
    ASSERT_EQ(again.holder.ResetRunData(), 0);
    EXPECT_EQ(again.holder.ReadRunData(Works, TheRun), 12211);
}

TEST_F(GasTest, HolderPassesPackItsStatesAsAmountsAndTakeBackFractions)
{
    const UnitId a = New(train->holder);
    const UnitId b = New(train->holder);
    train->holder.SetLinks(a, std::array<LinkId, 4>{1, 2, 3, 4});
    train->holder.SetLinks(b, std::array<LinkId, 4>{5, 6, 7, 8});
    // Only the first holder loses its size, so the second shows whether registration goes on after
    // the error.
    train->holder.Units().Find(a)->Diameter = 0;
    EngineArrays arrays;
    EnginePass pass = LinkPass(arrays);
    EXPECT_EQ(train->holder.RegisterProcesses(pass), 12219) << "a holder without a size stops the run";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Gas holder must have diameter and tank volume greater than zero");
    EXPECT_EQ(arrays.processCount, 2) << "the holders after it are registered all the same";
    EXPECT_EQ(arrays.processTable[1].field(process_field::ModelCode), 881);
    // Each of the two holders packs eight states, two outputs and three parameters. The second
    // holder's states therefore start at index 8 and its parameters at index 3.
    ASSERT_EQ(arrays.states.count, 16);
    ASSERT_EQ(arrays.outputs.count, 4);
    ASSERT_EQ(arrays.parameters.count, 6);
    const GasHolderState& s = train->holder.Units().Find(b)->state[StartSlot];
    EXPECT_FLOAT_EQ(static_cast<float>(arrays.states.values[8]), s.GasMass);
    // The six gas amounts follow the first two states, so carbon dioxide is at 8 + 2 = 10.
    // Dividing the mass by 27.2 kg/kmol gives all the gas in kmol, of which 0.4 is carbon dioxide:
    // about 16.9 for 1150.4 kg.
    EXPECT_FLOAT_EQ(static_cast<float>(arrays.states.values[10]), 0.4f / 27.2f * s.GasMass) << "kmol of CO2";
    EXPECT_EQ(arrays.parameters.values[3], 5000);

    // Pass 3: 3 kmol CO2 and 9 kmol CH4 are fractions 0.25 and 0.75; none at all keeps the fractions.
    GasHolderState end;
    end.CO2 = 0.4f;
    end.CH4 = 0.6f;
    // The amounts add to 12 kmol, and 3 / 12 = 0.25 and 9 / 12 = 0.75.
    TakeGasAmounts(end, {3, 9, 0, 0, 0, 0});
    EXPECT_FLOAT_EQ(end.CO2, 0.25f);
    EXPECT_FLOAT_EQ(end.CH4, 0.75f);
    // A total of zero cannot be divided by, so the fractions stay as they were; 0 / 0 would have
    // made them all NaN.
    TakeGasAmounts(end, {0, 0, 0, 0, 0, 0});
    EXPECT_FLOAT_EQ(end.CO2, 0.25f);
    EXPECT_FLOAT_EQ(end.CH4, 0.75f);
    EXPECT_FALSE(std::isnan(end.H2));
}

}  // namespace
}  // namespace velda::frontend::testing
