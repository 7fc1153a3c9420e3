// The final settling tank in the engine arrays, its results lines, its
// settling curves and the values it answers by number and name.

#include "shell/program_state.h"
#include "units/secondary/final_settlers.h"
#include "frontend/units/framework/stand_in_services.h"
#include "units/secondary/settling_curves.h"
#include "works/works_results_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

// Layer k of a unit holds 100 k + j in the j-th value of the model-2 slice.
void FillModel2Layer(SettlerLayerState& l, int k)
{
    // The order of these pointers is the order of a model-2 layer in the engine's state slice. As
    // every value is distinct, such as 203 for the ammonia of layer 2, a swapped field or layer
    // shows in the checks.
    float* fields[] = {&l.SolBOD, &l.MLSS,  &l.SolNH3, &l.SolNO3, &l.SolO2,         &l.VAuto,
                       &l.NVAuto, &l.VHets, &l.NVHets, &l.SolPO4, &l.NonSettlSolids};
    for (int j = 1; j <= 11; ++j)
        *fields[j - 1] = static_cast<float>(100 * k + j);
    // These two are not among the 11 values of model 2, so they must not appear in its slice;
    // model 15 does pack XBOD, and its test looks for this 7.
    l.XBOD = 7;
    l.XPO4 = 8;
}

SECONDRYRecord KnownSettler()
{
    // This is the common starting record: tests change single fields of it, and many expected
    // numbers follow from it, such as the volume of 400 x 4 = 1600 and the return flow of 400.
    SECONDRYRecord u;
    u.ID = 4;
    u.Name = "Final tank";
    u.Model = 2;
    u.NumberOfStages = 3;
    u.Area = 400;
    u.Depth = 4;
    u.FeedDepth = 1.5f;
    u.AerationTankID = 1;
    u.ASorOX = 0;
    u.AerationStage = 2;
    u.WastageMethod = 1;
    u.LinkIDs = {11, 12, 13, 14};
    SecondaryTankOperationRow first;
    first.RASFlow = 400;
    first.RASRatio = 1;
    first.WastageFlow = 20;
    first.WastagePumpRunTime = 2;
    first.WastageInterval = 24;
    first.MLSSSetpoint = 3000;
    u.operation.ResetTo(first);
    // The second row differs from the first only in its time and return flow, so a packed or
    // changed value of 400 or 500 tells which row was in force.
    SecondaryTankOperationRow later = first;
    later.TimeIndex = 1;
    later.Hours = 24;
    later.RASFlow = 500;
    u.operation.rows.push_back(later);
    for (int k = 1; k <= 3; ++k)
        FillModel2Layer(u.layers.At(k, StartSlot), k);
    // The two slots hold different integrals, so a test can tell whether the start or the current
    // state was packed.
    u.wastage[StartSlot].IntegralWastageError = 0.75f;
    u.wastage[EndSlot].IntegralWastageError = -3;
    return u;
}

// The fixture stands for a run in which other units have already been registered, so that the
// settler's slices start at offsets other than the first element. Tests wind the counts in the
// arrays back to these offsets before they register, pack or unpack again.
class SecondaryEngineTest : public ::testing::Test {
protected:
    SecondaryEngineTest() : pass(arrays)
    {
        // Before the settler: the ambient unit and activated-sludge tank 1 as process 2.
        arrays.processCount = 2;
        arrays.processTable.resize(2);
        arrays.processMap.push_back({2, 1, 500});
        // With 5 parameters, 7 states and 3 outputs already taken, the settler's slices begin at
        // parameter 6, state 8 and output 4.
        arrays.parameters.Append(std::vector<double>(5, 1.0));
        arrays.states.Append(std::vector<double>(7, 1.0));
        arrays.outputs.Append(std::vector<double>(3, 1.0));
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }

    SECONDRYRecord& Add(SECONDRYRecord unit)
    {
        module.Units().Append(std::move(unit));
        return module.Units().At(module.UnitCount());
    }

    // Elements count from 1 as in the engine. The checked access throws on an element past the
    // end, so a slice that came out too short fails the test instead of reading stray memory.
    double Parameter(int element) const { return arrays.parameters.values.at(static_cast<std::size_t>(element - 1)); }
    double State(int element) const { return arrays.states.values.at(static_cast<std::size_t>(element - 1)); }
    double Output(int element) const { return arrays.outputs.values.at(static_cast<std::size_t>(element - 1)); }
    double Operation(int element) const { return arrays.operation.values.at(static_cast<std::size_t>(element - 1)); }

    // Pass 2 as run control starts it: the ambient unit and the tank before the settler.
    void PackAt(double hours)
    {
        // With these counts the settler is packed as process 3 and its operation slice starts at
        // element 5, whatever an earlier call left behind.
        arrays.processCount = 2;
        arrays.operation.count = 4;
        pass.simulatedHours = hours;
        ASSERT_EQ(module.PackOperation(pass), 0);
    }

    // Members are constructed in the order of their declaration, so the arrays must stand before
    // the pass that is built on them.
    EngineArrays arrays;
    EnginePass pass;
    SECONDRY module{testing::StandInServices()};
};

