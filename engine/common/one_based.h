#pragma once
// A view of an array by the element numbers of its layout tables, which count from 1,
// so that code transcribing a table reads like the table: P(3) is the third parameter.

#include <cstddef>
#include <cstdint>

namespace velda::engine {

template <class T>
class OneBased {
public:
  constexpr OneBased() = default;
  constexpr explicit OneBased(T* first) : first_(first) {}

  constexpr T& operator()(std::ptrdiff_t k) const { return first_[k - 1]; }
  // Address of element k, for handing a sub-array or a single element on by reference.
  constexpr T* at(std::ptrdiff_t k) const { return first_ + (k - 1); }
  constexpr T* data() const { return first_; }
  constexpr explicit operator bool() const { return first_ != nullptr; }

private:
  T* first_ = nullptr;
};

template <class T>
constexpr OneBased<T> one_based(T* first) {
  return OneBased<T>(first);
}

}  // namespace velda::engine
