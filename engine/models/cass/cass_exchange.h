#pragma once
// Zone exchange of a cyclic activated-sludge tank: the volume and temperature balances
// and the transport terms of every cell. The horizontal routines (fill and react) treat
// every stage as one mixed volume in series, a layered stage's layers all taking its top
// layer's change; the vertical routines (from the settle time on) run the through-flow
// along the bottom layers and move the level change and an exchange of UpflowRatio times
// the flow up and down between a stage's layers, the decant leaving the last stage's
// surface layer; a surface layer that holds less than a second of its up-flow keeps its
// composition, the layer below giving up what rises into it at that composition, so that
// every layer keeps the matter its flows carry. Both add the feed (inlet less bypass) to
// the first cell, the internal recycle from the last cell to the first and, on the ASM2
// family, a metal dose whose water joins the volume exactly when the dose itself is
// applied.
//
// Each routine converts the inlet record into its model's components on the way in;
// feed biomass beyond the particulate amount that carries it leaves a rest of 0, so the
// inlet creates nothing. The DOError slot of a cell is never touched.

#include "common/engine_arrays.h"
#include "models/batch/sbr_mixing.h"
#include "models/metals/metal_phosphate.h"

namespace velda::engine {

// What every zone routine receives: the tank's counts, its four streams, the internal
// recycle, MaxVolume and UpflowRatio (read by the vertical routines), the N volume
// fractions, the volume and temperature with their derivatives, the cells and their
// derivatives from cell 1's first component, and the waste stage.
struct ZoneExchange {
  int N, M, V;
  const double *inlet, *decant, *waste, *bypass;
  double R;
  double maxVolume;
  const double* FV;
  double Vol;
  double& DVol;
  double T;
  double& DT;
  const double* Y;
  double* DY;
  double upflowRatio;
  int wasteStage;
  // The layer that holds the surface, as the stop that began the segment decided it (0:
  // the volume's own). A surface layer that the volume has left by a rounding is empty.
  int surface = 0;
  // Where given, the vertical routines write to thinTops[k - M - 1], for each layered
  // stage k, the surface layer's volume (Vu, of the tank's layers) below which that stage's
  // top layer is too thin for its up-flow (more than 3600 times its volume an hour) and
  // takes none: a switch of the exchange that a draw reaches. Not a number where the
  // stage's top layer has no up-flow term.
  double* thinTops = nullptr;
  // Whether each layered stage's top layer takes its up-flow (at 2 (k - M - 1), 1 or 0), as
  // the stop that began the segment decided it (null: while it is not too thin for it).
  const signed char* thin = nullptr;
  // The tank's kinetics and its parameters numbered as the sequencing batch reactor's,
  // whose outlet maps the tank's share: given, the feed is settled against what the outlets
  // write of it (batch_settle_feed), so that what the model's contents cannot hold of its
  // given organic N and P goes to ammonia and phosphate. Null: the feed as converted.
  const FeedMap* feedMap = nullptr;
};

// The metal dose of the ASM2 family: its flow (0 outside its window), concentration and
// stage.
struct MetalDose {
  double Qm = 0.0, CMetal = 0.0;
  int stage = 0;
};

// Own model: Bb is BODOfBiomass.
void HMIX3(const ZoneExchange& z, double Bb);
void VMIX3(const ZoneExchange& z, double Bb);
// ASM1: fN the nitrogen of biomass COD.
void HMIXIA1(const ZoneExchange& z, double Bb, double fN);
void VMIXIA1(const ZoneExchange& z, double Bb, double fN);
// ASM3: f the suspended solids of biomass COD.
void HMIXIA3(const ZoneExchange& z, double f);
void VMIXIA3(const ZoneExchange& z, double f);
// ASM2 family: f the suspended solids, n and p the nitrogen and phosphorus of biomass
// COD; `own` the tank's f_MeOH and f_MeP, into which the inlet's metal hydroxide and
// phosphate are read from the stream's measure. HMIXIA2A is the same routine as HMIXIA2,
// VMIXIA2 the same as VMIXIA2A.
void HMIXIA2(const ZoneExchange& z, double f, double n, double p, const MetalDose& dose,
             metal_phosphate::Measure own = metal_phosphate::kRecordMeasure);
inline constexpr auto HMIXIA2A = HMIXIA2;
void HMIXIA2B(const ZoneExchange& z, double f, double n, double p, const MetalDose& dose,
              metal_phosphate::Measure own = metal_phosphate::kRecordMeasure);
void HMIXIA2C(const ZoneExchange& z, double f, double n, double p, const MetalDose& dose,
              metal_phosphate::Measure own = metal_phosphate::kRecordMeasure);
void VMIXIA2A(const ZoneExchange& z, double f, double n, double p, const MetalDose& dose,
              metal_phosphate::Measure own = metal_phosphate::kRecordMeasure);
inline constexpr auto VMIXIA2 = VMIXIA2A;
void VMIXIA2B(const ZoneExchange& z, double f, double n, double p, const MetalDose& dose,
              metal_phosphate::Measure own = metal_phosphate::kRecordMeasure);
void VMIXIA2C(const ZoneExchange& z, double f, double n, double p, const MetalDose& dose,
              metal_phosphate::Measure own = metal_phosphate::kRecordMeasure);

// The feed of the tank in its model's components, 1-based in F[1..C] (of kFeedLength), as
// the routines above convert the inlet record on the way in: Bb, n, p and f as they take
// them (0 where a model takes none), `map` as in ZoneExchange.
void cass_feed(sbr::Kinetics kinetics, const double* inlet, const FeedMap* map, double Bb, double n,
               double p, double f, metal_phosphate::Measure own, double* F);

}  // namespace velda::engine
