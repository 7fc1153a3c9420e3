#pragma once
// Transport in an ASM2-family lane of N completely mixed stages: feed (inlet 1) and
// return sludge (inlet 2) split over the stages by fixed fractions, the flow passed
// from stage to stage, a metal-salt dose into one stage, internal recirculations, the
// waste draw from one stage and the outflow, and the lane temperature. The inlet
// streams are translated into the ASM2 components on the way in.
//
// Y and DY are the unit's state slice: Y(1) the temperature, component c of stage i at
// 1 + (i - 1) stride + c. The derivatives of the temperature and of the transported
// components are assigned; the stage's aeration integral and everything after the
// stages are not touched. A running flow that withdrawals have made negative removes
// nothing from its stage and passes nothing on to the next.
//
//   IAHYD2   22 components, stride 23; X_P,org fed with 0, S_N,inert and X_N,inert
//            from the streams (sndon, xndon), which the outlets write back.
//   IAHYD2A  as IAHYD2.
//   IAHYD2B  22 components, stride 23, all fed from the streams.
//   IAHYD2C  17 components, the stride given.
//   IAHYD2D_ALK  the 17 and alkalinity (component 18, from the streams' alkalinity),
//                the stride given.
//   MET_IAHYD2C  the 17 and Ind1 .. Ind20 (components 18 to 37, the metals), the stride
//                given.
// `own` the lane's precipitation stoichiometry (f_MeOH, f_MeP), which reads the inlets'
// metal hydroxide and phosphate from the stream's measure (models/metals/metal_phosphate.h).
// `contents` the form in which the unit's outlets write organic N and P: given, the inlets'
// organic N and P that the mapped components do not carry go to ammonia and phosphate, and
// what they carry beyond the feed's comes from there (models/asm/given_organics.h).

#include <cstdint>

#include "models/metals/metal_phosphate.h"

