/*
 * Computes the rates of change and the outlet record of a pipeline from one pair of templates,
 * instantiated for two component counts. The rate routines read the inlet record and the section
 * states and write only derivatives, leaving the stream table alone. The output routines write the
 * outlet from the inlet and the last section's states, so the outlet lags the inlet in all but
 * flow and pH.
 */
#include "models/hydraulic/pipelines.h"

#include <cmath>
#include <cstdint>

#include "models/hydraulic/stream_records.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

// Must give at least 1, because pipeline_outputs reads the block at offset N - 1.
int32_t sections(const double* P) { return static_cast<int32_t>(std::trunc(one_based(P)(1))); }

template <int n>
void pipeline_rates(ProcessRecord PR, const double* S, const double* P, const double* Yp,
                    double* DYp) {
  constexpr int block = 1 + n;  // temperature, then the components
  const auto Pv = one_based(P);
  const auto in = stream_record(S, PR.inlet(1));
  const int32_t N = sections(P);
  const double Q = in(kFlow);
  const double Vs = Pv(2) / Pv(1);
  for (int32_t k = 1; k <= N; ++k) {
    // With n = 23 a block is 24 values, so section 3 starts at offset 48.
    const auto x = one_based(Yp + int64_t{block} * (k - 1));
    const auto dx = one_based(DYp + int64_t{block} * (k - 1));
    // The inlet is a stream record, laid out differently from a state block, so section 1 needs
    // its own indexing.
    if (k == 1) {
      dx(1) = Q * (in(kTemperature)-x(1)) / Vs;
      for (int i = 1; i <= n; ++i) dx(1 + i) = Q * (in(component_element(i)) - x(1 + i)) / Vs;
    } else {
      const auto upstream = one_based(Yp + int64_t{block} * (k - 2));
      // Reads states, not results of this loop, so the order of the sections doesn't matter.
      for (int i = 1; i <= block; ++i) dx(i) = Q * (upstream(i) - x(i)) / Vs;
    }
  }
}

template <int n>
void pipeline_outputs(ProcessRecord PR, double* S, const double* P, const double* Yp) {
  constexpr int block = 1 + n;
  const auto in = stream_record(S, PR.inlet(1));
  auto out = stream_record(S, PR.outlet(1));
  const auto last = one_based(Yp + int64_t{block} * (sections(P) - 1));
  out(kFlow) = in(kFlow);
  out(kTemperature) = last(1);
  out(kPH) = in(kPH);
  for (int i = 1; i <= n; ++i) out(component_element(i)) = last(1 + i);
}

}  // namespace

void TDL3(ProcessRecord PR, const double* S, const double* P, const double* Y, double* DY) {
  pipeline_rates<kPipelineComponents1>(PR, S, P, Y, DY);
}
void TDL3A(ProcessRecord PR, const double* S, const double* P, const double* Y, double* DY) {
  pipeline_rates<kPipelineComponents2>(PR, S, P, Y, DY);
}

void TDL3S(ProcessRecord PR, double* S, const double* P, const double* Y) {
  pipeline_outputs<kPipelineComponents1>(PR, S, P, Y);
}
void TDL3AS(ProcessRecord PR, double* S, const double* P, const double* Y) {
  pipeline_outputs<kPipelineComponents2>(PR, S, P, Y);
}

}  // namespace velda::engine
