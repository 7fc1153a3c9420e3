// A controller acting on a unit's KLa, for every kind of unit whose controller Output list
// offers a KLa: a proportional-integral controller holds one stage's DO at 2 g/m3, which
// the stage's own aeration (a fixed KLa of 0.05 /h) would never reach. The stage works with
// the controller's KLa: its DO sits at the set point, the KLa the unit reports is the
// controller's output, and every stage's reported oxygen dissolved is its reported
// KLa (Cs - DO) V. The kinds and the codes of the targets are read from the front end's
// lists, so that a kind whose list gains a KLa without a row here fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "../models/asm2/ditch_works.h"
#include "../models/idea/idea_unit.h"
#include "batch_works.h"
#include "control/lane_control.h"
#include "engine_fixture.h"
#include "models/idea/idea_geometry.h"
#include "own_lane_works.h"
#include "units/framework/parameter_catalogue.h"

namespace {

namespace catalogue = velda::frontend::calibration;

constexpr double kSetPoint = 2.0, kOwnKla = 0.05, kSaturation = 9.0;
// How near the set point a batch tank's DO is held: its uptake falls through the phase,
// which the controller follows a little behind.
constexpr double kBatchNear = 0.05;

// Whether a controller list's entry is a KLa target: "KLa", or "KLa h" of aeration
// period h. The bounds ("Maximum KLa") and the fill phases' KLa are other targets.
bool kla_entry(const std::string& name) {
  if (name == "KLa") return true;
  return name.size() > 4 && name.compare(0, 4, "KLa ") == 0 &&
         std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The position (from 1) of an entry of a list, 0 where it has none.
template <typename List, typename Name>
int position_of(const List& list, Name name) {
  for (size_t k = 0; k < list.size(); ++k)
    if (name(list[k])) return static_cast<int>(k) + 1;
  return 0;
}
int kla_code(int16_t type, int16_t model, const std::string& entry = "KLa") {
  return position_of(catalogue::ControlVariableList(type, model),
                     [&](const std::string& n) { return n == entry; });
}
// The measured code of dissolved oxygen in the unit's Output list.
int oxygen_code(int16_t type, int16_t model) {
  return position_of(catalogue::UnitOutputList(type, model),
                     [](const catalogue::CatalogueOutput& o) {
                       return o.name == "Dissolved oxygen" || o.name == "Oxygen";
                     });
}

// A proportional-integral controller from the measured target (kind 2, unit, stage,
// code) to the manipulated one, gain 5, integral time 0.05 h, output 0 to 30 /h.
void add_pid(EngineCase& ec, int32_t unit, int measuredStage, int measured, int setStage, int set) {
  const double u = unit;
  std::vector<double> P = {2, u, double(measuredStage), double(measured),
                           2, u, double(setStage),      double(set)};
  // Proportional-integral action, output bounds, sign 1, no hysteresis.
  for (double v : {2.0, 30.0, 0.0, 1.0, 0.0, 0.0, -1e9, 1e9, 0.0, 0.0, 0.0}) P.push_back(v);
  ec.add_unit(1001, {}, {}, P, {5.0, 0.05, 0.0, kSetPoint, 0, 0, 0, 0}, {0.0},
              {0, -1, 0, 0, 0, 0, 0, 0});
}
double pid_output(const EngineCase& ec) {
  return ec.outputs[static_cast<size_t>(ec.processes[11 * (ec.nProcesses() - 1) + 9] - 1)];
}

// Lanes and ditches: a three-stage ditch on an IWA model (or a lane on its slices without
// recycles) whose stage s runs on a fixed KLa of 0.05; the others under their own control.
// The saturation is the unit's own: every aerated stage's KLa and oxygen dissolved give
// the controlled stage's, and a stage without aeration dissolves none.
void iwa_lane_or_ditch(int32_t ditch, int32_t lane, int s = 2) {
  using namespace ditch_works;
  constexpr int N = kStages;
  const double FV[N] = {0.3, 0.35, 0.35};
  DitchModel m;
  for (const DitchModel& c : ditch_models())
    if (c.code == ditch) m = c;
  Ditch d(m);
  if (lane != 0) {
    d.ec.processes[10] = lane;
    d.parameter(6) = 0.0;  // no recycles
  }
  const int16_t type = lane != 0 ? 500 : 600, model = (lane != 0 ? lane : ditch) % 100;
  double* U = d.ec.operations.data() + d.op - 1;
  U[m.leadingOperations + s - 1] = 1.0;          // stage s's law: a fixed KLa ...
  U[m.leadingOperations + N + s - 1] = kOwnKla;  // ... of 0.05 /h
  add_pid(d.ec, 1, s, oxygen_code(type, model), s, kla_code(type, model));
  d.ec.tEnd = 24.0;
  d.ec.call();
  ASSERT_EQ(d.ec.status(), -2);
  EXPECT_NEAR(d.stage(s, d.oxygen), kSetPoint, 0.02);
  EXPECT_GT(d.kla(s), 0.1) << "the controller's KLa, not the stage's own";
  EXPECT_NEAR(d.kla(s), pid_output(d.ec), 1e-3 * d.kla(s));
  const auto dissolved = [&](int i) { return d.ec.outputs[d.outputs - 1 + N + i - 1]; };
  const auto saturation = [&](int i) {
    return dissolved(i) * 1000.0 / (d.kla(i) * kVolume * FV[i - 1]) + d.stage(i, d.oxygen);
  };
  for (int i = 1; i <= N; ++i) {
    if (d.kla(i) == 0.0) EXPECT_EQ(dissolved(i), 0.0) << i;
    else EXPECT_NEAR(saturation(i), saturation(s), 1e-3 * saturation(s)) << i;
  }
}

// Lanes and ditches on the own kinetics (generations 1 and 3): stage 2's own law is held
// at 0.05 /h (its maximum, or a fixed coefficient), the others under their own control.
void own_lane_or_ditch(int32_t code) {
  using namespace own_lane_works;
  constexpr int s = 2, N = kStages;
  LaneWorks w(code);
  const bool third = code % 100 == 3, ditch = code / 100 == 6;
  if (third) {
    const int gains = w.FROM + (ditch ? 0 : 2);
    w.parameter(gains + s - 1) = kOwnKla;
    w.parameter(gains + 2 * N + s - 1) = 1.0;  // the method: fixed
  } else {
    w.operation(2 * N + 4 + s) = kOwnKla;  // the maximum
  }
  const int16_t type = ditch ? 600 : 500, model = code % 100;
  add_pid(w.ec, 1, s, oxygen_code(type, model), s, kla_code(type, model));
  ASSERT_TRUE(w.run_to(24.0));
  const auto kla = [&](int i) { return w.ec.outputs[w.out - 1 + i - 1]; };
  EXPECT_NEAR(w.lane(s, 4), kSetPoint, 0.02);
  EXPECT_GT(kla(s), 0.1) << "the controller's KLa, not the stage's own";
  EXPECT_NEAR(kla(s), pid_output(w.ec), 1e-3 * kla(s));
  const double FV[N] = {0.3, 0.35, 0.35};
  double saturation[N];
  for (int i = 1; i <= N; ++i) {
    ASSERT_GT(kla(i), 0.0) << i;
    const double dissolved = w.ec.outputs[w.out - 1 + N + i - 1];
    saturation[i - 1] = dissolved * 1000.0 / (kla(i) * 3000.0 * FV[i - 1]) + w.lane(i, 4);
  }
  for (int i = 2; i <= N; ++i)
    EXPECT_NEAR(saturation[i - 1], saturation[0], 1e-3 * saturation[0]) << i;
}

// Runs a batch works in calls ending at the given times, from the first call on.
void run_batch(EngineCase& ec, std::initializer_list<double> ends) {
  ec.method() = 34;
  ec.rc(1) = ec.rc(2) = 1e-7;
  ec.status() = -1;
  double t = 0.0;
  for (double end : ends) {
    ec.tStart = t;
    ec.tEnd = end;
    ec.call();
    ASSERT_EQ(std::abs(ec.status()), 2) << end;
    ec.status() = 2;
    t = end;
  }
}

// The sequencing batch tank of three layers on ASM1, its react phase (2.5 to 4 h of its
// 6 h cycle) at a fixed KLa of 0.05; the controller holds the top layer's DO, read at the
// end of the react phase. The tank reports one KLa and the oxygen dissolved of its
// top layer's deficit over the whole liquid.
void sbr() {
  batch_works::BatchWorks b = batch_works::make(batch_works::Works::kSbrAsm1);
  EngineCase& ec = b.ec;
  const int op = ec.processes[7], st = ec.processes[8], out = ec.processes[9];
  const auto U = [&](int k) -> double& { return ec.operations[op - 1 + k - 1]; };
  U(9) = 1.0, U(10) = kOwnKla;  // the react phase's law: fixed at 0.05
  U(24) = kSaturation;
  add_pid(ec, 1, 1, oxygen_code(1700, 2), 1, kla_code(1700, 2));
  run_batch(ec, {0.5, 1.5, 2.5, 3.25, 3.9});
  const double V = ec.states[st - 1], DO = ec.states[st - 1 + 2 + 7 - 1];
  const double kla = ec.outputs[out - 1], dissolved = ec.outputs[out];
  EXPECT_NEAR(DO, kSetPoint, kBatchNear);
  EXPECT_GT(kla, 0.1) << "the controller's KLa, not the phase's own";
  EXPECT_NEAR(kla, pid_output(ec), 1e-3 * kla);
  EXPECT_NEAR(dissolved, 0.001 * kla * (kSaturation - DO) * V, 1e-3 * dissolved);
}

// The cyclic tank of two mixed stages and two of three layers on ASM1, its react phase
// from 0.4 to 2 h, stage 2 at a fixed KLa of 0.05 and the others under their own
// proportional control to 2; read at 1.9 h. Each stage reports its KLa and its oxygen
// dissolved over its share of the liquid, a layered stage by its top layer.
void cass() {
  batch_works::BatchWorks b = batch_works::make(batch_works::Works::kCassAsm1);
  EngineCase& ec = b.ec;
  constexpr int N = 4, M = 2, V = 3, stride = 13 + 6 + 1, s = 2;  // ASM1, six carried
  const double fv[N] = {0.1, 0.15, 0.35, 0.4};
  const int op = ec.processes[7], st = ec.processes[8], out = ec.processes[9];
  const auto U = [&](int k) -> double& { return ec.operations[op - 1 + k - 1]; };
  U(20 + s) = 1.0, U(20 + N + s) = U(20 + 3 * N + s) = kOwnKla;
  U(19) = kSaturation;
  add_pid(ec, 1, s, oxygen_code(2000, 2), s, kla_code(2000, 2));
  run_batch(ec, {0.4, 1.0, 1.9});
  const auto X = [&](int k) { return ec.outputs[out - 1 + k - 1]; };
  const auto DO = [&](int k) {
    const int cell = k <= M ? k : M + (k - M - 1) * V + 1;
    return ec.states[st - 1 + 2 + (cell - 1) * stride + 7 - 1];
  };
  const double Vol = ec.states[st - 1];
  EXPECT_NEAR(DO(s), kSetPoint, kBatchNear);
  EXPECT_GT(X(3 + s), 0.1) << "the controller's KLa, not the stage's own";
  EXPECT_NEAR(X(3 + s), pid_output(ec), 1e-3 * X(3 + s));
  for (int k = 1; k <= N; ++k) {
    const double dissolved = X(3 + N + k);
    EXPECT_NEAR(dissolved, 0.001 * fv[k - 1] * Vol * X(3 + k) * (kSaturation - DO(k)),
                1e-3 * std::abs(dissolved))
        << k;
  }
}

// The intermittent-decant tank of a mixed stage and one of two layers on ASM1, whose
// 6 h cycles aerate in two fill periods (0 to 1 h and 1 to 3 h) at a fixed KLa of 4;
// stage 1's law in period 2 is fixed at 0.05 and the controller acts on that period's
// KLa; read at 2.9 h. Each stage reports its KLa and its oxygen dissolved over its own
// volume of the sloping-sided tank.
void idea() {
  namespace geo = velda::engine::idea;
  using idea_test::IdeaUnit;
  batch_works::BatchWorks b = batch_works::make(batch_works::Works::kIdeaAsm1);
  EngineCase& ec = b.ec;
  constexpr int NZ = 2, entries = 4, stride = 13 + 6 + 8, s = 1, h = 2;
  const int op = ec.processes[7], st = ec.processes[8], out = ec.processes[9];
  const auto U = [&](int k) -> double& { return ec.operations[op - 1 + k - 1]; };
  U(26 + 18 * entries + 7 * NZ * (h - 1) + 5 * NZ + s - 1) = kOwnKla;  // period 2's gain
  U(2) = kSaturation;
  add_pid(ec, 1, s, oxygen_code(2050, 2), s, kla_code(2050, 2, "KLa " + std::to_string(h)));
  run_batch(ec, {1.0, 2.0, 2.9});
  const auto X = [&](int k) { return ec.outputs[out - 1 + k - 1]; };
  ASSERT_EQ(X(4), h) << "the aeration period the controller names";
  const auto DO = [&](int i) {
    const int block = i == 1 ? 1 : 2;  // the mixed stage, then the top layer of stage 2
    return ec.states[st - 1 + 2 + (block - 1) * stride + 7 - 1];
  };
  const double H =
      geo::IDEADEPTH(IdeaUnit::L, IdeaUnit::W, IdeaUnit::shape, IdeaUnit::slope, ec.states[st - 1]);
  EXPECT_NEAR(DO(s), kSetPoint, kBatchNear);
  EXPECT_GT(X(8 + s), 0.1) << "the controller's KLa, not the period's own";
  EXPECT_NEAR(X(8 + s), pid_output(ec), 1e-3 * X(8 + s));
  for (int i = 1; i <= NZ; ++i) {
    const double Vi = geo::VOLUME1(IdeaUnit::L / NZ, IdeaUnit::W,
                                   geo::STAGESIDES(IdeaUnit::shape, i, NZ), IdeaUnit::slope, H);
    const double dissolved = X(8 + NZ + i);
    EXPECT_NEAR(dissolved, 0.001 * X(8 + i) * (kSaturation - DO(i)) * Vi, 1e-3 * dissolved) << i;
  }
}

// The oxygenator offers no measurement of its DO (nor does a stream), so no controller
// can hold it: a proportional controller on its feed's flow gives it a KLa of 5 /h
// against its own 0.05. Its outlet then carries the oxygen of its balance at that KLa,
// (V KLa Cs + Q Cin) / (V KLa + Q), with Cs from the same vessel at a known KLa of 2.
void oxygenator(int16_t model) {
  constexpr double Q = 100.0, V = 50.0, Cin = 1.0, kO2 = 16;
  const auto run = [&](bool controlled, double own) {
    EngineCase w;
    w.add_streams(2);
    w.add_feed(1, 1, Q, Q);
    for (int r : {0, 93}) w.influent[r + 1] = 20.0, w.influent[r + kO2 - 1] = Cin;
    w.add_unit(3050 + model, {1}, {2}, {}, {V, own, 1.0, 1.0},
               model == 2 ? std::vector<double>(45, 0.0) : std::vector<double>{}, {});
    if (controlled) {
      // u = 0.05 (0 - (-1) Q): the feed's flow (stream 1, code 1) against a set point of 0.
      std::vector<double> p = {1, 1, 0, 1, 2, 1, 0, double(kla_code(3050, model))};
      for (double v : {1.0, 1e6, 0.0, -1.0, 0.0, 0.0, -1e9, 1e9, 0.0, 0.0, 0.0}) p.push_back(v);
      w.add_unit(1001, {}, {}, p, {0.05, 1.0, 0.0, 0.0, 0, 0, 0, 0}, {0.0},
                 {0, -1.0, 0, 0, 0, 0, 0, 0});
    }
    w.method() = 9;
    w.rc(1) = w.rc(2) = 1e-10;
    w.tEnd = 48.0;
    w.call();
    EXPECT_EQ(std::abs(w.status()), 2);
    return w.stream_value(2, kO2);
  };
  const double known = 2.0, reference = run(false, known);
  const double Cs = (reference * (V * known + Q) - Q * Cin) / (V * known);
  const double u = 0.05 * Q, DO = run(true, kOwnKla);
  EXPECT_NEAR(DO, (V * u * Cs + Q * Cin) / (V * u + Q), 1e-6 * DO);
}

// One row for each unit kind (front-end type and model) driven here.
struct Row {
  int16_t type, model;
  void (*run)();
};
// The own models' DO by the engine's lists: code 7 in the second generation's (after its
// total BOD), code 6 in the others'.
const Row kRows[] = {
    {500, 1, [] { own_lane_or_ditch(501); }},
    {500, 2, [] { own_lane_or_ditch(502); }},
    {500, 3, [] { own_lane_or_ditch(503); }},
    {500, 5, [] { own_lane_or_ditch(505); }},
    {500, 6, [] { own_lane_or_ditch(506); }},
    {500, 7, [] { own_lane_or_ditch(507); }},
    {500, 8, [] { own_lane_or_ditch(508); }},
    {500, 9, [] { own_lane_or_ditch(509); }},
    {500, 10, [] { iwa_lane_or_ditch(610, 510); }},
    {500, 20, [] { iwa_lane_or_ditch(620, 520); }},
    {500, 21, [] { iwa_lane_or_ditch(621, 521); }},
    // Variant B's later stages take up no oxygen on these slices: its fed stage is driven.
    {500, 22, [] { iwa_lane_or_ditch(622, 522, 1); }},
    {500, 23, [] { iwa_lane_or_ditch(623, 523); }},
    {500, 24, [] { iwa_lane_or_ditch(624, 524); }},
    {500, 30, [] { iwa_lane_or_ditch(630, 530); }},
    {600, 1, [] { own_lane_or_ditch(601); }},
    {600, 2, [] { own_lane_or_ditch(602); }},
    {600, 3, [] { own_lane_or_ditch(603); }},
    {600, 5, [] { own_lane_or_ditch(605); }},
    {600, 10, [] { iwa_lane_or_ditch(610, 0); }},
    {600, 20, [] { iwa_lane_or_ditch(620, 0); }},
    {600, 30, [] { iwa_lane_or_ditch(630, 0); }},
    {1700, 2, sbr},
    {2000, 2, cass},
    {2050, 2, idea},
    {3050, 1, [] { oxygenator(1); }},
    {3050, 2, [] { oxygenator(2); }},
};

TEST(AerationTargets, EveryKindWhoseListOffersAKlaHasARow) {
  std::set<int16_t> offered, driven;
  for (int type = 1; type <= 32767; ++type) {
    const auto list = catalogue::ControlVariableList(static_cast<int16_t>(type), 1);
    if (std::any_of(list.begin(), list.end(), kla_entry))
      offered.insert(static_cast<int16_t>(type));
  }
  for (const Row& r : kRows) {
    driven.insert(r.type);
    // The row's kind offers the target it drives.
    EXPECT_GT(r.type == 2050 ? kla_code(r.type, r.model, "KLa 2") : kla_code(r.type, r.model), 0)
        << r.type << " " << r.model;
  }
  EXPECT_EQ(offered, driven);
}

// A controller names its measured value by its place in the list the unit offers. On
// the own kinetics (models 1 to 9) and on ASM3 (model 30) the lists differ between models
// of one layout, so each serves exactly its list; the others serve their list's codes and
// further ones the list does not offer.
TEST(AerationTargets, EveryLaneAndDitchMeasuresTheListItOffers) {
  for (int16_t type : {int16_t{500}, int16_t{600}}) {
    for (int16_t model = 1; model < 100; ++model) {
      const velda::engine::ControlFamily* f = velda::engine::lane_control_family(type + model);
      if (f == nullptr || f->measured == 0) continue;
      const auto offered = static_cast<int32_t>(catalogue::UnitOutputList(type, model).size());
      if (model <= 9 || model == 30) EXPECT_EQ(f->measured, offered) << type + model;
    }
  }
}

TEST(AerationTargets, APidOnAKlaHoldsTheStageThroughTheKlaItGives) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(std::to_string(r.type) + " model " + std::to_string(r.model));
    r.run();
  }
}

}  // namespace
