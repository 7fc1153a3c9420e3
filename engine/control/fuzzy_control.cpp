/*
 * Runs a rule-based controller from one packed run of operation values. fuzzy_fits checks that
 * packing and its targets; fuzzy_event, called at a stop, runs FUZZYCONTROL once a sampling
 * interval has passed. FUZZYCONTROL grades the inputs, combines the rules into one figure per
 * output, then changes and limits each manipulated value. All of them find the records through
 * layout_of, so a change to the packing belongs there and in the offsets used within a record.
 * Output 1 holds the sampling time reached, and the following ones the rule results.
 */
#include "control/fuzzy_control.h"

#include <cmath>

namespace velda::engine {
namespace {

constexpr int kSets = 5, kInputRecord = 16, kOutputRecord = 11, kHeader = 6;

struct Layout {
  int32_t nin = 0, nout = 0, nrule = 0;
  int inputs = 0, outputs = 0, rules = 0;  // first positions of the three blocks
  int64_t length = 0;
};

// Positions are 1-based and follow from the counts. With 2 inputs, 1 output and 3 rules, inputs
// start at 7, outputs at 39 and rules at 50, and the length is 6 + 32 + 11 + 4 * 3 = 61.
Layout layout_of(const CheckedSlice& U) {
  Layout l;
  l.nin = truncated_code(U(2));
  l.nout = truncated_code(U(3));
  l.nrule = truncated_code(U(4));
  l.inputs = kHeader + 1;
  l.outputs = l.inputs + kInputRecord * l.nin;
  l.rules = l.outputs + kOutputRecord * l.nout;
  l.length = int64_t{kHeader} + int64_t{kInputRecord} * l.nin + int64_t{kOutputRecord} * l.nout +
             int64_t{l.nin + 2} * l.nrule;
  return l;
}

bool counts_fit(const Layout& l) {
  return l.nin >= 0 && l.nin <= kFuzzyMaxInputs && l.nout >= 0 && l.nout <= kFuzzyMaxOutputs &&
         l.nrule >= 0 && l.nrule <= kFuzzyMaxRules;
}

// The targets of the fuzzy unit's records keep the kind last.
ControlTarget record_target(const CheckedSlice& U, int k) {
  return {truncated_code(U(k + 3)), truncated_code(U(k)), truncated_code(U(k + 1)),
          truncated_code(U(k + 2))};
}

bool slice_fits(int32_t start, int64_t count, int32_t length) {
  return start >= 1 && int64_t{start} + count - 1 <= length;
}

}  // namespace

void FUZZYCONTROL(double T, const ControlArrays& a, ProcessRecord pr) {
  const CheckedSlice U(a.fb.operations, a.fb.nOperations, pr.operation_start());
  const CheckedSlice X(a.fb.outputs, a.fb.nOutputs, pr.output_start());
  const Layout l = layout_of(U);
  if (!counts_fit(l)) return;  // refused at the start; a later re-packing cannot widen it
  const bool triangular = truncated_code(U(5)) == 1;
  const bool relative = truncated_code(U(6)) == 1;

  double P[kFuzzyMaxInputs][kSets] = {};
  for (int i = 0; i < l.nin; ++i) {
    const int r = l.inputs + kInputRecord * i;
    // Inputs are all read before any output is written, so this sample's changes cannot affect its
    // own grades.
    const double v = GETVALUE(T, record_target(U, r + 2), a);
    for (int j = 0; j < kSets; ++j) {
      const double lo = U(r + 6 + 2 * j), hi = U(r + 7 + 2 * j);
      // Triangular sets may overlap and grade together: for a set from 2 to 6, a value of 3 gets 1
      // - 1 / 2 = 0.5. Otherwise one set at most gets 1, and a value above all five tops leaves
      // the grades 0, so no rule naming a set of this input fires.
      if (triangular) {
        const double centre = (lo + hi) / 2.0, half = (hi - lo) / 2.0;
        // A set of zero width gives no positive grade, so it never lets a rule fire.
        if (lo <= v && v <= hi && half > 0.0) P[i][j] = 1.0 - std::fabs(v - centre) / half;
      } else if (v <= hi) {
        P[i][j] = 1.0;  // the first set whose top the value does not pass
        break;
      }
    }
  }

  double output[kFuzzyMaxOutputs] = {}, strongest[kFuzzyMaxOutputs] = {};
  for (int k = 0; k < l.nrule; ++k) {
    const int r = l.rules + (l.nin + 2) * k;
    // A rule whose inputs all take no part keeps strength 1 and fires at every sample.
    double strength = 1.0;
    bool fires = true;
    for (int i = 0; i < l.nin && fires; ++i) {
      const int label = truncated_code(U(r + i));
      if (label < 1 || label > kSets) continue;  // 0 or 6: the input takes no part
      strength *= P[i][label - 1];
      fires = P[i][label - 1] > 0.0;
    }
    const int o = truncated_code(U(r + l.nin));
    const int L = truncated_code(U(r + l.nin + 1));
    if (!fires || o < 1 || o > l.nout) continue;
    // Relative mode adds up weighted labels: label 2 at 0.5 and label 4 at 0.25 give 2. Absolute
    // mode keeps the label of the strongest rule, the earlier one on a tie.
    if (relative) {
      output[o - 1] += L * strength;
    } else if (strength > strongest[o - 1]) {
      strongest[o - 1] = strength;
      output[o - 1] = L;
    }
  }

  for (int o = 0; o < l.nout; ++o) {
    const int r = l.outputs + kOutputRecord * o;
    const ControlTarget target = record_target(U, r + 2);
    const double A = output[o];
    // Shifted by one because output 1 holds the sampling time.
    X.set(o + 2, A);
    const double k = std::round(A);  // halves away from zero
    double c = A;
    if (k > 0.0) c = k <= kSets ? U(r + 6 + static_cast<int>(k) - 1) : 0.0;
    const double current = GETCONTROLVALUE(target, a);
    // A relative change is in per cent: 200 with a change of 10 becomes 220.
    double next = relative ? current * (c + 100.0) / 100.0 : current + c;
    // The limits apply even when no rule fired, so a value outside them is pulled back. The lower
    // limit is applied last and wins if the two cross.
    if (next > U(r + 1)) next = U(r + 1);
    if (next < U(r)) next = U(r);
    SETVALUE(target, a, next);
  }
}

void fuzzy_event(double T, const ControlArrays& a, ProcessRecord pr, double& tStop) {
  const CheckedSlice U(a.fb.operations, a.fb.nOperations, pr.operation_start());
  const CheckedSlice X(a.fb.outputs, a.fb.nOutputs, pr.output_start());
  const double interval = U(1);
  // The stop is only ever brought forward; an earlier one already set stands.
  if (T + interval < tStop) tStop = T + interval;
  if (X(1) + interval <= T) {
    FUZZYCONTROL(T, a, pr);
    // Advances by the interval rather than to T, so a late stop does not shift the later sampling
    // times.
    X.set(1, X(1) + interval);
  }
}

bool fuzzy_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  // The header must fit before its counts are read, and the counts must be in range before the
  // length built from them is used.
  if (!slice_fits(pr.operation_start(), kHeader, fb.nOperations)) return false;
  const CheckedSlice U(fb.operations, fb.nOperations, pr.operation_start());
  const Layout l = layout_of(U);
  if (!counts_fit(l) || !slice_fits(pr.operation_start(), l.length, fb.nOperations) ||
      !slice_fits(pr.output_start(), l.nout + 1, fb.nOutputs)) {
    return false;
  }
  // An interval of 0 could set the next stop to T itself; the negated test also refuses a value
  // that is not a number.
  if (!(U(1) > 0.0 && std::isfinite(U(1)))) return false;
  for (int i = 0; i < l.nin; ++i) {
    if (!measured_target_fits(fb, record_target(U, l.inputs + kInputRecord * i + 2))) return false;
  }
  for (int o = 0; o < l.nout; ++o) {
    const ControlTarget t = record_target(U, l.outputs + kOutputRecord * o + 2);
    if (!manipulated_target_fits(fb, t)) return false;
  }
  // Rules name sets 0 to 6 and an output that exists.
  for (int k = 0; k < l.nrule; ++k) {
    const int r = l.rules + (l.nin + 2) * k;
    for (int i = 0; i < l.nin; ++i) {
      const int label = truncated_code(U(r + i));
      if (label < 0 || label > 6) return false;
    }
    const int o = truncated_code(U(r + l.nin)), L = truncated_code(U(r + l.nin + 1));
    if (o < 1 || o > l.nout || L < 1 || L > kSets) return false;
  }
  return true;
}

bool fuzzy_targets(const FlowsheetBlock& fb, ProcessRecord pr, std::vector<ControlTarget>& measured,
                   std::vector<ControlTarget>& manipulated) {
  // Cleared first, so a false return leaves both lists empty.
  measured.clear();
  manipulated.clear();
  if (!fb.operations || !slice_fits(pr.operation_start(), kHeader, fb.nOperations)) return false;
  const CheckedSlice U(fb.operations, fb.nOperations, pr.operation_start());
  const Layout l = layout_of(U);
  if (!counts_fit(l) || !slice_fits(pr.operation_start(), l.length, fb.nOperations)) return false;
  for (int i = 0; i < l.nin; ++i)
    measured.push_back(record_target(U, l.inputs + kInputRecord * i + 2));
  for (int o = 0; o < l.nout; ++o)
    manipulated.push_back(record_target(U, l.outputs + kOutputRecord * o + 2));
  return true;
}

}  // namespace velda::engine
