/*
 * Gives the derivatives and the outlet records of two smaller staged settling tanks that differ in
 * the quantities they carry. A constant table for each model says which inlet element feeds each
 * state, in what share, and which states settle; the shared rate and sludge-flow routines run on
 * that table. The outlet functions map states back to record elements by hand, so a change to a
 * table's order has to be repeated there. They also write the overflow's flow, which the
 * derivatives read from the outlet 1 record.
 */
#include "models/settlers/primary_tanks.h"

#include <cmath>

#include "models/asm/whole_number.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using In = OneBased<const double>;

// One model's stage: values per stage, the settling states and the two whose sum is
// the settleable solids, and for every state the inlet value it is fed from with the
// parameter slot of its settleable share (0: the whole value; negative: the
// non-settleable rest of that slot).
struct Feed {
  int element;
  int share;
};
// Entry j - 1 of feed belongs to state j, and state numbers in the other fields count from 1.
struct StageLayout {
  int values;
  int solidsA, solidsB;
  int settling[5];  // 0: none further
  Feed feed[kPrimary2StageValues];
};

// A split element takes two neighbouring states, the settleable part first: states 2 and 3 from
// element 7, 7 and 8 from element 10, 9 and 10 from element 9. Only the first of each pair is
// listed as settling.
const StageLayout kModel1 = {kPrimary1StageValues,
                             7,
                             9,
                             {2, 7, 9, 0, 0},
                             {{5, 0},
                              {7, 7},
                              {7, -7},
                              {11, 0},
                              {12, 0},
                              {16, 0},
                              {10, 9},
                              {10, -9},
                              {9, 8},
                              {9, -8},
                              {15, 0},
                              {kTemperature, 0}}};
// The settling states are again the first of each pair: 3, 5, 10, 12 and 16, from elements 7, 8,
// 10, 9 and 14. Elements 7 and 8 share parameter slot 7.
const StageLayout kModel2 = {kPrimary2StageValues,
                             10,
                             12,
                             {3, 5, 10, 12, 16},
                             {{5, 0},
                              {6, 0},
                              {7, 7},
                              {7, -7},
                              {8, 7},
                              {8, -7},
                              {11, 0},
                              {12, 0},
                              {16, 0},
                              {10, 9},
                              {10, -9},
                              {9, 8},
                              {9, -8},
                              {15, 0},
                              {4, 0},
                              {14, 10},
                              {14, -10},
                              {13, 0},
                              {kTemperature, 0}}};

In record_of(const double* S, int32_t s) { return In(S + int64_t{kStreamLength} * (s - 1)); }
OneBased<double> record_of(double* S, int32_t s) {
  return OneBased<double>(S + int64_t{kStreamLength} * (s - 1));
}

bool settles(const StageLayout& L, int j) {
  for (int c : L.settling)
    if (c != 0 && c == j) return true;
  return false;
}

// The stage's settling flow (m3/h), scouring included.
double settling_rate(const StageLayout& L, In C, In P, double area) {
  const double X = C(L.solidsA) + C(L.solidsB);
  // Without solids nothing settles, and pow is not given a negative base. For X = 250, area 100,
  // P4 = 2, P5 = 0.5 and P6 = 0.1 the flow is 100 * 2 * 0.5 * 0.9 = 90 m3/h.
  if (!(X > 0.0)) return 0.0;
  return area * P(4) * std::pow(0.001 * X, P(5)) * (1.0 - P(6));
}

