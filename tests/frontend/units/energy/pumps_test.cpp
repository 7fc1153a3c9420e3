// The pumps: the fitting and roughness sums, the curve grid, the packing of
// both pumps (the in-tank pump with the mode beside its flow or stage), their
// dialogs and their tables in a works made from the shipped template.

#include "frontend/units/energy/energy_fixture.h"

#include "units/energy/in_tank_pump.h"
#include "units/energy/pumps.h"

namespace velda::frontend::testing {
namespace {

TEST(PumpRules, FittingCountsAndMaterialsGiveTheLossCoefficientAndTheRoughness)
{
    PumpCalibration c;
    EXPECT_EQ(FittingLossCoefficient(c), 0.0);
    c.Fitting[2] = 1;  // fitting 3
    EXPECT_NEAR(FittingLossCoefficient(c), 0.45, 1e-12);
    c.Fitting[13] = 2;  // fitting 14
    EXPECT_NEAR(FittingLossCoefficient(c), 48.45, 1e-12);
    // One fitting of each kind alone, in velocity heads.
    const double heads[PumpFittingKinds] = {0.2,  0.75, 0.45, 1.3, 1.5, 0.4, 1,   1,   0.04,
                                            0.04, 0.17, 0.9,  4.5, 24,  2.3, 2.6, 4.3, 21};
    for (int k = 0; k < PumpFittingKinds; ++k) {
        SCOPED_TRACE(k + 1);
        PumpCalibration one;
        one.Fitting[k] = 1;
        EXPECT_NEAR(FittingLossCoefficient(one), heads[k], 1e-12);
    }

    struct Case {
        std::int16_t material;
        float roughness;
        double metres;
    };
    for (const Case& k :
         {Case{1, 0, 0.000046}, Case{5, 0, 0.0000035}, Case{6, 0.5f, 0.0005}, Case{0, 0.5f, 0}, Case{7, 0.5f, 0}}) {
        SCOPED_TRACE(k.material);
        c.Material = k.material;
        c.Roughness = k.roughness;
        EXPECT_NEAR(PipeRoughnessMetres(c), k.metres, 1e-12);
        // The engine's pump model takes millimetres.
        PumpData data;
        data.calibration = c;
        EXPECT_NEAR(PumpSlice(data)[5], k.metres * 1000, 1e-9);
        EXPECT_NEAR(PumpSlice(data)[6], 48.45, 1e-12);
    }
}

TEST(PumpRules, AFlowThatDoesNotRiseIsSetToZeroAndTheOtherPointsStay)
{
    PumpData data;
    ResetPumpData(data);
    std::vector<PumpCurveGridRow> grid(PumpCurveCapacity);
    grid[0] = {0.0f, 50.0f, 1.0f};
    grid[1] = {10.0f, 90.0f, 30.0f};
    grid[2] = {10.0f, 80.0f, 40.0f};
    grid[3] = {30.0f, std::nullopt, std::nullopt};
    const PumpCurveOutcome outcome = AcceptPumpCurve(grid, data);
    EXPECT_TRUE(outcome.invalidSequence);
    ASSERT_TRUE(outcome.grid[2][0]);
    EXPECT_EQ(*outcome.grid[2][0], 0.0f);
    EXPECT_EQ(data.CurvePointCount, 11);
    // Points 2 and 4 replaced, 1 and 3 as they were (the default curve).
    EXPECT_EQ(data.CurvePoints[0].Head, 100.0f);
    EXPECT_EQ(data.CurvePoints[1].Head, 90.0f);
    EXPECT_EQ(data.CurvePoints[1].Eff, 30.0f);
    EXPECT_EQ(data.CurvePoints[2].Flow, 20.0f);
    EXPECT_EQ(data.CurvePoints[2].Head, 98.0f);
    EXPECT_EQ(data.CurvePoints[3].Flow, 30.0f);
    EXPECT_EQ(data.CurvePoints[3].Head, 0.0f);
    EXPECT_EQ(data.CurvePoints[3].Eff, 0.0f);

    // A grid in order is taken without a note.
    grid[2] = {20.0f, 80.0f, 40.0f};
    EXPECT_FALSE(AcceptPumpCurve(grid, data).invalidSequence);
}

class PumpsTest : public EnergyFixture {
protected:
    PumpsTest() : pass(arrays)
    {
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }
    EngineArrays arrays;
    EnginePass pass;
};

TEST_F(PumpsTest, ANewPumpPacksItsCurveInEngineUnitsAndNeedsBothLinks)
{
    Pumps module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Pump 1");
    EXPECT_EQ(module.ModelName(1), "Simple");
    EXPECT_EQ(module.ModelName(2), "");
    EXPECT_EQ(module.CheckConnections(), pump_message::LinkMissing);
    module.SetLinks(id, std::vector<LinkId>{1, 2});
    EXPECT_EQ(module.CheckConnections(), 0);
    PumpsRecord& unit = *module.Units().Find(id);
    unit.AvPower[0] = 12.5f;
    unit.calibration.Fitting[2] = 1;
    unit.calibration.Fitting[13] = 2;

    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    const ProcessRecord& record = arrays.processTable[0];
    EXPECT_EQ(record.field(process_field::ModelCode), PumpModelCode);
    EXPECT_EQ(record.field(process_field::FirstInlet), 101);
    EXPECT_EQ(record.field(process_field::FirstOutlet), 102);
    EXPECT_EQ(arrays.states.values, (std::vector<double>{12.5}));
    EXPECT_EQ(arrays.outputs.count, 7);
    arrays.processCount = 0;
    ASSERT_EQ(module.PackOperation(pass), 0);
    ASSERT_EQ(arrays.operation.count, 51);
    const std::vector<double>& u = arrays.operation.values;
    EXPECT_EQ(u[0], 1);                                  // simple head loss
    EXPECT_NEAR(u[5], 0.046, 1e-9);                      // material 1, in mm
    EXPECT_NEAR(u[6], 48.45, 1e-12);                     // fittings
    EXPECT_NEAR(u[16 + 3 * 4], 230.0 * 40 / 100, 1e-4);  // point 5: 40 % of 230 m3/h
    EXPECT_NEAR(u[17 + 3 * 4], double(48.8f) * 94 / 100, 1e-9);
    EXPECT_NEAR(u[18 + 3 * 4], 0.64, 1e-9);
    EXPECT_EQ(u[49], 0);

    // A deleted pump takes part in nothing.
    module.MarkDeleted(id, FlagTrue);
    EXPECT_EQ(module.CheckConnections(), 0);
}

TEST_F(PumpsTest, TheCurveGridKeepsTheGridOpenAfterAFlowThatDoesNotRise)
{
    Pumps module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    grids.push_back({[](DialogTable& t) {
        t[0][0] = DialogValue(0.0);
        t[1][0] = DialogValue(10.0);
        t[2][0] = DialogValue(10.0);
        t[3][0] = DialogValue(30.0);
    }});
    grids.push_back({});
    EXPECT_EQ(module.EditOperation(id), FlagTrue);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32200}));
    ASSERT_EQ(shownTables.size(), 2u);
    EXPECT_EQ(shownTables[1][2][0].number(), 0.0);  // shown again with row 3's flow at 0
    EXPECT_EQ(rowTitles.front(), "Setting1");
    EXPECT_EQ(rowTitles.back(), "Setting11");
    EXPECT_EQ(titles.front(), "Pump curve data");
}

