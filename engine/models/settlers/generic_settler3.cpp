#include "models/settlers/generic_settler3.h"

#include <algorithm>
#include <cmath>

#include "common/smooth_switch.h"
#include "models/asm/lane_steps.h"
#include "models/asm/wastage_control.h"
#include "models/asm/whole_number.h"
#include "models/settlers/layer_scheme.h"
#include "models/settlers/particulate_flags.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

constexpr int kVolS = VELDA_SETTLER3_VOLATILE_SOLIDS, kNonVolS = VELDA_SETTLER3_NON_VOLATILE_SOLIDS,
              kSolO2 = VELDA_SETTLER3_OXYGEN;
// Above this exponent the exponential counts as 0.
constexpr double kExponentCut = 20.0;

OneBased<double> record_of(double* S, int32_t stream) {
  return OneBased<double>(S + int64_t{kStreamLength} * (stream - 1));
}
OneBased<const double> record_of(const double* S, int32_t stream) {
  return OneBased<const double>(S + int64_t{kStreamLength} * (stream - 1));
}

// The values of a layer: its components, then the non-settleable solids and the
// temperature.
struct Shape {
  int components;
  constexpr int values() const { return components + 2; }
  constexpr int nonSettleable() const { return components + 1; }
  constexpr int temperature() const { return components + 2; }
};

// Whether component k settles: the 44 standard ones by their flags; of Ind1 .. Ind20
// the second and third of each group of three (the sorbed and third forms of a metal).
bool settles(int k) {
  return k <= kStandardDeterminands ? TYPE(k) : (k - kStandardDeterminands - 1) % 3 != 0;
}

OneBased<const double> layer(Shape sh, const double* Y, int64_t i) {
  return one_based(Y + int64_t{sh.values()} * (i - 1));
}
OneBased<double> layer(Shape sh, double* Y, int64_t i) {
  return one_based(Y + int64_t{sh.values()} * (i - 1));
}

double solids(const OneBased<const double> y) { return y(kVolS) + y(kNonVolS); }

double settling_velocity(double Xi, const OneBased<const double> P) {
  const double X = std::max(0.0, Xi);
  const double a = P(6) * X, b = P(7) * X;
  const double ea = a < kExponentCut ? std::exp(-a) : 0.0;
  const double eb = b < kExponentCut ? std::exp(-b) : 0.0;
  double v = P(5) * (ea - eb);
  v = std::min(v, P(8));
  return std::max(v, 0.0);
}

}  // namespace

// A ten-millionth of a mg/l: a settleable part below it is rounded to none.
constexpr double kSmallestSettleable = 1e-10;

double settleable_share(double X, double NS) {
  // A ten-millionth of a mg/l, and a thousandth of the solids that do not settle: where a
  // layer settles anything more, its settleable part's composition exactly. A layer that
  // settles nothing keeps a residue of what it held at the start, which washes out only
  // as the layers below take it down, far longer than the water's stay; weighed by the
  // band alone, that residue gave its composition to every solid that passed.
  constexpr double kOfNonSettleable = 1e-3;
  return smooth_on(X, 0.0, kSmallestSettleable + kOfNonSettleable * std::max(0.0, NS));
}

void settler_layer_outlet(int n, double* OUT, const double* IN, double X, double NS,
                          const double* fed) {
  const auto f = one_based(fed);
  const double fedSolids = std::max(0.0, f(VELDA_SR_VOL_S) + f(VELDA_SR_NON_VOL_S));
  const double ns = std::max(0.0, NS);
  const double ofSettleable = settleable_share(X, ns);
  const double perSettleable = 1.0 + (X > 0.0 ? ofSettleable * ns / X : 0.0);
  const double perFed = fedSolids > 0.0 ? (1.0 - ofSettleable) * ns / fedSolids : 0.0;
  for (int i = 1; i <= n; ++i) {
    if (!settles(i)) {
      OUT[i - 1] = IN[i - 1];
      continue;
    }
    const double settleable = smooth_positive(IN[i - 1], kSmallestSettleable);
    OUT[i - 1] = perFed > 0.0
                     ? perSettleable * settleable + perFed * std::max(0.0, f(component_element(i)))
                     : perSettleable * settleable;
  }
}

