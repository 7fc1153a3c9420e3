// The multistep package's state save and restore and its message routine: an integration
// set aside for another one and resumed gives the uninterrupted trajectory bit for bit,
// and messages become records of the run's diagnostics, never text on a terminal.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/run_diagnostics.h"
#include "integrators/dvode.h"
#include "integrators/dvode_save.h"
#include "integrators/vode_messages.h"

namespace velda::engine {
namespace {

// Lets a test hand any callable to the integrators as an OdeSystem. The callable is held by value,
// so a temporary lambda may be passed; n must match the number of components it reads and writes.
class Plain : public OdeSystem {
public:
  using Rhs = std::function<void(double, const double*, double*)>;
  Plain(int32_t n, Rhs f) : n_(n), f_(std::move(f)) {}
  int32_t size() const override { return n_; }
  void derivatives(double t, const double* y, double* dy) override { f_(t, y, dy); }

private:
  int32_t n_;
  Rhs f_;
};

// The middle derivative is taken last, as minus the sum of the other two, so the three cancel up
// to rounding and the total of y stays constant. At (1, 0, 0) they are -0.04, 0.04 and 0.
void robertson(double, const double* y, double* dy) {
  dy[0] = -0.04 * y[0] + 1e4 * y[1] * y[2];
  dy[2] = 3e7 * y[1] * y[1];
  dy[1] = -dy[0] - dy[2];
}

// One integration's own arrays; the package's state is in the memory it is handed.
struct Integration {
  bool krylov;
  int32_t mf;
  // The lengths 400 and 60 are repeated as literals in call() and must change together with these.
  std::vector<double> y, rwork = std::vector<double>(400, 0.0);
  std::vector<int32_t> iwork = std::vector<int32_t>(60, 0);
  double t = 0, rtol = 1e-6, atol = 1e-10;
  // 1 asks for a fresh start; a successful call leaves 2, with which the next call continues from
  // t and y.
  int32_t state = 1;
  void call(OdeSystem& f, double tout, DvodeMemory& m) {
    const int32_t n = static_cast<int32_t>(y.size());
    if (krylov) {
      VODPK(f, n, y.data(), t, tout, 1, &rtol, &atol, 1, state, 1, rwork.data(), 400, iwork.data(),
            60, mf, m);
    } else {
      DVODE(f, n, y.data(), t, tout, 1, &rtol, &atol, 1, state, 1, rwork.data(), 400, iwork.data(),
            60, mf, m);
    }
  }
};

// What two runs are compared by at an output. The step count shows a run that took other steps
// even where its states agree.
struct Point {
  double t;
  std::vector<double> y;
  int32_t steps;
};

TEST(DvodeSave, AnIntegrationSetAsideAndResumedFollowsTheSameSteps) {
  const double touts[] = {0.4, 4.0, 40.0, 400.0, 4000.0};
  for (const bool krylov : {false, true}) {
    SCOPED_TRACE(krylov ? "VODPK" : "DVODE");
    // 21 is BDF with a Krylov solve; -22 is BDF with a full difference Jacobian of which no copy
    // is kept.
    const int32_t mf = krylov ? 21 : -22;
    Plain rob(3, robertson);
    // Uninterrupted.
    std::vector<Point> straight;
    {
      DvodeMemory m;
      Integration a{krylov, mf, {1, 0, 0}};
      for (double tout : touts) {
        a.call(rob, tout, m);
        ASSERT_EQ(a.state, 2);
        straight.push_back({a.t, a.y, m.NST});
      }
    }
    // Set aside after the second output for another integration in the same memory,
    // with the other package, then resumed.
    DvodeMemory m;
    Integration b{krylov, mf, {1, 0, 0}};
    std::vector<Point> resumed;
    for (int k = 0; k < 2; ++k) {
      b.call(rob, touts[k], m);
      resumed.push_back({b.t, b.y, m.NST});
    }
    // Both branches use areas of the VODPK size. The third argument of VKSRC and DVSRCO gives the
    // direction: 1 saves from the memory, 2 restores into it.
    std::vector<double> rsav(kVodpkSavedReals, -1.0);
    std::vector<int32_t> isav(kVodpkSavedIntegers, -1);
    if (krylov) {
      VKSRC(rsav.data(), isav.data(), 1, m);
    } else {
      DVSRCO(rsav.data(), isav.data(), 1, m);
    }
    Plain decay(2, [](double, const double* y, double* dy) {
      dy[0] = -50 * y[0];
      dy[1] = y[0] - y[1];
    });
    // Two equations instead of three, the other package and a looser tolerance, so that this run
    // overwrites the shared memory with different values. It works in its own rwork and iwork, so
    // the arrays of b stay as they were.
    Integration other{!krylov, krylov ? -22 : 21, {1, 2}};
    other.rtol = 1e-3;
    other.call(decay, 7.0, m);
    ASSERT_EQ(other.state, 2);
    // Guards the test itself: had the step count not changed, the memory might not have been
    // disturbed and the comparison below would prove little.
    ASSERT_NE(m.NST, resumed.back().steps);
    if (krylov) {
      VKSRC(rsav.data(), isav.data(), 2, m);
    } else {
      DVSRCO(rsav.data(), isav.data(), 2, m);
    }
    // b goes on with state 2, so the package relies on the restored memory together with the rwork
    // and iwork that b has kept.
    for (int k = 2; k < 5; ++k) {
      b.call(rob, touts[k], m);
      ASSERT_EQ(b.state, 2);
      resumed.push_back({b.t, b.y, m.NST});
    }
    for (size_t k = 0; k < straight.size(); ++k) {
      EXPECT_EQ(resumed[k].t, straight[k].t) << k;
      EXPECT_EQ(resumed[k].y, straight[k].y) << k;  // bit for bit
      EXPECT_EQ(resumed[k].steps, straight[k].steps) << k;
    }
  }
}

// The saved values lie in their fixed order, and what is restored is saved again as it was.
TEST(DvodeSave, SaveAreasHoldTheStateInItsOrderAndRoundTrip) {
  DvodeMemory m;
  Plain rob(3, robertson);
  Integration a{false, -22, {1, 0, 0}};
  a.call(rob, 1.0, m);
  std::vector<double> rsav(kDvodeSavedReals, -1.0);
  std::vector<int32_t> isav(kDvodeSavedIntegers, -1);
  DVSRCO(rsav.data(), isav.data(), 1, m);
  EXPECT_EQ(rsav[0], m.ACNRM);
  EXPECT_EQ(rsav[5], m.EL[1]);
  EXPECT_EQ(rsav[20], m.H);
  EXPECT_EQ(rsav[46], m.TN);
  EXPECT_EQ(rsav[47], m.UROUND);
  EXPECT_EQ(rsav[48], m.HU);
  EXPECT_EQ(isav[10], m.LYH);
  EXPECT_EQ(isav[15], 1);  // the start of IWM
  EXPECT_EQ(isav[27], m.NQ);
  EXPECT_EQ(isav[32], m.NYH);
  EXPECT_EQ(isav[35], m.NFE);
  EXPECT_EQ(isav[40], m.NST);

  // Changed values show that the restore reads the arrays: r can get the halved step and order 2
  // from nowhere else.
  rsav[20] *= 0.5;
  isav[27] = 2;
  DvodeMemory r;
  DVSRCO(rsav.data(), isav.data(), 2, r);
  EXPECT_EQ(r.H, rsav[20]);
  EXPECT_EQ(r.NQ, 2);
  // Filled with 0 where the first areas held -1, so an element that saving skips would differ in
  // the comparison.
  std::vector<double> again(kDvodeSavedReals, 0.0);
  std::vector<int32_t> iagain(kDvodeSavedIntegers, 0);
  DVSRCO(again.data(), iagain.data(), 1, r);
  EXPECT_EQ(again, rsav);
  EXPECT_EQ(iagain, isav);
}

// The diagnostics are shared by the whole run, so they are cleared on both sides of each test.
class Messages : public ::testing::Test {
protected:
  void SetUp() override { clear_run_diagnostics(); }
  void TearDown() override { clear_run_diagnostics(); }
  static const std::vector<std::string>& records() { return run_diagnostics().records; }
  static void write(const std::string& msg, int32_t level, int32_t ni, int32_t i1, int32_t i2,
                    int32_t nr, double r1, double r2) {
    XERRWV(msg.data(), static_cast<int32_t>(msg.size()), 1, level, ni, i1, i2, nr, r1, r2);
  }
};

TEST_F(Messages, RecordsOfTheTextAndItsValues) {
  // With ni = 1 the second integer is not written. Integers fill 10 columns; reals have a mantissa
  // from 0.1 up to 1 with 13 digits, so 1.0 becomes 0.1D+01 and 2.5e120 becomes 0.25 with exponent
  // +121.
  write("DVODE--  At T (=R1), too much accuracy requested", 1, 1, 42, 0, 1, 1.0, 0.0);
  write("two of each", 1, 2, -7, 123456, 2, -0.000123456789012345, 2.5e120);
  const std::vector<std::string> expected = {
      " DVODE--  At T (=R1), too much accuracy requested",
      "      In above message,  I1 =        42",
      "      In above message,  R1 =  0.1000000000000D+01",
      " two of each",
      "      In above message,  I1 =        -7   I2 =    123456",
      "      In above,  R1 = -0.1234567890123D-03   R2 =  0.2500000000000+121",
  };
  EXPECT_EQ(records(), expected);
  EXPECT_EQ(run_diagnostics().fatal, 0);
  EXPECT_EQ(message_real(0.0), "  0.0000000000000D+00");
  // a three-digit exponent takes the place of the D
  EXPECT_EQ(message_real(-1e-200), " -0.1000000000000-199");
}

TEST_F(Messages, LongTextsCountsOutsideTheTableAndThePrintFlag) {
  const std::string long81(80, 'a');
  // 81 characters break after the 80th, leaving "b" to a record of its own, and a count of 3
  // integers adds no line of values.
  write(long81 + "b", 1, 3, 1, 2, 0, 0.0, 0.0);
  EXPECT_EQ(records(), (std::vector<std::string>{" " + long81, " b"}));

  clear_run_diagnostics();
  // A flag of 2 and a unit of 0 are not accepted: the queries below, which pass false so as to set
  // nothing, still give 1 and 6.
  XSETF(2);
  XSETUN(0);
  EXPECT_EQ(MFLGSV(0, false), 1);
  EXPECT_EQ(LUNSAV(0, false), 6);
  XSETUN(9);
  EXPECT_EQ(LUNSAV(0, false), 9);
  XSETF(0);
  EXPECT_EQ(MFLGSV(0, false), 0);
  write("not shown", 2, 1, 5, 0, 1, 1.0, 0.0);
  EXPECT_TRUE(records().empty());
  EXPECT_EQ(run_diagnostics().fatal, 1);  // a fatal message counts, written or not
  XSETF(1);
  write("shown", 1, 0, 0, 0, 0, 0.0, 0.0);
  EXPECT_EQ(records(), (std::vector<std::string>{" shown"}));
}

TEST_F(Messages, TheDiagnosticsKeepABoundedNumberOfRecords) {
  // A message without values makes one record, so five writes past the limit give exactly five
  // dropped.
  for (size_t k = 0; k < kMaxDiagnosticRecords + 5; ++k) write("m", 1, 0, 0, 0, 0, 0.0, 0.0);
  EXPECT_EQ(records().size(), kMaxDiagnosticRecords);
  EXPECT_EQ(run_diagnostics().dropped, 5);
}

}  // namespace
}  // namespace velda::engine