TEST_F(SecondaryEngineTest, RegistrationWritesTheRecordAndSlicesOfAKnownSettler)
{
    Add(KnownSettler());
    ASSERT_EQ(module.RegisterProcesses(pass), 0);

    ASSERT_EQ(arrays.processCount, 3);
    // The inlet link 11 became stream 111 and the three outlets 112 to 114. Then come the first
    // elements of the slices: parameters at 6, operation still 0 until PackOperation fills it,
    // states at 8 and outputs at 4. The last field is 700 plus the model number.
    EXPECT_EQ(arrays.processTable[2].fields, (std::array<std::int32_t, 11>{111, 0, 0, 112, 113, 114, 6, 0, 8, 4, 702}));
    EXPECT_EQ(arrays.processMap.back().unitId, 4);
    EXPECT_EQ(arrays.processMap.back().typeCode, 700);

    struct Element {
        int number;
        double value;
    };
    // Parameters 1 to 15 of the unit: elements 6 to 20.
    const Element parameters[] = {{6, 400},     {7, 1600},      {8, 3},       {9, 1} /* Int(0.5 + 3 x 1.5 / 4) */,
                                  {10, 9.15f},  {11, 0.00058f}, {12, 0.029f}, {13, 8.0f},
                                  {14, 0.001f}, {15, 350},      {16, 1},      {17, 2} /* the tank's engine process */,
                                  {18, 2},      {19, 0.01f},    {20, 24}};
    ASSERT_EQ(arrays.parameters.count, 20);
    for (const Element& e : parameters)
        EXPECT_DOUBLE_EQ(Parameter(e.number), e.value) << "parameter element " << e.number;

    // 3 layers of 11 states and the integral term: elements 8 to 41.
    ASSERT_EQ(arrays.states.count, 7 + 3 * 11 + 1);
    // Each layer takes 11 elements, so layer 2 starts at 8 + 11 = 19 and layer 3 at 30. The
    // integral follows the last layer at 8 + 33 = 41.
    const Element states[] = {{8, 101},  {9, 102},  {10, 103}, {11, 104}, {12, 105}, {13, 106}, {14, 107}, {15, 108},
                              {16, 109}, {17, 110}, {18, 111}, {19, 201}, {29, 211}, {30, 301}, {40, 311}, {41, 0.75}};
    for (const Element& e : states)
        EXPECT_DOUBLE_EQ(State(e.number), e.value) << "state element " << e.number;

    ASSERT_EQ(arrays.outputs.count, 5);
    EXPECT_DOUBLE_EQ(Output(4), 0);
    EXPECT_DOUBLE_EQ(Output(5), 0.25);

    // A rebuild during the run packs the current states in place and keeps the engine's first output.
    for (int k = 1; k <= 3; ++k)
        module.Units().At(1).layers.At(k, EndSlot) = module.Units().At(1).layers.At(k, StartSlot);
    module.Units().At(1).layers.At(1, EndSlot).SolBOD = 55;
    arrays.outputs.values[3] = 0.6;
    // Only the counts go back to what precedes the settler; the value vectors keep their length.
    // Registration therefore writes over the old slices, and a state vector still 41 long shows
    // that nothing was appended.
    arrays.processCount = 2;
    arrays.parameters.count = 5;
    arrays.states.count = 7;
    arrays.outputs.count = 3;
    pass.elapsedHours = 6;
    pass.stateSet = EndSlot;
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.states.values.size(), 41u);
    EXPECT_DOUBLE_EQ(State(8), 55);
    EXPECT_DOUBLE_EQ(State(41), -3);
    EXPECT_DOUBLE_EQ(Output(4), 0.6);
}

TEST_F(SecondaryEngineTest, SliceSizesAndFeedLayerFollowTheModel)
{
    struct Case {
        std::int16_t model;
        std::int16_t layers;
        float feedDepth;
        int states;
        int parameterSlots;
        double feedLayer;
    };
    // The state counts also cover the wastage integral and, for model 17, a leading temperature: 1
    // + 5 x 14 + 1 = 72. The feed layer is the whole part of 0.5 + layers x feed depth / depth:
    // for model 31, 0.5 + 10 x 1.2 / 4 = 3.5 gives 3.
    const Case cases[] = {
        {2, 8, 0.1f, 8 * 11 + 1, 15, 0},   // Int(0.5 + 0.2) = 0
        {10, 8, 0.1f, 8 * 25 + 1, 15, 1},  // the generic models feed at least layer 1
        {17, 5, 2.0f, 1 + 5 * 14 + 1, 16, 3}, {14, 4, 1.0f, 4 * 12 + 1, 17, 1}, {31, 10, 1.2f, 10 * 66 + 1, 15, 3},
        {12, 10, 1.8f, 10 * 25 + 1, 15, 5},  // Int(0.5 + 4.5), the single 1.8 taken as 1.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // The unit of the previous case must go, or it would be registered first and element 9
        // would be its feed layer rather than this one's.
        module.ClearUnits();
        SECONDRYRecord u = KnownSettler();
        u.Model = c.model;
        u.NumberOfStages = c.layers;
        u.FeedDepth = c.feedDepth;
        Add(u);
        arrays.processCount = 2;
        arrays.parameters.count = 5;
        arrays.states.count = 7;
        arrays.outputs.count = 3;
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        EXPECT_EQ(arrays.states.count - 7, c.states);
        EXPECT_EQ(arrays.parameters.count - 5, c.parameterSlots);
        EXPECT_DOUBLE_EQ(Parameter(9), c.feedLayer);
        if (c.parameterSlots > 15) {
            // Element 21 is the sixteenth slot of the settler. It counts towards the slice's
            // length, which the engine data must keep, but registration leaves it at 0.
            EXPECT_DOUBLE_EQ(Parameter(5 + 16), 0) << "slots after the fifteenth are not written";
        }
        // Model 31 is the exception to 700 plus the model number: it is registered under 721.
        EXPECT_EQ(arrays.processTable[2].field(process_field::ModelCode), c.model == 31 ? 721 : 700 + c.model);
    }
}

TEST_F(SecondaryEngineTest, AerationTankIsLookedUpUnlessAGenericModelDoesNotControlTheMLSS)
{
    SECONDRYRecord u = KnownSettler();
    // Model 10 with wastage method 1 registers without a tank and writes 0 as the tank's process.
    // The same record under model 2 ends with message 32081.
    u.AerationTankID = 0;
    u.Model = 10;
    Add(u);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_DOUBLE_EQ(Parameter(17), 0);

    module.Units().At(1).Model = 2;
    // Only the process count is wound back here, since just the returned message is checked and
    // not the place of the slices.
    arrays.processCount = 2;
    EXPECT_EQ(module.RegisterProcesses(pass), 32081);

    // Model 9 is answered with a message of its own, distinct from the one for a tank that cannot
    // be found.
    module.Units().At(1).Model = 9;
    arrays.processCount = 2;
    EXPECT_EQ(module.RegisterProcesses(pass), 32094);
}

