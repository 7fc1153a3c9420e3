// Rows of the sludge dryers and the incinerator. A dryer boils water off the sludge
// that passes its stages: the water it evaporates leaves by its vapour or exhaust gas
// link (in kg/h), and everything the sludge carries leaves with the dried sludge,
// concentrated.

#include "conservation_table.h"

namespace conservation_table {
namespace {

// 0.5 m3/h of sludge through stages that start at the boil (1 bar): two heated by steam
// at 10 bar through 10 m2 (indirect), or one by 800 kg/h of air at 400 °C (direct),
// whose heat falls short of holding the boil, so that its stage balance condenses water
// into the sludge (a negative evaporation). Streams 1 sludge, 2 drying gas, 3 dried
// sludge, 4 vapour or exhaust.
Works dryer(int32_t code) {
  const bool direct = code == 3301;
  Works works;
  works.w.add_streams(4);
  rich_feed(works.w, 1, 0.5);
  works.w.add_feed(2, 1, direct ? 800.0 : 0.0, direct ? 800.0 : 0.0);
  for (int half : {0, 93}) {
    double* g = works.w.influent.data() + works.w.influent.size() - 186 + half;
    g[1] = 400.0;
    g[3] = 0.767, g[4] = 0.233;  // air: mass fractions of nitrogen and oxygen
  }
  const int stages = direct ? 1 : 2;
  std::vector<double> y(46 * stages, 0.0);
  for (int k = 0; k < stages; ++k) y[45 * k] = 100.0;
  for (int k = 0; k < stages; ++k) y[45 * stages + k] = direct ? 300.0 : 180.0;
  std::vector<double> p = direct ? std::vector<double>{1.0, 0.0, 20.0, 1.0, 1.0, 0.5, 0.3}
                                 : std::vector<double>{2.0, 200.0, 10.0, 1.0, 1.0};
  std::vector<double> u =
      direct ? std::vector<double>{1.0} : std::vector<double>{1.0, 10.0, 400.0, 10.0, 1.0, 876.0};
  works.w.add_unit(code, direct ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{1}, {3, 4}, p,
                   u, y, {0.0});
  works.w.default_order();
  accurate(works.w, 1e-10);
  works.boundary = {{1}, {3}};
  // The evaporation (kg/h), the unit's first output, leaves as vapour.
  const Term evaporated = [](const EngineCase& w) {
    return w.outputs[static_cast<size_t>(w.processes[9] - 1)] / 1000.0;
  };
  works.checks = every_component();
  works.checks[0].taken = evaporated;
  works.interval = 20.0;
  works.tMax = 2000.0;
  return works;
}

}  // namespace

std::vector<Row> drying_rows() {
  const char* terms =
      "the water the stages boil off leaves by the vapour link (condensed, it joins the sludge)";
  return {{3401, "feed, the indirect dryer heated by steam, its dried sludge and vapour", terms,
           [] { return dryer(3401); }},
          {3301, "feed and drying air, the direct dryer, its dried sludge and exhaust", terms,
           [] { return dryer(3301); }},
          {3501,
           "sludge, combustion air and fuel, the incinerator, its flue gas and ash",
           "see reason",
           {},
           "it burns the sludge: its COD, nitrogen and sulphur leave as the flue gas's carbon "
           "dioxide, nitrogen "
           "and sulphur dioxide in kg/h, which the water's determinands do not count"}};
}

}  // namespace conservation_table
