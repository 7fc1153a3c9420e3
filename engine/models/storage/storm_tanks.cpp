#include "models/storage/storm_tanks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "models/hydraulic/stream_records.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using hydraulic::copy_record;
using hydraulic::stream_record;

// A tank that holds no more than one second of its inflow is not treated as mixed.
constexpr double kSecondsPerHour = 3600.0;
constexpr double kGramsPerKilogram = 1000.0;
// The time (h) over which a running pump slows to the inflow as it empties the tank.
constexpr double kLastDrawHours = 0.01;
// The share of the pump's last draw (its rate over kLastDrawHours) below which a tank
// that the pump draws down counts as emptied.
constexpr double kEmptiedShareOfLastDraw = 1e-9;
// The share of Vmax over which a filling tank's settling comes in above its mixed share.
constexpr double kSettlingOnsetShare = 0.01;

// The solids classes: parameter positions of the settleable fraction, settling velocity
// and first-order removal rate.
struct SolidsClass {
  int fraction, velocity, rate;
};
constexpr SolidsClass kBOD{3, 6, 9}, kVS{4, 7, 10}, kNVS{5, 8, 11}, kOrgN{16, 17, 18};

enum Position {
  kControlStream = 1,
  kScouring = 2,
  kMixedFill = 12,
  kDrawLevel = 13,
  kVmax = 14,
  kArea = 15
};
enum Operation { kControlFlow = 1, kPumpRate = 2 };

// A determinand carried as one concentration following the inflow element.
struct Soluble {
  int state, element;
};
// A settled determinand: settleable and non-settleable parts in suspension (g/m3) and a
// sludge mass (kg).
struct Settled {
  int element;
  SolidsClass cls;
  int settleable, suspended, sludge;
};

struct Layout {
  int volume, temperature, age;
  std::span<const Soluble> solubles;
  std::span<const Settled> settled;
  bool clearsBiomass;       // model 1 writes 0 into elements 21 to 24
  bool temperatureWithAge;  // model 3 sets dT/dt with the age, under the age's test
  int industrial = 0;       // model 4: first state of Ind1 to Ind20, stored mixed
};

constexpr std::array<Soluble, 5> kSolubles1{{{1, 5}, {4, 11}, {5, 12}, {6, 16}, {11, 15}}};
constexpr std::array<Settled, 3> kSettled1{
    {{7, kBOD, 2, 3, 13}, {10, kNVS, 7, 8, 14}, {9, kVS, 9, 10, 15}}};
constexpr std::array<Soluble, 8> kSolubles2{
    {{1, 5}, {2, 6}, {7, 11}, {8, 12}, {9, 16}, {14, 15}, {15, 4}, {16, 13}}};
constexpr std::array<Settled, 5> kSettled2{{{7, kBOD, 3, 4, 20},
                                            {8, kBOD, 5, 6, 21},
                                            {10, kNVS, 10, 11, 22},
                                            {9, kVS, 12, 13, 23},
                                            {14, kOrgN, 17, 18, 24}}};

// Model 3: states 4 to 47 follow elements 4 to 47; the 28 particulates (in ascending
// element order) keep their non-settleable part and sludge mass after them.
constexpr std::array<int, 28> kParticulates3{7,  8,  9,  10, 14, 17, 18, 19, 20, 21,
                                             22, 23, 24, 25, 26, 27, 28, 33, 34, 35,
                                             36, 37, 38, 39, 40, 43, 44, 45};
constexpr SolidsClass class_of3(int element) {
  switch (element) {
  case 7:
  case 8: return kBOD;
  case 10: return kNVS;
  case 14:
  case 43:
  case 44:
  case 45: return kOrgN;
  default: return kVS;
  }
}
constexpr bool particulate3(int element) {
  for (int e : kParticulates3)
    if (e == element) return true;
  return false;
}
constexpr std::array<Settled, 28> settled3() {
  std::array<Settled, 28> a{};
  for (int k = 1; k <= 28; ++k) {
    const int e = kParticulates3[k - 1];
    a[k - 1] = {e, class_of3(e), e, 46 + 2 * k, 47 + 2 * k};
  }
  return a;
}
constexpr std::array<Soluble, 16> solubles3() {
  std::array<Soluble, 16> a{};
  int n = 0;
  for (int e = 4; e <= 47; ++e)
    if (!particulate3(e)) a[n++] = {e, e};
  return a;
}
constexpr std::array<Settled, 28> kSettled3 = settled3();
constexpr std::array<Soluble, 16> kSolubles3 = solubles3();

