// The front end's table of how each model's outlets come by their alkalinity, held
// against the engine: every model of the conservation table, in its smallest works with
// feeds of alkalinity 7, for one call. An outlet that carries water from inlets that all
// bring alkalinity holds some exactly where the table says the model passes it on (or
// makes its own), and none where it says never.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "common/model_descriptor.h"
#include "conservation_table.h"
#include "run/alkalinity_passage.h"

namespace conservation_table {
namespace {

using velda::frontend::AlkalinityPassage;
using velda::frontend::AlkalinityPassageOf;

std::vector<Row> all_rows() {
  std::vector<Row> rows;
  for (auto part : {flow_through_rows, settler_rows, chemical_rows, digestion_rows, lane_rows,
                    own_lane_rows, shaft_rows, ditch_rows, film_rows, batch_rows, reason_rows,
                    storage_rows, energy_rows, industrial_rows, drying_rows, chemolysis_rows,
                    halogen_rows, chemical_settler_rows, thermophilic_rows}) {
    auto more = part();
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

std::vector<Row> rows_with_works() {
  std::vector<Row> rows;
  for (Row& r : all_rows())
    if (r.build) rows.push_back(std::move(r));
  return rows;
}

constexpr double kFeedAlkalinity = 7.0;

// The streams that a unit's outlets reach, through the units they feed.
std::set<int32_t> downstream(const EngineCase& w, const int32_t* unit) {
  std::set<int32_t> reached(unit + 3, unit + 6);
  reached.erase(0);
  for (bool grew = true; grew;) {
    grew = false;
    for (int32_t p = 1; p <= w.nProcesses(); ++p) {
      const int32_t* r = &w.processes[static_cast<std::size_t>(11 * (p - 1))];
      if (!reached.count(r[0]) && !reached.count(r[1]) && !reached.count(r[2])) continue;
      for (int j = 3; j < 6; ++j) grew = (r[j] > 0 && reached.insert(r[j]).second) || grew;
    }
  }
  return reached;
}

class AlkalinityPassageTest : public ::testing::TestWithParam<Row> {};

TEST_P(AlkalinityPassageTest, OutletsCarryAlkalinityAsTheTableSays) {
  const Row& row = GetParam();
  Works works = row.build();
  EngineCase& w = works.w;
  for (std::size_t k = 0; k < w.influent.size(); k += 93)
    w.influent[k + VELDA_SR_ALKALINITY - 1] = kFeedAlkalinity;
  // One call: long enough for what enters to reach the outlets of every unit.
  const double hours = works.cycles.count > 0 ? works.cycles.hours : works.interval;
  w.tEnd = w.tStart + std::min(hours, works.interval);
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2) << row.code << ": status " << w.status();

  int checked = 0;
  for (int32_t p = 1; p <= w.nProcesses(); ++p) {
    const int32_t* r = &w.processes[static_cast<std::size_t>(11 * (p - 1))];
    if (r[10] != row.code) continue;
    // Only where everything that flows in brings alkalinity does an outlet tell; what
    // returns from the unit's own outlets (a recycle) brings what the unit gave.
    const std::set<int32_t> below = downstream(w, r);
    bool fed = true;
    for (int j = 0; j < 3; ++j)
      if (r[j] > 0 && !below.count(r[j]) && w.stream_value(r[j], 1) > 0.0 &&
          !(w.stream_value(r[j], VELDA_SR_ALKALINITY) > 0.0))
        fed = false;
    if (!fed) continue;
    for (int j = 1; j <= 3; ++j) {
      const int32_t s = r[2 + j];
      if (s <= 0 || !(w.stream_value(s, 1) > 0.0)) continue;  // no water, nothing to tell
      const bool carries = std::fabs(w.stream_value(s, VELDA_SR_ALKALINITY)) > 1e-6;
      EXPECT_EQ(carries, AlkalinityPassageOf(row.code, j) != AlkalinityPassage::Never)
          << "code " << row.code << " outlet " << j << " holds "
          << w.stream_value(s, VELDA_SR_ALKALINITY);
      ++checked;
    }
  }
  // A works whose unit is not reached by the feed's alkalinity checks nothing: the table
  // then stands for the code by its model's routines alone.
  if (checked == 0) GTEST_SKIP() << "code " << row.code << ": no outlet of it tells";
}

std::string row_name(const ::testing::TestParamInfo<Row>& info) {
  return "code" + std::to_string(info.param.code) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Table, AlkalinityPassageTest, ::testing::ValuesIn(rows_with_works()),
                         row_name);

// Every model the table names is one the engine accepts, once.
TEST(AlkalinityPassageTable, NamesOnlyModelsTheEngineAccepts) {
  std::set<int32_t> seen;
  for (const auto& rule : velda::frontend::kAlkalinityRules) {
    const auto* d = velda::engine::model_descriptor(rule.modelCode);
    EXPECT_TRUE(d && d->fits) << "code " << rule.modelCode;
    EXPECT_TRUE(seen.insert(rule.modelCode).second) << "code " << rule.modelCode << " twice";
  }
}

}  // namespace
}  // namespace conservation_table
