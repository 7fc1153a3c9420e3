#include "models/settlers/reactive_settlers.h"

#include <algorithm>

#include "models/asm/wastage_control.h"
#include "models/asm/whole_number.h"
#include "models/settlers/generic_settler3.h"
#include "models/settlers/layer_scheme.h"
#include "models/settlers/own_kinetics.h"
#include "models/settlers/own_wastage.h"

namespace velda::engine {
namespace {

using In = OneBased<const double>;

LayerScheme reactive_scheme(int stride) {
  LayerScheme s;
  s.stride = stride;
  s.solids = 10;
  for (int c = 6; c <= stride - 1; ++c) s.settles[c] = true;  // all but the non-settleable solids
  return s;
}
const LayerScheme kEleven = reactive_scheme(11);
const LayerScheme kTwelve = reactive_scheme(12);

const LayerScheme& scheme_of(int32_t code) { return code == 713 ? kEleven : kTwelve; }

In record_of(const double* S, int32_t s) { return In(S + int64_t{kStreamLength} * (s - 1)); }

void feed_of(int32_t code, In in, double f, double B, double* Cp) {
  const auto C = one_based(Cp);
  const double g = 1.0 - f, X = in(VELDA_SR_VOL_S) + in(VELDA_SR_NON_VOL_S);
  C(1) = in(5);
  C(2) = in(11);
  C(3) = in(12);
  C(4) = in(16);
  C(5) = in(15);
  for (int c = 6; c <= 9; ++c) C(c) = g * in(c + 15);
  C(10) = g * X;
  if (code == 713) {
    C(11) = f * X;
    return;
  }
  if (code == 716) C(11) = g * (in(19) + in(20));
  else C(11) = g * std::max(0.0, in(7) - B * (in(21) + in(22) + in(23) + in(24)));
  C(12) = f * X;
}

}  // namespace

int reactive_layer_values(int32_t code) {
  return code == 713 ? VELDA_OWN_SETTLER_LAYER_VALUES : VELDA_OWN_SETTLER2_LAYER_VALUES;
}
int reactive_trailing_states(int32_t code) {
  return code == 715 ? VELDA_REACTIVE3_TRAILING_STATES : 1;
}

void reactive_settler_rates(int32_t code, const double* S, ProcessRecord PR, const double* Pp,
                            const double* Up, const double* Y, double* DYp, double MLSS,
                            const ReactivePass& pass) {
  const In P(Pp), U(Up);
  const auto DY = one_based(DYp);
  const LayerScheme& s = scheme_of(code);
  const int32_t N = whole_number(P(3)), F = whole_number(P(4)), method = whole_number(P(11));
  const double V = P(2);
  const int64_t after = int64_t{s.stride} * N;
  const int64_t integral = after + reactive_trailing_states(code);

  // The integral runs under the same methods that waste: above 0.
  DY(integral) = 0.0;
  if (method > 0) {
    if (code == 715)
      WASTE2(U(5), method, Y[integral - 1], DY(integral), U(3), U(2), MLSS, P(14), P(15));
    else WASTE1(U(5), method, DY(integral), Y[integral - 1], U(3), U(2), MLSS);
  }

  const In in = record_of(S, PR.inlet(1));
  const double Qin = in(kFlow), Qe = record_of(S, PR.outlet(1))(kFlow);
  if (code == 715) DY(after + 1) = (in(kTemperature)-Y[after]) * Qin / V;

  // Where nothing settles (settles_nothing) the layers hold every particulate in its own
  // value, which the outlets wrote as none where the non-settleable solids held it all, and
  // run no biology: what they hold is the feed's non-settleable part, which took no part in
  // it (the layers held no biomass of their own at that fraction).
  const bool none = settles_nothing(P(9));
  double feed[12] = {};
  feed_of(code, in, layers_non_settleable(P(9)), pass.bodBiomass, feed);
  layer_transport(s, N, F, Qin, Qe, feed, Y, DYp);
  if (!none) layer_settling(s, N, Pp, Y, DYp);
  scale_layers(s, N, N / V, DYp);
  if (none) return;

  const double layerVolume = V / N, fraction = 1.0;
  for (int64_t j = 0; j < N; ++j) {
    const double* y = Y + s.stride * j;
    double* d = DYp + s.stride * j;
    double aeration[3] = {0.0, 0.0, 0.0};
    switch (code) {
    case 713:
      GROWTH1(y, d, aeration, pass.ambientTemperature, whole_number(U(7)), -1.0, 1, layerVolume,
              &fraction, 1);
      break;
    case 714:
      GROWTH2(y, d, aeration, pass.bodVolatileSolids, pass.ambientTemperature, whole_number(U(7)),
              -1.0, 1, U(8), U(9), layerVolume, &fraction, 1);
      break;
    case 715:
      GROWTH3(y, d, aeration, pass.bodVolatileSolids, Y[after], -1.0, 1, layerVolume, &fraction, 1,
              pass.kinetics, s.stride, in(5), in(11));
      break;
    default:
      GROWTH5(y, d, aeration, pass.ambientTemperature, whole_number(U(7)), -1.0, 1, layerVolume,
              &fraction, 1, U(10));
      break;
    }
  }
}

void reactive_settler_outputs(int32_t code, double t, double* S, ProcessRecord PR, const double* Pp,
                              const double* Up, const double* Y, double MLSS,
                              const ReactivePass& pass) {
  const In P(Pp), U(Up);
  const LayerScheme& s = scheme_of(code);
  const int32_t N = whole_number(P(3)), method = whole_number(P(11));
  const int64_t integral = int64_t{s.stride} * N + reactive_trailing_states(code);
  // The return flow is held to the inflow here too: a fixed return flow above it
  // would otherwise leave a negative effluent.
  settler_flows(t, S, PR, Up, method, code == 715 ? Wastage::PI : Wastage::Fixed, MLSS,
                Y[integral - 1], P(14), P(15), U(6));
  const double Tin = record_of(S, PR.inlet(1))(kTemperature);
  const double B = pass.bodBiomass, BV = pass.bodVolatileSolids;
  const int nonSettleable = s.stride;
  fill_settler_outlets(S, PR, s, N, Y, [&](OneBased<double> out, In y, bool) {
    const double g = y(10) > 0.0 ? 1.0 + y(nonSettleable) / y(10) : 1.0;
    const double Xb = y(6) + y(7) + y(8) + y(9);
    out(kTemperature) = Tin;
    out(5) = y(1);
    out(11) = y(2);
    out(12) = y(3);
    out(16) = y(4);
    out(15) = y(5);
    for (int c = 6; c <= 9; ++c) out(c + 15) = g * y(c);
    if (code == 714 || code == 715) {
      out(7) = g * (y(11) + B * Xb);
      out(9) = g * Xb + g * std::max(0.0, y(11)) / BV;
    } else {
      out(7) = g * B * Xb;
      out(9) = g * Xb;
    }
    // The layer's solids are what its outlets carry: as volatile go its biomass and what
    // its particulate BOD stands for, as far as those solids hold them, the rest as
    // non-volatile, as the lanes write them. Fed by a lane whose particulate BOD stands
    // for more solids than it brings (the lane writes its solids all volatile then), the
    // layers' biomass and BOD outgrew their solids and the effluent's non-volatile solids
    // went to -3.9 g/m3.
    const double solids = g * std::max(0.0, y(10));
    out(9) = std::min(out(9), solids);
    out(10) = solids - out(9);
    if (code == 716) {
      const double h = y(8) + y(9);
      const double share = h > 0.0 ? y(8) / h : h;
      out(19) = g * share * y(11);
      out(20) = g * y(11) - out(19);
    }
  });
}

}  // namespace velda::engine
