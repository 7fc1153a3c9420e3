#include "driver/work_layout.h"

#include <algorithm>
#include <initializer_list>

namespace velda::engine {
namespace {

// Lays segments one after another from element 1.
class Builder {
public:
  explicit Builder(WorkLayout& w) : w_(w) {}
  Builder& segments(std::initializer_list<int64_t> lengths) {
    for (int64_t len : lengths) {
      w_.segmentStart[w_.nSegments] = next_;
      w_.segmentLength[w_.nSegments] = len;
      ++w_.nSegments;
      next_ += len;
    }
    return *this;
  }
  Builder& integer_part(int64_t len) {
    w_.integerPartStart = next_;
    w_.integerPartLength = len;
    next_ += len;
    return *this;
  }
  Builder& output_copies(int count, int64_t m) {
    w_.outputCopy = next_;
    next_ += m;
    if (count > 1) {
      w_.outputCopy2 = next_;
      next_ += m;
    }
    return *this;
  }
  Builder& previous_flows(int64_t s) {
    w_.previousFlows = next_;
    next_ += s;
    return *this;
  }
  void integers(int64_t count) {
    w_.realCount = next_ - 1;
    w_.integerCount = count;
  }

private:
  WorkLayout& w_;
  int64_t next_ = 1;
};

} // namespace

WorkLayout work_layout(int32_t method, int64_t n, int64_t m, int64_t s) {
  WorkLayout w;
  w.method = method;
  w.known = method >= kFirstMethod && method <= kLastMethod;
  Builder b(w);
  switch (method) {
  case 0: case 3: case 7:  // RK23, RKG, RKC
    b.segments({n, n, n, n}).output_copies(1, m).previous_flows(s).integers(1); break;
  case 1:  // BUTCHER
    b.segments({n, n, n, n, n, n, n}).output_copies(2, m).previous_flows(s).integers(1); break;
  case 2: case 6: case 14: case 17:  // RKF45, RKCK, RV, RKM
    b.segments({n, n, n, n, n, n}).output_copies(2, m).previous_flows(s).integers(1); break;
  case 4:  // ODE
    b.segments({21 * n + 100}).output_copies(1, m).previous_flows(s).integers(1); break;
  case 5:  // RKGFS
    b.segments({n, n}).previous_flows(s).integers(1); break;
  case 8:  // DRIVER
    b.segments({n * (2 * n + 31)}).integer_part(n).output_copies(1, m).previous_flows(s).integers(1); break;
  case 9:
    b.segments({n * (n + 9) + 22}).integer_part(n + 30).output_copies(1, m).previous_flows(s).integers(1); break;
  case 10:
    b.segments({461 * n + 22}).integer_part(2 * n + 30).output_copies(1, m).previous_flows(s).integers(1); break;
  case 11:
    b.segments({9 * n + 20}).integer_part(60).output_copies(1, m).previous_flows(s).integers(1); break;
  case 12: case 13:
    b.segments({17 * n + 61}).integer_part(60).output_copies(1, m).previous_flows(s).integers(1); break;
  case 15:  // ROCK2: the settings part takes the last 12 real elements
    b.segments({5 * n}).output_copies(1, m).previous_flows(s).integer_part(12).integers(1); break;
  case 16:  // ROCK4
    b.segments({8 * n}).output_copies(1, m).previous_flows(s).integer_part(12).integers(1); break;
  case 18:
    b.segments({5 * n + 8}).output_copies(1, m).previous_flows(s).integers(1); break;
  case 19:
    b.segments({n, n, n, n, n, n, n}).output_copies(1, m).previous_flows(s).integers(10); break;
  case 20:
    b.segments({22 * n * n + 24 * n + 20}).output_copies(1, m).previous_flows(s).integers(5 * n + 20); break;
  case 21:
    b.segments({4 * n * n + 12 * n + 20}).output_copies(1, m).previous_flows(s).integers(3 * n + 20); break;
  case 22:  // IRKC keeps its own solution record; the driver needs an output copy and the flows
    b.segments({n}).output_copies(1, m).previous_flows(s).integers(1); break;
  case 23:
    b.segments({n, 9 * n + 6}).output_copies(1, m).previous_flows(s).integers(1); break;
  case 24:
    b.segments({n, 8 * n + 3}).output_copies(1, m).previous_flows(s).integers(1); break;
  case 25:
    b.segments({n, n, n, n, n, n}).output_copies(1, m).previous_flows(s).integers(1); break;
  case 26:
    b.segments({81 * n + 5190}).output_copies(1, m).previous_flows(s).integers(1000); break;
  case 27:
    b.segments({2 * n * n + 12 * n + 7}).output_copies(1, m).previous_flows(s).integers(2 * n + 4); break;
  case 28:
    b.segments({45 * n}).output_copies(1, m).previous_flows(s).integers(1); break;
  case 29:
    b.segments({n, n, n, n, n}).output_copies(1, m).previous_flows(s).integers(12); break;
  case 30:
    b.segments({17 * n, n * n, n * n, n}).output_copies(1, m).previous_flows(s).integers(n); break;
  case 31:
    b.segments({n * n + 14 * n + 22}).output_copies(1, m).previous_flows(s).integers(n + 34); break;
  case 32:
    b.segments({2 * n * n + 15 * n + 31}).output_copies(1, m).previous_flows(s).integers(2 * n + 10); break;
  case 33:
    b.segments({2 * n * n + 112 * n + 68}).output_copies(1, m).previous_flows(s).integers(3 * n + 32); break;
  case 34:
    b.segments({13 * n + 20}).output_copies(1, m).previous_flows(s).integers(n + 20); break;
  case 35:
    b.segments({19 * n + 20}).output_copies(1, m).previous_flows(s).integers(n + 20); break;
  default:  // no integrator: room for the start call's derivatives and the output pass
    b.segments({n}).previous_flows(s).integers(1); break;
  }
  w.realCount = std::max(w.realCount, n + s);
  return w;
}

} // namespace velda::engine
