// The storage, sewer and instrument units' routines on states worked by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "driver/state_tolerances.h"
#include "models/monitors/stream_monitor.h"
#include "models/storage/black_box.h"
#include "models/storage/catchment.h"
#include "models/storage/storm_tanks.h"

namespace {

using namespace velda::engine;

struct Streams {
  std::vector<double> S;
  explicit Streams(int n) : S(93 * n, 0.0) {}
  double& operator()(int s, int e) { return S[93 * (s - 1) + e - 1]; }
};

std::vector<int32_t> record(std::vector<int32_t> in, std::vector<int32_t> out, int32_t code) {
  std::vector<int32_t> r(11, 0);
  for (size_t j = 0; j < in.size(); ++j) r[j] = in[j];
  for (size_t j = 0; j < out.size(); ++j) r[3 + j] = out[j];
  r[10] = code;
  return r;
}

// Storm tank model 1: Vmax 1000, area 200, FR 0.6 / 0.5 / 0.4, v 1 / 2 / 3, k 0.5.
std::vector<double> storm_parameters(int controlStream) {
  return {double(controlStream),
          0.25,
          0.6,
          0.5,
          0.4,
          1.0,
          2.0,
          3.0,
          0.5,
          0.5,
          0.5,
          0.2,
          0.5,
          1000.0,
          200.0,
          0.0,
          0.0,
          0.0};
}

TEST(StormTank, FullTankWithPumpOffSpillsAndSettlesAtTheScouredVelocity) {
  Streams s(4);  // 1 inflow, 2 return, 3 overflow, 4 control
  s(1, 1) = 500.0;
  s(1, 2) = 15.0;
  s(1, 7) = 100.0;  // PartBOD
  s(1, 5) = 40.0;   // SolBOD
  s(4, 1) = 800.0;  // control flow above the threshold: pump off
  s(2, 3) = 7.0;    // the pH stays as the record held it
  const auto pr = record({1}, {2, 3}, 101);
  const auto P = storm_parameters(4);
  const std::vector<double> O = {600.0, 300.0};
  std::vector<double> Y(17, 0.0), DY(17, 0.0);
  Y[11] = 1000.0;             // V = Vmax
  Y[1] = 50.0, Y[2] = 20.0;   // settleable and non-settleable BOD
  Y[0] = 30.0, Y[15] = 12.0;  // soluble BOD, temperature
  Y[12] = 4.0;                // sludge BOD (kg)
  Y[16] = 2.0;                // age
  STRM1S(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data());
  EXPECT_EQ(s(2, 1), 0.0);
  EXPECT_EQ(s(3, 1), 500.0);
  EXPECT_EQ(s(3, 7), 70.0);  // no sludge in the overflow
  EXPECT_EQ(s(3, 5), 30.0);
  EXPECT_EQ(s(3, 2), 12.0);
  STRM1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
  const double D = 0.5;                               // 500 / 1000
  const double settling = 1.0 * 200.0 * 50.0 * 0.75;  // v A cs f
  EXPECT_DOUBLE_EQ(DY[11], 0.0);
  EXPECT_DOUBLE_EQ(DY[16], 1.0 - 2.0 * D);
  EXPECT_DOUBLE_EQ(DY[0], D * (40.0 - 30.0));
  EXPECT_DOUBLE_EQ(DY[1], D * (60.0 - 50.0) - settling / 1000.0);
  EXPECT_DOUBLE_EQ(DY[2], D * (40.0 - 20.0));
  EXPECT_DOUBLE_EQ(DY[12], 0.001 * settling);
  EXPECT_DOUBLE_EQ(DY[15], D * 3.0);
}

TEST(StormTank, PumpedDrawDownTakesUpTheSludge) {
  // V 400 below the draw level 500; inflow 100 with the control flow 100 under 600.
  for (bool blind : {false, true}) {
    Streams s(4);
    s(1, 1) = 100.0;
    s(1, 7) = 10.0;
    s(4, 1) = 100.0;
    const auto pr = record({1}, {2, 3}, blind ? 151 : 101);
    const auto P = storm_parameters(4);
    const std::vector<double> O = {600.0, 300.0};
    std::vector<double> Y(17, 0.0), DY(17, 0.0);
    Y[11] = 400.0;
    Y[1] = 8.0, Y[2] = 2.0;
    Y[12] = 2.0;  // kg
    Y[16] = 1.0;
    auto strmS = blind ? BSTRM1S : STRM1S;
    auto strm = blind ? BSTRM1 : STRM1;
    strmS(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data());
    EXPECT_EQ(s(2, 1), 300.0);
    EXPECT_EQ(s(3, 1), 0.0);
    EXPECT_DOUBLE_EQ(s(2, 7), 8.0 + 2.0 + 2.0 / 0.4);  // sludge kg over 0.001 V
    strm(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
    EXPECT_DOUBLE_EQ(DY[11], -200.0);
    // Inflow into a tank below Vmax counts as filling; above the mixed level 200 the
    // settleable part is removed at k cs V, whether or not the pump runs.
    const double s1 = 0.5 * 8.0 * 400.0;
    EXPECT_DOUBLE_EQ(DY[12], 0.001 * s1 - 300.0 * 2.0 / 400.0);
    // What leaves the tank in the return equals what its states lose.
    const double loadOut = 300.0 * s(2, 7);  // g/h
    const double dMass = DY[11] * (Y[1] + Y[2]) + 400.0 * (DY[1] + DY[2]) + 1000.0 * DY[12];
    EXPECT_NEAR(dMass, 100.0 * 10.0 - loadOut, 1e-9);
  }
}

TEST(StormTank, AnEmptyTanksPumpPassesItsInflowStraightThrough) {
  // V 0 with the pump called for (control flow 100 under 600): the pump takes the
  // inflow of 100, not its rate of 300, with the inflow's composition, and the
  // volume holds. An inflow above the pump rate fills the tank by the difference.
  for (bool blind : {false, true})
    for (const double inflow : {100.0, 500.0}) {
      Streams s(4);
      s(1, 1) = inflow;
      s(1, 2) = 14.0;
      s(1, 5) = 40.0;
      s(1, 7) = 10.0;
      s(4, 1) = 100.0;
      const auto pr = record({1}, {2, 3}, blind ? 151 : 101);
      const auto P = storm_parameters(4);
      const std::vector<double> O = {600.0, 300.0};
      std::vector<double> Y(17, 0.0), DY(17, 0.0);
      auto strmS = blind ? BSTRM1S : STRM1S;
      auto strm = blind ? BSTRM1 : STRM1;
      strmS(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data());
      const double returned = std::min(inflow, 300.0);
      EXPECT_EQ(s(2, 1), returned);
      EXPECT_EQ(s(2, 2), 14.0);
      EXPECT_EQ(s(2, 5), 40.0);
      EXPECT_EQ(s(2, 7), 10.0);
      EXPECT_EQ(s(3, 1), 0.0);
      strm(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
      EXPECT_DOUBLE_EQ(DY[11], inflow - returned);
    }
}

// A blind storm tank (code 151) fed 500 m3/h at 14 degC, element e of its inflow at e,
// its pump off, holding V m3 aged 3 h; the test sets its concentrations.
struct FullBlindTank {
  Streams s{4};
  const std::vector<int32_t> pr = record({1}, {2, 3}, 151);
  const std::vector<double> P = storm_parameters(4);
  const std::vector<double> O = {600.0, 300.0};
  std::vector<double> Y = std::vector<double>(17, 0.0), DY = std::vector<double>(17, 0.0);
  explicit FullBlindTank(double V) {
    s(1, 1) = 500.0;
    s(1, 2) = 14.0;
    for (int e = 4; e <= 93; ++e) s(1, e) = e;
    s(4, 1) = 800.0;  // pump off
    Y[11] = V;
    Y[16] = 3.0;
  }
  void outputs() { BSTRM1S(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data()); }
  void rates() {
    BSTRM1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
  }
};

TEST(StormTank, BlindTankSpillsTheInflowItself) {
  FullBlindTank t(1000.0);
  t.Y[1] = 5.0;
  t.outputs();
  EXPECT_EQ(t.s(3, 1), 500.0);
  EXPECT_EQ(t.s(3, 2), 14.0);
  for (int e = 4; e <= 93; ++e) EXPECT_EQ(t.s(3, e), e >= 68 ? 0 : e) << e;
  t.rates();
  EXPECT_EQ(t.DY[11], 0.0);
  EXPECT_EQ(t.DY[16], 1.0);  // no flow into the tank: it ages by the hour
  // Full velocity settling: the scour factor is 1 with no flow into the tank.
  EXPECT_DOUBLE_EQ(t.DY[1], -1.0 * 200.0 * 5.0 / 1000.0);
}

// 10 m3 above its maximum a blind tank lets that excess go over an hour from its
// contents, beside the inflow it spills as it came: its overflow carries 510 m3/h, 10 of
// them at the tank's soluble BOD of 40 against the inflow's 5, and its volume falls by
// the 10 m3/h while nothing of the inflow enters it.
TEST(StormTank, ABlindTankAboveItsMaximumLetsItsExcessGoFromItsContents) {
  FullBlindTank t(1010.0);
  t.Y[0] = 40.0;  // soluble BOD, element 5
  t.Y[15] = 15.0;
  t.outputs();
  EXPECT_DOUBLE_EQ(t.s(3, 1), 510.0);
  EXPECT_DOUBLE_EQ(t.s(3, 5), (500.0 * 5.0 + 10.0 * 40.0) / 510.0);
  EXPECT_EQ(t.s(3, 70), 0.0);  // the digestion components as ever
  t.rates();
  EXPECT_DOUBLE_EQ(t.DY[11], -10.0);
  // The excess leaves at the tank's own concentration, so that stays as it is.
  EXPECT_DOUBLE_EQ(t.DY[0], 0.0);
}

// A full tank's spill comes in over its last hundredth of Vmax (990 to 1000 m3 here) as
// smooth_on's cubic of the volume, flat at both ends: near Vmax an error in the volume
// hardly moves it (0.1 m3 short of Vmax spills all but 3e-4 of the inflow), and from
// Vmax on it is all the return does not take; above Vmax it lets the excess go as well,
// over an hour (10 m3 above it: 10 m3/h more). The same law spills the detention tanks.
TEST(StormTank, TheSpillComesInOverTheLastHundredthOfVmaxFlatAtBothEnds) {
  struct Case {
    double V, spilled;  // share of the inflow
  };
  const double t = 0.99;  // 999.9 m3
  const Case cases[] = {
      {989.0, 0.0}, {995.0, 0.5}, {999.9, t * t * (3.0 - 2.0 * t)}, {1000.0, 1.0}, {1010.0, 1.02}};
  for (const int code : {101, 151, 41}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(code) + " at " + std::to_string(c.V));
      Streams s(4);
      s(1, 1) = 500.0;
      s(1, 2) = 15.0;
      s(4, 1) = 800.0;  // above the control flow: no return
      const auto pr = record({1}, {2, 3}, code);
      const auto P = storm_parameters(4);
      const std::vector<double> O = {600.0, 300.0};
      std::vector<double> Y(17, 0.0);
      Y[11] = c.V;
      Y[15] = 15.0;
      (code == 101 ? STRM1S
       : code == 151
           ? BSTRM1S
           : OFFLINE1S)(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data());
      EXPECT_EQ(s(2, 1), 0.0);
      EXPECT_NEAR(s(3, 1), 500.0 * c.spilled, 1e-9);
    }
  }
}

// The pump slows to a stop over the last three hundredths of the control flow below it
// (582 to 600 m3/h here), and a full tank's standing settling comes in as it stops: at
// 591 m3/h it returns half its rate and settles at half the scoured velocity.
TEST(StormTank, ThePumpStopsOverTheLastHundredthsBelowTheControlFlow) {
  struct Case {
    double control, running;
  };
  const Case cases[] = {{500.0, 1.0}, {582.0, 1.0}, {591.0, 0.5}, {600.0, 0.0}, {800.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Streams s(4);
    s(1, 1) = 500.0;
    s(1, 2) = 15.0;
    s(1, 7) = 100.0;
    s(4, 1) = c.control;
    const auto pr = record({1}, {2, 3}, 101);
    const auto P = storm_parameters(4);
    const std::vector<double> O = {600.0, 300.0};
    std::vector<double> Y(17, 0.0), DY(17, 0.0);
    Y[11] = 1000.0;  // full
    Y[1] = 50.0, Y[2] = 20.0;
    Y[15] = 12.0;
    Y[16] = 2.0;
    STRM1S(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data());
    EXPECT_NEAR(s(2, 1), 300.0 * c.running, 1e-9);
    STRM1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
    EXPECT_NEAR(DY[12], 0.001 * (1.0 - c.running) * 1.0 * 200.0 * 50.0 * 0.75, 1e-12);  // v A cs f
  }
}

TEST(StormTank, ResetsClearExactlyTheirStates) {
  struct Case {
    void (*reset)(double*);
    int count, volume;
  };
  for (const Case c : {Case{SET_STORM_ZERO17, 17, 12}, Case{SET_STORM_ZERO26, 26, 19},
                       Case{SET_STORM_ZERO103, 103, 1}, Case{SET_STORM_ZERO123, 123, 1}}) {
    for (double V : {0.0, -1e-12, 1e-300}) {
      std::vector<double> Y(c.count + 1, 5.0);
      Y[c.volume - 1] = V;
      c.reset(Y.data());
      for (int i = 0; i < c.count; ++i)
        EXPECT_EQ(Y[i], V > 0.0 ? (i == c.volume - 1 ? V : 5.0) : 0.0);
      EXPECT_EQ(Y[c.count], 5.0) << "beyond the slice";
    }
  }
}

// An in-line or off-line tank that its return has drawn down is cleared at a leg's start
// from a millionth of the last 0.01 h of its largest return (the forward limit, the
// control flow) down: an integrator leaves what the return slows over at 0, a subnormal
// or a little above, and the tank is empty on every method alike.
TEST(DetentionTank, TheResetClearsWhatTheReturnLeavesBelowAMillionthOfItsLastDraw) {
  struct Case {
    bool inLine;
    std::vector<double> O;
    double lastDraw;
  };
  for (const Case& c : {Case{true, {0.0, 1200.0}, 12.0}, Case{false, {1000.0, 0.0}, 10.0}}) {
    const double emptied = 1e-6 * c.lastDraw;
    for (const double V : {0.0, -1e-12, 4e-322, 0.5 * emptied, emptied, 2.0 * emptied, 37.0}) {
      std::vector<double> Y(18, 5.0);
      Y[11] = V;
      reset_emptied_detention_tank(c.inLine, Y.data(), c.O.data());
      const bool cleared = V <= emptied;
      for (int i = 0; i < 17; ++i)
        EXPECT_EQ(Y[i], cleared ? 0.0 : (i == 11 ? V : 5.0)) << c.inLine << ", V " << V;
      EXPECT_EQ(Y[17], 5.0) << "beyond the slice";
    }
  }
}

// An emptied tank, cleared, follows its inflow's concentrations at 50 an hour while it
// is empty, so that it refills without a jump (cleared and mixed at once as it refilled,
// its rates jumped from 0 to thousands per hour); the inflow passes as it came.
TEST(StormTank, AnEmptyTanksConcentrationsFollowItsInflow) {
  Streams s(4);
  s(1, 1) = 100.0;
  s(1, 5) = 40.0;
  s(4, 1) = 100.0;
  const auto pr = record({1}, {2, 3}, 101);
  const auto P = storm_parameters(4);
  const std::vector<double> O = {600.0, 300.0};
  std::vector<double> Y(17, 0.0), DY(17, 0.0);
  Y[0] = 10.0;  // soluble BOD
  STRM1S(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data());
  EXPECT_EQ(s(2, 5), 40.0);
  STRM1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
  EXPECT_DOUBLE_EQ(DY[0], 50.0 * 30.0);
  EXPECT_EQ(DY[16], 0.0) << "an empty tank does not age";
}

TEST(InlineTank, PassesForwardAndMixesFromItsFirstTenthOfAnHourOfInflow) {
  Streams s(3);
  s(1, 1) = 100.0;
  s(1, 5) = 20.0;
  const auto pr = record({1}, {2, 3}, 31);
  const auto P = storm_parameters(0);
  std::vector<double> O = {0.0, 500.0};
  std::vector<double> Y(17, 0.0), DY(17, 0.0);
  Y[11] = 600.0;
  Y[0] = 10.0;
  INLINEQ(Y.data(), O.data(), 2.0);
  EXPECT_EQ(O[0], 300.0);
  INLINE1S(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data());
  EXPECT_EQ(s(2, 1), 400.0);
  EXPECT_EQ(s(3, 1), 0.0);
  INLINE1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
  EXPECT_DOUBLE_EQ(DY[11], -300.0);
  EXPECT_DOUBLE_EQ(DY[0], 100.0 / 600.0 * 10.0);
  // Holding 0.1 m3, a thousandth of an hour of its inflow: nearly empty, its
  // concentrations all but stay, the in-line tank's (mixed in full from 0.1 h of inflow)
  // far more than the off-line tank's (from 0.01 h); both age.
  Y[11] = 0.1;
  std::fill(DY.begin(), DY.end(), 0.0);
  INLINE1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
  const double inLine = DY[0];
  EXPECT_GT(inLine, 0.0);
  EXPECT_LT(inLine, 1e-3 * 1000.0 * 10.0);  // the mixed law's D (cin - c)
  EXPECT_NE(DY[16], 0.0);
  std::fill(DY.begin(), DY.end(), 0.0);
  OFFLINE1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
  EXPECT_GT(DY[0], 50.0 * inLine);
}

// The mixed law holds in full from 0.01 h of inflow in the off-line tank's contents and
// both tanks' age, from 0.1 h in the in-line tank's concentrations, and comes in from
// empty as the cubic 3t^2 - 2t^3 of the time of inflow held (half of it at half that
// time): its rate m Qin / V never exceeds 1.125 / 0.01 h, so a tank refilled from empty
// mixes without a jump (state 1 from 10 towards 20: m D x 10, D = Qin / V).
TEST(InlineTank, MixingComesInFromEmptyOverTheFirstHundredthOfAnHourOfInflow) {
  const struct {
    double Qin;
    bool inLine;
    double moves, ages;  // the shares of the mixed law
  } cases[] = {{5.0, true, 1, 1},    {10.0, true, 1, 1},       {20.0, true, 0.5, 1},
               {100.0, false, 1, 1}, {200.0, false, 0.5, 0.5}, {50.0, false, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Qin << (c.inLine ? " in-line" : " off-line"));
    Streams s(4);
    s(1, 1) = c.Qin;
    s(1, 5) = 20.0;
    const auto pr = record({1}, {2, 3}, c.inLine ? 31 : 41);
    const auto P = storm_parameters(c.inLine ? 0 : 4);
    const std::vector<double> O = {100.0, 500.0};
    std::vector<double> Y(17, 0.0), DY(17, 0.0);
    Y[11] = 1.0;  // V: the inflow per hour is Qin volumes
    Y[0] = 10.0;
    if (c.inLine)
      INLINE1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
    else OFFLINE1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
    EXPECT_NEAR(DY[0], c.moves * c.Qin * 10.0, 1e-9 * c.Qin);
    EXPECT_NEAR(DY[16], c.ages * 1.0, 1e-12) << "the age";
  }
  // The rate stays bounded as the tank empties: from 1 m3 to a billionth of it under
  // 100 m3/h, never above 1.125 / 0.01 h times the difference, and falling to 0.
  for (double V = 1.0; V > 1e-9; V *= 0.5) {
    Streams s(4);
    s(1, 1) = 100.0;
    s(1, 5) = 20.0;
    const auto pr = record({1}, {2, 3}, 41);
    const auto P = storm_parameters(4);
    const std::vector<double> O = {100.0, 500.0};
    std::vector<double> Y(17, 0.0), DY(17, 0.0);
    Y[11] = V;
    Y[0] = 10.0;
    OFFLINE1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
    EXPECT_LE(DY[0], 1.125 / 0.01 * 10.0 * (1 + 1e-12)) << V;
    if (V < 1e-7) EXPECT_LT(DY[0], 1e-3) << V;
  }
  // As it refills from empty the rate of state 1 rises without a jump: between volumes
  // 0.002 m3 apart under 100 m3/h it changes by at most the law's slope (3000 per m3)
  // times that, where a tank mixed at once from a second of inflow jumped by D x 10.
  double last = 0.0;
  for (int k = 0; k <= 1000; ++k) {
    Streams s(4);
    s(1, 1) = 100.0;
    s(1, 5) = 20.0;
    const auto pr = record({1}, {2, 3}, 41);
    const auto P = storm_parameters(4);
    const std::vector<double> O = {100.0, 500.0};
    std::vector<double> Y(17, 0.0), DY(17, 0.0);
    Y[11] = 0.002 * k;
    Y[0] = 10.0;
    OFFLINE1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
    if (k > 0) EXPECT_LE(std::fabs(DY[0] - last), 3000.0 * 0.002 * (1 + 1e-9)) << k;
    last = DY[0];
  }
}

// What the model keeps no state for passes straight through with the water, the pH with
// it: an empty in-line tank passes its inflow forward as it came, and the outlets of a
// mixed tank carry the inflow's value of every element the model does not write, over
// an outlet record that held 9 before.
TEST(InlineTank, OutletsCarryWhatTheModelKeepsNoStateFor) {
  for (const bool inLine : {true, false}) {
    for (const double V : {0.0, 500.0}) {
      if (!inLine && V == 0.0) continue;  // an empty off-line tank returns nothing
      SCOPED_TRACE(::testing::Message() << (inLine ? "in-line " : "off-line ") << V);
      Streams s(4);
      s(1, 1) = 100.0;
      s(1, 2) = 12.0;
      s(1, 3) = 7.2;
      for (int e = 4; e <= 93; ++e) s(1, e) = e;
      s(4, 1) = 100.0;  // the off-line tank's control stream
      for (int k = 2; k <= 3; ++k)
        for (int e = 2; e <= 93; ++e) s(k, e) = 9.0;
      const auto pr = record({1}, {2, 3}, inLine ? 31 : 41);
      auto P = storm_parameters(inLine ? 0 : 4);
      P[13] = 500.0;  // Vmax: a full tank of 500 m3 spills
      const std::vector<double> O = {inLine ? 0.0 : 140.0, 40.0};
      std::vector<double> Y(17, 3.0);
      Y[11] = V;
      // An emptied tank holds no sludge either: what it held its return's last draw took.
      if (V == 0.0) Y[12] = Y[13] = Y[14] = 0.0;
      if (inLine) INLINE1S(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data());
      else OFFLINE1S(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data());
      EXPECT_EQ(s(2, 1), 40.0);
      EXPECT_EQ(s(3, 1), V > 0.0 ? 60.0 : 0.0);
      for (int k = 2; k <= (V > 0.0 ? 3 : 2); ++k) {
        EXPECT_EQ(s(k, 3), 7.2) << k;
        for (int e = 4; e <= 93; ++e) {
          const bool written = V > 0.0 && (e == 5 || e == 7 || (e >= 9 && e <= 12) || e == 15 ||
                                           e == 16 || (e >= 21 && e <= 24));
          if (e >= 68) {
            EXPECT_EQ(s(k, e), 0.0) << k << " digestion component " << e;
          } else if (!written) {
            EXPECT_EQ(s(k, e), s(1, e)) << k << " element " << e;
          } else if (e >= 21 && e <= 24) {
            EXPECT_EQ(s(k, e), 0.0) << k << " element " << e;
          }
        }
      }
    }
  }
}

TEST(OfflineTank, ReturnsWhatLiftsTheControlFlow) {
  for (double control : {150.0, 200.0, 250.0}) {
    Streams s(4);
    s(1, 1) = 50.0;
    s(4, 1) = control;
    const auto pr = record({1}, {2, 3}, 41);
    const auto P = storm_parameters(4);
    const std::vector<double> O = {200.0, 9999.0};
    std::vector<double> Y(17, 0.0);
    Y[11] = 300.0;
    OFFLINE1S(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data());
    EXPECT_EQ(s(2, 1), std::max(0.0, 200.0 - control)) << control;
  }
}

// A detention tank drawn to nearly nothing, with a rounding of sludge left on its floor
// (a thousandth of a kg, what an integrator at 1e-3 leaves): its return's flow falls with
// the water, and the sludge it takes up is spread over the volume of its last 0.01 h of
// draw at the most it draws (1 m3 at 100 m3/h), not at its present flow. At its present
// flow that volume fell to the water's own, and the off-line tank's return carried
// 1e150 g/m3 of particulate BOD from 1e-150 m3. Whatever it carries, the rates take from
// the sludge: the return's load of each settled determinand is what its sludge loses.
TEST(DetentionTank, ANearlyEmptyTanksReturnCarriesItsSludgeAtABoundedConcentration) {
  struct Case {
    bool inLine;
    double V;
  };
  for (const Case c : {Case{true, 1e-7}, Case{true, 1e-4}, Case{false, 1e-150}, Case{false, 1e-12},
                       Case{false, 1e-4}}) {
    SCOPED_TRACE(::testing::Message() << (c.inLine ? "in-line at " : "off-line at ") << c.V);
    Streams s(4);
    s(1, 2) = 15.0;  // nothing flows in; the control stream (4) carries nothing either
    const auto pr = record({1}, {2, 3}, c.inLine ? 31 : 41);
    const auto P = storm_parameters(c.inLine ? 0 : 4);
    // In-line: forward O(1) up to the limit O(2); off-line: lift the control stream to O(1).
    const std::vector<double> O = {100.0, c.inLine ? 100.0 : 0.0};
    std::vector<double> Y(17, 0.0), DY(17, 0.0);
    Y[11] = c.V;
    Y[15] = 15.0;
    Y[12] = 1e-3, Y[13] = 2e-3, Y[14] = 3e-3;  // kg of particulate BOD, NVS and VS
    if (c.inLine) INLINE1S(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data());
    else OFFLINE1S(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data());
    const double Qr = s(2, 1);
    ASSERT_GT(Qr, 0.0);
    ASSERT_LT(Qr, 0.02);  // what 1e-4 m3 lets go over 0.01 h
    for (int e = 1; e <= 93; ++e) {
      ASSERT_TRUE(std::isfinite(s(2, e))) << e;
      EXPECT_LE(s(2, e), 1e6) << "more than a tonne in a m3, element " << e;
    }
    if (c.inLine)
      INLINE1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
    else OFFLINE1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data());
    // Elements 7, 10 and 9 from sludge states 13, 14 and 15 (g/h against kg/h).
    for (const auto& [e, k] : {std::pair{7, 12}, std::pair{10, 13}, std::pair{9, 14}})
      EXPECT_NEAR(Qr * s(2, e), -1000.0 * DY[k], 1e-9 * Qr * s(2, e) + 1e-300) << e;
  }
}

TEST(Catchment, RunoffFactorExchangeAndRelease) {
  Streams s(3);  // 1 foul, 2 rain, 3 out
  s(1, 1) = 50.0;
  s(1, 7) = 100.0;
  s(2, 4) = 80.0;                             // UCWI
  std::vector<double> P = {10.0, 40.0, 0.5};  // C = (12.5 + 6.24 - 20.7)/40 + 0.829 = 0.78
  std::vector<double> O = {0.5,   2.0,  8.0,  20.0, 24.0, 0.8, 0.3,
                           150.0, 60.0, 40.0, 30.0, 2.0,  1.0, 100.0};
  std::vector<double> Y(28, 0.0), DY(28, 0.0), OUT(19, 0.0);
  Y[0] = 400.0;
  Y[8] = 100.0;  // PartBOD in the store
  OUT[18] = 4.0;
  const auto pr = record({1, 2}, {3}, 51);
  const double C = (12.5 + 0.078 * 80.0 - 20.7) / 40.0 + 0.829;
  struct Case {
    double rain, stored, dB, eB, fB;
  };
  // Dry: deposition 20 * 10 / 24 * 3600 kg/h is capped by the foul flow's 50 * 100 g/h.
  for (const Case c : {Case{0.0, 10.0, 5.0, 0, 0}, Case{0.5, 10.0, 0, 0, 0},
                       Case{2.0, 10.0, 0, 150.0 * (2.0 * 10.0 * C * 10.0) / 1000.0, 0},
                       Case{8.0, 0.0, 0, 0, 60.0 * (8.0 * 10.0 * C * 10.0) / 1000.0}}) {
    s(2, 1) = c.rain;
    Y[2] = c.stored;
    s(3, 1) = 50.0;
    SEWER1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data(),
           OUT.data());
    EXPECT_DOUBLE_EQ(OUT[0], C);
    EXPECT_DOUBLE_EQ(OUT[1], c.rain * 10.0 * C * 10.0);
    EXPECT_NEAR(OUT[13], c.dB, 1e-12) << c.rain;
    EXPECT_NEAR(OUT[7], c.eB, 1e-12) << c.rain;
    EXPECT_NEAR(OUT[10], c.fB, 1e-12) << c.rain;
    EXPECT_NEAR(DY[2], c.dB - c.eB, 1e-12);
  }
  EXPECT_EQ(s(2, 4), 80.0) << "the rainfall stream is read, not written";
  SEWER1P(O.data(), Y.data(), OUT.data(), OUT[18]);
  EXPECT_DOUBLE_EQ(OUT[16], 2.0 * 300.0 / 4.0);
  SEWER1S(s.S.data(), ProcessRecord(pr.data()), Y.data(), OUT.data());
  EXPECT_DOUBLE_EQ(s(3, 1), 50.0 + 150.0);
  Y[0] = 100.0;  // at the hold-up: no release
  SEWER1P(O.data(), Y.data(), OUT.data(), OUT[18]);
  EXPECT_EQ(OUT[16], 0.0);

