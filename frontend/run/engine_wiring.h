#pragma once
// The services of the engine passes on the program's own parts: the feeds of
// the influent inputs, the industrial compounds' properties and the live
// processes of the flowsheet. Run control wires them once with the passes.

#include "run/engine_passes.h"

#include <functional>

namespace velda::frontend {

class INFLUENT;
class Industry;
struct Flowsheet;

// The feeds come from the inputs (a link without an engine stream is its
// status, 32082), the compound controls from the components, the processes from
// the flowsheet as it stands at the call; the coupling hooks stay as given.
EnginePassServices EngineServicesOf(const INFLUENT& influents, const Industry& industry,
                                    std::function<const Flowsheet&()> flowsheet, EnginePassServices coupling = {});

}  // namespace velda::frontend
