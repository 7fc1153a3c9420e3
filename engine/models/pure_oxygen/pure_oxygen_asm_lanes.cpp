/*
 * Works out the state derivatives and outputs of activated-sludge lanes and ditches that are
 * aerated by an ordinary and a pure-oxygen system together. Each public rate routine sets three
 * flags and hands over to one shared routine. That routine turns the head of P1 into a layout of
 * element numbers, then calls the transport, the two aeration controllers, the kinetics and the
 * wastage controller in turn. The controllers must come before the kinetics, which take the KLa
 * values left in X. Between calls only the measured MLSS is kept, in memory the caller may lend.
 */
#include "models/pure_oxygen/pure_oxygen_asm_lanes.h"

#include "common/one_based.h"
#include "models/asm/aeration_control.h"
#include "models/asm/asm1_kinetics.h"
#include "models/asm/lane_hydraulics.h"
#include "models/asm/wastage_control.h"
#include "models/asm/whole_number.h"
#include "models/asm2/asm2_contents.h"
#include "models/asm2/asm2_hydraulics.h"
#include "models/asm2/asm2d_kinetics.h"
#include "models/pure_oxygen/pure_oxygen_kinetics.h"

namespace velda::engine {
namespace {

// Positions in a stage block.
namespace asm1 {
enum { X_I = 3, X_S, X_BH, X_BA, S_O, S_NO, X_NV = 13 };
// Counts into the kinetic parameters, through K, and not into a stage block.
constexpr int kIXB = 24;
}  // namespace asm1
namespace asm2 {
enum { S_O2 = 1, S_NO3 = 5, X_TSS = 15 };
// These too are places in the kinetic parameters, read through K.
constexpr int kINBM = 66, kIPBM = 67, kITSSBM = 78;
}  // namespace asm2

// Streams count from 1, so stream 3 starts two record lengths into S. A stream number of 0 would
// point ahead of S, so an unconnected feed must be left out before this is called.
OneBased<const double> record_of(const double* S, int32_t stream) {
  return OneBased<const double>(S + int64_t{kStreamLength} * (stream - 1));
}

void lane_rates(bool asm2, bool ditch, bool twoFeed, double t, const double* S, ProcessRecord PR,
                const double* P1p, const double* P2p, const double* Y, double* DY, double* X,
                double BVS, double BBM, double* remembered) {
  const auto L = PureOxygenAsmLayout::of(P1p, asm2, ditch, twoFeed);
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const int64_t N = L.N;
  double measured = remembered ? *remembered : 0.0;
  // With an MLSS stage the value is measured afresh and replaces the remembered one. With stage 0
  // the remembered value is used and written back unchanged, or 0 stands in when the caller lends
  // no memory.
  if (L.controlStage > 0) measured = pure_oxygen_asm_mlss(L, Y, L.controlStage, BVS, BBM);
  if (remembered) *remembered = measured;

  // A ditch returns its circulation from the last stage to the first.
  const double last = static_cast<double>(N), first = 1.0, circulation = L.circulation;
  // The layout counts no recycles for a ditch, so its single one is made up here from locals. The
  // transport routines receive their addresses and thus see a ditch as a lane with one recycle
  // from stage N to stage 1.
  const double* FROM = ditch ? &last : P1.at(L.FROM);
  const double* TO = ditch ? &first : P1.at(L.TO);
  const double* QR = ditch ? &circulation : P2.at(L.QR);
  const int32_t R = ditch ? 1 : L.R;
  const auto K = one_based(P1.at(L.kinetics));

  // The ASM2d-type set takes its biomass in TSS by i_TSS,BM. Both sets settle the feeds'
  // organic N and P against what their outlets write back, as the ordinary lanes do.
  // Only the ASM2d-type set holds those contents: the ASM1 set's kinetics end before them.
  const Asm2Contents contents =
      asm2 ? asm2_contents(Asm2Model::Asm2D, P1.at(L.kinetics)) : Asm2Contents{};
  if (asm2 && twoFeed) {
    IAHYD22(S, PR.inlet(1), PR.inlet(2), PR.inlet(3), PR.outlet(2), L.N, Y, DY, R, FROM, TO, QR,
            L.V, P1.at(L.FV), P1.at(L.FF), P1.at(L.FF2), P1.at(L.FR), L.wasteMethod, L.wasteStage,
            K(asm2::kINBM), K(asm2::kIPBM), K(asm2::kITSSBM), P2(8), P2(7), whole_number(P2(9)),
            L.stride, metal_phosphate::kRecordMeasure, &contents);
  } else if (asm2) {
    IAHYD2C(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), L.N, Y, DY, R, FROM, TO, QR, L.V,
            P1.at(L.FV), P1.at(L.FF), P1.at(L.FR), L.wasteMethod, L.wasteStage, K(asm2::kINBM),
            K(asm2::kIPBM), K(asm2::kITSSBM), P2(8), P2(7), whole_number(P2(9)), BBM, L.stride,
            metal_phosphate::kRecordMeasure, &contents);
  } else {
    // Feed 1, the return sludge and a connected feed 2, each on its own split.
    const int32_t feed2 = twoFeed ? PR.inlet(2) : 0, ras = twoFeed ? PR.inlet(3) : PR.inlet(2);
    // The inlets keep pointers to these rows, so the rows must live until lane_transport has
    // returned.
    double in[3][13];
    LaneInlet inlets[3] = {{PR.inlet(1), P1.at(L.FF), in[0]}, {ras, P1.at(L.FR), in[1]}, {}};
    int count = 2;
    // Feed 2 goes last, behind the return sludge, so that a count of 2 simply drops it when it is
    // not connected.
    if (feed2 != 0) inlets[count++] = {feed2, P1.at(L.FF2), in[2]};
    for (int j = 0; j < count; ++j) {
      asm1_settled_inflow(record_of(S, inlets[j].stream).data(), BBM, K(asm1::kIXB),
                          P1.at(L.kinetics), in[j]);
    }
    // Only the 13 components are fed and transported. Values 14 and 15 of each 15-value block are
    // the controllers' integrals, which must not flow from stage to stage.
    lane_transport(S, inlets, count, PR.outlet(2), L.N, Y, DY, R, FROM, TO, QR, L.V, P1.at(L.FV),
                   L.wasteMethod, L.wasteStage, {.stride = L.stride, .fed = 13, .transported = 13});
  }

