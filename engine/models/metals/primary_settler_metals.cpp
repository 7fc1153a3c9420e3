/*
 * Adds metal sorption to the transport of a primary settler and registers the two as one model.
 * MET_PSED3 lets the transport fill the derivatives first, since its own loop only adds to them.
 * For each compartment and metal it then moves the rate from PRIMARY_RATE out of the dissolved
 * value and into two sorbed ones. Compartments lie end to end in Y and DY, kValues apart, each
 * with its temperature as the last value.
 */
#include "models/metals/primary_settler_metals.h"

#include <algorithm>

#include "common/one_based.h"
#include "common/slices.h"
#include "models/asm/whole_number.h"
#include "models/metals/metal_kinetics.h"
#include "models/settlers/primary_tank3.h"
#include "models/settlers/settler_checks.h"

namespace velda::engine {
namespace {

constexpr int kValues = kMetalPrimaryStageStates,
              kCompartmentTemperature = kMetalPrimaryStageStates;
constexpr int kVolS = 6, kNonVolS = 7, kRestVolS = 47, kRestNonVolS = 48;
constexpr double kSorptionPH = 7.0;

// Metals lie three values apart: metal 1 sits at 73, 74 and 94, metal 4 at 82, 83 and 103.
constexpr int dissolved(int m) { return 3 * m + 70; }
constexpr int sorbed(int m) { return 3 * m + 71; }
constexpr int sorbed_rest(int m) { return 3 * m + 91; }

}  // namespace

double PRIMARY_RATE(double T, int m, const double* c, double X) {
  if (!(X > 0.0)) return 0.0;
  const auto C = one_based(c);
  const MetalCoefficients& mc = METALCOEFFICIENTS();
  const double ka = KA(T, kSorptionPH, mc.LOGK1[m - 1], mc.MW[m - 1]);
  const double kd = KD(T, kSorptionPH, mc.LOGK1[m - 1], mc.MW[m - 1]);
  const double q = (std::max(0.0, C(sorbed(m))) + std::max(0.0, C(sorbed_rest(m)))) / X;
  const double dissolvedMetal = std::max(0.0, C(dissolved(m)));
  // Uptake on the capacity still free, less release of what is held; the rate turns negative,
  // giving metal back to the water, when release outweighs uptake.
  return X * ((mc.PGAMMA[m - 1] - q) * dissolvedMetal * ka - q * kd);
}

void MET_PSED3(const double* S, ProcessRecord PR, const double* p, const double* Y, double* DY) {
  metal_primary_transport(S, PR, p, Y, DY);
  const int32_t N = whole_number(one_based(p)(1));
  for (int64_t i = 1; i <= N; ++i) {
    const auto C = one_based(Y + int64_t{kValues} * (i - 1));
    const auto D = one_based(DY + int64_t{kValues} * (i - 1));
    // The metal sorbs on the settleable solids of the compartment; what it takes up is
    // shared between the settleable and the non-settleable solids by their amounts.
    const double settleable = C(kVolS) + C(kNonVolS);
    const double all = settleable + C(kRestVolS) + C(kRestNonVolS);
    // With 150 settleable of 200 in all, f is 0.75: R = 2 takes 2 from the dissolved metal and
    // adds 1.5 and 0.5 to the sorbed values, so no metal is lost.
    const double f = all > 0.0 ? settleable / all : 1.0;
    for (int m = 1; m <= kMetals; ++m) {
      const double R = PRIMARY_RATE(C(kCompartmentTemperature), m, C.data(), settleable);
      D(dissolved(m)) -= R;
      D(sorbed(m)) += f * R;
      D(sorbed_rest(m)) += (1.0 - f) * R;
    }
  }
}

void add_primary_settler_with_metals(ModelRegistry& r) {
  r.add({.code = 205,
         .output =
             [](double, const FlowsheetBlock& fb, const double* y, ProcessRecord pr, PassValues&) {
               MET_PSED3S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                          state_slice(y, pr));
             },
         .rates =
             [](double, const FlowsheetBlock& fb, const double* y, double* dy, ProcessRecord pr,
                PassValues&) {
               MET_PSED3(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                         state_slice(dy, pr));
             },
         .fits = primary_tank3_fits,
         // the digestion components pass through the tank as its water splits
         .passOn = {{{68, 93}}}});
}

}  // namespace velda::engine
