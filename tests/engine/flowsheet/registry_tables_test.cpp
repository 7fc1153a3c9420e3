// The engine's per-code tables held against the model registry. A code registered without
// its row in them still runs, but silently worse: a works holding a code whose couplings
// are not declared gets a full difference Jacobian in every implicit method. So every
// registered code has its row, or stands below among the codes left undeclared on purpose,
// and no table names a code the registry does not hold.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "control/control_families.h"
#include "flowsheet/unit_couplings.h"
#include "velda32v5.h"

namespace velda::engine {
namespace {

// Left undeclared on purpose: the DAE digesters 852 and 853 start their pH (and hydrogen)
// solve from the value the evaluation before left in their outputs, and MAD2 and MAD2B
// (802, 803) keep values in their outputs too, so their rates carry the last evaluation's
// states; the ambient unit sets the run's conditions for every unit.
const std::set<int32_t> kUndeclared = {802, 803, 852, 853, VELDA_MODEL_AMBIENT};

// What unit_couplings answers for a lone unit of the code whose parameters and operations
// all hold 1 (stream 1 and unit 1, the unit itself, wherever one is named).
bool LoneUnitCouplingsKnown(int32_t code) {
  std::vector<double> parameters(400, 1.0), operations(800, 1.0);
  std::vector<int32_t> record(kProcessFields, 0);
  record[kModelCode - 1] = code;
  record[kParameterStart - 1] = 1;
  record[kOperationStart - 1] = 1;
  FlowsheetBlock fb;
  fb.nProcesses = 1;
  fb.nStreams = 4;
  fb.nParameters = static_cast<int32_t>(parameters.size());
  fb.nOperations = static_cast<int32_t>(operations.size());
  fb.processTable = record.data();
  fb.parameters = parameters.data();
  fb.operations = operations.data();
  UnitCouplings reads;
  return unit_couplings(fb, fb.process(1), reads);
}

TEST(RegistryTables, EveryRegisteredCodeDeclaresItsCouplings) {
  const auto& entries = model_registry().entries();
  ASSERT_GT(entries.size(), 200u);
  for (const ModelDescriptor& d : entries) {
    SCOPED_TRACE(d.code);
    if (kUndeclared.count(d.code) != 0) {
      EXPECT_FALSE(couplings_declared(d.code)) << "declared now: take it off the list";
      continue;
    }
    EXPECT_TRUE(couplings_declared(d.code))
        << "a registered code without its couplings (engine/flowsheet/unit_couplings.cpp)";
  }
  // Declared is what unit_couplings answers by: a lone unit of every declared code but
  // those whose operations decide (the biogas train's holder, splitter, boiler and combined
  // heat and power unit here) is answered.
  const std::set<int32_t> decidedByOperations = {881, 891, 911, 11101};
  for (const ModelDescriptor& d : entries)
    if (couplings_declared(d.code) && decidedByOperations.count(d.code) == 0)
      EXPECT_TRUE(LoneUnitCouplingsKnown(d.code)) << d.code;
}

// No table keeps a row of a code that is not registered (a code renumbered or dropped).
TEST(RegistryTables, NoTableNamesACodeTheRegistryLacks) {
  for (int32_t code = 0; code <= 40000; ++code) {
    if (model_descriptor(code) != nullptr) continue;
    EXPECT_FALSE(couplings_declared(code)) << code << ": couplings of an unregistered code";
    EXPECT_EQ(control_family(code), nullptr) << code << ": control of an unregistered code";
  }
}

}  // namespace
}  // namespace velda::engine
