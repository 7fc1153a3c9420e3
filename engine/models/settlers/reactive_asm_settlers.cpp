#include "models/settlers/reactive_asm_settlers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "common/settled_pools.h"
#include "common/slices.h"
#include "common/upstream_lookups.h"
#include "models/asm/asm1_kinetics.h"
#include "models/asm/asm3_kinetics.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm/lane_layout.h"
#include "models/asm/outlet_solids.h"
#include "models/asm/slice_checks.h"
#include "models/asm/wastage_control.h"
#include "models/asm/whole_number.h"
#include "models/asm2/asm2_contents.h"
#include "models/asm2/asm2_hydraulics.h"
#include "models/asm2/asm2d_kinetics.h"
#include "models/metals/metal_phosphate.h"
#include "models/settlers/generic_settler3.h"
#include "models/settlers/layer_scheme.h"
#include "models/settlers/settler_pump.h"
#include "models/settlers/settler_step.h"

namespace velda::engine {
namespace {

using In = OneBased<const double>;
using Out = OneBased<double>;

In record_of(const double* S, int32_t s) { return In(S + int64_t{kStreamLength} * (s - 1)); }

// Kinetic routines of the ASM2 and of the ASM1/ASM3 argument orders.
using Asm2Kinetics = void (*)(int, const double*, double*, double, const double*, double*, double,
                              const double*, double, const double*, int);
using Asm13Kinetics = void (*)(int, const double*, double*, double, double*, const double*, double,
                               const double*, double, const double*, int);

LayerScheme scheme_of(int stride, std::initializer_list<int> settling, int solids) {
  LayerScheme s;
  s.stride = stride;
  s.solids = solids;
  for (int c : settling) s.settles[c] = true;
  return s;
}

// ASM1: the solids of a layer are its own sum of the COD states over their ratios.
const LayerScheme kAsm1 = scheme_of(kReactiveAsm1LayerValues, {3, 4, 5, 6, 11, 13}, 0);
const LayerScheme kAsm3 = scheme_of(kReactiveAsm3LayerValues, {8, 9, 10, 11, 12, 13}, 13);
const LayerScheme kAsm2d =
    scheme_of(kReactiveAsm2dLayerValues, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 15);

// Layer values of the ASM1 set.
enum {
  A1_SI = 1,
  A1_SS,
  A1_XI,
  A1_XS,
  A1_XBH,
  A1_XBA,
  A1_SO,
  A1_SNO,
  A1_SNH,
  A1_SND,
  A1_XND,
  A1_SP,
  A1_XNV,
  A1_NSB
};
// Of the ASM3 set.
enum {
  A3_SO2 = 1,
  A3_SI,
  A3_SS,
  A3_SNH4,
  A3_SN2,
  A3_SNOX,
  A3_SALK,
  A3_XI,
  A3_XS,
  A3_XH,
  A3_XSTO,
  A3_XA,
  A3_XSS,
  A3_SP,
  A3_NSS
};
// Of the ASM2d set.
enum {
  D_SO2 = 1,
  D_SF,
  D_SA,
  D_SNH4,
  D_SNO3,
  D_SPO4,
  D_SI,
  D_XI,
  D_XS,
  D_XH,
  D_XPAO,
  D_XPP,
  D_XPHA,
  D_XAUT,
  D_XTSS,
  D_XMEOH,
  D_XMEP,
  D_NSS
};

double asm1_solids(In y, double BODVS, double BODBIO) {
  return (y(A1_XI) + y(A1_XS)) / BODVS + y(A1_XNV) + (y(A1_XBH) + y(A1_XBA)) / BODBIO;
}

// The values a feed brings its layers. The feed is taken in as the lane of the settler's
// model takes it (`settle(record, c)`: its components, the organic N and P that they do not
// carry at the model's contents, and whatever N and P the model keeps no place for,
// settled on the ammonia and phosphate, the inerts' carried on as they came). The
// settleable share 1 - fns of every particulate value settles; the tracer (layer value
// `tracer`) takes the rest of the feed's solids as the layers count them
// (`solids(c)`). The outlets write the settleable part at the model's contents and, where
// nothing settles, pass the feed's particulates on as they came (Restored): their N and P
// then settle nothing. So the feed's particulates settle only at the share the outlets
// write (weighed as a layer weighs it, settleable_share), its solubles wholly; settled
// whole where nothing settled, the feed's particulate N and P left both in the pools and
// with the solids.
constexpr int kMostLayerComponents = 22;  // the ASM2 family's mapping fills 22

template <class Settle, class Solids>
void feed_layer(const LayerScheme& s, const double* record, double fns, int tracer, Settle settle,
                Solids solids, double* feed) {
  double whole[kMostLayerComponents] = {};
  settle(record, whole);
  const double X = std::max(0.0, solids(static_cast<const double*>(whole)));
  // Where nothing settles the layers hold every particulate in its own value
  // (settles_nothing), which leaves with the make-up it came in with: as the tracer, the
  // outlets gave it the feed's make-up of the moment.
  const double ns = layers_non_settleable(fns), g = 1.0 - ns;
  const double written = settleable_share(g * X, ns * X);
  double solubles[kMostLayerComponents] = {};
  if (written < 1.0) {
    double passed[kStreamLength];
    std::copy(record, record + kStreamLength, passed);
    for (int e = 1; e <= kStreamLength; ++e)
      if (particulate_element(e)) passed[e - 1] = 0.0;
    settle(static_cast<const double*>(passed), solubles);
  }
  for (int c = 1; c < s.stride; ++c) {
    const double v = whole[c - 1];
    feed[c - 1] =
        s.settles[static_cast<size_t>(c)] ? g * v : written * v + (1.0 - written) * solubles[c - 1];
  }
  feed[tracer - 1] = ns * X;
}

// The common part of every derivative routine: the wastage integral, the temperature,
// the bulk flow of the layers with feed (`stride` values), the settling flux with the
// layers' solids, the division by the layer volume. The kinetics follow at the caller.
struct Frame {
  int32_t N = 0;
  double V = 0.0;
  // Whether the layers' biology runs: not where nothing settles (settles_nothing), where
  // what they hold is the feed's non-settleable part, which takes no part in it (as the
  // tracer that held it took none, and the layers held no biomass of their own), so that
  // they hand on what they are fed with the make-up it came in with.
  bool reacting = true;
};

Frame layer_rates(const LayerScheme& s, const double* S, ProcessRecord PR, const double* Pp,
                  const double* Up, const double* Y, double* DYp, double MLSS, const double* feed,
                  const double* solids) {
  const In P(Pp), U(Up);
  const auto DY = one_based(DYp);
  const int32_t N = whole_number(P(3)), NF = whole_number(P(4)), method = whole_number(P(11));
  const double V = P(2);
  const int64_t integral = int64_t{s.stride} * N + 2;

  // The integral runs under the methods that waste (above 0), as in every settler.
  DY(integral) = 0.0;
  if (method > 0)
    WASTE2(U(5), method, Y[integral - 1], DY(integral), U(3), U(2), MLSS, P(14), P(15));

  const In in = record_of(S, PR.inlet(1));
  const double Qin = in(kFlow), Qe = record_of(S, PR.outlet(1))(kFlow);
  DY(1) = Qin * (in(kTemperature)-Y[0]) / V;

  layer_transport(s, N, NF, Qin, Qe, feed, Y + 1, DYp + 1);
  // Where nothing settles (settles_nothing) the layers hold every particulate, which
  // leaves with the water.
  if (!settles_nothing(P(9))) {
    if (solids) layer_settling(s, N, Pp, solids, Y + 1, DYp + 1);
    else layer_settling(s, N, Pp, Y + 1, DYp + 1);
  }
  // The layer volume is V / N with the N layers the settler has.
  scale_layers(s, N, N / V, DYp + 1);
  return {N, V, !settles_nothing(P(9))};
}

// Scratch of the kinetics: no aeration, the layers' equal shares of the volume, and
// the per-layer results, which the settler does not use.
struct KineticsScratch {
  std::array<double, kMaxLayers> kla{}, fv{};
  std::array<double, 2 * kMaxLayers> x{};
  explicit KineticsScratch(int32_t N) {
    for (int32_t i = 0; i < N; ++i) fv[static_cast<size_t>(i)] = 1.0 / N;
  }
};

void asm2d_settler(Asm2Kinetics kinetics, Asm2Model model, const double* S, ProcessRecord PR,
                   const double* Pp, const double* Up, const double* Y, double* DY, double MLSS,
                   const double* PKINp) {
  const In P(Pp), K(PKINp);
  const In in = record_of(S, PR.inlet(1));
  const double d = K(78);
  const Asm2Contents contents = asm2_contents(model, PKINp);
  // The feed's precipitates read into the layers' own f_MeOH and f_MeP, its solids with them.
  double feedp[kReactiveAsm2dLayerValues];
  feed_layer(
      kAsm2d, in.data(), P(9), D_NSS,
      [&](const double* record, double* c) {
        asm2_settled_inflow(record, K(66), K(67), d, contents, c, {K(79), K(80)});
      },
      [](const double* c) { return c[D_XTSS - 1]; }, feedp);
  const Frame f = layer_rates(kAsm2d, S, PR, Pp, Up, Y, DY, MLSS, feedp, nullptr);
  if (!f.reacting) return;
  KineticsScratch k(f.N);
  kinetics(f.N, Y + 1, DY + 1, Y[0], k.kla.data(), k.x.data(), -1.0, PKINp, f.V, k.fv.data(),
           kReactiveAsm2dLayerValues);
}

// A layer's particulates leave as its settleable part, restored by its tracer of what does
// not settle (`ns`, of the settleable `settled`) in the settleable part's proportions:
// `perSettleable` of each. Where nothing settles (a non-settleable fraction of 1: the
// layer settles none) the tracer is all there is, and what it stands for has the feed's
// composition: `perFed` of each of the feed's particulates, the tracer over the feed's own
// (`fed`). The one goes over into the other as the final settlers' layers do
// (settleable_share); restored by the settleable part alone, every solid and what it
// carries was lost where nothing settled.
struct Restored {
  double perSettleable = 1.0, perFed = 0.0;
};
Restored restored(double settled, double ns, double fed) {
  const double ofSettleable = settleable_share(settled, ns);
  const double tracer = std::max(0.0, ns);
  return {1.0 + (settled > 0.0 ? ofSettleable * tracer / settled : 0.0),
          fed > 0.0 ? (1.0 - ofSettleable) * tracer / fed : 0.0};
}

// Adds the feed's share `perFed` (Restored) of each particulate element an outlet writes.
void add_fed(Out out, In in, double perFed, std::initializer_list<int> particulates) {
  if (!(perFed > 0.0)) return;
  for (int e : particulates) out(e) += perFed * std::max(0.0, in(e));
}

// The outlet of a layer: every value, the settler temperature; an outlet without flow
// is cleared, one numbered 0 skipped.
template <class Fill>
void reactive_outlets(const LayerScheme& s, double t, double* S, ProcessRecord PR, const double* Pp,
                      const double* Up, const double* Y, double MLSS, Fill fill) {
  const In P(Pp);
  const int32_t N = whole_number(P(3)), method = whole_number(P(11));
  const double integral = Y[int64_t{s.stride} * N + 1];
  // The return flow is held to the inflow, and the waste flow decided afresh in every
  // pass (none under method 0): a fixed return above the feed, or a waste flow left
  // from an earlier pass, would take water and solids out that the layers never lose.
  settler_flows(t, S, PR, Up, method, Wastage::PI, MLSS, integral, P(14), P(15), one_based(Up)(6));
  const double T = Y[0];
  // The layers model no pH: the feed's passes on.
  const double pH = record_of(S, PR.inlet(1))(kPH);
  fill_settler_outlets(S, PR, s, N, Y + 1, [&](Out out, In y, bool) {
    out(kTemperature) = T;
    out(kPH) = pH;
    // As the lanes of their models: their own determinands after the dissolved oxygen,
    // 0 for the others there, so that no outlet keeps what an earlier pass left.
    clear_lane_determinands(out.data());
    fill(out, y);
  });
}

// The activated-sludge unit that the settler names: its kinetic block, where its
// family keeps one of the settler's model, and the block's length.
enum class Family { Asm1, Asm3, Asm2d };

Family family_of(int32_t code) {
  return code == 717 ? Family::Asm1 : code == 720 ? Family::Asm3 : Family::Asm2d;
}

// The lanes, ditches and deep shafts (2710, 2730, 2724) whose kinetic block is the
// settler's model's.
bool upstream_of_family(Family f, int32_t code) {
  switch (f) {
  case Family::Asm1: return code == 510 || code == 511 || code == 610 || code == 2710;
  case Family::Asm3: return code == 530 || code == 630 || code == 2730;
  case Family::Asm2d:
    return code == 524 || code == 525 || code == 526 || code == 527 || code == 624 || code == 2724;
  }
  return false;
}

int kinetic_length(Family f) {
  return f == Family::Asm1   ? kAsm1Parameters
         : f == Family::Asm3 ? kAsm3Parameters
                             : kAsm2dParameters;
}

// Element number of the upstream unit's kinetic block in the whole ParameterArray. The
// alkalinity lanes (526, 527) keep their block where every ASM2d lane does, after the
// stage and recirculation lists, though the general look-up has no rule for them.
int64_t upstream_kinetics(const FlowsheetBlock& fb, ProcessRecord upstream) {
  const int32_t code = upstream.model_code();
  const double* Q = parameter_slice(fb, upstream);
  if (code == 526 || code == 527)
    return upstream.parameter_start() + LaneLayout::of(Q, true).kinetics - 1;
  return ASKINETICS(upstream.data(), Q);
}

ProcessRecord upstream_of(const FlowsheetBlock& fb, ProcessRecord pr) {
  return fb.process(whole_number(parameter_slice(fb, pr)[11]));
}

using Fb = const FlowsheetBlock&;
using Pass = PassValues&;
using Rates = void (*)(const double*, ProcessRecord, const double*, const double*, const double*,
                       double*, double, const double*, double, double);
using Outputs = void (*)(double, double*, ProcessRecord, const double*, const double*,
                         const double*, double, const double*, double, double);

template <Rates R>
void rates_of(double, Fb fb, const double* y, double* dy, ProcessRecord pr, Pass v) {
  const double* PKIN = fb.parameters + (upstream_kinetics(fb, upstream_of(fb, pr)) - 1);
  R(fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
    state_slice(dy, pr), guarded_upstream_mlss(fb, y, pr, v.bodVolatileSolids, v.bodBiomass), PKIN,
    v.bodVolatileSolids, v.bodBiomass);
}

template <Outputs O>
void outputs_of(double t, Fb fb, const double* y, ProcessRecord pr, Pass v) {
  const double* PKIN = fb.parameters + (upstream_kinetics(fb, upstream_of(fb, pr)) - 1);
  O(t, fb.streams, pr, parameter_slice(fb, pr), operation_slice(fb, pr), state_slice(y, pr),
    guarded_upstream_mlss(fb, y, pr, v.bodVolatileSolids, v.bodBiomass), PKIN, v.bodVolatileSolids,
    v.bodBiomass);
}

// The contents of the inerts of the lane whose kinetics the settler reads: its outlets
// write them on the inert COD they carry, and carry what the feed's inerts bring beyond
// them on as it came (PassOn::inerts).
template <InertContents (*Of)(const double*)>
InertContents upstream_inert_contents(Fb fb, ProcessRecord pr) {
  return Of(fb.parameters + (upstream_kinetics(fb, upstream_of(fb, pr)) - 1));
}

}  // namespace

int reactive_asm_layer_values(int32_t code) {
  return code == 717   ? kReactiveAsm1LayerValues
         : code == 720 ? kReactiveAsm3LayerValues
                       : kReactiveAsm2dLayerValues;
}

void SEDIA1(const double* S, ProcessRecord PR, const double* Pp, const double* Up, const double* Y,
            double* DY, double MLSS, const double* PKINp, double BODVS, double BODBIO) {
  const In P(Pp), K(PKINp);
  const In in = record_of(S, PR.inlet(1));
  // The tracer is the feed's solids that do not settle, as the layers count their solids:
  // the biomass it was before carried none of a feed that brought none.
  double feedp[kReactiveAsm1LayerValues];
  feed_layer(
      kAsm1, in.data(), P(9), A1_NSB,
      [&](const double* record, double* c) {
        asm1_settled_inflow(record, BODBIO, K(24), PKINp, c);
      },
      [&](const double* c) { return asm1_solids(In(c), BODVS, BODBIO); }, feedp);
  // The layers count their solids by their COD and biomass: where nothing settles the
  // tracer, free then, keeps the feed's suspended solids as they came, which the outlets
  // write as the ASM3 and ASM2d layers write the solids they keep whole.
  if (settles_nothing(P(9)))
    feedp[A1_NSB - 1] = std::max(0.0, in(VELDA_SR_VOL_S) + in(VELDA_SR_NON_VOL_S));

  const int32_t N = whole_number(P(3));
  double solids[kMaxLayers];
  for (int32_t i = 0; i < N; ++i)
    solids[i] = asm1_solids(In(Y + 1 + int64_t{kAsm1.stride} * i), BODVS, BODBIO);
  const Frame f = layer_rates(kAsm1, S, PR, Pp, Up, Y, DY, MLSS, feedp, solids);
  if (!f.reacting) return;
  KineticsScratch k(f.N);
  IAWQ1(f.N, Y + 1, DY + 1, Y[0], k.x.data(), k.kla.data(), -1.0, PKINp, f.V, k.fv.data(),
        kReactiveAsm1LayerValues);
}

void SEDIA3(const double* S, ProcessRecord PR, const double* Pp, const double* Up, const double* Y,
            double* DY, double MLSS, const double* PKINp, double, double) {
  const In P(Pp), K(PKINp);
  const In in = record_of(S, PR.inlet(1));
  double feedp[kReactiveAsm3LayerValues];
  feed_layer(
      kAsm3, in.data(), P(9), A3_NSS,
      [&](const double* record, double* c) { asm3_settled_inflow(record, K(44), PKINp, c); },
      [](const double* c) { return c[A3_XSS - 1]; }, feedp);
  const Frame f = layer_rates(kAsm3, S, PR, Pp, Up, Y, DY, MLSS, feedp, nullptr);
  if (!f.reacting) return;
  KineticsScratch k(f.N);
  IAWQ3(f.N, Y + 1, DY + 1, Y[0], k.x.data(), k.kla.data(), -1.0, PKINp, f.V, k.fv.data(),
        kReactiveAsm3LayerValues);
}

void SEDIA2(const double* S, ProcessRecord PR, const double* P, const double* OA, const double* Y,
            double* DY, double MLSS, const double* PKIN, double, double) {
  asm2d_settler(IAWQ2D, Asm2Model::Asm2D, S, PR, P, OA, Y, DY, MLSS, PKIN);
}

void SEDIA2W(const double* S, ProcessRecord PR, const double* P, const double* OA, const double* Y,
             double* DY, double MLSS, const double* PKIN, double, double) {
  asm2d_settler(IAWQ2W, Asm2Model::Asm2W, S, PR, P, OA, Y, DY, MLSS, PKIN);
}

void IASED1S(double t, double* S, ProcessRecord PR, const double* P, const double* OA,
             const double* Y, double MLSS, const double* PKINp, double BODVS, double BODBIO) {
  const double iXB = In(PKINp)(24), iXP = In(PKINp)(25);
  const In in = record_of(S, PR.inlet(1));
  double taken[kReactiveAsm1LayerValues];
  asm1_inflow(in.data(), BODBIO, iXB, taken);
  const double fed = asm1_solids(In(taken), BODVS, BODBIO);
  const bool none = settles_nothing(In(P)(9));
  reactive_outlets(kAsm1, t, S, PR, P, OA, Y, MLSS, [&](Out out, In y) {
    const double XB = y(A1_XBH) + y(A1_XBA);
    // The tracer is the solids that do not settle: it restores the share of every
    // particulate value that the layer does not hold. Where nothing settles the layer
    // holds them all, and the tracer its suspended solids (SEDIA1).
    const Restored r = none ? Restored{} : restored(asm1_solids(y, BODVS, BODBIO), y(A1_NSB), fed);
    const double F = r.perSettleable;
    out(VELDA_SR_SOL_INERT_COD) = y(A1_SI);
    out(VELDA_SR_VFA) = 0.0;  // in S_S
    out(VELDA_SR_SOL_BOD) = y(A1_SS);
    out(VELDA_SR_PART_INERT_COD) = F * y(A1_XI);
    out(VELDA_SR_PART_BOD) = F * (y(A1_XS) + XB);
    out(VELDA_SR_V_HET) = F * y(A1_XBH) / BODBIO;
    out(VELDA_SR_V_AUTO) = F * y(A1_XBA) / BODBIO;
    out(VELDA_SR_SOL_O2) = y(A1_SO);
    out(VELDA_SR_SOL_NO3) = y(A1_SNO);
    out(VELDA_SR_SOL_NH3) = y(A1_SNH);
    out(VELDA_SR_SOL_ORG_N) = y(A1_SND);
    // The biomass nitrogen follows from the biomass by its nitrogen content, restored by
    // the tracer with the biomass: written from the settleable biomass alone, the share
    // that does not settle left without its nitrogen (a fifth of the biomass nitrogen at a
    // fifth not settling).
    out(VELDA_SR_PART_ORG_N) = F * (y(A1_XND) + iXB * XB);
    // The inerts with the decay products carry iXP of their COD.
    out(VELDA_SR_XNDON) = iXP * F * y(A1_XI);
    out(VELDA_SR_SOL_PO4) = y(A1_SP);
    out(VELDA_SR_NON_VOL_S) = F * y(A1_XNV);
    out(VELDA_SR_VOL_S) = F * ((y(A1_XI) + y(A1_XS)) / BODVS + XB / BODBIO);
    if (none) {
      const OutletSolids solids = outlet_solids(out(VELDA_SR_VOL_S), y(A1_NSB));
      out(VELDA_SR_VOL_S) = solids.volatileSolids;
      out(VELDA_SR_NON_VOL_S) = solids.nonVolatile;
    }
    add_fed(out, in, r.perFed,
            {VELDA_SR_PART_INERT_COD, VELDA_SR_PART_BOD, VELDA_SR_V_HET, VELDA_SR_V_AUTO,
             VELDA_SR_PART_ORG_N, VELDA_SR_XNDON, VELDA_SR_NON_VOL_S, VELDA_SR_VOL_S});
  });
}

void IASED3S(double t, double* S, ProcessRecord PR, const double* P, const double* OA,
             const double* Y, double MLSS, const double* PKINp, double BODVS, double BODBIO) {
  const In K(PKINp);
  const double iNSI = K(37), iNSS = K(38), iNXI = K(39), iNXS = K(40), iNBM = K(41), iSS = K(44);
  const In in = record_of(S, PR.inlet(1));
  const double fed = in(VELDA_SR_VOL_S) + in(VELDA_SR_NON_VOL_S);
  reactive_outlets(kAsm3, t, S, PR, P, OA, Y, MLSS, [&](Out out, In y) {
    const Restored r = restored(y(A3_XSS), y(A3_NSS), fed);
    const double F = r.perSettleable;
    out(VELDA_SR_SOL_O2) = y(A3_SO2);
    out(VELDA_SR_SOL_INERT_COD) = y(A3_SI);
    out(VELDA_SR_VFA) = 0.0;  // in S_S
    out(VELDA_SR_SOL_BOD) = y(A3_SS);
    out(VELDA_SR_SOL_NH3) = y(A3_SNH4);
    out(VELDA_SR_SOL_NO3) = y(A3_SNOX);
    out(VELDA_SR_ALKALINITY) = y(A3_SALK);
    out(VELDA_SR_PART_INERT_COD) = F * y(A3_XI);
    out(VELDA_SR_PART_BOD) = F * (y(A3_XS) + y(A3_XH) + y(A3_XSTO) + y(A3_XA));
    out(VELDA_SR_V_HET) = F * iSS * y(A3_XH);
    out(VELDA_SR_PHB_IN_VP_REM) = F * y(A3_XSTO);
    out(VELDA_SR_V_AUTO) = F * iSS * y(A3_XA);
    out(VELDA_SR_SOL_PO4) = y(A3_SP);
    // As the lanes write them: the volatile solids as far as the layer's solids hold them.
    const OutletSolids solids = outlet_solids(
        F * ((y(A3_XI) + y(A3_XS)) / BODVS + (y(A3_XH) + y(A3_XA)) / BODBIO + 0.6 * y(A3_XSTO)),
        F * y(A3_XSS));
    out(VELDA_SR_VOL_S) = solids.volatileSolids;
    out(VELDA_SR_NON_VOL_S) = solids.nonVolatile;
    out(VELDA_SR_SOL_ORG_N) = iNSS * y(A3_SS);
    // The nitrogen terms come from the layer's states by their nitrogen contents; the
    // particulate ones with the share the tracer restores to their COD, so that the
    // particulates that do not settle leave with their nitrogen (written without it, a
    // fifth of the particulate nitrogen vanished at a fifth not settling).
    out(VELDA_SR_PART_ORG_N) = F * (iNXS * y(A3_XS) + iNBM * (y(A3_XH) + y(A3_XA)));
    out(VELDA_SR_SNDON) = iNSI * y(A3_SI);
    out(VELDA_SR_XNDON) = F * iNXI * y(A3_XI);
    add_fed(
        out, in, r.perFed,
        {VELDA_SR_PART_INERT_COD, VELDA_SR_PART_BOD, VELDA_SR_V_HET, VELDA_SR_PHB_IN_VP_REM,
         VELDA_SR_V_AUTO, VELDA_SR_VOL_S, VELDA_SR_NON_VOL_S, VELDA_SR_PART_ORG_N, VELDA_SR_XNDON});
  });
}

void IASED2S(double t, double* S, ProcessRecord PR, const double* P, const double* OA,
             const double* Y, double MLSS, const double* PKINp, double, double BODBIO) {
  const In K(PKINp);
  // The layers hold no alkalinity: what comes in goes out of every outlet unchanged.
  const double alkalinity = record_of(S, PR.inlet(1))(VELDA_SR_ALKALINITY);
  const In in = record_of(S, PR.inlet(1));
  const double fed =
      in(VELDA_SR_VOL_S) + in(VELDA_SR_NON_VOL_S) +
      metal_phosphate::between_measures(in(VELDA_SR_MEOH), in(VELDA_SR_MEP),
                                        metal_phosphate::kRecordMeasure, {K(79), K(80)})
          .solids;
  reactive_outlets(kAsm2d, t, S, PR, P, OA, Y, MLSS, [&](Out out, In y) {
    // Every particulate value restored by the same share, so that what the settler
    // takes in as COD, biomass and stores it gives back in kind.
    const Restored r = restored(y(D_XTSS), y(D_NSS), fed);
    const double c = r.perSettleable;
    const double biomass = y(D_XAUT) + y(D_XPAO) + y(D_XH);
    out(VELDA_SR_SOL_O2) = y(D_SO2);
    out(VELDA_SR_SOL_BOD) = y(D_SF);
    out(VELDA_SR_VFA) = y(D_SA);
    out(VELDA_SR_SOL_NH3) = y(D_SNH4);
    out(VELDA_SR_SOL_NO3) = y(D_SNO3);
    out(VELDA_SR_SOL_PO4) = y(D_SPO4);
    out(VELDA_SR_SOL_INERT_COD) = y(D_SI);
    out(VELDA_SR_PART_INERT_COD) = c * y(D_XI);
    out(VELDA_SR_PART_BOD) = c * (biomass + y(D_XPHA) + y(D_XS));
    out(VELDA_SR_V_HET) = K(78) * c * y(D_XH);
    out(VELDA_SR_VP_REM) = K(78) * c * y(D_XPAO);
    out(VELDA_SR_POLYP_IN_VP_REM) = c * y(D_XPP);
    out(VELDA_SR_PHB_IN_VP_REM) = c * y(D_XPHA);
    out(VELDA_SR_V_AUTO) = K(78) * c * y(D_XAUT);
    // As the lanes write them: the volatile solids as far as the layer's solids hold them
    // (a feed whose solids another family counted by other measures hydrolyses more of
    // them than these give back).
    const OutletSolids solids =
        outlet_solids(c * (3.23 * y(D_XPP) + 0.6 * y(D_XPHA) + biomass / BODBIO + K(77) * y(D_XS) +
                           K(76) * y(D_XI)),
                      c * y(D_XTSS));
    out(VELDA_SR_VOL_S) = solids.volatileSolids;
    out(VELDA_SR_NON_VOL_S) = solids.nonVolatile;
    // The layers' precipitates in the stream's measure, whatever their stoichiometry.
    out(VELDA_SR_MEOH) = c * y(D_XMEOH);
    out(VELDA_SR_MEP) = c * y(D_XMEP);
    metal_phosphate::reweigh(out(VELDA_SR_MEOH), out(VELDA_SR_MEP), out(VELDA_SR_SOL_PO4),
                             out(VELDA_SR_NON_VOL_S), {K(79), K(80)},
                             metal_phosphate::kRecordMeasure);
    out(VELDA_SR_SOL_ORG_N) = K(69) * y(D_SF);
    out(VELDA_SR_SNDON) = K(68) * y(D_SI);
    out(VELDA_SR_PART_ORG_N) = c * (K(66) * biomass + K(71) * y(D_XS));
    out(VELDA_SR_XNDON) = c * K(70) * y(D_XI);
    out(VELDA_SR_XPO4) = c * (K(67) * biomass + K(75) * y(D_XS));
    out(VELDA_SR_SORGPO4) = K(73) * y(D_SF);
    out(VELDA_SR_SORGNDPO4) = K(72) * y(D_SI);
    out(VELDA_SR_XNDPO4) = c * K(74) * y(D_XI);
    out(VELDA_SR_ALKALINITY) = alkalinity;
    add_fed(out, in, r.perFed,
            {VELDA_SR_PART_INERT_COD, VELDA_SR_PART_BOD, VELDA_SR_V_HET, VELDA_SR_VP_REM,
             VELDA_SR_POLYP_IN_VP_REM, VELDA_SR_PHB_IN_VP_REM, VELDA_SR_V_AUTO, VELDA_SR_VOL_S,
             VELDA_SR_NON_VOL_S, VELDA_SR_MEOH, VELDA_SR_MEP, VELDA_SR_PART_ORG_N, VELDA_SR_XNDON,
             VELDA_SR_XPO4, VELDA_SR_XNDPO4});
  });
}

bool reactive_asm_settler_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  using namespace checks;
  constexpr int64_t kIntMin = -2147483647 - 1, kIntMax = 2147483647;
  const int32_t code = pr.model_code();
  const Family family = family_of(code);
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.outlet(1)) ||
      !stream_present(fb, pr.outlet(2)))
    return false;
  // Parameters 1 to 15 and operations 1 to 6 are read.
  if (!parameters_fit(fb, pr, kReactiveAsmParameters - 1) ||
      !operations_fit(fb, pr, kReactiveAsmOperations))
    return false;
  const In P(parameter_slice(fb, pr));
  // Layers beyond the fixed capacity of the velocity and kinetics tables are refused.
  if (!whole_in(P(3), 1, kMaxLayers)) return false;
  const int64_t N = static_cast<int64_t>(std::trunc(P(3)));
  if (!whole_in(P(4), 1, N)) return false;
  if (!states_fit(fb, pr, reactive_asm_layer_values(code) * N + 2)) return false;
  if (!(P(2) > 0.0) || !std::isfinite(P(2))) return false;  // the volume divides
  if (!whole_in(P(11), kIntMin, kIntMax)) return false;
  const bool wasting = std::trunc(P(11)) > 0.0;
  if ((wasting || pr.outlet(3) != 0) && !stream_present(fb, pr.outlet(3))) return false;
  // The ratios that convert between solids and COD divide in the outlets (and in the
  // ASM1 layers' solids).
  const double BODVS = fb.realControl[VELDA_RC_BOD_VOLATILE_SOLIDS - 1];
  const double BODBIO = fb.realControl[VELDA_RC_BOD_BIOMASS - 1];
  if (!(BODBIO > 0.0) || (family != Family::Asm2d && !(BODVS > 0.0))) return false;

  // The unit upstream must be given, be on the settler's model, have the stage named,
  // and keep its whole kinetic block inside the parameters.
  if (!whole_in(P(12), 1, fb.nProcesses)) return false;
  const ProcessRecord upstream = fb.process(static_cast<int32_t>(std::trunc(P(12))));
  if (!upstream_of_family(family, upstream.model_code())) return false;
  if (!upstream_stage_readable(fb, upstream, P(13))) return false;
  if (!parameters_fit(fb, upstream, 8)) return false;
  const int64_t first = upstream_kinetics(fb, upstream);
  if (!slice_fits(first, kinetic_length(family), fb.nParameters)) return false;
  // The share of suspended solids in biomass COD divides the feed's biomass.
  const In K(fb.parameters + (first - 1));
  if (family == Family::Asm3) return K(44) > 0.0;
  if (family == Family::Asm2d) return K(78) > 0.0;
  return true;
}

