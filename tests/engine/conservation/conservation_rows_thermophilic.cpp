// Row of the thermophilic aerobic digester. Its liquor holds BOD, volatile solids, inert
// solids, biomass, ammonia, nitrate, phosphate and oxygen; what it keeps no state for
// (the inert COD, the organic nitrogen and phosphorus among it) passes with its water at
// the feed's concentration, concentrated by the water evaporated. Its
// biomass oxidises BOD at the oxygen demand U (g/h) and grows on it with the yield Y
// (volatile solids per unit of BOD), the dead biomass going back to BOD and volatile
// solids; the exhaust air carries off the water evaporated.

#include "conservation_table.h"

namespace conservation_table {
namespace {

constexpr double kQ = 2.0, kBv = 0.6, kBb = 0.4, kYield = 0.4;
constexpr int kDemandSlot = 4, kEvaporatedSlot = 3;

// Growth, its temperature, decay, its temperature, death, its temperature, half rate,
// yield, CO2 per O2, digester share of the feed's heterotrophs, wall area, heat of
// reaction, volume.
std::vector<double> parameters(double growth) {
  return {growth, 4000.0, 1e2, 3000.0, 1e2, 3000.0, 500.0, kYield, 1.375, 0.8, 100.0, 1.4e7, 100.0};
}
// Wall U, humidity in and out, O2, N2, CO2, power, dissipation, oxygenation, transfer, air
// flow, pressure, pumping in and out, fill and drain volumes, feed interval, feed and
// discharge methods.
std::vector<double> operations(double wall, double humidityIn, double humidityOut, double fill,
                               double drain, double discharge) {
  return {wall, humidityIn, humidityOut, 0.21, 0.79, 0.0,   0.0,  80.0, 150.0,    20.0,
          0.0,  1.013,      5.0,         8.0,  fill, drain, 12.0, 1.0,  discharge};
}

// What the liquor holds, as its outlet carries it.
std::vector<double> record_of(const double* y) {
  std::vector<double> r(93, 0.0);
  r[VELDA_SR_PART_BOD - 1] = y[1] + kBb * y[4];
  r[VELDA_SR_VOL_S - 1] = y[4] + y[2];
  r[VELDA_SR_NON_VOL_S - 1] = y[3];
  r[VELDA_SR_SOL_NH3 - 1] = y[5];
  r[VELDA_SR_SOL_NO3 - 1] = y[6];
  r[VELDA_SR_SOL_PO4 - 1] = y[7];
  r[VELDA_SR_SOL_O2 - 1] = y[8];
  r[VELDA_SR_V_HET - 1] = y[4];
  return r;
}

Works digester(std::vector<double> p, std::vector<double> u, double feedTemperature,
               double volume) {
  Works works;
  EngineCase& w = works.w;
  w.add_streams(2);
  w.add_feed(1, 1, kQ, kQ);
  for (std::size_t k : {std::size_t{0}, std::size_t{93}}) {
    double* r = w.influent.data() + k;
    r[1] = feedTemperature, r[2] = 7.0;
    r[VELDA_SR_SOL_BOD - 1] = 500.0, r[VELDA_SR_PART_BOD - 1] = 20000.0;
    r[VELDA_SR_VOL_S - 1] = 25000.0, r[VELDA_SR_NON_VOL_S - 1] = 8000.0,
                       r[VELDA_SR_V_HET - 1] = 5000.0;
    r[VELDA_SR_SOL_NH3 - 1] = 600.0, r[VELDA_SR_SOL_NO3 - 1] = 5.0, r[VELDA_SR_SOL_PO4 - 1] = 90.0;
    r[VELDA_SR_SOL_O2 - 1] = 2.0;
  }
  std::vector<double> y(20, 0.0);
  y[0] = volume, y[1] = 4000.0, y[2] = 20000.0, y[3] = 8000.0, y[4] = 3000.0, y[9] = 60.0;
  w.add_unit(901, {1}, {2}, std::move(p), std::move(u), y, std::vector<double>(22, 0.0));
  works.boundary = {{1}, {2}};
  works.checks = {{conservation::water()},
                  {cod_without_oxygen()},
                  {conservation::solids()},
                  {conservation::element(VELDA_SR_NON_VOL_S)},
                  {conservation::nitrogen()},
                  {conservation::phosphorus()},
                  {conservation::element(VELDA_SR_SOL_O2)}};
  return works;
}

// Fed 2 m3/h of sludge and discharging continuously at its steady state of 80 m3: the
// oxygen demand U oxidises U (1 - Y BODOfBiomass) of the COD and U (1/BODOfVolatileSolids - Y)
// of the volatile solids; the exhaust carries off 0.001 E m3/h of the E kg/h evaporated.
Works continuous() {
  Works works =
      digester(parameters(2e4), operations(2.0, 60.0, 100.0, 60.0, 90.0, 2.0), 15.0, 80.0);
  EngineCase& w = works.w;
  // What it keeps no state for leaves with the water it is fed (in its batch cycle it
  // leaves at the feed's concentration while the volume changes, so that feed has none).
  for (std::size_t k : {std::size_t{0}, std::size_t{93}})
    for (auto [e, c] : {std::pair{VELDA_SR_SOL_INERT_COD, 300.0},
                        {VELDA_SR_PART_INERT_COD, 2000.0},
                        {VELDA_SR_SOL_ORG_N, 30.0},
                        {VELDA_SR_PART_ORG_N, 600.0},
                        {VELDA_SR_XPO4, 100.0},
                        {VELDA_SR_SORGPO4, 20.0}})
      w.influent[k + static_cast<std::size_t>(e) - 1] = c;
  w.default_order();
  accurate(w, 1e-10);
  w.rc(7) = kBv, w.rc(8) = kBb;
  const auto slot = [](const EngineCase& e, int k) {
    return e.outputs[static_cast<std::size_t>(k - 1)];
  };
  works.checks[0].taken = [slot](const EngineCase& e) { return 0.001 * slot(e, kEvaporatedSlot); };
  works.checks[1].taken = [slot](const EngineCase& e) {
    return 1000.0 * slot(e, kDemandSlot) * (1.0 - kYield * kBb);
  };
  works.checks[2].taken = [slot](const EngineCase& e) {
    return 1000.0 * slot(e, kDemandSlot) * (1.0 / kBv - kYield);
  };
  works.interval = 50.0;
  works.tMax = 3000.0;
  return works;
}

// Its batch cycle at 60 degC with neither growth nor evaporation, over a day: it heats 4 h
// as it fills, then pumps out at 8 m3/h down to 60 m3, and heats again; its dead biomass
// goes back to BOD and volatile solids. What it holds is counted at both ends.
Works batch_cycle() {
  Works works = digester(parameters(0.0), operations(0.0, 0.0, 0.0, 60.0, 50.0, 3.0), 60.0, 62.0);
  EngineCase& w = works.w;
  works.cycles.collectorStart = add_outlet_collector(w, {2});
  w.default_order();
  accurate(w, 1e-10);
  w.rc(7) = kBv, w.rc(8) = kBb;
  works.interval = 1.0;
  works.cycles.count = 24;
  works.cycles.hours = 1.0;
  works.cycles.contents = [](const EngineCase& e) {
    return std::vector<Held>{{e.states[0], record_of(e.states.data())}};
  };
  return works;
}

}  // namespace

std::vector<Row> thermophilic_rows() {
  return {{901,
           "sludge feed, the thermophilic digester discharging continuously (and in its batch "
           "cycle), its outlet",
           "its biomass oxidises BOD at its oxygen demand and grows on it, the dead biomass going "
           "back to BOD and "
           "volatile solids; the exhaust carries off the water evaporated; in its batch cycle it "
           "holds what it "
           "fills between its draws",
           continuous,
           {},
           {batch_cycle}}};
}

}  // namespace conservation_table
