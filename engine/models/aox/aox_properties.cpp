#include "models/aox/aox_properties.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>

#include "common/one_based.h"
#include "numeric/water_properties.h"

namespace velda::engine {

namespace {

// Diffusivities are computed at this temperature, the reference of the kinetics'
// square-root ratios.
constexpr double kReferenceTemperature = 15.0;

struct AoxState {
  bool initialised = false;  // AOX_INIT has run on this thread
  std::array<AoxCompound, kAoxCompounds> rows{};
};

// Built-in defaults. Rows 3 to 13 are the eleven chlorinated compounds that the
// halogen lane carries as industrial components 3 to 13: row k belongs to compound k,
// as the run's properties and the kinetics read it. The fractional values are
// the single-precision values of their decimals widened to double (row 3's H is
// 0.027799999341368675): the default diffusivities are computed from exactly these.
constexpr AoxState load_state() {
  struct Default {
    double H, MW, Vm;
  };
  constexpr Default defaults[] = {
      {double(0.0278f), 62.5, double(0.0623f)},  {double(0.0276f), 152.0, double(0.1012f)},
      {double(0.0184f), 166.0, double(0.1234f)}, {double(0.011f), 166.0, double(0.1234f)},
      {double(0.0103f), 133.5, double(0.1055f)}, {double(0.00408f), 133.5, double(0.1055f)},
      {double(0.0038f), 112.5, double(0.1289f)}, {double(0.0037f), 119.5, double(0.0833f)},
      {double(0.0033f), 84.0, double(0.0654f)},  {double(0.0012f), 98.0, double(0.0876f)},
      {double(0.0004f), 168.0, double(0.1234f)},
  };
  AoxState s{};
  constexpr std::size_t kFirstChlorinated = 3;
  for (std::size_t k = 0; k < std::size(defaults); ++k) {
    AoxCompound& r = s.rows[kFirstChlorinated - 1 + k];
    r.H = defaults[k].H;
    r.MW = defaults[k].MW;
    r.Vm = defaults[k].Vm;
  }
  return s;
}

thread_local AoxState aox = load_state();

AoxCompound& row(int k) {
  if (k < 1 || k > kAoxCompounds) {
    throw std::out_of_range("industrial compound " + std::to_string(k) + " is outside 1 to " +
                            std::to_string(kAoxCompounds));
  }
  return aox.rows[static_cast<std::size_t>(k - 1)];
}

// A row gets a computed diffusivity only from a positive molecular weight and molar
// volume, so DIFF never sees a zero volume.
bool can_compute_diffusivity(const AoxCompound& r) { return r.MW > 0.0 && r.Vm > 0.0; }

void compute_diffusivity(AoxCompound& r) { r.D = DIFF(kReferenceTemperature, r.MW, r.Vm); }

}  // namespace

void AOX_INIT() {
  if (aox.initialised) return;
  aox.initialised = true;
  for (AoxCompound& r : aox.rows) {
    if (can_compute_diffusivity(r)) compute_diffusivity(r);
  }
}

void AOX_UPDATE(const double* MW, const double* Tb, const double* Vm, const double* H,
                const double* D, const double* Kow, const double* KI, const double* a,
                const double* b, const double* c) {
  const auto mw = one_based(MW), tb = one_based(Tb), vm = one_based(Vm), h = one_based(H),
             d = one_based(D), kow = one_based(Kow), ki = one_based(KI), ra = one_based(a),
             rb = one_based(b), rc = one_based(c);
  // The comparisons are written so that a NaN fails every "positive" test and passes
  // every "non-zero" test.
  for (int k = 1; k <= kAoxCompounds; ++k) {
    AoxCompound& r = row(k);
    if (mw(k) > 0.0) r.MW = mw(k);
    if (tb(k) > -273.0) r.Tb = tb(k);
    if (vm(k) > 0.0) r.Vm = vm(k);
    if (h(k) > 0.0) r.H = h(k);
    if (d(k) > 0.0) r.D = d(k);
    if (kow(k) > 0.0) r.Kow = kow(k);
    if (ki(k) > 0.0) r.KI = ki(k);
    if (ra(k) != 0.0) r.a = ra(k);
    if (rb(k) != 0.0) r.b = rb(k);
    if (rc(k) != 0.0) r.c = rc(k);
  }
  for (AoxCompound& r : aox.rows) {
    if (r.D <= 0.0 && can_compute_diffusivity(r)) compute_diffusivity(r);
  }
}

const AoxCompound& aox_compound(int k) { return row(k); }

void set_aox_transfer_coefficient(int k, double KL) { row(k).KL = KL; }

void reset_aox_properties_to_load_state_for_testing() { aox = load_state(); }

}  // namespace velda::engine