TEST_F(PumpsTest, AnInTankPumpPacksItsStageOrItsFlowWithTheModeBeside)
{
    AddProcess(7, 500, 3, "Aeration tank 3");
    InTankPump module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "InTankPump 1");
    InTankPumpRecord& unit = *module.Units().Find(id);
    // A new pump names the first process of the works.
    EXPECT_EQ(unit.tank.UnitType, 500);
    EXPECT_EQ(unit.tank.UnitID, 3);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), InTankPumpModelCode);
    EXPECT_EQ(arrays.processTable[0].field(process_field::FirstInlet), 0);
    arrays.processMap.push_back({5, 3, 500});

    struct Case {
        PumpedFrom from;
        std::int16_t stage;
        float flow;
        double value2, mode;
    };
    for (const Case& k : {Case{PumpedFrom::TankStage, 3, 40, 3, 1}, Case{PumpedFrom::OwnFlow, 3, 40, 40, 0},
                          Case{PumpedFrom::OwnFlow, 2, 2, 2, 0}, Case{PumpedFrom::TankStage, 2, 2, 2, 1}}) {
        SCOPED_TRACE(k.value2);
        unit.tank.SpecifyPumpFlow = static_cast<std::int16_t>(k.from);
        unit.tank.Stage = k.stage;
        unit.tank.PumpedFlow = k.flow;
        arrays.processCount = 0;
        arrays.operation.count = 0;
        ASSERT_EQ(module.PackOperation(pass), 0);
        ASSERT_EQ(arrays.operation.count, 53);
        EXPECT_EQ(arrays.operation.values[0], 5);
        EXPECT_EQ(arrays.operation.values[1], k.value2);
        EXPECT_EQ(arrays.operation.values[51], k.mode);
        EXPECT_EQ(arrays.operation.values[2], 1);  // the pump's slice follows
    }

    // A pump that takes a stage's flow from a tank that is gone is refused before the run and at packing.
    flowsheet.processes[1].deleted = true;
    EXPECT_EQ(module.CheckConnections(), in_tank_pump_message::TankMissing);
    EXPECT_NE(module.CheckFindingPlace(in_tank_pump_message::TankMissing).find("InTankPump 1"), std::string::npos);
    arrays.processMap.clear();
    arrays.processCount = 0;
    EXPECT_EQ(module.PackOperation(pass), in_tank_pump_message::TankMissing);
    unit.tank.SpecifyPumpFlow = static_cast<std::int16_t>(PumpedFrom::OwnFlow);
    EXPECT_EQ(module.CheckConnections(), 0);
}

