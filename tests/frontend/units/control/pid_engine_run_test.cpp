// A PID controller packed by its module next to an aeration tank and run by the
// engine library: it measures the dissolved oxygen of the tank's last stage and
// drives that stage's highest KLa, and holds the oxygen at its set point. Next,
// instrument sensors of every model observe that oxygen through the engine, and
// a stream monitor on the feed passes it on and lags it.

#include "units/activated_sludge/activated_sludge.h"
#include "units/control/pid.h"
#include "units/control/probe.h"
#include "units/control/stream_monitor.h"
#include "frontend/units/framework/stand_in_services.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velda::frontend {
namespace {

// Packs units with their own modules, runs them with the engine call K5404 and compares the
// results with values known in advance. Registration order fixes the engine's process numbers: the
// ambient record is 1, the tank or monitor 2, and controllers or sensors follow. Each interval
// rewinds the process and operation counts, packs in that same order, calls the engine, rewinds
// the state and output counts and unpacks, again in that order. States and streams stay in
// EngineRun from one call to the next, so a run continues where the last interval ended.
constexpr int StreamLength = 93;
// Links 21 to 24 stand for these streams in this order, since each test's streamOfLink returns the
// link less 20.
constexpr int Streams = 4;        // feed, returned sludge, mixed liquor, wastage
constexpr double FeedFlow = 100;  // m3/h

// Owns the storage the engine reads and writes. One object must serve a whole run, because a new
// one would start from zeroed streams and lose the states reached so far.
struct EngineRun {
    EngineArrays arrays;
    std::vector<double> streams = std::vector<double>(Streams * StreamLength, 0.0);
    std::vector<std::int32_t> feeds = {1, 1, 1};
    std::vector<double> influent = std::vector<double>(2 * StreamLength, 0.0);
    // The second element is used both ways: it goes in as -1 on the first call and 2 on later
    // ones, and comes back holding the status.
    std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> realControl = std::vector<double>(211, 0.0);

    EngineRun()
    {
        // Both influent records get the same values, so the feed is steady and the tests can
        // compare with a steady state.
        for (int record = 0; record < 2; ++record) {
            double* r = influent.data() + record * StreamLength;
            // The VELDA_SR and VELDA_RC positions count from one, hence the -1 at each use.
            r[VELDA_SR_FLOW - 1] = FeedFlow;
            r[VELDA_SR_TEMPERATURE - 1] = 14;
            r[VELDA_SR_SOL_BOD - 1] = 120;
            r[VELDA_SR_PART_BOD - 1] = 150;
            r[VELDA_SR_VOL_S - 1] = 200;
            r[VELDA_SR_NON_VOL_S - 1] = 60;
            r[VELDA_SR_SOL_NH3 - 1] = 30;
        }
        realControl[VELDA_RC_BOD_VOLATILE_SOLIDS - 1] = 1.42;
        realControl[VELDA_RC_BOD_BIOMASS - 1] = 1.48;
    }

    // The engine takes every argument by address. The times are passed to it as this function's
    // own copies, so the caller's clock cannot be changed by the call.
    std::int32_t Call(double t0, double t1)
    {
        // The engine wants the process table as one run of integers, the fields of process 1
        // first, then those of process 2.
        std::vector<std::int32_t> table;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            for (std::int32_t field : arrays.processTable[static_cast<std::size_t>(p - 1)].fields)
                table.push_back(field);
        // Process numbers from one, in the order of registration.
        std::vector<std::int32_t> order;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            order.push_back(p);
        // The sizes are the current counts of the arrays. The call must therefore come after
        // packing and before the state and output counts are rewound for unpacking, or the engine
        // would be told there are none.
        std::int32_t np = arrays.processCount, ns = Streams, nf = 1, ny = arrays.states.count,
                     no = arrays.outputs.count, npar = arrays.parameters.count, nop = arrays.operation.count,
                     ninf = static_cast<std::int32_t>(influent.size());
        K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), arrays.operation.values.data(), streams.data(),
              arrays.states.values.data(), arrays.outputs.values.data(), integerControl, realControl.data());
        return integerControl[1];
    }
};

