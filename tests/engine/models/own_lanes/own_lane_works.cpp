#include "own_lane_works.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace own_lane_works {
namespace {

std::array<double, 93> record(double flow, std::initializer_list<std::pair<int, double>> values) {
  std::array<double, 93> r{};
  r[0] = flow;
  r[1] = 15.0;
  r[2] = 7.0;
  for (const auto& [element, value] : values) r[element - 1] = value;
  return r;
}

constexpr double kThirdDefaults[30] = {0.3,   0.069, 0.015, 0.0729, 15,  20,   0.1, 1,   0.5,    10,
                                       1.1,   0.05,  0.66,  1,      0.1, 0,    0.1, 0,   0.005,  0,
                                       0.005, 0,     4e-6,  0.125,  0,   0.03, 0.1, 0.5, 0.3663, 0};

// A plausible set for the fourth generation (it has no defaults): saturation computed,
// half-rate constants, reference temperature 15, the fifteen rates without temperature
// dependence, then the half-rates, yields and contents.
constexpr double kFourthKinetics[78] = {
    0,     0.5,  0.5,   0.2,  0.5,   0.2,  15,                                     // 1-7
    0.25,  0,    0.02,  0,    0.05,  0,    0.005, 0,    0.005, 0,    0.005, 0,     // 8-19
    0.005, 0,    0.005, 0,    0.005, 0,    0.1,   0,    0.02,  0,    0.02,  0,     // 20-31
    0.05,  0,    0.01,  0,                                                         // 32-35
    20,    0.2,  0.8,   0.5,  0.1,   10,   1,     0.5,  0.5,   0.1,  0.1,   0.6,   // 36-47
    0.5,   0.2,  0.1,   0.1,  4,     0.6,  0.1,   0.08, 0.08,  2.86, 0.08,  2.86,  // 48-59
    0.02,  0.02, 0.3,   0.3,  0.6,   0.02, 0.02,  0.2,  0.02,  0.2,  0.02,  0.2,   // 60-71
    0.01,  0.5,  0.06,  0.06, 0.06,  0.02, 0};                                     // 72-78

void append(std::vector<double>& v, std::initializer_list<double> values) {
  v.insert(v.end(), values);
}
void repeat(std::vector<double>& v, double value, int n) { v.insert(v.end(), n, value); }

// The generation of a lane's model: its model number is the code's last two digits.
int generation_of(int32_t code) {
  switch (code % 100) {
  case 1:
  case 6: return 1;
  case 2:
  case 7: return 2;
  case 3:
  case 9:
  case 60:
  case 61: return 3;
  case 4: return 4;
  default: return 5;
  }
}

}  // namespace

