#include "models/deepshaft/airlift.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/counted_work.h"
#include "common/one_based.h"
#include "models/deepshaft/airlift_correlations.h"

namespace velda::engine::deepshaft {
namespace {

constexpr double kG = 9.81;
constexpr double kR = 8.3144;
constexpr double kNitrogenDiffusivity = 1.64e-9;
constexpr double kGamma = 1.4;
constexpr double kTolerance = 0.01;
constexpr double kNoSupply = 1e-8;
constexpr double kTrace = 1e-10;
constexpr double kFirstHoldUp = 0.001;
constexpr double kGrowth = 1.582;
constexpr double kWeight = 0.632;
constexpr double kMinVelocity = 0.01;
// One unit in the last place below the double nearest to 1/3: the loss of the turn.
constexpr double kTurnLoss = 0.33333333333333326;
// The settled root: grid of velocities (m/s), pairs tried, grid steps a try may move.
constexpr double kSettleGrid = 1e-4;
constexpr int kSettleTries = 12;
constexpr double kSettleReach = 2000.0;
// What one pass of the search costs (common/counted_work.h), in units of work for each
// node of the shaft: the correlations of both legs at it, each a few powers, roots and
// logarithms.
constexpr int64_t kAirliftNodeWork = 60;

using Nodes = std::array<double, kMaxProfileIntervals + 2>;  // nodes 1 .. 51 at [1] .. [51]

// The liquid flow section of a node: velocity, diameter, area.
struct Section {
  double u, D, A;
};

struct Pass {
  bool abandoned = false;
  double E = 0.0;  // pressure error at the riser top, percent
};

// Working values of one call.
struct Search {
  const AirliftSupply& s;
  const AirliftGeometry& g;
  OneBased<double> KLAR, KLAD, PR, PD;
  bool* written = nullptr;
  int N = 0;
  double D0 = 0, T = 0, TK = 0, mu = 0, rho = 0, HN = 0, HO = 0, dz = 0, PinjD = 0;
  bool down = false, riser = false, upper = false;
  int iR = 1;
  double Vslip = 0;
  Nodes YD{}, YR{}, GDZ{}, GRZ{}, GDOZ{}, GROZ{}, VGD{}, VGR{}, EGD{}, EGR{}, NLD{}, NLR{};
  Nodes DPDZS{}, DPDZF{};

  Search(const AirliftSupply& supply, const AirliftGeometry& shaft, const AirliftProfiles& p)
      : s(supply), g(shaft), KLAR(p.KLAR), KLAD(p.KLAD), PR(p.PR), PD(p.PD), written(p.written) {}

  enum Profile { kKLAR, kKLAD, kPR, kPD };
  void mark(Profile a, int i) const {
    if (written) written[a * (N + 1) + i - 1] = true;
  }

  bool upper_at(double z) const { return upper && z <= g.degasserDepth; }

  Section downcomer(double z, double VL) const {
    if (upper_at(z))
      return {VL * g.csaDowncomer / g.degasserCSA1, g.degasserDiameter1, g.degasserCSA1};
    return {VL, g.downcomerDiameter, g.csaDowncomer};
  }
  Section riser_main(double VL) const {
    return {VL * g.csaDowncomer / g.csaRiser, g.riserDiameter, g.csaRiser};
  }
  Section riser_at(double z, double VL) const {
    if (upper_at(z))
      return {VL * g.csaDowncomer / g.degasserCSA2, g.degasserDiameter2, g.degasserCSA2};
    return riser_main(VL);
  }

