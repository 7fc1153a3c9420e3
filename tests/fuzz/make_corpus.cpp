// Writes the seed corpus of the engine-call fuzzer: the byte form (k5404_call.h) of real
// layouts, each with the methods and controls that suit it.
//
//   build/bin/make_fuzz_corpus tests/fuzz/corpus
//
// The layouts are those of the engine's tests: the basic works on ASM1 and ASM3 and the
// benchmark plant (their settlers seeded by a call of no length, as their fixtures do),
// the generation-5 lane on its two feeds, a works of hydraulic units, the small works
// of the input checks (an ambient unit, a feed and a user unit), a feed of an unused
// kind with extreme numbers, tiny ODE units of the fuzzer's user models (stiff decay,
// Van der Pol, Robertson, a chain, oscillators, a constant rate, a rate that grows
// without bound, a rate that is not a number), settling works whose settler two
// controllers act on, intermittent-decant tanks on the ASM2 family with a metal dose, the
// sludge-processing and polishing units, the industrial units in series, and the halogen
// lane and the industrial client's lane on their settlers.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "../engine/models/idea/idea_unit.h"
#include "../engine/models/settlers/reactive_works.h"
#include "../engine/models/site_energy/site_energy_works.h"
#include "basic_works.h"
#include "benchmark_plant.h"
#include "engine_fixture.h"
#include "generation5_works.h"
#include "k5404_call.h"
#include "own_lane_works.h"

