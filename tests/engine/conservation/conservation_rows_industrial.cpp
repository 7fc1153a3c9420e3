// Rows of the metals and industrial units: the metals lane with its dose of metal salt,
// whose dose water leaves with its outflow, and the industrial dosing units.

#include <algorithm>

#include "conservation_table.h"

namespace conservation_table {
namespace {

double at(const double* r, int e) { return r[e - 1]; }

// The metals lane's ASM2d block without growth on nitrate, so that no nitrogen leaves
// as gas; precipitation turns 3.45 of hydroxide and 1 of phosphate into 4.87 of metal
// phosphate.
constexpr double kA = 3.45, kB = 4.87;
std::vector<double> metals_kinetics() {
  return {0.176776, 0.069314, 0.034105, 0.040047, 0.02465,  0.104982, 0.011785, 0.06934,  0.005892,
          0.06934,  0.003608, 0.109861, 0.005892, 0.069314, 0.005892, 0.069314, 0.102062, 0.040546,
          0.007216, -0.10986, 0.088388, 0.069314, 0.102062, 0.040546, 0.051031, 0.040546, 0.041666,
          0.0,      0.025,    0.0,      0.2,      0.2,      0.2,      0.5,      0.5,      0.5,
          0.5,      0.05,     0.05,     1.0,      4.0,      20.0,     4.0,      4.0,      0.01,
          0.2,      0.01,     0.01,     0.01,     0.34,     0.02,     0.01,     0.6,      0.1,
          0.0,      0.0,      0.63,     0.63,     0.24,     0.1,      0.1,      0.1,      0.0,
          0.2,      0.4,      0.07,     0.02,     0.01,     0.03,     0.02,     0.04,     0.0,
          0.01,     0.01,     0.01,     0.75,     0.75,     0.9,      kA,       kB};
}

// Settled sewage whose organic nitrogen and phosphorus are the contents of its COD
// fractions, with the rich feed's industrial compounds and digestion components.
void settled_sewage(EngineCase& w, const double* K) {
  for (std::size_t k = 0; k < w.influent.size(); k += 93) {
    double* r = w.influent.data() + k;
    const auto v = [r](int e) -> double& { return r[e - 1]; };
    v(VELDA_SR_VFA) = 20.0, v(VELDA_SR_SOL_BOD) = 100.0, v(VELDA_SR_SOL_INERT_COD) = 30.0;
    v(VELDA_SR_PART_BOD) = 200.0, v(VELDA_SR_PART_INERT_COD) = 50.0;
    v(VELDA_SR_VOL_S) = 176.0, v(VELDA_SR_NON_VOL_S) = 40.0;
    v(VELDA_SR_SOL_NH3) = 30.0, v(VELDA_SR_SOL_NO3) = 2.0, v(VELDA_SR_SOL_PO4) = 6.0;
    // No nitrite and none of the fractions that the ASM2d set does not hold.
    for (int e : {18, 20, 22, 24, 26}) v(e) = 0.0;
    for (int e = VELDA_SR_TDS; e <= VELDA_SR_DOC; ++e) v(e) = 0.0;
  }
  asm2_feeds(w, K, {.shift = 2, .contents = true});
}

constexpr double kDoseFlow = 2.0, kDoseMetal = 500.0;  // m3/h of 500 g/m3 of hydroxide
constexpr int kLaneStages = 2;
constexpr double kLaneVolume = 4000.0;

// Two aerated stages of 2000 m3 at a fixed KLa of 4/h fed 100 m3/h, no return sludge,
// no wastage; the dose into stage 2.
Works metals_lane() {
  Works works;
  EngineCase& w = works.w;
  w.add_streams(4);
  rich_feed(w, 1, 100.0);
  w.add_feed(2, 1, 0.0, 0.0);
  const auto K = metals_kinetics();
  settled_sewage(w, K.data());
  std::vector<double> P = {double(kLaneStages), kLaneVolume, 0.0, 2.0, 2.0, 0.0, -1.0};
  P.insert(P.end(), {0.5, 0.5, 1, 0, 1, 0, 1, 2});  // FV, FF, FR, TANK
  P.insert(P.end(), K.begin(), K.end());
  std::vector<double> O = {0, 0, 0, 5.0, 24.0, 24.0, kDoseMetal, kDoseFlow, 2.0};
  O.insert(O.end(), {1, 1, 4, 4});  // fixed KLa of 4/h
  O.insert(O.end(), 18, 0.0);
  std::vector<double> Y = {15.0};
  for (int i = 1; i <= kLaneStages; ++i) {
    std::vector<double> c = {2, 2, 1, 2, 6, 3, 30, 1200, 60, 1500, 200, 40, 10, 90, 2800, 0, 0};
    c.resize(38, 0.0);
    Y.insert(Y.end(), c.begin(), c.end());
  }
  Y.push_back(0.0);
  w.add_unit(528, {1, 2}, {3, 4}, P, O, Y, std::vector<double>(3 * kLaneStages, 0.0));
  w.default_order();
  accurate(w, 1e-10);
  w.method() = 21;  // RADAU5: sorption onto the sludge is stiff
  works.boundary = {{1, 2}, {3, 4}};
  // Each stage's uptake (g/m3 h) over its volume.
  const Term uptake = [](const EngineCase& e) {
    double g = 0.0;
    for (int i = 1; i <= kLaneStages; ++i)
      g += e.outputs[static_cast<std::size_t>(2 * kLaneStages + i - 1)] * kLaneVolume / kLaneStages;
    return g;
  };
  const Term doseWater = [](const EngineCase&) { return -kDoseFlow; };
  const Term doseMetal = [](const EngineCase&) { return -kDoseFlow * kDoseMetal; };
  works.checks = {
      {conservation::water(), doseWater},
      {cod_without_oxygen(), uptake},
      {conservation::nitrogen()},
      {conservation::phosphorus()},
      {{"metal of the salt",
        [](const double* r) { return at(r, VELDA_SR_MEOH) + kA / kB * at(r, VELDA_SR_MEP); }},
       doseMetal},
  };
  // Each of the four metals, dissolved, sorbed and in its third form.
  for (int m = 0; m < 4; ++m) {
    const int e = 48 + 3 * m;
    works.checks.push_back({{"metal " + std::to_string(m + 1), [e](const double* r) {
                               return at(r, e) + at(r, e + 1) + at(r, e + 2);
                             }}});
  }
  // The compounds that belong to no metal and the digestion components.
  for (int e = 60; e <= 93; ++e) works.checks.push_back({conservation::element(e)});
  works.interval = 200.0;
  works.tMax = 6000.0;
  return works;
}

// A stream unit fed the rich feed at 100 m3/h (and a dosing stream of 10 m3/h at
// inlet 2 where it has one), checked for water and every component but `changed`.
Works dosing_unit(int32_t code, std::vector<int32_t> inlets, std::vector<double> p,
                  std::vector<double> u, const std::vector<int>& changed) {
  Works works;
  works.w.add_streams(3);
  rich_feed(works.w, 1, 100.0);
  if (inlets.size() > 1) rich_feed(works.w, 2, 10.0);
  const int32_t outlet = static_cast<int32_t>(inlets.size()) + 1;
  works.boundary = {inlets, {outlet}};
  works.w.add_unit(code, std::move(inlets), {outlet}, std::move(p), std::move(u), {}, {});
  works.w.default_order();
  accurate(works.w);
  works.checks = {{conservation::water()}};
  for (int e = 4; e <= 93; ++e)
    if (std::find(changed.begin(), changed.end(), e) == changed.end())
      works.checks.push_back({conservation::element(e)});
  works.interval = 1.0;
  return works;
}

// Feed at inlet `feed` (1-based), element e, set at both ends.
void set_feed(EngineCase& w, int feed, int e, double v) {
  const std::size_t at = static_cast<std::size_t>(186 * (feed - 1) + e - 1);
  w.influent[at] = w.influent[at + 93] = v;
}

// The first pH adjuster: 2 mmol/l of a base; the alkalinity moves with the pH.
Works ph_adjuster() {
  return dosing_unit(5201, {1}, {}, {1.0, 1.0, 2.0, 0.0, 0.0}, {VELDA_SR_ALKALINITY});
}

// The second: a dosing stream of 10 m3/h whose reagent carriers (elements 63 to 67)
// hold 1 mmol/l each, spent on the pH and alkalinity; all else mixes.
constexpr double kReagent = 0.001;
Works ph_adjuster2() {
  Works works = dosing_unit(5301, {1, 2}, {}, {}, {VELDA_SR_ALKALINITY, 63, 64, 65, 66, 67});
  for (int e = 63; e <= 67; ++e) {
    set_feed(works.w, 2, e, kReagent);
    const Term spent = [](const EngineCase&) { return 10.0 * kReagent; };
    works.checks.push_back({conservation::element(e), spent});
  }
  return works;
}

// The kill unit: 2 l/h of 3 M acid on 100 m3/h of a stream whose particulate COD holds
// its biomass; the biomass dies into the COD fractions, its nitrogen with it, and the
// acid dissolves 0.4 of the inorganic solids and of the metal hydroxide.
constexpr double kAcidFlow = 0.002, kDissolved = 0.4;
Works kill_unit() {
  Works works =
      dosing_unit(5101, {1}, {0.0, 0.3, 0.1, 0.2, 0.07, kDissolved}, {1000.0 * kAcidFlow, 3.0},
                  {5, 6, 7, 8, 10, 13, 14, 21, 22, 23, 24, 27, 29, 32, 42, 43});
  set_feed(works.w, 1, VELDA_SR_PART_BOD, 200.0);
  works.checks[0].taken = [](const EngineCase&) { return -kAcidFlow; };
  const Term inorganic = [](const EngineCase& w) {
    return kDissolved * 100.0 * w.influent[VELDA_SR_NON_VOL_S - 1];
  };
  works.checks.push_back({cod_without_oxygen()});
  works.checks.push_back({conservation::nitrogen()});
  works.checks.push_back({conservation::phosphorus()});
  works.checks.push_back({conservation::element(VELDA_SR_NON_VOL_S), inorganic});
  works.checks.push_back({{"metal", [](const double* r) {
                             return at(r, VELDA_SR_MEOH) + at(r, VELDA_SR_SOLUBLE_METAL);
                           }}});
  return works;
}

// The peroxone unit oxidising 0.4 of the COD (the acids first) and stripping 0.3 of the
// ammonia: organic nitrogen and nitrite become nitrate, organic phosphorus phosphate.
constexpr double kKeptCod = 0.6, kStripped = 0.3;
double organic_cod(const double* r) {
  double c = 0.0;
  for (int e = VELDA_SR_VFA; e <= VELDA_SR_PART_INERT_COD; ++e) c += at(r, e);
  return c;
}
Works peroxone() {
  std::vector<int> changed;
  for (int e = 4; e <= 67; ++e)
    if (e != VELDA_SR_SOL_O2 && e != VELDA_SR_POLYP_IN_VP_REM && e != VELDA_SR_POLYP_IN_NVP_REM &&
        e != VELDA_SR_MEOH && e != VELDA_SR_MEP && e != VELDA_SR_ALKALINITY &&
        e != VELDA_SR_SOLUBLE_METAL)
      changed.push_back(e);
  Works works =
      dosing_unit(5501, {1}, {2.0, kKeptCod, 0.0, 0.0, 0.0, kStripped}, {1.0, 1.0, 0.0}, changed);
  const Term oxidised = [](const EngineCase& w) {
    return (1.0 - kKeptCod) * 100.0 * organic_cod(w.influent.data());
  };
  const Term stripped = [](const EngineCase& w) {
    return kStripped * 100.0 * w.influent[VELDA_SR_SOL_NH3 - 1];
  };
  works.checks.push_back({{"organic COD", organic_cod}, oxidised});
  works.checks.push_back({conservation::nitrogen(), stripped});
  works.checks.push_back({conservation::phosphorus()});
  return works;
}

// A primary tank of two compartments fed the rich feed, run to its steady state: what
// settles leaves as sludge. The tank with metals sorbs each metal onto its solids.
Works primary(int32_t code) {
  Works works;
  works.w.add_streams(3);
  rich_feed(works.w, 1, 100.0);
  const int stride = code == 204 ? 93 : 113;
  std::vector<double> y(static_cast<std::size_t>(2 * stride), 0.0);
  y[static_cast<std::size_t>(stride - 1)] = y[static_cast<std::size_t>(2 * stride - 1)] = 15.0;
  works.w.add_unit(code, {1}, {2, 3}, {2.0, 100.0, 200.0, 0.05, 0.0, 0.0, 0.6, 0.7, 0.8, 0.5, 1.0},
                   {0.02}, y, {});
  works.w.default_order();
  accurate(works.w, 1e-10);
  works.boundary = {{1}, {2, 3}};
  works.checks = {{conservation::water()}};
  for (int e = 4; e <= 93; ++e)
    if (code == 204 || e < 48 || e > 59) works.checks.push_back({conservation::element(e)});
  if (code == 205) {
    works.w.method() = 21;  // RADAU5: sorption is stiff
    for (int m = 0; m < 4; ++m) {
      const int e = 48 + 3 * m;
      works.checks.push_back({{"metal " + std::to_string(m + 1), [e](const double* r) {
                                 return at(r, e) + at(r, e + 1) + at(r, e + 2);
                               }}});
    }
  }
  works.interval = 20.0;
  return works;
}

// The flotation tank of three stages, 5 % of its feed drawn as float, 20 % recycled.
Works flotation() {
  Works works;
  works.w.add_streams(3);
  rich_feed(works.w, 1, 20.0);
  std::vector<double> y(1 + 64 * 3, 0.0);
  y[0] = 15.0;
  works.w.add_unit(262, {1}, {2, 3}, {3.0, 50.0, 3.0}, {5.0, 80.0, 50.0, 100.0, 50.0, 5.0, 20.0}, y,
                   {});
  works.w.default_order();
  accurate(works.w, 1e-10);
  works.boundary = {{1}, {2, 3}};
  works.checks = every_component();
  works.interval = 50.0;
  return works;
}

// The layered settler of four layers (floor areas 100 down to 70, 100 m3 each) fed at
// layer 2, drawing 10 m3/h of underflow and wasting 1, without coagulant.
Works industrial_settler() {
  constexpr int kN = 4, kLayer = 66;
  std::vector<double> P = {100.0,  100.0 * kN, double(kN), 2.0, 6.0, 0.0004, 0.0025, 5.0, 0.002,
                           3000.0, 1.0,        0.0,        0.0, 0.0, 0.0,    0.5,    2.0, 1.0};
  for (int i = 0; i < kN; ++i) P.push_back(100.0 - 10.0 * i);
  for (int i = 0; i < kN; ++i) P.push_back(100.0);
  for (int i = 0; i < kN + 5; ++i) P.push_back(0.0);
  std::vector<double> y(kLayer * kN + 1, 0.0);
  for (int i = 0; i < kN; ++i) y[static_cast<std::size_t>(kLayer * i + 65)] = 15.0;
  Works works;
  works.w.add_streams(4);
  rich_feed(works.w, 1, 30.0);
  works.w.add_unit(731, {1}, {2, 3, 4}, P, {0.5, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 2.0, 3.0, 4.0}, y,
                   {});
  works.w.default_order();
  accurate(works.w, 1e-10);
  works.boundary = {{1}, {2, 3, 4}};
  // The blanket uses the oxygen of the water that goes down with the sludge.
  works.checks = {{conservation::water()}};
  for (int e = 4; e <= 93; ++e)
    if (e != VELDA_SR_SOL_O2) works.checks.push_back({conservation::element(e)});
  works.interval = 200.0;
  works.tMax = 6000.0;
  return works;
}

// The settler of the halogen set: four layers of 100 m2 and 4 m in all fed at layer 2,
// a return of half the overflow's and a waste of 1 m3/h.
Works aox_settler() {
  constexpr int kN = 4, kLayer = 59;
  std::vector<double> y(kLayer * kN + 1, 0.0);
  for (int i = 0; i < kN; ++i) y[static_cast<std::size_t>(kLayer * i + 58)] = 15.0;
  Works works;
  works.w.add_streams(4);
  rich_feed(works.w, 1, 30.0);
  works.w.add_unit(730, {1}, {2, 3, 4},
                   {100.0, 400.0, double(kN), 2.0, 6.0, 0.0004, 0.0025, 5.0, 0.002, 3000.0, 1.0,
                    0.0, 0.0, 0.0, 0.0},
                   {0.5, 1.0, 1.0, 0.0, 0.0, 0.0}, y, {});
  works.w.default_order();
  accurate(works.w, 1e-10);
  works.boundary = {{1}, {2, 3, 4}};
  // The blanket uses the oxygen of the water that goes down with the sludge.
  works.checks = {{conservation::water()}};
  for (int e = 4; e <= 93; ++e)
    if (e != VELDA_SR_SOL_O2) works.checks.push_back({conservation::element(e)});
  works.interval = 200.0;
  works.tMax = 6000.0;
  return works;
}

// The industrial lane of two stages of 60 m3 fed 10 m3/h, with kinetics whose every
// rate is 0: what it takes in (its COD fractions, the nitrogen of their contents, its
// compounds) is what it sends on, through its own reading and writing of the record.
Works industrial_lane() {
  constexpr int kN = 2, kKinetics = 133;
  std::vector<double> K(kKinetics, 0.0);
  for (int k = 25; k <= 46; ++k) K[static_cast<std::size_t>(k - 1)] = 0.5;
  K[49 - 1] = 1.0;
  K[50 - 1] = 0.63, K[51 - 1] = 0.54, K[52 - 1] = 0.85, K[53 - 1] = 0.8;
  K[54 - 1] = 0.18, K[55 - 1] = 0.06;
  K[57 - 1] = 0.01, K[58 - 1] = 0.03, K[59 - 1] = 0.02, K[60 - 1] = 0.04, K[61 - 1] = 0.07;
  K[62 - 1] = 0.75, K[63 - 1] = 0.75, K[64 - 1] = 0.9, K[65 - 1] = 0.2, K[66 - 1] = 0.1;
  std::vector<double> P1 = {double(kN), 60.0, 0, 1, 0, 0, 9.0, 0.5, 0.5, 1, 0, 1, 0, 1, 2};
  P1.insert(P1.end(), K.begin(), K.end());
  std::vector<double> P2 = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
  for (int b = 1; b <= 8; ++b)
    for (int i = 0; i < kN; ++i) P2.push_back(b == 1 ? 1.0 : b == 4 ? 5.0 : 0.0);
  std::vector<double> y(39 * kN + 2, 0.0);
  y[0] = 15.0;
  Works works;
  EngineCase& w = works.w;
  w.add_streams(4);
  rich_feed(w, 1, 10.0);
  w.add_feed(2, 1, 0.0, 0.0);
  // The organic nitrogen of the feed is the contents of its COD fractions.
  for (std::size_t k = 0; k < 186; k += 93) {
    double* r = w.influent.data() + k;
    const auto v = [r](int e) -> double& { return r[e - 1]; };
    v(VELDA_SR_PART_BOD) = 200.0;
    const double f = K[64 - 1];
    const double biomass = (v(VELDA_SR_V_HET) + v(VELDA_SR_NV_AUTO) + v(VELDA_SR_V_AUTO)) / f;
    const double XS = v(VELDA_SR_PART_BOD) - biomass - v(VELDA_SR_PHB_IN_VP_REM);
    v(VELDA_SR_SNDON) = K[57 - 1] * v(VELDA_SR_SOL_INERT_COD);
    v(VELDA_SR_SOL_ORG_N) = K[58 - 1] * v(VELDA_SR_SOL_BOD);
    v(VELDA_SR_XNDON) = K[59 - 1] * v(VELDA_SR_PART_INERT_COD);
    v(VELDA_SR_PART_ORG_N) = K[61 - 1] * biomass + K[60 - 1] * XS;
  }
  w.add_unit(541, {1, 2}, {3, 4}, P1, P2, y, std::vector<double>(3 * kN, 0.0));
  w.default_order();
  accurate(w, 1e-10);
  works.boundary = {{1, 2}, {3, 4}};
  works.checks = {{conservation::water()},
                  {cod_without_oxygen()},
                  {conservation::nitrogen()},
                  {conservation::phosphorus()}};
  // What its kinetics do not hold passes through.
  for (int e : {18, 19, 20, 24, 25, 26, 30, 33, 34, 35, 36, 37, 38, 39, 40, 41, 44, 45, 46, 47})
    works.checks.push_back({conservation::element(e)});
  for (int e = 48; e <= 93; ++e) works.checks.push_back({conservation::element(e)});
  works.interval = 50.0;
  return works;
}

}  // namespace

std::vector<Row> industrial_rows() {
  std::vector<Row> rows = {
      {528, "feed, the metals lane dosed with metal salt, its outlet and waste",
       "the oxygen the stages take up oxidises COD and ammonia; the dose brings water and metal "
       "hydroxide, "
       "which binds phosphate into metal phosphate; each metal moves between its forms",
       metals_lane},
      {5201, "feed, the pH adjuster, its outlet", "its reagent moves the pH and the alkalinity",
       ph_adjuster},
      {5301, "feed and dosing stream, the pH adjuster, its outlet",
       "the dosing stream's reagents are spent on the pH and the alkalinity", ph_adjuster2},
      {5101, "feed, the kill unit with its acid, its outlet",
       "the acid brings water and dissolves inorganic solids and metal hydroxide; the biomass dies "
       "into the COD "
       "fractions with its nitrogen, its descriptors cleared",
       kill_unit},
      {5501, "feed, the peroxone unit, its outlet",
       "ozone oxidises COD to its target and organic nitrogen, nitrite and organic phosphorus to "
       "nitrate and "
       "phosphate; part of the ammonia is stripped",
       peroxone},
      {204, "feed, the primary tank, its overflow and sludge",
       "none: what settles leaves as sludge", [] { return primary(204); }},
      {205, "feed, the primary tank with metals, its overflow and sludge",
       "none: what settles leaves as sludge; each metal moves between its forms",
       [] { return primary(205); }},
      {262, "feed, the flotation tank, its effluent and float", "none: what floats leaves as float",
       flotation},
      {731, "feed, the layered settler, its overflow, underflow and waste",
       "the oxygen of the water that goes down with the sludge is used in the blanket",
       industrial_settler},
      {730, "feed, the halogen set's layered settler, its overflow, underflow and waste",
       "the oxygen of the water that goes down with the sludge is used in the blanket",
       aox_settler},
      {541, "feed, the industrial lane with every rate 0, its outlet and waste",
       "none: its record is read into its states and written back, the compounds its kinetics do "
       "not hold passed on",
       industrial_lane},
  };
  return rows;
}

}  // namespace conservation_table
