// The sample works against the benchmark's published figures: its settling-in run
// (150 days of constant influent) ends at the benchmark's open-loop steady state,
// and its dry-weather run (the 14 days twice from that state) gives the reference
// effluent over days 7 to 14 of the second pass, from an influent that carries all the
// benchmark's nitrogen; with the benchmark's standard settler
// in place of the layered one (the test build of the engine) the same run gives the
// benchmark's standard figures. Long runs: left out of the sanitizer pass.

#include "benchmark_variants.h"
#include "results/streams/stream_statistics.h"

#include <map>
#include <utility>

namespace velda::frontend::testing {
namespace {

// The benchmark's open-loop steady state on its constant influent, as published
// with the benchmark's reference implementation (data/samples/benchmark_data.md):
// per stage S_S, X_I + X_P, X_S, X_BH, X_BA, S_O, S_NO, S_NH, S_ND, X_ND, and the
// unit of the last digit given.
struct PublishedStage {
    double value[10];
};
constexpr PublishedStage kPublishedStages[5] = {
    {{2.8082, 1149.1252 + 448.8519, 82.1349, 2551.7658, 148.3894, 0.0042984, 5.3699, 7.9179, 1.2166, 5.2849}},
    {{1.4588, 1149.1252 + 449.5227, 76.3862, 2553.3851, 148.3091, 6.3132e-05, 3.662, 8.3444, 0.88206, 5.0291}},
    {{1.1495, 1149.1252 + 450.4183, 64.8549, 2557.1314, 148.9413, 1.7184, 6.5409, 5.5479, 0.82889, 4.3924}},
    {{0.99532, 1149.1252 + 451.3147, 55.694, 2559.1826, 149.5271, 2.4289, 9.299, 2.9674, 0.76679, 3.879}},
    {{0.88949, 1149.1252 + 452.2111, 49.3056, 2559.3436, 149.7971, 0.49094, 10.4152, 1.7333, 0.68828, 3.5272}},
};
constexpr double kLastDigit[5][10] = {
    {1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-7, 1e-4, 1e-4, 1e-4, 1e-4},
    {1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-9, 1e-3, 1e-4, 1e-5, 1e-4},
    {1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-5, 1e-4},
    {1e-5, 1e-4, 1e-3, 1e-4, 1e-4, 1e-4, 1e-3, 1e-4, 1e-5, 1e-3},
    {1e-5, 1e-4, 1e-4, 1e-4, 1e-4, 1e-5, 1e-4, 1e-4, 1e-5, 1e-4},
};
// The settler's layers from the top (suspended solids, g/m3): the bottom layer is the underflow.
constexpr double kPublishedLayers[10] = {12.4969498996665, 18.1132132624131, 29.5402273766893, 68.9780506740299,
                                         356.074706190146, 356.074706190149, 356.074706190151, 356.074706190154,
                                         356.074706190157, 6393.98442118288};

TEST_F(BenchmarkSample, TheSettlingInRunEndsAtThePublishedOpenLoopSteadyState)
{
    ASSERT_TRUE(sim().OpenRunById(3, true));
    EXPECT_EQ(sim().run().Name, "Settling in, 150 days of constant influent");
    EXPECT_DOUBLE_EQ(sim().run().EndTime - sim().run().StartTime, 150.0);
    ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
    ASSERT_TRUE(sim().run().IsFinished());

    // The reactors: stage components 2 to 11 (S_I, component 1, is the influent's 30).
    for (int k = 1; k <= 5; ++k) {
        const auto& stage = Tank().StageState.At(k, EndSlot);
        EXPECT_NEAR(stage.Comp[0], 30.0, 1e-4) << "stage " << k;
        for (int c = 2; c <= 11; ++c)
            ExpectPublished(stage.Comp[static_cast<std::size_t>(c - 1)], kPublishedStages[k - 1].value[c - 2], 1e-4,
                            kLastDigit[k - 1][c - 2],
                            "stage " + std::to_string(k) + ", component " + std::to_string(c));
    }
    // The settler's layers, whose bottom layer the underflow draws.
    for (int layer = 1; layer <= 10; ++layer) {
        const SettlerLayerState& l = Settler().layers.At(layer, EndSlot);
        EXPECT_NEAR(static_cast<double>(l.VolSol) + l.NonVolSol, kPublishedLayers[layer - 1],
                    1e-4 * kPublishedLayers[layer - 1])
            << "layer " << layer;
    }
    // The underflow and the effluent as their stream files end.
    const ProfileRecord waste = StreamFile(3, 6).back();
    EXPECT_DOUBLE_EQ(waste.time, 3600.0);
    EXPECT_NEAR(waste.values.Component[kVolS] + waste.values.Component[kNonVolS], kPublishedLayers[9],
                1e-4 * kPublishedLayers[9]);
    const ProfileRecord effluent = StreamFile(3, 5).back();
    const auto& e = effluent.values.Component;
    const double XBH = e[kVHet] * kCodPerSolids, XBA = e[kVAuto] * kCodPerSolids;
    const struct {
        double value, published;
        const char* what;
    } effluentValues[] = {
        {effluent.values.Flow * 24.0, 18061, "flow (m3/d)"},
        {e[kSI], 30.0, "S_I"},
        {e[kSS], 0.889492799653682, "S_S"},
        {e[kPartInert], 4.39182747787874 + 1.72830016782928, "X_I + X_P"},
        {e[kPartBOD] - XBH - XBA, 0.188440413683379, "X_S"},
        {XBH, 9.78152406404732, "X_BH"},
        {XBA, 0.572507856962265, "X_BA"},
        {e[kSO], 0.490943515687561, "S_O"},
        {e[kNO], 10.4152201204309, "S_NO"},
        {e[kNH], 1.73333146817512, "S_NH"},
        {e[kSND], 0.688280004678034, "S_ND"},
        // The particulate organic nitrogen holds the biomass nitrogen (i_XB 0.08) too.
        {e[kXND] - 0.08 * (XBH + XBA), 0.0134804685779854, "X_ND"},
        {e[kVolS] + e[kNonVolS], 12.4969499853007, "TSS"},
    };
    for (const auto& v : effluentValues)
        EXPECT_NEAR(v.value, v.published, 1e-4 * v.published) << "effluent " << v.what;
}

// Flow-weighted means of the effluent over hours [from, to] of a stream file, and
// the benchmark's effluent quality index (kg of pollution units a day): the
// integrals over time by the trapezoidal rule on the file's steps.
struct EffluentFigures {
    std::map<std::string, double> mean;
    double eqi = 0;
};

EffluentFigures Figures(const std::vector<ProfileRecord>& records, double from, double to)
{
    EffluentFigures f;
    double flow = 0, units = 0, step = 0, last = from;  // the file's steps are even
    for (const ProfileRecord& r : records) {
        if (r.time < from - 1e-6 || r.time > to + 1e-6)
            continue;
        if (r.time > from + 1e-6)
            step = r.time - last;
        last = r.time;
        const auto& c = r.values.Component;
        const double endWeight = r.time < from + 1e-6 || r.time > to - 1e-6 ? 0.5 : 1.0;
        const double q = endWeight * r.values.Flow;
        const double XB = (c[kVHet] + c[kVAuto]) * kCodPerSolids;
        const double COD = c[kSS] + c[kSI] + c[kPartBOD] + c[kPartInert];
        const double TSS = c[kVolS] + c[kNonVolS];
        const double BOD5 = 0.25 * (c[kSS] + c[kPartBOD] - XB + (1 - 0.08) * XB);
        // Particulate organic nitrogen, the biomass nitrogen in it, and the inerts' at i_XP.
        const double TKN = c[kNH] + c[kSND] + c[kXND] + 0.06 * c[kPartInert];
        const double values[] = {c[kNH], TKN + c[kNO], TKN, c[kNO], COD, BOD5, TSS};
        const char* names[] = {"S_NH", "TN", "TKN", "S_NO", "COD", "BOD5", "TSS"};
        for (std::size_t k = 0; k < std::size(values); ++k)
            f.mean[names[k]] += q * values[k];
        flow += q;
        units += q * (2 * TSS + COD + 30 * TKN + 10 * c[kNO] + 2 * BOD5);
    }
    for (auto& [name, sum] : f.mean)
        sum /= flow;
    f.eqi = units * step / 1000 / ((to - from) / 24);
    return f;
}

TEST_F(BenchmarkSample, TheDryWeatherTwiceGivesTheReferenceEffluent)
{
    ASSERT_TRUE(sim().OpenRunById(1, false));
    EXPECT_DOUBLE_EQ(sim().run().EndTime - sim().run().StartTime, 28.0);
    // It starts where the settling-in run ended.
    for (int stage = 1; stage <= 5; ++stage)
        for (int c = 1; c <= 11; ++c)
            EXPECT_EQ(StoredComponent(1, stage, 0, c), StoredComponent(3, stage, 1, c)) << stage << " " << c;
    ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
    ASSERT_TRUE(sim().run().IsFinished());

    // Days 7 to 14 of the second pass, against the benchmark's open-loop dry-weather
    // figures with particulates carried layer by layer, integrated over the same
    // 15-minute steps; the profile gives the benchmark's influent at each of them.
    const std::vector<ProfileRecord> effluent = StreamFile(1, 5);
    ASSERT_EQ(effluent.size(), 28u * 96u + 1u);
    const EffluentFigures f = Figures(effluent, 504, 672);
    const std::pair<const char*, double> reference[] = {
        {"S_NH", 4.4525}, {"TN", 15.4129}, {"TKN", 6.43390}, {"COD", 48.3041}, {"TSS", 13.0062}};
    for (const auto& [name, value] : reference)
        EXPECT_NEAR(f.mean.at(name), value, 1e-5 * value) << name;
    EXPECT_NEAR(f.mean.at("S_NO"), 15.4129 - 6.43390, 1e-5 * (15.4129 - 6.43390));
    EXPECT_NEAR(f.eqi, 6549.17, 1e-5 * 6549.17);

    // The influent and the effluent carry the nitrogen of their inert COD at every step,
    // hour 0 included, so that the influent's total nitrogen, as the stream statistics sum
    // it, is all its nitrogen: its ammonia, nitrate, soluble and particulate organic
    // nitrogen and 0.06 of its inert COD, the benchmark's 54.42 g N/m3 flow-weighted
    // (from its own dry-weather data, i_XB 0.08 of the biomass and i_XP 0.06 of the inerts).
    ExpectInertNitrogenOfItsCod(effluent, "effluent");
    const std::vector<ProfileRecord> influent = StreamFile(1, 1);
    ExpectInertNitrogenOfItsCod(influent, "influent");
    ProfileStatistics statistics;
    ASSERT_TRUE(ComputeProfileStatistics(influent, {}, statistics));
    // The statistics leave hour 0 out: each later step stands for the time since the one before.
    double volume = 0;
    for (std::size_t i = 1; i < influent.size(); ++i)
        volume += influent[i].values.Flow * (influent[i].time - influent[i - 1].time);
    const double nitrogen = statistics.totals[TotalMass].Total[8];  // kg
    const auto& mass = statistics.values[TotalMass].Component;
    EXPECT_NEAR(nitrogen, mass[kNH] + mass[kNO] + mass[kSND] + mass[kXND] + 0.06 * mass[kPartInert], 1e-6 * nitrogen);
    EXPECT_NEAR(1000 * nitrogen / volume, 54.42, 0.005) << "g N/m3";
}

// The sample works on the test build of the engine whose settler gives its outflows the
// feed's particulate composition, as the benchmark's standard settler does.
class BenchmarkStandardSettler : public BenchmarkSample {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(variants.Select(kStandardSettler)) << variants.Failure();
        engineFolder = variants.Folder();
        BenchmarkSample::SetUp();
    }
    EngineVariants variants;
};

TEST_F(BenchmarkStandardSettler, TheFeedsCompositionInTheOutflowsGivesTheStandardFigures)
{
    // The layered settler's outflows hold the composition of what has stayed in its
    // layers, the standard settler's that of its feed of the moment; through the return
    // sludge the difference reaches the tank, and the ammonia makes nearly all of the
    // TKN's (0.31 of 0.31 g N/m3). The figures are the benchmark's run with its standard
    // settler over the same days, from the same start, averaged as this run's are: over
    // its 15-minute results steps by the trapezoid rule. The settling-in
    // run ends at the benchmark's published steady state (the test above), which its
    // standard settler reached.
    ASSERT_TRUE(sim().OpenRunById(1, false));
    ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
    ASSERT_TRUE(sim().run().IsFinished());
    const EffluentFigures f = Figures(StreamFile(1, 5), 504, 672);
    const struct {
        const char* name;
        double value, standard, layered;
    } figures[] = {{"S_NH", f.mean.at("S_NH"), 4.7618, 4.4525}, {"TN", f.mean.at("TN"), 15.5704, 15.4129},
                   {"TKN", f.mean.at("TKN"), 6.7478, 6.43390},  {"COD", f.mean.at("COD"), 48.2959, 48.3041},
                   {"TSS", f.mean.at("TSS"), 12.9917, 13.0062}, {"EQI", f.eqi, 6690.67, 6549.17}};
    for (const auto& c : figures) {
        std::printf("standard settler: %-4s %10.4f  standard %10.4f (%+.2e)  layered %10.4f\n", c.name, c.value,
                    c.standard, (c.value - c.standard) / c.standard, c.layered);
        EXPECT_NEAR(c.value, c.standard, 1e-5 * c.standard) << c.name;
    }
}

}  // namespace
}  // namespace velda::frontend::testing
