// The six routines as a front end binds them: by name from the delivered library.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <vector>

#include "optim_drive.h"

namespace {

TEST(OptimExports, EveryRoutineIsFoundByItsNameAndAnswers) {
  // RTLD_LOCAL keeps the library's symbols out of the global scope, so the routines are reached
  // through this handle.
  void* engine = dlopen(VELDA_ENGINE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(engine, nullptr) << dlerror();
  // The header supplies only the type, as decltype does not evaluate its operand; the address
  // comes from the plain, unmangled name.
  auto simplex = reinterpret_cast<decltype(&Simplex)>(dlsym(engine, "Simplex"));
  auto praxis = reinterpret_cast<decltype(&Praxis)>(dlsym(engine, "Praxis"));
  auto criteria = reinterpret_cast<decltype(&Criteria)>(dlsym(engine, "Criteria"));
  auto optCriteria = reinterpret_cast<decltype(&OptCriteria)>(dlsym(engine, "OptCriteria"));
  auto convert = reinterpret_cast<decltype(&ConvertBound)>(dlsym(engine, "ConvertBound"));
  auto convert2 = reinterpret_cast<decltype(&ConvertBound2)>(dlsym(engine, "ConvertBound2"));
  // Stops here if a name was not found, since a call through a null pointer would crash the test
  // program.
  ASSERT_TRUE(simplex && praxis && criteria && optCriteria && convert && convert2);

  auto p = optim_test::bounds({{0.0, 4.0}});
  p[0].costWeight = 2.0;
  int32_t n = 1, count = 0, limit = 10, state = 0;
  double tol = 1e-6, step = 1.0, fmin = VELDA_OPTIM_POOR_VALUE, value = VELDA_OPTIM_POOR_VALUE;
  std::vector<double> x = {1.0}, t = {1.0};
  simplex(&n, &tol, &count, &limit, &state, x.data(), &value, p.data());
  EXPECT_EQ(state, 60);
  // Releases the simplex study. Both routines share the state variable, so it must go back to 0
  // before Praxis can start its own.
  state = -1;
  simplex(&n, &tol, &count, &limit, &state, x.data(), &value, p.data());
  state = 0;
  praxis(&n, &tol, &step, x.data(), &fmin, &count, &limit, &state, t.data(), &value, p.data());
  EXPECT_EQ(state, 100);
  state = -1;
  praxis(&n, &tol, &step, x.data(), &fmin, &count, &limit, &state, t.data(), &value, p.data());
  EXPECT_EQ(state, -1);

  CriterionPoint point{};
  point.observed = 1.0;
  point.simulated = 3.0;
  point.weight = 0.5;
  int32_t type = 0, m = 1, zero = 0;
  // Type 0 is the weighted sum of squares: 0.5 * (1 - 3)^2 = 2.
  EXPECT_DOUBLE_EQ(criteria(&type, &point, &m), 2.0);
  OptConstraint none{};
  // With no constraints only the parameter cost is left: weight 2 times x = 1 gives 2.
  EXPECT_DOUBLE_EQ(optCriteria(&none, &zero, p.data(), x.data(), &n), 2.0);
  double y = 0.0;
  // In place, 0 goes to 2, the middle of 0 to 4, and the next call brings it back.
  convert(&y, &y, p.data(), &n);
  EXPECT_DOUBLE_EQ(y, 2.0);
  convert2(&y, &y, p.data(), &n);
  EXPECT_NEAR(y, 0.0, 1e-12);
  // Must follow the last call, because the routine pointers may be invalid once the library is
  // unloaded.
  dlclose(engine);
}

}  // namespace
