#pragma once
// The calibration dialogs of the activated-sludge modules: the sewage
// calibration (the own models' four values, or the first kinetic parameters),
// the process calibration, the switching coefficients and the stoichiometry.
// A unit linked to a master edits the master's set and then shares it; a
// Cancel leaves both as they were.

#include "units/activated_sludge/aeration_module.h"

namespace velda::frontend {

namespace aeration_calibration {

// The dialog of a run of kinetic parameters: its key, the first parameter and the count.
struct KineticDialog {
    std::int16_t owner = 0, number = 0;
    int first = 1, count = 0;
    std::int16_t help = 0;
};

// The sewage calibration's kinetic dialog of a model; count 0 for the own models.
inline KineticDialog SewageDialog(const AerationKind& kind, std::int16_t m)
{
    if (kind.ditch) {
        const std::int16_t help = m == 30 ? 530 : 630;
        if (m == 3)
            return {603, 30, 1, 30, help};
        if (m == 10)
            return {610, 30, 1, 26, help};
        if (m >= 20 && m <= 24)
            return {620, 30, 1, 30, help};
        if (m == 30)
            return {630, 30, 1, 46, help};
        return {};
    }
    if (m == 3 || m == 9 || (!kind.twoFeed && m == 60))
        return {503, 30, 1, 30, 530};
    if (kind.twoFeed || kind.pureOxygen) {
        if (m == 10)
            return {510, 30, 1, 26, 530};
        if (m >= 20 && m <= 24)
            return {520, 30, 1, 30, 530};
        if (kind.pureOxygen && m == 30)
            return {530, 30, 1, 46, 530};
        return {};
    }
    if (m == 61)
        return {561, 30, 1, 36, 530};
    if (m == 10 || m == 11 || m == 12 || m == 40)
        return {510, 30, 1, 26, 530};
    if (m == 13)
        return {513, 30, 1, 31, 530};
    if ((m >= 20 && m <= 25) || m == 28)
        return {520, 30, 1, 30, 530};
    if (m == 26 || m == 27)
        return {526, 30, 1, 30, 530};
    if (m == 30)
        return {530, 30, 1, 46, 530};
    if (m == 41)
        return {541, 30, 1, 121, 530};
    return {};
}

// The switching coefficients (stoichiometry false) or the stoichiometry of a model; count 0 for none.
inline KineticDialog RunDialog(const AerationKind& kind, std::int16_t m, bool stoichiometry)
{
    // Model 24 of the two-feed tank (its ASM2d lane) has the tank's longer switch list.
    const bool longSwitches = kind.ditch || kind.twoFeed ? m == 24 : (m >= 24 && m <= 28);
    std::int16_t owner = 0;
    // The pure-oxygen tank's ASM2 models 20 to 23 share one switch and stoichiometry list.
    if (kind.pureOxygen)
        return m >= 20 && m <= 23
                   ? (stoichiometry ? KineticDialog{520, 90, 52, 27, 530} : KineticDialog{520, 80, 31, 21, 530})
                   : KineticDialog{};
    if (kind.twoFeed)
        owner = m == 24 ? 524 : 520;
    else if (kind.ditch)
        owner = m >= 20 && m <= 23 ? 620 : m == 24 ? 624 : 0;
    else
        owner = m >= 20 && m <= 23 ? 520 : (m >= 24 && m <= 28) ? 524 : 0;
    if (owner == 0)
        return {};
    const std::int16_t help = kind.twoFeed ? 530
                              : kind.ditch ? (stoichiometry ? 690 : 680)
                                           : (stoichiometry ? 590 : 580);
    if (!stoichiometry)
        return {owner, 80, 31, longSwitches ? 22 : 21, help};
    // The alkalinity models keep four more stoichiometric values under their own key.
    if (!kind.twoFeed && !kind.ditch && (m == 26 || m == 27))
        return {526, 90, 53, 32, help};
    return {owner, 90, longSwitches ? 53 : 52, longSwitches ? 28 : 27, help};
}

// The kinetic-parameter position (from 1) of item k (from 1) of the industrial model's sewage dialog.
inline int IndustrialPosition(int k)
{
    if (k <= 77)
        return k;
    const int j = (k - 78) / 4;               // the compound among 3, 5, 6, ..., 14
    const int compound = j == 0 ? 3 : j + 4;  // compounds 1, 2 and 4 are not shown
    return 78 + 4 * (compound - 1) + (k - 78) % 4;
}

template <class Record>
void CopySewageBlock(const Record& from, Record& to)
{
    to.NitrificationRate = from.NitrificationRate;
    to.SolidsDegradationRate = from.SolidsDegradationRate;
    to.SolidsHalfRateConstant = from.SolidsHalfRateConstant;
    to.PercPInBiomass = from.PercPInBiomass;
    to.KineticParameters = from.KineticParameters;
}

template <class Record>
void CopyProcessBlock(const Record& from, Record& to)
{
    to.CalculateSaturationDO = from.CalculateSaturationDO;
    to.SaturationDO = from.SaturationDO;
    to.Gain = from.Gain;
    to.IntegralTime = from.IntegralTime;
}

}  // namespace aeration_calibration

}  // namespace velda::frontend
