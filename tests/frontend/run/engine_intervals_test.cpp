// A failed interval against an engine that records its calls: the arrays as they were
// before it and a message that says when and what may serve; and an interval stopped at a
// results time inside it, integrated in parts on its own feeds.

#include "frontend/run/engine_pass_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend::testing {
namespace {

// A failed interval is no part of the run: the states, outputs, streams and controls
// are those of before it, so that the interval made again starts from them; its
// message says what the engine said of this call, where and when it stopped, and
// only the advice that can serve.
TEST(EnginePasses, AFailedIntervalLeavesTheArraysAsTheyWereAndSaysWhenAndWhatMayServe)
{
    PassWorld w;
    w.AddSettler();
    w.run.IntegrationMethod = 13;
    w.recorder.messages = "an earlier call's note\n";
    ASSERT_EQ(w.Step(), 0);
    const EngineArrays before = w.dll->Arrays();
    const std::vector<double> streams = w.dll->Streams().values();
    const auto integers = w.dll->IntegerControl();
    const auto reals = w.dll->RealControl();
    ASSERT_EQ(integers[1], -2);

    w.recorder.answer = 5;
    w.recorder.reached = 0.3125;
    w.recorder.saysOnFailure = "VODPK Krylov: the call's work budget of 1000 was spent at t = 0.3125 h\n";
    w.recorder.failedStates = {{2, 40.0}};
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    ASSERT_EQ(w.dll->CallEngineInterval(), EngineNoProgress);
    EXPECT_EQ(w.dll->Arrays().states.values, before.states.values);
    EXPECT_EQ(w.dll->Arrays().outputs.values, before.outputs.values);
    EXPECT_EQ(w.dll->Arrays().parameters.values, before.parameters.values);
    EXPECT_EQ(w.dll->Streams().values(), streams);
    EXPECT_EQ(w.dll->IntegerControl(), integers);
    EXPECT_EQ(w.dll->RealControl(), reals);
    EXPECT_EQ(w.dll->LastCallReached(), 0.3125);

    const std::string detail = w.dll->StatusDetail();
    const auto says = [&](const std::string& text) { return detail.find(text) != std::string::npos; };
    EXPECT_EQ(detail.rfind("The step failed at unit 'Final tank'", 0), 0u) << detail;
    EXPECT_TRUE(says("The engine reported:\r\nVODPK Krylov: the call's work budget of 1000 was spent at t = "
                     "0.3125 h\r\n"))
        << detail;
    EXPECT_FALSE(says("an earlier call's note")) << "what the engine said of earlier calls is not this failure's";
    EXPECT_TRUE(says("The engine stopped at 0.3125 h, in the interval from 0.25 h to 0.5 h. The run stays at 0.25 h"))
        << detail;
    EXPECT_TRUE(says("What may serve: a shorter input step (this interval is 0.25 h)")) << detail;
    EXPECT_TRUE(says("another integration method (this run's is 13); a stiff works needs an implicit one, such as "
                     "DVODE (9) or RADAU5 (21)"))
        << detail;
    EXPECT_TRUE(says("a larger relative tolerance (this run's is 0.001; up to 0.05)")) << detail;
    EXPECT_TRUE(says("a larger absolute tolerance (this run's is 0.01; up to 0.1)")) << detail;
    EXPECT_FALSE(says("minimum step")) << "no progress is not a step held at its minimum";

    // The interval made again is the same call: the same start, the same states.
    w.recorder.answer = 2;
    ASSERT_EQ(w.Step(), 0);
    const RecordingEngine::Call& failed = w.recorder.calls[w.recorder.calls.size() - 2];
    const RecordingEngine::Call& again = w.recorder.calls.back();
    EXPECT_EQ(again.start, failed.start);
    EXPECT_EQ(again.mode, failed.mode);
    EXPECT_EQ(again.stateVector, failed.stateVector);
}

// An interval stopped at a results time inside it is integrated in two calls, the second
// going on from where the first ended, each handed the interval's own feed at its two ends
// (the line the engine draws over the whole interval), the operation held. A second part
// that fails leaves the arrays as they were before the interval, its message naming the
// interval, and an interval left part-way (its results step unwritten) is made again from
// its start.
TEST(EnginePasses, AnIntervalStoppedInsideIsIntegratedInPartsOnItsOwnFeeds)
{
    PassWorld w;
    w.AddSettler();
    w.feeds = HeldFeedOfStream1(100);
    w.feeds.feedTable[2] = 1;  // interpolated between the interval's ends
    const std::size_t record = VELDA_STREAM_RECORD_LENGTH, flow = VELDA_SR_FLOW - 1;
    std::copy_n(w.feeds.influentData.begin(), record, w.feeds.influentData.begin() + record);
    w.feeds.influentData[record + flow] = 200;
    ASSERT_EQ(w.Step(), 0);

    ASSERT_EQ(w.dll->PackOperationData(), 0);
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    const std::size_t first = w.recorder.calls.size();
    ASSERT_EQ(w.dll->CallEngineTo(0.3), 0);
    ASSERT_EQ(w.dll->CallEngineInterval(), 0);
    ASSERT_EQ(w.recorder.calls.size(), first + 2);
    const RecordingEngine::Call& to = w.recorder.calls[first];
    const RecordingEngine::Call& on = w.recorder.calls[first + 1];
    EXPECT_EQ(std::pair(to.start, to.end), std::pair(0.25, 0.3));
    EXPECT_EQ(std::pair(on.start, on.end), std::pair(0.3, 0.5));
    EXPECT_EQ(to.influentData[flow], 100);
    EXPECT_DOUBLE_EQ(to.influentData[record + flow], 120);
    EXPECT_EQ(on.influentData[flow], to.influentData[record + flow]);  // bit for bit: no step in the feed
    EXPECT_EQ(on.influentData[record + flow], 200);
    EXPECT_EQ(on.influentData[VELDA_SR_TEMPERATURE - 1], 15);
    EXPECT_EQ(on.mode, to.mode);
    std::vector<double> moved = to.stateVector;
    for (double& v : moved)
        v += 1.0;
    EXPECT_EQ(on.stateVector, moved) << "the second part goes on from the first";
    EXPECT_EQ(w.dll->Feeds().influentData, w.feeds.influentData) << "the interval's own feeds again";
    w.run.AdvanceInterval();

    const std::vector<double> states = w.dll->Arrays().states.values;
    const auto integers = w.dll->IntegerControl();
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    ASSERT_EQ(w.dll->CallEngineTo(0.55), 0);
    w.recorder.answer = 5;
    w.recorder.reached = 0.6;
    w.recorder.failFromCall = w.recorder.calls.size() + 1;
    EXPECT_EQ(w.dll->CallEngineInterval(), EngineNoProgress);
    // Its message names the interval the run stands at the start of, not the part.
    const std::string detail = w.dll->StatusDetail();
    EXPECT_NE(detail.find("The engine stopped at 0.6 h, in the interval from 0.5 h to 0.75 h. The run stays at 0.5 h"),
              std::string::npos)
        << detail;
    EXPECT_NE(detail.find("a shorter input step (this interval is 0.25 h)"), std::string::npos) << detail;
    w.recorder.reached = -1;
    EXPECT_EQ(w.dll->Arrays().states.values, states);
    EXPECT_EQ(w.dll->IntegerControl(), integers);
    EXPECT_EQ(w.dll->Feeds().influentData, w.feeds.influentData);

    w.recorder.answer = 2;
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    ASSERT_EQ(w.dll->CallEngineTo(0.55), 0);
    ASSERT_NE(w.dll->Arrays().states.values, states);
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    EXPECT_EQ(w.dll->Arrays().states.values, states);
    EXPECT_EQ(w.dll->IntegerControl(), integers);
}

// An interval whose feed bends inside it (its profile's records at 0.3 and 0.45 h, flows 300
// and 150, between 100 at 0.25 h and 200 at 0.5 h) is integrated in parts cut at the bends
// and at a results time (0.4 h), each part handed the profile's own line at its two ends:
// the records themselves at the bends, the line between them elsewhere.
TEST(EnginePasses, AnIntervalCutAtItsFeedsBendsHandsEachPartTheProfilesOwnLine)
{
    PassWorld w;
    w.AddSettler();
    w.feeds = HeldFeedOfStream1(100);
    w.feeds.feedTable[2] = 1;
    const std::size_t record = VELDA_STREAM_RECORD_LENGTH, flow = VELDA_SR_FLOW - 1;
    std::copy_n(w.feeds.influentData.begin(), record, w.feeds.influentData.begin() + record);
    w.feeds.influentData[record + flow] = 200;
    ASSERT_EQ(w.Step(), 0);
    for (const auto& [hours, q] : {std::pair(0.45, 150.0), std::pair(0.3, 300.0)}) {
        FeedBend& bend = w.feeds.bends.emplace_back(FeedBend{1, hours, {}});
        bend.record.assign(w.feeds.influentData.begin(), w.feeds.influentData.begin() + record);
        bend.record[flow] = q;
    }

    ASSERT_EQ(w.dll->PackOperationData(), 0);
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    EXPECT_EQ(w.dll->FeedBendTimes(), (std::vector<double>{0.3, 0.45}));
    const std::size_t first = w.recorder.calls.size();
    for (double to : {0.3, 0.4, 0.45})
        ASSERT_EQ(w.dll->CallEngineTo(to), 0) << to;
    EXPECT_EQ(w.dll->FeedBendTimes(), (std::vector<double>{0.3, 0.45})) << "the interval's, while it is cut";
    ASSERT_EQ(w.dll->CallEngineInterval(), 0);
    ASSERT_EQ(w.recorder.calls.size(), first + 4);
    struct Part {
        double start, end, from, to;
    };
    const Part parts[] = {{0.25, 0.3, 100, 300}, {0.3, 0.4, 300, 200}, {0.4, 0.45, 200, 150}, {0.45, 0.5, 150, 200}};
    for (std::size_t k = 0; k < 4; ++k) {
        const RecordingEngine::Call& call = w.recorder.calls[first + k];
        SCOPED_TRACE(k);
        EXPECT_EQ(std::pair(call.start, call.end), std::pair(parts[k].start, parts[k].end));
        EXPECT_DOUBLE_EQ(call.influentData[flow], parts[k].from);
        EXPECT_DOUBLE_EQ(call.influentData[record + flow], parts[k].to);
        EXPECT_EQ(call.influentData[VELDA_SR_VOL_S - 1], 2400);
    }
    EXPECT_EQ(w.dll->Feeds().influentData, w.feeds.influentData) << "the interval's own feeds again";
}

TEST(EnginePasses, AFailedIntervalsAdviceLeavesOutWhatCannotServe)
{
    struct Case {
        const char* name;
        std::int32_t status;
        float rtol, atol;
        double weight;
        std::vector<std::string> said, unsaid;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        // Tolerances at the top of their range are not offered again; an accuracy missed at
        // the smallest step may be reached with a smaller one.
        {"TolerancesAtTheTop",
         4,
         0.05f,
         0.1f,
         3.0,
         {"a shorter input step", "a smaller minimum step"},
         {"relative tolerance", "absolute tolerance"}},
        // Rates that are not numbers are the unit's: no step, method or tolerance serves.
        {"RatesNotNumbers",
         5,
         0.001f,
         0.01f,
         nan,
         {"the data and the inputs of the unit named above"},
         {"a shorter input step", "another integration method", "a larger"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassWorld w;
        w.AddSettler();
        w.run.RelativeTolerance = c.rtol;
        w.run.AbsoluteTolerance = c.atol;
        w.recorder.answer = c.status;
        w.recorder.failedStates = {{2, c.weight}};
        ASSERT_NE(w.Step(), 0);
        const std::string detail = w.dll->StatusDetail();
        for (const std::string& text : c.said)
            EXPECT_NE(detail.find(text), std::string::npos) << text << " in " << detail;
        for (const std::string& text : c.unsaid)
            EXPECT_EQ(detail.find(text), std::string::npos) << text << " in " << detail;
    }
}

}  // namespace
}  // namespace velda::frontend::testing
