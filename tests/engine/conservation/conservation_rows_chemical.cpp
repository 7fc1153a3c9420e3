// Rows of the chemical units: the phosphorus-removal tanks, whose dose brings water and
// metal and whose precipitation binds phosphate and metal into metal phosphate, and
// the sand filter that carries metals.

#include "conservation_table.h"

namespace conservation_table {
namespace {

constexpr int kNonVolS = VELDA_SR_NON_VOL_S, kSolPO4 = VELDA_SR_SOL_PO4, kMeOH = VELDA_SR_MEOH,
              kMeP = VELDA_SR_MEP, kAlk = VELDA_SR_ALKALINITY,
              kSolubleMetal = VELDA_SR_SOLUBLE_METAL;
// The precipitation's stoichiometry: 1 of phosphate and a of hydroxide into b of
// metal phosphate (the stream's own measure), and the precipitation's other constants.
constexpr double kA = 3.45, kB = 4.87;
const std::vector<double> kRates = {0.0417, 0.0, 0.025, 0.0}, kAlkalinities = {0.048, -0.048};
constexpr double kDoseFlow = 0.1, kDoseMetal = 20000.0;  // m3/h at g/m3

double at(const double* r, int e) { return r[e - 1]; }

// The rate tank fed 100 m3/h into 100 m3 with a dose of 0.1 m3/h at 20 kg/m3, binding a g
// of hydroxide into b g of metal phosphate per g of phosphate. Whatever its a and b, its
// feed's and its outlet's precipitates are in the stream's measure (4.87 g of metal
// phosphate per g of P): the phosphorus and the metal balance as every unit counts them,
// and the inorganic solids gain the dose and the 4.87 - 3.45 = 1.42 g per g of phosphorus
// precipitated that the stream's measure weighs, not the tank's own b - a: the precipitates
// that the tank re-weighs on entry and exit take its solids with them.
Works rate_tank(double a, double b) {
  Works works;
  works.w.add_streams(2);
  rich_feed(works.w, 1, 100.0);
  std::vector<double> op = {kDoseMetal, kDoseFlow};
  op.insert(op.end(), kRates.begin(), kRates.end());
  op.insert(op.end(), {a, b});
  op.insert(op.end(), kAlkalinities.begin(), kAlkalinities.end());
  std::vector<double> y(45, 0.0);
  y[0] = 15.0;
  works.w.add_unit(2301, {1}, {2}, {100.0}, op, y, {});
  works.w.default_order();
  accurate(works.w);
  works.boundary = {{1}, {2}};
  const Term doseWater = [](const EngineCase&) { return -kDoseFlow; };
  const Term doseMetal = [](const EngineCase&) { return -kDoseFlow * kDoseMetal; };
  works.checks = {
      {conservation::water(), doseWater},
      {conservation::phosphorus()},
      {conservation::metal(), doseMetal},
      {{"inorganic solids",
        [](const double* r) { return at(r, kNonVolS) - (kB - kA) / kB * at(r, kMeP); }},
       doseMetal},
      {{"solids",
        [](const double* r) {
          return at(r, VELDA_SR_VOL_S) + at(r, kNonVolS) - (kB - kA) / kB * at(r, kMeP);
        }},
       doseMetal},
  };
  for (Check& c : solids_beside_precipitates()) works.checks.push_back(std::move(c));
  // The precipitation takes alkalinity too; every other component passes through.
  for (int e = 4; e <= 93; ++e)
    if (e != kNonVolS && e != kSolPO4 && e != kMeOH && e != kMeP && e != kAlk)
      works.checks.push_back({conservation::element(e)});
  works.interval = 20.0;
  return works;
}

// The equilibrium tank: its outlet is the equilibrium at the tank's carbonate pH, the
// dose water and everything it does not treat passing through.
Works equilibrium_tank() {
  Works works;
  works.w.add_streams(2);
  rich_feed(works.w, 1, 100.0);
  std::vector<double> y(46, 0.0);
  y[0] = 15.0;
  works.w.add_unit(2302, {1}, {2}, {100.0}, {kDoseMetal, kDoseFlow, 1.0}, y, {});
  works.w.default_order();
  accurate(works.w);
  works.boundary = {{1}, {2}};
  const Term doseWater = [](const EngineCase&) { return -kDoseFlow; };
  const Term doseMetal = [](const EngineCase&) { return -kDoseFlow * kDoseMetal; };
  // The precipitate joins the metal phosphate that the feed brings; the metal that
  // neither precipitate takes leaves dissolved.
  // The solids gain what the tank precipitates by its iron's formula beyond the
  // precipitates the feed brings, already among the feed's solids.
  const Term precipitated = [](const EngineCase& w) {
    const auto iron = conservation::precipitate_solids(conservation::kIronPrecipitates);
    return -(conservation::load(w, 2, iron) - conservation::load(w, 1, iron));
  };
  works.checks = {{conservation::water(), doseWater},
                  {conservation::phosphorus()},
                  {conservation::metal(), doseMetal},
                  {conservation::element(kNonVolS), precipitated},
                  {conservation::solids(), precipitated}};
  for (int e = 4; e <= 93; ++e)
    if (e != kNonVolS && e != kSolPO4 && e != kMeOH && e != kMeP && e != kSolubleMetal)
      works.checks.push_back({conservation::element(e)});
  works.interval = 20.0;
  return works;
}

Works metals_sand_filter() {
  Works works;
  works.w.add_streams(3);
  rich_feed(works.w, 1, 100.0);
  works.w.add_unit(4303, {1}, {2, 3}, {}, {0.1, 0.9}, {}, {});
  works.w.default_order();
  accurate(works.w);
  works.boundary = {{1}, {2, 3}};
  works.checks = every_component();
  return works;
}

}  // namespace

std::vector<Row> chemical_rows() {
  return {
      {2301,
       "feed, the rate tank with its dose, its outlet",
       "the dose brings water and metal; precipitation binds phosphate, hydroxide and alkalinity "
       "into metal "
       "phosphate",
       [] { return rate_tank(kA, kB); },
       {},
       {},
       // A tank of its own stoichiometry, 2 g of hydroxide into 3 g of metal phosphate.
       {[] { return rate_tank(2.0, 3.0); }}},
      {2302, "feed, the equilibrium tank with its dose, its outlet",
       "the dose brings water and metal; the equilibrium at the tank's pH splits phosphate and "
       "metal between "
       "their forms (each form's metal content is its own table's); what it precipitates beyond "
       "the feed's "
       "precipitates adds its mass by the metal's formula to the inorganic solids",
       equilibrium_tank},
      {4303, "feed, the sand filter, its filtrate and backwash", "none", metals_sand_filter},
  };
}

}  // namespace conservation_table
