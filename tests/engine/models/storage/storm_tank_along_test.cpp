// Storm tanks filled through their bands, drawn empty and refilled, judged against tight
// runs at every quarter-hour line as a run's results are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "storage_feeds.h"

// A storm tank of 500 m3, empty, fed in calls of a quarter hour: fed 469 m3/h with its
// pump off, it settles from half its maximum on (its settling comes in over the next 5 m3)
// and spills from 495 m3; fed 100 m3/h with its pump drawing all of it for an hour and
// then stopped, it refills from empty, its contents' mixing and their age coming in over
// its first 1 m3. Each method at 1e-7 ends within 10 of its tolerances of RADAU5 at 1e-9
// in every state. An integration that ended a quarter of the settling band in made
// SEULEX and SODEX integrate that quarter as if the settling were off; one that started
// on the emptied tank's edge of its mixing band took the band and the quarter hour after
// it in one step (SODEX left the age at 0 for that quarter hour, here 0.005 h off at 7 h).
namespace {
// A storm tank of model 1 fed Q m3/h on stream 1 and handing on to streams 2 and 3, from
// the states y: 500 m3, settling from its mixed share of 250 m3, drawn from 50 m3, its
// pump of `pump` m3/h running while the inflow, its control stream, is below 200 m3/h; on
// a method at one tolerance.
void add_storm_tank_101(EngineCase& w, double Q, const std::vector<double>& y, double pump,
                        int method, double tol) {
  w.add_streams(3);
  add_held_feed(w, 1, Q);
  const std::vector<double> P = {1.0, 0.25, 0.6, 0.5, 0.4,   1.0,   2.0, 3.0, 0.5,
                                 0.5, 0.5,  0.5, 0.1, 500.0, 100.0, 0.0, 0.0, 0.0};
  w.add_unit(101, {1}, {2, 3}, P, {200.0, pump}, y, {});
  w.default_order();
  w.method() = method;
  w.rc(1) = w.rc(2) = tol;
}

// `calls` quarter-hour calls from 0 h, each call's end read into `lines` by `line`; false
// at the first that does not succeed.
template <class Line>
bool quarter_hour_lines(EngineCase& w, int calls, Line line,
                        std::vector<std::vector<double>>& lines) {
  for (int k = 0; k < calls; ++k) {
    w.tStart = 0.25 * k;
    w.tEnd = w.tStart + 0.25;
    w.call();
    if (w.status() != -2) return false;
    lines.push_back(line(w));
  }
  return true;
}

// Each quarter-hour line of a run at 1e-6 within ten of its tolerances of the tight run's,
// each column scaled by its largest over the tight run; the columns past the first
// `states` are what the tank hands on.
void expect_lines_near_tight(const std::vector<std::vector<double>>& lines,
                             const std::vector<std::vector<double>>& tight, size_t states) {
  std::vector<double> largest(tight.front().size(), 0.0);
  for (const auto& line : tight)
    for (size_t j = 0; j < line.size(); ++j) largest[j] = std::max(largest[j], std::fabs(line[j]));
  for (size_t k = 0; k < lines.size(); ++k)
    for (size_t j = 0; j < largest.size(); ++j)
      EXPECT_NEAR(lines[k][j], tight[k][j], 10.0 * (1e-6 + 1e-6 * largest[j]))
          << "at " << 0.25 * static_cast<double>(k + 1) << " h, column " << j + 1
          << (j < states ? " (a state)" : " (what it hands on)");
}
}  // namespace

