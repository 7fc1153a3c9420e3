// Every lane and ditch keeps the organic nitrogen and phosphorus a feed gives, whatever its
// model holds of them: each row's works of the conservation table, its feeds made to give
// more organic nitrogen (soluble, particulate and, but on ASM1, inert) and less
// particulate organic phosphorus than the substrate they bring carries at the model's
// contents, and more soluble and inert organic phosphorus. What the contents cannot hold
// goes to ammonia and phosphate at the inlet, what they hold beyond the feed comes from
// there, so nitrogen and phosphorus leave as they came at the steady state (no row
// denitrifies or stores them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "conservation_table.h"

namespace conservation_table {
namespace {

constexpr double kTolerance = 1e-6;

// Given organic N and P beyond (or short of) what the feeds' COD fractions carry. The ASM1
// lanes and ditches take the inert organic nitrogen as their X_I implies it, whatever a feed
// gives (the benchmarks' figures rest on it): theirs is left as their rows give it.
void give_organics(EngineCase& w, int32_t code) {
  const bool asm1 = code == 510 || code == 511 || code == 610 || code == 4510;
  for (std::size_t k = 0; k < w.influent.size(); k += 93) {
    double* r = w.influent.data() + k;
    const auto v = [r](int e) -> double& { return r[e - 1]; };
    v(VELDA_SR_SOL_ORG_N) += 4.0;
    v(VELDA_SR_PART_ORG_N) += 6.0;
    v(VELDA_SR_SNDON) += 1.0;
    if (!asm1) v(VELDA_SR_XNDON) += 2.0;
    v(VELDA_SR_XPO4) = std::max(0.0, v(VELDA_SR_XPO4) - 0.5);
    v(VELDA_SR_SORGPO4) += 0.4;
    v(VELDA_SR_XNDPO4) += 0.3;
  }
}

// The lanes and ditches, each in its small works of the table.
std::vector<Row> lane_codes() {
  const std::set<int32_t> slow = {510, 524, 525, 526, 527, 530};  // the table's settler works
  std::vector<Row> rows;
  for (auto part : {lane_rows, ditch_rows, own_lane_rows})
    for (const Row& r : part()) {
      if (r.build && !slow.count(r.code)) rows.push_back(r);
      // The ASM2d lanes (and the one with ASM2w's competition) on the ASM2d ditch's works:
      // the same slices, without the ditch's circulation.
      if (r.code == 624)
        for (int32_t code : {524, 525})
          rows.push_back({code, r.works, r.terms, [build = r.build, code] {
                            Works works = build();
                            const int32_t par = works.w.processes[6];
                            works.w.processes[10] = code;
                            works.w.parameters[static_cast<std::size_t>(par - 1 + 6 - 1)] = 0.0;
                            return works;
                          }});
    }
  return rows;
}

// The rows whose own processes keep a balance from closing, as their rows of the table say:
// the sulphide lane holds sulphide in phosphate's place and the fourth generation's decay
// leaves a residue whose phosphorus no state keeps (no phosphorus balance); the reactive
// settler denitrifies (no nitrogen balance).
bool balances(int32_t code, const std::string& quantity) {
  if (quantity == "phosphorus") return code != 560 && code != 504 && code != 604;
  return code != 715;
}

class GivenOrganics : public ::testing::TestWithParam<Row> {};

TEST_P(GivenOrganics, NitrogenAndPhosphorusLeaveAsTheyCame) {
  const Row& row = GetParam();
  Works works = row.build();
  give_organics(works.w, row.code);
  // Variant B's ditch (622) runs at a tolerance of 1e-6 (see its row), whose states settle
  // to within a few millionths a call here.
  const double change = row.code == 622 ? 1e-5 : 1e-9;
  const auto s = conservation::run_to_steady_state(works.w, works.interval, works.tMax, change);
  ASSERT_TRUE(s.ok) << row.code << ": status " << works.w.status();
  ASSERT_TRUE(s.steady) << row.code << ": still changing by " << s.lastChange;
  for (const Quantity& q : {conservation::nitrogen(), conservation::phosphorus()}) {
    if (!balances(row.code, q.name)) continue;
    const auto a = conservation::account(works.w, works.boundary, q);
    EXPECT_LE(std::fabs(a.relative_imbalance()), kTolerance)
        << row.code << " " << q.name << ": in " << a.in << ", out " << a.out;
  }
}

std::string row_name(const ::testing::TestParamInfo<Row>& info) {
  return "code" + std::to_string(info.param.code) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Lanes, GivenOrganics, ::testing::ValuesIn(lane_codes()), row_name);

}  // namespace
}  // namespace conservation_table
