// The control routines of the biofilm reactors through the access layer, on state slices
// that hold their own positions (Y(k) = k): which values each code reads, for which
// stage, and what the aerated filters' air-flow setting writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include "control/biofilm_control.h"
#include "control_works.h"

namespace velda::engine::testing {
namespace {

constexpr double kFv = 1.2, kFb = 1.42;

// A unit of `code` with Y(k) = k, P2(k) = 1000 + k and X(k) = 100 + k; P1 holds the
// counts at the given (position, value) pairs.
struct Reactor {
  ControlWorks w;
  int32_t q = 0;
  FlowsheetBlock fb;
  Reactor(int32_t code, std::initializer_list<std::pair<int, double>> counts, int states = 400) {
    std::vector<double> P1(12, 0.0), P2(30), Y(static_cast<size_t>(states)), X = {101, 102, 103};
    for (auto [k, v] : counts) P1[k - 1] = v;
    std::iota(P2.begin(), P2.end(), 1001.0);
    std::iota(Y.begin(), Y.end(), 1.0);
    q = w.add_unit(code, P1, P2, Y, X);
  }
  ControlArrays arrays() {
    fb = w.block();
    return ControlArrays{fb, w.Y.data(), kFv, kFb};
  }
  ControlTarget at(int stage, int code) const { return {2, q, stage, code}; }
  double measure(int stage, int code) { return GETVALUE(0.0, at(stage, code), arrays()); }
};

TEST(BiofilmControl, MeasurementsReadTheNamedStagesLiquid) {
  const struct {
    const char* what;
    int32_t model;
    std::initializer_list<std::pair<int, double>> counts;
    int stage, code;
    double value;
  } cases[] = {
      // One stage of three sectors, two layers (E = 31): the last 12 of 94 values.
      {"single-stage contactor, soluble BOD", 3101, {{1, 1}, {8, 3}, {9, 2}}, 1, 1, 83},
      {"single-stage contactor, oxygen", 3201, {{1, 1}, {8, 3}, {9, 2}}, 1, 7, 86},
      {"single-stage contactor, solids",
       3101,
       {{1, 1}, {8, 3}, {9, 2}},
       1,
       3,
       88 + 89 + 90 + 91 + 92 + 93 + 94},
      // Two stages of two ASM1 sectors (E = 40): stage 1 ends at 82, stage 2 at 162.
      {"contactor stage 1 reads its own last sector", 3110, {{1, 2}, {8, 2}, {9, 2}}, 1, 1, 71},
      {"contactor stage 2", 3210, {{1, 2}, {8, 2}, {9, 2}}, 2, 1, 151},
      // Filter with 2 stages below, 3 packed (E = 31), 1 above.
      {"filter stage 2 from position 14", 2801, {{5, 2}, {6, 3}, {7, 1}, {8, 2}}, 2, 1, 14},
      {"filter stage 3, first packed stage", 2901, {{5, 2}, {6, 3}, {7, 1}, {8, 2}}, 3, 1, 45},
      {"filter stage 6, first stage above", 2801, {{5, 2}, {6, 3}, {7, 1}, {8, 2}}, 6, 4, 120},
      {"filter head loss", 2901, {{5, 2}, {6, 3}, {7, 1}, {8, 2}}, 4, 8, 101},
      {"ASM1 filter Kjeldahl nitrogen", 2810, {{5, 2}, {6, 3}, {7, 1}, {8, 2}}, 1, 11, 6 + 7 + 10},
      {"ASM1 filter soluble COD", 2910, {{5, 0}, {6, 1}, {7, 0}, {8, 2}}, 1, 9, 29 + 30},
      // The simple filter's seven values per stage.
      {"filter 301 stage 2 soluble BOD", 301, {{1, 3}}, 2, 1, 8},
      {"filter 301 stage 2 total BOD", 301, {{1, 3}}, 2, 2, 8 + kFv * 10 + kFb * 11},
      {"filter 301 stage 2 solids", 301, {{1, 3}}, 2, 3, 10 + 11 + 12},
      {"filter 301 stage 2 nitrate", 301, {{1, 3}}, 2, 5, 14},
      {"trickling filter stage 2", 302, {{3, 2}, {4, 2}}, 2, 1, 51},
      {"ASM1 trickling filter total COD", 303, {{3, 1}, {4, 2}}, 1, 9, 28 + 29 + 35 + 37 + 38 + 39},
      // A bed answers from its first stage whatever stage is named.
      {"bed stage 1", 3001, {{5, 1}, {6, 2}}, 1, 1, 21},
      {"bed stage 5", 3001, {{5, 1}, {6, 2}}, 5, 1, 21},
      {"bed voidage", 3010, {{5, 1}, {6, 2}}, 3, 10, 103},
      {"ASM1 bed Kjeldahl nitrogen", 3010, {{5, 1}, {6, 2}}, 1, 13, 33 + 34 + 37},
  };
  for (const auto& c : cases) {
    Reactor r(c.model, c.counts);
    EXPECT_NEAR(r.measure(c.stage, c.code), c.value, 1e-9) << c.what;
  }
}

// Every code each reactor answers, read from a liquid block whose values are powers of
// two (value j is 2^j), so that each sum of positions, and each position, gives a figure
// of its own: a code that reads a neighbour's position, or adds one too many or too few,
// is told apart. Y is 0 outside the block of the stage measured; X(k) = 100 + k.
TEST(BiofilmControl, EveryCodeOfEveryKineticsReadsItsOwnQuantity) {
  struct Term {
    int at;
    double weight;
  };
  using Terms = std::vector<Term>;
  const double perFb = 1.0 / kFb, perFv = 1.0 / kFv;
  // The quantities of codes 1 to 7 of each kinetics, and the seven-value filter's 1 to 5.
  const std::map<int, Terms> own = {
      {1, {{1, 1}}},
      {2, {{1, 1}, {6, kFb}, {7, kFb}, {8, kFb}, {9, kFb}, {10, kFv}}},
      {3, {{6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}}},
      {4, {{2, 1}}},
      {5, {{3, 1}}},
      {6, {{5, 1}}},
      {7, {{4, 1}}}};
  const std::map<int, Terms> asm1 = {
      {1, {{2, 1}}},
      {2, {{2, 1}, {8, 1}, {11, 1}, {12, 1}}},
      {3, {{13, 1}, {11, perFb}, {12, perFb}, {8, perFv}, {10, perFv}}},
      {4, {{5, 1}}},
      {5, {{4, 1}}},
      {6, {{7, 1}}},
      {7, {{3, 1}}}};
  // ASM1's soluble COD, total COD and Kjeldahl nitrogen after the reactor's last common code.
  const std::map<int, Terms> asm1Extra = {{1, {{1, 1}, {2, 1}}},
                                          {2, {{1, 1}, {2, 1}, {8, 1}, {10, 1}, {11, 1}, {12, 1}}},
                                          {3, {{5, 1}, {6, 1}, {9, 1}}}};
  const std::map<int, Terms> seven = {{1, {{1, 1}}},
                                      {2, {{1, 1}, {3, kFv}, {4, kFb}}},
                                      {3, {{3, 1}, {4, 1}, {5, 1}}},
                                      {4, {{6, 1}}},
                                      {5, {{7, 1}}}};
  enum class Kind { Own, Asm1, Seven };
  const struct {
    const char* what;
    int32_t model;
    std::initializer_list<std::pair<int, double>> counts;
    int stage;
    int64_t first;  // where the stage's block starts
    int common;     // the last code before ASM1's extras
    Kind kind;
  } rows[] = {
      {"simple filter, stage 2", 301, {{1, 3}}, 2, 8, 5, Kind::Seven},
      {"own trickling filter, stage 2", 302, {{3, 2}, {4, 2}}, 2, 51, 7, Kind::Own},
      {"ASM1 trickling filter", 303, {{3, 1}, {4, 2}}, 1, 28, 7, Kind::Asm1},
      {"own upflow filter, below", 2801, {{5, 2}, {6, 3}, {7, 1}, {8, 2}}, 2, 14, 8, Kind::Own},
      {"own downflow filter, packed", 2901, {{5, 2}, {6, 3}, {7, 1}, {8, 2}}, 3, 45, 8, Kind::Own},
      {"ASM1 upflow filter, below", 2810, {{5, 2}, {6, 3}, {7, 1}, {8, 2}}, 2, 15, 8, Kind::Asm1},
      {"ASM1 downflow, above", 2910, {{5, 2}, {6, 3}, {7, 1}, {8, 2}}, 6, 148, 8, Kind::Asm1},
      {"own bed", 3001, {{5, 1}, {6, 2}}, 1, 21, 10, Kind::Own},
      {"ASM1 bed", 3010, {{5, 1}, {6, 2}}, 1, 29, 10, Kind::Asm1},
      {"own rotating contactor", 3101, {{1, 1}, {8, 3}, {9, 2}}, 1, 83, 7, Kind::Own},
      {"ASM1 rotating contactor, stage 2", 3110, {{1, 2}, {8, 2}, {9, 2}}, 2, 150, 7, Kind::Asm1},
      {"own submerged contactor", 3201, {{1, 1}, {8, 3}, {9, 2}}, 1, 83, 7, Kind::Own},
      {"ASM1 submerged contactor, stage 1", 3210, {{1, 2}, {8, 2}, {9, 2}}, 1, 70, 7, Kind::Asm1},
  };
  for (const auto& row : rows) {
    Reactor r(row.model, row.counts);
    std::fill(r.w.Y.begin(), r.w.Y.end(), 0.0);
    const int length = row.kind == Kind::Own ? 12 : row.kind == Kind::Asm1 ? 13 : 7;
    for (int j = 1; j <= length; ++j)
      r.w.Y[static_cast<size_t>(row.first + j - 2)] = std::ldexp(1.0, j);
    const auto sum = [&](const Terms& terms) {
      double v = 0.0;
      for (const Term& t : terms) v += t.weight * std::ldexp(1.0, t.at);
      return v;
    };
    const int last = row.kind == Kind::Asm1 ? row.common + 3 : row.common;
    for (int code = 1; code <= last; ++code) {
      double expected = 0.0;
      if (code <= 7 || row.kind == Kind::Seven)
        expected = sum(row.kind == Kind::Own    ? own.at(code)
                       : row.kind == Kind::Asm1 ? asm1.at(code)
                                                : seven.at(code));
      else if (code <= row.common) expected = 100.0 + (code - 7);  // the reactor's outputs
      else expected = sum(asm1Extra.at(code - row.common));
      EXPECT_NEAR(r.measure(row.stage, code), expected, 1e-9 * expected)
          << row.what << ", code " << code;
    }
  }
}

TEST(BiofilmControl, LiquidQuantitiesByKinetics) {
  std::vector<double> own(12, 0.0), q(13);
  std::iota(q.begin(), q.end(), 1.0);
  own[0] = 40.0;
  const CheckedSlice o(own.data(), 12, 1), a(q.data(), 13, 1);
  // Without solids the own total BOD is the soluble BOD.
  EXPECT_EQ(biofilm_liquid_value(2, BiofilmKinetics::Own, o, 7, kFv, kFb), 40.0);
  EXPECT_NEAR(biofilm_liquid_value(2, BiofilmKinetics::Asm1, a, 7, kFv, kFb), 2 + 8 + 11 + 12,
              1e-12);
  EXPECT_NEAR(biofilm_liquid_value(3, BiofilmKinetics::Asm1, a, 7, kFv, kFb),
              13 + (11 + 12) / kFb + (8 + 10) / kFv, 1e-12);
  EXPECT_EQ(biofilm_liquid_value(8, BiofilmKinetics::Own, o, 7, kFv, kFb), 0.0);
}

TEST(BiofilmControl, AirFlowIsSetAndReadBack) {
  for (auto [model, element] : {std::pair{2801, 24}, {2901, 24}, {2810, 26}, {2910, 26}}) {
    Reactor r(model, {{5, 1}, {6, 1}, {7, 1}, {8, 2}});
    const std::vector<double> before = r.w.U;
    SETVALUE(r.at(0, 2), r.arrays(), 55.0);
    EXPECT_EQ(r.w.U, before) << model << ": code 2 changes nothing";
    SETVALUE(r.at(0, 1), r.arrays(), 55.0);
    EXPECT_EQ(r.w.U[element - 1], 55.0) << model;
    EXPECT_EQ(GETCONTROLVALUE(r.at(0, 1), r.arrays()), 55.0) << model;
    r.w.U[element - 1] = before[element - 1];
    EXPECT_EQ(r.w.U, before) << model << ": nothing else written";
  }
}

TEST(BiofilmControl, StartChecksRefuseCodesAndStagesOutsideTheTables) {
  using R = TargetRefusal;
  const struct {
    const char* what;
    int32_t model;
    std::initializer_list<std::pair<int, double>> counts;
    bool measured;
    int stage, code;
    R refusal;
  } cases[] = {
      {"own filter code 8", 2801, {{5, 1}, {6, 1}, {7, 1}, {8, 2}}, true, 1, 8, R::None},
      {"own filter code 9", 2801, {{5, 1}, {6, 1}, {7, 1}, {8, 2}}, true, 1, 9, R::CodeNotServed},
      {"ASM1 filter code 11", 2910, {{5, 1}, {6, 1}, {7, 1}, {8, 2}}, true, 3, 11, R::None},
      {"ASM1 filter code 12",
       2910,
       {{5, 1}, {6, 1}, {7, 1}, {8, 2}},
       true,
       3,
       12,
       R::CodeNotServed},
      {"filter stage 4 of 3",
       2810,
       {{5, 1}, {6, 1}, {7, 1}, {8, 2}},
       true,
       4,
       1,
       R::StageOutOfRange},
      {"filter stage 0", 2801, {{5, 1}, {6, 1}, {7, 1}, {8, 2}}, true, 0, 1, R::StageOutOfRange},
      {"filter air flow, any stage", 2801, {{5, 1}, {6, 1}, {7, 1}, {8, 2}}, false, 9, 1, R::None},
      {"filter code 2 to set",
       2801,
       {{5, 1}, {6, 1}, {7, 1}, {8, 2}},
       false,
       1,
       2,
       R::CodeNotServed},
      {"contactor stage 3 of 2", 3101, {{1, 2}, {8, 2}, {9, 2}}, true, 3, 1, R::StageOutOfRange},
      {"ASM1 contactor code 10", 3210, {{1, 2}, {8, 2}, {9, 2}}, true, 2, 10, R::None},
      {"own contactor code 8", 3201, {{1, 2}, {8, 2}, {9, 2}}, true, 2, 8, R::CodeNotServed},
      {"contactor has nothing to set",
       3101,
       {{1, 2}, {8, 2}, {9, 2}},
       false,
       1,
       1,
       R::NoControlRoutine},
      {"trickling filter stage 3 of 2", 302, {{3, 2}, {4, 2}}, true, 3, 1, R::StageOutOfRange},
      {"filter 301 code 6", 301, {{1, 3}}, true, 1, 6, R::CodeNotServed},
      {"bed code 11 of the own kinetics", 3001, {{5, 1}, {6, 2}}, true, 1, 11, R::CodeNotServed},
      {"bed, any stage", 3010, {{5, 1}, {6, 2}}, true, 7, 13, R::None},
      {"second form has no control routine",
       2812,
       {{5, 1}, {6, 1}, {7, 1}, {8, 2}},
       true,
       1,
       1,
       R::NoControlRoutine},
  };
  for (const auto& c : cases) {
    Reactor r(c.model, c.counts);
    const FlowsheetBlock fb = r.w.block();
    const ControlTarget t = r.at(c.stage, c.code);
    EXPECT_EQ(c.measured ? measured_target_refusal(fb, t) : manipulated_target_refusal(fb, t),
              c.refusal)
        << c.what;
  }
}

}  // namespace
}  // namespace velda::engine::testing
