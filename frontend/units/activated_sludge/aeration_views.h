#pragma once
// The results window of an activated-sludge unit (its columns and number
// formats, which head the same values as the results lines) and the grid of a
// unit's start state, stage by stage, with its solids check.

#include "units/activated_sludge/aeration_module.h"
#include "units/activated_sludge/aeration_access.h"
#include "shell/unit_conversions.h"

#include <functional>
#include <optional>

namespace velda::frontend {

namespace aeration_views {

struct ResultsColumns {
    std::vector<std::string> titles;
    std::vector<std::string> formats;
    void Add(std::string title, std::string format = "0.0")
    {
        titles.push_back(std::move(title));
        formats.push_back(std::move(format));
    }
    void Format(std::size_t position, const char* format)
    {
        if (position >= 1 && position <= formats.size())
            formats[position - 1] = format;
    }
};

// The prompts of the first items of a dialog description.
using PromptSource = std::function<std::vector<std::string>(std::int16_t owner, std::int16_t number, int count)>;

// The columns of a unit's results file after the hours and the stage; empty for
// a model the module writes no results for.
inline ResultsColumns ColumnsOf(const AerationKind& kind, std::int16_t m, bool us, const PromptSource& prompts)
{
    ResultsColumns c;
    const bool tank = PlainTank(kind);
    // The two-feed and pure-oxygen tanks head their own models' columns alike.
    const bool plainTitles = kind.twoFeed || kind.pureOxygen;
    const std::string oxygen = plainTitles ? (us ? "Oxygen demand (lb/h)" : "Oxygen demand (kg/h)")
                                           : (us ? "Oxygen dissolved (lb/h)" : "Oxygen dissolved (kg/h)");
    // Every model shows its temperature in the unit that its results line writes.
    const std::string temperature = us ? "Temperature (\xC2\xB0"
                                         "F)"
                                       : "Temperature (\xC2\xB0"
                                         "C)";
    const bool own = kind.ditch ? (m == 1 || m == 2 || m == 5) : ((m >= 1 && m <= 2) || (m >= 5 && m <= 8));
    if (own) {
        const bool soluble = plainTitles ? false : kind.ditch ? m == 2 : (m == 2 || m == 7);
        c.Add(soluble ? "Soluble BOD (mg/l)" : "BOD (mg/l)");
        for (const char* t :
             {"NH3 (mg/l)", "NO3 (mg/l)", "PO4 (mg/l)", "DO (mg/l)", "MLSS (mg/l)", "Viable autotrophs (mg/l)",
              "Non-viable autotrophs (mg/l)", "Viable heterotrophs (mg/l)", "Non-viable heterotrophs (mg/l)",
              "Particulate BOD (mg/l)", "Particulate PO4 (mg/l)", "KLa (/h)"})
            c.Add(t);
        c.Add(oxygen);
        c.Add("F/M ratio", "0.000");
        return c;
    }
    const bool asal3 = kind.ditch    ? m == 3
                       : plainTitles ? (m == 3 || m == 9)
                                     : (m == 3 || m == 9 || m == 60 || m == 61);
    if (asal3) {
        c.Add(plainTitles ? "BOD (mg/l)" : "Soluble BOD (mg/l)");
        for (const char* t : {"Particulate BOD (mg/l)", "NH3 (mg/l)", "NO3 (mg/l)", "DO (mg/l)", "PO4 (mg/l)",
                              "MLSS (mg/l)", "Viable autotrophs (mg/l)", "Non-viable autotrophs (mg/l)",
                              "Viable heterotrophs (mg/l)", "Non-viable heterotrophs (mg/l)"})
            c.Add(t);
        if (m == 61) {
            c.Add("Metal hydroxide (mg Me/l)");
            c.Add("Metal phosphate (mg P/l)");
            c.Format(2, "0.");
        }
        c.Add("KLa (/h)");
        c.Add(oxygen);
        c.Add("Respiration rate (mg/l.h)");
        c.Add("F/M ratio", "0.000");
        c.Add(temperature);
        return c;
    }
    // The component models: the prompts of the start-state grid, then the tail.
    const std::int16_t base = kind.ditch ? 600 : 500;
    std::int16_t owner = 0;
    int count = 0;
    enum class Tail { U1, U2, Benchmark } tail = Tail::U1;
    if (m == 10 || (tank && m == 11))
        owner = base + 10, count = 13, tail = m == 11 ? Tail::Benchmark : Tail::U1;
    else if (tank && m == 12)
        owner = 512, count = 15;
    else if (tank && m == 13)
        owner = 513, count = 16;
    else if (m == 20)
        owner = base + 20, count = 22;
    else if (m == 21 || m == 22)
        owner = base + 20, count = 22, tail = Tail::U2;
    else if (m == 23 || m == 24 || (tank && m == 25))
        owner = base + 20, count = 17, tail = Tail::U2;
    else if (tank && (m == 26 || m == 27))
        // Their eighteenth component is the alkalinity, which their own list names.
        owner = 526, count = 18, tail = Tail::U2;
    else if (tank && m == 28)
        owner = 528, count = 37, tail = Tail::U2;
    else if (!kind.twoFeed && m == 30)
        owner = base + 30, count = 14, tail = Tail::U2;
    else if (tank && m == 40)
        owner = 540, count = 26;
    else if (tank && m == 41)
        owner = 541, count = 35;
    else
        return c;
    std::vector<std::string> names = prompts(owner, 20, count);
    names.resize(static_cast<std::size_t>(count));
    for (std::string& n : names)
        c.Add(std::move(n));
    c.Add("KLa (1/h)");
    c.Add(oxygen);
    c.Add("Respiration rate (mg/l.h)");
    switch (tail) {
    case Tail::U1: c.Add("F/M ratio", "0.000"); break;
    case Tail::Benchmark:
        for (const char* t : {"NUR (mg/l.h-NO3-N)", "Het. OUR (mg/l.h)", "Aut. NUR (mg/l.h)"})
            c.Add(t);
        c.Add("F/M ratio", "0.000");
        break;
    case Tail::U2: {
        const std::size_t first = c.titles.size() + 1;
        c.Add("F/M ratio: kg BCOD/kg SS", (m == 21 || m == 22) ? "0.000" : "0.0");
        c.Add("F/M ratio: kg BCOD/kg VSS", "0.000");
        c.Add("F/M ratio: kg COD/kg SS", "0.000");
        c.Add("Yield: kg SS/kg BCOD", "0.00");
        c.Add("Yield: kg COD/kg COD", "0.00");
        c.Add("% removal NH4");
        c.Add("% removal inorganic N");
        (void)first;
        break;
    }
    }
    c.Add(temperature);
    return c;
}

// What the start-state grid of a model shows: its description, the state
// columns, the temperature column and the solids check.
struct InitialGrid {
    std::int16_t owner = 0;
    bool own = false;    // the twelve named values; otherwise Comp1 onwards
    int components = 0;  // Comp columns
    bool temperature = false;
    bool replaceItem18 = false;  // item 18 shows item 23 (the temperature item)
    // The solids column and the first of the four biomass columns it must cover; 0: no check.
    int solidsColumn = 0, firstBiomass = 0;
    std::int16_t help = 520;
};

inline std::optional<InitialGrid> InitialGridOf(const AerationKind& kind, std::int16_t m)
{
    InitialGrid g;
    const bool tank = PlainTank(kind);
    const std::int16_t base = kind.ditch ? 600 : 500;
    auto comps = [&](std::int16_t owner, int n) {
        g.owner = owner;
        g.components = n;
        g.temperature = true;
    };
    const bool own = kind.ditch ? (m == 1 || m == 2 || m == 5) : ((m >= 1 && m <= 2) || (m >= 5 && m <= 8));
    if (own) {
        g.owner = base;
        g.own = true;
        g.solidsColumn = 6;
        g.firstBiomass = 7;
    } else if (m == 3 || (!kind.ditch && m == 9) || (tank && m == 60)) {
        comps(static_cast<std::int16_t>(base + 3), 11);
        g.solidsColumn = 7;
        g.firstBiomass = 8;
    } else if (tank && m == 61) {
        comps(561, 13);
        g.solidsColumn = 7;
        g.firstBiomass = 8;
    } else if (m == 10 || (tank && m == 11)) {
        comps(static_cast<std::int16_t>(base + 10), 13);
    } else if (tank && m == 12) {
        comps(512, 15);
    } else if (tank && m == 13) {
        comps(513, 16);
    } else if (m >= 20 && m <= 22) {
        comps(static_cast<std::int16_t>(base + 20), 22);
    } else if (m == 23 || m == 24 || (tank && m == 25)) {
        comps(static_cast<std::int16_t>(base + 20), 17);
        g.replaceItem18 = true;
    } else if (tank && (m == 26 || m == 27)) {
        comps(526, 18);
    } else if (tank && m == 28) {
        comps(528, 37);
    } else if (!kind.twoFeed && m == 30) {
        comps(static_cast<std::int16_t>(base + 30), 14);
    } else if (tank && m == 40) {
        comps(540, 26);
    } else if (tank && m == 41) {
        comps(541, 35);
    } else {
        return std::nullopt;
    }
    if (kind.ditch)
        g.help = (m == 23 || m == 24 || m == 30) ? 520 : 620;
    return g;
}

// A grid cell that reads wholly as a number.
inline std::optional<float> CellNumber(const DialogValue& cell)
{
    if (cell.isNumber())
        return static_cast<float>(cell.number());
    if (cell.isText())
        return aeration_access::NumberOf(cell.text());
    return std::nullopt;
}

}  // namespace aeration_views

}  // namespace velda::frontend
