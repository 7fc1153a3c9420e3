// The plant-wide benchmark's primary clarifier, thickener and dewatering unit as the
// program's units (the Otterpohl primary tank, the thickener and the dewatering unit),
// packed by their modules and run through the built engine library by the run's
// passes, each on the benchmark's constant test input, against the steady-state
// outputs of the benchmark's reference implementation. The data set
// data/samples/bsm2_plant_units.txt gives every number with its source. A long run
// (two days of the primary tank): left out of the sanitizer pass.

#include "frontend/run/engine_pass_fixture.h"
#include "shell/program_state.h"
#include "units/primary/primary.h"
#include "units/sludge_treatment/dewatering.h"
#include "units/sludge_treatment/thickener.h"

#include <gtest/gtest.h>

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
    const std::string path = std::string(VELDA_TEST_DATA_FOLDER) + "/samples/bsm2_plant_units.txt";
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

// The benchmark's activated-sludge vector in its own order.
enum Asm { SI = 1, SS, XI, XS, XBH, XBA, XP, SO, SNO, SNH, SND, XND, SALK, TSS, Q, T };

constexpr double kDay = 24;

// A benchmark vector as a stream record: the particulate degradable COD holds the
// biomass, the inert COD the inert products of decay, the volatile solids the TSS.
void ToStream(const std::map<int, double>& b, double* f)
{
    auto at = [f](int element) -> double& { return f[element - 1]; };
    auto v = [&b](int k) { return b.count(k) != 0 ? b.at(k) : 0.0; };
    at(VELDA_SR_FLOW) = v(Q) / kDay;
    at(VELDA_SR_TEMPERATURE) = v(T);
    at(VELDA_SR_PH) = 7;
    at(VELDA_SR_SOL_INERT_COD) = v(SI);
    at(VELDA_SR_SOL_BOD) = v(SS);
    at(VELDA_SR_PART_BOD) = v(XS) + v(XBH) + v(XBA);
    at(VELDA_SR_PART_INERT_COD) = v(XI) + v(XP);
    at(VELDA_SR_V_HET) = v(XBH);
    at(VELDA_SR_V_AUTO) = v(XBA);
    at(VELDA_SR_VOL_S) = v(TSS);
    at(VELDA_SR_SOL_O2) = v(SO);
    at(VELDA_SR_SOL_NO3) = v(SNO);
    at(VELDA_SR_SOL_NH3) = v(SNH);
    at(VELDA_SR_SOL_ORG_N) = v(SND);
    at(VELDA_SR_PART_ORG_N) = v(XND);
    at(VELDA_SR_ALKALINITY) = v(SALK);
}

// A stream of the run as the benchmark's vector (X_P is 0 in every input here).
std::map<int, double> FromStream(const StreamTable& s, int n)
{
    auto at = [&s, n](int element) { return s.Value(n, element); };
    return {{SI, at(VELDA_SR_SOL_INERT_COD)},
            {SS, at(VELDA_SR_SOL_BOD)},
            {XI, at(VELDA_SR_PART_INERT_COD)},
            {XS, at(VELDA_SR_PART_BOD) - at(VELDA_SR_V_HET) - at(VELDA_SR_V_AUTO)},
            {XBH, at(VELDA_SR_V_HET)},
            {XBA, at(VELDA_SR_V_AUTO)},
            {SO, at(VELDA_SR_SOL_O2)},
            {SNO, at(VELDA_SR_SOL_NO3)},
            {SNH, at(VELDA_SR_SOL_NH3)},
            {SND, at(VELDA_SR_SOL_ORG_N)},
            {XND, at(VELDA_SR_PART_ORG_N)},
            {SALK, at(VELDA_SR_ALKALINITY)},
            {TSS, at(VELDA_SR_VOL_S) + at(VELDA_SR_NON_VOL_S)},
            {Q, at(VELDA_SR_FLOW) * kDay},
            {T, at(VELDA_SR_TEMPERATURE)}};
}

// One feed held on stream 1 over the interval.
FeedArrays OneFeed(const std::map<int, double>& b)
{
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r)
        ToStream(b, feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH);
    return feeds;
}

// Each published value of `kind` against the run's, within `relative` (or `absolute`
// for a published 0); the largest relative deviation.
double Compare(const std::map<int, double>& run, const std::map<int, double>& published, double relative,
               const std::string& what)
{
    static const char* names[] = {"",     "S_I",  "S_S",  "X_I",  "X_S",   "X_BH", "X_BA", "X_P", "S_O",
                                  "S_NO", "S_NH", "S_ND", "X_ND", "S_ALK", "TSS",  "flow", "T"};
    double worst = 0;
    for (const auto& [k, value] : published) {
        EXPECT_NEAR(run.at(k), value, relative * std::fabs(value) + 1e-12) << what << " " << names[k];
        if (value != 0)
            worst = std::max(worst, std::fabs(run.at(k) / value - 1));
    }
    return worst;
}

