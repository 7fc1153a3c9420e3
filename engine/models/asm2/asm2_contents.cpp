/*
 * Converts a stage's components into the organic and inert nitrogen and phosphorus entries of a
 * stream record, as the chosen form defines them. The inert contents reported separately use the
 * same fractions as the written record, so the two must change together.
 */
#include "models/asm2/asm2_contents.h"

#include "models/asm2/asm2_components.h"

namespace velda::engine {

void Asm2Contents::write(const double* c, double* record) const {
  using namespace asm2;
  const auto v = [c](int k) { return c[k - 1]; };
  auto out = one_based(record);
  const double XBM = v(X_H) + v(X_PAO) + v(X_AUT);
  // The short set ends at component 17, so its nitrogen comes from fixed fractions of other
  // components; reading S_Norg (19) would run past the stage's components.
  if (form == Form::Short) {
    out(VELDA_SR_SOL_ORG_N) = nSF * v(S_F);
    out(VELDA_SR_PART_ORG_N) = nXS * v(X_S) + nB * XBM;
    out(VELDA_SR_SNDON) = nSI * v(S_I);
    out(VELDA_SR_XNDON) = nXI * v(X_I);
    out(VELDA_SR_XPO4) = pXS * v(X_S) + pB * XBM;
  } else {
    out(VELDA_SR_SOL_ORG_N) = v(S_Norg);
    out(VELDA_SR_PART_ORG_N) = nB * XBM + v(X_Norg);
    out(VELDA_SR_SNDON) = v(S_Ninert);
    out(VELDA_SR_XNDON) = v(X_Ninert);
    out(VELDA_SR_XPO4) = pB * XBM + (form == Form::Asm2A ? pXS * v(X_S) : v(X_Porg));
  }
  // Zeros are written for the plain form so that earlier values do not linger in the record.
  const bool carried = form != Form::Asm2;
  out(VELDA_SR_XNDPO4) = carried ? pXI * v(X_I) : 0.0;
  out(VELDA_SR_SORGPO4) = carried ? pSF * v(S_F) : 0.0;
  out(VELDA_SR_SORGNDPO4) = carried ? pSI * v(S_I) : 0.0;
}

InertContents Asm2Contents::inerts() const {
  InertContents c;
  if (form == Form::Asm2) return c;
  c.particulateP = {true, pXI};
  c.solubleP = {true, pSI};
  // The longer forms hold inert nitrogen as components of its own, so no fixed fraction is given
  // for it.
  if (form != Form::Short) return c;
  c.particulateN = {true, nXI};
  c.solubleN = {true, nSI};
  return c;
}

void asm2_clear_uncarried(double* record) {
  auto out = one_based(record);
  for (int e : {VELDA_SR_PHB_IN_NVP_REM, VELDA_SR_POLYP_IN_NVP_REM, VELDA_SR_NV_AUTO,
                VELDA_SR_NV_HET, VELDA_SR_NVP_REM})
    out(e) = 0.0;
  // These loops clear unbroken ranges of entry numbers, so renumbering the record's entries
  // changes what they erase.
  for (int e = VELDA_SR_ALKALINITY; e <= VELDA_SR_SOLUBLE_METAL; ++e) out(e) = 0.0;
  for (int e = VELDA_SR_GLY_VIA_PAO; e <= VELDA_SR_DOC; ++e) out(e) = 0.0;
}

}  // namespace velda::engine
