#include "models/digestion/digestion_models.h"

#include "common/evaluation_records.h"
#include "common/segment_clock.h"
#include "common/slices.h"
#include "models/digestion/adm1_core.h"
#include "models/digestion/adm1_digesters.h"
#include "models/digestion/adm1_vessel.h"
#include "models/digestion/converters.h"
#include "models/digestion/digestion_checks.h"
#include "models/digestion/mesophilic_digesters.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;

// The algebraic forms read their solved values from the output slice's element 11 on.
constexpr int kAlgebraicSlot = 11;

// The all-ODE form takes S_H+ from a charge balance whose terms are 0.01 to 0.1 kmol/m3
// and whose difference is about 1e-6 kmol/m3; the pH answers that difference linearly
// only within about sqrt(Kw) = 1e-7 of it. Its six ion states (valerate, butyrate,
// propionate and acetate ions, bicarbonate, free ammonia: states 29 to 34) carry the
// fast acid-base reactions that set it, stiff to about 1e7 per hour through the balance.
// Weighed like the other states, at 1e-6 or even 1e-8 relative to their size, their
// accepted errors move S_H+ by as much as it is: a Newton iteration then converges on
// pH values of 9 to 12 and error tests pass on them. They are held to a relative
// tolerance of 1e-10 (errors near 1e-11 kmol/m3), which leaves their totals, and every
// other state, at the run's tolerances.
constexpr FineStates kChargeBalanceIons{29, 34, 1e-10};
// The headspace's hydrogen, methane and carbon dioxide (block positions 33 to 35, states
// 35 to 37) set its pressure, whose small excess over the atmosphere's (some 10 mbar)
// drives the gas out: at a run's absolute tolerance of 0.01 an error test passes on a
// carbon dioxide that moves the pressure by a quarter of a bar, and a method at loose
// tolerances swings it across the atmosphere's, so that no gas leaves. Held to a relative
// tolerance of 1e-7 (errors near 0.03 mbar at an absolute tolerance of 0.01). The gas flow
// answers the excess, about a hundredth of the pressure, so an error of the run's tolerance
// in the gases is a hundred of them in the flow: at tight run tolerances they are held to
// a thousandth of the run's as well (1e-10 at 1e-7). A hundredth left the flow at one of the
// run's tolerances with no margin for an error estimate that reads low, and explicit
// methods ended the gas flow 15 to 17 of its tolerances off a tight run.
constexpr FineStates kHeadspaceGases{.first = 35, .last = 37, .relative = 1e-7, .ofRun = 0.001};
// The dissolved hydrogen (block position 8, state 10) stands at 1e-7 to 1e-5 kg COD/m3,
// where the other components stand at 0.01 to 20: at a run's absolute tolerance of 0.01
// its error goes unweighed, a method steps it far below 0, and the propionate and butyrate
// uptakes that it inhibits follow it. Held to errors near 1e-9 kg COD/m3.
constexpr FineStates kDissolvedHydrogen{10, 10, 1e-9};
// The forms on the pH solved hold the soluble substrates from the amino acids to the
// dissolved hydrogen (block positions 2 to 8, states 4 to 10) to errors near 1e-6 kg
// COD/m3, the hydrogen to 1e-9 within them (the form that solves it integrates none). They
// stand at 0.002 to 0.2 kg COD/m3, at or below a run's absolute tolerance of 0.01, and the
// phosphorus that the soluble organic phosphorus releases follows the net rate at which the
// amino acids and the long-chain fatty acids are made: some thousandths of their amount an
// hour, the small difference of their production and uptake (0.2 to 6 an hour each). At
// the run's tolerances their errors moved it by a large part of itself, and VODPK ended a
// digester fed a primary tank's sludge 19 % below a tight run in its phosphate at 48 h.
constexpr FineStates kSolubleSubstrates{4, 10, 1e-6, 10, 10, 1e-9};
// The phosphorus (block positions 37 to 41, states 39 to 43) goes with its carriers and
// comes in with the feed, and nothing but the feed's dilution, a few thousandths an hour,
// draws it back: every step's error in it is carried on to the end. Its release from the
// soluble organic phosphorus comes on and goes off with the net rate at which the carriers
// are made, a corner in its rate at every pulse of a feed, and the inert particulate
// phosphorus comes in with the feed's; the norm over the works' states lets one state carry
// several of its weights in a step that passes, and the stiff methods' estimates read such
// corners low. Weighed as the run's, the phosphate and the soluble organic phosphorus of a
// digester fed in pulses lay 100 to 156 of their tolerances off a tight run at 1e-7 on
// RADAU5, the inert particulate phosphorus of a sludge line's cake 317. Held to a
// thousandth of the run's tolerances they lie within them along the run, at a few
// hundredths more of a sludge line's processor time at a new run's tolerances; held to a
// hundredth, SDIRK4 still left that cake's phosphorus 132 of its tolerances off at 1e-7.
constexpr FineStates kPhosphorus{.first = 39, .last = 43, .relative = 1.0, .ofRun = 0.001};

