// Rows of the deep shafts, each alone: settled sewage and a return sludge of fixed
// make-up into the shaft, its effluent and waste leaving.

#include "conservation_table.h"
#include "shaft_works.h"

#include <algorithm>

namespace conservation_table {
namespace {

// Organic COD less the oxygen that nitrate and nitrite stand for: what the stages
// respire is what it loses, whatever oxygen the gas gives the liquid or takes back.
Quantity cod_without_oxygen() {
  return {"COD without the oxygen", [](const double* r) {
            double organic = 0.0;
            for (int e = VELDA_SR_VFA; e <= VELDA_SR_PART_INERT_COD; ++e) organic += r[e - 1];
            return organic - 4.57 * r[VELDA_SR_SOL_NO3 - 1] - 3.43 * r[VELDA_SR_NO2 - 1];
          }};
}

// The ASM2 shafts read a stream's organic nitrogen and phosphorus from its elements
// (ASM2 and its variants A and B, which carry them as components of their own) or from
// the contents of its COD fractions (C and D); what the fractions carry by their
// contents leaves with them. The feeds carry what those contents give, and no metal
// salts (their precipitation binds phosphate).
void asm2_feeds(EngineCase& w, const double* K, int model) {
  const int f = model == 2724 ? 2 : 0;
  const auto k = [K, f](int i) { return K[i + f - 1]; };
  const double nB = k(64), pB = k(65), nSI = k(66), nSF = k(67), nXI = k(68), nXS = k(69), pSI = k(70),
               pSF = k(71), pXI = k(72), pXS = k(73), cB = k(76);
  const bool contents = model >= 2723, carried = model != 2720;
  for (std::size_t at = 0; at < w.influent.size(); at += 93) {
    double* r = w.influent.data() + at;
    const auto v = [r](int e) -> double& { return r[e - 1]; };
    v(VELDA_SR_MEOH) = v(VELDA_SR_MEP) = 0.0;
    const double B = (v(VELDA_SR_V_HET) + v(VELDA_SR_V_AUTO) + v(VELDA_SR_VP_REM)) / cB;
    const double XS = std::max(0.0, v(VELDA_SR_PART_BOD) - B - v(VELDA_SR_PHB_IN_VP_REM));
    const double SF = v(VELDA_SR_SOL_BOD), SI = v(VELDA_SR_SOL_INERT_COD), XI = v(VELDA_SR_PART_INERT_COD);
    if (contents) {
      v(VELDA_SR_SOL_ORG_N) = nSF * SF;
      v(VELDA_SR_PART_ORG_N) = nB * B + nXS * XS;
      v(VELDA_SR_SNDON) = nSI * SI;
      v(VELDA_SR_XNDON) = nXI * XI;
      v(VELDA_SR_XPO4) = pB * B + pXS * XS;
    } else {
      v(VELDA_SR_PART_ORG_N) = std::max(v(VELDA_SR_PART_ORG_N), nB * B);
      // Variant A writes the phosphorus of S_F by its content where the others carry X_P,org.
      v(VELDA_SR_XPO4) = pB * B + (model == 2721 ? pSF * SF : 0.0);
    }
    v(VELDA_SR_XNDPO4) = carried ? pXI * XI : 0.0;
    v(VELDA_SR_SORGPO4) = carried ? (contents ? pSF * SF : pXS * XS) : 0.0;
    v(VELDA_SR_SORGNDPO4) = carried ? pSI * SI : 0.0;
  }
}

Works shaft(int model) {
  shaft_works::ShaftOptions o;
  o.model = model;
  shaft_works::Works s({o});
  Works works;
  works.w = s.ec;
  accurate(works.w, 1e-10);
  works.w.method() = 21;
  for (std::size_t k = 0; k < works.w.influent.size(); k += 93)
    for (int e = 48; e <= VELDA_STREAM_RECORD_LENGTH; ++e) works.w.influent[k + e - 1] = 0.25 * (e - 3);
  const auto& u = s.shafts[0];
  works.boundary = {{u.feed, u.ret}, {u.effluent, u.waste}};
  double* K = works.w.parameters.data() + u.par - 1 + 18;  // the kinetics, K[0] their first
  if (model == 2710) {
    // No anoxic growth and no nitrogen bound in decay products.
    K[22 - 1] = K[25 - 1] = 0.0;
  } else if (model == 2730) {
    // No denitrification: no anoxic reduction factor, no anoxic respiration.
    for (int k : {9, 13, 17, 36}) K[k - 1] = 0.0;
    // ASM3 reads a stream's organic nitrogen from the contents of its COD fractions:
    // the feeds carry what those contents give.
    for (std::size_t k = 0; k < works.w.influent.size(); k += 93) {
      double* r = works.w.influent.data() + k;
      const auto v = [r](int e) -> double& { return r[e - 1]; };
      const double iSSBM = K[44 - 1];
      const double biomass = (v(VELDA_SR_V_HET) + v(VELDA_SR_V_AUTO)) / iSSBM;
      const double XS = std::max(0.0, v(VELDA_SR_PART_BOD) - biomass - v(VELDA_SR_PHB_IN_VP_REM));
      v(VELDA_SR_SOL_ORG_N) = K[38 - 1] * v(VELDA_SR_SOL_BOD);
      v(VELDA_SR_PART_ORG_N) = K[40 - 1] * XS + K[41 - 1] * biomass;
      v(VELDA_SR_SNDON) = K[37 - 1] * v(VELDA_SR_SOL_INERT_COD);
      v(VELDA_SR_XNDON) = K[39 - 1] * v(VELDA_SR_PART_INERT_COD);
    }
  } else if (model >= 2720) {
    // No denitrification: the anoxic reduction factors of X_H and X_PAO (ASM2 has the
    // first only, one place earlier).
    if (model == 2724) K[55 - 1] = K[56 - 1] = 0.0;
    else K[54 - 1] = 0.0;
    asm2_feeds(works.w, K, model);
  }
  const int32_t par = u.par, out = u.out;
  const int N = u.N;
  // What the stages respire (g/m3 h) over their volumes: each a share of the shaft's
  // volume, the degasser sections' areas over their depth and the shaft's below it.
  const Term uptake = [par, out, N](const EngineCase& w) {
    const auto P = [&](int k) { return w.parameters[static_cast<std::size_t>(par - 1 + k - 1)]; };
    const auto X = [&](int k) { return w.outputs[static_cast<std::size_t>(out - 1 + k - 1)]; };
    const double H = P(12), h = P(13);
    const double V = (P(7) + P(8)) * h + (P(9) + P(10)) * (H - h);
    double g = 0.0;
    for (int i = 1; i <= N; ++i) g += X(2 * N + 3 + i - 1) * V * X(3 * N + 3 + i - 1);
    return g;
  };
  works.checks = {{conservation::water()}, {conservation::nitrogen()}, {conservation::phosphorus()}};
  // The own model's substrate is BOD, its biomass of its own units: no COD balance.
  if (model != 2703) works.checks.push_back({cod_without_oxygen(), uptake});
  for (int e = 48; e <= VELDA_STREAM_RECORD_LENGTH; ++e) works.checks.push_back({conservation::element(e)});
  works.interval = 24.0;
  works.tMax = 24.0 * 100;
  return works;
}

}  // namespace

std::vector<Row> shaft_rows() {
  const char* works = "feed and return sludge, the shaft, its effluent and waste";
  std::vector<Row> rows;
  rows.push_back({2710, works, "the oxygen the stages respire oxidises COD and ammonia (no anoxic growth)",
                  [] { return shaft(2710); }});
  rows.push_back({2730, works, "the oxygen the stages respire oxidises COD and ammonia (no denitrification)",
                  [] { return shaft(2730); }});
  rows.push_back({2703, works,
                  "the own kinetics oxidise BOD and ammonia; COD and solids are its BOD units, not balanced",
                  [] { return shaft(2703); }});
  for (int code : {2720, 2723, 2724})
    rows.push_back({code, works, "the oxygen the stages respire oxidises COD and ammonia (no denitrification)",
                    [code] { return shaft(code); }});
  rows.push_back({2721, works, "see reason", {},
                  "pending: variant A writes the phosphorus of S_F as particulate and that of X_S as soluble by "
                  "their contents beside X_P,org: alone it gives 1.1 % more phosphorus and 3e-4 more COD than "
                  "enter"});
  rows.push_back({2722, works, "see reason", {},
                  "pending: variant B keeps the phosphorus of X_S in X_P,org and writes it again by its content "
                  "as soluble organic phosphorus: alone it gives 1.3 % more phosphorus than enters"});
  return rows;
}

}  // namespace conservation_table
