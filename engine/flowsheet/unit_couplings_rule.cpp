#include "flowsheet/unit_couplings_rule.h"

#include <vector>

#include "control/control_access.h"
#include "control/fuzzy_control.h"
#include "control/rule_control.h"

namespace velda::engine {
namespace {

constexpr int32_t kSampledRuleUnit = 1051, kRuleUnit = 1052, kFuzzy = 6501;

// A target of kind 1 names a stream, of kind 2 a unit; kinds 0 (not used), 3 and 4 (the
// time) name nothing.
void add_target(const ControlTarget& t, std::vector<int32_t>& units,
                std::vector<int32_t>& streams) {
  if (t.kind == static_cast<int32_t>(ControlTargetKind::Stream)) streams.push_back(t.object);
  if (t.kind == static_cast<int32_t>(ControlTargetKind::Process)) units.push_back(t.object);
}

bool add_measured(const FlowsheetBlock& fb, const std::vector<ControlTarget>& targets,
                  UnitCouplings& reads) {
  for (const ControlTarget& t : targets) {
    if (measured_target_refusal(fb, t) != TargetRefusal::None) return false;
    add_target(t, reads.units, reads.streams);
  }
  return true;
}

bool add_manipulated(const FlowsheetBlock& fb, const std::vector<ControlTarget>& targets,
                     UnitCouplings& reads) {
  for (const ControlTarget& t : targets) {
    if (manipulated_target_refusal(fb, t) != TargetRefusal::None) return false;
    add_target(t, reads.setsUnits, reads.setsStreams);
  }
  return true;
}

}  // namespace

bool is_rule_unit_model(int32_t code) {
  return code == kSampledRuleUnit || code == kRuleUnit || code == kFuzzy;
}

// 1052 runs in every output pass: it measures its inputs at the pass's states and streams,
// picks the first rule row they all pass and writes that row's value into its output and
// its manipulated quantity; what it reads besides is its own operations (the rows) and the
// time. A row's value is a constant, so its manipulated quantity follows the measured ones
// only where a row gives way to another, but there it jumps: the measured units and
// streams reach whatever reads the manipulated one.
//
// 1051 and 6501 act only at the driver's stops (the rule unit at its samples, the fuzzy
// controller at its intervals, reading back its manipulated quantities there) and compute
// nothing in an evaluation. Their targets are declared all the same: what they set is
// moved under the run, so the unit they set is never given an inner structure read from
// values they may change at a stop (a lane's recycle stages).
//
// The targets lie in the operations, which the caller may change between calls (the units
// themselves never move them): a works holding one has its structure formed afresh when
// the operations change.
bool rule_unit_couplings(const FlowsheetBlock& fb, ProcessRecord pr, UnitCouplings& reads) {
  reads = UnitCouplings{};
  std::vector<ControlTarget> measured, manipulated;
  if (pr.model_code() == kFuzzy) {
    if (!fuzzy_targets(fb, pr, measured, manipulated)) return false;
  } else {
    ControlTarget set;
    if (!rule_unit_targets(fb, pr, measured, set)) return false;
    manipulated.push_back(set);
  }
  return add_measured(fb, measured, reads) && add_manipulated(fb, manipulated, reads);
}

}  // namespace velda::engine
