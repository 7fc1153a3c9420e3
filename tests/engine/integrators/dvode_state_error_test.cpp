// DVODE's step test over a works of many states: a pulse of inflow into one state beside
// others that stand still. The pulse (0.02 h wide at 1.1 h, integral 0.0501326) lies
// between the steps of a quiet stretch; the step that meets it must see its error in
// that one state, not the root mean square over all of them. Held to that mean alone,
// beside 99 or 399 still states at 1e-7 the steps went over the pulse and the state
// ended at 9.3e-7 in place of 0.0501; beside 9 it ended 4.3 tolerances off. So did
// functional iteration, DVODE's and VODPK's, while its tests were held to the mean.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "integrators/dvode.h"

namespace {

class PulseBesideStillStates : public velda::engine::OdeSystem {
public:
  explicit PulseBesideStillStates(int32_t n) : n_(n) {}
  int32_t size() const override { return n_; }
  void derivatives(double t, const double*, double* dy) override {
    for (int32_t i = 0; i < n_; ++i) dy[i] = 0.0;
    const double z = (t - kCentre) / kWidth;
    dy[0] = std::exp(-0.5 * z * z);
  }
  static constexpr double kCentre = 1.1, kWidth = 0.02;  // hours

private:
  int32_t n_;
};

// A corrector of DVODE or VODPK: its package and method flag.
struct Corrector {
  const char* name;
  bool vodpk;
  int32_t mf;
};

TEST(DvodeStateError, APulseInOneStateIsCaughtWhateverTheStatesBesideIt) {
  const double integral = PulseBesideStillStates::kWidth * std::sqrt(2.0 * M_PI);
  for (const Corrector& c :
       {Corrector{"DVODE Newton", false, 22}, Corrector{"DVODE functional iteration", false, 10},
        Corrector{"VODPK functional iteration", true, 20}})
    for (int32_t n : {10, 100, 400}) {
      SCOPED_TRACE(std::string(c.name) + " beside " + std::to_string(n - 1));
      PulseBesideStillStates f(n);
      velda::engine::DvodeMemory m;
      std::vector<double> y(n, 1.0), rwork(2 * n * n + 60 * n + 200, 0.0);
      y[0] = 0.0;
      std::vector<int32_t> iwork(40 + n, 0);
      double t = 0.0, rtol = 1e-7, atol = 1e-7;
      int32_t state = 1, mf = c.mf;
      for (int k = 1; k <= 12; ++k) {  // quarter-hour calls to 3 h
        const double tout = 0.25 * k;
        rwork[0] = tout;
        const int32_t lrw = static_cast<int32_t>(rwork.size());
        const int32_t liw = static_cast<int32_t>(iwork.size());
        if (c.vodpk) {
          velda::engine::VODPK(f, n, y.data(), t, tout, 1, &rtol, &atol, 4, state, 0, rwork.data(),
                               lrw, iwork.data(), liw, mf, m);
        } else {
          velda::engine::DVODE(f, n, y.data(), t, tout, 1, &rtol, &atol, 4, state, 0, rwork.data(),
                               lrw, iwork.data(), liw, mf, m);
        }
        ASSERT_EQ(state, 2) << "call " << k;
      }
      // Within 100 tolerances, 1e-5: a pulse met mid-stretch is a hard case of its own (the
      // pulse's state alone, with nothing beside it to thin its error, ends 14 off, and the
      // figure moves with the step sequence), but the steps that went over it missed it
      // whole, by 480,000. The states beside it stand where they were.
      EXPECT_NEAR(y[0], integral, 100.0 * (atol + rtol * integral));
      for (int32_t i = 1; i < n; ++i) ASSERT_EQ(y[i], 1.0) << "state " << i + 1;
    }
}

}  // namespace
