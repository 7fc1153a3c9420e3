#pragma once
// Elementwise loops over arrays of doubles, two elements at a time where the processor
// has the lanes for it. Every element takes exactly the operations of the plain loop, in
// its order and with its roundings (no fused multiply-add, no reassociation), so the
// results are those of the plain loop to the bit; only the loop's own cost is less. A
// sum or a norm is not here: summed in lanes it would round otherwise.

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velda::engine::elementwise {

// c[i] += e * a[i] (c and a the same array or apart).
inline void add_scaled(double* c, double e, const double* a, int64_t n) {
  int64_t i = 0;
#if defined(__SSE2__)
  const __m128d ev = _mm_set1_pd(e);
  for (; i + 2 <= n; i += 2) {
    _mm_storeu_pd(c + i, _mm_add_pd(_mm_loadu_pd(c + i), _mm_mul_pd(ev, _mm_loadu_pd(a + i))));
  }
#endif
  for (; i < n; ++i) c[i] += e * a[i];
}

// c[i] -= e * a[i] (c and a the same array or apart).
inline void subtract_scaled(double* c, double e, const double* a, int64_t n) {
  int64_t i = 0;
#if defined(__SSE2__)
  const __m128d ev = _mm_set1_pd(e);
  for (; i + 2 <= n; i += 2) {
    _mm_storeu_pd(c + i, _mm_sub_pd(_mm_loadu_pd(c + i), _mm_mul_pd(ev, _mm_loadu_pd(a + i))));
  }
#endif
  for (; i < n; ++i) c[i] -= e * a[i];
}

// c[i] -= a[i].
inline void subtract(double* c, const double* a, int64_t n) {
  int64_t i = 0;
#if defined(__SSE2__)
  for (; i + 2 <= n; i += 2) {
    _mm_storeu_pd(c + i, _mm_sub_pd(_mm_loadu_pd(c + i), _mm_loadu_pd(a + i)));
  }
#endif
  for (; i < n; ++i) c[i] -= a[i];
}

// c[i] /= d.
inline void divide(double* c, double d, int64_t n) {
  int64_t i = 0;
#if defined(__SSE2__)
  const __m128d dv = _mm_set1_pd(d);
  for (; i + 2 <= n; i += 2) _mm_storeu_pd(c + i, _mm_div_pd(_mm_loadu_pd(c + i), dv));
#endif
  for (; i < n; ++i) c[i] /= d;
}

// c[i] *= r.
inline void scale(double* c, double r, int64_t n) {
  int64_t i = 0;
#if defined(__SSE2__)
  const __m128d rv = _mm_set1_pd(r);
  for (; i + 2 <= n; i += 2) _mm_storeu_pd(c + i, _mm_mul_pd(_mm_loadu_pd(c + i), rv));
#endif
  for (; i < n; ++i) c[i] *= r;
}

// y[k] += y[k + stride] (or -=) for k from 0 to count - 1 in turn, stride at least 1:
// each element reads the one a stride on before the loop writes that one, in lanes too.
inline void add_next(double* y, int64_t count, int64_t stride, bool subtract) {
  int64_t k = 0;
#if defined(__SSE2__)
  if (subtract) {
    for (; k + 2 <= count; k += 2) {
      _mm_storeu_pd(y + k, _mm_sub_pd(_mm_loadu_pd(y + k), _mm_loadu_pd(y + k + stride)));
    }
  } else {
    for (; k + 2 <= count; k += 2) {
      _mm_storeu_pd(y + k, _mm_add_pd(_mm_loadu_pd(y + k), _mm_loadu_pd(y + k + stride)));
    }
  }
#endif
  if (subtract) {
    for (; k < count; ++k) y[k] -= y[k + stride];
  } else {
    for (; k < count; ++k) y[k] += y[k + stride];
  }
}

// The largest |v[i] * w[i]| of those that are numbers (0 for none): where that times
// the unit roundoff is at most a quarter, the root mean square of the products, however
// rounded, times the unit roundoff is below 1 for any n a memory holds.
inline double largest_product(const double* v, const double* w, int64_t n) {
  double largest = 0.0;
  int64_t i = 0;
#if defined(__SSE2__)
  const __m128d sign = _mm_set1_pd(-0.0);
  __m128d acc = _mm_setzero_pd();
  for (; i + 2 <= n; i += 2) {
    const __m128d p = _mm_andnot_pd(sign, _mm_mul_pd(_mm_loadu_pd(v + i), _mm_loadu_pd(w + i)));
    acc = _mm_max_pd(p, acc);  // a product that is not a number leaves acc as it was
  }
  double lanes[2];
  _mm_storeu_pd(lanes, acc);
  largest = lanes[0] < lanes[1] ? lanes[1] : lanes[0];
#endif
  for (; i < n; ++i) {
    const double p = std::fabs(v[i] * w[i]);
    if (p > largest) largest = p;
  }
  return largest;
}

}  // namespace velda::engine::elementwise
