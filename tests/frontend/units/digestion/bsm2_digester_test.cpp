// The plant-wide benchmark's digester as a works of the program's ADM1 digester:
// the benchmark's constants, feed and published steady state are the data set
// data/samples/bsm2_digester.txt (every number with its source). The digester
// module registers, packs and unpacks the unit through the built engine library
// in each of its three forms (every state integrated; the pH solved; the pH and
// the dissolved hydrogen solved), from a start near the steady state for 200 days
// of daily reporting intervals, and must end within 1e-5 of the published steady
// state in all 35 states, the pH, the ions, the gas pressures and the gas flow.
// A long run: left out of the sanitizer pass.

#include "frontend/run/engine_pass_fixture.h"
#include "units/digestion/adm1_digester.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace velda::frontend::testing {
namespace {

// The data set's lines by kind, then number: KIND NUMBER VALUE comment.
using DataSet = std::map<std::string, std::map<int, double>>;

DataSet ReadDataSet()
{
    const std::string path = std::string(VELDA_TEST_DATA_FOLDER) + "/samples/bsm2_digester.txt";
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    DataSet data;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string kind;
        int number = 0;
        double value = 0;
        fields >> kind >> number >> value;
        EXPECT_FALSE(fields.fail()) << line;
        data[kind][number] = value;
    }
    return data;
}

// The published steady state's values, each with half a unit of its last printed digit.
double Tolerance(double published) { return 1e-5 * std::fabs(published) + 0.5e-13; }

ADM1Record Digester(const DataSet& data, std::int16_t form)
{
    ADM1Record d;
    d.ID = 1;
    d.Name = "Benchmark digester";
    d.Model = form;
    d.LinkIDs = {12, 14, 13, 15, 16};
    // Every constant from the data set: nothing is left at the program's defaults.
    d.parameters.fill(0.0);
    for (const auto& [n, v] : data.at("parameter"))
        d.parameters.at(static_cast<std::size_t>(n - 1)) = v;
    for (const auto& [n, k] : data.at("rate")) {  // a1 = k/24, no temperature terms
        d.parameters.at(static_cast<std::size_t>(n - 1)) = k / 24;
        for (int i = 0; i < 3; ++i)
            d.parameters.at(static_cast<std::size_t>(n + i)) = 0;
    }
    for (const auto& [n, k] : data.at("decay")) {  // k20 = k/24, theta = 0
        d.parameters.at(static_cast<std::size_t>(n - 1)) = k / 24;
        d.parameters.at(static_cast<std::size_t>(n)) = 0;
    }
    for (const auto& [n, k] : data.at("perday"))
        d.parameters.at(static_cast<std::size_t>(n - 1)) = k / 24;
    d.operating = DefaultAdm1Operating();
    for (const auto& [n, v] : data.at("operating"))
        d.operating.at(static_cast<std::size_t>(n - 1)) = v;
    d.SludgeVolume = static_cast<float>(data.at("vessel").at(1));
    // The start: the published steady state rounded to three significant digits.
    Adm1Block& start = d.state[StartSlot];
    SetAdm1StateDefaults(start);
    start.At(adm1_element::Volume) = data.at("vessel").at(2);
    start.At(adm1_element::Temperature) = data.at("feedtemperature").at(1);
    for (const auto& [n, v] : data.at("steady")) {
        const double digits = std::pow(10.0, 2 - std::floor(std::log10(v)));
        start.At(n + 2) = std::round(v * digits) / digits;
    }
    for (int n = 38; n <= adm1_size::States; ++n)
        start.At(n) = 0;  // no non-volatile solids and no phosphorus in the benchmark's feed
    d.state[EndSlot] = start;
    return d;
}

class Bsm2Digester : public ::testing::TestWithParam<std::int16_t> {};

constexpr double kDay = 24;

// What a 200-day run of one form ends with.
struct Outcome {
    Adm1Block end;
    double sludgeFlow = 0, sludgeAcetate = 0;
};

