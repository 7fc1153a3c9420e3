#pragma once
// The rows of the stabilised explicit methods in the method table: ROCK2 (15), ROCK4
// (16), SERK2 (19), M3RK (25) and DUMKA3 (29). Each gives the memory its integrator
// keeps in the run, the call of one segment on the run's work vectors and how the
// integrator's result becomes the status word. Their restart after an event is the
// table's fresh derivative (every one but M3RK evaluates the derivative at the start of
// each call itself), M3RK's a fresh start.

#include <cstdint>
#include <memory>

#include "driver/methods.h"

namespace velda::engine {

std::unique_ptr<MethodMemory> rock_memory();
int32_t rock2_segment(double& T, double tStop, MethodCall& c);
int32_t rock4_segment(double& T, double tStop, MethodCall& c);
int32_t rock_status(int32_t result, const DriverState& run);

int32_t serk2_segment(double& T, double tStop, MethodCall& c);
int32_t serk2_status(int32_t result, const DriverState& run);

std::unique_ptr<MethodMemory> m3rk_memory();
int32_t m3rk_segment(double& T, double tStop, MethodCall& c);
int32_t m3rk_status(int32_t result, const DriverState& run);
// M3RK keeps its history from segment to segment: after an event it starts afresh.
void m3rk_restart(double T, MethodCall& c);

std::unique_ptr<MethodMemory> dumka3_memory();
int32_t dumka3_segment(double& T, double tStop, MethodCall& c);
int32_t dumka3_status(int32_t result, const DriverState& run);

}  // namespace velda::engine
