#include "numeric/table_lookup.h"

#include <cmath>
#include <limits>

#include "common/one_based.h"

namespace velda::engine {
namespace {

using Table = OneBased<const double>;

double line(double x, double x0, double y0, double x1, double y1) {
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

// The searches below stop at the end of their block, so a block whose y values do not
// ascend still reads only that block.

// Value at yq in the edge block first..last, for Y(first) < yq < Y(last): between the
// first point at or above yq and the one before it.
double edgeBlock(double yq, int32_t first, int32_t last, Table Y, Table Z) {
  if (first == last) return Z(first);
  int32_t J = first + 1;
  while (J < last && !(Y(J) >= yq)) ++J;
  return line(yq, Y(J - 1), Z(J - 1), Y(J), Z(J));
}

// Value at yq in an inner block first..last, for Y(first) <= yq <= Y(last): between
// the first point above yq and the one before it, or the top value at the top y.
double withinBlock(double yq, int32_t first, int32_t last, Table Y, Table Z) {
  int32_t k = first + 1;
  while (k <= last && !(Y(k) > yq)) ++k;
  if (k > last) return Z(last);
  return line(yq, Y(k - 1), Z(k - 1), Y(k), Z(k));
}

}  // namespace

double FUNC::LinearInterpolation(const double& x, const int32_t& N, const double* xt,
                                 const double* yt) {
  if (N < 1) return 0.0;
  const Table XT(xt), YT(yt);
  if (x <= XT(1)) return YT(1);
  if (x >= XT(N)) return YT(N);
  // XT(N) > x here, so the search ends at N at the latest; the bound keeps a query
  // that is not a number, or a table that does not ascend, inside the table.
  int32_t I = 2;
  while (I < N && !(XT(I) > x)) ++I;
  return line(x, XT(I - 1), YT(I - 1), XT(I), YT(I));
}

double FUNC3(const double& x, const int32_t& N, const double* xt, const double* yt) {
  if (N < 1) return 0.0;
  const Table XT(xt), YT(yt);
  if (N == 1) return YT(1);
  int32_t I = 0, J = 0;
  if (x <= XT(1)) {
    I = 1;
    J = N;
  } else if (x < XT(N)) {
    I = 2;
    while (I < N && !(XT(I) >= x)) ++I;
    J = I - 1;
  } else {
    I = N;
    J = 1;
  }
  return YT(I) + (YT(J) - YT(I)) * (x - XT(I)) / (XT(J) - XT(I));
}

double FUNC::BilinearInterpolation(const double& xq, const double& yq, const int32_t& N,
                                   const int32_t& NY, const double* x, const double* z,
                                   const double* y) {
  if (N < 1 || NY < 1 || N % NY != 0) return 0.0;
  // Every search below relies on the query comparing with the table.
  if (std::isnan(xq) || std::isnan(yq)) return std::numeric_limits<double>::quiet_NaN();
  const Table X(x), Y(y), Z(z);
  const int32_t lastBlock = N - NY + 1;  // first point of the last block

  if (xq <= X(1) && yq <= Y(1)) return Z(1);
  if (xq >= X(N) && yq >= Y(N)) return Z(N);
  if (xq <= X(1) && yq >= Y(NY)) return Z(NY);
  if (xq >= X(N) && yq <= Y(lastBlock)) return Z(lastBlock);
  if (xq <= X(1)) return edgeBlock(yq, 1, NY, Y, Z);
  if (xq >= X(N)) return edgeBlock(yq, lastBlock, N, Y, Z);

  // X(1) < xq < X(N): the first block that starts beyond xq, and the one before it.
  // Only a table of one block whose x values differ gets here with one block: there is
  // no second block to interpolate towards.
  if (lastBlock == 1) return edgeBlock(yq, 1, NY, Y, Z);
  int32_t I = NY + 1;
  while (I < lastBlock && !(xq < X(I))) I += NY;
  const double w = (xq - X(I - 1)) / (X(I) - X(I - 1));
  if (yq < Y(I - NY)) return Z(I - NY) + w * (Z(I) - Z(I - NY));
  if (yq > Y(I - 1)) return Z(I - 1) + w * (Z(I - 1 + NY) - Z(I - 1));
  const double ZA = withinBlock(yq, I - NY, I - 1, Y, Z);
  const double ZB = withinBlock(yq, I, I + NY - 1, Y, Z);
  return ZA + w * (ZB - ZA);
}

}  // namespace velda::engine
