// Profiles through a run: what each interval delivers at its start and end
// under the linear and the block model, records closer together than the
// input step, profiles longer and shorter than the run, a run that follows
// another, a zero input step and bad files.

#include "influent_fakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

namespace velda::frontend::testing {
namespace {

constexpr std::int16_t Ind = 20;
constexpr std::int16_t Adm = 30;

struct Delivered {
    double start, end;
    InfluentRecord first, last;
};

class SteppingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        influent = std::make_unique<INFLUENT>(MakePorts(rec, &run, &streams));
        influent->NewUnit(InfluentSourceKind::Liquid);
    }

    InfluentSource& Input(int i = 0) { return influent->Sources()[static_cast<std::size_t>(i)]; }

    void UseProfile(const std::vector<InfluentRecord>& records, std::int16_t units, int model, int input = 0,
                    const std::string& name = "profile.txt")
    {
        const auto file = folder / (name + std::to_string(input));
        WriteFile(file, ProfileText(records, units));
        Input(input).Filename = file.string();
        Input(input).Units = units;
        Input(input).Model = model;
    }

    // Opens the profiles and runs the intervals, as the run loop does; stops at
    // the first failure and returns it.
    InfluentOutcome Run(int intervals, std::vector<Delivered>& out)
    {
        run.done = 0;
        run.intervals = intervals;
        InfluentOutcome open = influent->OpenProfiles();
        if (open.number > 0)
            return open;
        const double step = run.step;
        for (int k = 0; k < intervals; ++k) {
            run.done = k;
            InfluentOutcome o = influent->AdvanceProfiles();
            if (o.number != 0)
                return o;
            out.push_back({k * step, (k + 1) * step, Input().StartValues, Input().EndValues});
        }
        return {};
    }

    TempFolder folder;
    Recorder rec;
    FakeRun run;
    FakeStreams streams;
    std::unique_ptr<INFLUENT> influent;
};

void ExpectCarries(const InfluentRecord& r, float v, std::int16_t units, const std::string& where)
{
    const InfluentRecord want = Filled(0, v);
    const float tol = 1e-4f * (1 + std::abs(v));
    EXPECT_NEAR(r.Flow, want.Flow, tol) << where;
    EXPECT_NEAR(r.Temperature, want.Temperature, tol) << where;
    EXPECT_NEAR(r.pH, want.pH, tol) << where;
    if (units == Ind) {
        EXPECT_NEAR(r.Standard(44), want.Standard(44), tol) << where;
        EXPECT_NEAR(r.ind[19], want.ind[19], tol) << where;
    } else {
        EXPECT_NEAR(r.adm[25], want.adm[25], tol) << where;
    }
}

std::string Row(const Delivered& d)
{
    char line[128];
    std::snprintf(line, sizeof line, "  [%5.2f, %5.2f]  start %7.3f  end %7.3f", d.start, d.end, d.first.Flow,
                  d.last.Flow);
    return line;
}

// A, B, C at 0, 1 and 2 h (flows 10, 20, 40), input step 0.25 h.
const std::vector<InfluentRecord> ABC = {Filled(0, 10), Filled(1, 20), Filled(2, 40)};

TEST_F(SteppingTest, LinearModelInterpolatesEveryValueBetweenTheRecords)
{
    for (std::int16_t units : {Ind, Adm}) {
        SCOPED_TRACE(units);
        UseProfile(ABC, units, 1);
        std::vector<Delivered> d;
        ASSERT_EQ(Run(8, d).number, 0);
        // A -> A + 0.25 (B - A), ..., A + 0.75 (B - A) -> B, B -> B + 0.25 (C - B), ..., -> C.
        const float flows[] = {10, 12.5, 15, 17.5, 20, 25, 30, 35, 40};
        ASSERT_EQ(d.size(), 8u);
        if (units == Ind)
            std::cout << "Linear model, A B C at 0 1 2 h, step 0.25 h (flow):\n";
        for (std::size_t k = 0; k < d.size(); ++k) {
            if (units == Ind)
                std::cout << Row(d[k]) << "\n";
            ExpectCarries(d[k].first, flows[k], units, "start of interval " + std::to_string(k));
            ExpectCarries(d[k].last, flows[k + 1], units, "end of interval " + std::to_string(k));
        }
    }
}