TEST_F(PumpsTest, TheTankDialogNamesTheTankByItsProcessAndTheModeByItsChoice)
{
    AddProcess(7, 500, 3, "Aeration tank 3");
    AddProcess(9, 1700, 1, "SBR 1");
    InTankPump module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    answers.push_back({[](DialogValues& v) {
        v[0] = DialogValue(std::string("SBR 1"));
        v[1] = DialogValue(std::string("Flow of a stage of the tank"));
        v[2] = DialogValue(std::int16_t{2});
    }});
    EXPECT_EQ(module.EditCalibUnit(id), FlagTrue);
    ASSERT_FALSE(shownValues.empty());
    EXPECT_EQ(shownValues.back()[0].text(), "Aeration tank 3");
    const InTankPumpRecord& unit = *module.Units().Find(id);
    EXPECT_EQ(unit.tank.UnitType, 1700);
    EXPECT_EQ(unit.tank.UnitID, 1);
    EXPECT_EQ(unit.tank.Stage, 2);
    EXPECT_EQ(unit.tank.SpecifyPumpFlow, static_cast<std::int16_t>(PumpedFrom::TankStage));
    EXPECT_EQ(unit.PipeDataDefault, FlagFalse);
    EXPECT_EQ(unit.RheologyDefault, FlagTrue);
}

TEST_F(PumpsTest, AFollowerRunsWithItsMastersBlockAndAWarmStartBeginsFromTheSourceRunsEndPower)
{
    AddProcess(7, 500, 3, "Aeration tank 3");
    AddProcess(9, 1700, 1, "SBR 1");
    // Unit 2 of each kind follows unit 1.
    services.masterOf = [](ProcessTypeCode, UnitId unit) { return unit == 2 ? UnitId{1} : UnitId{0}; };
    Pumps pumps(services);
    InTankPump inTank(services);
    UnitId id = 0;
    std::string name;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(pumps.NewUnit(Works, id, name, 0));
        pumps.SetLinks(id, std::vector<LinkId>{1, 2});
        ASSERT_TRUE(inTank.NewUnit(Works, id, name, 0));
    }
    PumpsRecord& master = *pumps.Units().Find(1);
    master.calibration.MaxFlow = 300;
    master.calibration.StaticHead = 4;
    InTankPumpRecord& tankMaster = *inTank.Units().Find(1);
    tankMaster.tank = {1700, 1, 2, static_cast<std::int16_t>(PumpedFrom::TankStage), 40};
    tankMaster.calibration.PipeLength = 250;
    arrays.processMap = {{1, 1, 1700}};

    ASSERT_EQ(pumps.RegisterProcesses(pass), 0);
    ASSERT_EQ(inTank.RegisterProcesses(pass), 0);
    EXPECT_EQ(pumps.Units().Find(2)->calibration.MaxFlow, 300.0f);
    EXPECT_EQ(inTank.Units().Find(2)->tank.UnitType, 1700);
    arrays.processCount = 0;
    ASSERT_EQ(pumps.PackOperation(pass), 0);
    ASSERT_EQ(inTank.PackOperation(pass), 0);
    ASSERT_EQ(arrays.operation.count, 2 * 51 + 2 * 53);
    const std::vector<double>& v = arrays.operation.values;
    EXPECT_EQ(v[51 + 1], 4);  // the follower pump's static head
    EXPECT_NEAR(v[51 + 19], 300.0 * 10 / 100, 1e-4);
    EXPECT_EQ(v[102 + 53 + 1], 2);    // the follower in-tank pump takes stage 2
    EXPECT_EQ(v[102 + 53 + 5], 250);  // and the master's pipe length

    // A warm start: the source run's end power is the new start power.
    pumps.Units().Find(1)->AvPower = {1.5f, 6.25f};
    {
        SQLite::Transaction transaction(*db);
        pumps.WriteUnits(Works);
        pumps.WriteRunData(Works, TheRun);
        transaction.commit();
    }
    Pumps warm(services);
    ASSERT_EQ(warm.ReadUnits(Works), 0);
    ASSERT_EQ(warm.ResetRunData(), 0);
    ASSERT_EQ(warm.ReadEndState(Works, TheRun), 0);
    EXPECT_EQ(warm.Units().Find(1)->AvPower[0], 6.25f);
    warm.DeleteWorksData(Works);
}

