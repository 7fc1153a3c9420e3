#pragma once
// The basic works (tests/engine/models/asm/basic_works.h) with its generic settler
// replaced by the reactive layered settler of the lane's model (717 on ASM1, 720 on
// ASM3, 718 or 719 on ASM2d): the same area, depth, layers, feed layer, settling and
// wastage, the share of non-settleable particulates set, the layers started from the
// lane's last stage thickened towards the bottom. For the engine tests and the fuzzer's
// seeds.

#include <cstddef>
#include <cstdint>

#include "basic_works.h"

namespace reactive_works {

using namespace basic_works;

struct ReactiveWorks {
  Works w;
  int32_t code = 0;
  int stride = 0;

  ReactiveWorks(const Options& o, int32_t settlerCode, double fns) : w(o), code(settlerCode) {
    stride = code == 717 ? 14 : code == 720 ? 15 : 18;
    EngineCase& ec = w.ec;
    // The settler is the last unit: its slices close the arrays.
    ec.parameters.push_back(0.0);  // P(16), not read
    parameter(9) = fns;
    ec.states.resize(static_cast<size_t>(w.settlerStates - 1));
    const double T = o.temperature;
    ec.states.push_back(T);
    const double layerSolids[kLayers] = {20, 20, 25, 30, 1500, 3500, 5000, 6500, 8000, 9000};
    const int solidsValue = code == 717 ? 0 : 15;
    const double mlss = code == 717 ? w.stream(kMixedLiquor, 9) + w.stream(kMixedLiquor, 10)
                                    : w.lane(kStages, code == 720 ? 13 : solidsValue);
    const int laneValues = w.stride() - 1;  // a stage's components, before its aeration integral
    for (int i = 1; i <= kLayers; ++i) {
      const double f = mlss > 0.0 ? layerSolids[i - 1] / mlss : 1.0;
      for (int c = 1; c <= stride; ++c) {
        // No tracer to start with (nor, under a lane of another model, anything).
        double v = c < stride && c <= laneValues ? w.lane(kStages, c) : 0.0;
        if (settles(c)) v *= f;
        if (c == oxygen()) v = 0.0;
        ec.states.push_back(v);
      }
    }
    ec.states.push_back(0.0);  // the wastage integral
    ec.processes[11 * (kSettler - 1) + 10] = code;
    ec.status() = -1;
  }

  bool settles(int c) const {
    if (code == 717) return c == 3 || c == 4 || c == 5 || c == 6 || c == 11 || c == 13;
    if (code == 720) return c >= 8 && c <= 13;
    return c >= 8 && c <= 17;
  }
  int oxygen() const { return code == 717 ? 7 : 1; }
  double& parameter(int k) {
    return w.ec.parameters[static_cast<size_t>(w.settlerPar - 1 + k - 1)];
  }
  const double& layer(int i, int c) const {
    return w.ec.states[static_cast<size_t>(w.settlerStates - 1 + 1 + stride * (i - 1) + c - 1)];
  }
  // The lane's kinetic block, after its stage lists and its one recirculation.
  double* kinetics() {
    return w.ec.parameters.data() + (w.lanePar - 1) + (8 + 4 * kStages + 2) - 1;
  }
};

}  // namespace reactive_works
