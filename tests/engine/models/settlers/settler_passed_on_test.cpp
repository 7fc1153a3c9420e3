// What the layered final settlers do not model leaves as it came, through the engine
// call: in the basic works (tests/engine/models/asm/basic_works.h) with its settler the
// generic one (711), the one with metals (721) or the reactive one of the lane's model
// (717 to 720), every outlet of the settler filled with a marker before a call of no
// length. Each outlet carries its inlet's pH; of the determinands after the dissolved
// oxygen (elements 17 to 47) a reactive settler writes those its layers give and 0 for
// the others, as the lanes do; the industrial compounds and digestion components that
// its layers do not hold are the inlet's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "reactive_works.h"

namespace {

using namespace basic_works;
using reactive_works::ReactiveWorks;

constexpr double kMarker = 999.0, kFeedPh = 7.3;
constexpr int32_t kOutlets[] = {kEffluent, kReturn, kWaste};

// The industrial compounds and digestion components of the feed (g/m3).
double beyond(int e) { return 0.25 * (e - 3); }
// The digestion components that the stream record counts with the solids.
bool particulate_digestion(int e) { return e >= 80 && e <= 91; }
double solids(Works& w, int32_t s) {
  return w.stream(s, VELDA_SR_VOL_S) + w.stream(s, VELDA_SR_NON_VOL_S);
}

// The generic settler's layers of 46 values laid out for the settler with metals (721):
// the 44 determinands, no metals, the non-settleable solids and the temperature.
void with_metals(Works& w) {
  EngineCase& ec = w.ec;
  std::vector<double> layers(ec.states.begin() + (w.settlerStates - 1), ec.states.end() - 1);
  ec.states.resize(static_cast<std::size_t>(w.settlerStates - 1));
  for (int i = 0; i < kLayers; ++i) {
    const double* l = layers.data() + 46 * i;
    ec.states.insert(ec.states.end(), l, l + 44);
    ec.states.insert(ec.states.end(), 20, 0.0);
    ec.states.insert(ec.states.end(), {l[44], l[45]});
  }
  ec.states.push_back(0.0);  // the wastage integral
  ec.processes[11 * (kSettler - 1) + 10] = 721;
  ec.status() = -1;
}

struct Case {
  int32_t code;
  Model model;
  // Elements 17 to 47 that the settler's outlets carry from its layers (none listed: it
  // carries every one of them), and the first element that passes on from its inlet.
  std::set<int> written;
  bool writesAll;
  int firstPassedOn;
};

std::vector<Case> cases() {
  return {{711, Model::Asm1, {}, true, 48},
          {721, Model::Asm1, {}, true, 68},
          // The ASM1 and ASM3 layers pass on the organic phosphorus, the precipitates
          // and the dissolved metal, which their lanes pass on as they came, and the ASM1
          // ones the soluble inerts' nitrogen.
          {717, Model::Asm1, {21, 23, 27, 28, 32, 42, 43, 44, 45, 46, 47}, false, 48},
          {720, Model::Asm3, {17, 21, 23, 27, 28, 29, 32, 42, 43, 44, 45, 46, 47}, false, 48},
          {718, Model::Asm2d, {17, 19, 21, 23, 25, 27, 28, 29, 42, 43, 44, 45, 46, 47}, false, 48},
          {719, Model::Asm2d, {17, 19, 21, 23, 25, 27, 28, 29, 42, 43, 44, 45, 46, 47}, false, 48}};
}

TEST(SettlerPassedOn, OutletsCarryTheInletsPhAndWhatTheLayersDoNotHold) {
  for (const Case& c : cases()) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    Options o;
    o.model = c.model;
    std::unique_ptr<ReactiveWorks> reactive;
    std::unique_ptr<Works> plain;
    if (c.code >= 717 && c.code <= 720) {
      reactive = std::make_unique<ReactiveWorks>(o, c.code, 0.1);
    } else {
      plain = std::make_unique<Works>(o);
      if (c.code == 721) with_metals(*plain);
    }
    Works& w = reactive ? reactive->w : *plain;
    EngineCase& ec = w.ec;
    for (std::size_t k = 0; k < ec.influent.size(); k += 93) {
      ec.influent[k + 2] = kFeedPh;
      for (int e = 48; e <= 93; ++e) ec.influent[k + e - 1] = beyond(e);
    }
    for (int32_t s : kOutlets)
      for (int e = 3; e <= 93; ++e)
        ec.streams[static_cast<std::size_t>(93 * (s - 1) + e - 1)] = kMarker;
    ec.tEnd = ec.tStart;
    ec.call();
    ASSERT_EQ(std::abs(ec.status()), 2);

    const double pH = w.stream(kMixedLiquor, 3);
    // The lanes pass the feed's pH on, mixed with the return sludge's.
    EXPECT_GT(pH, 7.0);
    for (int32_t s : kOutlets) {
      SCOPED_TRACE("outlet stream " + std::to_string(s));
      ASSERT_GT(w.stream(s, 1), 0.0);
      EXPECT_DOUBLE_EQ(w.stream(s, 3), pH);
      if (!c.writesAll) {
        for (int e = 17; e <= 47; ++e) {
          if (!c.written.count(e)) {
            EXPECT_EQ(w.stream(s, e), 0.0) << "element " << e;
          }
        }
      }
      for (int e = 4; e <= 93; ++e) EXPECT_NE(w.stream(s, e), kMarker) << "element " << e;
      for (int e = c.firstPassedOn; e <= 93; ++e) {
        if (particulate_digestion(e)) continue;  // below: as the solids split
        EXPECT_NEAR(w.stream(s, e), w.stream(kMixedLiquor, e), 1e-12 * beyond(e))
            << "element " << e;
        EXPECT_NEAR(w.stream(s, e), beyond(e), 1e-9 * beyond(e)) << "element " << e;
      }
    }
    // The particulate digestion components leave each outlet with its share of the solids.
    double solidsLoad = 0.0;
    for (int32_t s : kOutlets) solidsLoad += w.stream(s, 1) * solids(w, s);
    for (int e = std::max(c.firstPassedOn, 80); e <= 91; ++e)
      for (int32_t s : kOutlets)
        EXPECT_NEAR(w.stream(s, 1) * w.stream(s, e),
                    w.stream(kMixedLiquor, 1) * w.stream(kMixedLiquor, e) * w.stream(s, 1) *
                        solids(w, s) / solidsLoad,
                    1e-9 * w.stream(kMixedLiquor, 1) * beyond(e))
            << "outlet " << s << ", element " << e;
  }
}

