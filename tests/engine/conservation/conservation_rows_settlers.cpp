// Rows of the settling tanks: primary tanks and layered final settlers, fed wastewater,
// their overflow, underflow and (where they have one) waste sludge leaving the works.

#include "conservation_table.h"

#include <set>

namespace conservation_table {
namespace {

struct Settler {
  int32_t code;
  std::vector<double> P, U, Y, O;
  bool waste = true;  // a waste outlet
};

// Layered settlers: 6 layers fed at layer 3, free settling, return ratio 1, a waste
// pump of 10 all the time (method 1, no cycle).
std::vector<double> layered_parameters(int extra = 0) {
  std::vector<double> P = {400.0, 1600.0, 6, 3, 10.0, 0.0004, 0.0025, 8.0,
                           0.002, 1e9,    1, 0, 0,    0.01,   24};
  P.resize(P.size() + static_cast<size_t>(extra), 0.0);
  return P;
}
const std::vector<double> kLayeredOperations = {1.0, 10.0, 24.0, 0.0, 3000.0,
                                                0.0, 2,    0.05, 0.1, 1.0};
// Viability updates every 50 h move biomass between its viable and non-viable parts.
const std::vector<double> kSchedule = {0.0, 50.0};
std::vector<double> primary_parameters() {
  return {3, 100.0, 300.0, 7.2, 1.3, 0.0, 0.6, 0.75, 0.75, 0.75, 1.05};
}

Settler settler(int32_t code) {
  switch (code) {
  case 201: return {201, primary_parameters(), {0.05}, std::vector<double>(3 * 12, 0.0), {}, false};
  case 202: return {202, primary_parameters(), {0.05}, std::vector<double>(3 * 19, 0.0), {}, false};
  case 206: {
    std::vector<double> U(11, 0.0);  // settling only: no dose
    U[0] = 0.05;
    return {206, primary_parameters(), U, std::vector<double>(3 * 73, 0.0), {}, false};
  }
  case 210: return {210, {300.0}, {0.5, 0.02}, std::vector<double>(66, 0.0), {}, false};
  case 211: return {211, {300.0}, {0.5, 0.02}, std::vector<double>(66, 0.0), {}, false};
  case 701:
    return {701,
            {400.0, 1600.0, 2, 1, 0, 0},
            kLayeredOperations,
            std::vector<double>(41, 0.0),
            kSchedule};
  case 702:
    return {702, layered_parameters(), kLayeredOperations, std::vector<double>(6 * 11 + 1, 0.0),
            kSchedule};
  case 703:
    return {703, layered_parameters(), kLayeredOperations, std::vector<double>(6 * 12 + 1, 0.0),
            kSchedule};
  case 704:
    return {
        704, layered_parameters(), kLayeredOperations, std::vector<double>(6 * 12 + 1, 0.0), {}};
  case 705:
    return {
        705, layered_parameters(), kLayeredOperations, std::vector<double>(6 * 22 + 1, 0.0), {}};
  case 706:
    return {
        706, layered_parameters(), kLayeredOperations, std::vector<double>(6 * 12 + 1, 0.0), {}};
  case 710:
    return {
        710, layered_parameters(), kLayeredOperations, std::vector<double>(6 * 25 + 1, 0.0), {}};
  case 203: {
    std::vector<double> Y(2 * 73, 0.0);
    Y[72] = Y[145] = 15.0;
    return {203, {2, 300.0, 900.0, 7.2, 1.3, 0.0, 0.6, 0.6, 0.6, 0.6, 1.05}, {0.05}, Y, {}, false};
  }
  case 713:
    return {
        713, layered_parameters(1), kLayeredOperations, std::vector<double>(6 * 11 + 1, 0.0), {}};
  case 714:
    return {
        714, layered_parameters(2), kLayeredOperations, std::vector<double>(6 * 12 + 1, 0.0), {}};
  case 716:
    return {
        716, layered_parameters(1), kLayeredOperations, std::vector<double>(6 * 12 + 1, 0.0), {}};
  case 732: {
    // Plates in the top two of five layers.
    std::vector<double> P = {400.0, 1600.0, 5, 3, 10.0, 0.0004, 0.0025, 8.0, 0.002,
                             1e9,   1,      0, 0, 0.01, 24,     0.5,    1.0, 1.0};
    for (int k = 0; k < 5; ++k) P.push_back(80.0);
    for (int k = 0; k < 5; ++k) P.push_back(320.0);
    P.insert(P.end(), {55.0, 55.0, 0.0, 0.0, 0.0, 0.05, 0.01, 0.5, 4.0, 2, 0});
    std::vector<double> U = {1.0, 10.0, 24.0, 0.0, 3000.0, 0.0, 1, 2.0, 0, 0, 0, 0};
    return {732, P, U, std::vector<double>(5 * 66 + 1, 0.0), {}};
  }
  case 721:
    return {721,
            {800.0, 3200.0, 10, 5, 19.75, 0.000576, 0.00286, 10.42, 0.00228, 3000.0, 1, 0, 3.0,
             0.005, 48.0},
            {-400.0, 10.0, 24.0, 0.0, 3000.0, 0.0},
            std::vector<double>(66 * 10 + 1, 0.0),
            {}};
  case 712:
    return {712,
            {800.0, 3200.0, 10, 5, 19.75, 0.000576, 0.00286, 10.42, 0.00228, 3000.0, 1, 0, 3.0,
             0.005, 48.0},
            {-400.0, 10.0, 24.0, 0.0, 3000.0, 0.0},
            std::vector<double>(25 * 10 + 1, 0.0),
            {}};
  case 711:
    return {711,
            {800.0, 3200.0, 10, 5, 19.75, 0.000576, 0.00286, 10.42, 0.00228, 3000.0, 1, 0, 3.0,
             0.005, 48.0},
            {-400.0, 10.0, 24.0, 0.0, 3000.0, 0.0},
            std::vector<double>(46 * 10 + 1, 0.0),
            {}};
  case 4101: {
    std::vector<double> P = primary_parameters();
    P.resize(18, 0.0);
    std::vector<double> U(25, 0.0);
    U[0] = 5.0;  // per cent total solids
    U[1] = 3.0;
    U[2] = 500.0;
    return {4101, P, U, std::vector<double>(3 * 76 + 1, 0.0), {}, false};
  }
  default: return {code, {}, {}, {}, {}};
  }
}

// Streams: 1 feed, 2 overflow, 3 underflow (return or primary sludge), 4 waste.
Works settler_works(const Settler& s, std::vector<Check> checks) {
  Works works;
  works.w.add_streams(4);
  std::vector<int32_t> outlets = {2, 3};
  if (s.waste) outlets.push_back(4);
  rich_feed(works.w, 1, 400.0);
  works.w.add_unit(s.code, {1}, outlets, s.P, s.U, s.Y, s.O);
  works.w.default_order();
  accurate(works.w, 1e-10);
  works.boundary = {{1}, outlets};
  works.checks = std::move(checks);
  works.interval = 250.0;
  works.tMax = 8000.0;
  return works;
}
Works settler_works(int32_t code, std::vector<Check> checks) {
  return settler_works(settler(code), std::move(checks));
}

// The primary tank of model 6 precipitating at its own stoichiometry (2 g of hydroxide
// into 3 g of metal phosphate per g of phosphate, not the stream's 3.45 into 4.87), with
// 5 g/m3 of metal dosed into its first stage, on the feed's precipitates (6.75 g of
// hydroxide and 7 g of metal phosphate per m3, in the stream's measure). The phosphorus
// and the metal balance as the stream counts them, the dose as metal added; the dose
// joins the hydroxide and the solids alike, so the solids beside the precipitates
// balance with no term. What precipitation does not touch leaves as it came.
Works precipitating_primary() {
  constexpr double kDose = 5.0;
  Settler s = settler(206);
  s.U = {0.05, kDose, 0.04, 0.0, 0.025, 0.0, 2.0, 3.0, 0.048, -0.048, 0.0};
  std::vector<Check> checks = {{conservation::water()}, {conservation::phosphorus()}};
  // The dose is a concentration in the flow through the stages, the overflow's.
  checks.push_back(
      {conservation::metal(), [](const EngineCase& w) { return -kDose * w.stream_value(2, 1); }});
  for (Check& c : solids_beside_precipitates()) checks.push_back(std::move(c));
  const std::set<int> precipitation = {VELDA_SR_NON_VOL_S, VELDA_SR_SOL_PO4, VELDA_SR_MEOH,
                                       VELDA_SR_MEP, VELDA_SR_ALKALINITY};
  for (int e = 4; e <= 93; ++e)
    if (!precipitation.count(e)) checks.push_back({conservation::element(e)});
  return settler_works(s, std::move(checks));
}

// The layered settlers hold the dissolved oxygen where it stands below the feed layer:
// the water that the sludge takes down leaves without it, the blanket's respiration.
// Every other component balances; the COD is counted without the oxygen. The viability
// updates move biomass between its viable and non-viable parts and leave every total as
// it is; model 704 forms its volatile and non-volatile solids afresh from the COD it
// carries, so their sum balances and not each.
std::vector<Check> layered_checks(bool viability, bool solidsSplit) {
  Quantity codWithoutOxygen{"COD without the oxygen", [](const double* r) {
                              double organic = 0.0;
                              for (int e = VELDA_SR_VFA; e <= VELDA_SR_PART_INERT_COD; ++e)
                                organic += r[e - 1];
                              return organic - 4.57 * r[VELDA_SR_SOL_NO3 - 1] -
                                     3.43 * r[VELDA_SR_NO2 - 1];
                            }};
  std::vector<Check> checks = {{conservation::water()},
                               {codWithoutOxygen},
                               {conservation::nitrogen()},
                               {conservation::phosphorus()},
                               {conservation::solids()}};
  for (int e = 4; e <= 93; ++e) {
    if (e == VELDA_SR_SOL_O2) continue;
    if (viability && e >= VELDA_SR_V_AUTO && e <= VELDA_SR_NVP_REM) continue;
    if (solidsSplit && (e == VELDA_SR_VOL_S || e == VELDA_SR_NON_VOL_S)) continue;
    checks.push_back({conservation::element(e)});
  }
  return checks;
}

// The reactive settlers' layers grow the own kinetics' biomass on BOD (the oxygen they
// take up is not the BOD they remove), and their blanket denitrifies what the layers
// above it nitrify (4.4e-4 of the nitrogen on this feed leaves as gas, which no output
// gives): water, phosphorus and every element that those kinetics do not transform
// balance.
std::vector<Check> reactive_checks() {
  std::vector<Check> checks = {{conservation::water()}, {conservation::phosphorus()}};
  const std::set<int> transformed = {VELDA_SR_SOL_BOD,         VELDA_SR_PART_BOD,
                                     VELDA_SR_VOL_S,           VELDA_SR_NON_VOL_S,
                                     VELDA_SR_SOL_NH3,         VELDA_SR_SOL_NO3,
                                     VELDA_SR_SOL_PO4,         VELDA_SR_SOL_O2,
                                     VELDA_SR_POLYP_IN_VP_REM, VELDA_SR_POLYP_IN_NVP_REM,
                                     VELDA_SR_V_AUTO,          VELDA_SR_NV_AUTO,
                                     VELDA_SR_V_HET,           VELDA_SR_NV_HET};
  for (int e = 4; e <= 93; ++e)
    if (!transformed.count(e)) checks.push_back({conservation::element(e)});
  return checks;
}

Row settler_row(int32_t code, const char* works, std::vector<Check> checks,
                const char* terms = "none") {
  return {code, works, terms, [code, checks] { return settler_works(code, checks); }};
}

}  // namespace

std::vector<Row> settler_rows() {
  const char* primary = "feed, the primary tank, its overflow and sludge";
  const char* layered = "feed, the settler, its overflow, return and waste sludge";
  const char* blanket =
      "the oxygen of the water that goes down with the sludge is used in the blanket";
  const char* viability =
      "the oxygen below the feed layer is used in the blanket; viability updates turn biomass "
      "non-viable, every total stays";
  std::vector<Row> rows;
  for (int32_t code : {201, 202, 203, 206, 210, 211, 4101})
    rows.push_back(settler_row(code, primary, every_component()));
  for (Row& r : rows)
    if (r.code == 206) {
      r.terms =
          "none in its works (settling only); beside it, a dose of metal precipitating phosphate "
          "at the "
          "tank's own stoichiometry: the metal dosed joins hydroxide and solids alike";
      r.also.push_back(precipitating_primary);
    }
  rows.push_back(settler_row(712, layered, every_component()));
  {
    // The coagulant dosed at 2 g/m3 of the feed joins the soluble metal.
    std::vector<Check> checks = layered_checks(false, false);
    for (Check& c : checks)
      if (c.quantity.name == "element 32") c.taken = [](const EngineCase&) { return -2.0 * 400.0; };
    rows.push_back(settler_row(732, layered, checks,
                               "the coagulant dose joins the soluble metal; the oxygen below "
                               "the feed layer is used in the blanket"));
  }
  for (int32_t code : {701, 702, 703})
    rows.push_back(settler_row(code, layered, layered_checks(true, false), viability));
  for (int32_t code : {705, 706, 710})
    rows.push_back(settler_row(code, layered, layered_checks(false, false), blanket));
  // The generic settler and its twin with metals model no pH: the feed's leaves with the water.
  for (int32_t code : {711, 721}) {
    std::vector<Check> checks = layered_checks(false, false);
    checks.push_back(passed_ph());
    rows.push_back(settler_row(code, layered, checks, blanket));
  }
  rows.push_back(
      settler_row(704, layered, layered_checks(false, true),
                  "the oxygen below the feed layer is used in the blanket; the volatile share of "
                  "the solids follows the COD carried"));
  for (int32_t code : {713, 714, 716})
    rows.push_back(settler_row(
        code, layered, reactive_checks(),
        "the own kinetics in the layers oxidise BOD and ammonia and denitrify in the blanket; "
        "COD and solids are their BOD units, nitrogen leaves as gas: neither balanced"));
  return rows;
}

}  // namespace conservation_table