constexpr float SetPoint = 1.5f;         // mg/l
// Three numbers name the same tank: flowsheet ID 7, unit ID 1 in its module and process 2 in the
// engine.
constexpr std::int16_t TankProcess = 7;  // the tank's flowsheet process ID
// An output number, unrelated to the process ID 7 above.
constexpr std::int16_t Dissolved = 7;    // the tank's outputs: dissolved oxygen
constexpr std::int16_t HighestKLa = 3;   // the tank's manipulated variables: maximum KLa

TEST(PidEngineRunTest, AControllerOnTheLastStagesOxygenHoldsItsSetPoint)
{
    // Connections name the tank by its flowsheet ID, so the works must hold it. The flowsheet is
    // declared before the modules and outlives them, as the hook returns a reference to it.
    Flowsheet works;
    FlowsheetProcess tankProcess;
    tankProcess.id = TankProcess;
    tankProcess.typeCode = AerationTankType;
    tankProcess.model = 10;
    tankProcess.numberOfStages = 3;
    tankProcess.index = 1;
    tankProcess.name = "Lane";
    works.processes.append(tankProcess);
    UnitServices services = testing::StandInServices();
    services.flowsheet = [&works]() -> const Flowsheet& { return works; };

    ACTSLDGE tanks(services);
    ACTSLDGERecord tank;
    tank.ID = 1;
    tank.Model = 10;
    tank.NumberOfStages = 3;
    tank.Volume = 3000;
    tank.LinkIDs = {21, 22, 23, 24};
    tanks.Units().Append(tank);
    ASSERT_EQ(tanks.ResetRunData(), 0);
    // Set after ResetRunData, so that the reset cannot replace it.
    tanks.Units().At(1).Temperature[StartSlot] = 14;
    // The last stage's KLa is its highest KLa: the controller's output sets it.
    StageData& last = tanks.Units().At(1).Stages[2];
    last.Controller = 1;
    // The same range, 0 to 20, as the controller's output limits below, so neither cuts the other
    // short.
    last.MaximumKLaOfStage = 20;
    last.MinimumKLaOfStage = 0;

    PID controllers(services);
    PIDRecord pid;
    pid.ID = 1;
    pid.Model = 1;
    controllers.Units().Append(pid);
    ASSERT_EQ(controllers.ResetRunData(), 0);
    PIDRecord& c = controllers.Units().At(1);
    // Input and output both lie on stage 3 of the tank, which closes the loop: the controller
    // changes the aeration whose effect it measures.
    c.SetInput({connection_kind::Process, TankProcess, 3, Dissolved});
    c.SetOutput({connection_kind::Process, TankProcess, 3, HighestKLa});
    c.Action = 2;
    c.Gain = 4;
    // The integral action is what lets the oxygen settle on the set point. A proportional
    // controller alone would need a lasting error to hold its output above 0.
    c.IntegralTime = 0.5f;
    c.MinimumOutput = 0;
    c.MaximumOutput = 20;
    c.operation.rows[0].Setpoint = SetPoint;
    ASSERT_EQ(controllers.CheckConnections(), 0);

    EngineRun run;
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    // Registered before the units, which makes it process 1 and the tank process 2.
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(tanks.RegisterProcesses(pass), 0);
    ASSERT_EQ(controllers.RegisterProcesses(pass), 0);
    const ProcessRecord& record = run.arrays.processTable[2];
    EXPECT_EQ(record.field(process_field::ModelCode), 1001);
    // The controller is registered last, so its parameters run from its first position to the end
    // of the array.
    EXPECT_EQ(run.arrays.parameters.count - record.field(process_field::Parameters) + 1, 19);
    EXPECT_EQ(c.FirstParameter, record.field(process_field::Parameters));

    double t0 = 0;
    // Sixteen intervals of 6 h give 96 h in which the loop can settle.
    for (int interval = 0; interval < 16; ++interval) {
        // The parameter, state and output counts are left alone here: only the process and
        // operation places are written again for each interval.
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t0;
        // The ambient record has no operation values, but it must still be packed, and first, to
        // keep its place as process 1.
        PackUnitOperation(pass, {});
        ASSERT_EQ(tanks.PackOperation(pass), 0);
        ASSERT_EQ(controllers.PackOperation(pass), 0);
        const double* p = run.arrays.parameters.values.data() + record.field(process_field::Parameters) - 1;
        // The connections were given flowsheet ID 7. Both ends of the loop are on the tank, so
        // both parameters must show its engine number, 2.
        ASSERT_EQ(p[1], 2) << "the tank's engine process in place of its flowsheet ID";
        ASSERT_EQ(p[5], 2);
        const std::int32_t status = run.Call(t0, t0 + 6);
        // The success code is accepted with either sign.
        ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
        // The call has put its status here, so the value for a continued run is set again before
        // the next one.
        run.integerControl[1] = 2;
        t0 += 6;
        // The unpacking starts again from the first state and output, so the modules must be
        // unpacked in the order they were registered.
        run.arrays.states.count = 0;
        run.arrays.outputs.count = 0;
        ASSERT_EQ(tanks.UnpackResults(pass), 0);
        ASSERT_EQ(controllers.UnpackResults(pass), 0);
    }
    // The lane's states: the temperature, then fourteen per stage with the oxygen seventh.
    const std::int32_t y = run.arrays.processTable[1].field(process_field::States);
    // The field is one-based. From it the index skips the temperature and two stages of 14 states
    // and takes the seventh of stage 3: -1 + 1 + 28 + 6, which is 34 past y.
    const double oxygen = run.arrays.states.values[static_cast<std::size_t>(y - 1 + 1 + 14 * 2 + 7 - 1)];
    EXPECT_NEAR(oxygen, SetPoint, 0.01);
    const float output = c.states[EndSlot].Output;
    // At a limit the output would no longer respond to the error, and a match with the set point
    // would not show control.
    EXPECT_GT(output, 0) << "the controller acts inside its limits";
    EXPECT_LT(output, 20);
    EXPECT_NEAR(tanks.Units().At(1).StageState.At(3, EndSlot).KLa, output, 1e-3) << "the stage runs at that KLa";
}

