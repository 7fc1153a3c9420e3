#include "linalg/sparse_newton.h"

#include <new>
#include <stdexcept>

#include <klu.h>

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "linalg/column_groups.h"

namespace velda::engine {

struct SparseNewton::Klu {
  klu_common common{};
  klu_symbolic* symbolic = nullptr;
  klu_numeric* numeric = nullptr;
  bool complex = false;
  double pivotedGrowth = 0.0;  // the reciprocal pivot growth where the rows were last pivoted

  Klu() {
    klu_defaults(&common);
    // Partial pivoting as the dense elimination makes it (the largest of the column), not
    // the diagonal whenever it is within a thousandth of it: the methods' results then
    // stay as close to those of their dense factorisations as the roundings allow.
    common.tol = 1.0;
  }
  ~Klu() {
    drop_numeric();
    drop_symbolic();
  }
  void drop_numeric() {
    if (!numeric) return;
    if (complex) klu_z_free_numeric(&numeric, &common);
    else klu_free_numeric(&numeric, &common);
  }
  void drop_symbolic() {
    if (symbolic) klu_free_symbolic(&symbolic, &common);
  }
};

namespace {
thread_local int64_t tFactorisations = 0;
thread_local int64_t tLargestFactor = 0;
}  // namespace

int64_t SparseNewton::factorisations() { return tFactorisations; }
int64_t SparseNewton::largest_factor_entries() { return tLargestFactor; }
void SparseNewton::forget_largest_factor() { tLargestFactor = 0; }

int64_t SparseNewton::factor_entries() const {
  if (!klu_ || !klu_->numeric) return 0;
  const klu_numeric& f = *klu_->numeric;
  return int64_t{f.lnz} + f.unz + f.nzoff;
}

int64_t SparseNewton::factor_entries_estimate(const ColumnGroups& g) {
  if (reach_entries_served(g) < 0) return -1;
  const int32_t n = g.n;
  std::vector<int32_t> starts(static_cast<size_t>(n) + 1, 0), rows;
  for (int32_t j = 0; j < n; ++j) {
    for_reached_rows(g, j, 0, [&](int32_t r) { rows.push_back(r); });
    starts[j + 1] = static_cast<int32_t>(rows.size());
  }
  // The ordering the factorisations make (with every entry of the reach in the pattern),
  // its count of L and U, and the room the factorisation allocates for them beyond it.
  Klu k;
  klu_symbolic* s = klu_analyze(n, starts.data(), rows.data(), &k.common);
  if (!s) return static_cast<int64_t>(n) * n;
  const double lu = s->lnz + s->unz;
  const int64_t off = s->nzoff;
  klu_free_symbolic(&s, &k.common);
  return static_cast<int64_t>(std::ceil(k.common.initmem_amd * lu)) + 2 * int64_t{n} + off;
}

SparseNewton::SparseNewton() = default;
SparseNewton::~SparseNewton() = default;

namespace {
bool in_use(bool active, bool factors, bool held) { return active || factors || held; }
}  // namespace

SparseNewton::SparseNewton(const SparseNewton& other) {
  if (in_use(other.active_, other.klu_ != nullptr, !other.held_.empty()))
    throw std::logic_error("a sparse factorisation in use is not copied");
}

SparseNewton& SparseNewton::operator=(const SparseNewton& other) {
  if (in_use(other.active_, other.klu_ != nullptr, !other.held_.empty()))
    throw std::logic_error("a sparse factorisation in use is not copied");
  if (this != &other) {
    this->~SparseNewton();
    new (this) SparseNewton();
  }
  return *this;
}

bool SparseNewton::same_reach(const ColumnGroups& g) const {
  if (g.n != n_ || static_cast<int32_t>(reachStarts_.size()) != n_ + 1) return false;
  // The pattern the reach was taken from names the same rows for every column.
  if (g.columnBlock == patternBlock_ && g.blockStart == patternStart_ &&
      g.rowBlocks == patternRows_)
    return true;
  const int64_t size = static_cast<int64_t>(reachRows_.size());
  int64_t k = 0;
  for (int32_t j = 0; j < n_; ++j) {
    if (reachStarts_[j] != k) return false;
    bool same = true;
    for_reached_rows(g, j, 0, [&](int32_t r) {
      if (same && (k >= size || reachRows_[k] != r)) same = false;
      ++k;
    });
    if (!same) return false;
  }
  return reachStarts_[n_] == k;
}

int64_t SparseNewton::reach_entries_served(const ColumnGroups& g) {
  const int32_t n = g.n;
  if (n < kSmallest || static_cast<int32_t>(g.columnBlock.size()) != n) return -1;
  int64_t count = 0;
  for (int32_t j = 0; j < n; ++j) for_reached_rows(g, j, 0, [&](int32_t) { ++count; });
  return static_cast<double>(count) > kDensest * static_cast<double>(n) * n ? -1 : count;
}

bool SparseNewton::prepare(const ColumnGroups* g, int32_t n) {
  active_ = false;
  heldSource_ = nullptr;
  scanned_ = false;
  announced_ = false;
  heldClean_ = false;
  if (!g || g->n != n || n < kSmallest || static_cast<int32_t>(g->columnBlock.size()) != n)
    return false;
  if (klu_ && same_reach(*g)) {
    active_ = true;
    return true;
  }
  // The reach's size first, so that a nearly full one is never copied.
  int64_t count = 0;
  for (int32_t j = 0; j < n; ++j) for_reached_rows(*g, j, 0, [&](int32_t) { ++count; });
  if (static_cast<double>(count) > kDensest * static_cast<double>(n) * n) return false;
  return take_reach(*g);
}

bool SparseNewton::prepare_held(const ColumnGroups* g, int32_t n, bool store) {
  active_ = false;
  scanned_ = false;
  announced_ = false;
  heldBeyond_ = false;
  heldClean_ = false;
  if (!g || g->n != n || n < 1 || static_cast<int32_t>(g->columnBlock.size()) != n) return false;
  if (!(klu_ && same_reach(*g)) && !take_reach(*g)) return false;
  if (store) held_.resize(reachRows_.size());
  else std::vector<double>().swap(held_);
  active_ = true;
  return true;
}

namespace {

// Over the rows r0..r1-1 and the held values from `held` on: with `scale` null each value
// is zeroed, else it takes (f[r] - f0[r]) * *scale; the answer is how many of the
// differences (null scale) or of the values written are not zero (a value that is not a
// number counts), two rows at a time where the processor has the lanes.
int64_t write_run(double* held, int32_t r0, int32_t r1, const double* f, const double* f0,
                  const double* scale) {
  int64_t count = 0;
  int32_t r = r0;
#if defined(__SSE2__)
  const __m128d zero = _mm_setzero_pd();
  __m128i lanes = _mm_setzero_si128();  // minus the count, in each of the two lanes
  if (scale) {
    const __m128d s = _mm_set1_pd(*scale);
    for (; r + 2 <= r1; r += 2, held += 2) {
      const __m128d v = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(f + r), _mm_loadu_pd(f0 + r)), s);
      _mm_storeu_pd(held, v);
      lanes = _mm_add_epi64(lanes, _mm_castpd_si128(_mm_cmpneq_pd(v, zero)));
    }
  } else {
    for (; r + 2 <= r1; r += 2, held += 2) {
      const __m128d d = _mm_sub_pd(_mm_loadu_pd(f + r), _mm_loadu_pd(f0 + r));
      _mm_storeu_pd(held, zero);
      lanes = _mm_add_epi64(lanes, _mm_castpd_si128(_mm_cmpneq_pd(d, zero)));
    }
  }
  int64_t minus[2];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(minus), lanes);
  count = -(minus[0] + minus[1]);
