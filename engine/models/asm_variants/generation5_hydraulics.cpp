/*
 * Packs the arguments of a lane's transport into one record and hands it to own_transport, which
 * works out the balance in DY.
 */
#include "models/asm_variants/generation5_hydraulics.h"

#include "models/own_lanes/own_hydraulics.h"

namespace velda::engine {

void ASHYD5(double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t NS, int32_t N,
            const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
            const double* RFLOW, double V, const double* FV, const double* FF, const double* FR,
            int32_t wasteStage, double bodBiomass, int32_t wasteMethod) {
  // Only a fifth of the feed's solids joins the MLSS; the return sludge's all does.
  constexpr double kFeedSolidsShare = 0.2;
  OwnTransport t;
  // Has to be writable because seeding a feed that lacks biomass changes its stream record.
  t.S = S;
  t.feeds[0] = inlet1;
  t.feedFractions[0] = FF;
  t.ras = inlet2;
  t.rasFractions = FR;
  t.waste = outlet2;
  t.NS = NS;
  t.N = N;
  t.NREC = m;
  t.FROM = FROM;
  t.TO = TO;
  t.RFLOW = RFLOW;
  t.VOL = V;
  t.VOL_FN = FV;
  t.IWSTAGE = wasteStage;
  t.BODB = bodBiomass;
  t.wasteMethod = wasteMethod;
  // With the share of 0.2, feed solids of 300 join the MLSS as 60.
  own_transport(t, OwnFeed::Fifth, kFeedSolidsShare, Y, DY);
}

}  // namespace velda::engine
