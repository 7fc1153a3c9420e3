#pragma once
// The slices of a generation-5 lane on the engine's own kinetics (model code 508), for
// N stages and m internal recirculations.
//
// Parameters P1: 1 N, 2 volume, 3 wastage method, 4 wastage stage (the stage whose
// outflow carries the waste sludge), 5 the stage whose MLSS the wastage controller
// measures, 6 nitrification-rate class, 7 saturation DO (not above 0: computed), 8 m,
// then FV, FF, FR, TANK (N each), FROM, TO (m each), then the phosphorus uptake (per
// cent of the heterotrophs' growth). The front end packs one more value, 0.
// Operations P2: 1 MLSS set point, 2 waste pump flow, 3 pump run time, 4 cycle length,
// then SP, KLAMIN, KLAMAX (N each), then the m recirculation flows.
// States: stage blocks of 12 (BOD, NH3, NO3, O2, PO4, viable and non-viable autotrophs,
// viable and non-viable heterotrophs, MLSS, stored phosphorus, the aeration integral),
// then the wastage integral at 12 N + 1.
// Outputs: 1..N KLa, N+1..2N oxygen transferred (kg/h).

#include <cstdint>

#include "common/one_based.h"
#include "models/asm/whole_number.h"
#include "velda32v5.h"

namespace velda::engine {

inline constexpr int kGeneration5Stride = VELDA_OWN5_LANE_STAGE_VALUES;

// The values of a stage block.
namespace generation5 {
enum Value { BOD = 1, NH3, NO3, O2, PO4, XVIA, XNVA, XVIH, XNVH, MLSS, XPO4, DOError };
inline constexpr int kFed = XPO4;  // the values that arrive with the inlets and move with the flow
}  // namespace generation5

struct Generation5Layout {
  int32_t N = 0;
  double V = 0.0;
  int32_t wasteMethod = 0;
  int32_t wasteStage = 0;
  int32_t controlStage = 0;
  int32_t nitrificationClass = 0;
  double saturation = 0.0;
  int32_t m = 0;
  // Element numbers within P1.
  int64_t FV = 0, FF = 0, FR = 0, TANK = 0, FROM = 0, TO = 0, uptake = 0;
  // Element numbers within P2.
  int64_t SP = 0, KLAMIN = 0, KLAMAX = 0, RFLOW = 0;

  static Generation5Layout of(const double* P1p) {
    const auto P1 = one_based(P1p);
    Generation5Layout L;
    L.N = whole_number(P1(1));
    L.V = P1(2);
    L.wasteMethod = whole_number(P1(3));
    L.wasteStage = whole_number(P1(4));
    L.controlStage = whole_number(P1(5));
    L.nitrificationClass = whole_number(P1(6));
    L.saturation = P1(7);
    L.m = whole_number(P1(8));
    const int64_t N = L.N, m = L.m;
    L.FV = 9;
    L.FF = 9 + N;
    L.FR = 9 + 2 * N;
    L.TANK = 9 + 3 * N;
    L.FROM = 9 + 4 * N;
    L.TO = 9 + 4 * N + m;
    L.uptake = 9 + 4 * N + 2 * m;
    L.SP = 5;
    L.KLAMIN = 5 + N;
    L.KLAMAX = 5 + 2 * N;
    L.RFLOW = 5 + 3 * N;
    return L;
  }

  int64_t parameter_count() const { return uptake; }
  int64_t operation_count() const { return 4 + 3 * int64_t{N} + m; }
  int64_t state_count() const { return int64_t{kGeneration5Stride} * N + 1; }
  int64_t output_count() const { return 2 * int64_t{N}; }
  // Element number in the state slice of value c of stage i, and of the wastage integral.
  static int64_t value(int64_t i, int c) { return kGeneration5Stride * (i - 1) + c; }
  int64_t wastage_integral() const { return int64_t{kGeneration5Stride} * N + 1; }
};

}  // namespace velda::engine
