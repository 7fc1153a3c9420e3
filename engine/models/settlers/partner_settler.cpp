/*
 * Simulates a settler as N equal stages in series, with settling in each. Every stage holds the
 * settleable and non-settleable part of each particulate determinand apart, and only the
 * settleable part sinks. The derivative routine passes the effluent flow from stage to stage; the
 * output routine gathers what settles in all stages into the sludge, sizes the sludge flow and
 * writes the last stage as effluent. It also saves a summary of that effluent, which the exported
 * function reads back from the current run.
 */
#include "models/settlers/partner_settler.h"

#include <cmath>

#include "driver/driver_state.h"
#include "models/asm/whole_number.h"
#include "models/settlers/particulate_flags.h"
#include "numeric/stream_arithmetic.h"
#include "velda32v5.h"

namespace velda::engine {
namespace {

using In = OneBased<const double>;

// The 44 standard values and 28 non-settleable parts fill states 1 to 72, so these follow
// directly; a change in the number of particulate flags would make them overlap or leave a gap.
constexpr int kTurbidity = 73, kConductivity = 74, kFurther = 75, kTemperatureState = 76;

In record_of(const double* S, int32_t s) { return In(S + int64_t{kStreamLength} * (s - 1)); }

double share(double part, double sum) { return sum > 0.0 ? part / sum : 0.0; }
double total_phosphorus(In in) { return in(15) + in(44) + in(45) + in(46) + in(47); }

// The state of the non-settleable part of each particulate determinand, in stream order.
struct NonSettleable {
  // Holds state numbers counted from 1: the first particulate determinand gets 45, the next 46.
  // Soluble ones keep 0, which is no valid state.
  int of[kStandardDeterminands + 1] = {};
  NonSettleable() {
    int next = kStandardDeterminands + 1;
    for (int j = 1; j <= kStandardDeterminands; ++j)
      if (particulate(j)) of[j] = next++;
  }
};
const NonSettleable kNonSettleable;

double settling_flow(In P, const double* stage) {
  const int32_t N = whole_number(P(1));
  const double X = stage[5] + stage[6];
  // Without solids nothing settles; the test also keeps a negative base, which can give NaN, out
  // of the power.
  if (!(X > 0.0)) return 0.0;
  // A flow that, times a concentration, gives the load settling out of one stage. At X = 1000 the
  // power is 1, so P(6) = 0, P(4) = 2, P(2) = 100 and N = 4 give 50.
  return (1.0 - P(6)) * P(4) * std::pow(0.001 * X, P(5)) * P(2) / N;
}

void stage1_feed(In in, In P, In U, const TreatedInletTotals& T, double* Fp) {
  const auto F = one_based(Fp);
  const double cod = in(7) + in(8), ss = in(9) + in(10), on = in(14) + in(43),
               tp = total_phosphorus(in);
  // Copies everything first, so that soluble values without a total of their own keep the inlet's;
  // the lines below overwrite the rest.
  for (int j = 1; j <= kStandardDeterminands; ++j) F(j) = in(j + 3);
  // Settleable and non-settleable parts of each total, spread in the inlet's proportions.
  const auto split = [&](int j, double fraction, double value) {
    // Call this for particulate j only, since the index is 0 for others. Each particulate
    // determinand needs its call, or its non-settleable element stays unset in the caller's array.
    // A value of 150 with fraction 0.6 becomes 90 and 60.
    F(j) = fraction * value;
    F(kNonSettleable.of[j]) = (1.0 - fraction) * value;
  };
  split(4, P(7), T.A * share(in(7), cod));
  split(5, P(7), T.A * share(in(8), cod));
  split(6, P(8), T.B * share(in(9), ss));
  split(7, P(9), T.B * share(in(10), ss));
  F(8) = T.C;
  split(11, P(10), T.D * share(in(14), on));
  F(12) = T.E;
  for (int j = 14; j <= 25; ++j) split(j, P(8), in(j + 3));
  F(26) = T.F;
  for (int j = 30; j <= 37; ++j) split(j, P(8), in(j + 3));
  split(40, P(10), T.D * share(in(43), on));
  split(41, P(10), T.G * share(in(44), tp));
  split(42, P(10), T.G * share(in(45), tp));
  F(kTurbidity) = U(2);
  F(kConductivity) = U(3);
  F(kFurther) = T.H;
  F(kTemperatureState) = in(kTemperature);
}

}  // namespace

// Totals taken straight from the inlet: spreading them in the inlet's own proportions gives the
// inlet's values back. The order must match the fields of the struct.
TreatedInletTotals untreated_totals(const double* inlet) {
  const In in(inlet);
  return {in(7) + in(8), in(9) + in(10),       in(11), in(14) + in(43), in(15),
          in(29),        total_phosphorus(in), 0.0};
}

void VESKSED1(const double* S, ProcessRecord PR, const double* Pp, const double* Up,
              const double* Y, double* DY) {
  const In P(Pp), U(Up);
  const int32_t N = whole_number(P(1));
  const double V = P(3) / N;
  const In in = record_of(S, PR.inlet(1));
  // The flow through the stages is the effluent's, not the inlet's, so the outlet record must
  // already hold its flow when this runs.
  const double Q = record_of(S, PR.outlet(1))(kFlow);
  double feed[kPartnerStageValues];
  stage1_feed(in, P, U, untreated_totals(in.data()), feed);
  for (int64_t i = 1; i <= N; ++i) {
    const double* y = Y + int64_t{kPartnerStageValues} * (i - 1);
    // The first stage is fed by the split inlet, every later one by the stage before it.
    const double* u = i == 1 ? feed : y - kPartnerStageValues;
    double* d = DY + int64_t{kPartnerStageValues} * (i - 1);
    const double r = settling_flow(P, y);
    for (int j = 1; j <= kPartnerStageValues; ++j) {
      double v = Q * (u[j - 1] - y[j - 1]);
      if (j <= kStandardDeterminands && particulate(j)) v -= y[j - 1] * r;
      d[j - 1] = v / V;
    }
  }
  // One further value follows the stages and is held constant, so the state array needs N stage
  // blocks plus 1.
  DY[int64_t{kPartnerStageValues} * N] = 0.0;
}

void SAVESEDPARAMS(const double* record, double a, double b, double* saved) {
  const In r(record);
  // The order is the layout that GetSedOutput hands out; a and b are stored as turbidity and
  // conductivity.
  const double values[kSedOutputValues] = {r(kFlow),
                                           r(kTemperature),
                                           r(kPH),
                                           r(15),
                                           total_phosphorus(r),
                                           r(7) + r(8),
                                           r(14) + r(43),
                                           r(11),
                                           r(29),
                                           r(9) + r(10),
                                           a,
                                           b,
                                           0.0};
  for (int k = 0; k < kSedOutputValues; ++k) saved[k] = values[k];
}

void VESKSED1S(double* S, ProcessRecord PR, const double* Pp, const double* Up, const double* Y,
               double* saved, bool& wasSaved) {
  const In P(Pp), U(Up);
  const In in = record_of(S, PR.inlet(1));
  auto effluent = OneBased<double>(S + int64_t{kStreamLength} * (PR.outlet(1) - 1));
  auto sludge = OneBased<double>(S + int64_t{kStreamLength} * (PR.outlet(2) - 1));
  const double Qin = in(kFlow);
  // Returns before anything is saved, so an earlier summary stays as it was.
  if (!(Qin > 0.0)) {
    ZERO1(effluent.data());
    ZERO1(sludge.data());
    return;
  }
  const int32_t N = whole_number(P(1));
  // Load of each determinand settling out, summed over all stages.
  double settled[kStandardDeterminands + 1] = {};
  for (int64_t i = 1; i <= N; ++i) {
    const double* y = Y + int64_t{kPartnerStageValues} * (i - 1);
    const double r = settling_flow(P, y);
    for (int k = 1; k <= kStandardDeterminands; ++k)
      if (particulate(k)) settled[k] += r * y[k - 1];
  }
  const double target = P(11) * U(1) * 10000.0;
  const double numerator = settled[6] + settled[7];
  // Follows from settled + inlet x Qs = target x Qs. A settled load of 6000, a target of 30200 and
  // inlet solids of 200 give Qs = 0.2.
  const double denominator = target - in(VELDA_SR_VOL_S)-in(VELDA_SR_NON_VOL_S);
  // Nothing settling into sludge no thicker than the feed draws no sludge, as in the
  // other staged tanks, rather than the quotient 0 / 0.
  double Qs = numerator == 0.0 && denominator == 0.0 ? 0.0 : numerator / denominator;
  // The negated test also catches NaN. A target below the inlet solids makes the quotient
  // negative; the whole inflow then leaves as sludge and the effluent is cleared.
  if (!(Qs >= 0.0) || Qs > Qin) Qs = Qin;
  const double Qo = Qin - Qs;

  if (Qs > 0.0) {
    sludge(kFlow) = Qs;
    sludge(kTemperature) = in(kTemperature);
    sludge(kPH) = in(kPH);
    for (int k = 1; k <= kStandardDeterminands; ++k)
      sludge(k + 3) = particulate(k) ? (settled[k] + in(k + 3) * Qs) / Qs : in(k + 3);
  } else {
    ZERO1(sludge.data());
  }
  if (Qo > 0.0) {
    const In last(Y + int64_t{kPartnerStageValues} * (N - 1));
    effluent(kFlow) = Qo;
    // The stage carries no pH: the effluent keeps the feed's.
    effluent(kTemperature) = last(kTemperatureState);
    effluent(kPH) = in(kPH);
    // The two parts of each particulate determinand are joined again here, as the stream record
    // has one value for both.
    for (int k = 1; k <= kStandardDeterminands; ++k)
      effluent(k + 3) = last(k) + (particulate(k) ? last(kNonSettleable.of[k]) : 0.0);
    SAVESEDPARAMS(effluent.data(), last(kTurbidity), last(kConductivity), saved);
    wasSaved = true;
  } else {
    ZERO1(effluent.data());
  }
}

}  // namespace velda::engine

