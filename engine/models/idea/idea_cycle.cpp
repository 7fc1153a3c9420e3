#include "models/idea/idea_cycle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/segment_clock.h"

#include "models/idea/idea_layout.h"

namespace velda::engine::idea {
namespace {

int entries(OneBased<const double> P2) { return whole_number(P2(kEntries)); }
// Slot of offset k of normal entry i.
int slot(int i, int k) { return kFirstEntry - 1 + kEntryLength * (i - 1) + k; }
double entry_length(OneBased<const double> P2, int i) {
  double L = 0.0;
  for (int k = 1; k <= 12; ++k) L += P2(slot(i, k));
  return L;
}

void settings_of(OneBased<const double> P2, int first, PhaseInForce& p) {
  p.decant = P2(first + kDecant - 1);
  p.decantWait = P2(first + kDecantWait - 1);
  p.wasteStart = P2(first + kWasteStart - 1);
  p.wasteStop = P2(first + kWasteStop - 1);
  p.upflow = P2(first + kUpflow - 1);
  p.growth = whole_number(P2(first + kGrowthSwitch - 1));
}

void normal_phase(double tau, OneBased<const double> P2, PhaseInForce& p) {
  const int n = entries(P2);
  double ended = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double Lc = entry_length(P2, i);
    p.tauCycle = tau;
    p.decantStart = Lc - P2(slot(i, kDecant));
    p.sinceDecant = std::max(0.0, tau - p.decantStart);
    ended += Lc;
    int code = -1;
    for (int g = 1; g <= 4 && code < 0; ++g) {
      const int j = slot(i, 3 * (g - 1));
      if (tau <= P2(j + 1)) {
        code = 2 * g - 1;
      } else if ((tau -= P2(j + 1)) <= P2(j + 2)) {
        code = 2 * g;
      } else if ((tau -= P2(j + 2)) <= P2(j + 3)) {
        code = 9;
      } else {
        tau -= P2(j + 3);
      }
    }
    // Time beyond the last entry counts as its first fill phase.
    if (code < 0 && i == n) code = 1;
    if (code > 0) {
      p.code = code;
      p.entry = i;
      p.resumeAt = ended;
      settings_of(P2, slot(i, 1), p);
      return;
    }
  }
}

}  // namespace

double storm_length(const double* P2p) {
  const auto P2 = one_based(P2p);
  double LS = 0.0;
  for (int k = kStorm + 1; k <= kStorm + 11; ++k) LS += P2(k);
  return LS;
}

PhaseInForce phase_at(double t, const double* P2p, const CycleMemory& cycle) {
  const auto P2 = one_based(P2p);
  PhaseInForce p;
  if (cycle.stormFlag == 1.0) {
    // The storm cycle starts in its second fill phase and lasts storm_length: the same
    // length that the cycle event ends it at.
    const double LS = storm_length(P2p);
    double tau = t - cycle.stormStart;
    p.tauCycle = tau;
    p.decantStart = LS - P2(kStorm + kDecant - 1);
    p.sinceDecant = std::max(0.0, tau - p.decantStart);
    int code = -1;
    if (tau <= P2(kStorm + 1)) {
      code = 2;
    } else if ((tau -= P2(kStorm + 1)) <= P2(kStorm + 2)) {
      code = 9;
    } else if (tau - P2(kStorm + 2) <= LS - P2(kStorm + 1) - P2(kStorm + 2)) {
      code = 10;
    }
    if (code > 0) {
      p.code = code;
      p.storm = true;
      settings_of(P2, kStorm, p);
      return p;
    }
  }
  double tau = t - cycle.dayStart;
  if (tau >= 24.0) tau -= 24.0 * std::floor(tau / 24.0);
  normal_phase(tau, P2, p);
  return p;
}