// Every state of the block (states 3 to 43) is a concentration or an amount of gas, never
// below 0. Fed a primary tank's sludge from the tank's start, a digester takes its
// phosphorus at first from a sludge flow near nothing at a concentration the tank's first
// states set steeply (all the particulate phosphorus of the tank's feed while its stages
// hold next to no solids): the stiff methods' error estimates see the digester's
// phosphorus through that coupling, damped, and passed steps that took its particulate
// degradable phosphorus to -0.2 g/m3 (RADAU, RADAU5 and DVODE at a run's tolerances),
// which its slow feed took hours to bring back up. Named so, such a step is taken again
// shorter.
constexpr NonNegativeStates kBlockStates{.first = 3};

// Operation 34 is the hours since the vessel's last cleaning, which its caller moves on
// at every call from the cleaning start that output 10 carries.
constexpr ClockOperations kHoursSinceCleaning{34, 34};

// What the bacterial-group digesters do not digest passes on from their inlet: the inert
// COD, the stored PHB, the phosphorus removers, the nitrite, the inert organic nitrogen
// and the organic phosphorus, the industrial and digestion components.
constexpr PassOn kMad2PassOn{{{6, 6}, {8, 8}, {17, 18}, {25, 93}}};

double* stream(Fb fb, int32_t s) { return fb.stream(s); }

// The digester's clock: its scheduled draws open and close, and its exchanger is cleaned,
// at stops of the time loop; the output routines read the clock inside the segment, and
// the last cleaning moves on only here, between segments.
void vessel_event(double T, Fb fb, double*, ProcessRecord pr, double&) {
  adm1::vessel_event(T, one_based<const double>(operation_slice(fb, pr)), output_slice(fb, pr));
}
double vessel_switch(double T, Fb fb, const double*, ProcessRecord pr) {
  return adm1::vessel_next_switch(T, one_based<const double>(operation_slice(fb, pr)), pr,
                                  output_slice(fb, pr));
}

// How near its corner a release measure counts as on it, as a share of the rounding above
// the corner: the time loop halves an integration over the corner until one of its ends
// lies so near, and the method's next step starts there, at most a few thousandths of an
// hour from it at a pulse of a feed.
constexpr double kReleaseCornerNear = 1.0;

// The corner alone is watched (a rounding of no width above it): where the release leaves
// 0 every stage of the step after it takes it in. The rounding's top, a change in the
// release's curvature alone, the steps of each method sample as they do any other; watched
// too, its cuts put the multistep methods' histories about on a sludge line whose digester
// takes its pH from its ion states, and VODPK Krylov saved that pH 39 of its tolerances off
// a tight run at 1e-7 where it lay 23 off without them.
double release_corner(const FlowsheetBlock& fb, int32_t unit, int32_t which, double& width,
                      double& near) {
  const adm1::ReleaseMeasures& m = last_record(fb, unit).release;
  width = 0.0;
  near = kReleaseCornerNear * adm1::kReleaseRateBand;
  return which == 0 ? m.soluble : m.particulate;
}

// The phosphorus releases come on and go off where the net rates of their carriers cross
// 0 (a corner in the rates of the phosphate and the organic phosphorus), which at every
// pulse of a feed they do within a few thousandths of an hour. A step over the corner
// whose every stage lies on the side where the release is off (an extrapolation method's
// every evaluation, each sequence of substeps behind the solution it approaches) has no
// difference between its stages in the phosphorus for its error test to see: SEULEX left
// a digester fed in pulses 1.6e-4 g/m3 short of the phosphate it released at 1e-7, 157 of
// its tolerances off a tight run, SODEX 37. Both corners are located: the integration
// ends where each measure crosses 0.
void release_corners(Fb fb, ProcessRecord pr, std::vector<StateBand>& bands) {
  const int32_t unit = fb.unit_number(pr);
  for (int32_t which : {0, 1})
    bands.push_back({.crossing = &release_corner, .crossUnit = unit, .crossWhich = which});
}

// Where the evaluation leaves its release measures: the unit's record, none outside a run.
adm1::ReleaseMeasures* release_measures(Fb fb, ProcessRecord pr) {
  EvaluationRecord* record = record_to_write(fb, fb.unit_number(pr));
  return record ? &record->release : nullptr;
}

}  // namespace

