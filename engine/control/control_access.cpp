/*
 * Resolves a control target (kind, object, stage, code) to a value in the flowsheet arrays, to
 * read it, write it or read a setting back. Streams are handled here directly; for a process unit,
 * unit_slices cuts out its part of the shared arrays and control_family gives the routines for its
 * model code. The access functions answer 0 or do nothing when a stream or routine is not found,
 * so a bad target raises no error there. The refusal functions are what tell a bad target from a
 * true 0, and the two _fits functions also put the reason in the diagnostics; they belong before
 * the first access.
 */
#include "control/control_access.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/run_diagnostics.h"
#include "control/control_families.h"
#include "numeric/transfer_functions.h"

namespace velda::engine {

// Truncates toward zero (2.9 gives 2, -2.9 gives -2). NaN and values beyond the int32 range are
// caught first because casting them is undefined behaviour; they become 0 or the nearest limit.
int32_t truncated_code(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// The four numbers stand in the order kind, object, stage, code.
ControlTarget target_from(const double* four) {
  return {truncated_code(four[0]), truncated_code(four[1]), truncated_code(four[2]),
          truncated_code(four[3])};
}

UnitSlices unit_slices(const ControlArrays& a, int32_t q) {
  const FlowsheetBlock& fb = a.fb;
  UnitSlices u;
  // The process record may be read only for a q inside the table; otherwise the slices stay as
  // default-built.
  if (q < 1 || q > fb.nProcesses) return u;
  const ProcessRecord pr = fb.process(q);
  u.Y = CheckedSlice(a.states, fb.nStates, pr.state_start());
  u.X = CheckedSlice(fb.outputs, fb.nOutputs, pr.output_start());
  u.P1 = CheckedSlice(fb.parameters, fb.nParameters, pr.parameter_start());
  u.P2 = CheckedSlice(fb.operations, fb.nOperations, pr.operation_start());
  u.modelCode = pr.model_code();
  u.inlet1 = pr.inlet(1);
  u.outlet3 = pr.outlet(3);
  return u;
}

// Both n and k are 1-based; anything outside the streams or the stream length reads as 0.
double stream_value(const FlowsheetBlock& fb, int32_t n, int k) {
  if (n < 1 || n > fb.nStreams || k < 1 || k > kStreamLength) return 0.0;
  return fb.stream(n)[k - 1];
}

// Expects a valid stream, since the callers check the number. Several codes are S(1) times a sum
// times 0.001: with S(1) = 1000, S(5) = 150 and S(7) = 50, code 2 gives 200 and code 7 gives 1000
// * 200 * 0.001 = 200.
double CONTSTREAM(int32_t code, const double* s) {
  const auto S = one_based(s);
  switch (code) {
  case 1: return S(1);
  case 2: return S(5) + S(7);
  case 3: return S(9) + S(10);
  case 4: return S(11);
  case 5: return S(12);
  case 6: return S(15);
  case 7: return S(1) * (S(5) + S(7)) * 0.001;
  case 8: return S(1) * (S(9) + S(10)) * 0.001;
  case 9: return S(1) * S(11) * 0.001;
  case 10: return S(7);
  case 11: return S(9);
  case 12: return S(10);
  case 13: return S(11) + S(13) + S(14);
  case 14: return S(13);
  case 15: return S(14);
  case 16: return S(13) + S(14);
  case 17: return S(5);
  case 18: return S(5) + S(6) + S(7) + S(8) + S(4);
  case 19: return S(5) + S(6) + S(4);
  case 20: return S(7) + S(8);
  case 21: return S(5) + S(4);
  case 22: return S(7);
  case 23: return S(1) * (S(5) + S(6) + S(7) + S(8) + S(4)) * 0.001;
  case 24: return S(1) * (S(5) + S(6) + S(4)) * 0.001;
  case 25: return S(1) * (S(7) + S(8)) * 0.001;
  case 26: return S(2);
  case 27: return S(1) * S(12) * 0.001;
  case 28: return S(1) * (S(11) + S(13) + S(14) + S(42) + S(43)) * 0.001;
  default: return 0.0;
  }
}
// Must equal the last case of CONTSTREAM: measured_target_refusal turns away codes above it, so a
// new case stays unreachable for checked targets until this is raised.
inline constexpr int32_t kStreamCodes = 28;

namespace {

// The limits add up: a stage must pass each one the family sets, and a family that sets none
// accepts any stage. With stageSlot = 3 and P1(3) = 4, stages 1 to 4 fit. The slot is tested with
// has before it is read.
bool stage_fits(const ControlFamily& f, const UnitSlices& u, int32_t stage) {
  if (f.stages > 0 && (stage < 1 || stage > f.stages)) return false;
  if (f.stageCount && (stage < 1 || stage > f.stageCount(u))) return false;
  if (f.stageSlot == 0) return true;
  return u.P1.has(f.stageSlot) && stage >= 1 && stage <= truncated_code(u.P1(f.stageSlot));
}

}  // namespace

double GETVALUE(double t, const ControlTarget& target, const ControlArrays& a) {
  switch (static_cast<ControlTargetKind>(target.kind)) {
  case ControlTargetKind::Stream:
    if (target.object < 1 || target.object > a.fb.nStreams) return 0.0;
    return CONTSTREAM(target.code, a.fb.stream(target.object));
  case ControlTargetKind::Process: {
    UnitSlices u = unit_slices(a, target.object);
    // unit_slices does not know the time, so it is filled in here for routines that need it.
    u.time = t;
    const ControlFamily* f = control_family(u.modelCode);
    if (!f || !f->measure) return 0.0;
    return f->measure(target.code, target.stage, u, a);
  }
  case ControlTargetKind::Time:
  case ControlTargetKind::ModTime: return t;
  default: return 0.0;
  }
}

// Manipulated stream codes are numbered apart from measured ones: code 2 writes the temperature
// here, but CONTSTREAM answers code 2 with S(5) + S(7). Use GETCONTROLVALUE, not GETVALUE, to read
// back what was written.
void SETVALUE(const ControlTarget& target, const ControlArrays& a, double value) {
  switch (static_cast<ControlTargetKind>(target.kind)) {
  case ControlTargetKind::Stream:
    if (target.object < 1 || target.object > a.fb.nStreams) return;
    if (target.code == 1) a.fb.stream(target.object)[kFlow - 1] = value;
    if (target.code == 2) a.fb.stream(target.object)[kTemperature - 1] = value;
    return;
  case ControlTargetKind::Process: {
    const UnitSlices u = unit_slices(a, target.object);
    const ControlFamily* f = control_family(u.modelCode);
    if (f && f->set) f->set(target.code, target.stage, u, value);
    return;
  }
  default: return;
  }
}

double GETCONTROLVALUE(const ControlTarget& target, const ControlArrays& a) {
  switch (static_cast<ControlTargetKind>(target.kind)) {
  case ControlTargetKind::Stream:
    // No range check is needed here as in SETVALUE, because stream_value makes it.
    if (target.code == 1) return stream_value(a.fb, target.object, kFlow);
    if (target.code == 2) return stream_value(a.fb, target.object, kTemperature);
    return 0.0;
  case ControlTargetKind::Process: {
    const UnitSlices u = unit_slices(a, target.object);
    const ControlFamily* f = control_family(u.modelCode);
    return f && f->get ? f->get(target.code, target.stage, u) : 0.0;
  }
  default: return 0.0;
  }
}

// The measurement as the transfer functions ask for it: the whole arrays without their
// lengths. The unit's start check has put its target inside the works, so the arrays
// are read as they stand.
double GETVALUE(const double& t, const int32_t& kind, const int32_t& number, const int32_t& stage,
                const int32_t& code, const double* S, const int32_t* PT, const double* P,
                const double* U, const double* Y, const double* O, const double& BODVS,
                const double& BODBIO) {
  // With the real lengths unknown, the largest count lets every upper bound test pass; only the
  // lower bounds still hold. The caller must therefore have checked the target beforehand.
  constexpr int32_t kUnbounded = std::numeric_limits<int32_t>::max();
  FlowsheetBlock fb;
  fb.nProcesses = fb.nStreams = fb.nStates = fb.nOutputs = fb.nParameters = fb.nOperations =
      kUnbounded;
  fb.processTable = PT;
  fb.streams = const_cast<double*>(S);  // a measurement writes nothing
  fb.parameters = const_cast<double*>(P);
  fb.operations = const_cast<double*>(U);
  fb.outputs = const_cast<double*>(O);
  const ControlArrays a{fb, const_cast<double*>(Y), BODVS, BODBIO};
  // The arguments arrive as number, stage, code, matching the field order of ControlTarget. Three
  // arguments select the overload above, so this does not call itself.
  return GETVALUE(t, ControlTarget{kind, number, stage, code}, a);
}

namespace {

TargetRefusal process_target_refusal(const FlowsheetBlock& fb, const ControlTarget& t,
                                     bool measured) {
  if (t.object < 1 || t.object > fb.nProcesses) return TargetRefusal::OutsideWorks;
  double* noStates = nullptr;
  // The check has no states to offer, so stage counts and refusal routines called from here must
  // work from the other slices, as column_stages does with P1.
  const ControlArrays a{fb, noStates};
  const UnitSlices u = unit_slices(a, t.object);
  const ControlFamily* f = control_family(u.modelCode);
  if (!f) return TargetRefusal::NoControlRoutine;
  // Tested before the routines themselves, so that a family marked this way gets its own reason
  // and not NoControlRoutine.
  if (f->notBuilt) return TargetRefusal::NotBuilt;
  if (measured) {
    if (!f->measure || f->measured == 0) return TargetRefusal::NoControlRoutine;
    // A family marked kIgnoresCode takes any code, so the range test is skipped for it.
    if (f->measured != kIgnoresCode && (t.code < 1 || t.code > f->measured))
      return TargetRefusal::CodeNotServed;
  } else {
    if (!f->set) return TargetRefusal::NoControlRoutine;
    if (t.code < 1 || t.code > f->manipulated) return TargetRefusal::CodeNotServed;
  }
  // A family's own refusal routine replaces the stage tests below, but sees only targets whose
  // code has already passed.
  if (f->refusal) return f->refusal(measured, t.code, t.stage, u);
  // A setting that belongs to the whole unit accepts any stage, such as the aerated filter's air
  // flow; its measurements still need a valid one.
  if (!measured && f->setIgnoresStage) return TargetRefusal::None;
  return stage_fits(*f, u, t.stage) ? TargetRefusal::None : TargetRefusal::StageOutOfRange;
}

}  // namespace

TargetRefusal measured_target_refusal(const FlowsheetBlock& fb, const ControlTarget& t) {
  switch (t.kind) {
  // Kind 0 is accepted without a look at the other fields.
  case 0: return TargetRefusal::None;
  case 1:
    if (t.object < 1 || t.object > fb.nStreams) return TargetRefusal::OutsideWorks;
    return t.code >= 1 && t.code <= kStreamCodes ? TargetRefusal::None
                                                 : TargetRefusal::CodeNotServed;
  case 2: return process_target_refusal(fb, t, true);
  case 3:
  case 4: return TargetRefusal::None;
  default: return TargetRefusal::UnknownKind;
  }
}

TargetRefusal manipulated_target_refusal(const FlowsheetBlock& fb, const ControlTarget& t) {
  switch (t.kind) {
  case 0: return TargetRefusal::None;
  case 1:
    if (t.object < 1 || t.object > fb.nStreams) return TargetRefusal::OutsideWorks;
    return t.code == 1 || t.code == 2 ? TargetRefusal::None : TargetRefusal::CodeNotServed;
  case 2: return process_target_refusal(fb, t, false);
  default: return TargetRefusal::UnknownKind;  // time cannot be manipulated
  }
}

namespace {

const char* refusal_reason(TargetRefusal r) {
  switch (r) {
  case TargetRefusal::UnknownKind: return "no such kind of quantity";
  case TargetRefusal::OutsideWorks: return "no such stream or unit in the works";
  case TargetRefusal::NoControlRoutine: return "the model has no control routine for it";
  case TargetRefusal::NotBuilt: return "the model's control routines are not built";
  case TargetRefusal::CodeNotServed: return "the model does not serve this quantity";
  case TargetRefusal::StageOutOfRange: return "no such stage or layer in the unit";
  case TargetRefusal::None: break;
  }
  return "";
}

// A refused target, said in the run's diagnostics: what it names and why it is refused.
bool fits_or_said(const FlowsheetBlock& fb, const ControlTarget& t, bool measured,
                  TargetRefusal r) {
  if (r == TargetRefusal::None) return true;
  std::string what =
      std::string(measured ? "Measured" : "Manipulated") + " quantity " + std::to_string(t.code);
  // The object is tested again because OutsideWorks targets also come here, and their model code
  // cannot be looked up. Code 3 on unit 4 of model 2801 reads "Manipulated quantity 3 of unit 4
  // (model code 2801), stage 1", followed by the reason.
  if (t.kind == 2 && t.object >= 1 && t.object <= fb.nProcesses) {
    what += " of unit " + std::to_string(t.object) + " (model code " +
            std::to_string(fb.process(t.object).model_code()) + "), stage " +
            std::to_string(t.stage);
  } else {
    what += " of kind " + std::to_string(t.kind) + ", number " + std::to_string(t.object);
  }
  add_diagnostic("Control target refused: " + what + ": " + refusal_reason(r));
  return false;
}

}  // namespace

// Each call on a refused target adds a diagnostic; measured_target_refusal gives the same verdict
// silently.
bool measured_target_fits(const FlowsheetBlock& fb, const ControlTarget& t) {
  return fits_or_said(fb, t, true, measured_target_refusal(fb, t));
}

bool manipulated_target_fits(const FlowsheetBlock& fb, const ControlTarget& t) {
  return fits_or_said(fb, t, false, manipulated_target_refusal(fb, t));
}

}  // namespace velda::engine