// Model 4: the states of model 3, its classes by fraction, standing and filling rate.
constexpr SolidsClass kClassA4{3, 6, 8}, kDefault4{4, 6, 9}, kClassB4{5, 7, 10},
    kClassC4{16, 17, 11};
constexpr SolidsClass class_of4(int element) {
  switch (element) {
  case 7:
  case 8: return kClassA4;
  case 10: return kClassB4;
  case 14:
  case 43:
  case 44:
  case 45: return kClassC4;
  default: return kDefault4;
  }
}
constexpr std::array<Settled, 28> settled4() {
  std::array<Settled, 28> a = settled3();
  for (Settled& d : a) d.cls = class_of4(d.element);
  return a;
}
constexpr std::array<Settled, 28> kSettled4 = settled4();
constexpr int kIndustrialStates = 20, kFirstIndustrialElement = 48;

constexpr Layout kLayout1{12, 16, 17, kSolubles1, kSettled1, true, false};
constexpr Layout kLayout2{19, 25, 26, kSolubles2, kSettled2, false, false};
constexpr Layout kLayout3{1, 3, 2, kSolubles3, kSettled3, false, true};
constexpr Layout kLayout4{1, 3, 2, kSolubles3, kSettled4, false, true, 104};

const Layout& layout_of(int model) {
  return model == 1 ? kLayout1 : model == 2 ? kLayout2 : model == 3 ? kLayout3 : kLayout4;
}

// Whether a sludge mass is taken up or drawn: model 3 of the storm tank moves only
// positive masses; the blind model 3 moves every mass, whatever its sign.
bool moves(int model, bool blind, double M, bool takeUp) {
  if (model >= 3 && blind) return true;
  if (takeUp && model < 3) return true;
  return M > 0.0;
}

struct Flows {
  double Qin, Qr, Qo;
};

Flows find_flows(const double* S, ProcessRecord PR, OneBased<const double> P,
                 OneBased<const double> O, double V) {
  const double Qin = stream_record(S, PR.inlet(1))(kFlow);
  double Qo = V >= P(kVmax) ? Qin : 0.0;
  // Control stream 0 (allowed for model 4 only) is none: the tank never returns.
  const auto control = static_cast<int32_t>(std::trunc(P(kControlStream)));
  const bool controlled = control >= 1;
  const double Qc = controlled ? stream_record(S, control)(kFlow) : 0.0;
  // A running pump draws no more than the tank holds: below the last few minutes of
  // its draw it slows to what comes in, so an empty tank passes its inflow straight
  // to the return. Stopping the pump at V = 0 instead would start and stop it at
  // every evaluation as the tank fills by a drop and is emptied again, and every
  // unit below would see its flow jump with it, until no step is small enough.
  const bool pumping = controlled && O(kControlFlow) > Qc;
  const double Qr =
      pumping ? std::clamp(Qin + V / kLastDrawHours, 0.0, std::max(0.0, O(kPumpRate))) : 0.0;
  Qo = std::max(0.0, Qo - Qr);
  return {Qin, Qr, Qo};
}

// The volume over which a tank drawn below its last draw spreads the sludge it still
// holds: the return takes it up as from a tank of at least that volume, so that the
// sludge leaves with the last of the water at the pace of the volume's own draw
// instead of at a rate, and in a concentration, that grow without bound as the tank
// runs dry.
double uptake_volume(OneBased<const double> O, double V) {
  return std::max(V, std::max(0.0, O(kPumpRate)) * kLastDrawHours);
}

// The share of its sludge that a running pump takes up: none above the draw level, all
// of it a hundredth of Vmax below, in between in proportion, so that a tank drawn down
// past the level at the start of a step (as a pump that reaches it at a step's end
// leaves it) does not meet a take-up that switches between the integrator's trial states.
double uptake_share(OneBased<const double> P, double V) {
  const double Vmax = P(kVmax);
  return std::clamp((P(kDrawLevel) * Vmax - V) / (kSettlingOnsetShare * Vmax), 0.0, 1.0);
}