  // The outlet carries the sewage's pH and its load of what the store keeps no state
  // for (elements 27 on) over the outflow; while no sewage flows the store releases
  // runoff at the rain's pH, and none of those elements.
  s(1, 3) = 7.2, s(2, 3) = 6.1;
  for (int e = 27; e <= 93; ++e) s(1, e) = e;
  for (const double foul : {50.0, 0.0}) {
    SCOPED_TRACE(foul);
    s(1, 1) = foul;
    OUT[16] = 150.0;
    SEWER1S(s.S.data(), ProcessRecord(pr.data()), Y.data(), OUT.data());
    EXPECT_EQ(s(3, 1), foul + 150.0);
    EXPECT_EQ(s(3, 3), foul > 0.0 ? 7.2 : 6.1);
    for (int e = 27; e <= 93; ++e)
      EXPECT_DOUBLE_EQ(s(3, e) * s(3, 1), e >= 68 ? 0.0 : foul * s(1, e)) << "element " << e;
  }
}

// The store's rates just below and just above the levels it crosses (full at 20 kg/ha
// on 10 ha, empty) differ by no more than their slope over the gap: the deposit stops
// over the last hundredth of the capacity, the erosion over its last 0.01 h, and what a
// heavy rain brings from elsewhere comes in over the same band, where they switched at
// the level (a deposit of 5 kg/h to none, an erosion of 18 kg/h to a wash-in of 7).
TEST(Catchment, TheStoresRatesAreContinuousAsItFillsAndEmpties) {
  Streams s(3);
  s(1, 1) = 50.0;
  s(1, 7) = 100.0;
  s(2, 4) = 80.0;
  const std::vector<double> P = {10.0, 40.0, 0.5};
  const std::vector<double> O = {0.5,   2.0,  8.0,  20.0, 24.0, 0.8, 0.3,
                                 150.0, 60.0, 40.0, 30.0, 2.0,  1.0, 100.0};
  const auto pr = record({1, 2}, {3}, 51);
  const auto rates = [&](double rain, double stored) {
    std::vector<double> Y(28, 0.0), DY(28, 0.0), OUT(19, 0.0);
    Y[0] = 400.0;
    Y[8] = 100.0;
    Y[2] = stored;
    s(2, 1) = rain;
    s(3, 1) = 50.0;
    SEWER1(s.S.data(), ProcessRecord(pr.data()), P.data(), O.data(), Y.data(), DY.data(),
           OUT.data());
    return DY;
  };
  const double eps = 1e-9;
  struct Case {
    double rain, level;
  };
  for (const Case c : {Case{0.0, 200.0}, Case{2.0, 0.0}, Case{8.0, 0.0}}) {
    const std::vector<double> below = rates(c.rain, c.level - eps),
                              above = rates(c.rain, c.level + eps);
    for (size_t i = 0; i < below.size(); ++i)
      EXPECT_LE(std::fabs(above[i] - below[i]), 1e4 * 2.0 * eps)
          << "rain " << c.rain << ", store " << c.level << ", state " << i + 1;
  }
  // Inside the bands: 0.01 kg short of full the deposit's 30,000 kg/h in the share
  // 3u^2 - 2u^3 (u = 0.005 of the 2 kg band), below the sewage's 5 kg/h; halfway
  // through its last 0.01 h the store erodes at half the rate.
  const double u = 0.005;
  EXPECT_NEAR(rates(0.0, 199.99)[2], 30000.0 * (3.0 * u * u - 2.0 * u * u * u), 1e-6);
  const double Qr = 2.0 * 10.0 * ((12.5 + 0.078 * 80.0 - 20.7) / 40.0 + 0.829) * 10.0;
  const double erosion = 150.0 * Qr / 1000.0;
  EXPECT_NEAR(rates(2.0, 0.005 * erosion)[2], -0.5 * erosion, 1e-9);
}

