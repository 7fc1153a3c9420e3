#pragma once
// The run's diagnostics: the messages the engine has for the person running it, kept as
// text records instead of being written anywhere. A start check that refuses something
// says here what and why; the integrators' message routine writes its records here.
// Each thread has its own, cleared by a start call and by a release call, so nothing of
// one run is read as another's. A fatal message (level 2) never ends the program: the
// engine call in which it was written reports an input error instead of success.
//
// The front end reads the records through EngineMessages (velda32v5.h).

#include <cstdint>
#include <string>
#include <vector>

#include "velda32v5.h"

namespace velda::engine {

struct RunDiagnostics {
  std::vector<std::string> records;
  int64_t dropped = 0;  // records past the limit, not kept
  int64_t fatal = 0;    // fatal messages written in the run
  // The message routine's settings: whether it writes (1) or not (0), and the unit
  // number it was given, kept as a setting only (nothing is written to a unit).
  int32_t printFlag = 1;
  int32_t outputUnit = 6;
};

// At most this many records are kept; later ones are counted in `dropped`.
inline constexpr size_t kMaxDiagnosticRecords = 1000;

// The calling thread's record.
RunDiagnostics& run_diagnostics();
// A fresh record (a start or release call).
void clear_run_diagnostics();
// Appends one record.
void add_diagnostic(std::string record);

// What ended the calling thread's integration (a VELDA_STOP_ value, velda32v5.h): noted
// by whatever finds the cause, the later note standing, so that the driver's own reading
// of a segment (a spent budget) outranks what the method's status alone suggests.
int32_t& stop_cause();
inline void note_stop_cause(int32_t cause) { stop_cause() = cause; }

}  // namespace velda::engine
