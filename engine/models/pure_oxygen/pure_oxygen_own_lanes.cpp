#include "models/pure_oxygen/pure_oxygen_own_lanes.h"

#include <cstring>

#include "models/asm/aeration_control.h"
#include "models/asm/wastage_control.h"
#include "models/own_lanes/held_oxygen.h"
#include "models/own_lanes/own_hydraulics.h"
#include "models/pure_oxygen/pure_oxygen_kinetics.h"
#include "models/settlers/own_kinetics.h"
#include "models/settlers/own_wastage.h"

namespace velda::engine {
namespace {

using namespace own;

// A ditch's circulation returns from its last stage (P1(1), the stage count) to stage 1.
constexpr double kFirstStage = 1.0;

// The pure-oxygen controller's arrays of generation 3, in the order they are kept.
enum Block2 { MAX2 = 1, MIN2, SP1_2, LEVEL2, LEVEL3, SP3_2, SP2_2, K2, TAU2, METH2, TANK2 };

OwnFeed feed_of(int generation) {
  switch (generation) {
  case 1: return OwnFeed::First;
  case 2: return OwnFeed::Second;
  case 3: return OwnFeed::Third;
  default: return OwnFeed::Fifth;
  }
}

// Transport of the model values of every block; the controller integrals stay put.
void hydraulics(const PureOxygenOwnKind& k, const PureOxygenOwnLayout& L, double* S,
                ProcessRecord PR, OneBased<const double> P1, OneBased<const double> P2,
                const double* Y, double* DY, double BODB) {
  const OwnLaneLayout& O = L.own;
  OwnTransport t;
  t.S = S;
  t.feeds[0] = PR.inlet(1);
  t.feedFractions[0] = P1.at(O.FF);
  if (k.own.twoFeed) {
    t.feeds[1] = PR.inlet(2);
    t.feedFractions[1] = P1.at(O.FF2);
    t.nFeeds = 2;
    t.ras = PR.inlet(3);
  } else {
    t.ras = PR.inlet(2);
  }
  t.rasFractions = P1.at(O.FR);
  t.waste = PR.outlet(2);
  t.NS = O.NS;
  t.lead = O.lead;
  t.N = O.N;
  if (k.own.ditch) {
    t.NREC = 1, t.FROM = P1.at(1), t.TO = &kFirstStage, t.RFLOW = P1.at(O.recirculation);
  } else {
    t.NREC = O.R, t.FROM = P1.at(O.FROM), t.TO = P1.at(O.TO), t.RFLOW = P2.at(O.RFLOW);
  }
  t.VOL = O.V;
  t.VOL_FN = P1.at(O.FV);
  t.IWSTAGE = O.wasteStage;
  t.BODB = BODB;
  t.wasteMethod = O.wasteMethod;
  t.transported = L.M;
  // Generations 1 and 5 take a fifth of feed 1's solids into the MLSS.
  const int g = k.own.generation;
  own_transport(t, feed_of(g), g == 1 || g == 5 ? 0.2 : 1.0, Y, DY);
}

}  // namespace

PureOxygenOwnLayout PureOxygenOwnLayout::of(const PureOxygenOwnKind& k, const double* P1) {
  PureOxygenOwnLayout L;
  L.own = OwnLaneLayout::of(k.own, P1);
  OwnLaneLayout& O = L.own;
  const int64_t N = O.N;
  if (k.oneController) {
    // The ordinary lane's blocks; the pure-oxygen settings drive its one controller.
    L.M = O.NS - 1;
  } else {
    O.NS += 1;
    L.M = O.NS - 2;
    O.states = O.lead + int64_t{O.NS} * N + 1;
    O.outputs = (k.own.generation == 3 ? 4 : 3) * N;
    L.KLA2 = (k.own.generation == 3 ? 3 : 2) * N + 1;
  }
  const int64_t base = O.RFLOW + O.R;
  if (k.own.generation == 3) {
    for (int b = MAX2; b <= TANK2; ++b) L.block2[b] = base + (b - 1) * N;
    L.A = base + 11 * N;
  } else {
    L.KLAMIN2 = base;
    L.KLAMAX2 = base + N;
    L.SP2 = base + 2 * N;
    L.CNTTNK2 = base + 3 * N;
    L.A = base + 4 * N;
  }
  L.B = L.A + 1;
  O.operations = L.B;
  return L;
}

void pure_oxygen_own_rates(const PureOxygenOwnKind& k, double t, double* S, ProcessRecord PR,
                           const double* P1p, const double* P2p, const double* Yp, double* DYp,
                           double* X, double T, double BODVS, double BODB) {
  const PureOxygenOwnLayout L = PureOxygenOwnLayout::of(k, P1p);
  const OwnLaneLayout& O = L.own;
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const int g = k.own.generation;
  const int32_t N = O.N;
  double* KLA2 = k.oneController ? nullptr : X + (L.KLA2 - 1);

  // The two controllers of every stage, each with its own KLa and integral.
  if (k.oneController) {
    DOCONTROL(N, Yp, DYp, X, P2.at(L.KLAMAX2), P2.at(L.KLAMIN2), P2.at(L.SP2), P2.at(L.CNTTNK2),
              O.NS);
  } else if (g == 3) {
    DOCONT(t, X, P2.at(O.block[2]), P2.at(O.block[3]), P2.at(O.block[4]), P2.at(O.block[5]),
           P2.at(O.block[1]), P2.at(O.block[7]), P2.at(O.block[6]), Yp + 1, DYp + 1,
           P2.at(O.block[1]), P2.at(O.block[7]), P1.at(O.K), P1.at(O.TAU), P1.at(O.TANK),
           P1.at(O.METH), N, O.NS, O2, NO3, O.NS - 1);
    const auto b = [&](int k2) { return P2.at(L.block2[k2]); };
    DOCONT(t, KLA2, b(MAX2), b(MIN2), b(LEVEL2), b(LEVEL3), b(SP1_2), b(SP2_2), b(SP3_2), Yp + 1,
           DYp + 1, b(SP1_2), b(SP2_2), b(K2), b(TAU2), b(TANK2), b(METH2), N, O.NS, O2, NO3, O.NS);
  } else {
    DOCONTROL2(N, Yp, DYp, X, P2.at(O.KLAMAX), P2.at(O.KLAMIN), P2.at(O.SP), P1.at(O.TANK),
               O.NS - 1, O.NS);
    DOCONTROL2(N, Yp, DYp, KLA2, P2.at(L.KLAMAX2), P2.at(L.KLAMIN2), P2.at(L.SP2), P2.at(L.CNTTNK2),
               O.NS, O.NS);
  }

  // The wastage integral, frozen without wastage.
  const int64_t W = O.wastage_integral();
  if (O.wasteMethod < 1) {
    DY(W) = 0.0;
  } else {
    const double measured = O.wasteMethod > 1 ? Y(O.value(O.controlStage, MLSS)) : 0.0;
    if (g == 3)
      WASTE2(P2(1), O.wasteMethod, Y(W), DY(W), P2(3), P2(2), measured, P1(O.gain),
             P1(O.integralTime));
    else WASTE1(P2(1), O.wasteMethod, DY(W), Y(W), P2(3), P2(2), measured);
  }

  hydraulics(k, L, S, PR, P1, P2, Yp, DYp, BODB);

  // The kinetics on a copy of the saturation, so that a computed one follows T.
  const double CS = P1(7), A = P2(L.A), B = P2(L.B);
  const int32_t cls = whole_number(P1(6)), sw = k.own.growthSwitch;
  const double* FV = P1.at(O.FV);
  if (k.oneController) {
    GROWTH1(Yp, DYp, X, T, cls, CS, sw, O.V, FV, N);
  } else {
    switch (g) {
    case 1: VITGROWTH1(Yp, DYp, X, T, cls, CS, sw, O.V, FV, N, KLA2, A, B); break;
    case 2:
      VITGROWTH2(Yp, DYp, X, BODVS, T, cls, CS, sw, P1(O.after), P1(O.after + 1), O.V, FV, N, KLA2,
                 A, B);
      break;
    case 3:
      VITGROWTH3(Yp + 1, DYp + 1, X, BODVS, Y(1), CS, sw, O.V, FV, N, P1.at(O.PAR), O.NS, KLA2, A,
                 B);
      break;
    default: VITGROWTH5(Yp, DYp, X, T, cls, CS, sw, O.V, FV, N, P1(O.after), KLA2, A, B); break;
    }
  }

  // A stage without ordinary aeration whose oxygen has run out keeps it.
  if (k.own.oxygenClamp) {
    const int64_t klamax = g == 3 ? O.block[2] : O.KLAMAX;
    for (int32_t i = 1; i <= N; ++i) {
      if (P2(klamax + i - 1) <= 0.0)
        DY(O.value(i, O2)) = held_oxygen_rate(DY(O.value(i, O2)), Y(O.value(i, O2)));
    }
  }
}

const PureOxygenOwnKind* pure_oxygen_own_kind(const char* routine) {
  // generation, ditch, two feeds, variant B, anoxic switch, oxygen floor; one controller
  static const struct {
    const char* name;
    PureOxygenOwnKind kind;
  } kKinds[] = {
      {"VITOX1A", {{1, false, false, false, 1, false}}},
      {"VITOXL2A", {{2, false, false, false, 1, false}}},
      {"VITOX3A", {{3, false, false, false, 1, false}}},
      {"VITOX5A", {{5, false, false, false, 1, false}}},
      {"VOXID1", {{1, true, false, false, 1, false}}},
      {"VOXID3", {{3, true, false, false, 1, false}}},
      {"VITOXAS1", {{1, false, false, false, 0, true}, true}},
      {"VITOX1", {{1, false, false, false, 0, true}}},
      {"VITOX2", {{2, false, false, false, 0, true}}},
      {"VITOX3", {{3, false, false, false, 0, true}}},
      {"VITOX5", {{5, false, false, false, 0, true}}},
      {"VOXID2", {{2, true, false, false, 1, false}}},
      {"VOXID5", {{5, true, false, false, 1, false}}},
      {"VASAL21", {{1, false, true, false, 0, true}}},
      {"VASAL21A", {{1, false, true, false, 1, false}}},
      {"VASAL22", {{2, false, true, false, 0, true}}},
      {"VASAL22A", {{2, false, true, false, 1, false}}},
      {"VASAL23", {{3, false, true, false, 0, true}}},
      {"VASAL23A", {{3, false, true, false, 1, false}}},
      {"VASAL25", {{5, false, true, false, 0, true}}},
      {"VASAL25A", {{5, false, true, false, 1, false}}},
  };
  for (const auto& e : kKinds)
    if (std::strcmp(e.name, routine) == 0) return &e.kind;
  return nullptr;
}

#define VELDA_PO_RATES_A(NAME)                                                                \
  void NAME(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y, \
            double* DY, double* X, double T, double BODB) {                                   \
    static const PureOxygenOwnKind& k = *pure_oxygen_own_kind(#NAME);                         \
    pure_oxygen_own_rates(k, 0.0, S, PR, P1, P2, Y, DY, X, T, 0.0, BODB);                     \
  }
#define VELDA_PO_RATES_B(NAME)                                                                \
  void NAME(double* S, ProcessRecord PR, const double* P1, const double* P2, const double* Y, \
            double* DY, double* X, double BODVS, double BODB, double T) {                     \
    static const PureOxygenOwnKind& k = *pure_oxygen_own_kind(#NAME);                         \
    pure_oxygen_own_rates(k, 0.0, S, PR, P1, P2, Y, DY, X, T, BODVS, BODB);                   \
  }
#define VELDA_PO_RATES_C(NAME)                                                         \
  void NAME(double t, double* S, ProcessRecord PR, const double* P1, const double* P2, \
            const double* Y, double* DY, double* X, double BODVS, double BODB) {       \
    static const PureOxygenOwnKind& k = *pure_oxygen_own_kind(#NAME);                  \
    pure_oxygen_own_rates(k, t, S, PR, P1, P2, Y, DY, X, 0.0, BODVS, BODB);            \
  }

VELDA_PO_RATES_A(VITOX1A)
VELDA_PO_RATES_A(VITOX5A)
VELDA_PO_RATES_A(VOXID1)
VELDA_PO_RATES_A(VITOXAS1)
VELDA_PO_RATES_B(VITOXL2A)
VELDA_PO_RATES_C(VITOX3A)
VELDA_PO_RATES_C(VOXID3)
VELDA_PO_RATES_A(VITOX1)
VELDA_PO_RATES_B(VITOX2)
VELDA_PO_RATES_C(VITOX3)
VELDA_PO_RATES_A(VITOX5)
VELDA_PO_RATES_B(VOXID2)
VELDA_PO_RATES_A(VOXID5)
VELDA_PO_RATES_A(VASAL21)
VELDA_PO_RATES_A(VASAL21A)
VELDA_PO_RATES_A(VASAL25)
VELDA_PO_RATES_A(VASAL25A)
VELDA_PO_RATES_B(VASAL22)
VELDA_PO_RATES_B(VASAL22A)
VELDA_PO_RATES_C(VASAL23)
VELDA_PO_RATES_C(VASAL23A)

}  // namespace velda::engine
