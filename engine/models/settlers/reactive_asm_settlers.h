#pragma once
// Reactive layered final settlers on the IWA models (model codes 717 to 720): a stack of
// N completely mixed layers of equal volume, layer 1 at the top, in every one of which
// the kinetics of the activated-sludge unit upstream keep working without aeration.
// Above the feed layer the water rises at the effluent flow, below it sinks at the
// underflow; the particulate values settle from layer to layer at the double-
// exponential velocity of the layer's suspended solids with the flux limit of the
// layered settlers. One non-settling tracer value carries the share of the feed's
// particulates that does not settle; the outlets restore that share to every
// particulate value in proportion. The layers take a feed in as the lane of their model
// takes it: its organic N and P that their components do not carry at the model's
// contents (another family's stream, an influent) settle on the ammonia and phosphate,
// its inerts' carry on as they came. The feed's pH passes on; of the determinands after the
// dissolved oxygen (elements 17 to 47) the outlets carry what the layers give and 0 for the
// rest, as the lanes do; the industrial compounds and digestion components (48 to 93)
// pass on from the feed.
//
//   717 SEDIA1 / IASED1S   on ASM1  (IAWQ1),  14 values a layer, tracer: solids
//   718 SEDIA2 / IASED2S   on ASM2d (IAWQ2D), 18 values a layer, tracer: solids
//   719 SEDIA2W / IASED2S  on ASM2w (IAWQ2W), as 718
//   720 SEDIA3 / IASED3S   on ASM3  (IAWQ3),  15 values a layer, tracer: solids
//
// Inlet 1 the feed; outlet 1 the effluent (layer 1), outlets 2 and 3 the return and the
// waste sludge (layer N).
// Parameters (16, 1 to 15 read): 1 area, 2 volume, 3 N (1 to 100), 4 feed layer,
// 5 v0, 6 rh, 7 rp, 8 vmax, 9 non-settleable share of the feed's particulates,
// 10 threshold solids of the flux limit, 11 wastage method, 12 the ProcessTable position
// of the activated-sludge unit whose MLSS is controlled and whose kinetic parameters
// the layers use (it must be given), 13 its stage, 14 and 15 gain and integral time of
// the wastage controller.
// Operations (6 read): 1 return setting (R >= 0 a ratio to the forward flow, R < 0 a
// fixed flow -R), 2 waste flow, 3 pump run time, 4 wastage cycle, 5 MLSS set point,
// 6 the cycle's origin.
// States: 1 the settler temperature, the layers, then the wastage integral.
//   ASM1 layer: 1 S_I, 2 S_S, 3 X_I, 4 X_S, 5 X_B,H, 6 X_B,A, 7 S_O, 8 S_NO, 9 S_NH,
//     10 S_ND, 11 X_ND, 12 phosphate, 13 non-volatile solids, 14 non-settleable solids.
//   ASM3 layer: 1 S_O2, 2 S_I, 3 S_S, 4 S_NH4, 5 S_N2, 6 S_NOX, 7 S_ALK, 8 X_I, 9 X_S,
//     10 X_H, 11 X_STO, 12 X_A, 13 X_SS, 14 phosphate, 15 non-settleable solids.
//   ASM2d layer: 1 S_O2 .. 17 X_MeP (the ASM2d order), 18 non-settling solids.

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "velda32v5.h"

namespace velda::engine {

inline constexpr int kReactiveAsm1LayerValues = VELDA_REACTIVE_ASM1_LAYER_VALUES;
inline constexpr int kReactiveAsm2dLayerValues = VELDA_REACTIVE_ASM2D_LAYER_VALUES;
inline constexpr int kReactiveAsm3LayerValues = VELDA_REACTIVE_ASM3_LAYER_VALUES;
inline constexpr int kReactiveAsmParameters = VELDA_REACTIVE_ASM_PARAMETERS;
inline constexpr int kReactiveAsmOperations = VELDA_REACTIVE_ASM_OPERATIONS;

// Values a layer of a code 717 to 720.
int reactive_asm_layer_values(int32_t code);

// Derivatives of every state of the settler's slice. MLSS is that of the controlled
// stage upstream, PKIN the upstream unit's kinetic-parameter block, BODVS and BODBIO the
// BOD of volatile solids and of biomass. The effluent flow is the one the output routine
// left in outlet 1.
void SEDIA1(const double* S, ProcessRecord PR, const double* P, const double* OA, const double* Y,
            double* DY, double MLSS, const double* PKIN, double BODVS, double BODBIO);
void SEDIA3(const double* S, ProcessRecord PR, const double* P, const double* OA, const double* Y,
            double* DY, double MLSS, const double* PKIN, double BODVS, double BODBIO);
void SEDIA2(const double* S, ProcessRecord PR, const double* P, const double* OA, const double* Y,
            double* DY, double MLSS, const double* PKIN, double BODVS, double BODBIO);
void SEDIA2W(const double* S, ProcessRecord PR, const double* P, const double* OA, const double* Y,
             double* DY, double MLSS, const double* PKIN, double BODVS, double BODBIO);

// The return, waste and effluent flows (the return at most the inflow, the waste flow
// decided afresh in every pass) and the three outlet records.
void IASED1S(double t, double* S, ProcessRecord PR, const double* P, const double* OA,
             const double* Y, double MLSS, const double* PKIN, double BODVS, double BODBIO);
void IASED3S(double t, double* S, ProcessRecord PR, const double* P, const double* OA,
             const double* Y, double MLSS, const double* PKIN, double BODVS, double BODBIO);
void IASED2S(double t, double* S, ProcessRecord PR, const double* P, const double* OA,
             const double* Y, double MLSS, const double* PKIN, double BODVS, double BODBIO);

// What the settler indexes, checked at a start call: its slices, streams and layers,
// and an upstream unit on the settler's own model whose kinetic block lies inside the
// parameters; the ratios the routines divide by above 0.
bool reactive_asm_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr);

// The codes 717 to 720 in the model-code registry.
void register_reactive_asm_settlers(ModelRegistry& r);

}  // namespace velda::engine
