#include "models/settlers/settlers_models.h"

#include "common/slices.h"
#include "models/settlers/generic_settler.h"
#include "models/settlers/generic_settler3.h"
#include "models/settlers/primary_tank3.h"
#include "models/settlers/settler_checks.h"
#include "models/settlers/settler_step.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

double mlss(Fb fb, const double* y, ProcessRecord pr, const PassValues& v) {
  return guarded_upstream_mlss(fb, y, pr, v.bodVolatileSolids, v.bodBiomass);
}

}  // namespace

void register_settlers_models(ModelRegistry& r) {
  r.add({.code = 203,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass) {
               PSED3S(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               PSED3(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                     state_slice(dy, pr));
             },
         .fits = primary_tank3_fits});
  // The generic settler's derivative routine is still to come: its layers hold their
  // values until it is built.
  r.add({.code = 710,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               SSEDGS(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr), mlss(fb, y, pr, v));
             },
         .fits = generic_settler_fits});
  r.add({.code = 711,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               SSEDG3S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                       state_slice(y, pr), mlss(fb, y, pr, v));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               SSEDG3(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr), state_slice(dy, pr), mlss(fb, y, pr, v));
             },
         .fits = generic_settler3_fits});
}

}  // namespace velda::engine