TEST(StreamMonitorAndScreen, LagsAndScreenings) {
  Streams s(2);
  s(1, 1) = 10.0;
  s(1, 4) = 3.0;
  const auto pr = record({1}, {2}, 5601);
  const std::vector<double> P = {2.0};
  std::vector<double> Y(129, 1.0), DY(129, 0.0);
  STREAMMONITOR(s.S.data(), ProcessRecord(pr.data()), P.data(), Y.data(), DY.data());
  EXPECT_DOUBLE_EQ(DY[0], (10.0 - 1.0) / 2.0);
  EXPECT_DOUBLE_EQ(DY[1], (3.0 - 1.0) / 2.0);
  EXPECT_DOUBLE_EQ(DY[65], (30.0 - 1.0) / 2.0);
  STREAMMONITORS(ProcessRecord(pr.data()), s.S.data());
  for (int e = 1; e <= 93; ++e) EXPECT_EQ(s(2, e), s(1, e));

  struct Case {
    double spacing, curve, expected;
  };
  const auto sc = record({1}, {2}, 4901);
  s(1, 1) = 1000.0;
  const double y6 = 128.748 - 7.05017 * 6 + 0.132816 * 36 - 0.00070171 * 216 - 2.14301e-6 * 1296;
  const double y60 =
      297.096 - 20.1282 * 60 + 0.592162 * 3600 - 0.00819142 * 216000 + 0.0000437068 * 12960000;
  for (const Case c : {Case{0.006, 0, y6 * 0.024}, Case{0.1, 1, y60 * 0.024},
                       Case{-1.0, 0, 128.748 * 0.024}, Case{0.006, 2, -7.0}}) {
    std::vector<double> sp = {c.spacing, 0, 0, c.curve};
    double out = -7.0;
    SCREEN(s.S.data(), ProcessRecord(sc.data()), sp.data(), &out);
    EXPECT_NEAR(out, c.expected, 1e-12) << c.spacing << " " << c.curve;
  }
  EXPECT_NEAR(y6, 91.07, 0.01);
}

