#include "models/storage/black_box.h"

#include <algorithm>
#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/hydraulic/stream_records.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

// A power form A + B Q^C v^D, used only where both bases are positive.
double power_form(double A, double B, double C, double D, double Q, double v) {
  return Q > 0.0 && v > 0.0 ? A + B * std::pow(Q, C) * std::pow(v, D) : 0.0;
}

}  // namespace

void CORREL(const int32_t& N, double* y, const double* x, const double* p, const double& Q,
            const double& VSS, const double& TSS, const double& BOD, const double& PO4,
            const double& NH3, const double& TKN, const double& SON, const double& PON,
            const double& T) {
  const auto P = one_based(p), X = one_based(x);
  const auto Y = one_based(y);
  for (int i = 1; i <= N; ++i) {
    const double v = std::max(0.0, X(i));
    const double m = std::trunc(P(5 * i - 4));
    const double A = P(5 * i - 3), B = P(5 * i - 2), C = P(5 * i - 1), D = P(5 * i);
    double r;
    switch (static_cast<int>(std::clamp(m, -1.0, 25.0))) {
    case 1: r = A + B * v; break;
    case 2: r = power_form(A, B, C, D, Q, v); break;
    case 3: r = A + B * TSS; break;
    case 4: r = A + B * VSS; break;
    case 5: r = A + B * BOD; break;
    case 6: r = power_form(A, B, C, D, Q, TSS); break;
    case 7: r = power_form(A, B, C, D, Q, VSS); break;
    case 8: r = power_form(A, B, C, D, Q, BOD); break;
    case 9: r = A + B * PO4; break;
    case 10: r = power_form(A, B, C, D, Q, PO4); break;
    case 11: r = A + B * v + C * TSS; break;
    case 12: r = A + B * v + C * VSS; break;
    case 13: r = A + B * v + C * BOD; break;
    case 14: r = A + B * v + C * PO4; break;
    case 15: r = power_form(A, B, C, D, Q, NH3); break;
    case 16: r = power_form(A, B, C, D, Q, TKN); break;
    case 17: r = A + B * v + C * NH3; break;
    case 18: r = A + B * v + C * TKN; break;
    case 19: r = A + B * v + C * SON; break;
    case 20: r = A + B * v + C * PON; break;
    case 21: r = A + v * std::exp(-B) * std::exp(C * (T - 20.0)); break;
    case 22: r = A + v * std::exp(-B) * std::exp(C * (T - 20.0)) * std::pow(Q, D); break;
    case 23: r = v * std::max(A, std::min(B, 1.0 + C * (T - D))); break;
    case 24: {
      const double theta = std::max(1.0, D);
      r = Q > 0.0 ? std::max(A, A + (v - A) * std::exp(-C * B * std::pow(theta, T - 20.0) / Q))
                  : 0.0;
      break;
    }
    default: continue;  // the outlet keeps the inlet's value
    }
    Y(i) = r;
  }
}

void BLACK1(double* S, ProcessRecord PR, const double* P) {
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto out = stream_record(S, PR.outlet(1));
  hydraulic::copy_record(out, in);
  auto pos = [&](int e) { return std::max(0.0, in(e)); };
  const double Q = pos(kFlow), VSS = pos(VELDA_SR_VOL_S), TSS = VSS + pos(VELDA_SR_NON_VOL_S);
  const double BOD = pos(VELDA_SR_SOL_BOD) + pos(VELDA_SR_PART_BOD), PO4 = pos(VELDA_SR_SOL_PO4);
  const double NH3 = pos(VELDA_SR_SOL_NH3), SON = pos(VELDA_SR_SOL_ORG_N),
               PON = pos(VELDA_SR_PART_ORG_N);
  const double TKN = NH3 + SON + PON;
  CORREL(kBlackBoxDeterminands, out.at(kFirstComponent), in.at(kFirstComponent), P, Q, VSS, TSS,
         BOD, PO4, NH3, TKN, SON, PON, in(kTemperature));
}

bool black_box_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return checks::stream_present(fb, pr.inlet(1)) && checks::stream_present(fb, pr.outlet(1)) &&
         checks::parameters_fit(fb, pr, VELDA_BLACK_BOX_PARAMETERS);
}

}  // namespace velda::engine
