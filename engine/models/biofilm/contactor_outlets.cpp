#include "models/biofilm/contactor_outlets.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "models/biofilm/asm1_contactors.h"
#include "models/biofilm/bulk_outlets.h"
#include "models/biofilm/own_contactors.h"
#include "models/biofilm/own_trickling_filters.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

struct Counts {
  int n, m, k;
};

Counts counts(OneBased<const double> P1) {
  return {static_cast<int>(P1(1)), static_cast<int>(P1(8)), static_cast<int>(P1(9))};
}

// Clears the outlet and answers false when the inlet brings no positive flow; otherwise the
// outlet starts as the inlet, so what the contactor does not model passes on, as through
// every other film reactor. A flow that is not a number passes, and the outlet is set from
// the states as usual.
bool start_outlet(const double* in, double* out, const double* Y, int n) {
  if (!(in[kFlow - 1] > 0.0) && !std::isnan(in[kFlow - 1])) {
    ZERO1(out);
    return false;
  }
  std::copy(in, in + kStreamLength, out);
  out[kTemperature - 1] = Y[n - 1];
  out[kPH - 1] = in[kPH - 1];
  return true;
}

void own_outlet(double* S, ProcessRecord pr, const double* P1v, const double* Y, double R1,
                double R2) {
  const Counts c = counts(one_based(P1v));
  const double* in = S + kStreamLength * (pr.inlet(1) - 1);
  double* out = S + kStreamLength * (pr.outlet(1) - 1);
  if (!start_outlet(in, out, Y, c.n)) return;
  const double* b = Y + c.n + c.n * c.m * own_contactor_block(c.k) - kOwnContactorLiquid;
  own_bulk_values(out, b, own_feed_bod_per_vs(in, R1, R2), R2);
}

void asm1_outlet(double* S, ProcessRecord pr, const double* P1v, const double* Y, double R1,
                 double R2, int iXBPosition) {
  const auto P1 = one_based(P1v);
  const Counts k = counts(P1);
  const double* in = S + kStreamLength * (pr.inlet(1) - 1);
  double* out = S + kStreamLength * (pr.outlet(1) - 1);
  if (!start_outlet(in, out, Y, k.n)) return;
  const double* c = Y + k.n + k.n * k.m * asm1_contactor_block(k.k) - kAsm1ContactorLiquid;
  // i_XP follows i_XB among the kinetics
  asm1_bulk_values(out, c, P1(iXBPosition), P1(iXBPosition + 1), R1, R2);
}

}  // namespace

void RBCZEMS(double* S, ProcessRecord pr, const double* P1, const double* Y, double R1, double R2) {
  own_outlet(S, pr, P1, Y, R1, R2);
}
void SBCZEMS(double* S, ProcessRecord pr, const double* P1, const double* Y, double R1, double R2) {
  own_outlet(S, pr, P1, Y, R1, R2);
}
void RBCIA1S(double* S, ProcessRecord pr, const double* P1, const double* Y, double R1, double R2,
             int iXB) {
  asm1_outlet(S, pr, P1, Y, R1, R2, iXB);
}
void SBCIA1S(double* S, ProcessRecord pr, const double* P1, const double* Y, double R1, double R2,
             int iXB) {
  asm1_outlet(S, pr, P1, Y, R1, R2, iXB);
}

}  // namespace velda::engine
