// Four empty pairs of model routines that a site fills in with its own models; nothing
// calls them in the library as delivered.

#define VELDA_USER_EXPORT __attribute__((visibility("default")))

#define VELDA_EMPTY_MODEL(name, ...) \
  extern "C" VELDA_USER_EXPORT void name(__VA_ARGS__) {}

#define VELDA_ARGS13 \
  void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*
#define VELDA_ARGS14 VELDA_ARGS13, void*

VELDA_EMPTY_MODEL(USER1, VELDA_ARGS14)
VELDA_EMPTY_MODEL(USER2, VELDA_ARGS14)
VELDA_EMPTY_MODEL(USER3, VELDA_ARGS14)
VELDA_EMPTY_MODEL(USER4, VELDA_ARGS14)
VELDA_EMPTY_MODEL(USER1S, VELDA_ARGS13)
VELDA_EMPTY_MODEL(USER2S, VELDA_ARGS13)
VELDA_EMPTY_MODEL(USER3S, VELDA_ARGS13)
VELDA_EMPTY_MODEL(USER4S, VELDA_ARGS13)
