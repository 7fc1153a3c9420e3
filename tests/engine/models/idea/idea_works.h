#pragma once
// An intermittent-decant tank in a works run through K5404: its feed, and a mixer that
// joins its three outlets into a balancing tank that pumps nothing, so that the collector
// holds everything the tank has let out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "idea_unit.h"
#include "models/idea/idea_geometry.h"

namespace idea_test {

namespace geo = velda::engine::idea;

enum : int {
  kFlow = 1,
  kTemp,
  kPH,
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
enum Stream : int32_t { kInfluent = 1, kDecant, kWaste, kDrawOff, kMixed, kCollected };
constexpr double kBv = 1.42, kBb = 1.48;

// The blocks that hold liquid at the volume V, each with its volume: the mixed stages,
// and the wet layers of the others.
inline std::vector<std::pair<int, double>> wet_blocks(const IdeaUnit& u, double V) {
  const double H = geo::IDEADEPTH(u.L, u.W, u.shape, u.slope, V);
  const int NV = u.NV;
  double x = NV * H / u.TWL;
  if (x == std::trunc(x)) x -= 1.0;
  const int s = std::max(1, NV - static_cast<int>(x));
  std::vector<std::pair<int, double>> wet;
  for (int i = 1; i <= u.NZ; ++i) {
    const double F = u.P[22 + u.nKin + i - 1];
    const double Vi = geo::VOLUME2(u.L, u.W, u.shape, u.slope, H, i, u.NZ, F);
    if (i <= u.NM) {
      wet.push_back({i, Vi});
      continue;
    }
    const double Li = u.L * F, e = geo::STAGESIDES(u.shape, i, u.NZ);
    wet.push_back({u.block(i, s), Vi - geo::VOLUMEI(Li, u.W, e, u.slope, u.TWL, s + 1, NV)});
    for (int j = s + 1; j <= NV; ++j)
      wet.push_back({u.block(i, j), geo::STAGEVOLUME(Li, u.W, e, u.slope, u.TWL, j, NV)});
  }
  return wet;
}

// The tank between its feed and three outlets, which a mixer joins into a balancing tank
// that pumps nothing: the collector holds everything the tank has let out.
struct IdeaWorks {
  EngineCase ec;
  IdeaUnit u;
  int collectorStart = 0;
  explicit IdeaWorks(IdeaUnit unit, double inflow = 100.0) : u(std::move(unit)) {
    ec.add_streams(6);
    ec.add_feed(kInfluent, 1, inflow, inflow);
    ec.add_unit(u.code, {kInfluent}, {kDecant, kWaste, kDrawOff}, u.P, u.U, u.Y, u.X);
    ec.add_unit(10401, {kDecant, kWaste, kDrawOff}, {kMixed}, {}, {}, {}, {});
    collectorStart = static_cast<int>(ec.states.size());
    std::vector<double> collector(3 + 23, 0.0);
    collector[0] = 2000.0, collector[1] = 14.0;
    ec.add_unit(21, {kMixed}, {kCollected}, {1.0, 1e9, 0.0}, {0.0}, collector, {0.0});
    ec.default_order();
    ec.method() = 34;
    ec.rc(1) = 1e-8;
    ec.rc(2) = 1e-8;
    ec.rc(7) = kBv;
    ec.rc(8) = kBb;
    feed(kTemp, 14.0);
    feed(kPH, 7.0);
  }
  void feed(int e, double v) { ec.influent[e - 1] = ec.influent[93 + e - 1] = v; }
  void inflow(double q) { feed(kFlow, q); }
  double y(int b, int c) const { return ec.states[2 + u.stride * (b - 1) + c - 1]; }
  double out(int k) const { return ec.outputs[k - 1]; }
  double collected(int element) const { return ec.states[collectorStart + element - 1]; }
  double collectedWater() const { return ec.states[collectorStart]; }
  // Mass of component c in the tank: the mixed stages, and the wet layers of the others.
  double inventory(int c) const {
    double M = 0.0;
    for (auto [b, Vb] : wet_blocks(u, ec.states[0])) M += Vb * y(b, c);
    return M;
  }
  bool call_to(double& t, double end) {
    ec.tStart = t;
    ec.tEnd = end;
    ec.call();
    if (std::abs(ec.status()) != 2) {
      ADD_FAILURE() << "status " << ec.status() << " at " << end;
      return false;
    }
    ec.status() = 2;
    t = end;
    return true;
  }
};

}  // namespace idea_test
