/*
 * Supplies the two user-model entries as small test equations picked by the model code. USER fills
 * the rates from the states, and USERS changes the outlet values. Both are called with bare
 * pointers, so USER takes its limits from the shared room, which must be filled beforehand.
 */
#include "fuzz_user_models.h"

#include <algorithm>
#include <limits>

#include "velda_user.h"

namespace k5404_fuzz {

UserModelRoom& user_model_room() {
  static UserModelRoom room;
  return room;
}

}  // namespace k5404_fuzz

namespace {

using k5404_fuzz::user_model_room;

// The end is exclusive, so an empty block, where begin equals end, yields the fallback.
double first_of(const double* block, const double* begin, const double* end, double otherwise) {
  return block >= begin && block < end ? *block : otherwise;
}

}  // namespace

extern "C" void USER(double* in1, double*, double*, double*, double*, double*, int32_t* modelCode,
                     int32_t* nStages, int32_t*, double*, double* kineticCalibration, double*,
                     double*, double*, double*, double* operationValues, double* states,
                     double* derivatives, double*, double*, double*, double*) {
  const auto& room = user_model_room();
  // A count of 5 with room for 3 gives 3; a negative count gives 0 and no loop runs.
  const int32_t n = std::max(0, std::min(*nStages, room.states));
  const double k = first_of(kineticCalibration, room.parameters, room.parametersEnd, 1.0);
  switch (*modelCode) {
  case 1:
  case 16:
    for (int32_t i = 0; i < n; ++i) derivatives[i] = -k * states[i];
    // Set after the loop, which would otherwise overwrite it.
    if (*modelCode == 16 && n > 0) derivatives[0] = std::numeric_limits<double>::quiet_NaN();
    break;
  case 2: {
    const double c = first_of(operationValues, room.operations, room.operationsEnd, 0.0);
    for (int32_t i = 0; i < n; ++i) derivatives[i] = c;
    break;
  }
  case 3:
    if (n >= 1) derivatives[0] = in1[0];
    break;
  case 10:
    if (n >= 2) {
      derivatives[0] = states[1];
      derivatives[1] = ((1.0 - states[0] * states[0]) * states[1] - states[0]) / k;
    }
    break;
  case 11:
    if (n >= 3) {
      derivatives[0] = -0.04 * states[0] + 1.0e4 * states[1] * states[2];
      derivatives[2] = 3.0e7 * states[1] * states[1];
      // Comes last because it reads the other two rates; the three then sum to zero up to
      // rounding.
      derivatives[1] = -derivatives[0] - derivatives[2];
    }
    break;
  case 12:
    if (n >= 1) derivatives[0] = -k * states[0];
    for (int32_t i = 1; i < n; ++i) derivatives[i] = k * (states[i - 1] - states[i]);
    break;
  case 13: {
    // With an odd n the last rate is left unset: n = 5 gives h = 2.
    const int32_t h = n / 2;
    for (int32_t i = 0; i < h; ++i) {
      derivatives[i] = states[i + h];
      derivatives[i + h] = -k * states[i];
    }
    break;
  }
  case 14:
    for (int32_t i = 0; i < n; ++i) derivatives[i] = k * states[i] * states[i];
    // Grows without bound in finite time: from 1 with k = 1, at t = 1.
    break;
  default: break;
  }
}

extern "C" void USERS(double* in1, double*, double*, double* out1, double*, double*,
                      int32_t* modelCode, int32_t*, int32_t*, double*, double*, double*, double*,
                      double*, double*, double*, double*, double*, double*, double*, double*) {
  if (*modelCode == 3) std::copy(in1, in1 + 93, out1);
  if (*modelCode == 4) out1[0] += 1.0;  // a recycle that never settles
}
