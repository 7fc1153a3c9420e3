// Every model code the engine accepts whose unit splits its feed between two or more
// outlets (settlers, humus tank, primary tanks, flotation, dewatering, sand filters...),
// each in the smallest works of its conservation row on a feed that carries every
// element: what the unit passes on and does not model leaves each outlet in proportion
// to what that outlet carries of the element's class, a dissolved element with the
// water and a particulate one with the suspended solids. The balances themselves are
// the conservation table's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "conservation_table.h"

namespace conservation_table {
namespace {

using velda::engine::model_descriptor;
using velda::engine::particulate_element;
using velda::engine::PassOn;

constexpr double kTolerance = 1e-6;
constexpr int kFields = VELDA_PROCESS_RECORD_LENGTH;

std::vector<Row> all_rows() {
  std::vector<Row> rows;
  for (auto part :
       {flow_through_rows, settler_rows, chemical_rows, digestion_rows, lane_rows, own_lane_rows,
        shaft_rows, ditch_rows, film_rows, storage_rows, energy_rows, industrial_rows, drying_rows,
        chemolysis_rows, halogen_rows, chemical_settler_rows, thermophilic_rows}) {
    auto more = part();
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

// The position (from 0) of the first unit of the row's code in its works, or -1.
int unit_of(const EngineCase& w, int32_t code) {
  for (int k = 0; k < w.nProcesses(); ++k)
    if (w.processes[static_cast<std::size_t>(kFields * k + VELDA_PR_MODEL_CODE - 1)] == code)
      return k;
  return -1;
}

int32_t field(const EngineCase& w, int unit, int f) {
  return w.processes[static_cast<std::size_t>(kFields * unit + f - 1)];
}

// The rows whose unit has two or more outlets and passes stream elements on, but the
// activated-sludge lanes (codes 500 to 599), whose outlets carry their mixed liquor alike.
std::vector<Row> separator_rows() {
  std::vector<Row> rows;
  for (const Row& r : all_rows()) {
    if (!r.build || (r.code >= 500 && r.code < 600)) continue;
    const velda::engine::ModelDescriptor* d = model_descriptor(r.code);
    if (!d || d->passOn.ranges[0].first <= 0) continue;
    const Works works = r.build();
    const int unit = unit_of(works.w, r.code);
    if (unit < 0) continue;
    int outlets = 0;
    for (int j = 0; j < 3; ++j) outlets += field(works.w, unit, VELDA_PR_OUTLET_1 + j) > 0 ? 1 : 0;
    if (outlets >= 2) rows.push_back(r);
  }
  return rows;
}

class SeparatorSplit : public ::testing::TestWithParam<Row> {};

// The settling and separating units, which must split their feed in the works.
const std::set<int32_t> kSeparators = {201, 202, 203, 205, 206, 210, 211,  261, 401,
                                       701, 702, 703, 704, 705, 706, 710,  711, 712,
                                       713, 714, 715, 716, 721, 732, 4101, 4301};

TEST_P(SeparatorSplit, PassedOnElementsLeaveAsTheirClassSplits) {
  const Row& row = GetParam();
  Works works = row.build();
  EngineCase& w = works.w;
  const int unit = unit_of(w, row.code);
  // Every element the unit passes on reaches it: one that the row's feeds leave empty (the
  // precipitates and the dissolved metal, which few of them bring) they carry here.
  for (const PassOn::Range& r : model_descriptor(row.code)->passOn.ranges) {
    if (r.first <= 0) break;
    for (int e = r.first; e <= r.last; ++e) {
      bool carried = false;
      for (std::size_t k = 0; k < w.influent.size(); k += 93)
        carried = carried || w.influent[k + e - 1] != 0.0;
      if (!carried)
        for (std::size_t k = 0; k < w.influent.size(); k += 93) w.influent[k + e - 1] = 0.5;
    }
  }
  // The benchmark-type settlers of the table return all of their feed as sludge (a
  // return flow of 400 on a feed of 400): here they return half of it.
  if (row.code == 711 || row.code == 712 || row.code == 721)
    w.operations[static_cast<std::size_t>(field(w, unit, VELDA_PR_OPERATION_START) - 1)] = 1.0;
  // Long enough for a settler's layers to fill, so that its outlets carry solids, in
  // calls of the row's own interval at most.
  const double until = w.tStart + 48.0;
  while (w.tStart < until - 1e-9) {
    w.tEnd = std::min(until, w.tStart + works.interval);
    w.call();
    ASSERT_EQ(std::abs(w.status()), 2) << row.code << " at " << w.tEnd << " h";
    w.status() = 2;
  }
  std::vector<int32_t> inlets, outlets;
  for (int j = 0; j < 3; ++j) {
    if (const int32_t s = field(w, unit, VELDA_PR_INLET_1 + j); s > 0) inlets.push_back(s);
    if (const int32_t s = field(w, unit, VELDA_PR_OUTLET_1 + j); s > 0) outlets.push_back(s);
  }
  const auto Q = [&](int32_t s) { return std::max(0.0, w.stream_value(s, VELDA_SR_FLOW)); };
  const auto solids = [&](int32_t s) {
    return Q(s) > 0.0 ? std::max(0.0, w.stream_value(s, VELDA_SR_VOL_S) +
                                          w.stream_value(s, VELDA_SR_NON_VOL_S))
                      : 0.0;
  };
  double water = 0.0, solidsLoad = 0.0;
  int wet = 0;
  for (int32_t s : outlets) {
    water += Q(s);
    solidsLoad += Q(s) * solids(s);
    wet += Q(s) > 0.0 ? 1 : 0;
  }
  // A unit beyond the settling ones whose works send all of its water one way leaves
  // nothing to split there.
  if (wet < 2 && !kSeparators.count(row.code)) GTEST_SKIP() << "one outlet with water";
  ASSERT_GE(wet, 2) << row.code << ": the works leaves only one outlet with water";
  ASSERT_GT(solidsLoad, 0.0) << row.code << ": no outlet carries solids";
  const PassOn& p = model_descriptor(row.code)->passOn;
  int checked = 0;
  for (const PassOn::Range& r : p.ranges) {
    if (r.first <= 0) break;
    for (int e = r.first; e <= r.last; ++e) {
      double load = 0.0;
      for (int32_t s : inlets) load += w.stream_value(s, VELDA_SR_FLOW) * w.stream_value(s, e);
      ASSERT_GT(load, 0.0) << row.code << ": element " << e << " does not reach the unit";
      const bool particulate = particulate_element(e) && !p.passesSolids();
      for (int32_t s : outlets) {
        // The outlet's share of the element's load, and of the water or the solids.
        const double share = Q(s) * w.stream_value(s, e) / load;
        const double expected = particulate ? Q(s) * solids(s) / solidsLoad : Q(s) / water;
        EXPECT_NEAR(share, expected, kTolerance)
            << "code " << row.code << ", element " << e
            << (particulate ? " (particulate)" : " (dissolved)") << ", outlet stream " << s;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(EverySeparator, SeparatorSplit, ::testing::ValuesIn(separator_rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return "code_" + std::to_string(info.param.code) + "_" +
                                  std::to_string(info.index);
                         });

// Every one of them is among the rows tested.
TEST(SeparatorSplit, CoversTheSeparatingUnits) {
  std::set<int32_t> codes;
  for (const Row& r : separator_rows()) codes.insert(r.code);
  for (int32_t code : kSeparators)
    EXPECT_TRUE(codes.count(code)) << "code " << code << " is not tested";
}

// The layered settlers of the own models (701 to 706), run from their empty layers. While
// the layers fill, every particulate standard determinand the layers do not hold (the
// inert COD, the organic nitrogen, the precipitates...) leaves as the class rule splits
// it: the feed's load in proportion to the solids load each outlet carries, so that the
// outlets take all of it, not each at the feed's concentration times the outlet's solids
// over the feed's. Once steady, every particulate, those the layers hold (the biomass,
// the polyphosphate of 706 in both of its elements) as those they only carry, leaves at
// the feed's concentration times the outlet's solids over the feed's. Model 704 writes its
// volatile solids from its layers' particulate BOD as its tables give, which splits the
// solids between volatile and non-volatile otherwise than its feed does.
TEST(SeparatorSplit, LayeredSettlersSplitEveryParticulateByTheSolids) {
  int tested = 0;
  for (const Row& r : all_rows()) {
    if (r.code < 701 || r.code > 706 || !r.build) continue;
    SCOPED_TRACE(r.code);
    ++tested;
    Works works = r.build();
    EngineCase& w = works.w;
    const int unit = unit_of(w, r.code);
    const int32_t feed = field(w, unit, VELDA_PR_INLET_1);
    std::vector<int32_t> outlets;
    for (int j = 0; j < 3; ++j)
      if (const int32_t s = field(w, unit, VELDA_PR_OUTLET_1 + j); s > 0) outlets.push_back(s);
    const auto solids = [&](int32_t s) {
      return w.stream_value(s, VELDA_SR_FLOW) > 0.0
                 ? w.stream_value(s, VELDA_SR_VOL_S) + w.stream_value(s, VELDA_SR_NON_VOL_S)
                 : 0.0;
    };
    const auto run_to = [&](double until) {
      while (w.tStart < until - 1e-9) {
        w.tEnd = std::min(until, w.tStart + works.interval);
        w.call();
        ASSERT_EQ(std::abs(w.status()), 2) << w.tEnd << " h";
        w.status() = 2;
        w.tStart = w.tEnd;
      }
    };
    // The elements the layers of these settlers hold or write themselves.
    const std::set<int> held =
        r.code == 705   ? std::set<int>{4, 7, 9, 10, 13, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}
        : r.code == 706 ? std::set<int>{7, 9, 10, 19, 20, 21, 22, 23, 24}
                        : std::set<int>{7, 9, 10, 21, 22, 23, 24};
    run_to(6.0);
    double solidsLoad = 0.0;
    for (int32_t s : outlets) solidsLoad += w.stream_value(s, VELDA_SR_FLOW) * solids(s);
    ASSERT_GT(solidsLoad, 0.0);
    for (int e = VELDA_SR_PART_BOD; e <= VELDA_SR_SORGNDPO4; ++e) {
      if (!particulate_element(e) || held.count(e)) continue;
      const double load = w.stream_value(feed, VELDA_SR_FLOW) * w.stream_value(feed, e);
      ASSERT_GT(load, 0.0) << "element " << e;
      for (int32_t s : outlets)
        EXPECT_NEAR(w.stream_value(s, VELDA_SR_FLOW) * w.stream_value(s, e) / load,
                    w.stream_value(s, VELDA_SR_FLOW) * solids(s) / solidsLoad, 1e-9)
            << "element " << e << ", outlet stream " << s << " at 6 h";
    }
    run_to(1500.0);
    for (int32_t s : outlets) {
      if (!(w.stream_value(s, VELDA_SR_FLOW) > 0.0)) continue;
      const double ratio = solids(s) / solids(feed);
      for (int e = VELDA_SR_PART_BOD; e <= VELDA_SR_SORGNDPO4; ++e) {
        if (!particulate_element(e) || !(w.stream_value(feed, e) > 0.0)) continue;
        if (r.code == 704 && (e == VELDA_SR_VOL_S || e == VELDA_SR_NON_VOL_S)) continue;
        EXPECT_NEAR(w.stream_value(s, e) / w.stream_value(feed, e), ratio, 1e-4 * ratio)
            << "element " << e << ", outlet stream " << s << " once steady";
      }
    }
  }
  EXPECT_EQ(tested, 6);
}

// The benchmark settler writes the particulate inert organic nitrogen at the feed's
// content of its inert COD (i_XP), in every outlet and at every step: it leaves with the
// inert COD that the layers settle, not at the feed's concentration.
TEST(SeparatorSplit, BenchmarkSettlerCarriesInertNitrogenWithItsInertCOD) {
  constexpr double iXP = 0.06;
  for (const Row& r : all_rows()) {
    if (r.code != 712 || !r.build) continue;
    Works works = r.build();
    EngineCase& w = works.w;
    for (std::size_t k = 0; k < w.influent.size(); k += 93)
      w.influent[k + VELDA_SR_XNDON - 1] = iXP * w.influent[k + VELDA_SR_PART_INERT_COD - 1];
    const int unit = unit_of(w, 712);
    for (double t : {0.5, 6.0, 48.0}) {
      w.tEnd = t;
      w.call();
      ASSERT_EQ(std::abs(w.status()), 2);
      w.status() = 2;
      w.tStart = t;
      double effluentSolids = 0.0, feedSolids = 0.0;
      for (int j = 0; j < 3; ++j) {
        const int32_t s = field(w, unit, VELDA_PR_OUTLET_1 + j);
        if (s <= 0 || !(w.stream_value(s, VELDA_SR_FLOW) > 0.0)) continue;
        EXPECT_NEAR(w.stream_value(s, VELDA_SR_XNDON),
                    iXP * w.stream_value(s, VELDA_SR_PART_INERT_COD), 1e-12)
            << "outlet " << j + 1 << " at " << t << " h";
        if (j == 0)
          effluentSolids =
              w.stream_value(s, VELDA_SR_VOL_S) + w.stream_value(s, VELDA_SR_NON_VOL_S);
      }
      const int32_t feed = field(w, unit, VELDA_PR_INLET_1);
      feedSolids = w.stream_value(feed, VELDA_SR_VOL_S) + w.stream_value(feed, VELDA_SR_NON_VOL_S);
      if (t == 48.0) {
        // The clear effluent carries far less of it than the feed.
        const int32_t effluent = field(w, unit, VELDA_PR_OUTLET_1);
        EXPECT_LT(effluentSolids, 0.1 * feedSolids);
        EXPECT_LT(w.stream_value(effluent, VELDA_SR_XNDON),
                  0.1 * w.stream_value(feed, VELDA_SR_XNDON));
      }
    }
    return;
  }
  FAIL() << "no works of the benchmark settler";
}

}  // namespace
}  // namespace conservation_table
