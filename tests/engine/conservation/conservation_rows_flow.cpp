// Rows of the units that move water and transform nothing: splitters, mixers,
// balancing tanks, pipelines, and the sludge and chemical units whose only process is
// a split or a dose.

#include <algorithm>

#include "conservation_table.h"

namespace conservation_table {
namespace {

struct Unit {
  int32_t code;
  std::vector<int32_t> inlets, outlets;
  std::vector<double> p{}, u{}, y{}, o{};
};

// The unit fed at each of its inlets (the first 100 m3/h, any further one 40 m3/h) of
// the rich feed, its outlets leaving the works; `streams` at least its highest.
Works unit_alone(const Unit& unit, std::vector<Check> checks, int streams = 0) {
  Works works;
  int highest = streams;
  for (int32_t s : unit.inlets) highest = std::max(highest, s);
  for (int32_t s : unit.outlets) highest = std::max(highest, s);
  works.w.add_streams(highest);
  double Q = 100.0;
  for (int32_t s : unit.inlets) {
    rich_feed(works.w, s, Q);
    works.boundary.in.push_back(s);
    Q = 40.0;
  }
  works.boundary.out = unit.outlets;
  works.w.add_unit(unit.code, unit.inlets, unit.outlets, unit.p, unit.u, unit.y, unit.o);
  works.w.default_order();
  accurate(works.w);
  works.checks = std::move(checks);
  return works;
}

Row row(int32_t code, std::string works, std::string terms, std::function<Works()> build) {
  return {code, std::move(works), std::move(terms), std::move(build)};
}

// The standard determinands alone (the tanks of model 2 and 3 carry 44).
std::vector<Check> components(int first, int last) {
  std::vector<Check> checks = {{conservation::water()}};
  for (int e = first; e <= last; ++e) checks.push_back({conservation::element(e)});
  return checks;
}

// Every component, and the pH that the feed brings leaving with its water.
std::vector<Check> passing_every_component() {
  std::vector<Check> checks = {{conservation::water()}};
  for (int e = 4; e < 68; ++e) checks.push_back({conservation::element(e)});
  for (int e = 68; e <= 93; ++e) checks.push_back(dropped_digestion_component(e, 1));
  checks.push_back(passed_ph());
  return checks;
}

// A balancing tank between 10 and 50 m3 fed 100 m3/h: with an overflow its pump draws
// 95 and it fills to its top and spills the rest; without one its pump draws 105 and it
// empties to its bottom and passes the inflow. Either way it settles.
Works balancing_tank(int32_t code, int carried, bool overflow) {
  std::vector<double> y(3 + carried, 0.0);
  y[0] = 30.0;
  y[1] = 15.0;
  Unit u{code,
         {1},
         overflow ? std::vector<int32_t>{2, 3} : std::vector<int32_t>{2},
         {overflow ? 2.0 : 1.0, 50.0, 10.0},
         {overflow ? 95.0 : 105.0},
         y,
         {0.0}};
  // What the tank carries no state for (the pH, the components beyond its own) passes
  // straight through with the water: every component balances, and the feed's pH leaves.
  Works w = unit_alone(u, passing_every_component());
  w.interval = 20.0;
  w.tMax = 4000.0;
  return w;
}

// A wet well of 60 m3 fed 100 m3/h whose first pump draws 100 m3/h from above 50 m3
// down to 20: it runs from the start and holds the well where it is.
Works wet_well(int32_t code, int carried) {
  std::vector<double> y(carried + 2, 0.0);
  y[static_cast<std::size_t>(carried)] = 60.0;
  y[static_cast<std::size_t>(carried) + 1] = 15.0;
  Works w = unit_alone(
      {code, {1}, {2}, {}, {50.0, 100.0, 20.0, 1e9, 0.0, 1e9}, y, {-1.5, -1.0, -1.5, -1.0}},
      passing_every_component());
  w.interval = 5.0;
  return w;
}

// A contact tank of two stages fed 90 m3/h and dosed 10 m3/h of water without
// disinfectant: nothing reacts, the dose water dilutes.
Works contact_tank(int32_t code, int carried, bool age) {
  const int stride = carried + (age ? 4 : 3);
  std::vector<double> y(static_cast<std::size_t>(2 * stride), 0.0);
  for (int j = 0; j < 2; ++j) {
    y[static_cast<std::size_t>(j * stride + carried + 1)] = 15.0;
    y[static_cast<std::size_t>(j * stride + carried + 2)] = 100.0;
  }
  Works w = unit_alone({code,
                        {1},
                        {2},
                        {2.0, 20.0, 5e3, 1000.0, 0.5, 0.01, 1.0, 1.0, 100.0, 1000.0},
                        {10.0, 0.0},
                        y},
                       components(4, 3 + carried));
  w.checks[0].taken = [](const EngineCase&) { return -10.0; };
  // What its model does not carry passes on with the water, diluted by the dose: every
  // component beyond its own, the nitrogen and phosphorus with them; the digestion
  // components it writes as 0, as every tank that holds its contents does.
  for (int e = 4 + carried; e < 68; ++e) w.checks.push_back({conservation::element(e)});
  for (int e = 68; e <= 93; ++e) w.checks.push_back(dropped_digestion_component(e, 1));
  w.checks.push_back({conservation::nitrogen()});
  w.checks.push_back({conservation::phosphorus()});
  w.interval = 5.0;
  return w;
}

}  // namespace

std::vector<Row> flow_through_rows() {
  const char* split = "feed, unit, its outlets";
  std::vector<double> separation{0.4};
  for (int k = 1; k <= 44; ++k) separation.push_back(0.05 + 0.9 * (k - 1) / 43.0);
  std::vector<Row> rows = {
      row(10001, split, "none",
          [] {
            return unit_alone({10001, {1}, {2, 3}, {}, {0.3, 0.7}}, every_component());
          }),
      row(10101, split, "none",
          [] {
            return unit_alone({10101, {1}, {2, 3, 4}, {}, {0.1, 0.2, 0.7}}, every_component());
          }),
      row(10201, split, "none",
          [] {
            return unit_alone({10201, {1}, {2, 3}, {}, {2, 6, 0.7, 0.3, 0, 0.2, 0.8, 0, 0}},
                              every_component());
          }),
      row(10301, split, "none",
          [] {
            return unit_alone({10301, {1}, {2, 3}, {}, {0.5}}, every_component());
          }),
      row(10601, split, "none",
          [] {
            return unit_alone({10601, {1}, {2, 3}, {}, {30.0}}, every_component());
          }),
      row(10701, split, "none",
          [separation] {
            return unit_alone({10701, {1}, {2, 3}, separation, {}}, every_component());
          }),
      row(10801, split, "none",
          [] {
            return unit_alone({10801, {1}, {2, 3}, {}, {2, 0, 1, 0, 0, 0.5, 0, 1, 0}},
                              every_component());
          }),
      row(10901, "feed, unit, its outlets; its reference stream idle", "none",
          [] {
            return unit_alone({10901, {1}, {2, 3}, {4.0}, {50.0}}, every_component(), 4);
          }),
      row(10401, "two feeds, the mixer, its outlet", "none",
          [] {
            return unit_alone({10401, {1, 2}, {3}, {}, {}}, every_component());
          }),
      row(10501, "three feeds, the mixer, its outlet", "none",
          [] {
            return unit_alone({10501, {1, 2, 3}, {4}, {}, {}}, every_component());
          }),
      row(21, "feed, the tank, its outlet", "none", [] { return balancing_tank(21, 23, false); }),
      row(1101, "feed, the tank, its outlet and overflow", "none",
          [] { return balancing_tank(1101, 23, true); }),
      row(22, "feed, the tank, its outlet", "none", [] { return balancing_tank(22, 44, false); }),
      row(1102, "feed, the tank, its outlet and overflow", "none",
          [] { return balancing_tank(1102, 44, true); }),
      row(1103, "feed, the tank, its outlet", "none",
          [] { return balancing_tank(1103, 64, false); }),
      row(1801, "feed, a pipeline of three sections, its outlet", "none",
          [] {
            std::vector<double> y(3 * 24, 0.0);
            Works w = unit_alone({1801, {1}, {2}, {3.0, 30.0}, {}, y}, every_component());
            w.interval = 5.0;
            return w;
          }),
      row(4801, "feed, the degritter, its outlet",
          "the grit it takes out of the non-volatile solids",
          [] {
            Works w = unit_alone({4801, {1}, {2}, {}, {10.0}, {}, {0.0}}, every_component());
            // outputs[0] reports the grit (kg/h) that leaves as non-volatile solids
            const Term grit = [](const EngineCase& c) { return 1000.0 * c.outputs[0]; };
            for (Check& c : w.checks)
              if (c.quantity.name == "element 10") c.taken = grit;
            w.checks.push_back({conservation::solids(), grit});
            return w;
          }),
      row(4701, "feed, the ultraviolet unit, its outlet", "none: it reports a kill",
          [] {
            return unit_alone(
                {4701, {1}, {2}, {50.0}, {-1.5, 0.5, -1.2, -0.8, 3.0, 70.0, 1.5}, {}, {-9.0, -9.0}},
                every_component());
          }),
      row(4201, "feed, the chlorine contact, its outlet", "none: it reports a kill",
          [] {
            return unit_alone({4201, {1}, {2}, {50.0}, {2.0, 0.05}, {}, {-9.0, -9.0}},
                              every_component());
          }),
      row(1505, "feed, the contact tank, its outlet", "none: it reports a kill",
          [] {
            return unit_alone({1505,
                               {1},
                               {2},
                               {1.0, 50.0, 2e4, 2500.0, 0.8, 0.02, 1.2, 0, 0, 0},
                               {1.5, 0.0},
                               {},
                               {0.0, 0.0}},
                              every_component());
          }),
      row(1506, "feed, the contact tank, its outlet", "none: it reports a kill",
          [] {
            return unit_alone({1506,
                               {1},
                               {2},
                               {1.0, 50.0, 2e4, 2500.0, 0.8, 0.02, 1.2, 0, 0, 0},
                               {1.5, 0.0},
                               {},
                               {0.0, 0.0}},
                              every_component());
          }),
      row(4301, "feed, the sand filter, its filtrate and backwash", "none",
          [] {
            return unit_alone(
                {4301, {1}, {2, 3}, {1.0, 1.0, 1.0}, {0.2, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                every_component());
          }),
      row(1601, "feed, the dewatering unit, its cake and filtrate",
          "the chemicals dosed join the cake's non-volatile solids",
          [] {
            Works w = unit_alone({1601,
                                  {1},
                                  {2, 3},
                                  {},
                                  {22.0, 95.0, 5.0, 10.0, 20.0, 3.0, 4.0},
                                  {},
                                  std::vector<double>(5, 0.0)},
                                 every_component());
            const Term dosed = [](const EngineCase& c) {
              double kg = 0.0;
              for (int k = 0; k < 5; ++k) kg += c.outputs[k];
              return -1000.0 * kg;
            };
            for (Check& c : w.checks)
              if (c.quantity.name == "element 10") c.taken = dosed;
            w.checks.push_back({conservation::solids(), dosed});
            return w;
          }),
      row(261, "feed, the flotation tank, its effluent and float", "none",
          [] {
            std::vector<double> y(1 + 44 * 3, 0.0);
            y[0] = 15.0;
            Works w = unit_alone(
                {261, {1}, {2, 3}, {3.0, 3.0, 30.0}, {5.0, 80.0, 60.0, 50.0, 30.0, 6.0, 25.0}, y},
                every_component());
            w.interval = 20.0;
            return w;
          }),
      row(401, "feed, the humus tank, its effluent and sludge", "none",
          [] {
            return unit_alone({401, {1}, {2, 3}, {5.0, 100.0, 1.0}, {}}, every_component());
          }),
      row(1301, "feed, the wet well, its pumped outlet", "none", [] { return wet_well(1301, 23); }),
      row(1302, "feed, the wet well, its pumped outlet", "none", [] { return wet_well(1302, 44); }),
      row(1501, "feed, the contact tank with its dose water, its outlet", "the dose brings water",
          [] { return contact_tank(1501, 23, false); }),
      row(1502, "feed, the contact tank with its dose water, its outlet", "the dose brings water",
          [] { return contact_tank(1502, 23, true); }),
      row(1503, "feed, the contact tank with its dose water, its outlet", "the dose brings water",
          [] { return contact_tank(1503, 44, false); }),
      row(1504, "feed, the contact tank with its dose water, its outlet", "the dose brings water",
          [] { return contact_tank(1504, 44, true); }),
      row(4901, "feed, the screen, its outlet", "none: it reports the screenings",
          [] {
            return unit_alone({4901, {1}, {2}, {0.006, 0, 0, 0}, {}, {}, {0.0}}, every_component());
          }),
      row(5601, "feed, the stream monitor, its outlet", "none: it averages what passes",
          [] {
            Works w = unit_alone({5601, {1}, {2}, {1.0}, {}, std::vector<double>(129, 0.0)},
                                 every_component());
            w.steady = false;  // its averages restart every period; the stream passes at once
            w.tMax = 10.0;
            w.interval = 5.0;
            return w;
          }),
      row(10402, "two gas feeds, the gas mixer, its outlet", "none",
          [] {
            return unit_alone({10402, {1, 2}, {3}, {}, {}}, every_component());
          }),
      row(10502, "three gas feeds, the gas mixer, its outlet", "none",
          [] {
            return unit_alone({10502, {1, 2, 3}, {4}, {}, {}}, every_component());
          }),
      row(1802, "feed, a pipeline of three sections, its outlet", "none",
          [] {
            std::vector<double> y(3 * 45, 0.0);
            Works w = unit_alone({1802, {1}, {2}, {3.0, 30.0}, {}, y}, every_component());
            w.interval = 5.0;
            return w;
          }),
  };
  return rows;
}

}  // namespace conservation_table
