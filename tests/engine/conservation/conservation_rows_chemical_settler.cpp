// Rows of the chemically assisted settlers: the dosing step adds an iron coagulant, a
// polyelectrolyte and a pH adjuster by concentration (no water); the metal precipitates
// with phosphate and as hydroxide into inorganic solids, organic carbon sorbs onto the
// coagulant and leaves the water as volatile solids with the polymer, the soluble COD
// moving with it to the particulates; the floc blanket splits the rest between the
// clarified water and the sludge.

#include <cmath>

#include "conservation_table.h"
#include "models/metals/chemical_dosing.h"

namespace conservation_table {
namespace {

using conservation::load;

constexpr double kQ = 100.0, kCoagulant = 15.0, kPolymer = 1.0, kAdjuster = 10.0;  // m3/h, mg/l
constexpr int kIron = 9, kSodiumHydroxide = 3;

// Iron 15 mg/l, 1 mg/l of polyelectrolyte and 10 mg/l of sodium hydroxide at a fixed
// dose; 4 m deep, 100 m2, the take-off 0.9 m up; 10 % of the feed solids do not settle;
// 5 % of the feed drawn continuously.
std::vector<double> parameters() {
  return {double(kIron), 1.0, double(kSodiumHydroxide), 0.0, 1.0, 4.0, 100.0, 0.9};
}
std::vector<double> operations() {
  std::vector<double> o(34, 0.0);
  o[1] = kCoagulant, o[2] = kPolymer, o[3] = kAdjuster, o[5] = 0.1, o[6] = 1.0;
  o[11] = 0.02;  // B1 of the organic carbon's sorption
  o[17] = 0.1, o[18] = 1.0, o[19] = 1.0, o[20] = 0.5, o[22] = 5.0, o[23] = 2.0, o[24] = 4.0;
  o[26] = 1.5, o[27] = 10.0, o[28] = 20.0, o[29] = 5e4, o[30] = 1.0, o[31] = 4.65;
  o[32] = 1050.0, o[33] = 20.0;
  return o;
}

// The dosed feed, as the dosing step makes it of the feed's record.
std::vector<double> dosed(const EngineCase& w) {
  velda::engine::CoagulationSettings s;
  s.coagulant = kIron, s.polySwitch = 1, s.polyDose = kPolymer, s.coagulantDose = kCoagulant;
  s.adjuster = kSodiumHydroxide, s.fixedDose = kAdjuster;
  s.sorption.B1 = 0.02;
  std::vector<double> D(93, 0.0);
  double y[1] = {0.0}, dy[1] = {0.0}, e = 0.0;
  velda::engine::COAG(w.influent.data(), D.data(), y, dy, s, e);
  return D;
}

// What the dosing step adds to element e, g/h (negative: a term that brings it).
Term added(int e) {
  return [e](const EngineCase& w) {
    return -kQ * (dosed(w)[static_cast<std::size_t>(e - 1)] -
                  w.influent[static_cast<std::size_t>(e - 1)]);
  };
}

// The alkalinity (mmol/l) and ionic strength (mol/l) that one mg/l of a chemical adds:
// its moles of active ion per mole over its molar mass (mg/mol), times its equivalents.
constexpr double kIronMoles = 1.5 / 55847.0, kHydroxideMoles = 1.0 / 39997.0;

Works chemical_settler(int32_t code) {
  const int d = code == 2401 ? 44 : 64, layers = 4;
  Works works;
  EngineCase& w = works.w;
  w.add_streams(3);
  rich_feed(w, 1, kQ);
  std::vector<double> y(static_cast<std::size_t>(d + 5 + 2 * layers), 0.0);
  y[1] = 15.0, y[2] = 7.2;
  w.add_unit(code, {1}, {2, 3}, parameters(), operations(), y, {0.0, 0.0, 0.0});
  w.default_order();
  accurate(w, 1e-10);
  works.boundary = {{1}, {2, 3}};
  const Term alkalinity = [](const EngineCase&) {
    return -kQ * 1000.0 * (-2.0 * kIronMoles * kCoagulant + 1.0 * kHydroxideMoles * kAdjuster);
  };
  const Term dissolved = [](const EngineCase&) {
    return -kQ * 40000.0 * (2.0 * kIronMoles * kCoagulant + 1.0 * kHydroxideMoles * kAdjuster);
  };
  works.checks = {
      {conservation::water()},
      {cod_without_oxygen()},
      {conservation::nitrogen()},
      {conservation::phosphorus()},
      {conservation::metal(), [](const EngineCase&) { return -kQ * kCoagulant; }},
      {conservation::element(VELDA_SR_ALKALINITY), alkalinity},
      {conservation::element(VELDA_SR_TDS), dissolved},
      // The organic carbon sorbed, and the solids it, the polymer and the precipitate make.
      {conservation::element(VELDA_SR_DOC), added(VELDA_SR_DOC)},
      {conservation::element(VELDA_SR_VOL_S), added(VELDA_SR_VOL_S)},
      {conservation::element(VELDA_SR_NON_VOL_S), added(VELDA_SR_NON_VOL_S)},
  };
  // The same solids by the iron's own formula: the feed's metal phosphate and hydroxide
  // come in counted among its solids, so only what the settler precipitates beyond them
  // adds to them; the polymer and twice the organic carbon sorbed are the rest.
  const auto iron = conservation::precipitate_solids(conservation::kIronPrecipitates);
  const Term precipitated = [iron](const EngineCase& w) {
    return -(load(w, 2, iron) + load(w, 3, iron) - load(w, 1, iron));
  };
  const Term organic = [](const EngineCase& w) {
    const auto doc = conservation::element(VELDA_SR_DOC);
    return -kQ * kPolymer - 2.0 * (load(w, 1, doc) - load(w, 2, doc) - load(w, 3, doc));
  };
  works.checks.push_back(
      {{"non-volatile solids", conservation::element(VELDA_SR_NON_VOL_S).perVolume}, precipitated});
  works.checks.push_back({conservation::solids(), [precipitated, organic](const EngineCase& w) {
                            return precipitated(w) + organic(w);
                          }});
  for (int e = 4; e <= 93; ++e) {
    const bool changed = (e >= VELDA_SR_SOL_BOD && e <= VELDA_SR_NON_VOL_S) ||
                         e == VELDA_SR_SOL_PO4 || (e >= VELDA_SR_MEOH && e <= VELDA_SR_TDS) ||
                         e == VELDA_SR_SOLUBLE_METAL || e == VELDA_SR_DOC;
    if (!changed) works.checks.push_back({conservation::element(e)});
  }
  works.interval = 50.0;
  return works;
}

// A works that joins the three kinds of chemical phosphorus removal: the feed through the
// rate tank (its dose of 0.1 m3/h at 20 kg/m3 of metal precipitates at finite rates, a g
// of hydroxide into b g of metal phosphate per g of phosphate), the
// equilibrium tank (0.1 m3/h at 10 kg/m3 of iron) and the chemically assisted settler.
// Each passes on the metal phosphate that it is fed and adds its own in the stream's
// measure, so the works counts the phosphorus and the metal once; and each adds to the
// solids only what it precipitates itself, so the works counts the precipitates once.
Works joined_phosphorus_removal(double a, double b) {
  constexpr double kDoseFlow = 0.1, kRateMetal = 20000.0, kEquilibriumMetal = 10000.0;
  Works works;
  EngineCase& w = works.w;
  w.add_streams(5);
  rich_feed(w, 1, kQ);
  std::vector<double> rate = {kRateMetal, kDoseFlow, 0.0417, 0.0, 0.025, 0.0, a, b, 0.048, -0.048};
  std::vector<double> y1(45, 0.0), y2(46, 0.0);
  y1[0] = y2[0] = 15.0;
  w.add_unit(2301, {1}, {2}, {100.0}, rate, y1, {});
  w.add_unit(2302, {2}, {3}, {100.0}, {kEquilibriumMetal, kDoseFlow, 1.0}, y2, {});
  std::vector<double> y(44 + 5 + 2 * 4, 0.0);
  y[1] = 15.0, y[2] = 7.2;
  w.add_unit(2401, {3}, {4, 5}, parameters(), operations(), y, {0.0, 0.0, 0.0});
  w.default_order();
  accurate(w, 1e-10);
  works.boundary = {{1}, {4, 5}};
  const Term doseWater = [](const EngineCase&) { return -2.0 * kDoseFlow; };
  // The settler doses its coagulant per volume of what it is fed: the feed and both doses.
  const Term doseMetal = [](const EngineCase&) {
    return -kDoseFlow * (kRateMetal + kEquilibriumMetal) - (kQ + 2.0 * kDoseFlow) * kCoagulant;
  };
  // Solids: the rate tank's dose and the 4.87 - 3.45 = 1.42 g that each g of phosphate it
  // precipitates adds in the stream's measure, whatever its own a and b (the phosphorus its
  // outlet's metal phosphate holds beyond its feed's, 4.87 g each); what the equilibrium
  // tank and the settler precipitate, each by its iron's formula; the settler's polymer
  // and twice the organic carbon it sorbs.
  const Term rateTank = [](const EngineCase& w) {
    const auto meP = conservation::element(VELDA_SR_MEP);
    return -kDoseFlow * kRateMetal - (4.87 - 3.45) / 4.87 * (load(w, 2, meP) - load(w, 1, meP));
  };
  const auto iron = conservation::precipitate_solids(conservation::kIronPrecipitates);
  const Term precipitated = [iron](const EngineCase& w) {
    return -(load(w, 3, iron) - load(w, 2, iron)) -
           (load(w, 4, iron) + load(w, 5, iron) - load(w, 3, iron));
  };
  const Term organic = [](const EngineCase& w) {
    const auto doc = conservation::element(VELDA_SR_DOC);
    return -w.stream_value(3, 1) * kPolymer -
           2.0 * (load(w, 3, doc) - load(w, 4, doc) - load(w, 5, doc));
  };
  const Term inorganic = [rateTank, precipitated](const EngineCase& w) {
    return rateTank(w) + precipitated(w);
  };
  works.checks = {{conservation::water(), doseWater},
                  {conservation::phosphorus()},
                  {conservation::metal(), doseMetal},
                  {conservation::element(VELDA_SR_NON_VOL_S), inorganic},
                  {conservation::element(VELDA_SR_VOL_S), organic},
                  {conservation::solids(), [inorganic, organic](const EngineCase& w) {
                     return inorganic(w) + organic(w);
                   }}};
  works.interval = 50.0;
  return works;
}

}  // namespace

std::vector<Row> chemical_settler_rows() {
  const char* works = "feed, the chemically assisted settler, its clarified water and sludge";
  const char* terms =
      "the coagulant brings metal, which precipitates with phosphate and as hydroxide into "
      "inorganic solids; the "
      "polyelectrolyte and the organic carbon sorbed onto the coagulant become volatile solids, "
      "taking the soluble "
      "COD's share to the particulates; the coagulant and the pH adjuster move the alkalinity and "
      "the dissolved "
      "solids";
  return {
      {2401,
       works,
       terms,
       [] { return chemical_settler(2401); },
       {},
       {},
       // The rate tank at the stream's stoichiometry and at its own (2 g into 3 g).
       {[] { return joined_phosphorus_removal(3.45, 4.87); },
        [] { return joined_phosphorus_removal(2.0, 3.0); }}},
      {2402, "feed, the chemically assisted settler with compounds, its clarified water and sludge",
       terms, [] { return chemical_settler(2402); }}};
}

}  // namespace conservation_table
