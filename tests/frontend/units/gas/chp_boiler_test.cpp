// The combined heat and power unit and the boiler: their defaults, the curve
// slice, the row in force, the curve as entered, the boiler's reference stream,
// their tables and the gas bought of a run's first line.

#include "frontend/units/gas/gas_fixture.h"

#include <sstream>

namespace velda::frontend::testing {
namespace {

TEST_F(GasTest, TheChpSliceCarriesItsCurveAndTheRowInForce)
{
    std::string name;
    const UnitId id = New(train->chp, &name);
    EXPECT_EQ(name, "CHP 1");
    ChpRecord& u = *train->chp.Units().Find(id);
    u.LinkIDs = {1, 2, 3, 4};
    EXPECT_EQ(u.calibration.NumberOfDataPoints, 8);
    EXPECT_FLOAT_EQ(u.calibration.EfficiencyCurve[0].RelElectricalEff, 84.9315f);

    for (int i = 0; i < 10; ++i)
        u.calibration.EfficiencyCurve[static_cast<std::size_t>(i)] = {10.0f * (i + 1), 90, 95};
    u.calibration.NumberOfDataPoints = 10;
    ChpOperationRow later;
    later.Hours = 10;
    later.TimeIndex = 1;
    later.ElectricalDemand = 250;
    u.operation.rows.push_back(later);
    for (auto [at, demand] : {std::pair{9.99, 0.0}, std::pair{10.0, 250.0}}) {
        EngineArrays arrays;
        ASSERT_EQ(Packed(train->chp, arrays, at), 0);
        ASSERT_EQ(arrays.operation.count, 43) << "13 + 3 x 10 values";
        EXPECT_EQ(arrays.operation.values[0], demand) << at;
        EXPECT_EQ(arrays.operation.values[2], 33.46) << "the tariff's calorific value";
        EXPECT_EQ(arrays.operation.values[10], 10);
        EXPECT_EQ(arrays.operation.values[11 + 27], 100) << "the load of point 10";
    }
    u.calibration.NumberOfDataPoints = 0;
    const std::vector<double> empty = ChpOperationSlice(u, u.operation.rows[0], 33.46);
    ASSERT_EQ(empty.size(), 13u);
    EXPECT_EQ(empty[10], 0);
}

TEST_F(GasTest, TheChpCurveEndsAtTheFirstPointWithoutALoadNotAtAZeroEfficiency)
{
    const UnitId id = New(train->chp);
    // Values 1 to 6, then three a point from value 7.
    edits.push_back([](DialogValues& v) {
        v[0] = DialogValue(800.0);
        v[4] = DialogValue("Yes");
        for (std::size_t i = 6; i < v.size(); ++i)
            v[i] = DialogValue();
        const double points[3][3] = {{30, 80, 0}, {60, 90, 100}, {100, 100, 100}};
        for (std::size_t p = 0; p < 3; ++p)
            for (std::size_t c = 0; c < 3; ++c)
                v[6 + 3 * p + c] = DialogValue(points[p][c]);
    });
    EXPECT_EQ(train->chp.EditCalibUnit(id), FlagTrue);
    const ChpRecord& u = *train->chp.Units().Find(id);
    EXPECT_EQ(u.calibration.NumberOfDataPoints, 3) << "the zero thermal efficiency of point 1 does not end the curve";
    EXPECT_EQ(u.calibration.EfficiencyCurve[1].Load, 60);
    EXPECT_EQ(u.calibration.MaximumElectricalOutput, 800);
    EXPECT_EQ(u.calibration.SiteDemand, 1);
    EXPECT_EQ(u.CalibUnitDefault, FlagFalse);
    EXPECT_EQ(shown[0].size(), 36u);

    DialogValues typed(36);
    for (std::size_t i = 6; i < 12; ++i)
        typed[i] = DialogValue(10.0 * static_cast<double>(i));
    typed[12] = DialogValue("  ");
    typed[15] = DialogValue(70.0);
    std::array<ChpCurvePoint, ChpCalibration::MaxPoints> curve{};
    EXPECT_EQ(AcceptChpCurve(typed, 6, curve), 2) << "a blank load ends the curve";
    typed[12] = DialogValue("x");
    EXPECT_EQ(AcceptChpCurve(typed, 6, curve), 2) << "so does a load that is no number";
}

TEST_F(GasTest, TheChpCalibrationAndCurveAreStoredOnlyOnceEntered)
{
    const UnitId a = New(train->chp);
    const UnitId b = New(train->chp);
    ChpRecord& u = *train->chp.Units().Find(b);
    u.CalibUnitDefault = FlagFalse;
    u.calibration.NumberOfDataPoints = 3;
    u.calibration.EfficiencyCurve[2] = {95, 99, 98};
    u.operation.rows[0].WaterFlowrate = 20;
    u.Report = 0;
    SaveRun();
    EXPECT_EQ(Rows("CHPCalibUnit"), 1);
    EXPECT_EQ(Rows("CHPEfficiency"), 3);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 890"), 2);
    auto reopened = Reopen();
    const ChpRecord& back = *reopened->chp.Units().Find(b);
    EXPECT_EQ(back.calibration.NumberOfDataPoints, 3);
    EXPECT_EQ(back.calibration.EfficiencyCurve[2].RelThermalEff, 98);
    EXPECT_EQ(back.operation.rows[0].WaterFlowrate, 20);
    EXPECT_EQ(back.Report, 0) << "the reporting flag is kept";
    EXPECT_EQ(reopened->chp.Units().Find(a)->CalibUnitDefault, FlagTrue);
}

TEST_F(GasTest, ARunStartsFromNoGasBoughtAndItsFirstLineIsItsOwn)
{
    const UnitId id = New(train->chp);
    train->chp.SetLinks(id, std::array<LinkId, 4>{1, 2, 3, 4});
    ChpRecord& u = *train->chp.Units().Find(id);
    u.ImportedGas = 500;  // what an earlier run left
    u.PreviousImportedGas = 400;
    EngineArrays arrays;
    EnginePass pass = LinkPass(arrays);
    ASSERT_EQ(train->chp.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.states.count, 1);
    EXPECT_EQ(arrays.states.values[0], 0);
    EXPECT_EQ(arrays.outputs.count, 5);
    EXPECT_EQ(arrays.processTable[0].field(process_field::FirstInlet), 1) << "inlet 1 is the water";
    EXPECT_EQ(arrays.processTable[0].field(process_field::FirstInlet + 1), 2) << "inlet 2 the fuel gas";

    std::ostringstream file;
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    Chp chp(services);
    chp.Units().Append(u);
    chp.Units().At(1).ResultsFileNumber = 1;
    chp.Units().At(1).ImportedGas = 12;
    hours = 0.25;
    ASSERT_EQ(chp.WriteResultsLine(EndSlot), 0);
    EXPECT_EQ(file.str(), "0.25, 0, 0, 0, 0, 12, 0.006\r\n");
}

// The gas bought over a results step is the difference of the engine's sum since the run's
// start at the two lines, taken as the engine holds it: in the unit's float field, a sum
// of 4,000 m3 is rounded to 2.4e-4 m3, and a line's purchase with it (0.111084 for
// 0.1111111 here; 46 of a run's tolerances off a tight run at 1e-7).
TEST_F(GasTest, TheGasBoughtOverAStepIsTheDifferenceOfTheSumsTheEngineHolds)
{
    const UnitId id = New(train->chp);
    train->chp.SetLinks(id, std::array<LinkId, 4>{1, 2, 3, 4});
    std::ostringstream file;
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    Chp chp(services);
    chp.Units().Append(*train->chp.Units().Find(id));
    chp.Units().At(1).ResultsFileNumber = 1;
    EngineArrays arrays;
    EnginePass pass = LinkPass(arrays);
    ASSERT_EQ(chp.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.states.count, 1);
    for (double sum : {4000.123456789, 4000.234567891}) {
        arrays.states.values[0] = sum;
        EnginePass unpack = LinkPass(arrays);
        ASSERT_EQ(chp.UnpackResults(unpack), 0);
        file.str("");
        ASSERT_EQ(chp.WriteResultsLine(EndSlot), 0);
    }
    std::istringstream line(file.str());
    std::string field;
    for (int k = 0; k < 6; ++k)
        std::getline(line, field, ',');
    EXPECT_NEAR(std::stod(field), 0.111111102, 1e-7) << file.str();
}

TEST_F(GasTest, TheBoilerPacksItsReferenceStreamOnlyInModeFour)
{
    std::string name;
    const UnitId id = New(train->boiler, &name);
    EXPECT_EQ(name, "Boiler 1");
    BoilerRecord& u = *train->boiler.Units().Find(id);
    EXPECT_FLOAT_EQ(u.calibration.MaximumHeatOutput, 3046.575f);
    u.calibration.ReferenceStreamID = 7;
    u.LinkIDs = {1, 2, 3, 4};
    EngineArrays arrays;
    ASSERT_EQ(Packed(train->boiler, arrays, 0), 0);
    ASSERT_EQ(arrays.operation.count, 11);
    EXPECT_EQ(arrays.operation.values[3], 0) << "mode 1 packs no reference stream";
    EXPECT_EQ(arrays.operation.values[10], 33.46);
    EXPECT_EQ(arrays.states.count, 1);
    EXPECT_EQ(arrays.outputs.count, 1);

    u.calibration.Mode = 4;
    arrays = EngineArrays{};
    ASSERT_EQ(Packed(train->boiler, arrays, 0), 0);
    EXPECT_EQ(arrays.operation.values[3], 7);
    u.calibration.ReferenceStreamID = 0;
    arrays = EngineArrays{};
    EXPECT_EQ(Packed(train->boiler, arrays, 0), 12273) << "mode 4 without a reference stream";

    // A follower takes its master's set but keeps its own reference stream.
    u.calibration.ReferenceStreamID = 9;
    edits.push_back([](DialogValues& v) { v[3] = DialogValue("Heat by the temperature rise"); });
    EXPECT_EQ(train->boiler.EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(u.calibration.Mode, 3);
    EXPECT_EQ(shown[0][3].text(), "Temperature rise over the reference stream");
    EXPECT_EQ(u.calibration.ReferenceStreamID, 9);
    SaveRun();
    EXPECT_EQ(Rows("BoilerCalibUnit"), 1);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 910"), 1) << "its reporting flag";
    EXPECT_EQ(Reopen()->boiler.Units().Find(id)->calibration.Mode, 3);
}

TEST_F(GasTest, BurnerGridsKeepTheirRowsAndAPasteStartsUnconnected)
{
    const UnitId id = New(train->boiler);
    train->boiler.SetLinks(id, std::array<LinkId, 4>{1, 2, 3, 4});
    editGrid = [](DialogTable& t) {
        const float hours[] = {0, 5, 5, 8};
        for (std::size_t r = 0; r < 4; ++r) {
            t[r][0] = DialogValue(hours[r]);
            t[r][1] = DialogValue(10.0f + static_cast<float>(r));
        }
    };
    EXPECT_EQ(train->boiler.EditOperation(id), FlagTrue);
    EXPECT_EQ(messages, std::vector<MessageNumber>{32200});
    const BoilerRecord& u = *train->boiler.Units().Find(id);
    ASSERT_EQ(u.operation.rows.size(), 3u);
    EXPECT_EQ(u.operation.rows[2].Hours, 8);
    EXPECT_EQ(u.operation.rows[2].WaterFlowrate, 13);
    EXPECT_EQ(u.operation.rows[2].RelativeHumidity, 50);
    std::string name;
    const UnitId copy = New(train->boiler, &name, id);
    EXPECT_EQ(name, "Boiler 2");
    EXPECT_EQ(train->boiler.Units().Find(copy)->LinkIDs, (std::array<LinkId, 4>{0, 0, 0, 0}));
    EXPECT_EQ(train->boiler.CheckConnections(), 12273);
}

}  // namespace
}  // namespace velda::frontend::testing