  void downcomer_march(double VL, Pass& pass);
  void riser_node(int k, const Section& sec, double& Ss, double& Sf, Pass& pass);
  Pass run(double VL);
};

void Search::downcomer_march(double VL, Pass& pass) {
  const double ratio = s.gasO2Ratio;
  double CN = HN * s.topPressure / (1.0 + ratio);
  PD(1) = s.topPressure;
  mark(kPD, 1);
  bool gassed = false;
  double Ss = 0.0, Sf = 0.0;
  for (int i = 1; i <= N + 1; ++i) {
    const double z = (i - 1) * dz;
    const Section sec = downcomer(z, VL);
    double d = 0.0, UB = 0.0;
    const bool aerated = down && z >= g.downcomerDepth;
    if (!aerated) {
      GDZ[i] = GDOZ[i] = VGD[i] = EGD[i] = YD[i] = 0.0;
      NLD[i] = CN;
    } else {
      d = BUBSIZE(D0, s.topPressure, z, kG, rho, PinjD);
      const bool injection = z < g.downcomerDepth + dz;
      if (injection) {
        YD[i] = ratio;
        GDZ[i] = s.downcomerInertGas;
        GDOZ[i] = s.downcomerInertGas * ratio;
        NLD[i] = CN;
      }
      if (GDZ[i] <= 0.0) {
        VGD[i] = EGD[i] = 0.0;
      } else {
        VGD[i] = GASVEL(GDZ[i], YD[i], kR, TK, PD(i), sec.A);
        UB = BUBVEL(mu, T, z, d, s.topPressure, kG, rho);
        const double e0 = gassed ? EGD[i - 1] : kFirstHoldUp;
        gassed = true;
        EGD[i] = GASVOIDD(sec.u, VGD[i], UB, e0);
      }
      if (injection) Vslip = UB * swarm_factor(EGD[i]);
    }
    DPDZS[i] = DELPG(rho, kG, EGD[i]);
    DPDZF[i] = DELPF(mu, rho, g.riserDiameter, sec.D, kG, sec.u, VGD[i], EGD[i], s.wallRoughness,
                     UB, false);
    Ss += dz * DPDZS[i];
    Sf += dz * DPDZF[i];
    if (i == N + 1) {
      KLAD(N + 1) = KLAD(N);
      mark(kKLAD, N + 1);
      break;
    }
    PD(i + 1) = s.topPressure + Ss - Sf;
    mark(kPD, i + 1);
    if (!(PD(i + 1) >= 0.0)) {  // negative, or not a number
      pass.abandoned = true;
      return;
    }
    if (!aerated) continue;
    const double kLN = MTC(UB, kNitrogenDiffusivity, d, EGD[i]);
    const double a = SPECAREA(EGD[i], d);
    CN = HN * PD(i + 1) / (YD[i] + 1.0);
    const double rN = sec.A * (CN - NLD[i]) * a * kLN;
    GDZ[i + 1] = GDZ[i] - dz * rN;
    NLD[i + 1] = NLD[i] + dz * rN / (sec.A * sec.u);
    if (GDZ[i + 1] < 0.0) GDZ[i + 1] = 0.0;
    const double kLO = MTC(UB, s.o2Diffusivity, d, EGD[i]);
    KLAD(i) = a * kLO;
    mark(kKLAD, i);
    const double rO = sec.A * YD[i] * PD(i + 1) * HO * a * kLO / (YD[i] + 1.0);
    GDOZ[i + 1] = std::max(GDOZ[i] - dz * rO, 0.0);
    YD[i + 1] = GDZ[i + 1] >= kTrace ? GDOZ[i + 1] / GDZ[i + 1] : 0.0;
  }
}

void Search::riser_node(int k, const Section& sec, double& Ss, double& Sf, Pass& pass) {
  const double z = (k - 1) * dz;
  const double d = BUBSIZE(D0, s.topPressure, z, kG, rho, PinjD);
  double UB = 0.0;
  if (GRZ[k] <= 0.0) {
    VGR[k] = EGR[k] = 0.0;
  } else {
    VGR[k] = GASVEL(GRZ[k], YR[k], kR, TK, PR(k), sec.A);
    EGR[k] = GASVOIDR(VGR[k], sec.u);
    UB = BUBVEL(mu, T, z, d, s.topPressure, kG, rho);
  }
  DPDZS[k] = DELPG(rho, kG, EGR[k]);
  DPDZF[k] = DELPF(mu, rho, sec.D, g.downcomerDiameter, kG, sec.u, VGR[k], EGR[k], s.wallRoughness,
                   UB, true);
  Ss += dz * DPDZS[k];
  Sf += dz * DPDZF[k];
  PR(k - 1) = PR(N + 1) - Ss - Sf;
  mark(kPR, k - 1);
  if (!(PR(k - 1) >= 0.0)) {
    pass.abandoned = true;
    return;
  }
  const double kLN = MTC(UB, kNitrogenDiffusivity, d, EGR[k]);
  const double a = SPECAREA(EGR[k], d);
  const double CN = HN * PR(k - 1) / (YR[k] + 1.0);
  const double rN = sec.A * (CN - NLR[k]) * a * kLN;
  GRZ[k - 1] = std::max(GRZ[k] - dz * rN, 0.0);
  NLR[k - 1] = NLR[k] + dz * rN / (sec.A * sec.u);
  const double kLO = MTC(UB, s.o2Diffusivity, d, EGR[k]);
  KLAR(k) = a * kLO;
  mark(kKLAR, k);
  const double rO = YR[k] * sec.A * PR(k - 1) * HO * a * kLO / (YR[k] + 1.0);
  GROZ[k - 1] = std::max(GROZ[k] - dz * rO, 0.0);
  YR[k - 1] = GRZ[k - 1] >= kTrace ? GROZ[k - 1] / GRZ[k - 1] : 0.0;
}

Pass Search::run(double VL) {
  count_work(kAirliftNodeWork * (N + 1));
  Pass pass;
  const double UBase = VL * g.csaDowncomer / g.csaBase;
  const double fB = FF(s.wallRoughness / g.baseDiameter, REYNOLD(UBase, rho, g.baseDiameter, mu));
  const double dPbase = rho * UBase * UBase * kTurnLoss + 2.0 * fB * 75.0 * rho * UBase * UBase;
  downcomer_march(VL, pass);
  if (pass.abandoned) {
    pass.E = -1.0;
    return pass;
  }
  const double ratio = s.gasO2Ratio;
  YR[N + 1] = YD[N + 1];
  PR(N + 1) = PD(N + 1) - dPbase;
  mark(kPR, N + 1);
  NLR[N + 1] = NLD[N + 1];
  GRZ[N + 1] = GDZ[N + 1];
  GROZ[N + 1] = GDOZ[N + 1];
  double Ss = 0.0, Sf = 0.0;
  int k = N + 1;
  if (riser && iR == N + 1) {
    GRZ[N + 1] = s.riserInertGas + GDZ[N + 1];
    GROZ[N + 1] = GDOZ[N + 1] + s.riserInertGas * ratio;
    YR[N + 1] = (YD[N + 1] * GDZ[N + 1] + ratio * s.riserInertGas) / GRZ[N + 1];
  } else if (riser) {
    // Below the injection the riser carries the downcomer gas in its main section.
    for (; k >= iR + 1; --k) {
      riser_node(k, riser_main(VL), Ss, Sf, pass);
      if (pass.abandoned) break;
    }
    if (!pass.abandoned) {
      GRZ[iR] = GRZ[iR + 1] + s.riserInertGas;
      GROZ[iR] = GROZ[iR + 1] + s.riserInertGas * ratio;
      YR[iR] = (ratio * s.riserInertGas + GRZ[iR + 1] * YR[iR + 1]) / GRZ[iR];
    }
  }
  for (; !pass.abandoned && k >= 2; --k) riser_node(k, riser_at((k - 1) * dz, VL), Ss, Sf, pass);
  if (pass.abandoned) {
    pass.E = -1.0;
    return pass;
  }
  KLAR(1) = KLAR(2);
  mark(kKLAR, 1);
  pass.E = (PR(1) - s.topPressure) * 100.0 / s.topPressure;
  if (!(pass.E == pass.E)) {  // an error that is not a number fails the pass
    pass.abandoned = true;
    pass.E = -1.0;
  }
  return pass;
}

bool finite_profiles(const Search& w) {
  for (int i = 1; i <= w.N + 1; ++i) {
    if (!std::isfinite(w.PD(i)) || !std::isfinite(w.PR(i)) || !std::isfinite(w.KLAR(i)))
      return false;
    if (i > 1 && !std::isfinite(w.KLAD(i))) return false;
  }
  return true;
}

// The call's working values for this supply and shaft.
void prepare(Search& w) {
  const AirliftSupply& s = w.s;
  const AirliftGeometry& g = w.g;
  w.N = std::clamp(s.intervals, 1, kMaxProfileIntervals);
  w.D0 = s.bubbleDiameter / 1000.0;
  w.T = s.temperature;
  w.TK = s.temperature + 273.15;
  w.mu = VISCOSITY(s.temperature);
  w.rho = DENSITY(s.temperature);
  w.HN = HENRYN(s.temperature);
  w.HO = HENRY(s.temperature);
  w.dz = g.shaftDepth / w.N;
  w.PinjD = s.topPressure + w.rho * g.downcomerDepth * kG;
  w.down = !(s.downcomerInertGas < kNoSupply);
  w.riser = !(s.riserInertGas < kNoSupply);
  w.upper = g.degasserDepth > kTrace;
  const int N = w.N;
  // The riser injection node: the base when within half a segment of it.
  if (g.riserDepth > g.shaftDepth - w.dz / 2.0 && g.riserDepth < g.shaftDepth + w.dz / 2.0) {
    w.iR = N + 1;
  } else {
    w.iR = 1;
    for (int i = 1; i <= N && (i - 1) * w.dz <= g.riserDepth; ++i) w.iR = i;
  }
}

// The velocity search from the start value VL.
void search(Search& w, double& VL, AirliftResult& result, std::vector<double>* trace) {
  w.Vslip = VL;
  double Vprev = 0.0, Vhi = VL, Vlo = 0.0;
  bool bracketed = false;
  result.outcome = AirliftOutcome::kPassLimit;
  for (int pass = 1; pass <= kMaxAirliftPasses; ++pass) {
    if (trace) trace->push_back(VL);
    result.passes = pass;
    const Pass p = w.run(VL);
    if (!p.abandoned &&
        (std::fabs(p.E) <= kTolerance || std::fabs(VL - Vprev) <= std::fabs(kTolerance * VL))) {
      result.outcome = AirliftOutcome::kConverged;
      break;
    }
    if (w.down && VL <= w.Vslip && p.E < 0.0) {
      VL = 0.0;
      result.outcome = finite_profiles(w) ? AirliftOutcome::kStalled : AirliftOutcome::kNotANumber;
      return;
    }
    if (p.E > 0.0) {
      Vlo = VL;
      if (!bracketed) {
        VL = kGrowth * VL;
        Vhi = VL;
      } else {
        Vprev = VL;
        VL = Vlo + kWeight * (Vhi - Vlo);
      }
    } else {
      bracketed = true;
      Vhi = VL;
      Vprev = VL;
      VL = Vlo + kWeight * (Vhi - Vlo);
    }
    if (!(VL >= kMinVelocity)) {
      result.outcome = AirliftOutcome::kSlowCirculation;
      break;
    }
  }
  if (!std::isfinite(VL) || !finite_profiles(w)) result.outcome = AirliftOutcome::kNotANumber;
}

// The compressors deliver both supplies whatever the liquid does, a stalled circulation
// too: their power is of the air, the injection depths and the temperature alone. Left
// as it was on a stall, it read whatever an earlier evaluation had written, 0 from the
// run's start, or a trial state's value where a method had once evaluated one that
// circulated.
void write_power(const Search& w, double& power, double& powerPerVolume) {
  const AirliftSupply& s = w.s;
  const AirliftGeometry& g = w.g;
  const double PinjR = s.topPressure + w.rho * g.riserDepth * kG;
  const double Pd = POWER(kGamma, s.downcomerInertGas, kR, w.TK, w.PinjD, s.topPressure);
  const double Pr = POWER(kGamma, s.riserInertGas, kR, w.TK, PinjR, s.topPressure);
  power = (Pd + Pr) / 1000.0;
  // The areas in force at the base of the downcomer and at the top riser segment.
  const double Adown = w.upper_at(g.shaftDepth) ? g.degasserCSA1 : g.csaDowncomer;
  const double Arise = w.upper_at(w.dz) ? g.degasserCSA2 : g.csaRiser;
  powerPerVolume = power / ((Adown + Arise) * g.shaftDepth);
}

// The root of the riser-top pressure error near VL, found on a fixed grid of velocities
// and interpolated between the two grid points that enclose it. Every search that
// settles near the root ends on the same two points, so the answer is the same whatever
// the start, and it moves continuously with the supply and the temperature. False when
// no enclosing pair turns up near VL.
bool settle(Search& w, double& VL, int& passes) {
  constexpr double h = kSettleGrid;
  double k = std::floor(VL / h);
  for (int tries = 0; tries < kSettleTries; ++tries) {
    if (!(k >= 1.0)) return false;
    const double lo = k * h, hi = (k + 1.0) * h;
    const double Elo = w.run(lo).E, Ehi = w.run(hi).E;
    passes += 2;
    if (!std::isfinite(Elo) || !std::isfinite(Ehi)) return false;
    if (Elo > 0.0 && Ehi <= 0.0) {
      VL = lo + h * Elo / (Elo - Ehi);
      return true;
    }
    // Move towards the root along the secant through the pair, one grid step at least.
    const double slope = (Ehi - Elo) / h;
    double next = slope < 0.0 ? std::floor((lo - Elo / slope) / h) : k;
    if (Elo <= 0.0) next = std::min(next, k - 1.0);
    else next = std::max(next, k + 1.0);
    if (std::fabs(next - k) > kSettleReach) return false;
    k = next;
  }
  return false;
}

}  // namespace

AirliftResult ALRSUB(double& VL, const AirliftSupply& s, const AirliftGeometry& g,
                     const AirliftProfiles& profiles, double& power, double& powerPerVolume,
                     std::vector<double>* trace) {
  AirliftResult result;
  Search w(s, g, profiles);
  prepare(w);
  if (!w.down && !w.riser) {
    VL = 0.0;
    result.outcome = AirliftOutcome::kNoAir;
  } else {
    search(w, VL, result, trace);
  }
  write_power(w, power, powerPerVolume);
  return result;
}

AirliftResult settled_airlift(double& VL, const AirliftSupply& s, const AirliftGeometry& g,
                              const AirliftProfiles& profiles, double& power,
                              double& powerPerVolume) {
  AirliftResult result;
  Search w(s, g, profiles);
  prepare(w);
  if (!w.down && !w.riser) {
    VL = 0.0;
    result.outcome = AirliftOutcome::kNoAir;
    write_power(w, power, powerPerVolume);
    return result;
  }
  // Always from the same start: a search from elsewhere may settle on another velocity
  // (it can stop where the velocity changes by less than 1 % and the pressure is not met).
  VL = kAirliftStart;
  search(w, VL, result, nullptr);
  if (result.outcome == AirliftOutcome::kConverged) {
    const double searched = VL;
    if (!settle(w, VL, result.passes)) VL = searched;
    // The profiles are those of the velocity handed back.
    Pass p = w.run(VL);
    ++result.passes;
    if (p.abandoned && VL != searched) {  // interpolated towards a pass that failed
      VL = searched;
      p = w.run(VL);
      ++result.passes;
    }
    if (p.abandoned || !finite_profiles(w)) result.outcome = AirliftOutcome::kNotANumber;
  }
  write_power(w, power, powerPerVolume);
  return result;
}

}  // namespace velda::engine::deepshaft
