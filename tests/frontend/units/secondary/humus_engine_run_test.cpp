// A humus tank packed by the module into the engine arrays and run by the
// engine library: its slices are the three parameters in the engine's order,
// and the tank returns every cubic metre and every gram of solids it takes in,
// the sludge at its set dry solids.

#include "units/secondary/humus.h"
#include "frontend/units/framework/stand_in_services.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velda::frontend {
namespace {

// Doubles in one stream record. The influent series and the result streams share this stride, and
// the offsets in Value() depend on it.
constexpr int StreamLength = 93;
constexpr double FeedFlow = 100;  // m3/h

// Owns the buffers that one simulation carries from one Call() to the next, so the streams and
// control arrays left by one interval go into the next. An EnginePass is built on `arrays`, so
// this object has to outlive the pass that fills it.
struct EngineRun {
    EngineArrays arrays;
    std::vector<double> streams = std::vector<double>(3 * StreamLength, 0.0);
    std::vector<std::int32_t> feeds = {1, 1, 1};  // stream 1, data from element 1, interpolated
    std::vector<double> influent = std::vector<double>(2 * StreamLength, 0.0);
    // Element [1] goes in as -1 for the first call and comes back as the status that Call()
    // returns.
    std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> realControl = std::vector<double>(211, 0.0);

    EngineRun()
    {
        // Both influent records are the same, so interpolating between them gives a constant feed
        // and the tank can reach a steady state. The VELDA_SR_ positions count from 1, hence the
        // -1. Solids are 60 + 20 = 80 g/m3, which is 8000 g/h at 100 m3/h.
        for (int record = 0; record < 2; ++record) {
            double* r = influent.data() + record * StreamLength;
            r[VELDA_SR_FLOW - 1] = FeedFlow;
            r[VELDA_SR_TEMPERATURE - 1] = 14;
            r[VELDA_SR_SOL_BOD - 1] = 20;
            r[VELDA_SR_PART_BOD - 1] = 40;
            r[VELDA_SR_VOL_S - 1] = 60;
            r[VELDA_SR_NON_VOL_S - 1] = 20;
            r[VELDA_SR_SOL_NH3 - 1] = 5;
            r[VELDA_SR_PART_ORG_N - 1] = 4;
        }
    }

    std::int32_t Call(double t0, double t1)
    {
        std::vector<std::int32_t> table;
        // The loop stops at processCount, not at the size of the table, so rows beyond the count
        // are not handed over. The fields of one process stay together, one process after another.
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            for (std::int32_t field : arrays.processTable[static_cast<std::size_t>(p - 1)].fields)
                table.push_back(field);
        std::vector<std::int32_t> order;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            order.push_back(p);
        std::vector<double> states(1, 0.0);  // the run has none; the engine is handed a valid address
        // `ninf` counts doubles, not records: two records of 93 give 186.
        std::int32_t np = arrays.processCount, ns = 3, nf = 1, ny = 0, no = 0, npar = arrays.parameters.count,
                     nop = arrays.operation.count, ninf = static_cast<std::int32_t>(influent.size());
        // A copy with one spare element keeps data() a valid address when no operation values were
        // packed, and leaves the packed array as it was.
        std::vector<double> operation = arrays.operation.values;
        operation.push_back(0);
        double outputs = 0;
        K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), operation.data(), streams.data(), states.data(),
              &outputs, integerControl, realControl.data());
        return integerControl[1];
    }
    // Stream and element both count from 1: stream 3, element 1 is at 93 * 2 + 0 = 186.
    double Value(int stream, int element) const
    {
        return streams[static_cast<std::size_t>(StreamLength * (stream - 1) + element - 1)];
    }
};

// Calibration is left at its defaults, 5 % and 0.72, which the expected parameters and sludge
// solids rely on. Links 21 to 23 become streams 1 to 3 through the `link - 20` hooks below.
HUMUSRecord Tank(float area)
{
    HUMUSRecord tank;
    tank.ID = 1;
    tank.Model = 1;
    tank.Area = area;
    tank.LinkIDs = {21, 22, 23};
    return tank;
}

