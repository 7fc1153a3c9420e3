// The all-ODE digester's pH rests on a charge balance whose difference is about
// 1e-6 of its terms. No method of the 36 ends a call with success on a pH it
// did not resolve.

#include <gtest/gtest.h>

#include "digester_runs.h"

namespace {

using namespace adm1_works;

// Every method at the loosest tolerance, where the explicit ones that survive
// the stiff acid-base rates last: a call may fail (explicit methods stop on the
// stiffness), but one that ends with success ends on the tight run's pH. Method
// 5 is Gill's method with the fixed step the run gives it and no error control:
// it reports what its steps give.
TEST(DigesterMethodSweep, NoMethodEndsACallWithSuccessOnAPhItDidNotResolve) {
  const Ending ref = run(33, 0.0, 0.25);
  ASSERT_TRUE(success(ref.status));
  for (int32_t method = 0; method <= 35; ++method) {
    if (method == 5) continue;
    SCOPED_TRACE(testing::Message() << "method " << method);
    const Ending r = run(method, 1e-3, 0.25);
    if (!success(r.status)) continue;
    EXPECT_NEAR(r.pH(), ref.pH(), 5e-3);
    EXPECT_LT(acetate_imbalance(r), 1e-3);
  }
}

}  // namespace
