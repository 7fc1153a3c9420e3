#pragma once
// What an integrator advances: dY/dt = f(t, Y) for size() states, handed to it as an
// object in the manner of CVODE's right-hand-side function and odeint's system
// functions. A plain function needs nothing more. The works carries values that every
// evaluation leaves behind (its unit outputs and streams): an integrator keeps them
// consistent with the points it accepts, copying them away before trial evaluations and
// back after rejected ones, or having a trial evaluation write them to a copy of its own.
// The hooks report accepted steps, rejected trials and Jacobians to whoever counts them.

#include <algorithm>
#include <cstdint>

namespace velda::engine {

struct ColumnGroups;

class OdeSystem {
public:
  virtual ~OdeSystem() = default;

  virtual int32_t size() const = 0;

  // dy := f(t, y); the values the evaluation leaves behind go to outputs().
  virtual void derivatives(double t, const double* y, double* dy) = 0;
  // As above, with those values written to `outputs` (output_count() of them) instead.
  virtual void derivatives(double t, const double* y, double* dy, double* /*outputs*/) {
    derivatives(t, y, dy);
  }

  // The values every evaluation leaves behind, and how many there are.
  virtual int32_t output_count() const { return 0; }
  virtual double* outputs() { return nullptr; }
  // Those values for the state y at t (an evaluation there, its derivatives unused).
  virtual void output_pass(double /*t*/, const double* /*y*/) {}

  // After `steps` accepted steps that end at (t, y); after rejected trials; after
  // Jacobians formed.
  virtual void accepted(double /*t*/, const double* /*y*/, int64_t /*steps*/ = 1) {}
  virtual void rejected(int64_t /*trials*/ = 1) {}
  virtual void jacobians(int64_t /*count*/ = 1) {}
  // What the system keeps of its accepted steps (a tank's largest volume to date), kept
  // as it stands and put back: a method that integrates a stretch again from its start
  // puts it back before each pass, so only the pass it keeps counts.
  virtual void keep_accepted() {}
  virtual void back_to_accepted() {}

  // The groups of columns that a difference Jacobian may perturb together (columns whose
  // derivatives reach disjoint rows), or null where every column goes alone.
  virtual const ColumnGroups* column_groups() const { return nullptr; }

  // The states that cannot go below 0 (concentrations, masses): 1 in the mask, one
  // entry per state; null where the system names none (integrators/state_floor.h).
  virtual const uint8_t* nonnegative() const { return nullptr; }
};

// The system's outputs into a copy, and a copy back into them.
inline void save_outputs(OdeSystem& sys, double* copy) {
  if (sys.output_count() > 0) std::copy(sys.outputs(), sys.outputs() + sys.output_count(), copy);
}
inline void restore_outputs(OdeSystem& sys, const double* copy) {
  if (sys.output_count() > 0) std::copy(copy, copy + sys.output_count(), sys.outputs());
}

}  // namespace velda::engine
