#include "models/own_lanes/own_lanes_models.h"

#include "common/slices.h"
#include "models/asm/lane_layout.h"
#include "models/asm_variants/generation5_lane.h"
#include "models/own_lanes/own_lane_checks.h"
#include "models/own_lanes/own_lanes.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// The argument shapes of the rate routines: A ambient temperature and BODB; B BODVS,
// BODB and the ambient temperature; C time first, BODVS and BODB; D the ambient
// temperature, BODVS and BODB.
using ShapeA = void (*)(double*, ProcessRecord, const double*, const double*, const double*,
                        double*, double*, double, double);
using ShapeB = void (*)(double*, ProcessRecord, const double*, const double*, const double*,
                        double*, double*, double, double, double);
using ShapeC = void (*)(double, double*, ProcessRecord, const double*, const double*, const double*,
                        double*, double*, double, double);
using ShapeD = ShapeB;

template <ShapeA f>
void rates_a(double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  f(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
    state_slice(dy, pr), output_slice(fb, pr), v.ambientTemperature, v.bodBiomass);
}
template <ShapeB f>
void rates_b(double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  f(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
    state_slice(dy, pr), output_slice(fb, pr), v.bodVolatileSolids, v.bodBiomass,
    v.ambientTemperature);
}
template <ShapeC f>
void rates_c(double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  f(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
    state_slice(dy, pr), output_slice(fb, pr), v.bodVolatileSolids, v.bodBiomass);
}
template <ShapeD f>
void rates_d(double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  f(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
    state_slice(dy, pr), output_slice(fb, pr), v.ambientTemperature, v.bodVolatileSolids,
    v.bodBiomass);
}

// The output routines' shapes: time first, then the ambient temperature and BODB (1 and
// 5), BODVS, BODB and the ambient temperature (2), BODVS and BODB (3), BODB and the
// ambient temperature (4).
using Out1 = void (*)(double, double*, ProcessRecord, const double*, const double*, const double*,
                      double, double);
using Out2 = void (*)(double, double*, ProcessRecord, const double*, const double*, const double*,
                      double, double, double);
using Out3 = Out1;

template <Out1 f>
void outlets_1(double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  f(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
    v.ambientTemperature, v.bodBiomass);
}
template <Out2 f>
void outlets_2(double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  f(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
    v.bodVolatileSolids, v.bodBiomass, v.ambientTemperature);
}
template <Out3 f>
void outlets_3(double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  f(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
    v.bodVolatileSolids, v.bodBiomass);
}
template <Out1 f>
void outlets_4(double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  f(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
    v.bodBiomass, v.ambientTemperature);
}

template <int32_t code>
bool fits(Fb fb, ProcessRecord pr) {
  return own_lane_fits(*own_lane_kind(code), fb, pr);
}

template <int32_t code>
void bands(Fb fb, ProcessRecord pr, std::vector<StateBand>& to) {
  own_lane_bands(*own_lane_kind(code), parameter_slice(fb, pr), operation_slice(fb, pr),
                 pr.state_start(), to);
}

// Where the settlers under a lane find a stage's MLSS and, in generation 3, the kinetics.
constexpr StageLayout kFirst{.stride = 11, .solids = 9};
constexpr StageLayout kTwelve{.stride = 12, .solids = 9};
constexpr StageLayout kThird{
    .stride = 12, .solids = 10, .perStage = 7, .perRecycle = 2, .recycleSlot = 8, .first = 11};
// The sulphide and dosing lanes have no kinetics look-up: no settler takes them.
constexpr StageLayout kThirdPlain{.stride = 12, .solids = 10};
constexpr StageLayout kThirdB{.stride = 14, .solids = 10};
constexpr StageLayout kThirdDitch{.stride = 12, .solids = 10, .perStage = 7, .first = 11};
// Generation 4's MLSS is value 21 of its block, the one its wastage controller measures.
constexpr StageLayout kFourth{.stride = 22, .solids = 20};
// Two feeds: the kinetics one stage list further on.
constexpr StageLayout kThirdTwoFeed{
    .stride = 12, .solids = 10, .perStage = 8, .perRecycle = 2, .recycleSlot = 8, .first = 11};

