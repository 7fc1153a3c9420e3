#pragma once
// The lanes and oxidation ditches on the engine's own kinetics (model codes 501 to 507,
// 509, 560, 561, 601 to 605) and the lanes with two feeds (4501 to 4509): N completely
// mixed stages, feed on inlet 1 and return sludge on inlet 2 (with two feeds: feed 2 on
// inlet 2, the return sludge on inlet 3), mixed liquor from the last stage on outlet 1,
// waste sludge from the wastage stage on outlet 2. A ditch closes the train into a loop:
// its recirculation flow returns from the last stage to the first. Slices in
// own_lane_layout.h.
//
// A rate routine runs, in this order, the stages' aeration control (none in generation
// 4), the wastage controller's integral, the hydraulics and the growth kinetics of its
// generation, lane 561 the phosphate precipitation, and the base lanes (501, 502, 503,
// 505 and their two-feed twins) then hold the oxygen of an unaerated stage that has run
// out. An output routine sets the waste flow by the wastage controller and writes the
// two outlets from the last and the wastage stage.
//
// Argument shapes: ambient temperature T, BODVS and BODB the run's temperature, BOD of
// volatile solids and BOD of biomass.

#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "models/own_lanes/own_lane_layout.h"

namespace velda::engine {

// The frames every member below runs on.
void own_lane_rates(const OwnLaneKind& k, double t, double* S, ProcessRecord PR, const double* P1,
                    const double* P2, const double* Y, double* DY, double* X, double T,
                    double BODVS, double BODB);
void own_lane_outlets(const OwnLaneKind& k, double t, double* S, ProcessRecord PR, const double* P1,
                      const double* P2, const double* Y, double T, double BODVS, double BODB);

// Rate routines, shape A.
void ASAL1(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
           double* DY, double* X, double T, double BODB);
void ASAL1A(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
            double* DY, double* X, double T, double BODB);
void OXID1(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
           double* DY, double* X, double T, double BODB);
void ASAL5(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
           double* DY, double* X, double T, double BODB);
void OXID5(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
           double* DY, double* X, double T, double BODB);
// Shape B.
void ASAL2(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
           double* DY, double* X, double BODVS, double BODB, double T);
void ASAL2A(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
            double* DY, double* X, double BODVS, double BODB, double T);
void OXID2(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
           double* DY, double* X, double BODVS, double BODB, double T);
// Shape C (the lane temperature is a state).
void ASAL3(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
           const double* Y, double* DY, double* X, double BODVS, double BODB);
void ASAL3A(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
            const double* Y, double* DY, double* X, double BODVS, double BODB);
void ASAL3H2S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODVS, double BODB);
void ASAL3B(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
            const double* Y, double* DY, double* X, double BODVS, double BODB);
void OXID3(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
           const double* Y, double* DY, double* X, double BODVS, double BODB);
// Shape D.
void ASAL4(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
           double* DY, double* X, double T, double BODVS, double BODB);
void OXID4(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
           double* DY, double* X, double T, double BODVS, double BODB);

// Output routines.
void ASAL1S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
            const double* Y, double T, double BODB);
void ASAL2S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
            const double* Y, double BODVS, double BODB, double T);
void ASAL3S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
            const double* Y, double BODVS, double BODB);
void ASAL3BS(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double BODVS, double BODB);
void ASAL4S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
            const double* Y, double BODB, double T);

// The lanes with two feeds, each its single-feed twin on three inlets.
void ASAL21(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
            double* DY, double* X, double T, double BODB);
void ASAL21A(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
             double* DY, double* X, double T, double BODB);
void ASAL25(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
            double* DY, double* X, double T, double BODB);
void ASAL25A(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
             double* DY, double* X, double T, double BODB);
void ASAL22(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
            double* DY, double* X, double BODVS, double BODB, double T);
void ASAL22A(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y,
             double* DY, double* X, double BODVS, double BODB, double T);
void ASAL23(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
            const double* Y, double* DY, double* X, double BODVS, double BODB);
void ASAL23A(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double* DY, double* X, double BODVS, double BODB);
void ASAL21S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double T, double BODB);
void ASAL22S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double BODVS, double BODB, double T);
void ASAL23S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double BODVS, double BODB);
void ASAL25S(double t, double* S, ProcessRecord PR, const double* P1, const double* P2,
             const double* Y, double T, double BODB);

// The lane's timed wastage pump: the wastage method P1(3), the pump's run time and cycle
// length P2(3) and P2(4), its cycles counted from time 0, as the outlets' wastage step
// counts them in every generation.
TimedPump own_lane_pump(const FlowsheetBlock& fb, ProcessRecord pr);

// The kinds of the members, by model code (nullptr for a code of no member).
const OwnLaneKind* own_lane_kind(int32_t code);
// The bands of the stages' oxygen controllers' limits (pi_limit_bands), from the lane's
// parameters P1 and operations P2, its states from `firstState` of the StateVector.
void own_lane_bands(const OwnLaneKind& k, const double* P1, const double* P2, int32_t firstState,
                    std::vector<StateBand>& bands);

}  // namespace velda::engine