// A flowing outlet starts from its inflow's record: what the tank's model does not
// carry (the pH, and the determinands outside its states) passes straight through
// with the water, so that none of it is lost; an outlet without flow is cleared.
template <class Inflow>
bool start_from_inflow(OneBased<double> out, Inflow in, double Q, const Layout& L,
                       bool asItCame = false) {
  ZERO1(out.data());
  if (!(Q > 0.0)) return false;
  out(kFlow) = Q;
  out(kTemperature) = in(kTemperature);
  out(kPH) = in(kPH);
  for (int e = kFirstComponent; e <= kStreamLength; ++e) out(e) = in(e);
  for (int e = hydraulic::kFirstDigestionElement; e <= hydraulic::kLastDigestionElement; ++e)
    out(e) = 0.0;  // as hydraulic::pass_unheld says
  if (L.clearsBiomass && !asItCame)
    for (int e = 21; e <= 24; ++e) out(e) = 0.0;
  return true;
}

// The outlet of a tank that holds less than a second of its inflow, which is not
// mixed: the inflow passes straight through with its own composition, and the
// return carries the sludge taken up (kg) over the volume that takes it up, as the
// rates draw it.
template <class Inflow>
void pass_inflow(OneBased<double> out, Inflow in, double Q, const Layout& L, double Vu,
                 const double* takenUp) {
  if (!start_from_inflow(out, in, Q, L)) return;
  if (takenUp == nullptr || !(0.001 * Vu > 0.0)) return;
  for (size_t j = 0; j < L.settled.size(); ++j)
    out(L.settled[j].element) += takenUp[j] / (0.001 * Vu);
}

// The tank contents into a flowing outlet, over what passes straight through; the
// taken-up sludge (kg) over 0.001 Vu joins the settled determinands of the return only.
template <class Inflow>
void write_contents(OneBased<double> out, Inflow in, double Q, const Layout& L,
                    OneBased<const double> Y, double Vu, const double* takenUp) {
  if (!start_from_inflow(out, in, Q, L)) return;
  out(kTemperature) = Y(L.temperature);
  for (const Soluble& c : L.solubles) out(c.element) = Y(c.state);
  const double Vk = 0.001 * Vu;
  for (size_t j = 0; j < L.settled.size(); ++j) {
    const Settled& d = L.settled[j];
    out(d.element) = Y(d.settleable) + Y(d.suspended) + (takenUp ? takenUp[j] / Vk : 0.0);
  }
  if (L.industrial > 0)
    for (int j = 0; j < kIndustrialStates; ++j)
      out(kFirstIndustrialElement + j) = Y(L.industrial + j);
}

}  // namespace

void storm_tank_outputs(int model, bool blind, double* S, ProcessRecord PR, const double* p,
                        const double* o, const double* y) {
  const Layout& L = layout_of(model);
  const auto P = one_based(p), O = one_based(o), Y = one_based(y);
  const double V = Y(L.volume);
  const Flows f = find_flows(S, PR, P, O, V);
  auto ret = stream_record(S, PR.outlet(1));
  auto over = stream_record(S, PR.outlet(2));
  ret(kFlow) = f.Qr;
  over(kFlow) = f.Qo;
  // The sludge the return takes up below the draw level; a mass that the integration
  // has left a rounding below 0 is none.
  std::array<double, 28> M{};
  if (const double u = uptake_share(P, V); f.Qr > 0.0 && u > 0.0) {
    for (size_t j = 0; j < L.settled.size(); ++j) {
      const double m = Y(L.settled[j].sludge);
      M[j] = moves(model, blind, m, true) ? u * std::max(0.0, m) : 0.0;
    }
  }
  const double Vu = uptake_volume(O, V);
  const auto in = stream_record(S, PR.inlet(1));
  // As the rates treat it: a tank that holds no more than a second of its inflow is not mixed.
  const bool mixed = 0.001 * V > 0.0 && f.Qin <= kSecondsPerHour * V;
  if (!blind || model != 3) {
    // The blind tanks of models 1 and 2 spill the inflow itself.
    if (blind && mixed) start_from_inflow(over, in, f.Qo, L, true);
    if (mixed) {
      write_contents(ret, in, f.Qr, L, Y, Vu, M.data());
      if (!blind) write_contents(over, in, f.Qo, L, Y, Vu, nullptr);
    } else {
      pass_inflow(ret, in, f.Qr, L, Vu, M.data());
      pass_inflow(over, in, f.Qo, L, Vu, nullptr);
    }
    return;
  }
  // The blind model 3 spills the inflow itself whatever the tank holds.
  start_from_inflow(over, in, f.Qo, L, true);
  if (mixed && f.Qr > 0.0) write_contents(ret, in, f.Qr, L, Y, Vu, M.data());
  else pass_inflow(ret, in, f.Qr, L, Vu, M.data());
}

