#include "flowsheet/feeds.h"

#include "common/one_based.h"

namespace velda::engine {

void INF6(double* X, const double* Y, const double& T, const int32_t& N, const double& T1,
          const double& T2) {
  // A comparison with a value that is not a number counts as differing.
  if (!(T1 == T2)) {
    const double f = (T - T1) / (T2 - T1);
    for (int32_t i = 0; i < N; ++i) X[i] = (Y[N + i] - Y[i]) * f + Y[i];
  } else {
    for (int32_t i = 0; i < N; ++i) X[i] = Y[i];
  }
}

void INF7(double* X, const double* Y, const int32_t& N) {
  for (int32_t i = 0; i < N; ++i) X[i] = Y[i];
}

void feed_ends(const FlowsheetBlock& fb, bool atEnd, std::vector<double>& records) {
  constexpr int32_t kInterpolated = 1, kHeld = 2;
  records.clear();
  if (!fb.feedTable || !fb.influentData) return;
  for (int32_t i = 1; i <= fb.nFeeds; ++i) {
    const auto F = one_based(fb.feedTable + kFeedFields * (i - 1));
    if (F(3) != kInterpolated && F(3) != kHeld) continue;
    const double* data = fb.influentData + (F(2) - 1);
    const bool second = atEnd && F(3) == kInterpolated && !(fb.callStart == fb.callEnd);
    if (second) data += kStreamLength;
    records.insert(records.end(), data, data + kStreamLength);
  }
}

}  // namespace velda::engine
