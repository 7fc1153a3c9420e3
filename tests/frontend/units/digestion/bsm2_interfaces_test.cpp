// The plant-wide benchmark's two interfaces between activated-sludge and digestion
// components, as the program's two stream converters run through the built engine
// library: the benchmark's steady-state sludge entering the digester converted to the
// 26 digestion components, and the digester's steady-state content converted back,
// against the benchmark's own results. The data set data/samples/bsm2_interfaces.txt
// gives every number with its source. Both converters are outputs without states:
// one input step is the whole run.

#include "frontend/run/engine_pass_fixture.h"
#include "units/digestion/stream_converters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace velda::frontend::testing {
namespace {

using DataSet = std::map<std::string, std::map<int, double>>;

DataSet ReadDataSet()
{
    const std::string path = std::string(VELDA_TEST_DATA_FOLDER) + "/samples/bsm2_interfaces.txt";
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

// The benchmark's activated-sludge vector in its own order (kinds "sludge" and
// "fromdigester").
enum Asm { SI = 1, SS, XI, XS, XBH, XBA, XP, SO, SNO, SNH, SND, XND, SALK, TSS, Q, T };

// The converters' conversion parameters carry single precision, as every unit's do:
// the benchmark's 0.098 is 0.0979999974 here, a relative 3e-8. The results follow
// the parameters linearly, so they agree to about that, not to the last digit.
constexpr double kRelative = 2e-7;

double Tolerance(double published) { return kRelative * std::fabs(published) + 1e-15; }

class Bsm2Interfaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = ReadDataSet();
        const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
        library = std::make_unique<EngineLibrary>(std::vector<std::filesystem::path>{
            folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()});
        std::string failure;
        ASSERT_TRUE(library->Bind(failure)) << failure;
    }

    DataSet data;
    std::unique_ptr<EngineLibrary> library;
};

