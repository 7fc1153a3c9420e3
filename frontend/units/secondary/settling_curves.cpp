#include "units/secondary/settling_curves.h"

#include <cmath>

namespace velda::frontend {

void SettlingFromSVI(std::int16_t curve, float ssvi, SettlingParameters& result, const SettlingParameters& entered,
                     bool usUnits)
{
    const double s = ssvi;
    double v = 0;
    double b = 0;
    double c = 0;
    switch (curve) {
    case 1:
    case 5: {
        const double toMetres = usUnits ? 0.3048 : 1.0;
        result.velocity = static_cast<float>(entered.velocity * toMetres);
        result.maximumVelocity = static_cast<float>(entered.maximumVelocity * toMetres);
        result.hindered = entered.hindered;
        result.discrete = entered.discrete;
        return;
    }
    case 2:
        v = 9.32 - 0.039 * s;
        b = 0.269;
        c = 0.00122;
        break;
    case 3:
        v = 11.6 * std::exp(-0.00636 * s);
        b = 0.1676;
        c = 0.00128;
        break;
    case 4:
        v = 14.9 * std::exp(-0.00808 * s);
        b = 0.22632;
        c = 0.00264;
        break;
    case 6:
        v = 8.53 * std::exp(-0.00165 * s);
        b = 0.20036;
        c = 0.00091;
        break;
    default: return;
    }
    const double k = b + c * s;
    result.velocity = static_cast<float>(v);
    result.maximumVelocity = static_cast<float>(v);
    result.hindered = static_cast<float>(k * 0.001);
    result.discrete = static_cast<float>(k * 0.05);
}

int SettlingCurvePosition(std::int16_t curve, bool usUnits)
{
    if (usUnits)
        return curve == 6 ? 2 : 1;
    return curve >= 1 && curve <= 4 ? curve : 1;
}

std::int16_t SettlingCurveAt(int position, bool usUnits)
{
    return static_cast<std::int16_t>(usUnits ? position + 4 : position);
}

double SSVIOfVelocity(double velocity)
{
    double s = (9.32 - velocity) / 0.039;
    if (s <= 0)
        s = std::log(velocity / 11.6) / -0.00636;
    // From 11.6 m/h on no sludge on either curve settles so fast: such a settler has no SSVI.
    return s > 0 ? s : NoSSVI;
}

double BlanketHeightOf(std::span<const double> layerSolids, double depth)
{
    const auto n = static_cast<int>(layerSolids.size());
    if (n == 0)
        return 0;
    const double threshold = 0.1 * layerSolids[static_cast<std::size_t>(n - 1)];
    for (int i = n; i >= 1; --i)
        if (layerSolids[static_cast<std::size_t>(i - 1)] < threshold)
            return (n - i) * depth / n;
    return depth;
}

}  // namespace velda::frontend