  // Two controllers per stage, each with its own settings, KLa and integral.
  const int oxygen = asm2 ? int{asm2::S_O2} : int{asm1::S_O};
  // Before a double colon C++ looks up only namespaces and types, so asm2:: still means the
  // namespace although the flag has the same name.
  const int nitrate = asm2 ? int{asm2::S_NO3} : int{asm1::S_NO};
  // Y + 1 skips the lane temperature, so component numbers count from the start of a stage block.
  // The first controller's integral is the last value but one of the block and the second's is the
  // last: 14 and 15, 18 and 19, or 23 and 24, depending on the stride.
  DOCONT(t, X, P2.at(L.KLAMAX), P2.at(L.KLAMIN), P2.at(L.K), P2.at(L.TAU_I), P2.at(L.SP1),
         P2.at(L.SP2), P2.at(L.SP3), Y + 1, DY + 1, P2.at(L.SP1), P2.at(L.SP2), P2.at(L.K),
         P2.at(L.TAU_I), P1.at(L.TANK), P2.at(L.METH), L.N, L.stride, oxygen, nitrate,
         L.stride - 1);
  // The first three blocks of N outputs belong to the ordinary KLa, the transfer and the uptake,
  // so the pure-oxygen KLa starts at X + 3N.
  double* KLA2 = X + 3 * N;
  DOCONT(t, KLA2, P2.at(L.MAX2), P2.at(L.MIN2), P2.at(L.LEVEL2), P2.at(L.LEVEL3), P2.at(L.SP1_2),
         P2.at(L.SP2_2), P2.at(L.SP3_2), Y + 1, DY + 1, P2.at(L.SP1_2), P2.at(L.SP2_2), P2.at(L.K2),
         P2.at(L.TAU2), P2.at(L.TANK2), P2.at(L.METH2), L.N, L.stride, oxygen, nitrate, L.stride);

