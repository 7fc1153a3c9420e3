#include "models/user/user_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace velda::engine {
namespace {

thread_local std::array<double, 6 * kStreamLength> t_unconnected{};

// Whether a scratch record still holds only zeros (positive zeros: a -0.0 is rewritten).
// A model seldom writes into a stream it is not connected to, and the record is read at
// every evaluation: reading it costs a few dozen cycles, where the compiler makes a zeroing
// loop of this size a string store whose start costs more than the plain evaluation of a
// small works (half of a three-state works' processor time went there).
bool all_zero(const double* record) {
  uint64_t bits[4] = {0, 0, 0, 0};  // four chains, so that the loads need not wait on one
  int i = 0;
  for (; i + 4 <= kStreamLength; i += 4) {
    for (int k = 0; k < 4; ++k) {
      uint64_t b;
      std::memcpy(&b, record + i + k, sizeof b);
      bits[k] |= b;
    }
  }
  for (; i < kStreamLength; ++i) {
    uint64_t b;
    std::memcpy(&b, record + i, sizeof b);
    bits[0] |= b;
  }
  return (bits[0] | bits[1] | bits[2] | bits[3]) == 0;
}

// Truncation toward zero of a block start, clamped so that a corrupt header cannot
// overflow the integer; the start check rejects anything out of range.
int32_t whole(double x) {
  if (!(x > -2.0e9 && x < 2.0e9)) return -1;
  return static_cast<int32_t>(std::trunc(x));
}

}  // namespace

UserModelBlocks user_model_blocks(const FlowsheetBlock& fb, ProcessRecord pr) {
  const auto P = one_based(fb.parameters + (pr.parameter_start() - 1));
  const auto U = one_based(fb.operations + (pr.operation_start() - 1));
  UserModelBlocks b;
  b.modelCode = whole(P(1));
  b.nStages = whole(P(5));
  b.nRecycles = whole(P(6));
  b.a1 = pr.parameter_start() + 6;
  b.a2 = whole(b.a1 + P(2) - 2.0);
  b.a3 = whole(b.a2 + P(3));
  b.a4 = whole(b.a3 + P(4));
  b.b1 = pr.operation_start() + 2;
  b.b2 = whole(b.b1 + U(1));
  b.b3 = whole(b.b2 + U(2));
  return b;
}

UserModelStreams user_model_streams(const FlowsheetBlock& fb, ProcessRecord pr) {
  UserModelStreams s;
  for (int j = 0; j < 6; ++j) {
    const int32_t number = j < 3 ? pr.inlet(j + 1) : pr.outlet(j - 2);
    if (number > 0) {
      s.records[j] = fb.stream(number);
    } else {
      double* scratch = t_unconnected.data() + j * kStreamLength;
      if (!all_zero(scratch)) std::fill_n(scratch, kStreamLength, 0.0);
      s.records[j] = scratch;
    }
  }
  return s;
}

bool user_model_blocks_valid(const FlowsheetBlock& fb, ProcessRecord pr) {
  const int64_t p0 = pr.parameter_start();
  const int64_t u0 = pr.operation_start();
  // The headers themselves: P(1) to P(6) and U(1), U(2).
  if (p0 < 1 || p0 + 5 > fb.nParameters) return false;
  if (u0 < 1 || u0 + 1 > fb.nOperations) return false;
  const UserModelBlocks b = user_model_blocks(fb, pr);
  auto in_parameters = [&](int64_t k) { return k >= p0 + 6 && k <= int64_t{fb.nParameters} + 1; };
  auto in_operations = [&](int64_t k) { return k >= u0 + 2 && k <= int64_t{fb.nOperations} + 1; };
  return in_parameters(b.a1) && in_parameters(b.a2) && in_parameters(b.a3) && in_parameters(b.a4) &&
         b.a1 <= b.a2 && b.a2 <= b.a3 && b.a3 <= b.a4 && in_operations(b.b1) &&
         in_operations(b.b2) && in_operations(b.b3) && b.b1 <= b.b2 && b.b2 <= b.b3 &&
         b.nStages >= 0 && b.nRecycles >= 0 &&
         // the recycle rows, three values each, are the one group whose length the header gives
         b.b3 + 3 * int64_t{b.nRecycles} - 1 <= int64_t{fb.nOperations};
}

}  // namespace velda::engine
