#pragma once
// The daily timetable of an intermittent-decant tank: the phase in force at a time (what
// the output routines and the cycle event read), the storm cycle's start, and the cycle
// event IDEATIME, which the driver calls at each switch between a run of fill phases and
// a run of settle periods.
//
// Day start, storm flag, storm start and next event change only at the driver's stops,
// from accepted states: an evaluation reads them and rolls the day on a copy.

#include <cstdint>
#include <limits>

namespace velda::engine::idea {

// What the unit commits between steps (output slots 1, 3, 5 and 8), and the settling
// reference of slot 2: the layered stages' top solids at the end of the last even fill
// phase, which the settle periods read.
struct CycleMemory {
  double nextEvent = 0.0, dayStart = 0.0, stormFlag = 0.0, stormStart = 0.0;
  double solidsReference = 0.0;
  // In a settle: each layered stage's boundaries limited by the layer below or not, as the
  // last stop decided from the accepted states (stage i > NM, boundary j at
  // (i - NM - 1)(NV - 1) + j - 1), and when the settling brings the first of those layers
  // to the hindered threshold. Not decided: each evaluation compares.
  bool hinderedDecided = false;
  signed char hindered[64] = {};
  double hinderedSwitch = std::numeric_limits<double>::infinity();
  // The last stop at which a boundary changed its rule: a switch there.
  double hinderedChanged = -std::numeric_limits<double>::infinity();
  // The lower layers' solids excess at that last decision, and its time.
  double hinderedExcess[64] = {};
  double hinderedAt = 0.0;
};

// The regime at time t. code: 1-8 the fill phases, 9 a settle period, 10 the storm
// cycle's decant tail, -1 none (a timetable without entries).
struct PhaseInForce {
  int code = -1;
  bool storm = false;        // a storm cycle runs
  int entry = 0;             // normal cycle entry in force, 0 for the storm entry or none
  double tauCycle = 0.0;     // time since the cycle in force began
  double decantStart = 0.0;  // its decant period's start within it
  double sinceDecant = 0.0;  // time since the decant began, 0 before
  double resumeAt = 0.0;     // the end of the cycle in force within the day
  double decant = 0.0, decantWait = 0.0, wasteStart = 0.0, wasteStop = 0.0, upflow = 0.0;
  int growth = 0;
};

// Sum of the storm cycle's durations from its second fill phase to its last settle.
double storm_length(const double* P2);
// The phase in force at t; P2 the unit's operation slice.
PhaseInForce phase_at(double t, const double* P2, const CycleMemory& cycle);
// At a stop from an accepted state of volume V: starts the storm cycle when the tank has
// reached its storm volume in a fill phase of its timetable. True when it started one.
bool start_storm(double t, const double* P1, const double* P2, double V, CycleMemory& cycle);

// The next time after t at which the regime in force switches (a phase end of the storm
// cycle or of the day's timetable, the start of a decant or the end of its weir's travel,
// a waste window's ends, the day's end), or the cycle's next event; with the window of
// the metal dose when `dose` is its slot in P2 (0: the unit doses nothing).
double next_switch(double t, const double* P2, const CycleMemory& cycle, int dose);

// True when a and b are within ten spacings of a's neighbouring doubles.
bool ALMOSTEQUAL(double a, double b);

// The cycle event: schedules the next switch in nextEvent (later than t), ends a storm
// cycle that has run its course, and mixes the layered stages at the start of a fill run
// (or a storm's end) or empties the layers above the surface at the start of a settle run.
// The four trailing references are output slots 1, 3, 5 and 8.
void IDEATIME(double t, const double* P1, const double* P2, double* Y, double& nextEvent,
              double& dayStart, int32_t modelCode, double& stormFlag, double& stormStart);

// Whether the timetable's search ends: at least one normal entry, and a positive total.
bool timetable_usable(const double* P2);

}  // namespace velda::engine::idea
