#pragma once
// Where a minimiser's study lives between the caller's calls: one object, made by the
// starting call with all of its work storage and destroyed by the final call or by the
// next start. Nothing of a study survives it, so a study repeated gives the same numbers.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace velda::engine::optim {

// A work array of count doubles, zeroed; false when it cannot be had.
inline bool obtain(std::vector<double>& v, int64_t count) {
  try {
    v.assign(static_cast<std::size_t>(count), 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

}  // namespace velda::engine::optim