TEST_F(PumpsTest, CurveMeanPowerAndCalibrationReadBackAndDefaultsStoreNoCalibrationRow)
{
    auto pumps = MakePumps(services);
    auto inTank = MakeInTankPump(services);
    UnitId edited = 0, plain = 0, tankPump = 0;
    std::string name;
    ASSERT_TRUE(pumps->NewUnit(Works, edited, name, 0));
    ASSERT_TRUE(pumps->NewUnit(Works, plain, name, 0));
    ASSERT_TRUE(inTank->NewUnit(Works, tankPump, name, 0));
    PumpsRecord& unit = *pumps->Units().Find(edited);
    unit.CurvePointCount = 4;
    unit.CurvePoints[3] = {35, 60, 55};
    unit.AvPower = {3.5f, 7.25f};
    unit.calibration.SimpleHeadLoss = 4.5f;
    unit.calibration.Fitting[17] = 3;
    unit.CalibrationDefault = FlagFalse;
    InTankPumpRecord& tp = *inTank->Units().Find(tankPump);
    tp.tank = {1700, 2, 3, static_cast<std::int16_t>(PumpedFrom::TankStage), 40};
    tp.CalibrationDefault = FlagFalse;
    {
        SQLite::Transaction transaction(*db);
        pumps->WriteUnits(Works);
        pumps->WriteRunData(Works, TheRun);
        inTank->WriteUnits(Works);
        inTank->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("Pump"), 2);
    EXPECT_EQ(Rows("PumpCalibUnit"), 1);
    EXPECT_EQ(Rows("PumpOperation"), 4 + 11);
    EXPECT_EQ(Rows("PumpInitial"), 4);

    auto reopened = MakePumps(services);
    ASSERT_EQ(reopened->ReadUnits(Works), 0);
    ASSERT_EQ(reopened->ResetRunData(), 0);
    ASSERT_EQ(reopened->ReadRunData(Works, TheRun), 0);
    const PumpsRecord& back = *reopened->Units().Find(edited);
    EXPECT_EQ(back.CurvePointCount, 4);
    EXPECT_EQ(back.CurvePoints[3].Eff, 55.0f);
    EXPECT_EQ(back.AvPower[0], 3.5f);
    EXPECT_EQ(back.AvPower[1], 7.25f);
    EXPECT_EQ(back.calibration.SimpleHeadLoss, 4.5f);
    EXPECT_EQ(back.calibration.Fitting[17], 3);
    EXPECT_EQ(back.PipeDataDefault, FlagFalse);
    EXPECT_EQ(back.RheologyDefault, FlagFalse);
    EXPECT_EQ(reopened->Units().Find(plain)->PipeDataDefault, FlagTrue);
    EXPECT_EQ(reopened->Units().Find(plain)->CurvePointCount, 11);

    auto tankBack = MakeInTankPump(services);
    ASSERT_EQ(tankBack->ReadUnits(Works), 0);
    ASSERT_EQ(tankBack->ResetRunData(), 0);
    ASSERT_EQ(tankBack->ReadRunData(Works, TheRun), 0);
    const InTankPumpTank& t = tankBack->Units().Find(tankPump)->tank;
    EXPECT_EQ(t.UnitType, 1700);
    EXPECT_EQ(t.UnitID, 2);
    EXPECT_EQ(t.Stage, 3);
    EXPECT_EQ(t.PumpedFlow, 40.0f);
    EXPECT_EQ(tankBack->Units().Find(tankPump)->CurvePointCount, 11);

    reopened->DeleteWorksData(Works);
    tankBack->DeleteWorksData(Works);
    for (const char* table : {"Pump", "PumpCalibUnit", "PumpOperation", "PumpInitial", "InTankPump",
                              "InTankPumpCalibUnit", "InTankPumpOperation", "InTankPumpInitial"})
        EXPECT_EQ(Rows(table), 0) << table;
}

}  // namespace
}  // namespace velda::frontend::testing
