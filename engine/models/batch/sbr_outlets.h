#pragma once
// The outlets of a sequencing batch reactor, set in the output pass from the cycle
// clock and the tank state: the decant from the surface layer (outlet 1), the waste
// from the waste layer (outlet 2), and the bypass (outlet 3), a copy of the inlet
// whenever the tank does not take the inflow. Their flows are the tank's hydraulic
// control, which its mixing routine reads. A flowing decant or waste record carries the
// tank's temperature, pH 7 and its model's determinands, 0 for everything else; an
// outlet without flow is all zeros.
//
// Arguments: t; the StreamTable; the unit's record; its parameters; its operations from
// the second value on (the routine's first is Idle); its states; then the trailing
// values of the member (BODOfVolatileSolids Bv, BODOfBiomass Bb, PhaseTime).

#include <functional>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "models/batch/sbr_layout.h"

namespace velda::engine {

// The determinands that the drawn layer of a tank of SBR code `code` gives its outlet
// record (values 4 to 47 the model maps; nothing else is written). P1 is numbered as
// the SBR's parameters, its kinetic block from value 13. `carries`: the layer holds what
// it carries after its components (the tanks on ASM1 and ASM3, batch_carried.h), which
// the record takes.
void batch_outlet_values(int32_t code, const double* layer, double* record, const double* P1,
                         double Bv, double Bb, bool carries = false);

// The inert contents by which a tank on kinetics k (ASM1, ASM3; none on any other) writes
// what its layers carry (batch_carried.h), P1 numbered as the SBR's parameters.
InertContents batch_inert_contents(sbr::Kinetics k, const double* P1);

// Settles a batch tank's feed out[1..C] (batch_feed's conversion of `inlet` on kinetics k)
// against what its outlets write of it over a cleared record, with the run's BOD of
// volatile solids Bv and of biomass Bb as they write it: the feed's nitrogen and
// phosphorus that the components do not carry (the given organic N and P beyond the model's
// contents, and any the model writes nothing for) go to its ammonia and phosphate, what
// they carry beyond the feed's comes from there (models/asm/given_organics.h); and a model
// that keeps its suspended solids whole (the own model, ASM3, the ASM2 family) takes them as
// the feed's non-volatile solids beside the volatile solids that its mapped fractions
// stand for, so that its outlets write the non-volatile solids back as they came. P1
// numbered as the SBR's parameters. ASM1 (its inert organic nitrogen, where it carries
// none, taken as its X_I implies it, as its lanes take it), ASM3 and the ASM2 family; the own model, which keeps
// its organic nitrogen by its solids, settles its solids alone. `carries`: the tank carries
// what the feed's inerts bring beyond the model's contents and its organic phosphorus in
// states of their own (batch_carried.h), and settles none of them.
void batch_settle_feed(sbr::Kinetics k, const double* inlet, const double* P1, double* out,
                       double Bv, double Bb, bool carries = false);

// A feed converted by `convert(share, out)` into out[1..C] with that share of its named
// biomass and storage products taken (the rest of its particulate COD as substrate), and
// settled as batch_settle_feed settles it. Where the model holds its organic N and P by
// contents (ASM3, the ASM2 family), the biomass is taken at `share` only as far as the
// feed's nitrogen and phosphorus hold it beside its ammonia and phosphate
// (settle_carried_biomass, models/asm/given_organics.h), so that a feed richer in biomass
// than in its organic N and P makes none; the own model and ASM1 take it at `share`.
// `carries` as batch_settle_feed takes it.
void batch_settle_carried_feed(sbr::Kinetics k, const double* inlet, const double* P1, double share,
                               const std::function<void(double share, double* out)>& convert,
                               double* out, double Bv, double Bb, bool carries = false);

void SBRZEM3S(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
              const double* Y, double Bv, double Bb, double phaseTime);
void SBRIA1S(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double Bv, double Bb, double phaseTime);
void SBRIA2S(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double phaseTime, double Bb);
void SBRIA2AS(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
              const double* Y, double phaseTime, double Bb);
void SBRIA2BS(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
              const double* Y, double phaseTime, double Bb);
void SBRIA2CS(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
              const double* Y, double phaseTime, double Bb);
void SBRIA2DS(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
              const double* Y, double phaseTime, double Bb);
void SBRIA3S(double t, double* S, ProcessRecord pr, const double* P1, const double* U,
             const double* Y, double Bv, double Bb, double phaseTime);

}  // namespace velda::engine
