#pragma once
// The process report of the activated-sludge tank and the oxidation ditch: the
// sections each menu entry prints, built from the unit record and the module's
// dialog descriptions, so that every row carries the prompt through which its
// value is entered. The two-feed tank prints none.

#include "units/activated_sludge/aeration_module.h"
#include "shell/unit_conversions.h"
#include "units/framework/run_services.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace velda::frontend {

namespace aeration_report {

// The section codes of the "&Process reports" menu.
namespace section {
inline constexpr std::int16_t All = 10, Dimensions = 20, Operation = 30, StagedData = 40, SewageData = 50,
                              ProcessData = 60, TankContents = 70, Calibration = 80, ContentsProgress = 90;
}

// A single-precision value as its shortest decimal, so that 0.03 reads 0.03
// and not the digits its double happens to carry.
inline DialogValue Single(float v)
{
    if (!std::isfinite(v))
        return DialogValue(v);
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
    *end = '\0';
    return DialogValue(std::strtod(text, nullptr));
}

// The report's listing rule of a value used against its default.
using frontend::ValuesDiffer;

// A values section of the first items of a description, one value each.
inline ReportSection ValuesSection(DialogItems items, DialogValues values, std::string title)
{
    ReportSection s;
    s.kind = ReportSection::Kind::Values;
    s.title = std::move(title);
    const std::size_t n = std::min(items.size(), values.size());
    items.resize(n);
    values.resize(n);
    s.items = std::move(items);
    s.values = std::move(values);
    return s;
}

// A table section: table[item][column], one column title per column.
inline ReportSection TableSection(DialogItems items, std::vector<std::string> columns, DialogTable table,
                                  std::string title)
{
    ReportSection s;
    s.kind = ReportSection::Kind::Table;
    s.title = std::move(title);
    const std::size_t n = std::min(items.size(), table.size());
    items.resize(n);
    table.resize(n);
    s.items = std::move(items);
    s.columnTitles = std::move(columns);
    s.table = std::move(table);
    return s;
}

// The values used against the defaults, item by item; the report lists only
// those that differ and prints nothing at all when none does.
inline std::vector<ReportSection> NonDefaultSection(const DialogItems& items, const DialogValues& used,
                                                    const DialogValues& defaults, std::string title)
{
    ReportSection s;
    s.kind = ReportSection::Kind::NonDefault;
    s.title = std::move(title);
    s.columnTitles = {"Value used", "Default"};
    for (std::size_t i = 0; i < items.size() && i < used.size() && i < defaults.size(); ++i) {
        s.items.push_back(items[i]);
        s.values.push_back(used[i]);
        s.defaults.push_back(defaults[i]);
    }
    if (s.items.empty())
        return {};
    return {std::move(s)};
}

inline std::vector<std::string> NumberedTitles(const std::string& head, int count)
{
    std::vector<std::string> titles;
    for (int k = 1; k <= count; ++k)
        titles.push_back(head + std::to_string(k));
    return titles;
}

// A run of kinetic parameters under the items of a description.
struct KineticRun {
    std::int16_t owner = 0, number = 0;
    int first = 1, last = 0;
};

// The sewage calibration of a model as runs of kinetic parameters: the first
// part, then the switching coefficients and the stoichiometry of the IAWQ #2
// family. The calibration list differs from the sewage data section in its
// first part for models 26 to 28 and 61.
inline std::vector<KineticRun> SewageRuns(bool ditch, std::int16_t m, bool calibrationList)
{
    std::vector<KineticRun> runs;
    const std::int16_t base = ditch ? 600 : 500;
    auto first = [&](std::int16_t owner, int last) { runs.push_back({owner, 30, 1, last}); };
    if (ditch) {
        if (m == 3)
            first(603, 30);
        else if (m == 10)
            first(610, 26);
        else if (m >= 20 && m <= 24)
            first(620, 30);
        else if (m == 30)
            first(630, 46);
    } else {
        if (m == 3 || m == 9 || m == 60)
            first(503, 30);
        else if (m == 61)
            calibrationList ? first(561, 36) : first(503, 36);
        else if (m == 10 || m == 11 || m == 12 || m == 40)
            first(510, 26);
        else if (m == 13)
            first(513, 31);
        else if (m >= 20 && m <= 25)
            first(520, 30);
        else if (m == 30)
            first(530, 46);
        else if (m == 41)
            first(541, 75);
        else if (calibrationList && m >= 26 && m <= 28)
            first(520, 30);
    }
    const bool shortFamily = m >= 20 && m <= 23;
    const bool longFamily = ditch ? m == 24 : (m == 24 || m == 25 || m == 28);
    if (shortFamily) {
        runs.push_back({static_cast<std::int16_t>(base + 20), 80, 31, 51});
        runs.push_back({static_cast<std::int16_t>(base + 20), 90, 52, 78});
    } else if (longFamily) {
        runs.push_back({static_cast<std::int16_t>(base + 24), 80, 31, 52});
        runs.push_back({static_cast<std::int16_t>(base + 24), 90, 53, 80});
    } else if (!ditch && (m == 26 || m == 27)) {
        runs.push_back({524, 80, 31, 52});
        runs.push_back({526, 90, 53, 84});
    }
    return runs;
}

// The start-state rows of the tank contents: the description and the number of
// components (0: the twelve named values), and whether item 18 shows item 23.
struct ContentsRows {
    std::int16_t owner = 0;
    int components = 0;
    bool replaceItem18 = false;
};

inline std::optional<ContentsRows> ContentsRowsOf(bool ditch, std::int16_t m)
{
    const std::int16_t base = ditch ? 600 : 500;
    const bool own = ditch ? (m == 1 || m == 2 || m == 5) : ((m >= 1 && m <= 2) || (m >= 5 && m <= 8));
    if (own)
        return ContentsRows{base, 0};
    if (m == 3 || (!ditch && (m == 9 || m == 60)))
        return ContentsRows{static_cast<std::int16_t>(base + 3), 11};
    if (m == 10 || (!ditch && m == 11))
        return ContentsRows{static_cast<std::int16_t>(base + 10), 13};
    if (m >= 20 && m <= 22)
        return ContentsRows{static_cast<std::int16_t>(base + 20), 22};
    if (m == 23 || m == 24 || (!ditch && m == 25))
        return ContentsRows{static_cast<std::int16_t>(base + 20), 17, true};
    if (m == 30)
        return ContentsRows{static_cast<std::int16_t>(base + 30), 14};
    if (ditch)
        return std::nullopt;
    switch (m) {
    case 12: return ContentsRows{512, 15};
    case 13: return ContentsRows{513, 16};
    case 26:
    case 27: return ContentsRows{526, 18};
    case 28: return ContentsRows{528, 37};
    case 40: return ContentsRows{540, 26};
    // The industrial model's lines and grid hold 35 components; 33 rows would head
    // the temperature with the prompt of the 34th.
    case 41: return ContentsRows{541, 35};
    case 61: return ContentsRows{561, 13};
    default: return std::nullopt;
    }
}

}  // namespace aeration_report

}  // namespace velda::frontend
