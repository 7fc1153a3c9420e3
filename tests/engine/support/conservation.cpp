/*
 * Turns stream records into balance terms. A Quantity reads an amount per volume from one record,
 * load multiplies it by the record's flow, and account sums those loads over the boundary streams
 * and adds the caller's own terms. The stepping routine at the end advances a case until its
 * states stop changing, so that a balance can then be taken without a term for accumulation.
 */
#include "conservation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace conservation {
namespace {

// Element numbers are 1-based as in the stream record, so element 1, the flow, is r[0].
double at(const double* r, int e) { return r[e - 1]; }

}  // namespace

Quantity water() {
  return {"water", [](const double*) { return 1.0; }};
}

Quantity element(int e) {
  return {"element " + std::to_string(e), [e](const double* r) { return at(r, e); }};
}

Quantity cod() {
  return {"COD", [](const double* r) {
            double organic = 0.0;
            for (int e = VELDA_SR_VFA; e <= VELDA_SR_PART_INERT_COD; ++e) organic += at(r, e);
            return organic - at(r, VELDA_SR_SOL_O2) - 4.57 * at(r, VELDA_SR_SOL_NO3) -
                   3.43 * at(r, VELDA_SR_NO2);
          }};
}

Quantity nitrogen() {
  return {"nitrogen", [](const double* r) {
            return at(r, VELDA_SR_SOL_NH3) + at(r, VELDA_SR_SOL_NO3) + at(r, VELDA_SR_NO2) +
                   at(r, VELDA_SR_SOL_ORG_N) + at(r, VELDA_SR_PART_ORG_N) + at(r, VELDA_SR_SNDON) +
                   at(r, VELDA_SR_XNDON);
          }};
}

Quantity phosphorus(double precipitatePerP) {
  return {"phosphorus", [precipitatePerP](const double* r) {
            return at(r, VELDA_SR_SOL_PO4) + at(r, VELDA_SR_POLYP_IN_VP_REM) +
                   at(r, VELDA_SR_POLYP_IN_NVP_REM) + at(r, VELDA_SR_XPO4) +
                   at(r, VELDA_SR_XNDPO4) + at(r, VELDA_SR_SORGPO4) + at(r, VELDA_SR_SORGNDPO4) +
                   at(r, VELDA_SR_MEP) / precipitatePerP;
          }};
}

Quantity metal() {
  return {"metal", [](const double* r) {
            return at(r, VELDA_SR_MEOH) + at(r, VELDA_SR_SOLUBLE_METAL) +
                   kMetalPerP / kMetalPhosphatePerP * at(r, VELDA_SR_MEP);
          }};
}

// For iron, a metal phosphate of 4.87 with no hydroxide holds 1 g of P and 3.45 g of metal:
// 248.914 / 30.97 = 8.04 g of phosphate precipitate, plus 88.84 * (3.45 / 55.84 - 1.6 / 30.97) =
// 0.90 g of hydroxide.
Quantity precipitate_solids(const PrecipitateFormula& f) {
  return {"precipitate solids", [f](const double* r) {
            const double P = at(r, VELDA_SR_MEP) / kMetalPhosphatePerP;  // g P/m3
            const double metal = at(r, VELDA_SR_MEOH) + kMetalPerP * P;
            return f.phosphate * P / 30.97 + f.hydroxide * (metal / f.atomic - f.r * P / 30.97);
          }};
}

Quantity solids() {
  return {"solids",
          [](const double* r) { return at(r, VELDA_SR_VOL_S) + at(r, VELDA_SR_NON_VOL_S); }};
}

std::vector<Quantity> every_component() {
  std::vector<Quantity> q = {water()};
  for (int e = VELDA_SR_VFA; e <= VELDA_STREAM_RECORD_LENGTH; ++e) q.push_back(element(e));
  return q;
}

double load(const EngineCase& w, int32_t stream, const Quantity& q) {
  // Streams are numbered from 1, so stream 2 starts at index 93.
  const double* r = w.streams.data() + int64_t{93} * (stream - 1);
  const double Q = r[0];
  // Without flow the concentrations are not read at all, so whatever an idle stream's record holds
  // cannot reach the balance.
  return Q == 0.0 ? 0.0 : Q * q.perVolume(r);
}

double Account::relative_imbalance() const {
  // The result is signed: in 100, out 60 and taken 39 give 0.01, positive when more came in than
  // is accounted for.
  const double scale = std::max({std::fabs(in), std::fabs(out), std::fabs(taken), std::fabs(held)});
  return scale > 0.0 ? (in - out - taken - held) / scale : 0.0;
}

Account account(const EngineCase& w, const Boundary& b, const Quantity& q, const Term& taken,
                const Term& held) {
  Account a;
  for (int32_t s : b.in) a.in += load(w, s, q);
  for (int32_t s : b.out) a.out += load(w, s, q);
  // An omitted term is an empty std::function, which would throw if called; its share stays 0.
  if (taken) a.taken = taken(w);
  if (held) a.held = held(w);
  return a;
}

Settling run_to_steady_state(EngineCase& w, double interval, double tMax, double change) {
  Settling s;
  while (w.tStart < tMax) {
    // Copied first because the call overwrites the states in place.
    const std::vector<double> before = w.states;
    w.tEnd = w.tStart + interval;
    w.call();
    // On this return ok is still false, and tStart still marks the beginning of the interval that
    // failed.
    if (std::abs(w.status()) != 2) return s;
    w.tStart = w.tEnd;
    double largest = 0.0;
    for (std::size_t k = 0; k < before.size(); ++k)
      largest =
          std::max(largest, std::fabs(w.states[k] - before[k]) / (std::fabs(w.states[k]) + 1.0));
    s.lastChange = largest;
    if (largest < change) {
      s.steady = true;
      break;
    }
  }
  // Reaching tMax unsettled also counts as ok, so callers have to check steady separately.
  s.ok = true;
  // A works without states settles at its first call.
  if (w.states.empty() || (w.states.size() == 1 && w.states[0] == 0.0)) s.steady = true;
  return s;
}

}  // namespace conservation
