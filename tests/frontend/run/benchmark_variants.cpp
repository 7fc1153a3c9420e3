// A test build of the engine library (the same objects as the delivered one, output as
// libvelda32v5.so in a folder of its own) whose benchmark settler can be switched to the
// benchmark's standard settler, so that a test can show by a run what the layered
// settler's own carrying of each particulate does to the benchmark plant's figures.
//
// The benchmark's standard settler carries only the suspended solids layer by layer and
// gives its outflows the particulate composition of its feed at that moment; the
// engine's (model code 712) carries every particulate layer by layer, so that its
// effluent holds what has stayed longest in the top layers. The suspended solids of the
// layers move alike in both (the flux depends on them alone), so the standard settler is
// the engine's with its outflows' particulates made over in the feed's proportions.
//
// Switched by VeldaBenchmarkVariants(flags), exported for the tests; 0, the library's
// start, is the delivered engine.

#include "common/model_descriptor.h"
#include "models/settlers/particulate_flags.h"
#include "velda32v5.h"

#include <atomic>

namespace {

using namespace velda::engine;

constexpr int kStandardSettler = 1;  // the outflows take the feed's particulate composition

std::atomic<int> variants{0};
OutputRoutine layeredSettlerOutput = nullptr;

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
    }
} install;

}  // namespace

extern "C" __attribute__((visibility("default"))) void VeldaBenchmarkVariants(int flags)
{
    variants.store(flags, std::memory_order_relaxed);
}
