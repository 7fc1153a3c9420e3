#pragma once
// The band shape of the iteration matrices of one implicit Runge-Kutta or extrapolation
// integration, shared by the integrator core that fills it when it starts and the
// decompositions, stage solves and error estimates that read it. It is not passed as
// an argument; each thread has its own, so two runs on two threads never share it.

#include <cstdint>

namespace velda::engine {

struct BandShape {
  int32_t MLBAND = 0;   // lower bandwidth of the Jacobian and of the banded iteration matrix
  int32_t MUBAND = 0;   // upper bandwidth of the Jacobian
  int32_t NJROWS = 0;   // stored band rows of FJAC: MLBAND + MUBAND + 1
  int32_t NMROWS = 0;   // stored band rows of FMAS: MLFMAS + MUFMAS + 1
  int32_t IEDIAG = 0;   // row of the banded E1 that holds the diagonal: MLBAND + MUBAND + 1
  int32_t IMSHIFT = 0;  // band row of FMAS plus IMSHIFT is the row of E1: MLBAND + MUBAND - MUFMAS
  int32_t IMDIAG = 0;   // row of the banded FMAS that holds the diagonal: MUFMAS + 1
};

// The record of the integration running on this thread.
BandShape& BANDSHAPE();

// Fills the record from the Jacobian bandwidths and those of the mass matrix.
void fill_bandshape(int32_t MLJAC, int32_t MUJAC, int32_t MLFMAS, int32_t MUFMAS);

}  // namespace velda::engine