bool start_storm(double t, const double* P1p, const double* P2, double V, CycleMemory& cycle) {
  const auto P1 = one_based(P1p);
  if (cycle.stormFlag != 0.0 || !(V >= P1(kVolumeSWL))) return false;
  // The day rolls with the accepted state.
  const double tau = t - cycle.dayStart;
  if (tau >= 24.0) cycle.dayStart += 24.0 * std::floor(tau / 24.0);
  const PhaseInForce p = phase_at(t, P2, cycle);
  if (p.code < 1 || p.code > 8) return false;
  const double LS = storm_length(P2);
  cycle.stormFlag = 1.0;
  cycle.stormStart = t;
  cycle.nextEvent = t + LS;
  // At the storm's end the timetable resumes where the cycle in force ends.
  cycle.dayStart = t + LS - p.resumeAt;
  return true;
}

double next_switch(double t, const double* P2p, const CycleMemory& cycle, int dose) {
  const auto P2 = one_based(P2p);
  std::vector<double> at = {cycle.nextEvent};
  // The decant of a cycle that began at `start`: its opening, the end of its weir's travel
  // and the waste window.
  const auto settings = [&](double start, int first, double length) {
    const double opens = length - P2(first + kDecant - 1);
    at.push_back(start + opens);
    const double travel = P2(first + kDecant - 1) - P2(first + kDecantWait - 1);
    if (travel > 0.0) at.push_back(start + opens + travel);
    at.push_back(start + P2(first + kWasteStart - 1));
    at.push_back(start + P2(first + kWasteStop - 1));
    // Before the storm start lies a decant's start after it, the overflow rule holds.
    at.push_back(cycle.stormStart + opens);
  };
  if (cycle.stormFlag == 1.0) {
    const double S = cycle.stormStart, LS = storm_length(P2p);
    at.push_back(S + P2(kStorm + 1));
    at.push_back(S + P2(kStorm + 1) + P2(kStorm + 2));
    at.push_back(S + LS);
    settings(S, kStorm, LS);
  }
  // The days around t: every group's phase ends in every entry, and the day's end. The
  // three days are counted apart from the day number: past 2^53 days from the timetable's
  // day start (some 2e17 h) adding 1 to it changes nothing, and a loop on it never ended.
  const int n = entries(P2);
  const double day = std::floor((t - cycle.dayStart) / 24.0);
  for (int around = -1; around <= 1; ++around) {
    const double D = cycle.dayStart + 24.0 * (day + around);
    at.push_back(D + 24.0);
    if (dose > 0 && P2(dose + 2) < P2(dose + 3)) {
      at.push_back(D + P2(dose + 2));
      at.push_back(D + P2(dose + 3));
    }
    double start = D;
    for (int i = 1; i <= n && std::isfinite(start); ++i) {
      double end = start;
      for (int k = 1; k <= 12; ++k) {
        end += P2(slot(i, k));
        at.push_back(end);
      }
      settings(start, slot(i, 1), end - start);
      start = end;
    }
  }
  return first_after(t, at);
}

bool ALMOSTEQUAL(double a, double b) {
  if (a == 0.0) return std::fabs(b) <= 10.0 * std::numeric_limits<double>::min();
  int e = 0;
  std::frexp(a, &e);  // a = m 2^e with 0.5 <= |m| < 1
  const double spacing = std::max(std::ldexp(1.0, e - 53), std::numeric_limits<double>::min());
  return std::fabs(a - b) <= 10.0 * spacing;
}

bool timetable_usable(const double* P2p) {
  const auto P2 = one_based(P2p);
  const int n = entries(P2);
  if (n < 1) return false;
  double total = 0.0;
  for (int i = 1; i <= n; ++i) total += entry_length(P2, i);
  return total > 0.0 && std::isfinite(total);
}