TEST_F(SecondaryEngineTest, ADeepShaftIsLookedUpAsAShaftNotAsTheTankOfItsID)
{
    // Tank 1 is process 2; deep shaft 1 is process 3 (registered before the settlers).
    arrays.processCount = 3;
    arrays.processTable.resize(3);
    arrays.processMap.push_back({3, 1, 2700});
    SECONDRYRecord u = KnownSettler();
    u.ASorOX = SECONDRYRecord::DeepShaft;
    u.AerationTankID = 1;
    u.AerationStage = 9;
    Add(u);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // Tank and shaft share the ID 1, and only the type code in the process map tells them apart: 3
    // is the shaft's process, while the tank's would be 2.
    EXPECT_DOUBLE_EQ(Parameter(17), 3);
    EXPECT_DOUBLE_EQ(Parameter(18), 9);

    module.Units().At(1).AerationTankID = 2;  // no such shaft
    arrays.processCount = 3;
    EXPECT_EQ(module.RegisterProcesses(pass), 32081);
}

TEST_F(SecondaryEngineTest, OperationSliceTakesTheRowInForceAndTheStatuses)
{
    // The reference is to the unit held by the module, so the statuses set in the loop below reach
    // PackOperation.
    SECONDRYRecord& u = Add(KnownSettler());
    ASSERT_EQ(module.RegisterProcesses(pass), 0);

    PackAt(23.9);
    EXPECT_EQ(arrays.processTable[2].field(process_field::Operation), 5);
    // The return is packed as a negative number when it is a flow and as a positive one when it is
    // a ratio. Waste flow, pump run time, interval and MLSS setpoint follow, then the hour of the
    // row in force, which is 0 here and 24 after the second packing.
    const double expected[] = {-400, 20, 2, 24, 3000, 0, 2, 0.125f, 0.03f, 3.0f};
    ASSERT_EQ(arrays.operation.count, 14);
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(Operation(5 + i), expected[i]) << "operation element " << 5 + i;
    PackAt(24);
    EXPECT_DOUBLE_EQ(Operation(5), -500) << "a row is in force from its own hour";
    EXPECT_DOUBLE_EQ(Operation(10), 24);

    struct Case {
        const char* ras;
        const char* sas;
        const char* scraper;
        std::int16_t ratio;
        std::int16_t wastage;
        double recycle;
        double waste;
    };
    // A blocked pump halves its own flow and a scraper at rest quarters both flows, and the
    // factors multiply: 400 x 0.5 x 0.25 = 100 would be wrong for a fault on the scraper alone,
    // which gives 400 x 0.25 = 100, while both together give 400 x 0.5 x 0.25 = 50. The mixed
    // capitals show that case does not matter.
    const Case cases[] = {
        {"BLOCKED", "", "", 0, 1, -200, 20},
        {"BLOCKED", "", "FAULT", 0, 1, -50, 5},
        {"stopped", "", "", 0, 1, 0, 20},
        {"", "Blocked", "", 0, 1, -400, 10},
        {"", "", "OFF", 1, 1, 0.25, 5},
        {"", "", "", 0, 0, -400, 0},  // no wastage method: no waste flow
        // A scraper stopped by a command is at rest as one switched off; the surplus pump
        // wastes on when stopped, off or at fault, slowed by a blockage alone.
        {"", "", "Stopped", 0, 1, -100, 5},
        {"", "STOPPED", "", 0, 1, -400, 20},
        {"", "FAULT", "", 0, 1, -400, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ras) + "/" + c.sas + "/" + c.scraper);
        u.RASPumpStatus = c.ras;
        u.SASPumpStatus = c.sas;
        u.ScraperStatus = c.scraper;
        u.RecycleRateOrRatio = c.ratio;
        u.WastageMethod = c.wastage;
        // PackAt resets the counts, so each case writes over elements 5 and 6 and never sees the
        // slice of the case before it.
        PackAt(0);
        EXPECT_DOUBLE_EQ(Operation(5), c.recycle);
        EXPECT_DOUBLE_EQ(Operation(6), c.waste);
    }
}

TEST_F(SecondaryEngineTest, UnpackingFillsTheCurrentLayersAndTheResultsLine)
{
    Add(KnownSettler());
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // The engine's new states of the unit: layer k holds 1000 k + j.
    for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= 11; ++j)
            arrays.states.values[static_cast<std::size_t>(7 + (k - 1) * 11 + j - 1)] = 1000.0 * k + j + 0.5;
    arrays.states.values[40] = 2.25;
    // Unpacking walks forward from the current counts, so they go back to the start of the
    // settler's slices. It must leave them just past those slices, at 41 and 5, where a following
    // unit would begin.
    arrays.states.count = 7;
    arrays.outputs.count = 3;
    ASSERT_EQ(module.UnpackResults(pass), 0);
    EXPECT_EQ(arrays.states.count, 41);
    EXPECT_EQ(arrays.outputs.count, 5);

    const SECONDRYRecord& u = module.Units().At(1);
    const SettlerLayerState& l = u.layers.At(2, EndSlot);
    EXPECT_FLOAT_EQ(l.SolBOD, 2001.5f);
    EXPECT_FLOAT_EQ(l.MLSS, 2002.5f);
    EXPECT_FLOAT_EQ(l.NonSettlSolids, 2011.5f);
    EXPECT_FLOAT_EQ(u.wastage[EndSlot].IntegralWastageError, 2.25f);
    EXPECT_FLOAT_EQ(u.layers.At(2, StartSlot).SolBOD, 201) << "the start of the run stays";

    // Hours, layer, then SolBOD, SolNH3, SolNO3, SolPO4, SolO2, XBOD, XPO4, MLSS,
    // NonSettlSolids, VHets, NVHets, VAuto, NVAuto; model 2 carries no XBOD nor XPO4.
    EXPECT_EQ(module.ResultsLineText(u, 2, EndSlot, 6.5),
              "6.5, 2, 2001.5, 2003.5, 2004.5, 2010.5, 2005.5, 0, 0, 2002.5, 2011.5, 2008.5, 2009.5, 2006.5, "
              "2007.5\r\n");
}

