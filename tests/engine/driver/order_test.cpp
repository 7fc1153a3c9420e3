// Calculation order of the units, driven through the engine's public entry.

#include "velda32v5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <numeric>
#include <random>
#include <vector>

// Allocation failure on demand: the engine library's allocations come here too, since the
// program's replacement of the global operator new serves every library it loads.
namespace {
bool g_fail_allocations = false;
}

void* operator new(std::size_t size) {
  if (!g_fail_allocations)
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return ::operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

constexpr int32_t kAmbient = VELDA_MODEL_AMBIENT;
constexpr int32_t kPrimary = 201;
constexpr int32_t kAerationTank = 501;
constexpr int32_t kSettler = 701;
constexpr int32_t kPid = 1001;
constexpr int32_t kThickener = 1601;
constexpr int32_t kElectricityDemand = 6001;

constexpr int32_t kUnwritten = -77;

struct Unit {
  int32_t code;
  std::array<int32_t, 3> inlets;
  std::array<int32_t, 3> outlets;
};
using Works = std::vector<Unit>;

std::vector<int32_t> process_table(const Works& works) {
  std::vector<int32_t> table;
  for (const Unit& u : works) {
    table.insert(table.end(), u.inlets.begin(), u.inlets.end());
    table.insert(table.end(), u.outlets.begin(), u.outlets.end());
    table.insert(table.end(), {0, 0, 0, 0, u.code});  // slice starts are not read
  }
  return table;
}

std::vector<int32_t> order_of(const Works& works, int32_t nStreams) {
  std::vector<int32_t> table = process_table(works);
  int32_t nProcesses = static_cast<int32_t>(works.size());
  std::vector<int32_t> order(works.size(), kUnwritten);
  Order(&nProcesses, &nStreams, order.data(), table.data());
  return order;
}

using Ord = std::vector<int32_t>;

// Feed 1 into A; A feeds B, C and D through streams 2, 3 and 4; B feeds E through stream 5.
// A places one successor per pass, so E (found by B in the second pass) comes before D
// (found by A in the third). The lowest-numbered stream goes first whatever field holds it.
TEST(OrderTest, EachPlacedUnitAddsOneSuccessorPerPass) {
  for (const std::array<int32_t, 3> outlets : {std::array{2, 3, 4}, std::array{4, 3, 2}}) {
    SCOPED_TRACE(testing::Message()
                 << "A's outlet fields " << outlets[0] << "," << outlets[1] << "," << outlets[2]);
    const Works works = {
        {kPrimary, {1, 0, 0}, outlets},         // A
        {kAerationTank, {2, 0, 0}, {5, 0, 0}},  // B
        {kSettler, {3, 0, 0}, {0, 0, 0}},       // C
        {kThickener, {4, 0, 0}, {0, 0, 0}},     // D
        {kThickener, {5, 0, 0}, {0, 0, 0}},     // E
    };
    EXPECT_EQ(order_of(works, 5), (Ord{1, 2, 3, 5, 4}));
  }
}

// A small works: the ambient unit, the signal units in table order, then the flow path.
TEST(OrderTest, AmbientFirstThenSignalUnitsThenTheFlowPath) {
  const Works works = {
      {kAmbient, {0, 0, 0}, {0, 0, 0}},
      {kPrimary, {1, 0, 0}, {2, 3, 0}},  // sewage in; settled sewage, primary sludge
      {kElectricityDemand, {0, 0, 0}, {0, 0, 0}},
      {kAerationTank, {2, 6, 0}, {4, 0, 0}},  // settled sewage and return sludge
      {kSettler, {4, 0, 0}, {5, 6, 7}},       // effluent (leads nowhere), return, surplus
      {kThickener, {3, 7, 0}, {8, 0, 0}},
      {kPid, {0, 0, 0}, {0, 0, 0}},
  };
  // The thickener is found from the primary tank in the same pass as the settler from the
  // aeration tank, and the primary tank comes first.
  EXPECT_EQ(order_of(works, 8), (Ord{1, 3, 7, 2, 4, 6, 5}));
}

TEST(OrderTest, SignalUnitsAreTheListedCodesOnly) {
  // Record 3 holds the code under test and no streams; record 2 is fed from outside.
  const auto order_with = [](int32_t code) {
    return order_of({{kAmbient, {0, 0, 0}, {0, 0, 0}},
                     {kPrimary, {1, 0, 0}, {0, 0, 0}},
                     {code, {0, 0, 0}, {0, 0, 0}}},
                    1);
  };
  for (const int32_t code : {1001, 1002, 1003, 1004, 1051, 1052, 1901, 1902, 1903, 1904, 5401, 6001,
                             6101, 6251, 6301, 6401, 6501}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(order_with(code), (Ord{1, 3, 2}));
  }
  // Neighbouring codes are ordinary units; the ambient code counts only in record 1.
  for (const int32_t code : {1005, 1053, 1900, 1905, 5601, 6201, 6502, 4000, kAmbient}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(order_with(code), (Ord{1, 2, 3}));
  }
}

TEST(OrderTest, SignalUnitsFollowInTableOrderWhateverTheirCodes) {
  const Works works = {
      {kAmbient, {0, 0, 0}, {0, 0, 0}}, {6501, {0, 0, 0}, {0, 0, 0}},
      {kPrimary, {1, 0, 0}, {0, 0, 0}}, {1001, {0, 0, 0}, {0, 0, 0}},
      {5401, {0, 0, 0}, {0, 0, 0}},
  };
  EXPECT_EQ(order_of(works, 1), (Ord{1, 2, 4, 5, 3}));
}

TEST(OrderTest, RecordOneThatIsNotAmbientIsAnOrdinaryUnit) {
  const Works works = {
      {kPrimary, {0, 0, 0}, {1, 0, 0}},  // fed by nothing: unreachable
      {kAerationTank, {1, 2, 0}, {0, 0, 0}},
      {kPid, {0, 0, 0}, {0, 0, 0}},
  };
  // The PID first; unit 2 is reached through entry stream 2 (stream 1 has a source).
  EXPECT_EQ(order_of(works, 2), (Ord{3, 2, 1}));
  EXPECT_EQ(order_of({{kAmbient, {0, 0, 0}, {0, 0, 0}}}, 0), (Ord{1}));
}

// When two units name one stream, the later record holds it.
TEST(OrderTest, SharedStreamBelongsToTheLaterRecord) {
  {
    SCOPED_TRACE("stream 2 is an inlet of units 4 and 9");
    Works works(9, Unit{kThickener, {0, 0, 0}, {0, 0, 0}});
    works[0] = {kAmbient, {0, 0, 0}, {0, 0, 0}};
    works[1] = {kPrimary, {1, 0, 0}, {2, 0, 0}};
    works[3].inlets = {2, 0, 0};
    works[8].inlets = {2, 0, 0};
    // Only 9 is reached; 4 is left over with the unconnected units.
    EXPECT_EQ(order_of(works, 2), (Ord{1, 2, 9, 3, 4, 5, 6, 7, 8}));
  }
  {
    SCOPED_TRACE("stream 2 is an outlet of units 1 and 2");
    const Works works = {
        {kPrimary, {1, 0, 0}, {2, 0, 0}},
        {kPrimary, {5, 0, 0}, {2, 0, 0}},
        {kSettler, {2, 0, 0}, {0, 0, 0}},
        {kAerationTank, {6, 0, 0}, {5, 0, 0}},
    };
    // Unit 3 waits until unit 2 is placed and expanded.
    EXPECT_EQ(order_of(works, 6), (Ord{1, 4, 2, 3}));
  }
}

// B's recycle to A is the lower of its outlets: it is cleared and B goes on to place D in
// the same pass, before A's third successor E.
TEST(OrderTest, RecycleIsClearedAndTheScanGoesOn) {
  const Works works = {
      {kAerationTank, {1, 4, 0}, {2, 3, 6}},  // A
      {kSettler, {2, 0, 0}, {4, 5, 0}},       // B: return sludge to A, surplus to D
      {kThickener, {3, 0, 0}, {0, 0, 0}},     // C
      {kThickener, {5, 0, 0}, {0, 0, 0}},     // D
      {kThickener, {6, 0, 0}, {0, 0, 0}},     // E
  };
  EXPECT_EQ(order_of(works, 6), (Ord{1, 2, 3, 4, 5}));

  // A loop and nothing else: the recycle places nothing and the passes end.
  EXPECT_EQ(order_of({{kAerationTank, {1, 3, 0}, {2, 0, 0}}, {kSettler, {2, 0, 0}, {3, 0, 0}}}, 3),
            (Ord{1, 2}));
}

TEST(OrderTest, StreamThatLeadsNowhereIsNeverFollowed) {
  const Works works = {
      {kPrimary, {1, 0, 0}, {2, 3, 0}},  // stream 2 has no destination
      {kSettler, {3, 0, 0}, {4, 0, 0}},  // its only outlet leads nowhere
  };
  EXPECT_EQ(order_of(works, 4), (Ord{1, 2}));
}

TEST(OrderTest, UnreachableUnitsFollowInTableOrder) {
  {
    SCOPED_TRACE("a loop with no entry");
    const Works works = {
        {kPrimary, {1, 0, 0}, {0, 0, 0}},
        {kAerationTank, {3, 0, 0}, {2, 0, 0}},
        {kSettler, {2, 0, 0}, {3, 0, 0}},
        {kThickener, {4, 0, 0}, {0, 0, 0}},
    };
    EXPECT_EQ(order_of(works, 4), (Ord{1, 4, 2, 3}));
  }
  {
    SCOPED_TRACE("no streams at all");
    const Works works = {
        {kAmbient, {0, 0, 0}, {0, 0, 0}},
        {kPrimary, {1, 0, 0}, {2, 0, 0}},
        {kElectricityDemand, {0, 0, 0}, {0, 0, 0}},
        {kSettler, {2, 0, 0}, {0, 0, 0}},
    };
    EXPECT_EQ(order_of(works, 0), (Ord{1, 3, 2, 4}));
  }
}

// Stream numbers beyond 1..nStreams in a record count as not connected.
TEST(OrderTest, StreamNumbersOutOfRangeAreNotConnected) {
  const Works works = {
      {kPrimary, {1, 0, 0}, {2, 4, -2}},  // 4 and -2 are outside 1..3
      {kAerationTank, {2, INT32_MIN, 0}, {3, 0, 0}},
      {kSettler, {3, INT32_MAX, 0}, {0, 0, 0}},
      {kThickener, {4, 0, 0}, {0, 0, 0}},
  };
  EXPECT_EQ(order_of(works, 3), (Ord{1, 2, 3, 4}));
}

TEST(OrderTest, SizesThatCallForNothingLeaveTheArrayAsItWas) {
  struct Case {
    int32_t nProcesses, nStreams;
  };
  std::vector<int32_t> table =
      process_table({{kAmbient, {0, 0, 0}, {0, 0, 0}}, {kPrimary, {1, 0, 0}, {0, 0, 0}}});
  for (Case c : {Case{0, 1}, Case{-1, 1}, Case{INT32_MIN, 1}, Case{2, -1}}) {
    SCOPED_TRACE(testing::Message() << c.nProcesses << " units, " << c.nStreams << " streams");
    std::vector<int32_t> order(2, kUnwritten);
    Order(&c.nProcesses, &c.nStreams, order.data(), table.data());
    EXPECT_EQ(order, (Ord{kUnwritten, kUnwritten}));
  }
}

// Whatever the table, every unit appears exactly once.
TEST(OrderTest, EveryUnitExactlyOnceForArbitraryTables) {
  std::mt19937 random(20240611);
  const std::array<int32_t, 9> codes = {kAmbient,           kPrimary, kAerationTank,
                                        kSettler,           kPid,     kThickener,
                                        kElectricityDemand, 6501,     10001};
  for (int trial = 0; trial < 300; ++trial) {
    const int32_t nProcesses = std::uniform_int_distribution<int32_t>(1, 25)(random);
    const int32_t nStreams = std::uniform_int_distribution<int32_t>(0, 30)(random);
    // Mostly 0 and valid streams, sometimes a number just outside the table.
    std::uniform_int_distribution<int32_t> stream(-2, nStreams + 2);
    std::bernoulli_distribution connected(0.6);
    const auto pick = [&] { return connected(random) ? stream(random) : 0; };
    Works works;
    for (int32_t k = 0; k < nProcesses; ++k)
      works.push_back(
          {codes[std::uniform_int_distribution<std::size_t>(0, codes.size() - 1)(random)],
           {pick(), pick(), pick()},
           {pick(), pick(), pick()}});

    Ord order = order_of(works, nStreams);
    std::sort(order.begin(), order.end());
    Ord everyUnit(static_cast<std::size_t>(nProcesses));
    std::iota(everyUnit.begin(), everyUnit.end(), 1);
    ASSERT_EQ(order, everyUnit) << "trial " << trial;
  }
}

TEST(OrderTest, NoRoomForTheWorkingTablesLeavesTheArrayAsItWas) {
  std::vector<int32_t> table =
      process_table({{kPrimary, {1, 0, 0}, {2, 0, 0}}, {kSettler, {2, 0, 0}, {0, 0, 0}}});
  std::vector<int32_t> order(2, kUnwritten);
  int32_t nProcesses = 2;
  int32_t nStreams = 2;
  g_fail_allocations = true;
  Order(&nProcesses, &nStreams, order.data(), table.data());  // must not throw
  g_fail_allocations = false;
  EXPECT_EQ(order, (Ord{kUnwritten, kUnwritten}));

  // The same call with memory to spare.
  Order(&nProcesses, &nStreams, order.data(), table.data());
  EXPECT_EQ(order, (Ord{1, 2}));
}

}  // namespace
