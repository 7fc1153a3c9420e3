// The kinetics of stages with a second, pure-oxygen transfer: each is its ordinary
// routine plus KLA2 (Cs A B - O) on the oxygen, on the member's own stage blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "models/asm/asm1_kinetics.h"
#include "models/asm2/asm2d_kinetics.h"
#include "models/pure_oxygen/pure_oxygen_kinetics.h"
#include "models/settlers/own_kinetics.h"

namespace velda::engine {
namespace {

// Calls the pure-oxygen rate routines directly on small hand-made stage arrays and checks the
// derivatives against closed-form values or the ordinary routine run on the same stages. Stages
// lie end to end in one flat array, so stage i starts at i times the stride, and a pure-oxygen
// block is one or two values longer than the ordinary one. The growth routines receive KLa in the
// first N slots of X and return the oxygen transferred in the next N; the ASM routines take KLa as
// its own argument and return the transfer from X[0].
constexpr double kThird[30] = {0.3,   0.069, 0.015, 0.0729, 15,  20,   0.1, 1,   0.5,    10,
                               1.1,   0.05,  0.66,  1,      0.1, 0,    0.1, 0,   0.005,  0,
                               0.005, 0,     4e-6,  0.125,  0,   0.03, 0.1, 0.5, 0.3663, 0};

// An own-model stage: BOD, NH3, NO3, DO, PO4, XA, XAN, XH, XHN, XSS, X11.
std::vector<double> own_stage(int stride, double DO = 2.0, double NO3 = 6.0) {
  // The stride must be at least 11, since the copy below writes 11 values whatever the size; any
  // slots after them stay 0.
  std::vector<double> y(stride, 0.0);
  const double v[11] = {40, 8, NO3, DO, 5, 60, 20, 900, 300, 2500, 150};
  std::copy(v, v + 11, y.begin());
  return y;
}

// A stage of no biomass and no substrate: only the transfer changes the oxygen.
std::vector<double> bare_stage(int stride, double DO) {
  std::vector<double> y(stride, 0.0);
  // Oxygen is at index 3 in the growth layouts only; the ASM cases build their own blocks because
  // theirs sits elsewhere.
  y[3] = DO;
  return y;
}

TEST(PureOxygenGrowth, SecondGenerationAutotrophRateByClass) {
  // XA 1, oxygen and ammonia switches known: dNH3 = -mu_A S_O/(S_O+1) S_NH/(S_NH+0.5)/0.05.
  for (const auto& [cls, mu] : {std::pair{1, 0.012}, {2, 0.015}, {3, 0.018}}) {
    std::vector<double> y(13, 0.0), dy(13, 0.0);
    // DO 1 gives 1/(1+1) = 0.5 and NH3 4.5 gives 4.5/(4.5+0.5) = 0.9, the two factors of the
    // expected rate.
    y[1] = 4.5, y[3] = 1.0, y[5] = 1.0, y[9] = 100.0;
    double X[2] = {0.0, 0.0};
    const double fv = 1.0, kla2 = 0.0;
    VITGROWTH2(y.data(), dy.data(), X, 1.42, 15.0, cls, 9.0, 0, 0.0, 0.03, 100.0, &fv, 1, &kla2, 1,
               1);
    // For class 2 this is 0.015 * 0.5 * 0.9 / 0.05 = 0.135 of ammonia removed. The expected value
    // has no temperature factor at the 15 degrees passed.
    EXPECT_NEAR(dy[1], -mu * 0.5 * 0.9 / 0.05, 1e-13) << cls;
  }
}

TEST(PureOxygenGrowth, TransferTermsAndComputedSaturation) {
  // The denominator is 0.372017 + 0.004065 * 15 = 0.432992. This saturation applies when the
  // caller passes a CS of zero or below, as the first and last cases do.
  const double Cs15 = std::exp(1.0 / 0.432992);
  EXPECT_NEAR(Cs15, 10.0695, 1e-4);
  // The gain is KLa (Cs - DO) + KLA2 (Cs A B - DO). In the third case Cs A B = 9 * 2 * 2.5 = 45,
  // so the gain is 3 * 44 = 132; in the first, KLA2 is 0 and A and B must have no effect.
  struct Case {
    double CS, T, KLa, KLA2, A, B, DO, gain;
  } cases[] = {
      {0.0, 15.0, 2.0, 0.0, 3.0, 7.0, 1.0, 2.0 * (Cs15 - 1.0)},  // no pure oxygen
      {9.0, 15.0, 2.0, 3.0, 1.0, 1.0, 1.0, 5.0 * 8.0},           // A = B = 1
      {9.0, 15.0, 0.0, 3.0, 2.0, 2.5, 1.0, 3.0 * (45.0 - 1.0)},  // pure oxygen alone
      {-1.0, 20.0, 1.0, 0.0, 1.0, 1.0, 0.0, std::exp(1.0 / (0.372017 + 0.004065 * 20.0))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "CS " << c.CS << " KLa " << c.KLa << " KLA2 " << c.KLA2);
    const double fv = 1.0, V = 1000.0;
    double cs = c.CS;
    // The transferred amount is the gain times volume times 0.001, and with V = 1000 and one stage
    // holding the whole volume it equals the gain. The tolerance is relative, so a new case with
    // zero gain would demand exact equality.
    auto check = [&](const std::vector<double>& dy, const double* X, int N) {
      EXPECT_NEAR(dy[3], c.gain, 1e-12 * std::fabs(c.gain));
      EXPECT_NEAR(X[N], c.gain * V * 0.001, 1e-12 * std::fabs(c.gain));
    };
    {
      auto y = bare_stage(12, c.DO);
      std::vector<double> dy(12, 0.0);
      double X[2] = {c.KLa, 0};
      VITGROWTH1(y.data(), dy.data(), X, c.T, 2, cs, 0, V, &fv, 1, &c.KLA2, c.A, c.B);
      check(dy, X, 1);
    }
    {
      auto y = bare_stage(13, c.DO);
      std::vector<double> dy(13, 0.0);
      double X[2] = {c.KLa, 0};
      VITGROWTH2(y.data(), dy.data(), X, 1.42, c.T, 2, cs, 0, 0.1, 0.03, V, &fv, 1, &c.KLA2, c.A,
                 c.B);
      check(dy, X, 1);
    }
    {
      auto y = bare_stage(13, c.DO);
      std::vector<double> dy(13, 0.0);
      // X has three slots for this routine, but the transferred oxygen is still at index N = 1.
      double X[3] = {c.KLa, 0, 0};
      VITGROWTH3(y.data(), dy.data(), X, 1.42, c.T, cs, 1, V, &fv, 1, kThird, 13, &c.KLA2, c.A,
                 c.B);
      check(dy, X, 1);
    }
    {
      auto y = bare_stage(13, c.DO);
      std::vector<double> dy(13, 0.0);
      double X[2] = {c.KLa, 0};
      VITGROWTH5(y.data(), dy.data(), X, c.T, 2, cs, 0, V, &fv, 1, 1.0, &c.KLA2, c.A, c.B);
      check(dy, X, 1);
    }
    {  // ASM1: S_O at 7
      std::vector<double> y(15, 0.0), dy(15, 0.0);
      y[6] = c.DO;
      // Without biomass the rates vanish whatever the parameters are; ones keep a term such as
      // S/(K+S) from becoming 0/0 at zero concentration.
      std::vector<double> K(26, 1.0);
      double X[2] = {};
      VITIAWQ1(1, y.data(), dy.data(), c.T, X, &c.KLa, cs, K.data(), V, &fv, 15, &c.KLA2, c.A, c.B);
      EXPECT_NEAR(dy[6], c.gain, 1e-12 * std::fabs(c.gain));
      EXPECT_NEAR(X[0], c.gain * V * 0.001, 1e-12 * std::fabs(c.gain));
    }
    {  // ASM2d: S_O2 at 1
      std::vector<double> y(19, 0.0), dy(19, 0.0);
      y[0] = c.DO;
      std::vector<double> P(80, 1.0);
      double X[2] = {};
      // KLa comes before X here, the reverse of the ASM1 call above.
      VITIAWQ2(1, y.data(), dy.data(), c.T, &c.KLa, X, cs, P.data(), V, &fv, 19, &c.KLA2, c.A, c.B);
      EXPECT_NEAR(dy[0], c.gain, 1e-12 * std::fabs(c.gain));
      EXPECT_NEAR(X[0], c.gain * V * 0.001, 1e-12 * std::fabs(c.gain));
    }
    EXPECT_EQ(cs, c.CS);  // the caller's saturation is never overwritten
  }
}

// With no pure oxygen each member is its ordinary routine, stage for stage, on its own
// stride; the values past the model's set are left alone.
TEST(PureOxygenGrowth, WithoutPureOxygenEachMemberIsItsOrdinaryRoutine) {
  const double fv[2] = {0.4, 0.6}, kla2[2] = {0.0, 0.0};
  const double sentinel = 123.0;
  // Builds the same two stages at both strides, one aerobic (DO 2) and one nearly without oxygen
  // (DO 0.05, more nitrate), so both growth paths are compared. Shortening a block drops only a
  // trailing zero.
  auto pair_of = [](int stride, int ownStride) {
    std::vector<double> y, own;
    for (int i = 0; i < 2; ++i) {
      auto s = own_stage(stride, i == 0 ? 2.0 : 0.05, i == 0 ? 6.0 : 12.0);
      auto o = s;
      o.resize(ownStride);
      y.insert(y.end(), s.begin(), s.end());
      own.insert(own.end(), o.begin(), o.end());
    }
    return std::pair{y, own};
  };
  // Equality is exact because a KLA2 of 0 must add nothing at all. With 12, 11 and 10, indices 0
  // to 9 of each stage are compared and 10 and 11 must still hold the sentinel.
  auto compare = [&](const std::vector<double>& dy, const std::vector<double>& ref, int stride,
                     int ownStride, int values) {
    for (int i = 0; i < 2; ++i) {
      for (int c = 0; c < values; ++c)
        EXPECT_EQ(dy[i * stride + c], ref[i * ownStride + c]) << i << " " << c;
      for (int c = values; c < stride; ++c)
        EXPECT_EQ(dy[i * stride + c], sentinel) << i << " " << c;
    }
  };
  {
    auto [y, own] = pair_of(12, 11);
    std::vector<double> dy(24, 0.0), ref(22, 0.0);
    // The sentinels have to be in place before the call, as they show whether the routine wrote
    // past its values.
    for (int i = 0; i < 2; ++i) dy[12 * i + 10] = dy[12 * i + 11] = sentinel;
    double X[4] = {1.5, 0.0, 0, 0}, R[4] = {1.5, 0.0, 0, 0};
    // A and B are 2 and 3 rather than 1, so a factor leaking into the ordinary transfer would
    // show.
    VITGROWTH1(y.data(), dy.data(), X, 12.0, 2, 9.0, 0, 500.0, fv, 2, kla2, 2, 3);
    GROWTH1(own.data(), ref.data(), R, 12.0, 2, 9.0, 0, 500.0, fv, 2);
    compare(dy, ref, 12, 11, 10);
    EXPECT_EQ(X[2], R[2]);
    EXPECT_EQ(X[3], R[3]);
  }
  {
    auto [y, own] = pair_of(13, 12);
    std::vector<double> dy(26, 0.0), ref(24, 0.0);
    for (int i = 0; i < 2; ++i) dy[13 * i + 11] = dy[13 * i + 12] = sentinel;
    double X[4] = {1.5, 0.0, 0, 0}, R[4] = {1.5, 0.0, 0, 0};
    VITGROWTH2(y.data(), dy.data(), X, 1.42, 12.0, 2, 9.0, 0, 0.1, 0.03, 500.0, fv, 2, kla2, 2, 3);
    GROWTH2(own.data(), ref.data(), R, 1.42, 12.0, 2, 9.0, 0, 0.1, 0.03, 500.0, fv, 2);
    compare(dy, ref, 13, 12, 11);
    EXPECT_EQ(X[3], R[3]);
  }
  {
    auto [y, own] = pair_of(13, 12);
    std::vector<double> dy(26, 0.0), ref(24, 0.0);
    for (int i = 0; i < 2; ++i) dy[13 * i + 11] = dy[13 * i + 12] = sentinel;
    double X[4] = {1.5, 0.0, 0, 0}, R[4] = {1.5, 0.0, 0, 0};
    VITGROWTH5(y.data(), dy.data(), X, 12.0, 2, 9.0, 0, 500.0, fv, 2, 2.0, kla2, 2, 3);
    GROWTH5(own.data(), ref.data(), R, 12.0, 2, 9.0, 0, 500.0, fv, 2, 2.0);
    compare(dy, ref, 13, 12, 11);
    EXPECT_EQ(X[3], R[3]);
  }
}

TEST(PureOxygenGrowth, FifthGenerationWithSwitchTwoIsNeverAnoxic) {
  // An unaerated stage without oxygen and with nitrate: switch 0 grows on nitrate and
  // removes it, switch 2 never does (the nitrate only gains the nitrification).
  auto nitrate_rate = [](int32_t sw) {
    auto y = own_stage(13, 0.0, 20.0);
    std::vector<double> dy(13, 0.0);
    double X[2] = {0.0, 0.0};
    // Pure oxygen is being supplied, yet the rates are taken at the stage's present oxygen of 0,
    // so the transfer cannot start aerobic growth within this call.
    const double fv = 1.0, kla2 = 1.0;
    VITGROWTH5(y.data(), dy.data(), X, 15.0, 2, 9.0, sw, 100.0, &fv, 1, 0.0, &kla2, 1, 1);
    return std::pair{dy[0], dy[2]};
  };
  const auto [bod0, no0] = nitrate_rate(0);
  const auto [bod2, no2] = nitrate_rate(2);
  EXPECT_LT(no0, 0.0);
  EXPECT_LT(bod0, 0.0);
  EXPECT_EQ(no2, 0.0);  // no oxygen: no nitrification either
  // With neither oxygen nor nitrate usable there is no growth, hence no BOD uptake.
  EXPECT_EQ(bod2, 0.0);
}

// The ASM1 member reads K_OA at 16 and K_NH at 17 and leaves values 14 and 15 of its
// stride-15 blocks at 1, 16 and 31 alone.
TEST(PureOxygenAsm, Asm1OnItsOwnStrideAndParameterOrder) {
  const std::vector<double> K = {0.25,  0.07,  0.03, 0.098, 0.0125, 0.08,  0.002, 0.08, 0.0033,
                                 0.069, 0.125, 0.11, 20.0,  0.2,    0.5,   0.4,   1.0,  0.03,
                                 0.11,  0.67,  0.24, 0.8,   0.4,    0.086, 0.06,  0.08};
  std::vector<double> ordinary = K;
  // Those positions count from 1, so they are indices 15 and 16, which the ordinary routine reads
  // the other way round. The values 0.4 and 1.0 differ, so a mistaken order changes the rates.
  std::swap(ordinary[15], ordinary[16]);
  const double stage[13] = {30, 15, 800, 120, 1500, 90, 1.2, 6, 2.5, 1.1, 7, 4, 500};
  std::vector<double> y(45, 0.0), dy(45, 0.0);
  for (int i = 0; i < 3; ++i) {
    std::copy(stage, stage + 13, y.begin() + 15 * i);
    y[15 * i + 6] = 0.5 + i;  // each stage its own oxygen
    dy[15 * i + 13] = dy[15 * i + 14] = -7.0;
  }
  const double kla[3] = {2, 0, 4}, kla2[3] = {0, 0, 0}, fv[3] = {0.2, 0.3, 0.5};
  double X[6] = {};
  VITIAWQ1(3, y.data(), dy.data(), 18.0, X, kla, 9.5, K.data(), 800.0, fv, 15, kla2, 1.3, 1.4);
  for (int i = 0; i < 3; ++i) {
    std::vector<double> ref(13, 0.0);
    double R[2] = {};
    // The reference runs one stage at a time at stride 13, reading only the first 13 values of
    // each 15-value block.
    IAWQ1(1, y.data() + 15 * i, ref.data(), 18.0, R, kla + i, 9.5, ordinary.data(), 800.0, fv + i,
          13);
    for (int c = 0; c < 13; ++c) EXPECT_EQ(dy[15 * i + c], ref[c]) << i << " " << c;
    EXPECT_EQ(dy[15 * i + 13], -7.0);
    EXPECT_EQ(dy[15 * i + 14], -7.0);
    EXPECT_EQ(X[i], R[0]);
    // X is grouped by quantity, then stage: with three stages the second quantity starts at index
    // 3, while a single-stage call has it at R[1].
    EXPECT_EQ(X[3 + i], R[1]);
  }
}

TEST(PureOxygenAsm, Asm2dOnItsOwnStride) {
  std::vector<double> P(80);
  for (int k = 0; k < 30; k += 2) P[k] = 0.5 + 0.1 * k, P[k + 1] = 0.05;
  for (int k = 30; k < 80; ++k) P[k] = 0.2 + 0.01 * k;
  const double stage[17] = {1.5, 30, 20, 10, 6, 4, 30, 500, 200, 1500, 300, 40, 20, 90, 3000, 5, 2};
  std::vector<double> y(38, 0.0), dy(38, 0.0);
  for (int i = 0; i < 2; ++i) {
    std::copy(stage, stage + 17, y.begin() + 19 * i);
    dy[19 * i + 17] = dy[19 * i + 18] = 5.0;
  }
  // Index 19 is the first value of the second stage. P[31] is 0.2 + 0.31 = 0.51, and negating the
  // parameter itself makes K + S exactly zero.
  y[19] = -P[31];  // S_O2 at minus its half-saturation: no 0/0
  const double kla[2] = {3, 1}, kla2[2] = {0.5, 2}, fv[2] = {0.5, 0.5};
  double X[4] = {};
  VITIAWQ2(2, y.data(), dy.data(), 12.0, kla, X, 8.0, P.data(), 600.0, fv, 19, kla2, 2.0, 2.2);
  for (int i = 0; i < 2; ++i) {
    std::vector<double> ref(17, 0.0);
    double R[2] = {};
    IAWQ2D(1, y.data() + 19 * i, ref.data(), 12.0, kla + i, R, 8.0, P.data(), 600.0, fv + i, 17);
    const double SO = y[19 * i];
    // For the first stage this is 0.5 * (35.2 - 1.5) = 16.85.
    const double second = kla2[i] * (8.0 * 2.0 * 2.2 - SO);
    // Oxygen, at index 0, is left out because the second transfer changes it alone. A NaN never
    // equals itself, so this comparison also fails on one.
    for (int c = 1; c < 17; ++c) EXPECT_EQ(dy[19 * i + c], ref[c]) << i << " " << c;
    EXPECT_TRUE(std::isfinite(dy[19 * i]));
    // Adding the second transfer outside the routine can round differently, so oxygen gets a
    // relative tolerance instead of exact equality.
    EXPECT_NEAR(dy[19 * i], ref[0] + second, 1e-9 * std::fabs(ref[0] + second));
    // Both transfers count: the first stage gives (3 * 6.5 + 16.85) * 600 * 0.5 * 0.001 = 10.905.
    // R[0] holds the ordinary part only and cannot serve as the reference.
    EXPECT_NEAR(X[i], (kla[i] * (8.0 - SO) + second) * 600.0 * 0.5 * 0.001, 1e-12);
    EXPECT_EQ(X[2 + i], R[1]);
    EXPECT_EQ(dy[19 * i + 17], 5.0);
    EXPECT_EQ(dy[19 * i + 18], 5.0);
  }
}

}  // namespace
}  // namespace velda::engine
