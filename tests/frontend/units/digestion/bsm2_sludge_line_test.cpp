// The plant-wide benchmark's sludge line as one works of the program's units: the
// sludge that enters the digester at the benchmark plant's steady state, through the
// activated-sludge-to-digestion converter, the ADM1 digester with the benchmark's
// constants, the converter back and the dewatering unit, run through the built engine
// library by the run's passes for 200 days. The digester's content and the converted
// digested sludge are compared with the benchmark's own steady-state results of its
// digester with both interfaces (data/samples/bsm2_interfaces.txt), the dewatering
// unit's outlets with the benchmark's dewatering law (data/samples/
// bsm2_plant_units.txt) on the benchmark's digested sludge. The digester's constants
// are those of data/samples/bsm2_digester.txt. A long run: left out of the sanitizer pass.

#include "frontend/run/engine_pass_fixture.h"
#include "shell/program_state.h"
#include "units/digestion/adm1_digester.h"
#include "units/digestion/stream_converters.h"
#include "units/sludge_treatment/dewatering.h"

#include "bsm2_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace velda::frontend::testing {
namespace {

using namespace bsm2;

constexpr double kDay = 24;

// Links: 11 sludge, 12 digestion components, 13 digested, 14 heating water in,
// 15 heating water out, 16 gas, 17 digested sludge as activated-sludge components,
// 18 reject water, 19 dewatered sludge. Streams are numbered in that order.
constexpr int kDigested = 3, kBack = 7, kReject = 8, kDewatered = 9;

class Bsm2SludgeLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        interfaces = ReadDataSet("bsm2_interfaces.txt");
        digester = ReadDataSet("bsm2_digester.txt");
        units = ReadDataSet("bsm2_plant_units.txt");
        const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
        library = std::make_unique<EngineLibrary>(std::vector<std::filesystem::path>{
            folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()});
        std::string failure;
        ASSERT_TRUE(library->Bind(failure)) << failure;
        services = StandInServices();
        services.state = &state;
        services.inputStep = [] { return kDay; };
    }

    DataSet interfaces, digester, units;
    std::unique_ptr<EngineLibrary> library;
    ProgramState state;
    UnitServices services;
};

