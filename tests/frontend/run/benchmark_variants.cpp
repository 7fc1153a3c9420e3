// A test build of the engine library (the same objects as the delivered one, output as
// libvelda32v5.so in a folder of its own) whose benchmark settler can be switched to the
// benchmark's standard settler, so that a test can show by a run what the layered
// settler's own carrying of each particulate does to the benchmark plant's figures.
//
// The benchmark's standard settler carries only the suspended solids layer by layer and
// gives its outflows the particulate composition of its feed at that moment; the
// engine's (model code 712) carries every particulate layer by layer, so that its
// outflows hold the composition of their own layers. The suspended solids of the
// layers move alike in both (the flux depends on them alone), so the standard settler is
// the engine's with its outflows' particulates made over in the feed's proportions.
//
// The same for two features of the benchmark's default controllers that the PID
// controller with a measurement range and an output bias (model code 1002) does not
// have:
// - an actuator that lags the controller's output: where a second-order transfer
//   function unit (1902) reads a controller's output (code 1), the controller drives its
//   target with that unit's lagged reading in place of its output;
// - anti-windup by a tracking time Tt: the integral moves by e + Ti / (K Tt) (u - v),
//   v the output the law gives and u that output held within the limits, where the
//   engine's stops integrating while the output is held at a limit. Tt is the benchmark's
//   for the manipulated quantity: 0.001 d for a stage's KLa (code 3), 0.015 d for the
//   recycle's flow (code 9).
//
// Switched by VeldaBenchmarkVariants(flags), exported for the tests; 0, the library's
// start, is the delivered engine.

#include "common/model_descriptor.h"
#include "control/control_access.h"
#include "models/settlers/particulate_flags.h"
#include "velda32v5.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

using namespace velda::engine;

constexpr int kStandardSettler = 1;  // the outflows take the feed's particulate composition
constexpr int kActuatorLag = 2;      // a lag unit reading a controller's output drives its target
constexpr int kTrackingAntiWindup = 4;

std::atomic<int> variants{0};
bool on(int flag) { return (variants.load(std::memory_order_relaxed) & flag) != 0; }
OutputRoutine layeredSettlerOutput = nullptr;
OutputRoutine pidOutput = nullptr;
RateRoutine pidRates = nullptr;

// The layers carry stream values 4 to 26: determinands 1 to 23.
constexpr int kCarriedDeterminands = 23;

void SettlerOutput(double t, const FlowsheetBlock& fb, const double* y, ProcessRecord pr, PassValues& pass)
{
    layeredSettlerOutput(t, fb, y, pr, pass);
    if ((variants.load(std::memory_order_relaxed) & kStandardSettler) == 0)
        return;
    const double* feed = fb.stream(pr.inlet(1));
    const double feedSolids = feed[VELDA_SR_VOL_S - 1] + feed[VELDA_SR_NON_VOL_S - 1];
    for (int k = 1; k <= 3; ++k) {
        if (pr.outlet(k) == 0)
            continue;
        double* out = fb.stream(pr.outlet(k));
        if (!(out[0] > 0.0))
            continue;
        const double solids = out[VELDA_SR_VOL_S - 1] + out[VELDA_SR_NON_VOL_S - 1];
        const double share = feedSolids > 0.0 ? solids / feedSolids : 0.0;
        for (int c = 1; c <= kCarriedDeterminands; ++c)
            if (particulate(c))
                out[c + 2] = feed[c + 2] * share;
    }
}

// The PID's parameters (P) and operations (U), counted from 1.
struct PidSettings {
    const double* P;
    const double* U;
    PidSettings(const FlowsheetBlock& fb, ProcessRecord pr)
        : P(fb.parameters + pr.parameter_start() - 2), U(fb.operations + pr.operation_start() - 2)
    {
    }
    ControlTarget target(int k) const
    {
        return {truncated_code(P[k]), truncated_code(P[k + 1]), truncated_code(P[k + 2]), truncated_code(P[k + 3])};
    }
};

void PidOutput(double t, const FlowsheetBlock& fb, const double* y, ProcessRecord pr, PassValues& pass)
{
    pidOutput(t, fb, y, pr, pass);
    if (!on(kActuatorLag))
        return;
    const PidSettings c(fb, pr);
    const ControlTarget out = c.target(5);
    if (out.kind == 0 || c.target(1).kind == 0 || truncated_code(c.P[9]) == 0)  // a controller that is on
        return;
    const int32_t self = fb.unit_number(pr);
    for (int32_t k = 1; k <= fb.nProcesses; ++k) {
        const ProcessRecord lag = fb.process(k);
        if (lag.model_code() != 1902)
            continue;
        const ControlTarget read = target_from(fb.parameters + lag.parameter_start() - 1 + 3);
        if (read.kind == 2 && read.object == self && read.code == 1) {
            const ControlArrays a{fb, const_cast<double*>(y), pass.bodVolatileSolids, pass.bodBiomass};
            SETVALUE(out, a, y[lag.state_start()]);  // its second state, the lagged reading
            return;
        }
    }
}

void PidRates(double t, const FlowsheetBlock& fb, const double* y, double* dy, ProcessRecord pr, PassValues& pass)
{
    pidRates(t, fb, y, dy, pr, pass);
    if (!on(kTrackingAntiWindup))
        return;
    const PidSettings c(fb, pr);
    const ControlTarget in = c.target(1), out = c.target(5);
    if (truncated_code(c.P[9]) != 2 || in.kind == 0)  // a PI controller that is on
        return;
    const double trackingHours = out.code == 3 ? 0.001 * 24 : out.code == 9 ? 0.015 * 24 : 0.0;
    const double K = c.U[1], Ti = c.U[2];
    if (!(trackingHours > 0.0) || K == 0.0 || !(Ti > 0.0))
        return;
    const ControlArrays a{fb, const_cast<double*>(y), pass.bodVolatileSolids, pass.bodBiomass};
    const double measured = std::min(std::max(GETVALUE(t, in, a), c.P[15]), c.P[16]);
    const double e = c.P[12] * (c.U[4] - measured);
    const double v = K * (y[pr.state_start() - 1] / Ti + e) + c.P[17];
    const double u = std::min(std::max(v, c.P[11]), c.P[10]);
    dy[pr.state_start() - 1] = e + Ti / (K * trackingHours) * (u - v);
}

// The registry is built once and read-only to the engine; its descriptors live on the
// heap, so this library's own start may re-point one routine before any run.
struct Install {
    Install()
    {
        auto* settler = const_cast<ModelDescriptor*>(model_registry().find(712));
        if (settler == nullptr)
            return;
        layeredSettlerOutput = settler->output;
        settler->output = SettlerOutput;
        auto* pid = const_cast<ModelDescriptor*>(model_registry().find(1002));
        if (pid == nullptr)
            return;
        pidOutput = pid->output;
        pid->output = PidOutput;
        pidRates = pid->rates;
        pid->rates = PidRates;
    }
} install;

}  // namespace

extern "C" __attribute__((visibility("default"))) void VeldaBenchmarkVariants(int flags)
{
    variants.store(flags, std::memory_order_relaxed);
}