void IDEATIME(double t, const double* P1p, const double* P2p, double* Yp, double& nextEvent,
              double& dayStart, int32_t modelCode, double& stormFlag, double& stormStart) {
  const Model* m = model_of(modelCode);
  if (!m) return;
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const Sizes z{whole_number(P1(kStages)), whole_number(P1(kMixedStages)),
                whole_number(P1(kLayers))};
  const double V = Y(1), L = P1(kLength), W = P1(kWidth), slope = P1(kSlope), shape = P1(kShape),
               D = P1(kTWL);

  if (stormFlag == 1.0) {
    const double E = stormStart + storm_length(P2p);
    if (E > t) {
      nextEvent = E;
      return;
    }
    stormFlag = -1.0;
  }

  // The search: every duration counts once; an event not later than t sends it on to the
  // next group with the running total. A timetable the start check refuses never gets here,
  // but the day loop is bounded all the same.
  bool fillRun = false, found = false;
  const int K = entries(P2);
  for (int day = 0; day < 2 && !found && timetable_usable(P2p); ++day) {
    double Trel = t - dayStart;
    if (Trel >= 24.0) {
      dayStart += 24.0 * std::floor(Trel / 24.0);
      Trel = t - dayStart;
    }
    double total = 0.0;
    for (int k = 1; k <= K && !found; ++k) {
      for (int g = 1; g <= 4 && !found; ++g) {
        const auto fa = [&](int h) { return P2(slot(k, 3 * (h - 1) + 1)); };
        const auto fb = [&](int h) { return P2(slot(k, 3 * (h - 1) + 2)); };
        const auto st = [&](int h) { return P2(slot(k, 3 * (h - 1) + 3)); };
        total += fa(g) + fb(g);
        if (ALMOSTEQUAL(Trel, total)) Trel = total;
        double event = 0.0;
        bool fill = false, settle = false;
        if (total > Trel) {
          fill = true;
          while (!(st(g) > 0.0) && g < 4) {
            ++g;
            total += fa(g) + fb(g);
          }
          event = total;
        } else if (total + st(g) > Trel) {
          settle = true;
          total += st(g);
          while (g < 4 && !(fa(g + 1) > 0.0) && !(fb(g + 1) > 0.0)) {
            ++g;
            total += st(g);
          }
          event = total;
        } else {
          total += st(g);
        }
        if ((fill || settle) && dayStart + event > t) {
          nextEvent = dayStart + event;
          fillRun = fill;
          found = true;
        } else if (fill) {
          // The group's settle still counts: the run found ended at total, not later than t.
          total += st(g);
        }
      }
    }
    if (!found) dayStart += 24.0;
  }
  // A day's search that finds nothing after t (a timetable whose total is below the time
  // into the day) still moves the event on, so the driver never stalls.
  if (!found || !(nextEvent > t)) nextEvent = std::max(t + 24.0, dayStart);

  const double H = IDEADEPTH(L, W, shape, slope, V);
  const int Ls = surface_layer(z.NV, std::max(H, 0.0), D);
  const int S = m->stride;
  if (!(V > 0.0)) {
    for (int64_t i = 1; i <= state_length(*m, z.blocks()); ++i) Y(i) = 0.0;
    if (stormFlag < 0.0) stormFlag = 0.0;
    return;
  }
  const auto value = [&](int b, int c) -> double& { return Y(2 + int64_t{S} * (b - 1) + c); };
  if (!fillRun && stormFlag >= 0.0) {
    for (int i = z.NM + 1; i <= z.NZ; ++i) {
      for (int l = 1; l < Ls && l <= z.NV; ++l) {
        for (int c = 1; c <= held_values(*m); ++c) value(z.block(i, l), c) = 0.0;
      }
    }
    return;
  }
  const int G = fractions_slot(*m) - 1;
  for (int i = z.NM + 1; i <= z.NZ; ++i) {
    const double F = P1(G + i), Li = L * F;
    const double e = STAGESIDES(shape, i, z.NZ);
    const double Vi = VOLUME2(L, W, shape, slope, H, i, z.NZ, F);
    if (!(Vi > 0.0) || Ls > z.NV) continue;
    const double Vs = Vi - VOLUMEI(Li, W, e, slope, D, Ls + 1, z.NV);
    for (int c = 1; c <= held_values(*m); ++c) {
      double M = Vs * value(z.block(i, Ls), c);
      for (int j = Ls + 1; j <= z.NV; ++j)
        M += value(z.block(i, j), c) * STAGEVOLUME(Li, W, e, slope, D, j, z.NV);
      for (int j = 1; j <= z.NV; ++j) value(z.block(i, j), c) = M / Vi;
    }
  }
  if (stormFlag < 0.0) stormFlag = 0.0;
}

}  // namespace velda::engine::idea
