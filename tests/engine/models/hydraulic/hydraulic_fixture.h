#pragma once
// A stream table and unit records for calling the hydraulic routines directly.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/engine_arrays.h"

namespace hydraulic_test {

struct StreamTable {
  explicit StreamTable(int n) : values(93 * n, 0.0) {}
  std::vector<double> values;

  double* data() { return values.data(); }
  double& operator()(int s, int e) { return values[93 * (s - 1) + e - 1]; }
  const double* record(int s) const { return values.data() + 93 * (s - 1); }
  // Flow, temperature and pH, and element e = first + (e - 4) for the 90 components.
  void set(int s, double Q, double T, double pH, double first = 1.0) {
    (*this)(s, 1) = Q;
    (*this)(s, 2) = T;
    (*this)(s, 3) = pH;
    for (int e = 4; e <= 93; ++e) (*this)(s, e) = first + (e - 4);
  }
  // Every value of a record set to v, to see which elements a routine leaves alone.
  void mark(int s, double v) {
    for (int e = 1; e <= 93; ++e) (*this)(s, e) = v;
  }
};

// A ProcessRecord with the given inlets and outlets and no slices.
struct Unit {
  std::array<int32_t, 11> fields{};
  Unit(std::initializer_list<int32_t> inlets, std::initializer_list<int32_t> outlets) {
    int i = 0;
    for (int32_t s : inlets) fields[i++] = s;
    i = 3;
    for (int32_t s : outlets) fields[i++] = s;
  }
  velda::engine::ProcessRecord pr() const { return velda::engine::ProcessRecord(fields.data()); }
};

}  // namespace hydraulic_test