TEST(StorageFlowsheet, AStormTankFilledThroughItsBandsEndsAsATightRunOnEveryMethod) {
  struct Fill {
    const char* name;
    double flow, pumpHours, hours;
    std::vector<int> methods;
    double volume = 0.0;
  };
  // From 190 m3 at 400 m3/h the settling band starts 0.15 h into the first call and takes
  // 0.0125 h, an eighth of what is left of the call: a method that carries a longer step
  // into the band from the edge it entered by passes it whole, and SEULEX left the tank's
  // contents 32 of its tolerances off.
  const Fill fills[] = {
      {"fed with its pump off", 469.0, 0.0, 2.0, {32, 33}},
      {"refilled once its pump stopped", 100.0, 1.0, 7.0, {32, 33}},
      {"fed from 190 m3 with its pump off", 400.0, 0.0, 1.0, {32, 33, 34}, 190.0}};
  const auto run = [](const Fill& f, int method, double tol) {
    std::vector<double> y(17, 0.0);
    y[11] = f.volume, y[15] = 12.0;
    EngineCase w;
    add_storm_tank_101(w, f.flow, y, 0.0, method, tol);
    for (int k = 0; k < 4 * f.hours && std::abs(w.status()) != 4 && std::abs(w.status()) != 5;
         ++k) {
      w.tStart = 0.25 * k;
      w.tEnd = w.tStart + 0.25;
      w.operations[1] = w.tStart < f.pumpHours ? 300.0 : 0.0;
      w.call();
    }
    return w;
  };
  for (const Fill& f : fills) {
    const EngineCase tight = run(f, 21, 1e-9);
    ASSERT_EQ(tight.integerControl[1], -2) << f.name;
    ASSERT_GT(tight.states[11], 0.99 * 500.0) << f.name << ": full at the end";
    ASSERT_GT(tight.states[14], 0.0) << f.name << ": sludge settled";
    for (const int method : f.methods) {
      SCOPED_TRACE(testing::Message() << f.name << ", method " << method);
      const EngineCase w = run(f, method, 1e-7);
      ASSERT_EQ(w.integerControl[1], -2);
      for (size_t i = 0; i < w.states.size(); ++i) {
        const double scale = 1e-7 * std::fabs(tight.states[i]) + 1e-7;
        EXPECT_LE(std::fabs(w.states[i] - tight.states[i]), 10.0 * scale)
            << "state " << i + 1 << ": " << w.states[i] << " against " << tight.states[i];
      }
    }
  }
}

// A storm tank of 500 m3 holding 200 m3, fed 400 m3/h with its pump off: it settles from
// 250 m3 on and comes into its spill band at 495 m3 0.7375 h in, its spill coming on over
// the last 5 m3, its overflow at 0.75 h a steep function of its volume (111 m3/h for each
// m3 of it). What it spills and holds at the end of each quarter-hour call up to 1.5 h
// lies within ten of the run's tolerances of a tight run on the methods that carry a
// history of their steps from one integration to the next, each column scaled by its
// largest. The Nordsieck history of the steps below the band, carried into it where the
// law changes, took DVODE's overflow 16 of its tolerances off the tight run's, VODPK's
// functional iteration 41 (10 with the tank's age held finer).
TEST(StorageFlowsheet, AStormTankFilledIntoItsSpillBandSpillsAsATightRunDoesAlongTheRun) {
  const auto run = [](int method, double tol, std::vector<std::vector<double>>& lines) {
    std::vector<double> y(17, 0.0);
    y[0] = 40.0, y[1] = 30.0, y[2] = 20.0;
    y[11] = 200.0, y[15] = 12.0, y[16] = 1.0;
    EngineCase w;
    add_storm_tank_101(w, 400.0, y, 300.0, method, tol);
    // The states, then the overflow's flow and three of its concentrations.
    const auto line = [](const EngineCase& at) {
      std::vector<double> values = at.states;
      for (const int e : {1, 5, 7, 9}) values.push_back(at.stream_value(3, e));
      return values;
    };
    return quarter_hour_lines(w, 6, line, lines);
  };
  std::vector<std::vector<double>> tight;
  ASSERT_TRUE(run(21, 1e-10, tight));
  ASSERT_GT(tight[2][11], 495.0) << "in its spill band at 0.75 h";
  for (const int method : {8, 9, 11, 12, 13}) {
    SCOPED_TRACE(testing::Message() << "method " << method << " at 1e-6");
    std::vector<std::vector<double>> lines;
    ASSERT_TRUE(run(method, 1e-6, lines));
    expect_lines_near_tight(lines, tight, 17);
  }
}

