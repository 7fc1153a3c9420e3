// A layered settler of the own model under a deep shaft of the own model, as a new
// works is first drawn: no outlet of the settler carries a negative concentration of a
// quantity that cannot be negative.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shaft_works.h"

namespace shaft_works {
namespace {

// The own-model settler (702) of six layers fed at layer 3 on the shaft's effluent,
// returning at a ratio of 1 and wasting 10 m3/h.
int32_t add_own_settler(Works& w) {
  EngineCase& ec = w.ec;
  const int32_t first = static_cast<int32_t>(ec.streams.size() / 93) + 1;
  ec.add_streams(3);
  const std::vector<double> P = {400.0,  1600.0, 6,     3,   10.0, 0.0004,
                                 0.0025, 8.0,    0.002, 1e9, 1,    double(w.shafts[0].unit),
                                 1,      0.01,   24};
  const std::vector<double> U = {1.0, 10.0, 24.0, 0.0, 3000.0, 0.0, 2, 0.05, 0.1, 1.0};
  std::vector<double> Y(6 * 11 + 1, 0.0);
  for (int i = 0; i < 6; ++i) {
    const double y[11] = {5, 3000, 2, 5, 1, 100, 30, 2500, 300, 5, 0};
    for (int j = 0; j < 11; ++j) Y[11 * i + j] = y[j];
  }
  return ec.add_unit(702, {w.shafts[0].effluent}, {first, first + 1, first + 2}, P, U, Y,
                     {0.0, 50.0});
}

// The layers start as a settler is first filled, with more biomass in their solids
// than the shaft's effluent carries: the outlets write the volatile solids within the
// solids while the layers exchange their contents, and no other value below 0. The
// inert COD, which the settler does not model, settles with the other solids: each
// outlet carries the feed's load of it in proportion to the solids load it takes.
TEST(ShaftLayeredSettler, NoOutletBelowZeroWhileTheLayersFill) {
  ShaftOptions o;
  o.model = 2703;
  Works w({o});
  const int32_t settler = add_own_settler(w);
  w.ec.status() = 1;
  const int32_t* pr = &w.ec.processes[11 * (settler - 1)];
  double lowest = 0.0;
  for (double t = 0.25; t <= 12.0; t += 0.25) {
    ASSERT_TRUE(w.run_to(t));
    const int32_t feed = w.shafts[0].effluent;
    ASSERT_GT(w.stream(feed, 8), 0.0);
    double solidsLoad = 0.0;
    for (int k = 0; k < 3; ++k)
      solidsLoad += w.stream(pr[3 + k], 1) * (w.stream(pr[3 + k], 9) + w.stream(pr[3 + k], 10));
    for (int k = 0; k < 3; ++k) {
      const int32_t s = pr[3 + k];
      const double X = w.stream(s, 9) + w.stream(s, 10);
      EXPECT_GT(X, 0.0) << t;
      const double share = w.stream(s, 1) * X / solidsLoad;
      EXPECT_NEAR(w.stream(s, 1) * w.stream(s, 8) / (w.stream(feed, 1) * w.stream(feed, 8)), share,
                  1e-9 * share)
          << t;
      for (int e = 4; e <= 47; ++e) {
        EXPECT_GE(w.stream(s, e), 0.0)
            << "element " << e << " of outlet " << k + 1 << " at " << t << " h";
        lowest = std::min(lowest, w.stream(s, e));
      }
    }
  }
  EXPECT_EQ(lowest, 0.0);
}

// On the BOD factors of a BOD-based run (0.5 BOD per g of volatile solids and of
// biomass) the fixture's feed and return sludge hold particulate BOD that stands for
// more volatile solids than their records give (the feed 120 mg/l of it against 90
// mg/l of volatile solids, the return 4000 against 4000), more even than all their
// solids. The shaft keeps the solids the inlets bring and writes as volatile the share
// of them its particulate BOD stands for, as far as they hold it, so no outlet of the
// shaft or of the settler after it carries anything below 0 (the shaft's MLSS fell
// 1,400 mg/l short of its volatile solids when it took the records' volatile solids
// alone), and every stage's MLSS holds at least its biomass.
TEST(ShaftLayeredSettler, TheOwnShaftOnBodFactorsWritesNoNegativeSolids) {
  ShaftOptions o;
  o.model = 2703;
  Works w({o});
  w.ec.rc(7) = w.ec.rc(8) = 0.5;
  const int32_t settler = add_own_settler(w);
  w.ec.status() = 1;
  const int32_t* pr = &w.ec.processes[11 * (settler - 1)];
  const Shaft& sh = w.shafts[0];
  for (double t = 0.25; t <= 24.0; t += 0.25) {
    ASSERT_TRUE(w.run_to(t));
    for (int32_t s : {sh.effluent, pr[3], pr[4], pr[5]}) {
      double largest = 0.0;
      for (int e = 4; e <= 47; ++e) largest = std::max(largest, w.stream(s, e));
      for (int e = 4; e <= 47; ++e)
        ASSERT_GE(w.stream(s, e), -1e-9 * largest)
            << "element " << e << " of stream " << s << " at " << t << " h";
    }
  }
  for (int i = 1; i <= sh.N; ++i) {
    const double biomass =
        w.state(0, i, 6) + w.state(0, i, 7) + w.state(0, i, 8) + w.state(0, i, 9);
    EXPECT_GE(w.state(0, i, 10), biomass * (1.0 - 1e-6)) << "stage " << i;
  }
  EXPECT_GE(w.stream(sh.effluent, 10), 0.0);
}

}  // namespace
}  // namespace shaft_works
