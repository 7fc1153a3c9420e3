// The control routines of the sludge, dosing and heat units through the access layer:
// what each code reads of a known state and which element each setting writes.

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "control/control_families.h"
#include "control_works.h"

namespace velda::engine::testing {
namespace {

// A unit with Y(k) = k and P2(k) = 1000 + k; its stages counted in P1(1).
struct Unit {
  ControlWorks w;
  int32_t q = 0;
  FlowsheetBlock fb;
  explicit Unit(int32_t code, int stages = 3) {
    std::vector<double> P1(10, 0.0), P2(20), Y(300);
    P1[0] = stages;
    std::iota(P2.begin(), P2.end(), 1001.0);
    std::iota(Y.begin(), Y.end(), 1.0);
    q = w.add_unit(code, P1, P2, Y, {});
  }
  ControlArrays arrays() {
    fb = w.block();
    return ControlArrays{fb, w.Y.data()};
  }
  ControlTarget at(int stage, int code) const { return {2, q, stage, code}; }
  double measure(int stage, int code) { return GETVALUE(0.0, at(stage, code), arrays()); }
  // The elements of P2 (1-based) that differ from 1000 + k after setting code to -5.
  std::vector<int> written_by(int code) {
    SETVALUE(at(1, code), arrays(), -5.0);
    std::vector<int> written;
    for (int k = 1; k <= static_cast<int>(w.U.size()); ++k) {
      if (w.U[k - 1] != 1000.0 + k) written.push_back(k);
    }
    const double back = GETCONTROLVALUE(at(1, code), arrays());
    if (!written.empty()) {
      EXPECT_EQ(back, -5.0) << "read back of code " << code;
    }
    return written;
  }
};

TEST(SludgeControl, MeasuredValuesOfAKnownState) {
  const struct {
    int32_t model;
    int stage, code;
    double value;
  } cases[] = {
      {1501, 2, 1, 50},
      {1501, 2, 2, 52},
      {1502, 2, 1, 51},
      {1502, 2, 2, 53},
      // The tanks on the whole component set keep 44 components before the disinfectant.
      {1503, 2, 1, 47 + 45},
      {1503, 2, 2, 47 + 47},
      {1504, 2, 1, 48 + 45},
      {1504, 2, 2, 48 + 47},
      {2103, 3, 1, 226},
      {2104, 3, 2, 181},
      // A dryer stage: the temperature and 44 determinands; total solids are VSS + NVSS.
      {3301, 2, 1, 46},
      {3401, 2, 2, 52 + 53},
      {3301, 1, 2, 7 + 8},
      {801, 0, 1, 1},
      {801, 0, 2, 2 + 7},
      {801, 0, 3, 2 + 3 + 7},
      {801, 0, 4, 4},
      {801, 0, 5, 5},
      {801, 0, 6, 6},
      {802, 0, 1, 3 + 4 + 5},
      {802, 0, 2, 17},
      {802, 0, 3, 18},
      {802, 0, 4, 16},
      {802, 0, 5, 19 + 1 + 6 + 7 + 8 + 9 + 10},
      {802, 0, 6, 1 + 6 + 7 + 8 + 9 + 10 + 15 + 19},
      {901, 0, 1, 1},
      {901, 0, 2, 2},
      {901, 0, 3, 3 + 5},
      {901, 0, 4, 3 + 4 + 5},
      {901, 0, 5, 6},
      {901, 0, 6, 10},
      {261, 1, 4, 9},
      {261, 2, 4, 53},
      {261, 1, 1, 3},
      {261, 1, 2, 3 + 5},
      {261, 1, 3, 7 + 8},
      {261, 1, 5, 10},
      // Phosphate and the CODs from the elements the stream measurement reads.
      {261, 1, 6, 13},
      {261, 1, 7, 2 + 3 + 4},
      {261, 1, 8, 2 + 3 + 4 + 5 + 6},
      {261, 2, 9, 53 + 55 + 56},
  };
  for (const auto& c : cases) {
    Unit u(c.model);
    EXPECT_DOUBLE_EQ(u.measure(c.stage, c.code), c.value)
        << c.model << " stage " << c.stage << " code " << c.code;
  }
  // Total solids less volatile solids of the second digester model is its inert solids.
  Unit d(802);
  EXPECT_DOUBLE_EQ(d.measure(0, 6) - d.measure(0, 5), 15.0);
}

TEST(SludgeControl, EachSettingWritesOneElement) {
  const struct {
    int32_t model;
    int code;
    std::vector<int> elements;
  } cases[] = {
      {1501, 1, {1}}, {1506, 2, {2}}, {2301, 1, {1}}, {2302, 2, {2}},  // metal dose, metal flow
      {2401, 1, {2}}, {2401, 2, {3}}, {3051, 1, {2}}, {3052, 1, {2}}, {3301, 1, {1}},
      {3301, 2, {}},                   // the direct dryer's pressure only
      {3401, 1, {2}}, {3401, 2, {5}},  // the dryer pressure, not the calibration pressure
      {3501, 1, {1}}, {3501, 2, {}},  {901, 1, {7}},  {901, 2, {1}},  {901, 3, {10}},
      {901, 4, {11}}, {901, 5, {13}}, {901, 6, {14}}, {901, 7, {17}},  // the feed interval, not the fill volume
      {901, 8, {}},   {261, 1, {6}},  {261, 2, {7}},  {261, 3, {}},
  };
  for (const auto& c : cases) {
    Unit u(c.model);
    EXPECT_EQ(u.written_by(c.code), c.elements) << c.model << " code " << c.code;
  }
}

TEST(SludgeControl, StartChecksRefuseWhatTheUnitsDoNotServe) {
  using R = TargetRefusal;
  const struct {
    std::string what;
    int32_t model;
    bool measured;
    int stage, code;
    R refusal;
  } cases[] = {
      {"disinfection stage beyond the tank", 1502, true, 4, 1, R::StageOutOfRange},
      {"disinfection stage 0", 1501, true, 0, 2, R::StageOutOfRange},
      {"a third disinfection quantity", 1501, true, 1, 3, R::CodeNotServed},
      {"dose set whatever the stage", 1501, false, 0, 2, R::None},
      {"kill-only tank measured", 1505, true, 1, 1, R::NoControlRoutine},
      {"chemical removal measured", 2301, true, 1, 1, R::NoControlRoutine},
      {"oxygenator's second setting", 3051, false, 0, 2, R::CodeNotServed},
      {"incinerator's second setting", 3501, false, 0, 2, R::CodeNotServed},
      {"dryer stage beyond its count", 3401, true, 4, 1, R::StageOutOfRange},
      {"digester, no stages", 801, true, 0, 6, R::None},
      {"digester's seventh quantity", 802, true, 0, 7, R::CodeNotServed},
      {"digester has nothing to set", 801, false, 0, 1, R::NoControlRoutine},
      {"digester models 3 and 4", 803, true, 0, 1, R::NoControlRoutine},
      {"feed interval", 901, false, 0, 7, R::None},
      {"heat exchanger set", 2103, false, 1, 1, R::NoControlRoutine},
      {"heat exchanger models 1 and 2", 2101, true, 1, 1, R::NoControlRoutine},
      {"flotation layer 0", 261, true, 0, 1, R::StageOutOfRange},
      {"flotation Kjeldahl nitrogen", 261, true, 3, 9, R::None},
  };
  for (const auto& c : cases) {
    Unit u(c.model);
    const FlowsheetBlock fb = u.w.block();
    EXPECT_EQ(c.measured ? measured_target_refusal(fb, u.at(c.stage, c.code))
                         : manipulated_target_refusal(fb, u.at(c.stage, c.code)),
              c.refusal)
        << c.what;
  }
}

}  // namespace
}  // namespace velda::engine::testing
