#include "models/cass/cass_tanks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "models/asm/aeration_control.h"
#include "models/batch/batch_kinetics.h"
#include "models/batch/sbr_settling.h"
#include "models/cass/cass_exchange.h"
#include "models/cass/cass_layout.h"
#include "models/cass/cass_outlets.h"
#include "models/settlers/own_kinetics.h"

namespace velda::engine {
namespace {

using cass::Kinetics;

// The suspended solids of a cell as the model's settling measures them.
double solids_of(Kinetics k, const double* cell, double Bv, double Bb) {
  const auto c = one_based(cell);
  switch (k) {
  case Kinetics::Own3: return c(10);
  case Kinetics::Asm1: return c(13) + (c(5) + c(6)) / Bb + (c(3) + c(4)) / Bv;
  case Kinetics::Asm3: return c(13);
  default: return c(15);
  }
}

// The layered stages' solids, by their volume fractions, from their top layers: before the
// settle every layer of a stage holds the stage's mix.
double main_zone_solids(const cass::Model& m, const double* P1p, const double* Yp, double Bv,
                        double Bb) {
  const cass::Shape sh(P1p);
  const double* fv = one_based(P1p).at(cass::fraction_slot(m));
  double sum = 0.0, weights = 0.0;
  for (int k = sh.M + 1; k <= sh.N; ++k) {
    const double* top = Yp + 2 + (cass::cell(sh.M, sh.V, k, 1) - 1) * m.stride;
    sum += fv[k - 1] * solids_of(m.kinetics, top, Bv, Bb);
    weights += fv[k - 1];
  }
  return sum / weights;
}

// The model's kinetics on n cells: KLATEMP holds the KLa of each cell in 1..n and
// receives the oxygen transferred in n+1..2n and the uptake rates in 2n+1..3n; gas, where
// given, each cell's nitrogen gas.
void kinetics(const cass::Model& m, int n, const double* Y, double* DY, double T, double* KLATEMP,
              double Cs, const double* K, double Vol, const double* FV, double Bb, double* gas) {
  if (n <= 0) return;
  if (m.kinetics == Kinetics::Own3)
    GROWTH3(Y, DY, KLATEMP, Bb, T, Cs, 1, Vol, FV, n, K, m.stride, -1.0, -1.0);
  else batch_iwa_kinetics(m.kinetics, n, Y, DY, T, KLATEMP, Cs, K, Vol, FV, m.stride, gas);
}

// What the exchange reads of the model's parameters to convert its feed: the ASM2 family's
// solids, nitrogen and phosphorus contents of biomass COD and its precipitation
// stoichiometry (f_MeOH, f_MeP), into which the inlet's precipitates are read; ASM1's
// nitrogen of biomass COD (in n) and ASM3's solids (in f). The own model takes none.
struct FeedContents {
  double f = 0.0, n = 0.0, p = 0.0;
  metal_phosphate::Measure own = metal_phosphate::kRecordMeasure;
};

FeedContents feed_contents(const cass::Model& m, OneBased<const double> P1) {
  FeedContents c;
  switch (m.kinetics) {
  case Kinetics::Own3: c.f = 1.0; break;
  case Kinetics::Asm1: c.f = 1.0, c.n = P1(39); break;
  case Kinetics::Asm3: c.f = P1(59); break;
  default: {
    const int shift = m.kinetics == Kinetics::Asm2D ? 2 : 0;
    c.f = P1(91 + shift), c.n = P1(79 + shift), c.p = P1(80 + shift);
    c.own = metal_phosphate::Measure{P1(92 + shift), P1(93 + shift)};
  }
  }
  return c;
}

void exchange(const cass::Model& m, bool settling, const ZoneExchange& z, OneBased<const double> P1,
              const MetalDose& dose, double Bb) {
  const FeedContents c = feed_contents(m, P1);
  const double f = c.f, n = c.n, p = c.p;
  const metal_phosphate::Measure own = c.own;
  switch (m.kinetics) {
  case Kinetics::Own3: settling ? VMIX3(z, Bb) : HMIX3(z, Bb); break;
  case Kinetics::Asm1: settling ? VMIXIA1(z, Bb, n) : HMIXIA1(z, Bb, n); break;
  case Kinetics::Asm3: settling ? VMIXIA3(z, f) : HMIXIA3(z, f); break;
  case Kinetics::Asm2:
  case Kinetics::Asm2A:
    settling ? VMIXIA2A(z, f, n, p, dose, own) : HMIXIA2(z, f, n, p, dose, own);
    break;
  case Kinetics::Asm2B:
    settling ? VMIXIA2B(z, f, n, p, dose, own) : HMIXIA2B(z, f, n, p, dose, own);
    break;
  case Kinetics::Asm2C:
  case Kinetics::Asm2D:
    settling ? VMIXIA2C(z, f, n, p, dose, own) : HMIXIA2C(z, f, n, p, dose, own);
    break;
  }
}

// A cell that carries values after its components settles them as the sequencing tank's
// layers of its kinetics do, at the same width.
static_assert(cass::model_of(2002)->stride == sbr::model_of(1702)->stride);
static_assert(cass::model_of(2020)->stride == sbr::model_of(1720)->stride);

void settle(const cass::Model& m, int V, double Vol, double maxVolume, double area,
            const double* SP, const double* Y, double* DY, double Xref, double Bv, double Bb,
            const signed char* decided, int surface, int topPasses) {
  batch_settle(m.kinetics, V, Vol, maxVolume, area, SP, Y, DY, Xref, Bv, Bb, decided, surface,
               topPasses, 0.0, m.carried > 0);
}

void tank(const cass::Model& m, double t, const double* S, ProcessRecord pr, const double* P1p,
          const double* P2p, const double* Yp, double* DYp, double* Xp, double Bv, double Bb,
          UnitMemoryRecord* memory, const CassVolumeSwitches* switches,
          double* thinTops = nullptr) {
  const int surface = switches ? switches->surface : 0;
  const signed char* thin = switches ? switches->thin : nullptr;
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const auto X = one_based(Xp);
  const cass::Shape sh(P1p);
  const int N = sh.N, M = sh.M, V = sh.V, C = m.components, st = m.stride;
  for (int64_t i = 0; i < cass::state_length(m, N, M, V); ++i) DYp[i] = 0.0;
  // The process terms of this evaluation, cell by cell (none for the own model).
  BatchTerms* terms = memory && m.kinetics != Kinetics::Own3 ? &memory->batchTerms : nullptr;
  if (terms) terms->clear(Y(1), cass::cell_count(N, M, V));
  const auto gas_at = [&](int64_t b) { return terms ? terms->gas_at(b) : nullptr; };
  const double Cs = sbr::saturation_of(P2(cass::kSaturationDO), Y(2));
  // What cell b takes from an aeration of KLa k, and a layered stage's top cell's terms
  // for the layers below it, which follow the top.
  const auto transfer = [&](int64_t b, double k) {
    if (terms)
      terms->oxygen[static_cast<size_t>(b - 1)] = k * (Cs - (Yp + 2 + (b - 1) * st)[m.oxygen - 1]);
  };
  const auto terms_down = [&](int64_t top) {
    if (!terms) return;
    for (int L = 2; L <= V; ++L) {
      terms->oxygen[static_cast<size_t>(top + L - 2)] = terms->oxygen[static_cast<size_t>(top - 1)];
      terms->nitrogenGas[static_cast<size_t>(top + L - 2)] =
          terms->nitrogenGas[static_cast<size_t>(top - 1)];
    }
  };

  UnitMemoryRecord local;
  UnitMemoryRecord& mem = memory ? *memory : local;
  if (!mem.cyclicSeeded || mem.cyclicKLa.size() != static_cast<size_t>(N)) {
    mem.cyclicSolids = X(cass::kSolids);
    mem.cyclicKLa.assign(static_cast<size_t>(N), 0.0);
    for (int k = 1; k <= N; ++k) mem.cyclicKLa[k - 1] = X(3 + k);
    mem.cyclicSeeded = memory != nullptr;
  }
  double* kla = mem.cyclicKLa.data();
  const double tc = t - (mem.cyclicClock ? mem.cyclicStart : X(cass::kCycleStart));
  const double Vol = Y(1), T = Y(2);
  const double supplied = P2(cass::kSaturationDO);
  const double G = P1(cass::kGrowth);
  const auto record = [&](int32_t s) { return S + int64_t{kStreamLength} * (s - 1); };
  const double *inlet = record(pr.inlet(1)), *decant = record(pr.outlet(1)),
               *waste = record(pr.outlet(2)), *bypass = record(pr.outlet(3));
  const bool decanting = decant[kFlow - 1] > 0.0;
  const double tf = std::max(P2(cass::kAnoxicStop), P2(cass::kAerobicStop));
  const auto in = [&](int start, int stop) { return P2(start) <= tc && tc < P2(stop); };
  const auto slot = [&](int block, int k) { return P2.at(cass::stage_slot(N, block, k)); };
  const double* cells = Yp + 2;
  double* dcells = DYp + 2;
  const auto cell_at = [&](int64_t b) { return cells + (b - 1) * st; };
  const auto dcell_at = [&](int64_t b) { return dcells + (b - 1) * st; };
  double FV[cass::kMaxStages] = {};

  // The oxygen controller of the mixed stages (one call) or of layered stage k (a call
  // of its own, on its top layer).
  const auto control_mixed = [&] {
    if (M < 1) return;
    for (int j = 1; j <= M; ++j) FV[j - 1] = j;
    DOCONT(tc - tf, kla, slot(1, 1), slot(2, 1), slot(3, 1), slot(4, 1), slot(5, 1), slot(6, 1),
           slot(7, 1), cells, dcells, slot(5, 1), slot(6, 1), slot(3, 1), slot(4, 1), FV,
           slot(0, 1), M, st, m.oxygen, m.nitrate, st);
  };
  const auto control_layered = [&](int k) {
    const double one = 1.0;
    const int64_t b = cass::cell(M, V, k, 1);
    DOCONT(tc - tf, kla + k - 1, slot(1, k), slot(2, k), slot(3, k), slot(4, k), slot(5, k),
           slot(6, k), slot(7, k), cell_at(b), dcell_at(b), slot(5, k), slot(6, k), slot(3, k),
           slot(4, k), &one, slot(0, k), 1, st, m.oxygen, m.nitrate, st);
  };

  bool settling = false, biology = G == 2.0;
  if (in(cass::kAnoxicStart, cass::kAnoxicStop)) {
    for (int k = 0; k < N; ++k) kla[k] = 0.0;
  } else if (in(cass::kAerobicStart, cass::kAerobicStop)) {
    for (int k = 1; k <= N; ++k) kla[k - 1] = *slot(8, k);
  } else if (tc < P2(cass::kSettleStart)) {
    biology = true;
    control_mixed();
    for (int k = M + 1; k <= N; ++k) control_layered(k);
  } else {
    settling = true;
    biology = biology || G == 1.0;
    // The own model keeps its mixed stages under control while the tank settles.
    if (m.kinetics == Kinetics::Own3) {
      for (int k = M + 1; k <= N; ++k) kla[k - 1] = 0.0;
      control_mixed();
    } else {
      for (int k = 0; k < N; ++k) kla[k] = 0.0;
    }
  }
  for (int k = 1; k <= N; ++k) X(3 + k) = kla[k - 1];

  const double* fv = P1.at(cass::fraction_slot(m));
  // Before the settle the outputs show the main zone's solids of these states; from it on
  // the settling reads them as the stop that began the settle committed them, never as an
  // evaluation before it (a trial step's) left them.
  X(cass::kSolids) = tc < P2(cass::kSettleStart) && M < N ? main_zone_solids(m, P1p, Yp, Bv, Bb)
                                                          : mem.cyclicSolids;

  MetalDose dose;
  if (cass::asm2_family(m.kinetics)) {
    if (P2(cass::start_metal(N)) <= tc && tc < P2(cass::stop_metal(N)))
      dose.Qm = P2(cass::qmetal(N));
    dose.CMetal = P2(cass::cmetal(N));
    dose.stage = whole_number(P2(cass::dose_stage(N)));
  }
  const double R = settling ? P2(decanting ? cass::decant_flow_recycle(N) : cass::settling_flow(N))
                            : P2(cass::internal_flow(N));
  const FeedMap feedMap{m.kinetics, P1p + cass::kBatchParameterShift, Bv, Bb, m.carried > 0};
  const ZoneExchange z{N,
                       M,
                       V,
                       inlet,
                       decant,
                       waste,
                       bypass,
                       R,
                       P1(cass::kMaxVolume),
                       fv,
                       Vol,
                       DYp[0],
                       T,
                       DYp[1],
                       cells,
                       dcells,
                       P1(cass::kUpflowRatio),
                       whole_number(P2(cass::kWasteStage)),
                       surface,
                       thinTops,
                       thin,
                       &feedMap};
  exchange(m, settling, z, P1, dose, Bb);
  // A tank that the stop found empty, with nothing coming in over the segment, holds no
  // water of its own: its cells keep the feed's water that the stop gave them
  // (cass_fill_empty), and nothing in them reacts, takes up air or settles, so they
  // transfer and respire nothing. Left to react and take up air, cells with no water moved
  // off the feed's composition over an empty hour, and what the methods saved of them lay
  // by 14 to 470 of their tolerances apart at 1e-7. The oxygen controllers, with no water
  // to measure, hold their integrals (each cell's last value). Decided at the stop, the
  // rule holds for the whole segment: a fill that starts from empty starts a segment.
  if (switches && switches->empty) {
    for (int k = 1; k <= N; ++k) X(3 + N + k) = X(3 + 2 * N + k) = 0.0;
    for (int64_t b = 1; b <= cass::cell_count(N, M, V); ++b) dcell_at(b)[st - 1] = 0.0;
    return;
  }

  const double* K = P1.at(cass::kKinetic);
  double KLATEMP[3 * cass::kMaxStages] = {};
  const auto copy_down = [&](int k, int first, int count) {
    const int64_t top = cass::cell(M, V, k, 1);
    for (int L = 2; L <= V; ++L) {
      for (int c = first; c < first + count; ++c)
        dcell_at(top + L - 1)[c - 1] = dcell_at(top)[c - 1];
    }
  };
  if (biology) {
    if (M >= 1) {
      for (int j = 0; j < 3 * M; ++j) KLATEMP[j] = j < M ? kla[j] : 0.0;
      kinetics(m, M, cells, dcells, T, KLATEMP, supplied, K, Vol, fv, Bb, gas_at(1));
      for (int j = 1; j <= M; ++j) transfer(j, kla[j - 1]);
      for (int j = 1; j <= M; ++j) {
        X(3 + N + j) = KLATEMP[M + j - 1];
        X(3 + 2 * N + j) = KLATEMP[2 * M + j - 1];
      }
    }
    for (int k = M + 1; k <= N; ++k) {
      const int64_t top = cass::cell(M, V, k, 1);
      if (settling) {
        for (int j = 0; j < 3 * V; ++j) KLATEMP[j] = 0.0;
        for (int L = 0; L < V; ++L) FV[L] = fv[k - 1] / V;
        kinetics(m, V, cell_at(top), dcell_at(top), T, KLATEMP, supplied, K, Vol, FV, Bb,
                 gas_at(top));
        double uptake = 0.0;
        for (int L = 0; L < V; ++L) uptake += KLATEMP[2 * V + L];
        X(3 + k) = 0.0;
        X(3 + N + k) = 0.0;
        X(3 + 2 * N + k) = uptake;
      } else {
        KLATEMP[0] = kla[k - 1];
        KLATEMP[1] = KLATEMP[2] = 0.0;
        FV[0] = fv[k - 1];
        kinetics(m, 1, cell_at(top), dcell_at(top), T, KLATEMP, supplied, K, Vol, FV, Bb,
                 gas_at(top));
        X(3 + N + k) = KLATEMP[1];
        X(3 + 2 * N + k) = KLATEMP[2];
        copy_down(k, 1, C);
        transfer(top, kla[k - 1]);
        terms_down(top);
      }
    }
  } else {
    const auto aerate = [&](int64_t b, int k) {
      const double d = Cs - cell_at(b)[m.oxygen - 1];
      X(3 + N + k) = fv[k - 1] * 0.001 * Vol * d * kla[k - 1];
      X(3 + 2 * N + k) = 0.0;
      dcell_at(b)[m.oxygen - 1] += d * kla[k - 1];
      transfer(b, kla[k - 1]);
    };
    for (int j = 1; j <= M; ++j) aerate(j, j);
    for (int k = M + 1; k <= N; ++k) {
      if (settling) {
        X(3 + N + k) = X(3 + 2 * N + k) = 0.0;
      } else {
        aerate(cass::cell(M, V, k, 1), k);
        copy_down(k, m.oxygen, 1);
        terms_down(cass::cell(M, V, k, 1));
      }
    }
  }

  if (!settling) return;
  const double maxVolume = P1(cass::kMaxVolume), area = P1(cass::kArea);
  // The boundaries as the last stop decided them, V - 1 a layered stage.
  const bool decided = mem.hinderedBoundaries.size() >= static_cast<size_t>((N - M) * (V - 1));
  for (int k = M + 1; k <= N; ++k) {
    const double f = fv[k - 1];
    const int64_t top = cass::cell(M, V, k, 1);
    settle(m, V, f * Vol, f * maxVolume, f * area, P1.at(cass::kSettling), cell_at(top),
           dcell_at(top), mem.cyclicSolids, Bv, Bb,
           decided ? mem.hinderedBoundaries.data() + (k - M - 1) * (V - 1) : nullptr, surface,
           thin ? thin[2 * (k - M - 1) + 1] : -1);
  }
}

}  // namespace

double cass_main_zone_solids(int32_t code, const double* P1, const double* Y, double Bv,
                             double Bb) {
  const cass::Model* m = cass::model_of(code);
  const cass::Shape sh(P1);
  if (!m || sh.M >= sh.N) return 0.0;
  // Only ASM1 and ASM3 read BODOfVolatileSolids, as the derivative routines take it.
  const bool takesBv = m->kinetics == Kinetics::Asm1 || m->kinetics == Kinetics::Asm3;
  return main_zone_solids(*m, P1, Y, takesBv ? Bv : 0.0, Bb);
}

void cass_fill_empty(int32_t code, const double* S, ProcessRecord pr, const double* P1p, double* Yp,
                     double Bv, double Bb) {
  const cass::Model* m = cass::model_of(code);
  if (!m || Yp[0] > cass_volume_near(one_based(P1p)(cass::kMaxVolume))) return;
  const cass::Shape sh(P1p);
  const double* inlet = S + int64_t{kStreamLength} * (pr.inlet(1) - 1);
  const FeedContents c = feed_contents(*m, one_based(P1p));
  const FeedMap map{m->kinetics, P1p + cass::kBatchParameterShift, Bv, Bb, m->carried > 0};
  double F[kFeedLength] = {};
  cass_feed(m->kinetics, inlet, &map,
            m->kinetics == Kinetics::Own3 || m->kinetics == Kinetics::Asm1 ? Bb : 0.0, c.n, c.p,
            c.f, c.own, F);
  Yp[1] = inlet[kTemperature - 1];
  for (int64_t b = 0; b < cass::cell_count(sh.N, sh.M, sh.V); ++b)
    std::copy(F + 1, F + 1 + cass::held_values(*m), Yp + 2 + b * m->stride);
}

void cass_thin_tops(int32_t code, double t, const double* S, ProcessRecord pr, const double* P1,
                    const double* P2, const double* Y, const double* X, double Bv, double Bb,
                    UnitMemoryRecord* memory, const CassVolumeSwitches* switches, double* thin) {
  const cass::Model* m = cass::model_of(code);
  if (!m) return;
  const cass::Shape sh(P1);
  std::fill(thin, thin + std::max(0, sh.N - sh.M), std::nan(""));
  // A derivative evaluation of its own: its derivatives and outputs are scratch.
  std::vector<double> DY(static_cast<size_t>(cass::state_length(*m, sh.N, sh.M, sh.V)), 0.0);
  std::vector<double> Xs(X, X + cass::output_length(sh.N));
  // The ASM2 family reads no BODOfVolatileSolids.
  const bool takesBv = !cass::asm2_family(m->kinetics);
  tank(*m, t, S, pr, P1, P2, Y, DY.data(), Xs.data(), takesBv ? Bv : 0.0, Bb, memory, switches,
       thin);
}

void CASSZEM3(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bv, double Bb,
              UnitMemoryRecord* memory, const CassVolumeSwitches* switches) {
  tank(*cass::model_of(2001), t, S, pr, P1, P2, Y, DY, X, Bv, Bb, memory, switches);
}
void CASSIA1(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double Bv, double Bb, UnitMemoryRecord* memory,
             const CassVolumeSwitches* switches) {
  tank(*cass::model_of(2002), t, S, pr, P1, P2, Y, DY, X, Bv, Bb, memory, switches);
}
void CASSIA2(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double Bb, UnitMemoryRecord* memory,
             const CassVolumeSwitches* switches) {
  tank(*cass::model_of(2003), t, S, pr, P1, P2, Y, DY, X, 0.0, Bb, memory, switches);
}
void CASSIA2A(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bb, UnitMemoryRecord* memory,
              const CassVolumeSwitches* switches) {
  tank(*cass::model_of(2004), t, S, pr, P1, P2, Y, DY, X, 0.0, Bb, memory, switches);
}
void CASSIA2B(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bb, UnitMemoryRecord* memory,
              const CassVolumeSwitches* switches) {
  tank(*cass::model_of(2005), t, S, pr, P1, P2, Y, DY, X, 0.0, Bb, memory, switches);
}
void CASSIA2C(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bb, UnitMemoryRecord* memory,
              const CassVolumeSwitches* switches) {
  tank(*cass::model_of(2006), t, S, pr, P1, P2, Y, DY, X, 0.0, Bb, memory, switches);
}
void CASSIA2D(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double Bb, UnitMemoryRecord* memory,
              const CassVolumeSwitches* switches) {
  tank(*cass::model_of(2007), t, S, pr, P1, P2, Y, DY, X, 0.0, Bb, memory, switches);
}
void CASSIA3(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double Bv, double Bb, UnitMemoryRecord* memory,
             const CassVolumeSwitches* switches) {
  tank(*cass::model_of(2020), t, S, pr, P1, P2, Y, DY, X, Bv, Bb, memory, switches);
}

}  // namespace velda::engine
