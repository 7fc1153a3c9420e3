// Rows of the chemolysis reactors: steam and acid hydrolyse a share of the particulates
// into their soluble partners; the acid dissolves the polyphosphate, metal hydroxide and
// metal phosphate it takes, and spends half its charge on the alkalinity.

#include <algorithm>
#include <cmath>

#include "conservation_table.h"

namespace conservation_table {
namespace {

// The element of component c of the 64-determinand set.
constexpr int C(int c) { return VELDA_SR_VFA + c - 1; }

// Particulate components with the standard flags, and the soluble partners that the
// hydrolysis feeds.
bool particulate(int c) {
  return (c >= 4 && c <= 7) || c == 11 || (c >= 14 && c <= 25) || (c >= 30 && c <= 37) ||
         (c >= 40 && c <= 42);
}

constexpr double kQ = 10.0, kVolume = 20.0, kSteam = 2.0, kAcidFlow = 0.5, kAcidConc = 0.004;
constexpr double kDoseRatio = kAcidFlow / kQ;
// The steam's temperature rise on the feed's 15 degC.
constexpr double kHeated = 15.0 + kSteam * 2.513e6 / (kQ * 3.2e6);

// Feed 10 m3/h of the rich feed with a sewage's particulate COD, the reactor, its outlet:
// water, COD, nitrogen, phosphorus and metal in all their forms, the alkalinity the acid
// spends and every component that is neither particulate nor a hydrolysis product.
Works chemolysis(int32_t code, std::vector<double> p, std::vector<double> y,
                 std::vector<int> products) {
  Works works;
  EngineCase& w = works.w;
  w.add_streams(2);
  rich_feed(w, 1, kQ);
  for (std::size_t half : {std::size_t{0}, std::size_t{93}}) {
    w.influent[half + VELDA_SR_PART_BOD - 1] = 200.0;
    w.influent[half + VELDA_SR_PART_INERT_COD - 1] = 50.0;
  }
  w.add_unit(code, {1}, {2}, std::move(p), {kSteam, 0.0, kAcidFlow, kAcidConc}, std::move(y), {});
  w.default_order();
  accurate(w, 1e-10);
  works.boundary = {{1}, {2}};
  const Term spent = [](const EngineCase&) { return 0.5 * kAcidFlow * kAcidConc; };
  works.checks = {{conservation::water()},    {cod_without_oxygen()},
                  {conservation::nitrogen()}, {conservation::phosphorus()},
                  {conservation::metal()},    {conservation::element(C(26)), spent}};
  products.insert(products.end(), {2, 3, 10, 12, 26, 29, 39, 43, 44});
  for (int c = 1; c <= 90; ++c)
    if (!particulate(c) && std::find(products.begin(), products.end(), c) == products.end())
      works.checks.push_back({conservation::element(C(c))});
  works.interval = 20.0;
  return works;
}

double feed(const EngineCase& w, int c) { return w.influent[static_cast<std::size_t>(C(c) - 1)]; }

// Model 1: 0.3 of the particulates destroyed, the particulate COD destroyed dissolved, so
// that its COD balances.
constexpr double kEff = 0.3;
Works model1() {
  Works works = chemolysis(5001, {kEff, 0.0, 0.2, 0.1, 0.4, 0.07}, {}, {8});
  works.checks.push_back({conservation::solids(), [](const EngineCase& w) {
                            return kEff * kQ * (feed(w, 6) + feed(w, 7));
                          }});
  return works;
}

// Model 2: the solids decay over the residence time, X^m falling by m r tau.
constexpr double kOrder = 0.5, kExponent = 1.0, kRate = 3000.0, kActivation = 100.0, kBio = 0.6;
Works model2() {
  Works works = chemolysis(5002, {1, kVolume, kOrder, kExponent, kRate, kActivation, kBio}, {}, {});
  works.checks.push_back({conservation::solids(), [](const EngineCase& w) {
                            const double X = feed(w, 6) + feed(w, 7), m = kOrder + 1.0;
                            const double r = kRate * std::exp(-kActivation / (kHeated + 273.15)) *
                                             std::pow(kDoseRatio, kExponent);
                            const double F =
                                std::pow(std::pow(X, m) - m * r * kVolume / kQ, 1.0 / m) / X;
                            return (1.0 - F) * kQ * X;
                          }});
  return works;
}

// Model 3: three stages in series, each hydrolysing at the rate of its temperature.
constexpr int kStages = 3;
Works model3() {
  std::vector<double> y(66 * kStages, 0.0);
  for (int s = 0; s < kStages; ++s)
    y[static_cast<std::size_t>(66 * s)] = 15.0, y[static_cast<std::size_t>(66 * s + 1)] = 7.2;
  Works works =
      chemolysis(5003, {double(kStages), kVolume, 0.0, kExponent, 300.0, 1000.0, kBio}, y, {});
  works.checks.push_back({conservation::solids(), [](const EngineCase& w) {
                            double g = 0.0;
                            for (int s = 0; s < kStages; ++s) {
                              const double* stage = w.states.data() + 66 * s;
                              const double r = 300.0 * std::exp(-1000.0 / (stage[0] + 273.15)) *
                                               std::pow(kDoseRatio, kExponent);
                              g += r * kVolume / kStages * (stage[2 + 6 - 1] + stage[2 + 7 - 1]);
                            }
                            return g;
                          }});
  return works;
}

}  // namespace

std::vector<Row> chemolysis_rows() {
  const char* hydrolysis =
      "steam heats and acid hydrolyses a share of the particulates (the solids it takes are its "
      "own) into their "
      "soluble partners, the polyphosphate, metal hydroxide and metal phosphate into phosphate and "
      "soluble metal; "
      "the acid spends alkalinity";
  return {
      {5001, "feed, the chemolysis reactor of fixed efficiency, its outlet",
       "as 5002, the share destroyed fixed, the particulate COD it destroys dissolved; part of the "
       "soluble organic nitrogen becomes ammonia",
       model1},
      {5002, "feed, the chemolysis reactor, its outlet", hydrolysis, model2},
      {5003, "feed, the staged chemolysis reactor of three stages, its outlet", hydrolysis, model3},
  };
}

}  // namespace conservation_table
