#pragma once
// A deep shaft's slices as its routines read them.
//
// Parameters P1: 1 M (grid intervals), 2 c1, 3 c5, 4 c2, 5 c3, 6 c4 (whole numbers held as
// reals), 7 DegasserCSA1, 8 DegasserCSA2, 9 CSADowncomer, 10 CSABase, 11 CSARiser,
// 12 ShaftDepth, 13 DegasserDepth, 14 DegasserDiameter1, 15 DegasserDiameter2,
// 16 DowncomerDiameter, 17 BaseDiameter, 18 RiserDiameter, 19 on the model's kinetics.
// Operations (13): 1 DowncomerDepth, 2 RiserDepth, 3 BubbleDiameter (mm), 4 DowncomerAir,
// 5 RiserAir (Nm3/h), 6 O2MoleFraction, 7 OperatingPressure (atm), 8 roughness (mm),
// 9 WastageFlow (m3/h), 10 WastagePumpsRunTime (h), 11 WastageInterval (h), 12 MetalDose,
// 13 MetalFlow.
// States: the liquid temperature, then N stage blocks of C components in flow order.
// Outputs (8N + 8 + 4M): 1 stage map ready, 2 compressor power (kW), then per stage
// KLAS (1/h), an unused block, the respiration rate, FV, FL, YG, PRS; IMAP (N + 2); the
// profiles KLAD, KLAR, PD, PR (M + 1 each).

#include <cstdint>

#include "common/one_based.h"
#include "models/deepshaft/airlift.h"
#include "models/deepshaft/stage_map.h"

namespace velda::engine::deepshaft {

inline constexpr int kParameterLead = 18;
inline constexpr int kOperationCount = 13;
inline constexpr int kMaxStages = 25;

struct ShaftLayout {
  int M = 0, N = 0, ND = 0, C = 0;
  StageCounts c{};
  double h = 0.0;  // degasser depth

  static ShaftLayout of(const double* P1, int C);

  int ungassed() const { return ungassed_stages(c, h); }
  int64_t state_count() const { return 1 + int64_t{N} * C; }
  int64_t output_count() const { return 8 * int64_t{N} + 8 + 4 * int64_t{M}; }
  // First elements of the output blocks.
  int64_t klas() const { return 3; }
  int64_t respiration() const { return 2 * int64_t{N} + 3; }
  int64_t fv() const { return 3 * int64_t{N} + 3; }
  int64_t fl() const { return 4 * int64_t{N} + 3; }
  int64_t yg() const { return 5 * int64_t{N} + 3; }
  int64_t prs() const { return 6 * int64_t{N} + 3; }
  int64_t imap() const { return 7 * int64_t{N} + 3; }
  int64_t klad() const { return 8 * int64_t{N} + 5; }
  int64_t klar() const { return 8 * int64_t{N} + 6 + M; }
  int64_t pd() const { return 8 * int64_t{N} + 7 + 2 * int64_t{M}; }
  int64_t pr() const { return 8 * int64_t{N} + 8 + 3 * int64_t{M}; }
};

// The stages of the shaft from its counts P1(2..6) and degasser depth P1(13), as a unit
// upstream of a settler is asked for them; 0 when a count is not a whole number of at
// most kMaxStages.
int shaft_stage_count(const double* P1);

// What the routines derive from the parameters and the operations in force.
struct ShaftConditions {
  AirliftGeometry geometry;
  AirliftSupply supply;
  double Vdc = 0, Vr = 0, Vd1 = 0, Vd2 = 0, shaftVolume = 0;

  static ShaftConditions of(const double* P1, const double* operations, double temperature, int M);
};

}  // namespace velda::engine::deepshaft
