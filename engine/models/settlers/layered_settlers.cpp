#include "models/settlers/layered_settlers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "models/asm/wastage_control.h"
#include "models/asm/whole_number.h"
#include "models/settlers/generic_settler3.h"
#include "models/settlers/own_wastage.h"
#include "models/settlers/particulate_flags.h"

namespace velda::engine {
namespace {

using In = OneBased<const double>;

LayerScheme scheme(int stride, int solids, int solids2, int oxygen,
                   std::initializer_list<int> settling) {
  LayerScheme s;
  s.stride = stride;
  s.solids = solids;
  s.solids2 = solids2;
  s.oxygen = oxygen;
  for (int c : settling) s.settles[c] = true;
  return s;
}

LayerScheme generic_scheme() {
  LayerScheme s = scheme(VELDA_GENERIC_LAYER_VALUES, 6, 7, 13, {});
  for (int c = 1; c <= 23; ++c) s.settles[c] = TYPE(c);
  return s;
}

const LayerScheme kFourLayer = scheme(kFourLayerValues, 2, 0, 5, {2, 6, 7, 8, 9});
const LayerScheme kEleven = scheme(VELDA_OWN_SETTLER_LAYER_VALUES, 2, 0, 5, {2, 6, 7, 8, 9});
const LayerScheme kTwelve = scheme(VELDA_OWN_SETTLER2_LAYER_VALUES, 2, 0, 5, {2, 6, 7, 8, 9, 12});
const LayerScheme kTwentyTwo = scheme(VELDA_SETTLER4_LAYER_VALUES, 2, 0, 5,
                                      {2, 6, 7, 8, 9, 12, 13, 14, 15, 16, 18, 19, 20, 21});
const LayerScheme kGeneric = generic_scheme();

In record_of(const double* S, int32_t stream) {
  return In(S + int64_t{kStreamLength} * (stream - 1));
}

// The feed layer's concentrations of a code from the inlet record; f the
// non-settleable share of the feed's solids.
void feed_of(int32_t code, In in, double f, double* Cp) {
  const auto C = one_based(Cp);
  const double X = in(VELDA_SR_VOL_S) + in(VELDA_SR_NON_VOL_S);
  const double g = 1.0 - f;
  if (code == 710) {
    for (int c = 1; c <= 23; ++c)
      C(c) = TYPE(c) ? g * in(component_element(c)) : in(component_element(c));
    C(24) = f * X;
    C(25) = in(kTemperature);
    return;
  }
  C(1) = in(5);
  C(2) = g * X;
  C(3) = in(11);
  C(4) = in(12);
  C(5) = in(16);
  for (int c = 6; c <= 9; ++c) C(c) = g * in(c + 15);
  C(10) = in(15);
  if (code == 701) return;
  C(11) = f * X;
  switch (code) {
  case 703:
  case 704: C(12) = g * in(7); break;
  case 706: C(12) = g * (in(19) + in(20)); break;
  case 705:
    C(12) = g * in(9);
    C(13) = g * in(25);
    C(14) = g * in(26);
    C(15) = g * in(7);
    C(16) = g * in(14);
    C(17) = in(13);
    for (int c = 18; c <= 21; ++c) C(c) = g * in(c - 1);
    C(22) = in(4);
    break;
  default: break;
  }
}

Wastage controller_of(int32_t code) {
  return code == 704 || code == 705 || code == 710 ? Wastage::PI : Wastage::Fixed;
}

}  // namespace

const LayerScheme& settler_scheme(int32_t code) {
  switch (code) {
  case 701: return kFourLayer;
  case 702: return kEleven;
  case 705: return kTwentyTwo;
  case 710: return kGeneric;
  default: return kTwelve;
  }
}

void layered_settler_rates(int32_t code, const double* S, ProcessRecord PR, const double* Pp,
                           const double* Up, const double* Y, double* DYp, double MLSS) {
  const auto P = one_based(Pp);
  const auto U = one_based(Up);
  const LayerScheme& s = settler_scheme(code);
  const int32_t N = whole_number(P(3)), F = whole_number(P(4)), method = whole_number(P(11));
  const int64_t integral = int64_t{s.stride} * N + 1;
  auto DY = one_based(DYp);
  const double I = Y[integral - 1];

  // The integral runs under the same methods that waste: above 0.
  DY(integral) = 0.0;
  if (method > 0) {
    if (controller_of(code) == Wastage::PI)
      WASTE2(U(5), method, I, DY(integral), U(3), U(2), MLSS, P(14), P(15));
    else WASTE1(U(5), method, DY(integral), I, U(3), U(2), MLSS);
  }

  const In in = record_of(S, PR.inlet(1));
  const double Qin = in(kFlow), Qe = record_of(S, PR.outlet(1))(kFlow);
  double feed[kMaxLayerValues] = {};
  // Where the settler settles nothing its layers hold every particulate in its own value
  // (settles_nothing): the own models' settleable solids and biomass, which the outlets
  // wrote as none where the non-settleable solids held them all.
  feed_of(code, in, layers_non_settleable(P(9)), feed);
  layer_transport(s, N, F, Qin, Qe, feed, Y, DYp);
  if (!settles_nothing(P(9))) layer_settling(s, N, Pp, Y, DYp);
  // The layer volume from the whole layer count, so that the layers hold the tank.
  scale_layers(s, N, N / P(2), DYp);
}

namespace {

// The share of the threshold flux at vmax over which a band rises above the corner where a
// layer's flux meets what the layer below passes on.
constexpr double kFluxCornerShare = 0.02;
// The share of the solids at a corner of a layer's velocity over which its band lies.
// Narrower, the cuts moved a balancing works' run onto paths that some methods step
// badly: at a hundredth RV at 1e-6 ended 102 of its tolerances off a tight run, and at a
// thousandth RKC1996 stopped at 1e-6; at three hundredths both stay within 8, as before.
constexpr double kCapCornerShare = 0.03;

// The flux X v(X) of solids X and its slope, at the law's v0, rh, rp and vmax.
double flux_of(double X, const std::array<double, 4>& c, double* slope) {
  const double v = double_exponential_velocity(X, c[0], c[1], c[2], c[3]);
  if (slope) {
    // The velocity's own slope where it is neither capped at vmax nor held at 0.
    const double raw = c[0] * (std::exp(-c[1] * X) - std::exp(-c[2] * X));
    const double dv = X > 0.0 && raw > 0.0 && raw < c[3]
                          ? c[0] * (c[2] * std::exp(-c[2] * X) - c[1] * std::exp(-c[1] * X))
                          : 0.0;
    *slope = v + X * dv;
  }
  return X * v;
}

// The flux a layer sends less the one the layer below passes on, as far as the limit is
// in force (limited_settling_rate): `state` and `along` the layer's solids, `lawStates`
// those of the layer below, the law's v0, rh, rp and vmax, then the threshold Xt. Where
// the limit is off the layer settles freely, as below the corner, and the measure lies
// twice the band's width below it; it comes to the difference as the limit comes in over
// the thousandth of Xt below it. Placed above the band, a layer below that filled up to
// the threshold under a lesser flux from above crossed the band whole with no corner in
// the law there, and the integration was ended for nothing.
double flux_difference(const StateBand& b, const double* y, const double* dy, double* rate) {
  const auto solids = [](const double* v, int32_t first, int32_t second) {
    return v[first - 1] + (second >= 1 ? v[second - 1] : 0.0);
  };
  const std::array<double, 4> law = {b.lawConstants[0], b.lawConstants[1], b.lawConstants[2],
                                     b.lawConstants[3]};
  const double Xt = b.lawConstants[4], width = kThresholdBand * Xt;
  const double Xbelow = solids(y, b.lawStates[0], b.lawStates[1]);
  const double on = smooth_on(Xbelow, Xt - width, width), off = -2.0 * b.high;
  const bool wanted = rate && dy;
  if (wanted) *rate = 0.0;
  if (on == 0.0) return off;
  double slopeAbove = 0.0, slopeBelow = 0.0;
  const double difference =
      flux_of(solids(y, b.state, b.along), law, wanted ? &slopeAbove : nullptr) -
      flux_of(Xbelow, law, wanted ? &slopeBelow : nullptr);
  if (wanted) {
    const double dBelow = solids(dy, b.lawStates[0], b.lawStates[1]);
    *rate = on * (slopeAbove * solids(dy, b.state, b.along) - slopeBelow * dBelow);
    if (on < 1.0) *rate += smooth_on_slope(Xbelow, Xt - width, width) * dBelow * (difference - off);
  }
  return on * difference + (1.0 - on) * off;
}

}  // namespace

void layered_settler_bands(int32_t code, const double* Pp, int32_t firstState,
                           std::vector<StateBand>& bands) {
  const auto P = one_based(Pp);
  if (code == 710 && settles_nothing(P(9))) return;
  const LayerScheme& s = settler_scheme(code);
  const int32_t N = whole_number(P(3));
  const double Xt = P(10), band = kThresholdBand * Xt;
  if (!(band > 0.0) || N < 2 || N > kMaxLayers) return;
  // The limit comes in over the band below Xt of the lower layer's solids, a steep switch
  // of the flux from the layer above: a layer filling past it in a step that does not
  // sample it took the flux above it as if it were free (SEULEX ended a settler's solids
  // 1,100 of its tolerances off a tight run after its feed rose).
  for (int32_t i = 2; i <= N; ++i) {
    const int32_t first = firstState + s.stride * (i - 1) - 1;
    StateBand b{first + s.solids, Xt - band, Xt};
    if (s.solids2) {
      b.along = first + s.solids2;
      b.alongWeight = 1.0;
    }
    bands.push_back(b);
  }
  // A layer's velocity is its law held to vmax, a corner in its flux where the law meets
  // vmax on its rise and on its fall. Each corner is the edge of a band that lies on its
  // capped side, where the flux is smooth, so that an integration ends on it from either
  // side. Unnamed, it was stepped over by layers filling through it: an empty settler's
  // layers filling from its start passed both corners in the first quarter hour, and RADAU
  // at 1e-7, its error estimates leaping as steps crossed them, saved its lane's oxygen 21
  // of its tolerances off a tight run at a quarter of an hour (1.3 with them named).
  double caps[2];
  const int corners = velocity_cap_corners(P(5), P(6), P(7), P(8), caps);
  for (int32_t i = 1; i <= N; ++i)
    for (int k = 0; k < corners; ++k) {
      const int32_t first = firstState + s.stride * (i - 1) - 1;
      // Capped above the rise's corner and below the fall's; two corners close together
      // (vmax just below the law's peak) share the capped stretch between them.
      const double w = corners == 2 ? std::min(kCapCornerShare * caps[k], (caps[1] - caps[0]) / 3.0)
                                    : kCapCornerShare * caps[k];
      StateBand b{first + s.solids, k == 0 ? caps[k] : caps[k] - w, k == 0 ? caps[k] + w : caps[k]};
      b.corner = k == 0 ? -1 : 1;
      if (s.solids2) {
        b.along = first + s.solids2;
        b.alongWeight = 1.0;
      }
      bands.push_back(b);
    }
  // Past the threshold the flux from a layer is the lesser of what it sends and what the
  // layer below passes on, a corner where the two meet: the layers under the feed stack at
  // one concentration there, and cross it to and fro as their feed moves. A step over it
  // integrates the flux on one of the two laws, and the error tests of the implicit
  // methods, made of stages on one side, do not see it (RADAU5 left a balancing tank's
  // settler 15 of its tolerances off a tight run, RADAU 41). The band lies in the
  // difference of the two fluxes, from the corner at 0 up a fiftieth of the threshold flux
  // at vmax, so that an integration ends on the corner from either side. The layers of a
  // stack come to the corner slowly, their measure sliding down to it, and a narrower band
  // ended the integrations ever closer to it: at a thousandth a settler filling past the
  // threshold ended 2,500 of its tolerances off a tight run.
  const double width = kFluxCornerShare * Xt * P(8);
  if (!(width > 0.0)) return;
  for (int32_t i = 1; i < N; ++i) {
    const int32_t first = firstState + s.stride * (i - 1) - 1, next = first + s.stride;
    StateBand b{first + s.solids, 0.0, width};
    b.along = s.solids2 ? first + s.solids2 : 0;
    b.lawStates = {next + s.solids, s.solids2 ? next + s.solids2 : 0};
    b.lawConstants = {P(5), P(6), P(7), P(8), Xt};
    b.law = flux_difference;
    b.corner = -1;
    bands.push_back(b);
  }
}

namespace {

// The values the outlet routines of the own-model settlers write from one layer,
// as their tables give them (the temperature aside). Model 0 has no non-settleable
// solids: phi is 1.
void own_model_values(int32_t code, OneBased<double> out, In y, bool effluent, double BV,
                      double B) {
  const double phi = code != 701 && y(2) > 0.0 ? 1.0 + y(11) / y(2) : 1.0;
  const double Xb = y(6) + y(7) + y(8) + y(9);
  out(5) = y(1);
  out(11) = y(3);
  out(12) = y(4);
  out(15) = y(10);
  out(16) = effluent ? y(5) : 0.0;
  for (int c = 6; c <= 9; ++c) out(c + 15) = phi * y(c);
  if (code == 703 || code == 704) {
    out(7) = phi * y(12);
    out(9) = phi * (Xb + std::max(y(12) - B * Xb, 0.0) / BV);
  } else {
    out(7) = phi * B * Xb;
    out(9) = phi * Xb;
  }
  out(10) = phi * y(2) - out(9);
  if (code == 706) {
    const double h = y(8) + y(9);
    const double share = h > 0.0 ? y(8) / h : h;
    out(19) = phi * share * y(12);
    out(20) = phi * y(12) - out(19);
  }
}

// The layers of these settlers keep only the own models' determinands, and a
// settler transforms no matter: every other element of the feed passes on by its
// class (the descriptors), dissolved with the water and particulate with the solids
// the outlets carry. The values computed from the biomass (particulate BOD and
// volatile solids) add the part of the feed's value that its own biomass does not
// account for. That part rides with the solids the tables leave outside the volatile
// solids (the layer's solids less its biomass), in the proportion of the outlet's
// such solids to the feed's: a layer whose biomass share differs from the present
// feed's (a layer still holding what it started with or took in earlier) then still
// writes its volatile solids within its solids, and no negative non-volatile solids.
// At steady state both shares are the feed's, so the proportion is that of the
// solids. For a feed of the own models that part is 0 and the values are the tables'
// own. So an upstream unit on another model loses and gains nothing at steady state.
void carry_untransformed(OneBased<double> out, double solidsOut, In in, const double* feedRef) {
  const double Xin = in(VELDA_SR_VOL_S) + in(VELDA_SR_NON_VOL_S);
  const auto ref = one_based(feedRef);
  // The solids outside the tables' volatile solids, in the outlet and in the feed. A
  // feed whose own biomass leaves it none (its record inconsistent) keeps the
  // proportion of the solids.
  const double otherIn = Xin - ref(VELDA_SR_VOL_S);
  const double rest = otherIn > 0.0 ? std::max(0.0, solidsOut - out(VELDA_SR_VOL_S)) / otherIn
                      : Xin > 0.0   ? solidsOut / Xin
                                    : 0.0;
  out(VELDA_SR_PH) = in(VELDA_SR_PH);
  for (int k : {VELDA_SR_PART_BOD, VELDA_SR_VOL_S})
    out(k) = std::max(0.0, out(k) + rest * (in(k)-ref(k)));
  out(VELDA_SR_NON_VOL_S) = solidsOut - out(VELDA_SR_VOL_S);
}

// The phosphorus settler's polyphosphate is its layers' (value 12), split between the
// viable and the non-viable phosphorus removers by the layer's viable share of the
// heterotrophs. A feed that splits its polyphosphate otherwise keeps its own split of
// it: the feed's difference from the tables' split, which adds to nothing over the two,
// is carried as the class rule carries a particulate, the feed's load in proportion to
// the solids load each outlet takes (not as the outlet's solids to the feed's, which
// holds at steady state only). Run after the outlets are filled, as it reads them all.
void carry_polyphosphate_split(double* S, ProcessRecord PR, In in, const double* feedRef) {
  const auto ref = one_based(feedRef);
  double* outlets[3] = {};
  double solidsLoad = 0.0;
  for (int j = 1; j <= 3; ++j) {
    if (PR.outlet(j) <= 0) continue;
    double* o = S + int64_t{kStreamLength} * (PR.outlet(j) - 1);
    if (!(o[kFlow - 1] > 0.0)) continue;
    outlets[j - 1] = o;
    solidsLoad += o[kFlow - 1] * std::max(0.0, o[VELDA_SR_VOL_S - 1] + o[VELDA_SR_NON_VOL_S - 1]);
  }
  // No outlet takes solids, so none takes polyphosphate from the layers either.
  if (!(solidsLoad > 0.0)) return;
  for (double* o : outlets) {
    if (!o) continue;
    const double X = std::max(0.0, o[VELDA_SR_VOL_S - 1] + o[VELDA_SR_NON_VOL_S - 1]);
    const double factor = in(kFlow)*X / solidsLoad;
    for (int k : {VELDA_SR_POLYP_IN_VP_REM, VELDA_SR_POLYP_IN_NVP_REM})
      o[k - 1] = std::max(0.0, o[k - 1] + factor * (in(k)-ref(k)));
  }
}

// The tables' values of the feed itself, taken as a layer of the settler.
void feed_reference(int32_t code, In in, double f, double BV, double B, double* ref) {
  double feed[kMaxLayerValues] = {};
  feed_of(code, in, f, feed);
  own_model_values(code, OneBased<double>(ref), In(feed), true, BV, B);
}

}  // namespace

void layered_settler_outputs(int32_t code, double t, double* S, ProcessRecord PR, const double* Pp,
                             const double* Up, const double* Y, double BV, double B, double MLSS) {
  const auto P = one_based(Pp);
  const LayerScheme& s = settler_scheme(code);
  const int32_t N = whole_number(P(3)), method = whole_number(P(11));
  const double I = Y[int64_t{s.stride} * N];
  // The PI settlers of this family count their cycles from time 0, the others from
  // the start of the operation row in force.
  const bool pi = controller_of(code) == Wastage::PI;
  settler_flows(t, S, PR, Up, method, controller_of(code), MLSS, I, P(14), P(15),
                pi ? 0.0 : one_based(Up)(6));
  const In in = record_of(S, PR.inlet(1));
  const double Tin = in(kTemperature);
  const bool own = code == 702 || code == 703 || code == 706;
  double ref[kStreamLength] = {};
  if (own) feed_reference(code, in, layers_non_settleable(P(9)), BV, B, ref);

  fill_settler_outlets(S, PR, s, N, Y, [&](OneBased<double> out, In y, bool effluent) {
    const double phi = y(2) > 0.0 ? 1.0 + y(11) / y(2) : 1.0;
    out(kTemperature) = Tin;
    if (code != 705) {
      own_model_values(code, out, y, effluent, BV, B);
      if (own) carry_untransformed(out, phi * y(2), in, ref);
      return;
    }
    out(5) = y(1);
    out(11) = y(3);
    out(12) = y(4);
    out(15) = y(10);
    out(16) = effluent ? y(5) : 0.0;
    for (int c = 6; c <= 9; ++c) out(c + 15) = phi * y(c);
    out(4) = y(22);
    out(9) = phi * y(12);
    out(7) = phi * y(15);
    out(13) = y(17);
    out(14) = phi * y(16);
    for (int c = 18; c <= 21; ++c) out(c - 1) = phi * y(c);
    out(25) = phi * y(13);
    out(26) = phi * y(14);
    out(10) = phi * y(2) - out(9);
  });
  if (code == 706) carry_polyphosphate_split(S, PR, in, ref);
}

void SSED0(const double* S, ProcessRecord PR, const double* Pp, const double* Up, const double* Yp,
           double* DYp, double MLSS) {
  static constexpr double kSettlingConstant[3] = {0.0004, 0.0005, 0.0006};
  const auto P = one_based(Pp);
  const auto U = one_based(Up);
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const LayerScheme& s = kFourLayer;
  const auto y = [&](int i, int j) { return Y(kFourLayerValues * (i - 1) + j); };
  const auto dy = [&](int i, int j) -> double& { return DY(kFourLayerValues * (i - 1) + j); };

  const In in = record_of(S, PR.inlet(1));
  const double Qin = in(kFlow), Qe = record_of(S, PR.outlet(1))(kFlow), Qu = Qin - Qe;
  const double A = P(1);
  const double b = kSettlingConstant[whole_number(P(3)) - 1];
  const double CF = b * 12500.0 / A;
  const int32_t method = whole_number(P(4));

  DY(kFourLayerStates) = 0.0;
  if (method > 0) WASTE1(U(5), method, DY(kFourLayerStates), Y(kFourLayerStates), U(3), U(2), MLSS);

  double VS[kFourLayers] = {};
  for (int i = 1; i < kFourLayers; ++i)
    VS[i - 1] = 10.0 * std::exp(std::clamp(-b * y(i, 2), -30.0, 0.0));

  double feed[kFourLayerValues];
  feed_of(701, in, 0.0, feed);
  for (int i = 1; i <= kFourLayers; ++i) {
    for (int j = 1; j <= kFourLayerValues; ++j) {
      if (s.settles[j]) {
        double d = -y(i, j) * A * VS[i - 1];
        if (i > 1) d += y(i - 1, j) * A * VS[i - 2];
        if (i == 1) d += (CF * y(2, j) - y(1, j)) * Qe;
        else if (i == 2) d -= (Qu + CF * Qe) * y(2, j);
        else d += (y(i - 1, j) - y(i, j)) * Qu;
        dy(i, j) = d;
      } else if (i == 1) {
        dy(i, j) = (y(2, j) - y(1, j)) * Qe;
      } else if (i == 2) {
        dy(i, j) = -y(2, j) * Qin;
      } else if (j != s.oxygen) {
        dy(i, j) = (y(i - 1, j) - y(i, j)) * Qu;
      }
    }
  }
  for (int j = 1; j <= kFourLayerValues; ++j) dy(2, j) += feed[j - 1] * Qin;
  scale_layers(s, kFourLayers, kFourLayers / P(2), DYp);
}

void SSED0S(double t, double* S, ProcessRecord PR, const double* Pp, const double* Up,
            const double* Y, double MLSS, double B) {
  const auto P = one_based(Pp);
  // Every settler takes its effluent as the feed less the return and the waste flows
  // as they stand after the wastage step, so that the diverting mode balances too.
  settler_flows(t, S, PR, Up, whole_number(P(4)), Wastage::Fixed, MLSS, Y[kFourLayerStates - 1],
                0.0, 0.0, one_based(Up)(6));
  const In in = record_of(S, PR.inlet(1));
  double ref[kStreamLength] = {};
  feed_reference(701, in, 0.0, 0.0, B, ref);
  fill_settler_outlets(S, PR, kFourLayer, kFourLayers, Y,
                       [&](OneBased<double> out, In y, bool effluent) {
                         out(kTemperature) = in(kTemperature);
                         own_model_values(701, out, y, effluent, 0.0, B);
                         carry_untransformed(out, y(2), in, ref);
                       });
}

}  // namespace velda::engine
