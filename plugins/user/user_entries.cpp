// The user-model library as delivered: an empty frame that recognises no model code,
// so a user-model unit keeps its start states and its outlets keep their values.
// A site replaces this library with one of its own that has the same two entries.

#include "velda_user.h"

#define VELDA_USER_EXPORT __attribute__((visibility("default")))

namespace {
// The frame keeps the number of stages of the last call, as a model of its own would.
int32_t g_stages = 0;
constexpr int32_t kFirstSiteCode = 100;
}  // namespace

extern "C" VELDA_USER_EXPORT void USER(double*, double*, double*, double*, double*, double*,
                                       int32_t* modelCode, int32_t* nStages, int32_t*, double*,
                                       double*, double*, double*, double*, double*, double*,
                                       double*, double*, double*, double*, double*, double*) {
  g_stages = *nStages;
  if (*modelCode == kFirstSiteCode) return;  // no model is built into the frame
}

extern "C" VELDA_USER_EXPORT void USERS(double*, double*, double*, double*, double*, double*,
                                        int32_t* modelCode, int32_t* nStages, int32_t*, double*,
                                        double*, double*, double*, double*, double*, double*,
                                        double*, double*, double*, double*, double*) {
  g_stages = *nStages;
  if (*modelCode == kFirstSiteCode) return;
}