class Bsm2PlantUnits : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = ReadDataSet();
        const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
        library = std::make_unique<EngineLibrary>(std::vector<std::filesystem::path>{
            folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()});
        std::string failure;
        ASSERT_TRUE(library->Bind(failure)) << failure;
        services = StandInServices();
        services.state = &state;
    }

    DataSet data;
    std::unique_ptr<EngineLibrary> library;
    ProgramState state;
    UnitServices services;
};

// The benchmark's thickener and dewatering unit are ideal separators to a set solids
// content with a set share of the solids, as the program's two units are (its solids
// content in per cent of 10 kg/m3, the benchmark's TSS): one input step is the whole run.
TEST_F(Bsm2PlantUnits, TheThickenerAndTheDewateringUnitSplitAsTheBenchmarkDoes)
{
    // Links 11 feed; thickener: 12 overflow, 13 underflow; dewatering: 14 reject, 15 dewatered.
    PassWorld w(library.get());
    auto thickeners = std::make_unique<Thickener>(services);
    Thickener& thickener = *thickeners;
    auto dewaterings = std::make_unique<DEWATER>(services);
    DEWATER& dewatering = *dewaterings;
    w.registry.Add(std::move(thickeners));
    w.registry.Add(std::move(dewaterings));
    ThickenerRecord t;
    t.ID = 1;
    t.Model = 1;
    t.LinkIDs = {11, 12, 13};
    thickener.Units().Append(t);
    DEWATERRecord d;
    d.ID = 1;
    d.Model = 1;
    d.LinkIDs = {11, 14, 15};
    dewatering.Units().Append(d);
    ASSERT_EQ(thickener.ResetRunData(), 0);
    ASSERT_EQ(dewatering.ResetRunData(), 0);
    auto set = [](SolidsSplitCalibration& c, double solids, double recovery) {
        c = SolidsSplitCalibration{};  // no conditioning chemicals in the benchmark
        c.Solids = static_cast<float>(solids);
        c.Recovery = static_cast<float>(recovery);
    };
    set(thickener.Units().At(1).calib, data.at("thickener").at(1), data.at("thickener").at(2));
    set(dewatering.Units().At(1).calib, data.at("dewatering").at(1), data.at("dewatering").at(2));
    w.streams.AdoptLinks(Links({Link(11), Link(12), Link(13), Link(14), Link(15)}));
    w.streams.ResetRunData();
    const std::map<int, double>& in = data.at("sludgein");
    w.feeds = OneFeed(in);
    ASSERT_EQ(w.Step(), 0);
    const StreamTable& s = w.dll->Streams();

    // The solubles and the temperature leave by both outlets as they came.
    std::map<int, double> soluble;
    for (int k : {SI, SS, SO, SNO, SNH, SND, SALK, T})
        soluble[k] = in.at(k);
    double worst = 0;
    const struct {
        int stream;
        const char* kind;
    } outlets[] = {{2, "overflow"}, {3, "thickened"}, {4, "reject"}, {5, "dewatered"}};
    for (const auto& o : outlets) {
        const std::map<int, double> run = FromStream(s, o.stream);
        worst = std::max(worst, Compare(run, data.at(o.kind), 1e-12, o.kind));
        Compare(run, soluble, 1e-12, std::string(o.kind) + " (soluble)");
    }
    std::printf("thickener and dewatering: largest relative deviation from the benchmark %.2g\n", worst);
}

// The benchmark's primary clarifier is Otterpohl and Freund's: one mixed volume, the
// particulates' removal from the retention time and the particulate share of the COD.
// The program's Otterpohl tank 1 (model 10) takes that share from its inlet, where the
// benchmark holds it at a fixed f_X = 0.85 (this feed's share is 0.856): with the
// benchmark's f_corr the effluent keeps 0.032 % less of each particulate. With the
// efficiency's multiplier set to carry the benchmark's f_X, the outlets agree.
class Bsm2Primary : public Bsm2PlantUnits {
protected:
    // Two days in hourly steps from half the feed's content: the tank's retention is
    // about an hour. Returns the effluent and the sludge.
    std::pair<std::map<int, double>, std::map<int, double>> Run(double multiplier)
    {
        PassWorld w(library.get());
        w.run.InputTimestep = 1;
        w.run.MaxStepLength = 1;
        w.run.IntegrationMethod = 9;
        w.run.RelativeTolerance = 1e-10f;
        w.run.AbsoluteTolerance = 1e-12f;
        w.run.MinStepLength = 1e-12f;
        auto module = std::make_unique<PRIMARY>(services);
        PRIMARY& primary = *module;
        w.registry.Add(std::move(module));
        const std::map<int, double>& p = data.at("primary");
        const std::map<int, double>& in = data.at("primaryin");
        PRIMARYRecord u;
        u.ID = 1;
        u.Name = "Primary clarifier";
        u.Model = 10;
        u.NumberOfStages = 1;
        u.Volume = static_cast<float>(p.at(1));
        u.Area = 300;
        u.LinkIDs = {11, 12, 13};
        u.sewage.SettlFractParticBOD = static_cast<float>(multiplier);
        PrimaryOperationRow row;
        row.SludgePercTS = static_cast<float>(100 * p.at(4));
        u.operation.ResetTo(row);
        double feed[VELDA_STREAM_RECORD_LENGTH] = {};
        ToStream(in, feed);
        PrimaryStageState& start = u.stages.At(1, StartSlot);
        for (int e = VELDA_SR_VFA; e < VELDA_SR_VFA + 64; ++e)
            start.V(e - VELDA_SR_VFA + 1) = static_cast<float>(feed[e - 1] / 2);
        start.V(65) = static_cast<float>(in.at(Q) / 2);  // the lagged daily inflow, m3/d
        start.Temperature = static_cast<float>(in.at(T));
        u.stages.At(1, EndSlot) = start;
        primary.Units().Append(u);
        w.streams.AdoptLinks(Links({Link(11), Link(12), Link(13)}));
        w.streams.ResetRunData();
        w.feeds = OneFeed(in);
        for (int hour = 0; hour < 48; ++hour) {
            const MessageNumber status = w.Step();
            EXPECT_EQ(status, 0) << "hour " << hour;
            if (status != 0)
                break;
        }
        return {FromStream(w.dll->Streams(), 2), FromStream(w.dll->Streams(), 3)};
    }