// A model-11 layer holds the settleable share of its particulates, the rest as its
// non-settleable solids: its results line gives the layer's whole solids, every
// particulate value restored by 1 + NonSettlSolids / (VolSol + NonVolSol), as the
// tank's outlets are; the soluble values and a model-12 line are as held.
TEST_F(SecondaryEngineTest, ModelElevenLayerLinesIncludeTheNonSettleableSolids)
{
    SECONDRYRecord u = KnownSettler();
    u.Model = 11;
    u.NumberOfStages = 1;
    // The reference is into the local record, so the layer has to be filled before Add hands the
    // record to the module.
    SettlerLayerState& l = u.layers.At(1, EndSlot);
    l = SettlerLayerState{};
    l.SolBOD = 4;
    l.XBOD = 200;
    l.XCOD = 100;
    l.VolSol = 300;
    l.NonVolSol = 100;
    l.NonSettlSolids = 40;  // F = 1.1
    l.PartOrgN = 10;
    l.VHets = 50;
    l.SolNH3 = 3;
    l.Comp[0] = 20;  // MeOH settles
    l.Comp[2] = 7;   // alkalinity does not
    l.Temperature = 15;
    Add(u);
    // Hours, layer, SolVFA, SolBOD, SolCOD, XBOD, XCOD, VolSol, NonVolSol, SolNH3,
    // SolNO3, SolOrgN, PartOrgN, SolPO4, SolO2, PolyP1, PolyP2, PHB1, PHB2, VAuto,
    // NVAuto, VHets, NVHets, XVIP, XNVP, Comp1 to Comp21, the temperature.
    std::vector<double> v;
    // Splitting at commas leaves a leading space on most fields and the line end on the last; stod
    // skips the one and stops at the other.
    std::stringstream fields(module.ResultsLineText(module.Units().At(1), 1, EndSlot, 2));
    for (std::string f; std::getline(fields, f, ',');)
        v.push_back(std::stod(f));
    ASSERT_EQ(v.size(), 2u + 23u + 21u + 1u);
    EXPECT_DOUBLE_EQ(v[3], 4);
    EXPECT_FLOAT_EQ(static_cast<float>(v[5]), 220);
    EXPECT_FLOAT_EQ(static_cast<float>(v[6]), 110);
    // The factor is 1 + 40 / (300 + 100) = 1.1, which turns 400 of settleable solids into 440,
    // exactly the settleable and the non-settleable 40 together.
    EXPECT_FLOAT_EQ(static_cast<float>(v[7] + v[8]), 440) << "the layer's whole solids";
    EXPECT_DOUBLE_EQ(v[9], 3);
    EXPECT_FLOAT_EQ(static_cast<float>(v[12]), 11);
    EXPECT_FLOAT_EQ(static_cast<float>(v[21]), 55);
    // Hours, layer and 23 values fill indices 0 to 24, so Comp1 is at 25, raised from 20 to 22,
    // and Comp3 at 27, left at 7.
    EXPECT_FLOAT_EQ(static_cast<float>(v[25]), 22);
    EXPECT_DOUBLE_EQ(v[27], 7);
    EXPECT_FLOAT_EQ(module.Units().At(1).layers.At(1, EndSlot).VolSol, 300) << "the state itself is not changed";

    module.Units().At(1).Model = 12;
    const std::string line12 = module.ResultsLineText(module.Units().At(1), 1, EndSlot, 2);
    // Model 12 writes XBOD, XCOD and the solids as 200, 100, 300 and 100, without the factor that
    // model 11 applies.
    EXPECT_EQ(line12.rfind("2, 1, 0, 4, 0, 200, 100, 300, 100, 3, ", 0), 0u) << line12;
}

// A model-11 layer that settles nothing (a non-settleable fraction of 1) holds its
// settleable shares at round-off, of either sign: its results line gives its
// non-settleable solids back on its feed's proportions, as the tank's outlets do, where
// the layer's own would magnify the round-off to thousands of mg/l below 0 (-6,586 mg/l
// of volatile solids beside 7,228 of non-volatile ones on 642 of solids).
TEST_F(SecondaryEngineTest, ModelElevenLayerThatSettlesNothingReportsItsSolidsInItsFeedsProportions)
{
    SECONDRYRecord u = KnownSettler();
    u.Model = 11;
    u.NumberOfStages = 1;
    SettlerLayerState& l = u.layers.At(1, EndSlot);
    l = SettlerLayerState{};
    // Opposite signs make the sum of the two shares tiny, about 3e-24. Dividing 642 by it is what
    // would blow the round-off up, so this input forces the path that uses the feed instead.
    l.VolSol = -2.9e-23f;
    l.NonVolSol = 3.2e-23f;
    l.XBOD = -1.1e-23f;
    l.NonSettlSolids = 642;
    // The feed: 400 mg/l of volatile and 242 of non-volatile solids, 320 of particulate
    // BOD and 64 of particulate inert COD.
    std::vector<double> feed(93, 0.0);
    feed[VELDA_SR_FLOW - 1] = 1537;
    feed[VELDA_SR_PART_BOD - 1] = 320;
    feed[VELDA_SR_PART_INERT_COD - 1] = 64;
    feed[VELDA_SR_VOL_S - 1] = 400;
    feed[VELDA_SR_NON_VOL_S - 1] = 242;
    UnitServices services = testing::StandInServices();
    const LinkId inlet = u.LinkIDs[secondary_link::Inlet];
    // Only the inlet link has values, and other links answer with an empty vector. The hook refers
    // to the local feed, which must therefore live as long as the module that uses it.
    services.linkValues = [&feed, inlet](LinkId link) { return link == inlet ? feed : std::vector<double>(); };
    // This test needs its own module, because the fixture's module was built from services without
    // this feed.
    SECONDRY settler{services};
    settler.Units().Append(u);
    std::vector<double> v;
    std::stringstream fields(settler.ResultsLineText(settler.Units().At(1), 1, EndSlot, 2));
    for (std::string f; std::getline(fields, f, ',');)
        v.push_back(std::stod(f));
    ASSERT_EQ(v.size(), 2u + 23u + 21u + 1u);
    // XBOD, XCOD, VolSol, NonVolSol: 642 mg/l of solids in the feed's proportions.
    EXPECT_FLOAT_EQ(static_cast<float>(v[5]), 320);
    EXPECT_FLOAT_EQ(static_cast<float>(v[6]), 64);
    EXPECT_FLOAT_EQ(static_cast<float>(v[7]), 400);
    EXPECT_FLOAT_EQ(static_cast<float>(v[8]), 242);
}

