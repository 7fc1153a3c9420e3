#pragma once
// The concentrations an OpenMI composition reads off a stream and hands to an
// influent, as weighted sums of the standard determinands under the component's
// fraction constants. One definition serves both directions, so that a value
// read and handed back unchanged sets exactly what the influent already holds.

#include "influent/influent_records.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// The 23 fraction constants of the COD, nitrogen and phosphorus splits, each a
// fraction from 0 to 1 (all 0 until the composition sets them).
struct OpenMIFractions {
    double ss = 0, si = 0, xs = 0, xi = 0, sa = 0;
    double sol_ss = 0, sol_si = 0, sol_sns = 0, sol_sni = 0, sol_sps = 0, sol_spi = 0;
    double sol_xs = 0, sol_xi = 0, sol_xns = 0, sol_xni = 0, sol_xps = 0, sol_xpi = 0;
    double sol_bod = 0, deg_cod = 0, deg_sol = 0, deg_part = 0, sol_cod_to_bod = 0, part_cod_to_bod = 0;
};
inline constexpr int kOpenMIFractionCount = 23;
// The constants' names in their order, as the composition passes them.
extern const std::array<const char*, kOpenMIFractionCount> kOpenMIFractionNames;
// Why the constants cannot be taken (the first outside 0 to 1, or not a number); "" when they can.
std::string OpenMIFractionsRefusal(const OpenMIFractions& f);

// One determinand of a quantity: its weight in the value read, and its share of a
// value set on parts that are all 0 (the shares give back the value: the sum of
// weight x share over the parts is 1; none when the constants cannot split one).
struct OpenMIPart {
    int determinand = 0;
    double weight = 0;
    double share = 0;
};
struct OpenMIComposition {
    int count = 0;  // 0: not a concentration of the 29 (Q and T are not)
    std::array<OpenMIPart, 4> parts{};
    bool canShare = false;
    std::string why;  // when it cannot share: what in the constants stops it
};
OpenMIComposition CompositionOf(std::string_view quantity, const OpenMIFractions& f);

// The value (mg/l, m3/h for Q, degrees C for T) of the quantity in values given as
// flow, temperature and standard determinand n.
double OpenMIQuantityValue(std::string_view quantity, const OpenMIFractions& f, double flow, double temperature,
                           const std::function<double(int n)>& determinand);
double OpenMIQuantityValue(std::string_view quantity, const OpenMIFractions& f, const InfluentRecord& r);

// Makes the record read the value (front-end units) for the quantity, changing only what the
// quantity is made of: a single part is set, several are scaled in their present proportions,
// or shared as the constants split them where they are all 0. The fields written are added to
// `written` (-1 the flow, -2 the temperature, else the determinand). Nothing is changed, and the
// reason is answered, when the constants cannot split the value or a part would leave single
// precision; "" when it is set.
std::string SetOpenMIQuantity(InfluentRecord& r, std::string_view quantity, double value, const OpenMIFractions& f,
                              std::vector<int>& written);

}  // namespace velda::frontend
