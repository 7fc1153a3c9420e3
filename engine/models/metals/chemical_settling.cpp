#include "models/metals/chemical_settling.h"

#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/hydraulic/stream_records.h"
#include "models/metals/chemical_dosing.h"
#include "models/metals/floc_blanket.h"
#include "models/settlers/particulate_flags.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

constexpr int kStandard = 44, kIndustrial = 64;
constexpr int kVolS = 9, kNonVolS = 10;

// The unit's layout for d determinands: the non-settleable pair and the first layer.
constexpr int non_settleable(int d) { return d + 4; }
constexpr int first_layer(int d) { return d + 6; }
constexpr int state_count(int d, int N) { return d + 5 + 2 * N; }

FlocBlanketSettings clarifier_settings(OneBased<const double> P, OneBased<const double> O) {
  FlocBlanketSettings s;
  s.depth = P(6), s.area = P(7), s.takeOff = P(8);
  s.method = static_cast<int>(std::trunc(O(19)));
  s.frequency = static_cast<int>(std::trunc(O(20)));
  s.duration = O(21), s.rate = O(23);
  s.layers = static_cast<int>(std::trunc(O(25)));
  s.settleable = 1.0 - O(18);
  s.freeVelocity = O(27), s.threshold = O(28);
  s.flocculation = O(30), s.shape = O(31), s.exponent = O(32);
  s.flocDensity = O(33), s.wetToDry = O(34);
  return s;
}

void chem(int d, double t, const double* S, ProcessRecord PR, const double* p, const double* o,
          const double* y, double* dy, double* out, double ePrev) {
  const OneBased<const double> P(p), O(o);
  CoagulationSettings c;
  c.coagulant = static_cast<int>(std::trunc(P(1)));
  c.polySwitch = static_cast<int>(std::trunc(P(2)));
  c.adjuster = static_cast<int>(std::trunc(P(3)));
  c.control = static_cast<int>(std::trunc(P(4)));
  c.method = static_cast<int>(std::trunc(P(5)));
  c.polyDose = c.polySwitch == 1 ? O(3) : 0.0;
  if (c.control == 1) {
    c.setPoint = O(4);
    if (c.adjuster == 0) c.control = 0;  // nothing to dose: the controller rests
  } else {
    c.fixedDose = c.adjuster != 0 ? O(4) : 0.0;
  }
  c.deadBand = O(6), c.gain = O(7), c.integralTime = O(8), c.maxDose = O(5);
  c.measuredPH = stream_record(S, PR.outlet(1))(kPH);
  c.coagulantDose = O(2);
  c.sorption = {.alpha = O(16),
                .beta = O(17),
                .A1 = O(10),
                .A2 = O(11),
                .B1 = O(12),
                .B2 = O(13),
                .C1 = O(14),
                .C2 = O(15)};

  // The controller acts on the error committed at the last stop; what the dosing step
  // would store from this trial state is dropped.
  double dosed[kStreamLength] = {};
  const CoagulationResult r = COAG(stream_record(S, PR.inlet(1)).data(), dosed, y, dy, c, ePrev);
  for (int k = 0; k < kChemOutputs; ++k) out[k] = r.rates[k];

  FlocBlanketSettings s = clarifier_settings(P, O);
  s.flocDiameter = r.flocDiameter;
  if (d == kStandard) FBC(t, dosed, y + 1, dy + 1, s);
  else IND_FBC(t, dosed, y + 1, dy + 1, s);
}

void clear(OneBased<double> stream) {
  for (int e = 1; e <= kStreamLength; ++e) stream(e) = 0.0;
}

// A stream drawn at `flow` from layer `layer`: the mixed liquid, with its particulates
// scaled to the solids of that layer. The ratio is over the liquid's whole solids, its
// settleable and non-settleable parts alike, so every particulate leaves in the proportion
// the solids leave in; what the unit does not carry passes on from the feed.
void draw(int d, OneBased<double> to, OneBased<const double> in, double flow, int layer,
          OneBased<const double> Y) {
  const int ns = non_settleable(d);
  const double NS = Y(ns) + Y(ns + 1), total = Y(kVolS) + Y(kNonVolS) + NS;
  const int L = first_layer(d) + 2 * (layer - 1);
  const double f = total > 0.0 ? (Y(L) + Y(L + 1) + NS) / total : 0.0;
  to(kFlow) = flow;
  to(kTemperature) = Y(2);
  to(kPH) = Y(3);
  for (int k = 4; k <= kStandard + 3; ++k) to(k) = TYPE(k - 3) ? Y(k) * f : Y(k);
  to(kVolS) = (Y(kVolS) + Y(ns)) * f;
  to(kNonVolS) = (Y(kNonVolS) + Y(ns + 1)) * f;
  for (int k = kStandard + 4; k <= d + 3; ++k) to(k) = Y(k);  // Ind1 .. Ind20 are dissolved
  for (int e = d + 4; e <= kStreamLength; ++e) to(e) = in(e);
}