void rates(const StageLayout& L, const double* S, ProcessRecord PR, const double* Pp,
           const double* Y, double* DY) {
  const In P(Pp);
  const int32_t N = whole_number(P(1));
  const double A = P(2) / N, V = P(3) / N;
  const In in = record_of(S, PR.inlet(1));
  // The overflow's flow, as PSED1S or PSED2S writes it, not the inlet's; the sludge's share of the
  // feed bypasses the stages.
  const double Q = record_of(S, PR.outlet(1))(kFlow);
  double feed[kPrimary2StageValues];
  for (int j = 1; j <= L.values; ++j) {
    const Feed f = L.feed[j - 1];
    // With slot 7 at 0.6, the entry 7 takes 0.6 of the inlet value and the entry -7 takes 0.4, so
    // the pair adds up to the inlet.
    const double share = f.share == 0 ? 1.0 : f.share > 0 ? P(f.share) : 1.0 - P(-f.share);
    feed[j - 1] = share * in(f.element);
  }
  for (int64_t i = 1; i <= N; ++i) {
    const In C(Y + int64_t{L.values} * (i - 1));
    // Stage 1 draws from the feed, and stage i from the states of stage i - 1, which start at
    // offset i - 2.
    const In U(i == 1 ? feed : Y + int64_t{L.values} * (i - 2));
    double* D = DY + int64_t{L.values} * (i - 1);
    const double r = settling_rate(L, C, P, A);
    for (int j = 1; j <= L.values; ++j) {
      double d = Q * (U(j) - C(j));
      if (settles(L, j)) d -= r * C(j);
      D[j - 1] = d / V;
    }
  }
}

// The settled mass flows of every state (zero for the others) and the sludge flow,
// from none to the whole inflow, the sludge as thick as operation 1 and slot 11 say.
double sludge_flow(const StageLayout& L, In in, In P, In U, const double* Y, double* M) {
  // M is only added to, so the caller must pass it zeroed.
  const int32_t N = whole_number(P(1));
  const double A = P(2) / N;
  for (int64_t i = 1; i <= N; ++i) {
    const In C(Y + int64_t{L.values} * (i - 1));
    const double r = settling_rate(L, C, P, A);
    for (int j : L.settling)
      if (j != 0) M[j - 1] += r * C(j);
  }
  const double Qin = in(kFlow);
  const double numerator = M[L.solidsA - 1] + M[L.solidsB - 1];
  // The sludge's solids above the feed's: a dry fraction of 0.04 at specific gravity 1 gives 40000
  // g/m3, less a feed of 400 leaves 39600.
  const double denominator = U(1) * P(11) * 1000000.0 - in(VELDA_SR_VOL_S)-in(VELDA_SR_NON_VOL_S);
  double Qs = numerator == 0.0 && denominator == 0.0 ? 0.0 : numerator / denominator;
  // A negative quotient, from a feed thicker than the sludge, sends the whole inflow to the
  // sludge, as does infinity from a zero denominator. The negated test catches a NaN too.
  if (!(Qs >= 0.0) || Qs > Qin) Qs = Qin;
  return Qs;
}

// Both ends are included.
void clear_range(OneBased<double> r, int first, int last) {
  for (int e = first; e <= last; ++e) r(e) = 0.0;
}

}  // namespace

void PSED1(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY) {
  rates(kModel1, S, PR, P, Y, DY);
}
void PSED2(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY) {
  rates(kModel2, S, PR, P, Y, DY);
}

