#pragma once
// The timed wastage pump of a settler (common/model_descriptor.h's TimedPump): the
// wastage method in parameter MethodSlot, the pump's on-time and cycle length in
// operations 3 and 4, its cycles counted from the start of the operation row in force
// (operation 6) or, FromRow false, from time 0, as each settler's wastage step counts them.

#include "common/model_descriptor.h"
#include "common/one_based.h"
#include "common/slices.h"
#include "models/asm/whole_number.h"

namespace velda::engine {

template <int MethodSlot, bool FromRow>
TimedPump settler_pump(const FlowsheetBlock& fb, ProcessRecord pr) {
  const auto P = one_based(static_cast<const double*>(parameter_slice(fb, pr)));
  const auto U = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  return {whole_number(P(MethodSlot)), {U(3), U(4), FromRow ? U(6) : 0.0}};
}

}  // namespace velda::engine
