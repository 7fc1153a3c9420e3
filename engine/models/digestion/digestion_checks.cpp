/*
 * Decides whether a digestion unit's set-up can run, before its rate and output routines index the
 * slices and divide by their values. A predicate that reads parameters, operations or states tests
 * the streams and slice sizes first and relies on short-circuit evaluation or an early return, so
 * the order of the tests matters. The predicates change nothing; the model registration hands them
 * over as the fits entries, through small lambdas where a form has to be picked.
 */
#include "models/digestion/digestion_checks.h"

#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/digestion/adm1_core.h"
#include "models/digestion/adm1_vessel.h"

namespace velda::engine {
namespace {

using namespace checks;

// NaN fails the comparison and infinity fails isfinite, so a value accepted here is a finite
// number above 0.
bool positive(double v) { return v > 0.0 && std::isfinite(v); }
bool not_negative(double v) { return v >= 0.0 && std::isfinite(v); }

// A stream number that is either absent (0) or a stream of the table.
bool optional_stream(const FlowsheetBlock& fb, int32_t s) {
  return s == 0 || stream_present(fb, s);
}

bool one_in_one_out(const FlowsheetBlock& fb, ProcessRecord pr) {
  return stream_present(fb, pr.inlet(1)) && stream_present(fb, pr.outlet(1));
}

// The BOD factors that a routine divides by.
bool bod_factors_positive(const FlowsheetBlock& fb) {
  // Without the real control block there are no factors to read, so the unit is refused before
  // rc() is used.
  if (!fb.realControl) return false;
  const auto RC = fb.rc();
  return positive(RC(VELDA_RC_BOD_VOLATILE_SOLIDS)) && positive(RC(VELDA_RC_BOD_BIOMASS));
}

// Half-saturation and inhibition constants of the parameter block, each a divisor.
constexpr int kAdm1Divisors[] = {adm1::KS_IN,    adm1::KS_su, adm1::KS_aa,   adm1::KS_fa,
                                 adm1::KIh2_fa,  adm1::KS_c4, adm1::KIh2_c4, adm1::KS_pro,
                                 adm1::KIh2_pro, adm1::KS_ac, adm1::KI_nh3,  adm1::KS_h2};

}  // namespace

bool adm1_digester_fits(const FlowsheetBlock& fb, ProcessRecord pr, int outputs) {
  if (!one_in_one_out(fb, pr) || !optional_stream(fb, pr.inlet(2)) ||
      !optional_stream(fb, pr.outlet(2)) || !optional_stream(fb, pr.outlet(3)) ||
      !parameters_fit(fb, pr, adm1::kParameters) || !operations_fit(fb, pr, adm1::kOperations) ||
      !states_fit(fb, pr, adm1::kStates) || !outputs_fit(fb, pr, outputs))
    return false;
  // Values are read only from here on, once the size tests above have passed.
  const auto P = one_based<const double>(parameter_slice(fb, pr));
  const auto op = one_based<const double>(operation_slice(fb, pr));
  for (int k : kAdm1Divisors)
    if (!positive(P(k))) return false;
  // The atmospheric pressure divides the gas flow; a scheduled draw takes a remainder
  // by its period.
  if (!positive(op(8))) return false;
  // A value of exactly 1 in op(3) waives the test of the period op(6), as op(13) does for op(14)
  // below; any other value, NaN included, demands a finite period above 0.
  if (op(3) != 1.0 && !positive(op(6))) return false;
  if (op(13) != 1.0 && !positive(op(14))) return false;
  // States are tested only when the caller supplies them: the volume in state 1 and the headspace
  // volume worked out from it must both be above 0.
  if (fb.callStates) {
    const double V = state_slice(fb.callStates, pr)[0];
    const adm1::VesselSlices u{P, op, one_based(state_slice(fb.callStates, pr))};
    if (!positive(V) || !positive(adm1::headspace_volume(u, V))) return false;
  }
  return true;
}

bool asm1_to_adm1_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!one_in_one_out(fb, pr) || !operations_fit(fb, pr, VELDA_ASM1_TO_ADM1_OPERATIONS))
    return false;
  const auto op = one_based<const double>(operation_slice(fb, pr));
  // Amino-acid nitrogen divides every step; the composite nitrogen only when some
  // inerts are degradable. No nitrogen content is negative.
  for (int k = 1; k <= 6; ++k)
    if (!not_negative(op(k))) return false;
  if (!positive(op(1))) return false;
  // With op(10) at 0, op(2) may be 0; with op(10) at 0.1, an op(2) of 0 is refused.
  if (op(10) > 0.0 && !positive(op(2))) return false;
  return fb.realControl != nullptr;
}

bool adm1_to_asm1_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!one_in_one_out(fb, pr) || !operations_fit(fb, pr, VELDA_ADM1_TO_ASM1_OPERATIONS) ||
      !bod_factors_positive(fb))
    return false;
  const auto op = one_based<const double>(operation_slice(fb, pr));
  for (int k = 1; k <= 6; ++k)
    if (!not_negative(op(k))) return false;
  // Of the six contents, 3, 5 and 6 may be 0, while 1, 2 and 4 may not.
  return positive(op(1)) && positive(op(2)) && positive(op(4));
}

bool food_converter_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return one_in_one_out(fb, pr) && operations_fit(fb, pr, VELDA_FOOD_CONVERTER_OPERATIONS);
}

// Parameter 1 is the volume by which MAD1 divides every derivative.
bool mad1_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return one_in_one_out(fb, pr) && parameters_fit(fb, pr, VELDA_MAD1_PARAMETERS) &&
         states_fit(fb, pr, VELDA_MAD1_STATES) && positive(parameter_slice(fb, pr)[0]) &&
         fb.realControl != nullptr;
}

// Parameter 7 is the liquid volume, a divisor in mad2_rates. Parameter 8, the headspace, goes
// untested because mad2_rates has a branch for a headspace of 0. Form 2B also uses states 20 and
// 21 and operation 4, hence its own counts.
bool mad2_fits(const FlowsheetBlock& fb, ProcessRecord pr, bool model2B) {
  return one_in_one_out(fb, pr) && parameters_fit(fb, pr, VELDA_MAD2_PARAMETERS) &&
         operations_fit(fb, pr, model2B ? VELDA_MAD2B_OPERATIONS : VELDA_MAD2_OPERATIONS) &&
         states_fit(fb, pr, model2B ? VELDA_MAD2B_STATES : VELDA_MAD2_STATES) &&
         outputs_fit(fb, pr, VELDA_MAD2_OUTPUTS) &&
         positive(one_based<const double>(parameter_slice(fb, pr))(7)) && fb.realControl != nullptr;
}

bool cod_loading_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!one_in_one_out(fb, pr) || !parameters_fit(fb, pr, VELDA_COD_LOADING_PARAMETERS) ||
      !states_fit(fb, pr, VELDA_COD_LOADING_STATES) || !bod_factors_positive(fb))
    return false;
  const auto P = one_based<const double>(parameter_slice(fb, pr));
  // P(7) and P(8) are the yields that CODLOADING divides by; they need only be finite and not 0.
  return positive(P(1)) && P(7) != 0.0 && std::isfinite(P(7)) && P(8) != 0.0 && std::isfinite(P(8));
}

}  // namespace velda::engine
