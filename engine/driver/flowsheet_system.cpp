#include "driver/flowsheet_system.h"

#include "flowsheet/eqn.h"
#include "flowsheet/loops.h"

#include <algorithm>
#include <cmath>

#include "common/counted_work.h"
#include "common/model_descriptor.h"
#include "integrators/step_budget.h"

namespace velda::engine {
namespace {

// Counts an evaluation whose rates are not all finite (step_budget.h).
void check_rates(const double* dy, int32_t n) {
  bool finite = true;
  for (int32_t i = 0; i < n; ++i) finite &= std::isfinite(dy[i]);
  if (!finite) note_unusable_rates();
}

}  // namespace

void FlowsheetSystem::derivatives(double t, const double* y, double* dy) {
  const CountedEvaluation counted;
  EQN(t, fb_, y, dy);
  check_rates(dy, fb_.nStates);
}

// A trial evaluation starts from the outputs the accepted point left: some units read
// their own output slice (the simple trickling filter its film contents, a deep shaft
// its set-up and last power), and a copy of zeros or of an earlier trial would give
// them another works.
void FlowsheetSystem::derivatives(double t, const double* y, double* dy, double* outputs) {
  if (outputs != fb_.outputs && fb_.nOutputs > 0 && fb_.outputs != nullptr)
    std::copy(fb_.outputs, fb_.outputs + fb_.nOutputs, outputs);
  trial_.outputs = outputs;
  const CountedEvaluation counted;
  EQN(t, trial_, y, dy);
  check_rates(dy, fb_.nStates);
}

void FlowsheetSystem::gather_keepers() {
  keepers_.clear();
  for (int32_t k = 1; k <= fb_.nProcesses; ++k) {
    const ModelDescriptor* d = model_descriptor(fb_.process(k).model_code());
    if (d && d->accepted) keepers_.push_back(k);
  }
}

void FlowsheetSystem::accepted(double t, const double* y, int64_t steps) {
  if (counts_) counts_->accepted += steps;
  if (!y) return;
  for (const int32_t k : keepers_) {
    const ProcessRecord pr = fb_.process(k);
    model_descriptor(pr.model_code())->accepted(t, fb_, y, pr);
  }
}

// The records of the units that keep something of the accepted steps hold nothing else
// those steps' evaluations change, so they alone are kept and put back.
void FlowsheetSystem::keep_accepted() {
  kept_.clear();
  if (!fb_.memory) return;
  for (const int32_t k : keepers_) kept_.push_back(fb_.memory->of(fb_.unit_number(fb_.process(k))));
}

void FlowsheetSystem::back_to_accepted() {
  if (!fb_.memory || kept_.size() != keepers_.size()) return;
  for (size_t j = 0; j < keepers_.size(); ++j)
    fb_.memory->of(fb_.unit_number(fb_.process(keepers_[j]))) = kept_[j];
}

// The outputs for the states returned are those of a whole evaluation at them: the
// rate routines write their rates (oxygen transferred, uptake rates) only while they
// compute derivatives, and the trial evaluations of a step wrote theirs to a copy.
// The evaluation runs the output pass first, so the streams come out as that pass
// leaves them.
void FlowsheetSystem::output_pass(double t, const double* y) {
  scratch_.resize(static_cast<size_t>(fb_.nStates > 0 ? fb_.nStates : 1));
  const CountedEvaluation counted;
  EQN(t, fb_, y, scratch_.data());
}

}  // namespace velda::engine
