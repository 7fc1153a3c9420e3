#include "conservation_table.h"

namespace conservation_table {

void rich_feed(EngineCase& w, int32_t s, double Q) {
  w.add_feed(s, 1, Q, Q);
  const std::size_t base = w.influent.size() - 186;
  for (std::size_t half : {std::size_t{0}, std::size_t{93}}) {
    double* r = w.influent.data() + base + half;
    r[1] = 15.0;
    r[2] = 7.2;
    for (int e = 4; e <= 93; ++e) r[e - 1] = 1.0 + 0.25 * (e - 4);
    r[VELDA_SR_VOL_S - 1] = 150.0;
    r[VELDA_SR_NON_VOL_S - 1] = 50.0;
  }
}

std::vector<Check> every_component() {
  std::vector<Check> checks;
  for (Quantity& q : conservation::every_component()) checks.push_back({std::move(q)});
  return checks;
}

void accurate(EngineCase& w, double tolerance) {
  w.method() = 34;
  w.rc(1) = tolerance;
  w.rc(2) = tolerance;
  w.rc(7) = 1.42;  // BOD of volatile solids
  w.rc(8) = 1.48;  // BOD of biomass
  w.rc(9) = 15.0;  // ambient temperature
}

}  // namespace conservation_table
