#pragma once
// The second oxygen transfer of a stage aerated by an ordinary and a pure-oxygen system
// at once: the pure-oxygen system drives the dissolved oxygen towards the saturation
// times two operating factors A and B (say the gas purity and a pressure ratio), so the
// stage gains KLa (Cs - O) + KLa2 (Cs A B - O). Without a second system (no KLa2 array)
// the sum is the ordinary term alone, to the last bit.

#include <cstdint>

namespace velda::engine {

struct SecondTransfer {
  const double* KLA2 = nullptr;  // the stages' pure-oxygen KLa, stage 1 first
  double A = 1.0, B = 1.0;

  // What stage i (from 0) gains by both systems, KLa its ordinary coefficient.
  double gain(int64_t i, double KLa, double Cs, double O) const {
    const double ordinary = KLa * (Cs - O);
    return KLA2 ? ordinary + KLA2[i] * (Cs * A * B - O) : ordinary;
  }
};

}  // namespace velda::engine