void register_reactive_asm_settlers(ModelRegistry& r) {
  // The layers hold none of the industrial compounds and digestion components and model
  // no pH: they pass on from the feed. The ASM1 and ASM3 layers hold no organic
  // phosphorus either, nor precipitates or dissolved metal, which their lanes pass on as
  // they came (and which the settled feed leaves out of the pools), nor the ASM1 layers
  // the soluble inerts' nitrogen.
  constexpr PassOn kBeyondLayers{{{48, 93}}, true};
  constexpr PassOn kBeyondAsm3Layers{{{27, 28}, {32, 32}, {44, 93}}, true};
  constexpr PassOn kBeyondAsm1Layers{{{27, 28}, {32, 32}, {42, 42}, {44, 93}}, true};
  // Every layer value is a concentration; the temperature before them and the wastage
  // integral after them are not.
  constexpr NonNegativeStates kLayers{.first = 2, .fromEnd = 1};
  r.add({.code = 717,
         .output = outputs_of<IASED1S>,
         .rates = rates_of<SEDIA1>,
         .fits = reactive_asm_settler_fits,
         .pump = settler_pump<11, true>,
         .bands = settled_pool_corners,
         .passOn = carrying_inerts(kBeyondAsm1Layers, upstream_inert_contents<asm1_inert_contents>),
         .nonnegative = kLayers});
  r.add({.code = 718,
         .output = outputs_of<IASED2S>,
         .rates = rates_of<SEDIA2>,
         .fits = reactive_asm_settler_fits,
         .pump = settler_pump<11, true>,
         .bands = settled_pool_corners,
         .passOn = carrying_inerts(kBeyondLayers,
                                   upstream_inert_contents<asm2_inert_contents<Asm2Model::Asm2D>>),
         .nonnegative = kLayers});
  r.add({.code = 719,
         .output = outputs_of<IASED2S>,
         .rates = rates_of<SEDIA2W>,
         .fits = reactive_asm_settler_fits,
         .pump = settler_pump<11, true>,
         .bands = settled_pool_corners,
         .passOn = carrying_inerts(kBeyondLayers,
                                   upstream_inert_contents<asm2_inert_contents<Asm2Model::Asm2W>>),
         .nonnegative = kLayers});
  r.add({.code = 720,
         .output = outputs_of<IASED3S>,
         .rates = rates_of<SEDIA3>,
         .fits = reactive_asm_settler_fits,
         .pump = settler_pump<11, true>,
         .bands = settled_pool_corners,
         .passOn = carrying_inerts(kBeyondAsm3Layers, upstream_inert_contents<asm3_inert_contents>),
         .nonnegative = kLayers});
}

}  // namespace velda::engine