TEST_F(SecondaryEngineTest, ModelsWithATemperatureFirstSpreadItOverTheLayers)
{
    SECONDRYRecord u = KnownSettler();
    u.Model = 17;
    u.NumberOfStages = 2;
    Add(u);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.states.count, 7 + 1 + 2 * 14 + 1);
    // The single tank temperature comes first, at index 7. The 14 components of layer 1 then fill
    // indices 8 to 21 and those of layer 2 fill 22 to 35, so its last one is at 8 + 14 + 13 = 35.
    arrays.states.values[7] = 18.5;          // temperature
    arrays.states.values[8] = 31;            // Comp1 of layer 1
    arrays.states.values[8 + 14 + 13] = 44;  // Comp14 of layer 2
    arrays.states.count = 7;
    arrays.outputs.count = 3;
    ASSERT_EQ(module.UnpackResults(pass), 0);
    const SECONDRYRecord& r = module.Units().At(1);
    EXPECT_FLOAT_EQ(r.layers.At(1, EndSlot).Temperature, 18.5f);
    EXPECT_FLOAT_EQ(r.layers.At(2, EndSlot).Temperature, 18.5f);
    EXPECT_FLOAT_EQ(r.layers.At(1, EndSlot).Comp[0], 31);
    EXPECT_FLOAT_EQ(r.layers.At(2, EndSlot).Comp[13], 44);
    const std::string line = module.ResultsLineText(r, 1, EndSlot, 1);
    EXPECT_EQ(line.rfind("1, 1, 31, ", 0), 0u) << line;
    // Two leading fields, 14 components and the temperature make 17 fields, and so 16 commas.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 2 + 14 - 1 + 1)
        << "hours, layer, Comp1 to Comp14 and the temperature";
    EXPECT_TRUE(line.ends_with(", 18.5\r\n")) << line;
}

// The reactive settler on the third own model: the layers from the slice's first
// value, then the tank temperature, then the wastage integral, as its engine routine
// reads them; unpacking reads them back from the same places.
TEST_F(SecondaryEngineTest, ReactiveThirdModelKeepsItsTemperatureAfterTheLayers)
{
    SECONDRYRecord u = KnownSettler();
    u.Model = 15;
    u.NumberOfStages = 2;
    // Only layer 1 is given a temperature, and that is the value expected as the temperature of
    // the whole tank.
    u.layers.At(1, StartSlot).Temperature = 17.5f;
    Add(u);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.states.count, 7 + 2 * 12 + 2);
    EXPECT_DOUBLE_EQ(State(8), 101);        // SolBOD of layer 1
    EXPECT_DOUBLE_EQ(State(8 + 9), 102);    // its MLSS, value 10
    EXPECT_DOUBLE_EQ(State(8 + 10), 7);     // XBOD
    EXPECT_DOUBLE_EQ(State(8 + 11), 111);   // NonSettlSolids
    EXPECT_DOUBLE_EQ(State(8 + 12), 201);   // SolBOD of layer 2
    EXPECT_DOUBLE_EQ(State(8 + 24), 17.5);  // the tank temperature at 12 N + 1
    EXPECT_DOUBLE_EQ(State(8 + 25), 0.75);  // the integral at 12 N + 2
    EXPECT_EQ(arrays.processTable[2].field(process_field::ModelCode), 715);

    // These are indices from 0, one less than the elements checked above: with two layers of 12
    // values, index 31 is the temperature, 32 the integral and 19 the first value of layer 2. A
    // temperature read from the front, as model 17 has it, would shift every layer.
    arrays.states.values[7 + 24] = 19.25;
    arrays.states.values[7 + 25] = 4.5;
    arrays.states.values[7 + 12] = 333;
    arrays.states.count = 7;
    arrays.outputs.count = 3;
    ASSERT_EQ(module.UnpackResults(pass), 0);
    const SECONDRYRecord& r = module.Units().At(1);
    EXPECT_FLOAT_EQ(r.layers.At(1, EndSlot).Temperature, 19.25f);
    EXPECT_FLOAT_EQ(r.layers.At(2, EndSlot).Temperature, 19.25f);
    EXPECT_FLOAT_EQ(r.wastage[EndSlot].IntegralWastageError, 4.5f);
    EXPECT_FLOAT_EQ(r.layers.At(2, EndSlot).SolBOD, 333);
}

TEST_F(SecondaryEngineTest, ConnectionCheckReportsTheLastFaultAndNamesItsField)
{
    struct Case {
        float feedDepth;
        float depth;
        float area;
        LinkId waste;
        std::int16_t tank;
        std::int16_t model;
        MessageNumber code;
        const char* field;  // the line's end after the unit's name; "" for a stream
    };
    // The first row is the fault-free case. In the row with a depth of -4 m the feed of 1.8 m also
    // lies deeper than the tank, yet the number expected is the one for the depth. The last row
    // repeats the missing tank under model 10, which accepts it.
    const Case cases[] = {
        {1.5f, 4, 400, 14, 1, 2, 0, ""},
        {0, 4, 400, 14, 1, 2, 32626, "field 'Feed depth' is 0 m."},
        {5, 4, 400, 14, 1, 2, 32626, "field 'Feed depth' (5 m) is deeper than the tank (4 m)."},
        {1.8f, -4, 400, 14, 1, 2, 32627, "field 'Depth' is -4 m."},
        {1.5f, 4, 0, 14, 1, 2, 32628, "field 'Surface area' is 0 m2."},
        {1.5f, 4, 400, 0, 1, 2, 32629, ""},
        {1.5f, 4, 400, 14, 0, 2, 32623,
         "field 'Aeration tank': model SSED1 needs one, an activated-sludge tank, oxidation ditch or deep shaft of the "
         "works. "
         "After any other unit choose model Generic, Version 3, AOX or Industrial (metal adsorption), which need "
         "none."},
        {1.5f, 4, 400, 14, 0, 10, 0, ""},
    };
    for (const Case& c : cases) {
        module.ClearUnits();
        SECONDRYRecord u = KnownSettler();
        u.FeedDepth = c.feedDepth;
        u.Depth = c.depth;
        u.Area = c.area;
        u.LinkIDs[secondary_link::Waste] = c.waste;
        u.AerationTankID = c.tank;
        u.Model = c.model;
        Add(u);
        EXPECT_EQ(module.CheckConnections(), c.code) << "case with code " << c.code;
        const std::string field = c.field;
        // A finding about a stream, like no finding at all, has no field to point to, so the place
        // is empty; otherwise the text starts with the unit's name.
        EXPECT_EQ(module.CheckFindingPlace(c.code),
                  field.empty() ? std::string() : "Secondary settling tank 'Final tank', " + field)
            << "case with code " << c.code;
    }
    // The unit is the one left by the last case. Only its first row is set to zero, while the
    // second still has a waste flow of 20 and a return flow of 500, so both warnings rest on the
    // first row.
    module.Units().At(1).operation.rows[0].WastageFlow = 0;
    module.Units().At(1).operation.rows[0].RASFlow = 0;
    EXPECT_EQ(
        module.WarnNoSludgeFlows(),
        (std::vector<std::string>{"Secondary settling tank 'Final tank' does not appear to have any wastage flow.",
                                  "Secondary settling tank 'Final tank' does not appear to have any return "
                                  "sludge flow."}));
}

