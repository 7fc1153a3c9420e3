/*
 * Checks an OMI composition and writes it as an XML file. A caller runs CheckOmiComposition and
 * gives the chosen name to OmiFileName, then calls WriteOmiFile, which builds the text with
 * OmiFileText and puts it on disk. The writing does not repeat the checks, so they have to come
 * first. No state is kept between the calls.
 */
#include "coupling/omi_file.h"

#include "shell/file_door.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace velda::frontend {
namespace {

// Goes through the text once, character by character, so the ampersand that begins an inserted
// entity is not escaped again. The double quote has to be among the five, since the values stand
// between double quotes in the file.
std::string Escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// to_chars gives the shortest text that reads back to the same double, with a point whatever the
// locale: 0.36 is written 0.36 and 1.0 is written 1.
std::string Number(double value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

template <std::size_t N>
bool AllInRange(const std::array<double, N>& values)
{
    // Both ends are allowed; a NaN fails the comparisons and is refused.
    return std::all_of(values.begin(), values.end(), [](double v) { return v >= 0.0 && v <= 1.0; });
}

}  // namespace

std::string CheckOmiComposition(const OmiComposition& c)
{
    const OmiFractions& f = c.fractions;
    if (!AllInRange(f.cod))
        return "All COD fractions must be in the range 0 .. 1. Please correct the entries marked in red.";
    if (!AllInRange(f.apparentSoluble))
        return "All 'Apparent soluble' fractions must be in the range 0 .. 1. Please correct the entries marked in "
               "red.";
    if (!AllInRange(f.trueSoluble))
        return "All 'true soluble' fractions must be in the range 0 .. 1. Please correct the entries marked in red.";
    if (!AllInRange(f.bod))
        return "BOD cannot exceed COD, nor can the fractions exceed 1.";
    double sum = 0;
    for (double v : f.cod)
        sum += v;
    if (sum != 1.0)
        return "COD fractions must sum to 1.0";
    // OmiFileText trims the run name in the same way, so a name of blanks would be written as an
    // empty one.
    if (Trimmed(c.runName).empty())
        return "No value specified for the run name";
    return {};
}

std::filesystem::path OmiFileName(const std::filesystem::path& chosen)
{
    std::string name = chosen.filename().string();
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    // The length is tested first, since size() - 4 would wrap round for a shorter name. A name
    // such as A.OMI comes back with its own case.
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".omi") == 0)
        return chosen;
    std::filesystem::path withExtension = chosen;
    // Appended, not put in place of an extension: plant.v2 becomes plant.v2.omi, where
    // replace_extension would give plant.omi.
    withExtension += ".omi";
    return withExtension;
}

std::string OmiFileText(const OmiComposition& c, const std::filesystem::path& programFolder)
{
    std::filesystem::path assembly = programFolder / "OMI" / "OMI_VELDA.dll";
    std::string text = "<?xml version=\"1.0\"?>\n";
    text += "<LinkableComponent Type=\"Zem.OMI.VELDA\" \n";
    text += "  Assembly = \"" + Escaped(assembly.make_preferred().string()) + "\"\n";
    text += std::string("  xmlns = \"") + OmiNamespace + "\" >\n";
    text += "  <Arguments>\n";
    // Each argument's value is trimmed and then escaped here; the keys are written as they stand,
    // so a new key must need no escaping.
    auto argument = [&text](std::string_view key, const std::string& value) {
        text += "    <Argument Key = \"" + std::string(key) + "\" Value = \"" + Escaped(Trimmed(value)) + "\" />\n";
    };
    argument("Database", std::filesystem::path(c.database).make_preferred().string());
    argument("WorksID", std::to_string(c.worksId));
    argument("RunID", std::to_string(c.runId));
    argument("OldRunID", std::to_string(c.oldRunId));
    argument("StartCondition", std::to_string(c.startCondition));
    argument("ReuseExistingRun", c.reuseExistingRun ? "True" : "False");
    argument("RunName", c.runName);
    const OmiFractions& f = c.fractions;
    // The names pair with the fractions by position: kCod[2], XS, takes cod[2], 0.56 by default.
    // Reordering one side alone would give valid XML with values under the wrong names.
    static constexpr std::array<const char*, 5> kCod{"SS", "SI", "XS", "XI", "SA"};
    static constexpr std::array<const char*, 6> kSoluble{"Sol_SS",  "Sol_SI",  "Sol_SNS",
                                                         "Sol_SNI", "Sol_SPS", "Sol_SPI"};
    static constexpr std::array<const char*, 6> kApparent{"Sol_XS",  "Sol_XI",  "Sol_XNS",
                                                          "Sol_XNI", "Sol_XPS", "Sol_XPI"};
    static constexpr std::array<const char*, 6> kBod{"sBOD_sCOD", "pBOD_pCOD",   "deg_COD",
                                                     "sol_BOD",   "sol_deg_COD", "par_deg_COD"};
    for (std::size_t i = 0; i < kCod.size(); ++i)
        argument(kCod[i], Number(f.cod[i]));
    for (std::size_t i = 0; i < kSoluble.size(); ++i)
        argument(kSoluble[i], Number(f.trueSoluble[i]));
    for (std::size_t i = 0; i < kApparent.size(); ++i)
        argument(kApparent[i], Number(f.apparentSoluble[i]));
    for (std::size_t i = 0; i < kBod.size(); ++i)
        argument(kBod[i], Number(f.bod[i]));
    text += "  </Arguments>\n";
    text += "</LinkableComponent>\n";
    text += "\n";
    return text;
}

bool WriteOmiFile(const std::filesystem::path& file, const OmiComposition& composition,
                  const std::filesystem::path& programFolder, std::string& why)
{
    std::error_code ec;
    // A bare file name has an empty parent path, which is no directory; it stands for the current
    // folder.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ec)) {
        why = "The folder " + folder.string() + " does not exist";
        return false;
    }
    // Written whole under a fresh name beside it, then renamed over it: never through a link.
    if (std::string failed; !WriteWholeFile(file, "an OMI file", OmiFileText(composition, programFolder), failed)) {
        // The reason loses its last character here, so it has to end in one that can go, such as a
        // full stop; the folder message above has none either.
        why = file.string() + " " + failed.substr(0, failed.size() - 1);
        return false;
    }
    return true;
}

}  // namespace velda::frontend
