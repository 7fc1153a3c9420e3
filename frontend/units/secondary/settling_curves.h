#pragma once
// The settling velocities and exponents of a layered settler from its stirred
// sludge volume index, and the two values derived from a settler's state that
// the coupling reads: the SSVI behind entered velocities and the height of the
// sludge blanket.

#include <cstdint>
#include <span>

namespace velda::frontend {

struct SettlingParameters {
    float velocity = 0;         // m/h
    float maximumVelocity = 0;  // m/h
    float hindered = 0;
    float discrete = 0;
};

// Curves 1 and 5 take the entered values (the velocities from ft/h when US units
// are on); curves 2, 3, 4 and 6 follow from the SSVI; any other curve leaves the
// parameters as they are.
void SettlingFromSVI(std::int16_t curve, float ssvi, SettlingParameters& result, const SettlingParameters& entered,
                     bool usUnits = false);

// The settling curves a dialog offers: curves 1 to 4 in SI units and 5, 6 in US
// units. The position (from 1) of a curve in that list, the first for a curve
// the list lacks; and the curve at a position (from 1).
int SettlingCurvePosition(std::int16_t curve, bool usUnits);
std::int16_t SettlingCurveAt(int position, bool usUnits);
// How many curves the list offers.
inline constexpr int SettlingCurveCount(bool usUnits) { return usUnits ? 2 : 4; }

// The SSVI of entered velocities: the linear curve solved for it, or the
// exponential curve where the linear one gives none above 0; NoSSVI (the
// missing value) for a velocity that neither curve reaches (11.6 m/h or more).
inline constexpr double NoSSVI = -999;
double SSVIOfVelocity(double velocity);

// The blanket height (m) over the bottom of a settler whose layer solids are
// given top to bottom: the layers below the first one (from the bottom) that
// holds less than a tenth of the bottom layer's solids.
double BlanketHeightOf(std::span<const double> layerSolids, double depth);

}  // namespace velda::frontend
