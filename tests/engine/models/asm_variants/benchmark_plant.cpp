#include "benchmark_plant.h"

#include <algorithm>

namespace benchmark_plant {
namespace {

// The benchmark's ASM1 parameters at 15 degrees Celsius, rates per hour; no
// temperature dependence.
std::vector<double> kinetics() {
  const double d = 1.0 / 24.0;
  return {4.0 * d, 0,       0.5 * d, 0,    0.3 * d, 0,    0.05 * d, 0,   0.05 * d,
          0,       3.0 * d, 0,       10.0, 0.2,     0.5,  1.0,      0.4, 0.1,
          0,       kYH,     kYA,     0.8,  0.8,     kIXB, kIXP,     0.08};
}

enum Element {
  kSolBOD = 5,
  kSolInertCOD,
  kPartBOD,
  kPartInertCOD,
  kVolS,
  kNonVolS,
  kSolNH3,
  kSolNO3,
  kSolOrgN,
  kPartOrgN,
  kSolPO4,
  kSolO2,
  kVAuto = 21,
  kVHet = 23
};

}  // namespace

std::array<double, 93> influent_record(double flow) {
  std::array<double, 93> r{};
  auto v = [&r](int element) -> double& { return r[element - 1]; };
  v(1) = flow;
  v(2) = 15.0;
  v(3) = 7.0;
  const double SI = 30, SS = 69.5, XI = 51.2, XS = 202.32, XBH = 28.17;
  v(kSolInertCOD) = SI;
  v(kSolBOD) = SS;
  v(kPartInertCOD) = XI;
  v(kPartBOD) = XS + XBH;
  v(kVHet) = XBH / kCodPerSolids;
  v(kVolS) = (XI + XS + XBH) / kCodPerSolids;
  v(kSolNH3) = 31.56;
  v(kSolOrgN) = 6.95;
  v(kPartOrgN) = 10.59 + kIXB * XBH;  // X_ND and the biomass nitrogen
  // The nitrogen of the inert particulates, i_XP of their COD, as a run's influent gives it
  // where its profile leaves it out: the tank keeps what a feed gives.
  v(VELDA_SR_XNDON) = kIXP * XI;
  return r;
}

Plant::Plant(bool tankWasteOutlet) {
  EngineCase& w = ec;
  w.add_streams(6);
  const int N = kStages;
  double V = 0;
  for (double v : kStageVolumes) V += v;

  std::vector<double> P1 = {double(N), V, 0.0, double(N), 0.0, 1.0, 8.0};
  for (double v : kStageVolumes) P1.push_back(v / V);  // FV
  P1.insert(P1.end(), {1, 0, 0, 0, 0});                // FF
  P1.insert(P1.end(), {1, 0, 0, 0, 0});                // FR
  P1.insert(P1.end(), {1, 2, 3, 4, 5});                // TANK
  P1.insert(P1.end(), {5, 1});                         // FROM, TO
  const auto k = kinetics();
  P1.insert(P1.end(), k.begin(), k.end());
  std::vector<double> P2(6, 0.0);
  P2.insert(P2.end(), {1, 1, 1, 1, 1});      // METH: fixed coefficient
  P2.insert(P2.end(), {0, 0, 10, 10, 3.5});  // K
  P2.insert(P2.end(), 5, 0.0);               // TAU_I
  P2.insert(P2.end(), 5, 20.0);              // KLa upper limits
  P2.insert(P2.end(), 15 + 5, 0.0);          // lower limits, SP1, SP2, SP3
  P2.push_back(3.0 * kInflow);               // QR
  // A crude start: the same liquor in every stage.
  std::vector<double> Y = {15.0};
  for (int i = 1; i <= N; ++i) {
    const std::vector<double> s = {30, 5, 1500, 100, 2000, 100, 1.0, 5, 5, 1, 5, 0, 0, 0};
    Y.insert(Y.end(), s.begin(), s.end());
  }
  Y.push_back(0.0);
  w.add_unit(511, {kInfluent, kReturn}, {kMixedLiquor, tankWasteOutlet ? kTankWaste : 0}, P1, P2, Y,
             std::vector<double>(6 * N, 0.0));

  const std::vector<double> P = {
      1500.0,     6000.0,  double(kLayers), 5.0, 474.0 / 24, 0.000576, 0.00286,
      250.0 / 24, 0.00228, 3000.0,          1.0, 0.0,        0.0,      0.0,
      0.0};
  const std::vector<double> U = {-kInflow, kWasteFlow, 24.0, 24.0, 0.0, 0.0};
  w.add_unit(712, {kMixedLiquor}, {kEffluent, kReturn, kWaste}, P, U,
             std::vector<double>(kLayerValues * kLayers + 1, 0.0), {});

  tankStates = w.processes[8];
  tankOutputs = w.processes[9];
  settlerStates = w.processes[11 + 8];

  w.add_feed(kInfluent, 1, kInflow, kInflow);
  const auto record = influent_record();
  set_influent(record, record);
  w.integerControl[4] = 1;  // recycle passes until the flows agree
  w.integerControl[5] = 10;
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-6;
  w.rc(7) = kCodPerSolids;
  w.rc(8) = kCodPerSolids;
  w.rc(10) = 1e-9;

  // The settler starts from the tank's liquor: the streams of a call of no length, the
  // layers thickened towards the bottom.
  w.tEnd = w.tStart;
  w.call();
  const double solids[kLayers] = {10, 15, 25, 50, 300, 1500, 3000, 4500, 6000, 7000};
  const double ml = stream(kMixedLiquor, kVolS) + stream(kMixedLiquor, kNonVolS);
  const bool particulate[24] = {0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0,
                                0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (int i = 1; i <= kLayers; ++i) {
    double* L = w.states.data() + settlerStates - 1 + kLayerValues * (i - 1);
    for (int j = 1; j <= 23; ++j) {
      const double value = stream(kMixedLiquor, j + 3);
      L[j - 1] = particulate[j - 1] && ml > 0 ? value * solids[i - 1] / ml : value;
    }
    L[23] = 0.0;
    L[24] = 15.0;
  }
  w.status() = -1;
}

void Plant::set_influent(const std::array<double, 93>& atStart,
                         const std::array<double, 93>& atEnd) {
  std::copy(atStart.begin(), atStart.end(), ec.influent.begin());
  std::copy(atEnd.begin(), atEnd.end(), ec.influent.begin() + 93);
}

bool Plant::run_to(double tEnd, double interval) {
  while (ec.tStart < tEnd - 1e-9) {
    ec.tEnd = std::min(ec.tStart + interval, tEnd);
    ec.call();
    if (ec.status() != 2 && ec.status() != -2) return false;
  }
  return true;
}

double cod_flow(const Plant& p, int32_t s) {
  const double Q = p.stream(s, 1);
  return Q * (p.stream(s, kSolInertCOD) + p.stream(s, kSolBOD) + p.stream(s, kPartInertCOD) +
              p.stream(s, kPartBOD));
}

double nitrogen_flow(const Plant& p, int32_t s) {
  const double Q = p.stream(s, 1);
  return Q * (p.stream(s, kSolNH3) + p.stream(s, kSolNO3) + p.stream(s, kSolOrgN) +
              p.stream(s, kPartOrgN) + kIXP * p.stream(s, kPartInertCOD));
}

}  // namespace benchmark_plant
