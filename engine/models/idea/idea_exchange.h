#pragma once
// Transport of an intermittent-decant tank. In the fill phases the horizontal exchange
// runs every stage fully mixed: the feed and the internal recycle into stage 1, the flow
// from stage to stage at the present stage shares, each draw-off leaving the forward flow
// once, a layered stage carried by its top layer and copied to every layer. While the tank
// settles and decants the vertical exchange moves the feed, the recycle and the
// through-flow along the floor of the layered stages and between their layers, around the
// mixed-liquor draw-off layer. Both write the volume and temperature derivatives; they are
// the first to write a unit's component derivatives.
//
// The feed (inlet 1) arrives converted into the model's components; the outlets' flows
// (decant, waste, mixed-liquor draw-off) are those the output routine set.

#include "models/batch/sbr_mixing.h"
#include "models/idea/idea_layout.h"

namespace velda::engine::idea {

// Both exchanges count the dose's water in the volume derivative and in the forward flow
// from its stage on; the dosed block is diluted by it and gains its metal in the metal
// hydroxide (16) and the suspended solids (15).
//
// The flow into layer K from below: A, plus B for the layers at and below the draw-off
// layer I.
double CASSUP(double A, double B, int K, int I);
// The flow into layer K from above: A, plus B for the layers at and above layer I.
double CASSDOWN(double A, double B, int K, int I);

struct Transport {
  const Model* model;
  Sizes z;
  const double *feed, *decant, *waste, *mlss;  // stream records
  int wasteStage, mlssStage, mlssLayer;
  double V, T;
  const double* Y;  // from the first block
  double* DY;
  double* dV;
  double* dT;
  // The ASM2 family's metal dose: flow, concentration and the stage it enters. A dose
  // into no stage of the tank brings neither water nor metal.
  double doseFlow = 0.0, doseConcentration = 0.0;
  int doseStage = 0;
};

// The dose's flow when it enters a stage of the tank, else 0.
double dose_flow(const Transport& x);

// The share of a change of the tank's volume that stage i takes: its share of the plan
// area at depth H, as its volume grows by its own area times the rise of the level.
double rise_share(double L, double W, double slope, double shape, double H, int i, int NZ,
                  double F);

// FV the present share of the volume in each stage, rise each stage's share of the change
// of volume; R the internal flow.
void horizontal_exchange(const Transport& x, const Feed& f, const double* FV, const double* rise,
                         double R);
// Qw the internal flow of the phase; fractions the stages' VolumeFraction; H the depth.
void vertical_exchange(const Transport& x, const Feed& f, double Qw, double L, double W,
                       double slope, double shape, double H, const double* fractions,
                       double upflowRatio, double D);

}  // namespace velda::engine::idea
