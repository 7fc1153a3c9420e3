#include "flowsheet/carried_inerts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/evaluation_records.h"
#include "common/smooth_switch.h"

namespace velda::engine {
namespace {

// The band, in g a g of inert COD, over which a content that the inlets' shortfall would
// take below 0 is held at 0: far below any model's content (a ten-millionth of ASM1's).
constexpr double kContentBand = 1e-9;

// The share of the model's content within which what the inert COD leaving holds counts
// as at none, for the time loop that ends an integration at the corner there: a step
// that starts so near it passes over no more of the corner than its error test sees, and
// the time loop spends no cuts on bringing it nearer.
constexpr double kCornerNear = 1e-3;

// The content on the inert COD leaving unit `unit` of its carried element `which`, less
// none, per hour, the rounding above none, and how near none counts as at it, as its last
// output pass found them.
double carried_margin(const FlowsheetBlock& fb, int32_t unit, int32_t which, double& width,
                      double& near) {
  const CarriedShares& s = last_record(fb, unit).carried;
  const auto n = static_cast<std::size_t>(which);
  width = near = 0.0;
  if (n >= std::size(s.margin)) return 0.0;
  width = s.width[n];
  near = std::max(width, kCornerNear * s.content[n]);
  return s.margin[n];
}

// The amplification by a return that a state's error within its own tolerance is left
// to bear in what the outlets carry: a settler that sends all but a seventh of its sludge
// back multiplies what its lane adds by seven, and the run's tolerance on the states
// keeps that within ten of the outlet's.
constexpr double kAmplificationBorne = 10.0;

// The share of their tolerances that the states feeding unit `unit`'s carried element
// `which` are held to, its inlets `returns` (CarriedShares::brought's order) coming back
// from its outlets. What the outlets carry of it (the margin) is what the inlets brought
// plus what the unit adds of its own, the content on the inert COD it releases (the
// content on what leaves less that on what came in, a small difference of large fluxes).
// A return that brings back a share g of the margin (a settler that passes the element on
// with the sludge it sends back, keeping none of it while it keeps the sludge, its
// wastage off) settles the two at what the unit adds, and every error in those fluxes,
// times 1 / (1 - g), hundreds. DVODE at 1e-6 saved a return's inert P 11.9 of its
// tolerances off a tight run a quarter of an hour after a scheduled wastage stopped, 1.2
// with those states held a hundredth finer. g is taken from the return that brings the
// most: an inlet that brings the feed's excess beyond the content, not back from the
// outlets, multiplies nothing, and of an inlet on which a feed joins the way back (an
// influent mixed with a dewatering unit's filtrate before the lane) only what the joined
// streams did not bring comes back. Counted whole, such an inlet of a lane brought the
// influent's inert N, about as much as the lane's outlets carried at the run's start, and
// passed for a return that brings back all of it: the lane's and its settler's states were
// held to a thousandth of their tolerances for the first tenth of an hour, and SODEX at
// 1e-6 saved the thickened sludge's inert N 19.3 of its tolerances off a tight run there,
// 9.7 without that hold. At or below its corner the outlets carry none, whatever the
// states.
double carried_hold(const FlowsheetBlock& fb, int32_t unit, int32_t which, unsigned returns,
                    const JoinedStreams& joined) {
  double width = 0.0, near = 0.0;
  const double margin = carried_margin(fb, unit, which, width, near);
  const auto n = static_cast<std::size_t>(which);
  const CarriedShares& s = last_record(fb, unit).carried;
  if (!(margin > near) || n >= std::size(s.brought)) return 1.0;
  const int e = kInertCarriers[n].element - 1;
  double back = 0.0;
  for (std::size_t j = 0; j < std::size(s.brought[n]); ++j) {
    if (!(returns & (1u << j))) continue;
    double brought = s.brought[n][j];
    if (j < joined.records.size())
      for (const double* r : joined.records[j])
        if (r) brought -= std::max(0.0, r[kFlow - 1]) * r[e];
    back = std::max(back, brought);
  }
  const double rest = margin - back;  // (1 - g) of the margin
  if (!(back > 0.0)) return 1.0;
  return rest > 0.0 ? std::min(1.0, kAmplificationBorne * rest / margin) : 0.0;
}

}  // namespace

void carried_corners(const FlowsheetBlock& fb, int32_t unit, std::vector<StateBand>& bands) {
  const CarriedShares& s = last_record(fb, unit).carried;
  for (std::size_t n = 0; n < std::size(s.carried); ++n)
    if (s.carried[n])
      bands.push_back({.crossing = &carried_margin,
                       .crossUnit = unit,
                       .crossWhich = static_cast<int32_t>(n),
                       .crossingHold = &carried_hold});
}

bool carry_inerts(const InertContents& contents, const double* const* in, int nIn,
                  double* const* out, int nOut, bool report, CarriedShares& shares) {
  bool changed = false;
  for (std::size_t n = 0; n < std::size(kInertCarriers); ++n) {
    const InertCarrier& k = kInertCarriers[n];
    const InertContent c = contents.*k.of;
    shares.of[n] = 1.0;
    shares.carried[n] = c.carried;
    if (!c.carried) continue;
    const int e = k.element - 1, x = k.carrier - 1;
    // What the inlets' inert COD brought beyond the model's content, per hour.
    double beyond = 0.0;
    for (int j = 0; j < nIn; ++j) {
      const double q = std::max(0.0, in[j][kFlow - 1]);
      if (q > 0.0) beyond += q * (in[j][e] - c.content * in[j][x]);
      if (static_cast<std::size_t>(j) < std::size(shares.brought[n]))
        shares.brought[n][j] = q > 0.0 ? q * in[j][e] : 0.0;
    }
    for (auto j = static_cast<std::size_t>(std::max(nIn, 0)); j < std::size(shares.brought[n]); ++j)
      shares.brought[n][j] = 0.0;
    double carrierOut = 0.0, water = 0.0;
    for (int j = 0; j < nOut; ++j) {
      const double q = std::max(0.0, out[j][kFlow - 1]);
      water += q;
      carrierOut += q * std::max(0.0, out[j][x]);
    }
    // Every gram of inert COD that leaves carries the same: the model's content and its
    // share of what came beyond it. Only a unit that gathers inert COD faster than its
    // inlets bring the content for it could take that below 0; it is held at 0 there.
    const double perCarrier =
        carrierOut > 0.0 ? smooth_positive(c.content + beyond / carrierOut, kContentBand) : 0.0;
    shares.margin[n] = c.content * carrierOut + beyond;
    shares.width[n] = kContentBand * carrierOut;
    shares.content[n] = c.content * carrierOut;
    double carried = 0.0;  // of `beyond`, per hour
    for (int j = 0; j < nOut; ++j) {
      const double q = std::max(0.0, out[j][kFlow - 1]);
      if (!(q > 0.0)) continue;
      // Where no inert COD leaves, what came with it leaves with the water.
      const double value =
          carrierOut > 0.0 ? perCarrier * std::max(0.0, out[j][x]) : std::max(0.0, beyond) / water;
      if (report && std::fabs(value - out[j][e]) > 1e-13 * std::fabs(value)) changed = true;
      out[j][e] = value;
      carried += q * (value - c.content * std::max(0.0, out[j][x]));
    }
    // What the outlets carry of it, as a share; where no water leaves, none.
    if (beyond != 0.0) shares.of[n] = std::clamp(carried / beyond, 0.0, 1.0);
  }
  return changed;
}

}  // namespace velda::engine
