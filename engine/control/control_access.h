#pragma once
// The one way a control or signal unit reaches another part of the works: read a
// measured quantity (GETVALUE), write a manipulated one (SETVALUE) and read back what
// SETVALUE writes (GETCONTROLVALUE). A quantity is named by a ControlTarget; for a unit
// the target family's control routines turn the variable code into slice elements.
//
// Every element is reached through a view that knows the length of the whole array, so
// a target that slipped past the start checks reads 0 and writes nothing rather than
// leaving the arrays.

#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

enum class ControlTargetKind : int32_t {
  NotUsed = 0,
  Stream = 1,
  Process = 2,
  Time = 3,
  ModTime = 4
};

struct ControlTarget {
  int32_t kind = 0;
  int32_t object = 0;  // stream number (kind 1) or process number (kind 2)
  int32_t stage = 0;
  int32_t code = 0;  // ControlVariableCode
};

// A stored integer-valued entry cut toward zero; not a number gives 0, values beyond
// the integers the range's ends.
int32_t truncated_code(double v);

// The target stored as four consecutive values (kind, object, stage, code).
ControlTarget target_from(const double* four);

// One slice of a whole engine array, by 1-based element number, checked against the
// array's length: outside it reads give 0 and writes are dropped.
class CheckedSlice {
public:
  CheckedSlice() = default;
  CheckedSlice(double* array, int32_t length, int32_t start) : a_(array), n_(length), s_(start) {}
  bool has(int64_t k) const {
    const int64_t i = int64_t{s_} + k - 1;
    return a_ && s_ > 0 && k >= 1 && i >= 1 && i <= n_;
  }
  double operator()(int64_t k) const { return has(k) ? a_[int64_t{s_} + k - 2] : 0.0; }
  void set(int64_t k, double v) const {
    if (has(k)) a_[int64_t{s_} + k - 2] = v;
  }
  // The slice that starts at element k of this one.
  CheckedSlice from(int64_t k) const {
    const int64_t s = int64_t{s_} + k - 1;
    return s >= 1 && s <= n_ ? CheckedSlice(a_, n_, static_cast<int32_t>(s)) : CheckedSlice();
  }

private:
  double* a_ = nullptr;
  int32_t n_ = 0;
  int32_t s_ = 0;
};

// What the access layer works on: the flowsheet block and the state vector of the pass
// (an integrator's trial state in a derivative evaluation), with the BOD factors.
struct ControlArrays {
  const FlowsheetBlock& fb;
  double* states;
  double bodVolatileSolids = 0.0;
  double bodBiomass = 0.0;
};

// The four slices of unit q, and the time of a reading (GETVALUE's; 0 elsewhere).
struct UnitSlices {
  CheckedSlice Y, X, P1, P2;
  int32_t modelCode = 0;
  int32_t inlet1 = 0, outlet3 = 0;
  double time = 0.0;
};
UnitSlices unit_slices(const ControlArrays& a, int32_t q);

// Element k (1-based) of stream n, 0 outside the stream table.
double stream_value(const FlowsheetBlock& fb, int32_t n, int k);

double GETVALUE(double t, const ControlTarget& target, const ControlArrays& a);
void SETVALUE(const ControlTarget& target, const ControlArrays& a, double value);
double GETCONTROLVALUE(const ControlTarget& target, const ControlArrays& a);

// The stream measurement of code `code` on a whole 93-value record.
double CONTSTREAM(int32_t code, const double* S);

// Start checks: whether a target names something inside the works that the layer can
// measure (resp. manipulate). Kind 0 always fits; kinds outside 0-4 never do. A refused
// target is said in the run's diagnostics: the quantity, the unit and its model code,
// and why.
bool measured_target_fits(const FlowsheetBlock& fb, const ControlTarget& t);
bool manipulated_target_fits(const FlowsheetBlock& fb, const ControlTarget& t);

// Why a start check refuses a target (None: it fits). The engine call answers status 3;
// the reason goes to the run's diagnostics.
enum class TargetRefusal {
  None,
  UnknownKind,       // a kind outside 0-4, or time as a manipulated quantity
  OutsideWorks,      // a stream or unit number outside the tables
  NoControlRoutine,  // the unit's ModelCode has no control routine, or none for this use
  NotBuilt,          // the unit's family exists in the works' lists, not yet in the engine
  CodeNotServed,     // a variable code outside the family's table
  StageOutOfRange,   // a stage or layer outside 1..N
};
TargetRefusal measured_target_refusal(const FlowsheetBlock& fb, const ControlTarget& t);
TargetRefusal manipulated_target_refusal(const FlowsheetBlock& fb, const ControlTarget& t);

}  // namespace velda::engine