namespace {

using namespace k5404_fuzz;

int32_t length(size_t n) { return static_cast<int32_t>(n); }

// A session of the works as it stands, with `calls` continuing calls of `span` hours.
Session session_of(const EngineCase& w, int32_t method, double span, int calls, double hmin = 0.0) {
  Session s;
  s.flags = w.integerControl[1] == -1 ? 1 : 0;
  s.methodIndex = method_index(method);
  s.ic3 = w.integerControl[2];
  s.ic4 = w.integerControl[3];
  s.recycle = w.integerControl[4];
  s.passes = w.integerControl[5];
  s.size[kProcesses] = length(w.processes.size() / 11);
  s.size[kStreams] = length(w.streams.size() / 93);
  s.size[kFeeds] = length(w.feeds.size() / 3);
  s.size[kStates] = length(w.states.size());
  s.size[kOutputs] = length(w.outputs.size());
  s.size[kParameters] = length(w.parameters.size());
  s.size[kOperations] = length(w.operations.size());
  s.size[kInfluent] = length(w.influent.size());
  s.tStart = w.tStart;
  s.span = span;
  s.realControl = w.realControl;
  if (hmin > 0.0) s.realControl[3] = hmin;
  s.processTable = w.processes;
  s.calculationOrder = w.order;
  if (s.calculationOrder.size() != w.processes.size() / 11) {
    s.calculationOrder.clear();
    for (int32_t k = 1; k <= s.size[kProcesses]; ++k) s.calculationOrder.push_back(k);
  }
  s.feedTable = w.feeds;
  s.influent = w.influent;
  s.parameters = w.parameters;
  s.operations = w.operations;
  s.streams = w.streams;
  s.states = w.states;
  s.outputs = w.outputs;
  for (int c = 0; c < calls; ++c) s.next.push_back(NextCall{0, span, {}});
  return s;
}

int written = 0;

void write(const std::filesystem::path& dir, const std::string& name, const Session& s) {
  const std::vector<uint8_t> bytes = encode(s);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ++written;
}

EngineCase user_works(int32_t code, int32_t nStates, std::vector<double> kinetics,
                      std::vector<double> y) {
  EngineCase w;
  w.add_user_unit(code, nStates, std::move(kinetics), {}, std::move(y));
  w.rc(1) = 1e-4;
  w.rc(2) = 1e-6;
  return w;
}

// The small works of the input checks: ambient unit, a feed into a user unit (dY/dt =
// inlet flow) on stream 1 that writes stream 2.
EngineCase small_works() {
  EngineCase w;
  std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
  w.add_unit(VELDA_MODEL_AMBIENT, {}, {}, ambient, {}, {}, {});
  w.add_streams(2);
  w.add_feed(1, 1, 100.0, 200.0);
  w.add_user_unit(3, 1, {}, {}, {0.0}, {1}, {2});
  w.outputs = {1.0, 2.0};
  return w;
}

// Feed, splitter, balancing tank and pipeline in parallel, and a mixer of their outlets.
EngineCase hydraulic_works() {
  EngineCase w;
  w.add_streams(7);
  w.feeds.insert(w.feeds.end(), {1, 1, 2});
  std::vector<double> record(93, 0.0);
  record[0] = 10.0;
  record[1] = 15.0;
  record[2] = 7.0;
  for (int e = 4; e <= 93; ++e) record[e - 1] = 1.0 + (e - 4);
  w.influent = record;
  w.add_unit(10001, {1}, {2, 3}, {}, {0.3, 0.7}, {}, {});
  std::vector<double> tank(26, 0.0);
  tank[0] = 20.0;
  tank[1] = 20.0;
  tank[3] = 10.0;
  w.add_unit(1101, {2}, {4, 5}, {1.0, 100.0, 10.0}, {2.0}, tank, {0.0});
  std::vector<double> pipe(3 * 24, 0.0);
  for (int k = 0; k < 3; ++k) pipe[k * 24] = 12.0;
  w.add_unit(1801, {3}, {6}, {3.0, 30.0}, {}, pipe, {});
  w.add_unit(10501, {4, 6}, {7}, {}, {}, {}, {});
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-6;
  return w;
}

// The industrial units in series on one feed: a pH adjuster, a chemolysis reactor
// (staged or in its closed form: the staged one's pH state is too stiff near neutral for
// the explicit default method), the peroxone and kill units, the primary tank on 64
// determinands, and the industrial final settler with the flotation tank on its effluent.
EngineCase industrial_works(bool staged) {
  EngineCase w;
  w.add_streams(12);
  w.feeds.insert(w.feeds.end(), {1, 1, 2});
  std::vector<double> record(93, 0.0);
  record[0] = 20.0;
  record[1] = 15.0;
  record[2] = 7.0;
  for (int e = 4; e <= 93; ++e) record[e - 1] = 1.0 + 0.1 * (e - 4);
  w.influent = record;
  w.rc(8) = 1.42;
  w.add_unit(5201, {1}, {2}, {}, {1.0, 1.0, 0.5, 0.0, 0.0}, {}, {});
  std::vector<double> chem(66, 1.0);
  chem[0] = 15.0;
  chem[1] = 7.0;
  w.add_unit(staged ? 5003 : 5002, {2}, {3}, {1, 20.0, 0.0, 1.0, 60.0, 1000.0, 0.6},
             {1.0, 0.0, 0.5, 0.002}, staged ? chem : std::vector<double>{}, {});
  w.add_unit(5501, {3}, {4}, {2, 0.8, 0, 0, 0, 0.2}, {1.0, 1.0, 0.0}, {}, {});
  w.add_unit(5101, {4}, {5}, {0, 0.3, 0.1, 0.2, 0.07, 0.4}, {1.0, 1.0}, {}, {});
  std::vector<double> primary(2 * 93, 1.0);
  w.add_unit(204, {5}, {6, 7}, {2, 100, 200, 0.05, 0.5, 0, 0.6, 0.7, 0.8, 0.5, 1.0}, {0.02},
             primary, {});
  std::vector<double> P = {100,  300, 3, 2, 6.0, 0.0004, 0.0025, 5.0, 0.002,
                           3000, 1,   0, 0, 0,   0,      0.5,    2,   1};
  for (double v : {100.0, 90.0, 80.0, 100.0, 100.0, 100.0}) P.push_back(v);
  P.resize(3 * 3 + 23, 0.0);
  std::vector<double> layers(66 * 3 + 1, 1.0);
  w.add_unit(731, {6}, {8, 9, 10}, P, {0.5, 1.0, 1.0, 0, 0, 0, 1, 2.0, 0, 0}, layers, {});
  // The flotation tank too is stiff for the explicit default method at the seeds' least
  // step.
  std::vector<double> flotation(1 + 64 * 2, 1.0);
  flotation[0] = 15.0;
  if (staged)
    w.add_unit(262, {8}, {11, 12}, {2, 50.0, 3.0}, {5.0, 80.0, 50.0, 100.0, 50.0, 5.0, 20.0},
               flotation, {});
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-6;
  return w;
}

// The halogen-carrying lane of two stages on its layered settler.
EngineCase halogen_works() {
  EngineCase w;
  w.add_streams(6);
  w.feeds.insert(w.feeds.end(), {1, 1, 2});
  w.feeds.insert(w.feeds.end(), {6, 94, 2});
  std::vector<double> record(93, 0.0);
  record[0] = 20.0;
  record[1] = 15.0;
  record[2] = 7.0;
  for (int e = 4; e <= 93; ++e) record[e - 1] = 1.0 + 0.1 * (e - 4);
  w.influent = record;
  record[0] = 5.0;
  w.influent.insert(w.influent.end(), record.begin(), record.end());
  w.rc(7) = 0.8;
  w.rc(8) = 1.42;
  std::vector<double> P1 = {2, 200.0, 0, 1, 0, 0, 0.0, 0.5, 0.5, 1, 0, 1, 0, 1, 2};
  const std::vector<double> K = {4,    0.07, 0.3,  0.07, 0.8, 0.1,   0.04, 0.1, 0.08,
                                 0.07, 3,    0.1,  20,   0.2, 0.5,   1,    0.4, 0.03,
                                 0.1,  0.67, 0.24, 0.8,  0.4, 0.086, 0.06, 0.08};
  P1.insert(P1.end(), K.begin(), K.end());
  std::vector<double> P2 = {0, 0, 0, 0, 0, 0};
  for (int b = 1; b <= 8; ++b)
    for (int i = 0; i < 2; ++i)
      P2.push_back(b == 1 ? 3.0 : b == 2 ? 2.0 : b == 4 ? 5.0 : b == 6 ? 2.0 : 0.0);
  std::vector<double> lane(2 * 27 + 2, 1.0);
  lane[0] = 15.0;
  w.add_unit(540, {1, 6}, {2, 0}, P1, P2, lane, std::vector<double>(6, 0.0));
  std::vector<double> layers(59 * 3 + 1, 1.0);
  w.add_unit(730, {2}, {3, 4, 5},
             {100, 300, 3, 2, 6.0, 0.0004, 0.0025, 5.0, 0.002, 3000, 1, 1, 2, 0, 0},
             {0.5, 1.0, 1.0, 0, 0, 0}, layers, {});
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-6;
  return w;
}

// The industrial client's lane of two stages, aerated and dosed with iron, on its
// layered settler.
EngineCase industrial_lane_works() {
  EngineCase w;
  w.add_streams(6);
  w.feeds.insert(w.feeds.end(), {1, 1, 2});
  std::vector<double> record(93, 0.0);
  record[0] = 20.0;
  record[1] = 15.0;
  record[2] = 7.0;
  for (int e = 4; e <= 93; ++e) record[e - 1] = 1.0 + 0.1 * (e - 4);
  record[6] = 60.0;  // PartBOD above its biomass
  w.influent = record;
  w.rc(7) = 0.8;
  w.rc(8) = 1.42;
  std::vector<double> P1 = {2, 200.0, 0, 1, 0, 0, -1.0, 0.5, 0.5, 1, 0, 1, 0, 1, 2};
  std::vector<double> K(133, 0.0);
  const double rates[] = {0.25,  0.04,  0.05,  0.2,   0.008, 0.004,
                          0.008, 0.004, 0.006, 0.002, 0.005, 0.0025};
  for (int i = 0; i < 12; ++i) K[2 * i] = rates[i], K[2 * i + 1] = 0.07;
  for (int k = 25; k <= 46; ++k) K[k - 1] = 0.5;
  const double stoichiometry[] = {0.63, 0.54, 0.85, 0.8,  0.18, 0.06, 0.6, 0.01, 0.03,
                                  0.02, 0.04, 0.07, 0.75, 0.75, 0.9,  0.2, 0.1};
  for (int k = 50; k <= 66; ++k) K[k - 1] = stoichiometry[k - 50];
  K[46] = 0.125, K[48] = 1.0, K[66] = 0.01, K[68] = 0.02, K[70] = 0.03, K[72] = 0.001;
  K[74] = 0.5, K[75] = 0.113;
  for (int n = 1; n <= 14; ++n) K[77 + 4 * (n - 1)] = 20.0, K[78 + 4 * (n - 1)] = 0.001;
  P1.insert(P1.end(), K.begin(), K.end());
  std::vector<double> P2 = {0, 0, 0, 0, 0, 0, 2, 1, 3.0, 0, 0};
  for (int b = 1; b <= 8; ++b)
    for (int i = 0; i < 2; ++i)
      P2.push_back(b == 1 ? 3.0 : b == 2 ? 2.0 : b == 4 ? 5.0 : b == 6 ? 2.0 : 0.0);
  std::vector<double> lane(2 * 39 + 2, 1.0);
  lane[0] = 15.0;
  w.add_unit(541, {1, 5}, {2, 3}, P1, P2, lane, std::vector<double>(6, 0.0));
  std::vector<double> P = {100,  300, 3, 2, 6.0, 0.0004, 0.0025, 5.0, 0.002,
                           3000, 1,   1, 2, 0,   0,      0.5,    2,   1};
  for (double v : {100.0, 90.0, 80.0, 100.0, 100.0, 100.0}) P.push_back(v);
  P.resize(3 * 3 + 23, 0.0);
  std::vector<double> layers(66 * 3 + 1, 1.0);
  w.add_unit(731, {2}, {4, 5, 6}, P, {0.5, 1.0, 1.0, 0, 0, 0, 0, 0, 0, 0}, layers, {});
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-6;
  return w;
}

// Settling tanks in pairs: a primary tank (or clarifier) whose overflow feeds a final
// settler, six layers fed at layer 3, wasting by a pump that runs all the time.
EngineCase settling_works(int32_t primary, int32_t settler) {
  EngineCase w;
  w.add_streams(6);
  w.add_feed(1, 1, 400.0, 300.0);
  std::vector<double> record(93, 0.0);
  record[0] = 400.0;
  record[1] = 14.0;
  const double values[][2] = {{5, 20},   {7, 900},   {8, 150},  {9, 2400}, {10, 600},
                              {11, 5},   {12, 10},   {15, 5},   {16, 2},   {19, 10},
                              {21, 100}, {23, 1000}, {24, 500}, {29, 250}, {44, 7}};
  for (const auto& v : values) record[static_cast<size_t>(v[0]) - 1] = v[1];
  std::copy(record.begin(), record.end(), w.influent.begin());
  std::copy(record.begin(), record.end(), w.influent.begin() + 93);
  const std::vector<double> tank = {3, 100.0, 300.0, 7.2, 1.3, 0.0, 0.6, 0.75, 0.75, 0.75, 1.05};
  switch (primary) {
  case 202: w.add_unit(202, {1}, {2, 3}, tank, {0.05}, std::vector<double>(3 * 19, 0.0), {}); break;
  case 206: {
    std::vector<double> U = {0.05, 5.0, 0.1, 0.05, 0.02, 0.04, 3.0, 2.0, 0.5, 0.25, 0.0};
    w.add_unit(206, {1}, {2, 3}, tank, U, std::vector<double>(3 * 73, 10.0), {});
    break;
  }
  case 210:
    w.add_unit(210, {1}, {2, 3}, {300.0}, {0.5, 0.02}, std::vector<double>(66, 0.0), {});
    break;
  default: {
    std::vector<double> P = tank;
    P.resize(18, 0.0);
    std::vector<double> U(25, 0.0);
    U[0] = 5.0;
    w.add_unit(4101, {1}, {2, 3}, P, U, std::vector<double>(3 * 76 + 1, 0.0), {});
    break;
  }
  }
  std::vector<double> P = {400.0, 1600.0, 6, 3, 10.0, 0.0004, 0.0025, 8.0, 0.002,
                           3000,  1,      0, 0, 0.01, 24,     0,      0};
  std::vector<double> U = {1.0, 10.0, 24.0, 0.0, 3000.0, 0.0, 2, 0.05, 0.1, 1.0, 0, 0};
  int stride = settler == 702 || settler == 713 ? 11
               : settler == 705                 ? 22
               : settler == 710                 ? 25
                                                : 12;
  std::vector<double> outputs;
  if (settler == 702 || settler == 703) outputs = {0.0, 0.25};
  if (settler == 732) {
    P.resize(18);
    for (int k = 0; k < 6; ++k) P.push_back(400.0);
    for (int k = 0; k < 6; ++k) P.push_back(1600.0 / 6);
    P.insert(P.end(), {55, 55, 0, 0, 0, 0, 0.05, 0.01, 0.5, 4.0, 2, 0});
    stride = 66;
  }
  w.add_unit(settler, {2}, {4, 5, 6}, P, U, std::vector<double>(6 * stride + 1, 100.0), outputs);
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-6;
  w.rc(7) = 1.42;
  w.rc(8) = 1.2;
  w.rc(9) = 15.0;
  return w;
}

// Instruments and a controller: a noisy probe on the feed, a sampled delay of its
// reading, a controller splitting the feed by that delayed reading, and a plain probe on
// one of the split streams.
EngineCase sensor_works() {
  EngineCase w;
  w.add_streams(3);
  w.add_feed(1, 1, 100.0, 200.0);
  w.add_unit(1903, {}, {}, {1, 1, 0, 1}, {1.0, 0.5, 0.5, 1.0, 0.0, 0.05}, {0.0},
             std::vector<double>(7, 0.0));
  w.add_unit(1904, {}, {}, {2, 1, 0, 1}, {0.25, 0.5, 0.0, 1.0, 0.01, 0.02}, {},
             std::vector<double>(7, 0.0));
  std::vector<double> pid = {2, 2, 0, 1, 2, 4, 0, 1, 1, 1e6, 0.0, -1.0, 0, 0, -1e9, 1e9, 0, 0, 0};
  w.add_unit(1001, {}, {}, pid, {0.002, 1.0, 0.0, 0.0, 0, 0, 0, 0}, {0.0},
             {0, -1.0, 0, 0, 0, 0, 0, 0});
  w.add_unit(10001, {1}, {2, 3}, {}, {0.5, 0.5}, {}, {});
  w.add_unit(1901, {}, {}, {1, 2, 0, 1}, {1.0, 0.25}, {0.0}, {});
  w.integerControl[2] = 5;  // the noise seed
  w.rc(1) = 1e-6;
  w.rc(2) = 1e-6;
  return w;
}

// The settling works of a primary tank 202 and a generic settler 710 with two
// proportional controllers: one holds the settler's return ratio by the solids of its
// bottom layer, the other its wastage flow by the solids of the tank's second stage.
EngineCase settler_control_works() {
  EngineCase w = settling_works(202, 710);
  const std::vector<double> rest = {1, 1e6, 0.0, -1.0, 0, 0, -1e9, 1e9, 0, 0, 0};
  auto add_controller = [&](std::vector<double> target, double gain, double setpoint) {
    target.insert(target.end(), rest.begin(), rest.end());
    w.add_unit(1001, {}, {}, target, {gain, 1.0, 0.0, setpoint, 0, 0, 0, 0}, {0.0},
               {0, -1, 0, 0, 0, 0, 0, 0});
  };
  add_controller({2, 2, 6, 3, 2, 2, 0, 2}, 1e-4, 0.0);
  add_controller({2, 1, 2, 3, 2, 2, 0, 3}, 1e-3, 0.0);
  return w;
}

// Polishing in series: a degritter, a humus tank whose sludge is dewatered, a retarded
// contact tank, and a cycling sand filter whose backwash a flotation tank thickens.
EngineCase polishing_works() {
  EngineCase w;
  w.add_streams(12);
  w.add_feed(1, 1, 100.0, 120.0);
  for (int e : {5, 7, 9, 10, 11, 21, 23}) w.influent[e - 1] = w.influent[93 + e - 1] = 20.0 + e;
  w.add_unit(4801, {1}, {2}, {}, {10.0}, {}, {0.0});
  w.add_unit(401, {2}, {3, 4}, {3.0, 200.0, 0.8}, {}, {}, {});
  std::vector<double> contact(54, 0.0);
  for (int j = 0; j < 2; ++j) contact[27 * j + 24] = 15.0, contact[27 * j + 25] = 100.0;
  w.add_unit(1502, {3}, {5}, {2, 50, 3e4, 2000, 0.4, 0.02, 1, 1, 10, 1000}, {2.0, 5.0}, contact,
             {});
  w.add_unit(4302, {5}, {6, 7, 8}, {1, 1, 1}, {0.9, 0.2, 0.1, 0.8, 30, 0.2, 0, 0, 0, 0, 0},
             std::vector<double>(44, 0.0), {0.0});
  w.add_unit(1601, {4}, {9, 10}, {}, {22, 95, 1, 1, 1, 1, 1}, {}, std::vector<double>(5, 0.0));
  std::vector<double> daf(89, 0.0);
  daf[0] = 15.0;
  w.add_unit(261, {7}, {11, 12}, {2, 3, 30}, {5, 80, 60, 50, 30, 6, 25}, daf, {});
  w.rc(1) = 1e-4;
  w.rc(2) = 1e-6;
  return w;
}

// A cake dried by hot air and burnt with fuel oil in an incinerator cooled by air.
EngineCase cake_works() {
  EngineCase w;
  w.add_streams(9);
  w.add_feed(1, 1, 0.5, 0.6);
  for (int e : {7, 9, 10, 11}) w.influent[e - 1] = w.influent[93 + e - 1] = 50000.0 + e;
  // The drying gas, the combustion air and the cooling gas: gas links of air.
  for (int32_t s : {2, 5, 6}) {
    w.add_feed(s, 1, 1500.0, 1500.0);
    const size_t b = w.influent.size() - 186;
    for (size_t r : {b, b + 93})
      w.influent[r + 1] = 300.0, w.influent[r + 3] = 0.767, w.influent[r + 4] = 0.233;
  }
  std::vector<double> dryer(46, 0.0);
  dryer[0] = 20.0, dryer[45] = 300.0;
  w.add_unit(3301, {1, 2}, {3, 4}, {1, 0, 0.02, 1, 1000, 0.5, 0.3}, {1.0}, dryer, {0.0});
  w.add_unit(
      3501, {3, 5, 6}, {7, 8, 9}, {2, 100},
      {5, 86.2, 12.4, 0, 0, 1.4, 42750, 1, 0.01, 20, 0, 1, 15, 2, 15, 1.3272, 15, 15, 60, 100}, {},
      {});
  w.rc(1) = 1e-4;
  w.rc(2) = 1e-6;
  return w;
}

// An intermittent-decant tank of a mixed and a layered stage on an ASM2 kinetics, fed
// 100 m3/h, with a metal dose into stage 2 from 6 h to 18 h of the day.
EngineCase idea_asm2_works(int32_t code) {
  idea_test::IdeaUnit u(code, 2, 1, 2);
  const std::vector<double> K = idea_test::asm2_kinetics_of(code);
  std::copy(K.begin(), K.end(), u.P.begin() + 22);
  std::vector<double> c = {2, 20, 10, 20, 5, 5, 30, 800, 100, 1500, 300, 50, 20, 80, 3000, 10, 10};
  if (u.nComp == 22) c.insert(c.end(), {5, 1, 1, 5, 1});
  u.set_all(c);
  const int dose = 26 + 18 * u.entries() + 56 * u.NZ;
  u.U[dose - 1] = 2000.0, u.U[dose] = 0.5, u.U[dose + 1] = 6.0, u.U[dose + 2] = 18.0,
             u.U[dose + 3] = 2.0;
  EngineCase w;
  w.add_streams(4);
  w.add_feed(1, 1, 100.0, 100.0);
  w.add_unit(code, {1}, {2, 3, 4}, u.P, u.U, u.Y, u.X);
  w.default_order();
  w.rc(1) = w.rc(2) = 1e-6;
  w.rc(7) = 1.42, w.rc(8) = 1.48;
  for (auto [e, v] : {std::pair{2, 14.0}, {3, 7.0}, {5, 150.0}, {6, 40.0}, {11, 30.0}, {15, 8.0}})
    w.influent[e - 1] = w.influent[93 + e - 1] = v;
  return w;
}

}  // namespace