TEST(PidEngineRunTest, SensorsOfEveryModelReadTheStagesOxygenAtSteadyState)
{
    Flowsheet works;
    FlowsheetProcess tankProcess;
    tankProcess.id = TankProcess;
    tankProcess.typeCode = AerationTankType;
    tankProcess.model = 10;
    tankProcess.numberOfStages = 3;
    tankProcess.index = 1;
    tankProcess.name = "Lane";
    works.processes.append(tankProcess);
    UnitServices services = testing::StandInServices();
    services.flowsheet = [&works]() -> const Flowsheet& { return works; };

    ACTSLDGE tanks(services);
    ACTSLDGERecord tank;
    tank.ID = 1;
    tank.Model = 10;
    tank.NumberOfStages = 3;
    tank.Volume = 3000;
    tank.LinkIDs = {21, 22, 23, 24};
    tanks.Units().Append(tank);
    ASSERT_EQ(tanks.ResetRunData(), 0);
    tanks.Units().At(1).Temperature[StartSlot] = 14;

    // Models 2, 1, 3 and 4 in that order: the first-order sensor's state follows the
    // second-order sensor's two.
    PROBE sensors(services);
    // A sensor's unit number therefore differs from its model: unit 1 is model 2 and unit 2 is
    // model 1. The checks at the end go by unit number.
    const std::int16_t models[] = {2, 1, 3, 4};
    for (std::int16_t i = 0; i < 4; ++i) {
        PROBERecord r;
        r.ID = static_cast<std::int16_t>(i + 1);
        r.Model = models[i];
        sensors.Units().Append(r);
    }
    ASSERT_EQ(sensors.ResetRunData(), 0);
    for (PROBERecord& r : sensors.Units()) {
        r.SetInput({connection_kind::Process, TankProcess, 3, Dissolved});
        ProbeOperationRow& row = r.operation.rows[0];
        // A gain other than 1 tells a sensor that applies it from one that passes the oxygen
        // through: at 1.5 mg/l the first three read 3 and the fourth 1.5.
        row.Gain = 2;
        row.TimeConstant = 0.5f;
        // Above 1 a second-order response is overdamped and approaches its end value without
        // swinging. The steady reading does not depend on it.
        row.DampingFactor = 1.5f;
        row.Delay = 0.5f;
        row.Frequency = 1;
    }

    EngineRun run;
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(tanks.RegisterProcesses(pass), 0);
    ASSERT_EQ(sensors.RegisterProcesses(pass), 0);
    // Entries 0 and 1 are the ambient record and the tank, so the sensors take 2 to 5, with the
    // codes 1902, 1901, 1903 and 1904.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(run.arrays.processTable[static_cast<std::size_t>(2 + i)].field(process_field::ModelCode),
                  1900 + models[i]);

    double t0 = 0;
    // Declared outside the loop because the checks after it compare the sensors with the oxygen of
    // the last interval.
    double oxygen = 0;
    for (int interval = 0; interval < 16; ++interval) {
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t0;
        PackUnitOperation(pass, {});
        ASSERT_EQ(tanks.PackOperation(pass), 0);
        ASSERT_EQ(sensors.PackOperation(pass), 0);
        const std::int32_t status = run.Call(t0, t0 + 6);
        ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
        run.integerControl[1] = 2;
        t0 += 6;
        run.arrays.states.count = 0;
        run.arrays.outputs.count = 0;
        ASSERT_EQ(tanks.UnpackResults(pass), 0);
        ASSERT_EQ(sensors.UnpackResults(pass), 0);
        const std::int32_t y = run.arrays.processTable[1].field(process_field::States);
        oxygen = run.arrays.states.values[static_cast<std::size_t>(y - 1 + 1 + 14 * 2 + 7 - 1)];
    }
    // With no oxygen, sensors stuck at 0 would agree with it. The tolerances below are also
    // fractions of this value.
    ASSERT_GT(oxygen, 0.1) << "the stage is aerated";
    EXPECT_NEAR(sensors.Units().At(1).states[EndSlot].Output, 2 * oxygen, 1e-3 * oxygen) << "second order";
    EXPECT_LT(std::abs(sensors.Units().At(1).states[EndSlot].IntOutput), 0.01 * oxygen) << "its rate has died away";
    EXPECT_NEAR(sensors.Units().At(2).states[EndSlot].Output, 2 * oxygen, 1e-3 * oxygen) << "first order";
    EXPECT_NEAR(sensors.Units().At(3).states[EndSlot].Output, 2 * oxygen, 1e-3 * oxygen) << "noise of 0";
    EXPECT_NEAR(sensors.Units().At(4).states[EndSlot].Output, oxygen, 1e-3 * oxygen) << "a sample without gain";
    EXPECT_NEAR(sensors.Units().At(4).states[EndSlot].IntOutput, oxygen, 1e-3 * oxygen);
}

