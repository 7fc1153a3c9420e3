// The cost role of the built modules: each unit is priced by its kind's cost
// routine on its own sizes, against a costs.dat in the program folder.

#include "frontend/shell/temp_folder.h"

#include "units/framework/cost_model.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/framework/unit_services.h"
#include "units/primary/primary.h"
#include "units/secondary/final_settlers.h"
#include "units/storage/detention_tanks.h"
#include "units/framework/flow_element.h"
#include "units/storage/wet_wells.h"
#include "units/storage/holding_tanks.h"
#include "units/storage/storm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace velda::frontend::testing {
namespace {

// On each row given: civil 5000 + 30 s, mechanical 1000 + 8 s^0.8, power the
// quantity (at price 0.1), labour half the quantity (at price 20), materials 200.
std::string Rows(std::initializer_list<int> rows)
{
    std::string text;
    for (int r : rows) {
        const std::string n = std::to_string(r);
        text += n + " 1 5000 30 1 0 0\n" + n + " 2 1000 8 0.8 0 0\n" + n + " 3 1 0 1 1 0 0 -1\n" + n +
                " 4 1 0 0.5 1 0 0 -1\n" + n + " 5 1 200 0 0 0 0 -1\n";
    }
    return text;
}

struct Costs {
    double capital, operating, wholeLife;
};

Costs Expected(double civilSize, double mechanicalSize, double power, double labour)
{
    const double civil = 5000 + 30 * civilSize;
    const double mechanical = 1000 + 8 * std::pow(mechanicalSize, 0.8);
    const double operating = 0.1 * power + 20 * 0.5 * labour + 200;
    const double b = 1 / std::pow(1.05, 5);
    const double f = (1 - std::pow(1.05, -50)) / 0.05;
    return {civil + mechanical, operating, mechanical * b * (1 + b) + civil + operating * f};
}

class CostRoleTest : public ::testing::Test {
protected:
    void Use(const std::string& file)
    {
        std::ofstream(folder.path() / "costs.dat") << file;
        Costing().Forget();
        Costing().SetProgramFolder(folder.path());
    }
    void TearDown() override { Costing().Forget(); }

    void ExpectCosts(UnitModule& module, UnitId id, const Costs& e, const std::string& what)
    {
        ASSERT_TRUE(module.Offers(UnitRole::CostParameters)) << what;
        float capital = 0, operating = 0, whole = 0, other = -5;
        module.CostParameters(id, 0, capital);
        module.CostParameters(id, 1, operating);
        module.CostParameters(id, 2, whole);
        module.CostParameters(id, 3, other);
        EXPECT_NEAR(capital, e.capital, 1e-5 * e.capital) << what;
        EXPECT_NEAR(operating, e.operating, 1e-5 * e.operating + 1e-4) << what;
        EXPECT_NEAR(whole, e.wholeLife, 1e-5 * e.wholeLife) << what;
        EXPECT_EQ(other, -5) << what;
    }

