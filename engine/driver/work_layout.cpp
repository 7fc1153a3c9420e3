#include "driver/work_layout.h"

#include <algorithm>

#include "driver/methods.h"

namespace velda::engine {

WorkLayoutBuilder& WorkLayoutBuilder::segments(std::initializer_list<int64_t> lengths) {
  for (int64_t len : lengths) {
    w_.segmentStart[w_.nSegments] = next_;
    w_.segmentLength[w_.nSegments] = len;
    ++w_.nSegments;
    next_ += len;
  }
  return *this;
}

WorkLayoutBuilder& WorkLayoutBuilder::integer_part(int64_t len) {
  w_.integerPartStart = next_;
  w_.integerPartLength = len;
  next_ += len;
  return *this;
}

WorkLayoutBuilder& WorkLayoutBuilder::output_copies(int count, int64_t m) {
  w_.outputCopy = next_;
  next_ += m;
  if (count > 1) {
    w_.outputCopy2 = next_;
    next_ += m;
  }
  return *this;
}

WorkLayoutBuilder& WorkLayoutBuilder::previous_flows(int64_t s) {
  w_.previousFlows = next_;
  next_ += s;
  return *this;
}

int64_t WorkLayoutBuilder::matrices(int64_t count, int64_t n, int64_t held) {
  if (reach_ < 0) return count * n * n;
  w_.heldEntries += (held < 0 ? count : held) * reach_;
  return 0;
}

WorkLayoutBuilder& WorkLayoutBuilder::factors(int real, int complex) {
  if (reach_ < 0) return *this;
  w_.realFactorEntries += real * std::max<int64_t>(fill_, 0);
  w_.complexFactorEntries += complex * std::max<int64_t>(fill_, 0);
  return *this;
}

HalfBandwidths WorkLayoutBuilder::half_bandwidths(int64_t n) {
  const auto held = [&](int64_t v) {
    return static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(v, n - 1)));
  };
  w_.band = given_ ? HalfBandwidths{held(given_->lower), held(given_->upper)}
                   : HalfBandwidths{held(n - 1), held(n - 1)};
  return w_.band;
}

void WorkLayoutBuilder::integers(int64_t count) {
  w_.realCount = next_ - 1;
  w_.integerCount = count;
}

WorkLayout work_layout(int32_t method, int64_t n, int64_t m, int64_t s, const HalfBandwidths* band,
                       int64_t reach, int64_t fill) {
  WorkLayout w;
  w.method = method;
  const MethodDescriptor* row = find_method(method);
  w.known = row != nullptr;
  WorkLayoutBuilder b(w, band, reach, fill);
  if (row) {
    row->layout(b, n, m, s);
  } else {
    // No integrator: room for the start call's derivatives and the output pass.
    b.segments({n}).previous_flows(s).integers(1);
  }
  w.realCount = std::max(w.realCount, n + s);
  return w;
}

}  // namespace velda::engine