TEST(BlackBox, Correlations) {
  Streams s(2);
  s(1, 1) = 500.0;
  s(1, 2) = 20.0;
  for (int e = 4; e <= 93; ++e) s(1, e) = 30.0;
  s(1, 11) = -3.0;  // ammonia below 0 counts as 0
  std::vector<double> P(220, 0.0);
  auto set = [&](int e, double m, double A, double B, double C, double D) {
    const int i = e - 3;
    P[5 * i - 5] = m, P[5 * i - 4] = A, P[5 * i - 3] = B, P[5 * i - 2] = C, P[5 * i - 1] = D;
  };
  set(5, 24, 2.0, 0.5, 1000.0, 1.07);  // 2 + 28 e^-1
  set(11, 1, 0.7, 0.1, 0, 0);          // A for a negative inlet
  set(12, 23, 0.2, 1.5, 0.05, 15.0);   // factor 1.5 at 25, 0.5 at 5, 0.2 at -10
  const auto pr = record({1}, {2}, 1201);
  BLACK1(s.S.data(), ProcessRecord(pr.data()), P.data());
  EXPECT_NEAR(s(2, 5), 2.0 + 28.0 * std::exp(-1.0), 1e-12);
  EXPECT_DOUBLE_EQ(s(2, 11), 0.7);
  EXPECT_DOUBLE_EQ(s(2, 12), 30.0 * std::max(0.2, std::min(1.5, 1.0 + 0.05 * 5.0)));
  for (int e : {1, 2, 3, 4, 6, 48, 93}) EXPECT_EQ(s(2, e), s(1, e)) << e;
  for (double T : {25.0, 5.0, -10.0}) {
    s(1, 2) = T;
    BLACK1(s.S.data(), ProcessRecord(pr.data()), P.data());
    EXPECT_DOUBLE_EQ(s(2, 12), 30.0 * (T == 25.0 ? 1.5 : T == 5.0 ? 0.5 : 0.2)) << T;
  }
}