    double InletShare() const
    {
        const std::map<int, double>& in = data.at("primaryin");
        const double X = in.at(XI) + in.at(XS) + in.at(XBH) + in.at(XBA) + in.at(XP);
        return X / (X + in.at(SI) + in.at(SS));
    }
};

TEST_F(Bsm2Primary, WithTheBenchmarksShareTheOutletsAgree)
{
    const std::map<int, double>& p = data.at("primary");
    const double fX = p.at(3), share = InletShare();
    // The multiplier that makes the program's law, on this inlet's share, the benchmark's
    // on its fixed one: f_corr (2.88 f_X - 0.118) / f_X over the same of the inlet's share.
    const double multiplier = p.at(2) * (2.88 * fX - 0.118) / fX / ((2.88 * share - 0.118) / share);
    const auto [effluent, sludge] = Run(multiplier);
    if (HasFailure())
        return;
    // The parameters are single precision (f_PS 0.007 is 0.00699999988 here), the
    // published outlets 9 significant digits.
    const double worst = std::max(Compare(effluent, data.at("primaryeffluent"), 2e-7, "effluent"),
                                  Compare(sludge, data.at("primarysludge"), 2e-7, "sludge"));
    std::printf("primary clarifier (multiplier %.6f for f_X %.2f, inlet share %.6f): largest relative deviation "
                "from the benchmark %.2g\n",
                multiplier, fX, share, worst);
}

TEST_F(Bsm2Primary, WithTheBenchmarksCorrectionTheShareOfTheInletDecides)
{
    const std::map<int, double>& p = data.at("primary");
    const double fCorr = p.at(2), fX = p.at(3), share = InletShare();
    const auto [effluent, sludge] = Run(fCorr);
    if (HasFailure())
        return;
    // The retention time at steady state: the volume over the inflow, in minutes.
    const double minutes = 24 * 60 * p.at(1) / data.at("primaryin").at(Q);
    auto efficiency = [&](double f) {
        return fCorr * (2.88 * f - 0.118) * (1.45 + 6.15 * std::log(minutes)) / 100 / f;
    };
    const double kept = (1 - efficiency(share)) / (1 - efficiency(fX));  // the program's over the benchmark's
    const std::map<int, double>& published = data.at("primaryeffluent");
    for (int k : {XI, XS, XBH, XND, TSS})
        EXPECT_NEAR(effluent.at(k), kept * published.at(k), 1e-6 * published.at(k)) << "effluent " << k;
    // The solubles, the flows and the temperature do not depend on the removal.
    for (int k : {SI, SS, SNH, SND, SALK, Q})
        EXPECT_NEAR(effluent.at(k), published.at(k), 1e-6 * published.at(k)) << "effluent " << k;
    EXPECT_NEAR(sludge.at(Q), data.at("primarysludge").at(Q), 1e-6 * data.at("primarysludge").at(Q));
    // What the effluent does not carry, the sludge does: every particulate load balances.
    const std::map<int, double>& in = data.at("primaryin");
    for (int k : {XI, XS, XBH, XND, TSS})
        EXPECT_NEAR(effluent.at(k) * effluent.at(Q) + sludge.at(k) * sludge.at(Q), in.at(k) * in.at(Q),
                    1e-9 * in.at(k) * in.at(Q))
            << "load " << k;
    std::printf("primary clarifier with f_corr %.2f: the effluent keeps %.5f of the benchmark's particulates "
                "(X_S %.4f against %.4f)\n",
                fCorr, kept, effluent.at(XS), published.at(XS));
    EXPECT_LT(kept, 1.0);
    EXPECT_GT(kept, 0.999);
}

}  // namespace
}  // namespace velda::frontend::testing