TEST(PidEngineRunTest, AStreamMonitorPassesItsInletOnAndSamplesOnRunTime)
{
    UnitServices services = testing::StandInServices();
    StreamMonitor monitors(services);
    StreamMonitorRecord m;
    m.ID = 1;
    m.Model = 1;
    // Link 21 is the inlet, stream 1 with the feed; link 23 is the outlet, stream 3.
    m.LinkIDs = {21, 23};
    monitors.Units().Append(m);
    ASSERT_EQ(monitors.ResetRunData(), 0);
    ASSERT_EQ(monitors.CheckConnections(), 0);
    monitors.Units().At(1).AveragingTime = 2;
    // A sensor on the monitor's outlet runs with it and gives the call its outputs and operation values.
    PROBE sensors(services);
    PROBERecord sensor;
    sensor.ID = 1;
    sensor.Model = 1;
    sensors.Units().Append(sensor);
    ASSERT_EQ(sensors.ResetRunData(), 0);
    // Stream connections name a link, so this test needs no flowsheet.
    sensors.Units().At(1).SetInput({connection_kind::Stream, 23, 1, 1});

    EngineRun run;
    EnginePass pass(run.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(monitors.RegisterProcesses(pass), 0);
    EXPECT_EQ(run.arrays.processTable[1].field(process_field::ModelCode), 5601);
    // One flow, 64 values and 64 loads: 1 + 2 × 64 = 129. The count is read before the sensor is
    // registered, so it is the monitor's alone.
    EXPECT_EQ(run.arrays.states.count, 129);
    ASSERT_EQ(sensors.RegisterProcesses(pass), 0);

    // Steps of 0.25 h: a sample at the first unpacking and then at every whole
    // 2 h of run time, where the engine restarts the lag.
    std::vector<double> samples;
    double t0 = 0;
    // 96 steps of 0.25 h end at 24 h, a whole number of averaging times.
    for (int interval = 0; interval < 96; ++interval) {
        run.arrays.processCount = 0;
        run.arrays.operation.count = 0;
        pass.simulatedHours = t0;
        PackUnitOperation(pass, {});
        ASSERT_EQ(monitors.PackOperation(pass), 0);
        ASSERT_EQ(sensors.PackOperation(pass), 0);
        ASSERT_EQ(std::abs(run.Call(t0, t0 + 0.25)), VELDA_STATUS_SUCCESS) << "interval " << interval;
        run.integerControl[1] = 2;
        pass.elapsedHours = t0;  // the unpacking comes before the run's clock moves on
        t0 += 0.25;
        // The end of the interval just computed, while elapsedHours above still holds its start.
        // For the first interval these are 0.25 and 0.
        pass.stateHours = t0;
        run.arrays.states.count = 0;
        run.arrays.outputs.count = 0;
        ASSERT_EQ(monitors.UnpackResults(pass), 0);
        ASSERT_EQ(sensors.UnpackResults(pass), 0);
        // Read after each unpacking and recorded with the time at the interval's end.
        if (monitors.Units().At(1).Due == FlagTrue)
            samples.push_back(t0);
    }
    // One sample at 0.25 h, then one at each of 2, 4, up to 24 h, which makes 12 more.
    ASSERT_EQ(samples.size(), 13u);
    EXPECT_NEAR(samples[0], 0.25, 1e-9);
    for (std::size_t i = 1; i < samples.size(); ++i)
        EXPECT_NEAR(samples[i], 2.0 * static_cast<double>(i), 1e-9);
    const double* in = run.streams.data();
    // Stream 3 begins after two whole streams.
    const double* out = run.streams.data() + 2 * StreamLength;
    EXPECT_NEAR(out[VELDA_SR_FLOW - 1], in[VELDA_SR_FLOW - 1], 1e-9 * FeedFlow) << "water is conserved";
    EXPECT_NEAR(out[VELDA_SR_SOL_NH3 - 1], in[VELDA_SR_SOL_NH3 - 1], 1e-9 * 30);
    const MonitorBlock& b = monitors.Units().At(1).states[EndSlot];
    // The engine restarts the lag every averaging time: at 24 h it is one time
    // constant past its restart at 22 h, on the steady feed (to the integrator's accuracy).
    const double reached = 1.0 - std::exp(-1.0);
    // The lag has covered 1 - 1/e of the step, about 0.632, so the flow stands near 63.2 of 100
    // m3/h.
    EXPECT_NEAR(b.Flow, reached * FeedFlow, 1e-4 * FeedFlow);
    // Value k is stream value k + 3; value 64 + k its load.
    EXPECT_NEAR(b.Values[VELDA_SR_SOL_NH3 - 4], reached * 30, 1e-4 * 30);
    // The load is lagged as a product of its own, about 0.632 × 3000 = 1896. Multiplying the
    // lagged flow by the lagged value would apply the factor twice and give only about 1199.
    EXPECT_NEAR(b.Values[64 + VELDA_SR_SOL_NH3 - 4], reached * 30 * FeedFlow, 1e-4 * 30 * FeedFlow);
}

}  // namespace
}  // namespace velda::frontend