void chems(int d, double t, double* S, ProcessRecord PR, const double* p, const double* o,
           const double* y) {
  const OneBased<const double> P(p), O(o), Y(y);
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto outlet = stream_record(S, PR.outlet(1));
  auto sludge = stream_record(S, PR.outlet(2));
  const double Q = in(kFlow);
  if (!(Q > 0.0)) {
    clear(outlet);
    clear(sludge);
    return;
  }
  // The sludge is drawn by the clarifier's own rule and from its own take-off layer.
  const FlocBlanketSettings s = clarifier_settings(P, O);
  const double Qs = sludge_draw(t, Q, Y.at(first_layer(d)), s);
  if (Qs > 0.0) draw(d, sludge, in, Qs, take_off_layer(s.takeOff, s.depth, s.layers), Y);
  else clear(sludge);
  if (Q - Qs > 0.0) draw(d, outlet, in, Q - Qs, s.layers, Y);
  else clear(outlet);
}

bool fits(int d, const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!checks::stream_present(fb, pr.inlet(1)) || !checks::stream_present(fb, pr.outlet(1)) ||
      !checks::stream_present(fb, pr.outlet(2)) ||
      !checks::parameters_fit(fb, pr, kChemParameters) ||
      !checks::operations_fit(fb, pr, kChemOperations) ||
      !checks::outputs_fit(fb, pr, kChemOutputs))
    return false;
  const OneBased<const double> P(parameter_slice(fb, pr)), O(operation_slice(fb, pr));
  const int64_t N = checks::whole_count(O(25), kChemMaxLayers);
  if (N < 1 || !checks::states_fit(fb, pr, state_count(d, static_cast<int>(N)))) return false;
  if (!checks::whole_in(P(1), 8, 12) || !checks::whole_in(P(3), 0, 7)) return false;
  const double depth = P(6), area = P(7), takeOff = P(8), flocDensity = O(33);
  // Everything divides by the sizes and the floc density.
  if (!(std::isfinite(depth) && depth > 0.0) || !(std::isfinite(area) && area > 0.0) ||
      !(std::isfinite(flocDensity) && flocDensity > 0.0))
    return false;
  // The take-off must be a layer of the tank, or the sludge would leave from none.
  if (!(std::isfinite(takeOff) && takeOff >= 0.0) ||
      take_off_layer(takeOff, depth, static_cast<int>(N)) > N)
    return false;
  // Timed desludging divides the day by its frequency.
  if (std::trunc(O(19)) == 3.0 && !(std::trunc(O(20)) >= 1.0)) return false;
  return true;
}

}  // namespace

void CHEM(double t, const double* S, ProcessRecord PR, const double* P, const double* O,
          const double* Y, double* DY, double* OUT, double ePrev) {
  chem(kStandard, t, S, PR, P, O, Y, DY, OUT, ePrev);
}
void IND_CHEM(double t, const double* S, ProcessRecord PR, const double* P, const double* O,
              const double* Y, double* DY, double* OUT, double ePrev) {
  chem(kIndustrial, t, S, PR, P, O, Y, DY, OUT, ePrev);
}
void CHEMS(double t, double* S, ProcessRecord PR, const double* P, const double* O,
           const double* Y) {
  chems(kStandard, t, S, PR, P, O, Y);
}
void IND_CHEMS(double t, double* S, ProcessRecord PR, const double* P, const double* O,
               const double* Y) {
  chems(kIndustrial, t, S, PR, P, O, Y);
}

double chem_control_error(const double* p, const double* o, const double* y) {
  const OneBased<const double> P(p), O(o), Y(y);
  const int adjuster = static_cast<int>(std::trunc(P(3)));
  if (std::trunc(P(4)) != 1.0 || std::trunc(P(5)) != 1.0 || adjuster == 0) return 0.0;
  return ph_control_error(adjuster, Y(3), O(4), O(6));
}

bool chem_fits(const FlowsheetBlock& fb, ProcessRecord pr) { return fits(kStandard, fb, pr); }
bool ind_chem_fits(const FlowsheetBlock& fb, ProcessRecord pr) { return fits(kIndustrial, fb, pr); }

}  // namespace velda::engine
