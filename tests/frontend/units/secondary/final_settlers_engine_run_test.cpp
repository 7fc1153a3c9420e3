// Final settling tanks of every model that the engine computes without an upstream
// kinetic block, packed by the module into the engine arrays and integrated by the
// engine library: at steady state the tank returns the water and the solids it takes
// in through its effluent, return and waste outlets, and the effluent is clearer than
// the feed.

#include "units/secondary/final_settlers.h"
#include "frontend/units/framework/stand_in_services.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velda::frontend {
namespace {

// Each pass of the test builds a fresh settler module and a fresh EngineRun, registers an ambient
// process and then the tank into the engine arrays, and integrates twenty intervals of 24 hours.
// EngineRun owns the buffers the engine works in, so states and streams left by one call are the
// starting point of the next. Between calls only the process and operation counts are wound back,
// and the operation data are packed again for the new time. After the last interval the flows and
// solids of stream 1 are balanced against those of streams 2 to 4.
constexpr int StreamLength = 93;
constexpr int Streams = 4;
constexpr double FeedFlow = 400;  // m3/h

struct EngineRun {
    EngineArrays arrays;
    // Streams lie end to end, 93 values each: the inlet is stream 1, then effluent, return and
    // waste as streams 2 to 4.
    std::vector<double> streams = std::vector<double>(Streams * StreamLength, 0.0);
    std::vector<std::int32_t> feeds = {1, 1, 1};
    std::vector<double> influent = std::vector<double>(2 * StreamLength, 0.0);
    // The second entry carries the status both ways: it starts at -1, Call returns what the engine
    // left there, and the test sets it to 2 before the next interval.
    std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> realControl = std::vector<double>(211, 0.0);

    EngineRun()
    {
        realControl[VELDA_RC_BOD_VOLATILE_SOLIDS - 1] = 1.42;
        realControl[VELDA_RC_BOD_BIOMASS - 1] = 1.2;
        realControl[8] = 15;
        // Both influent records get the same values, so the feed is constant over the run and a
        // steady state can be reached.
        for (int record = 0; record < 2; ++record) {
            double* r = influent.data() + record * StreamLength;
            r[VELDA_SR_FLOW - 1] = FeedFlow;
            r[VELDA_SR_TEMPERATURE - 1] = 14;
            r[VELDA_SR_PART_BOD - 1] = 900;
            r[VELDA_SR_VOL_S - 1] = 2400;
            r[VELDA_SR_NON_VOL_S - 1] = 600;
            r[VELDA_SR_SOL_NO3 - 1] = 8;
            r[20] = 100;   // VAuto
            r[22] = 1000;  // VHet
            r[23] = 400;   // NVHet
        }
    }

    std::int32_t Call(double t0, double t1)
    {
        // The engine takes the process table as one plain integer array, so the fields of each
        // registered process are laid one after another, process by process.
        std::vector<std::int32_t> table;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            for (std::int32_t field : arrays.processTable[static_cast<std::size_t>(p - 1)].fields)
                table.push_back(field);
        std::vector<std::int32_t> order;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            order.push_back(p);
        // The engine takes its counts by address, hence the named locals. They are read from the
        // arrays at each call and so match what was last packed.
        std::int32_t np = arrays.processCount, ns = Streams, nf = 1, ny = arrays.states.count,
                     no = arrays.outputs.count, npar = arrays.parameters.count, nop = arrays.operation.count,
                     ninf = static_cast<std::int32_t>(influent.size());
        K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), arrays.operation.values.data(), streams.data(),
              arrays.states.values.data(), arrays.outputs.values.data(), integerControl, realControl.data());
        return integerControl[1];
    }
    double Value(int stream, int element) const
    {
        // Stream and element both count from 1: Value(2, 1) reads index 93 x 1 + 0 = 93, the first
        // value of the second stream.
        return streams[static_cast<std::size_t>(StreamLength * (stream - 1) + element - 1)];
    }
};

TEST(SecondaryEngineRunTest, EveryModelOnItsOwnKineticsBalancesItsSolids)
{
    for (std::int16_t model : {2, 3, 6, 10, 11, 13, 14, 16}) {
        SCOPED_TRACE(model);
        SECONDRY module(testing::StandInServices());
        SECONDRYRecord u;
        u.ID = 4;
        u.Model = model;
        u.NumberOfStages = 6;
        u.Area = 400;
        u.Depth = 4;
        u.FeedDepth = 1.5f;
        u.RecycleRateOrRatio = 1;
        u.WastageMethod = 1;
        u.AerationTankID = 1;
        u.LinkIDs = {11, 12, 13, 14};
        SecondaryTankOperationRow row;
        row.RASRatio = 1;
        row.WastageFlow = 10;
        row.WastagePumpRunTime = 24;
        u.operation.ResetTo(row);
        for (int layer = 1; layer <= u.NumberOfStages; ++layer)
            u.layers.At(layer, StartSlot).Temperature = 14;
        module.Units().Append(u);

        EngineRun run;
        EnginePass pass(run.arrays);
        // Links 11 to 14 become streams 1 to 4, the positions that Value reads below.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link - 10);
        };
        const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
        // The ambient unit has to be registered first: it becomes process 1 and the settler
        // process 2, which the check on processTable[1] relies on.
        RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
        // The tank whose MLSS wastage would control: the ambient unit stands in for it,
        // as wastage by a fixed pump does not read the MLSS.
        run.arrays.processMap.push_back({1, 1, 500});
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        ASSERT_EQ(run.arrays.processTable[1].fields[10], 700 + model);

        double t = 0;
        for (int interval = 0; interval < 20; ++interval) {
            // Packing appends from the current counts, so both return to 0 and the ambient unit is
            // packed before the settler again. The state count stays, because Call passes it to
            // the engine as the number of states.
            run.arrays.processCount = 0;
            run.arrays.operation.count = 0;
            pass.simulatedHours = t;
            pass.elapsedHours = t;
            PackUnitOperation(pass, {});
            ASSERT_EQ(module.PackOperation(pass), 0);
            const std::int32_t status = run.Call(t, t + 24);
            // The absolute value is compared, so the success code is accepted with either sign.
            ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
            run.integerControl[1] = 2;
            t += 24;
        }
        const double qIn = run.Value(1, VELDA_SR_FLOW);
        double water = 0, out = 0;
        auto solids = [&run](int s) { return run.Value(s, VELDA_SR_VOL_S) + run.Value(s, VELDA_SR_NON_VOL_S); };
        for (int s = 2; s <= 4; ++s) {
            water += run.Value(s, VELDA_SR_FLOW);
            out += run.Value(s, VELDA_SR_FLOW) * solids(s);
        }
        EXPECT_NEAR(water, qIn, 1e-9 * qIn);
        EXPECT_DOUBLE_EQ(run.Value(4, VELDA_SR_FLOW), 10);
        // Solids only approach their steady state, hence a looser tolerance than for water. A
        // volume of 400 x 4 = 1600 m3 fed at 400 m3/h is filled in 4 h, so the 480 h run spans 120
        // fillings.
        EXPECT_NEAR(out, qIn * solids(1), 1e-4 * qIn * solids(1));
        EXPECT_LT(solids(2), 0.1 * solids(1)) << "the tank clarifies";
    }
}

}  // namespace
}  // namespace velda::frontend
