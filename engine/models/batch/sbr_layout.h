#pragma once
// The slices of a sequencing batch reactor and what its routines share: the kinetic
// model behind each model code (components per layer, layer stride, kinetic block), the
// positions of the four blocks' values, the layer geometry and the cycle clock.
//
// Parameters: 1 layers n, 2 Area, 3 MaxVolume, 4 MinVolume, 5 growth mode, 6 UpflowRatio,
// 7-12 the settling block (V0, Vmax, b1, b2, NonSett, Hindered), then the kinetic block.
// Operations (28): 1 PhaseTime, 2-8 the phase durations, 9 DOControl, 10-16 the
// controller values, 17 AnoxicKLa, 18 AerobicKLa, 19-22 the decant and waste flows of the
// decant and waste phases, 23 the waste layer, 24 saturation DO, 25-28 the metal dose.
// States: 1 volume, 2 temperature, then n layers of `stride` values, top first, each its
// components, then what it carries beside them (ASM1, ASM3: models/batch/batch_carried.h) and
// last the oxygen controller's integral. Outputs (6): 1 KLa, 2 oxygen
// dissolved, 3 respiration rate, 4 next cycle event, 5 top-layer solids of the react phase.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "common/smooth_switch.h"
#include "models/asm/whole_number.h"
#include "models/batch/batch_carried.h"

namespace velda::engine::sbr {

enum class Kinetics { Own3, Asm1, Asm2, Asm2A, Asm2B, Asm2C, Asm2D, Asm3 };

struct Model {
  int32_t code;
  Kinetics kinetics;
  int components;  // C
  int stride;      // C + carried + 1
  int kinetic;     // K, the length of the kinetic block
  // Positions within a layer of dissolved oxygen, nitrate and the biomass weight.
  int oxygen, nitrate, biomass;
  // The values a layer carries after its components (batch_carried.h), 0: none.
  int carried = 0;
};

inline constexpr Model kModels[] = {
    {1701, Kinetics::Own3, 11, 12, 30, 4, 3, 8},
    {1702, Kinetics::Asm1, 13, 14 + batch_carried::kCount, 26, 7, 8, 5, batch_carried::kCount},
    {1703, Kinetics::Asm2, 22, 23, 78, 1, 5, 10},
    {1704, Kinetics::Asm2A, 22, 23, 78, 1, 5, 10},
    {1705, Kinetics::Asm2B, 22, 23, 78, 1, 5, 10},
    {1706, Kinetics::Asm2C, 17, 18, 78, 1, 5, 10},
    {1707, Kinetics::Asm2D, 17, 18, 80, 1, 5, 10},
    {1720, Kinetics::Asm3, 14, 15 + batch_carried::kCount, 46, 1, 6, 10, batch_carried::kCount},
};

// The model of an SBR code, or nullptr for any other code.
constexpr const Model* model_of(int32_t code) {
  for (const Model& m : kModels) {
    if (m.code == code) return &m;
  }
  return nullptr;
}

inline constexpr int kMaxLayers = 20;
inline constexpr int kLeadingParameters = 12;
inline constexpr int kOperationLength = 28;
inline constexpr int kOutputLength = 6;
constexpr int parameter_length(const Model& m) { return kLeadingParameters + m.kinetic; }
constexpr int64_t state_length(const Model& m, int64_t n) { return 2 + n * m.stride; }

// Parameter block.
inline constexpr int kLayers = 1, kArea = 2, kMaxVolume = 3, kMinVolume = 4, kGrowth = 5,
                     kUpflowRatio = 6, kSettling = 7, kKinetic = 13;
// Operation block.
inline constexpr int kPhaseTime = 1, kIdle = 2, kDOControl = 9, kControlValues = 10,
                     kAnoxicKLa = 17, kAerobicKLa = 18, kDecantFlow1 = 19, kWasteFlow1 = 20,
                     kDecantFlow2 = 21, kWasteFlow2 = 22, kWasteLayer = 23, kSaturationDO = 24,
                     kCMetal = 25, kQMetal = 26, kStartMetal = 27, kStopMetal = 28;
// Output block.
inline constexpr int kKLa = 1, kOxygenDissolved = 2, kRespiration = 3, kNextEvent = 4,
                     kTopSolids = 5;

// Layers of a tank of capacity `maxVolume` in n equal slices, the liquid of volume V
// wetting layers top..n: top = max(1, trunc(n - n V / maxVolume + 1)), which is n + 1
// (no layer) for a tank without liquid.
struct Layers {
  int n;
  double capacity;  // maxVolume / n
  int top;
  double topVolume;  // V - (n - top) capacity
  Layers(int layers, double V, double maxVolume) : n(layers), capacity(maxVolume / layers) {
    const double l = std::trunc(n - n * V / maxVolume + 1.0);
    top = l < 1.0 ? 1 : (l > n + 1.0 ? n + 1 : static_cast<int>(l));
    topVolume = V - (n - top) * capacity;
  }
  double volume(int k) const { return k == top ? topVolume : capacity; }
  bool wetted() const { return top <= n; }
  // The same liquid with the surface in layer `held` (1 to n), as the stop that began a
  // segment decided it: the surface layer's volume may then be a rounding below 0 or
  // above the capacity at the segment's end.
  void hold(int held) {
    if (held < 1 || held > n) return;
    topVolume += (held - top) * capacity;
    top = held;
  }
};

// The cycle of seven phases: the ends of idle, anoxic fill, aerobic fill, react, settle
// and decant, the cycle length, and the time t - PhaseTime within the cycle. A time
// earlier than the origin by more than one cycle stays negative, which is idle.
struct Cycle {
  double C1, C2, C3, C4, C5, C6, L;
  double tc;
  // U is the operation block from its first value.
  Cycle(double t, OneBased<const double> U) {
    C1 = U(kIdle);
    C2 = C1 + U(kIdle + 1);
    C3 = C2 + U(kIdle + 2);
    C4 = C3 + U(kIdle + 3);
    C5 = C4 + U(kIdle + 4);
    C6 = C5 + U(kIdle + 5);
    L = C6 + U(kIdle + 6);
    tc = t - U(kPhaseTime);
    // The start check refuses a cycle without length; the guard keeps the clock
    // defined for a routine driven on its own.
    if (!(L > 0.0)) return;
    if (tc < 0.0) tc += L;
    tc -= L * std::trunc(tc / L);
  }
  bool idle() const { return tc < C1; }
};

// The decant's draw of the set flow down to the floor MinVolume (an empty tank where the
// floor is 0 or less): the flow itself from 0.01 h of it above the floor on, falling to
// nothing at the floor through the shared smooth switch, as a filling tank's intake
// falls to 0 over its last 0.01 h below the maximum. Shutting the decant off at the floor
// instead would switch the volume's rate inside an integrator's step, which then carries
// the volume below it; a band of a thousandth of an hour is too steep for the explicit
// methods at tight tolerances, which then step through it and below the floor.
inline constexpr double kLastDecantHours = 0.01;
inline double decant_draw(double V, double floor, double flow) {
  if (!(flow > 0.0)) return 0.0;
  return flow * smooth_on(V, std::max(floor, 0.0), kLastDecantHours * flow);
}

inline double saturation_of(double supplied, double T) {
  return supplied > 0.0 ? supplied : std::exp(1.0 / (0.004065 * T + 0.372017));
}

}  // namespace velda::engine::sbr
