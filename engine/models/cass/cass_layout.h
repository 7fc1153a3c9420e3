#pragma once
// The slices of a cyclic activated-sludge tank and what its routines share: the kinetic
// model behind each model code, the positions of the four blocks' values, the cells of
// the stages and layers, and the layer geometry.
//
// Parameters (15 + K + N): 1 stages N, 2 mixed stages M, 3 layers per layered stage V,
// 4 Area, 5 MaxVolume, 6 MinVolume, 7 unused, 8 growth mode, 9 UpflowRatio, 10-15 the
// settling block (V0, Vmax, b1, b2, NonSett, Hindered), then the K kinetic values and the
// N volume fractions. Operations (28 + 9N): the cycle's windows, waste stage, flows and
// saturation DO in 1 to 20, then nine blocks of N per-stage values (controller, its
// seven values, AerobicKLa) and the recycles and metal dose. States: volume,
// temperature, then the cells (mixed stages, then each layered stage top layer first),
// each its components, then what it carries beside them (ASM1, ASM3: batch_carried.h)
// and last the oxygen controller's integral. Outputs (3 + 3N): 1 next
// cycle event, 2 the main zone's solids, 3 the cycle's start, then per stage KLa, oxygen
// transferred and uptake rate.

#include <cmath>
#include <cstdint>

#include "models/asm/whole_number.h"
#include "models/batch/sbr_layout.h"

namespace velda::engine::cass {

using sbr::Kinetics;

struct Model {
  int32_t code;
  Kinetics kinetics;
  int components;  // C
  int stride;      // C + carried + 1
  int kinetic;     // K
  int oxygen, nitrate;
  int32_t batchCode;  // the sequencing batch reactor's code whose layer map the outlets share
  // The values a cell carries after its components (batch_carried.h), 0: none.
  int carried = 0;
};

inline constexpr Model kModels[] = {
    {2001, Kinetics::Own3, 11, 12, 30, 4, 3, 1701},
    {2002, Kinetics::Asm1, 13, 14 + batch_carried::kCount, 26, 7, 8, 1702, batch_carried::kCount},
    {2003, Kinetics::Asm2, 22, 23, 78, 1, 5, 1703},
    {2004, Kinetics::Asm2A, 22, 23, 78, 1, 5, 1704},
    {2005, Kinetics::Asm2B, 22, 23, 78, 1, 5, 1705},
    {2006, Kinetics::Asm2C, 17, 18, 78, 1, 5, 1706},
    {2007, Kinetics::Asm2D, 17, 18, 80, 1, 5, 1707},
    {2020, Kinetics::Asm3, 14, 15 + batch_carried::kCount, 46, 1, 6, 1720, batch_carried::kCount},
};

constexpr const Model* model_of(int32_t code) {
  for (const Model& m : kModels) {
    if (m.code == code) return &m;
  }
  return nullptr;
}

// What a cell holds that its flows move: its components and what it carries beside them.
constexpr int held_values(const Model& m) { return m.components + m.carried; }

constexpr bool asm2_family(Kinetics k) {
  return k != Kinetics::Own3 && k != Kinetics::Asm1 && k != Kinetics::Asm3;
}

inline constexpr int kMaxStages = 20;  // mixed stages, and layers per layered stage
inline constexpr int kLeading = 15;
// The tank's parameters sit three places further on than the batch reactor's, which
// the shared outlet maps number from.
inline constexpr int kBatchParameterShift = 3;

constexpr int parameter_length(const Model& m, int N) { return kLeading + m.kinetic + N; }
constexpr int operation_length(int N) { return 28 + 9 * N; }
constexpr int output_length(int N) { return 3 + 3 * N; }
constexpr int64_t cell_count(int N, int M, int V) { return M + int64_t{N - M} * V; }
constexpr int64_t state_length(const Model& m, int N, int M, int V) {
  return 2 + cell_count(N, M, V) * m.stride;
}
constexpr int fraction_slot(const Model& m) { return kLeading + m.kinetic + 1; }

// Parameters.
inline constexpr int kStages = 1, kMixed = 2, kLayers = 3, kArea = 4, kMaxVolume = 5,
                     kMinVolume = 6, kGrowth = 8, kUpflowRatio = 9, kSettling = 10, kKinetic = 16;
// Operations.
inline constexpr int kCycleTime = 1, kInflowStart = 2, kInflowStop = 3, kAnoxicStart = 4,
                     kAnoxicStop = 5, kAerobicStart = 6, kAerobicStop = 7, kSettleStart = 8,
                     kDecantStart = 10, kDecantStop = 11, kWasteStart = 12, kWasteStop = 13,
                     kWasteStage = 15, kWasteVolume = 16, kDecantFlow = 17, kWasteFlow = 18,
                     kSaturationDO = 19, kPhaseTime = 20, kController = 21;
// Per-stage block b (0 controller, 1 MaxKLa, ... 8 AerobicKLa) of stage k.
constexpr int stage_slot(int N, int block, int k) { return kController + block * N + k - 1; }
constexpr int internal_flow(int N) { return 21 + 9 * N; }
constexpr int settling_flow(int N) { return 22 + 9 * N; }
constexpr int decant_flow_recycle(int N) { return 23 + 9 * N; }
constexpr int cmetal(int N) { return 24 + 9 * N; }
constexpr int qmetal(int N) { return 25 + 9 * N; }
constexpr int start_metal(int N) { return 26 + 9 * N; }
constexpr int stop_metal(int N) { return 27 + 9 * N; }
constexpr int dose_stage(int N) { return 28 + 9 * N; }
// Outputs.
inline constexpr int kNextEvent = 1, kSolids = 2, kCycleStart = 3;

// Cell of mixed stage k (k <= M) or of layer L of layered stage k, 1-based.
constexpr int64_t cell(int M, int V, int k, int L = 1) {
  return k <= M ? k : M + int64_t{k - M - 1} * V + L;
}

// The layers of a layered stage for the liquid volume Vol: the surface layer U (at least
// 1, and at most V, so that a volume far below any working level still names a layer of
// the stage), the full-layer volume Vl and the surface layer's volume Vu. With `held`
// (1 to V), the surface layer that the stop beginning a segment decided, kept through it:
// at the segment's end Vu may then lie a rounding below 0 or above Vl.
struct Layers {
  int U;
  double Vl, Vu;
  Layers(int V, double Vol, double maxVolume, int held = 0) : Vl(maxVolume / V) {
    const double u = std::trunc(V - V * Vol / maxVolume + 1.0);
    U = u < 2.0 ? 1 : (u > V ? V : static_cast<int>(u));
    if (held >= 1 && held <= V) U = held;
    Vu = Vol - (V - U) * Vl;
  }
};

// The slices of one unit, read by its counts.
struct Shape {
  int N, M, V;
  explicit Shape(const double* P1)
      : N(whole_number(P1[kStages - 1])),
        M(whole_number(P1[kMixed - 1])),
        V(whole_number(P1[kLayers - 1])) {}
};

}  // namespace velda::engine::cass
