#pragma once
// Disinfection contact tanks (codes 1501 to 1504): N equal, completely mixed stages in
// series. Disinfectant dosed with the inflow into stage 1 kills coliforms and is
// consumed by the soluble organic matter; the stage temperature is a state.
//
// Slices: P(1) stages N, P(2) whole volume, P(3) k1 (per hour), P(4) E1 (K), P(5) a,
// P(6) b (per degree C), P(7) exponent n, P(8) Stoic, P(9) k2 (per hour), P(10) E2 (K);
// O(1) disinfectant flow Qd, O(2) its concentration Cd. Stage j holds the m
// determinands (elements 4 to 3 + m), the disinfectant, the temperature, the coliforms
// (% of the inflow's count) and, for 1502 and 1504, the hydraulic age.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kContactParameters = 10;
inline constexpr int kContactOperations = 2;

struct ContactModel {
  int determinands;  // 23 or 44
  bool retardation;  // 1502 and 1504: the kill slows with the contact time
  constexpr int states_per_stage() const { return determinands + (retardation ? 4 : 3); }
};
inline constexpr ContactModel kDisin1{23, false}, kDisin2{23, true}, kDisin1A{44, false},
    kDisin2A{44, true};

void contact_tank_rates(const ContactModel& M, const double* S, ProcessRecord PR, const double* P,
                        const double* operations, const double* Y, double* DY);
void contact_tank_outputs(const ContactModel& M, double* S, ProcessRecord PR, const double* P,
                          const double* operations, const double* Y);

}  // namespace velda::engine
