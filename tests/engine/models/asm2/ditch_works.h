#pragma once
// An oxidation ditch on each IWA model in the engine's arrays: fed with settled sewage
// (stream 1) and return sludge (2), its three stages aerated under proportional-integral
// oxygen control, giving its outflow (3) and the sludge wasted at a fixed flow (4).

#include <array>
#include <cmath>
#include <vector>

#include "engine_fixture.h"

namespace ditch_works {

enum Stream : int32_t { kFeed = 1, kReturn, kOutflow, kWaste };
constexpr int kStages = 3;
constexpr double kVolume = 4000.0, kCirculation = 2000.0, kSetPoint = 2.0;

inline const std::vector<double> kAsm1 = {
    0.25, 0.069, 0.032, 0.098, 0.026, 0.069, 0.002, 0.069, 0.0033, 0.069, 0.125, 0.11, 20.0,
    0.2,  0.5,   1.0,   0.4,   0.03,  0.11,  0.67,  0.24,  0.8,    0.4,   0.086, 0.06, 0.08};
inline const std::vector<double> kAsm3 = {
    0.058925, 0.069315, 0.02465,  0.104982, 0.147314, 0.069315, 0.005893, 0.069315,
    0.002946, 0.069315, 0.005893, 0.069315, 0.002946, 0.069315, 0.003608, 0.109861,
    0.001318, 0.091629, 2,        0.2,      0.5,      0.01,     0.1,      1,
    0.5,      1,        0.5,      0.102062, 0.040547, 1,        0.63,     0.54,
    0.85,     0.8,      0.24,     0.6,      0.01,     0.03,     0.02,     0.04,
    0.07,     0.75,     0.75,     0.9,      0.2,      0.0};
inline const std::vector<double> kAsm2d = {
    0.176776, 0.069314, 0.034105, 0.040047, 0.02465,  0.104982, 0.011785, 0.06934,  0.005892,
    0.06934,  0.003608, 0.109861, 0.005892, 0.069314, 0.005892, 0.069314, 0.102062, 0.040546,
    0.007216, -0.10986, 0.088388, 0.069314, 0.102062, 0.040546, 0.051031, 0.040546, 0.041666,
    0.0,      0.025,    0.0,      0.2,      0.2,      0.2,      0.5,      0.5,      0.5,
    0.5,      0.05,     0.05,     1.0,      4.0,      20.0,     4.0,      4.0,      0.01,
    0.2,      0.01,     0.01,     0.01,     0.34,     0.02,     0.01,     0.6,      0.1,
    0.8,      0.6,      0.63,     0.63,     0.24,     0.1,      0.1,      0.1,      0.0,
    0.2,      0.4,      0.07,     0.02,     0.01,     0.03,     0.03,     0.04,     0.0,
    0.01,     0.01,     0.01,     0.75,     0.75,     0.9,      3.45,     4.87};

// ASM2's 78 values are ASM2d's without the nitrate switch and the reduction factor of
// PAO (values 37 and 56).
inline std::vector<double> asm2_block() {
  std::vector<double> K;
  for (int k = 1; k <= 80; ++k)
    if (k != 37 && k != 56) K.push_back(kAsm2d[k - 1]);
  return K;
}

struct DitchModel {
  int32_t code;
  std::vector<double> kinetics;
  std::vector<double> stage;  // components, then the aeration integral
  int leadingOperations;
  int oxygen;  // position of S_O in a stage block
};

inline std::vector<DitchModel> ditch_models() {
  const std::vector<double> asm2 = {2,  2,  1,    2, 6, 3, 30, 1200, 60, 1500, 200, 40,
                                    10, 90, 2800, 0, 0, 5, 1,  0.3,  4,  2,    0};
  std::vector<double> shortSet(asm2.begin(), asm2.begin() + 17);
  shortSet.push_back(0);
  return {
      {610, kAsm1, {30, 4, 1200, 60, 1600, 90, 2, 6, 2, 0.8, 4, 6, 350, 0}, 6, 7},
      {620, asm2_block(), asm2, 9, 1},
      {621, asm2_block(), asm2, 9, 1},
      {622, asm2_block(), asm2, 9, 1},
      {623, asm2_block(), shortSet, 9, 1},
      {624, kAsm2d, shortSet, 9, 1},
      {630, kAsm3, {2, 30, 3, 2, 14, 6, 3, 1200, 60, 1400, 40, 90, 2500, 6, 0}, 6, 1},
  };
}

inline std::array<double, 93> feed_record(double Q, bool sludge) {
  std::array<double, 93> r{};
  auto v = [&r](int e) -> double& { return r[e - 1]; };
  const double f = sludge ? 1.0 : 0.0;
  v(1) = Q;
  v(2) = 15.0;
  v(3) = 7.0;
  v(5) = sludge ? 3.0 : 100.0;     // SolBOD
  v(6) = 30.0;                     // SolInertCOD
  v(7) = sludge ? 5600.0 : 200.0;  // PartBOD, the biomass within it
  v(8) = sludge ? 3000.0 : 50.0;   // PartInertCOD
  v(9) = sludge ? 5000.0 : 176.0;  // VolS
  v(10) = sludge ? 1200.0 : 40.0;  // NonVolS
  v(11) = sludge ? 2.0 : 30.0;     // SolNH3
  v(12) = sludge ? 6.0 : 0.0;      // SolNO3
  v(13) = 3.0;
  // The sludge's organic N and P those of its biomass and substrate at the family's
  // contents (0.07 and 0.02 g a g of biomass COD, 0.04 and 0.01 of the substrate's).
  v(14) = sludge ? 350.0 : 8.0;
  v(15) = 6.0;
  v(44) = sludge ? 95.0 : 0.0;  // XPO4
  v(19) = 80.0 * f;             // PolyPInVPRem
  v(17) = 20.0 * f;             // PHBInVPRem
  v(21) = 180.0 * f;            // VAuto
  v(23) = 2700.0 * f;           // VHet
  v(25) = 350.0 * f;            // VPRem
  v(29) = 7.0;                  // Alkalinity
  return r;
}

struct Ditch {
  EngineCase ec;
  int32_t par = 0, op = 0, states = 0, outputs = 0;
  int stride = 0, oxygen = 0;