TEST(SettlingCurvesTest, CurvesFromTheSSVI)
{
    const SettlingParameters entered{3, 4, 0.5f, 0.6f};
    SettlingParameters p;
    // Curve 2 is a straight line that gives 5.42 at an SSVI of 100 and -2.38 at 300, a fall of
    // 0.039 per unit. The discrete parameter is 50 times the hindered one: 0.000391 x 50 =
    // 0.01955.
    SettlingFromSVI(2, 100, p, entered);
    EXPECT_NEAR(p.velocity, 5.42, 1e-5);
    EXPECT_NEAR(p.maximumVelocity, 5.42, 1e-5);
    EXPECT_NEAR(p.hindered, 0.000391, 1e-9);
    EXPECT_NEAR(p.discrete, 0.01955, 1e-7);
    SettlingFromSVI(3, 100, p, entered);
    EXPECT_NEAR(p.velocity, 11.6 * std::exp(-0.636), 1e-5);
    EXPECT_NEAR(p.hindered, 0.0002956, 1e-9);
    SettlingFromSVI(2, 300, p, entered);
    EXPECT_NEAR(p.velocity, -2.38, 1e-5) << "stored as computed";
    // The exponential curves of the SI and the US choices: 14.9 exp(-0.00808 SSVI) with
    // K = 0.22632 + 0.00264 SSVI, and 8.53 exp(-0.00165 SSVI) with K = 0.20036 + 0.00091 SSVI.
    struct Curve {
        std::int16_t curve;
        float ssvi;
        double velocity, k;
    };
    for (const Curve& c :
         {Curve{4, 100, 6.6416552, 0.49032}, Curve{6, 100, 7.2325333, 0.29136}, Curve{6, 250, 5.6468020, 0.42786}}) {
        SCOPED_TRACE(::testing::Message() << "curve " << c.curve << " at " << c.ssvi);
        // The last argument is set for the US curve alone. For curve 4 at 100, K is 0.22632 +
        // 0.264 = 0.49032, so the hindered parameter is 0.00049032.
        SettlingFromSVI(c.curve, c.ssvi, p, entered, c.curve == 6);
        EXPECT_NEAR(p.velocity, c.velocity, 1e-5);
        EXPECT_NEAR(p.maximumVelocity, c.velocity, 1e-5);
        EXPECT_NEAR(p.hindered, 0.001 * c.k, 1e-9);
        EXPECT_NEAR(p.discrete, 0.05 * c.k, 1e-7);
    }

    // Curve numbers 0 and 7 have no formula and must leave the parameters as they were, so these
    // start with values that no curve would produce.
    SettlingParameters unchanged{1, 2, 3, 4};
    SettlingFromSVI(7, 100, unchanged, entered);
    SettlingFromSVI(0, 100, unchanged, entered);
    EXPECT_FLOAT_EQ(unchanged.velocity, 1);
    EXPECT_FLOAT_EQ(unchanged.discrete, 4);
    // Curve 5 copies the entered parameters and ignores the SSVI. With the last argument set, the
    // velocity is converted from feet to metres: 3 x 0.3048 = 0.9144.
    SettlingFromSVI(5, 100, p, entered);
    EXPECT_FLOAT_EQ(p.velocity, 3);
    EXPECT_FLOAT_EQ(p.discrete, 0.6f);
    SettlingFromSVI(5, 100, p, entered, true);
    EXPECT_FLOAT_EQ(p.velocity, 3 * 0.3048f);

    EXPECT_NEAR(SSVIOfVelocity(5.42f), 100, 1e-4);
    // The line of curve 2 reaches only 9.32 at an SSVI of 0, so 9.5 is answered from the
    // exponential of curve 3: ln(11.6 / 9.5) / 0.00636 is about 31.4. At 11.6 that curve is itself
    // at 0, and from there on no SSVI is given.
    EXPECT_NEAR(SSVIOfVelocity(9.5), 31.4, 0.05);
    // A Takacs settler's Vesilind velocity (474 m/d) lies past both curves: no SSVI, never a negative one.
    EXPECT_EQ(SSVIOfVelocity(19.75), NoSSVI);
    EXPECT_EQ(SSVIOfVelocity(11.6), NoSSVI);
    EXPECT_GT(SSVIOfVelocity(11.5), 0);

    const double layers[] = {50, 60, 400, 3000, 8000};
    // Five layers in 4 m are 0.8 m each, and the layers of 3000 and 8000 count as blanket while
    // the one of 400 does not: 2 x 0.8 = 1.6.
    EXPECT_DOUBLE_EQ(BlanketHeightOf(layers, 4), 1.6);
    const double full[] = {3000, 3000};
    EXPECT_DOUBLE_EQ(BlanketHeightOf(full, 4), 4);
}