LaneWorks::LaneWorks(int32_t modelCode, int method) : code(modelCode) {
  const int generation = generation_of(code);
  const bool ditch = code / 100 == 6, two = twoFeed(), variantB = code == 561;
  const int N = kStages, R = ditch ? 0 : 1;
  lead = generation == 3 ? 1 : 0;
  NS = generation == 1 ? 11 : generation == 4 ? 22 : variantB ? 14 : 12;
  ec.add_streams(two ? 5 : 4);

  std::vector<double> P1 = {double(N), 3000.0, double(method), 3, 3};
  const double recycles = ditch ? 800.0 : double(R);
  if (generation == 3) append(P1, {0.0, -1.0, recycles, 0.01, 24.0});
  else if (generation == 4) append(P1, {recycles});
  else append(P1, {2, -1.0, recycles});
  FV = static_cast<int>(P1.size()) + 1;
  append(P1, {0.3, 0.35, 0.35});   // FV
  append(P1, {1, 0, 0});           // FF (feed 1)
  if (two) append(P1, {0, 1, 0});  // FF2: feed 2 into stage 2
  append(P1, {1, 0, 0});           // FR
  TANK = static_cast<int>(P1.size()) + 1;
  if (generation == 4) repeat(P1, 0.0, 4 * N);  // four lists nothing reads
  else append(P1, {1, 2, 3});
  FROM = static_cast<int>(P1.size()) + 1;
  if (!ditch) append(P1, {3, 1});
  if (generation == 3) {
    repeat(P1, 20.0, N);  // gains
    repeat(P1, 2.0, N);   // integral times
    repeat(P1, 4.0, N);   // proportional-integral control
    PAR = static_cast<int>(P1.size()) + 1;
    P1.insert(P1.end(), std::begin(kThirdDefaults), std::end(kThirdDefaults));
  } else if (generation == 4) {
    append(P1, {0.01, 24.0});
    PAR = static_cast<int>(P1.size()) + 1;
    P1.insert(P1.end(), std::begin(kFourthKinetics), std::end(kFourthKinetics));
  } else {
    append(P1, {generation == 2 ? 0.125 : 3.0, generation == 2 ? 0.03 : 0.0});
  }

  std::vector<double> P2 = {3000.0, 10.0, 24.0, 24.0};
  if (generation == 3) {
    repeat(P2, 2.0, N);   // set points
    repeat(P2, 40.0, N);  // KLAMAX
    repeat(P2, 0.0, 3 * N);
    repeat(P2, 0.0, N);  // DO3
    repeat(P2, 2.0, N);
  } else if (generation == 4) {
    repeat(P2, 0.0, 4 * N);
  } else {
    repeat(P2, 2.0, N);
    repeat(P2, 0.0, N);
    repeat(P2, 40.0, N);
  }
  if (!ditch) append(P2, {800.0});
  if (variantB) append(P2, {2, 0, 0, 0.1, 0.02, 0.01, 0.02, 2.0, 3.0, 0, 0});

  std::vector<double> Y;
  if (lead) Y.push_back(15.0);
  for (int i = 1; i <= N; ++i) {
    if (generation == 4) {
      repeat(Y, 50.0, 21);
      Y.push_back(0.0);
      continue;
    }
    append(Y, {5, 2, 5, 2, 3, 100, 50, 1500, 700, 3000});
    if (NS >= 12) Y.push_back(100);
    if (variantB) append(Y, {10, 10});
    Y.push_back(0.0);
  }
  Y.push_back(0.0);
  std::vector<int32_t> inlets = {kFeed, kReturn};
  if (two) inlets = {kFeed, kSecondFeed, kReturn};
  // Nothing sets the fourth generation's KLa: it runs on the values it is given.
  std::vector<double> X(3 * N, 0.0);
  if (generation == 4) std::fill(X.begin(), X.begin() + N, 30.0);
  ec.add_unit(code, inlets, {kMixedLiquor, kWaste}, P1, P2, Y, X);
  par = ec.processes[6];
  op = ec.processes[7];
  st = ec.processes[8];
  out = ec.processes[9];

  const auto feed =
      record(400.0, {{5, 50}, {7, 60}, {9, 60}, {10, 20}, {11, 30}, {15, 6}, {16, 0.5}});
  const auto returned =
      record(400.0, {{5, 5},    {7, 8000}, {9, 4700}, {10, 1500}, {11, 1},    {12, 8},  {15, 2},
                     {16, 0.5}, {21, 200}, {22, 100}, {23, 3000}, {24, 1400}, {27, 10}, {28, 10},
                     {17, 50},  {18, 20},  {19, 60},  {20, 40},   {25, 500},  {26, 200}});
  ec.add_feed(kFeed, 1, 400.0, 400.0);
  ec.add_feed(kReturn, 1, 400.0, 400.0);
  if (two) ec.add_feed(kSecondFeed, 1, 200.0, 200.0);
  for (int k = 0; k < 93; ++k) {
    ec.influent[k] = ec.influent[93 + k] = feed[k];
    ec.influent[186 + k] = ec.influent[279 + k] = returned[k];
    if (two) ec.influent[372 + k] = ec.influent[465 + k] = feed[k];
  }
  if (two) ec.influent[372] = ec.influent[465] = 200.0;
  ec.integerControl[4] = 1;
  ec.integerControl[5] = 6;
  ec.rc(1) = 1e-4;
  ec.rc(2) = 1e-4;
  ec.rc(7) = 1.42;
  ec.rc(8) = 1.48;
  ec.rc(9) = 15.0;
  ec.rc(10) = 1e-9;
}

bool LaneWorks::run_to(double tEnd) {
  while (ec.tStart < tEnd - 1e-9) {
    ec.tEnd = std::min(ec.tStart + 24.0, tEnd);
    ec.call();
    if (ec.status() != 2 && ec.status() != -2) return false;
  }
  return true;
}

}  // namespace own_lane_works