// What the lanes' outlets do not write passes on from their inlets: the inert COD, the
// organic nitrogen that the first three generations do not carry, the phosphorus-removing
// organisms and their stores, and everything beyond the activated-sludge elements.
constexpr PassOn kOwnBeyond{{{4, 4}, {6, 6}, {8, 8}, {13, 14}, {17, 20}, {25, 93}}};
// Variant B writes its metal hydroxide and phosphate (27 and 28).
constexpr PassOn kOwnBeyondB{{{4, 4}, {6, 6}, {8, 8}, {13, 14}, {17, 20}, {25, 26}, {29, 93}}};
// The fifth generation writes the stored phosphorus (19 and 20).
constexpr PassOn kFifthBeyond{{{4, 4}, {6, 6}, {8, 8}, {13, 14}, {17, 18}, {25, 93}}};
// The fourth generation carries everything up to 26 but the inert COD.
constexpr PassOn kFourthBeyond{{{6, 6}, {8, 8}, {27, 93}}};

// A lane's states that cannot go below 0 (lane_stage_components): the third generation
// keeps its temperature ahead of the stages, the others nothing; the last value of every
// block is no concentration (the oxygen controller's integral). Named so, a stiff method
// takes again shorter a step that overshoots one below 0: in a stage whose aeration cannot
// meet its uptake the oxygen sits within its absolute tolerance of 0, and VODPK Krylov at a
// new run's tolerances passed steps that left it at -1 g/m3, where the uptake has stopped
// and the error estimate saw the state through an iteration matrix that held it.
constexpr int kThirdLead = 1;
constexpr NonNegativeStates own_stages(const StageLayout& layout, int lead = 0) {
  return lane_stage_components(layout.stride, lead);
}

}  // namespace