// A flowsheet of the given units, each {its first state, its model code}, over nStates.
struct UnitsBlock {
  std::vector<int32_t> table;
  FlowsheetBlock fb;
  UnitsBlock(std::initializer_list<std::pair<int32_t, int32_t>> units, int32_t nStates)
      : table(units.size() * kProcessFields, 0) {
    size_t k = 0;
    for (const auto& [start, code] : units) {
      table[k * kProcessFields + kStateStart - 1] = start;
      table[k * kProcessFields + kModelCode - 1] = code;
      ++k;
    }
    fb.nProcesses = static_cast<int32_t>(units.size());
    fb.nStates = nStates;
    fb.processTable = table.data();
  }
  UnitsBlock(const UnitsBlock&) = delete;  // fb points into table
  UnitsBlock& operator=(const UnitsBlock&) = delete;
};

// Each storm tank, detention tank and balancing tank names its contents as never below 0
// (its concentrations, its sludge masses and, where it stands among them, its volume), and
// not its temperature, its age nor model 4's industrial compounds. A state so named
// that a call leaves below 0 by less than its absolute tolerance is handed back at 0;
// one further below, and any state not so named, stands as the method left it.
TEST(StormTankFloor, TheTanksNameTheirContentsAndTheirRoundingsBelowZeroAreLiftedToZero) {
  struct Case {
    int32_t code, states;
    std::vector<int> unnamed;  // from 1
  };
  std::vector<int> model4{1, 2, 3};
  for (int i = 104; i <= 123; ++i) model4.push_back(i);
  const Case cases[] = {{101, 17, {16, 17}},   {151, 17, {16, 17}},   {31, 17, {16, 17}},
                        {41, 17, {16, 17}},    {102, 26, {25, 26}},   {152, 26, {25, 26}},
                        {103, 103, {1, 2, 3}}, {153, 103, {1, 2, 3}}, {104, 123, model4},
                        {21, 26, {1, 2, 3}},   {1101, 26, {1, 2, 3}}, {22, 47, {1, 2, 3}},
                        {1102, 47, {1, 2, 3}}, {1103, 67, {1, 2, 3}}};
  const double atol = 1e-7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const UnitsBlock units({{1, c.code}}, c.states);
    StateTolerances t;
    t.read(units.fb);
    ASSERT_NE(t.nonnegative(), nullptr);
    std::vector<double> y(static_cast<size_t>(c.states), -0.5 * atol);
    y[4] = -2.0 * atol;  // state 5, a concentration of every model, beyond its tolerance
    t.lift_roundings(y.data(), c.states, atol, atol);
    for (int i = 1; i <= c.states; ++i) {
      const bool named = std::find(c.unnamed.begin(), c.unnamed.end(), i) == c.unnamed.end();
      EXPECT_EQ(t.nonnegative()[i - 1], named ? 1 : 0) << "state " << i;
      const double expected = i == 5 ? -2.0 * atol : named ? 0.0 : -0.5 * atol;
      EXPECT_EQ(y[static_cast<size_t>(i - 1)], expected) << "state " << i;
    }
  }
}

