#include "models/deepshaft/deepshaft_models.h"

#include "common/settled_pools.h"
#include "common/slices.h"
#include "common/unit_memory.h"
#include "models/asm/lane_hydraulics.h"
#include "models/deepshaft/asm1_shaft.h"
#include "models/deepshaft/asm2_shaft.h"
#include "models/deepshaft/asm3_shaft.h"
#include "models/deepshaft/degasser.h"
#include "models/deepshaft/own_shaft.h"
#include "models/deepshaft/shaft_checks.h"
#include "models/deepshaft/shaft_layout.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// A shaft's states that cannot go below 0: every stage's components (concentrations all),
// not the liquid temperature ahead of them.
constexpr NonNegativeStates kStageComponents{.first = 2};

// Every stage's dissolved oxygen (component `oxygen` of `components`, after the liquid
// temperature), held to a hundredth of the run's tolerances, but not below 1e-8: the
// stage's respiration and its growth read it through switches of a small half-saturation
// (0.1 g/m3 on the own model's defaults), so that where the oxygen runs out (the ungassed
// stages at the downcomer's top, a stage starved of air) a g/m3 of it sets about 100
// g/m3.h of the respiration the unit writes. Held to the run's own, an oxygen within its
// tolerance of 0.0027 g/m3 wrote a respiration of 0 against 0.30, 11 to 72 of the
// respiration's tolerances off along the run at a new run's tolerances and 12 to 39 at
// 1e-7. Held finer than 1e-8, RKC spent its work budget in a shaft's first hour at 1e-7.
constexpr FineStates stage_oxygen(int components, int oxygen) {
  return {.first = 1 + oxygen,
          .last = 1 << 30,
          .relative = 1.0,
          .ofRun = 0.01,
          .period = components,
          .least = 1e-8};
}

// Every stage's particulates, `count` components of `components` from `from` on (after
// the liquid temperature), held to a tenth of the run's tolerances, but not below 2e-7:
// the settling tank below a shaft concentrates its outlet's solids into a sludge of a
// hundredth of the flow or less, so that an error of the last stage's biomass within its
// own tolerance (an absolute 0.01 g/m3 of 0.45) came back hundreds of times larger in the
// sludge that returns to the shaft. Held to the run's own, DVODE and SEULEX at a new
// run's tolerances wrote the returned sludge's non-viable heterotrophs 11 to 18 of its
// tolerances off along the run. At a run's 1e-7 they are weighed as the run's: held to
// 1e-8 there, RKC could not take its first step.
constexpr FineStates stage_particulates(int components, int from, int count) {
  return {.first = 1 + from,
          .last = 1 << 30,
          .relative = 1.0,
          .ofRun = 0.1,
          .period = components,
          .least = 2e-7,
          .kept = count};
}

// The unit's own circulation velocity and last airlift solution for the run; a block
// without a run's memory starts every evaluation afresh.
double& velocity_of(Fb fb, ProcessRecord pr, UnitMemoryRecord& scratch) {
  return unit_memory(fb, pr, scratch).shaftVelocity;
}
std::vector<double>& airlift_of(Fb fb, ProcessRecord pr, UnitMemoryRecord& scratch) {
  return unit_memory(fb, pr, scratch).shaftAirlift;
}

// The contents of a shaft's inerts (PassOn::inerts) by its kinetics, which follow the 18
// leading parameters: its outlets write them on the inert COD they carry and carry what
// the feeds' inerts bring beyond them on as it came, as the lanes of their models do.
template <InertContents (*Of)(const double*)>
InertContents shaft_inerts(Fb fb, ProcessRecord pr) {
  return Of(parameter_slice(fb, pr) + deepshaft::kParameterLead);
}
template <deepshaft::Asm2Shaft m>
InertContents asm2_member_inerts(const double* K) {
  return deepshaft::asm2_shaft_inert_contents(m, K);
}

