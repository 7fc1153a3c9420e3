#pragma once
// The modulus of the leading eigenvalue pair that a power iteration has entered, for the
// iterations on differences of the right-hand side that bound a step by the spectral
// radius. A plain power iteration settles only on one dominant real eigenvalue: two of one
// modulus (opposite signs) hold its growth in a cycle of two values, and a complex pair
// turns the direction in a plane, so that the growth rises and falls for ever with a
// period of a few to some tens of iterations. Once the direction lies in the plane of the
// pair, three vectors a, b = J a and c = J b satisfy c + alpha b + beta a = 0, and the
// pair are the roots of z^2 + alpha z + beta. The fit is by least squares over the
// vectors' elements; its moduli settle while the growth still swings.

#include <cmath>

namespace velda::engine {

struct LeadingPair {
  double aa = 0.0, ab = 0.0, bb = 0.0, ac = 0.0, bc = 0.0, cc = 0.0;

  void add(double a, double b, double c) {
    aa += a * a;
    ab += a * b;
    bb += b * b;
    ac += a * c;
    bc += b * c;
    cc += c * c;
  }

  // The larger modulus of the pair; 0 where the three vectors do not span a plane (a
  // direction already settled on one eigenvector) or the plane does not hold c.
  double modulus() const {
    const double det = aa * bb - ab * ab;
    if (!(det > 1e-10 * aa * bb)) return 0.0;
    const double alpha = -(bc * aa - ab * ac) / det;
    const double beta = -(bb * ac - ab * bc) / det;
    // What the fit leaves of c, relative to c: the plane must hold it.
    const double residual = cc + alpha * alpha * bb + beta * beta * aa + 2.0 * alpha * bc +
                            2.0 * beta * ac + 2.0 * alpha * beta * ab;
    if (!(residual <= 1e-4 * cc)) return 0.0;
    const double disc = alpha * alpha - 4.0 * beta;
    const double r = disc < 0.0 ? std::sqrt(beta) : 0.5 * (std::fabs(alpha) + std::sqrt(disc));
    return std::isfinite(r) ? r : 0.0;
  }
};

}  // namespace velda::engine
