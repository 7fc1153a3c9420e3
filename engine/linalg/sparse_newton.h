#pragma once
// The Newton matrices of the implicit methods, factorised sparse where the works' structure
// is known: A = scale * J + shift * I (real) or scale * J + (shiftRe + i shiftIm) * I
// (complex), J being the method's difference Jacobian (column-major, leading dimension ld).
// The column groups the Jacobian was formed by say where it may be non-zero (column j in
// the rows of the blocks its block reaches; a grouped Jacobian is exactly zero elsewhere).
// Within that reach, the matrix is factorised on the entries that any Jacobian of the run
// has had non-zero, and the diagonal: a block's states mostly touch few of the states they
// may reach, so this is far sparser than the blocks. An entry that turns non-zero widens
// the pattern and the ordering is made again; no non-zero is ever left out. The
// factorisation is SuiteSparse KLU: a fill-reducing ordering once per pattern, partial
// pivoting at its first factorisation, and at later ones the pivots of the last while the
// elements grow at most a ninth more than they did where the rows were last pivoted (else
// they are pivoted afresh). A small or nearly full matrix gains nothing from it: the
// method then keeps its dense factorisation, as it does where no structure is known.
//
// One object holds one matrix's factors (real or complex); it belongs to the integrator's
// run, and its pattern starts afresh only when the groups it is handed change.

#include <cstdint>
#include <memory>
#include <vector>

namespace velda::engine {

struct ColumnGroups;

class SparseNewton {
public:
  // Fewer states than this: the dense factorisation is as quick and keeps its roundings.
  static constexpr int32_t kSmallest = 64;
  // A reach wider than this share of the whole matrix is factorised dense.
  static constexpr double kDensest = 0.5;

  SparseNewton();
  ~SparseNewton();
  // An object that holds nothing (no pattern taken, no factors, no Jacobian) copies as a
  // fresh one, so that an integrator's memory that has one unused can be kept and put
  // back; copying one in use throws std::logic_error: its factors are not copied.
  SparseNewton(const SparseNewton& other);
  SparseNewton& operator=(const SparseNewton& other);

  // Takes the pattern of g for a matrix of order n where a sparse factorisation serves
  // (g of order n, n at least kSmallest, the reach at most kDensest of n^2) and answers
  // whether it does; false leaves the object unused (the method factorises dense).
  bool prepare(const ColumnGroups* g, int32_t n);
  // As prepare, for a method that holds its Jacobian in this object's compressed columns
  // and keeps no dense copy: any order and any share of the matrix is taken (a pattern
  // without the diagonal still fails). `store` false: the object factorises a Jacobian
  // held by another of the same reach (read_held) and holds none itself.
  bool prepare_held(const ColumnGroups* g, int32_t n, bool store = true);
  bool active() const { return active_; }
  // The entries of g's reach where prepare would take g (a method may then hold its
  // Jacobian compressed, in that many values), -1 where it would not.
  static int64_t reach_entries_served(const ColumnGroups& g);
  // The entries factorised: those of the pattern in force (0 before a factorisation).
  int64_t nonzeros() const { return static_cast<int64_t>(rows_.size()); }
  // An upper estimate, from g's reach alone, of the entries that the factors of one matrix
  // of that reach hold (L and U with their diagonals, the entries beside the diagonal
  // blocks, and the margin the factorisation allocates beyond its own count); -1 where
  // prepare would not take g. The pattern factorised is part of the reach, so its fill is
  // at most about that of the reach.
  static int64_t factor_entries_estimate(const ColumnGroups& g);
  // The entries the factors in force hold: L, U and beside the blocks (0 before one).
  int64_t factor_entries() const;
  // The most entries the factors of any one matrix of the calling thread have held (for
  // tests and benches).
  static int64_t largest_factor_entries();
  static void forget_largest_factor();

  // Factorises the matrix: 0, or 1 where it is singular (a pivot exactly zero); after 1
  // no solve may be made until a factorisation succeeds.
  int32_t factor(const double* J, int64_t ld, double scale, double shift);
  int32_t factor_complex(const double* J, int64_t ld, double scale, double shiftRe, double shiftIm);