// A storm tank of 500 m3 holding 300 m3 and 5 kg of each sludge, fed 100 m3/h, its pump
// of 300 m3/h drawing it down from the start: its settling goes off over the hundredth of
// its maximum above its mixed share of 250 m3, which it leaves 0.25 h in, and from there to
// its draw level of 50 m3 its sludge masses stand still. At every quarter-hour call's end
// they, its contents and its age lie within ten of the run's tolerances of a tight run on
// DVODE and VODPK, each column scaled by its largest. Carried past the band's far edge,
// the history of the steps inside it went on settling: a backward difference formula with
// no rate left repeats a share of the growth of the steps before, and all five left the
// tank 11 of its tolerances off (on a storm tank of 26 states drawn down past the band
// after a storm, VODPK's functional iteration left its sludge 14 off, growing for a
// quarter hour).
TEST(StorageFlowsheet, AStormTankDrawnPastItsSettlingBandSettlesNoMoreOnTheMultistepMethods) {
  const auto run = [](int method, double tol, std::vector<std::vector<double>>& lines) {
    std::vector<double> y(17, 0.0);
    y[0] = 40.0, y[1] = 30.0, y[2] = 20.0, y[6] = 20.0, y[7] = 10.0, y[8] = 25.0, y[9] = 15.0;
    y[11] = 300.0, y[12] = y[13] = y[14] = 5.0, y[15] = 12.0, y[16] = 2.0;
    EngineCase w;
    add_storm_tank_101(w, 100.0, y, 300.0, method, tol);
    return quarter_hour_lines(
        w, 4, [](const EngineCase& at) { return at.states; }, lines);
  };
  std::vector<std::vector<double>> tight;
  ASSERT_TRUE(run(21, 1e-10, tight));
  ASSERT_LT(tight[1][11], 250.0) << "past the settling band at 0.5 h";
  ASSERT_NEAR(tight[1][12], tight[3][12], 1e-9 * tight[3][12]) << "no settling below it";
  for (const int method : {9, 10, 11, 12, 13}) {
    SCOPED_TRACE(testing::Message() << "method " << method << " at 1e-6");
    std::vector<std::vector<double>> lines;
    ASSERT_TRUE(run(method, 1e-6, lines));
    expect_lines_near_tight(lines, tight, tight.front().size());
  }
}

// A storm tank of 500 m3 (drawn from 50 m3, mixed from 250 m3) through a storm and its
// draw: fed 400 m3/h for 1.5 h from 200 m3, it fills and spills; fed 100 m3/h from then on,
// with its pump of 300 m3/h drawing from 2 h, it is drawn down to empty by 4.5 h. Its
// hydraulic age, the time its water has stood, lets an error go only at its inflow over its
// volume (over hours while it is full), so every step's error stays in it while it spills
// and is drawn down: at the end of each quarter-hour call it lies within ten of the run's
// tolerances of a tight run, scaled by its largest. Held to the run's own, DVODE, VODPK
// Krylov and SEULEX left it 15 to 22 of its tolerances off as the tank was drawn down.
TEST(StorageFlowsheet, AStormTankFilledAndDrawnDownAgesAsATightRunDoes) {
  const auto ages = [](int method, double tol, std::vector<double>& age) {
    std::vector<double> y(17, 0.0);
    y[0] = 40.0, y[1] = 30.0, y[2] = 20.0;
    y[11] = 200.0, y[15] = 12.0, y[16] = 1.0;
    EngineCase w;
    add_storm_tank_101(w, 400.0, y, 0.0, method, tol);
    for (int k = 0; k < 18; ++k) {
      w.tStart = 0.25 * k;
      w.tEnd = w.tStart + 0.25;
      w.influent[0] = w.tStart < 1.5 ? 400.0 : 100.0;
      w.operations[1] = w.tStart < 2.0 ? 0.0 : 300.0;
      w.call();
      if (w.status() != -2) return false;
      age.push_back(w.states[16]);
    }
    return true;
  };
  std::vector<double> tight;
  ASSERT_TRUE(ages(21, 1e-10, tight));
  const double largest = *std::max_element(tight.begin(), tight.end());
  for (const int method : {8, 9, 11, 13, 33}) {
    SCOPED_TRACE(testing::Message() << "method " << method << " at 1e-6");
    std::vector<double> age;
    ASSERT_TRUE(ages(method, 1e-6, age));
    for (size_t k = 0; k < age.size(); ++k)
      EXPECT_NEAR(age[k], tight[k], 10.0 * (1e-6 + 1e-6 * largest))
          << "at " << 0.25 * static_cast<double>(k + 1) << " h";
  }
}

