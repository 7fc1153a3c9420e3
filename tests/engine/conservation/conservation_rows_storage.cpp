// Rows of the storage units: the storm tanks and blind storm tanks of the three models,
// the storm tank with the industrial compounds, and the in-line and off-line tanks.
// Each is held half full while its pump returns exactly its inflow: a mixed tank that
// fills and so settles part of each particulate into its sludge at its filling rate.
// What settles is what the tank holds beyond its steady state; everything it carries
// else leaves with the return.

#include "conservation_table.h"

namespace conservation_table {
namespace {

constexpr double kInflow = 100.0, kVolume = 500.0, kSettlingRate = 0.01;  // m3/h, m3, 1/h

struct Tank {
  int states, parameters, volume, temperature;
  std::vector<int> solubles;                 // elements carried as one concentration
  std::vector<std::pair<int, int>> settled;  // element, its settleable state
};

Tank tank_of(int model) {
  if (model == 1) return {17, 15, 12, 16, {5, 11, 12, 15, 16}, {{7, 2}, {10, 7}, {9, 9}}};
  if (model == 2)
    return {26,
            18,
            19,
            25,
            {4, 5, 6, 11, 12, 13, 15, 16},
            {{7, 3}, {8, 5}, {10, 10}, {9, 12}, {14, 17}}};
  // Models 3 and 4: states 4 to 47 follow the elements; model 4 adds the industrial
  // compounds, stored mixed.
  Tank t{model == 3 ? 103 : 123, model == 3 ? 18 : 17, 1, 3, {}, {}};
  const std::vector<int> particulates = {7,  8,  9,  10, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                         26, 27, 28, 33, 34, 35, 36, 37, 38, 39, 40, 43, 44, 45};
  for (int e = 4; e <= 47; ++e) {
    bool particulate = false;
    for (int p : particulates) particulate = particulate || p == e;
    if (particulate) t.settled.push_back({e, e});
    else t.solubles.push_back(e);
  }
  if (model == 4)
    for (int e = 48; e <= 67; ++e) t.solubles.push_back(e);
  return t;
}

// Control stream the inlet; no scouring; 0.6 of each class settleable, every settling
// velocity and rate 0.01; settling while filling above a fifth of 1000 m3; no draw.
std::vector<double> parameters(int count) {
  std::vector<double> P = {1.0, 0.0, 0.6, 0.6, 0.6};
  P.insert(P.end(), 6, kSettlingRate);
  P.insert(P.end(), {0.2, 0.0, 1000.0, 100.0, 0.6, kSettlingRate, kSettlingRate});
  P.resize(static_cast<std::size_t>(count));
  return P;
}

// The in-line and off-line tanks keep no state for the components beyond their model's
// own: they pass straight through with the water, the pH with them. The biomass of
// elements 21 to 24 their solids classes hold; they write it as 0.
void add_what_passes_through(Works& works, const Tank& t) {
  for (int e = 68; e <= 93; ++e) works.checks.push_back(dropped_digestion_component(e, 1));
  for (int e = 4; e < 68; ++e) {
    bool kept = e >= 21 && e <= 24;
    for (int c : t.solubles) kept = kept || c == e;
    for (const auto& [c, state] : t.settled) kept = kept || c == e;
    if (!kept) works.checks.push_back({conservation::element(e)});
  }
  works.checks.push_back(passed_ph());
}

Works storage(int32_t code, int model, std::vector<double> operations,
              std::vector<double> outputs = {}) {
  const Tank t = tank_of(model);
  Works works;
  works.w.add_streams(3);
  rich_feed(works.w, 1, kInflow);
  std::vector<double> y(static_cast<std::size_t>(t.states), 0.0);
  y[static_cast<std::size_t>(t.volume - 1)] = kVolume;
  y[static_cast<std::size_t>(t.temperature - 1)] = 15.0;
  works.w.add_unit(code, {1}, {2, 3}, parameters(t.parameters), std::move(operations), y,
                   std::move(outputs));
  works.w.default_order();
  accurate(works.w);
  works.boundary = {{1}, {2, 3}};
  works.checks = {{conservation::water()}};
  for (int e : t.solubles) works.checks.push_back({conservation::element(e)});
  // What settles into the sludge: the filling rate on the settleable part in suspension.
  for (const auto& [e, state] : t.settled) {
    const int volume = t.volume;
    const Term settles = [state, volume](const EngineCase& w) {
      return kSettlingRate * w.states[static_cast<std::size_t>(state - 1)] *
             w.states[static_cast<std::size_t>(volume - 1)];
    };
    works.checks.push_back({conservation::element(e), {}, settles});
  }
  if (code == 31 || code == 41) add_what_passes_through(works, t);
  // The sludge grows for ever: a fixed time of 30 exchanges of the tank.
  works.steady = false;
  works.interval = 50.0;
  works.tMax = 150.0;
  return works;
}

// The pump runs while the control flow (the inflow) is below 200 and draws the inflow.
const std::vector<double> kPumped = {200.0, kInflow};

// A catchment of 10 ha in dry weather: 100 m3/h of foul sewage through a store of
// 1000 m3 that releases nothing beyond it, the deposit taking 50 g/h of particulate BOD
// and half as much of each solids class from the sewage. What it deposits is its
// results' own figures (kg/h).
Works catchment(int32_t code) {
  const int carried = code == 51 ? 23 : 44;
  Works works;
  works.w.add_streams(3);
  rich_feed(works.w, 1, kInflow);
  works.w.add_feed(2, 1, 0.0, 0.0);                        // no rain
  const double maxBOD = 1e6, area = 10.0, deposit = 0.05;  // kg/ha, ha, kg/h
  std::vector<double> O = {0.1, 1.0, 5.0, maxBOD, maxBOD * area * 3600.0 / deposit,
                           0.5, 0.5, 0.0, 0.0,    0.0,
                           0.0, 0.5, 1.0, 0.0};
  std::vector<double> y(static_cast<std::size_t>(5 + carried), 0.0);
  y[0] = 1000.0, y[1] = 15.0;
  works.w.add_unit(code, {1, 2}, {3}, {area, 0.0, 0.0}, O, y, std::vector<double>(19, 0.0));
  works.w.default_order();
  accurate(works.w);
  works.boundary = {{1}, {3}};
  works.checks = {{conservation::water()}};
  const auto deposited = [](int slot) {
    return [slot](const EngineCase& w) {
      return 1000.0 * w.outputs[static_cast<std::size_t>(slot - 1)];
    };
  };
  for (int e = 4; e < 4 + carried; ++e) {
    Check c{conservation::element(e)};
    if (e == VELDA_SR_PART_BOD) c.taken = deposited(14);
    if (e == VELDA_SR_VOL_S) c.taken = deposited(15);
    if (e == VELDA_SR_NON_VOL_S) c.taken = deposited(16);
    works.checks.push_back(c);
  }
  // What the store keeps no state for passes on with the sewage, and its pH with it.
  for (int e = 4 + carried; e < 68; ++e) works.checks.push_back({conservation::element(e)});
  for (int e = std::max(68, 4 + carried); e <= 93; ++e)
    works.checks.push_back(dropped_digestion_component(e, 1));
  works.checks.push_back(passed_ph());
  works.interval = 50.0;
  works.tMax = 1000.0;
  works.steady = false;  // the deposit grows
  return works;
}

}  // namespace

std::vector<Row> storage_rows() {
  const char* works = "feed, the tank half full, its return and overflow";
  const char* terms = "the settleable solids that settle into the sludge while it fills";
  std::vector<Row> rows;
  for (int model = 1; model <= 3; ++model) {
    rows.push_back(
        {100 + model, works, terms, [model] { return storage(100 + model, model, kPumped); }});
    rows.push_back(
        {150 + model, works, terms, [model] { return storage(150 + model, model, kPumped); }});
  }
  rows.push_back({104, works, terms + std::string("; the industrial compounds stored mixed"),
                  [] { return storage(104, 4, kPumped); }});
  // The in-line tank passes forward up to 200 m3/h, no emptying flow beyond the inflow.
  rows.push_back({31, works, terms, [] { return storage(31, 1, {0.0, 200.0}, {0.0, 0.0}); }});
  // The off-line tank returns what lifts its control stream (the inflow) to 200.
  rows.push_back({41, works, terms, [] { return storage(41, 1, {2.0 * kInflow, 0.0}); }});
  for (int32_t code : {51, 52})
    rows.push_back({code, "foul sewage and dry weather, the catchment, its sewer outlet",
                    "the deposit on the catchment takes particulate BOD and solids in dry weather",
                    [code] { return catchment(code); }});
  return rows;
}

}  // namespace conservation_table
