#include "models/aox/aox_settler.h"

#include "models/asm/wastage_control.h"
#include "models/asm/whole_number.h"
#include "models/settlers/generic_settler3.h"
#include "models/settlers/layer_scheme.h"
#include "models/settlers/particulate_flags.h"

namespace velda::engine {
namespace {

constexpr int kCarried = 57;  // stream components 1 to 57
constexpr int kNonSettleable = 58, kLayerTemperature = 59;
constexpr int kVolS = 6, kNonVolS = 7, kOxygen = 13;

const LayerScheme& scheme() {
  static const LayerScheme s = [] {
    LayerScheme l{
        .stride = kAoxSettlerLayerValues, .solids = kVolS, .solids2 = kNonVolS, .oxygen = kOxygen};
    for (int c = 1; c <= kStandardDeterminands; ++c) l.settles[c] = TYPE(c);
    return l;
  }();
  return s;
}

OneBased<const double> record_of(const double* S, int32_t stream) {
  return OneBased<const double>(S + int64_t{kStreamLength} * (stream - 1));
}

}  // namespace

void AOX_SSEDG3(const double* S, ProcessRecord PR, const double* Pp, const double* Up,
                const double* Y, double* DYp, double MLSS) {
  const auto P = one_based(Pp);
  const auto U = one_based(Up);
  const auto DY = one_based(DYp);
  const LayerScheme& s = scheme();
  const int32_t N = whole_number(P(3)), F = whole_number(P(4)), method = whole_number(P(11));
  const int64_t integral = int64_t{s.stride} * N + 1;

  DY(integral) = 0.0;
  if (method > 0)
    WASTE2(U(5), method, Y[integral - 1], DY(integral), U(3), U(2), MLSS, P(14), P(15));

  const auto in = record_of(S, PR.inlet(1));
  const double Qin = in(kFlow), Qe = record_of(S, PR.outlet(1))(kFlow);
  // Where nothing settles (settles_nothing) the layers hold every particulate in its own
  // value, which the outlets wrote as none where the non-settleable solids held it all.
  const double fns = layers_non_settleable(P(9));
  double feed[kAoxSettlerLayerValues];
  const auto C = one_based(feed);
  for (int c = 1; c <= kCarried; ++c) {
    const double value = in(component_element(c));
    C(c) = c <= kStandardDeterminands && TYPE(c) ? (1.0 - fns) * value : value;
  }
  C(kNonSettleable) = fns * (in(component_element(kVolS)) + in(component_element(kNonVolS)));
  C(kLayerTemperature) = in(kTemperature);

  layer_transport(s, N, F, Qin, Qe, feed, Y, DYp);
  if (!settles_nothing(P(9))) layer_settling(s, N, Pp, Y, DYp);
  scale_layers(s, N, N / P(2), DYp);
}

void AOX_SSEDG3S(double t, double* S, ProcessRecord PR, const double* Pp, const double* Up,
                 const double* Y, double MLSS) {
  const auto P = one_based(Pp);
  const LayerScheme& s = scheme();
  const int32_t N = whole_number(P(3)), method = whole_number(P(11));
  const int64_t integral = int64_t{s.stride} * N + 1;
  settler_flows(t, S, PR, Up, method, Wastage::PI, MLSS, Y[integral - 1], P(14), P(15),
                one_based(Up)(6));
  const double pH = record_of(S, PR.inlet(1))(kPH);
  fill_settler_outlets(S, PR, s, N, Y, [&](OneBased<double> out, OneBased<const double> y, bool) {
    out(kTemperature) = y(kLayerTemperature);
    out(kPH) = pH;
    // The non-settleable solids leave as more particulate matter of the layer's make-up.
    const double X = y(kVolS) + y(kNonVolS);
    const double f = X > 1e-10 ? 1.0 + y(kNonSettleable) / X : 0.0;
    for (int c = 1; c <= kCarried; ++c)
      out(component_element(c)) = c <= kStandardDeterminands && TYPE(c) ? f * y(c) : y(c);
  });
}

}  // namespace velda::engine
