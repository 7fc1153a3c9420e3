// The delivered libraries as a front end meets them: the engine loads by itself, with
// the user-model frame it links, and answers by the exported names.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <vector>

#include "velda32v5.h"

namespace {

using K5404Fn = decltype(&K5404);
using OrderFn = decltype(&Order);
using VeskFn = int32_t (*)(int32_t*);
using VeskCalcFn = int32_t (*)(int32_t*, int32_t*, int32_t*);

// Every test gets its library through this helper. EXPECT records a failure without ending the
// caller, so a null handle is still returned and each test asserts on it before its first dlsym.
void* open_library(const char* path) {
  // RTLD_NOW resolves undefined functions at load, so a missing dependency fails here and not at
  // the first call into the library; RTLD_LOCAL keeps its symbols from serving libraries opened
  // later.
  void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(handle, nullptr) << dlerror();
  return handle;
}

TEST(DeliveredLibraries, EngineLoadsWithTheUserFrameAndItsUnitKeepsItsStates) {
  void* engine = open_library(VELDA_ENGINE_PATH);
  ASSERT_NE(engine, nullptr);
  auto k5404 = reinterpret_cast<K5404Fn>(dlsym(engine, "K5404"));
  auto order = reinterpret_cast<OrderFn>(dlsym(engine, "Order"));
  ASSERT_NE(k5404, nullptr);
  ASSERT_NE(order, nullptr);

  // One user-model unit of two states; the frame computes nothing.
  std::vector<double> parameters = {101, 2, 0, 0, 2, 0};
  std::vector<double> operations = {0, 0};
  std::vector<int32_t> processes = {0, 0, 0, 1, 0, 0, 1, 1, 1, 0, VELDA_MODEL_USER};
  std::vector<double> states = {3.5, 1.25}, outputs = {0.0}, streams(93, 2.0), influent = {0.0};
  std::vector<double> rc(211, 0.0);
  int32_t ic[6] = {0, -1, 0, 0, 0, 10};
  std::vector<int32_t> feeds = {0}, calc = {0};
  int32_t np = 1, ns = 1, nf = 0, ny = 2, no = 0, npar = 6, nop = 2, ninf = 0;
  // Order has to run before K5404: it replaces the 0 in calc with unit 1, and K5404 receives that
  // array.
  order(&np, &ns, calc.data(), processes.data());
  EXPECT_EQ(calc[0], 1);
  double t0 = 0.0, t1 = 5.0;
  k5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, calc.data(), processes.data(),
        feeds.data(), influent.data(), parameters.data(), operations.data(), streams.data(),
        states.data(), outputs.data(), ic, rc.data());
  // The call reports through its arguments: ic[1] goes in as -1 and comes back as -2, and t0 is
  // advanced from 0 to the end time t1.
  EXPECT_EQ(ic[1], -2);
  EXPECT_EQ(t0, 5.0);
  EXPECT_EQ(states, (std::vector<double>{3.5, 1.25}));
  EXPECT_EQ(streams[0], 2.0);  // its outlet keeps the value it held
  dlclose(engine);
}

TEST(DeliveredLibraries, PartnerFrameAnswersThatItIsNotUsable) {
  void* vesk = open_library(VELDA_VESK_PATH);
  ASSERT_NE(vesk, nullptr);
  int32_t arg = 0;
  auto version = reinterpret_cast<VeskFn>(dlsym(vesk, "vesk_getdllversion"));
  auto set = reinterpret_cast<VeskFn>(dlsym(vesk, "vesk_setparameters"));
  auto get = reinterpret_cast<VeskFn>(dlsym(vesk, "vesk_getparameters"));
  auto calc = reinterpret_cast<VeskCalcFn>(dlsym(vesk, "vesk_plantcalculation"));
  ASSERT_TRUE(version && set && get && calc);
  // Only the version call answers -1; the other three entries return 0, so their results alone
  // would not show a caller that the frame is unusable.
  EXPECT_EQ(version(&arg), -1);
  EXPECT_EQ(set(&arg), 0);
  EXPECT_EQ(get(&arg), 0);
  EXPECT_EQ(calc(&arg, &arg, &arg), 0);
  dlclose(vesk);
}

}  // namespace
