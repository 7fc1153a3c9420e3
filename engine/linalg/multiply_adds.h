#pragma once
// The multiply-adds that the dense factorisations on this thread have done, counted as
// they do them. A factorisation skips the update of a column whose multiplier is 0, so
// that a matrix of few couplings (a chain of stages, a works of separate units) costs far
// less than the n^3 / 3 of a full one: a budget of work counts what was done.

#include <cstdint>

namespace velda::engine {

inline thread_local int64_t t_factorMultiplyAdds = 0;

// What a factorisation's visit of a column costs beside its update, in multiply-adds: the
// visit reads and swaps the pivot row's entry of every column, a cache line a column
// (two for a complex matrix), whether or not it then updates the column; on a matrix of
// few couplings the visits are most of its work.
inline constexpr int64_t kColumnVisit = 8;

// Everything counted on this thread so far; a caller takes the difference over a call.
inline int64_t factor_multiply_adds() { return t_factorMultiplyAdds; }
inline void count_multiply_adds(int64_t count) { t_factorMultiplyAdds += count; }

}  // namespace velda::engine