  if (asm2) {
    VITIAWQ2(L.N, Y + 1, DY + 1, Y[0], X, X + N, L.saturation, K.at(1), L.V, P1.at(L.FV), L.stride,
             KLA2, P2(L.A), P2(L.B));
  } else {
    // This routine takes the first two output blocks in the opposite order to the ASM2d-type one.
    // Making the two calls alike would mix up KLa and oxygen transferred.
    VITIAWQ1(L.N, Y + 1, DY + 1, Y[0], X + N, X, L.saturation, K.at(1), L.V, P1.at(L.FV), L.stride,
             KLA2, P2(L.A), P2(L.B));
  }
  // The layout's numbers start at 1 and Y is a plain pointer here, hence the w - 1.
  const int64_t w = L.wastage_integral();
  WASTE2(P2(3), L.wasteMethod, Y[w - 1], DY[w - 1], P2(5), P2(4), measured, P2(1), P2(2));
}

}  // namespace

// Each block starts where the one before it ends, so a change of one length moves all that follow.
// For an ASM1 lane with one feed, N = 2 and R = 1, FV is 8, FF 10, FR 12, TANK 14, FROM 16, TO 17
// and the kinetics 18, which makes 43 parameters.
PureOxygenAsmLayout PureOxygenAsmLayout::of(const double* P1p, bool asm2, bool ditch,
                                            bool twoFeed) {
  const auto P1 = one_based(P1p);
  PureOxygenAsmLayout L;
  L.asm2 = asm2;
  L.ditch = ditch;
  L.twoFeed = twoFeed;
  L.components = asm2 ? 17 : 13;
  // The two-feed ASM2d-type lane keeps the blocks of the ASM2 set's two-feed lane, with
  // room for the two integrals at their end.
  L.stride = asm2 && twoFeed ? kPureOxygenAsm2TwoFeedStride : L.components + 2;
  L.N = whole_number(P1(1));
  L.V = P1(2);
  L.wasteMethod = whole_number(P1(3));
  L.wasteStage = whole_number(P1(4));
  L.controlStage = whole_number(P1(5));
  // P1(6) is a flow in a ditch. Read as a count, a flow of 5000 would push the kinetics 10000
  // elements too far.
  L.R = ditch ? 0 : whole_number(P1(6));
  L.circulation = ditch ? P1(6) : 0.0;
  L.saturation = P1(7);
  const int64_t N = L.N, R = L.R, t = twoFeed ? 1 : 0;
  L.FV = 8;
  L.FF = 8 + N;
  // Feed 2's split follows feed 1's, in the ASM2d-type lane the return sludge's.
  const bool secondLast = asm2 && twoFeed;
  // With N = 2 and two feeds, the ASM1 lane has FF2 at 12 and FR at 14, while the ASM2d-type lane
  // has FR at 12 and FF2 at 14. TANK starts at 16 in both.
  L.FF2 = twoFeed ? 8 + (secondLast ? 3 : 2) * N : 0;
  L.FR = 8 + (secondLast ? 2 : 2 + t) * N;
  L.TANK = 8 + (3 + t) * N;
  L.FROM = 8 + (4 + t) * N;
  L.TO = L.FROM + R;
  L.kinetics = L.FROM + 2 * R;
  L.parameters = L.kinetics - 1 + (asm2 ? 80 : 26);
  const int64_t B1 = asm2 ? 10 : 7;
  L.METH = B1;
  L.K = B1 + N;
  L.TAU_I = B1 + 2 * N;
  L.KLAMAX = B1 + 3 * N;
  L.KLAMIN = B1 + 4 * N;
  L.SP1 = B1 + 5 * N;
  L.SP2 = B1 + 6 * N;
  L.SP3 = B1 + 7 * N;
  L.QR = B1 + 8 * N;
  // A ditch still takes up one element here, although its circulation comes from P1. For an ASM1
  // unit with N = 2 and R = 1, B1 is 7, QR 23, B2 24 and A 46, so there are 47 operations.
  const int64_t B2 = L.QR + (ditch ? 1 : R);
  // The second controller's blocks do not follow the first one's order: the limits lead, and METH
  // and TANK close the list.
  L.MAX2 = B2;
  L.MIN2 = B2 + N;
  L.SP1_2 = B2 + 2 * N;
  L.LEVEL2 = B2 + 3 * N;
  L.LEVEL3 = B2 + 4 * N;
  L.SP3_2 = B2 + 5 * N;
  L.SP2_2 = B2 + 6 * N;
  L.K2 = B2 + 7 * N;
  L.TAU2 = B2 + 8 * N;
  L.METH2 = B2 + 9 * N;
  L.TANK2 = B2 + 10 * N;
  L.A = B2 + 11 * N;
  L.B = L.A + 1;
  L.operations = L.B;
  L.states = L.wastage_integral();
  L.outputs = 4 * N;
  return L;
}

