#include "integrators/implicit_frame.h"

#include <algorithm>

namespace velda::engine {

namespace {
constexpr int32_t kSuccess = -2;
constexpr int32_t kInputError = 3;
constexpr int32_t kNoProgress = 5;
}  // namespace

void ImplicitFrame::FCN([[maybe_unused]] int32_t NEQ, double T, const double* state,
                        double* F) const {
  system->derivatives(T, state, F);
}

void ImplicitFrame::save_outputs() const {
  if (outputCopy) velda::engine::save_outputs(*system, outputCopy);
}

void ImplicitFrame::restore_outputs() const {
  if (outputCopy) velda::engine::restore_outputs(*system, outputCopy);
}

void radau_outcome(int32_t RESULTCODE, int32_t& status) {
  switch (RESULTCODE) {
  case 1:
  case 2: status = kSuccess; break;
  case -1: status = kInputError; break;
  default: status = kNoProgress; break;
  }
}

}  // namespace velda::engine
