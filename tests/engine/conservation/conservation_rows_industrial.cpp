// Rows of the metals and industrial units: the metals lane with its dose of metal salt,
// whose dose water leaves with its outflow.

#include "conservation_table.h"

namespace conservation_table {
namespace {

double at(const double* r, int e) { return r[e - 1]; }

// The metals lane's ASM2d block without growth on nitrate, so that no nitrogen leaves
// as gas; precipitation turns 3.45 of hydroxide and 1 of phosphate into 4.87 of metal
// phosphate.
constexpr double kA = 3.45, kB = 4.87;
std::vector<double> metals_kinetics() {
  return {0.176776, 0.069314, 0.034105, 0.040047, 0.02465, 0.104982, 0.011785, 0.06934, 0.005892,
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
      {{"phosphorus", [](const double* r) { return conservation::phosphorus().perVolume(r) + at(r, VELDA_SR_MEP) / kB; }}},
      {{"metal of the salt", [](const double* r) { return at(r, VELDA_SR_MEOH) + kA / kB * at(r, VELDA_SR_MEP); }},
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

}  // namespace

std::vector<Row> industrial_rows() {
  return {
      {528, "feed, the metals lane dosed with metal salt, its outlet and waste",
       "the oxygen the stages take up oxidises COD and ammonia; the dose brings water and metal hydroxide, "
       "which binds phosphate into metal phosphate; each metal moves between its forms",
       metals_lane},
  };
}

}  // namespace conservation_table
