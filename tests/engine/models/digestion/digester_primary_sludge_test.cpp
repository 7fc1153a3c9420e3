// Each digester form fed a primary tank's sludge through the converter into digestion
// components, from the tank's start (its stages holding no solids yet) and a new
// digester's states, as a user's first run of such a line starts. For its first minutes the
// tank hands on a sludge flow near nothing that carries all the particulate phosphorus of
// its feed, at a concentration its first states set steeply.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "digester_runs.h"

namespace {

using namespace adm1_works;

// The sludge and gas outlets of the digester.
constexpr int kSludge = 5, kGas = 6;
// The phosphorus the digester's outlet carries: phosphate, the particulate degradable and
// inert organic phosphorus, the soluble degradable and inert organic phosphorus.
const int kPhosphorus[] = {15, 44, 45, 46, 47};

// A new digester's states as a unit drawn in the window starts (1000 m3 at 35 °C, holding
// no phosphorus).
std::vector<double> new_digester() {
  const double block[] = {
      0.0124, 0.0055,  0.1074, 0.0123, 0.014,  0.0176, 0.0893, 2.5055e-7, 0.0555, 0.0951, 0.0945,
      0.1309, 0.1079,  0.0205, 0.0842, 0.0436, 0.3122, 0.9317, 0.3384,    0.3258, 0.1011, 0.6772,
      0.2848, 17.2162, 0.0,    0.0052, 0.0123, 0.014,  0.0175, 0.089,     0.0857, 0.0019, 1.1032e-5,
      1.6535, 0.0135,  0.0,    0.0,    0.0,    0.0,    0.0,    0.0};
  std::vector<double> y = {1000.0, 35.0};
  y.insert(y.end(), block, block + 41);
  return y;
}

// The benchmark's constant influent with phosphorus on stream 1 into a primary tank of two
// stages (300 m2, 1000 m3) thickening its sludge to 5 %, its sludge on stream 3 through
// 861 onto stream 4, and the digester of form `code` on stream 4 with its sludge on
// stream 5, its temperature held at 35 °C.
EngineCase fed_primary_sludge(int code) {
  EngineCase w;
  w.add_streams(6);
  w.add_feed(1, 1, 768.58, 768.58);
  for (int half : {0, 93}) {
    double* S = &w.influent[half];
    const std::vector<std::pair<int, double>> influent = {
        {2, 15.0},   {3, 7.0},    {5, 69.5},  {6, 30.0},   {7, 230.49}, {8, 51.2},
        {9, 211.27}, {11, 31.56}, {13, 6.95}, {14, 12.84}, {15, 5.0},   {23, 21.13},
        {29, 7.0},   {43, 3.07},  {44, 2.0},  {46, 1.0}};
    for (auto [e, v] : influent) S[e - 1] = v;
  }
  std::vector<double> stages(24, 0.0);
  stages[11] = stages[23] = 15.0;  // each stage's temperature
  w.add_unit(201, {1}, {2, 3}, {2.0, 300.0, 1000.0, 7.2, 1.3, 0.0, 0.6, 0.75, 0.75, 0.0, 1.05},
             {0.05}, stages, {});
  w.add_unit(861, {3}, {4}, {}, {0.098, 0.0376, 0.08, 0.06, 0.0, 0.06, 0.7, 0.4, 0.68, 0.0}, {},
             {});
  std::vector<double> U = operations();
  U[0] = 1000.0, U[1] = 800.0;  // overflow and working volumes
  // A new digester's transfer: a kLa of 5.88 per hour at 20 °C, 1.024 a degree, for every gas.
  U[8] = 5.882353, U[9] = 1.024, U[21] = 1.0;
  const std::vector<double> y = new_digester();
  const int outputs = code == 851 ? 10 : code == 852 ? 16 : 17;
  w.add_unit(code, {4}, {kSludge, 0, kGas}, parameters(), U, y, std::vector<double>(outputs, 0.0));
  w.default_order();
  w.rc(7) = w.rc(8) = 1.48;
  return w;
}

struct Ran {
  bool ok = false;
  std::string lowest;  // the first outlet value below 0, which, where and when
  std::vector<double> phosphorus;
  double gas = 0.0;
};

// `hours` of a run's results steps at tolerances rtol and atol.
Ran run(int code, int32_t method, double rtol, double atol, double hours) {
  EngineCase w = fed_primary_sludge(code);
  w.method() = method;
  w.rc(1) = rtol;
  w.rc(2) = atol;
  Ran r;
  const int32_t status = quarter_hours(w, hours, [&r](const EngineCase& at) {
    std::vector<int> elements(std::begin(kPhosphorus), std::end(kPhosphorus));
    for (int j = 1; j <= 26; ++j) elements.push_back(67 + j);
    for (int e : elements) {
      // Roundings below 0 aside.
      if (r.lowest.empty() && at.stream_value(kSludge, e) < -1e-6) {
        std::ostringstream said;
        said << "element " << e << " " << at.stream_value(kSludge, e) << " at " << at.tEnd << " h";
        r.lowest = said.str();
      }
    }
  });
  r.ok = success(status);
  for (int e : kPhosphorus) r.phosphorus.push_back(w.stream_value(kSludge, e));
  r.gas = w.stream_value(kGas, 1);
  return r;
}

// At a new run's tolerances RADAU and RADAU5 took the pH and hydrogen form's particulate
// degradable phosphorus to -0.21 g/m3 in the first quarter-hour, DVODE it to -0.18 g/m3
// and the pH form's to -0.022 g/m3.
TEST(DigesterPrimarySludge, EveryFormKeepsItsPhosphorusAndComponentsAtOrAbove0FromTheTanksStart) {
  for (int code : {851, 852, 853}) {
    for (int32_t method : {9, 13, 20, 21}) {
      SCOPED_TRACE(testing::Message() << code << " on method " << method);
      const Ran r = run(code, method, 1e-3, 1e-2, 2.0);
      ASSERT_TRUE(r.ok);
      EXPECT_TRUE(r.lowest.empty()) << r.lowest;
    }
  }
}

// At a new run's tolerances VODPK ended the pH form's phosphate at 48 h 19 % below a tight
// run's, and the pH and hydrogen form's 1.2 % above it: the phosphorus that the soluble
// organic phosphorus releases follows the net rate at which the digester makes amino acids
// and long-chain fatty acids, which their errors at a run's absolute tolerance moved.
TEST(DigesterPrimarySludge, ThePhFormsEndTheirPhosphorusAndGasNearATightRun) {
  for (int code : {852, 853}) {
    const Ran tight = run(code, 21, 1e-9, 1e-9, 48.0);
    ASSERT_TRUE(tight.ok) << code;
    for (int32_t method : {13, 21}) {
      SCOPED_TRACE(testing::Message() << code << " on method " << method);
      const Ran r = run(code, method, 1e-3, 1e-2, 48.0);
      ASSERT_TRUE(r.ok);
      for (size_t k = 0; k < std::size(kPhosphorus); ++k) {
        if (!(tight.phosphorus[k] > 1e-6)) continue;  // the inert organic phosphorus, not fed
        EXPECT_NEAR(r.phosphorus[k] / tight.phosphorus[k], 1.0, 0.01)
            << "element " << kPhosphorus[k];
      }
      EXPECT_NEAR(r.gas / tight.gas, 1.0, 0.01) << "gas";
    }
  }
}

}  // namespace