#endif
  for (; r < r1; ++r, ++held) {
    const double d = f[r] - f0[r];
    if (scale) {
      *held = d * *scale;
      count += *held != 0.0;
    } else {
      *held = 0.0;
      count += d != 0.0;
    }
  }
  return count;
}

}  // namespace

int64_t SparseNewton::write_column(const ColumnGroups& g, int32_t j, const double* f,
                                   const double* f0, const double* scale) {
  double* held = held_.data() + reachStarts_[j];
  int64_t count = 0;
  for (int32_t b : g.rowBlocks[g.columnBlock[j]]) {
    const int32_t r0 = g.blockStart[b], r1 = g.blockStart[b + 1];
    count += write_run(held, r0, r1, f, f0, scale);
    held += r1 - r0;
  }
  return count;
}

void SparseNewton::hold_column(const ColumnGroups& g, int32_t j, double delta, const double* f,
                               const double* f0) {
  double* held = held_.data();
  // Once a pattern is in force it is that of used_, and its entries of column j are
  // listed: the column's values are first zeroed with its differences counted that are
  // not zero (the reach is mostly zero outside the pattern), and then only the pattern's
  // entries are divided, as the full loop below divides them, their differences counted
  // too. As many outside the pattern as within: none outside. A column with a difference
  // outside the pattern takes the full loop.
  if (!starts_.empty()) {
    const int64_t all = write_column(g, j, f, f0, nullptr);
    int64_t within = 0;
    const int32_t* rows = rows_.data();
    const int32_t* reach = reachOfEntry_.data();
    for (int32_t p = starts_[j]; p < starts_[j + 1]; ++p) {
      const int32_t r = rows[p];
      const double d = f[r] - f0[r];
      within += d != 0.0;
      held[reach[p]] = d / delta;
    }
    if (all == within) return;
  }
  const char* used = used_.data();
  int64_t k = reachStarts_[j];
  bool beyond = false;
  for_reached_rows(g, j, 0, [&](int32_t r) {
    const double d = f[r] - f0[r];
    if (used[k]) {
      held[k] = d / delta;
    } else if (d != 0.0) {
      held[k] = d / delta;
      beyond = true;
    } else {
      held[k] = 0.0;
    }
    ++k;
  });
  heldBeyond_ = heldBeyond_ || beyond;
}