  explicit Ditch(const DitchModel& m) : stride(static_cast<int>(m.stage.size())), oxygen(m.oxygen) {
    ec.add_streams(4);
    const int N = kStages;
    std::vector<double> P1 = {double(N), kVolume, 1.0, 3.0, 3.0, kCirculation, -1.0};
    P1.insert(P1.end(), {0.3, 0.35, 0.35});  // FV
    P1.insert(P1.end(), {1, 0, 0});          // FF
    P1.insert(P1.end(), {1, 0, 0});          // FR
    P1.insert(P1.end(), {1, 2, 3});          // TANK
    P1.insert(P1.end(), m.kinetics.begin(), m.kinetics.end());
    // Wastage at 5 m3/h all the time; every stage under proportional-integral control.
    std::vector<double> P2 = {0, 0, 0, 5.0, 24.0, 24.0};
    if (m.leadingOperations == 9) P2.insert(P2.end(), {0, 0, 0});
    P2.insert(P2.end(), {4, 4, 4});                          // METH
    P2.insert(P2.end(), {5, 5, 5});                          // K
    P2.insert(P2.end(), {0.25, 0.25, 0.25});                 // TAU_I
    P2.insert(P2.end(), {30, 30, 30});                       // KLAMAX
    P2.insert(P2.end(), {0, 0, 0});                          // KLAMIN
    P2.insert(P2.end(), {kSetPoint, kSetPoint, kSetPoint});  // SP1
    P2.insert(P2.end(), {0, 0, 0, 0, 0, 0});                 // SP2, SP3
    std::vector<double> Y = {15.0};
    for (int i = 0; i < N; ++i) Y.insert(Y.end(), m.stage.begin(), m.stage.end());
    Y.push_back(0.0);
    ec.add_unit(m.code, {kFeed, kReturn}, {kOutflow, kWaste}, P1, P2, Y,
                std::vector<double>(3 * N, 0.0));
    par = ec.processes[6];
    op = ec.processes[7];
    states = ec.processes[8];
    outputs = ec.processes[9];
    ec.add_feed(kFeed, 1, 400.0, 400.0);
    ec.add_feed(kReturn, 1, 400.0, 400.0);
    const auto feed = feed_record(400.0, false), sludge = feed_record(400.0, true);
    std::copy(feed.begin(), feed.end(), ec.influent.begin());
    std::copy(feed.begin(), feed.end(), ec.influent.begin() + 93);
    std::copy(sludge.begin(), sludge.end(), ec.influent.begin() + 186);
    std::copy(sludge.begin(), sludge.end(), ec.influent.begin() + 279);
    ec.integerControl[4] = 1;
    ec.integerControl[5] = 6;
    ec.rc(1) = 1e-4;
    ec.rc(2) = 1e-4;
    ec.rc(7) = 1.42;
    ec.rc(8) = 1.48;
    ec.rc(10) = 1e-9;
    ec.status() = -1;
  }
  double stage(int i, int c) const { return ec.states[states - 1 + 1 + stride * (i - 1) + c - 1]; }
  double kla(int i) const { return ec.outputs[outputs - 1 + i - 1]; }
  double& parameter(int k) { return ec.parameters[par - 1 + k - 1]; }
};

}  // namespace ditch_works
