// A ladder-logic controller run through the front end's engine passes and the
// built engine library: two rungs on the feed's flow choose a two-way
// divider's share, and the divider's outlets follow the share chosen. A PID
// controller's new upper limit, set by name during a run, reaches the engine's
// parameters at once. A ladder drives a black box's coefficient of one
// determinand, and that determinand alone follows in the box's effluent.

#include "frontend/run/engine_pass_fixture.h"

#include "units/control/controller_connection.h"
#include "units/control/ladder.h"
#include "units/control/pid.h"
#include "units/routing/black_box.h"
#include "units/routing/routing_modules.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

// The list always holds one entry. With VELDA_TEST_ENGINE_DIR unset that entry is an empty path,
// so a missing setting is not reported here but left to the Bind check of each caller.
std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

// Differs from the divider's unit number, 1: connections name the process ID, and the flowsheet
// entry's index ties it to the unit.
constexpr std::int16_t DividerProcess = 5;  // the divider's flowsheet process ID

// Builds a new engine, world and ladder on each call, so no share chosen at one flow carries over
// to the next. Returns the part of the feed that leaves by link 2; the feed must not be zero,
// since the result is divided by it.
double SplitAt(double feed)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    // EXPECT and not ASSERT, because a fatal assertion can only return from a void function. After
    // a failed bind the function therefore runs on.
    EXPECT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    Flowsheet flowsheet;
    FlowsheetProcess p;
    p.id = DividerProcess;
    p.typeCode = 10000;
    p.index = 1;
    p.name = "Splitter";
    flowsheet.processes.append(p);
    UnitServices services = StandInServices();
    // Hands out the local flowsheet itself and not a copy, so the ladder looks up its output
    // process among the entries made above.
    services.flowsheet = [&flowsheet]() -> const Flowsheet& { return flowsheet; };

    auto divider = std::make_unique<FLOWDIV2>(StandInServices());
    FLOWDIV2Record d;
    d.ID = 1;
    d.Name = "Splitter";
    d.Model = 1;
    d.LinkIDs = {1, 2, 3};
    divider->SetDefaults(d);
    // An even share is neither rung's output. A ladder without effect would leave 0.5 and fail
    // both expectations.
    d.operation.rows[0].Proportion = {0.5f, 0.5f};
    divider->Units().Append(d);

    auto ladders = std::make_unique<LADDER>(services);
    LADDERRecord c;
    c.ID = 1;
    c.Name = "Storm rule";
    c.Model = 2;  // chooses at every output pass
    ladders->Units().Append(c);
    EXPECT_EQ(ladders->ResetRunData(), 0);
    LADDERRecord& u = ladders->Units().At(1);
    u.InType[0] = connection_kind::Stream;
    u.InUnit[0] = 1;
    u.InDet[0] = 1;  // the flow
    u.OutputType = connection_kind::Process;
    u.OutputLoc = DividerProcess;
    u.OutputDet = 1;  // the share to the first outlet
    LadderRung dry, storm;
    dry.Greater[0] = 0;
    // The two ranges meet at 200. The test feeds of 150 and 300 each lie well inside one range, so
    // which rung holds at exactly 200 is left open.
    dry.Lesser[0] = 200;
    dry.Output = 0.3f;
    // Rungs are numbered from 0; the first keeps the default index.
    storm.TimeIndex = 1;
    storm.Greater[0] = 200;
    storm.Lesser[0] = 1e6f;
    storm.Output = 0.8f;
    u.rungs.rows = {dry, storm};
    // Comes after the output is filled in, since a ladder without an output is refused here with a
    // message number.
    EXPECT_EQ(ladders->CheckConnections(), 0);

    // The registry takes the modules over, so neither pointer may be used below this point.
    w.registry.Add(std::move(divider));
    w.registry.Add(std::move(ladders));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3)}));
    w.streams.ResetRunData();
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    // Room for two stream records. The VELDA_SR positions count from 1 and the vector from 0,
    // hence the -1 in each index; the second record stays zero.
    w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    w.feeds.influentData[VELDA_SR_FLOW - 1] = feed;
    w.feeds.influentData[VELDA_SR_TEMPERATURE - 1] = 14;
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(w.Step(), 0) << "interval " << k;
    const StreamTable& s = w.dll->Streams();
    // The outlets must add up to the feed before the ratio below can be read as a share: at 150
    // they may be off by 1.5e-7.
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW) + s.Value(3, VELDA_SR_FLOW), feed, 1e-9 * feed);
    return s.Value(2, VELDA_SR_FLOW) / feed;
}

