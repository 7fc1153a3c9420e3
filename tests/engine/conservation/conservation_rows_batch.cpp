// Rows of the batch tanks, each alone over two whole cycles: a steady feed, the tank, and
// a collector on its decant, waste and bypass. No air and no nitrate reach the tank, so
// its kinetics (hydrolysis, decay, fermentation, the phosphorus accumulators' anaerobic
// storage) have no electron acceptor: they move COD, nitrogen and phosphorus between
// components and take none of it out of the water. A tank holds its own contents: what
// its model does not carry (the industrial compounds, the digestion components) it
// writes 0 for, so only its own determinands are balanced.
//
// Beside those works each tank on the IWA kinetics runs aerated cycles: it starts with
// oxygen and nitrate in its liquid, fills anoxically and then under air, reacts under a
// fixed KLa and settles. The collector integrates, with the outlets, the oxygen that the
// aeration transfers into the wetted cells and the nitrogen gas that the kinetics give off
// there: COD (the dissolved oxygen and the nitrate counted as the oxygen they stand for)
// leaves less the oxygen transferred, plus what the nitrogen gas takes of the nitrate's
// oxygen; nitrogen leaves less the gas.

#include <algorithm>
#include <utility>

#include "conservation_table.h"
#include "idea_unit.h"
#include "idea_works.h"
#include "models/batch/sbr_layout.h"
#include "models/batch/sbr_outlets.h"
#include "models/cass/cass_layout.h"
#include "models/idea/idea_layout.h"

