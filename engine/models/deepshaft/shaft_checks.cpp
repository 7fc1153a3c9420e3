#include "models/deepshaft/shaft_checks.h"

#include <cmath>
#include <cstdint>

#include "models/asm/slice_checks.h"
#include "models/deepshaft/shaft_layout.h"

namespace velda::engine::deepshaft {
namespace {

using namespace velda::engine::checks;

// The values a unit's slice may hold: from its start up to the next slice of the same
// array that another unit starts later, or to the array's end.
int64_t slice_room(const FlowsheetBlock& fb, ProcessRecord pr, int field, int64_t size) {
  const int64_t own = pr(field);
  int64_t next = size + 1;
  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const int64_t start = fb.process(k)(field);
    if (start > own && start < next) next = start;
  }
  return next - own;
}

bool positive(double x) { return x > 0.0; }
bool within(double x, double lo, double hi) { return x >= lo && x <= hi; }

}  // namespace

// Every reason a shaft is refused is one test below:
bool shaft_fits(const FlowsheetBlock& fb, ProcessRecord pr, int C, int kinetics,
                std::initializer_list<int> divisors) {
  // Both inlets, the effluent and the wastage outlet are streams.
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.inlet(2)) ||
      !stream_present(fb, pr.outlet(1)) || !stream_present(fb, pr.outlet(2)))
    return false;
  if (!parameters_fit(fb, pr, kParameterLead + kinetics) ||
      !operations_fit(fb, pr, kOperationCount))
    return false;
  const auto P1 = one_based(parameter_slice(fb, pr));
  const auto U = one_based(operation_slice(fb, pr));
  // Kinetic entries the routines divide by.
  for (int k : divisors)
    if (!positive(P1(k))) return false;
  // Grid intervals 1 to 50; stage counts whole numbers of at most 25 stages in all.
  if (!whole_in(P1(1), 1, kMaxProfileIntervals)) return false;
  for (int k = 2; k <= 6; ++k)
    if (!whole_in(P1(k), 0, kMaxStages)) return false;
  const double H = P1(12), h = P1(13);
  if (!positive(H) || !within(h, 0.0, H) || h >= H) return false;
  const ShaftLayout L = ShaftLayout::of(P1.data(), C);
  // A downcomer stage to take the inflows and a riser stage to give the outflows.
  if (L.N > kMaxStages || L.ND < 1 || L.c.c4 < 1) return false;
  // Cross-sections and diameters of the sections the airlift and the stages use.
  for (int k : {9, 10, 11, 16, 17, 18})
    if (!positive(P1(k))) return false;
  if (h > 1e-10) {
    for (int k : {7, 8, 14, 15})
      if (!positive(P1(k))) return false;
  }
  // Injection depths inside the shaft (the downcomer's below any degasser section),
  // a bubble size, a pressure above the liquid, an oxygen fraction, air flows.
  const double a = U(1), r = U(2);
  if (!within(a, has_degasser(h) ? h : 0.0, H) || !within(r, 0.0, H)) return false;
  if (!positive(U(3)) || !positive(U(7)) || !within(U(6), 0.0, 1.0)) return false;
  if (!(U(4) >= 0.0) || !(U(5) >= 0.0) || !(U(8) >= 0.0)) return false;
  // The state and output slices hold exactly the stages that count.
  if (!states_fit(fb, pr, L.state_count()) || !outputs_fit(fb, pr, L.output_count())) return false;
  if (slice_room(fb, pr, kStateStart, fb.nStates) != L.state_count() ||
      slice_room(fb, pr, kOutputStart, fb.nOutputs) != L.output_count())
    return false;
  return true;
}

bool degasser_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return stream_present(fb, pr.inlet(1)) && stream_present(fb, pr.outlet(1)) &&
         operations_fit(fb, pr, 1);
}

}  // namespace velda::engine::deepshaft
