#pragma once
// Deep shafts in the engine's arrays: each shaft is fed settled sewage and a return
// sludge of fixed make-up and gives an effluent and a wastage stream; a degasser may
// follow the first shaft's effluent.

#include <array>
#include <cstdint>
#include <vector>

#include "engine_fixture.h"

namespace shaft_works {

struct ShaftOptions {
  int model = 2710;            // 2710 ASM1, 2703 own model, 2720 to 2724 the ASM2 family, 2730 ASM3
  double degasserDepth = 5.0;  // m; 0: no degasser sections
  int c1 = 2, c5 = 2;          // degasser stage counts
  double wastageFlow = 5.0, runTime = 2.0, interval = 0.0;
  double o2Fraction = 0.21;
  double feedFlow = 20.0, returnFlow = 20.0;
  double feedScale = 1.0;                   // scales the feed's make-up
  double riserAir = 3.0;                    // mol/s of nitrogen
  int c2 = 2;                               // stages above the downcomer injection
  int c3 = 3;                               // stages below the downcomer injection
  bool sizeForAllCounts = false;            // slices sized as if every count counted
  double metalDose = 0.0, metalFlow = 0.0;  // g/m3, m3/h (the ASM2 family)
  bool precipitation = true;                // false: the metal rates are 0
  int extraPerStage = 0;                    // state values packed per stage beyond C
  bool nitratePathOff = true;               // own model: nitrate used per BOD 0 (fNB)
};

// Components per stage of a model.
int components(int model);

struct Shaft {
  int32_t unit = 0, feed = 0, ret = 0, effluent = 0, waste = 0;
  int32_t par = 0, op = 0, st = 0, out = 0;
  int N = 0, C = 0;
};

struct Works {
  EngineCase ec;
  std::vector<Shaft> shafts;
  int32_t degassed = 0;  // the degasser's outlet, 0 without one

  Works() = default;
  // A works of one shaft per entry of `options`, each on its own streams.
  explicit Works(const std::vector<ShaftOptions>& options, bool degasser = false);

  // In calls of `call` hours at most (a day unless said).
  bool run_to(double tEnd, double call = 24.0);
  double stream(int32_t s, int e) const { return ec.stream_value(s, e); }
  double& operation(int shaft, int k) { return ec.operations[shafts[shaft].op - 1 + k - 1]; }
  double output(int shaft, int k) const { return ec.outputs[shafts[shaft].out - 1 + k - 1]; }
  double state(int shaft, int i, int c) const {
    const Shaft& s = shafts[shaft];
    return ec.states[s.st - 1 + 1 + (i - 1) * s.C + c - 1];
  }
};

// One shaft whose return sludge is the underflow of a humus tank (401) on its effluent,
// in place of the fed return: a loop of the works. `settled` is the tank's clarified
// outlet, `returned` the sludge that goes back to the shaft's inlet 2.
struct ReturnWorks {
  Works w;
  int32_t tank = 0, settled = 0, returned = 0;
};
ReturnWorks shaft_with_humus_return(const ShaftOptions& o);

// The palette's shaft: wide legs (4 and 8 m2), no degasser depth, the downcomer air
// at 20 m and the riser air at 60 m of the 100 m shaft, 600 and 900 m3/h of air.
ShaftOptions wide_shaft(int model);
// Gives the first shaft of the works those legs and airs, and its feed and return sludge
// 20 degC, warmer than the shaft: its temperature, and with it the airlift's answer,
// then changes at every evaluation, so that the airlift searches at each.
void widen(Works& w);

// The feed and return records (93 values) of a shaft of this model.
std::array<double, 93> feed_record(const ShaftOptions& o);
std::array<double, 93> return_record(const ShaftOptions& o);

}  // namespace shaft_works
