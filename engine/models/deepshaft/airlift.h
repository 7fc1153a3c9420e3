#pragma once
// The airlift circulation of a deep shaft: the liquid velocity at which the pressure at
// the top of the riser meets the top pressure, with the pressure and oxygen kL a
// profiles of both legs on a grid of M + 1 nodes from the top (node 1) to the base
// (node M + 1), and the compression power of the two air supplies.
//
// Nothing is kept between calls: the caller keeps the velocity and hands it back as the
// next start value. Working storage is the caller's stack. The search ends within 1 % of
// the velocity, so where it ends depends on where it starts: settled_airlift (below)
// gives the start-free answer that an integrator's derivatives need.

#include <vector>

namespace velda::engine::deepshaft {

inline constexpr int kMaxProfileIntervals = 50;

// The shaft as the airlift sees it (m, m2).
struct AirliftGeometry {
  double shaftDepth = 0, riserDepth = 0, downcomerDepth = 0, degasserDepth = 0;
  double degasserDiameter1 = 0, downcomerDiameter = 0, degasserDiameter2 = 0, riserDiameter = 0,
         baseDiameter = 0;
  double degasserCSA1 = 0, csaDowncomer = 0, degasserCSA2 = 0, csaRiser = 0, csaBase = 0;
};

// The gas supplies and the liquid: O2:N2 ratio of the injected gas, bubble diameter at
// the downcomer injection (mm), nitrogen flows (mol/s), temperature (degrees), top
// pressure (Pa), wall roughness (m), oxygen diffusivity (m2/s), M intervals.
struct AirliftSupply {
  double gasO2Ratio = 0, bubbleDiameter = 0, downcomerInertGas = 0, riserInertGas = 0;
  double temperature = 0, topPressure = 0, wallRoughness = 0, o2Diffusivity = 0;
  int intervals = kMaxProfileIntervals;
};

// The four node profiles, M + 1 values each, written at nodes 1 to M + 1 (kL a in 1/s,
// pressures in Pa). Downcomer kL a above the injection keeps what the array held.
struct AirliftProfiles {
  double* KLAR = nullptr;
  double* KLAD = nullptr;
  double* PR = nullptr;
  double* PD = nullptr;
  // When given, 4 (M + 1) flags (KLAR, KLAD, PR, PD in turn), raised where the call writes.
  bool* written = nullptr;
};

enum class AirliftOutcome {
  kConverged,        // the top pressure or the velocity settled
  kNoAir,            // neither supply above 1e-8 mol/s: velocity 0, profiles untouched
  kStalled,          // the liquid cannot carry the bubbles down: velocity 0
  kSlowCirculation,  // the velocity fell below 0.01 m/s and keeps that value
  kPassLimit,        // the search used all its passes; the last pass's profiles stand
  kNotANumber,       // the profiles or the velocity are not numbers
};

struct AirliftResult {
  AirliftOutcome outcome = AirliftOutcome::kConverged;
  int passes = 0;
};

// The passes a search may take: far more than a start value of 4 m/s needs from any
// shaft (each bracket step narrows by 0.632), few enough that no call hangs.
inline constexpr int kMaxAirliftPasses = 200;

// VL: the downcomer liquid velocity (m/s), start value in, solution out. power (kW) and
// powerPerVolume (kW/m3) are always written, a stalled circulation's too. `trace`, when
// given, receives the velocity tried by every pass.
AirliftResult ALRSUB(double& VL, const AirliftSupply& supply, const AirliftGeometry& shaft,
                     const AirliftProfiles& profiles, double& power, double& powerPerVolume,
                     std::vector<double>* trace = nullptr);

// The start value of a search that has no earlier solution to start from (m/s).
inline constexpr double kAirliftStart = 4.0;

// As ALRSUB, for the derivative routines, which need an answer that depends on the
// supply, the shaft and the temperature only, never on an earlier answer: the search
// always starts from kAirliftStart (VL's value in is not read), and a converged search
// goes on to the root of the riser-top pressure error (to about 1e-8 m/s). The profiles
// are those of the velocity handed back.
AirliftResult settled_airlift(double& VL, const AirliftSupply& supply, const AirliftGeometry& shaft,
                              const AirliftProfiles& profiles, double& power,
                              double& powerPerVolume);

}  // namespace velda::engine::deepshaft
