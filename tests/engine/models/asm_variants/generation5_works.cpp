/*
 * Lays out the parameter, operation and state arrays of a three-stage lane, registers them with
 * the engine case as one unit, and advances that case in time. The constructor adds the unit
 * before the two constant inflows and keeps the one-based positions at which the unit's arrays
 * start, which the accessors in the header rely on. Successive run_to calls continue one run,
 * because each starts from the case's own clock.
 */
#include "generation5_works.h"

#include <algorithm>

namespace generation5_works {
namespace {

// Element numbers are one-based. The listed values are written last, so they can replace the
// defaults of elements 2 and 3; unlisted elements stay 0.
std::array<double, 93> record(double flow, std::initializer_list<std::pair<int, double>> values) {
  std::array<double, 93> r{};
  r[0] = flow;
  r[1] = 15.0;
  r[2] = 7.0;
  for (const auto& [element, value] : values) r[element - 1] = value;
  return r;
}

}  // namespace

LaneWorks::LaneWorks(const Options& o) {
  ec.add_streams(4);
  const int N = kStages, m = 1;
  std::vector<double> P1 = {double(N), 3000.0, double(o.wastageMethod), 3, 3, 2, -1.0, double(m)};
  P1.insert(P1.end(), {0.3, 0.35, 0.35});  // FV
  P1.insert(P1.end(), {1, 0, 0});          // FF
  P1.insert(P1.end(), {1, 0, 0});          // FR
  P1.insert(P1.end(), {1, 2, 3});          // TANK
  P1.insert(P1.end(), {3, 1});             // FROM, TO
  P1.insert(P1.end(), {3.0, 0.0});         // phosphorus uptake, and the front end's 0
  // A KLAMAX of 0 leaves stage 1 unaerated even though its set point remains 2.
  const double first = o.anoxicFirstStage ? 0.0 : 40.0;
  std::vector<double> P2 = {3000.0, 10.0, 24.0, 24.0};
  P2.insert(P2.end(), {kSetPoint, kSetPoint, kSetPoint});  // SP
  P2.insert(P2.end(), {0, 0, 0});                          // KLAMIN
  P2.insert(P2.end(), {first, 40, 40});                    // KLAMAX
  P2.insert(P2.end(), {800.0});                            // RFLOW
  std::vector<double> Y;
  for (int i = 1; i <= N; ++i) Y.insert(Y.end(), {5, 2, 5, 2, 3, 100, 50, 1500, 700, 3000, 50, 0});
  // The wastage integral follows the 3 x 12 stage values, as state 37.
  Y.push_back(0.0);
  ec.add_unit(508, {kFeed, kReturn}, {kMixedLiquor, kWaste}, P1, P2, Y,
              std::vector<double>(3 * N, 0.0));
  par = ec.processes[6];
  op = ec.processes[7];
  st = ec.processes[8];
  out = ec.processes[9];

  // Settled sewage without biomass (the lane seeds it) and a return sludge of fixed make-up.
  ec.add_feed(kFeed, 1, 400.0, 400.0);
  ec.add_feed(kReturn, 1, 400.0, 400.0);
  const auto feed =
      record(400.0, {{5, 50}, {7, 60}, {9, 60}, {10, 20}, {11, 30}, {15, 6}, {19, 0.5}, {20, 0.5}});
  // Element 9 is the sum of elements 21 to 24: 200 + 100 + 3000 + 1400 = 4700.
  const auto returned = record(400.0, {{5, 5},
                                       {7, 6000},
                                       {9, 4700},
                                       {10, 1500},
                                       {11, 1},
                                       {12, 8},
                                       {15, 2},
                                       {16, 0.5},
                                       {19, 60},
                                       {20, 40},
                                       {21, 200},
                                       {22, 100},
                                       {23, 3000},
                                       {24, 1400}});
  // Both records of a stream are equal, which keeps its inflow constant.
  for (int k = 0; k < 93; ++k) {
    ec.influent[k] = ec.influent[93 + k] = feed[k];
    ec.influent[186 + k] = ec.influent[279 + k] = returned[k];
  }
  ec.integerControl[4] = 1;
  ec.integerControl[5] = 6;
  ec.rc(1) = 1e-4;
  ec.rc(2) = 1e-4;
  ec.rc(7) = 1.42;
  ec.rc(8) = 1.48;
  ec.rc(9) = 15.0;  // the ambient temperature of the lane
  ec.rc(10) = 1e-9;
}

bool LaneWorks::run_to(double tEnd) {
  while (ec.tStart < tEnd - 1e-9) {
    // The last call is cut short: from 0 to 60 the steps are 24, 24 and 12.
    ec.tEnd = std::min(ec.tStart + 24.0, tEnd);
    ec.call();
    if (ec.status() != 2 && ec.status() != -2) return false;
  }
  return true;
}

}  // namespace generation5_works
