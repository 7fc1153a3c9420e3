// The schedules of the films on a clock (filters and beds wetted and dry, contactors
// exchanging and holding): every form on a schedule names each change as a switch, where
// the time loop stops, so no step of an integrator sees the film exchange at some of its
// stages and not at others.

#include <gtest/gtest.h>

#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "named_switches.h"

namespace {

using velda::engine::FlowsheetBlock;
using velda::engine::ProcessRecord;

struct Periodic {
  int code;
  int periodSlot, firstSlot;  // of the unit's parameter slice, counted from 1
};

// The unit's switches one after another from T, up to `until`.
std::vector<double> switches(const Periodic& u, double period, double first, double T,
                             double until) {
  std::vector<double> parameters(40, 0.0);
  parameters[u.periodSlot - 1] = period;
  parameters[u.firstSlot - 1] = first;
  std::vector<int32_t> record(velda::engine::kProcessFields, 0);
  record[velda::engine::kParameterStart - 1] = 1;
  record[velda::engine::kModelCode - 1] = u.code;
  FlowsheetBlock fb;
  fb.nProcesses = 1;
  fb.processTable = record.data();
  fb.parameters = parameters.data();
  fb.nParameters = static_cast<int32_t>(parameters.size());
  return named_switches(fb, ProcessRecord(record.data()), T, until);
}

TEST(FilmSchedule, EveryFormOnAScheduleStopsAtEachChange) {
  const Periodic forms[] = {{307, 8, 9},    {308, 5, 6},    {3002, 7, 8},  {3011, 7, 8},
                            {2802, 9, 10},  {2902, 9, 10},  {2911, 9, 10}, {3102, 10, 11},
                            {3111, 10, 11}, {3202, 10, 11}, {3211, 10, 11}};
  for (const Periodic& u : forms) {
    SCOPED_TRACE(u.code);
    // Wetted (or exchanging) for the first 1.5 h of every 2 h from t = 0.
    expect_times(switches(u, 2.0, 1.5, 0.0, 6.0), {1.5, 2.0, 3.5, 4.0, 5.5, 6.0});
    // From a change itself, and from within a dry time, late in a run.
    expect_times(switches(u, 2.0, 1.5, 1001.5, 1004.0), {1002.0, 1003.5, 1004.0});
    expect_times(switches(u, 2.0, 1.5, 1003.9, 1006.0), {1004.0, 1005.5, 1006.0});
    // A first part of the whole period, or no period, never changes.
    expect_times(switches(u, 2.0, 2.0, 0.0, 10.0), {});
    expect_times(switches(u, 0.0, 1.5, 0.0, 10.0), {});
  }
}

}  // namespace
