/*
 * Routes one evaluation of a batch tank's cells to the kinetics routine of its model, passing the
 * caller's arrays straight through, so that results land in the caller's buffers and nothing is
 * kept between calls.
 */
#include "models/batch/batch_kinetics.h"

#include "models/asm/asm1_kinetics.h"
#include "models/asm/asm3_kinetics.h"
#include "models/asm2/asm2_kinetics.h"
#include "models/asm2/asm2d_kinetics.h"

namespace velda::engine {

void batch_iwa_kinetics(sbr::Kinetics k, int n, const double* Y, double* DY, double T,
                        double* KLATEMP, double DOSAT, const double* K, double V, const double* FV,
                        int stride, double* gas) {
  // Skips the n KLa values: with n = 10, out[0] is the eleventh value of KLATEMP.
  double* out = KLATEMP + n;
  switch (k) {
  case sbr::Kinetics::Asm1:
    asm1_kinetics(n, Y, DY, T, out, KLATEMP, DOSAT, K, V, FV, stride, SecondTransfer{}, gas);
    break;
  case sbr::Kinetics::Asm3:
    asm3_kinetics(n, Y, DY, T, out, KLATEMP, DOSAT, K, V, FV, stride, gas);
    break;
  case sbr::Kinetics::Asm2:
    // The ASM2 family takes KLATEMP before out, ASM1 and ASM3 the reverse; both are double*, so a
    // swap would compile.
    asm2_kinetics(Asm2Variant::Plain, n, Y, DY, T, KLATEMP, out, DOSAT, K, V, FV, stride, gas);
    break;
  case sbr::Kinetics::Asm2A:
    asm2_kinetics(Asm2Variant::A, n, Y, DY, T, KLATEMP, out, DOSAT, K, V, FV, stride, gas);
    break;
  case sbr::Kinetics::Asm2B:
    asm2_kinetics(Asm2Variant::B, n, Y, DY, T, KLATEMP, out, DOSAT, K, V, FV, stride, gas);
    break;
  case sbr::Kinetics::Asm2C:
    asm2_kinetics(Asm2Variant::C, n, Y, DY, T, KLATEMP, out, DOSAT, K, V, FV, stride, gas);
    break;
  case sbr::Kinetics::Asm2D:
    asm2d_kinetics(n, Y, DY, T, KLATEMP, out, DOSAT, K, V, FV, stride, SecondTransfer{}, gas);
    break;
  // Returns with DY, KLATEMP and gas as the caller left them.
  case sbr::Kinetics::Own3: break;
  }
}

}  // namespace velda::engine
