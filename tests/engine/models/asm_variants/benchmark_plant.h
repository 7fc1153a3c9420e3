#pragma once
// The benchmark plant in the engine's arrays: a five-stage aeration tank (two anoxic
// stages of 1000 m3, three aerated of 1333 m3; KLa 0, 0, 10, 10 and 3.5 per hour) with
// a nitrate recycle of three times the influent from stage 5 to stage 1, and a ten-
// layer settler of 1500 m2 by 4 m fed at layer 5, whose return sludge (equal to the
// influent) goes back to stage 1 and whose underflow loses a fixed 16.04 m3/h.
//
//   stream 1 influent -> tank <- 2 return sludge; tank -> 3 mixed liquor -> settler;
//   tank -> 4 tank waste (none); settler -> 5 effluent, 2 return, 6 waste sludge.

#include <array>
#include <cstdint>
#include <vector>

#include "engine_fixture.h"

namespace benchmark_plant {

enum Stream : int32_t { kInfluent = 1, kReturn, kMixedLiquor, kTankWaste, kEffluent, kWaste };
enum Unit : int32_t { kTank = 1, kSettler };

inline constexpr int kStages = 5;
inline constexpr int kLayers = 10;
inline constexpr int kStride = 14;
inline constexpr int kLayerValues = 25;
inline constexpr double kStageVolumes[kStages] = {1000, 1000, 1333, 1333, 1333};
inline constexpr double kInflow = 768.6;     // m3/h
inline constexpr double kWasteFlow = 16.04;  // m3/h
// Suspended solids are 0.75 of the particulate COD: BOD (COD) per g of solids 4/3.
inline constexpr double kCodPerSolids = 4.0 / 3.0;
inline constexpr double kIXB = 0.08, kIXP = 0.06, kYH = 0.67, kYA = 0.24;

// The benchmark's constant influent as a StreamRecord (93 values).
std::array<double, 93> influent_record(double flow = kInflow);

struct Plant {
  // tankWasteOutlet false: the tank, which wastes nothing, has no outlet 2 at all.
  explicit Plant(bool tankWasteOutlet = true);
  EngineCase ec;
  int32_t tankStates = 0, tankOutputs = 0, settlerStates = 0;

  void set_influent(const std::array<double, 93>& atStart, const std::array<double, 93>& atEnd);
  // Integrates to tEnd in calls of `interval` hours; false if any call failed.
  bool run_to(double tEnd, double interval = 24.0);

  double stream(int32_t s, int element) const { return ec.stream_value(s, element); }
  double stage(int k, int j) const {
    return ec.states[tankStates - 1 + 1 + kStride * (k - 1) + j - 1];
  }
  double layer(int i, int j) const {
    return ec.states[settlerStates - 1 + kLayerValues * (i - 1) + j - 1];
  }
  // Tank output block b (0 KLa, 1 oxygen transferred, 2 uptake, 3 nitrate consumed,
  // 4 carbonaceous uptake, 5 nitrogenous uptake) of stage k.
  double output(int b, int k) const { return ec.outputs[tankOutputs - 1 + b * kStages + k - 1]; }
};

// Mass flows (g/h) of a stream: total COD and total nitrogen, with biomass nitrogen
// at iXB and the nitrogen of the inerts at iXP.
double cod_flow(const Plant& p, int32_t s);
double nitrogen_flow(const Plant& p, int32_t s);

}  // namespace benchmark_plant
