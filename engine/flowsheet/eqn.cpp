#include "flowsheet/eqn.h"

#include "common/evaluation_records.h"
#include "common/model_descriptor.h"
#include "common/settled_pools.h"
#include "flowsheet/loops.h"

namespace velda::engine {
namespace {

// One unit's rate routine, by its model code's descriptor; a code without one leaves
// the unit's derivatives at 0. A unit that carries its inerts' N and P reads what its
// outlets carry of them as the output pass just found it; what its inlets' pools hold
// before their clamp is noted for the time loop (common/settled_pools.h), both in the
// unit's record (common/evaluation_records.h), which EQN lends a block without one.
void dispatch_rates(double t, const FlowsheetBlock& fb, const double* y, double* dy,
                    ProcessRecord pr, PassValues& pass) {
  const ModelDescriptor* d = model_descriptor(pr.model_code());
  if (!d || !d->rates) return;
  EvaluationRecord& record = fb.records->of(fb.unit_number(pr));
  const SettledPoolsScope pools(record.pools);
  if (!d->passOn.inerts) {
    d->rates(t, fb, y, dy, pr, pass);
    return;
  }
  const CarriedSharesScope carried(record.carried);
  d->rates(t, fb, y, dy, pr, pass);
}

}  // namespace

void EQN(double t, const FlowsheetBlock& block, const double* y, double* dy) {
  with_records(block, [&](const FlowsheetBlock& fb) {
    const auto RC = fb.rc();
    PassValues pass{RC(VELDA_RC_BOD_VOLATILE_SOLIDS), RC(VELDA_RC_BOD_BIOMASS),
                    RC(VELDA_RC_AMBIENT_TEMPERATURE)};

    for (int32_t i = 0; i < fb.nStates; ++i) dy[i] = 0.0;
    LOOPS(t, fb, y);
    for (int32_t k = 1; k <= fb.nProcesses; ++k) dispatch_rates(t, fb, y, dy, fb.process(k), pass);
  });
}

}  // namespace velda::engine
