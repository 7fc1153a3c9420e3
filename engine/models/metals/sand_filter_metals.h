#pragma once
// The sand filter with metals (model code 4303), an output routine only: the feed
// (inlet 1) splits into a filtrate (outlet 1) and a backwash (outlet 2) of the fraction
// b = OP(1) of the flow, and the fraction r = OP(2) of every particulate load goes to
// the backwash. Of each group of three industrial compounds the first is dissolved and
// the other two are particulate metal.

#include "common/engine_arrays.h"

namespace velda::engine {

void SAND4(double* S, ProcessRecord PR, const double* OP);
// The streams exist, the backwash fraction lies in [0, 1) (the filtrate's factor divides
// by 1 - b) and, where some flow goes to the backwash, the captured share in [0, 1].
bool sand4_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
