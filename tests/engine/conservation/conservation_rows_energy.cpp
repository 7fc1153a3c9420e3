// Rows of the site energy units. They move heat and power, not matter: what they carry
// (the liquid of a heat exchanger, a pump, a heat consumer or a boiler's water circuit,
// the gas of a splitter, a monitor or a holder) leaves as it came, its temperature
// aside. A unit that carries no stream says so.

#include "conservation_table.h"

namespace conservation_table {
namespace {

Works alone(int32_t code, std::vector<int32_t> inlets, std::vector<int32_t> outlets,
            std::vector<double> p, std::vector<double> u, std::vector<double> y,
            std::vector<double> o, int streams,
            const std::vector<std::pair<int32_t, double>>& feeds, Boundary boundary) {
  Works works;
  works.w.add_streams(streams);
  for (const auto& [s, Q] : feeds) rich_feed(works.w, s, Q);
  works.w.add_unit(code, std::move(inlets), std::move(outlets), std::move(p), std::move(u),
                   std::move(y), std::move(o));
  works.w.default_order();
  accurate(works.w);
  works.boundary = std::move(boundary);
  works.checks = every_component();
  works.interval = 10.0;
  works.tMax = 100.0;
  return works;
}

// The feed at stream s warmed to T.
void warm(Works& works, int32_t s, double T) {
  for (std::size_t k = 0; k < works.w.feeds.size(); k += 3)
    if (works.w.feeds[k] == s) {
      const std::size_t at = static_cast<std::size_t>(works.w.feeds[k + 1] - 1);
      works.w.influent[at + 1] = works.w.influent[at + 94] = T;
    }
}

// Two liquid sides, 10 m3/h at 80 °C and 8 m3/h at 15 °C.
Works exchanger(int32_t code) {
  const bool dynamic = code >= 2103;
  std::vector<double> y;
  if (dynamic) {
    y.assign(2 * 90, 0.0);
    for (int j = 0; j < 2; ++j)
      y[static_cast<std::size_t>(90 * j)] = y[static_cast<std::size_t>(90 * j + 45)] = 40.0;
  }
  Works works =
      alone(code, {1, 2}, {3, 4}, dynamic ? std::vector<double>{2.0} : std::vector<double>{},
            dynamic ? std::vector<double>{100.0, 20.0, 5.0, 200.0, 200.0, 0.0, 86400.0}
                    : std::vector<double>{10.0, 200.0, 0.0, 0.0, 86400.0},
            y, {0.0}, 4, {{1, 10.0}, {2, 8.0}}, {{1, 2}, {3, 4}});
  warm(works, 1, 80.0);
  return works;
}

// A pump of a fixed head loss on its curve: 12 m at no flow to 6 m at 200 m3/h.
Works pump() {
  std::vector<double> U(51, 0.0);
  U[0] = 1.0, U[1] = 5.0, U[2] = 3.0;
  const double curve[] = {0.0, 12.0, 0.5, 100.0, 10.0, 0.8, 200.0, 6.0, 0.7};
  for (int k = 0; k < 9; ++k) U[static_cast<std::size_t>(16 + k)] = curve[k];
  Works works =
      alone(6201, {1}, {2}, {}, U, {0.0}, std::vector<double>(7, 0.0), 2, {{1, 100.0}}, {{1}, {2}});
  works.steady = false;  // its one state, the day's mean power, settles over days
  return works;
}

// A consumer of 84 MJ/h on 2 m3/h of water at 70 °C, returning it no colder than 45 °C.
Works heat_demand() {
  Works works =
      alone(6101, {1}, {2}, {}, {0.0, 84000.0, 40.0, 0.0, 0.0, 1000.0, 84000.0, 40.0, 0.0, 0.0}, {},
            {-1.0}, 2, {{1, 2.0}}, {{1}, {2}});
  warm(works, 1, 70.0);
  return works;
}

// A boiler or a combined heat and power unit heating 5 m3/h of water at 40 °C on a
// biogas link that holds plenty: its water circuit is the balance; its fuel and flue
// gas are combustion, which it does not account by mass.
Works burner(int32_t code) {
  Works works;
  works.w.add_streams(4);
  rich_feed(works.w, 1, 5.0);
  warm(works, 1, 40.0);
  works.w.add_feed(2, 2, 0.0, 0.0);
  double* gas = works.w.influent.data() + works.w.influent.size() - 186;
  for (std::size_t half : {std::size_t{0}, std::size_t{93}}) {
    double* g = gas + half;
    const double M = 16.0 * 0.65 + 44.0 * 0.35;
    g[1] = 35.0, g[2] = 1.013, g[5] = 0.35 * 44.0 / M, g[6] = 0.65 * 16.0 / M, g[11] = 1e6;
  }
  if (code == 911)
    works.w.add_unit(911, {1, 2}, {3, 4}, {},
                     {3.0, 0.0, 10.0, 0.0, 1000.0, 0.9, 20.0, 60.0, 10.0, 5.0, 36.0}, {0.0}, {0.0});
  else
    works.w.add_unit(891, {1, 2}, {3, 4}, {},
                     {100.0, 0.0, 36.0, 10.0, 250.0, 35.0, 50.0, 20.0, 0.0, 60.0, 1.0, 100.0, 100.0,
                      100.0, 0.0, 0.0},
                     {0.0}, std::vector<double>(5, 0.0));
  works.w.default_order();
  accurate(works.w);
  works.boundary = {{1}, {3}};
  works.checks = every_component();
  // The purchased gas accumulates for ever: a fixed time.
  works.steady = false;
  works.interval = 10.0;
  works.tMax = 20.0;
  return works;
}

// Gas records: biogas of 65 % methane by mole at 30 °C, with kg/h as its flow.
void biogas_feed(EngineCase& w, int32_t s, double flow, double held) {
  w.add_feed(s, 2, 0.0, 0.0);
  double* g = w.influent.data() + w.influent.size() - 186;
  const double M = 16.0 * 0.65 + 44.0 * 0.35;
  for (std::size_t half : {std::size_t{0}, std::size_t{93}}) {
    double* r = g + half;
    r[0] = flow, r[1] = 30.0, r[2] = 1.013;
    r[5] = 0.35 * 44.0 / M, r[6] = 0.65 * 16.0 / M, r[11] = held;
  }
}

Works gas_unit(int32_t code) {
  Works works;
  EngineCase& w = works.w;
  if (code == 11101) {
    // The splitter passes its branches' draws (10 and 5 kg/h) back onto its inlet.
    w.add_streams(3);
    biogas_feed(w, 1, 0.0, 500.0);
    w.streams[93] = 10.0, w.streams[186] = 5.0;
    w.add_unit(11101, {1}, {2, 3}, {}, {}, {}, {});
    works.boundary = {{1}, {2, 3}};
  } else if (code == 5801) {
    w.add_streams(2);
    biogas_feed(w, 1, 100.0, 0.0);
    w.add_unit(5801, {1}, {2}, {}, {0.1}, {0.0, 0.0, 0.0}, {});
    works.boundary = {{1}, {2}};
  } else {
    // A holder of 40 kmol, well inside its volumes, fed 100 kg/h of the same gas and
    // drawn as much: no flare, no condensate from a dry gas.
    w.add_streams(4);
    biogas_feed(w, 1, 100.0, 0.0);
    w.streams[93] = 100.0;
    w.add_unit(
        881, {1}, {2, 3, 4}, {20000.0, 100.0, 10.0}, {1.0, 0.0, 0.0, 0.0, 0.0},
        {40.0 * (16.0 * 0.65 + 44.0 * 0.35), 0.0, 0.35 * 40.0, 0.65 * 40.0, 0.0, 0.0, 0.0, 0.0},
        {0.0, 0.0});
    works.boundary = {{1}, {2, 3, 4}};
  }
  w.default_order();
  accurate(w);
  // The gas's flow and its mass fractions of carbon dioxide, methane and water.
  works.checks = {{conservation::water()},
                  {conservation::element(6)},
                  {conservation::element(7)},
                  {conservation::element(9)}};
  // The holder's heat exchange with its walls settles slowly: a fixed time.
  works.steady = code != 881;
  works.interval = 10.0;
  works.tMax = 50.0;
  return works;
}

}  // namespace

std::vector<Row> energy_rows() {
  const char* exchanger_works = "two liquid feeds, the exchanger, its two outlets";
  const char* heat = "none: it moves heat only";
  std::vector<Row> rows;
  for (int32_t code : {2101, 2102, 2103, 2104})
    rows.push_back({code, exchanger_works, heat, [code] { return exchanger(code); }});
  rows.push_back({6201, "feed, the pump, its outlet", "none: it moves the water only", pump});
  rows.push_back({6101, "a hot-water feed, the heat consumer, its outlet", heat, heat_demand});
  const char* burning = "none on its water circuit, which it heats; it burns its fuel";
  rows.push_back({911, "a hot-water feed and a biogas link, the boiler, its water and flue outlets",
                  burning, [] { return burner(911); }});
  rows.push_back({891,
                  "a hot-water feed and a biogas link, the CHP unit, its water and flue outlets",
                  burning, [] { return burner(891); }});
  const char* gas = "none: the gas passes as it came";
  rows.push_back({11101, "a biogas link, the splitter, its two drawn branches", gas,
                  [] { return gas_unit(11101); }});
  rows.push_back(
      {5801, "a biogas feed, the monitor, its outlet", gas, [] { return gas_unit(5801); }});
  rows.push_back({881, "a biogas feed, the holder, its gas, flare and condensate outlets",
                  "none: what enters as gas is drawn, flared or condensed",
                  [] { return gas_unit(881); }});
  const auto streamless = [&rows](int32_t code, const char* works, const char* reason) {
    rows.push_back({code, works, "see reason", {}, reason});
  };
  streamless(
      6251, "an in-tank pump on a works",
      "it carries no stream: it prices the flow that a tank reports, which the tank balances");
  streamless(6401, "surface aerators on a works",
             "it carries no stream: it prices the aeration of the tank it names");
  streamless(6301, "blowers on a works",
             "it carries no stream: it prices the air of the tank it names");
  streamless(6001, "the site electricity unit",
             "it carries no stream: it sums the site's power and its cost");
  return rows;
}

}  // namespace conservation_table
