#pragma once
// What an evaluation of the works costs, counted as it runs, never timed: the units of work
// (integrators/step_budget.h: about the arithmetic of one state in one pass over the
// states) that the flowsheet's passes and the units' own inner iterations do beyond one
// pass of the units' rates and outputs. A works whose units iterate inside an evaluation
// (an airlift's velocity search over its segments, a settler's split), or whose output
// pass runs again and again around a recycle, costs many times what its state count
// says; the work budget prices its evaluations at this count, so that a call of it ends
// within the processor time a call of any works may take, and at the same point on
// every machine (the counts are the same wherever the evaluation runs).
//
// The flowsheet and the units add to the count on the evaluating thread (count_work);
// the works' system counts its evaluations and what each added (counted_evaluation),
// and the budget reads the mean (counted_evaluation_price). A thread that evaluates no
// works of the flowsheet (an integrator's own test systems) has no counted price.

#include <cstdint>

namespace velda::engine {

// Units of work counted on this thread since it started.
inline thread_local int64_t t_countedWork = 0;
inline void count_work(int64_t units) { t_countedWork += units > 0 ? units : 0; }

// The evaluations of the works in force on this thread and the work counted in them.
struct CountedEvaluations {
  int64_t evaluations = 0;
  int64_t work = 0;
};
inline thread_local CountedEvaluations t_countedEvaluations;

// Counts one evaluation that added `work` units.
inline void counted_evaluation(int64_t work) {
  ++t_countedEvaluations.evaluations;
  t_countedEvaluations.work += work > 0 ? work : 0;
}
// Those of the works before the last reset, for measurements.
inline thread_local CountedEvaluations t_lastCountedEvaluations;
inline const CountedEvaluations& last_counted_evaluations() { return t_lastCountedEvaluations; }
// A new works, or none: its evaluations are counted afresh.
inline void reset_counted_evaluations() {
  if (t_countedEvaluations.evaluations > 0) t_lastCountedEvaluations = t_countedEvaluations;
  t_countedEvaluations = CountedEvaluations{};
}

// The mean counted work of an evaluation of the works in force, 0 before its first.
inline int64_t counted_evaluation_price() {
  const CountedEvaluations& c = t_countedEvaluations;
  return c.evaluations > 0 ? c.work / c.evaluations : 0;
}

// Counts an evaluation's work from its start to its end.
class CountedEvaluation {
public:
  CountedEvaluation() : start_(t_countedWork) {}
  ~CountedEvaluation() { counted_evaluation(t_countedWork - start_); }
  CountedEvaluation(const CountedEvaluation&) = delete;
  CountedEvaluation& operator=(const CountedEvaluation&) = delete;

private:
  int64_t start_;
};

}  // namespace velda::engine
