#pragma once
// The slices of an intermittent-decant tank and what its routines share: the kinetic
// model behind each model code, the slots of the four slices, the block numbering and the
// surface layer.
//
// Parameters: 1 NZ stages, 2 NM mixed stages, 3 NV layers, 4 Waste, 5 MLSS, 6 MLSSLayer,
// 7 BaseLength, 8 BaseWidth, 9-11 the volumes at TWL, BWL and SWL, 12 WeirLength,
// 13 SidewallSlope, 14 SidewallShape, 15 TWL, 16 BWL, 17-22 settling, 23 on the kinetic
// block, then one VolumeFraction per stage.
// Operations (318 + 56 NZ): 1 WasteFlow, 2 saturation DO, 3-5 the internal flows of fill,
// settle and decant, 6 MLSSFlow, 7 K cycle entries, 8-25 the storm entry, 26 on K entries
// of 18, then per fill phase seven arrays of NZ aeration values.
// States: 1 volume, 2 temperature, then a block per mixed stage and per layer of each
// layered stage: the components, what it carries beside them (ASM1, ASM3:
// models/batch/batch_carried.h), then the eight fill phases' controller integrals.
// Outputs (8 + 3 nb): 1 next event, 2 settling reference MLSS, 3 day start, 4 phase,
// 5 storm flag, 6 Growth, 7 UpflowRatio, 8 storm start, then per stage the KLa and the
// oxygen transferred, then per block the uptake rate.

#include <cmath>
#include <cstdint>

#include "common/one_based.h"
#include "models/asm/whole_number.h"
#include "models/batch/batch_carried.h"
#include "models/idea/idea_geometry.h"

