/*
 * Builds test works by appending streams, units and feeds to an EngineCase, then steps them
 * through time. The Works constructor turns each ShaftOptions into packed parameters, operation
 * values and start states chosen by model number, and keeps in a Shaft the stream numbers and
 * array starts that the accessors of Works read. widen and shaft_with_humus_return then write
 * straight into the engine's arrays, relying on the positions the constructor laid down. Such
 * changes belong before run_to, which calls the engine until the end time or the first failing
 * status.
 */
#include "shaft_works.h"

#include <algorithm>
#include <cmath>

namespace shaft_works {
namespace {

// The ASM1 defaults of the shaft's kinetics, and those of the own model.
const std::vector<double> kAsm1 = {
    0.176776, 0.069314, 0.020665, 0.100552, 0.014672, 0.11314, 0.003608, 0.109861, 0.002357,
    0.069314, 0.072168, 0.109861, 20,       0.2,      0.5,     1,        0.4,      0.017304,
    0.109861, 0.67,     0.24,     0.8,      0.4,      0.086,   0.06,     0.08};
const std::vector<double> kOwn = {0.3,   0.069, 0.015,    0.0729, 15,  20,   0.1, 1,   0.5,    10,
                                  1.1,   0.05,  0.66,     1,      0.1, 0,    0.1, 0,   0.005,  0,
                                  0.005, 0,     0.000004, 0.125,  0,   0.03, 0.1, 0.5, 0.3663, 0};

const std::vector<double> kAsm3 = {
    0.058925, 0.069315, 0.02465,  0.104982, 0.147314, 0.069315, 0.005893, 0.069315,
    0.002946, 0.069315, 0.005893, 0.069315, 0.002946, 0.069315, 0.003608, 0.109861,
    0.001318, 0.091629, 2,        0.2,      0.5,      0.01,     0.1,      1,
    0.5,      1,        0.5,      0.102062, 0.040547, 1,        0.63,     0.54,
    0.85,     0.8,      0.24,     0.6,      0.01,     0.03,     0.02,     0.04,
    0.07,     0.75,     0.75,     0.9,      0.2,      0.0};

const std::vector<double> kAsm2d = {
    0.176776, 0.069314, 0.034105, 0.040047, 0.02465,  0.104982, 0.011785, 0.06934,  0.005892,
    0.06934,  0.003608, 0.109861, 0.005892, 0.069314, 0.005892, 0.069314, 0.102062, 0.040546,
    0.007216, -0.10986, 0.088388, 0.069314, 0.102062, 0.040546, 0.051031, 0.040546, 0.041666,
    0.0,      0.025,    0.0,      0.2,      0.2,      0.2,      0.5,      0.5,      0.5,
    0.5,      0.05,     0.05,     1.0,      4.0,      20.0,     4.0,      4.0,      0.01,
    0.2,      0.01,     0.01,     0.01,     0.34,     0.02,     0.01,     0.6,      0.1,
    0.8,      0.6,      0.63,     0.63,     0.24,     0.1,      0.1,      0.1,      0.0,
    0.2,      0.4,      0.07,     0.02,     0.01,     0.03,     0.03,     0.04,     0.0,
    0.01,     0.01,     0.01,     0.75,     0.75,     0.9,      3.45,     4.87};
// The same for ASM2: without the nitrate switch (37) and reduction factor (56) of PAO.
std::vector<double> asm2_kinetics() {
  // Dropping two slots leaves 78 of the 80 values. Slots 1 to 36 keep their places, so the metal
  // rates at 27 and 29 have the same index in both sets, while slot 38 moves to 37 and slot 57 to
  // 55.
  std::vector<double> K;
  for (size_t k = 1; k <= kAsm2d.size(); ++k)
    if (k != 37 && k != 56) K.push_back(kAsm2d[k - 1]);
  return K;
}

// Elements count from 1 and those not listed stay 0. The scale acts on the listed values alone: at
// scale 2 an element given as 120 becomes 240, while the flow and the fixed 15 and 7 stay as they
// are.
std::array<double, 93> record(double flow, std::initializer_list<std::pair<int, double>> values,
                              double scale = 1.0) {
  std::array<double, 93> r{};
  r[0] = flow;
  r[1] = 15.0;
  r[2] = 7.0;
  for (const auto& [element, value] : values) r[element - 1] = scale * value;
  return r;
}

}  // namespace

// The count must equal the number of start values the constructor writes per stage, because
// Works::state steps from stage to stage by it. The default serves 2730 and would also take any
// number not named here.
int components(int model) {
  switch (model) {
  case 2703: return 11;
  case 2710: return 13;
  case 2720:
  case 2721:
  case 2722: return 22;
  case 2723:
  case 2724: return 17;
  default: return 14;
  }
}

std::array<double, 93> feed_record(const ShaftOptions& o) {
  return record(o.feedFlow,
                {{4, 10},  {5, 80}, {6, 30},   {7, 120},  {8, 40},   {9, 90},   {10, 30},
                 {11, 30}, {12, 1}, {13, 4},   {14, 8},   {15, 6},   {16, 0.5}, {27, 5},
                 {28, 3},  {29, 5}, {30, 400}, {42, 0.5}, {43, 0.5}, {44, 1}},
                o.feedScale);
}

std::array<double, 93> return_record(const ShaftOptions& o) {
  return record(o.returnFlow, {{5, 5},
                               {6, 30},
                               {7, 4000},
                               {8, 1500},
                               {9, 4000},
                               {10, 1200},
                               {11, 2},
                               {12, 10},
                               {13, 1},
                               {14, 250},
                               {15, 5},
                               {16, 1},
                               {21, 100},
                               {22, 50},
                               {23, 1500},
                               {24, 700},
                               {29, 4},
                               {30, 400},
                               // The organic P of its biomass and substrate at the ASM2
                               // family's contents.
                               {44, 60}});
}

Works::Works(const std::vector<ShaftOptions>& options, bool degasser) {
  for (const ShaftOptions& o : options) {
    Shaft s;
    // A stream takes 93 values and numbers start at 1, so with four streams present (372 values)
    // the next shaft gets 5 to 8.
    const int32_t first = static_cast<int32_t>(ec.streams.size() / 93) + 1;
    ec.add_streams(4);
    s.feed = first;
    s.ret = first + 1;
    s.effluent = first + 2;
    s.waste = first + 3;
    const bool five = o.degasserDepth >= 1e-6;
    const int c2 = o.c2, c3 = o.c3, c4 = 4;
    // The defaults give 2 + 3 + 4 + 2 + 2 = 13 stages, and 9 without a degasser depth. With
    // sizeForAllCounts the slices are still laid out for 13 then, though P carries the same depth
    // of 0.
    s.N = c2 + c3 + c4 + (five || o.sizeForAllCounts ? o.c1 + o.c5 : 0);
    s.C = components(o.model);
    const double A = M_PI / 4.0, Adeg = M_PI;
    std::vector<double> P = {50.0, double(o.c1), double(o.c5), double(c2), double(c3), double(c4)};
    P.insert(P.end(), {Adeg, Adeg, A, A, A, 100.0, o.degasserDepth, 2.0, 2.0, 1.0, 1.0, 1.0});
    // The exact matches must come before the open test: 2730 and 2724 are also above 2710 and
    // would otherwise get the ASM2 set. 2703 falls through to the last one.
    const std::vector<double> K = o.model == 2710   ? kAsm1
                                  : o.model == 2730 ? kAsm3
                                  : o.model == 2724 ? kAsm2d
                                  : o.model > 2710  ? asm2_kinetics()
                                                    : kOwn;
    // Eighteen values precede the kinetics, so kinetic slot k is P[18 + k - 1]. The edits below
    // depend on that offset and must follow this insertion.
    P.insert(P.end(), K.begin(), K.end());
    // The precipitation and redissolution rates (pairs 14 and 15).
    if (!o.precipitation) P[18 + 27 - 1] = P[18 + 29 - 1] = 0.0;
    // The own model's shafts use no nitrate (fNB 0) unless a test asks for the nitrate
    // path: the figures of the tests written before it shared growth between the
    // acceptors hold on the oxygen path alone.
    if (o.model == 2703 && o.nitratePathOff) P[18 + 29 - 1] = 0.0;
    // 6 and 3 mol/s of nitrogen in the two supplies.
    const double air = 1.0 / (1.0 - 0.21) * 22.414 * 3.6;
    // One mol/s of nitrogen is 22.414 * 3.6 = 80.69 m3/h, or 102.14 m3/h of air at 79 % nitrogen.
    // The first supply is thus about 613 m3/h and the default riser air about 306. Changing
    // o2Fraction leaves these volume flows as they are.
    std::vector<double> U = {40.0,         80.0,        3.0,        6.0 * air,     o.riserAir * air,
                             o.o2Fraction, 1.0,         1.0,        o.wastageFlow, o.runTime,
                             o.interval,   o.metalDose, o.metalFlow};
    // One value for the whole shaft comes before the stages, which is the extra 1 in the index of
    // Works::state. With 13 components, component 1 of stage 2 is Y[14].
    std::vector<double> Y = {15.0};
    for (int i = 1; i <= s.N; ++i) {
      if (o.model == 2710) Y.insert(Y.end(), {30, 10, 500, 100, 1500, 100, 2, 5, 10, 1, 5, 5, 300});
      else if (o.model == 2730)
        Y.insert(Y.end(), {2, 30, 10, 5, 15, 5, 5, 500, 100, 1500, 50, 100, 3000, 5});
      else if (o.model > 2710) {
        const std::vector<double> b = {2,  10, 5,   10,   5,  5,  30, 500, 100, 1500, 200,
                                       50, 20, 100, 3000, 10, 10, 5,  1,   1,   10,   10};
        // The 17-component models take the first 17 of these 22 values, so the order of the list
        // matters.
        Y.insert(Y.end(), b.begin(), b.begin() + s.C);
      } else Y.insert(Y.end(), {20, 10, 5, 2, 5, 60, 30, 900, 400, 2500, 300});
      // These zeros follow each stage's own components, so a stage then takes C + extraPerStage
      // places while s.C counts the components alone.
      Y.insert(Y.end(), o.extraPerStage, 0.0);
    }
    std::vector<double> X(8 * s.N + 8 + 200, 0.0);
    s.unit = ec.add_unit(o.model, {s.feed, s.ret}, {s.effluent, s.waste}, P, U, Y, X);
    // A unit's record has 11 entries. The four starts copied from it count from 1, hence the - 1
    // in the accessors.
    const int32_t* pr = &ec.processes[11 * (s.unit - 1)];
    s.par = pr[6];
    s.op = pr[7];
    s.st = pr[8];
    s.out = pr[9];
    // Taken before the feeds are added, since it marks where their records begin. Each feed has
    // two records of 93 values: the sewage fills offsets 0 and 93, the return sludge 186 and 279.
    // Equal pairs keep the make-up constant over the feed's interval.
    const size_t at = ec.influent.size();
    ec.add_feed(s.feed, 1, o.feedFlow, o.feedFlow);
    ec.add_feed(s.ret, 1, o.returnFlow, o.returnFlow);
    const auto f = feed_record(o), r = return_record(o);
    for (int k = 0; k < 93; ++k) {
      ec.influent[at + k] = ec.influent[at + 93 + k] = f[k];
      ec.influent[at + 186 + k] = ec.influent[at + 279 + k] = r[k];
    }
    shafts.push_back(s);
  }
  if (degasser) {
    ec.add_streams(1);
    // The stream just added is the last, so the stream count is its number. This branch needs at
    // least one shaft in the options.
    degassed = static_cast<int32_t>(ec.streams.size() / 93);
    ec.add_unit(2751, {shafts[0].effluent}, {degassed}, {}, {760.0}, {}, {});
  }
  ec.method() = 21;  // RADAU5: the circulation through small stages is stiff
  ec.rc(1) = 1e-6;
  ec.rc(2) = 1e-6;
  ec.rc(7) = 1.42;
  ec.rc(8) = 1.48;
  ec.rc(10) = 1e-9;
}

// The lone shaft owns streams 1 to 4, so the tank's outlets are 5 and 6 and the shaft's inlet 2
// changes from stream 2 to 6. The return flow and make-up in the options then no longer feed the
// shaft.
ReturnWorks shaft_with_humus_return(const ShaftOptions& o) {
  ReturnWorks r{Works({o})};
  EngineCase& ec = r.w.ec;
  Shaft& s = r.w.shafts[0];
  const int32_t first = static_cast<int32_t>(ec.streams.size() / 93) + 1;
  ec.add_streams(2);
  r.settled = first;
  r.returned = first + 1;
  // 1 % solids in the sludge, 100 m2, 1 m/h at which 95 % of the solids escape.
  r.tank = ec.add_unit(401, {s.effluent}, {r.settled, r.returned}, {1.0, 100.0, 1.0}, {}, {}, {});
  // The shaft's inlet 2 is the tank's sludge; the fed return (the second feed) goes.
  ec.processes[11 * (s.unit - 1) + 1] = r.returned;
  // What remains is the sewage feed: its three entries and its two records of 93 values. This
  // works only because the constructor adds that feed first.
  ec.feeds.resize(3);
  ec.influent.resize(186);
  s.ret = r.returned;
  // The order is set again once the tank and the new link are both in place.
  ec.default_order();
  return r;
}

// Status 2 or -2 counts as success, and anything else stops the run at once. With the default
// step, a run from 0 to 60 h makes calls ending at 24, 48 and 60. A works already at tEnd returns
// true without a call.
bool Works::run_to(double tEnd, double call) {
  // Nothing here advances tStart, so the loop relies on ec.call() to do it. The 1e-9 h slack keeps
  // a rounding remainder from causing one more, almost empty call.
  while (ec.tStart < tEnd - 1e-9) {
    ec.tEnd = std::min(ec.tStart + call, tEnd);
    ec.call();
    if (ec.status() != 2 && ec.status() != -2) return false;
  }
  return true;
}

// Gives 3 + 7 + 4 = 14 stages, as the degasser counts drop out at depth 0. The areas and air flows
// are not options, so widen must follow on the built works.
ShaftOptions wide_shaft(int model) {
  ShaftOptions o;
  o.model = model;
  o.degasserDepth = 0.0;
  o.c2 = 3;
  o.c3 = 7;
  return o;
}

// Needs a first shaft with both its feeds: the loop below writes to four records, while a works
// from shaft_with_humus_return has only two left.
void widen(Works& w) {
  double* P = &w.ec.parameters[w.shafts[0].par - 1];
  P[9 - 1] = 4.0;
  P[10 - 1] = 12.0;
  P[11 - 1] = 8.0;
  P[16 - 1] = 2.25;
  P[17 - 1] = 3.9;
  P[18 - 1] = 3.2;
  w.operation(0, 1) = 20.0;
  w.operation(0, 2) = 60.0;
  w.operation(0, 4) = 600.0;
  w.operation(0, 5) = 900.0;
  for (int record = 0; record < 4; ++record)
    w.ec.influent[93 * record + VELDA_SR_TEMPERATURE - 1] = 20.0;
}

}  // namespace shaft_works
