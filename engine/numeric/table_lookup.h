#pragma once
// Look-up in tables of points. One-dimensional tables are N abscissae XT in ascending
// order with their ordinates YT. A two-dimensional table is three parallel arrays of N
// points in blocks of NY: the points of a block share one x, y ascends within a block,
// the blocks ascend in x and every block has the same y values.

#include <cstdint>

namespace velda::engine {

namespace FUNC {

// Linear interpolation, held at the end values outside the table. An empty table gives 0.
double LinearInterpolation(const double& x, const int32_t& N, const double* XT, const double* YT);

// Bilinear interpolation of Z at (xq, yq), held at the table's edges outside it. A table
// whose N is not a whole number of blocks of NY gives 0, a query that is not a number
// gives no number.
double BilinearInterpolation(const double& xq, const double& yq, const int32_t& N,
                             const int32_t& NY, const double* X, const double* Z, const double* Y);

}  // namespace FUNC

// Linear interpolation between neighbours inside the table; outside it, extrapolation
// along the straight line through the first and the last point (not the end segments).
// A single point gives its ordinate, an empty table 0.
double FUNC3(const double& x, const int32_t& N, const double* XT, const double* YT);

}  // namespace velda::engine
