#pragma once
// The derivative routines of a sequencing batch reactor, one per kinetic model, one
// algorithm: the phase from the cycle clock, the phase's KLa (the react phase under its
// oxygen controller), then the layer mixing, the kinetics and, in the settle, decant and
// waste phases, the layer settling. They write the unit's derivatives and outputs 1, 2,
// 3 and 5; in the idle phase nothing at all.
//
// Arguments: t; the StreamTable; the unit's record; its parameters; its operations from
// the second value on; its states; its derivatives; its outputs; then the member's
// trailing values (BODOfVolatileSolids Bv, BODOfBiomass Bb, PhaseTime). The react-phase
// KLa and the top-layer solids of the react phase are remembered in `memory` from one
// evaluation to the next (the run's record of the unit; without one, the outputs).

#include "common/engine_arrays.h"
#include "common/unit_memory.h"

namespace velda::engine {

void SBRZEM3(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double* DY, double* O, double Bv, double Bb, double phaseTime,
             UnitMemoryRecord* memory = nullptr);
void SBRIA1(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
            const double* Y, double* DY, double* O, double Bv, double Bb, double phaseTime,
            UnitMemoryRecord* memory = nullptr);
void SBRIA2(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
            const double* Y, double* DY, double* O, double phaseTime, double Bb,
            UnitMemoryRecord* memory = nullptr);
void SBRIA2A(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double* DY, double* O, double phaseTime, double Bb,
             UnitMemoryRecord* memory = nullptr);
void SBRIA2B(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double* DY, double* O, double phaseTime, double Bb,
             UnitMemoryRecord* memory = nullptr);
void SBRIA2C(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double* DY, double* O, double phaseTime, double Bb,
             UnitMemoryRecord* memory = nullptr);
void SBRIA2D(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double* DY, double* O, double phaseTime, double Bb,
             UnitMemoryRecord* memory = nullptr);
void SBRIA3(double t, const double* S, ProcessRecord pr, const double* P1, const double* U,
            const double* Y, double* DY, double* O, double Bv, double Bb, double phaseTime,
            UnitMemoryRecord* memory = nullptr);

// The cycle event of every SBR code: moves the unit's next event time (nextEvent, its
// output 4) on by one cycle and replaces each component of every layer, and what it
// carries beside them, by its volume-weighted mean over the liquid; at the first event of a run with PhaseTime > 0
// it only sets the next event to PhaseTime. A tank without liquid is emptied. U is the
// operation block from its first value.
void SBRTIME(double t, const double* P1, const double* U, double* Y, double& nextEvent,
             int32_t modelCode);

}  // namespace velda::engine
