#pragma once
// Solution of a square system with few non-zeros without dense factors. MAKESPARSE packs
// a dense N x N matrix row by row into its own storage; SPARSE1 solves with the packed
// matrix by Gaussian elimination in the natural order of the rows, with fill-in, and
// leaves the packed form as it found it, so one packing serves any number of solves.
//
// Packed form in AMAT (element positions counted from 1; integers held as whole reals):
//   1 .. NNZ                      the non-zeros, row by row, columns increasing
//   N^2-N-CAP .. +NNZ-1           COLS: the column of each of them
//   N^2-N .. N^2                  ROWS(1..N+1): where each row starts; ROWS(N+1) = NNZ+1
// CAP = (N^2 - 2N - 2 - 2*NNZ) / 2 is the room for entries and fill-in; a matrix with
// more non-zeros than CAP is not packed.

#include <cstdint>

namespace velda::engine {

// IER = 0: packed. IER = -1: not packed (too many non-zeros, or no memory for the
// index lists); AMAT then holds the dense matrix exactly as on entry.
void MAKESPARSE(double* AMAT, int32_t N, int32_t& IER);

// DEST(k) = ISRC(k) as a real, k = 1 .. NCOPY.
void COPYMARK(double* DEST, const int32_t* ISRC, int32_t NCOPY);

// RSIDE in: the right-hand side; out: the solution when the result is 0. The result is
// the status of the elimination (SFLAG of SPARSE): 0 solved, 1 a row without a usable
// pivot (structurally singular, or a zero pivot), 2 no room for the fill-in; after 1 or
// 2 RSIDE holds partly transformed values and must not be used as a solution. The
// packed form is restored in every case.
[[nodiscard]] int32_t SPARSE1(double* AMAT, int32_t N, double* RSIDE);

// The elimination on the working layout: ROW (N+1 row starts), COL and ELEM (CAP entry
// slots), entries whose magnitude falls to TOL or below dropped. SFLAG as above.
void SPARSE(int32_t N, int32_t NNZ, int32_t CAP, double* ROW, double* COL, double* ELEM,
            double* RSIDE, double TOL, int32_t& SFLAG);

// Row editing during the elimination: row IROW is the last row at the front, the rows
// after it lie GAP slots further back, LAST is the position of row IROW's last entry.
// INSERT opens an empty entry at POS (GAP must be at least 1), REMOVE deletes the entry
// at POS; both update ROW, GAP and LAST. MOVE brings row IROW + 1 to its logical place.
void INSERT(double* ROW, double* COL, double* ELEM, int32_t POS, int32_t IROW, int32_t N,
            int32_t& GAP, int32_t& LAST);
void REMOVE(double* ROW, double* COL, double* ELEM, int32_t POS, int32_t IROW, int32_t N,
            int32_t& GAP, int32_t& LAST);
void MOVE(double* ROW, double* COL, double* ELEM, int32_t IROW, int32_t GAP);

}  // namespace velda::engine