// The rung outputs are singles.
TEST(LadderEngineRunTest, TwoRungsOnTheFeedFlowSetTheDividersShare)
{
    // The rung holds 0.3f, about 1.2e-8 away from 0.3, so the tolerance must be wider than that.
    // The first outlet gets 45 of 150 here and 240 of 300 in the next check.
    EXPECT_NEAR(SplitAt(150), 0.3, 1e-6) << "dry weather: the first rung";
    EXPECT_NEAR(SplitAt(300), 0.8, 1e-6) << "storm flow: the second rung";
}

constexpr std::int16_t BoxProcess = 7;  // the black box's flowsheet process ID
// Serves twice: as the stage of the ladder's output, and as the offset from VELDA_SR_PH to ammonia
// in a stream record. Nitrate is the value after it.
constexpr int Ammonia = 8;              // the black box's determinand of ammonia

// The black box's effluent ammonia and nitrate, when a ladder sets its ammonia
// multiplier B by the feed's flow.
std::pair<double, double> BoxEffluentAt(double feed)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    EXPECT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    Flowsheet flowsheet;
    FlowsheetProcess p;
    p.id = BoxProcess;
    p.typeCode = BlackBoxType;
    p.model = 1;
    p.index = 1;
    p.name = "Box";
    flowsheet.processes.append(p);
    UnitServices services = StandInServices();
    services.flowsheet = [&flowsheet]() -> const Flowsheet& { return flowsheet; };

    auto box = MakeBLACKBOX(StandInServices());
    BLACKBOXRecord b;
    b.ID = 1;
    b.Name = "Box";
    b.Model = 1;
    // One inlet and one outlet, so the effluent is read from stream 2. No coefficient is set here;
    // the ladder alone moves B away from what the record starts with.
    b.LinkIDs = {1, 2};
    box->Units().Append(b);

    auto ladders = std::make_unique<LADDER>(services);
    LADDERRecord c;
    c.ID = 1;
    c.Name = "Ammonia rule";
    c.Model = 2;
    ladders->Units().Append(c);
    EXPECT_EQ(ladders->ResetRunData(), 0);
    LADDERRecord& u = ladders->Units().At(1);
    u.InType[0] = connection_kind::Stream;
    u.InUnit[0] = 1;
    u.InDet[0] = 1;
    u.OutputType = connection_kind::Process;
    u.OutputLoc = BoxProcess;
    // A black box needs both fields to name one target: the stage picks the determinand and
    // OutputDet the coefficient.
    u.OutputStage = Ammonia;
    u.OutputDet = 2;  // coefficient B
    LadderRung dry, storm;
    dry.Greater[0] = 0;
    dry.Lesser[0] = 200;
    // 0.5 and 0.25 are exact as singles, so unlike the divider's shares they bring no rounding
    // into the result.
    dry.Output = 0.5f;
    storm.TimeIndex = 1;
    storm.Greater[0] = 200;
    storm.Lesser[0] = 1e6f;
    storm.Output = 0.25f;
    u.rungs.rows = {dry, storm};
    EXPECT_EQ(ladders->CheckConnections(), 0);

    w.registry.Add(std::move(box));
    w.registry.Add(std::move(ladders));
    w.streams.AdoptLinks(Links({Link(1), Link(2)}));
    w.streams.ResetRunData();
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    // Both records are filled alike, so the feed is the same whichever of them a pass reads.
    for (int r = 0; r < 2; ++r) {
        double* record = w.feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        record[VELDA_SR_FLOW - 1] = feed;
        record[VELDA_SR_TEMPERATURE - 1] = 14;
        // Position VELDA_SR_PH + Ammonia counted from 1, less one for the array.
        // StreamTable::Value below takes the position without the -1.
        record[VELDA_SR_PH + Ammonia - 1] = 40;
        record[VELDA_SR_PH + Ammonia] = 6;  // nitrate
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(w.Step(), 0) << "interval " << k;
    const StreamTable& s = w.dll->Streams();
    // With the flow unchanged, a lower ammonia concentration comes from the coefficient and not
    // from dilution.
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), feed, 1e-9 * feed);
    return {s.Value(2, VELDA_SR_PH + Ammonia), s.Value(2, VELDA_SR_PH + Ammonia + 1)};
}