// The stage counts from 1 and must not exceed N, since it indexes Y directly.
double pure_oxygen_asm_mlss(const PureOxygenAsmLayout& L, const double* Yp, int64_t stage,
                            double BVS, double BBM) {
  const auto Y = one_based(Yp);
  const auto v = [&](int c) { return Y(L.value(stage, c)); };
  if (L.asm2) return v(asm2::X_TSS);
  using namespace asm1;
  // Both BOD factors must be non-zero. With X_I + X_S = 750, BVS = 1.5, X_BH + X_BA = 2800, BBM =
  // 1.4 and X_NV = 300, the result is 500 + 2000 + 300 = 2800.
  return (v(X_I) + v(X_S)) / BVS + (v(X_BH) + v(X_BA)) / BBM + v(X_NV);
}

void VITOXIA1(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODVS, double BODBIO,
              double* rememberedMLSS) {
  // The three flags are, in order, ASM2d-type set, ditch and two feeds.
  lane_rates(false, false, false, t, S, PR, P1, P2, Y, DY, X, BODVS, BODBIO, rememberedMLSS);
}

void VOXIAWQ1(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODVS, double BODBIO,
              double* rememberedMLSS) {
  lane_rates(false, true, false, t, S, PR, P1, P2, Y, DY, X, BODVS, BODBIO, rememberedMLSS);
}

void VASIAWQ21(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double* DY, double* X, double BODVS, double BODBIO,
               double* rememberedMLSS) {
  lane_rates(false, false, true, t, S, PR, P1, P2, Y, DY, X, BODVS, BODBIO, rememberedMLSS);
}

// The ASM2d-type forms measure X_TSS and need no BOD of volatile solids.
void VASIAWQ22(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
               const double* Y, double* DY, double* X, double* rememberedMLSS) {
  // Neither 1.0 affects the result: the MLSS is returned before any division, and the two-feed
  // transport call takes no BOD factor.
  lane_rates(true, false, true, t, S, PR, P1, P2, Y, DY, X, 1.0, 1.0, rememberedMLSS);
}

void VITOXIA2(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODBIO, double* rememberedMLSS) {
  // The 1.0 fills the unused volatile-solids place, but BODBIO is needed, as the one-feed
  // transport call takes it.
  lane_rates(true, false, false, t, S, PR, P1, P2, Y, DY, X, 1.0, BODBIO, rememberedMLSS);
}

void VOXIAWQ2(double t, const double* S, ProcessRecord PR, const double* P1, const double* P2,
              const double* Y, double* DY, double* X, double BODBIO, double* rememberedMLSS) {
  lane_rates(true, true, false, t, S, PR, P1, P2, Y, DY, X, 1.0, BODBIO, rememberedMLSS);
}

}  // namespace velda::engine