void storm_tank_rates(int model, bool blind, const double* S, ProcessRecord PR, const double* p,
                      const double* o, const double* y, double* dy) {
  const Layout& L = layout_of(model);
  const auto P = one_based(p), O = one_based(o), Y = one_based(y);
  const auto DY = one_based(dy);
  const auto in = stream_record(S, PR.inlet(1));
  const double Qr = stream_record(S, PR.outlet(1))(kFlow);
  const double Qo = stream_record(S, PR.outlet(2))(kFlow);
  // The flow that enters the tank: all of the inflow, or for a blind tank what is not spilled.
  const double Qin = blind ? in(kFlow)-Qo : in(kFlow);
  const double V = Y(L.volume);
  const double Vmax = P(kVmax);
  DY(L.volume) = blind ? Qin - Qr : Qin - Qr - Qo;
  // The return takes up what its outlet carries of the sludge, whatever the tank still
  // holds of water: a tank its pump has drawn to (or, by the integration, a rounding
  // below) 0 passes its last sludge on, and none is made or kept.
  const double taken = uptake_share(P, V);
  const double Vu = uptake_volume(O, V);
  std::array<double, 28> s{}, d{};
  for (size_t j = 0; j < L.settled.size(); ++j) {
    const double M = Y(L.settled[j].sludge);
    if (Vu > 0.0 && moves(model, blind, M, false)) d[j] = -Qr * taken * std::max(0.0, M) / Vu;
  }
  // Not mixed: the inflow passes through, and only the sludge moves.
  if (V <= 0.0 || Qin >= kSecondsPerHour * V) {
    for (size_t j = 0; j < L.settled.size(); ++j) DY(L.settled[j].sludge) = d[j];
    if (V <= 0.0) return;
  }
  if (Qin <= kSecondsPerHour * V) {
    DY(L.age) = 1.0 - Y(L.age) * Qin / V;
    if (L.temperatureWithAge) DY(L.temperature) = Qin * (in(kTemperature)-Y(L.temperature)) / V;
  }
  if (Qin >= kSecondsPerHour * V) return;
  const double f = Qin > 0.0 ? 1.0 - P(kScouring) : 1.0;
  const bool filling = Qin > 0.0 && V < Vmax;
  // A filling tank mixes its contents until it reaches its mixed share of Vmax and then
  // starts to settle; the settling comes in over the next hundredth of Vmax, so that
  // an integrator that starts at that level (a storm that reaches it at the end of a
  // step) does not meet a rate that jumps between its trial states.
  const double settling_share =
      std::clamp((V - P(kMixedFill) * Vmax) / (kSettlingOnsetShare * Vmax), 0.0, 1.0);
  for (size_t j = 0; j < L.settled.size(); ++j) {
    const double cs = Y(L.settled[j].settleable);
    if (!(cs > 0.0)) continue;
    if (filling) s[j] = settling_share * P(L.settled[j].cls.rate) * cs * V;
    else s[j] = Qr <= 0.0 ? P(L.settled[j].cls.velocity) * P(kArea) * cs * f : 0.0;
  }
  const double D = Qin / V;
  for (const Soluble& c : L.solubles) DY(c.state) = D * (in(c.element) - Y(c.state));
  for (size_t j = 0; j < L.settled.size(); ++j) {
    const Settled& c = L.settled[j];
    const double FR = P(c.cls.fraction);
    const double cin = in(c.element);
    DY(c.settleable) = D * (FR * cin - Y(c.settleable)) - s[j] / V;
    DY(c.suspended) = D * ((1.0 - FR) * cin - Y(c.suspended));
    DY(c.sludge) = s[j] / kGramsPerKilogram + d[j];
  }
  if (L.industrial > 0)
    for (int j = 0; j < kIndustrialStates; ++j)
      DY(L.industrial + j) = D * (in(kFirstIndustrialElement + j) - Y(L.industrial + j));
  if (!L.temperatureWithAge) DY(L.temperature) = D * (in(kTemperature)-Y(L.temperature));
}

#define VELDA_STORM_PAIR(name, model, blind)                                                      \
  void name(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y, \
            double* DY) {                                                                         \
    storm_tank_rates(model, blind, S, PR, P, O, Y, DY);                                           \
  }                                                                                               \
  void name##S(double* S, ProcessRecord PR, const double* P, const double* O, const double* Y) {  \
    storm_tank_outputs(model, blind, S, PR, P, O, Y);                                             \
  }
