// Every lane and ditch, and every other unit that maps a feed onto the contents of an ASM
// model, keeps the organic nitrogen and phosphorus a feed gives, whatever its model holds
// of them: each row's works of the conservation table, its feeds made to give
// more organic nitrogen (soluble, particulate and, but on ASM1, inert) and less
// particulate organic phosphorus than the substrate they bring carries at the model's
// contents, and more soluble and inert organic phosphorus. What the contents cannot hold
// goes to ammonia and phosphate at the inlet, what they hold beyond the feed comes from
// there, so nitrogen and phosphorus leave as they came at the steady state (no row
// denitrifies or stores them), or over a batch tank's whole cycles and a film's hours with
// what they hold counted as their rows count it.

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
// lanes, ditches and batch tanks take the inert organic nitrogen as their X_I implies it,
// whatever a feed gives (the benchmarks' figures rest on it): theirs is left as their rows
// give it.
void give_organics(EngineCase& w, int32_t code) {
  const bool asm1 = code == 510 || code == 511 || code == 610 || code == 4510 || code == 540 ||
                    code == 1702 || code == 2002 || code == 2052;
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
      // The ASM2d lanes (and the one with ASM2w's competition) on the ASM2d ditch's works,
      // and the ASM3 lane on the ASM3 ditch's: the same slices, without the ditch's
      // circulation.
      const std::vector<int32_t> lanes = r.code == 624   ? std::vector<int32_t>{524, 525}
                                         : r.code == 630 ? std::vector<int32_t>{530}
                                                         : std::vector<int32_t>{};
      for (int32_t code : lanes)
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

// The other units that map a feed onto the contents of an ASM model: the halogen lane, the
// industrial lane (with its rates 0), the deep shafts on ASM3 and the ASM2 family, the ASM2 trickling filter and the sequencing,
// cyclic and intermittent-decant batch tanks on ASM1, ASM3 and the ASM2 family, each in its
// works of the table.
std::vector<Row> mapping_codes() {
  const std::set<int32_t> codes = {540,  541,  2720, 2721, 2722, 2723, 2724, 2730, 320,  1702,
                                   1703, 1704, 1705, 1706, 1707, 1720, 2002, 2003, 2004, 2005,
                                   2006, 2007, 2020, 2052, 2053, 2054, 2055, 2056, 2057, 2070};
  std::vector<Row> rows;
  for (auto part : {halogen_rows, shaft_rows, film_rows, batch_rows, industrial_rows})
    for (const Row& r : part())
      if (r.build && codes.count(r.code)) rows.push_back(r);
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

// The row's own terms of a quantity where it balances one, else none.
Check check_of(const Works& works, const Quantity& q) {
  for (const Check& c : works.checks)
    if (c.quantity.name == q.name) return c;
  return {q};
}

TEST_P(GivenOrganics, NitrogenAndPhosphorusLeaveAsTheyCame) {
  const Row& row = GetParam();
  Works works = row.build();
  give_organics(works.w, row.code);
  const std::vector<Quantity> quantities = {conservation::nitrogen(), conservation::phosphorus()};
  if (works.cycles.count > 0) {
    works.checks = {check_of(works, quantities[0]), check_of(works, quantities[1])};
    std::string failure;
    const auto accounts = balance_over_cycles(works, failure);
    ASSERT_TRUE(failure.empty()) << row.code << ": " << failure;
    for (std::size_t k = 0; k < accounts.size(); ++k)
      EXPECT_LE(std::fabs(accounts[k].relative_imbalance()), kTolerance)
          << row.code << " " << works.checks[k].quantity.name << ": in " << accounts[k].in
          << ", out " << accounts[k].out << ", held " << accounts[k].held;
    return;
  }
  // Variant B's ditch (622) runs at a tolerance of 1e-6 (see its row), whose states settle
  // to within a few millionths a call here.
  const double change = row.code == 622 ? 1e-5 : 1e-9;
  const auto s = conservation::run_to_steady_state(works.w, works.interval, works.tMax, change);
  ASSERT_TRUE(s.ok) << row.code << ": status " << works.w.status();
  // A film's works runs its fixed hours and counts what its film holds.
  if (works.steady) {
    ASSERT_TRUE(s.steady) << row.code << ": still changing by " << s.lastChange;
  }
  for (const Quantity& q : quantities) {
    if (!balances(row.code, q.name)) continue;
    const Check c = check_of(works, q);
    const auto a = conservation::account(works.w, works.boundary, q, c.taken, c.held);
    EXPECT_LE(std::fabs(a.relative_imbalance()), kTolerance)
        << row.code << " " << q.name << ": in " << a.in << ", out " << a.out << ", held " << a.held;
  }
}

// The ASM1 deep shaft gives a feed's biomass the nitrogen of its cells (i_XB of its COD)
// and takes it as far as the record's particulate organic nitrogen and ammonia hold it; a
// return sludge whose particulate organic nitrogen is short of its biomass's gives the
// rest from its ammonia, or what its ammonia holds where that is less (the biomass then
// taken only so far). Its feeds give the table's organic N and P beside it, nitrite and
// poly-phosphate, and more particulate organic nitrogen than the biomass carries in the
// first case. The sludge's biomass is 1600 g/m3 of volatile solids, its cells' nitrogen
// 204 g N/m3.
TEST(GivenOrganics, TheAsm1ShaftKeepsTheNitrogenOfItsReturnSludgesBiomass) {
  struct Sludge {
    const char* name;
    double organicN, ammonia;  // g N/m3
  };
  const Sludge sludges[] = {
      {"organic N beyond its biomass's", 400.0, 2.0},
      {"short of it, its ammonia giving the rest", 100.0, 200.0},
      {"short of it, its ammonia emptied", 100.0, 2.0},
  };
  for (const Sludge& s : sludges) {
    SCOPED_TRACE(s.name);
    Works works;
    for (const Row& r : shaft_rows())
      if (r.code == 2710) works = r.build();
    ASSERT_FALSE(works.boundary.in.empty());
    give_organics(works.w, 2710);
    // Nitrite and poly-phosphate, which ASM1 has no place for and the shaft passes on.
    for (std::size_t k = 0; k < works.w.influent.size(); k += 93) {
      works.w.influent[k + VELDA_SR_NO2 - 1] += 2.0;
      works.w.influent[k + VELDA_SR_POLYP_IN_VP_REM - 1] += 1.0;
    }
    // The return sludge's two records, after the feed's.
    for (std::size_t k : {std::size_t{186}, std::size_t{279}}) {
      works.w.influent[k + VELDA_SR_PART_ORG_N - 1] = s.organicN;
      works.w.influent[k + VELDA_SR_SOL_NH3 - 1] = s.ammonia;
    }
    const auto steady =
        conservation::run_to_steady_state(works.w, works.interval, works.tMax, 1e-9);
    ASSERT_TRUE(steady.ok) << "status " << works.w.status();
    ASSERT_TRUE(steady.steady) << "still changing by " << steady.lastChange;
    for (const Quantity& q : {conservation::nitrogen(), conservation::phosphorus()}) {
      const Check c = check_of(works, q);
      const auto a = conservation::account(works.w, works.boundary, q, c.taken, c.held);
      EXPECT_LE(std::fabs(a.relative_imbalance()), kTolerance)
          << q.name << ": in " << a.in << ", out " << a.out << ", held " << a.held;
    }
  }
}

std::string row_name(const ::testing::TestParamInfo<Row>& info) {
  return "code" + std::to_string(info.param.code) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Lanes, GivenOrganics, ::testing::ValuesIn(lane_codes()), row_name);
INSTANTIATE_TEST_SUITE_P(Mapping, GivenOrganics, ::testing::ValuesIn(mapping_codes()), row_name);

}  // namespace
}  // namespace conservation_table
