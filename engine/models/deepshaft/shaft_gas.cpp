#include "models/deepshaft/shaft_gas.h"

#include <cmath>

namespace velda::engine::deepshaft {
namespace {

// The node numbers of the stage map, whole numbers held as reals.
int node(const OneBased<double>& IMAP, int k) { return static_cast<int>(std::trunc(IMAP(k))); }

// Mean of a profile over nodes lo .. hi.
double mean_over(const OneBased<double>& p, int lo, int hi) {
  double sum = 0.0;
  for (int g = lo; g <= hi; ++g) sum += p(g);
  return sum / (hi - lo + 1);
}

}  // namespace

ShaftOutputs ShaftOutputs::of(double* X, const ShaftLayout& L) {
  const auto x = one_based(X);
  return {one_based(x.at(L.klas())), one_based(x.at(L.respiration())), one_based(x.at(L.fv())),
          one_based(x.at(L.fl())),   one_based(x.at(L.yg())),          one_based(x.at(L.prs())),
          one_based(x.at(L.imap())), one_based(x.at(L.klad())),        one_based(x.at(L.klar())),
          one_based(x.at(L.pd())),   one_based(x.at(L.pr()))};
}

double stage_area(int i, const ShaftLayout& L, const AirliftGeometry& g) {
  const int c1 = has_degasser(L.h) ? L.c.c1 : 0;
  if (i <= c1) return g.degasserCSA1;
  if (i <= L.ND) return g.csaDowncomer;
  if (i <= L.ND + L.c.c4) return g.csaRiser;
  return g.degasserCSA2;
}

void stage_profiles(const ShaftLayout& L, const ShaftOutputs& o) {
  for (int i = 1; i <= L.N; ++i) {
    if (i <= L.ND) {
      const int lo = node(o.IMAP, i), hi = node(o.IMAP, i + 1);
      o.KLAS(i) = i <= L.ungassed() ? 0.0 : 3600.0 * mean_over(o.KLAD, lo, hi);
      o.PRS(i) = mean_over(o.PD, lo, hi);
    } else {
      const int lo = node(o.IMAP, i + 2), hi = node(o.IMAP, i + 1);
      o.KLAS(i) = 3600.0 * mean_over(o.KLAR, lo, hi);
      o.PRS(i) = mean_over(o.PR, lo, hi);
    }
  }
}

GasMarch::GasMarch(const ShaftLayout& L, const ShaftOutputs& o, double downcomerInert,
                   double riserInert, double ratio, int riserStage, double H, double Pw)
    : L_(L),
      o_(o),
      D_(downcomerInert),
      R_(riserInert),
      ratio_(ratio),
      H_(H),
      Pw_(Pw),
      m_(riserStage),
      G_(downcomerInert * 3600.0) {
  o_.YG(L.ungassed() + 1) = ratio;
}

double GasMarch::stage(int i, double SO, double A) {
  if (i > L_.ND && m_ > 0) {
    const double both = (D_ + R_) * 3600.0;
    if (i < m_) {
      G_ = D_ * 3600.0;
    } else {
      G_ = both;
      // What stage m - 1 passed on, mixed with the riser gas.
      if (i == m_) o_.YG(m_) = both > 0.0 ? (D_ * o_.YG(m_) + R_ * ratio_) / (D_ + R_) : 0.0;
    }
  }
  if (!(G_ > 0.0)) return 0.0;
  const double Y = o_.YG(i);
  const double Cstar = Y <= 0.0 ? 0.0 : (o_.PRS(i) - Pw_) * H_ * Y / (1.0 + Y);  // mol/m3
  const double Cs = 32.0 * Cstar;
  const double dY = (A / G_) * (Cstar - SO / 32.0) * o_.KLAS(i);
  if (i < L_.N) o_.YG(i + 1) = Y - o_.FL(i) * dY;
  else offGas_ = Y - o_.FL(i) * dY;
  return o_.KLAS(i) * (Cs - SO);
}

}  // namespace velda::engine::deepshaft
