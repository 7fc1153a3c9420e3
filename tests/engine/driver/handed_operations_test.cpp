// The operations a call is handed, compared with those of the call before by the methods
// that carry a history of the works from call to call.

#include "driver/handed_operations.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/engine_arrays.h"
#include "engine_fixture.h"

namespace {

// Of the operations handed in, an ADM1 digester's hours since its cleaning (its slot 34)
// and a steady heat exchanger's (its slot 6), which their caller moves on at every call,
// are no change of the works; every other slot is, the unit's own beside it and those of a
// unit whose slice follows a shorter one than the clock's slot.
TEST(HandedOperations, OnlyTheSlotsAUnitNamesItsClockMayChangeBetweenCalls) {
  struct Case {
    const char* what;
    int32_t code;
    int slots;       // the unit's slice, before a user unit's (three slots)
    size_t changed;  // the operation changed, from 0
    bool same;
  } const cases[] = {
      {"digester's hours since cleaning", 851, 34, 33, true},
      {"digester's cleaning interval", 851, 34, 32, false},
      {"the user unit's value", 851, 34, 36, false},
      {"a shorter digester slice's neighbour", 851, 33, 33, false},
      {"exchanger's hours since cleaning", 2101, 6, 5, true},
      {"exchanger's cleaning interval", 2102, 6, 4, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EngineCase w;
    w.add_unit(k.code, {}, {}, {1.0}, std::vector<double>(static_cast<size_t>(k.slots), 1.0), {1.0},
               {});
    w.add_user_unit(2, 1, {}, {1.0}, {0.0});
    velda::engine::FlowsheetBlock fb;
    fb.nProcesses = w.nProcesses();
    fb.processTable = w.processes.data();
    fb.nOperations = static_cast<int32_t>(w.operations.size());
    fb.operations = w.operations.data();
    velda::engine::HandedOperations handed;
    handed.read_clocks(fb);
    handed.take(fb);
    const std::vector<double> before = handed.values();
    w.operations.at(k.changed) += 1.0;
    handed.take(fb);
    EXPECT_EQ(handed.same_as(before), k.same);
  }
}

}  // namespace
