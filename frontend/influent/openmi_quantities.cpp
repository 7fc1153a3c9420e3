/*
 * Translates between named stream quantities and the standard determinands of an influent record.
 * A recipe gives each quantity its determinands, their weights when it is read and the split used
 * when there is nothing to scale; CompositionOf turns that split into shares that read back as the
 * value set. Reading sums weight times determinand, and setting inverts the same composition, so
 * the two directions agree as long as both go through it. Flow and temperature bypass the recipes.
 * Nothing here checks the constants while converting: OpenMIFractionsRefusal does that and belongs
 * before the other calls.
 */
#include "influent/openmi_quantities.h"

#include <cfloat>
#include <cmath>
#include <charconv>

namespace velda::frontend {

// The order must match the array built in OpenMIFractionsRefusal, which picks the name to report
// by index.
const std::array<const char*, kOpenMIFractionCount> kOpenMIFractionNames = {
    "ss",      "si",      "xs",      "xi",      "sa",       "sol_ss",         "sol_si",         "sol_sns",
    "sol_sni", "sol_sps", "sol_spi", "sol_xs",  "sol_xi",   "sol_xns",        "sol_xni",        "sol_xps",
    "sol_xpi", "sol_bod", "deg_cod", "deg_sol", "deg_part", "sol_cod_to_bod", "part_cod_to_bod"};

namespace {

std::string Number(double v)
{
    // The shortest form that reads back to the same double takes at most 24 characters, so 32
    // suffice. to_chars writes no terminator, hence the string is built from the end pointer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// What a quantity is made of under the constants: its parts with their weights in
// the value read, the split of a value over parts that are all 0 (in proportion),
// and what to say when no part has weight.
struct Recipe {
    int count = 0;
    std::array<int, 4> n{};
    std::array<double, 4> weight{};
    std::array<double, 4> split{};
    std::string noWeight;
};

// With one part the split of 1 becomes a share of 1 / weight: at weight 0.8 the share is 1.25, and
// 0.8 x 1.25 gives back 1.
Recipe One(int n, double weight = 1, std::string noWeight = {})
{
    Recipe r;
    r.count = 1;
    r.n[0] = n;
    r.weight[0] = weight;
    r.split[0] = 1;
    r.noWeight = std::move(noWeight);
    return r;
}

// A soluble quantity read with the apparent soluble share of its particulate, split by
// its true soluble fraction where both are 0.
Recipe Soluble(int soluble, int particulate, double apparent, double trueSoluble)
{
    Recipe r;
    r.count = 2;
    r.n = {soluble, particulate};
    r.weight = {1, apparent};
    r.split = {trueSoluble, 1 - trueSoluble};
    return r;
}

// Both parts count in full, so the split already adds up to 1 and needs no scaling.
Recipe Pair(int a, int b, double splitA)
{
    Recipe r;
    r.count = 2;
    r.n = {a, b};
    r.weight = {1, 1};
    r.split = {splitA, 1 - splitA};
    return r;
}

std::string AllSoluble(const char* fraction, const char* part, const char* quantity, const char* reads)
{
    return std::string("with ") + fraction + " at 1 all of " + part + " reads as soluble (in " + reads + "), so " +
           quantity + " reads 0 whatever the influent holds";
}

// Names are matched exactly and with case. A new quantity needs at most four parts, the size of
// the arrays, and its split must be in determinand amounts, not in amounts of the quantity read.
Recipe RecipeOf(std::string_view q, const OpenMIFractions& f)
{
    auto is = [q](const char* id) { return q == id; };
    if (is("COD")) {
        // The four fractions need not add up to 1, because CompositionOf divides by their weighted
        // sum: 0.2, 0.1, 0.4 and 0.1 become shares of 0.25, 0.125, 0.5 and 0.125.
        Recipe r;
        r.count = 4;
        r.n = {2, 3, 4, 5};
        r.weight = {1, 1, 1, 1};
        r.split = {f.ss, f.si, f.xs, f.xi};
        return r;
    }
    if (is("SA"))
        return One(1);
    if (is("SS"))
        return Soluble(2, 4, f.sol_xs, f.sol_ss);
    if (is("SI"))
        return Soluble(3, 5, f.sol_xi, f.sol_si);
    // Only the share not read as soluble counts here; SS reads the rest of the same determinand,
    // so SS and XS together give S_S plus X_S.
    if (is("XS"))
        return One(4, 1 - f.sol_xs, AllSoluble("sol_xs", "X_S", "XS", "SS"));
    if (is("XI"))
        return One(5, 1 - f.sol_xi, AllSoluble("sol_xi", "X_I", "XI", "SI"));
    if (is("sCOD"))
        return Pair(2, 3, f.deg_sol);
    if (is("pCOD"))
        return Pair(4, 5, f.deg_part);
    if (is("BOD")) {
        // With sol_bod 0.6 and factors 0.5 and 0.4 the split is 1.2 and 1.0, so a BOD of 100
        // becomes 120 of S_S and 100 of X_S, which read as 60 + 40. A factor of 0 gets a split of
        // 0 instead of a division by zero.
        Recipe r;
        r.count = 2;
        r.n = {2, 4};
        r.weight = {f.sol_cod_to_bod, f.part_cod_to_bod};
        // BOD shared as soluble and particulate BOD, each the COD that gives it.
        r.split = {f.sol_cod_to_bod > 0 ? f.sol_bod / f.sol_cod_to_bod : 0,
                   f.part_cod_to_bod > 0 ? (1 - f.sol_bod) / f.part_cod_to_bod : 0};
        r.noWeight = "with sol_cod_to_bod and part_cod_to_bod at 0 no COD gives BOD, so BOD reads 0 whatever the "
                     "influent holds";
        return r;
    }
    if (is("sBOD"))
        return One(2, f.sol_cod_to_bod,
                   "with sol_cod_to_bod at 0 no soluble COD gives BOD, so sBOD reads 0 whatever the influent holds");
    if (is("pBOD"))
        return One(4, f.part_cod_to_bod,
                   "with part_cod_to_bod at 0 no particulate COD gives BOD, so pBOD reads 0 whatever the influent "
                   "holds");
    if (is("TSS"))
        return Pair(6, 7, 0.75);  // three quarters volatile
    if (is("VSS"))
        return One(6);
    if (is("NVSS"))
        return One(7);
    if (is("SNH"))
        return One(8);
    if (is("SNO"))
        return One(9);
    if (is("SNS"))
        return Soluble(10, 11, f.sol_xns, f.sol_sns);
    if (is("SNI"))
        return Soluble(39, 40, f.sol_xni, f.sol_sni);
    if (is("XNS"))
        return One(11, 1 - f.sol_xns, AllSoluble("sol_xns", "X_NS", "XNS", "SNS"));
    if (is("XNI"))
        return One(40, 1 - f.sol_xni, AllSoluble("sol_xni", "X_NI", "XNI", "SNI"));
    if (is("SPO4"))
        return One(12);
    if (is("SPS"))
        return Soluble(43, 41, f.sol_xps, f.sol_sps);
    if (is("SPI"))
        return Soluble(44, 42, f.sol_xpi, f.sol_spi);
    if (is("XPS"))
        return One(41, 1 - f.sol_xps, AllSoluble("sol_xps", "X_PS", "XPS", "SPS"));
    if (is("XPI"))
        return One(42, 1 - f.sol_xpi, AllSoluble("sol_xpi", "X_PI", "XPI", "SPI"));
    if (is("SO2"))
        return One(13);
    if (is("SALK"))
        return One(26);
    // No parts, which is how an unknown name is told from a quantity whose weights are all 0.
    return {};
}

}  // namespace

std::string OpenMIFractionsRefusal(const OpenMIFractions& f)
{
    const std::array<double, kOpenMIFractionCount> all = {
        f.ss,      f.si,      f.xs,      f.xi,      f.sa,       f.sol_ss,         f.sol_si,         f.sol_sns,
        f.sol_sni, f.sol_sps, f.sol_spi, f.sol_xs,  f.sol_xi,   f.sol_xns,        f.sol_xni,        f.sol_xps,
        f.sol_xpi, f.sol_bod, f.deg_cod, f.deg_sol, f.deg_part, f.sol_cod_to_bod, f.part_cod_to_bod};
    // The test is written as a negated range so that NaN, which fails every comparison, is refused
    // too.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!(all[i] >= 0 && all[i] <= 1))
            return std::string(kOpenMIFractionNames[i]) + " is " + Number(all[i]) +
                   ": every constant is a fraction from 0 to 1";
    return {};
}

OpenMIComposition CompositionOf(std::string_view quantity, const OpenMIFractions& f)
{
    const Recipe r = RecipeOf(quantity, f);
    OpenMIComposition c;
    c.count = r.count;
    // For SS with sol_xs 0.2 and sol_ss 0.6 the split 0.6 and 0.4 reads as 0.6 + 0.2 x 0.4 = 0.68.
    // Divided by that, a value of 68 is shared as 60 and 40, which read back as 60 + 8 = 68.
    double given = 0;  // what the split gives back, read with the weights
    for (int i = 0; i < r.count; ++i) {
        c.parts[static_cast<std::size_t>(i)] = {r.n[static_cast<std::size_t>(i)], r.weight[static_cast<std::size_t>(i)],
                                                0};
        given += r.weight[static_cast<std::size_t>(i)] * r.split[static_cast<std::size_t>(i)];
    }
    c.canShare = given > 0;
    if (c.canShare)
        for (int i = 0; i < r.count; ++i)
            c.parts[static_cast<std::size_t>(i)].share = r.split[static_cast<std::size_t>(i)] / given;
    // Filled in whether or not a split exists, since SetOpenMIQuantity also needs it when every
    // weight is 0.
    c.why = !r.noWeight.empty() ? r.noWeight
            : quantity == "COD"
                ? "S_S, S_I, X_S and X_I are all 0, and so are the COD fractions ss, si, xs and xi that would split it"
                : "its parts are all 0 and the constants give no split of it";
    return c;
}

double OpenMIQuantityValue(std::string_view quantity, const OpenMIFractions& f, double flow, double temperature,
                           const std::function<double(int n)>& determinand)
{
    if (quantity == "Q")
        return flow;
    if (quantity == "T")
        return temperature;
    // An unknown name has no parts and reads 0, the same as a quantity that is truly 0.
    const OpenMIComposition c = CompositionOf(quantity, f);
    double value = 0;
    for (int i = 0; i < c.count; ++i) {
        const OpenMIPart& p = c.parts[static_cast<std::size_t>(i)];
        value += p.weight * determinand(p.determinand);
    }
    return value;
}

double OpenMIQuantityValue(std::string_view quantity, const OpenMIFractions& f, const InfluentRecord& r)
{
    return OpenMIQuantityValue(quantity, f, r.Flow, r.Temperature, [&r](int n) { return r.Standard(n); });
}

// Works out and checks every new value first and stores them only when all have passed, so a
// refusal leaves both the record and the written list untouched.
std::string SetOpenMIQuantity(InfluentRecord& r, std::string_view quantity, double value, const OpenMIFractions& f,
                              std::vector<int>& written)
{
    // Checked before narrowing, as converting a double beyond the float range is undefined; NaN
    // and infinity fail as well.
    auto single = [](double v) { return std::isfinite(v) && std::fabs(v) <= FLT_MAX; };
    if (quantity == "Q" || quantity == "T") {
        if (!single(value))
            return "it is beyond single precision";
        (quantity == "Q" ? r.Flow : r.Temperature) = static_cast<float>(value);
        written.push_back(quantity == "Q" ? -1 : -2);
        return {};
    }
    const OpenMIComposition c = CompositionOf(quantity, f);
    // Only the parts with weight make up what is read; the others stay as they are.
    std::array<OpenMIPart, 4> parts{};
    // Parts with weight are packed to the front, so from here on the index runs over them and no
    // longer matches the one in the composition.
    int count = 0;
    double present = 0;
    for (int i = 0; i < c.count; ++i)
        if (c.parts[static_cast<std::size_t>(i)].weight > 0) {
            parts[static_cast<std::size_t>(count++)] = c.parts[static_cast<std::size_t>(i)];
            present += c.parts[static_cast<std::size_t>(i)].weight *
                       r.Standard(c.parts[static_cast<std::size_t>(i)].determinand);
        }
    if (c.count == 0)
        return "it is no influent quantity";
    // The quantity is known but reads 0 under these constants whatever is stored. Setting 0 is
    // therefore already met and writes nothing; another value cannot be reached.
    if (count == 0) {
        if (value == 0)
            return {};
        return c.why;
    }
    // A single part is set outright whatever it held. Several are scaled by one factor, which
    // keeps their proportions: S_S 30 and X_S 100 at weight 0.2 read as 50, so a value of 75
    // scales both by 1.5 to 45 and 150, which read as 45 + 30.
    std::array<double, 4> next{};
    for (int i = 0; i < count; ++i) {
        const OpenMIPart& p = parts[static_cast<std::size_t>(i)];
        double& v = next[static_cast<std::size_t>(i)];
        if (count == 1)
            v = value / p.weight;
        else if (present > 0)
            v = r.Standard(p.determinand) * (value / present);
        else if (value == 0)
            v = 0;
        else if (c.canShare)
            v = value * p.share;
        else
            return c.why;
        if (!single(v))
            return "its part in standard determinand " + std::to_string(p.determinand) + " would be " + Number(v) +
                   ", beyond single precision";
    }
    // Past this point nothing can be refused.
    for (int i = 0; i < count; ++i) {
        r.Standard(parts[static_cast<std::size_t>(i)].determinand) =
            static_cast<float>(next[static_cast<std::size_t>(i)]);
        written.push_back(parts[static_cast<std::size_t>(i)].determinand);
    }
    return {};
}

}  // namespace velda::frontend
