#pragma once
// The partner organisation's staged settling tank (model code 4101): the staged primary
// tank on the 44 standard determinands, each particulate one split into a settleable
// and a non-settleable part, with turbidity, conductivity and one further quantity
// carried through the stages. Its first stage takes the inlet as a treatment step would
// leave it, by eight totals spread over their determinands in the inlet's proportions;
// no treatment runs in the engine, so the totals are the inlet's own.
// Inlet 1 the feed, outlet 1 the effluent, outlet 2 the sludge. Parameters (18): 1 N,
// 2 area, 3 volume, 4 and 5 settling coefficient and exponent, 6 scouring share, 7 to
// 10 settleable shares (particulate COD, VolS and the volatile groups, NonVolS,
// particulate nitrogen and phosphorus), 11 sludge specific gravity, 12 to 18 the dose
// controller's settings. Operations (25, of which 1 sludge total solids per cent,
// 2 turbidity, 3 conductivity are read).
// States: N stages of 76 values (1 to 44 the determinands, the particulate ones their
// settleable part; 45 to 72 the non-settleable parts in stream order; 73 turbidity;
// 74 conductivity; 75 the further quantity; 76 temperature), then one value kept for
// the dose controller.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kPartnerStageValues = VELDA_PARTNER_STAGE_VALUES;
inline constexpr int kPartnerParameters = 18;
inline constexpr int kPartnerOperations = 3;
inline constexpr int kSedOutputValues = VELDA_SED_OUTPUT_VALUES;

// The inlet totals a treatment step would set: particulate COD, suspended solids,
// ammonia, particulate organic nitrogen, phosphate, alkalinity, total phosphorus and
// the feed of state 75.
struct TreatedInletTotals {
  double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0;
};
// The totals of an untreated inlet record.
TreatedInletTotals untreated_totals(const double* inlet);

void VESKSED1(const double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
              double* DY);
// Writes both outlets and the effluent's summary into `saved` (13 values).
void VESKSED1S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
               double* saved, bool& wasSaved);
// The summary of an effluent record with the values a and b.
void SAVESEDPARAMS(const double* record, double a, double b, double* saved);

}  // namespace velda::engine
