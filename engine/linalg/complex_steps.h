#pragma once
// The complex arithmetic that the complex decompositions and solves share, on
// numbers held as separate real and imaginary parts. The operations are written out
// (no std::complex) so that every decomposition makes the same roundings: no scaling
// in the reciprocal and the quotient, and the cheaper products when one part of the
// pivot-row element is zero.

#include <cmath>

namespace velda::engine::complex_steps {

// |re| + |im|: the pivot measure and the zero test of the complex eliminations.
inline double magnitude(double re, double im) { return std::abs(re) + std::abs(im); }

// (tr, ti) = 1 / (tr, ti), by the conjugate over the squared modulus.
inline void reciprocal(double& tr, double& ti) {
  const double den = tr * tr + ti * ti;
  tr = tr / den;
  ti = -(ti / den);
}

// (ar, ai) = -((ar, ai) * (tr, ti)): a multiplier formed with the pivot's reciprocal.
inline void negated_multiplier(double& ar, double& ai, double tr, double ti) {
  const double pr = ar * tr - ai * ti;
  const double pi = ai * tr + ar * ti;
  ar = -pr;
  ai = -pi;
}

// (xr, xi) += (ar, ai) * (tr, ti), taking the real-only or imaginary-only product when
// that part of t alone is non-zero (the column update of an elimination stage).
inline void update_element(double& xr, double& xi, double ar, double ai, double tr, double ti) {
  if (ti == 0.0) {
    xr = xr + ar * tr;
    xi = xi + ai * tr;
  } else if (tr == 0.0) {
    xr = xr + (-(ai * ti));
    xi = xi + ar * ti;
  } else {
    xr = xr + (ar * tr - ai * ti);
    xi = xi + (ai * tr + ar * ti);
  }
}

// (xr, xi) += (ar, ai) * (tr, ti), always the general product (the solves).
inline void add_product(double& xr, double& xi, double ar, double ai, double tr, double ti) {
  xr = xr + (ar * tr - ai * ti);
  xi = xi + (ai * tr + ar * ti);
}

// (br, bi) = (br, bi) / (ur, ui), by the conjugate over the squared modulus.
inline void divide(double& br, double& bi, double ur, double ui) {
  const double den = ur * ur + ui * ui;
  const double pr = br * ur + bi * ui;
  const double pi = bi * ur - br * ui;
  br = pr / den;
  bi = pi / den;
}

}  // namespace velda::engine::complex_steps