TEST(LadderEngineRunTest, TwoRungsOnTheFeedFlowSetABlackBoxsCoefficientOfOneDeterminand)
{
    // Ammonia enters at 40 and leaves at 40 x 0.5 = 20; at a feed of 300 it leaves at 40 x 0.25 =
    // 10.
    const auto [dryAmmonia, dryNitrate] = BoxEffluentAt(150);
    EXPECT_NEAR(dryAmmonia, 20, 1e-6) << "B = 0.5 from the first rung";
    EXPECT_NEAR(dryNitrate, 6, 1e-9) << "the other determinands pass unchanged";
    const auto [stormAmmonia, stormNitrate] = BoxEffluentAt(300);
    EXPECT_NEAR(stormAmmonia, 10, 1e-6) << "B = 0.25 from the second rung";
    EXPECT_NEAR(stormNitrate, 6, 1e-9);
}

TEST(LadderEngineRunTest, APidsNewUpperLimitByNameReachesTheEngineParametersAtOnce)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    Flowsheet flowsheet;
    FlowsheetProcess p;
    p.id = DividerProcess;
    p.typeCode = 10000;
    p.index = 1;
    p.name = "Splitter";
    flowsheet.processes.append(p);
    UnitServices services = StandInServices();
    services.flowsheet = [&flowsheet]() -> const Flowsheet& { return flowsheet; };
    // Passes a parameter that the module stores on to this world's engine, whose arrays are the
    // ones maximum() reads.
    services.storeEngineParameter = [&w](std::int32_t first, std::int32_t offset, double value) {
        return w.dll->StoreRealParameter(first, offset, value);
    };

    auto divider = std::make_unique<FLOWDIV2>(StandInServices());
    FLOWDIV2Record d;
    d.ID = 1;
    d.Name = "Splitter";
    d.Model = 1;
    d.LinkIDs = {1, 2, 3};
    divider->SetDefaults(d);
    divider->Units().Append(d);
    auto pids = std::make_unique<PID>(services);
    PIDRecord c;
    c.ID = 1;
    c.Name = "Share control";
    c.Model = 1;
    pids->Units().Append(c);
    ASSERT_EQ(pids->ResetRunData(), 0);
    PIDRecord& u = pids->Units().At(1);
    u.SetInput({connection_kind::Stream, 1, 1, 1});
    u.SetOutput({connection_kind::Process, DividerProcess, 1, 1});
    // Taken before the pointer is moved into the registry. The move leaves the object where it is,
    // so the reference stays good.
    PID& module = *pids;
    w.registry.Add(std::move(divider));
    w.registry.Add(std::move(pids));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3)}));
    w.streams.ResetRunData();
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    w.feeds.influentData[VELDA_SR_FLOW - 1] = 150;
    ASSERT_EQ(w.Step(), 0);
    const PIDRecord& registered = module.Units().At(1);
    // FirstParameter counts from 1 and is used as an index below, so the test stops here if the
    // step has not registered the controller.
    ASSERT_GT(registered.FirstParameter, 0);
    // Reads the array anew on each call. With FirstParameter 1 the upper limit is at index 9, and
    // the lower limit follows at 10.
    const auto maximum = [&] {
        return w.dll->Arrays().parameters.values[static_cast<std::size_t>(registered.FirstParameter - 1 + 9)];
    };
    EXPECT_DOUBLE_EQ(maximum(), 1);
    std::string text = "0.6";
    module.SetNamedValue(1, 1, "MAX_OUT", 0, text, false);
    EXPECT_FLOAT_EQ(registered.MaximumOutput, 0.6f);
    // The record holds a single, so the expected value is 0.6f widened to double; a plain 0.6
    // differs by about 2.4e-8 and would not match.
    EXPECT_DOUBLE_EQ(maximum(), 0.6f) << "written into the arrays without a rebuild";
    // The assignment yields the string itself, so the call still gets a variable it can write to.
    module.SetNamedValue(1, 1, "MIN_OUT", 0, text = "0.2", false);
    EXPECT_DOUBLE_EQ(w.dll->Arrays().parameters.values[static_cast<std::size_t>(registered.FirstParameter - 1 + 10)], 0)
        << "the lower limit waits for the next registration";
    EXPECT_EQ(w.Step(), 0);
}

}  // namespace
}  // namespace velda::frontend::testing