TEST_F(SecondaryEngineTest, NamedValuesFollowTheModelsState)
{
    SECONDRYRecord u = KnownSettler();
    // MLSS and the sum of the two solids differ on purpose, 3100 against 2500, so the answer for
    // SS shows which of them the model's solids were taken from.
    u.layers.At(1, EndSlot).MLSS = 3100;
    u.layers.At(1, EndSlot).VolSol = 2000;
    u.layers.At(1, EndSlot).NonVolSol = 500;
    u.layers.At(1, EndSlot).SolNH3 = 1.5f;
    u.calibration.SSVIChoice = 1;
    u.calibration.VesilindVelocity = 5.42f;
    SECONDRYRecord& unit = Add(u);

    EXPECT_EQ(module.GetNamedValue(4, 1, "ss"), "3100");
    EXPECT_EQ(module.GetNamedValue(4, 1, "Ammonia"), "1.5");
    unit.Model = 6;
    // A value that the unit's model does not offer under this name is answered with -999, not with
    // an empty text or 0.
    EXPECT_EQ(module.GetNamedValue(4, 1, "BOD"), "-999");
    unit.Model = 10;
    EXPECT_EQ(module.GetNamedValue(4, 1, "SS"), "2500");
    EXPECT_EQ(module.GetNamedValue(4, 1, "VSS"), "-999");
    EXPECT_EQ(module.GetNamedValue(4, 1, "RAS-FLOW"), "400");
    EXPECT_EQ(module.GetNamedValue(4, 1, "MLSS_SP"), "3000");
    // The SSVI is worked back from the stored velocity: 5.42 on the straight curve is an SSVI of
    // 100.
    EXPECT_NEAR(std::stod(module.GetNamedValue(4, 1, "SSVI")), 100, 1e-3);
    // A scraper never set reads as running, not as an empty text.
    EXPECT_EQ(module.GetNamedValue(4, 1, "SCRAPER-STATUS"), "RUNNING");
    unit.ScraperStatus = "FAULT-2";
    // The text kept in the record is more detailed than the one reported: the suffix of a fault is
    // dropped on reading.
    EXPECT_EQ(module.GetNamedValue(4, 1, "SCRAPER-STATUS"), "FAULT");
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

TEST_F(SecondaryEngineTest, SettersChangeTheQuantityTheirNamesSay)
{
    double elapsed = 0;
    UnitServices hooks = testing::StandInServices();
    // The hook reads the local variable at each call, so assigning to elapsed below moves the
    // run's clock for the module.
    hooks.elapsedHours = [&elapsed] { return elapsed; };
    SECONDRY setters(hooks);
    setters.Units().Append(KnownSettler());
    SECONDRYRecord& u = setters.Units().At(1);
    const SecondaryTankOperationRow& first = u.operation.rows.front();

    // Parameters 8 and 9 belong to neighbouring fields, so each is set on its own and the setpoint
    // is checked to be unchanged after the interval was written.
    setters.SetParameter(4, 1, 8, 36);
    EXPECT_FLOAT_EQ(first.WastageInterval, 36) << "\"Wastage cycle time\"";
    EXPECT_FLOAT_EQ(first.MLSSSetpoint, 3000);
    setters.SetParameter(4, 1, 9, 2500);
    EXPECT_FLOAT_EQ(first.MLSSSetpoint, 2500) << "\"MLSS setpoint\"";
    setters.SetParameter(4, 1, 3, 9);
    EXPECT_FLOAT_EQ(u.FeedDepth, 4) << "a feed below the bottom is the bottom";
    EXPECT_EQ(u.CalibSwgDefault, FlagFalse);

    std::string text = "12";
    setters.SetNamedValue(4, 1, "waste_cycle", 0, text, false);
    EXPECT_FLOAT_EQ(first.WastageInterval, 12);
    text = "2800";
    setters.SetNamedValue(4, 1, "MLSS_SP", 0, text, false);
    EXPECT_FLOAT_EQ(first.MLSSSetpoint, 2800);
    // With the last argument true the call reads instead of writing and puts the answer into the
    // text. It is cleared first, so the 12 can only come from the record.
    text.clear();
    setters.SetNamedValue(4, 1, "WASTE_CYCLE", 0, text, true);
    EXPECT_EQ(text, "12");

    u.calibration.SSVIChoice = 2;
    text = "100";
    setters.SetParameterText(4, 1, 12, text, false);
    EXPECT_NEAR(u.calibration.VesilindVelocity, 5.42, 1e-5) << "a curve's velocities follow a new SSVI";

    // The return flow of the row in force at the run's time.
    elapsed = 30;
    text = "450";
    setters.SetNamedValue(4, 1, "RAS flow", 0, text, false);
    EXPECT_FLOAT_EQ(u.operation.rows[1].RASFlow, 450);
    EXPECT_FLOAT_EQ(u.operation.rows[0].RASFlow, 400);

    // A pump stopped before the run has no effect; during the run it stops the return flow.
    elapsed = 0;
    text = "STOPPED";
    setters.SetNamedValue(4, 1, "RAS-PUMP-STATUS", 0, text, false);
    EXPECT_EQ(u.RASPumpStatus, "");
    elapsed = 6;
    setters.SetNamedValue(4, 1, "RAS-PUMP-STATUS", 0, text, false);
    EXPECT_EQ(u.RASPumpStatus, "STOPPED");
    // The unit has to be registered before its operation can be packed. The counts then go back to
    // the place of the settler, so element 5 is its return flow, which a stopped pump makes 0.
    ASSERT_EQ(setters.RegisterProcesses(pass), 0);
    arrays.processCount = 2;
    arrays.operation.count = 4;
    ASSERT_EQ(setters.PackOperation(pass), 0);
    EXPECT_DOUBLE_EQ(Operation(5), 0);

    text = "FAULT-2";
    // Both scraper names reach the same status: the fault is set under one and the reset is tried
    // under the other.
    setters.SetNamedValue(4, 1, "SCRAPER-MOTOR", 0, text, false);
    text = "RESET";
    setters.SetNamedValue(4, 1, "SCRAPER-STATUS", 0, text, false);
    EXPECT_EQ(u.ScraperStatus, "FAULT-2") << "a second fault stays until repaired";
    // This text stands for no change. It must not be turned into a number, so the waste flow
    // remains at 20.
    text = "DO-NOTHING";
    setters.SetNamedValue(4, 1, "FLOW", 0, text, false);
    EXPECT_FLOAT_EQ(first.WastageFlow, 20);
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

TEST(SecondaryResultsFilesTest, ReportingUnitsWriteOneLinePerLayerAndInterval)
{
    ProgramState state;
    state.currentWorksId = 3;
    state.currentRunId = 2;
    UnitServices services;
    services.state = &state;
    // Opened names and file contents are kept in maps whose entries do not move when others are
    // added, so a stream pointer handed to the module stays valid.
    std::map<std::string, std::int16_t> opened;
    std::map<std::int16_t, std::ostringstream> files;
    UnitServices hooks = testing::StandInServices(services);
    hooks.elapsedHours = [] { return 1.5; };
    hooks.openResultsFile = [&](const std::string& name) {
        const auto number = static_cast<std::int16_t>(opened.size() + 1);
        opened[name] = number;
        files[number];
        return number;
    };
    hooks.resultsFile = [&](std::int16_t number) -> std::ostream* { return &files.at(number); };
    SECONDRY module(hooks);

    // Of the three units only 4 may write: 5 has its report switched off and 6 is marked as
    // deleted, so exactly one file is opened.
    for (UnitId id : {4, 5, 6}) {
        SECONDRYRecord u = KnownSettler();
        u.ID = id;
        u.Report = 1;
        module.Units().Append(u);
    }
    module.Units().At(2).Report = 0;
    module.MarkDeleted(6, FlagTrue);
    // The known settler leaves its end slot at zero, so this one value identifies layer 3 in the
    // text and shows that the line is taken from the current state.
    module.Units().At(1).layers.At(3, EndSlot).MLSS = 8000;

    module.OpenResultsFiles();
    ASSERT_EQ(opened.size(), 1u);
    // The name joins works 3, run 2 and unit 4 as 003, 02 and 004, and the extension depends on
    // the type code.
    EXPECT_EQ(opened.begin()->first, "00302004." + ResultFileCode(700));
    EXPECT_EQ(module.Units().At(2).ResultsFileNumber, 0);
    EXPECT_EQ(module.Units().At(3).ResultsFileNumber, 0);

    ASSERT_EQ(module.WriteResultsLine(1), 0);
    const std::string text = files.at(1).str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
    EXPECT_EQ(text.rfind("1.5, 1, 0, ", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n1.5, 3, 0, 0, 0, 0, 0, 0, 0, 8000, 0, 0, 0, 0, 0\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

TEST(SecondaryOperationGridTest, TimesMustIncreaseAndEmptyCellsTakeTheirDefaults)
{
    const std::optional<float> none;
    // The columns are time, return flow, return ratio, waste flow, pump run time, wastage interval
    // and MLSS setpoint.
    std::vector<OperationGridRow> grid = {
        {5.0f, 400.0f, none, 20.0f, none, none, 3000.0f},  // the first row is at 0 h whatever its time
        {12.0f, 450.0f, 1.5f, 20.0f, 2.0f, 24.0f, 3000.0f},
        {6.0f, 500.0f, 1.0f, 20.0f, 2.0f, 24.0f, 3000.0f},  // earlier than 12 h: dropped
        {none, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},         // no time: not a row
        {24.0f, none, none, none, none, none, none},
        {0.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f},  // at 0 h after the first: not a row
    };
    const OperationGridOutcome outcome = AcceptOperationGrid(grid);
    EXPECT_TRUE(outcome.invalidSequence);
    EXPECT_FALSE(outcome.pumpingConflict);
    // A time is compared with the last accepted row, so 24 h is kept after 12 h although the
    // dropped row stood between them. The time index counts accepted rows only, without gaps.
    ASSERT_EQ(outcome.rows.size(), 3u);
    const float hours[] = {0, 12, 24};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(outcome.rows[i].TimeIndex, static_cast<std::int16_t>(i));
        EXPECT_FLOAT_EQ(outcome.rows[i].Hours, hours[i]);
    }
    EXPECT_FLOAT_EQ(outcome.rows[0].RASRatio, 1) << "an empty ratio is 1";
    EXPECT_FLOAT_EQ(outcome.rows[0].WastagePumpRunTime, 24);
    EXPECT_FLOAT_EQ(outcome.rows[0].WastageInterval, 24);
    EXPECT_FLOAT_EQ(outcome.rows[2].RASFlow, 0);
    EXPECT_FLOAT_EQ(outcome.rows[2].MLSSSetpoint, 0);
    // The grid is changed in place: defaults are written back into its empty cells as well as into
    // the resulting rows.
    EXPECT_FLOAT_EQ(*grid[0][4], 24) << "the grid shows the filled-in values";

    // A pump cannot run for 30 h within a cycle of 24 h. Equal times, such as the defaults of 24
    // and 24 above, raise no conflict.
    std::vector<OperationGridRow> pumping = {{0.0f, 400.0f, 1.0f, 20.0f, 30.0f, 24.0f, 3000.0f}};
    const OperationGridOutcome conflict = AcceptOperationGrid(pumping);
    EXPECT_TRUE(conflict.pumpingConflict);
    EXPECT_FALSE(conflict.invalidSequence);
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

TEST_F(SecondaryEngineTest, ALinkedUnitRegistersWithItsMastersSettlingAndPumpsReportTheirFlow)
{
    UnitServices hooks = testing::StandInServices();
    // Unit 5 follows unit 4, and -1 means that a unit has no master.
    hooks.masterOf = [](ProcessTypeCode, UnitId unit) { return unit == 5 ? UnitId{4} : UnitId{-1}; };
    hooks.linkFlow = [](LinkId link) { return link == 13 ? 250.0 : 0.0; };
    SECONDRY linked(hooks);
    SECONDRYRecord master = KnownSettler();
    master.calibration.VesilindVelocity = 6.5f;
    linked.Units().Append(master);
    SECONDRYRecord follower = KnownSettler();
    follower.ID = 5;
    linked.Units().Append(follower);

    ASSERT_EQ(linked.RegisterProcesses(pass), 0);
    // The parameters of the earlier units take 5 elements and the master's 15, so the follower's
    // fifth is element 25. The master's value is also written into the follower's record, not just
    // into the arrays.
    EXPECT_DOUBLE_EQ(Parameter(5 + 15 + 5), 6.5f) << "the follower's parameter 5 is the master's velocity";
    EXPECT_FLOAT_EQ(linked.Units().At(2).calibration.VesilindVelocity, 6.5f);

    // The pump statuses follow the flow in their links: link 13 carries 250, so the return pump
    // runs, and link 14 carries nothing, so the waste pump is stopped.
    EXPECT_EQ(std::get<std::string>(linked.GetParameter(4, 1, -5)), "RUNNING");
    EXPECT_EQ(std::get<std::string>(linked.GetParameter(4, 1, -6)), "STOPPED");
    linked.Units().At(1).SASPumpStatus = "fault";
    EXPECT_EQ(std::get<std::string>(linked.GetParameter(4, 1, -6)), "fault") << "a fault is not overwritten";
}

}  // namespace
}  // namespace velda::frontend
