#pragma once
// A matrix held column after column with a leading dimension, indexed by element
// numbers counted from 1, so that elimination code reads like its algorithm:
// A(i, j) is element (j - 1) * ld + (i - 1) of the array.

#include <cstddef>

namespace velda::engine {

template <class T>
class ColumnMajor {
public:
  constexpr ColumnMajor(T* first, std::ptrdiff_t ld) : first_(first), ld_(ld) {}

  constexpr T& operator()(std::ptrdiff_t i, std::ptrdiff_t j) const {
    return first_[(j - 1) * ld_ + (i - 1)];
  }
  // Address of element (i, j): the start of a column segment handed to a vector routine.
  constexpr T* at(std::ptrdiff_t i, std::ptrdiff_t j) const {
    return first_ + ((j - 1) * ld_ + (i - 1));
  }
  constexpr std::ptrdiff_t ld() const { return ld_; }

private:
  T* first_;
  std::ptrdiff_t ld_;
};

template <class T>
constexpr ColumnMajor<T> column_major(T* first, std::ptrdiff_t ld) {
  return ColumnMajor<T>(first, ld);
}

}  // namespace velda::engine
