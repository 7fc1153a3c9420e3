// Every lane, ditch and deep shaft carries what its feeds bring that its model keeps none of: each
// row's works of the conservation table, its feeds given metal hydroxide and metal
// phosphate (in the stream's measure, among their non-volatile solids) and dissolved metal,
// as the return sludge of a works that doses metal salt after its lane brings them, and
// nitrite and the polyphosphate of non-viable phosphorus removers, as another family's
// sludge brings them. At the steady state the metal, the phosphorus and the nitrogen leave
// as they came. A model that keeps no precipitates (ASM1, its variants, the halogen lane and ASM3) passes each
// of them on as it came: its inlets neither redissolve the metal phosphate into phosphate
// nor lose the hydroxide. Every model passes the dissolved metal on, which none of them
// reacts, and settles the nitrogen and phosphorus of the others on its ammonia and
// phosphate. No outlet of the lane keeps a value that its record held before the run: what
// the model does not write it passes on or writes as none. The lanes on the engine's own
// kinetics pass or hold every element from the phosphorus removers on in their own rows of
// the table. A lane fed a primary tank's first water, which names more biomass than its
// particulate BOD holds, takes it as far as that holds it and makes nothing of the rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "conservation_table.h"

namespace conservation_table {
namespace {

constexpr double kTolerance = 1e-6;
// What a return sludge brings of each, g/m3 (the nitrite as N, the polyphosphate as P).
constexpr double kHydroxide = 9.37, kMetalPhosphate = 4.75, kDissolvedMetal = 1.5, kNitrite = 1.2,
                 kNonViablePolyP = 0.8;
// What the lane's outlets hold before the run, in every element but the flow.
constexpr double kEarlier = 55.0;

void give_uncarried(EngineCase& w) {
  for (std::size_t k = 0; k < w.influent.size(); k += 93) {
    double* r = w.influent.data() + k;
    r[VELDA_SR_MEOH - 1] += kHydroxide;
    r[VELDA_SR_MEP - 1] += kMetalPhosphate;
    r[VELDA_SR_NON_VOL_S - 1] += kHydroxide + kMetalPhosphate;
    r[VELDA_SR_SOLUBLE_METAL - 1] += kDissolvedMetal;
    r[VELDA_SR_NO2 - 1] += kNitrite;
    r[VELDA_SR_POLYP_IN_NVP_REM - 1] += kNonViablePolyP;
  }
}

// The lanes and ditches of the table, the metals lane and the halogen lane. The ASM2d
// lanes' works with a settler, the slowest of the table, are left to the ASM2d ditch and the
// lane with two feeds, whose inflows and outlets are theirs.
std::vector<Row> lane_codes() {
  const std::set<int32_t> slow = {524, 525, 526, 527};
  std::vector<Row> rows;
  for (auto part : {lane_rows, ditch_rows, industrial_rows, halogen_rows})
    for (const Row& r : part())
      if (r.build && !slow.count(r.code) &&
          ((part != industrial_rows && part != halogen_rows) || r.code == 528 || r.code == 540))
        rows.push_back(r);
  return rows;
}

// The models that keep no precipitates of their own (the shafts on ASM1, ASM3 and the own
// kinetics among them).
bool keeps_none(int32_t code) {
  static const std::set<int32_t> none = {510, 511, 512,  513,  530,  540,
                                         610, 630, 4510, 2703, 2710, 2730};
  return none.count(code) > 0;
}

// The row's own balance of a quantity where it has one (the metals lane weighs the metal of
// its salt by its own ratio, with its dose as a term), else the quantity with no terms.
Check check_of(const Works& works, const Quantity& q) {
  for (const Check& c : works.checks)
    if (c.quantity.name.rfind(q.name, 0) == 0) return c;
  return {q};
}

// The outlets of the row's unit of its code.
std::vector<int32_t> lane_outlets(const EngineCase& w, int32_t code) {
  std::vector<int32_t> outlets;
  for (int32_t p = 0; p < w.nProcesses(); ++p) {
    const int32_t* r = &w.processes[static_cast<std::size_t>(11 * p)];
    if (r[10] != code) continue;
    for (int j = 3; j < 6; ++j)
      if (r[j] > 0) outlets.push_back(r[j]);
  }
  return outlets;
}

class LanePassage : public ::testing::TestWithParam<Row> {};

TEST_P(LanePassage, WhatTheModelKeepsNoneOfLeavesAsItCame) {
  const Row& row = GetParam();
  Works works = row.build();
  give_uncarried(works.w);
  const std::vector<int32_t> outlets = lane_outlets(works.w, row.code);
  ASSERT_FALSE(outlets.empty());
  for (int32_t s : outlets)
    for (int e = VELDA_SR_TEMPERATURE; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
      works.w.streams[static_cast<std::size_t>(93 * (s - 1) + e - 1)] = kEarlier;
  // Variant B's ditch (622) runs at a tolerance of 1e-6 (see its row), whose states settle
  // to within a few millionths a call here.
  const double change = row.code == 622 ? 1e-5 : 1e-9;
  const auto s = conservation::run_to_steady_state(works.w, works.interval, works.tMax, change);
  ASSERT_TRUE(s.ok) << row.code << ": status " << works.w.status();
  ASSERT_TRUE(s.steady) << row.code << ": still changing by " << s.lastChange << " at "
                        << works.w.tStart;
  std::vector<Check> checks = {check_of(works, conservation::metal()),
                               check_of(works, conservation::phosphorus()),
                               check_of(works, conservation::nitrogen()),
                               {conservation::element(VELDA_SR_SOLUBLE_METAL)}};
  if (keeps_none(row.code))
    for (int e : {VELDA_SR_MEOH, VELDA_SR_MEP}) checks.push_back({conservation::element(e)});
  for (const Check& c : checks) {
    const auto a = conservation::account(works.w, works.boundary, c.quantity, c.taken, c.held);
    EXPECT_LE(std::fabs(a.relative_imbalance()), kTolerance)
        << row.code << " " << c.quantity.name << ": in " << a.in << ", out " << a.out << ", taken "
        << a.taken;
  }
  for (int32_t o : outlets) {
    if (!(works.w.stream_value(o, VELDA_SR_FLOW) > 0.0)) continue;
    for (int e = VELDA_SR_TEMPERATURE; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
      EXPECT_NE(works.w.stream_value(o, e), kEarlier)
          << row.code << ": outlet stream " << o << " keeps element " << e << " as it was";
  }
}

// A primary tank filling from empty hands on, in its first hour, names more biomass than
// its particulate BOD holds (18.81 g/m3 of heterotrophs, 27.84 g/m3 of BOD at 1.48 g a g,
// beside 13.21 g/m3 of particulate BOD), their nitrogen and phosphorus in the organic
// nitrogen and phosphorus it passes at the same split: the first feed of a row (its
// settled sewage; not a return sludge) names its heterotrophs so, their BOD at the run's
// BOD of biomass in that ratio to its own particulate BOD, with a tenth of a g of organic
// nitrogen and of phosphorus for each g of them added, at both ends of the call.
constexpr double kNamedBodPerPartBod = 18.81 * 1.48 / 13.21, kContent = 0.1;

void name_more_biomass_than_carried(EngineCase& w) {
  const double bodOfBiomass = w.rc(VELDA_RC_BOD_BIOMASS);
  for (std::size_t k : {std::size_t{0}, std::size_t{93}}) {
    double* r = w.influent.data() + k;
    const double added =
        kNamedBodPerPartBod * r[VELDA_SR_PART_BOD - 1] / bodOfBiomass - r[VELDA_SR_V_HET - 1];
    r[VELDA_SR_V_HET - 1] += added;
    r[VELDA_SR_PART_ORG_N - 1] += kContent * added;
    r[VELDA_SR_XPO4 - 1] += kContent * added;
  }
}

// The lanes of the passage table and the industrial lane, the deep shafts on ASM3 and the
// ASM2 family, and the own shaft with its rates 0.
std::vector<Row> carrying_codes() {
  std::vector<Row> rows = lane_codes();
  for (const Row& r : industrial_rows())
    if (r.code == 541) rows.push_back(r);
  for (const Row& r : shaft_rows()) {
    if (r.code == 2730 || (r.code >= 2720 && r.code <= 2724)) rows.push_back(r);
    if (r.code == 2703) rows.push_back({r.code, r.works, r.terms, r.also.front()});
  }
  return rows;
}

class CarriedBiomass : public ::testing::TestWithParam<Row> {};

// Fed a record that names more biomass than its particulate BOD carries, a lane takes the
// biomass as far as that holds it and no substrate beside it: at the steady state every
// balance of the row closes (its COD, nitrogen and phosphorus with the oxygen its stages
// take up; with the rates 0 the BOD and the solids), and no outlet carries a value below 0.
// Taken as named, with the substrate clamped at 0, the biomass made COD at the inlet.
TEST_P(CarriedBiomass, NothingIsMadeOfBiomassThatAFeedNamesBeyondItsParticulateBod) {
  const Row& row = GetParam();
  Works works = row.build();
  name_more_biomass_than_carried(works.w);
  const double change = row.code == 622 ? 1e-5 : 1e-9;
  const auto s = conservation::run_to_steady_state(works.w, works.interval, works.tMax, change);
  ASSERT_TRUE(s.ok) << row.code << ": status " << works.w.status();
  ASSERT_TRUE(s.steady) << row.code << ": still changing by " << s.lastChange;
  for (const Check& c : works.checks) {
    const auto a = conservation::account(works.w, works.boundary, c.quantity, c.taken, c.held);
    EXPECT_LE(std::fabs(a.relative_imbalance()), 1e-5)
        << row.code << " " << c.quantity.name << ": in " << a.in << ", out " << a.out << ", taken "
        << a.taken;
  }
  for (int32_t o : works.boundary.out)
    for (int e = VELDA_SR_VFA; e <= VELDA_STREAM_RECORD_LENGTH; ++e)
      EXPECT_GE(works.w.stream_value(o, e), -1e-9)
          << row.code << ": stream " << o << " element " << e;
}

std::string row_name(const ::testing::TestParamInfo<Row>& info) {
  return "code" + std::to_string(info.param.code) + "_" + std::to_string(info.index);
}

// The deep shafts of the table, which pass on what their models keep no state for from
// their inlets (the degasser after one is no shaft).
std::vector<Row> shaft_codes() {
  std::vector<Row> rows;
  for (const Row& r : shaft_rows())
    if (r.code != 2751) rows.push_back(r);
  return rows;
}
// What another family's sludge brings that a model on fixed contents does not react, per g
// of its inert COD or per m3 (g/m3): its inert COD's nitrogen beyond the model's own content
// of it (0.03 g N a g more, as an IAWQ #1 lane's inerts carry 0.06 where ASM3's and the
// ASM2d shaft's carry 0.02 and 0.03, or more than ASM1's 0.06 still) and, to ASM3, which
// keeps none, its organic
// phosphorus, soluble and particulate; to ASM2d its inerts' phosphorus beyond its own.
struct Brought {
  int element;
  double perInertCod, perVolume;
};
struct Beyond {
  Row row;
  std::vector<Brought> brought;
};
void PrintTo(const Beyond& b, std::ostream* os) { *os << "code " << b.row.code; }

void give_another_familys_organics(EngineCase& w, const std::vector<Brought>& brought) {
  for (std::size_t k = 0; k < w.influent.size(); k += 93) {
    double* r = w.influent.data() + k;
    for (const Brought& b : brought)
      r[b.element - 1] += b.perInertCod * r[VELDA_SR_PART_INERT_COD - 1] + b.perVolume;
  }
}

// The lane, ditch and deep shaft on ASM3, the deep shafts on ASM1, ASM2c and ASM2d.
std::vector<Beyond> fixed_content_codes() {
  const std::vector<Brought> toAsm3 = {
      {VELDA_SR_XNDON, 0.03, 0.0}, {VELDA_SR_XPO4, 0.0, 2.0}, {VELDA_SR_SORGPO4, 0.0, 1.0}};
  const std::vector<Brought> toAsm2 = {{VELDA_SR_XNDON, 0.03, 0.0}, {VELDA_SR_XNDPO4, 0.005, 0.0}};
  std::vector<Beyond> rows;
  for (auto part : {lane_rows, ditch_rows, shaft_rows})
    for (const Row& r : part()) {
      if (!r.build) continue;
      if (r.code == 530 || r.code == 630 || r.code == 2730) rows.push_back({r, toAsm3});
      if (r.code == 2723 || r.code == 2724) rows.push_back({r, toAsm2});
      if (r.code == 2710) rows.push_back({r, {toAsm2.front()}});
    }
  return rows;
}

class FixedContentPassage : public ::testing::TestWithParam<Beyond> {};

// Fed another family's sludge, a unit on fixed contents carries on with its inert COD and
// its water what its model does not react: at the steady state its outlets hand on the
// ammonia and the phosphate of the same works fed without it, and each element it brought
// beyond that works' by what came in. Settled on the ammonia and the phosphate, another
// family behind it (a lane sharing its return) had found it gone and made it again.
TEST_P(FixedContentPassage, WhatAnotherFamilyBringsBeyondTheModelLeavesAsItCame) {
  const Beyond& b = GetParam();
  Works plain = b.row.build(), fed = b.row.build();
  give_another_familys_organics(fed.w, b.brought);
  for (Works* works : {&plain, &fed}) {
    const auto s = conservation::run_to_steady_state(works->w, works->interval, works->tMax);
    ASSERT_TRUE(s.ok) << b.row.code << ": status " << works->w.status();
    ASSERT_TRUE(s.steady) << b.row.code << ": still changing by " << s.lastChange;
  }
  const auto total = [](const Works& works, const std::vector<int32_t>& streams, int e) {
    double load = 0.0;
    for (int32_t s : streams) load += conservation::load(works.w, s, conservation::element(e));
    return load;
  };
  for (int e : {VELDA_SR_SOL_NH3, VELDA_SR_SOL_PO4}) {
    const double kept = total(plain, plain.boundary.out, e);
    EXPECT_NEAR(total(fed, fed.boundary.out, e), kept, 1e-6 * kept)
        << b.row.code << " element " << e;
  }
  for (const Brought& brought : b.brought) {
    const int e = brought.element;
    const double in = total(fed, fed.boundary.in, e) - total(plain, plain.boundary.in, e);
    EXPECT_NEAR(total(fed, fed.boundary.out, e) - total(plain, plain.boundary.out, e), in,
                1e-6 * in)
        << b.row.code << " element " << e;
  }
}

// The batch tanks on ASM1 and ASM3 hold their water over a cycle: over their whole cycles
// they keep the nitrogen and phosphorus of what another family's sludge brings beyond their
// contents, carried in states of their own. The ASM1 tank took a feed's inert nitrogen as
// its inert COD implies it at its own content, and lost what came beyond.
TEST(BatchTanksOnFixedContents, KeepWhatAnotherFamilyBringsBeyondTheirContents) {
  const std::vector<Brought> brought = {
      {VELDA_SR_XNDON, 0.03, 0.0}, {VELDA_SR_XPO4, 0.0, 2.0}, {VELDA_SR_SORGPO4, 0.0, 1.0}};
  for (const Row& row : batch_rows()) {
    if (row.code != 1702 && row.code != 1720) continue;
    Works works = row.build();
    give_another_familys_organics(works.w, brought);
    std::string failure;
    const auto accounts = balance_over_cycles(works, failure);
    ASSERT_TRUE(failure.empty()) << row.code << ": " << failure;
    for (std::size_t k = 0; k < works.checks.size(); ++k) {
      const std::string& name = works.checks[k].quantity.name;
      if (name != conservation::nitrogen().name && name != conservation::phosphorus().name)
        continue;
      const conservation::Account& a = accounts[k];
      EXPECT_LE(std::fabs(a.relative_imbalance()), 1e-6)
          << row.code << " " << name << ": in " << a.in << ", out " << a.out << ", taken "
          << a.taken << ", held " << a.held;
    }
  }
}

// The sequencing, cyclic and intermittent-decant tanks on ASM1 and ASM3 carry what another
// family's sludge brings beyond their contents in states of their own, which mix, settle and leave
// with their water and their inert COD, so that over their whole cycles the organic
// phosphorus brought leaves or stays held as it came, each part on its own, and what a
// tank makes or takes of its phosphate, its ammonia and its inerts' nitrogen (in less out
// less held) is what it makes fed without it; water, COD, nitrogen and phosphorus balance
// as they do unfed. Settled on the phosphate and the ammonia at the inlet, the organic
// phosphorus had left as phosphate and the inerts' nitrogen beyond the content as ammonia.
TEST(BatchTanksOnFixedContents, CarryWhatAnotherFamilyBringsAsItCame) {
  const std::vector<Brought> brought = {
      {VELDA_SR_SNDON, 0.0, 0.5},   {VELDA_SR_XNDON, 0.03, 0.0},  {VELDA_SR_XPO4, 0.0, 2.0},
      {VELDA_SR_XNDPO4, 0.01, 0.0}, {VELDA_SR_SORGPO4, 0.0, 1.0}, {VELDA_SR_SORGNDPO4, 0.0, 0.3}};
  const std::vector<int> elements = {VELDA_SR_SOL_NH3, VELDA_SR_SOL_PO4,  VELDA_SR_SNDON,
                                     VELDA_SR_XNDON,   VELDA_SR_XPO4,     VELDA_SR_XNDPO4,
                                     VELDA_SR_SORGPO4, VELDA_SR_SORGNDPO4};
  const std::set<int> organicP = {VELDA_SR_XPO4, VELDA_SR_XNDPO4, VELDA_SR_SORGPO4,
                                  VELDA_SR_SORGNDPO4};
  for (const Row& row : batch_rows()) {
    const std::set<int32_t> carrying = {1702, 2002, 2052, 1720, 2020, 2070};
    if (!carrying.count(row.code)) continue;
    SCOPED_TRACE(row.code);
    Works plain = row.build(), fed = row.build();
    give_another_familys_organics(fed.w, brought);
    std::vector<std::vector<conservation::Account>> accounts;
    // After the elements, the fed row's own balances (water, phosphorus, COD, nitrogen and
    // the inert soluble COD).
    const std::vector<Check> whole = fed.checks;
    for (Works* works : {&plain, &fed}) {
      works->checks.clear();
      for (int e : elements) works->checks.push_back({conservation::element(e)});
      if (works == &fed) works->checks.insert(works->checks.end(), whole.begin(), whole.end());
      std::string failure;
      accounts.push_back(balance_over_cycles(*works, failure));
      ASSERT_TRUE(failure.empty()) << failure;
    }
    for (std::size_t k = 0; k < elements.size(); ++k) {
      const conservation::Account &p = accounts[0][k], &f = accounts[1][k];
      const auto made = [](const conservation::Account& a) { return a.out + a.held - a.in; };
      const double scale = std::max({f.in, f.out, std::fabs(f.held)});
      EXPECT_NEAR(made(f), made(p), 1e-6 * scale)
          << "element " << elements[k] << ": in " << f.in << ", out " << f.out << ", held "
          << f.held << "; without it made " << made(p);
      if (organicP.count(elements[k]))
        EXPECT_LE(std::fabs(f.relative_imbalance()), kTolerance) << "element " << elements[k];
    }
    for (std::size_t k = 0; k < whole.size(); ++k) {
      const conservation::Account& a = accounts[1][elements.size() + k];
      EXPECT_LE(std::fabs(a.relative_imbalance()), kTolerance)
          << whole[k].quantity.name << ": in " << a.in << ", out " << a.out << ", taken " << a.taken
          << ", held " << a.held;
    }
  }
}

std::string beyond_name(const ::testing::TestParamInfo<Beyond>& info) {
  return "code" + std::to_string(info.param.row.code) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Lanes, LanePassage, ::testing::ValuesIn(lane_codes()), row_name);
INSTANTIATE_TEST_SUITE_P(Shafts, LanePassage, ::testing::ValuesIn(shaft_codes()), row_name);
INSTANTIATE_TEST_SUITE_P(Carriers, CarriedBiomass, ::testing::ValuesIn(carrying_codes()), row_name);
INSTANTIATE_TEST_SUITE_P(FixedContents, FixedContentPassage,
                         ::testing::ValuesIn(fixed_content_codes()), beyond_name);

}  // namespace
}  // namespace conservation_table