void RunToSteadyState(const DataSet& data, std::int16_t form, Outcome& outcome)
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    EngineLibrary library({folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()});
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    w.run.InputTimestep = kDay;
    w.run.MaxStepLength = kDay;
    w.run.IntegrationMethod = 9;
    w.run.RelativeTolerance = 1e-10f;
    w.run.AbsoluteTolerance = 1e-12f;
    w.run.MinStepLength = 1e-12f;  // the integrated ions settle on their equilibrium within microseconds
    UnitServices services = StandInServices();
    services.inputStep = [] { return kDay; };

    auto module = std::make_unique<ADM1>(services);
    ADM1& adm = *module;
    adm.Units().Append(Digester(data, form));
    ASSERT_EQ(adm.Check(), 0);
    w.registry.Add(std::move(module));
    w.streams.AdoptLinks(Links({Link(12), Link(13), Link(14), Link(15), Link(16)}));
    w.streams.ResetRunData();

    // The feed on stream 1 (link 12), its 26 digestion components after the 64 others;
    // hot water on stream 3 (link 14), the heating inlet, which the held temperature ignores.
    const double Q = data.at("feedflow").at(1) / kDay;
    FeedArrays feeds;
    feeds.feedCount = 2;
    feeds.feedTable = {1, 1, 2, 3, 1 + 2 * VELDA_STREAM_RECORD_LENGTH, 2};
    feeds.influentData.assign(4 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* f = feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        f[VELDA_SR_FLOW - 1] = Q;
        f[VELDA_SR_TEMPERATURE - 1] = data.at("feedtemperature").at(1);
        f[VELDA_SR_PH - 1] = 7;
        for (const auto& [n, v] : data.at("feed"))
            f[VELDA_SR_VFA - 1 + 64 + n - 1] = v;
        double* h = feeds.influentData.data() + (2 + r) * VELDA_STREAM_RECORD_LENGTH;
        h[VELDA_SR_FLOW - 1] = 2;
        h[VELDA_SR_TEMPERATURE - 1] = 60;
        h[VELDA_SR_PH - 1] = 7;
    }
    w.feeds = feeds;

    for (int day = 0; day < 200; ++day)
        ASSERT_EQ(w.Step(), 0) << "day " << day;

    outcome.end = adm.Units().Find(1)->state[EndSlot];
    const StreamTable& s = w.dll->Streams();
    outcome.sludgeFlow = s.Value(2, VELDA_SR_FLOW);
    outcome.sludgeAcetate = s.Value(2, VELDA_SR_VFA + 64 + 7 - 1);
}

TEST_P(Bsm2Digester, ReachesThePublishedSteadyState)
{
    const DataSet data = ReadDataSet();
    Outcome outcome;
    RunToSteadyState(data, GetParam(), outcome);
    if (HasFatalFailure())
        return;
    const Adm1Block& end = outcome.end;
    EXPECT_NEAR(end.At(adm1_element::Volume), data.at("vessel").at(2), 1e-9);
    EXPECT_EQ(end.At(adm1_element::Temperature), data.at("feedtemperature").at(1));
    for (const auto& [n, published] : data.at("steady"))
        EXPECT_NEAR(end.At(n + 2), published, Tolerance(published)) << "state " << n;
    const std::map<int, double>& result = data.at("result");
    const double SH = end.At(adm1_element::HydrogenIons);
    EXPECT_NEAR(-std::log10(SH), result.at(1), Tolerance(result.at(1))) << "pH";
    EXPECT_NEAR(SH, result.at(2), Tolerance(result.at(2))) << "S_H+";
    // The results after S_H+: carbon dioxide, ammonium, the three partial pressures,
    // the gas pressure and the gas flow (m3/h here, m3/d published).
    for (int k = 3; k <= 8; ++k)
        EXPECT_NEAR(end.At(adm1_element::HydrogenIons + k - 2), result.at(k), Tolerance(result.at(k)))
            << "result " << k;
    EXPECT_NEAR(end.At(adm1_element::HydrogenIons + 7) * kDay, result.at(9), Tolerance(result.at(9))) << "gas flow";
    EXPECT_NEAR(end.At(adm1_element::HydrogenIons + 8), data.at("vessel").at(3), 1e-9) << "headspace";
    // What leaves by the sludge outlet is the digester's content at the feed's flow.
    const double Q = data.at("feedflow").at(1) / kDay;
    EXPECT_NEAR(outcome.sludgeFlow, Q, 1e-12 * Q);
    EXPECT_NEAR(outcome.sludgeAcetate, data.at("steady").at(7), Tolerance(data.at("steady").at(7)))
        << "acetate in the digested sludge";
}

// The three forms solve one set of equations: on the same constants and feed they
// come to the same steady state, far closer to each other than to the published one.
TEST(Bsm2DigesterForms, AgreeWithEachOther)
{
    const DataSet data = ReadDataSet();
    Outcome ode, ph, hydrogen;
    RunToSteadyState(data, 1, ode);
    RunToSteadyState(data, 2, ph);
    RunToSteadyState(data, 3, hydrogen);
    if (HasFatalFailure())
        return;
    for (int n = 3; n <= 37; ++n)
        for (const Outcome* other : {&ph, &hydrogen})
            EXPECT_NEAR(other->end.At(n), ode.end.At(n), 1e-9 * std::fabs(ode.end.At(n)) + 1e-16) << "state " << n - 2;
    for (int k = 0; k < 8; ++k)
        for (const Outcome* other : {&ph, &hydrogen})
            EXPECT_NEAR(other->end.At(adm1_element::HydrogenIons + k), ode.end.At(adm1_element::HydrogenIons + k),
                        1e-9 * std::fabs(ode.end.At(adm1_element::HydrogenIons + k)))
                << "result " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(ThreeForms, Bsm2Digester, ::testing::Values(std::int16_t{1}, std::int16_t{2}, std::int16_t{3}),
                         [](const ::testing::TestParamInfo<std::int16_t>& info) {
                             return std::string(info.param == 1   ? "EveryStateIntegrated"
                                                : info.param == 2 ? "PhSolved"
                                                                  : "PhAndHydrogenSolved");
                         });

}  // namespace
}  // namespace velda::frontend::testing
