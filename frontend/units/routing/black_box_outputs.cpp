/*
 * Answers a determinand's number with its caption, from two constant tables: the full list of
 * output names and a short list of captions worded differently for the coefficient grid. The grid
 * lookup tries the short list first and falls back on the output name, so a name changed in the
 * full list also changes the grid unless it has an entry of its own. The functions keep no state
 * apart from one list of strings built on first use.
 */
#include "units/routing/black_box_outputs.h"

#include <array>

namespace velda::frontend {

namespace {

// The position is the determinand number less one, so the order is fixed: moving an entry would
// label another determinand's values.
constexpr std::array<std::string_view, BlackBoxOutputCount> kOutputNames = {
    "BOD of volatile fatty acids (mg/l)",
    "Soluble BOD/deg COD (mg/l)",
    "Soluble inert COD (mg/l)",
    "Particulate BOD/deg COD (mg/l)",
    "Particulate inert COD (mg/l)",
    "Volatile solids (mg/l)",
    "Non-volatile solids (mg/l)",
    "Ammonia (mg/l)",
    "Nitrate (mg/l)",
    "Soluble organic nitrogen (mg/l)",
    "Particulate organic nitrogen (mg/l)",
    "Soluble phosphate (mg/l)",
    "Dissolved oxygen (mg/l)",
    "PHB in viable P-removers (mg/l)",
    "PHB in non-viable P-removers (mg/l)",
    "PolyP in viable P-removers (mg/l)",
    "PolyP in non-viable P-removers (mg/l)",
    "Viable autotrophs (mg/l)",
    "Non-viable autotrophs (mg/l)",
    "Viable heterotrophs (mg/l)",
    "Non-viable heterotrophs (mg/l)",
    "Viable P-removers (mg/l)",
    "Non-viable P-removers (mg/l)",
    "Metal hydroxide (mg/l)",
    "Metal phosphate (mg/l)",
    "Alkalinity (mmol/l)",
    "Total dissolved solids (mg/l)",
    "Nitrite (mg/l)",
    "Solublemetal (mg/l)",
    "Glycogen in viable PAOs (mg/l)",
    "Glycogen in nonviable PAOs (mg/l)",
    "Glycogen in viable G-bacteria (mg/l)",
    "Glycogen in nonviable G-bacteria (mg/l)",
    "Viable G-bacteria (mg/l)",
    "Non-viable G-bacteria (mg/l)",
    "PHA in via. G-bacteria (mg/l)",
    "PHA in non-viableG-bacteria (mg/l)",
    "Dissolved organic carbon (mg/l)",
    "Sol. non-deg.org. N (mg/l)",
    "Part. non-deg.org. N (mg/l)",
    "Particulate degradable org. P (mg/l)",
    "Particulate nondegradable org. P (mg/l)",
    "Soluble degradable org. P (mg/l)",
    "Soluble nondegradable org. P (mg/l)",
};

// The grid captions that differ from the output names, by determinand.
struct GridCaption {
    int d;
    std::string_view caption;
};
// Searched from the front by number, so the entries need no particular order.
constexpr std::array<GridCaption, 7> kGridCaptions = {{
    {2, "Soluble BOD (mg/l)"},
    {4, "Particulate BOD (mg/l)"},
    {10, "Soluble organic  nitrogen (mg/l)"},
    {29, "Soluble metal (mg/l)"},
    {37, "PHA in non-viable G-bacteria (mg/l)"},
    {39, "Sol. non-deg. org. N (mg/l)"},
    {40, "Part. non-deg. org. N (mg/l)"},
}};

}  // namespace

std::string_view BlackBoxOutputName(int d)
{
    // The grid lookup ends here too, so a number outside 1 to 44 gives an empty caption there as
    // well.
    if (d < 1 || d > BlackBoxOutputCount)
        return {};
    return kOutputNames[static_cast<std::size_t>(d - 1)];
}

std::string_view BlackBoxGridCaption(int d)
{
    for (const GridCaption& g : kGridCaptions)
        if (g.d == d)
            return g.caption;
    return BlackBoxOutputName(d);
}

const std::vector<std::string>& BlackBoxOutputNames()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names(kOutputNames.begin(), kOutputNames.end());
    return names;
}

}  // namespace velda::frontend
