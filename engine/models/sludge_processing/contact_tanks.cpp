#include "models/sludge_processing/contact_tanks.h"

#include <cmath>

#include "models/hydraulic/stream_records.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

constexpr double kKelvin = 273.15;
constexpr double kInflowCount = 100.0;  // the inflow's coliforms, as a percentage
// Beyond this many stage volumes an hour the ages are frozen.
constexpr double kFrozenAge = 3600.0;
constexpr int kSolubleBOD = 2, kSolubleInertCOD = 3;  // stage positions of elements 5 and 6
enum Parameter {
  kStages = 1,
  kVolume,
  kKillRate,
  kKillActivation,
  kRetardation,
  kRetardationSlope,
  kExponent,
  kStoic,
  kDemandRate,
  kDemandActivation
};

struct Positions {
  int disinfectant, temperature, coliforms, age;
};
constexpr Positions positions(const ContactModel& M) {
  const int m = M.determinands;
  return {m + 1, m + 2, m + 3, m + 4};
}

int stage_count(OneBased<const double> P) { return static_cast<int>(std::trunc(P(kStages))); }

// The kill and the disinfectant demand of one stage, after its transport terms.
void react(const ContactModel& M, OneBased<const double> P, const double* y, double* dy) {
  const Positions at = positions(M);
  const auto Y = one_based(y);
  auto DY = one_based(dy);
  const double C = Y(at.disinfectant), T = Y(at.temperature), B = Y(at.coliforms);
  if (C > 0.0 && B > 0.0) {
    const double Cn = std::pow(C, P(kExponent));
    double rk = P(kKillRate) * std::exp(-P(kKillActivation) / (T + kKelvin)) * Cn * B;
    if (M.retardation) {
      // The contact time is the water's age in the stage, so that the result does not
      // depend on when the run began.
      const double tc = Y(at.age);
      rk /= 1.0 + tc * Cn * (P(kRetardation) + P(kRetardationSlope) * T);
    }
    DY(at.coliforms) -= rk;
  }
  const double X = Y(kSolubleBOD) + Y(kSolubleInertCOD);
  if (X > 0.0 && B > 0.0) {
    const double rd = P(kDemandRate) * std::exp(-P(kDemandActivation) / (T + kKelvin)) * C * X;
    DY(at.disinfectant) -= rd;
    const double ro = P(kStoic) * rd;
    DY(kSolubleBOD) -= ro * Y(kSolubleBOD) / X;
    DY(kSolubleInertCOD) -= ro * Y(kSolubleInertCOD) / X;
  }
}

}  // namespace

void contact_tank_rates(const ContactModel& M, const double* S, ProcessRecord PR, const double* p,
                        const double* operations, const double* y, double* dy) {
  const auto P = one_based(p);
  const auto O = one_based(operations);
  const auto in = stream_record(S, PR.inlet(1));
  const int N = stage_count(P), m = M.determinands, stride = M.states_per_stage();
  const Positions at = positions(M);
  const double V = P(kVolume) / N;
  const double Q = in(kFlow), Qd = O(1), Cd = O(2), Qt = Q + Qd;
  const double Tin = in(kTemperature);

  for (int j = 1; j <= N; ++j) {
    const auto Y = one_based(y + (j - 1) * stride);
    auto DY = one_based(dy + (j - 1) * stride);
    // The stage upstream; stage 1 reads the inlet instead.
    const auto U = one_based(j > 1 ? y + (j - 2) * stride : y);
    if (!M.retardation) {
      // Mass-balance form: the dosed solution brings no heat and dilutes the stage.
      for (int i = 1; i <= stride; ++i) {
        double inflow;
        if (j > 1) inflow = Qt * U(i);
        else if (i <= m) inflow = Q * in(3 + i);
        else if (i == at.disinfectant) inflow = Qd * Cd;
        else if (i == at.temperature) inflow = Q * Tin;
        else inflow = kInflowCount * Q;
        DY(i) = (inflow - Qt * Y(i)) / V;
      }
    } else {
      // Dilution-rate form: the dosed solution enters at the inlet temperature.
      const double Din = Q / V, D = Qt / V;
      for (int i = 1; i < at.age; ++i) {
        if (j > 1) DY(i) = D * (U(i) - Y(i));
        else if (i <= m) DY(i) = Din * in(3 + i) - D * Y(i);
        else if (i == at.disinfectant) DY(i) = Qd * Cd / V - D * Y(i);
        else if (i == at.temperature) DY(i) = D * (Tin - Y(i));
        else DY(i) = kInflowCount * Din - D * Y(i);
      }
      DY(at.age) = D > kFrozenAge ? 0.0 : 1.0 - D * Y(at.age) / j;
    }
    react(M, P, &Y(1), &DY(1));
  }
}

void contact_tank_outputs(const ContactModel& M, double* S, ProcessRecord PR, const double* p,
                          const double* operations, const double* y) {
  const auto P = one_based(p);
  const int N = stage_count(P);
  const auto last = one_based(y + (N - 1) * M.states_per_stage());
  const double Q = stream_record(S, PR.inlet(1))(kFlow);
  auto out = stream_record(S, PR.outlet(1));
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  const double Qt = Q + one_based(operations)(1);
  out(kFlow) = Qt;
  // What the model keeps no state for (the pH, the determinands beyond its own) passes on
  // with the water, diluted by the dose, so that none of it is lost.
  out(kPH) = in(kPH);
  hydraulic::pass_unheld(out, in, 4 + M.determinands, Qt > 0.0 ? Q / Qt : 0.0);
  for (int i = 1; i <= M.determinands; ++i) out(3 + i) = last(i);
  out(kTemperature) = last(positions(M).temperature);
}

}  // namespace velda::engine
