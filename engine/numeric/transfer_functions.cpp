/*
 * Computes the time derivatives of a signal unit's states from its settings in P, its states in Y
 * and one measured value. Both routines decode the selector afresh on each call, fetch the
 * measurement through GETVALUE and write only their own elements of DY. Nothing is kept between
 * calls.
 */
#include "numeric/transfer_functions.h"

#include <cmath>
#include <limits>

#include "common/one_based.h"

namespace velda::engine {
namespace {

// Offsets of the unit's settings after IP.
constexpr int kGain = 1;
constexpr int kTimeConstant = 2;
constexpr int kDamping = 3;
constexpr int kKind = 4;
constexpr int kNumber = 5;
constexpr int kStage = 6;
constexpr int kCode = 7;

struct Selector {
  int32_t kind, number, stage, code;
};

// A stored code cut to an integer toward zero. A value beyond the integers, or not a
// number, has no integer part: it is held at the range's ends, or taken as 0.
int32_t truncated(double v) {
  // This test comes first because a not-a-number value fails both comparisons below and would
  // reach the cast, which is undefined for it.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

Selector selectorOf(OneBased<const double> P, int32_t IP) {
  return {truncated(P(IP + kKind)), truncated(P(IP + kNumber)), truncated(P(IP + kStage)),
          truncated(P(IP + kCode))};
}

}  // namespace

void TFN1(const double& t, const double* p, const double* U, const double* y, double* dy,
          const int32_t& IY, const int32_t& IP, const double* S, const int32_t* PT, const double* O,
          const double& BODVS, const double& BODBIO) {
  const auto P = one_based(p), Y = one_based(y);
  const auto DY = one_based(dy);
  const Selector sel = selectorOf(P, IP);
  // The kind is tested after truncation, so a stored 0.9 also switches the unit off. No
  // measurement is fetched then.
  if (sel.kind == 0) {
    DY(IY) = 0.0;
    return;
  }
  const double u =
      GETVALUE(t, sel.kind, sel.number, sel.stage, sel.code, S, PT, p, U, y, O, BODVS, BODBIO);
  const double K = P(IP + kGain);
  const double tau = P(IP + kTimeConstant);
  // The state settles where Y = K * u. With K = 2, u = 3, Y = 4 and tau = 0.5 the slope is (6 - 4)
  // / 0.5 = 4 per hour.
  DY(IY) = (K * u - Y(IY)) / tau;
}

void TFN2(const double& t, const double* p, const double* U, const double* y, double* dy,
          const int32_t& IY, const int32_t& IP, const double* S, const int32_t* PT, const double* O,
          const double& BODVS, const double& BODBIO) {
  const auto P = one_based(p), Y = one_based(y);
  const auto DY = one_based(dy);
  const Selector sel = selectorOf(P, IP);
  if (sel.kind == 0) {
    // Both derivatives are zeroed, but the rate in Y(IY) keeps its value and acts again once the
    // unit is switched on.
    DY(IY) = 0.0;
    DY(IY + 1) = 0.0;
    return;
  }
  const double u =
      GETVALUE(t, sel.kind, sel.number, sel.stage, sel.code, S, PT, p, U, y, O, BODVS, BODBIO);
  const double K = P(IP + kGain);
  const double tau = P(IP + kTimeConstant);
  const double damping = P(IP + kDamping);
  // With K * u = 6, response 4, tau = 0.5, damping 1 and rate 2, this gives 2 / 0.25 - 2 * 2 = 4.
  DY(IY) = (K * u - Y(IY + 1)) / (tau * tau) - (damping / tau) * Y(IY);
  DY(IY + 1) = Y(IY);
}

}  // namespace velda::engine