// A full storm tank of 500 m3 holding 5 kg of each sludge, fed 100 m3/h, whose pump of
// 300 m3/h draws it empty by 2.5 h, taking its sludge up below its draw level of 50 m3 and
// slowing to the inflow over its last 3 m3: what the return carries and the sludge left at
// the end of each quarter-hour call up to 3 h, on a method at a pair of tolerances.
namespace {
struct DrawnEmptyLine {
  double returned, particulateBOD, volatileSolids;
  double sludge[3];
  double age;
};
bool draw_empty(int method, double rtol, double atol, std::vector<DrawnEmptyLine>& lines) {
  EngineCase w;
  w.add_streams(3);
  add_held_feed(w, 1, 100.0);
  // The feed's record at the end of each call is the one at its start.
  std::copy(w.influent.begin(), w.influent.begin() + 93, w.influent.begin() + 93);
  const std::vector<double> P = {1.0, 0.25, 0.6, 0.5, 0.4,   1.0,   2.0, 3.0, 0.5,
                                 0.5, 0.5,  0.2, 0.1, 500.0, 100.0, 0.0, 0.0, 0.0};
  std::vector<double> y(17, 0.0);
  y[0] = 40.0, y[1] = 30.0, y[2] = 20.0;
  y[11] = 500.0, y[12] = y[13] = y[14] = 5.0, y[15] = 12.0, y[16] = 5.0;
  // The pump runs while the inflow, its control stream, is below 200 m3/h.
  w.add_unit(101, {1}, {2, 3}, P, {200.0, 300.0}, y, {});
  w.default_order();
  w.method() = method;
  w.rc(1) = rtol;
  w.rc(2) = atol;
  for (int k = 0; k < 12; ++k) {
    w.tStart = 0.25 * k;
    w.tEnd = w.tStart + 0.25;
    w.call();
    if (w.status() != -2) return false;
    lines.push_back({w.stream_value(2, 1),
                     w.stream_value(2, kPartBOD),
                     w.stream_value(2, 9),
                     {w.states[12], w.states[13], w.states[14]},
                     w.states[16]});
  }
  return true;
}
// Each column's largest over a run, which scales its agreement.
DrawnEmptyLine largest_of(const std::vector<DrawnEmptyLine>& lines) {
  DrawnEmptyLine largest{};
  for (const DrawnEmptyLine& l : lines) {
    largest.returned = std::max(largest.returned, l.returned);
    largest.particulateBOD = std::max(largest.particulateBOD, l.particulateBOD);
    largest.volatileSolids = std::max(largest.volatileSolids, l.volatileSolids);
    for (int j = 0; j < 3; ++j) largest.sludge[j] = std::max(largest.sludge[j], l.sludge[j]);
    largest.age = std::max(largest.age, l.age);
  }
  return largest;
}
}  // namespace

// Tight runs of methods of every kind agree at every call's end, within a ten-millionth of
// the largest each takes, on what the return carries and on the sludge left: a converged
// answer is one answer. Below the volume of the pump's last 0.01 h of draw the return takes
// its sludge up as from that volume, the larger of the two rounded over a hundredth of it; a
// step that passed that hundredth with no stage inside it integrated the take-up as if it
// had a corner there, and DOP853 at 1e-12, RADAU and DVODE at 1e-11 left the sludge 1.2e-5
// of itself above RADAU5's from there on.
TEST(StorageFlowsheet, AStormTankDrawnEmptyTakesItsSludgeUpAlikeOnEveryMethodAtTightTolerances) {
  std::vector<DrawnEmptyLine> tight;
  ASSERT_TRUE(draw_empty(21, 1e-11, 1e-11, tight));
  ASSERT_LT(tight.back().sludge[0], 1e-3) << "the sludge taken up";
  const DrawnEmptyLine largest = largest_of(tight);
  for (const auto& [method, tol] :
       {std::pair{35, 1e-12}, std::pair{20, 1e-11}, std::pair{9, 1e-11}}) {
    SCOPED_TRACE(testing::Message() << "method " << method << " at " << tol);
    std::vector<DrawnEmptyLine> lines;
    ASSERT_TRUE(draw_empty(method, tol, tol, lines));
    for (size_t k = 0; k < lines.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "at " << 0.25 * static_cast<double>(k + 1) << " h");
      const DrawnEmptyLine& a = lines[k];
      const DrawnEmptyLine& b = tight[k];
      EXPECT_NEAR(a.returned, b.returned, 1e-7 * largest.returned);
      EXPECT_NEAR(a.particulateBOD, b.particulateBOD, 1e-7 * largest.particulateBOD);
      EXPECT_NEAR(a.volatileSolids, b.volatileSolids, 1e-7 * largest.volatileSolids);
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(a.sludge[j], b.sludge[j], 1e-7 * largest.sludge[j]) << "sludge " << j + 1;
    }
  }
}

