// The partner plant-model library as delivered: a frame of four entries. Its version
// routine answers -1, so the front end never offers the partner settling tank with it.
// The partner's own build answers 0.

#include <cstdint>

#define VESK_EXPORT __attribute__((visibility("default")))

extern "C" {
VESK_EXPORT int32_t vesk_getdllversion(int32_t*) { return -1; }
VESK_EXPORT int32_t vesk_setparameters(int32_t*) { return 0; }
VESK_EXPORT int32_t vesk_getparameters(int32_t*) { return 0; }
VESK_EXPORT int32_t vesk_plantcalculation(int32_t*, int32_t*, int32_t*) { return 0; }
}