VELDA_STORM_PAIR(STRM1, 1, false)
VELDA_STORM_PAIR(STRM2, 2, false)
VELDA_STORM_PAIR(STRM3, 3, false)
VELDA_STORM_PAIR(BSTRM1, 1, true)
VELDA_STORM_PAIR(BSTRM2, 2, true)
VELDA_STORM_PAIR(BSTRM3, 3, true)
#undef VELDA_STORM_PAIR

namespace {
void clear_when_empty(double* y, int count, int volume) {
  const auto Y = one_based(y);
  if (Y(volume) <= 0.0)
    for (int i = 1; i <= count; ++i) Y(i) = 0.0;
}
}  // namespace

void SET_STORM_ZERO17(double* Y) { clear_when_empty(Y, 17, 12); }
void SET_STORM_ZERO26(double* Y) { clear_when_empty(Y, 26, 19); }
void SET_STORM_ZERO103(double* Y) { clear_when_empty(Y, 103, 1); }
void SET_STORM_ZERO123(double* Y) { clear_when_empty(Y, 123, 1); }

void reset_emptied_storm_tank(int model, double* Y, const double* O) {
  const int volume = layout_of(model).volume;
  const int count = model == 1 ? 17 : model == 2 ? 26 : model == 3 ? 103 : 123;
  // The pump slows to the inflow over its last draw, so the volume it leaves falls
  // towards 0 without reaching it; what is left below a billionth of that draw is no
  // storm's water, and the tank starts the next storm clear, its age at 0. A tank
  // without a pump is emptied only at 0.
  const double lastDraw = std::max(0.0, one_based(O)(kPumpRate)) * kLastDrawHours;
  if (one_based(Y)(volume) <= kEmptiedShareOfLastDraw * lastDraw) {
    for (int i = 1; i <= count; ++i) one_based(Y)(i) = 0.0;
  }
}

}  // namespace velda::engine

