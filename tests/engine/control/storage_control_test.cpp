// The control routines of storage, flow-handling and black-box units through the access
// layer: what each code measures, where each setting goes, and which targets the start
// checks let through.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "control/control_access.h"
#include "control/control_families.h"
#include "control/storage_control.h"
#include "control_works.h"

namespace velda::engine::testing {
namespace {

// States Y(k) = 2^(k-1): every sum of distinct elements is a different number, so a
// measurement shows exactly which elements it added.
std::vector<double> powers(int n) {
  std::vector<double> y(n);
  for (int k = 0; k < n; ++k) y[k] = std::ldexp(1.0, k);
  return y;
}
double bits(std::initializer_list<int> ks) {
  double s = 0.0;
  for (int k : ks) s += std::ldexp(1.0, k - 1);
  return s;
}

TEST(StorageControl, MeasurementsAreTheTablesElements) {
  ControlWorks w;
  w.add_streams(1);
  const int32_t a = w.add_unit(101, {}, {0, 0}, powers(17), {});
  const int32_t b = w.add_unit(152, {}, {0, 0}, powers(26), {});
  const int32_t s = w.add_unit(51, {}, std::vector<double>(14, 0.0), powers(28), {});
  const int32_t w1 = w.add_unit(1301, {}, std::vector<double>(6, 0.0), powers(24), {});
  const int32_t w2 = w.add_unit(1302, {}, std::vector<double>(6, 0.0), powers(45), {});
  FlowsheetBlock fb = w.block();
  const ControlArrays arrays{fb, w.Y.data()};
  struct Case {
    int32_t unit, code;
    double expected;
  };
  for (const Case& c : std::vector<Case>{
           {a, 1, bits({12})},
           {a, 2, bits({1})},
           {a, 3, bits({1, 2, 3})},
           {a, 4, bits({7, 8, 9, 10})},
           {a, 5, bits({4})},
           {a, 6, bits({5})},
           {a, 7, bits({11})},
           {a, 8, bits({17})},
           {b, 1, bits({19})},
           {b, 2, bits({1})},
           {b, 3, bits({1, 3, 4})},
           {b, 4, bits({10, 11, 12, 13})},
           {b, 5, bits({7})},
           {b, 6, bits({8})},
           {b, 7, bits({14})},
           {b, 8, bits({26})},
           {b, 9, bits({1, 2})},
           {b, 10, bits({1, 2, 3, 4, 5, 6})},
           {b, 11, bits({7, 16, 17, 18})},
           {s, 1, bits({1})},
           {s, 2, bits({7})},
           {s, 3, bits({7, 9})},
           {s, 4, bits({11, 12})},
           {s, 5, bits({13})},
           {s, 6, bits({14})},
           {s, 7, bits({17})},
           {w1, 1, bits({24})},
           {w2, 1, bits({45})},
           {w2, 2, bits({2})},
           {w2, 3, bits({2, 4})},
           {w2, 4, bits({6, 7})},
           {w2, 5, bits({8})},
           {w2, 6, bits({9})},
           {w2, 7, bits({12})},
       }) {
    EXPECT_EQ(GETVALUE(0.0, {2, c.unit, 0, c.code}, arrays), c.expected) << c.unit << " " << c.code;
  }
}

// Each setting lands in its element and reads back as written.
TEST(StorageControl, SettingsGoToTheirElementsAndReadBack) {
  ControlWorks w;
  w.add_streams(1);
  const int32_t storm = w.add_unit(101, {}, {0, 0}, std::vector<double>(17, 0.0), {});
  const int32_t inl = w.add_unit(31, {}, {0, 0}, std::vector<double>(17, 0.0), {});
  const int32_t surf =
      w.add_unit(52, {}, std::vector<double>(14, 0.0), std::vector<double>(49, 0.0), {});
  const int32_t well =
      w.add_unit(1301, {}, std::vector<double>(6, 0.0), std::vector<double>(24, 0.0), {});
  const size_t stormU = 0, inlU = 2, surfU = 4, wellU = 18;
  FlowsheetBlock fb = w.block();
  const ControlArrays a{fb, w.Y.data()};
  struct Case {
    int32_t unit, code;
    size_t element;  // of the whole operation array, 0-based
  };
  for (const Case& c : std::vector<Case>{
           {storm, 1, stormU + 1},
           {storm, 2, stormU + 0},
           {inl, 1, inlU + 1},
           {surf, 1, surfU + 11},
           {surf, 2, surfU + 12},
           {surf, 3, surfU + 13},
           {well, 1, wellU + 1},
           {well, 2, wellU + 0},
           {well, 3, wellU + 2},
           {well, 4, wellU + 4},
           {well, 5, wellU + 3},
           {well, 6, wellU + 5},
       }) {
    const std::vector<double> before = w.U;
    const double v = 10.0 * c.code + c.unit;
    SETVALUE({2, c.unit, 0, c.code}, a, v);
    std::vector<double> expected = before;
    expected[c.element] = v;
    EXPECT_EQ(w.U, expected) << c.unit << " " << c.code;
    EXPECT_EQ(GETCONTROLVALUE({2, c.unit, 0, c.code}, a), v) << c.unit << " " << c.code;
  }
}

TEST(StorageControl, FlowDividersHoldTheirFractions) {
  std::vector<double> u(3, 0.0);
  const CheckedSlice P2(u.data(), 3, 1);
  struct Two {
    double value, f1, f2;
  };
  for (const Two& c : {Two{1.4, 1.0, 0.0}, Two{-0.2, 0.0, 1.0}, Two{0.3, 0.3, 0.7}}) {
    SETSPLIT2(7, P2, c.value);  // the code is not read
    EXPECT_EQ(u[0], c.f1) << c.value;
    EXPECT_NEAR(u[1], c.f2, 1e-15) << c.value;
    EXPECT_EQ(GETCONTROLSPLIT2(2, P2), c.f1);
  }
  SETSPLIT2(1, P2, std::nan(""));  // passes the limits unchanged
  EXPECT_TRUE(std::isnan(u[0]) && std::isnan(u[1]));

  u = {0.2, 0.5, 0.3};
  SETSPLIT3(1, P2, 0.7);  // not rescaled: the third gets nothing
  EXPECT_EQ(u, (std::vector<double>{0.7, 0.5, 0.0}));
  SETSPLIT3(2, P2, -1.0);
  EXPECT_NEAR(u[2], 0.3, 1e-15);
  EXPECT_EQ(u[1], 0.0);
  SETSPLIT3(2, P2, 0.1);
  SETSPLIT3(3, P2, 0.9);  // changes neither fraction, but the third follows them
  EXPECT_EQ(u[0], 0.7);
  EXPECT_EQ(u[1], 0.1);
  EXPECT_NEAR(u[2], 0.2, 1e-15);
  EXPECT_EQ(GETCONTROLSPLIT3(1, P2), 0.7);
  EXPECT_EQ(GETCONTROLSPLIT3(2, P2), 0.1);
}

TEST(StorageControl, StoppedOverflowKeepsItsLimit) {
  struct Case {
    double limit, value, after;
  };
  for (const Case& c : {Case{-999.0, 50.0, -999.0}, Case{0.0, 50.0, 50.0}, Case{20.0, 5.0, 5.0}}) {
    std::vector<double> u = {c.limit};
    const CheckedSlice P2(u.data(), 1, 1);
    SETOVERFLOW(P2, c.value);
    EXPECT_EQ(u[0], c.after) << c.limit;
    EXPECT_EQ(GETCONTROLOVERFLOW(P2), c.after);
  }
  std::vector<double> u = {std::nan("")};
  SETOVERFLOW(CheckedSlice(u.data(), 1, 1), 50.0);
  EXPECT_TRUE(std::isnan(u[0]));
}

TEST(StorageControl, BlackBoxCoefficientsOfADeterminand) {
  std::vector<double> p(220, 0.0);
  const CheckedSlice P1(p.data(), 220, 1);
  SETBLACKBOX(2, 3, P1, 7.5);  // coefficient B of determinand 3: P1(13)
  EXPECT_EQ(p[12], 7.5);
  EXPECT_EQ(GETCONTROLBLACKBOX(2, 3, P1), 7.5);
  SETBLACKBOX(4, 44, P1, 1.25);  // D of the last: P1(220)
  EXPECT_EQ(p[219], 1.25);
  const std::vector<double> before = p;
  for (auto [code, d] : {std::pair{0, 3}, {5, 3}, {1, 0}, {1, 45}}) SETBLACKBOX(code, d, P1, 9.0);
  EXPECT_EQ(p, before);
}

// A balancing tank's load becomes its pump rate by the tank's own concentration: 50 kg/h
// of COD at a total COD of 250 mg/l (Y(4) to Y(8)) is 50 x 1000 / 250 = 200 m3/h, and
// reads back as 50 kg/h while the COD stays; 50 kg/h of ammonia at 25 mg/l (Y(11)) is
// 2000 m3/h. A concentration not above 0, or not a number, gives no pump rate, and a load
// then reads back as 0.
TEST(StorageControl, BalancingTankLoadsBecomePumpRates) {
  struct Case {
    int32_t code;
    double cod, ammonia, load, rate;
  };
  for (const Case& c : {Case{2, 250.0, 25.0, 50.0, 200.0}, Case{3, 250.0, 25.0, 50.0, 2000.0},
                        Case{2, 0.0, 25.0, 50.0, 0.0}, Case{3, 250.0, -1.0, 50.0, 0.0},
                        Case{2, std::nan(""), 25.0, 50.0, 0.0}, Case{1, 250.0, 25.0, 50.0, 50.0}}) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " COD " << c.cod);
    std::vector<double> y(15, 0.0), u = {-1.0};
    y[3] = 0.4 * c.cod, y[4] = 0.2 * c.cod, y[5] = 0.16 * c.cod, y[6] = 0.14 * c.cod,
    y[7] = 0.1 * c.cod, y[10] = c.ammonia;
    const CheckedSlice Y(y.data(), 15, 1), P2(u.data(), 1, 1);
    SETBALANCE(c.code, P2, c.load, Y);
    EXPECT_DOUBLE_EQ(u[0], c.rate);
    if (std::isnan(c.cod)) continue;  // a state that is not a number reads back none
    ASSERT_DOUBLE_EQ(CONTBAL(10, Y), c.cod);
    EXPECT_DOUBLE_EQ(GETCONTROLBALANCE(c.code, P2, Y), c.rate > 0.0 ? c.load : 0.0);
  }
}

