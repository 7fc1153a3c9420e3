#pragma once
// The column of a biological aerated filter, shared by every filter routine: three zones
// of completely mixed stages (below the media, packed, above the media), water passing
// up or down, process air rising through every stage and giving up oxygen, and the
// two-phase head loss across the media.
//
// State slice: the water temperature, then the stages bottom first: nb liquid stages of
// `bulk` values, np packed stages (NL film layers of `film` values, the thickness in
// micrometres, then the bulk), na liquid stages above the media.
// Parameter slice: 1 area, 2 packed depth, 3 depth above, 4 depth below, 5 nb, 6 np,
// 7 na, 8 NL. The operation positions differ by kinetics (FilterOperations).

#include <array>

#include "common/engine_arrays.h"
#include "common/one_based.h"

namespace velda::engine {

inline constexpr int kMaxFilterSolutes = 7;

// What differs between the filter routines' columns.
struct FilterVariant {
  bool upflow;
  bool airReynoldsFromMassFlow;  // from the gas mass flow; else from the gas velocity
  double airFrictionFallback;    // the air friction factor when its Reynolds number is not positive
  bool shearPerSecondSquared;    // the upflow shear carries a further 1/3600
  bool moleFractionNeedsOxygen;  // y = 0 unless mO > 0 (else unless mO + mN > 0)
};

// Where a kinetics' operation slice holds the frame's values.
struct FilterOperations {
  int solutes;
  std::array<int, kMaxFilterSolutes> diffusivity;  // reference diffusivity of each solute
  int multiplierShift;                             // its film multiplier lies this far on
  int saturation;                                  // oxygen saturation factor
  int detachment;                                  // growth-linked constant; thickness-linked next
  int shear;                                       // shear constant; exponent next
  int air;                                         // AirFlow; O2MoleFn next
};

struct FilterShape {
  int bulk;    // values per liquid block
  int film;    // values per film layer
  int oxygen;  // bulk position of the dissolved oxygen (1-based)
};

// The slice counts, as the start check accepted them.
struct ColumnCounts {
  int nb = 0, np = 0, na = 0, NL = 0;
};
ColumnCounts column_counts(OneBased<const double> P1);

// States per packed stage, and of the whole slice.
inline int packed_block(const FilterShape& s, int NL) { return s.film * NL + 1 + s.bulk; }
int column_states(const FilterShape& s, const ColumnCounts& c);

// Offset in the state slice of the first value of stage st (0-based, bottom first), and
// of its liquid.
inline int stage_offset(const FilterShape& s, const ColumnCounts& c, int st) {
  const int E = packed_block(s, c.NL);
  if (st < c.nb) return 1 + s.bulk * st;
  if (st < c.nb + c.np) return 1 + s.bulk * c.nb + E * (st - c.nb);
  return 1 + s.bulk * c.nb + E * c.np + s.bulk * (st - c.nb - c.np);
}
inline int liquid_offset(const FilterShape& s, const ColumnCounts& c, int st) {
  const bool packed = st >= c.nb && st < c.nb + c.np;
  return stage_offset(s, c, st) + (packed ? s.film * c.NL + 1 : 0);
}

// Oxygen-transfer coefficient (1/h) of the aerated media at a superficial gas velocity
// ug (m/s); 0 for a velocity that is not positive.
double KLAP(double ug, double dp, double eps);

// Two-phase head loss across the media (cm of water) and its multiplier phi, from the
// inlet air at the water temperature and the film thickness of each packed stage
// (micrometres, thickness[k * stride] for k = 0..np-1).
struct HeadLoss {
  double water = 0.0;  // SW, m
  double air = 0.0;    // SA, m
  double phi = 1.0;
  double output = 0.0;  // 100 phi SW
};
struct HeadLossInputs {
  double A, Hp, Ha, dp, eps, a, u, T, Qair, yin;
  int np;
};
HeadLoss column_head_loss(const FilterVariant& v, const HeadLossInputs& in, const double* thickness,
                          int stride);

// Everything a filter routine computes once per call before its stage loop.
struct ColumnFrame {
  ColumnCounts n;
  double A = 0, Hp = 0, Ha = 0, Hb = 0;
  double T = 0, Q = 0, uh = 0, u = 0;
  double rho = 0, a = 0, dp = 0, eps = 0;
  std::array<double, kMaxFilterSolutes> D{}, KLC{};
  double Csat = 0;
  double kd1 = 0, kd2 = 0, ks = 0, ns = 0, tau = 0;
  HeadLoss loss;
};
ColumnFrame column_frame(const FilterVariant& v, const FilterShape& shape,
                         const FilterOperations& ops, const double* inlet,
                         OneBased<const double> P1, OneBased<const double> P2, const double* Y,
                         double* DY, double* outputs);

// A film thickness state in metres; one that is not a number counts as 0.
double film_thickness(double micrometres);

// Detachment velocity (m/h): growth- and thickness-linked, plus the shear term.
double filter_detachment(const ColumnFrame& f, double LF, double growth);

// One packed stage as the kinetics sees it: its block (film layer 1 first, then the
// thickness, then the bulk) and the matching derivatives.
struct PackedStage {
  const double* Y;
  double* DY;
  int k;  // 0-based, bottom first
};

// The stages bottom first, as the gas rises: each stage's mixing from the inlet or its
// upstream neighbour, then (packed stages) `packed(stage)`, then the gas exchange of its
// dissolved oxygen and the oxygen the gas keeps for the stages above.
template <class Packed>
void run_column(const FilterVariant& v, const FilterShape& s, const ColumnFrame& f,
                OneBased<const double> P2, const FilterOperations& ops, const double* Y, double* DY,
                const double* Cin, Packed&& packed) {
  const int B = s.bulk, nb = f.n.nb, np = f.n.np, na = f.n.na, stages = nb + np + na;
  auto block = [&](int st) { return stage_offset(s, f.n, st); };
  auto bulk = [&](int st) { return liquid_offset(s, f.n, st); };
  const double hb = f.Hb / (nb > 1 ? nb : 1), hp = f.Hp / (np > 1 ? np : 1),
               ha = f.Ha / (na > 1 ? na : 1);
  const double Qair = P2(ops.air), yin = P2(ops.air + 1);
  double mO = Qair * yin / 22.414 * 32.0;
  const double mN = Qair * (1.0 - yin) / 22.414 * 28.0;
  double h = f.Hb + f.Hp + f.Ha - hb / 2.0;  // running submergence, not re-centred per zone
  for (int st = 0; st < stages; ++st) {
    const bool isPacked = st >= nb && st < nb + np;
    const double height = st < nb ? hb : isPacked ? hp : ha;
    const double V = f.A * height * (isPacked ? f.eps : 1.0);
    const double Dr = V > 0.0 ? f.Q / V : 0.0;
    const double G = (f.T + 273.15) * (mO / 32.0 + mN / 28.0) * 22.414 / 273.15 * 10.0 / (h + 10.0);
    const double Kox = KLAP(G / f.A / 3600.0, f.dp, f.eps);
    const double* C = Y + bulk(st);
    double* dC = DY + bulk(st);
    const bool fromInlet = v.upflow ? st == 0 : st == stages - 1;
    const double* feed = fromInlet ? Cin : Y + bulk(v.upflow ? st - 1 : st + 1);
    for (int c = 0; c < B; ++c) dC[c] = Dr * (feed[c] - C[c]);
    if (isPacked) packed(PackedStage{Y + block(st), DY + block(st), st - nb});
    const bool gasHoldsOxygen = v.moleFractionNeedsOxygen ? mO > 0.0 : mO + mN > 0.0;
    const double y = gasHoldsOxygen ? (mO / 32.0) / (mO / 32.0 + mN / 28.0) : 0.0;
    const double Cs = y * (h / 10.0 + 1.0) * f.Csat / 0.21;
    const double transfer = Kox * (Cs - C[s.oxygen - 1]);
    dC[s.oxygen - 1] += transfer;
    mO = mO - V * transfer * 0.001;
    if (!(mO > 0.0)) mO = 0.0;
    h -= height;
  }
}

}  // namespace velda::engine
