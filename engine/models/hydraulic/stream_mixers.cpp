#include "models/hydraulic/stream_mixers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "models/hydraulic/stream_records.h"
#include "models/sludge_energy/gas_enthalpy.h"
#include "numeric/root_finding.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

constexpr int kInlets = 3;
constexpr double kWaterIonProduct = 1.0e-14;
constexpr int kModifierOwnComponents = 5;  // MIX3: components 1 to 5 follow inlet 1

// Mole fractions of a gas record, in the order the gas-property routines take them
// (N2, O2, CO2, SO2, H2O, CH4), from its mass concentrations (elements 4 to 9: N2, O2,
// CO2, CH4, SO2, H2O). The flow would cancel from amounts and their sum, so it is
// left out: a record with no flow still has a composition.
struct GasFractions {
  bool defined = false;  // false when the record carries no gas at all
  double N2 = 0.0, O2 = 0.0, CO2 = 0.0, SO2 = 0.0, H2O = 0.0, CH4 = 0.0;
};

GasFractions gas_fractions(OneBased<const double> c) {
  const double nN2 = c(4) / 28.0, nO2 = c(5) / 32.0, nCO2 = c(6) / 44.0, nCH4 = c(7) / 16.0,
               nSO2 = c(8) / 64.0, nH2O = c(9) / 18.0;
  const double sum = nN2 + nO2 + nCO2 + nCH4 + nSO2 + nH2O;
  GasFractions x;
  if (!(sum > 0.0)) return x;
  x.defined = true;
  x.N2 = nN2 / sum;
  x.O2 = nO2 / sum;
  x.CO2 = nCO2 / sum;
  x.SO2 = nSO2 / sum;
  x.H2O = nH2O / sum;
  x.CH4 = nCH4 / sum;
  return x;
}

double enthalpy(double T, const GasFractions& x) {
  return GASENTHALPY(T, x.N2, x.O2, x.CO2, x.SO2, x.H2O, x.CH4);
}

// Start of the modifiers: outlet cleared, flow of inlet 1.
void modifier_start(OneBased<double> out, OneBased<double> in1) {
  ZERO1(out.data());
  out(kFlow) = in1(kFlow);
}

}  // namespace

double EVALH(double A, double B, double KW) {
  // [H+] - KW/[H+] = A - B: the positive root of [H+]² - D·[H+] - KW = 0, in the form
  // that does not cancel for either sign of D.
  const double D = A - B;
  if (D > 0.0) return (D + std::sqrt(D * D + 4.0 * KW)) / 2.0;
  if (D == 0.0) return std::sqrt(KW);
  const double C = (D - std::sqrt(D * D + 4.0 * KW)) / 2.0;
  return -KW / C;
}

// The mixer weighs the inlets' pH by their flows as hydrogen and hydroxide ions, over the
// inlets that carry a pH: a record at pH 0 is one cleared to 0 (a unit's outlet of no
// water, or of too little to carry anything, as a tank's last drop of its return), and
// weighed as 1 mol/l of acid, 3.4e-7 m3/h of it moved the pH of 768 m3/h by a thousandth.
// With no inlet that carries one the outlet carries none (0).
void MIX1(double* S, ProcessRecord PR) {
  auto out = stream_record(S, PR.outlet(1));
  ZERO1(out.data());
  double SH = 0.0, SOH = 0.0, QpH = 0.0;
  for (int j = 1; j <= kInlets; ++j) {
    if (PR.inlet(j) == 0) continue;
    const auto in = stream_record(S, PR.inlet(j));
    const double Q = in(kFlow);
    out(kFlow) += Q;
    out(kTemperature) += in(kTemperature)*Q;
    MULTIPLY2(out.at(kFirstComponent), in.at(kFirstComponent), Q);
    if (!(in(kPH) > 0.0)) continue;
    QpH += Q;
    SH += Q * std::pow(10.0, -in(kPH));
    SOH += Q * std::pow(10.0, in(kPH)-14.0);
  }
  const double QK = out(kFlow);
  if (QK > 0.0) {
    MULTIPLY1(out.at(kFirstComponent), out.at(kFirstComponent), 1.0 / QK);
    out(kTemperature) /= QK;
  }
  if (QpH > 0.0) out(kPH) = -std::log10(EVALH(SH / QpH, SOH / QpH, kWaterIonProduct));
}