TEST(StorageControl, StartChecksKnowEachFamilysCodesAndStages) {
  ControlWorks w;
  w.add_streams(1);
  const int32_t a = w.add_unit(101, {}, {0, 0}, std::vector<double>(17, 0.0), {});
  const int32_t b = w.add_unit(102, {}, {0, 0}, std::vector<double>(26, 0.0), {});
  const int32_t three = w.add_unit(103, {}, {0, 0}, std::vector<double>(103, 0.0), {});
  const int32_t surf =
      w.add_unit(51, {}, std::vector<double>(14, 0.0), std::vector<double>(28, 0.0), {});
  const int32_t well =
      w.add_unit(1302, {}, std::vector<double>(6, 0.0), std::vector<double>(45, 0.0), {});
  const int32_t weir = w.add_unit(10601, {}, {100.0}, {}, {});
  const int32_t div2 = w.add_unit(10001, {}, {0.5, 0.5}, {}, {});
  const int32_t div3 = w.add_unit(10101, {}, {0.2, 0.3, 0.5}, {}, {});
  const int32_t box = w.add_unit(1201, std::vector<double>(220, 0.0), {}, {}, {});
  const int32_t balance = w.add_unit(21, {1, 1, 1}, {0.0}, std::vector<double>(26, 0.0), {});
  const FlowsheetBlock fb = w.block();
  struct Case {
    ControlTarget t;
    bool measured, manipulated;
  };
  for (const Case& c : std::vector<Case>{
           {{2, a, 0, 8}, true, false},
           {{2, a, 0, 9}, false, false},  // variant A stops at 8
           {{2, b, 0, 11}, true, false},
           {{2, b, 0, 12}, false, false},
           {{2, a, 0, 2}, true, true},
           {{2, a, 0, 3}, true, false},       // two settings
           {{2, three, 0, 1}, false, false},  // model 3 has no control routines
           {{2, surf, 0, 7}, true, false},
           {{2, surf, 0, 8}, false, false},
           {{2, surf, 0, 3}, true, true},
           {{2, surf, 0, 4}, true, false},
           {{2, well, 0, 7}, true, false},
           {{2, well, 0, 8}, false, false},  // COD, TKN not served
           {{2, well, 0, 6}, true, true},
           {{2, weir, 0, 1}, false, true},
           {{2, weir, 0, 2}, false, false},  // nothing to measure
           {{2, div2, 0, 1}, false, true},
           {{2, div2, 0, 2}, false, false},
           {{2, div3, 0, 2}, false, true},
           {{2, div3, 0, 3}, false, false},
           {{2, box, 1, 4}, false, true},
           {{2, box, 44, 1}, false, true},
           {{2, box, 0, 1}, false, false},
           {{2, box, 45, 1}, false, false},  // determinands 1-44
           {{2, box, 3, 5}, false, false},
           {{2, balance, 0, 3}, true, true},  // the families already built keep their answers
       }) {
    EXPECT_EQ(measured_target_fits(fb, c.t), c.measured)
        << c.t.object << " " << c.t.stage << " " << c.t.code;
    EXPECT_EQ(manipulated_target_fits(fb, c.t), c.manipulated)
        << c.t.object << " " << c.t.stage << " " << c.t.code;
  }
}

}  // namespace
}  // namespace velda::engine::testing