void register_own_lanes_models(ModelRegistry& r) {
  // Generation 1.
  r.add({.code = 501,
         .output = outlets_1<ASAL1S>,
         .rates = rates_a<ASAL1>,
         .fits = fits<501>,
         .pump = own_lane_pump,
         .bands = bands<501>,
         .layout = kFirst,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kFirst)});
  r.add({.code = 506,
         .output = outlets_1<ASAL1S>,
         .rates = rates_a<ASAL1A>,
         .fits = fits<506>,
         .pump = own_lane_pump,
         .bands = bands<506>,
         .layout = kFirst,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kFirst)});
  r.add({.code = 601,
         .output = outlets_1<ASAL1S>,
         .rates = rates_a<OXID1>,
         .fits = fits<601>,
         .pump = own_lane_pump,
         .bands = bands<601>,
         .layout = kFirst,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kFirst)});
  // Generation 2.
  r.add({.code = 502,
         .output = outlets_2<ASAL2S>,
         .rates = rates_b<ASAL2>,
         .fits = fits<502>,
         .pump = own_lane_pump,
         .bands = bands<502>,
         .layout = kTwelve,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kTwelve)});
  r.add({.code = 507,
         .output = outlets_2<ASAL2S>,
         .rates = rates_b<ASAL2A>,
         .fits = fits<507>,
         .pump = own_lane_pump,
         .bands = bands<507>,
         .layout = kTwelve,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kTwelve)});
  r.add({.code = 602,
         .output = outlets_2<ASAL2S>,
         .rates = rates_b<OXID2>,
         .fits = fits<602>,
         .pump = own_lane_pump,
         .bands = bands<602>,
         .layout = kTwelve,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kTwelve)});
  // Generation 3, with the sulphide lane and the lane with chemical phosphorus removal.
  r.add({.code = 503,
         .output = outlets_3<ASAL3S>,
         .rates = rates_c<ASAL3>,
         .fits = fits<503>,
         .pump = own_lane_pump,
         .bands = bands<503>,
         .layout = kThird,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kThird, kThirdLead)});
  r.add({.code = 509,
         .output = outlets_3<ASAL3S>,
         .rates = rates_c<ASAL3A>,
         .fits = fits<509>,
         .pump = own_lane_pump,
         .bands = bands<509>,
         .layout = kThird,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kThird, kThirdLead)});
  r.add({.code = 560,
         .output = outlets_3<ASAL3S>,
         .rates = rates_c<ASAL3H2S>,
         .fits = fits<560>,
         .pump = own_lane_pump,
         .bands = bands<560>,
         .layout = kThirdPlain,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kThirdPlain, kThirdLead)});
  r.add({.code = 561,
         .output = outlets_3<ASAL3BS>,
         .rates = rates_c<ASAL3B>,
         .fits = fits<561>,
         .pump = own_lane_pump,
         .bands = bands<561>,
         .layout = kThirdB,
         .passOn = kOwnBeyondB,
         .nonnegative = own_stages(kThirdB, kThirdLead)});
  r.add({.code = 603,
         .output = outlets_3<ASAL3S>,
         .rates = rates_c<OXID3>,
         .fits = fits<603>,
         .pump = own_lane_pump,
         .bands = bands<603>,
         .layout = kThirdDitch,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kThirdDitch, kThirdLead)});
  // Generation 4.
  r.add({.code = 504,
         .output = outlets_4<ASAL4S>,
         .rates = rates_d<ASAL4>,
         .fits = fits<504>,
         .pump = own_lane_pump,
         .bands = bands<504>,
         .layout = kFourth,
         .passOn = kFourthBeyond,
         .nonnegative = own_stages(kFourth)});
  r.add({.code = 604,
         .output = outlets_4<ASAL4S>,
         .rates = rates_d<OXID4>,
         .fits = fits<604>,
         .pump = own_lane_pump,
         .bands = bands<604>,
         .layout = kFourth,
         .passOn = kFourthBeyond,
         .nonnegative = own_stages(kFourth)});
  // Generation 5 (its variant A, 508, registers with the model variants).
  r.add({.code = 505,
         .output = outlets_1<ASAL5S>,
         .rates = rates_a<ASAL5>,
         .fits = fits<505>,
         .pump = own_lane_pump,
         .bands = bands<505>,
         .layout = kTwelve,
         .passOn = kFifthBeyond,
         .nonnegative = own_stages(kTwelve)});
  r.add({.code = 605,
         .output = outlets_1<ASAL5S>,
         .rates = rates_a<OXID5>,
         .fits = fits<605>,
         .pump = own_lane_pump,
         .bands = bands<605>,
         .layout = kTwelve,
         .passOn = kFifthBeyond,
         .nonnegative = own_stages(kTwelve)});
  // The lanes with two feeds: 4500 and the tank's model.
  r.add({.code = 4501,
         .output = outlets_1<ASAL21S>,
         .rates = rates_a<ASAL21>,
         .fits = fits<4501>,
         .pump = own_lane_pump,
         .bands = bands<4501>,
         .layout = kFirst,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kFirst)});
  r.add({.code = 4506,
         .output = outlets_1<ASAL21S>,
         .rates = rates_a<ASAL21A>,
         .fits = fits<4506>,
         .pump = own_lane_pump,
         .bands = bands<4506>,
         .layout = kFirst,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kFirst)});
  r.add({.code = 4502,
         .output = outlets_2<ASAL22S>,
         .rates = rates_b<ASAL22>,
         .fits = fits<4502>,
         .pump = own_lane_pump,
         .bands = bands<4502>,
         .layout = kTwelve,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kTwelve)});
  r.add({.code = 4507,
         .output = outlets_2<ASAL22S>,
         .rates = rates_b<ASAL22A>,
         .fits = fits<4507>,
         .pump = own_lane_pump,
         .bands = bands<4507>,
         .layout = kTwelve,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kTwelve)});
  r.add({.code = 4503,
         .output = outlets_3<ASAL23S>,
         .rates = rates_c<ASAL23>,
         .fits = fits<4503>,
         .pump = own_lane_pump,
         .bands = bands<4503>,
         .layout = kThirdTwoFeed,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kThirdTwoFeed, kThirdLead)});
  r.add({.code = 4509,
         .output = outlets_3<ASAL23S>,
         .rates = rates_c<ASAL23A>,
         .fits = fits<4509>,
         .pump = own_lane_pump,
         .bands = bands<4509>,
         .layout = kThirdTwoFeed,
         .passOn = kOwnBeyond,
         .nonnegative = own_stages(kThirdTwoFeed, kThirdLead)});
  r.add({.code = 4505,
         .output = outlets_1<ASAL25S>,
         .rates = rates_a<ASAL25>,
         .fits = fits<4505>,
         .pump = own_lane_pump,
         .bands = bands<4505>,
         .layout = kTwelve,
         .passOn = kFifthBeyond,
         .nonnegative = own_stages(kTwelve)});
  r.add({.code = 4508,
         .output = outlets_1<ASAL25S>,
         .rates = rates_a<ASAL25A>,
         .fits = fits<4508>,
         .pump = own_lane_pump,
         .bands = bands<4508>,
         .layout = kTwelve,
         .passOn = kFifthBeyond,
         .nonnegative = own_stages(kTwelve)});
}

}  // namespace velda::engine
