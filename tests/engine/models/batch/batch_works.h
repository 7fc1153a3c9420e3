#pragma once
// The batch tanks' and the cycling sand filter's sample works for the integration
// methods: each unit between a steady feed and a collector that holds everything it lets
// out, run in calls of a quarter hour across its phase ends. What a run records at every
// call end (the unit's volume, the water collected and the loads collected, the filter's
// bed) is what two methods must agree on.

#include <cstdint>
#include <string>
#include <vector>

#include "common/engine_arrays.h"
#include "engine_fixture.h"

namespace batch_works {

enum class Works {
  kSbrAsm1,
  kSbrAsm2,
  kCassAsm1,
  kCassAsm2,
  kIdeaAsm1,
  kIdeaAsm2,
  kSandFilter,
  kSbrLayered,
  kCassFilling,
  kCassLayered
};
inline constexpr Works kEveryWorks[] = {Works::kSbrAsm1,   Works::kSbrAsm2,  Works::kCassAsm1,
                                        Works::kCassAsm2,  Works::kIdeaAsm1, Works::kIdeaAsm2,
                                        Works::kSandFilter};
// The sequencing tank on ASM1 in four layers, whose decant brings the surface through a
// layer boundary inside the waste phase (at 5.5833 h): not in the whole table, which holds the
// sample works.
// The cyclic tank on ASM1 started from 935 m3, below its top water level of 1000 m3: its
// first fill ends at 995 m3, so its decant waits for the decant line to come down to the
// volume (at 3.05 h) and leaves 985 m3 after the waste; its second fill reaches the top
// water level at 4.1 h, and the tank overflows from there. Not in the whole table either.
// The cyclic tank on ASM1 with three mixed stages and one of six layers of 166.67 m3 (its
// share of them), no up-flow exchange, which decants 3000 m3/h: from
// 1060 m3 the first decant brings the surface into the second layer at 833.33 m3, 3.0756 h,
// and leaves 760 m3 (755 after the waste); the second fill brings it to 815 m3, whose decant
// waits for the decant line (7.0617 h) and leaves 700 m3. Not in the whole table.
std::string name_of(Works w);

// Stream record elements by their meanings.
enum : int {
  kFlow = 1,
  kTemp,
  kPH,
  kVFA,
  kSolBOD,
  kSolInertCOD,
  kPartBOD,
  kPartInertCOD,
  kVolS,
  kNonVolS,
  kSolNH3,
  kSolNO3,
  kSolOrgN,
  kPartOrgN,
  kSolPO4,
  kSolO2
};

struct BatchWorks {
  Works kind;
  EngineCase ec;
  double inflow = 0.0;     // m3/h of the steady feed
  double washWater = 0.0;  // m3 a run brings in beside the feed (a filter's backwash)
  double hours = 6.0;      // one run: its cycle or more, in quarter-hour calls
  int collectorStart = 0;  // first state of the collector
  bool hasVolume = true;   // the unit's first state is its volume
  // What a call end records: the unit's volume, the water collected and the collected
  // loads (g) of these elements, and for the filter the bed's retained mass (g) of them.
  std::vector<int> elements;
  double collectedWater() const { return ec.states[collectorStart]; }
  double collected(int element) const { return ec.states[collectorStart + element - 1]; }
};

BatchWorks make(Works w);

// One run of a works on a method at rtol = atol = tolerance.
struct CycleRun {
  bool succeeded = false;
  int32_t status = 0;     // of the first call that failed, else of the last
  double failedAt = 0.0;  // the end of that call
  // Per call end, the recorded values in a row.
  std::vector<std::vector<double>> rows;
  double waterImbalance = 0.0;  // relative, over the run: unit + collector against the feed
  double seconds = 0.0;
};
CycleRun run_cycle(Works w, int32_t method, double tolerance);

// The flowsheet block over a works' arrays, as the time loop hands it to the units'
// routines (no segment in force).
velda::engine::FlowsheetBlock block_of(EngineCase& ec);

}  // namespace batch_works
