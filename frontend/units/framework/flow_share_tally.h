#pragma once
// What share of its inflow a unit sent past the works over a run (a batch
// reactor's bypass, a storm tank's overflow), summed at every results step from
// the flows of that step's stream results. A unit whose operation data send its
// whole flow past the works still lets the run end well; the run's end says so
// from this tally.

#include "units/framework/unit_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace velda::frontend {

class FlowShareTally {
public:
    // One results step of a run (its hours and ID) for a unit: the flows (m3/h)
    // of its inlet and of the outlet that leaves the works. A new run, or one
    // started again from its beginning, counts afresh; the first step of a
    // unit's tally only sets the time the next one counts from.
    void Add(double hours, std::int16_t run, UnitId unit, double inflow, double past)
    {
        if (run != run_) {
            tallies_.clear();
            run_ = run;
        }
        auto [at, fresh] = tallies_.try_emplace(unit);
        Tally& tally = at->second;
        if (fresh || hours <= tally.hours) {
            tally = Tally{};
            tally.hours = hours;
            return;
        }
        const double step = hours - tally.hours;
        tally.hours = hours;
        if (std::isfinite(inflow) && inflow > 0)
            tally.inflow += inflow * step;
        if (std::isfinite(past) && past > 0)
            tally.past += past * step;
    }

    // The share (0 to 1) of what the unit took in that left past the works; 0
    // while it has taken nothing in.
    double Share(UnitId unit) const
    {
        const auto at = tallies_.find(unit);
        if (at == tallies_.end() || !(at->second.inflow > 0))
            return 0;
        return std::min(1.0, at->second.past / at->second.inflow);
    }

private:
    // The volumes (m3) a unit took in and sent past since its tally began, and
    // the run time (h) of the last results step counted.
    struct Tally {
        double inflow = 0;
        double past = 0;
        double hours = 0;
    };
    std::map<UnitId, Tally> tallies_;
    std::int16_t run_ = 0;
};

}  // namespace velda::frontend
