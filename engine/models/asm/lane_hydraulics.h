#pragma once
// Transport in an activated-sludge lane of N completely mixed stages: feed (inlet 1)
// and return sludge (inlet 2) split over the stages by fixed fractions, the flow
// passed from stage to stage, internal recirculations, the waste draw from one stage
// and the outflow, for every transported component, and the lane temperature. The
// inlet streams are translated into the model's components on the way in.
//
// Y and DY are the lane's state slice: Y(1) the temperature, component c of stage i at
// 1 + (i - 1) stride + c. The derivatives are assigned (the later steps of the lane add
// to them); the positions after the transported components are not touched.

#include <cstdint>

#include "common/model_descriptor.h"
#include "velda32v5.h"

namespace velda::engine {

// Values per stage, as the front end packs them (public header): the components and
// the aeration integral (13 and 14 components).
inline constexpr int kAsm1LaneStride = VELDA_ASM1_LANE_STAGE_VALUES;
inline constexpr int kAsm3LaneStride = VELDA_ASM3_LANE_STAGE_VALUES;

// The ASM1 inflow of a stream record (asm1_inflow) and the ASM3 one (asm3_inflow) settled
// against what the lanes' outlets write of it: the given organic N and P (and any N or P the
// model has no place for) that the mapped components do not carry go to ammonia and
// phosphate, and what they carry beyond the feed's comes from there
// (models/asm/given_organics.h). K the kinetic parameters from K[0]; null: as mapped. The
// ASM3 inflow takes the feed's biomass
// only as far as its nitrogen and phosphorus hold it at the model's contents, beside its
// ammonia and phosphate (settle_carried_biomass), as the ASM1 one does (asm1_inflow).
// Neither settles the inerts' organic nitrogen that the lanes' outlets carry on as it came
// (asm1_inert_contents, asm3_inert_contents).
void asm1_settled_inflow(const double* record, double bodBiomass, double iXB, const double* K,
                         double in[13]);
void asm3_settled_inflow(const double* record, double iSSBM, const double* K, double in[14]);

// The organic nitrogen that the ASM1 and ASM3 lanes' outlets write on their inert COD, by
// the kinetic parameters from K[0] (flowsheet/carried_inerts.h): ASM1 i_XP on X_I (its
// soluble inerts' nitrogen passes on as it came); ASM3 i_N,SI on S_I and i_N,XI on X_I.
// Neither gives its inerts phosphorus: what a feed's inerts bring of it settles on the
// phosphate.
InertContents asm1_inert_contents(const double* K);
InertContents asm3_inert_contents(const double* K);

// ASM1 lane: 13 components; bodBiomass is the run's BOD of biomass, iXB the nitrogen
// content of biomass (kinetic parameter 24). Given `kinetics` (the kinetic parameters
// from their first), the inlets' organic N and P that the components do not carry go to
// ammonia and phosphate and what they carry beyond the feed's comes from there
// (models/asm/given_organics.h); without, the inlets as mapped.
void IAHYD1(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
            const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
            const double* QR, double V, const double* FV, const double* FF, const double* FR,
            int32_t wasteMethod, int32_t wasteStage, double bodBiomass, double iXB,
            const double* kinetics = nullptr);

// The ASM1 lane with two feeds: feed 1 (inlet1), feed 2 (inlet2, 0 when not connected)
// and the return sludge (inlet3), each with its own split.
void IAHYD21(const double* S, int32_t inlet1, int32_t inlet2, int32_t inlet3, int32_t outlet2,
             int32_t N, const double* Y, double* DY, int32_t m, const double* FROM,
             const double* TO, const double* QR, double V, const double* FV, const double* FF1,
             const double* FF2, const double* FR, int32_t wasteMethod, int32_t wasteStage,
             double bodBiomass, double iXB, const double* kinetics = nullptr);

// ASM3 lane: 14 components (the 13 of the kinetics and phosphate); iSSBM the suspended
// solids per COD of biomass (parameter 44). The BOD of biomass is not used; `kinetics` as
// in IAHYD1.
void IAHYD3(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
            const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
            const double* QR, double V, const double* FV, const double* FF, const double* FR,
            int32_t wasteMethod, int32_t wasteStage, double bodBiomass, double iSSBM,
            const double* kinetics = nullptr);

// The shape of a lane's stage blocks for the shared stage balance: `lead` values come
// before the first block (1: the lane temperature, whose derivative is written from the
// two inlets; 0: none), then blocks of `stride` values, of which the first `transported`
// move with the flow; the first `fed` of those arrive with the inlets, the others keep
// what DY holds on entry and only gain their transport terms.
struct LaneBlocks {
  int stride = 0;
  int fed = 0;
  int transported = 0;
  int lead = 1;
};

// One inlet of a lane: its stream, its split over the stages (N fractions) and its
// concentrations of the fed values, as the model reads them.
struct LaneInlet {
  int32_t stream = 0;
  const double* fractions = nullptr;
  const double* in = nullptr;
};

// Water that enters one stage carrying none of the fed values, as a dose whose solute
// the lane's own kinetics add: it dilutes that stage and flows on with its outflow. It
// comes in at the lane temperature. A stage that is none of the lane's, or a flow not
// above 0, adds none.
struct LaneWater {
  int32_t stage = 0;
  double flow = 0.0;
};

// The stage balance of every lane over any number of inlets (a lane with two feeds has
// three); the lane temperature, where the blocks keep one, takes every inlet's whole flow.
void lane_transport(const double* S, const LaneInlet* inlets, int count, int32_t outlet2, int32_t N,
                    const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
                    const double* QR, double V, const double* FV, int32_t wasteMethod,
                    int32_t wasteStage, const LaneBlocks& blocks, const LaneWater& added = {});

// The stage balance of every lane: in1 and in2 the inlets' concentrations of the fed
// values, as the model reads them.
void lane_transport(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
                    const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
                    const double* QR, double V, const double* FV, const double* FF,
                    const double* FR, int32_t wasteMethod, int32_t wasteStage,
                    const LaneBlocks& blocks, const double* in1, const double* in2);

// The inflow in the model's components, 1-based c into in(c). The readily biodegradable
// substrate S_S takes the stream's fermentation products (VFA) with its soluble BOD. The
// biomass (and ASM3's stored products) are what the record names of them as far as its
// particulate BOD (ASM1: and its organic nitrogen and ammonia) holds them, the rest of it
// the slowly biodegradable substrate (models/asm/carried_particulates.h): nothing is made.
void asm1_inflow(const double* record, double bodBiomass, double iXB, double in[13]);
void asm3_inflow(const double* record, double iSSBM, double in[14]);
// ASM3's inflow with the share `held` of the record's biomass and storage products taken,
// the rest of its particulate BOD as substrate, and the share its particulate BOD holds.
void asm3_inflow_at(const double* record, double iSSBM, double held, double in[14]);
double asm3_carried_share(const double* record, double iSSBM);

// The other way: the stream elements of an ASM1 block (components 1 to 13 from block[0])
// written into a record, VFA 0 (S_S leaves as soluble BOD, fermentation products and
// all); the other elements that the model does not carry are not touched. The
// particulate inert COD (X_I with the decay products) carries iXP of its COD as the
// particulate inert organic nitrogen.
void asm1_outflow(double* record, const double* block, double bodVolatileSolids, double bodBiomass,
                  double iXB, double iXP);
// Elements 17 to 47 of a record (the activated-sludge determinands after the dissolved
// oxygen) set to 0: a lane writes its own there and 0 for those its model does not
// carry, so that no outlet keeps what the record held before.
inline void clear_lane_determinands(double* record) {
  for (int e = VELDA_SR_PHB_IN_VP_REM; e <= VELDA_SR_SORGNDPO4; ++e) record[e - 1] = 0.0;
}
// The same for an ASM3 block (components 1 to 14 from block[0]); K the 46 kinetic
// parameters from K[0] (nitrogen contents 37 to 41, solids of biomass 44).
void asm3_outflow(double* record, const double* block, const double* K, double bodVolatileSolids,
                  double bodBiomass);

}  // namespace velda::engine
