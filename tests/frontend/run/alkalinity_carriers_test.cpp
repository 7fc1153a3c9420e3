// Which streams of a works carry alkalinity, from its engine process table: below a
// model that has none the run carries none, a recycle of units that pass it on keeps it,
// a gas neither carries nor hinders it, and a converter that works it out gives its own.

#include "run/alkalinity_carriers.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace velda::frontend {
namespace {

struct Works {
    EngineArrays arrays;
    // A unit on the model, with its inlet and outlet streams (at most three each).
    Works& unit(std::int32_t model, std::initializer_list<std::int32_t> inlets,
                std::initializer_list<std::int32_t> outlets)
    {
        ProcessRecord r;
        int j = 0;
        for (std::int32_t s : inlets)
            r.field(process_field::FirstInlet + j++) = s;
        j = 0;
        for (std::int32_t s : outlets)
            r.field(process_field::FirstOutlet + j++) = s;
        r.field(process_field::ModelCode) = model;
        arrays.processTable.push_back(r);
        arrays.processCount = static_cast<std::int32_t>(arrays.processTable.size());
        return *this;
    }
    std::vector<bool> carried(int streams, std::vector<bool> gas = {}) const
    {
        return StreamsCarryingAlkalinity(arrays, streams, gas);
    }
};

constexpr std::int32_t kMixer = 10401, kSplitter = 10001, kBenchmarkTank = 511, kLayeredSettler = 712,
                       kAlkalinityLane = 526, kBoiler = 911, kBackFromDigestion = 871;

TEST(AlkalinityCarriers, BelowAModelWithoutItNoStreamCarriesItAndARecycleOfPassingUnitsKeepsIt)
{
    // The sample's layout: influent 1 and return sludge 5 mixed into 2, the tank to 3,
    // the settler to the effluent 4, the return 5 and the waste 6.
    for (const bool lane : {false, true}) {
        Works w;
        w.unit(kMixer, {1, 5}, {2})
            .unit(lane ? kAlkalinityLane : kBenchmarkTank, {2}, {3})
            .unit(kLayeredSettler, {3}, {4, 5, 6});
        const std::vector<bool> c = w.carried(6);
        EXPECT_EQ(c, (std::vector<bool>{true, lane, lane, lane, lane, lane})) << lane;
        for (const ProcessRecord& r : w.arrays.processTable)
            EXPECT_EQ(UnitCarriesAlkalinity(r, c, {}), lane) << r.field(process_field::ModelCode);
    }
}

TEST(AlkalinityCarriers, AGasNeitherCarriesItNorStopsTheWaterFromCarryingIt)
{
    // A boiler fed with water (1) and a gas (2) passes the water's on (3); its second
    // outlet (4) never carries any, nor does a gas that a splitter passes on (5, 6).
    Works w;
    w.unit(kBoiler, {1, 2}, {3, 4}).unit(kSplitter, {2}, {5, 6});
    const std::vector<bool> gas{false, true, false, false, true, true};
    EXPECT_EQ(w.carried(6, gas), (std::vector<bool>{true, false, true, false, false, false}));
}

TEST(AlkalinityCarriers, AConverterThatWorksItOutGivesItsOwnAndAStreamNoUnitWritesKeepsItsValues)
{
    // The converter (3) behind the benchmark tank (2) gives its own; streams 1 and 4 no unit
    // writes (an influent's), and a splitter passes 4 on to 5 and 6.
    Works w;
    w.unit(kBenchmarkTank, {1}, {2}).unit(kBackFromDigestion, {2}, {3}).unit(kSplitter, {4}, {5, 6});
    EXPECT_EQ(w.carried(6), (std::vector<bool>{true, false, true, true, true, true}));
}

}  // namespace
}  // namespace velda::frontend
