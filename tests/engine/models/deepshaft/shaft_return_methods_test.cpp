// The deep shaft on its own model with its humus tank's sludge returned, run for two
// days from a new run's start through the engine call on the methods a user tries: each
// completes, holds no value below 0, and agrees with a tightly solved run within ten
// times its tolerance; their outlets agree within 2 %.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "shaft_works.h"
#include "velda32v5.h"

namespace shaft_works {
namespace {

constexpr double kHours = 48.0;

struct Outcome {
  bool completed = false;
  double lowest = 0.0;                 // the lowest state at any call's end
  std::vector<double> states, outlet;  // at 48 h; the settled water's record
};

// The values of the settled water that the comparison reads.
const int kOutletElements[] = {VELDA_SR_FLOW,    VELDA_SR_SOL_BOD,   VELDA_SR_PART_BOD,
                               VELDA_SR_VOL_S,   VELDA_SR_NON_VOL_S, VELDA_SR_SOL_NH3,
                               VELDA_SR_SOL_NO3, VELDA_SR_V_HET};

Outcome run_works(int method, double tolerance, double interval, double atol = 0.0) {
  ShaftOptions o;
  o.model = 2703;
  o.nitratePathOff = false;  // oxygen and nitrate both acceptors, as a new unit has them
  ReturnWorks r = shaft_with_humus_return(o);
  EngineCase& ec = r.w.ec;
  ec.method() = method;
  ec.rc(1) = tolerance;
  ec.rc(2) = atol > 0.0 ? atol : tolerance;
  ec.rc(4) = 2.777778e-7;  // a new run's smallest and largest steps
  ec.rc(5) = 0.25;
  Outcome out;
  out.completed = true;
  while (ec.tStart < kHours - 1e-9) {
    ec.tEnd = std::min(ec.tStart + interval, kHours);
    ec.call();
    if (ec.status() != 2 && ec.status() != -2) {
      out.completed = false;
      break;
    }
    for (const double v : ec.states) out.lowest = std::min(out.lowest, v);
  }
  out.states = ec.states;
  for (const int e : kOutletElements) out.outlet.push_back(ec.stream_value(r.settled, e));
  return out;
}

// The largest difference of two sets of values in units of a tolerance as the
// integrators weigh it: the relative tolerance times the value's size, plus the absolute.
double weighted_difference(const std::vector<double>& a, const std::vector<double>& ref,
                           double rtol, double atol) {
  double d = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k)
    d = std::max(d, std::fabs(a[k] - ref[k]) / (rtol * std::fabs(ref[k]) + atol));
  return d;
}

// The largest relative difference of two sets of values, each relative to the larger of
// the two and of `floor`.
double largest_difference(const std::vector<double>& a, const std::vector<double>& b,
                          double floor) {
  double d = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k)
    d = std::max(d, std::fabs(a[k] - b[k]) / std::max({std::fabs(a[k]), std::fabs(b[k]), floor}));
  return d;
}

struct MethodCase {
  const char* name;
  int method;
  double tolerance;
  double within = 10.0;  // tolerances off the tight run at most
  double atol = 0.0;     // 0: the tolerance
};

TEST(ShaftReturnMethods, EveryMethodTriedCompletesAndAgrees) {
  const Outcome tight = run_works(21, 1e-11, 0.25);
  ASSERT_TRUE(tight.completed);
  std::vector<std::vector<double>> outlets;
  for (const MethodCase& c :
       {MethodCase{"DVODE at 1e-4", 9, 1e-4}, MethodCase{"RADAU5 at 1e-4", 21, 1e-4},
        // The Krylov method at 1e-7: a linear solve that may leave its residual in the
        // loop's slow pools (ammonia, non-viable autotrophs) puts it 15 tolerances off.
        MethodCase{"method 13 at 1e-7", 13, 1e-7}, MethodCase{"DVODE at 1e-7", 9, 1e-7},
        MethodCase{"RADAU5 at 1e-7", 21, 1e-7}, MethodCase{"method 7 at 1e-3", 7, 1e-3},
        MethodCase{"method 13 at 1e-3", 13, 1e-3},
        // EPTRK at a new run's tolerances overshot a stage's oxygen to -0.044 g/m3 where
        // its uptake stops at 0, in steps whose error estimate passed.
        MethodCase{"EPTRK at a new run's 1e-3 and 1e-2", 28, 1e-3, 10.0, 1e-2}}) {
    SCOPED_TRACE(c.name);
    const Outcome r = run_works(c.method, c.tolerance, 0.25, c.atol);
    EXPECT_TRUE(r.completed);
    if (!r.completed) continue;
    EXPECT_GE(r.lowest, 0.0);
    const double off = weighted_difference(r.states, tight.states, c.tolerance,
                                           c.atol > 0.0 ? c.atol : c.tolerance);
    std::printf("%s: off the tight run by %.3g tolerances\n", c.name, off);
    EXPECT_LE(off, c.within);
    outlets.push_back(r.outlet);
  }
  for (std::size_t k = 1; k < outlets.size(); ++k)
    EXPECT_LE(largest_difference(outlets[k], outlets[0], 1e-3), 0.02);
}

