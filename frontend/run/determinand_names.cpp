/*
 * Turns determinand and totals numbers into English names, and digestion component numbers into
 * captions and starting units. The first two count from 1 and index a table whose order is the
 * numbering; Pick then chooses between the BOD and COD wording. Digestion captions come from the
 * units library instead of a table here.
 */
#include "run/stream_items.h"

#include "units/digestion/adm1_values.h"

#include <array>

namespace velda::frontend {

namespace {

// The BOD-basis name and, where it differs, the COD-basis name.
struct EnglishName {
    const char* bod;
    // Null means the name reads the same on both bases, so Pick falls back to bod.
    const char* cod = nullptr;
};

// An entry's position is its number less one, so inserting or reordering shifts every later name.
// A missing entry still compiles and leaves bod null, from which Pick cannot build a string.
const std::array<EnglishName, DeterminandCount> Determinands = {{
    {"BOD of volatile fatty acids"},
    {"Soluble BOD", "Soluble biodegradable COD"},
    {"Soluble inert COD", "Soluble nondegradable COD"},
    {"Particulate BOD", "Particulate biodegradable COD"},
    {"Particulate inert COD", "Particulate nondegradable COD"},
    {"Volatile solids"},
    {"Nonvolatile solids"},
    {"Ammonia"},
    {"Nitrate"},
    {"Soluble organic N"},
    {"Particulate organic N"},
    {"Phosphate"},
    {"Dissolved oxygen"},
    {"PHB in viable P removers"},
    {"PHB in nonviable P removers"},
    {"PolyP in viable P removers"},
    {"PolyP in nonviable P removers"},
    {"Viable autotrophs"},
    {"Nonviable autotrophs"},
    {"Viable heterotrophs"},
    {"Nonviable heterotrophs"},
    {"Viable P removers"},
    {"Nonviable P removers"},
    {"Metal hydroxide"},
    {"Metal phosphate"},
    {"Alkalinity"},
    {"Total dissolved solids"},
    {"Nitrite"},
    {"Soluble metal"},
    {"Glycogen in viable PAO"},
    {"Glycogen in nonviable PAO"},
    {"Glycogen in viable G-bacteria"},
    {"Glycogen in nonviable G-bacteria"},
    {"Viable G-bacteria"},
    {"Nonviable G-bacteria"},
    {"PHA in viable G-bacteria"},
    {"PHA in nonviable G-bacteria"},
    {"Dissolved organic carbon"},
    {"Soluble nondegradable organic nitrogen"},
    {"Particulate nondegradable organic nitrogen"},
    {"Particulate degradable phosphorus"},
    {"Particulate nondegradable phosphorus"},
    {"Soluble degradable org. phosphorus"},
    {"Soluble nondegradable phosphorus"},
}};

const std::array<EnglishName, TotalsCount> Totals = {{
    {"Total SS"},
    {"Total BOD", "Biodegradable COD"},
    {"Total COD"},
    {"Ammonia"},
    {"Nitrate"},
    {"Phosphate"},
    {"Total P"},
    {"Total N"},
}};

std::string Pick(const EnglishName& name, bool codBasis)
{
    return codBasis && name.cod != nullptr ? name.cod : name.bod;
}

}  // namespace

std::string EnglishDeterminandName(int k, bool codBasis)
{
    // With k = 2 this reads entry 1: "Soluble BOD", or "Soluble biodegradable COD" on the COD
    // basis. A k of 0 wraps to a huge index, so at() throws std::out_of_range as it does for a k
    // past the end.
    return Pick(Determinands.at(static_cast<std::size_t>(k - 1)), codBasis);
}

std::string EnglishTotalsName(int t, bool codBasis)
{
    return Pick(Totals.at(static_cast<std::size_t>(t - 1)), codBasis);
}

// The stream lists name the digester's components as its own dialogs do.
std::string EnglishADMName(int j) { return DigestionComponentCaption(j); }

std::string ADMInitialUnit(int j)
{
    // Components 10 and 11 are given in moles of carbon and nitrogen; any other j gets the COD
    // unit, with no range check.
    if (j == 10)
        return "mol C/l";
    if (j == 11)
        return "mol N/l";
    return "mg/l COD";
}

}  // namespace velda::frontend
