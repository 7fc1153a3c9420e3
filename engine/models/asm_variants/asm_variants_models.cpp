#include "models/asm_variants/asm_variants_models.h"

#include "common/segment_clock.h"
#include "common/settled_pools.h"
#include "common/slices.h"
#include "common/unit_memory.h"
#include "models/asm/lane_layout.h"
#include "models/asm/lane_steps.h"
#include "models/asm_variants/benchmark_settler.h"
#include "models/asm_variants/benchmark_tank.h"
#include "models/asm_variants/generation5_lane.h"
#include "models/asm_variants/generation5_layout.h"
#include "models/asm_variants/variant_lanes.h"
#include "models/own_lanes/own_lanes.h"
#include "models/settlers/settler_pump.h"
#include "models/settlers/settler_step.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// The plant's ASM1 lane layout, with the variants' longer stage blocks; the MLSS is
// each lane's own: its non-volatile solids close the block.
constexpr StageLayout kBenchmarkTank{.stride = 14,
                                     .solids = kPairRule,
                                     .perStage = 4,
                                     .perRecycle = 2,
                                     .recycleSlot = 6,
                                     .first = 8};
constexpr StageLayout kVariantA{.stride = kVariantALaneStride,
                                .solids = kPairRule,
                                .rest = 15,
                                .perStage = 4,
                                .perRecycle = 2,
                                .recycleSlot = 6,
                                .first = 8};
constexpr StageLayout kVariantB{.stride = kVariantBLaneStride,
                                .solids = kPairRule,
                                .rest = 16,
                                .perStage = 4,
                                .perRecycle = 2,
                                .recycleSlot = 6,
                                .first = 8};
// The industrial compounds and digestion components, which none of these lanes
// transforms, pass on from their inlets, and so does the pH, which none of them models.
// None keeps precipitates or dissolved metal: the metal hydroxide and phosphate of a feed
// pass on with the solids, the dissolved metal with the water.
constexpr PassOn kBeyondLane{{{27, 28}, {32, 32}, {48, 93}}, true};
// The benchmark tank's ASM1 gives its soluble inert COD no nitrogen: the soluble
// non-degradable organic nitrogen passes on with those (variants A and B carry it), and
// its organic matter no phosphorus: the organic phosphorus passes on too. Its inert
// particulates carry i_XP of their COD wherever their COD came from, as the benchmark
// counts them: its settler splits their nitrogen by their COD, and its influent lists none.
constexpr PassOn kBeyondBenchmarkTank{{{27, 28}, {32, 32}, {42, 42}, {44, 93}}, true};

// What the unit remembers in the run; a block without a run's memory lends scratch.
double* remembered(Fb fb, ProcessRecord pr, UnitMemoryRecord& scratch,
                   double UnitMemoryRecord::*slot) {
  return &(unit_memory(fb, pr, scratch).*slot);
}

}  // namespace

void register_asm_variants_models(ModelRegistry& r) {
  r.add({.code = 511,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               UnitMemoryRecord scratch;
               BASIAWQ1S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                         state_slice(y, pr), v.bodVolatileSolids, v.bodBiomass, true,
                         remembered(fb, pr, scratch, &UnitMemoryRecord::outputMLSS));
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               UnitMemoryRecord scratch;
               BASIAWQ1(segment_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                        operation_slice(fb, pr), state_slice(y, pr), state_slice(dy, pr),
                        output_slice(fb, pr), v.bodVolatileSolids, v.bodBiomass,
                        remembered(fb, pr, scratch, &UnitMemoryRecord::derivativeMLSS));
             },
         .fits = benchmark_tank_fits,
         .nextSwitch = lane_aeration_switch,
         .pump = lane_wastage_pump,
         .bands = settled_pool_corners,
         .layout = kBenchmarkTank,
         .passOn = kBeyondBenchmarkTank});
  r.add({.code = 512,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               ASIAWQ1AS(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                         state_slice(y, pr), v.bodVolatileSolids, v.bodBiomass, true);
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               UnitMemoryRecord scratch;
               ASIAWQ1A(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                        state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr),
                        v.bodVolatileSolids, v.bodBiomass,
                        remembered(fb, pr, scratch, &UnitMemoryRecord::derivativeMLSS));
             },
         .fits = variant_a_lane_fits,
         .pump = lane_wastage_pump,
         .bands = settled_pool_corners,
         .layout = kVariantA,
         .passOn = kBeyondLane});
  r.add({.code = 513,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               ASIAWQ1BS(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                         state_slice(y, pr), v.bodVolatileSolids, v.bodBiomass, true);
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               UnitMemoryRecord scratch;
               ASIAWQ1B(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                        state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr),
                        v.bodVolatileSolids, v.bodBiomass,
                        remembered(fb, pr, scratch, &UnitMemoryRecord::derivativeMLSS));
             },
         .fits = variant_b_lane_fits,
         .pump = lane_wastage_pump,
         .bands = settled_pool_corners,
         .layout = kVariantB,
         .passOn = kBeyondLane});
  r.add({.code = 508,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               ASAL5S(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr), v.ambientTemperature, v.bodBiomass);
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               ASAL5A(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr),
                      v.ambientTemperature, v.bodBiomass);
             },
         .fits = generation5_lane_fits,
         .pump = own_lane_pump,
         .layout = {.stride = kGeneration5Stride, .solids = generation5::MLSS - 1},
         // What the fifth generation's outlets do not write passes on from its inlets.
         .passOn = {{{4, 4}, {6, 6}, {8, 8}, {13, 14}, {17, 18}, {25, 93}}},
         // Its stages' values but their controllers' integrals, as its base lane's.
         .nonnegative = lane_stage_components(kGeneration5Stride, 0)});
  r.add({.code = 712,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
               BSSEDGS(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                       state_slice(y, pr),
                       guarded_upstream_mlss(fb, y, pr, v.bodVolatileSolids, v.bodBiomass));
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
               BSSEDG(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                      state_slice(y, pr), state_slice(dy, pr),
                      guarded_upstream_mlss(fb, y, pr, v.bodVolatileSolids, v.bodBiomass));
             },
         .fits = benchmark_settler_fits,
         // beyond the 23 values its layers carry (but the inert organic nitrogen, which it
         // writes by its inert COD), and the pH
         .pump = settler_pump<11, true>,
         .passOn = {{{27, 42}, {44, 93}}, true}});
}

}  // namespace velda::engine