namespace conservation_table {
namespace {

namespace cass = velda::engine::cass;
namespace idea = velda::engine::idea;
namespace sbr = velda::engine::sbr;
using velda::engine::batch_outlet_values;

constexpr double kBv = 1.42, kBb = 1.48;
enum Stream : int32_t { kFeed = 1, kDecant, kWaste, kBypass };

// The sequencing tank's code of the same kinetics (a cyclic tank's code less 300, an
// intermittent-decant tank's less 350).
int32_t sbr_code(int32_t code) {
  return code >= 2050 ? code - 350 : code >= 2000 ? code - 300 : code;
}

std::vector<double> kinetics_of(int32_t code) {
  using namespace idea_test;
  switch (code) {
  case 1701: return own_kinetics();
  case 1702: return asm1_kinetics();
  case 1720: return asm3_kinetics();
  default: return asm2_kinetics_of(code == 1707 ? 2057 : 2053);
  }
}

bool asm2_family(int32_t code) { return code >= 1703 && code <= 1707; }

// A steady wastewater without oxygen or nitrate, its organic nitrogen and phosphorus
// those that the tank's model reads from it (K its kinetic block; ASM1's inert
// particulates carry i_XP of their COD, as the tank writes them).
void batch_feed(EngineCase& w, int32_t code, const double* K) {
  for (std::size_t at = 0; at < w.influent.size(); at += 93) {
    double* r = w.influent.data() + at;
    const auto v = [r](int e) -> double& { return r[e - 1]; };
    v(VELDA_SR_TEMPERATURE) = 14.0, v(VELDA_SR_PH) = 7.0;
    v(VELDA_SR_SOL_INERT_COD) = 40.0, v(VELDA_SR_SOL_BOD) = 150.0, v(VELDA_SR_VFA) = 20.0;
    v(VELDA_SR_PART_INERT_COD) = 50.0, v(VELDA_SR_PART_BOD) = 200.0;
    v(VELDA_SR_VOL_S) = 60.0, v(VELDA_SR_NON_VOL_S) = 30.0;
    v(VELDA_SR_SOL_NH3) = 30.0, v(VELDA_SR_SOL_ORG_N) = 5.0, v(VELDA_SR_PART_ORG_N) = 10.0;
    v(VELDA_SR_SOL_PO4) = 8.0;
    // Volatile fatty acids are a component of the ASM2 family; ASM1 and ASM3 take them
    // as readily biodegradable substrate, and the own model not at all.
    if (code == 1701) v(VELDA_SR_VFA) = 0.0;
    // The own model's tank carries biodegradable matter alone, and no organic nitrogen.
    if (code == 1701) v(VELDA_SR_SOL_INERT_COD) = v(VELDA_SR_PART_INERT_COD) = 0.0;
    if (code == 1701) v(VELDA_SR_SOL_ORG_N) = v(VELDA_SR_PART_ORG_N) = 0.0;
  }
  if (code == 1702) asm1_feeds(w, K[25 - 1]);  // i_XP
  if (code == 1720) {
    asm3_feeds(w, K);
    // The organic nitrogen of the substrate that the fermentation products join.
    for (std::size_t at = 0; at < w.influent.size(); at += 93)
      w.influent[at + VELDA_SR_SOL_ORG_N - 1] += K[38 - 1] * w.influent[at + VELDA_SR_VFA - 1];
  }
  if (asm2_family(code)) {
    Asm2Feeds f;
    f.shift = code == 1707 ? 2 : 0;
    f.contents = code >= 1706;
    f.carried = code != 1703;               // ASM2's own fractions carry no phosphorus
    f.xpo4OfXS = code == 1704 ? 1.0 : 0.0;  // variant A writes X_S's phosphorus by its content
    asm2_feeds(w, K, f);
    // ASM2 and its variants A and B hold the inert organic nitrogen as components of
    // their own: a feed's is carried through.
    if (!f.contents) {
      for (std::size_t at = 0; at < w.influent.size(); at += 93)
        w.influent[at + VELDA_SR_SNDON - 1] = 1.5, w.influent[at + VELDA_SR_XNDON - 1] = 2.5;
    }
  }
}

// Water and phosphorus; COD, nitrogen and the untransformed components but for the own
// model. A collector with the tank's process terms (`terms`) gives COD and nitrogen theirs.
std::vector<Check> checks_of(int32_t code, const Cycles* terms = nullptr) {
  std::vector<Check> checks = {{conservation::water()}, {conservation::phosphorus()}};
  if (code == 1701) return checks;
  Term oxygen{}, gas{};
  if (terms) {
    const Cycles c = *terms;
    oxygen = [c](const EngineCase& w) {
      return transferred(w, c) - kNitrogenGasCOD * nitrogen_gas(w, c);
    };
    gas = [c](const EngineCase& w) { return nitrogen_gas(w, c); };
  }
  checks.push_back({conservation::cod(), oxygen});
  checks.push_back({conservation::nitrogen(), gas});
  // What no process of these tanks makes or takes: the inert soluble COD, and ASM1's
  // inorganic solids.
  checks.push_back({conservation::element(VELDA_SR_SOL_INERT_COD)});
  if (code == 1702) checks.push_back({conservation::element(VELDA_SR_NON_VOL_S)});
  return checks;
}

// Each cell its own contents (cell k of `cells` from state 3 on, `stride` values each,
// 0: the sequencing tank's, whose layers on ASM3 carry more than a cyclic tank's cells), no oxygen or nitrate (`aerated`: 1 g/m3 of oxygen and 6 of
// nitrate), the solids what the model reads, no metal salts (they would bind phosphate).
void initial_cells(std::vector<double>& Y, int32_t code, int cells, int stride = 0,
                   bool aerated = false) {
  const sbr::Model& m = *sbr::model_of(code);
  if (stride == 0) stride = m.stride;
  for (int k = 1; k <= cells; ++k) {
    double* c = Y.data() + 2 + stride * (k - 1);
    for (int j = 1; j <= m.components; ++j) c[j - 1] = (10.0 + j) * (1.0 + 0.3 * k);
    c[m.oxygen - 1] = aerated ? 1.0 : 0.0;
    c[m.nitrate - 1] = aerated ? 6.0 : 0.0;
    if (code == 1701) c[9] = 3000.0;                      // suspended solids
    if (code == 1702) c[2] = 800.0, c[12] = 300.0;        // X_I, X_II
    if (asm2_family(code)) c[7] = 800.0, c[14] = 3000.0;  // X_I, X_TSS
    if (asm2_family(code)) c[15] = c[16] = 0.0;           // X_MeOH, X_MeP
    if (code == 1720) c[7] = 800.0, c[12] = 3000.0;       // X_I, X_SS
  }
}

// What a tank holds, cell by cell: the wetted cells at its volume and each one's record.
std::vector<Held> held_in(const EngineCase& w, const Cycles& c,
                          const std::function<void(int cell, double* record)>& record) {
  std::vector<Held> held;
  for (auto [cell, volume] : c.wetCells(w, w.states[0])) {
    Held h{volume, std::vector<double>(93, 0.0)};
    record(cell, h.record.data());
    held.push_back(std::move(h));
  }
  return held;
}

// Three layers of 333 m3 over two 6 h cycles: idle 0.5, two fills of 1 h, react 1.5,
// settle 1, decant 0.5 at 300 m3/h, waste 0.5 at 20 m3/h from the bottom layer beside a
// decant of 100 m3/h. The kinetics run in every phase but idle (growth mode 2). Aerated:
// the second fill at a KLa of 4, the react phase at 6 (controller 1, a fixed KLa).
Works sequencing_tank(int32_t code, bool aerated = false) {
  const sbr::Model& m = *sbr::model_of(code);
  const int n = 3;
  std::vector<double> P = {n,    100.0, 1000.0, 300.0, 2.0,   1.0,
                           10.0, 6.0,   0.0004, 0.003, 0.002, 3000.0};
  std::vector<double> K = kinetics_of(code);
  P.insert(P.end(), K.begin(), K.end());
  std::vector<double> U(sbr::kOperationLength, 0.0);
  const double phases[7] = {0.5, 1.0, 1.0, 1.5, 1.0, 0.5, 0.5};
  for (int k = 0; k < 7; ++k) U[sbr::kIdle - 1 + k] = phases[k];
  U[sbr::kDecantFlow1 - 1] = 300.0, U[sbr::kDecantFlow2 - 1] = 100.0,
                        U[sbr::kWasteFlow2 - 1] = 20.0;
  U[sbr::kWasteLayer - 1] = n;
  U[sbr::kSaturationDO - 1] = -1.0;
  if (aerated)
    U[sbr::kAerobicKLa - 1] = 4.0, U[sbr::kDOControl - 1] = 1.0, U[sbr::kControlValues - 1] = 6.0;
  std::vector<double> Y(static_cast<std::size_t>(sbr::state_length(m, n)), 0.0);
  Y[0] = 700.0, Y[1] = 15.0;
  initial_cells(Y, code, n, 0, aerated);
  Works works;
  EngineCase& w = works.w;
  w.add_streams(4);
  w.add_feed(kFeed, 1, 105.0, 105.0);
  works.cycles.unit = w.add_unit(code, {kFeed}, {kDecant, kWaste, kBypass}, P, U, Y,
                                 std::vector<double>(sbr::kOutputLength, 0.0));
  works.cycles.collectorStart = add_outlet_collector(w, {kDecant, kWaste, kBypass}, aerated);
  w.default_order();
  accurate(w, 1e-10);
  batch_feed(w, code, w.parameters.data() + sbr::kKinetic - 1);
  works.boundary = {{kFeed}, {kDecant, kWaste, kBypass}};
  works.interval = 6.0;
  works.cycles.count = 2;
  works.cycles.hours = 6.0;
  works.cycles.wetCells = [](const EngineCase& w, double V) {
    const double* P1 = w.parameters.data();
    const int n = static_cast<int>(P1[sbr::kLayers - 1]);
    const sbr::Layers layers(n, V, P1[sbr::kMaxVolume - 1]);
    std::vector<std::pair<int, double>> cells;
    for (int k = layers.top; k <= n; ++k) cells.push_back({k, layers.volume(k)});
    return cells;
  };
  works.cycles.contents = [code, c = works.cycles](const EngineCase& w) {
    return held_in(w, c, [&](int k, double* record) {
      const sbr::Model& m = *sbr::model_of(code);
      batch_outlet_values(code, w.states.data() + 2 + m.stride * (k - 1), record,
                          w.parameters.data(), kBv, kBb, m.carried > 0);
    });
  };
  works.checks = checks_of(code, aerated ? &works.cycles : nullptr);
  return works;
}

// A cyclic tank of two mixed and two layered stages of three layers (fractions 0.1,
// 0.15, 0.35, 0.4), 1000 m3, over two 4 h cycles: inflow 0 to 0.4 h at 150 m3/h with an
// anoxic and an aerobic fill, settle from 2 h, decant 3 to 3.1 h at 100 m3/h, waste 3.1
// to 3.15 h at 100 m3/h from stage 4; internal recycles of 50 and 20 m3/h. Aerated: every
// stage at a KLa of 4 in the aerobic fill and of 6 (controller 1, a fixed KLa) until the
// settle.
Works cyclic_tank(int32_t code, bool aerated = false) {
  const int32_t kin = sbr_code(code);
  const cass::Model& m = *cass::model_of(code);
  const int N = 4, M = 2, V = 3;
  std::vector<double> P = {N,   M,    V,   100.0,  1000.0, 500.0, 0.0,   2.0,
                           0.5, 10.0, 6.0, 0.0004, 0.003,  0.002, 3000.0};
  std::vector<double> K = kinetics_of(kin);
  P.insert(P.end(), K.begin(), K.end());
  for (double f : {0.1, 0.15, 0.35, 0.4}) P.push_back(f);
  std::vector<double> U(static_cast<std::size_t>(cass::operation_length(N)), 0.0);
  const auto u = [&](int k) -> double& { return U[static_cast<std::size_t>(k - 1)]; };
  u(cass::kCycleTime) = 4.0, u(cass::kInflowStop) = 0.4, u(cass::kAnoxicStop) = 0.2;
  u(cass::kAerobicStart) = 0.2, u(cass::kAerobicStop) = 0.4, u(cass::kSettleStart) = 2.0,
  u(9) = 3.0;
  u(cass::kDecantStart) = 3.0, u(cass::kDecantStop) = 3.1, u(cass::kWasteStart) = 3.1,
  u(cass::kWasteStop) = 3.15;
  u(cass::kWasteStage) = N, u(cass::kDecantFlow) = 100.0, u(cass::kWasteFlow) = 100.0,
  u(cass::kSaturationDO) = -1.0;
  u(cass::internal_flow(N)) = 50.0, u(cass::decant_flow_recycle(N)) = 20.0;
  for (int k = 1; aerated && k <= N; ++k) {
    u(cass::stage_slot(N, 0, k)) = 1.0;  // the fixed KLa: min(K, KLAMAX)
    u(cass::stage_slot(N, 1, k)) = u(cass::stage_slot(N, 3, k)) = 6.0;
    u(cass::stage_slot(N, 8, k)) = 4.0;  // the aerobic fill's
  }
  std::vector<double> Y(static_cast<std::size_t>(cass::state_length(m, N, M, V)), 0.0);
  Y[0] = 900.0, Y[1] = 15.0;
  initial_cells(Y, kin, static_cast<int>(cass::cell_count(N, M, V)), m.stride, aerated);
  Works works;
  EngineCase& w = works.w;
  w.add_streams(4);
  w.add_feed(kFeed, 1, 150.0, 150.0);
  works.cycles.unit =
      w.add_unit(code, {kFeed}, {kDecant, kWaste, kBypass}, P, U, Y,
                 std::vector<double>(static_cast<std::size_t>(cass::output_length(N)), 0.0));
  works.cycles.collectorStart = add_outlet_collector(w, {kDecant, kWaste, kBypass}, aerated);
  w.default_order();
  accurate(w, 1e-10);
  batch_feed(w, kin, w.parameters.data() + cass::kKinetic - 1);
  works.boundary = {{kFeed}, {kDecant, kWaste, kBypass}};
  works.interval = 4.0;
  works.cycles.count = 2;
  works.cycles.hours = 4.0;
  works.cycles.wetCells = [code](const EngineCase& w, double Vol) {
    const double* P1 = w.parameters.data();
    const cass::Shape shape(P1);
    const double* fv = P1 + cass::fraction_slot(*cass::model_of(code)) - 1;
    const cass::Layers layers(shape.V, Vol, P1[cass::kMaxVolume - 1]);
    std::vector<std::pair<int, double>> cells;
    const auto add = [&](double volume, int64_t cell) {
      cells.push_back({static_cast<int>(cell), volume});
    };
    for (int k = 1; k <= shape.N; ++k) {
      if (k <= shape.M) {
        add(fv[k - 1] * Vol, cass::cell(shape.M, shape.V, k));
        continue;
      }
      add(fv[k - 1] * layers.Vu, cass::cell(shape.M, shape.V, k, layers.U));
      for (int L = layers.U + 1; L <= shape.V; ++L)
        add(fv[k - 1] * layers.Vl, cass::cell(shape.M, shape.V, k, L));
    }
    return cells;
  };
  works.cycles.contents = [code, c = works.cycles](const EngineCase& w) {
    const cass::Model& m = *cass::model_of(code);
    return held_in(w, c, [&](int cell, double* record) {
      batch_outlet_values(m.batchCode, w.states.data() + 2 + (cell - 1) * m.stride, record,
                          w.parameters.data() + cass::kBatchParameterShift, kBv, kBb,
                          m.carried > 0);
    });
  };
  works.checks = checks_of(kin, aerated ? &works.cycles : nullptr);
  return works;
}

// An intermittent-decant tank of two stages, the first mixed, the second in two layers,
// over two of its four 6 h cycles a day: fills of 1 and 2 h, a 3 h settle that decants in
// its last hour over the lowering weir, waste in the first half hour, and a draw-off of
// 5 m3/h from the bottom layer of stage 2. Aerated: the first fill anoxic, the second at a
// KLa of 4 (controller 1, a fixed KLa).
Works decant_tank(int32_t code, bool aerated = false) {
  const int32_t kin = sbr_code(code);
  idea_test::IdeaUnit u(code, 2, 1, 2);
  std::vector<double> K = kinetics_of(kin);
  std::copy(K.begin(), K.end(), u.P.begin() + 22);
  initial_cells(u.Y, kin, u.blocks(), u.stride, aerated);
  u.P[4] = 2, u.P[5] = 2, u.U[5] = 5.0;
  // No air in any phase; aerated, none in the first fill.
  for (int f = 1; f <= 8; ++f)
    for (int k = 0; k < 7; ++k)
      for (int i = 0; i < u.NZ; ++i)
        if (!aerated || f == 1) u.aeration(f, k, i) = 0.0;
  Works works;
  EngineCase& w = works.w;
  w.add_streams(4);
  w.add_feed(kFeed, 1, 100.0, 100.0);
  works.cycles.unit = w.add_unit(code, {kFeed}, {kDecant, kWaste, kBypass}, u.P, u.U, u.Y, u.X);
  works.cycles.collectorStart = add_outlet_collector(w, {kDecant, kWaste, kBypass}, aerated);
  w.default_order();
  accurate(w, 1e-10);
  batch_feed(w, kin, w.parameters.data() + 22);
  works.boundary = {{kFeed}, {kDecant, kWaste, kBypass}};
  works.interval = 6.0;
  works.cycles.count = 2;
  works.cycles.hours = 6.0;
  works.cycles.wetCells = [u](const EngineCase&, double V) { return idea_test::wet_blocks(u, V); };
  works.cycles.contents = [u, kin, c = works.cycles](const EngineCase& w) {
    return held_in(w, c, [&](int b, double* record) {
      // The tank's maps are the sequencing tank's, its kinetic block ten places later.
      batch_outlet_values(kin, w.states.data() + 2 + u.stride * (b - 1), record,
                          w.parameters.data() + 10, kBv, kBb, idea::model_of(u.code)->carried > 0);
    });
  };
  works.checks = checks_of(kin, aerated ? &works.cycles : nullptr);
  return works;
}

// The cycling sand filter over two 3 h cycles, each backwashing in its last half hour at
// 40 m3/h of clean water, its bed fouling from retaining 0.9 of the particulate matter
// down to 0.3 at 0.2 per hour. The bed holds what it retains (g of elements 4 to 47).
Works sand_filter() {
  Works works;
  EngineCase& w = works.w;
  w.add_streams(4);
  rich_feed(w, kFeed, 50.0);
  std::vector<double> U = {0.9, 0.3, 0.2, 3.0, 40.0, 0.5, 0.0};
  // A bed that holds 500 g of each at the start: the first backwash takes it too.
  w.add_unit(4302, {kFeed}, {kDecant, kWaste, kBypass}, {}, U, std::vector<double>(44, 500.0),
             {0.0});
  works.cycles.collectorStart = add_outlet_collector(w, {kDecant, kWaste, kBypass});
  w.default_order();
  accurate(w, 1e-10);
  works.boundary = {{kFeed}, {kDecant, kWaste, kBypass}};
  works.interval = 3.0;
  works.cycles.count = 2;
  works.cycles.hours = 3.0;
  works.cycles.contents = [](const EngineCase& w) {
    Held bed{1.0, std::vector<double>(93, 0.0)};  // g, as if in one m3
    for (int e = 4; e <= 47; ++e) bed.record[e - 1] = w.states[e - 4];
    return std::vector<Held>{bed};
  };
  works.checks = every_component();
  works.checks[0].taken = [](const EngineCase&) { return -2 * 40.0 * 0.5; };  // the backwash water
  return works;
}

// A tank of the ASM2 family that binds its own 2 g of hydroxide into 3 g of metal
// phosphate per g of phosphate (not the stream's 3.45 into 4.87), its liquid holding 40 g
// of hydroxide and 30 of metal phosphate per m3 in that measure and its feed 20 and 15 in
// the stream's: the precipitation and redissolution run in every cell. The tank reads
// its feed and writes its outlets (and what it holds is counted) in the stream's measure,
// so that the phosphorus and the metal balance by the stream's 4.87 and 3.45. `alone`:
// its liquid and its feed without organic matter or biomass (its liquid 40 g of other
// solids per m3), so that its kinetics only precipitate and redissolve: its solids,
// re-weighed with its precipitates, gain what these gain.
Works precipitating(Works works, int32_t code, int kineticStart, int cells, int stride,
                    bool alone = false) {
  EngineCase& w = works.w;
  const int shift = code == 1707 ? 2 : 0;
  double* K = w.parameters.data() + kineticStart - 1;
  K[77 + shift - 1] = 2.0, K[78 + shift - 1] = 3.0;  // f_MeOH, f_MeP
  for (int k = 1; k <= cells; ++k) {
    double* c = w.states.data() + 2 + stride * (k - 1);
    c[16 - 1] = 40.0, c[17 - 1] = 30.0;  // X_MeOH, X_MeP
    if (alone) {
      for (int j : {2, 3, 7, 8, 9, 10, 11, 12, 13, 14}) c[j - 1] = 0.0;  // organic matter, biomass
      c[15 - 1] = 40.0 + 40.0 + 30.0;                                    // X_TSS
    }
  }
  if (alone) precipitates_only_feeds(w, 20.0, 15.0);
  for (std::size_t at = 0; at < w.influent.size(); at += 93)
    w.influent[at + VELDA_SR_MEOH - 1] = 20.0, w.influent[at + VELDA_SR_MEP - 1] = 15.0;
  works.checks = {{conservation::water()}, {conservation::phosphorus()}, {conservation::metal()}};
  if (alone)
    for (Check& c : solids_beside_precipitates()) works.checks.push_back(std::move(c));
  return works;
}

Works precipitating_sequencing_tank(int32_t code, bool alone = false) {
  const sbr::Model& m = *sbr::model_of(code);
  return precipitating(sequencing_tank(code), code, sbr::kKinetic, 3, m.stride, alone);
}
Works precipitating_cyclic_tank(int32_t code, bool alone = false) {
  const cass::Model& m = *cass::model_of(code);
  return precipitating(cyclic_tank(code), sbr_code(code), cass::kKinetic,
                       static_cast<int>(cass::cell_count(4, 2, 3)), m.stride, alone);
}
Works precipitating_decant_tank(int32_t code, bool alone = false) {
  const idea_test::IdeaUnit u(code, 2, 1, 2);
  return precipitating(decant_tank(code), sbr_code(code), 23, u.blocks(), u.stride, alone);
}

}  // namespace

std::vector<Row> batch_rows() {
  std::vector<Row> rows;
  const char* tank =
      "feed, the sequencing tank in three layers over two cycles, a collector on its decant, waste "
      "and bypass";
  const char* terms =
      "none in its unaerated cycles: no oxygen or nitrate reaches the tank, so its kinetics "
      "only convert; in its aerated cycles the oxygen transferred and the nitrogen gas given off; "
      "it writes 0 for what its model does not carry";
  for (int32_t code : {1702, 1703, 1704, 1705, 1706, 1707, 1720})
    rows.push_back({code, tank, terms, [code] { return sequencing_tank(code); }, {}, {}, {[code] {
                      return sequencing_tank(code, true);
                    }}});
  for (Row& r : rows)
    if (asm2_family(r.code)) {
      r.also.push_back([c = r.code] { return precipitating_sequencing_tank(c); });
      r.also.push_back([c = r.code] { return precipitating_sequencing_tank(c, true); });
    }
  const char* cyclic =
      "feed, the cyclic tank of two mixed and two layered stages over two cycles, a collector on "
      "its decant, waste and bypass";
  for (int32_t code : {2002, 2003, 2004, 2005, 2006, 2007, 2020}) {
    rows.push_back({code, cyclic, terms, [code] { return cyclic_tank(code); }, {}, {}, {[code] {
                      return cyclic_tank(code, true);
                    }}});
    if (asm2_family(sbr_code(code))) {
      rows.back().also.push_back([code] { return precipitating_cyclic_tank(code); });
      rows.back().also.push_back([code] { return precipitating_cyclic_tank(code, true); });
    }
  }
  const char* decant =
      "feed, the intermittent-decant tank of a mixed and a layered stage over two cycles, a "
      "collector on its decant, waste and draw-off";
  for (int32_t code : {2052, 2053, 2054, 2055, 2056, 2057, 2070}) {
    rows.push_back({code, decant, terms, [code] { return decant_tank(code); }, {}, {}, {[code] {
                      return decant_tank(code, true);
                    }}});
    if (asm2_family(sbr_code(code))) {
      rows.back().also.push_back([code] { return precipitating_decant_tank(code); });
      rows.back().also.push_back([code] { return precipitating_decant_tank(code, true); });
    }
  }
  rows.push_back(
      {1701, tank,
       "the own kinetics grow biomass on BOD (their COD is in BOD units, spent without an oxygen "
       "account) and write organic nitrogen as a share of the volatile solids: water and "
       "phosphorus balanced, COD and nitrogen not",
       [] { return sequencing_tank(1701); }});
  rows.push_back({2001, cyclic, rows.back().terms, [] { return cyclic_tank(2001); }});
  rows.push_back({2051, decant, rows.back().terms, [] { return decant_tank(2051); }});
  rows.push_back({4302,
                  "feed, the cycling sand filter over two cycles, a collector on its filtrate, "
                  "backwash and bypass",
                  "the backwash brings its own water; the bed holds what it retains until the "
                  "backwash takes it",
                  sand_filter});
  return rows;
}

}  // namespace conservation_table
