#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "numeric/transfer_functions.h"

namespace velda::engine {

// Stand-in for the control layer's measurement: records what it was asked and answers
// with a set value.
namespace {
struct Measurement {
  int calls = 0;
  double t = 0.0;
  int32_t kind = 0, number = 0, stage = 0, code = 0;
  const double *S = nullptr, *P = nullptr, *U = nullptr, *Y = nullptr, *O = nullptr;
  const int32_t* PT = nullptr;
  double bodvs = 0.0, bodbio = 0.0;
  double value = 0.0;
};
Measurement measurement;
}  // namespace

double GETVALUE(const double& t, const int32_t& kind, const int32_t& number, const int32_t& stage,
                const int32_t& code, const double* S, const int32_t* PT, const double* P,
                const double* U, const double* Y, const double* O, const double& BODVS,
                const double& BODBIO) {
  Measurement& m = measurement;
  ++m.calls;
  m.t = t;
  m.kind = kind;
  m.number = number;
  m.stage = stage;
  m.code = code;
  m.S = S;
  m.PT = PT;
  m.P = P;
  m.U = U;
  m.Y = Y;
  m.O = O;
  m.bodvs = BODVS;
  m.bodbio = BODBIO;
  return m.value;
}

namespace {

// A unit whose seven settings follow position IP = 3 of P and whose states start at
// IY = 2 of Y.
struct Unit {
  std::vector<double> P{9.0,
                        9.0,
                        9.0,
                        /*K*/ 2.0,
                        /*tau*/ 0.5,
                        /*damping*/ 0.7,
                        /*kind*/ 2.9,
                        /*number*/ 5.7,
                        /*stage*/ -1.5,
                        /*code*/ 3.2,
                        9.0};
  std::vector<double> U{1.0}, S{1.0}, O{1.0};
  std::vector<int32_t> PT{1};
  std::vector<double> Y{9.0, 0.4, 1.0, 9.0};
  std::vector<double> DY{-7.0, -7.0, -7.0, -7.0};
  int32_t IY = 2, IP = 3;
};

TEST(TransferFunctions, Tfn2FollowsASecondOrderResponse) {
  measurement = {};
  measurement.value = 3.0;
  Unit u;
  TFN2(1.25, u.P.data(), u.U.data(), u.Y.data(), u.DY.data(), u.IY, u.IP, u.S.data(), u.PT.data(),
       u.O.data(), 0.6, 1.42);
  // (K u - x) / tau^2 - (c / tau) x' with K = 2, u = 3, x = 1, x' = 0.4, tau = 0.5, c = 0.7.
  EXPECT_DOUBLE_EQ(u.DY[1], (6.0 - 1.0) / 0.25 - (0.7 / 0.5) * 0.4);
  EXPECT_DOUBLE_EQ(u.DY[2], 0.4);
  EXPECT_EQ(u.DY[0], -7.0);
  EXPECT_EQ(u.DY[3], -7.0);

  // The selector codes are cut toward zero; everything else is passed through.
  EXPECT_EQ(measurement.calls, 1);
  EXPECT_EQ(measurement.kind, 2);
  EXPECT_EQ(measurement.number, 5);
  EXPECT_EQ(measurement.stage, -1);
  EXPECT_EQ(measurement.code, 3);
  EXPECT_EQ(measurement.t, 1.25);
  EXPECT_EQ(measurement.bodvs, 0.6);
  EXPECT_EQ(measurement.bodbio, 1.42);
  EXPECT_EQ(measurement.S, u.S.data());
  EXPECT_EQ(measurement.PT, u.PT.data());
  EXPECT_EQ(measurement.P, u.P.data());
  EXPECT_EQ(measurement.U, u.U.data());
  EXPECT_EQ(measurement.Y, u.Y.data());
  EXPECT_EQ(measurement.O, u.O.data());
}

TEST(TransferFunctions, Tfn1IsAFirstOrderLag) {
  measurement = {};
  measurement.value = 3.0;
  Unit u;
  TFN1(0.0, u.P.data(), u.U.data(), u.Y.data(), u.DY.data(), u.IY, u.IP, u.S.data(), u.PT.data(),
       u.O.data(), 0.0, 0.0);
  EXPECT_DOUBLE_EQ(u.DY[1], (2.0 * 3.0 - 0.4) / 0.5);
  EXPECT_EQ(u.DY[2], -7.0);  // one state only
  EXPECT_EQ(measurement.calls, 1);
}

TEST(TransferFunctions, KindZeroHoldsTheStatesWithoutMeasuring) {
  // A code that is not a number has no integer part and counts as 0.
  for (double kind : {0.0, 0.9, -0.9, std::numeric_limits<double>::quiet_NaN()}) {
    measurement = {};
    Unit u;
    u.P[6] = kind;
    TFN2(0.0, u.P.data(), u.U.data(), u.Y.data(), u.DY.data(), u.IY, u.IP, u.S.data(), u.PT.data(),
         u.O.data(), 0.0, 0.0);
    EXPECT_EQ(u.DY[1], 0.0);
    EXPECT_EQ(u.DY[2], 0.0);
    TFN1(0.0, u.P.data(), u.U.data(), u.Y.data(), u.DY.data(), u.IY, u.IP, u.S.data(), u.PT.data(),
         u.O.data(), 0.0, 0.0);
    EXPECT_EQ(u.DY[1], 0.0);
    EXPECT_EQ(measurement.calls, 0);
  }
}

}  // namespace
}  // namespace velda::engine