// The converters with the benchmark's interface parameters: sludge on link 11 to
// digestion components on link 12; digester content on link 13 back to link 14.
TEST_F(Bsm2Interfaces, ConvertTheBenchmarkSteadyStateAsTheBenchmarkDoes)
{
    PassWorld w(library.get());
    // The biomass carries its COD one to one, so that the heterotrophs and autotrophs
    // of the stream are the benchmark's X_BH and X_BA; particulate COD makes 0.75 g
    // of suspended solids, the benchmark's factor.
    w.run.BODOfBiomass = 1.0f;
    w.run.BODOfVolatileSolids = 1.0f / 0.75f;
    UnitServices services = StandInServices();
    ProgramState state;
    services.state = &state;
    auto there = std::make_unique<AS2ADM>(services, AsmToAdmKind());
    auto back = std::make_unique<ADM2AS>(services, AdmToAsmKind());
    const std::map<int, double>& p = data.at("interface");
    AS2ADMRecord a;
    a.ID = 1;
    a.Model = 1;
    a.LinkIDs = {11, 12};
    there->SetDefaults(a);
    for (int k = 1; k <= 10; ++k)
        a.parameters.at(static_cast<std::size_t>(k - 1)) = static_cast<float>(p.at(k));
    there->Units().Append(a);
    ADM2ASRecord b;
    b.ID = 1;
    b.Model = 1;
    b.LinkIDs = {13, 14};
    back->SetDefaults(b);
    for (int k = 1; k <= 6; ++k)
        b.parameters.at(static_cast<std::size_t>(k - 1)) = static_cast<float>(p.at(k));
    b.parameters.at(6) = static_cast<float>(p.at(11));
    b.parameters.at(7) = static_cast<float>(p.at(12));
    back->Units().Append(b);
    w.registry.Add(std::move(there));
    w.registry.Add(std::move(back));
    w.streams.AdoptLinks(Links({Link(11), Link(12), Link(13), Link(14)}));
    w.streams.ResetRunData();

    // The benchmark computes both interfaces' acid-base constants at the digester's
    // operating temperature and pH; the program's converters take them from the
    // stream they convert: both feeds carry the digester's.
    const std::map<int, double>& s = data.at("sludge");
    const double temperature = data.at("digester").at(1), pH = data.at("digester").at(2);
    const double flow = s.at(Q) / 24;  // m3/h
    FeedArrays feeds;
    feeds.feedCount = 2;
    feeds.feedTable = {1, 1, 2, 3, 1 + 2 * VELDA_STREAM_RECORD_LENGTH, 2};
    feeds.influentData.assign(4 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    const double fNbac = p.at(3);
    for (int r = 0; r < 2; ++r) {
        double* f = feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        auto at = [f](int element) -> double& { return f[element - 1]; };
        at(VELDA_SR_FLOW) = flow;
        at(VELDA_SR_TEMPERATURE) = temperature;
        at(VELDA_SR_PH) = pH;
        at(VELDA_SR_SOL_INERT_COD) = s.at(SI);
        at(VELDA_SR_SOL_BOD) = s.at(SS);
        // The stream's particulate degradable COD holds the biomass; its inert COD the
        // benchmark's inert products of decay, which the benchmark's interface adds to X_I.
        at(VELDA_SR_PART_BOD) = s.at(XS) + s.at(XBH) + s.at(XBA);
        at(VELDA_SR_PART_INERT_COD) = s.at(XI) + s.at(XP);
        at(VELDA_SR_V_HET) = s.at(XBH);
        at(VELDA_SR_V_AUTO) = s.at(XBA);
        at(VELDA_SR_VOL_S) = s.at(TSS);
        at(VELDA_SR_SOL_O2) = s.at(SO);
        at(VELDA_SR_SOL_NO3) = s.at(SNO);
        at(VELDA_SR_SOL_NH3) = s.at(SNH);
        at(VELDA_SR_SOL_ORG_N) = s.at(SND);
        // The stream's particulate organic nitrogen holds the biomass's too.
        at(VELDA_SR_PART_ORG_N) = s.at(XND) + fNbac * (s.at(XBH) + s.at(XBA));
        // The inerts' nitrogen, which the stream carries and the benchmark implies: its
        // contents of X_I and X_P, and of S_I.
        at(VELDA_SR_XNDON) = double(static_cast<float>(p.at(4))) * (s.at(XI) + s.at(XP));
        at(VELDA_SR_SNDON) = double(static_cast<float>(p.at(5))) * s.at(SI);
        at(VELDA_SR_ALKALINITY) = s.at(SALK);
        double* d = feeds.influentData.data() + (2 + r) * VELDA_STREAM_RECORD_LENGTH;
        d[VELDA_SR_FLOW - 1] = flow;
        d[VELDA_SR_TEMPERATURE - 1] = temperature;
        d[VELDA_SR_PH - 1] = pH;
        for (const auto& [n, v] : data.at("digested"))
            d[VELDA_SR_VFA - 1 + 64 + n - 1] = v;
    }
    w.feeds = feeds;
    ASSERT_EQ(w.Step(), 0);
    const StreamTable& out = w.dll->Streams();

    // To the digester: all 26 components.
    double worst = 0;
    for (const auto& [n, published] : data.at("todigester")) {
        const double value = out.Value(2, VELDA_SR_VFA + 64 + n - 1);
        EXPECT_NEAR(value, published, Tolerance(published)) << "digestion component " << n;
        if (published != 0)
            worst = std::max(worst, std::fabs(value / published - 1));
    }
    // Back from the digester: the activated-sludge determinands the converter writes.
    const std::map<int, double>& back_ = data.at("fromdigester");
    auto expect = [&](int element, double published, const char* what) {
        const double value = out.Value(4, element);
        EXPECT_NEAR(value, published, Tolerance(published)) << what;
        if (published != 0)
            worst = std::max(worst, std::fabs(value / published - 1));
    };
    expect(VELDA_SR_SOL_INERT_COD, back_.at(SI), "S_I");
    expect(VELDA_SR_SOL_BOD, back_.at(SS), "S_S");
    // The inert part of the digester's biomass is the benchmark's X_P, inert COD here.
    expect(VELDA_SR_PART_INERT_COD, back_.at(XI) + back_.at(XP), "X_I + X_P");
    expect(VELDA_SR_PART_BOD, back_.at(XS) + back_.at(XBH) + back_.at(XBA), "X_S");
    expect(VELDA_SR_V_HET, back_.at(XBH), "X_BH");
    expect(VELDA_SR_V_AUTO, back_.at(XBA), "X_BA");
    expect(VELDA_SR_SOL_O2, back_.at(SO), "S_O");
    expect(VELDA_SR_SOL_NO3, back_.at(SNO), "S_NO");
    expect(VELDA_SR_SOL_NH3, back_.at(SNH), "S_NH");
    expect(VELDA_SR_SOL_ORG_N, back_.at(SND), "S_ND");
    expect(VELDA_SR_PART_ORG_N, back_.at(XND), "X_ND");
    expect(VELDA_SR_ALKALINITY, back_.at(SALK), "S_ALK");
    expect(VELDA_SR_VOL_S, back_.at(TSS), "suspended solids");
    EXPECT_NEAR(out.Value(4, VELDA_SR_FLOW), flow, 1e-12 * flow);
    EXPECT_NEAR(out.Value(2, VELDA_SR_FLOW), flow, 1e-12 * flow);
    std::printf("largest relative deviation from the benchmark: %.2g\n", worst);
}

}  // namespace
}  // namespace velda::frontend::testing