TEST(HumusEngineRunTest, RegistrationPacksThreeParametersAndNothingElse)
{
    HUMUS module(testing::StandInServices());
    module.Units().Append(Tank(80));
    HUMUSRecord other = Tank(40);
    other.ID = 2;
    other.Model = 2;
    // The refused unit has to come second, or the test could not show that the process appended
    // before the failure is kept.
    module.Units().Append(other);

    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    EXPECT_EQ(module.RegisterProcesses(pass), 32097) << "a model other than 1 stops the registration";
    ASSERT_EQ(arrays.processCount, 1) << "what was appended before it stays";
    const auto& fields = arrays.processTable[0].fields;
    EXPECT_EQ(fields[0], 1) << "inlet 1";
    EXPECT_EQ(fields[1], 0);
    EXPECT_EQ(fields[3], 2) << "outlet 1 clarified";
    EXPECT_EQ(fields[4], 3) << "outlet 2 sludge";
    EXPECT_EQ(fields[6], 1) << "the parameters start at 1";
    EXPECT_EQ(fields[8], 0) << "no states";
    EXPECT_EQ(fields[9], 0) << "no outputs";
    EXPECT_EQ(fields[10], 401);
    EXPECT_EQ(arrays.parameters.count, 3);
    // The expected 0.72 is a float widened to double, because the record stores a float. A plain
    // double 0.72 differs in its last digits and the exact comparison would fail.
    EXPECT_EQ((std::vector<double>(arrays.parameters.values.begin(), arrays.parameters.values.begin() + 3)),
              (std::vector<double>{5, 80, static_cast<double>(0.72f)}));
    EXPECT_EQ(arrays.states.count, 0);
}

TEST(HumusEngineRunTest, ATankRunsToASteadyStateThatBalancesWaterAndSolids)
{
    HUMUS module(testing::StandInServices());
    module.Units().Append(Tank(80));
    ASSERT_EQ(module.CheckConnections(), 0);

    EngineRun run;
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    // The ambient unit takes process 1, as run control registers it before every module.
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_EQ(run.arrays.processTable[1].fields[10], 401);

    double t = 0;
    for (int interval = 0; interval < 4; ++interval) {
        // The counters restart for each interval, and the ambient unit is packed before the module
        // as it was registered before it, so process positions stay the same. Call() reads
        // processCount afterwards.
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t;
        PackUnitOperation(pass, {});
        ASSERT_EQ(module.PackOperation(pass), 0);
        EXPECT_EQ(run.arrays.operation.count, 0);
        const std::int32_t status = run.Call(t, t + 12);
        // The sign is dropped, so success is accepted with either sign.
        ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
        // Call() has just left its status in this element, so the 2 must be written again after
        // each interval before the next call.
        run.integerControl[1] = 2;
        t += 12;
        run.arrays.states.count = 0;
        ASSERT_EQ(module.UnpackResults(pass), 0);
    }

    const double qIn = run.Value(1, VELDA_SR_FLOW), qOver = run.Value(2, VELDA_SR_FLOW),
                 qSludge = run.Value(3, VELDA_SR_FLOW);
    EXPECT_NEAR(qOver + qSludge, qIn, 1e-6 * qIn);
    // Without a sludge flow the solids checks on stream 3 would say nothing about a working
    // outlet.
    ASSERT_GT(qSludge, 0);
    auto solids = [&run](int stream) {
        return run.Value(stream, VELDA_SR_VOL_S) + run.Value(stream, VELDA_SR_NON_VOL_S);
    };
    const double in = qIn * solids(1);
    // The inflow is 100 * 80 = 8000 g/h, so the tolerance is 0.008 g/h.
    EXPECT_NEAR(qOver * solids(2) + qSludge * solids(3), in, 1e-6 * in) << "the solids balance";
    EXPECT_LT(solids(2), solids(1)) << "the tank settles solids";
    // One percent dry solids is 10000 g/m3, so 5 % is 50000. Even if it caught the whole 8000 g/h,
    // the tank would draw just 0.16 m3/h of sludge.
    EXPECT_NEAR(solids(3), 5 * 10000, 5 * 10000 * 1e-6) << "the sludge at 5 % dry solids";
}

}  // namespace
}  // namespace velda::frontend