TEST_F(SteppingTest, BlockModelDeliversEachRecordOverItsOwnSpan)
{
    for (std::int16_t units : {Ind, Adm}) {
        SCOPED_TRACE(units);
        UseProfile(ABC, units, 2);
        std::vector<Delivered> d;
        // C's span is taken as the span before it: the profile covers 3 h.
        ASSERT_EQ(Run(12, d).number, 0);
        ASSERT_EQ(d.size(), 12u);
        if (units == Ind)
            std::cout << "Block model, A B C at 0 1 2 h, step 0.25 h (flow):\n";
        for (std::size_t k = 0; k < d.size(); ++k) {
            if (units == Ind)
                std::cout << Row(d[k]) << "\n";
            const float held = k < 4 ? 10.0f : k < 8 ? 20.0f : 40.0f;  // A over [0,1), B over [1,2), C over [2,3)
            ExpectCarries(d[k].first, held, units, "start of interval " + std::to_string(k));
            ExpectCarries(d[k].last, held, units, "end of interval " + std::to_string(k));
        }
    }
}

TEST_F(SteppingTest, RecordsCloserThanTheStepAreSampledAtTheIntervalTimes)
{
    // Records every 0.5 h, flows 0, 1, 2, ... ; input step 1 h.
    std::vector<InfluentRecord> half;
    for (int i = 0; i <= 20; ++i)
        half.push_back(Filled(0.5 * i, static_cast<float>(i)));
    run.step = 1.0;
    for (int model : {1, 2}) {
        SCOPED_TRACE(model);
        UseProfile(half, Ind, model);
        std::vector<Delivered> d;
        ASSERT_EQ(Run(10, d).number, 0);
        for (std::size_t k = 0; k < d.size(); ++k) {
            EXPECT_FLOAT_EQ(d[k].first.Flow, 2.0f * k) << "the profile keeps its own speed";
            EXPECT_FLOAT_EQ(d[k].last.Flow, model == 1 ? 2.0f * (k + 1) : 2.0f * k);
        }
    }
}

// A pulse inside the interval from 0.25 to 0.5 h (flows 10, 10, 40, 10 at 0.25, 0.3, 0.35 and
// 0.4 h, 10 on to 1 h): on the linear model the interval's ends carry 10 and the three records
// between them are handed over in time order, a record on an interval's end is none of them,
// and the feeds pack each as its input's bend; the block model hands over none.
TEST_F(SteppingTest, RecordsInsideAnIntervalAreHandedOverAsItsFeedsBends)
{
    streams.streamOfLink = {{5, 3}};
    Input().OutletLinkID = 5;
    const std::vector<InfluentRecord> pulse = {Filled(0, 10),    Filled(0.25, 10), Filled(0.3, 10),
                                               Filled(0.35, 40), Filled(0.4, 10),  Filled(1, 10)};
    for (int model : {1, 2}) {
        SCOPED_TRACE(model);
        UseProfile(pulse, 0, model);
        ASSERT_EQ(influent->OpenProfiles().number, 0);
        for (int k = 0; k < 4; ++k) {
            run.done = k;
            ASSERT_EQ(influent->AdvanceProfiles().number, 0);
            EXPECT_FLOAT_EQ(Input().StartValues.Flow, 10) << k;
            EXPECT_FLOAT_EQ(Input().EndValues.Flow, 10) << k;
            const FeedPacking p = influent->PackFeeds();
            std::vector<std::pair<double, double>> bends;
            for (const FeedBend& b : p.bends) {
                EXPECT_EQ(b.first, 1);
                ASSERT_EQ(b.record.size(), p.influentData.size() / 2);
                bends.emplace_back(b.hours, b.record[0]);
                EXPECT_EQ(b.record[3], Filled(0, static_cast<float>(b.record[0])).Standard(1)) << "the whole record";
            }
            const std::vector<std::pair<double, double>> want =
                model == 1 && k == 1 ? std::vector<std::pair<double, double>>{{0.3, 10}, {0.35, 40}, {0.4, 10}}
                                     : std::vector<std::pair<double, double>>{};
            EXPECT_EQ(bends, want) << "interval " << k;
            EXPECT_EQ(Input().InsideValues.size(), want.size());
        }
        influent->CloseProfiles();
    }
}

TEST_F(SteppingTest, BlockRecordsOffTheStepComeInAtTheFirstIntervalThatStartsAfterThem)
{
    // Step 0.7 h: 3 x 0.7 is 2.0999999999999996 in binary, and must still meet the record at 2.1 h.
    run.step = 0.7;
    UseProfile({Filled(0, 1), Filled(1.0, 2), Filled(2.1, 3), Filled(5.0, 4)}, Ind, 2);
    std::vector<Delivered> d;
    ASSERT_EQ(Run(7, d).number, 0);
    const float held[] = {1, 1, 2, 3, 3, 3, 3};  // intervals starting 0, 0.7, 1.4, 2.1, 2.8, 3.5, 4.2
    for (std::size_t k = 0; k < d.size(); ++k)
        EXPECT_EQ(d[k].first.Flow, held[k]) << "interval starting at " << d[k].start;
}

