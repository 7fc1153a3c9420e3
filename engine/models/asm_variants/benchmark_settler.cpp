#include "models/asm_variants/benchmark_settler.h"

#include <algorithm>
#include <cmath>

#include "common/upstream_lookups.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm/slice_checks.h"
#include "models/asm/wastage_control.h"
#include "models/asm/whole_number.h"
#include "models/settlers/generic_settler3.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

constexpr int kLayerComponents = 23;  // stream values 4 to 26
constexpr int kNonSettleable = 24;
constexpr int kLayerTemperature = 25;
constexpr int kVolS = 6, kNonVolS = 7;  // positions in a layer block

OneBased<const double> record_of(const double* S, int32_t stream) {
  return OneBased<const double>(S + int64_t{kStreamLength} * (stream - 1));
}
OneBased<double> record_of(double* S, int32_t stream) {
  return OneBased<double>(S + int64_t{kStreamLength} * (stream - 1));
}

// Element number of value j of layer i in the state slice.
int64_t at(int64_t i, int j) { return kBenchmarkLayerValues * (i - 1) + j; }

double exp_or_zero(double x) { return x < 20.0 ? std::exp(-x) : 0.0; }

}  // namespace

void BSSEDG(const double* S, ProcessRecord PR, const double* Pp, const double* P2p,
            const double* Yp, double* DYp, double MLSS) {
  const auto P = one_based(Pp);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const double A = P(1), V = P(2);
  const int32_t NL = whole_number(P(3)), JF = whole_number(P(4));
  const double v0max = P(5), rh = P(6), rp = P(7), v0 = P(8), fns = P(9), Xt = P(10);
  const int32_t method = whole_number(P(11));

  const int64_t w = kBenchmarkLayerValues * int64_t{NL} + 1;
  DY(w) = 0.0;
  if (method != 0) WASTE2(P2(5), method, Y(w), DY(w), P2(3), P2(2), MLSS, P(14), P(15));

  const auto feed = record_of(S, PR.inlet(1));
  const double QF = feed(kFlow);
  const double QE = record_of(S, PR.outlet(1))(kFlow);
  const double QD = QF - QE;
  const double Xmin = fns * (feed(VELDA_SR_VOL_S) + feed(VELDA_SR_NON_VOL_S));

  for (int32_t i = 1; i <= NL; ++i) {
    for (int j = 1; j <= kBenchmarkLayerValues; ++j) {
      if (i < JF) {
        DY(at(i, j)) = (Y(at(i + 1, j)) - Y(at(i, j))) * QE;
      } else if (i > JF) {
        DY(at(i, j)) = (Y(at(i - 1, j)) - Y(at(i, j))) * QD;
      } else {
        const double cf = j <= kLayerComponents ? feed(component_element(j))
                          : j == kNonSettleable ? Xmin
                                                : feed(kTemperature);
        DY(at(i, j)) = QF * (cf - Y(at(i, j)));
      }
    }
  }

  // Work arrays 1-based up to NL, with one spare value below the bottom layer so that
  // min(J(i), J(i + 1)) of a layer that has no layer below reads a defined 0.
  double XT[kBenchmarkMaxLayers + 2] = {}, J[kBenchmarkMaxLayers + 2] = {};
  double JIN[kBenchmarkMaxLayers + 2] = {}, JOUT[kBenchmarkMaxLayers + 2] = {};
  for (int32_t i = 1; i <= NL; ++i) {
    XT[i] = Y(at(i, kVolS)) + Y(at(i, kNonVolS));
    const double Xs = std::max(XT[i] - Xmin, 0.0);
    const double vs =
        std::max(0.0, std::min(v0, v0max * (exp_or_zero(rh * Xs) - exp_or_zero(rp * Xs))));
    J[i] = (Xmin + Xs) * vs;
  }
  for (int32_t i = 1; i <= NL; ++i) {
    if (i == 1) {
      JIN[1] = 0.0;
      JOUT[1] = XT[1] <= Xt ? J[1] : std::min(J[1], J[2]);
    } else if (i < JF) {
      JIN[i] = JOUT[i - 1];
      JOUT[i] = XT[i] <= Xt ? J[i] : std::min(J[i], J[i + 1]);
    } else if (i == JF) {
      JIN[i] = JOUT[i - 1];
      JOUT[i] = std::min(J[i], J[i + 1]);
    } else if (i == NL) {
      JIN[NL] = std::min(J[NL], J[NL - 1]);
      JOUT[NL] = 0.0;
    } else {
      JIN[i] = JOUT[i - 1];
      JOUT[i] = std::min(J[i], J[i + 1]);
    }
  }
  // Fluxes become equivalent flows of the layer they leave; a layer without solids
  // sends nothing down (its flux is 0 and its share of every particulate undefined).
  const auto flow_of = [&](double flux, double solids) {
    return solids > 0.0 ? flux * A / solids : 0.0;
  };
  for (int32_t i = 1; i <= NL; ++i) {
    if (i > 1)
      SSEDGX1(kLayerComponents, DY.at(at(i, 1)), Y.at(at(i - 1, 1)), flow_of(JIN[i], XT[i - 1]),
              0.0);
    if (i < NL)
      SSEDGX1(kLayerComponents, DY.at(at(i, 1)), Y.at(at(i, 1)), -flow_of(JOUT[i], XT[i]), 0.0);
  }
  const double scale = NL / V;
  for (int64_t k = 1; k < w; ++k) DY(k) *= scale;
}