namespace velda::engine {

namespace {

// The in-line tank freezes its concentrations from 360 volumes of inflow per hour, the
// off-line tank from 3600.
constexpr double kInlineFreeze = 360.0;
constexpr double kFlowingOutlet = 1e-6;
constexpr int kStorageVolume = 12;

void storage_rates(bool inLine, const double* S, ProcessRecord PR, const double* p, const double* y,
                   double* dy) {
  const Layout& L = kLayout1;
  const auto P = one_based(p), Y = one_based(y);
  const auto DY = one_based(dy);
  const auto in = stream_record(S, PR.inlet(1));
  const double Qin = in(kFlow);
  const double Qr = stream_record(S, PR.outlet(1))(kFlow);
  const double Qo = stream_record(S, PR.outlet(2))(kFlow);
  const double V = Y(L.volume);
  const double Vmax = P(kVmax);
  if (inLine && Qin <= 0.0 && V <= 0.0) return;
  DY(L.volume) = Qin - Qr - Qo;
  if (V <= 0.0) return;
  if (Qin < kSecondsPerHour * V) DY(L.age) = 1.0 - Y(L.age) * Qin / V;
  const double f = Qin > 0.0 ? 1.0 - P(kScouring) : 1.0;
  const bool fillingAboveMixed = Qin > 0.0 && P(kMixedFill) * Vmax < V && V < Vmax;
  const bool belowDraw = V < P(kDrawLevel) * Vmax;
  std::array<double, 3> s{}, d{};
  for (size_t j = 0; j < L.settled.size(); ++j) {
    const Settled& c = L.settled[j];
    const double cs = Y(c.settleable);
    if (cs > 0.0) {
      if (fillingAboveMixed) s[j] = P(c.cls.rate) * cs * V;
      else if (Qr <= 0.0 || V > P(kDrawLevel) * Vmax) s[j] = P(c.cls.velocity) * P(kArea) * cs * f;
    }
    const double M = Y(c.sludge);
    if (belowDraw && M > 0.0) d[j] = -Qr * M / V;
  }
  const double limit = inLine ? kInlineFreeze : kSecondsPerHour;
  if (!(Qin < limit * V)) return;
  const double D = Qin / V;
  for (const Soluble& c : L.solubles) DY(c.state) = D * (in(c.element) - Y(c.state));
  DY(L.temperature) = D * (in(kTemperature)-Y(L.temperature));
  for (size_t j = 0; j < L.settled.size(); ++j) {
    const Settled& c = L.settled[j];
    const double FR = P(c.cls.fraction);
    const double cin = in(c.element);
    DY(c.settleable) = (Qin * (FR * cin - Y(c.settleable)) - s[j]) / V;
    DY(c.suspended) = D * ((1.0 - FR) * cin - Y(c.suspended));
    DY(c.sludge) = s[j] / kGramsPerKilogram + d[j];
  }
  if (L.industrial > 0)
    for (int j = 0; j < kIndustrialStates; ++j)
      DY(L.industrial + j) = D * (in(kFirstIndustrialElement + j) - Y(L.industrial + j));
}

// The in-line and off-line tanks write their contents as the storm tanks' model 1 does:
// what they keep no state for passes straight through with the water, the biomass of
// elements 21 to 24 (which their solids classes hold) written as 0; the taken-up sludge
// (kg) over 0.001 V joins the settled determinands of the return only.
void write_detention_contents(OneBased<double> out, OneBased<const double> in,
                              OneBased<const double> Y, double V, const double* takenUp) {
  write_contents(out, in, out(kFlow), kLayout1, Y, V, takenUp);
}

// The sludge that a flowing return takes up below the draw level.
std::array<double, 3> taken_up(OneBased<const double> P, OneBased<const double> Y, double Qr) {
  std::array<double, 3> M{};
  if (Qr > 0.0 && Y(kStorageVolume) < P(kDrawLevel) * P(kVmax))
    for (size_t j = 0; j < kSettled1.size(); ++j) M[j] = Y(kSettled1[j].sludge);
  return M;
}

}  // namespace

void INLINE1(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY) {
  storage_rates(true, S, PR, P, Y, DY);
}
void OFFLINE1(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY) {
  storage_rates(false, S, PR, P, Y, DY);
}

void INLINE1S(double* S, ProcessRecord PR, const double* p, const double* o, const double* y) {
  const auto P = one_based(p), O = one_based(o), Y = one_based(y);
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto ret = stream_record(S, PR.outlet(1));
  auto over = stream_record(S, PR.outlet(2));
  const double V = Y(kStorageVolume);
  const double Qin = in(kFlow);
  double Qo = V >= P(kVmax) ? Qin : 0.0;
  const double Qr = V > 0.0 ? std::min(Qin + O(1), O(2)) : std::min(Qin, O(2));
  Qo = std::max(0.0, Qo - Qr);
  ret(kFlow) = Qr;
  over(kFlow) = Qo;
  const std::array<double, 3> M = taken_up(P, Y, Qr);
  if (V <= 0.0 || kSecondsPerHour * V < Qin) {
    // The inflow passes forward as it came, its pH with it.
    if (Qin == 0.0) {
      ZERO1(ret.data());
    } else {
      copy_record(ret, in);
      hydraulic::pass_unheld(ret, in, kFirstComponent);
      ret(kFlow) = Qr;
    }
    ZERO1(over.data());
    return;
  }
  if (Qr > kFlowingOutlet) write_detention_contents(ret, in, Y, V, M.data());
  else ZERO1(ret.data());
  if (Qo > kFlowingOutlet) write_detention_contents(over, in, Y, V, nullptr);
  else ZERO1(over.data());
}

void OFFLINE1S(double* S, ProcessRecord PR, const double* p, const double* o, const double* y) {
  const auto P = one_based(p), O = one_based(o), Y = one_based(y);
  auto ret = stream_record(S, PR.outlet(1));
  auto over = stream_record(S, PR.outlet(2));
  const double V = Y(kStorageVolume);
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  const double Qin = in(kFlow);
  double Qo = V >= P(kVmax) ? Qin : 0.0;
  const double Qc = stream_record(S, static_cast<int32_t>(std::trunc(P(kControlStream))))(kFlow);
  const double Qr = (Qc < O(kControlFlow) && V > 0.0) ? O(kControlFlow) - Qc : 0.0;
  Qo = std::max(0.0, Qo - Qr);
  ret(kFlow) = Qr;
  over(kFlow) = Qo;
  const std::array<double, 3> M = taken_up(P, Y, Qr);
  if (V > 0.0) {
    write_detention_contents(ret, in, Y, V, M.data());
    write_detention_contents(over, in, Y, V, nullptr);
    if (Qr <= 0.0) ZERO1(ret.data());
    if (Qo <= 0.0) ZERO1(over.data());
  } else {
    ZERO1(ret.data());
    ZERO1(over.data());
  }
}

void INLINEQ(const double* y, double* o, const double& emptyTime) {
  one_based(o)(1) = emptyTime > 0.0 ? one_based(y)(kStorageVolume) / emptyTime : 0.0;
}

}  // namespace velda::engine
