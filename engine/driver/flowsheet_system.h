#pragma once
// The works as a system for the integrators: the flowsheet's derivative evaluation
// (EQN, with its output pass) as the right-hand side, the caller's OutputArray as the
// values every evaluation leaves behind, LOOPS as the output pass, and the run's step
// counts fed by the hooks.

#include <vector>

#include "common/counted_work.h"
#include "common/engine_arrays.h"
#include "common/unit_memory.h"
#include "integrators/ode_system.h"
#include "integrators/step_counts.h"
#include "linalg/column_groups.h"

namespace velda::engine {

class FlowsheetSystem final : public OdeSystem {
public:
  // fb.outputs is the caller's OutputArray, fb.previousFlows the method's previous-flow
  // area; counts may be null.
  // groups, if not null, are the works' column groups (they outlive the system).
  // The works' evaluations are counted afresh (common/counted_work.h): the work budget
  // of the integrators' calls prices an evaluation at what this works' own cost.
  // nonnegative, if not null, marks the states that cannot go below 0 (it outlives the
  // system).
  FlowsheetSystem(const FlowsheetBlock& fb, StepCounts* counts,
                  const ColumnGroups* groups = nullptr, const uint8_t* nonnegative = nullptr)
      : fb_(fb), trial_(fb), counts_(counts), groups_(groups), nonnegative_(nonnegative) {
    reset_counted_evaluations();
    gather_keepers();
  }
  ~FlowsheetSystem() override { reset_counted_evaluations(); }
  FlowsheetSystem(const FlowsheetSystem&) = delete;
  FlowsheetSystem& operator=(const FlowsheetSystem&) = delete;

  int32_t size() const override { return fb_.nStates; }
  void derivatives(double t, const double* y, double* dy) override;
  void derivatives(double t, const double* y, double* dy, double* outputs) override;
  int32_t output_count() const override { return fb_.nOutputs; }
  double* outputs() override { return fb_.outputs; }
  void output_pass(double t, const double* y) override;

  void accepted(double t, const double* y, int64_t steps) override;
  void rejected(int64_t trials) override {
    if (counts_) counts_->rejected += trials;
  }
  void jacobians(int64_t count) override {
    if (counts_) counts_->jacobians += count;
  }
  void keep_accepted() override;
  void back_to_accepted() override;

  const ColumnGroups* column_groups() const override { return groups_; }
  const uint8_t* nonnegative() const override { return nonnegative_; }

  const FlowsheetBlock& block() const { return fb_; }

private:
  // The units that keep something of the accepted steps (ModelDescriptor::accepted).
  void gather_keepers();

  FlowsheetBlock fb_;
  FlowsheetBlock trial_;  // fb_ with the outputs of a trial evaluation redirected
  StepCounts* counts_;
  const ColumnGroups* groups_;
  const uint8_t* nonnegative_;
  std::vector<double> scratch_;         // the derivatives of the output pass's evaluation, unused
  std::vector<int32_t> keepers_;        // ProcessTable positions, 1-based
  std::vector<UnitMemoryRecord> kept_;  // the keepers' records, as keep_accepted found them
};

}  // namespace velda::engine