namespace velda::engine::idea {

enum class Kinetics { Own3, Asm1, Asm3, Asm2, Asm2A, Asm2B, Asm2C, Asm2D };

constexpr bool asm2_family(Kinetics k) {
  return k == Kinetics::Asm2 || k == Kinetics::Asm2A || k == Kinetics::Asm2B ||
         k == Kinetics::Asm2C || k == Kinetics::Asm2D;
}

struct Model {
  int32_t code;
  Kinetics kinetics;
  int components;  // nComp
  int stride;      // nComp + carried + 8
  int kinetic;     // nKin, the kinetic block's length
  int oxygen, nitrate;
  // The values a block carries after its components (batch_carried.h), 0: none.
  int carried = 0;
};

inline constexpr Model kModels[] = {
    {2051, Kinetics::Own3, 11, 19, 30, 4, 3},
    {2052, Kinetics::Asm1, 13, 21 + batch_carried::kCount, 26, 7, 8, batch_carried::kCount},
    {2070, Kinetics::Asm3, 14, 22 + batch_carried::kCount, 46, 1, 6, batch_carried::kCount},
    {2053, Kinetics::Asm2, 22, 30, 78, 1, 5},
    {2054, Kinetics::Asm2A, 22, 30, 78, 1, 5},
    {2055, Kinetics::Asm2B, 22, 30, 78, 1, 5},
    {2056, Kinetics::Asm2C, 17, 25, 78, 1, 5},
    {2057, Kinetics::Asm2D, 17, 25, 80, 1, 5},
};

// What a block holds that its flows move: its components and what it carries beside them.
constexpr int held_values(const Model& m) { return m.components + m.carried; }

constexpr const Model* model_of(int32_t code) {
  for (const Model& m : kModels) {
    if (m.code == code) return &m;
  }
  return nullptr;
}

inline constexpr int kMaxStages = 20, kMaxLayers = 20;
// The ASM2 family keeps its stages in a table of ten.
inline constexpr int kMaxAsm2Stages = 10;
inline constexpr int kLeadingParameters = 22, kKinetic = 23;

// Parameter slots.
inline constexpr int kStages = 1, kMixedStages = 2, kLayers = 3, kWaste = 4, kMlss = 5,
                     kMlssLayer = 6, kLength = 7, kWidth = 8, kVolumeTWL = 9, kVolumeBWL = 10,
                     kVolumeSWL = 11, kWeirLength = 12, kSlope = 13, kShape = 14, kTWL = 15,
                     kBWL = 16, kSettling = 17;
// Operation slots.
inline constexpr int kWasteFlow = 1, kSaturationDO = 2, kInternalFlow = 3, kSettlingFlow = 4,
                     kDecantInternalFlow = 5, kMlssFlow = 6, kEntries = 7, kStorm = 8,
                     kFirstEntry = 26, kEntryLength = 18;
// Offsets within a cycle entry (1-based).
inline constexpr int kDecant = 13, kDecantWait = 14, kWasteStart = 15, kWasteStop = 16,
                     kUpflow = 17, kGrowthSwitch = 18;
// Output slots.
inline constexpr int kNextEvent = 1, kSolidsReference = 2, kDayStart = 3, kPhase = 4,
                     kStormFlag = 5, kGrowth = 6, kUpflowRatio = 7, kStormStart = 8;

// Where the stage volume fractions begin: G + 1.
constexpr int fractions_slot(const Model& m) { return kKinetic + m.kinetic; }

// The ASM2 family's conversion factors: the viable fraction of biomass FB, its nitrogen
// FN and phosphorus FP. ASM2D's longer kinetic block keeps them two places further on.
struct Asm2Factors {
  double FB, FN, FP;
  // The precipitation stoichiometry (f_MeOH, f_MeP, kinetic values 77 and 78), into which
  // the inlet's metal hydroxide and phosphate are read from the stream's measure.
  double fMeOH, fMeP;
};
inline Asm2Factors asm2_factors(const Model& m, const double* P1p) {
  const int shift = m.kinetics == Kinetics::Asm2D ? 2 : 0;
  return {P1p[97 + shift], P1p[85 + shift], P1p[86 + shift], P1p[98 + shift], P1p[99 + shift]};
}

// The metal dose block after the aeration arrays: CMetal, QMetal, StartMetal, StopMetal,
// Stage.
constexpr int dose_slot(int K, int NZ) { return kFirstEntry + kEntryLength * K + 56 * NZ; }

struct Sizes {
  int NZ, NM, NV;
  int blocks() const { return NM + (NZ - NM) * NV; }
  // Mixed stage i is block i; layer l of layered stage i follows the mixed stages.
  int block(int stage, int layer) const {
    return stage <= NM ? stage : NM + (stage - NM - 1) * NV + layer;
  }
};

constexpr int64_t parameter_length(const Model& m, int NZ) {
  return kLeadingParameters + m.kinetic + NZ;
}
constexpr int64_t operation_length(int NZ) { return 318 + 56 * int64_t{NZ}; }
constexpr int64_t state_length(const Model& m, int blocks) {
  return 2 + int64_t{m.stride} * blocks;
}
constexpr int64_t output_length(int blocks) { return 8 + 3 * int64_t{blocks}; }

// The highest layer of NV that holds liquid at depth H in a grid of D: a surface on a
// layer boundary makes the full layer beneath it the surface layer; NV + 1 when dry.
inline int surface_layer(int NV, double H, double D) {
  double x = NV * H / D;
  if (x == std::trunc(x)) x -= 1.0;
  const double s = NV - std::trunc(x);
  if (!(s >= 2.0)) return 1;
  return s > NV + 1.0 ? NV + 1 : static_cast<int>(s);
}

// The aeration arrays of fill phase f (1 to 8): their first slots in the operation slice.
struct AerationSlots {
  int method, maxKLa, minKLa, setPoint, on, off, gain, tau;
  AerationSlots(int K, int NZ, int f) {
    method = kFirstEntry + kEntryLength * K + 7 * NZ * (f - 1);
    maxKLa = method + NZ;
    minKLa = maxKLa + NZ;
    setPoint = minKLa + NZ;
    on = setPoint;
    off = setPoint + NZ;
    gain = off + NZ;
    tau = gain + NZ;
  }
};

inline double saturation_of(double supplied, double T) {
  return supplied > 0.0 ? supplied : std::exp(1.0 / (0.004065 * T + 0.372017));
}

}  // namespace velda::engine::idea
