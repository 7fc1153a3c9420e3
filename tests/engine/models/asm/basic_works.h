#pragma once
// A basic treatment works in the engine's arrays: influent, a primary sedimentation
// tank (model 3), an activated-sludge lane of three stages on ASM1, ASM3 or ASM2d (an anoxic
// first stage with an internal recirculation from the last, two aerated stages under
// proportional-integral oxygen control), and a generic layered final settler whose
// effluent leaves the works, whose return sludge goes back to the lane and whose waste
// sludge leaves the works.
//
//   stream 1 influent -> primary -> 2 settled sewage -> lane -> 4 mixed liquor -> settler
//   primary -> 3 primary sludge; lane -> 5 lane waste (none); settler -> 6 effluent,
//   7 return sludge (back to the lane), 8 waste sludge.

#include <array>
#include <cstdint>
#include <vector>

#include <algorithm>

#include "engine_fixture.h"

namespace basic_works {

// Asm2dAlk: the ASM2d lane that carries alkalinity (526; 527 with `competing`).
enum class Model { Asm1, Asm3, Asm2d, Asm2dAlk };
inline bool asm2d_like(Model m) { return m == Model::Asm2d || m == Model::Asm2dAlk; }

enum Stream : int32_t {
  kInfluent = 1,
  kSettled,
  kPrimarySludge,
  kMixedLiquor,
  kLaneWaste,
  kEffluent,
  kReturn,
  kWaste
};
enum Unit : int32_t { kPrimary = 1, kLane, kSettler };

inline constexpr int kStages = 3;
inline constexpr int kLayers = 10;
inline constexpr double kLaneVolume = 3000.0;
inline constexpr double kStageFractions[kStages] = {0.3, 0.35, 0.35};
inline constexpr double kDOSetPoint = 2.0;
inline constexpr double kBodVolatileSolids = 1.42, kBodBiomass = 1.48;

struct Options {
  Model model = Model::Asm1;
  double temperature = 15.0;
  double inflow = 400.0;         // m3/h
  double returnFlow = 400.0;     // fixed return sludge flow
  double recirculation = 800.0;  // nitrate recycle, last stage to first
  // Settler wastage: method 1 a fixed flow all the time, method 2 the flow under
  // control of the MLSS of the lane's last stage.
  int wastageMethod = 1;
  double wastageFlow = 7.0;
  double mlssSetPoint = 3000.0;
  bool anoxicFirstStage = true;        // false: all three stages aerated under control
  double anoxicGrowth = 0.8;           // ASM1 eta_g
  double decayProductNitrogen = 0.06;  // ASM1 i_XP
  // ASM2d: the reduction factors of anoxic growth of X_H and of X_PAO (0: no
  // denitrification at all, so that no nitrogen leaves as gas).
  double anoxicHeterotrophs = 0.8, anoxicPao = 0.6;
  bool competing = false;  // Asm2dAlk: the ASM2w substrate competition (527)
};

// StreamRecord of the influent (93 values) for the model's conventions.
std::array<double, 93> influent_record(const Options& o);

struct Works {
  explicit Works(const Options& o = {});

  EngineCase ec;
  Options options;

  // The influent of the next call, at its start and at its end (interpolated between).
  void set_influent(const std::array<double, 93>& atStart, const std::array<double, 93>& atEnd);
  // Integrates to tEnd in calls of `interval` hours; false if any call failed.
  bool run_to(double tEnd, double interval = 24.0);

  double stream(int32_t s, int element) const { return ec.stream_value(s, element); }
  // Lane stage i component c (the model's numbering), and its outputs.
  double lane(int i, int c) const;
  double lane_kla(int i) const;
  double lane_uptake(int i) const;
  int32_t laneStates = 0, laneOutputs = 0, settlerStates = 0, lanePar = 0, laneOp = 0,
          settlerPar = 0, settlerOp = 0, primaryPar = 0;
  int stride() const {
    switch (options.model) {
    case Model::Asm1: return 14;
    case Model::Asm3: return 15;
    case Model::Asm2d: return 18;
    case Model::Asm2dAlk: return 19;
    }
    return 18;
  }
};

}  // namespace basic_works