  // The Jacobian held in the reach's compressed columns: column j's entries, for the rows
  // its block reaches in ascending order, from reach_start(j) on (prepare_held sizes it).
  double* held() { return held_.data(); }
  // This object holds a Jacobian formed on g's pattern (prepare_held of the same reach).
  bool holds(const ColumnGroups& g) const {
    return active_ && !held_.empty() && held_.size() == reachRows_.size() && same_reach(g);
  }
  int64_t reach_start(int32_t j) const { return reachStarts_[j]; }
  int64_t reach_entries() const { return static_cast<int64_t>(reachRows_.size()); }
  // Factorisations from then on read their Jacobian from `values` (the held columns of an
  // object of the same reach) instead of the dense matrix they are handed; null: dense.
  void read_held(const double* values) {
    heldSource_ = values;
    scanned_ = false;
    heldClean_ = false;
  }
  // As read_held of `source`'s held columns. Where source wrote them by hold_column and
  // found nothing non-zero outside its pattern, and this object's pattern is the same,
  // nothing outside this one's is either: its factorisations need not look them through.
  void read_held(const SparseNewton& source);

  // Column j of the held Jacobian from the differences f - f0 over delta, in the rows g's
  // block of j reaches (g of this object's reach). The entries of the pattern take their
  // quotient; the others, which nearly always stay zero, are divided only where their
  // difference is not (the values are those of the quotients throughout). finish_held
  // after the last column: where none outside the pattern was non-zero, the pattern
  // stands for this Jacobian without a look through its values.
  void hold_column(const ColumnGroups& g, int32_t j, double delta, const double* f,
                   const double* f0);
  // Column j of the held Jacobian as a method forms its quotients with one factor for the
  // column: (f[r] - f0[r]) * scale in the rows g's block of j reaches (g of this object's
  // reach). A value outside the pattern that is not zero is noted as the column is
  // written, so that finish_held after the last column spares the factorisation a look
  // through all the values.
  void hold_scaled_column(const ColumnGroups& g, int32_t j, double scale, const double* f,
                          const double* f0);
  void finish_held() {
    heldClean_ = !heldBeyond_;
    scanned_ = heldClean_;
  }

  // The dense Jacobian that the next factorisations read is a new one: the first of them
  // looks it through for entries outside the pattern, and the others of the same Jacobian
  // (another shift, another step length) do not look again. A method that says so of every
  // Jacobian it forms, and again wherever its Jacobian may have been written otherwise, has
  // its Jacobian looked through once each; one that never says so, at every factorisation.
  // prepare forgets it.
  void new_jacobian() {
    announced_ = true;
    scanned_ = false;
  }

  // The sparse factorisations the calling thread has made (for tests and benches).
  static int64_t factorisations();

  // b := A^-1 b with the last successful factors (real, or complex as real and imaginary
  // parts).
  void solve(double* b);
  void solve_complex(double* br, double* bi);

private:
  struct Klu;
  bool same_reach(const ColumnGroups& g) const;
  bool take_reach(const ColumnGroups& g);
  // J(r, j) for the reach's k-th entry (row r of column j).
  double entry(const double* J, int64_t ld, int32_t j, int64_t k) const {
    return heldSource_ ? heldSource_[k] : J[ld * j + reachRows_[k]];
  }
  // Takes in the entries of J that are non-zero outside the pattern; true when the
  // pattern then had to be ordered again and could not.
  bool widen(const double* J, int64_t ld);
  // Column j's held values: zeroed (scale null) or (f - f0) * *scale; the count of the
  // differences (null scale) or of the values that are not zero.
  int64_t write_column(const ColumnGroups& g, int32_t j, const double* f, const double* f0,
                       const double* scale);
  int32_t factor_values(bool complex);

  std::unique_ptr<Klu> klu_;
  bool active_ = false;
  int32_t n_ = 0;
  std::vector<int32_t> reachStarts_, reachRows_;  // compressed columns of the reach
  std::vector<char> used_;                        // per reach entry: in the pattern
  std::vector<int32_t> starts_, rows_;            // compressed columns of the pattern
  std::vector<double> values_;                    // real, or interleaved complex
  std::vector<double> scratch_;                   // an interleaved complex right-hand side
  std::vector<int32_t> reachOfEntry_;             // per pattern entry: its reach entry
  std::vector<double> held_;                      // a held Jacobian, by reach entries
  const double* heldSource_ = nullptr;
  // The held values were looked through for entries outside the pattern since they were
  // last written (every writer prepares this object or hands it them again first), so a
  // factorisation with another shift need not look again.
  bool scanned_ = false;
  // The method says when its dense Jacobian is new (new_jacobian): scanned_ holds for it too.
  bool announced_ = false;
  // hold_column met a non-zero outside the pattern since prepare_held; heldClean_: the
  // held values were all written by hold_column and none outside the pattern is non-zero.
  bool heldBeyond_ = false;
  bool heldClean_ = false;
  // The block pattern the reach was taken from: the same pattern is the same reach.
  std::vector<int32_t> patternStart_, patternBlock_;
  std::vector<std::vector<int32_t>> patternRows_;
};

}  // namespace velda::engine
