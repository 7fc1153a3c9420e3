// A fuzzy-logic controller run through the front end's engine passes and the
// built engine library: graded by the feed's flow, its rules fire a large
// increase or a large decrease of a two-way divider's share, the engine's
// choice comes back as the output's set, and the divider's outlets follow.

#include "frontend/run/engine_pass_fixture.h"

#include "units/control/fuzzy_logic_unit.h"
#include "units/routing/routing_modules.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

constexpr std::int16_t DividerProcess = 5;

struct Outcome {
    std::int16_t set = 0;
    std::vector<double> shares;  // of the first outlet, after each interval
    std::string line;
};

Outcome RunAt(double feed, int intervals)
{
    Outcome outcome;
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    EXPECT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    Flowsheet flowsheet;
    FlowstreamLink inlet;
    inlet.id = 1;
    inlet.name = "Feed";
    flowsheet.links.append(inlet);
    FlowsheetProcess p;
    p.id = DividerProcess;
    p.typeCode = 10000;
    p.index = 1;
    p.name = "Splitter";
    flowsheet.processes.append(p);
    UnitServices services = StandInServices();
    services.flowsheet = [&flowsheet]() -> const Flowsheet& { return flowsheet; };
    std::ostringstream results;
    services.resultsFile = [&results](std::int16_t) -> std::ostream* { return &results; };
    double hours = 0;
    services.elapsedHours = [&hours] { return hours; };

    auto divider = std::make_unique<FLOWDIV2>(StandInServices());
    FLOWDIV2Record d;
    d.ID = 1;
    d.Name = "Splitter";
    d.Model = 1;
    d.LinkIDs = {1, 2, 3};
    divider->SetDefaults(d);
    d.operation.rows[0].Proportion = {0.5f, 0.5f};
    divider->Units().Append(d);

    auto fuzzy = std::make_unique<FuzzyLogic>(services);
    FuzzyLogic& controllers = *fuzzy;
    FuzzyLogicRecord c;
    c.ID = 1;
    c.Name = "Storm rule";
    c.Model = 1;
    c.Inputs[0] = {"Feed", "Flow (m³/h)", fuzzy_kind::Stream, 1, 1, 1, 400, 0, {}, {}};
    // Rectangular sets: the first whose top the flow does not pass.
    c.Inputs[0].UpperDomainBound = {100, 200, 300, 350, 400};
    c.Inputs[0].LowerDomainBound = {0, 100, 200, 300, 350};
    c.Outputs[0] = {"Splitter", "Proportion", fuzzy_kind::Process,          DividerProcess, 1, 1,
                    0.9f,       0.1f,         {-0.2f, -0.1f, 0, 0.1f, 0.2f}};
    c.Rules[0].InputValue[0] = 2;  // S: a large increase
    c.Rules[0].OutputIndex = 1;
    c.Rules[0].OutValue = 5;
    c.Rules[1].InputValue[0] = 4;  // L: a large decrease
    c.Rules[1].OutputIndex = 1;
    c.Rules[1].OutValue = 1;
    c.NumberOfRules = 2;
    c.NumberOfOutputs = 1;
    c.SamplingInterval = 1;
    c.DomainMethod = 2;
    c.OutputRule = 2;
    c.ResultsFileNumber = 1;
    fuzzy->Units().Append(c);
    EXPECT_EQ(fuzzy->CheckConnections(), 0);

    w.registry.Add(std::move(divider));
    w.registry.Add(std::move(fuzzy));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3)}));
    w.streams.ResetRunData();
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 2};
    w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    w.feeds.influentData[VELDA_SR_FLOW - 1] = feed;
    w.feeds.influentData[VELDA_SR_TEMPERATURE - 1] = 14;
    for (int k = 0; k < intervals; ++k) {
        EXPECT_EQ(w.Step(), 0) << "interval " << k;
        const StreamTable& s = w.dll->Streams();
        EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW) + s.Value(3, VELDA_SR_FLOW), feed, 1e-9 * feed);
        outcome.shares.push_back(s.Value(2, VELDA_SR_FLOW) / feed);
    }
    hours = w.run.ElapsedHours;
    EXPECT_EQ(controllers.WriteResultsLine(0), 0);
    outcome.set = controllers.Units().At(1).Results[0];
    outcome.line = results.str();
    return outcome;
}

TEST(FuzzyEngineRunTest, TheFeedFlowsSetFiresARuleThatMovesTheDividersShare)
{
    const Outcome dry = RunAt(150, 6);
    EXPECT_EQ(dry.set, 5) << "S fires a large increase";
    EXPECT_EQ(dry.line, "1.5, LI\r\n");
    const Outcome storm = RunAt(320, 6);
    EXPECT_EQ(storm.set, 1) << "L fires a large decrease";
    const Outcome middle = RunAt(250, 6);
    EXPECT_EQ(middle.set, 0) << "no rule for A: none fired";
    EXPECT_EQ(middle.line, "1.5, NF\r\n");
    // The controller first samples at 1 h: the interval from 1 h to 1.25 h runs
    // on the changed share.
    ASSERT_EQ(dry.shares.size(), 6u);
    EXPECT_NEAR(dry.shares[3], 0.5, 1e-9);
    EXPECT_NEAR(dry.shares[4], 0.7, 1e-6) << "0.5 + 0.2";
    EXPECT_NEAR(storm.shares[4], 0.3, 1e-6) << "0.5 - 0.2";
    EXPECT_NEAR(middle.shares[4], 0.5, 1e-9);
}

}  // namespace
}  // namespace velda::frontend::testing
