// Row of the halogen lane: ASM1 with phosphate of fixed contents, the degradable
// adsorbable organic halogen decaying at its first-order rate and the chlorinated
// compounds with it while it is present.

#include "conservation_table.h"

namespace conservation_table {
namespace {

constexpr int kStages = 2, kStride = 27;
constexpr double kVolume = 1000.0, kQ = 100.0, kWaste = 5.0, kDecay = 0.113;
// Elements of the degradable and inert halogen and of the chlorinated compounds.
constexpr int kDegradable = 48, kInert = 49, kFirstChlorinated = 50, kLastChlorinated = 60;

// The halogen kinetics per hour at 15 degC: ASM1's, with the heterotrophic decay ahead of
// the autotrophic growth; no growth on nitrate, so no nitrogen leaves as gas, and no
// nitrogen in the decay products, which no outlet writes.
std::vector<double> kinetics() {
  return {0.25, 0.069, 0.026, 0.069, 0.032, 0.098, 0.002, 0.069, 0.0033, 0.069, 0.125, 0.11, 20.0,
          0.2,  0.5,   1.0,   0.4,   0.03,  0.11,  0.67,  0.24,  0.0,    0.4,   0.086, 0.0,  0.08};
}

// Settled sewage in the lane's components: its phosphorus beyond the phosphate is the
// contents the lane gives its COD fractions (0.005 of X_S, 0.00035 of S_S, no biomass).
void sewage(EngineCase& w) {
  for (std::size_t k = 0; k < 186; k += 93) {
    double* r = w.influent.data() + k;
    const auto v = [r](int e) -> double& { return r[e - 1]; };
    r[1] = 15.0, r[2] = 7.2;
    v(VELDA_SR_SOL_BOD) = 100.0, v(VELDA_SR_SOL_INERT_COD) = 30.0;
    v(VELDA_SR_PART_BOD) = 200.0, v(VELDA_SR_PART_INERT_COD) = 50.0;
    v(VELDA_SR_VOL_S) = 176.0, v(VELDA_SR_NON_VOL_S) = 40.0;
    v(VELDA_SR_SOL_NH3) = 30.0, v(VELDA_SR_SOL_NO3) = 2.0, v(VELDA_SR_SOL_ORG_N) = 3.0;
    v(VELDA_SR_PART_ORG_N) = 8.0, v(VELDA_SR_SOL_PO4) = 6.0, v(VELDA_SR_SOL_O2) = 1.0;
    v(VELDA_SR_SNDON) = 1.5;  // not modelled: it passes through
    v(VELDA_SR_XPO4) = 0.005 * 200.0, v(VELDA_SR_SORGPO4) = 0.00035 * 100.0;
    for (int e = kDegradable; e <= kLastChlorinated; ++e) v(e) = 0.1 * (e - 45);
    for (int e = kLastChlorinated + 1; e <= 93; ++e) v(e) = 0.25 * (e - 3);
  }
}

// What stage i holds of element e's component (c its place in the stage block).
double stage_value(const EngineCase& w, int i, int c) {
  return w.states[static_cast<std::size_t>(1 + kStride * (i - 1) + c - 1)];
}

// Feed 100 m3/h into two aerated stages of 500 m3 at a fixed KLa of 4/h, no return
// sludge, 5 m3/h wasted from stage 2.
Works halogen_lane() {
  Works works;
  EngineCase& w = works.w;
  w.add_streams(4);
  w.add_feed(1, 1, kQ, kQ);
  sewage(w);
  w.add_feed(2, 1, 0.0, 0.0);
  std::vector<double> P = {double(kStages), kVolume, 0.0, 2.0, 2.0, 0.0, -1.0};
  P.insert(P.end(), {0.5, 0.5, 1, 0, 1, 0, 1, 2});  // FV, FF, FR, TANK
  const auto K = kinetics();
  P.insert(P.end(), K.begin(), K.end());
  std::vector<double> O = {0, 0, 0, kWaste, 24.0, 24.0};
  O.insert(O.end(), {1, 1, 4, 4});  // fixed KLa of 4/h
  O.insert(O.end(), 6 * kStages, 0.0);
  std::vector<double> Y = {15.0};
  for (int i = 1; i <= kStages; ++i) {
    std::vector<double> s = {30, 4, 300, 60, 400, 10, 2, 2, 20, 0.8, 4, 6, 40};
    s.resize(kStride, 0.0);
    Y.insert(Y.end(), s.begin(), s.end());
  }
  Y.push_back(0.0);
  w.add_unit(540, {1, 2}, {3, 4}, P, O, Y, std::vector<double>(3 * kStages, 0.0));
  w.default_order();
  accurate(w, 1e-10);
  works.boundary = {{1, 2}, {3, 4}};
  // Each stage's uptake (g/m3 h) over its volume.
  const Term uptake = [](const EngineCase& e) {
    double g = 0.0;
    for (int i = 1; i <= kStages; ++i)
      g += e.outputs[static_cast<std::size_t>(2 * kStages + i - 1)] * kVolume / kStages;
    return g;
  };
  works.checks = {{conservation::water()},
                  {cod_without_oxygen(), uptake},
                  {conservation::nitrogen()},
                  {conservation::phosphorus()},
                  {conservation::element(VELDA_SR_NON_VOL_S)},
                  {conservation::element(kInert)}};
  // The halogen's decay, and the chlorinated compounds' in the stages that hold it.
  for (int e = kDegradable; e <= kLastChlorinated; ++e) {
    if (e == kInert) continue;
    const int c = 14 + (e - kDegradable);
    works.checks.push_back({conservation::element(e), [e, c](const EngineCase& x) {
                              double g = 0.0;
                              for (int i = 1; i <= kStages; ++i)
                                if (e == kDegradable || stage_value(x, i, 14) > 0.0)
                                  g += kDecay * stage_value(x, i, c) * kVolume / kStages;
                              return g;
                            }});
  }
  // What the halogen set does not hold passes on.
  for (int e = kLastChlorinated + 1; e <= 93; ++e)
    works.checks.push_back({conservation::element(e)});
  works.interval = 100.0;
  works.tMax = 4000.0;
  return works;
}

}  // namespace

std::vector<Row> halogen_rows() {
  return {{540, "feed, the halogen lane of two aerated stages, its outlet and waste",
           "the oxygen the stages take up oxidises COD and ammonia; the degradable halogen decays "
           "at its "
           "first-order rate, the chlorinated compounds with it where it is present",
           halogen_lane}};
}

}  // namespace conservation_table