TEST_F(Bsm2SludgeLine, TheDigestedAndDewateredSludgeAreTheBenchmarks)
{
    PassWorld w(library.get());
    w.run.InputTimestep = kDay;
    w.run.MaxStepLength = kDay;
    w.run.IntegrationMethod = 9;
    w.run.RelativeTolerance = 1e-10f;
    w.run.AbsoluteTolerance = 1e-12f;
    w.run.MinStepLength = 1e-12f;
    // The biomass carries its COD one to one; particulate COD makes 0.75 g of
    // suspended solids, the benchmark's factor.
    w.run.BODOfBiomass = 1.0f;
    w.run.BODOfVolatileSolids = 1.0f / 0.75f;

    auto there = std::make_unique<AS2ADM>(services, AsmToAdmKind());
    auto back = std::make_unique<ADM2AS>(services, AdmToAsmKind());
    auto adm = std::make_unique<ADM1>(services);
    auto dewaterings = std::make_unique<DEWATER>(services);
    ADM1& digesters = *adm;
    const std::map<int, double>& p = interfaces.at("interface");
    AS2ADMRecord a;
    a.ID = 1;
    a.Model = 1;
    a.LinkIDs = {11, 12};
    there->SetDefaults(a);
    for (int k = 1; k <= 10; ++k)
        a.parameters.at(static_cast<std::size_t>(k - 1)) = static_cast<float>(p.at(k));
    there->Units().Append(a);
    adm->Units().Append(BenchmarkDigester(digester, interfaces));
    ASSERT_EQ(adm->Check(), 0);
    ADM2ASRecord b;
    b.ID = 1;
    b.Model = 1;
    b.LinkIDs = {13, 17};
    back->SetDefaults(b);
    for (int k = 1; k <= 6; ++k)
        b.parameters.at(static_cast<std::size_t>(k - 1)) = static_cast<float>(p.at(k));
    b.parameters.at(6) = static_cast<float>(p.at(11));
    b.parameters.at(7) = static_cast<float>(p.at(12));
    back->Units().Append(b);
    DEWATERRecord dw;
    dw.ID = 1;
    dw.Model = 1;
    dw.LinkIDs = {17, 18, 19};
    dewaterings->Units().Append(dw);
    ASSERT_EQ(dewaterings->ResetRunData(), 0);
    SolidsSplitCalibration& c = dewaterings->Units().At(1).calib;
    c = SolidsSplitCalibration{};  // no conditioning chemicals in the benchmark
    c.Solids = static_cast<float>(units.at("dewatering").at(1));
    c.Recovery = static_cast<float>(units.at("dewatering").at(2));
    w.registry.Add(std::move(there));
    w.registry.Add(std::move(adm));
    w.registry.Add(std::move(back));
    w.registry.Add(std::move(dewaterings));
    w.streams.AdoptLinks(
        Links({Link(11), Link(12), Link(13), Link(14), Link(15), Link(16), Link(17), Link(18), Link(19)}));
    w.streams.ResetRunData();

    // The benchmark's interface into the digester computes its acid-base constants at
    // the digester's temperature and pH; the program's converter takes the stream's:
    // the sludge carries the digester's (its own 14.86 °C would give 2.7 % more
    // inorganic carbon into the digester).
    const std::map<int, double>& s = interfaces.at("sludge");
    const double flow = s.at(Q) / kDay;
    const double temperature = interfaces.at("digester").at(1), pH = interfaces.at("digester").at(2);
    FeedArrays feeds;
    feeds.feedCount = 2;
    feeds.feedTable = {1, 1, 2, 4, 1 + 2 * VELDA_STREAM_RECORD_LENGTH, 2};
    feeds.influentData.assign(4 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* f = feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        auto at = [f](int element) -> double& { return f[element - 1]; };
        at(VELDA_SR_FLOW) = flow;
        at(VELDA_SR_TEMPERATURE) = temperature;
        at(VELDA_SR_PH) = pH;
        at(VELDA_SR_SOL_INERT_COD) = s.at(SI);
        at(VELDA_SR_SOL_BOD) = s.at(SS);
        at(VELDA_SR_PART_BOD) = s.at(XS) + s.at(XBH) + s.at(XBA);
        at(VELDA_SR_PART_INERT_COD) = s.at(XI) + s.at(XP);
        at(VELDA_SR_V_HET) = s.at(XBH);
        at(VELDA_SR_V_AUTO) = s.at(XBA);
        at(VELDA_SR_VOL_S) = s.at(TSS);
        at(VELDA_SR_SOL_O2) = s.at(SO);
        at(VELDA_SR_SOL_NO3) = s.at(SNO);
        at(VELDA_SR_SOL_NH3) = s.at(SNH);
        at(VELDA_SR_SOL_ORG_N) = s.at(SND);
        at(VELDA_SR_PART_ORG_N) = s.at(XND) + p.at(3) * (s.at(XBH) + s.at(XBA));
        // The inerts' nitrogen, which the stream carries and the benchmark implies: the
        // converter's contents of X_I and X_P, and of S_I.
        at(VELDA_SR_XNDON) = double(static_cast<float>(p.at(4))) * (s.at(XI) + s.at(XP));
        at(VELDA_SR_SNDON) = double(static_cast<float>(p.at(5))) * s.at(SI);
        at(VELDA_SR_ALKALINITY) = s.at(SALK);
        // Heating water, which the held temperature ignores.
        double* h = feeds.influentData.data() + (2 + r) * VELDA_STREAM_RECORD_LENGTH;
        h[VELDA_SR_FLOW - 1] = 2;
        h[VELDA_SR_TEMPERATURE - 1] = 60;
        h[VELDA_SR_PH - 1] = 7;
    }
    w.feeds = feeds;

    for (int day = 0; day < 200; ++day)
        ASSERT_EQ(w.Step(), 0) << "day " << day;
    const StreamTable& out = w.dll->Streams();
    const Adm1Block& end = digesters.Units().Find(1)->state[EndSlot];

    double worst = 0;
    auto expect = [&worst](double value, double published, double relative, const std::string& what) {
        EXPECT_NEAR(value, published, relative * std::fabs(published) + 1e-12) << what;
        if (published != 0)
            worst = std::max(worst, std::fabs(value / published - 1));
    };
    // The digester's own check reaches the published state within 1e-5 (its water vapour
    // pressure differs from the benchmark's by 7e-6 bar); the converters' parameters are
    // single precision.
    constexpr double kRelative = 2e-5;
    // The digester's content and its digested sludge: the 26 components.
    for (const auto& [n, published] : interfaces.at("digested")) {
        if (published < 1e-30)
            continue;  // the benchmark's cations, 1e-47: none in its feed
        expect(end.At(n + 2), published, kRelative, "digester state " + std::to_string(n));
        expect(out.Value(kDigested, VELDA_SR_VFA + 64 + n - 1), published, kRelative,
               "digested sludge component " + std::to_string(n));
    }
    expect(-std::log10(end.At(adm1_element::HydrogenIons)), pH, kRelative, "pH");
    const double digesterWorst = worst;

    // The digested sludge converted back.
    const std::map<int, double>& f = interfaces.at("fromdigester");
    struct Determinand {
        int element;
        double published;
        const char* what;
    };
    const Determinand back_[] = {{VELDA_SR_SOL_INERT_COD, f.at(SI), "S_I"},
                                 {VELDA_SR_SOL_BOD, f.at(SS), "S_S"},
                                 {VELDA_SR_PART_INERT_COD, f.at(XI) + f.at(XP), "X_I + X_P"},
                                 {VELDA_SR_PART_BOD, f.at(XS) + f.at(XBH) + f.at(XBA), "X_S"},
                                 {VELDA_SR_SOL_NH3, f.at(SNH), "S_NH"},
                                 {VELDA_SR_SOL_ORG_N, f.at(SND), "S_ND"},
                                 {VELDA_SR_PART_ORG_N, f.at(XND), "X_ND"},
                                 {VELDA_SR_ALKALINITY, f.at(SALK), "S_ALK"},
                                 {VELDA_SR_VOL_S, f.at(TSS), "TSS"}};
    for (const Determinand& d : back_)
        expect(out.Value(kBack, d.element), d.published, kRelative, std::string("converted back ") + d.what);
    expect(out.Value(kBack, VELDA_SR_FLOW), flow, 1e-12, "flow back");

    // The dewatering unit: the benchmark's law on its digested sludge. The dewatered
    // sludge holds the share of the solids at the set solids content; each particulate
    // goes with the solids, the solubles leave by both outlets as they came.
    const double solids = 10000 * units.at("dewatering").at(1), share = units.at("dewatering").at(2) / 100;
    const double Qd = share * flow * f.at(TSS) / solids, Qr = flow - Qd;
    const double toSludge = share * flow / Qd, toReject = (1 - share) * flow / Qr;
    expect(out.Value(kDewatered, VELDA_SR_FLOW), Qd, kRelative, "dewatered flow");
    expect(out.Value(kReject, VELDA_SR_FLOW), Qr, kRelative, "reject flow");
    const struct {
        int element;
        double published;
        bool particulate;
        const char* what;
    } split[] = {{VELDA_SR_PART_INERT_COD, f.at(XI) + f.at(XP), true, "X_I + X_P"},
                 {VELDA_SR_PART_BOD, f.at(XS), true, "X_S"},
                 {VELDA_SR_PART_ORG_N, f.at(XND), true, "X_ND"},
                 {VELDA_SR_SOL_NH3, f.at(SNH), false, "S_NH"},
                 {VELDA_SR_SOL_BOD, f.at(SS), false, "S_S"},
                 {VELDA_SR_ALKALINITY, f.at(SALK), false, "S_ALK"}};
    for (const auto& x : split) {
        expect(out.Value(kDewatered, x.element), x.published * (x.particulate ? toSludge : 1), kRelative,
               std::string("dewatered ") + x.what);
        expect(out.Value(kReject, x.element), x.published * (x.particulate ? toReject : 1), kRelative,
               std::string("reject ") + x.what);
    }
    expect(out.Value(kDewatered, VELDA_SR_VOL_S) + out.Value(kDewatered, VELDA_SR_NON_VOL_S), solids, kRelative,
           "dewatered TSS");

    // What the line carries balances: the COD and nitrogen into the dewatering unit
    // leave by its two outlets.
    auto load = [&out](int stream, int element) {
        return out.Value(stream, element) * out.Value(stream, VELDA_SR_FLOW);
    };
    for (int element : {VELDA_SR_PART_INERT_COD, VELDA_SR_PART_BOD, VELDA_SR_SOL_NH3, VELDA_SR_PART_ORG_N})
        EXPECT_NEAR(load(kDewatered, element) + load(kReject, element), load(kBack, element),
                    1e-9 * load(kBack, element))
            << "element " << element;

    const double gas = end.At(adm1_element::HydrogenIons + 7) * kDay;  // m3/d
    // The gas link carries the digester's gas as its mass flow (kg/h) and mass fractions:
    // its moles, at the digester's temperature and the atmosphere's pressure, are the
    // gas flow the digester reports (its mass flow in kg/d is some 0.25 % below that
    // volume in m3/d, the gas weighing 0.9975 kg/m3 there).
    {
        constexpr int kGas = 6;
        const double molarMass[] = {28, 32, 44, 16, 64, 18, 0, 2};  // N2 O2 CO2 CH4 SO2 H2O ash H2
        double kmol = 0;
        for (int e = 4; e <= 11; ++e)
            if (molarMass[e - 4] > 0)
                kmol += out.Value(kGas, 1) * out.Value(kGas, e) / molarMass[e - 4];
        const double atmosphere = digester.at("operating").at(8);
        const double atOwnTemperature = kmol * 0.083145 * (out.Value(kGas, 2) + 273.15) / atmosphere * kDay;
        EXPECT_NEAR(atOwnTemperature, gas, 1e-9 * gas);
        EXPECT_NEAR(out.Value(kGas, 3), end.At(adm1_element::HydrogenIons + 6), 1e-12) << "gas pressure";
    }
    std::printf("sludge line: digester within %.2g of the benchmark's content, the whole line within %.2g; "
                "gas %.2f m3/d, dewatered sludge %.3f m3/d, %.1f kg TSS/d, "
                "reject %.3f m3/d with S_NH %.2f g N/m3\n",
                digesterWorst, worst, gas, out.Value(kDewatered, VELDA_SR_FLOW) * kDay,
                solids * out.Value(kDewatered, VELDA_SR_FLOW) * kDay / 1000, out.Value(kReject, VELDA_SR_FLOW) * kDay,
                out.Value(kReject, VELDA_SR_SOL_NH3));
}

}  // namespace
}  // namespace velda::frontend::testing
