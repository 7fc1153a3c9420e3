#pragma once
// The reference BLAS kernels that the engine calls, through their Fortran symbols
// (32-bit integers, every argument by address, a hidden length after the arguments
// for each character option), and stride-1 wrappers that read like the LINPACK
// calls they serve.

#include <cstddef>

extern "C" {
// Level 1.
int idamax_(const int* n, const double* x, const int* incx);
double ddot_(const int* n, const double* x, const int* incx, const double* y, const int* incy);
double dnrm2_(const int* n, const double* x, const int* incx);
void daxpy_(const int* n, const double* alpha, const double* x, const int* incx, double* y,
            const int* incy);
void dcopy_(const int* n, const double* x, const int* incx, double* y, const int* incy);
void dscal_(const int* n, const double* alpha, double* x, const int* incx);
void dswap_(const int* n, double* x, const int* incx, double* y, const int* incy);
// Level 2.
void dgemv_(const char* trans, const int* m, const int* n, const double* alpha, const double* a,
            const int* lda, const double* x, const int* incx, const double* beta, double* y,
            const int* incy, std::size_t trans_len);
void dger_(const int* m, const int* n, const double* alpha, const double* x, const int* incx,
           const double* y, const int* incy, double* a, const int* lda);
void dtrsv_(const char* uplo, const char* trans, const char* diag, const int* n, const double* a,
            const int* lda, double* x, const int* incx, std::size_t uplo_len, std::size_t trans_len,
            std::size_t diag_len);
// Level 3.
void dgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k,
            const double* alpha, const double* a, const int* lda, const double* b, const int* ldb,
            const double* beta, double* c, const int* ldc, std::size_t transa_len,
            std::size_t transb_len);
void dtrsm_(const char* side, const char* uplo, const char* transa, const char* diag, const int* m,
            const int* n, const double* alpha, const double* a, const int* lda, double* b,
            const int* ldb, std::size_t side_len, std::size_t uplo_len, std::size_t transa_len,
            std::size_t diag_len);
}

namespace velda::engine::blas {

// Index, counted from 1, of the first element of largest magnitude among n (0 when n < 1).
inline int IDAMAX(int n, const double* x) {
  const int one = 1;
  return idamax_(&n, x, &one);
}
// Sum of x(i) * y(i) over n elements (0 when n < 1).
inline double DDOT(int n, const double* x, const double* y) {
  const int one = 1;
  return ddot_(&n, x, &one, y, &one);
}
// y = y + alpha * x over n elements.
inline void DAXPY(int n, double alpha, const double* x, double* y) {
  const int one = 1;
  daxpy_(&n, &alpha, x, &one, y, &one);
}
// x = alpha * x over n elements.
inline void DSCAL(int n, double alpha, double* x) {
  const int one = 1;
  dscal_(&n, &alpha, x, &one);
}

}  // namespace velda::engine::blas
