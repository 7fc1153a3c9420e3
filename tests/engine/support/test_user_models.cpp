#include "test_user_models.h"

#include <limits>

#include "velda_user.h"

#define TEST_EXPORT __attribute__((visibility("default")))

namespace {
TestUserLog g_log;
}

extern "C" TEST_EXPORT TestUserLog* test_user_log() { return &g_log; }

extern "C" TEST_EXPORT void USER(double* in1, double* in2, double* in3, double* out1, double* out2,
                                 double* out3, int32_t* modelCode, int32_t* nStages,
                                 int32_t* nRecycles, double* unitSpecification,
                                 double* kineticCalibration, double* switchingParameters,
                                 double* stoichiometry, double* recycles, double* distribution,
                                 double* operationValues, double* states, double* derivatives,
                                 double* outputs, double*, double*, double* time) {
  g_log.derivativeTimes.push_back(*time);
  switch (*modelCode) {
  case 1:
    for (int32_t i = 0; i < *nStages; ++i) derivatives[i] = -kineticCalibration[0] * states[i];
    break;
  case 2:
    for (int32_t i = 0; i < *nStages; ++i) derivatives[i] = operationValues[0];
    break;
  case 3: derivatives[0] = in1[0]; break;
  case 10: {  // Van der Pol, y1' = y2, y2' = ((1 - y1^2) y2 - y1) / eps
    const double eps = kineticCalibration[0];
    derivatives[0] = states[1];
    derivatives[1] = ((1.0 - states[0] * states[0]) * states[1] - states[0]) / eps;
    break;
  }
  case 11: {  // Robertson's reactions
    const double y1 = states[0], y2 = states[1], y3 = states[2];
    derivatives[0] = -0.04 * y1 + 1.0e4 * y2 * y3;
    derivatives[2] = 3.0e7 * y2 * y2;
    derivatives[1] = -derivatives[0] - derivatives[2];
    break;
  }
  case 12:  // a chain: Y_1 decays into Y_2, Y_2 into Y_3, ...
    derivatives[0] = -kineticCalibration[0] * states[0];
    for (int32_t i = 1; i < *nStages; ++i)
      derivatives[i] = kineticCalibration[0] * (states[i - 1] - states[i]);
    break;
  case 13: {  // oscillators in second-order form: Y_i' = Y_{i+h}, Y_{i+h}' = -k Y_i
    const int32_t h = *nStages / 2;
    for (int32_t i = 0; i < h; ++i) {
      derivatives[i] = states[i + h];
      derivatives[i + h] = -kineticCalibration[0] * states[i];
    }
    break;
  }
  case 14:  // dY/dt = k Y^2: unbounded in finite time
    for (int32_t i = 0; i < *nStages; ++i)
      derivatives[i] = kineticCalibration[0] * states[i] * states[i];
    break;
  case 15:  // as model 1, and the unit outputs echo the states of the evaluation
    for (int32_t i = 0; i < *nStages; ++i) {
      derivatives[i] = -kineticCalibration[0] * states[i];
      if (outputs) outputs[i] = states[i];
    }
    break;
  case 16:  // the first rate is not a number, the others decay as model 1
    for (int32_t i = 0; i < *nStages; ++i) derivatives[i] = -kineticCalibration[0] * states[i];
    if (*nStages > 0) derivatives[0] = std::numeric_limits<double>::quiet_NaN();
    break;
  case 20: {  // as model 1, and a rate no method can use from the time kin[1] on
    for (int32_t i = 0; i < *nStages; ++i) derivatives[i] = -kineticCalibration[0] * states[i];
    if (*nStages > 0 && *time >= kineticCalibration[1]) {
      const double kind = kineticCalibration[2];
      const double inf = std::numeric_limits<double>::infinity();
      derivatives[0] = kind == 0.0  ? std::numeric_limits<double>::quiet_NaN()
                       : kind > 0.0 ? inf
                                    : -inf;
    }
    break;
  }
  case 17: {  // as model 1, the rate kin[0] up to the time kin[2], kin[1] after it
    const double k = *time <= kineticCalibration[2] ? kineticCalibration[0] : kineticCalibration[1];
    for (int32_t i = 0; i < *nStages; ++i) derivatives[i] = -k * states[i];
    break;
  }
  case 18:  // a collector: what its three inlets carry (flow, then flow times every value)
  case 19:  // and the further rates that the test gives
    for (int i = 0; i < 93; ++i) {
      double sum = 0.0;
      for (const double* in : {in1, in2, in3}) sum += i == 0 ? in[0] : in[0] * in[i];
      derivatives[i] = sum;
    }
    if (*modelCode == 19) {
      for (int32_t i = 93; i < *nStages; ++i) derivatives[i] = 0.0;
      if (g_log.collectorTerms && *nStages > 93) g_log.collectorTerms(*time, derivatives + 93);
    }
    break;
  case 21:  // reads what its unconnected second inlet and third outlet hold, then writes
            // into both, as a careless model might
    derivatives[0] = in2[0] + in2[92] + out3[0] + out3[92];
    for (int i = 0; i < 93; ++i) in2[i] = out3[i] = 1.0;
    break;
  case 9: {
    const double* blocks[7] = {unitSpecification, kineticCalibration, switchingParameters,
                               stoichiometry,     recycles,           distribution,
                               operationValues};
    const double* streams[6] = {in1, in2, in3, out1, out2, out3};
    for (int i = 0; i < 7; ++i) g_log.blocks[i] = blocks[i];
    for (int i = 0; i < 6; ++i) g_log.streams[i] = streams[i];
    g_log.modelCode = *modelCode;
    g_log.nStages = *nStages;
    g_log.nRecycles = *nRecycles;
    break;
  }
  default: break;
  }
}

extern "C" TEST_EXPORT void USERS(double* in1, double*, double*, double* out1, double*, double*,
                                  int32_t* modelCode, int32_t*, int32_t*, double*, double*, double*,
                                  double*, double*, double*, double*, double*, double*, double*,
                                  double*, double*) {
  ++g_log.outputCalls;
  if (*modelCode == 3) {
    for (int i = 0; i < 93; ++i) out1[i] = in1[i];
  }
  if (*modelCode == 4) out1[0] += 1.0;  // a recycle that never settles
}
