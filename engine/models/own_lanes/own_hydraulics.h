#pragma once
// Transport in the lanes and ditches on the engine's own kinetics, generations 1 to 4
// and the lanes with two feeds (generation 5 with one feed: ASHYD5). Every routine is
// the lanes' shared stage balance (models/asm/lane_hydraulics.h) over the inlets of its
// generation (own_inflow.h): feeds and return sludge split over the stages, the flow
// passed on, internal recirculations, the waste draw from the wastage stage, the
// outflow. Each feed is seeded first, and its stream record keeps the seeded values.
//
// Stage blocks: generation 1 NS values (11 from its lanes), 2 and 3 twelve, 3 variant
// B fourteen, 4 twenty-two; generation 3 keeps the lane temperature before its blocks
// and writes its derivative from every inlet. The fed values are assigned, the values
// between them and the last of a block gain their transport terms, the last is left
// alone. Waste leaves only under a wastage method that draws it from the lane (1 to 3).

#include <cstdint>

#include "models/asm/lane_hydraulics.h"
#include "models/own_lanes/own_inflow.h"

namespace velda::engine {

void ASHYD1(double* S, int32_t IFEED, int32_t IRAS, int32_t IWASTE, int32_t NS, int32_t N,
            const double* Y, double* DY, int32_t NREC, const double* FROM, const double* TO,
            const double* RFLOW, double VOL, const double* VOL_FN, const double* FEED_FN,
            const double* RAS_FN, int32_t IWSTAGE, double BODB, int32_t wasteMethod);
void ASHYD2(double* S, int32_t IFEED, int32_t IRAS, int32_t IWASTE, int32_t N, const double* Y,
            double* DY, int32_t NREC, const double* FROM, const double* TO, const double* RFLOW,
            double VOL, const double* VOL_FN, const double* FEED_FN, const double* RAS_FN,
            int32_t IWSTAGE, double BODB, int32_t wasteMethod);
void ASHYD3(double* S, int32_t IFEED, int32_t IRAS, int32_t IWASTE, int32_t N, const double* Y,
            double* DY, int32_t NREC, const double* FROM, const double* TO, const double* RFLOW,
            double VOL, const double* VOL_FN, const double* FEED_FN, const double* RAS_FN,
            int32_t IWSTAGE, double BODB, int32_t wasteMethod);
// `precipitation` the lane's 8 precipitation values, whose stoichiometry reads the
// inlets' metal hydroxide and phosphate into the lane's own measure (null: as they are);
// `dose` the water of the metal dose into its stage (the metal itself the precipitation
// adds).
void ASHYD3B(double* S, int32_t IFEED, int32_t IRAS, int32_t IWASTE, int32_t N, const double* Y,
             double* DY, int32_t NREC, const double* FROM, const double* TO, const double* RFLOW,
             double VOL, const double* VOL_FN, const double* FEED_FN, const double* RAS_FN,
             int32_t IWSTAGE, double BODB, int32_t wasteMethod,
             const double* precipitation = nullptr, const LaneWater& dose = {});
void ASHYD4(double* S, int32_t IFEED, int32_t IRAS, int32_t IWASTE, int32_t IWSTAGE,
            const double* Y, double* DY, int32_t N, int32_t NREC, const double* FROM,
            const double* TO, const double* RFLOW, const double* FEED_FN, const double* RAS_FN,
            double VOL, const double* VOL_FN, double BODB, int32_t wasteMethod,
            const double* kinetics = nullptr);

// The lanes with two feeds: feed 2 a full second inlet with its own split, its solids
// joining the MLSS whole (feed 1's a fifth, in generations 1 and 5); a feed 2 numbered 0
// (not connected) brings nothing.
void ASHYD21(double* S, int32_t IFEED1, int32_t IFEED2, int32_t IRAS, int32_t IWASTE, int32_t NS,
             int32_t N, const double* Y, double* DY, int32_t NREC, const double* FROM,
             const double* TO, const double* RFLOW, double VOL, const double* VOL_FN,
             const double* FEED1_FN, const double* FEED2_FN, const double* RAS_FN, int32_t IWSTAGE,
             double BODB, int32_t wasteMethod);
void ASHYD22(double* S, int32_t IFEED1, int32_t IFEED2, int32_t IRAS, int32_t IWASTE, int32_t N,
             const double* Y, double* DY, int32_t NREC, const double* FROM, const double* TO,
             const double* RFLOW, double VOL, const double* VOL_FN, const double* FEED1_FN,
             const double* FEED2_FN, const double* RAS_FN, int32_t IWSTAGE, double BODB,
             int32_t wasteMethod);
void ASHYD23(double* S, int32_t IFEED1, int32_t IFEED2, int32_t IRAS, int32_t IWASTE, int32_t N,
             const double* Y, double* DY, int32_t NREC, const double* FROM, const double* TO,
             const double* RFLOW, double VOL, const double* VOL_FN, const double* FEED1_FN,
             const double* FEED2_FN, const double* RAS_FN, int32_t IWSTAGE, double BODB,
             int32_t wasteMethod);
void ASHYD25(double* S, int32_t IFEED1, int32_t IFEED2, int32_t IRAS, int32_t IWASTE, int32_t NS,
             int32_t N, const double* Y, double* DY, int32_t NREC, const double* FROM,
             const double* TO, const double* RFLOW, double VOL, const double* VOL_FN,
             const double* FEED1_FN, const double* FEED2_FN, const double* RAS_FN, int32_t IWSTAGE,
             double BODB, int32_t wasteMethod);

// The shared frame: feeds (one or two) seeded, then every inlet into the stage balance.
// share1 the part of feed 1's solids that joins the MLSS (a second feed's all does).
struct OwnTransport {
  double* S = nullptr;
  int32_t feeds[2] = {0, 0};
  const double* feedFractions[2] = {nullptr, nullptr};
  int nFeeds = 1;
  int32_t ras = 0;
  const double* rasFractions = nullptr;
  int32_t waste = 0;
  int NS = 0;
  int lead = 0;
  int32_t N = 0;
  int32_t NREC = 0;
  const double *FROM = nullptr, *TO = nullptr, *RFLOW = nullptr;
  double VOL = 0.0;
  const double* VOL_FN = nullptr;
  int32_t IWSTAGE = 0;
  double BODB = 0.0;
  int32_t wasteMethod = 0;
  // Values of a block that move with the flow (0: all but the last); a lane that keeps
  // two controller integrals after its model values moves neither.
  int transported = 0;
  // The fourth generation's kinetic parameters, whose nitrogen contents take the biomass
  // nitrogen out of each inlet's particulate organic nitrogen (null: none taken).
  const double* kinetics = nullptr;
  // Variant B's 8 precipitation values (null: the inlets' precipitates read as they are).
  const double* precipitation = nullptr;
  // Water that one stage takes in besides the inlets (variant B's dose).
  LaneWater added{};
};
void own_transport(const OwnTransport& t, OwnFeed g, double share1, const double* Y, double* DY);

}  // namespace velda::engine