// The summary that the last output pass of a partner settler saved of its effluent:
// flow, temperature, pH, phosphate, total phosphorus, particulate COD, particulate
// organic nitrogen, ammonia, alkalinity, suspended solids, turbidity, conductivity, 0.
// The run keeps one per unit: element 1 of the buffer names the unit by its position
// in the ProcessTable, or, at 0 or below, asks for the first that saved one. Thirteen
// zeros when there is no run or no such summary.
extern "C" VELDA_API void GetSedOutput(double* buffer) {
  using namespace velda::engine;
  // Read before the clearing below, because element 1 serves as both request and result.
  const double wanted = buffer[0];
  for (int k = 0; k < kSedOutputValues; ++k) buffer[k] = 0.0;
  DriverState* run = current_run();
  if (!run) return;
  UnitMemory& memory = run->unitMemory;
  const int32_t units = memory.count();
  const double unit = std::trunc(wanted);
  if (unit >= 1.0) {
    // Rejects positions past the last unit before the conversion to an integer, which is undefined
    // for values out of range. A request of 2.9 has been cut to unit 2, and 0.5 to 0, which means
    // the first saved summary.
    if (!(unit <= units)) return;
    const UnitMemoryRecord& r = memory.of(static_cast<int32_t>(unit));
    if (r.sedOutputSaved)
      for (int k = 0; k < kSedOutputValues; ++k) buffer[k] = r.sedOutput[k];
    return;
  }
  for (int32_t u = 1; u <= units; ++u) {
    const UnitMemoryRecord& r = memory.of(u);
    if (!r.sedOutputSaved) continue;
    for (int k = 0; k < kSedOutputValues; ++k) buffer[k] = r.sedOutput[k];
    return;
  }
}
