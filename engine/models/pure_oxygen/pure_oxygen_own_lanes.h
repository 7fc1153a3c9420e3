#pragma once
// The lanes and oxidation ditches on the engine's own kinetics (generations 1, 2, 3 and
// 5, with one feed or two) whose every stage is aerated by an ordinary and a
// pure-oxygen system at once, each under its own controller with its own KLa and
// integral. They are the own-model lanes (own_lanes/own_lane_layout.h) with one more
// value per stage block, the pure-oxygen controller's settings after the recycle flows
// and the pure-oxygen transfer in the kinetics. No model code selects them yet; they
// have the shapes of the dispatched own-model lanes, and pure_oxygen_checks.h holds the
// start check a code would register with them.
//
// Beyond the own-model lane's slices (the second feed's split, where there is one,
// following the first's): operations after the R recycle flows, generations 1, 2 and 5
// the pure-oxygen KLAMIN, KLAMAX, SP, CNTTNK (N each); generation 3 its KLAMAX, KLAMIN,
// SP1, KLA2, KLA3, SP3, SP2, K, TAU_I, METH, TANK (N each); then the factors A and B.
// States: [generation 3 the lane temperature], blocks of M model values and the two
// integrals (generation 1: 12 values, 2, 3 and 5: 13), the wastage integral. Outputs:
// KLa, oxygen transferred, [generation 3 the uptake rate], the pure-oxygen KLa (N each).
//
// VITOXAS1 is the odd one out: a generation-1 lane under one controller that runs on the
// pure-oxygen settings, blocks of 11, the ordinary kinetics, and an oxygen floor.

#include <cstdint>

#include "common/engine_arrays.h"
#include "models/own_lanes/own_lane_layout.h"

namespace velda::engine {

struct PureOxygenOwnKind {
  OwnLaneKind own;             // generation, ditch, two feeds, anoxic switch, oxygen floor
  bool oneController = false;  // VITOXAS1
};

struct PureOxygenOwnLayout {
  OwnLaneLayout own;  // the own-model lane's slices, on the longer blocks
  int M = 0;          // model values of a block
  // Element numbers in P2 of the pure-oxygen controller's settings.
  int64_t KLAMIN2 = 0, KLAMAX2 = 0, SP2 = 0, CNTTNK2 = 0;  // generations 1, 2, 5
  int64_t block2[12] = {};                                 // generation 3: 1 KLAMAX .. 11 TANK
  int64_t A = 0, B = 0;
  int64_t KLA2 = 0;  // first output of the pure-oxygen KLa

  static PureOxygenOwnLayout of(const PureOxygenOwnKind& k, const double* P1);
};

// The frame every member runs on.
void pure_oxygen_own_rates(const PureOxygenOwnKind& k, double t, double* S, ProcessRecord PR,
                           const double* P1, const double* P2, const double* Y, double* DY,
                           double* X, double T, double BODVS, double BODB);

// One feed, shape A (ambient T, BOD of biomass).
void VITOX1A(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
             double* DY, double* X, double T, double BODB);
void VITOX5A(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
             double* DY, double* X, double T, double BODB);
void VOXID1(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
            double* DY, double* X, double T, double BODB);
void VITOXAS1(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
              double* DY, double* X, double T, double BODB);
// Shape B (BOD of volatile solids, BOD of biomass, ambient T).
void VITOXL2A(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
              double* DY, double* X, double BODVS, double BODB, double T);
// Shape C (the lane temperature is a state).
void VITOX3A(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double BODVS, double BODB);
void VOXID3(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
            const double* Y, double* DY, double* X, double BODVS, double BODB);

// The same lanes with anoxic switch 0 and the oxygen floor of the own-model base lanes,
// and the generation-2 and 5 ditches.
void VITOX1(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
            double* DY, double* X, double T, double BODB);
void VITOX5(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
            double* DY, double* X, double T, double BODB);
void VOXID5(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
            double* DY, double* X, double T, double BODB);
void VITOX2(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
            double* DY, double* X, double BODVS, double BODB, double T);
void VOXID2(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
            double* DY, double* X, double BODVS, double BODB, double T);
void VITOX3(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
            const double* Y, double* DY, double* X, double BODVS, double BODB);

// Two feeds (feed 2 on inlet 2, the return sludge on inlet 3); the members ending in A
// let aerated stages grow on nitrate and have no oxygen floor.
void VASAL21(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
             double* DY, double* X, double T, double BODB);
void VASAL21A(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
              double* DY, double* X, double T, double BODB);
void VASAL25(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
             double* DY, double* X, double T, double BODB);
void VASAL25A(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
              double* DY, double* X, double T, double BODB);
void VASAL22(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
             double* DY, double* X, double BODVS, double BODB, double T);
void VASAL22A(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
              double* DY, double* X, double BODVS, double BODB, double T);
void VASAL23(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double BODVS, double BODB);
void VASAL23A(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODVS, double BODB);

// The kind of a member by its name (nullptr for none).
const PureOxygenOwnKind* pure_oxygen_own_kind(const char* routine);

}  // namespace velda::engine
