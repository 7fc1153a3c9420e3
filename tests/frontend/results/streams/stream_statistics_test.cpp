#include "results/streams/stream_statistics.h"
#include "results/streams/stream_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace velda::frontend {
namespace {

ProfileRecord Point(double time, float flow, float component1 = 0)
{
    ProfileRecord r;
    r.time = time;
    r.values.Flow = flow;
    r.values.Temperature = 12;
    r.values.pH = 7;
    r.values.Component[1] = component1;
    return r;
}

std::vector<ProfileRecord> Constant(int n, double dt, float flow, float component1)
{
    std::vector<ProfileRecord> profile;
    for (int i = 1; i <= n; ++i)
        profile.push_back(Point(i * dt, flow, component1));
    return profile;
}

TEST(ProfileStatistics, OneDayAtConstantLoad)
{
    // 24 hourly points at 360 m3/h and 10 mg/l: 1 g/s all day, 24 x 3.6 kg.
    ProfileStatistics s;
    ASSERT_TRUE(ComputeProfileStatistics(Constant(24, 1.0, 360, 10), {}, s));
    EXPECT_FLOAT_EQ(s.values[PeakLoad].Component[1], 1.0f);
    EXPECT_FLOAT_EQ(s.values[TotalMass].Component[1], 86.4f);
    EXPECT_FLOAT_EQ(s.values[Mean].Component[1], 10.0f);
    EXPECT_FLOAT_EQ(s.values[StandardDeviation].Component[1], 0.0f);
    EXPECT_FLOAT_EQ(s.values[StandardDeviation].Flow, 0.0f);
    // Component 1 (VFA) is in total BOD and COD.
    EXPECT_FLOAT_EQ(s.totals[TotalMass].Total[2], 86.4f);
    EXPECT_FLOAT_EQ(s.totals[PeakLoad].Total[3], 1.0f);
    EXPECT_FLOAT_EQ(s.totals[Mean].Flow, 360.0f);
    ASSERT_EQ(s.pointTotals.size(), 24u);
    EXPECT_FLOAT_EQ(s.pointTotals[5].Total[3], 10.0f);
    // Flow, temperature and pH have no loads.
    EXPECT_EQ(s.values[TotalMass].Flow, 0.0f);
    EXPECT_EQ(s.values[PeakLoad].Temperature, 0.0f);
}

// A run's file opens with its initial values at 0 h (here all zero, as a works that starts
// empty): they precede any interval, so the stream's statistics and the works' mass balance
// both leave them out, and a day at 360 m3/h and 10 mg/l still carries 24 x 3.6 kg.
TEST(ProfileStatistics, TheInitialValuesAtZeroHoursCountInNeitherStatistic)
{
    std::vector<ProfileRecord> profile{Point(0, 0, 0)};
    for (const ProfileRecord& r : Constant(24, 1.0, 360, 10))
        profile.push_back(r);
    ProfileStatistics s;
    ASSERT_TRUE(ComputeProfileStatistics(profile, {}, s));
    EXPECT_FLOAT_EQ(s.values[TotalMass].Component[1], 86.4f);
    EXPECT_FLOAT_EQ(s.values[Mean].Component[1], 10.0f);
    EXPECT_FLOAT_EQ(s.values[Minimum].Component[1], 10.0f);
    EXPECT_FLOAT_EQ(s.values[Mean].Flow, 360.0f);
    EXPECT_FLOAT_EQ(s.values[Minimum].Flow, 360.0f);
    EXPECT_FLOAT_EQ(s.values[StandardDeviation].Component[1], 0.0f);
    ASSERT_EQ(s.pointTotals.size(), 25u);  // every row is still shown with its totals

    const LinkProfileStatistics balance = AccumulateProfile(profile);
    EXPECT_FLOAT_EQ(static_cast<float>(balance.flowSum / 24), s.values[Mean].Flow);
    EXPECT_FLOAT_EQ(static_cast<float>(balance.leastFlow), s.values[Minimum].Flow);

    // The initial values and one step: the one step's values, no spread.
    ASSERT_TRUE(ComputeProfileStatistics({Point(0, 0, 0), Point(1, 360, 10)}, {}, s));
    EXPECT_FLOAT_EQ(s.values[Mean].Component[1], 10.0f);
    EXPECT_FLOAT_EQ(s.values[StandardDeviation].Component[1], 0.0f);
    EXPECT_FLOAT_EQ(s.values[TotalMass].Component[1], 3.6f);
}

TEST(ProfileStatistics, SampleDeviationAndExtremes)
{
    // Two records: the deviation divides by n - 1 = 1.
    ProfileStatistics s;
    ASSERT_TRUE(ComputeProfileStatistics({Point(0.5, 100, 2), Point(1.0, 300, 6)}, {}, s));
    EXPECT_FLOAT_EQ(s.values[Mean].Flow, 200.0f);
    EXPECT_FLOAT_EQ(s.values[Minimum].Flow, 100.0f);
    EXPECT_FLOAT_EQ(s.values[Maximum].Flow, 300.0f);
    EXPECT_FLOAT_EQ(s.values[StandardDeviation].Flow, std::sqrt(20000.0f));
    EXPECT_FLOAT_EQ(s.values[StandardDeviation].Component[1], std::sqrt(8.0f));
    EXPECT_FLOAT_EQ(s.totals[StandardDeviation].Flow, std::sqrt(20000.0f));
    // Peak load 300 x 6 / 3600 g/s; masses over 0.5 h each.
    EXPECT_FLOAT_EQ(s.values[PeakLoad].Component[1], 0.5f);
    EXPECT_FLOAT_EQ(s.values[TotalMass].Component[1], (100 * 2 + 300 * 6) / 3600.0f * 0.5f * 3.6f);

    // Ten equal values: no spread.
    ASSERT_TRUE(ComputeProfileStatistics(Constant(10, 1.0, 5, 5), {}, s));
    EXPECT_FLOAT_EQ(s.values[Mean].Component[1], 5.0f);
    EXPECT_FLOAT_EQ(s.values[Minimum].Component[1], 5.0f);
    EXPECT_FLOAT_EQ(s.values[Maximum].Component[1], 5.0f);
    EXPECT_EQ(s.values[StandardDeviation].Component[1], 0.0f);
}

TEST(ProfileStatistics, MassFollowsTheActualSpacing)
{
    // Points at 1, 2 and 4 h: the last stands for two hours, as the running
    // statistics of those steps would count it.
    ProfileStatistics s;
    ASSERT_TRUE(ComputeProfileStatistics({Point(1, 360, 10), Point(2, 360, 10), Point(4, 360, 10)}, {}, s));
    EXPECT_FLOAT_EQ(s.values[TotalMass].Component[1], 4 * 3.6f);

    StreamRunningStatistics running;
    Flowstream stream;
    stream.Values[CurrentValues].Flow = 360;
    const double hours[] = {1, 1, 2};
    for (int c = 1; c <= 3; ++c)
        AccumulateComponentStatistics(running, stream, 1, 10, {c, hours[c - 1]});
    EXPECT_FLOAT_EQ(running.Component[1].TotalMass, s.values[TotalMass].Component[1]);
}

TEST(ProfileStatistics, TooShortAProfileGivesNone)
{
    ProfileStatistics s;
    s.pointTotals.resize(3);
    EXPECT_FALSE(ComputeProfileStatistics({}, {}, s));
    EXPECT_FALSE(ComputeProfileStatistics({Point(1, 10, 1)}, {}, s));
    EXPECT_TRUE(s.pointTotals.empty());
}

TEST(ProfileStatistics, UsUnitsGiveLoadsInPoundsPerHour)
{
    // 360 m3/h written as MGD; the load comes from the flow back in m3/h.
    const float mgd = 360.0f / 157.725491f;
    ProfileStatistics s;
    ASSERT_TRUE(ComputeProfileStatistics(Constant(24, 1.0, mgd, 10), {false, true}, s));
    EXPECT_NEAR(s.values[PeakLoad].Component[1], 10 * 360 * 0.002205, 1e-3);
    EXPECT_NEAR(s.values[TotalMass].Component[1], 24 * 10 * 360 * 0.002205, 2e-2);
}

// A gas stream's values are mass fractions of its kg/h: a day of 36 kg/h at half methane
// carries 18 kg/h, 5 g/s, 432 kg; with US units 36 lb/h gives 18 lb/h and 432 lb. A liquid
// of the same numbers (36 m3/h at 0.5 mg/l) carries a thousandth of the gas's load.
TEST(ProfileStatistics, AGasCarriesItsFractionsOfItsMassFlow)
{
    struct Case {
        std::int16_t kind;
        bool usUnits;
        double peak;
        double total;
    };
    for (const Case& c : {Case{stream_kind::Gas, false, 5.0, 432.0}, Case{stream_kind::Gas, true, 18.0, 432.0},
                          Case{stream_kind::Liquid, false, 0.005, 0.432}}) {
        ProfileStatistics s;
        ASSERT_TRUE(ComputeProfileStatistics(Constant(24, 1.0, 36, 0.5f), {false, c.usUnits, c.kind}, s));
        EXPECT_NEAR(s.values[PeakLoad].Component[1], c.peak, c.peak * 1e-6) << c.kind << c.usUnits;
        EXPECT_NEAR(s.values[TotalMass].Component[1], c.total, c.total * 1e-6) << c.kind << c.usUnits;
        EXPECT_FLOAT_EQ(s.values[Mean].Flow, 36.0f);
    }
    // The running statistics of a gas link during its run agree.
    StreamRunningStatistics running;
    Flowstream stream;
    stream.link.streamType = stream_kind::Gas;
    stream.Values[CurrentValues].Flow = 36;
    for (int c = 1; c <= 24; ++c)
        AccumulateComponentStatistics(running, stream, 4, 0.5f, {c, 1.0});
    EXPECT_NEAR(running.Component[4].PeakLoad, 5.0, 1e-5);
    EXPECT_NEAR(running.Component[4].TotalMass, 432.0, 1e-3);
}

TEST(ProfileStatistics, TotalsAndCompounds)
{
    ProfileRecord a = Point(1, 100), b = Point(2, 100);
    for (ProfileRecord* r : {&a, &b}) {
        r->values.Component[8] = 0;   // no ammonia ...
        r->values.Component[25] = 4;  // ... only nitrite (not a total's part)
        r->values.Component[6] = 3;
        r->values.Component[7] = 2;
        r->values.Ind[1] = 9;
    }
    ProfileStatistics s;
    ASSERT_TRUE(ComputeProfileStatistics({a, b}, {false, false}, s));
    EXPECT_EQ(s.pointTotals[0].Total[8], 0.0f);        // TotalN
    EXPECT_FLOAT_EQ(s.pointTotals[0].Total[1], 5.0f);  // TotalSS
    EXPECT_EQ(s.values[Mean].Ind[1], 0.0f);            // compounds not in use: left out
    ASSERT_TRUE(ComputeProfileStatistics({a, b}, {true, false}, s));
    EXPECT_FLOAT_EQ(s.values[Mean].Ind[1], 9.0f);
}

// Total N and total P sum every determinand of the record that carries nitrogen or
// phosphorus as such, each once: ammonia, nitrate, soluble and particulate organic
// nitrogen (the biomass's in it), the soluble non-degradable and the particulate inert
// organic nitrogen; the phosphate and the four organic phosphorus fractions. Nitrite is
// in no total. Each determinand alone at 1 shows what it adds.
TEST(StreamTotals, NitrogenAndPhosphorusCountEachPartOnce)
{
    enum {
        SolNH3 = 8,
        SolNO3 = 9,
        SolOrgN = 10,
        PartOrgN = 11,
        SolPO4 = 12,
        NO2 = 28,
        sndon = 39,
        xndon = 40,
        xpo4 = 41,
        xndpo4 = 42,
        sorgpo4 = 43,
        sorgndpo4 = 44
    };
    const std::set<int> nitrogen = {SolNH3, SolNO3, SolOrgN, PartOrgN, sndon, xndon};
    const std::set<int> phosphorus = {SolPO4, xpo4, xndpo4, sorgpo4, sorgndpo4};
    constexpr int kTotalP = 7, kTotalN = 8;
    for (int c = 1; c <= DeterminandCount; ++c) {
        StreamValues v{};
        v.Component[c] = 1;
        EXPECT_EQ(StreamTotal(v, kTotalN), nitrogen.count(c) ? 1.0f : 0.0f) << "determinand " << c;
        EXPECT_EQ(StreamTotal(v, kTotalP), phosphorus.count(c) ? 1.0f : 0.0f) << "determinand " << c;
    }
    StreamValues onlyNitrite{};
    onlyNitrite.Component[NO2] = 4;
    EXPECT_EQ(StreamTotal(onlyNitrite, kTotalN), 0.0f);
}

// A digester's outlet carries the digestion components alone: its total COD is theirs
// (kg COD/m3 as g/m3; the inorganic carbon and nitrogen and the ions are none), its
// solids its non-volatile solids and 0.75 g per g of its particulate COD. A stream that
// also carries the standard description of the same matter keeps that one.
TEST(StreamTotals, DigestionComponentsAloneGiveTheCodAndSolids)
{
    constexpr int kTotalSS = 1, kTotalCOD = 3;
    StreamValues v{};
    for (int j = 1; j <= AdmCount; ++j)
        v.ADM[j] = 0.01f * static_cast<float>(j);
    v.Component[7] = 200;  // NonVolS
    double cod = 0, particulate = 0;
    for (int j = 1; j <= AdmCount; ++j) {
        if (j == 10 || j == 11 || j >= 25)
            continue;
        cod += 1000.0 * v.ADM[j];
        if (j >= 13)
            particulate += 1000.0 * v.ADM[j];
    }
    EXPECT_NEAR(StreamTotal(v, kTotalCOD), cod, 1e-6 * cod);
    EXPECT_NEAR(StreamTotal(v, kTotalSS), 200 + 0.75 * particulate, 1e-6 * particulate);
    StreamValues both = v;
    both.Component[4] = 300;
    both.Component[6] = 100;
    EXPECT_EQ(StreamTotal(both, kTotalCOD), 300.0f);
    EXPECT_EQ(StreamTotal(both, kTotalSS), 300.0f);
}

TEST(RunningStatistics, StepsOfARun)
{
    Flowstream stream;
    auto& v = stream.Values[CurrentValues];
    v.Flow = 100;
    v.Temperature = 15;
    v.pH = std::numeric_limits<float>::quiet_NaN();
    StreamRunningStatistics s;

    // The first step: every statistic is the value, one step's mass.
    AccumulateFlowStatistics(s, stream, {1, 1.0});
    AccumulatePhStatistics(s, stream, {1, 1.0});
    AccumulateComponentStatistics(s, stream, 1, 100, {1, 1.0});
    EXPECT_EQ(v.pH, 7.0f);
    EXPECT_EQ(s.pH.Mean, 7.0f);
    EXPECT_EQ(s.Flow.StandardDeviation, 0.0f);
    EXPECT_EQ(s.Component[1].StandardDeviation, 0.0f);
    EXPECT_FLOAT_EQ(s.Component[1].PeakLoad, 100 * 100 / 3600.0f);
    EXPECT_FLOAT_EQ(s.Component[1].TotalMass, 100 * 100 / 3600.0f * 3.6f);

    // A constant flow is "not valid" from the second step; a constant component 0.
    for (int c = 2; c <= 4; ++c) {
        AccumulateFlowStatistics(s, stream, {c, 1.0});
        AccumulateComponentStatistics(s, stream, 1, 100, {c, 1.0});
    }
    EXPECT_EQ(s.Flow.StandardDeviation, -1.0f);
    EXPECT_EQ(s.TotalsStandardDeviationFlow, -1.0f);
    EXPECT_EQ(s.Component[1].StandardDeviation, 0.0f);
    EXPECT_FLOAT_EQ(s.Component[1].TotalMass, 4 * 100 * 100 / 3600.0f * 3.6f);

    // A varying temperature: 15, 17 gives the sample deviation sqrt(2).
    AccumulateTemperatureStatistics(s, stream, {1, 1.0});
    v.Temperature = 17;
    AccumulateTemperatureStatistics(s, stream, {2, 1.0});
    EXPECT_FLOAT_EQ(s.Temperature.Mean, 16.0f);
    EXPECT_FLOAT_EQ(s.Temperature.StandardDeviation, std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(s.Temperature.Minimum, 15.0f);
    EXPECT_FLOAT_EQ(s.Temperature.Maximum, 17.0f);
    // In degrees Fahrenheit a spread scales by 9/5 alone, with no offset.
    EXPECT_FLOAT_EQ(TemperatureDeviationToFahrenheit(1.0f), 1.8f);
    EXPECT_EQ(StandardDeviationText(-1.0f, "0.00"), "not valid");
    EXPECT_EQ(StandardDeviationText(1.4142f, "0.00"), "1.41");

    // A first step starts afresh.
    AccumulateComponentStatistics(s, stream, 1, 50, {1, 1.0});
    EXPECT_EQ(s.Component[1].Maximum, 50.0f);
}

}  // namespace
}  // namespace velda::frontend
