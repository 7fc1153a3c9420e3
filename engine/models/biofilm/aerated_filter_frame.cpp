/*
 * Prepares what a filter routine needs before its stage loop: geometry, diffusion and film
 * transfer, head loss and shear. column_frame collects these in a ColumnFrame, which run_column
 * and filter_detachment then read, and also writes the temperature derivative and the head-loss
 * output. The head loss has to come before the shear, which uses its two-phase multiplier.
 */
#include "models/biofilm/aerated_filter_frame.h"

#include <cmath>

#include "models/asm/switching.h"
#include "models/biofilm/film_work.h"
#include "models/biofilm/trickling_frame.h"
#include "numeric/water_properties.h"

namespace velda::engine {
namespace {

// Porosity left to the water and air in a packed stage whose film closes its pores.
constexpr double kPorosityFloor = 0.001;

// The branches meet at Re = 9.97, where the formula gives about 1.0; Re = 100 gives 1.701. A
// Reynolds number of zero never reaches the logarithm.
double exponent_of(double Re) { return Re > 9.97 ? 0.7 * std::log10(Re) + 0.301 : 1.0; }

// The head loss of one packed stage of clean height hp0 for a superficial velocity v.
double stage_loss(double v, double hp0, double dp, double f, double n, double epsk) {
  // 19.62 is twice 9.81, making the first term a velocity head. The cubed porosity dominates:
  // halving it raises the loss at least eightfold for n up to 3.
  return v * v / 19.62 * (hp0 / dp) * f * std::pow(1.0 - epsk, 3.0 - n) /
         (std::pow(0.7, 3.0 - n) * epsk * epsk * epsk);
}

}  // namespace

// The casts truncate, so a stored 2.999 would count as 2.
ColumnCounts column_counts(OneBased<const double> P1) {
  return {.nb = static_cast<int>(P1(5)),
          .np = static_cast<int>(P1(6)),
          .na = static_cast<int>(P1(7)),
          .NL = static_cast<int>(P1(8))};
}

// With bulk 10, film 7 and NL 3 a packed stage takes 32 values; nb = 1, np = 2 and na = 1 then
// give 1 + 20 + 64 = 85.
int column_states(const FilterShape& s, const ColumnCounts& c) {
  return 1 + s.bulk * (c.nb + c.na) + c.np * packed_block(s, c.NL);
}

// The negated test also turns a NaN velocity into 0.
double KLAP(double ug, double dp, double eps) {
  if (!(ug > 0.0)) return 0.0;
  return 0.1176 * std::pow(ug / eps, 0.156) * std::pow(dp, 0.293) * 3600.0;
}

double film_thickness(double micrometres) {
  return std::isnan(micrometres) ? 0.0 : micrometres * 1e-6;
}

HeadLoss column_head_loss(const FilterVariant& v, const HeadLossInputs& in, const double* thickness,
                          int stride) {
  HeadLoss r;
  // Without water flow there is no water loss and no two-phase multiplier to form.
  if (!(in.u > 0.0)) return r;
  const double hp0 = in.Hp / in.np;
  const double Re = in.u * in.dp / 1e-6;
  const double fw = 400.0 / Re, nw = exponent_of(Re);
  // 100 m3/h becomes about 107.3 at 20 degrees.
  const double qa = in.Qair * (in.T + 273.15) / 273.15;  // m3/h at the water temperature
  const double Rea = v.airReynoldsFromMassFlow ? in.Qair * (32.0 * in.yin + 28.0 * (1.0 - in.yin)) /
                                                     22.414 * in.dp / 0.000018
                                               : qa / 3600.0 / in.A * in.dp / 0.000018;
  // Without air the Reynolds number is 0, and the variant's fallback avoids the division.
  const double fa = Rea > 0.0 ? 400.0 / Rea : v.airFrictionFallback, na = exponent_of(Rea);
  // Depth of water above the middle of the lowest packed stage. Hp = 3, Ha = 1 and np = 3 give
  // 3.5, then 2.5 and 1.5 going up.
  double hd = in.Hp + in.Ha - hp0 / 2.0;
  for (int k = 0; k < in.np; ++k) {
    // Film takes up pore space: porosity 0.4, a = 1000 and 100 micrometres leave 0.3.
    double epsk = in.eps - in.a * film_thickness(thickness[k * stride]);
    // Written as a negation so that NaN also ends at the floor, keeping the cubed divisor above
    // zero.
    if (!(epsk >= kPorosityFloor)) epsk = kPorosityFloor;
    r.water += stage_loss(in.u, hp0, in.dp, fw, nw, epsk);
    // Ten metres of water count as one atmosphere, so at a depth of 3.5 the gas shrinks to 10 /
    // 13.5 of its volume.
    const double uak = qa * 10.0 / (hd + 10.0) / in.A / 3600.0;
    r.air += stage_loss(uak, hp0, in.dp, fa, na, epsk);
    hd -= hp0;
  }
  // Without air loss phi stays 1. Water 4 and air 1 give X = 2 and phi = 1 + 2.5 + 0.25 = 3.75.
  if (r.air != 0.0) {
    const double X = std::sqrt(r.water / r.air);
    r.phi = 1.0 + 5.0 / X + 1.0 / (X * X);
  }
  r.output = 100.0 * r.phi * r.water;
  return r;
}

ColumnFrame column_frame(const FilterVariant& v, const FilterShape& shape,
                         const FilterOperations& ops, const double* inlet,
                         OneBased<const double> P1, OneBased<const double> P2, const double* Y,
                         double* DY, double* outputs) {
  ColumnFrame f;
  f.n = column_counts(P1);
  f.A = P1(1), f.Hp = P1(2), f.Ha = P1(3), f.Hb = P1(4);
  f.T = Y[0];
  f.Q = inlet[kFlow - 1];
  f.rho = P2(1), f.a = P2(3), f.dp = P2(4), f.eps = P2(5);
  const double fk = P2(7);
  // The divisor is the water volume, with only the pores counted in the packed zone.
  DY[0] = f.Q * (inlet[kTemperature - 1] - f.T) / (f.A * (f.Hp * f.eps + f.Hb + f.Ha));
  const double theta = (f.T + 273.15) / 288.15;
  for (int i = 0; i < ops.solutes; ++i)
    f.D[i] = theta * P2(ops.diffusivity[i]) * P2(ops.diffusivity[i] + ops.multiplierShift);
  f.Csat = P2(ops.saturation) * computed_oxygen_saturation(f.T);
  f.uh = f.Q / f.A;
  f.u = f.uh / 3600.0;
  // The packed-bed correlation has no finite value without flow: no liquid-film transfer.
  const double Re = f.u * f.dp / 1e-6;
  // The negative powers of Re need this guard; otherwise KLC keeps its initial zeros.
  if (Re > 0.0) {
    const double jd = 0.765 * std::pow(Re, -0.82) + 0.365 * std::pow(Re, -0.386);
    for (int i = 0; i < ops.solutes; ++i)
      f.KLC[i] =
          f.uh * std::pow(1e-6 / (f.D[i] / 3600.0), static_cast<double>(-0.667f)) * jd * fk / f.eps;
  }
  // The thickness pointer skips the temperature, the stages below the media and the film layers of
  // the first packed stage; the stride then leads to the same place in the next one.
  f.loss = column_head_loss(v,
                            {.A = f.A,
                             .Hp = f.Hp,
                             .Ha = f.Ha,
                             .dp = f.dp,
                             .eps = f.eps,
                             .a = f.a,
                             .u = f.u,
                             .T = f.T,
                             .Qair = P2(ops.air),
                             .yin = P2(ops.air + 1),
                             .np = f.n.np},
                            Y + 1 + shape.bulk * f.n.nb + shape.film * f.n.NL,
                            packed_block(shape, f.n.NL));
  outputs[0] = f.loss.output;
  f.kd1 = P2(ops.detachment) * 1e6;
  f.kd2 = P2(ops.detachment + 1) * 1e6;
  f.ks = P2(ops.shear);
  f.ns = P2(ops.shear + 1);
  const double mu = WATER::Viscosity(f.T);
  // Uses the clean porosity, not the film-narrowed one of the head loss, and is 0 without flow.
  f.tau = f.loss.phi * 200.0 * mu * (1.0 - f.eps) * (1.0 - f.eps) * f.u /
          (f.a * f.dp * f.dp * f.eps * f.eps * f.eps);
  if (v.shearPerSecondSquared) f.tau /= 3600.0;
  return f;
}

// The test on tau matters even for an exponent of 0, since pow(0, 0) is 1 and would detach film in
// still water.
double filter_detachment(const ColumnFrame& f, double LF, double growth) {
  double ud = detachment_velocity(LF, growth, f.kd1, f.kd2);
  // Shear acts only while water flows.
  if (f.tau > 0.0) ud += LF * f.ks * std::pow(f.tau, f.ns);
  return ud;
}

}  // namespace velda::engine
