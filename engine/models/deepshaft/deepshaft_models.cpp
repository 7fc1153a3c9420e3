#include "models/deepshaft/deepshaft_models.h"

#include "common/slices.h"
#include "common/unit_memory.h"
#include "models/deepshaft/asm1_shaft.h"
#include "models/deepshaft/asm2_shaft.h"
#include "models/deepshaft/asm3_shaft.h"
#include "models/deepshaft/degasser.h"
#include "models/deepshaft/own_shaft.h"
#include "models/deepshaft/shaft_checks.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// The unit's own circulation velocity and last airlift solution for the run; a block
// without a run's memory starts every evaluation afresh.
double& velocity_of(Fb fb, ProcessRecord pr, UnitMemoryRecord& scratch) {
  return unit_memory(fb, pr, scratch).shaftVelocity;
}
std::vector<double>& airlift_of(Fb fb, ProcessRecord pr, UnitMemoryRecord& scratch) {
  return unit_memory(fb, pr, scratch).shaftAirlift;
}

// The ASM2 family's members: one descriptor per code from one set of routines.
template <deepshaft::Asm2Shaft m>
ModelDescriptor asm2_shaft(int32_t code) {
  using namespace deepshaft;
  return {.code = code,
          .output =
              [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
                asm2_shaft_outputs(m, t, fb.streams, pr, parameter_slice(fb, pr),
                                   operation_slice(fb, pr), state_slice(y, pr), v.bodBiomass);
              },
          .rates =
              [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
                UnitMemoryRecord scratch;
                asm2_shaft_rates(m, fb.streams, pr, parameter_slice(fb, pr),
                                 operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr),
                                 output_slice(fb, pr), velocity_of(fb, pr, scratch),
                                 airlift_of(fb, pr, scratch));
              },
          .fits =
              [](Fb fb, ProcessRecord pr) {
                // (The variant-A shaft needs a stage to draw its outlets from.)
                return shaft_fits(fb, pr, asm2_shaft_components(m), asm2_shaft_parameters(m),
                                  {asm2_shaft_biomass_solids(m)}) &&
                       asm2_shaft_outlet_stage(m, parameter_slice(fb, pr)) >= 1;
              }};
}

}  // namespace

void register_deepshaft_models(ModelRegistry& r) {
  using namespace deepshaft;
  r.add({.code = 2703,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               DEEPSHAFT1S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                           state_slice(y, pr), v.bodVolatileSolids, v.bodBiomass);
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               UnitMemoryRecord scratch;
               DEEPSHAFT1(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                          state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr),
                          v.bodVolatileSolids, v.bodBiomass, velocity_of(fb, pr, scratch),
                          airlift_of(fb, pr, scratch));
             },
         .fits =
             [](Fb fb, ProcessRecord pr) {
               // The run's BOD of the volatile solids divides the particulate BOD.
               return shaft_fits(fb, pr, kOwnShaftComponents, kOwnShaftParameters) &&
                      fb.rc()(VELDA_RC_BOD_VOLATILE_SOLIDS) > 0.0;
             }});
  r.add({.code = 2710,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               DEEPSHAFT2S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                           state_slice(y, pr), v.bodVolatileSolids, v.bodBiomass);
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               UnitMemoryRecord scratch;
               DEEPSHAFT2(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                          state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr),
                          v.bodBiomass, velocity_of(fb, pr, scratch), airlift_of(fb, pr, scratch));
             },
         .fits =
             [](Fb fb, ProcessRecord pr) {
               return shaft_fits(fb, pr, kAsm1ShaftComponents, kAsm1ShaftParameters);
             }});
  r.add(asm2_shaft<Asm2Shaft::Asm2>(2720));
  r.add(asm2_shaft<Asm2Shaft::A>(2721));
  r.add(asm2_shaft<Asm2Shaft::B>(2722));
  r.add(asm2_shaft<Asm2Shaft::C>(2723));
  r.add(asm2_shaft<Asm2Shaft::D>(2724));
  r.add({.code = 2730,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               DEEPSHAFTIA3S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                             state_slice(y, pr), v.bodVolatileSolids, v.bodBiomass);
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               UnitMemoryRecord scratch;
               DEEPSHAFTIA3(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                            state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr),
                            velocity_of(fb, pr, scratch), airlift_of(fb, pr, scratch));
             },
         .fits =
             [](Fb fb, ProcessRecord pr) {
               // The solids per COD of biomass divide the inflow's biomass.
               return shaft_fits(fb, pr, kAsm3ShaftComponents, kAsm3ShaftParameters,
                                 {kParameterLead + 44});
             }});
  r.add({.code = 2751,
         .output = [](double, Fb fb, const double*, ProcessRecord pr,
                      Pass) { DEGAS1(fb.streams, pr, operation_slice(fb, pr)); },
         .fits = degasser_fits});
}

}  // namespace velda::engine