// A state named never below 0 is lifted within its error weight there, atol + rtol |y|,
// the weight the stiff methods' floor lets a step end it within: at 1e-3 and 1e-2 a lane's
// stage oxygen ended a call at -0.0100002, past the absolute tolerance alone and so left
// below 0 in the outlets made from it.
TEST(StormTankFloor, AStateWithinItsErrorWeightBelowZeroIsLifted) {
  const UnitsBlock units({{1, 101}}, 17);
  StateTolerances t;
  t.read(units.fb);
  const double rtol = 1e-3, atol = 1e-2;
  const struct {
    double value, lifted;
  } cases[] = {{-0.5 * atol, 0.0},
               {-atol * (1.0 + 0.5 * rtol), 0.0},
               {-atol * (1.0 + 2.0 * rtol), -atol * (1.0 + 2.0 * rtol)},
               {-2.0 * atol, -2.0 * atol}};
  for (const auto& c : cases) {
    std::vector<double> y(17, 1.0);
    y[4] = c.value;
    t.lift_roundings(y.data(), 17, rtol, atol);
    EXPECT_EQ(y[4], c.lifted) << c.value;
  }
}

// The lift reads each state's absolute tolerance as the run's pair gives it and leaves
// the tolerance arrays alone: a method holds the factors it was handed for its own pair
// across its calls (MEBDF's rtol with no atol), and a lift that filled them for the
// run's pair at a segment's end would have changed that method's weights beneath it.
TEST(StormTankFloor, TheLiftLeavesTheTolerancesThatAMethodHolds) {
  // A digester whose headspace gases (its states 35 to 37) are held to 1e-7, its dissolved
  // hydrogen (state 10) to 1e-9, its phosphorus (states 39 and 40 of its slice here) to a
  // thousandth of the run's tolerances, and whose block (its states 3 on) never goes below
  // 0, then a storm tank of model 1 on states 41 to 57.
  const UnitsBlock units({{1, 853}, {41, 101}}, 57);
  const FlowsheetBlock& fb = units.fb;
  StateTolerances t;
  t.read(fb);
  const double* held = t.factors(1e-3, 0.0);
  ASSERT_NE(held, nullptr);
  const std::vector<double> before(held, held + fb.nStates);
  EXPECT_DOUBLE_EQ(before[35], 1e-4);
  std::vector<double> y(57, -5e-7);
  t.lift_roundings(y.data(), fb.nStates, 1e-6, 1e-6);
  EXPECT_EQ(std::vector<double>(held, held + fb.nStates), before);
  // Lifted where a state named so lies within its own absolute tolerance: the headspace
  // gases, the hydrogen and the phosphorus, held finer than 1e-6, lie beyond theirs.
  for (int i = 1; i <= 57; ++i) {
    const bool lifted =
        (i >= 3 && i <= 55) && i != 10 && !(i >= 35 && i <= 37) && !(i >= 39 && i <= 40);
    EXPECT_EQ(y[static_cast<size_t>(i - 1)], lifted ? 0.0 : -5e-7) << "state " << i;
  }
}

}  // namespace

// A storm tank's hydraulic age lets an error go only at its inflow over its volume, so
// every code whose rates are the storm tanks' holds it to a tenth of the run's tolerance,
// its contents at the run's own: model 4 (code 104, the metal-dosed form) as much as the
// others.
TEST(StormTankAge, EveryStormTankCodeHoldsItsAgeToATenthOfTheRunsTolerance) {
  struct Case {
    int32_t code, model, states;
  };
  const Case cases[] = {{101, 1, 17},  {151, 1, 17},  {102, 2, 26}, {152, 2, 26},
                        {103, 3, 103}, {153, 3, 103}, {104, 4, 123}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const UnitsBlock units({{1, c.code}}, c.states);
    StateTolerances t;
    t.read(units.fb);
    const double* held = t.factors(1e-3, 0.0);
    ASSERT_NE(held, nullptr);
    const int age = storm_tank_fine_states(c.model).first;
    ASSERT_GE(age, 1);
    EXPECT_DOUBLE_EQ(held[age - 1], 0.1) << "its age, state " << age;
    EXPECT_DOUBLE_EQ(held[4], 1.0) << "state 5, a concentration";
  }
}