    TempFolder folder;
    UnitServices services;
};

TEST_F(CostRoleTest, PrimaryTanksOnTheirAreaAndTheCircularRow)
{
    Use("COST OF POWER = 0.1\nCOST OF LABOUR = 20\n" + Rows({1}));
    PRIMARY tanks(services);
    struct Case {
        float volume, area;
    };
    for (const Case& c : {Case{1200, 400}, Case{5000, 1250}}) {
        PRIMARYRecord unit;
        unit.ID = static_cast<UnitId>(tanks.Units().Count() + 1);
        unit.Volume = c.volume;
        unit.Area = c.area;
        tanks.Units().Append(unit);
        ExpectCosts(tanks, unit.ID, Expected(c.area, c.area, 8760, c.area), "primary " + std::to_string(c.area));
    }
    // Rectangular tanks: the civil works on row 2 by the volume in thousands of m3.
    Use("PRIMARY TANKS = RECTANGULAR\nCOST OF POWER = 0.1\nCOST OF LABOUR = 20\n" + Rows({1, 2}));
    ExpectCosts(tanks, 2, Expected(5, 1250, 8760, 1250), "rectangular primary");
}

TEST_F(CostRoleTest, FinalSettlersOnTheirAreaAndDepth)
{
    Use("COST OF POWER = 0.1\nCOST OF LABOUR = 20\nSECONDARY = SQUARE\n" + Rows({8, 9}));
    SECONDRY settlers(services);
    struct Case {
        float area, depth;
    };
    for (const Case& c : {Case{800, 4}, Case{1500, 3.5f}}) {
        SECONDRYRecord unit;
        unit.ID = static_cast<UnitId>(settlers.Units().Count() + 1);
        unit.Area = c.area;
        unit.Depth = c.depth;
        settlers.Units().Append(unit);
        ExpectCosts(settlers, unit.ID, Expected(c.area * c.depth / 1000, c.area, 8760, c.area),
                    "settler " + std::to_string(c.area));
    }
    float untouched = 7;
    settlers.CostParameters(99, 0, untouched);
    EXPECT_EQ(untouched, 7) << "a unit that is not there";
}

TEST_F(CostRoleTest, AerationTanksAndDitchesOnVolumeAndMeanHighestKLa)
{
    WireCostRoutines(services);
    Use("COST OF POWER = 0.1\nCOST OF LABOUR = 20\nAERATOR EFFICIENCY = 1.5\n" + Rows({10, 28}));
    ACTSLDGE tanks(services);
    OXIDITCH ditches(services);
    struct Case {
        float volume, fraction1, kla1, kla2;
    };
    for (const Case& c : {Case{2000, 0.25f, 8, 12}, Case{6000, 0.5f, 4, 10}}) {
        const double kla = c.fraction1 * c.kla1 + (1 - c.fraction1) * c.kla2;
        const double quantity = kla * c.volume / (100000 * 1.5);
        ACTSLDGERecord tank;
        tank.ID = static_cast<UnitId>(tanks.Units().Count() + 1);
        tank.Volume = c.volume;
        tank.NumberOfStages = 2;
        tank.Stages[0].FractionalVolumeOfStage = c.fraction1;
        tank.Stages[0].MaximumKLaOfStage = c.kla1;
        tank.Stages[1].FractionalVolumeOfStage = 1 - c.fraction1;
        tank.Stages[1].MaximumKLaOfStage = c.kla2;
        tanks.Units().Append(tank);
        ExpectCosts(tanks, tank.ID, Expected(c.volume / 1000, c.volume / 1000, quantity, quantity),
                    "tank " + std::to_string(c.volume));

        OXIDITCHRecord ditch;
        ditch.ID = tank.ID;
        ditch.Volume = c.volume;
        ditch.NumberOfStages = 2;
        ditch.Stages = tank.Stages;
        ditches.Units().Append(ditch);
        ExpectCosts(ditches, ditch.ID, Expected(c.volume / 1000, c.volume / 1000, quantity, quantity),
                    "ditch " + std::to_string(c.volume));
    }

    // No aerator efficiency in the file: the tank's power costs nothing.
    Use("COST OF POWER = 0.1\nCOST OF LABOUR = 20\n" + Rows({10}));
    float operating = -1;
    tanks.CostParameters(1, 1, operating);
    EXPECT_EQ(operating, 0);
}

// A storage module of the frame names its routine in its spec, as the storm tank does.
struct StoreRow : ScheduleRow {
    float PumpRate = 0;
};
struct StoreRecord : UnitRecord<2> {
    float Volume = 0;
    float Area = 0;
    OperationSchedule<StoreRow> operation;
};

TEST_F(CostRoleTest, TheStorageFramePricesAUnitByTheRoutineItsSpecNames)
{
    Use("COST OF POWER = 0.1\nCOST OF LABOUR = 20\n" + Rows({3}));
    FlowElementSpec<StoreRecord> spec;
    spec.module = "STORE";
    spec.typeCode = 20;
    spec.models = {{1, 21}};
    FlowElementModule<StoreRecord> uncosted(services, spec);
    EXPECT_FALSE(uncosted.Offers(UnitRole::CostParameters));

    spec.cost = [](const StoreRecord& u, std::int16_t mode, float& cost) {
        StormTankCost(mode, cost, u.Volume, u.Area, u.operation.rows.at(0).PumpRate);
    };
    FlowElementModule<StoreRecord> tanks(services, spec);
    StoreRecord unit;
    unit.ID = 1;
    unit.Volume = 3000;
    unit.Area = 600;
    unit.operation.rows = {StoreRow{{0, 0}, 250}};
    tanks.Units().Append(unit);
    // Civil on the area, mechanical on the area and the pump rate (no second-size
    // coefficient in the fixture), power and materials on the pump rate, labour on the volume.
    const Costs e = Expected(600, 600, 250, 3000);
    float capital = 0, operating = 0;
    tanks.CostParameters(1, 0, capital);
    tanks.CostParameters(1, 1, operating);
    EXPECT_NEAR(capital, e.capital, 1e-5 * e.capital);
    EXPECT_NEAR(operating, e.operating, 1e-5 * e.operating);
}

TEST_F(CostRoleTest, StorageTanksOnTheirVolumeAreaAndFirstPumpRate)
{
    std::string rows;
    for (int r = 1; r <= 29; ++r)
        rows += Rows({r});
    Use("COST OF POWER = 0.1\nCOST OF LABOUR = 20\n" + rows);
    using Routine = void (*)(std::int16_t, float&, float, float, float);
    struct Case {
        std::unique_ptr<UnitModule> module;
        Routine routine;
        const char* what;
    };
    Case cases[] = {{std::make_unique<STORM>(services), &StormTankCost, "storm"},
                    {MakeBLIND(services), &BlindTankCost, "blind"},
                    {MakeINLINE(services), &InlineTankCost, "inline"},
                    {MakeOFFLINE(services), &OfflineTankCost, "offline"}};
    for (Case& c : cases) {
        auto& tanks = static_cast<FlowElementModule<STORMRecord>&>(*c.module);
        STORMRecord unit;
        unit.ID = 1;
        unit.Volume = 3000;
        unit.Area = 600;
        StormOperationRow first, later;
        first.PumpRate = 250;
        later.Hours = 5;
        later.PumpRate = 900;
        unit.operation.rows = {first, later};
        tanks.Units().Append(unit);
        STORMRecord unscheduled = unit;
        unscheduled.ID = 2;
        unscheduled.operation.rows.clear();
        tanks.Units().Append(unscheduled);
        for (std::int16_t mode : {0, 1, 2}) {
            float expected = 0, priced = 0, empty = 0, expectedEmpty = 0;
            c.routine(mode, expected, 3000, 600, 250);
            c.routine(mode, expectedEmpty, 3000, 600, 0);
            tanks.CostParameters(1, mode, priced);
            tanks.CostParameters(2, mode, empty);
            EXPECT_GT(expected, 0) << c.what << " mode " << mode;
            EXPECT_EQ(priced, expected) << c.what << " mode " << mode << ": the first row's pump rate";
            EXPECT_EQ(empty, expectedEmpty) << c.what << " mode " << mode << ": no schedule, no pump rate";
        }
    }
}

// Overflow and balancing tanks: row 16 by the volume their mode works with (thousands of m3) and
// the first pump rate: the largest volume to date in mode 1, the maximum volume in modes 0 and 2.
TEST_F(CostRoleTest, OverflowAndBalancingTanksOnTheVolumeOfTheirModeAndFirstPumpRate)
{
    Use("COST OF POWER = 0.1\nCOST OF LABOUR = 20\n" + Rows({16}));
    auto balance = MakeBALANCE(services);
    struct Case {
        std::int16_t mode;
        double volume;
    };
    UnitId id = 0;
    for (const Case& c : {Case{0, 800}, Case{1, 300}, Case{2, 800}, Case{3, 0}}) {
        HoldingTankRecord unit;
        unit.ID = ++id;
        unit.calibration = {c.mode, 800, 100};
        unit.states[EndSlot].MaxVolumeToDate = 300;
        HoldingOperationRow first;
        first.PumpRate = 50;
        unit.operation.rows = {first};
        balance->Units().Append(unit);
        ExpectCosts(*balance, id, Expected(c.volume / 1000, 50, 50, c.volume / 1000),
                    "balancing tank mode " + std::to_string(c.mode));
    }
}

TEST_F(CostRoleTest, WetWellsOnTheLargerStartVolumeAndBothRatesOfTheirFirstRow)
{
    Use("COST OF POWER = 0.1\nCOST OF LABOUR = 20\n" + Rows({15}));
    auto wells = MakeWETWELL(services);
    WETWELLRecord unit;
    unit.ID = 1;
    WetWellRow first;
    first.RatePump1 = 30;
    first.RatePump2 = 20;
    first.VolStartPump1 = 400;
    first.VolStartPump2 = 600;
    WetWellRow later = first;
    later.Hours = 5;
    later.VolStartPump2 = 9000;  // a later row is not priced
    unit.operation.rows = {first, later};
    wells->Units().Append(unit);
    ExpectCosts(*wells, 1, Expected(0.6, 50, 50, 50), "wet well");
}

}  // namespace
}  // namespace velda::frontend::testing