// The ASM2 family's members: one descriptor per code from one set of routines.
template <deepshaft::Asm2Shaft m>
ModelDescriptor asm2_shaft(int32_t code, StageLayout layout) {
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
                return shaft_fits(fb, pr, asm2_shaft_components(m), asm2_shaft_parameters(m),
                                  {asm2_shaft_biomass_solids(m)});
              },
          .bands = settled_pool_corners,
          .layout = layout,
          .passOn = carrying_inerts(PassOn{}, shaft_inerts<asm2_member_inerts<m>>),
          .fine = stage_oxygen(asm2_shaft_components(m), 1),
          // X_I to X_MeP.
          .alsoFine = stage_particulates(asm2_shaft_components(m), 8, 10),
          .nonnegative = kStageComponents};
}

// Where a settler under the shaft finds the MLSS of a stage (stages in flow order after
// the liquid temperature) and the kinetics (after the 18 leading parameters).
constexpr StageLayout shaft_stages(int components, int solids) {
  return {.stride = components,
          .solids = solids,
          .first = deepshaft::kParameterLead + 1,
          .stageSlot = 13,
          .stages = deepshaft::shaft_stage_count};
}
// The own model keeps its MLSS; ASM1 sums its particulates (X_I + X_S over the BOD of
// the volatile solids, the biomass over that of the biomass, X_II); the ASM2 family keeps
// X_TSS, ASM3 X_SS.
constexpr StageLayout kOwnShaft = shaft_stages(deepshaft::kOwnShaftComponents, 10);
constexpr StageLayout kAsm1Shaft = shaft_stages(deepshaft::kAsm1ShaftComponents, kPairRule);
constexpr StageLayout kAsm2FullShaft = shaft_stages(22, 15);
constexpr StageLayout kAsm2ShortShaft = shaft_stages(17, 15);
constexpr StageLayout kAsm3Shaft = shaft_stages(deepshaft::kAsm3ShaftComponents, 13);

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
             },
         .layout = kOwnShaft,
         .fine = stage_oxygen(kOwnShaftComponents, 4),
         // VA to PBOD.
         .alsoFine = stage_particulates(kOwnShaftComponents, 6, 6),
         .nonnegative = kStageComponents});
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
             },
         .bands = settled_pool_corners,
         .layout = kAsm1Shaft,
         .passOn = carrying_inerts(PassOn{}, shaft_inerts<asm1_inert_contents>),
         .fine = stage_oxygen(kAsm1ShaftComponents, 7),
         // X_I to X_BA, and X_ND to X_II.
         .alsoFine = stage_particulates(kAsm1ShaftComponents, 3, 4),
         .moreFine = stage_particulates(kAsm1ShaftComponents, 11, 3),
         .nonnegative = kStageComponents});
  r.add(asm2_shaft<Asm2Shaft::Asm2>(2720, kAsm2FullShaft));
  r.add(asm2_shaft<Asm2Shaft::A>(2721, kAsm2FullShaft));
  r.add(asm2_shaft<Asm2Shaft::B>(2722, kAsm2FullShaft));
  r.add(asm2_shaft<Asm2Shaft::C>(2723, kAsm2ShortShaft));
  r.add(asm2_shaft<Asm2Shaft::D>(2724, kAsm2ShortShaft));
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
             },
         .bands = settled_pool_corners,
         .layout = kAsm3Shaft,
         .passOn = carrying_inerts(PassOn{}, shaft_inerts<asm3_inert_contents>),
         .fine = stage_oxygen(kAsm3ShaftComponents, 1),
         // X_I to X_SS.
         .alsoFine = stage_particulates(kAsm3ShaftComponents, 8, 6),
         .nonnegative = kStageComponents});
  r.add({.code = 2751,
         .output = [](double, Fb fb, const double*, ProcessRecord pr,
                      Pass) { DEGAS1(fb.streams, pr, operation_slice(fb, pr)); },
         .fits = degasser_fits});
}

}  // namespace velda::engine
