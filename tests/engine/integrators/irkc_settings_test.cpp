// IRKC's norms at their worked figures and its record set-up: SET1 with and without its optional settings, SET2's new end and
// settings for a record that has run, and what each refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "integrators/irkc.h"
#include "integrators/ode_system.h"

namespace velda::engine {
namespace {

// dY/dt = f(t, Y) from a plain function.
template <class F>
class Plain final : public OdeSystem {
public:
  Plain(int32_t n, F f) : n_(n), f_(f) {}
  int32_t size() const override { return n_; }
  void derivatives(double t, const double* y, double* dy) override { f_(t, y, dy); }

private:
  int32_t n_;
  F f_;
};
template <class F>
Plain<F> plain(int32_t n, F f) {
  return Plain<F>(n, f);
}

// SET1 without settings holds the method's defaults; each optional setting given
// replaces its own field alone (HSTART by its magnitude).
TEST(Irkc, ItsNormsAreTheEuclideanAndTheRootMeanSquare) {
  const double v[2] = {3.0, 4.0};
  EXPECT_EQ(ENORM(v, 2), 5.0);
  EXPECT_DOUBLE_EQ(RMSNORM(v, 2), std::sqrt(12.5));
  EXPECT_EQ(ENORM(v, 0), 0.0);
  EXPECT_EQ(RMSNORM(v, 0), 0.0);
  const double same[9] = {2, 2, 2, 2, 2, 2, 2, 2, 2};  // as many equal errors as one
  EXPECT_DOUBLE_EQ(RMSNORM(same, 9), 2.0);
}

TEST(Irkc, SetOneTakesEachOptionalSettingInPlaceOfItsDefault) {
  const std::vector<double> y0 = {1.0, 2.0};
  const IrkcRecord d = SET1(2.0, y0.data(), 2, -1.0);
  EXPECT_EQ(d.N, 2);
  EXPECT_EQ(d.NPDES, 1);
  EXPECT_EQ(d.TNOW, 2.0);
  EXPECT_EQ(d.TSTOP, -1.0);
  EXPECT_EQ(d.LASTSTEP, 0.0);
  EXPECT_EQ(d.RE, 0.01);
  EXPECT_EQ(d.AE, 0.001);
  EXPECT_EQ(d.HUPPER, 3.0);
  EXPECT_EQ(d.HSTART, -1.0);
  EXPECT_EQ(d.Y, y0);
  for (const auto* v : {&d.YLAST, &d.YP, &d.YPLAST}) EXPECT_EQ(*v, std::vector<double>(2, 0.0));
  EXPECT_TRUE(d.ONESTEP);
  EXPECT_FALSE(d.CONSTSPEC);
  EXPECT_TRUE(d.STOPONERROR);
  EXPECT_FALSE(d.FINISHED);
  EXPECT_EQ(d.FECOUNT + d.STEPCOUNT + d.ACCEPTCOUNT + d.REJECTCOUNT + d.RHOCOUNT + d.ERRCODE, 0);

  IrkcSettings all;
  all.RE = 1e-4, all.AE = 1e-6, all.ONESTEP = false, all.CONSTSPEC = true, all.STOPONERROR = false;
  all.NPDES = 2, all.HUPPER = 0.5, all.HSTART = -0.01;
  const IrkcRecord g = SET1(0.0, y0.data(), 2, 1.0, all);
  EXPECT_EQ(g.RE, 1e-4);
  EXPECT_EQ(g.AE, 1e-6);
  EXPECT_FALSE(g.ONESTEP);
  EXPECT_TRUE(g.CONSTSPEC);
  EXPECT_FALSE(g.STOPONERROR);
  EXPECT_EQ(g.NPDES, 2);
  EXPECT_EQ(g.HUPPER, 0.5);
  EXPECT_EQ(g.HSTART, 0.01);

  IrkcSettings one;
  one.HSTART = 0.25;
  const IrkcRecord h = SET1(0.0, y0.data(), 2, 1.0, one);
  EXPECT_EQ(h.HSTART, 0.25);
  EXPECT_EQ(h.RE, 0.01);
  EXPECT_EQ(h.HUPPER, 1.0);

  // With ONESTEP off one call runs to the end; the first step is the HSTART asked.
  auto sys = plain(2, [](double, const double* y, double* dy) { dy[0] = -y[0], dy[1] = -y[1]; });
  IrkcSettings through;
  through.ONESTEP = false, through.HSTART = 1e-3, through.RE = 1e-4, through.AE = 1e-8;
  IrkcRecord r = SET1(0.0, y0.data(), 2, 1.0, through);
  IrkcMemory m;
  IRKC(r, m, sys);
  ASSERT_EQ(r.ERRCODE, 0);
  EXPECT_TRUE(r.FINISHED);
  EXPECT_GT(r.ACCEPTCOUNT, 1);
  EXPECT_NEAR(r.Y[0], std::exp(-1.0), 1e-4);
}

// SET2 goes on to a new end with new settings and clears FINISHED; it refuses another
// NPDES and an end behind the direction of the last step, leaving the record as it was.
TEST(Irkc, SetTwoGoesOnToANewEndInTheSameDirection) {
  auto sys = plain(1, [](double, const double* y, double* dy) { dy[0] = -y[0]; });
  IrkcSettings through;
  through.ONESTEP = false;
  IrkcRecord r = SET1(0.0, std::vector<double>{1.0}.data(), 1, 1.0, through);
  IrkcMemory m;
  IRKC(r, m, sys);
  ASSERT_TRUE(r.FINISHED);
  const double lastStep = r.LASTSTEP;
  ASSERT_GT(lastStep, 0.0);

  IrkcSettings tighter;
  tighter.RE = 1e-3, tighter.HSTART = -0.2;
  IrkcRecord next = SET2(r, 2.0, tighter);
  EXPECT_EQ(r.TSTOP, 2.0) << "the record passed in moves its end too";
  EXPECT_TRUE(r.FINISHED) << "but keeps its other fields";
  EXPECT_EQ(r.RE, 0.01);
  EXPECT_FALSE(next.FINISHED);
  EXPECT_EQ(next.TSTOP, 2.0);
  EXPECT_EQ(next.RE, 1e-3);
  EXPECT_EQ(next.HSTART, 0.2);
  EXPECT_EQ(next.AE, 0.001);
  EXPECT_EQ(next.TNOW, r.TNOW);
  EXPECT_EQ(next.ACCEPTCOUNT, r.ACCEPTCOUNT);
  IRKC(next, m, sys);
  ASSERT_EQ(next.ERRCODE, 0);
  EXPECT_TRUE(next.FINISHED);
  EXPECT_EQ(next.TNOW, 2.0);
  EXPECT_NEAR(next.Y[0], std::exp(-2.0), 5e-3);

  IrkcSettings same;
  same.NPDES = 1;
  EXPECT_EQ(SET2(next, 3.0, same).ERRCODE, 0) << "the same NPDES is no change";

  IrkcSettings blocks;
  blocks.NPDES = 2;
  const IrkcRecord before = next;
  for (const auto& [end, settings, code] :
       {std::tuple{4.0, blocks, kIrkcNpdesChanged},
        std::tuple{1.5, IrkcSettings{}, kIrkcDirectionChanged}}) {
    IrkcRecord refused = SET2(next, end, settings);
    EXPECT_EQ(refused.ERRCODE, code);
    EXPECT_EQ(next.TSTOP, before.TSTOP);
    EXPECT_EQ(refused.TSTOP, before.TSTOP);
    EXPECT_EQ(refused.Y, before.Y);
    IRKC(refused, m, sys);
    EXPECT_EQ(refused.ERRCODE, kIrkcFinishedOrFailed) << "a refused record cannot go on";
    EXPECT_EQ(refused.TNOW, before.TNOW);
  }
  // The same end, or a record with no step yet, may go either way.
  EXPECT_EQ(SET2(next, next.TSTOP).ERRCODE, 0);
  IrkcRecord fresh = SET1(0.0, std::vector<double>{1.0}.data(), 1, 1.0);
  EXPECT_EQ(SET2(fresh, -1.0).ERRCODE, 0);
  EXPECT_EQ(fresh.TSTOP, -1.0);
}

}  // namespace
}  // namespace velda::engine
