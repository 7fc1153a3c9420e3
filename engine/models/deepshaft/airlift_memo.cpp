#include "models/deepshaft/airlift_memo.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace velda::engine::deepshaft {
namespace {

constexpr int kKey = 25;
// The memo: the key, then VL, power, power per volume, outcome, passes, then for every
// profile entry a written flag and its value.
constexpr int kResults = 5;

using Key = std::array<double, kKey>;

// The start velocity is no part of the question, nor is the power handed in: the settled
// answer depends on neither.
Key key_of(const AirliftSupply& s, const AirliftGeometry& g) {
  return {0.0,
          s.gasO2Ratio,
          s.bubbleDiameter,
          s.downcomerInertGas,
          s.riserInertGas,
          s.temperature,
          s.topPressure,
          s.wallRoughness,
          s.o2Diffusivity,
          static_cast<double>(s.intervals),
          g.shaftDepth,
          g.riserDepth,
          g.downcomerDepth,
          g.degasserDepth,
          g.degasserDiameter1,
          g.downcomerDiameter,
          g.degasserDiameter2,
          g.riserDiameter,
          g.baseDiameter,
          g.degasserCSA1,
          g.csaDowncomer,
          g.degasserCSA2,
          g.csaRiser,
          g.csaBase,
          0.0};
}

// Bit for bit, so that a value that is not a number never matches a different one.
bool same(const Key& k, const std::vector<double>& memo) {
  return memo.size() > kKey && std::memcmp(k.data(), memo.data(), sizeof(double) * kKey) == 0;
}

}  // namespace

AirliftResult remembered_airlift(std::vector<double>& memo, double& VL, const AirliftSupply& s,
                                 const AirliftGeometry& g, const AirliftProfiles& p, double& power,
                                 double& powerPerVolume) {
  const int n = std::clamp(s.intervals, 1, kMaxProfileIntervals) + 1;
  double* arrays[4] = {p.KLAR, p.KLAD, p.PR, p.PD};
  const Key key = key_of(s, g);
  if (same(key, memo) && memo.size() == static_cast<size_t>(kKey + kResults + 8 * n)) {
    const double* r = memo.data() + kKey;
    VL = r[0];
    power = r[1];
    powerPerVolume = r[2];
    AirliftResult result{static_cast<AirliftOutcome>(static_cast<int>(r[3])),
                         static_cast<int>(r[4])};
    const double* e = r + kResults;
    for (double* a : arrays) {
      for (int i = 0; i < n; ++i, e += 2) {
        if (e[0] != 0.0) a[i] = e[1];
      }
    }
    return result;
  }
  std::array<bool, 4 * (kMaxProfileIntervals + 1)> flags{};
  AirliftProfiles tracked = p;
  tracked.written = flags.data();
  const AirliftResult result = settled_airlift(VL, s, g, tracked, power, powerPerVolume);
  memo.assign(key.begin(), key.end());
  memo.insert(memo.end(), {VL, power, powerPerVolume, static_cast<double>(result.outcome),
                           static_cast<double>(result.passes)});
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < n; ++i) {
      memo.push_back(flags[k * n + i] ? 1.0 : 0.0);
      memo.push_back(arrays[k][i]);
    }
  }
  return result;
}

}  // namespace velda::engine::deepshaft
