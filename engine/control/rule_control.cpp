/*
 * Chooses a setting from a table held in the unit's operations: positions 1 to 20 name the inputs,
 * 21 to 24 the output, and the rows follow from 25. CSOCONTROL scans the rows from the top and
 * writes the output from X(1), which keeps the value between samples. rule_unit_event tells it
 * whether a new value may be chosen, and keeps the next sampling time in X(2), stepped by the
 * interval in X(3).
 */
#include "control/rule_control.h"

#include <cmath>

namespace velda::engine {
namespace {

constexpr int kInputs = 5, kRows = 11, kRowLength = 11, kFirstRow = 25, kOutputTarget = 21;

// A row is five pairs of bounds and then its value, so row 1 starts at 25, row 2 at 36, and row 11
// ends at 145, the last operation.
int row_start(int r) { return kFirstRow + kRowLength * (r - 1); }

ControlTarget target_at(const CheckedSlice& U, int k) {
  return {truncated_code(U(k)), truncated_code(U(k + 1)), truncated_code(U(k + 2)),
          truncated_code(U(k + 3))};
}

bool slice_fits(int32_t start, int32_t count, int32_t length) {
  return start >= 1 && int64_t{start} + count - 1 <= length;
}

}  // namespace

void CSOCONTROL(double T, const ControlArrays& a, ProcessRecord pr, bool sampleNow) {
  const CheckedSlice U(a.fb.operations, a.fb.nOperations, pr.operation_start());
  const CheckedSlice X(a.fb.outputs, a.fb.nOutputs, pr.output_start());
  ControlTarget in[kInputs];
  double value[kInputs] = {};
  bool anyUsed = false;
  for (int i = 0; i < kInputs; ++i) {
    in[i] = target_at(U, 4 * i + 1);
    if (in[i].kind == 0) continue;
    anyUsed = true;
    value[i] = GETVALUE(T, in[i], a);
    if (in[i].kind == static_cast<int32_t>(ControlTargetKind::ModTime)) {
      // For a "Mod time" input, row 1's lower bound is the period of its cycle.
      const double period = U(row_start(1) + 2 * i);
      // With a period of 24, a value of 26.5 is tested as 2.5; a period of zero or less leaves the
      // value as it is.
      if (period > 0.0) value[i] = std::fmod(value[i], period);
    }
  }
  // With no input in use nothing could fail a row, and row 1 would be applied every time.
  if (!anyUsed) return;
  for (int r = 1; r <= kRows; ++r) {
    const int b = row_start(r);
    bool matches = true;
    for (int i = 0; i < kInputs && matches; ++i) {
      if (in[i].kind == 0) continue;
      const double greater = U(b + 2 * i), lesser = U(b + 2 * i + 1);
      const bool modTimeRow1 =
          in[i].kind == static_cast<int32_t>(ControlTargetKind::ModTime) && r == 1;
      // The lower bound is exclusive and the upper inclusive, so of two windows that meet at 4, a
      // value of 4 passes only the lower one.
      matches = (modTimeRow1 || greater < value[i]) && value[i] <= lesser;
    }
    if (!matches) continue;
    // Between samples a row must still match for the held value to be written again, but that
    // row's own value is not taken.
    if (sampleNow) X.set(1, U(b + 10));
    SETVALUE(target_at(U, kOutputTarget), a, X(1));
    return;
  }
}

void rule_unit_event(double T, const ControlArrays& a, ProcessRecord pr, double& tStop) {
  const CheckedSlice X(a.fb.outputs, a.fb.nOutputs, pr.output_start());
  if (T >= X(2)) {
    CSOCONTROL(T, a, pr, true);
    X.set(2, X(2) + X(3));
  } else {
    CSOCONTROL(T, a, pr, false);
  }
  if (X(2) < tStop) tStop = X(2);
}

bool rule_unit_fits(const FlowsheetBlock& fb, ProcessRecord pr, bool sampled) {
  if (!slice_fits(pr.operation_start(), kRuleOperations, fb.nOperations) ||
      !slice_fits(pr.output_start(), kRuleOutputs, fb.nOutputs)) {
    return false;
  }
  const CheckedSlice U(fb.operations, fb.nOperations, pr.operation_start());
  const CheckedSlice X(fb.outputs, fb.nOutputs, pr.output_start());
  bool anyUsed = false;
  for (int i = 0; i < kInputs; ++i) {
    const ControlTarget t = target_at(U, 4 * i + 1);
    if (!measured_target_fits(fb, t)) return false;
    anyUsed = anyUsed || t.kind != 0;
  }
  if (!manipulated_target_fits(fb, target_at(U, kOutputTarget))) return false;
  // A sampled unit in use needs an interval that moves its samples on.
  return !(sampled && anyUsed && !(X(3) > 0.0 && std::isfinite(X(3))));
}

bool rule_unit_targets(const FlowsheetBlock& fb, ProcessRecord pr,
                       std::vector<ControlTarget>& measured, ControlTarget& manipulated) {
  // Both results are reset first, so a false return leaves no targets from an earlier call.
  measured.clear();
  manipulated = {};
  if (!slice_fits(pr.operation_start(), kRuleOperations, fb.nOperations) || !fb.operations)
    return false;
  const CheckedSlice U(fb.operations, fb.nOperations, pr.operation_start());
  for (int i = 0; i < kInputs; ++i) measured.push_back(target_at(U, 4 * i + 1));
  manipulated = target_at(U, kOutputTarget);
  return true;
}

}  // namespace velda::engine
