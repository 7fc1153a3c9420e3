#include "units/batch/batch_distribution.h"

#include <cmath>

namespace velda::frontend {

void NormaliseStageFractions(std::span<float> fractions)
{
    float sum = 0;
    for (float f : fractions)
        sum += f;
    if (sum == 0 || !std::isfinite(sum))
        return;
    for (float& f : fractions)
        f /= sum;
}

bool StageFractionsAcceptable(std::span<const float> fractions)
{
    float sum = 0;
    for (float f : fractions) {
        if (!(f > 0))
            return false;
        sum += f;
    }
    return std::fabs(sum - 1.0f) <= 0.001f * static_cast<float>(fractions.size());
}

const std::vector<std::string>& BatchControllerLabels()
{
    static const std::vector<std::string> labels = {"No control",    "Fixed KLa",      "DO on/off",  "Proportional DO",
                                                    "PI DO control", "Nitrate on/off", "Stepped KLa"};
    return labels;
}

}  // namespace velda::frontend
