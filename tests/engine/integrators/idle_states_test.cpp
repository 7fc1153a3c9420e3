// A method's accuracy on a state does not fall with the number of states beside it. The
// methods whose error norm is the root mean square over the works let one state carry up
// to sqrt(n) weights in a step that passes: an oscillator beside 398 states that do not
// move (a works of 400 states, most of them at rest at any time) was integrated as if its
// tolerance were fourteen times looser, and ended 5 to 48 times further off its exact
// solution than alone. Each such method holds the largest state's error to two weights
// as well, and integrates the oscillator beside the idle states about as accurately as
// alone.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_fixture.h"
#include "test_user_models.h"

namespace {

// Y1' = Y2, Y2' = -w^2 Y1 from (1 / w, 0): cos(w t) / w and -sin(w t), with w one turn an
// hour (each state within 1, where every method's tolerance is the absolute one),
// beside `idle` states whose rates are 0; ten calls of a quarter hour at rtol = atol =
// tol. The largest error of the oscillator at the end in weights, atol + rtol |exact|,
// or -1 where a call did not succeed.
double oscillator_error(int32_t method, int32_t idle, double tol) {
  constexpr double kHours = 2.5;
  const double w = 2.0 * M_PI;
  EngineCase c;
  c.method() = method;
  c.add_user_unit(13, 2, {w * w}, {}, {1.0 / w, 0.0});
  if (idle > 0) c.add_user_unit(2, idle, {}, {0.0}, std::vector<double>(idle, 0.0));
  c.rc(1) = tol;
  c.rc(2) = tol;
  for (int call = 1; call <= 10; ++call) {
    c.tEnd = kHours * call / 10.0;
    c.call();
    test_user_log()->derivativeTimes.clear();
    if (std::abs(c.status()) != 2) return -1.0;
  }
  const double exact[2] = {std::cos(w * kHours) / w, -std::sin(w * kHours)};
  double largest = 0.0;
  for (int i = 0; i < 2; ++i)
    largest =
        std::fmax(largest, std::fabs(c.states[i] - exact[i]) / (tol + tol * std::fabs(exact[i])));
  return largest;
}

TEST(IdleStates, AStatesAccuracyDoesNotFallWithTheStatesBesideIt) {
  // ROCK2, RKC1996, SERK2, IRKC, M3RK, ROWMAP, EPTRK, DUMKA3, DOPRI5 and DOP853 at 1e-6; RKC at
  // 1e-3, where it holds its mean to the tolerance asked (below 1e-3 it holds the mean
  // tighter, each state to the tolerance asked, so that alone it is held tighter).
  const struct {
    int32_t method;
    double tol;
  } rows[] = {{15, 1e-6}, {18, 1e-6}, {19, 1e-6}, {22, 1e-6}, {25, 1e-6}, {26, 1e-6},
              {28, 1e-6}, {29, 1e-6}, {34, 1e-6}, {35, 1e-6}, {7, 1e-3}};
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "method " << r.method << " at " << r.tol);
    const double alone = oscillator_error(r.method, 0, r.tol);
    const double beside = oscillator_error(r.method, 398, r.tol);
    ASSERT_GE(alone, 0.0) << "the oscillator alone did not complete";
    ASSERT_GE(beside, 0.0) << "the oscillator beside the idle states did not complete";
    // Alone, the mean over two states lets each carry up to 1.4 weights in a step, and
    // beside the idle states two, so the error beside them may be somewhat larger (up to
    // twice); the mean over the 400 states alone let it be 4.6 to 48 times larger.
    EXPECT_LE(beside, 3.0 * alone + 0.01) << "alone " << alone << ", beside " << beside;
  }
}

// VODPK's Krylov corrector holds each state's error in a step to two of its weights as
// DVODE's direct one does: it held the mean alone, and beside the idle states the
// oscillator ended 3.4 (at 1e-6) and 9 (at 1e-4) times further off than on DVODE. A BDF
// method is no more accurate than that on an oscillator alone, so each is held to what
// the other makes of the same works, not to its own error alone.
TEST(IdleStates, TheKrylovCorrectorHoldsAStateBesideIdleStatesAsTheDirectOneDoes) {
  for (const double tol : {1e-6, 1e-4}) {
    SCOPED_TRACE(testing::Message() << "at " << tol);
    const double direct = oscillator_error(9, 398, tol);
    const double krylov = oscillator_error(13, 398, tol);
    ASSERT_GE(direct, 0.0) << "DVODE did not complete";
    ASSERT_GE(krylov, 0.0) << "VODPK Krylov did not complete";
    EXPECT_LE(krylov, 2.0 * direct) << "DVODE " << direct << ", VODPK Krylov " << krylov;
  }
}

// Robertson's reactions from (1, 0, 0) to 40 (its published values there), in ten calls,
// beside `idle` states whose rates are 0: the largest error of the three in weights,
// atol + rtol |y|, or -1 where a call did not succeed.
double robertson_error(int32_t method, int32_t idle, double rtol, double atol) {
  const double ref[3] = {0.7158270687193890, 9.185534764557e-6, 0.2841637457458};
  EngineCase c;
  c.method() = method;
  c.add_user_unit(11, 3, {0.0}, {}, {1.0, 0.0, 0.0});
  if (idle > 0) c.add_user_unit(2, idle, {}, {0.0}, std::vector<double>(idle, 0.0));
  c.rc(1) = rtol;
  c.rc(2) = atol;
  for (int call = 1; call <= 10; ++call) {
    c.tEnd = 40.0 * call / 10.0;
    c.call();
    test_user_log()->derivativeTimes.clear();
    if (std::abs(c.status()) != 2) return -1.0;
  }
  double largest = 0.0;
  for (int i = 0; i < 3; ++i)
    largest = std::fmax(largest, std::fabs(c.states[i] - ref[i]) / (atol + rtol * ref[i]));
  return largest;
}

// Robertson's reactions end within 10 of their weights of the published values on DVODE
// alone and beside 397 idle states, and on VODPK Krylov beside them, as a method at its
// tolerance does (the bound the method table holds every method to). VODPK's products by
// difference quotients move no state by more than one of its weights: moved by the mean's
// weight, a Krylov vector on the three reacting states moved the second by some 20
// weights, where its rate 3e7 y2^2 is far from its tangent, and the run ended 307 weights
// off (at 1e-6 both). DVODE's chord, stopped short of each step's solution, ended the
// reactions alone 13.6 weights off at 1e-6.
TEST(IdleStates, RobertsonsReactionsEndNearTheirPublishedValuesOnTheBdfMethodsBesideIdleStates) {
  const struct { double rtol, atol; } tolerances[] = {{1e-6, 1e-6}, {1e-4, 1e-6}};
  const struct { int32_t method, idle; } runs[] = {{9, 0}, {9, 397}, {13, 397}};
  for (const auto& t : tolerances)
    for (const auto& r : runs) {
      SCOPED_TRACE(testing::Message() << "method " << r.method << " beside " << r.idle
                                      << " idle states at " << t.rtol << " and " << t.atol);
      const double error = robertson_error(r.method, r.idle, t.rtol, t.atol);
      ASSERT_GE(error, 0.0) << "the run did not complete";
      EXPECT_LE(error, 10.0);
    }
}

}  // namespace
