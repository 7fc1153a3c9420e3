#pragma once
// The derivative routines of a cyclic activated-sludge tank, one per kinetic model, one
// algorithm: the window of the cycle from the time since the cycle's start, each
// stage's KLa (the reaction time under the stage's oxygen controller), the zone
// exchange (horizontal before the settle time, vertical from it on), the kinetics or
// the aeration term alone as the growth mode asks, and from the settle time on the
// layer settling of every layered stage. They write the unit's derivatives and outputs
// 2 and 4 to 3 + 3N.
//
// Arguments: t; the StreamTable; the unit's record; its parameters, operations, states,
// derivatives and outputs; then BODOfVolatileSolids and BODOfBiomass for CASSZEM3, CASSIA1
// and CASSIA3, BODOfBiomass alone for the ASM2 family. The cycle's start, the main zone's solids
// and each stage's KLa are read from `memory` when there is one (the run's record of
// the unit, which the cycle event commits from accepted states), else from the outputs.
// `switches`, where given, hold the layer of the surface as the stop that began the
// segment decided it, which the exchange and the settling keep (else the volume's own).

#include <cstdint>

#include "common/engine_arrays.h"
#include "common/unit_memory.h"
#include "models/cass/cass_outlets.h"

namespace velda::engine {

void CASSZEM3(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bv, double Bb,
              UnitMemoryRecord* memory = nullptr, const CassVolumeSwitches* switches = nullptr);
void CASSIA1(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double Bv, double Bb,
             UnitMemoryRecord* memory = nullptr, const CassVolumeSwitches* switches = nullptr);
void CASSIA2(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double Bb, UnitMemoryRecord* memory = nullptr,
             const CassVolumeSwitches* switches = nullptr);
void CASSIA2A(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bb, UnitMemoryRecord* memory = nullptr,
              const CassVolumeSwitches* switches = nullptr);
void CASSIA2B(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bb, UnitMemoryRecord* memory = nullptr,
              const CassVolumeSwitches* switches = nullptr);
void CASSIA2C(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bb, UnitMemoryRecord* memory = nullptr,
              const CassVolumeSwitches* switches = nullptr);
void CASSIA2D(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bb, UnitMemoryRecord* memory = nullptr,
              const CassVolumeSwitches* switches = nullptr);
void CASSIA3(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double Bv, double Bb,
             UnitMemoryRecord* memory = nullptr, const CassVolumeSwitches* switches = nullptr);

// The main zone's solids of the states Y: the layered stages' suspended solids by their
// volume fractions, as the model's settling measures them (0 without layered stages). The
// settle reads them as the stop that begins it commits them.
double cass_main_zone_solids(int32_t code, const double* P1, const double* Y, double Bv, double Bb);

// An empty tank (a volume within `cass_volume_near` of 0, or less) holds no water of its own: its cells take the
// composition of its feed, as its exchange converts the inlet record in S, and its
// temperature the inlet's (each cell's DOError slot is kept). Its first water then mixes
// with water of its own kind, so what it carries balances from the first drop, and no
// concentration starts from a 0 that is no state of any water.
void cass_fill_empty(int32_t code, const double* S, ProcessRecord pr, const double* P1, double* Y,
                     double Bv, double Bb);

// From the states at hand, as one derivative evaluation at t sees them with `switches` in
// force: for each layered stage k, thin[k - M - 1] the surface layer's volume (of the
// tank's layers) below which its top layer takes no up-flow in the settle's exchange (not a
// number outside the settle, or where it has no such term). `S` holds the unit's outlets
// as its output routine sets them for t.
void cass_thin_tops(int32_t code, double t, const double* S, ProcessRecord pr, const double* P1,
                    const double* P2, const double* Y, const double* X, double Bv, double Bb,
                    UnitMemoryRecord* memory, const CassVolumeSwitches* switches, double* thin);

}  // namespace velda::engine
