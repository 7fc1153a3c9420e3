#pragma once
// The driver's two work arrays for each integration method: how many reals and
// integers, and where each segment of the real array begins.

#include <cstdint>
#include <initializer_list>

#include "linalg/column_groups.h"

namespace velda::engine {

inline constexpr int32_t kFirstMethod = 0;
inline constexpr int32_t kLastMethod = 35;

struct WorkLayout {
  int32_t method = 0;
  bool known = false;        // the method is one of 0 to 35
  int64_t realCount = 0;     // elements of the real work array
  int64_t integerCount = 0;  // elements of the integer work array
  // Start (1-based) and length of each of the method's own segments, in order.
  int nSegments = 0;
  int64_t segmentStart[8] = {};
  int64_t segmentLength[8] = {};
  // An integer part laid in the real array after a real part (multistep methods), or
  // the 12-integer settings part of the orthogonal Runge-Kutta-Chebyshev methods.
  int64_t integerPartStart = 0;
  int64_t integerPartLength = 0;
  int64_t outputCopy = 0;     // start of the first output copy, 0 if none
  int64_t outputCopy2 = 0;    // start of the second output copy, 0 if none
  int64_t previousFlows = 0;  // start of the previous-flow area
  // The half-bandwidths a banded method's real part was laid out for.
  HalfBandwidths band;
  // Values the method holds outside the arrays, by the works' structure: whole matrices
  // that the layout left out because the method keeps them compressed (0 if none).
  int64_t heldEntries = 0;
  // The entries that the factors of those matrices are estimated to hold, real and
  // complex (0 where nothing is held).
  int64_t realFactorEntries = 0;
  int64_t complexFactorEntries = 0;
};

// Lays a method's segments one after another from element 1; each method's row of the
// method table describes its layout with one.
class WorkLayoutBuilder {
public:
  WorkLayoutBuilder(WorkLayout& w, const HalfBandwidths* band, int64_t reach = -1, int64_t fill = 0)
      : w_(w), given_(band), reach_(reach), fill_(fill) {}
  // The half-bandwidths of a banded iteration matrix on n states: those the layout was
  // asked for, or the whole matrix where none were given, and never n or more; recorded
  // in the layout.
  HalfBandwidths half_bandwidths(int64_t n);
  // The elements of `count` whole n-by-n matrices of a method that can hold them
  // compressed: none where the works' structure serves (`held` matrices of the reach's
  // entries are then counted as held, `count` where not given), count n^2 otherwise.
  int64_t matrices(int64_t count, int64_t n, int64_t held = -1);
  // The sparse factorisations such a method keeps at once where it holds its matrices:
  // each counts the fill estimated for the reach (nothing where the matrices are whole:
  // their factors are made in place).
  WorkLayoutBuilder& factors(int real, int complex = 0);
  WorkLayoutBuilder& segments(std::initializer_list<int64_t> lengths);
  WorkLayoutBuilder& integer_part(int64_t len);
  WorkLayoutBuilder& output_copies(int count, int64_t m);
  WorkLayoutBuilder& previous_flows(int64_t s);
  void integers(int64_t count);

private:
  WorkLayout& w_;
  const HalfBandwidths* given_;
  int64_t reach_;
  int64_t fill_;
  int64_t next_ = 1;
};

// n = nStates, m = nOutputs, s = nStreams. The real array always holds at least n + s
// elements, for the start call's derivative evaluation and the final output pass. `band`
// gives the half-bandwidths of the works' Jacobian for a banded method; `reach` the
// entries of its structure where a sparse factorisation serves it (-1: none), `fill` the
// entries estimated for the factors of one matrix of that reach.
WorkLayout work_layout(int32_t method, int64_t n, int64_t m, int64_t s,
                       const HalfBandwidths* band = nullptr, int64_t reach = -1, int64_t fill = 0);

}  // namespace velda::engine