namespace velda::engine {

struct Asm2Contents;  // models/asm2/asm2_contents.h

void IAHYD2(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
            const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
            const double* QR, double V, const double* FV, const double* FF, const double* FR,
            int32_t wasteMethod, int32_t wasteStage, double iNBM, double iPBM, double iTSSBM,
            double doseFlow, double doseConcentration, int32_t doseStage, double bodBiomass,
            metal_phosphate::Measure own = metal_phosphate::kRecordMeasure,
            const Asm2Contents* contents = nullptr);
void IAHYD2A(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
             const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
             const double* QR, double V, const double* FV, const double* FF, const double* FR,
             int32_t wasteMethod, int32_t wasteStage, double iNBM, double iPBM, double iTSSBM,
             double doseFlow, double doseConcentration, int32_t doseStage, double bodBiomass,
             metal_phosphate::Measure own = metal_phosphate::kRecordMeasure,
             const Asm2Contents* contents = nullptr);
void IAHYD2B(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
             const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
             const double* QR, double V, const double* FV, const double* FF, const double* FR,
             int32_t wasteMethod, int32_t wasteStage, double iNBM, double iPBM, double iTSSBM,
             double doseFlow, double doseConcentration, int32_t doseStage, double bodBiomass,
             metal_phosphate::Measure own = metal_phosphate::kRecordMeasure,
             const Asm2Contents* contents = nullptr);
void IAHYD2C(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
             const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
             const double* QR, double V, const double* FV, const double* FF, const double* FR,
             int32_t wasteMethod, int32_t wasteStage, double iNBM, double iPBM, double iTSSBM,
             double doseFlow, double doseConcentration, int32_t doseStage, double bodBiomass,
             int32_t stride, metal_phosphate::Measure own = metal_phosphate::kRecordMeasure,
             const Asm2Contents* contents = nullptr);

// IAHYD2C for a lane with two feeds: feed 1 (inlet1), feed 2 (inlet2, 0 when not
// connected) and the return sludge (inlet3), each with its own split.
void IAHYD22(const double* S, int32_t inlet1, int32_t inlet2, int32_t inlet3, int32_t outlet2,
             int32_t N, const double* Y, double* DY, int32_t m, const double* FROM,
             const double* TO, const double* QR, double V, const double* FV, const double* FF1,
             const double* FF2, const double* FR, int32_t wasteMethod, int32_t wasteStage,
             double iNBM, double iPBM, double iTSSBM, double doseFlow, double doseConcentration,
             int32_t doseStage, int32_t stride,
             metal_phosphate::Measure own = metal_phosphate::kRecordMeasure,
             const Asm2Contents* contents = nullptr);

void IAHYD2D_ALK(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
                 const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
                 const double* QR, double V, const double* FV, const double* FF, const double* FR,
                 int32_t wasteMethod, int32_t wasteStage, double iNBM, double iPBM, double iTSSBM,
                 double doseFlow, double doseConcentration, int32_t doseStage, double bodBiomass,
                 int32_t stride, metal_phosphate::Measure own = metal_phosphate::kRecordMeasure,
                 const Asm2Contents* contents = nullptr);

void MET_IAHYD2C(const double* S, int32_t inlet1, int32_t inlet2, int32_t outlet2, int32_t N,
                 const double* Y, double* DY, int32_t m, const double* FROM, const double* TO,
                 const double* QR, double V, const double* FV, const double* FF, const double* FR,
                 int32_t wasteMethod, int32_t wasteStage, double iNBM, double iPBM, double iTSSBM,
                 double doseFlow, double doseConcentration, int32_t doseStage, double bodBiomass,
                 int32_t stride, metal_phosphate::Measure own = metal_phosphate::kRecordMeasure,
                 const Asm2Contents* contents = nullptr);

// The inflow of a stream record in the 22 components, 1-based c into in(c), with all of
// X_P,org, S_N,inert and X_N,inert fed (the mapping of IAHYD2B). The record's metal
// hydroxide and phosphate are read into the unit's own precipitation stoichiometry `own`
// (f_MeOH and f_MeP: g of hydroxide bound into g of metal phosphate per g of phosphorus),
// as every hydraulics member above reads its inlets. The biomass and the stored products are
// what the record names of them as far as its particulate COD holds them, the rest of it
// the slowly biodegradable substrate (models/asm/carried_particulates.h).
void asm2_inflow(const double* record, double iNBM, double iPBM, double iTSSBM, double in[22],
                 metal_phosphate::Measure own = metal_phosphate::kRecordMeasure);
// The same with the share `held` of the biomass and stored products taken, the rest of the
// particulate COD as substrate, and the share that the record's particulate COD holds. A
// member that keeps its organic N and P by contents takes no more of the biomass than the
// feed's N and P hold beside its ammonia and phosphate (settle_carried_biomass,
// models/asm/given_organics.h): the lanes and the shafts settle their feeds so.
void asm2_inflow_at(const double* record, double iNBM, double iPBM, double iTSSBM, double held,
                    double in[22], metal_phosphate::Measure own = metal_phosphate::kRecordMeasure);
double asm2_carried_share(const double* record, double iTSSBM);

// Settles an inflow `in` (the components of `record`) against what the outlets of the form
// `contents` write of it: the given organic N and P that the components do not carry go to
// ammonia and phosphate, and what they carry beyond the feed's comes from there. With
// `uncarried` the outlets write none of what the family keeps no component for (a lane's:
// asm2_clear_uncarried), so the nitrogen and phosphorus a feed brings in it settle too. The
// inerts' N and P that the lanes' outlets carry on as they came settle none
// (Asm2Contents::inerts).
void asm2_settle(const double* record, const Asm2Contents& contents, double in[22],
                 bool uncarried = false);
// The inflow of `record` as the lanes of the form `contents` take it in: its biomass and
// stored products as far as its particulate COD, nitrogen and phosphorus hold them beside
// its ammonia and phosphate, and its organic N and P (and those the family keeps no
// component for) settled against what the outlets write of it (settle_carried_biomass),
// the inerts' carried on as they came. Without `feedsOrganicP` (ASM2 and its variant A)
// the components take no X_P,org.
void asm2_settled_inflow(const double* record, double iNBM, double iPBM, double iTSSBM,
                         const Asm2Contents& contents, double in[22],
                         metal_phosphate::Measure own = metal_phosphate::kRecordMeasure,
                         bool feedsOrganicP = true);
// The record that the outlets of the form `contents` write of the components `in` over
// `record` (and with `uncarried`, over it cleared of what the family keeps no component
// for), into `written`.
void asm2_written(const double* record, const Asm2Contents& contents, const double* in,
                  bool uncarried, double* written);

}  // namespace velda::engine
