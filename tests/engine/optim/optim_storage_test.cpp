// A start whose storage is refused: state 2, and nothing of the study, old or new, is
// left held. The engine library's allocations come through this program's operator new,
// which fails on demand and counts what is obtained and released while armed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "optim_drive.h"

namespace {
bool g_armed = false;
int g_failAt = 0;  // the allocation, counted from arming, that fails; 0 none
int g_obtained = 0;
int g_released = 0;

void arm(int failAt) {
  g_obtained = g_released = 0;
  g_failAt = failAt;
  g_armed = true;
}
void disarm() { g_armed = false; }
}  // namespace

void* operator new(std::size_t size) {
  if (g_armed) {
    if (++g_obtained == g_failAt) {
      --g_obtained;
      throw std::bad_alloc();
    }
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// GCC pairs this malloc-backed operator new with std::free only when told so.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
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
void operator delete(void* p) noexcept {
  if (p && g_armed) ++g_released;
  std::free(p);
}
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }

namespace {

using namespace optim_test;

// The simplex's start obtains its study and three arrays; the principal-axis
// minimiser's its study and one block. Each refusal in turn gives state 2 and leaves
// nothing obtained; a study held from before is released too.
TEST(OptimStorage, SimplexRefusedAtEachAllocationReleasesEverything) {
  SimplexRun held{2, 1e-8, 100, bounds({{0.0, 5.0}, {0.0, 5.0}}), {4.0, 0.5}};
  arm(0);
  held.call();
  disarm();
  ASSERT_EQ(held.state, 60);
  const int heldAllocations = g_obtained;
  ASSERT_GE(heldAllocations, 4);

  for (int failAt = 1; failAt <= heldAllocations; ++failAt) {
    SimplexRun s{2, 1e-8, 100, bounds({{0.0, 5.0}, {0.0, 5.0}}), {4.0, 0.5}};
    arm(failAt);
    s.call();
    disarm();
    EXPECT_EQ(s.state, 2) << "allocation " << failAt;
    const int released = failAt == 1 ? heldAllocations : 0;  // the old study, first time only
    EXPECT_EQ(g_obtained + released, g_released) << "allocation " << failAt;
    // A continuing code after the refusal starts afresh: there is no study to continue.
    s.state = 60;
    s.call();
    EXPECT_EQ(s.state, 60);
    EXPECT_EQ(s.count, 1);
    arm(0);
    s.release();
    disarm();
    EXPECT_EQ(g_released, heldAllocations);
    EXPECT_EQ(s.state, -1);
  }
}

TEST(OptimStorage, PraxisRefusedAtEachAllocationReleasesEverything) {
  PraxisRun held{2, 1e-7, 1.0, 100, bounds({{0.0, 5.0}, {0.0, 5.0}}), {4.0, 0.5}, {4.0, 0.5}};
  arm(0);
  held.call();
  disarm();
  ASSERT_EQ(held.state, 100);
  const int heldAllocations = g_obtained;
  ASSERT_GE(heldAllocations, 2);

  for (int failAt = 1; failAt <= heldAllocations; ++failAt) {
    PraxisRun p{2, 1e-7, 1.0, 100, bounds({{0.0, 5.0}, {0.0, 5.0}}), {4.0, 0.5}, {4.0, 0.5}};
    arm(failAt);
    p.call();
    disarm();
    EXPECT_EQ(p.state, 2) << "allocation " << failAt;
    const int released = failAt == 1 ? heldAllocations : 0;
    EXPECT_EQ(g_obtained + released, g_released) << "allocation " << failAt;
    // The study can be started again once storage is to be had.
    p.state = 0;
    EXPECT_EQ(p.run(quadratic), 0);
    EXPECT_NEAR(p.x[0], 1.0, 1e-5);
    arm(0);
    p.release();
    disarm();
    EXPECT_EQ(g_released, heldAllocations);
  }
}

}  // namespace