// The particulate inert organic nitrogen is the nitrogen content of the inert COD that
// the layers settle (the ASM1 family's i_XP X_I): each outlet carries it at the feed's
// content of its own inert COD, so it leaves with that COD rather than at the feed's
// concentration in the clear effluent. A feed with nitrogen in it but no inert COD to
// read a content from sends that nitrogen where the settler sends its solids.
namespace {
void inert_organic_nitrogen(double* S, ProcessRecord PR) {
  const auto in = record_of(static_cast<const double*>(S), PR.inlet(1));
  const double content =
      in(VELDA_SR_PART_INERT_COD) > 0.0 ? in(VELDA_SR_XNDON) / in(VELDA_SR_PART_INERT_COD) : 0.0;
  double solidsOut = 0.0;
  for (int j = 1; j <= 3; ++j) {
    if (PR.outlet(j) == 0) continue;
    const auto out = record_of(static_cast<const double*>(S), PR.outlet(j));
    if (out(kFlow) > 0.0)
      solidsOut += out(kFlow) * std::max(0.0, out(VELDA_SR_VOL_S) + out(VELDA_SR_NON_VOL_S));
  }
  const double load = std::max(0.0, in(kFlow)) * in(VELDA_SR_XNDON);
  for (int j = 1; j <= 3; ++j) {
    if (PR.outlet(j) == 0) continue;
    auto out = record_of(S, PR.outlet(j));
    if (!(out(kFlow) > 0.0)) continue;  // cleared
    const double solids = std::max(0.0, out(VELDA_SR_VOL_S) + out(VELDA_SR_NON_VOL_S));
    if (in(VELDA_SR_PART_INERT_COD) > 0.0)
      out(VELDA_SR_XNDON) = content * out(VELDA_SR_PART_INERT_COD);
    else out(VELDA_SR_XNDON) = solidsOut > 0.0 ? load * solids / solidsOut : in(VELDA_SR_XNDON);
  }
}
}  // namespace

void BSSEDGS(double t, double* S, ProcessRecord PR, const double* Pp, const double* P2p,
             const double* Yp, double MLSS) {
  const auto P = one_based(Pp);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const int32_t NL = whole_number(P(3));
  const int32_t method = whole_number(P(11));
  const double QF = record_of(S, PR.inlet(1))(kFlow);

  double& Qe = record_of(S, PR.outlet(1))(kFlow);
  double& Qr = record_of(S, PR.outlet(2))(kFlow);
  const double R = P2(1);
  // A fixed return flow cannot take more than the feed brings: beyond it the
  // effluent would turn negative and the underflow create solids.
  Qr = R >= 0.0 ? R * QF / (R + 1.0) : std::min(-R, std::max(QF, 0.0));
  Qe = QF - Qr;
  // The waste flow is decided afresh in every pass: none without wastage, and under
  // method 4 the switched return flow rather than a waste flow of an earlier pass. A
  // stale waste flow would take water and solids out that the layers never lose.
  if (PR.outlet(3) != 0) record_of(S, PR.outlet(3))(kFlow) = 0.0;
  if (method > 0) {
    const double FLOW = std::min(P2(2), Qe);
    WASTE2S(t, S, PR.outlet(3), PR.outlet(2), P2(5), method, P2(3), P2(4), FLOW, MLSS,
            Y(kBenchmarkLayerValues * int64_t{NL} + 1), P(14), P(15), P2(6));
    Qe = QF - Qr - record_of(S, PR.outlet(3))(kFlow);
  }
  const auto fill = [&](int32_t outlet, int32_t layer) {
    if (outlet == 0) return;
    auto out = record_of(S, outlet);
    if (!(out(kFlow) > 0.0)) {
      ZERO1(out.data());
      return;
    }
    const double solids = Y(at(layer, kVolS)) + Y(at(layer, kNonVolS));
    out(kTemperature) = Y(at(layer, kLayerTemperature));
    SSEDGX(kLayerComponents, out.at(4), Y.at(at(layer, 1)), solids > 0.0 ? 1.0 : 0.0);
  };
  fill(PR.outlet(1), 1);
  fill(PR.outlet(2), NL);
  fill(PR.outlet(3), NL);
  inert_organic_nitrogen(S, PR);
}

bool benchmark_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  using namespace checks;
  constexpr int64_t kIntMin = -2147483647 - 1, kIntMax = 2147483647;
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !stream_present(fb, pr.outlet(2)))
    return false;
  if (!parameters_fit(fb, pr, kBenchmarkSettlerParameters) ||
      !operations_fit(fb, pr, kBenchmarkSettlerOperations))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr));
  if (!whole_in(P(3), 1, kBenchmarkMaxLayers)) return false;
  const int64_t NL = static_cast<int64_t>(std::trunc(P(3)));
  if (!whole_in(P(4), 1, NL)) return false;
  if (!states_fit(fb, pr, kBenchmarkLayerValues * NL + 1)) return false;
  if (!(P(1) > 0.0) || !(P(2) > 0.0)) return false;  // an area and a layer volume to divide by
  if (!whole_in(P(11), kIntMin, kIntMax)) return false;
  const bool wasting = std::trunc(P(11)) > 0.0;
  if ((wasting || pr.outlet(3) != 0) && !stream_present(fb, pr.outlet(3))) return false;
  // The upstream unit whose MLSS is measured, when one is named.
  if (!whole_in(P(12), kIntMin, kIntMax)) return false;
  const double unit = std::trunc(P(12));
  if (unit < 1.0) return true;
  if (unit > fb.nProcesses) return false;
  return upstream_stage_readable(fb, fb.process(static_cast<int32_t>(unit)), P(13));
}

}  // namespace velda::engine