void PSED1S(double* S, ProcessRecord PR, const double* Pp, const double* Up, const double* Y) {
  const In P(Pp), U(Up);
  const In in = record_of(static_cast<const double*>(S), PR.inlet(1));
  auto overflow = record_of(S, PR.outlet(1));
  auto sludge = record_of(S, PR.outlet(2));
  const double Qin = in(kFlow);
  // Also true for a NaN flow. Returning here leaves sludge_flow and the divisions by Qs unreached.
  if (!(Qin > 0.0)) {
    ZERO1(overflow.data());
    ZERO1(sludge.data());
    return;
  }
  double M[kPrimary1StageValues] = {};
  const double Qs = sludge_flow(kModel1, in, P, U, Y, M);
  const double Qo = Qin - Qs;
  const int32_t N = whole_number(P(1));
  // The model carries no inert COD: the soluble part passes at the feed's concentration
  // and no particulate part is given, as for the organic nitrogen, rather than leaving
  // whatever the records held before.
  if (Qs > 0.0) {
    sludge(kFlow) = Qs;
    sludge(kTemperature) = in(kTemperature);
    for (int e : {5, 6, 11, 12, 15, 16}) sludge(e) = in(e);
    // M is indexed by state number less one, so M[1] is state 2, M[8] state 9 and M[6] state 7.
    // Each settled load over Qs adds to the feed's concentration: 1000 g/h in 2 m3/h raises it by
    // 500 g/m3.
    sludge(7) = in(7) + M[1] / Qs;
    sludge(9) = in(9) + M[8] / Qs;
    sludge(10) = in(10) + M[6] / Qs;
    for (int e : {4, 8, 13, 14}) sludge(e) = 0.0;
    clear_range(sludge, 17, 26);
  } else {
    ZERO1(sludge.data());
  }
  if (Qo > 0.0) {
    // The overflow leaves with the composition of the last stage.
    const In y(Y + int64_t{kPrimary1StageValues} * (N - 1));
    overflow(kFlow) = Qo;
    overflow(kTemperature) = y(12);
    overflow(5) = y(1);
    // No state carries element 6, so it comes from the inlet without the delay of the stages.
    overflow(6) = in(6);
    // Both parts of a split element leave with the overflow, since the settleable part that has
    // not settled is still in the water.
    overflow(7) = y(2) + y(3);
    overflow(9) = y(9) + y(10);
    overflow(10) = y(7) + y(8);
    overflow(11) = y(4);
    overflow(12) = y(5);
    overflow(15) = y(11);
    overflow(16) = y(6);
    for (int e : {4, 8, 13, 14}) overflow(e) = 0.0;
    clear_range(overflow, 17, 26);
  } else {
    ZERO1(overflow.data());
  }
}

void PSED2S(double* S, ProcessRecord PR, const double* Pp, const double* Up, const double* Y) {
  const In P(Pp), U(Up);
  const In in = record_of(static_cast<const double*>(S), PR.inlet(1));
  auto overflow = record_of(S, PR.outlet(1));
  auto sludge = record_of(S, PR.outlet(2));
  const double Qin = in(kFlow);
  if (!(Qin > 0.0)) {
    ZERO1(overflow.data());
    ZERO1(sludge.data());
    return;
  }
  double M[kPrimary2StageValues] = {};
  const double Qs = sludge_flow(kModel2, in, P, U, Y, M);
  const double Qo = Qin - Qs;
  const int32_t N = whole_number(P(1));
  if (Qs > 0.0) {
    sludge(kFlow) = Qs;
    sludge(kTemperature) = in(kTemperature);
    // These elements have no settling state, so the sludge holds them at the feed's concentration.
    for (int e : {4, 5, 6, 11, 12, 13, 15, 16}) sludge(e) = in(e);
    // The indices follow kModel2's settling states less one: 2, 4, 11, 9 and 15 for states 3, 5,
    // 12, 10 and 16.
    sludge(7) = in(7) + M[2] / Qs;
    sludge(8) = in(8) + M[4] / Qs;
    sludge(9) = in(9) + M[11] / Qs;
    sludge(10) = in(10) + M[9] / Qs;
    sludge(14) = in(14) + M[15] / Qs;
    clear_range(sludge, 17, 26);
  } else {
    ZERO1(sludge.data());
  }
  if (Qo > 0.0) {
    const In y(Y + int64_t{kPrimary2StageValues} * (N - 1));
    overflow(kFlow) = Qo;
    overflow(kTemperature) = y(19);
    // This undoes the order of kModel2's feed table, where element 4 is state 15 and element 13 is
    // state 18. Unlike PSED1S, elements 4, 6, 8, 13 and 14 come from the stages here.
    overflow(4) = y(15);
    overflow(5) = y(1);
    overflow(6) = y(2);
    overflow(7) = y(3) + y(4);
    overflow(8) = y(5) + y(6);
    overflow(9) = y(12) + y(13);
    overflow(10) = y(10) + y(11);
    overflow(11) = y(7);
    overflow(12) = y(8);
    overflow(13) = y(18);
    overflow(14) = y(16) + y(17);
    overflow(15) = y(14);
    overflow(16) = y(9);
    clear_range(overflow, 17, 26);
  } else {
    ZERO1(overflow.data());
  }
}

}  // namespace velda::engine
