// Stand-ins of the partner plant-model library for the tests: built once whose
// version entry answers 0, and once without the entry.

#include <cstdint>

#define VESK_EXPORT __attribute__((visibility("default")))

extern "C" {
#ifndef VESK_NO_VERSION_ENTRY
VESK_EXPORT int32_t vesk_getdllversion(int32_t*) { return 0; }
#endif
VESK_EXPORT int32_t vesk_setparameters(int32_t*) { return 0; }
}
