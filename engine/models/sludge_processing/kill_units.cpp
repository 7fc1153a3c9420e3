#include "models/sludge_processing/kill_units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "models/hydraulic/stream_records.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

constexpr double kKelvin = 273.15;
constexpr double kFullCount = 2.0;  // log10 of 100 %
enum Parameter {
  kVolume = 2,
  kRate = 3,
  kActivation = 4,
  kRetardation = 5,
  kRetardationSlope = 6,
  kExponent = 7
};
constexpr int kVolatileSolids = 9, kNonVolatileSolids = 10;

// Copies the inflow on and gives its flow and temperature.
struct Contact {
  double Q, T;
};
Contact pass_on(double* S, ProcessRecord PR) {
  const auto in = stream_record(S, PR.inlet(1));
  hydraulic::copy_record(stream_record(S, PR.outlet(1)), in);
  return {in(kFlow), in(kTemperature)};
}

// C^n, with no disinfectant (or a negative figure) giving no kill whatever n is.
double dose_power(double C, double n) { return C > 0.0 ? std::pow(C, n) : 0.0; }

// log10 of the surviving percentage, formed as a logarithm throughout so that a
// complete kill still reports a finite number.
double reported(double log10Survival) { return std::max(kCompleteKill, log10Survival); }

}  // namespace

void DISIN3S(double* S, ProcessRecord PR, const double* p, const double* operations,
             double* outputs) {
  const Contact c = pass_on(S, PR);
  const auto P = one_based(p);
  auto out = one_based(outputs);
  if (c.Q <= 0.0) {
    out(1) = kNoContact;
    return;
  }
  const double k = P(kRate) * std::exp(-P(kActivation) / (c.T + kKelvin));
  const double t = P(kVolume) / c.Q;
  // 100 exp(-C^n k t), as a logarithm.
  out(1) = reported(kFullCount - dose_power(one_based(operations)(1), P(kExponent)) * k * t /
                                     std::numbers::ln10);
}

void DISIN4S(double* S, ProcessRecord PR, const double* p, const double* operations,
             double* outputs) {
  const Contact c = pass_on(S, PR);
  const auto P = one_based(p);
  auto out = one_based(outputs);
  if (c.Q <= 0.0) {
    out(1) = kNoContact;
    return;
  }
  const double k = P(kRate) * std::exp(-P(kActivation) / (c.T + kKelvin));
  const double m = P(kRetardation) + P(kRetardationSlope) * c.T;
  const double t = P(kVolume) / c.Q;
  const double Cn = dose_power(one_based(operations)(1), P(kExponent));
  if (m == 0.0) {
    // Without retardation the law is the first-order kill, its limit as m tends to 0.
    out(1) = reported(kFullCount - Cn * k * t / std::numbers::ln10);
    return;
  }
  const double base = 1.0 + t * Cn * m;
  // A negative retardation beyond its pole has killed everything.
  out(1) = base > 0.0 ? reported(kFullCount - k / m * std::log10(base)) : kCompleteKill;
}

void UVDISIN(double* S, ProcessRecord PR, const double* p, const double* operations,
             double* outputs) {
  const Contact c = pass_on(S, PR);
  const auto O = one_based(operations);
  auto out = one_based(outputs);
  if (c.Q <= 0.0) {
    out(1) = 0.0;
    return;
  }
  const auto in = stream_record(S, PR.inlet(1));
  const double t = one_based(p)(1) / c.Q * 3600.0;  // seconds
  const double dose = t * O(5);
  const double A = std::pow(10.0, O(1));
  const double SS = in(kVolatileSolids) + in(kNonVolatileSolids);
  const double UVT = std::clamp(O(6) - O(7) * SS, 0.0, 100.0);
  if (SS <= 0.0) out(1) = 0.0;
  else if (UVT <= 0.0 || dose <= 0.0) out(1) = kNoUltravioletKill;
  else out(1) = A * std::pow(SS, O(2)) * std::pow(UVT, O(3)) * std::pow(dose, O(4));
}

void DISING(double* S, ProcessRecord PR, const double* p, const double* operations,
            double* outputs) {
  pass_on(S, PR);
  const double Q = stream_record(S, PR.outlet(1))(kFlow);
  auto out = one_based(outputs);
  if (Q <= 0.0) {
    out(1) = 0.0;
    return;
  }
  const auto O = one_based(operations);
  const double t = one_based(p)(1) / Q * 60.0;  // minutes
  out(1) = 100.0 * (1.0 - std::exp(-O(2) * O(1) * t));
}

}  // namespace velda::engine