void MIX2(double* S, ProcessRecord PR) {
  auto out = stream_record(S, PR.outlet(1));
  const auto in1 = stream_record(S, PR.inlet(1));
  const auto in2 = stream_record(S, PR.inlet(2));
  modifier_start(out, in1);
  if (out(kFlow) > 0.0) {
    out(kPH) = in2(kPH);
    out(kTemperature) = in2(kTemperature);
    MULTIPLY1(out.at(kFirstComponent), in2.at(kFirstComponent), 1.0);
  }
}

void MIX3(double* S, ProcessRecord PR) {
  auto out = stream_record(S, PR.outlet(1));
  const auto in1 = stream_record(S, PR.inlet(1));
  const auto in2 = stream_record(S, PR.inlet(2));
  modifier_start(out, in1);
  if (out(kFlow) > 0.0) {
    out(kPH) = in2(kPH);
    out(kTemperature) = in2(kTemperature);
    const int firstOfInlet2 = kFirstComponent + kModifierOwnComponents;
    for (int e = kFirstComponent; e < firstOfInlet2; ++e) out(e) = in1(e);
    for (int e = firstOfInlet2; e <= kStreamLength; ++e) out(e) = in2(e);
  }
}

void GMIX1(double* S, ProcessRecord PR) {
  auto out = stream_record(S, PR.outlet(1));
  ZERO1(out.data());
  double H = 0.0;     // enthalpy flow of the inlets that carry gas
  double Qgas = 0.0;  // their flow
  double QT = 0.0;    // sum of flow times temperature over all inlets
  bool bracketed = false;
  double Tlo = 0.0, Thi = 0.0;
  for (int j = 1; j <= kInlets; ++j) {
    if (PR.inlet(j) == 0) continue;
    const auto in = stream_record(S, PR.inlet(j));
    const double Q = in(kFlow);
    const double T = in(kTemperature);
    out(kFlow) += Q;
    QT += Q * T;
    MULTIPLY2(out.at(kFirstComponent), in.at(kFirstComponent), Q);
    // An inlet without gas has no composition and so no enthalpy: it stays out of the
    // balance and of the bracket, which the inlets that carry gas decide.
    const GasFractions x = gas_fractions(OneBased<const double>(in.data()));
    if (!x.defined) continue;
    if (!bracketed) {
      Tlo = Thi = T;
      bracketed = true;
    } else {
      Tlo = std::min(Tlo, T);
      Thi = std::max(Thi, T);
    }
    Qgas += Q;
    H += Q * enthalpy(T, x);
  }

  const double QK = out(kFlow);
  if (!(QK > 0.0)) return;
  MULTIPLY1(out.at(kFirstComponent), out.at(kFirstComponent), 1.0 / QK);

  const GasFractions mixture = gas_fractions(OneBased<const double>(out.data()));
  if (!bracketed || !mixture.defined || !(Qgas > 0.0)) {
    // No gas whose enthalpy could decide the temperature: the flow-weighted mean.
    out(kTemperature) = QT / QK;
    return;
  }
  if (Thi != Tlo) {
    double Tx = 0.0, Hx = 0.0;
    int32_t IFLAG = 0;
    const double RE = 0.01, AE = 0.1;  // 1 % of the temperature plus 0.1 °C
    do {
      ROOT(Tx, H - Hx, Tlo, Thi, RE, AE, IFLAG);
      Hx = Qgas * enthalpy(Tx, mixture);
    } while (IFLAG < 1);
  }
  // ROOT narrows the bracket in place and leaves its answer in the lower bound.
  out(kTemperature) = Tlo;
}

}  // namespace velda::engine