// The ASM1 and ASM3 layers keep no precipitates and no dissolved metal, which the lanes
// ahead of them pass by: the settlers pass them on too, the dissolved metal at the feed's
// concentration in every outlet, the precipitates with the solids. Written as 0 they took
// the metal phosphate's phosphorus and the metal out of the works.
TEST(SettlerPassedOn, TheAsm1AndAsm3SettlersPassPrecipitatesAndMetalOn) {
  for (const auto& [code, model] : {std::pair{717, Model::Asm1}, std::pair{720, Model::Asm3}}) {
    SCOPED_TRACE("code " + std::to_string(code));
    Options o;
    o.model = model;
    ReactiveWorks r(o, code, 0.1);
    Works& w = r.w;
    EngineCase& ec = w.ec;
    for (std::size_t k = 0; k < ec.influent.size(); k += 93) {
      ec.influent[k + VELDA_SR_MEOH - 1] = 5.0;
      ec.influent[k + VELDA_SR_MEP - 1] = 3.0;
      ec.influent[k + VELDA_SR_SOLUBLE_METAL - 1] = 0.7;
    }
    // Six hours, for the feed to pass the primary tank, whose states start with none.
    ec.tEnd = ec.tStart + 6.0;
    ec.call();
    ASSERT_EQ(std::abs(ec.status()), 2);
    for (int e : {VELDA_SR_MEOH, VELDA_SR_MEP, VELDA_SR_SOLUBLE_METAL}) {
      const double in = w.stream(kMixedLiquor, 1) * w.stream(kMixedLiquor, e);
      ASSERT_GT(in, 0.0) << "element " << e;
      double out = 0.0;
      for (int32_t s : kOutlets) out += w.stream(s, 1) * w.stream(s, e);
      EXPECT_NEAR(out, in, 1e-9 * in) << "element " << e;
    }
    for (int32_t s : kOutlets)
      EXPECT_NEAR(w.stream(s, VELDA_SR_SOLUBLE_METAL),
                  w.stream(kMixedLiquor, VELDA_SR_SOLUBLE_METAL), 1e-12)
          << "outlet stream " << s;
  }
}