void SparseNewton::hold_scaled_column(const ColumnGroups& g, int32_t j, double scale,
                                      const double* f, const double* f0) {
  const int64_t all = write_column(g, j, f, f0, &scale);
  const double* held = held_.data();
  int64_t within = 0;
  if (!starts_.empty()) {
    // The pattern in force is that of used_: its entries of column j are listed.
    const int32_t* reach = reachOfEntry_.data();
    for (int32_t p = starts_[j]; p < starts_[j + 1]; ++p) within += held[reach[p]] != 0.0;
  } else {
    const char* used = used_.data();
    for (int64_t k = reachStarts_[j]; k < reachStarts_[j + 1]; ++k)
      within += used[k] && held[k] != 0.0;
  }
  heldBeyond_ = heldBeyond_ || all != within;
}

void SparseNewton::read_held(const SparseNewton& source) {
  read_held(source.held_.data());
  scanned_ = source.heldClean_ && used_.size() == source.used_.size() &&
             std::equal(used_.begin(), used_.end(), source.used_.begin());
}

bool SparseNewton::take_reach(const ColumnGroups& g) {
  n_ = g.n;
  reachStarts_.assign(n_ + 1, 0);
  reachRows_.clear();
  used_.clear();
  held_.clear();
  bool diagonal = true;
  for (int32_t j = 0; j < n_; ++j) {
    bool seen = false;
    for_reached_rows(g, j, 0, [&](int32_t r) {
      reachRows_.push_back(r);
      // The diagonal carries the shift: it is in the pattern from the start.
      used_.push_back(r == j ? 1 : 0);
      seen = seen || r == j;
    });
    diagonal = diagonal && seen;
    reachStarts_[j + 1] = static_cast<int32_t>(reachRows_.size());
  }
  // Every block reaches itself; a reach without the diagonal could not hold the shift.
  if (!diagonal) {
    klu_.reset();
    return false;
  }
  patternStart_ = g.blockStart;
  patternBlock_ = g.columnBlock;
  patternRows_ = g.rowBlocks;
  klu_ = std::make_unique<Klu>();
  starts_.clear();
  rows_.clear();
  reachOfEntry_.clear();
  active_ = true;
  return true;
}

bool SparseNewton::widen(const double* J, int64_t ld) {
  if ((heldSource_ || announced_) && scanned_ && klu_->symbolic) return false;
  scanned_ = heldSource_ != nullptr || announced_;
  bool wider = klu_->symbolic == nullptr;
  // Through local pointers: a store into used_ could otherwise be any member.
  char* used = used_.data();
  const int64_t size = static_cast<int64_t>(reachRows_.size());
  if (const double* v = heldSource_) {
    for (int64_t k = 0; k < size; ++k) {
      if (v[k] != 0.0 && !used[k]) {
        used[k] = 1;
        wider = true;
      }
    }
  } else {
    const int32_t* rows = reachRows_.data();
    const int32_t* starts = reachStarts_.data();
    for (int32_t j = 0; j < n_; ++j) {
      const double* column = J + ld * j;
      for (int32_t k = starts[j]; k < starts[j + 1]; ++k) {
        if (column[rows[k]] != 0.0 && !used[k]) {
          used[k] = 1;
          wider = true;
        }
      }
    }
  }
  if (!wider) return false;
  starts_.assign(n_ + 1, 0);
  rows_.clear();
  reachOfEntry_.clear();
  for (int32_t j = 0; j < n_; ++j) {
    for (int32_t k = reachStarts_[j]; k < reachStarts_[j + 1]; ++k) {
      if (!used_[k]) continue;
      rows_.push_back(reachRows_[k]);
      reachOfEntry_.push_back(k);
    }
    starts_[j + 1] = static_cast<int32_t>(rows_.size());
  }
  klu_->drop_numeric();
  klu_->drop_symbolic();
  klu_->symbolic = klu_analyze(n_, starts_.data(), rows_.data(), &klu_->common);
  return klu_->symbolic == nullptr;
}

