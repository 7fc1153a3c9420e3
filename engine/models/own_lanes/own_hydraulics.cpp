/*
 * Builds the transport terms of the lanes' stage blocks by turning feeds and return sludge into
 * one list of inlets and handing it to lane_transport. Each ASHYD routine only packs its arguments
 * into an OwnTransport through single or pair, then picks the generation, the block length, the
 * values before the first block and the share of feed 1's solids. own_transport does the common
 * work: it seeds a copy of each connected feed, lets own_inflow convert every inlet to the
 * generation's fed values, and passes all of them on together. Nothing is kept between calls; the
 * results go into DY.
 */
#include "models/own_lanes/own_hydraulics.h"

#include <algorithm>

#include "common/engine_arrays.h"
#include "models/asm/lane_hydraulics.h"

namespace velda::engine {
namespace {

// A fifth of a single feed's solids joins the MLSS in generations 1 and 5.
constexpr double kFeedSolidsShare = 0.2;

// Streams are numbered from 1, so stream 1 starts at S itself and stream 3 at S + 2 *
// kStreamLength. Stream 0 would point before the array, so a number that may be 0 has to be tested
// first. The product is formed in 64 bits, so it cannot overflow an int32_t.
double* record_of(double* S, int32_t stream) { return S + int64_t{kStreamLength} * (stream - 1); }

}  // namespace

// Expects t filled by single or pair, or by a caller that needs settings those two leave at their
// defaults, such as transported. share1 acts on value 10 alone, and the fourth generation's inflow
// does not use it.
void own_transport(const OwnTransport& t, OwnFeed g, double share1, const double* Y, double* DY) {
  const bool removers = g == OwnFeed::Fifth;
  // One row for each possible inlet: two feeds and the return sludge. A row is as wide as the
  // largest generation needs, and its zeros stay where own_inflow writes fewer values, for example
  // after the first 10 for generation 1.
  double in[3][kMostOwnFed] = {};
  LaneInlet inlets[3];
  int count = 0;
  for (int k = 0; k < t.nFeeds; ++k) {
    if (t.feeds[k] == 0) continue;  // a second feed not connected brings nothing
    // The feed as the stages take it in, seeded; the stream itself stays as its source
    // wrote it, for every unit that reads it after this lane in the evaluation.
    double feed[kStreamLength];
    // Every pass starts from the unseeded record, so repeated evaluations, or one stream connected
    // as both feeds, do not add seed on top of seed.
    const double* record = record_of(t.S, t.feeds[k]);
    std::copy(record, record + kStreamLength, feed);
    seed_own_feed(feed, removers);
    // The share goes by the feed's position k, not by count, so feed 2 keeps its whole solids even
    // if feed 1 was skipped. With share1 0.2 and 100 g/m3 of suspended solids in both feeds, feed
    // 1 brings 20 to the MLSS and feed 2 brings 100.
    own_inflow(feed, g, t.BODB, k == 0 ? share1 : 1.0, in[count], t.kinetics, t.precipitation);
    inlets[count] = {t.feeds[k], t.feedFractions[k], in[count]};
    ++count;
  }
  // The return sludge is read straight from its record, unseeded and with its solids whole. It
  // takes the next free row: row 1 when feed 2 is not connected, row 2 when both feeds are.
  own_inflow(record_of(t.S, t.ras), g, t.BODB, 1.0, in[count], t.kinetics, t.precipitation);
  inlets[count] = {t.ras, t.rasFractions, in[count]};
  ++count;
  // With transported left at 0, all values of a block but the last move with the flow: 13 of
  // variant B's 14, 21 of generation 4's 22. A block that ends in more than one value that must
  // stay put needs transported set, or the flow would carry those too.
  lane_transport(t.S, inlets, count, t.waste, t.N, Y, DY, t.NREC, t.FROM, t.TO, t.RFLOW, t.VOL,
                 t.VOL_FN, t.wasteMethod, t.IWSTAGE,
                 {.stride = t.NS,
                  .fed = own_fed_values(g),
                  .transported = t.transported > 0 ? t.transported : t.NS - 1,
                  .lead = t.lead},
                 t.added);
}

namespace {

// Leaves kinetics, precipitation, added and transported at their defaults; a routine that needs
// them sets them on the returned value before own_transport. Many neighbouring arguments share a
// type, so the compiler will not notice two of them swapped. The arrays are only pointed to and
// must outlive the transport call.
OwnTransport single(double* S, int32_t IFEED, int32_t IRAS, int32_t IWASTE, int NS, int lead,
                    int32_t N, int32_t NREC, const double* FROM, const double* TO,
                    const double* RFLOW, double VOL, const double* VOL_FN, const double* FEED_FN,
                    const double* RAS_FN, int32_t IWSTAGE, double BODB, int32_t wasteMethod) {
  OwnTransport t;
  t.S = S;
  t.feeds[0] = IFEED;
  t.feedFractions[0] = FEED_FN;
  t.nFeeds = 1;
  t.ras = IRAS;
  t.rasFractions = RAS_FN;
  t.waste = IWASTE;
  t.NS = NS;
  t.lead = lead;
  t.N = N;
  t.NREC = NREC;
  t.FROM = FROM;
  t.TO = TO;
  t.RFLOW = RFLOW;
  t.VOL = VOL;
  t.VOL_FN = VOL_FN;
  t.IWSTAGE = IWSTAGE;
  t.BODB = BODB;
  t.wasteMethod = wasteMethod;
  return t;
}

// nFeeds is 2 even when IFEED2 is 0; own_transport then skips that feed and does not use its
// fractions.
OwnTransport pair(double* S, int32_t IFEED1, int32_t IFEED2, int32_t IRAS, int32_t IWASTE, int NS,
                  int lead, int32_t N, int32_t NREC, const double* FROM, const double* TO,
                  const double* RFLOW, double VOL, const double* VOL_FN, const double* FEED1_FN,
                  const double* FEED2_FN, const double* RAS_FN, int32_t IWSTAGE, double BODB,
                  int32_t wasteMethod) {
  OwnTransport t = single(S, IFEED1, IRAS, IWASTE, NS, lead, N, NREC, FROM, TO, RFLOW, VOL, VOL_FN,
                          FEED1_FN, RAS_FN, IWSTAGE, BODB, wasteMethod);
  t.feeds[1] = IFEED2;
  t.feedFractions[1] = FEED2_FN;
  t.nFeeds = 2;
  return t;
}

}  // namespace

// NS comes from the caller and must leave room for the 10 fed values ahead of the block's last
// one, so at least 11.
void ASHYD1(double* S, int32_t IFEED, int32_t IRAS, int32_t IWASTE, int32_t NS, int32_t N,
            const double* Y, double* DY, int32_t NREC, const double* FROM, const double* TO,
            const double* RFLOW, double VOL, const double* VOL_FN, const double* FEED_FN,
            const double* RAS_FN, int32_t IWSTAGE, double BODB, int32_t wasteMethod) {
  own_transport(single(S, IFEED, IRAS, IWASTE, NS, 0, N, NREC, FROM, TO, RFLOW, VOL, VOL_FN,
                       FEED_FN, RAS_FN, IWSTAGE, BODB, wasteMethod),
                OwnFeed::First, kFeedSolidsShare, Y, DY);
}

// Particulate BOD travels apart as value 11, which makes 11 fed values in a block of 12.
void ASHYD2(double* S, int32_t IFEED, int32_t IRAS, int32_t IWASTE, int32_t N, const double* Y,
            double* DY, int32_t NREC, const double* FROM, const double* TO, const double* RFLOW,
            double VOL, const double* VOL_FN, const double* FEED_FN, const double* RAS_FN,
            int32_t IWSTAGE, double BODB, int32_t wasteMethod) {
  own_transport(single(S, IFEED, IRAS, IWASTE, 12, 0, N, NREC, FROM, TO, RFLOW, VOL, VOL_FN,
                       FEED_FN, RAS_FN, IWSTAGE, BODB, wasteMethod),
                OwnFeed::Second, 1.0, Y, DY);
}

// The lead of 1 shifts every block by one place for the lane temperature at the front of Y and DY;
// with 0, each stage value would be read one place off.
void ASHYD3(double* S, int32_t IFEED, int32_t IRAS, int32_t IWASTE, int32_t N, const double* Y,
            double* DY, int32_t NREC, const double* FROM, const double* TO, const double* RFLOW,
            double VOL, const double* VOL_FN, const double* FEED_FN, const double* RAS_FN,
            int32_t IWSTAGE, double BODB, int32_t wasteMethod) {
  own_transport(single(S, IFEED, IRAS, IWASTE, 12, 1, N, NREC, FROM, TO, RFLOW, VOL, VOL_FN,
                       FEED_FN, RAS_FN, IWSTAGE, BODB, wasteMethod),
                OwnFeed::Third, 1.0, Y, DY);
}

void ASHYD3B(double* S, int32_t IFEED, int32_t IRAS, int32_t IWASTE, int32_t N, const double* Y,
             double* DY, int32_t NREC, const double* FROM, const double* TO, const double* RFLOW,
             double VOL, const double* VOL_FN, const double* FEED_FN, const double* RAS_FN,
             int32_t IWSTAGE, double BODB, int32_t wasteMethod, const double* precipitation,
             const LaneWater& dose) {
  OwnTransport t = single(S, IFEED, IRAS, IWASTE, 14, 1, N, NREC, FROM, TO, RFLOW, VOL, VOL_FN,
                          FEED_FN, RAS_FN, IWSTAGE, BODB, wasteMethod);
  // Applied to every inlet, the return sludge included, so that all metal solids enter the stages
  // in the same measure.
  t.precipitation = precipitation;
  t.added = dose;
  own_transport(t, OwnFeed::ThirdB, 1.0, Y, DY);
}

// The argument order differs from the other routines: IWSTAGE comes before Y, and the feed and
// return fractions before VOL. single takes them in its own order, so the call below rearranges
// them.
void ASHYD4(double* S, int32_t IFEED, int32_t IRAS, int32_t IWASTE, int32_t IWSTAGE,
            const double* Y, double* DY, int32_t N, int32_t NREC, const double* FROM,
            const double* TO, const double* RFLOW, const double* FEED_FN, const double* RAS_FN,
            double VOL, const double* VOL_FN, double BODB, int32_t wasteMethod,
            const double* kinetics) {
  OwnTransport t = single(S, IFEED, IRAS, IWASTE, 22, 0, N, NREC, FROM, TO, RFLOW, VOL, VOL_FN,
                          FEED_FN, RAS_FN, IWSTAGE, BODB, wasteMethod);
  // With null here the inlets keep their biomass nitrogen within the particulate organic nitrogen,
  // although the states hold it in the biomass.
  t.kinetics = kinetics;
  own_transport(t, OwnFeed::Fourth, 1.0, Y, DY);
}

// The fifth applies to feed 1 alone; own_transport gives feed 2 a share of 1.
void ASHYD21(double* S, int32_t IFEED1, int32_t IFEED2, int32_t IRAS, int32_t IWASTE, int32_t NS,
             int32_t N, const double* Y, double* DY, int32_t NREC, const double* FROM,
             const double* TO, const double* RFLOW, double VOL, const double* VOL_FN,
             const double* FEED1_FN, const double* FEED2_FN, const double* RAS_FN, int32_t IWSTAGE,
             double BODB, int32_t wasteMethod) {
  own_transport(pair(S, IFEED1, IFEED2, IRAS, IWASTE, NS, 0, N, NREC, FROM, TO, RFLOW, VOL, VOL_FN,
                     FEED1_FN, FEED2_FN, RAS_FN, IWSTAGE, BODB, wasteMethod),
                OwnFeed::First, kFeedSolidsShare, Y, DY);
}

void ASHYD22(double* S, int32_t IFEED1, int32_t IFEED2, int32_t IRAS, int32_t IWASTE, int32_t N,
             const double* Y, double* DY, int32_t NREC, const double* FROM, const double* TO,
             const double* RFLOW, double VOL, const double* VOL_FN, const double* FEED1_FN,
             const double* FEED2_FN, const double* RAS_FN, int32_t IWSTAGE, double BODB,
             int32_t wasteMethod) {
  own_transport(pair(S, IFEED1, IFEED2, IRAS, IWASTE, 12, 0, N, NREC, FROM, TO, RFLOW, VOL, VOL_FN,
                     FEED1_FN, FEED2_FN, RAS_FN, IWSTAGE, BODB, wasteMethod),
                OwnFeed::Second, 1.0, Y, DY);
}

// Same block of 12 and temperature lead as the lane with one feed.
void ASHYD23(double* S, int32_t IFEED1, int32_t IFEED2, int32_t IRAS, int32_t IWASTE, int32_t N,
             const double* Y, double* DY, int32_t NREC, const double* FROM, const double* TO,
             const double* RFLOW, double VOL, const double* VOL_FN, const double* FEED1_FN,
             const double* FEED2_FN, const double* RAS_FN, int32_t IWSTAGE, double BODB,
             int32_t wasteMethod) {
  own_transport(pair(S, IFEED1, IFEED2, IRAS, IWASTE, 12, 1, N, NREC, FROM, TO, RFLOW, VOL, VOL_FN,
                     FEED1_FN, FEED2_FN, RAS_FN, IWSTAGE, BODB, wasteMethod),
                OwnFeed::Third, 1.0, Y, DY);
}

// Value 11 is the stored phosphorus here, so NS must be at least 12 to keep it ahead of the
// block's last value.
void ASHYD25(double* S, int32_t IFEED1, int32_t IFEED2, int32_t IRAS, int32_t IWASTE, int32_t NS,
             int32_t N, const double* Y, double* DY, int32_t NREC, const double* FROM,
             const double* TO, const double* RFLOW, double VOL, const double* VOL_FN,
             const double* FEED1_FN, const double* FEED2_FN, const double* RAS_FN, int32_t IWSTAGE,
             double BODB, int32_t wasteMethod) {
  own_transport(pair(S, IFEED1, IFEED2, IRAS, IWASTE, NS, 0, N, NREC, FROM, TO, RFLOW, VOL, VOL_FN,
                     FEED1_FN, FEED2_FN, RAS_FN, IWSTAGE, BODB, wasteMethod),
                OwnFeed::Fifth, kFeedSolidsShare, Y, DY);
}

}  // namespace velda::engine
