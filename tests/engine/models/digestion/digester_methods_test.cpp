// The all-ODE digester's pH rests on a charge balance whose terms are 0.01 to
// 0.1 kmol/m3 and whose difference sets a hydrogen-ion concentration of about
// 4e-8: its six ion states must be resolved far below the run's tolerances, or
// a method converges on a pH of 9 to 12 and reports success. Every method that
// runs the digester ends each call on the pH and the states of a tight run.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "digester_runs.h"

namespace {

using namespace adm1_works;

TEST(DigesterMethods, EveryStiffMethodEndsOnThePhAndStatesOfATightRun) {
  const double hours = 2.0;
  const Ending ref = run(33, 0.0, hours);
  ASSERT_TRUE(success(ref.status));
  EXPECT_GT(ref.pH(), 7.4);
  EXPECT_LT(ref.pH(), 7.5);
  EXPECT_LT(acetate_imbalance(ref), 1e-5);
  // 8 MEBDF, 9 and 10 DVODE, 13 VODPK with GMRES, 19 SERK2, 20 RADAU, 21
  // RADAU5, 27 SDIRK4, 30 STINT, 31 ZODE2, 32 SODEX, 33 SEULEX. Before the ion
  // states were weighed finely, DVODE stopped with status 4 at 1e-6 and
  // reported pH 11.6 at 1e-4, RADAU and RADAU5 reported 9.4 to 11.1 and
  // VODPK 9.0 to 10.2 at 1e-4 and 1e-5, ZODE2 8.2 at 1e-4, MEBDF 10.0 and
  // STINT 12.0 at 1e-3.
  for (int32_t method : {8, 9, 10, 13, 19, 20, 21, 27, 30, 31, 32, 33}) {
    for (double tol : {1e-3, 1e-4, 1e-5, 1e-6}) {
      SCOPED_TRACE(testing::Message() << "method " << method << ", tol " << tol);
      const Ending r = run(method, tol, hours);
      ASSERT_TRUE(success(r.status)) << "status " << r.status << " at " << r.reached;
      EXPECT_NEAR(r.pH(), ref.pH(), 1e-3);
      EXPECT_LT(acetate_imbalance(r), 1e-4);
      // The totals that the ions come from and the ions themselves, within the
      // tolerance's reach (1e-3 within 1e-2 of the tight run, 1e-5 and 1e-6
      // within 1e-4).
      // VODPK with GMRES (13) lies near ten times the tolerance at 1e-5 (the worst of
      // these states 9.9e-5 when it took a loosely converged Krylov solve as its
      // correction, 1.4e-4 since it restarts such a solve; at 1e-4 it went from 7.1e-4
      // to 7.2e-5 and at 1e-6 from 9.0e-5 to 2.6e-5): it is held to twenty.
      const double bound = std::max((method == 13 ? 20.0 : 10.0) * tol, 1e-4);
      for (int k : {9, 12, 13, 29, 30, 31, 32, 33, 34})
        EXPECT_NEAR(r.states[k - 1], ref.states[k - 1], bound * ref.states[k - 1]) << "state " << k;
    }
  }
}

}  // namespace

namespace {

// DOP853, explicit: past the start its steps are held near 2e-6 h by the stability of the
// fast acid-base rates, so its 100 000 attempts of a call cover about 0.2 h. The call ends
// with no progress (status 5) and the engine's messages say why.
TEST(DigesterMethods, AnExplicitMethodStopsWithNoProgressAndSaysWhy) {
  EngineCase w = adm1_works::digester(851);
  w.method() = 35;
  w.rc(1) = w.rc(2) = 1e-6;
  w.tStart = 0.0;
  w.tEnd = 0.25;
  w.call();
  EXPECT_EQ(w.status(), 5);
  EXPECT_LT(w.tStart, w.tEnd);
  char text[4000];
  int32_t length = sizeof text;
  EngineMessages(text, &length);
  const std::string said(text);
  // It spends its call's work budget creeping and says so, where it stood, and what serves.
  EXPECT_NE(said.find("DOP853: the call's work budget of"), std::string::npos) << said;
  EXPECT_NE(said.find("spent at t = "), std::string::npos) << said;
  EXPECT_NE(said.find("a stiff method (9, 13, 21 or 33"), std::string::npos) << said;
}

}  // namespace