// No unit of the works models pH: the feed's leaves in every stream, around the return
// sludge too, at the first call and after an hour's run from the streams it left.
TEST(SettlerPassedOn, TheFeedsPhSettlesAroundTheReturnSludge) {
  const struct {
    Model model;
    int32_t settler;  // 0: the generic settler of the basic works
  } works[] = {{Model::Asm1, 0},   {Model::Asm3, 0},   {Model::Asm2d, 0},
               {Model::Asm1, 717}, {Model::Asm3, 720}, {Model::Asm2d, 718}};
  for (const auto& c : works) {
    SCOPED_TRACE("lane model " + std::to_string(static_cast<int>(c.model)) + ", settler " +
                 std::to_string(c.settler));
    Options o;
    o.model = c.model;
    std::unique_ptr<ReactiveWorks> reactive;
    std::unique_ptr<Works> plain;
    if (c.settler) reactive = std::make_unique<ReactiveWorks>(o, c.settler, 0.1);
    else plain = std::make_unique<Works>(o);
    Works& w = reactive ? reactive->w : *plain;
    for (std::size_t k = 0; k < w.ec.influent.size(); k += 93) w.ec.influent[k + 2] = kFeedPh;
    for (double hours : {0.0, 1.0}) {
      SCOPED_TRACE(hours);
      w.ec.tEnd = w.ec.tStart + hours;
      w.ec.call();
      ASSERT_EQ(std::abs(w.ec.status()), 2);
      w.ec.tStart = w.ec.tEnd;
      for (int32_t s : {kSettled, kMixedLiquor, kEffluent, kReturn, kWaste})
        EXPECT_NEAR(w.stream(s, 3), kFeedPh, 1e-12) << "stream " << s;
    }
  }
}

// A lane that switches the return sludge arriving at it to its waste line (wastage method
// 4, due at all times): the sludge passes the lane by, and every stream carries the feed's
// industrial compounds and digestion components, whichever of the lane and the settler
// comes first in the order.
TEST(SettlerPassedOn, ASwitchedReturnSludgeCarriesWhatItHeldPastTheLane) {
  for (bool settlerFirst : {false, true}) {
    SCOPED_TRACE(settlerFirst ? "settler first" : "lane first");
    Options o;
    o.returnFlow = 60.0;
    o.wastageMethod = 0;  // the settler wastes nothing
    Works w(o);
    EngineCase& ec = w.ec;
    ec.parameters[static_cast<std::size_t>(w.lanePar - 1 + 2)] = 4.0;
    for (int k = 0; k < 6; ++k) ec.operations[static_cast<std::size_t>(w.laneOp - 1 + k)] = 0.0;
    if (settlerFirst) ec.order = {kPrimary, kSettler, kLane};
    for (std::size_t k = 0; k < ec.influent.size(); k += 93)
      for (int e = 48; e <= 93; ++e) ec.influent[k + e - 1] = beyond(e);
    for (int call = 0; call < 2; ++call) {
      ec.tEnd = ec.tStart;
      ec.call();
      ASSERT_EQ(std::abs(ec.status()), 2);
    }
    EXPECT_EQ(w.stream(kReturn, 1), 0.0);
    EXPECT_DOUBLE_EQ(w.stream(kLaneWaste, 1), 60.0);
    EXPECT_NEAR(w.stream(kEffluent, 1), w.stream(kSettled, 1) - 60.0, 1e-9);
    for (int32_t s : {kMixedLiquor, kLaneWaste, kEffluent})
      for (int e = 48; e <= 93; ++e)
        if (!particulate_digestion(e) || s == kMixedLiquor)
          EXPECT_NEAR(w.stream(s, e), beyond(e), 1e-9 * beyond(e))
              << "stream " << s << ", element " << e;
    // The particulate ones leave by the effluent and the lane's waste line together, the
    // effluent with its share of the solids.
    for (int e = 80; e <= 91; ++e) {
      const double in = w.stream(kMixedLiquor, 1) * beyond(e);
      EXPECT_NEAR(w.stream(kEffluent, 1) * w.stream(kEffluent, e) +
                      w.stream(kLaneWaste, 1) * w.stream(kLaneWaste, e),
                  in, 1e-9 * in)
          << "element " << e;
      EXPECT_LT(w.stream(kEffluent, e), beyond(e)) << "element " << e;
    }
  }
}

}  // namespace