void register_digestion_models(ModelRegistry& r) {
  r.add(
      {.code = 851,
       .output =
           [](double t, Fb fb, const double* y, ProcessRecord pr, Pass) {
             ADM1S(closing_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                   operation_slice(fb, pr), state_slice(y, pr), output_slice(fb, pr));
           },
       .rates =
           [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
             ADM1(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                  state_slice(y, pr), state_slice(dy, pr), release_measures(fb, pr));
           },
       .fits = [](Fb fb,
                  ProcessRecord pr) { return adm1_digester_fits(fb, pr, VELDA_ADM1_OUTPUTS_ODE); },
       .event = vessel_event,
       .nextSwitch = vessel_switch,
       .bands = release_corners,
       .fine = kChargeBalanceIons,
       .alsoFine = kDissolvedHydrogen,
       .moreFine = kPhosphorus,
       .nonnegative = kBlockStates,
       .clock = kHoursSinceCleaning});
  r.add({.code = 852,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass) {
               ADM1DAE1S(closing_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                         operation_slice(fb, pr), state_slice(y, pr), output_slice(fb, pr));
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               ADM1DAE1(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                        state_slice(y, pr), state_slice(dy, pr),
                        output_slice(fb, pr) + (kAlgebraicSlot - 1), release_measures(fb, pr));
             },
         .fits = [](Fb fb,
                    ProcessRecord pr) { return adm1_digester_fits(fb, pr, VELDA_ADM1_OUTPUTS_PH); },
         .event = vessel_event,
         .nextSwitch = vessel_switch,
         .bands = release_corners,
         .fine = kHeadspaceGases,
         .alsoFine = kSolubleSubstrates,
         .moreFine = kPhosphorus,
         .nonnegative = kBlockStates,
         .clock = kHoursSinceCleaning});
  r.add({.code = 853,
         .output =
             [](double t, Fb fb, const double* y, ProcessRecord pr, Pass) {
               ADM1DAE2S(closing_time(fb, t), fb.streams, pr, parameter_slice(fb, pr),
                         operation_slice(fb, pr), state_slice(y, pr), output_slice(fb, pr));
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               ADM1DAE2(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                        state_slice(y, pr), state_slice(dy, pr),
                        output_slice(fb, pr) + (kAlgebraicSlot - 1), release_measures(fb, pr));
             },
         .fits =
             [](Fb fb, ProcessRecord pr) {
               return adm1_digester_fits(fb, pr, VELDA_ADM1_OUTPUTS_PH_H2);
             },
         .event = vessel_event,
         .nextSwitch = vessel_switch,
         .bands = release_corners,
         .fine = kHeadspaceGases,
         .alsoFine = kSolubleSubstrates,
         .moreFine = kPhosphorus,
         .nonnegative = kBlockStates,
         .clock = kHoursSinceCleaning});

  // The converters take their inlet and outlet records themselves.
  r.add({.code = 861,
         .output =
             [](double, Fb fb, const double*, ProcessRecord pr, Pass pass) {
               ASM1_TO_ADM1(stream(fb, pr.inlet(1)), stream(fb, pr.outlet(1)),
                            operation_slice(fb, pr), pass.bodBiomass);
             },
         .fits = asm1_to_adm1_fits});
  r.add({.code = 871,
         .output =
             [](double, Fb fb, const double*, ProcessRecord pr, Pass pass) {
               ADM1_TO_ASM1(stream(fb, pr.inlet(1)), stream(fb, pr.outlet(1)),
                            operation_slice(fb, pr), pass.bodVolatileSolids, pass.bodBiomass);
             },
         .fits = adm1_to_asm1_fits});
  r.add({.code = 5901,
         .output = [](double, Fb fb, const double*, ProcessRecord pr,
                      Pass) { FOODCONVERTER(pr, fb.streams, operation_slice(fb, pr)); },
         .fits = food_converter_fits});

  r.add({.code = 801,
         .output = [](double, Fb fb, const double* y, ProcessRecord pr,
                      Pass) { MAD1S(fb.streams, pr, state_slice(y, pr)); },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass pass) {
               MAD1(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                    state_slice(dy, pr), pass.bodVolatileSolids);
             },
         .fits = mad1_fits,
         // What the first-order digester does not digest passes on from its inlet: the
         // VFA and inert COD, the stored PHB, the phosphorus removers, the inert organic
         // nitrogen and the organic phosphorus, the industrial and digestion components.
         .passOn = {{{4, 4}, {6, 6}, {8, 8}, {17, 18}, {25, 93}}},
         // Its seven states are concentrations: a step that took the BOD below 0 where its
         // removal stops, fed less than it would remove, is taken again shorter.
         .nonnegative = {.first = 1}});
  r.add({.code = 802,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass pass) {
               MAD2S(fb.streams, pr, state_slice(y, pr), pass.bodVolatileSolids, pass.bodBiomass);
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               MAD2(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                    state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr));
             },
         .fits = [](Fb fb, ProcessRecord pr) { return mad2_fits(fb, pr, false); },
         .passOn = kMad2PassOn});
  r.add({.code = 803,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass pass) {
               MAD2BS(fb.streams, pr, state_slice(y, pr), pass.bodVolatileSolids, pass.bodBiomass);
             },
         .rates =
             [](double t, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               MAD2B(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr),
                     state_slice(y, pr), state_slice(dy, pr), output_slice(fb, pr));
             },
         .fits = [](Fb fb, ProcessRecord pr) { return mad2_fits(fb, pr, true); },
         .passOn = kMad2PassOn});
  r.add({.code = 804,
         .output =
             [](double, Fb fb, const double* y, ProcessRecord pr, Pass pass) {
               CODLOADINGS(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                           pass.bodVolatileSolids, pass.bodBiomass);
             },
         .rates =
             [](double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass) {
               CODLOADING(fb.streams, pr, parameter_slice(fb, pr), state_slice(y, pr),
                          state_slice(dy, pr));
             },
         .fits = cod_loading_fits});
}

}  // namespace velda::engine