// What the works writes at the end of each quarter-hour call over the first `hours`, the
// shaft on little air (a tenth of the fixture's in each leg), so that the oxygen of the
// stages above the downcomer's injection runs out: every stage's respiration, then the
// biomass of the sludge that the humus tank returns.
const int kReturnedBiomass[] = {VELDA_SR_V_AUTO, VELDA_SR_NV_AUTO, VELDA_SR_V_HET, VELDA_SR_NV_HET};
bool along_the_run(int method, double rtol, double atol, double hours,
                   std::vector<std::vector<double>>& lines) {
  ShaftOptions o;
  o.model = 2703;
  o.nitratePathOff = false;
  o.riserAir = 0.3;
  ReturnWorks r = shaft_with_humus_return(o);
  r.w.operation(0, 4) *= 0.1;
  EngineCase& ec = r.w.ec;
  ec.method() = method;
  ec.rc(1) = rtol;
  ec.rc(2) = atol;
  ec.rc(4) = 2.777778e-7;
  ec.rc(5) = 0.25;
  const Shaft& s = r.w.shafts[0];
  while (ec.tStart < hours - 1e-9) {
    ec.tEnd = std::min(ec.tStart + 0.25, hours);
    ec.call();
    if (ec.status() != 2 && ec.status() != -2) return false;
    std::vector<double> line;
    // The stages' respiration rates follow their KLAS and an unused block (N each).
    for (int i = 1; i <= s.N; ++i) line.push_back(r.w.output(0, 2 * s.N + 3 + i - 1));
    for (const int e : kReturnedBiomass) line.push_back(ec.stream_value(r.returned, e));
    lines.push_back(line);
  }
  return true;
}

// Where a stage's oxygen runs out, its respiration reads it through a half-saturation of
// 0.1 g/m3: an oxygen within its own tolerance of the tight run's sets a respiration many
// of the respiration's tolerances off. And the humus tank concentrates the shaft's outlet
// into its sludge: a biomass within its own tolerance in the shaft's last stage comes back
// many of the sludge's tolerances off. Each value at every call's end lies within 10 of
// the run's tolerances of a tight run's, scaled by the largest the tight run writes of it
// over the run (|a - b| <= 10 (atol + rtol max |b|)). With the stages' oxygen held to the
// run's own tolerances, VODPK Krylov and RADAU5 at a new run's tolerances wrote them 573
// and 489 of their tolerances off, DVODE at 1e-6 162.
TEST(ShaftReturnMethods, RespirationAndReturnedSludgeFollowATightRunAlongTheRun) {
  constexpr double kAlong = 6.0;
  std::vector<std::vector<double>> tight;
  ASSERT_TRUE(along_the_run(21, 1e-10, 1e-10, kAlong, tight));
  const std::size_t stages = tight.back().size() - std::size(kReturnedBiomass);
  std::vector<double> largest(tight.back().size(), 0.0);
  for (const auto& line : tight)
    for (std::size_t i = 0; i < line.size(); ++i) largest[i] = std::max(largest[i], line[i]);
  double starved = 1e30, breathing = 0.0;
  for (std::size_t i = 0; i < stages; ++i) {
    starved = std::min(starved, tight.back()[i]);
    breathing = std::max(breathing, largest[i]);
  }
  // The works shows the switch: a stage's respiration at the end is limited by its oxygen.
  ASSERT_LT(starved, 0.05 * breathing);
  struct Row {
    int method;
    double rtol, atol;
  };
  for (const Row& row : {Row{9, 1e-3, 1e-2}, Row{13, 1e-3, 1e-2}, Row{21, 1e-3, 1e-2},
                         Row{9, 1e-6, 1e-6}, Row{21, 1e-6, 1e-6}}) {
    SCOPED_TRACE(testing::Message() << "method " << row.method << " at " << row.rtol);
    std::vector<std::vector<double>> lines;
    ASSERT_TRUE(along_the_run(row.method, row.rtol, row.atol, kAlong, lines));
    ASSERT_EQ(lines.size(), tight.size());
    double worst = 0.0;
    for (std::size_t k = 0; k < lines.size(); ++k)
      for (std::size_t i = 0; i < lines[k].size(); ++i) {
        const double tolerance = row.atol + row.rtol * largest[i];
        worst = std::max(worst, std::fabs(lines[k][i] - tight[k][i]) / tolerance);
      }
    std::printf("method %d at %g: %.3g tolerances off the tight run\n", row.method, row.rtol,
                worst);
    EXPECT_LE(worst, 10.0);
  }
}

}  // namespace
}  // namespace shaft_works
