#pragma once
// How far the lines of a run lie from those of a tight run of the same works, each column
// scaled by the largest the tight run takes in it, as the runs along the run are judged:
// |a - b| / (tol + tol max |b|).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tight_run {

// The worst of the lines' distances and where it lies.
struct Off {
  double worst = 0.0;
  std::size_t line = 0, column = 0;
};

inline Off off_tight(const std::vector<std::vector<double>>& lines,
                     const std::vector<std::vector<double>>& tight, double tol) {
  std::vector<double> largest(tight.front().size(), 0.0);
  for (const auto& line : tight)
    for (std::size_t c = 0; c < line.size(); ++c)
      largest[c] = std::max(largest[c], std::fabs(line[c]));
  Off o;
  for (std::size_t k = 0; k < lines.size(); ++k)
    for (std::size_t c = 0; c < largest.size(); ++c) {
      const double off = std::fabs(lines[k][c] - tight[k][c]) / (tol + tol * largest[c]);
      if (off > o.worst) o = {off, k, c};
    }
  return o;
}

}  // namespace tight_run