// The biogas train from a held biogas feed: holder, splitter, boiler and combined heat
// and power unit, a heat demand on the boiler's water and a gas monitor on the flare;
// recycle passes carry the users' draws back to the holder within each evaluation.
EngineCase gas_works() {
  using namespace site_energy_works;
  EngineCase w;
  w.integerControl[4] = 1;
  w.rc(10) = 1e-9;
  w.add_streams(14);
  held_feed(w, 1, biogas(100.0, 0.65, 35.0, 0.0));
  held_feed(w, 7, hot_water(5.0, 40.0));
  held_feed(w, 10, hot_water(10.0, 50.0));
  w.add_unit(881, {1}, {2, 3, 4}, {900.0, 100.0, 10.0}, {1.0, 1000.0, 0.0, 10.0, 600.0},
             {1032.0, 20000.0, 14.0, 26.0, 0.0, 0.0, 0.0, 0.0}, {0.0, 0.0});
  w.add_unit(11101, {2}, {5, 6}, {}, {}, {}, {});
  w.add_unit(911, {7, 5}, {8, 9}, {},
             {3.0, 0.0, 10.0, 0.0, 1000.0, 0.9, 20.0, 60.0, 10.0, 5.0, 36.0}, {0.0}, {0.0});
  w.add_unit(891, {10, 6}, {11, 12}, {},
             {50.0, 1.0, 36.0, 10.0, 250.0, 35.0, 50.0, 20.0, 1.0, 60.0, 2.0, 50.0, 90.0, 95.0,
              100.0, 100.0, 100.0, 0.0, 0.0},
             {0.0}, std::vector<double>(5, 0.0));
  w.add_unit(6101, {8}, {13}, {}, {0.0, 84000.0, 40.0, 0.0, 0.0, 1000.0, 90000.0, 40.0, 0.0, 0.0},
             {}, {0.0});
  w.add_unit(5801, {3}, {14}, {}, {0.5}, {0.0, 0.0, 0.0}, {});
  return w;
}