int32_t SparseNewton::factor_values(bool complex) {
  ++tFactorisations;
  klu_common& c = klu_->common;
  // The reciprocal pivot growth of the factors in force (0 where it cannot be told).
  const auto growth = [&] {
    const int ok = complex ? klu_z_rgrowth(starts_.data(), rows_.data(), values_.data(),
                                           klu_->symbolic, klu_->numeric, &c)
                           : klu_rgrowth(starts_.data(), rows_.data(), values_.data(),
                                         klu_->symbolic, klu_->numeric, &c);
    return ok ? c.rgrowth : 0.0;
  };
  // The pivots of the last factorisation of this pattern serve again (no search, no
  // allocation) while the elements grow at most a ninth more than they did where the
  // rows were pivoted; else the rows are pivoted afresh. (A looser bound, half, let one
  // lane of the plant take a day in 307 steps instead of about 500 and end 3e-6 from
  // where five lanes do, against 1e-7 to 2e-7 with fresh pivots.)
  if (klu_->numeric && klu_->complex == complex) {
    const int refactored = complex ? klu_z_refactor(starts_.data(), rows_.data(), values_.data(),
                                                    klu_->symbolic, klu_->numeric, &c)
                                   : klu_refactor(starts_.data(), rows_.data(), values_.data(),
                                                  klu_->symbolic, klu_->numeric, &c);
    if (refactored && c.status == KLU_OK) {
      const double g = growth();
      if (g > 0.0 && g >= 0.9 * klu_->pivotedGrowth) return 0;
    }
  }
  klu_->drop_numeric();
  klu_->complex = complex;
  klu_->numeric =
      complex ? klu_z_factor(starts_.data(), rows_.data(), values_.data(), klu_->symbolic, &c)
              : klu_factor(starts_.data(), rows_.data(), values_.data(), klu_->symbolic, &c);
  if (!klu_->numeric) return 1;
  tLargestFactor = std::max(tLargestFactor, factor_entries());
  const double g = growth();
  klu_->pivotedGrowth = g > 0.0 ? g : std::numeric_limits<double>::infinity();
  return 0;
}

int32_t SparseNewton::factor(const double* J, int64_t ld, double scale, double shift) {
  if (widen(J, ld)) return 1;
  values_.resize(rows_.size());
  for (int32_t j = 0; j < n_; ++j) {
    for (int32_t k = starts_[j]; k < starts_[j + 1]; ++k) {
      const double v = scale * entry(J, ld, j, reachOfEntry_[k]);
      values_[k] = rows_[k] == j ? v + shift : v;
    }
  }
  return factor_values(false);
}

int32_t SparseNewton::factor_complex(const double* J, int64_t ld, double scale, double shiftRe,
                                     double shiftIm) {
  if (widen(J, ld)) return 1;
  values_.resize(2 * rows_.size());
  for (int32_t j = 0; j < n_; ++j) {
    for (int32_t k = starts_[j]; k < starts_[j + 1]; ++k) {
      const bool diagonal = rows_[k] == j;
      const double v = scale * entry(J, ld, j, reachOfEntry_[k]);
      values_[2 * k] = diagonal ? v + shiftRe : v;
      values_[2 * k + 1] = diagonal ? shiftIm : 0.0;
    }
  }
  return factor_values(true);
}

void SparseNewton::solve(double* b) {
  klu_solve(klu_->symbolic, klu_->numeric, n_, 1, b, &klu_->common);
}

void SparseNewton::solve_complex(double* br, double* bi) {
  scratch_.resize(2 * static_cast<size_t>(n_));
  for (int32_t i = 0; i < n_; ++i) {
    scratch_[2 * i] = br[i];
    scratch_[2 * i + 1] = bi[i];
  }
  klu_z_solve(klu_->symbolic, klu_->numeric, n_, 1, scratch_.data(), &klu_->common);
  for (int32_t i = 0; i < n_; ++i) {
    br[i] = scratch_[2 * i];
    bi[i] = scratch_[2 * i + 1];
  }
}

}  // namespace velda::engine
