#include "models/batch/sbr_mixing.h"

#include <algorithm>

#include "common/engine_arrays.h"
#include "models/asm/carried_particulates.h"
#include "models/asm/lane_hydraulics.h"
#include "models/batch/batch_carried.h"
#include "models/batch/batch_record.h"
#include "models/batch/sbr_layout.h"
#include "models/batch/sbr_outlets.h"

namespace velda::engine {
namespace {

using In = OneBased<const double>;

using namespace batch_record;

struct Dose {
  double Qm = 0.0, CMetal = 0.0;
  int component = 0;  // 0: the routine doses nothing
  int solids = 0;     // the suspended solids the dose joins (0: none)
};

// One algorithm for every routine. `fedStopsTransport`: while the tank is fed the
// routine writes no decant and no waste terms (own model, ASM1, ASM3).
void mix(int N, double V, double& DV, double T, double& DT, const double* Yp, double* DYp,
         const double* inletp, const double* decantp, const double* wastep, const double* bypassp,
         double maxVolume, int M, double upflowRatio, const Feed& F, int C, int stride,
         bool fedStopsTransport, const Dose& dose) {
  const In inlet(inletp), decant(decantp), waste(wastep), bypass(bypassp);
  const double Qf = inlet(kFlow) - bypass(kFlow), Qd = decant(kFlow), Qw = waste(kFlow);
  const double Qm = dose.component > 0 ? dose.Qm : 0.0;
  if (Qf + Qd + Qw + Qm <= 0.0) return;
  // The dose's water is part of the volume, as the feed's is.
  DV = Qf + Qm - Qd - Qw;
  if (V <= 0.0) return;
  const auto Y = [&](int j, int c) { return Yp[int64_t{stride} * (j - 1) + c - 1]; };
  const auto DY = [&](int j, int c) -> double& { return DYp[int64_t{stride} * (j - 1) + c - 1]; };

  // Feed and dose act on the whole liquid, through layer 1's concentrations, which the
  // cycle event and an equal fill keep those of every layer.
  double common[24] = {};
  bool any = false;
  if (Qf > 0.0 && Qf <= 3600.0 * V) {
    const double D = Qf / V;
    DT = D * (inlet(kTemperature) - T);
    for (int c = 1; c <= C; ++c) common[c] = D * (F(c) - Y(1, c));
    any = true;
  }
  if (!(fedStopsTransport && Qf > 0.0) && Qm > 0.0 && Qm <= 3600.0 * V) {
    const double Dm = Qm / V;
    for (int c = 1; c <= C; ++c) common[c] -= Dm * Y(1, c);
    common[dose.component] += Dm * dose.CMetal;
    // The hydroxide dosed is suspended solids as much as the hydroxide precipitated
    // beside it, as every other tank of the family counts it.
    if (dose.solids > 0) common[dose.solids] += Dm * dose.CMetal;
    any = true;
  }
  if (any) {
    for (int j = 1; j <= N; ++j) {
      for (int c = 1; c <= C; ++c) DY(j, c) += common[c];
    }
  }
  if (fedStopsTransport && Qf > 0.0) return;

  const sbr::Layers layers(N, V, maxVolume);
  const int jtop = layers.top;
  if (Qd > 0.0) {
    const double E = Qd * upflowRatio / layers.capacity;
    for (int m = jtop + 1; m <= N; ++m) {
      for (int c = 1; c <= C; ++c) {
        if (m < N) DY(m, c) += E * (Y(m + 1, c) - Y(m, c));
        if (m > jtop + 1) DY(m, c) += E * (Y(m - 1, c) - Y(m, c));
      }
    }
  }
  if (Qw > 0.0) {
    const double Ew = Qw / layers.capacity;
    for (int m = jtop + 1; m <= std::min(M, N); ++m) {
      for (int c = 1; c <= C; ++c) DY(m, c) += Ew * (Y(m - 1, c) - Y(m, c));
    }
  }
}

// What a particulate amount holds beside the named particulates it carries, which it
// holds as far as it can (carried_share): never negative, so the inlet creates nothing.
double rest_of(double total, double carried) { return std::max(0.0, total - carried); }

double asm2_feed_share(In s, double f) {
  return carried_share((s(kVHet) + s(kVAuto) + s(kVPRem)) / f + s(kPHBInVPRem), s(kPartBOD));
}

// The ASM2 family's feed with the share `held` of its named biomass and stored products
// taken, the rest of its particulate COD as substrate.
Feed asm2_feed(In s, double n, double p, double f, bool phosphorusRest,
               metal_phosphate::Measure own, double held) {
  Feed F;
  const double named = (s(kVHet) + s(kVAuto) + s(kVPRem)) / f + s(kPHBInVPRem);
  const double B = held * (s(kVHet) + s(kVAuto) + s(kVPRem)) / f;
  F(1) = s(kSolO2);
  F(2) = s(kSolBOD);
  F(3) = s(kVFA);
  F(4) = s(kSolNH3);
  F(5) = s(kSolNO3);
  F(6) = s(kSolPO4);
  F(7) = s(kSolInertCOD);
  F(8) = s(kPartInertCOD);
  F(9) = rest_of(s(kPartBOD), held * named);
  F(10) = held * s(kVHet) / f;
  F(11) = held * s(kVPRem) / f;
  F(12) = s(kPolyPInVPRem);
  F(13) = held * s(kPHBInVPRem);
  F(14) = held * s(kVAuto) / f;
  F(15) = s(kVolS) + s(kNonVolS);
  // The feed's precipitates, read from the stream's measure into the tank's own f_MeOH
  // and f_MeP; the phosphate their metal cannot hold at the tank's ratio is dissolved.
  F(16) = s(kMeOH);
  F(17) = s(kMeP);
  metal_phosphate::reweigh(F(16), F(17), F(6), F(15), metal_phosphate::kRecordMeasure, own);
  // The phosphorus of the feed's biomass is part of its particulate phosphorus: what the
  // biomass does not take leaves a rest of 0, never a negative amount.
  if (phosphorusRest) F(18) = rest_of(s(kXpo4), p * B);
  F(19) = s(kSolOrgN);
  // The inert organic nitrogen, soluble and particulate, that the tank holds beside its
  // inert COD and writes back (the C and D variants hold none: their 17 components stop
  // short of it and their maps write it from the fractions' contents).
  F(20) = s(kSndon);
  F(21) = std::max(0.0, s(kPartOrgN) - n * B);
  F(22) = s(kXndon);
  return F;
}

// A feed settled against the outlets' map, where one is given.
Feed settled(Feed F, const double* inlet, const FeedMap* map) {
  if (map)
    batch_settle_feed(map->kinetics, inlet, map->P1, F.F, map->bodVolatileSolids, map->bodBiomass,
                      map->carries);
  return F;
}

// Where the tank's layers carry them (FeedMap::carries), what the feed's inerts bring beyond
// the model's contents and its organic phosphorus, after the model's C components of F
// (batch_carried.h).
Feed carrying(Feed F, int C, const double* inlet, const FeedMap* map) {
  if (map && map->carries)
    batch_carried::of_feed(batch_inert_contents(map->kinetics, map->P1), inlet, &F(C + 1));
  return F;
}
constexpr int kAsm1Components = 13, kAsm3Components = 14;

// A feed converted at the share `held` of its named biomass (`at(held)`), settled against
// the outlets' map where one is given, with the biomass taken only as far as the feed's
// nitrogen and phosphorus hold it (batch_settle_carried_feed).
template <class At>
Feed settled_at(double held, const At& at, const double* inlet, const FeedMap* map) {
  if (!map) return at(held);
  Feed F;
  batch_settle_carried_feed(
      map->kinetics, inlet, map->P1, held,
      [&](double share, double* out) {
        const Feed G = at(share);
        std::copy(G.F, G.F + kFeedLength, out);
      },
      F.F, map->bodVolatileSolids, map->bodBiomass, map->carries);
  return F;
}

Feed asm2_settled(const double* inlet, double n, double p, double f, bool phosphorusRest,
                  metal_phosphate::Measure own, const FeedMap* map) {
  return settled_at(
      asm2_feed_share(In(inlet), f),
      [&](double held) { return asm2_feed(In(inlet), n, p, f, phosphorusRest, own, held); }, inlet,
      map);
}

// ASM1's and ASM3's feeds, with what the tank's layers carry.
Feed asm1_settled(const double* inlet, double BODOfBiomass, double iXB, const FeedMap* map) {
  return carrying(settled(asm1_feed(inlet, BODOfBiomass, iXB), inlet, map), kAsm1Components, inlet,
                  map);
}
Feed asm3_settled(const double* inlet, double f, const FeedMap* map) {
  return carrying(settled_at(
                      asm3_feed_share(inlet, f),
                      [&](double held) { return asm3_feed(inlet, f, held); }, inlet, map),
                  kAsm3Components, inlet, map);
}

}  // namespace

Feed own_feed(const double* inlet, double BODOfBiomass) {
  const In s(inlet);
  Feed F;
  const double biomass = s(kVAuto) + s(kNVAuto) + s(kVHet) + s(kNVHet);
  const double held = carried_share(BODOfBiomass * biomass, s(kPartBOD));
  F(1) = s(kSolBOD);
  F(2) = s(kSolNH3);
  F(3) = s(kSolNO3);
  F(4) = s(kSolO2);
  F(5) = s(kSolPO4);
  F(6) = held * s(kVAuto);
  F(7) = held * s(kNVAuto);
  F(8) = held * s(kVHet);
  F(9) = held * s(kNVHet);
  F(10) = s(kVolS) + s(kNonVolS);
  F(11) = rest_of(s(kPartBOD), held * BODOfBiomass * biomass);
  return F;
}

Feed asm1_feed(const double* inlet, double BODOfBiomass, double iXB) {
  const In s(inlet);
  Feed F;
  // The biomass as far as the particulate BOD holds it, and its nitrogen the particulate
  // organic nitrogen and the ammonia that the feed's settlement draws on.
  const double named = BODOfBiomass * (s(kVHet) + s(kVAuto));
  const double held = asm1_carried_share(named, iXB, s(kPartBOD), s(kPartOrgN), s(kSolNH3));
  const double biomass = held * named;
  F(1) = s(kSolInertCOD);
  // Fermentation products are readily biodegradable substrate, which ASM1 and ASM3 keep
  // with the rest of it (the outlets write S_S as soluble BOD and no VFA beside it).
  F(2) = s(kSolBOD) + s(kVFA);
  F(3) = s(kPartInertCOD);
  F(4) = rest_of(s(kPartBOD), biomass);
  F(5) = held * BODOfBiomass * s(kVHet);
  F(6) = held * BODOfBiomass * s(kVAuto);
  F(7) = s(kSolO2);
  F(8) = s(kSolNO3);
  F(9) = s(kSolNH3);
  F(10) = s(kSolOrgN);
  F(11) = rest_of(s(kPartOrgN), iXB * biomass);
  F(12) = s(kSolPO4);
  F(13) = s(kNonVolS);
  return F;
}

double asm3_feed_share(const double* inlet, double f) {
  const In s(inlet);
  return carried_share((s(kVHet) + s(kVAuto)) / f + s(kPHBInVPRem), s(kPartBOD));
}

Feed asm3_feed(const double* inlet, double f, double held) {
  const In s(inlet);
  Feed F;
  F(1) = s(kSolO2);
  F(2) = s(kSolInertCOD);
  F(3) = s(kSolBOD) + s(kVFA);  // with the fermentation products, as in ASM1's feed
  F(4) = s(kSolNH3);
  F(6) = s(kSolNO3);
  F(7) = s(kAlkalinity);
  F(8) = s(kPartInertCOD);
  const double named = (s(kVHet) + s(kVAuto)) / f + s(kPHBInVPRem);
  F(9) = rest_of(s(kPartBOD), held * named);
  F(10) = held * s(kVHet) / f;
  F(11) = held * s(kPHBInVPRem);
  F(12) = held * s(kVAuto) / f;
  F(13) = s(kNonVolS) + s(kVolS);
  F(14) = s(kSolPO4);
  return F;
}

void ZEM3MIX(int N, double V, double& DV, double T, double& DT, const double* Y, double* DY,
             const double* inlet, const double* decant, const double* waste, const double* bypass,
             double BODOfBiomass, double maxVolume, int M, double upflowRatio, const FeedMap* map) {
  const Feed F = settled(own_feed(inlet, BODOfBiomass), inlet, map);
  mix(N, V, DV, T, DT, Y, DY, inlet, decant, waste, bypass, maxVolume, M, upflowRatio, F, 11, 12,
      true, {});
}

void IA1MIX(int N, double V, double& DV, double T, double& DT, const double* Y, double* DY,
            const double* inlet, const double* decant, const double* waste, const double* bypass,
            double BODOfBiomass, double maxVolume, int M, double upflowRatio, double iXB,
            const FeedMap* map) {
  const int C = kAsm1Components + (map && map->carries ? batch_carried::kCount : 0);
  mix(N, V, DV, T, DT, Y, DY, inlet, decant, waste, bypass, maxVolume, M, upflowRatio,
      asm1_settled(inlet, BODOfBiomass, iXB, map), C, C + 1, true, {});
}

void IA3MIX(int N, double V, double& DV, double T, double& DT, const double* Y, double* DY,
            const double* inlet, const double* decant, const double* waste, const double* bypass,
            double, double maxVolume, int M, double upflowRatio, double f, const FeedMap* map) {
  const int C = kAsm3Components + (map && map->carries ? batch_carried::kCount : 0);
  mix(N, V, DV, T, DT, Y, DY, inlet, decant, waste, bypass, maxVolume, M, upflowRatio,
      asm3_settled(inlet, f, map), C, C + 1, true, {});
}

void batch_feed(sbr::Kinetics k, const double* inlet, double BODOfBiomass, double n, double p,
                double f, double* out, metal_phosphate::Measure own, const FeedMap* map) {
  Feed F;
  switch (k) {
  case sbr::Kinetics::Own3: F = settled(own_feed(inlet, BODOfBiomass), inlet, map); break;
  case sbr::Kinetics::Asm1: F = asm1_settled(inlet, BODOfBiomass, n, map); break;
  case sbr::Kinetics::Asm3: F = asm3_settled(inlet, f, map); break;
  default: F = asm2_settled(inlet, n, p, f, k == sbr::Kinetics::Asm2B, own, map); break;
  }
  for (int c = 0; c < kFeedLength; ++c) out[c] = F.F[c];
}

void IA2AMIX(int N, double V, double& DV, double T, double& DT, const double* Y, double* DY,
             const double* inlet, const double* decant, const double* waste, const double* bypass,
             double maxVolume, int M, double upflowRatio, double n, double p, double f, double Qm,
             double CMetal, double, metal_phosphate::Measure own, const FeedMap* map) {
  mix(N, V, DV, T, DT, Y, DY, inlet, decant, waste, bypass, maxVolume, M, upflowRatio,
      asm2_settled(inlet, n, p, f, false, own, map), 22, 23, false, {Qm, CMetal, 16, 15});
}

void IA2BMIX(int N, double V, double& DV, double T, double& DT, const double* Y, double* DY,
             const double* inlet, const double* decant, const double* waste, const double* bypass,
             double maxVolume, int M, double upflowRatio, double n, double p, double f, double Qm,
             double CMetal, double, metal_phosphate::Measure own, const FeedMap* map) {
  mix(N, V, DV, T, DT, Y, DY, inlet, decant, waste, bypass, maxVolume, M, upflowRatio,
      asm2_settled(inlet, n, p, f, true, own, map), 22, 23, false, {Qm, CMetal, 16, 15});
}

void IA2CMIX(int N, double V, double& DV, double T, double& DT, const double* Y, double* DY,
             const double* inlet, const double* decant, const double* waste, const double* bypass,
             double maxVolume, int M, double upflowRatio, double n, double p, double f, double Qm,
             double CMetal, double, metal_phosphate::Measure own, const FeedMap* map) {
  mix(N, V, DV, T, DT, Y, DY, inlet, decant, waste, bypass, maxVolume, M, upflowRatio,
      asm2_settled(inlet, n, p, f, false, own, map), 17, 18, false, {Qm, CMetal, 16, 15});
}

}  // namespace velda::engine