void SSEDGX(int n, double* OUT, const double* IN, double f) {
  for (int i = 1; i <= n; ++i) OUT[i - 1] = TYPE(i) ? f * IN[i - 1] : IN[i - 1];
}

void SSEDGX1(int n, double* D, const double* Y, double Fp, double Fs) {
  for (int i = 1; i <= n; ++i) D[i - 1] += (TYPE(i) ? Fp : Fs) * Y[i - 1];
}

void SSEDGXMETAL1(int n, double* OUT, const double* IN, double f) {
  for (int i = 1; i <= n; ++i) OUT[i - 1] = settles(i) ? f * IN[i - 1] : IN[i - 1];
}

void SSEDGXMET(int n, double* D, const double* Y, double Fp, double Fs) {
  for (int i = 1; i <= n; ++i) D[i - 1] += (settles(i) ? Fp : Fs) * Y[i - 1];
}

namespace {

void settler3_rates(Shape sh, const double* S, ProcessRecord PR, const double* Pp, const double* Up,
                    const double* Y, double* DYp, double MLSS) {
  const auto P = one_based(Pp);
  const auto U = one_based(Up);
  const auto DY = one_based(DYp);
  const int32_t N = whole_number(P(3));
  const int32_t F = whole_number(P(4));
  const int32_t method = whole_number(P(11));
  const double A = P(1), V = P(2), fns = P(9), Xt = P(10);
  const int64_t integral = int64_t{sh.values()} * N + 1;

  // The integral runs under the methods that waste (above 0), as in every settler.
  DY(integral) = 0.0;
  if (method > 0) {
    WASTE2(U(5), method, one_based(Y)(integral), DY(integral), U(3), U(2), MLSS, P(14), P(15));
  }

  const auto in = record_of(S, PR.inlet(1));
  const double Qin = in(kFlow);
  const double Qe = record_of(S, PR.outlet(1))(kFlow);
  const double Qu = Qin - Qe;

  // Where nothing settles the layers hold every particulate in its own value.
  const bool none = settles_nothing(fns);
  const double nonSettleable = none ? 0.0 : fns;
  double feed[kMetalSettlerLayerValues];
  const auto Cin = one_based(feed);
  for (int c = 1; c <= sh.components; ++c) {
    Cin(c) =
        settles(c) ? (1.0 - nonSettleable) * in(component_element(c)) : in(component_element(c));
  }
  Cin(sh.nonSettleable()) = nonSettleable * (in(VELDA_SR_VOL_S) + in(VELDA_SR_NON_VOL_S));
  Cin(sh.temperature()) = in(kTemperature);

  for (int64_t i = 1; i <= N; ++i) {
    const auto y = layer(sh, Y, i);
    auto d = layer(sh, DYp, i);
    for (int c = 1; c <= sh.values(); ++c) {
      if (i < F) d(c) = Qe * (layer(sh, Y, i + 1)(c) - y(c));
      else if (i > F) d(c) = c == kSolO2 ? 0.0 : Qu * (layer(sh, Y, i - 1)(c) - y(c));
      else d(c) = Qin * (Cin(c) - y(c));
    }
  }

  double VS[kSettlerMaxLayers];
  for (int64_t i = 1; i <= N; ++i) VS[i - 1] = settling_velocity(solids(layer(sh, Y, i)), P);

  for (int64_t i = 1; i < N && !none; ++i) {
    const double Xi = solids(layer(sh, Y, i)), Xbelow = solids(layer(sh, Y, i + 1));
    const double R = limited_settling_rate(A, Xi, VS[i - 1], Xbelow, VS[i], Xt);
    SSEDGXMET(sh.components, layer(sh, DYp, i).data(), layer(sh, Y, i).data(), -R, 0.0);
    SSEDGXMET(sh.components, layer(sh, DYp, i + 1).data(), layer(sh, Y, i).data(), R, 0.0);
  }

  const double scale = N / V;
  for (int64_t k = 1; k < integral; ++k) DY(k) *= scale;
}

void settler3_outputs(Shape sh, double t, double* S, ProcessRecord PR, const double* Pp,
                      const double* Up, const double* Y, double MLSS) {
  const auto P = one_based(Pp);
  const auto U = one_based(Up);
  const int32_t N = whole_number(P(3));
  const int32_t method = whole_number(P(11));
  const int64_t integral = int64_t{sh.values()} * N + 1;
  const int32_t out1 = PR.outlet(1), out2 = PR.outlet(2), out3 = PR.outlet(3);

  const double Qin = record_of(S, PR.inlet(1))(kFlow);
  const double R = U(1);
  double Qr = R >= 0.0 ? R * Qin / (R + 1.0) : -R;
  Qr = std::min(Qr, Qin);
  record_of(S, out2)(kFlow) = Qr;
  record_of(S, out1)(kFlow) = Qin - Qr;

  // The waste flow is decided afresh in every pass: none without wastage, and under
  // method 4 the return flow switched to the waste line rather than the largest waste
  // flow of an earlier pass. A stale waste flow would take water and solids out of
  // the tank that its states never lose.
  if (out3 != 0) record_of(S, out3)(kFlow) = 0.0;
  if (method > 0) {
    const double Qlim = std::min(U(2), Qin - Qr);
    WASTE2S(t, S, out3, out2, U(5), method, U(3), U(4), Qlim, MLSS, one_based(Y)(integral), P(14),
            P(15), U(6));
    record_of(S, out1)(kFlow) = Qin - record_of(S, out2)(kFlow) - record_of(S, out3)(kFlow);
  }

  // The layers model no pH: the feed's passes on, as through every settler.
  const double pH = lane_inlet_ph(S, PR, 1);
  const auto fill = [&](int32_t outlet, int64_t i) {
    if (outlet == 0) return;
    auto out = record_of(S, outlet);
    if (!(out(kFlow) > 0.0)) {
      ZERO1(out.data());
      return;
    }
    const auto y = layer(sh, Y, i);
    out(kTemperature) = y(sh.temperature());
    out(kPH) = pH;
    settler_layer_outlet(sh.components, out.at(kFirstComponent), y.data(), solids(y),
                         y(sh.nonSettleable()), record_of(S, PR.inlet(1)).data());
  };
  fill(out1, 1);
  fill(out2, N);
  fill(out3, N);
}

constexpr Shape kStandard{kStandardDeterminands}, kWithMetals{kStandardDeterminands + 20};
static_assert(kStandard.values() == kSettlerLayerValues &&
              kWithMetals.values() == kMetalSettlerLayerValues);

}  // namespace

void SSEDG3(const double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
            double* DY, double MLSS) {
  settler3_rates(kStandard, S, PR, P, U, Y, DY, MLSS);
}
void SSEDG3S(double t, double* S, ProcessRecord PR, const double* P, const double* U,
             const double* Y, double MLSS) {
  settler3_outputs(kStandard, t, S, PR, P, U, Y, MLSS);
}
void MET_SSEDG3(const double* S, ProcessRecord PR, const double* P, const double* U,
                const double* Y, double* DY, double MLSS) {
  settler3_rates(kWithMetals, S, PR, P, U, Y, DY, MLSS);
}
void MET_SSEDG3S(double t, double* S, ProcessRecord PR, const double* P, const double* U,
                 const double* Y, double MLSS) {
  settler3_outputs(kWithMetals, t, S, PR, P, U, Y, MLSS);
}

}  // namespace velda::engine