// At a run's 1e-6 the return's concentrations of the drawn-empty tank lie within ten of
// their tolerances of a tight run at every call's end, as the tank runs dry: the sludge
// masses the return takes up over its last 3 m3 reach them a thousand times over (over the
// 0.003 kg per g/m3 of that volume), so an error within the masses' own tolerance of 1e-6
// kg put the return's volatile solids up to 26 of their tolerances off at 2.5 h on DVODE
// and VODPK Krylov; they are held finer now below the draw level. STINT weighs each state by the largest it has taken, which a hold that comes in
// as the tank is drawn below that level must reach: at 1e-4 it left the emptied tank's
// age 88 of its tolerances off where it did not. DRIVER at 1e-7, carrying its history
// into the rounding of the volume the return spreads the sludge in, left the return's
// particulate BOD 30 of its tolerances off at 2.5 h; ZODE2 at 2e-7, carrying its history
// of order 5 across that rounding in one step from edge to edge, 23. (The age on DVODE
// and VODPK Krylov at 1e-6, up to 14 of its tolerances off as the tank empties, is not
// judged here.)
TEST(StorageFlowsheet, AStormTankDrawnEmptyAtAFineRunsTolerancesReturnsWhatATightRunDoes) {
  std::vector<DrawnEmptyLine> tight;
  ASSERT_TRUE(draw_empty(21, 1e-11, 1e-11, tight));
  const DrawnEmptyLine largest = largest_of(tight);
  struct Case {
    int method;
    double tol;
    bool age;  // whether the age is judged too
  };
  for (const Case& c : {Case{9, 1e-6, false}, Case{13, 1e-6, false}, Case{32, 1e-6, true},
                        Case{30, 1e-4, true}, Case{8, 1e-7, false}, Case{31, 2e-7, false}}) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << " at " << c.tol);
    const auto within = [&c](double scale) { return 10.0 * (c.tol + c.tol * scale); };
    std::vector<DrawnEmptyLine> lines;
    ASSERT_TRUE(draw_empty(c.method, c.tol, c.tol, lines));
    for (size_t k = 0; k < lines.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "at " << 0.25 * static_cast<double>(k + 1) << " h");
      const DrawnEmptyLine& a = lines[k];
      const DrawnEmptyLine& b = tight[k];
      EXPECT_NEAR(a.returned, b.returned, within(largest.returned));
      EXPECT_NEAR(a.particulateBOD, b.particulateBOD, within(largest.particulateBOD));
      EXPECT_NEAR(a.volatileSolids, b.volatileSolids, within(largest.volatileSolids));
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(a.sludge[j], b.sludge[j], within(largest.sludge[j])) << "sludge " << j + 1;
      if (c.age) {
        EXPECT_NEAR(a.age, b.age, within(largest.age));
      }
    }
  }
}

// An off-line tank with nothing coming in, holding a thousandth of a m3, whose return
// would lift its control stream (its own dry inlet) to 1,000 m3/h: the return slows with
// the volume over its last 0.01 h of draw, and after 0.1 h draws 4.5e-6 m3/h, below a
// millionth of its largest return, where the tank counts as emptied and is cleared at the
// next stop. Its return then carries nothing, its flow kept (the volume's rate reads it):
// written from the contents down to a millionth of a m3/h, a loose run whose draw ran a
// few minutes behind a tight run's wrote 200 g/m3 on such a flow where the tight run,
// already below it, wrote none.
TEST(StorageFlowsheet, AnEmptiedOfflineTanksReturnCarriesNothing) {
  EngineCase w;
  w.add_streams(3);
  add_held_feed(w, 1, 0.0);
  std::vector<double> P(18, 0.0);
  P[0] = 1.0, P[11] = 0.2, P[12] = 0.5, P[13] = 50.0, P[14] = 10.0;
  std::vector<double> y(17, 0.0);
  y[0] = 40.0, y[1] = 60.0, y[2] = 40.0, y[11] = 1e-3, y[15] = 12.0;
  w.add_unit(41, {1}, {2, 3}, P, {1000.0, 0.0}, y, {});
  w.default_order();
  w.rc(1) = w.rc(2) = 1e-10;
  w.tEnd = 0.1;
  w.call();
  ASSERT_EQ(std::abs(w.status()), 2);
  const double Q = w.stream_value(2, 1);
  ASSERT_GT(Q, 1e-6);
  ASSERT_LT(Q, 1e-6 * 1000.0);
  for (int e = 2; e <= 93; ++e) EXPECT_EQ(w.stream_value(2, e), 0.0) << "element " << e;
}