TEST_F(SteppingTest, ProfileShorterThanTheRunStopsAtTheIntervalAfterItsEnd)
{
    std::vector<InfluentRecord> tenHours;
    for (int h = 0; h <= 10; ++h)
        tenHours.push_back(Filled(h, static_cast<float>(h)));
    run.step = 1.0;
    UseProfile(tenHours, Ind, 1);
    std::vector<Delivered> d;
    const InfluentOutcome o = Run(24, d);
    EXPECT_EQ(o.number, 32292);
    ASSERT_EQ(d.size(), 10u) << "the interval [9, 10] ends on the last record";
    EXPECT_FLOAT_EQ(d.back().last.Flow, 10);
    EXPECT_NE(o.detail.find("ends before 11 h"), std::string::npos) << o.detail;

    // A profile that ends with the run, and one longer than it, run to the end.
    d.clear();
    EXPECT_EQ(Run(10, d).number, 0);
    d.clear();
    EXPECT_EQ(Run(4, d).number, 0);
    EXPECT_FLOAT_EQ(d.back().last.Flow, 4);

    // The block model's last record lasts the span before it: 11 intervals.
    UseProfile(tenHours, Ind, 2);
    d.clear();
    EXPECT_EQ(Run(24, d).number, 32292);
    EXPECT_EQ(d.size(), 11u);
    EXPECT_FLOAT_EQ(d.back().first.Flow, 10);
}

TEST_F(SteppingTest, ProfileThatStartsLateHoldsItsFirstRecordUntilThen)
{
    UseProfile({Filled(1, 20), Filled(2, 40)}, Ind, 1);
    std::vector<Delivered> d;
    ASSERT_EQ(Run(8, d).number, 0);
    EXPECT_FLOAT_EQ(d[0].first.Flow, 20);
    EXPECT_FLOAT_EQ(d[3].last.Flow, 20);
    EXPECT_FLOAT_EQ(d[4].last.Flow, 25);
}

TEST_F(SteppingTest, ARunStartsFromItsOwnProfileWhateverTheRunBefore)
{
    UseProfile(ABC, Ind, 1);
    std::vector<Delivered> d;
    ASSERT_EQ(Run(8, d).number, 0);
    ASSERT_FLOAT_EQ(Input().EndValues.Flow, 40);

    // The next run's profile begins at 1 h: its first record, not the last run's C.
    UseProfile({Filled(1, 5), Filled(2, 6)}, Ind, 1, 0, "second");
    d.clear();
    ASSERT_EQ(Run(4, d).number, 0);
    EXPECT_FLOAT_EQ(d[0].first.Flow, 5);
    EXPECT_FLOAT_EQ(d[0].first.ind[19], Filled(0, 5).ind[19]);

    // A run whose profile is gone delivers nothing of the run before.
    Input().Filename = (folder / "gone.inf").string();
    d.clear();
    run.done = 0;
    EXPECT_EQ(influent->OpenProfiles().number, -1);
    ASSERT_EQ(rec.diagnostics.size(), 1u);
    EXPECT_EQ(rec.diagnostics[0], "Influent1 cannot find " + (folder / "gone.inf").string());
    EXPECT_EQ(influent->AdvanceProfiles().number, 0);
    EXPECT_EQ(Input().StartValues, InfluentRecord{});
    EXPECT_EQ(Input().EndValues, InfluentRecord{});
}

TEST_F(SteppingTest, ZeroInputStepIsRefused)
{
    UseProfile(ABC, Ind, 1);
    for (double step : {0.0, -0.25}) {
        run.step = step;
        const InfluentOutcome o = influent->OpenProfiles();
        EXPECT_EQ(o.number, 32276);
        EXPECT_EQ(Input().FileNumber, 0);
        EXPECT_EQ(influent->AdvanceProfiles().number, 32276);
    }
}

TEST_F(SteppingTest, BadProfileIsRefusedBeforeAnythingIsFed)
{
    influent->NewUnit(InfluentSourceKind::Liquid);
    UseProfile(ABC, Ind, 1, 0);
    const auto bad = folder / "bad.rai";
    WriteFile(bad, "3\r\n0, 1, 2, 3\r\n1, 1, 2, 3\r\n3, 4\r\n");
    Input(1).Filename = bad.string();
    Input(1).Units = 3;
    run.done = 0;
    const InfluentOutcome o = influent->OpenProfiles();
    EXPECT_EQ(o.number, 32278);
    EXPECT_NE(o.detail.find(bad.string() + ", line 4: 2 values where a RAI profile line holds 4"), std::string::npos)
        << o.detail;
    for (int i : {0, 1}) {
        EXPECT_EQ(Input(i).FileNumber, 0) << "no profile stays open";
        EXPECT_EQ(Input(i).EndValues.Flow, 0);
    }
}

}  // namespace
}  // namespace velda::frontend::testing
