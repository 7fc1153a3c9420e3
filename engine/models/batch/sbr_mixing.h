#pragma once
// Layer mixing of a sequencing batch reactor: the volume balance, the feed mixed into
// the whole liquid as into one fully mixed volume, a metal dose on the ASM2 family, the
// exchange between the layers below the surface while the tank decants and the downflow
// to the draw-off layer while it wastes. Each routine converts the inlet's determinands
// into its model's layer components on the way in.
//
// Common arguments: N layers; V and its derivative; T and its derivative; the layer
// states and derivatives from component 1 of layer 1; the inlet, decant, waste and
// bypass records. The tank takes the inlet flow less the bypass; a flow above 3600 times
// the volume is not applied as a dilution. The DOError slot of a layer is never touched.

#include "models/batch/sbr_layout.h"
#include "models/metals/metal_phosphate.h"

namespace velda::engine {

// A feed converted into a model's components, 1-based. The biomass and storage products
// of a feed are what it names of them as far as its particulate BOD (or COD) holds them
// (carried_share): the rest is the substrate, never negative, and nothing is made.
inline constexpr int kFeedLength = 24;
struct Feed {
  double F[kFeedLength] = {};
  double& operator()(int c) { return F[c]; }
  double operator()(int c) const { return F[c]; }
};
// The inlet record's determinands as own-model, ASM1 and ASM3 components; iXB the nitrogen
// content of biomass COD, f the suspended solids per unit of biomass COD.
Feed own_feed(const double* inlet, double BODOfBiomass);
Feed asm1_feed(const double* inlet, double BODOfBiomass, double iXB);
// ASM3's with the share `held` of its named biomass and storage products taken, the rest of
// its particulate COD as substrate; asm3_feed_share what its particulate COD holds.
Feed asm3_feed(const double* inlet, double f, double held);
double asm3_feed_share(const double* inlet, double f);
// The inlet record's determinands as the layer components of kinetic model k, the
// conversion every batch tank makes at its inlet: out[1..C] (out[0] unused) of
// kFeedLength values. Bb is BODOfBiomass; n and p the nitrogen and phosphorus of biomass
// COD (ASM1: n its nitrogen); f the suspended solids per unit of biomass COD (ASM2
// family, ASM3). The ASM2 family reads the stream's metal hydroxide and phosphate into its
// own precipitation stoichiometry `own` (f_MeOH, f_MeP), as its outlets write them back.
// Given `map` (the tank's kinetics, its parameters numbered as the SBR's and the run's BOD
// measures its outlets write with), the feed is settled against what its outlets write of
// it (batch_settle_feed, sbr_outlets.h).
struct FeedMap;
void batch_feed(sbr::Kinetics k, const double* inlet, double Bb, double n, double p, double f,
                double* out, metal_phosphate::Measure own = metal_phosphate::kRecordMeasure,
                const FeedMap* map = nullptr);

// The outlets' map that a routine below settles its feed against: the tank's kinetics, its
// parameters numbered as the SBR's and the run's BOD of volatile solids and of biomass, as
// its outlets read them (batch_settle_feed), and whether its layers carry what the feed's
// inerts bring beyond the model's contents and its organic phosphorus (ASM3,
// batch_carried.h): the feed then gives them after the model's components, and settles
// none of them on the ammonia and the phosphate. None: the feed as converted.
struct FeedMap {
  sbr::Kinetics kinetics;
  const double* P1;
  double bodVolatileSolids, bodBiomass;
  bool carries = false;
};

void ZEM3MIX(int N, double V, double& DV, double T, double& DT, const double* Y, double* DY,
             const double* inlet, const double* decant, const double* waste, const double* bypass,
             double BODOfBiomass, double maxVolume, int M, double upflowRatio,
             const FeedMap* map = nullptr);
// iXB the nitrogen content of biomass COD; `map` as for batch_feed.
void IA1MIX(int N, double V, double& DV, double T, double& DT, const double* Y, double* DY,
            const double* inlet, const double* decant, const double* waste, const double* bypass,
            double BODOfBiomass, double maxVolume, int M, double upflowRatio, double iXB,
            const FeedMap* map = nullptr);
// f the suspended solids per unit of biomass COD; `map` as for batch_feed.
void IA3MIX(int N, double V, double& DV, double T, double& DT, const double* Y, double* DY,
            const double* inlet, const double* decant, const double* waste, const double* bypass,
            double BODOfBiomass, double maxVolume, int M, double upflowRatio, double f,
            const FeedMap* map = nullptr);
// The ASM2 family: n and p the nitrogen and phosphorus contents of biomass COD, f its
// suspended solids, Qm and CMetal the metal dose, which enters component 16 and whose
// water joins the volume; `own` the tank's f_MeOH and f_MeP, into which the inlet's
// precipitates are read. IA2MIX is the same routine as IA2AMIX.
void IA2AMIX(int N, double V, double& DV, double T, double& DT, const double* Y, double* DY,
             const double* inlet, const double* decant, const double* waste, const double* bypass,
             double maxVolume, int M, double upflowRatio, double n, double p, double f, double Qm,
             double CMetal, double BODOfBiomass,
             metal_phosphate::Measure own = metal_phosphate::kRecordMeasure,
             const FeedMap* map = nullptr);
inline constexpr auto IA2MIX = IA2AMIX;
void IA2BMIX(int N, double V, double& DV, double T, double& DT, const double* Y, double* DY,
             const double* inlet, const double* decant, const double* waste, const double* bypass,
             double maxVolume, int M, double upflowRatio, double n, double p, double f, double Qm,
             double CMetal, double BODOfBiomass,
             metal_phosphate::Measure own = metal_phosphate::kRecordMeasure,
             const FeedMap* map = nullptr);
void IA2CMIX(int N, double V, double& DV, double T, double& DT, const double* Y, double* DY,
             const double* inlet, const double* decant, const double* waste, const double* bypass,
             double maxVolume, int M, double upflowRatio, double n, double p, double f, double Qm,
             double CMetal, double BODOfBiomass,
             metal_phosphate::Measure own = metal_phosphate::kRecordMeasure,
             const FeedMap* map = nullptr);

}  // namespace velda::engine
