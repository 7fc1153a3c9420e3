/*
 * Keeps one band record per thread, zero until filled; a fill sets each field, so later readers
 * see the latest shape.
 */
#include "linalg/bandshape.h"

namespace velda::engine {

BandShape& BANDSHAPE() {
  thread_local BandShape shape;
  return shape;
}

void fill_bandshape(int32_t MLJAC, int32_t MUJAC, int32_t MLFMAS, int32_t MUFMAS) {
  BandShape& b = BANDSHAPE();
  b.MLBAND = MLJAC;
  b.MUBAND = MUJAC;
  b.NJROWS = MLJAC + MUJAC + 1;
  b.NMROWS = MLFMAS + MUFMAS + 1;
  b.IEDIAG = MLJAC + MUJAC + 1;
  // Added to IMDIAG this gives IEDIAG, so both diagonals meet: bandwidths 2 and 1 with MUFMAS 1
  // give 2 + 2 = 4.
  b.IMSHIFT = MLJAC + MUJAC - MUFMAS;
  b.IMDIAG = MUFMAS + 1;
}

}  // namespace velda::engine