// A pump whose power the site's electricity unit counts, and a dynamic heat exchanger.
EngineCase power_works() {
  using namespace site_energy_works;
  EngineCase w;
  w.add_streams(6);
  w.add_feed(1, 1, 50.0, 80.0);
  held_feed(w, 3, hot_water(10.0, 80.0));
  held_feed(w, 4, hot_water(8.0, 10.0));
  std::vector<double> ops = electricity(10.0);
  ops[4] = 1.0, ops[5] = 2.0;
  w.add_unit(6001, {}, {}, {}, ops, {0.0, 0.0}, {0.0});
  std::vector<double> pump(51, 0.0);
  pump[0] = 2.0, pump[1] = 5.0, pump[3] = 100.0, pump[4] = 0.2, pump[5] = 0.1, pump[7] = 2.0;
  const double curve[] = {0.0, 12.0, 0.5, 100.0, 10.0, 0.8, 200.0, 6.0, 0.7};
  for (int k = 0; k < 9; ++k) pump[16 + k] = curve[k];
  w.add_unit(6201, {1}, {2}, {}, pump, {0.0}, std::vector<double>(7, 0.0));
  w.add_unit(2103, {3, 4}, {5, 6}, {2.0}, {100.0, 20.0, 5.0, 200.0, 150.0, 0.01, 100.0},
             std::vector<double>(180, 30.0), {0.0});
  return w;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);

  // The basic works, an hour a call with a minimum step that the budget allows.
  {
    basic_works::Works asm1;
    for (int32_t m : {0, 6, 34})
      write(dir, "basic_asm1_m" + std::to_string(m), session_of(asm1.ec, m, 1.0, 2, 1e-4));
    basic_works::Options o;
    o.model = basic_works::Model::Asm3;
    o.wastageMethod = 2;
    basic_works::Works asm3(o);
    for (int32_t m : {0, 17})
      write(dir, "basic_asm3_m" + std::to_string(m), session_of(asm3.ec, m, 1.0, 1, 1e-4));
    o.model = basic_works::Model::Asm2d;
    basic_works::Works asm2d(o);
    write(dir, "basic_asm2d_m0", session_of(asm2d.ec, 0, 1.0, 1, 1e-4));
  }
  // The generation-5 lane with anoxic growth in every stage, aerated and with an
  // unaerated first stage under controlled wastage.
  {
    generation5_works::LaneWorks aerated;
    for (int32_t m : {0, 6})
      write(dir, "generation5_lane_m" + std::to_string(m), session_of(aerated.ec, m, 1.0, 2, 1e-4));
    generation5_works::LaneWorks anoxic({true, 2});
    write(dir, "generation5_anoxic_m0", session_of(anoxic.ec, 0, 1.0, 1, 1e-4));
  }
  // The lanes and ditches on the engine's own kinetics, generations 1 to 4, with one
  // feed and with two.
  for (int32_t code : {501, 503, 504, 561, 603, 4503, 4505}) {
    own_lane_works::LaneWorks lane(code);
    write(dir, "own_lane_" + std::to_string(code) + "_m0", session_of(lane.ec, 0, 1.0, 2, 1e-4));
  }
  // The reactive layered settlers under the lane of their model.
  {
    const struct {
      basic_works::Model model;
      bool competing;
      int32_t code;
    } reactive[] = {{basic_works::Model::Asm1, false, 717},
                    {basic_works::Model::Asm3, false, 720},
                    {basic_works::Model::Asm2dAlk, false, 718},
                    {basic_works::Model::Asm2d, false, 719}};
    for (const auto& r : reactive) {
      basic_works::Options o;
      o.model = r.model;
      o.competing = r.competing;
      reactive_works::ReactiveWorks works(o, r.code, 0.01);
      write(dir, "reactive_" + std::to_string(r.code) + "_m0",
            session_of(works.w.ec, 0, 1.0, 1, 1e-4));
    }
  }
  // The benchmark plant, with the default and the fixed-step methods.
  {
    benchmark_plant::Plant plant;
    for (int32_t m : {0, 1, 2, 7, 23, 35})
      write(dir, "benchmark_m" + std::to_string(m), session_of(plant.ec, m, 1.0, 1, 1e-4));
    Session fixed = session_of(plant.ec, 5, 0.5, 1, 1e-4);
    fixed.realControl[4] = 0.01;
    write(dir, "benchmark_m5", fixed);
  }
  // Hydraulic units, every built method.
  for (int32_t m : {0, 1, 2, 3, 4, 5, 6, 7, 14, 17, 21, 23, 24, 34, 35}) {
    write(dir, "hydraulic_m" + std::to_string(m), session_of(hydraulic_works(), m, 2.0, 2, 1e-5));
  }
  // The small works with its ambient unit, and with a feed of an unused kind that holds
  // the most negative numbers.
  for (int32_t m : {0, 3, 21, 99})
    write(dir, "small_m" + std::to_string(m), session_of(small_works(), m, 1.0, 1, 1e-5));
  {
    EngineCase w = small_works();
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    w.feeds.insert(w.feeds.end(), {kMin, kMin, 0});
    write(dir, "small_unused_feed", session_of(w, 0, 1.0, 0, 1e-5));
  }
  // Tiny ODE units.
  // Not method 14: its passes never agree on a decay to 0 without an absolute tolerance,
  // and it doubles its scale to the bound (seconds a call).
  for (int32_t m : {0, 1, 2, 3, 4, 6, 7, 17, 21, 23, 24, 34, 35}) {
    EngineCase stiff = user_works(1, 1, {1e4}, {1.0});
    stiff.rc(1) = 0.01;
    stiff.rc(2) = 0.0;
    write(dir, "stiff_decay_m" + std::to_string(m), session_of(stiff, m, 1.0, 1, 2e-5));
  }
  for (int32_t m : {0, 21, 34, 35}) {
    write(dir, "van_der_pol_m" + std::to_string(m),
          session_of(user_works(10, 2, {1.0}, {2.0, 0.0}), m, 2.0, 2, 1e-4));
    write(dir, "robertson_m" + std::to_string(m),
          session_of(user_works(11, 3, {}, {1.0, 0.0, 0.0}), m, 1.0, 1, 5e-5));
  }
  // The multistep methods MEBDF, STINT and ZODE2 on hydraulic units, a stiff decay and
  // Robertson's reactions.
  for (int32_t m : {8, 30, 31}) {
    write(dir, "hydraulic_m" + std::to_string(m), session_of(hydraulic_works(), m, 2.0, 2, 1e-5));
    EngineCase stiff = user_works(1, 1, {1e4}, {1.0});
    stiff.rc(1) = 0.01;
    stiff.rc(2) = 0.0;
    write(dir, "stiff_decay_m" + std::to_string(m), session_of(stiff, m, 1.0, 1, 2e-5));
    write(dir, "robertson_m" + std::to_string(m),
          session_of(user_works(11, 3, {}, {1.0, 0.0, 0.0}), m, 1.0, 1, 5e-5));
  }
  write(dir, "chain_m7",
        session_of(user_works(12, 8, {2.0}, {1, 0, 0, 0, 0, 0, 0, 0}), 7, 2.0, 1, 1e-4));
  write(dir, "oscillators_m14",
        session_of(user_works(13, 4, {4.0}, {1, 0, 0, 1}), 14, 2.0, 1, 1e-4));
  write(dir, "blow_up_m0", session_of(user_works(14, 1, {1.0}, {1.0}), 0, 2.0, 1, 1e-4));
  write(dir, "constant_rate_m2", session_of(user_works(2, 2, {}, {1.0, 2.0}), 2, 1.0, 1, 1e-4));
  write(dir, "nan_rate_m0", session_of(user_works(16, 2, {0.5}, {1.0, 2.0}), 0, 1.0, 1, 1e-4));
  const int32_t pairs[][2] = {{202, 702},  {206, 732}, {210, 713},
                              {4101, 705}, {202, 703}, {210, 716}};
  for (const auto& p : pairs)
    write(dir, "settlers_" + std::to_string(p[0]) + "_" + std::to_string(p[1]) + "_m0",
          session_of(settling_works(p[0], p[1]), 0, 2.0, 2, 1e-5));
  for (int32_t m : {0, 9, 34})
    write(dir, "sensors_m" + std::to_string(m), session_of(sensor_works(), m, 1.0, 2, 1e-5));
  write(dir, "settler_control_m0", session_of(settler_control_works(), 0, 1.0, 1, 1e-5));
  for (int32_t m : {0, 34})
    write(dir, "polishing_m" + std::to_string(m), session_of(polishing_works(), m, 1.0, 2, 1e-5));
  write(dir, "cake_m34", session_of(cake_works(), 34, 1.0, 2, 1e-5));
  write(dir, "idea_2057_m34", session_of(idea_asm2_works(2057), 34, 4.0, 2, 1e-5));
  write(dir, "idea_2054_m21", session_of(idea_asm2_works(2054), 21, 4.0, 1, 1e-5));
  for (int32_t m : {0, 9, 34}) {
    write(dir, "energy_gas_m" + std::to_string(m), session_of(gas_works(), m, 1.0, 2, 1e-5));
    write(dir, "energy_power_m" + std::to_string(m), session_of(power_works(), m, 1.0, 2, 1e-5));
  }
  for (int32_t m : {0, 21}) {
    write(dir, "industrial_m" + std::to_string(m),
          session_of(industrial_works(m != 0), m, 1.0, 2, 1e-5));
    write(dir, "halogen_m" + std::to_string(m), session_of(halogen_works(), m, 1.0, 2, 1e-5));
    write(dir, "industrial_lane_m" + std::to_string(m),
          session_of(industrial_lane_works(), m, 1.0, 2, 1e-5));
  }
  std::printf("%d seeds written to %s\n", written, dir.c_str());
  return 0;
}
