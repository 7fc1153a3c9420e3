#pragma once
// What the tests of small drawn works read back from the streams' results
// files: the lines of a link's file, the value of an element in a line and the
// loads a unit's balances are taken over.

#include "first_hour_fixture.h"

#include "run/stream_results.h"

#include <string>
#include <vector>

namespace first_hour {

// The value of a stream record's element (4 to 47 the determinands, 68 to 93
// the digestion components) in a line of a stream's results file.
inline double Element(const ProfileRecord& r, int e)
{
    if (e == 1)
        return r.values.Flow;
    if (e >= 4 && e <= 3 + DeterminandCount)
        return r.values.Component[e - 3];
    if (e >= 68 && e < 68 + AdmCount)
        return r.values.ADM[e - 67];
    return 0;
}

// Every element a results line holds that no stream may carry below zero.
inline std::vector<int> Concentrations()
{
    std::vector<int> elements;
    for (int e = 4; e <= 3 + DeterminandCount; ++e)
        elements.push_back(e);
    for (int e = 68; e < 68 + AdmCount; ++e)
        elements.push_back(e);
    return elements;
}

inline double Solids(const ProfileRecord& r) { return Element(r, 9) + Element(r, 10); }

// A load of an element: the flow (m3/h) times the concentration.
inline double Load(const ProfileRecord& r, int e) { return Element(r, 1) * Element(r, e); }

// The sums a unit's balance is taken over: COD, nitrogen, phosphorus and solids
// as the stream record counts them.
inline double Cod(const ProfileRecord& r)
{
    double c = 0;
    for (int e : {4, 5, 6, 7, 8})
        c += Load(r, e);
    return c;
}
inline double Nitrogen(const ProfileRecord& r)
{
    double n = 0;
    for (int e : {11, 12, 13, 14, 31, 42, 43})
        n += Load(r, e);
    return n;
}
// A stream holds its metal phosphate in one measure whatever unit made it: per 4.87 g,
// 1 g of phosphorus and 3.45 g of metal as the metal hydroxide counts it.
inline constexpr double MetalPhosphatePerP = 4.87, MetalPerP = 3.45;
inline double Phosphorus(const ProfileRecord& r)
{
    double p = Load(r, 28) / MetalPhosphatePerP;
    for (int e : {15, 19, 20, 44, 45, 46, 47})
        p += Load(r, e);
    return p;
}
// The metal a stream carries: as hydroxide, bound in its metal phosphate and dissolved.
inline double Metal(const ProfileRecord& r)
{
    return Load(r, 27) + MetalPerP / MetalPhosphatePerP * Load(r, 28) + Load(r, 32);
}
inline double SolidsLoad(const ProfileRecord& r) { return Load(r, 9) + Load(r, 10); }

// The nitrogen contents (g N a g COD) by which the digestion components carry their
// organic nitrogen: amino acids and proteins, composites, biomass, the particulate and
// the soluble inerts; the sugars, fats and acids carry none.
struct DigestionContents {
    double aminoAcids = 0, composites = 0, biomass = 0, particulateInert = 0, solubleInert = 0;
};
// The COD of the digestion components (kg COD/m3 each): every one but the inorganic
// carbon and nitrogen (10 and 11) and the cations and anions (25 and 26).
inline double DigestionCod(const ProfileRecord& r)
{
    double c = 0;
    for (int j = 1; j <= 24; ++j)
        if (j != 10 && j != 11)
            c += Element(r, 67 + j);
    return 1000 * Element(r, 1) * c;
}
// Their nitrogen: the inorganic nitrogen (kmol N/m3) and the organic nitrogen of each
// component by its content.
inline double DigestionNitrogen(const ProfileRecord& r, const DigestionContents& n)
{
    const auto c = [&r](int j) { return Element(r, 67 + j); };
    double biomass = 0;
    for (int j = 17; j <= 23; ++j)
        biomass += c(j);
    const double organic = n.aminoAcids * (c(2) + c(15)) + n.composites * c(13) + n.biomass * biomass +
                           n.particulateInert * c(24) + n.solubleInert * c(12);
    return Element(r, 1) * (14000 * c(11) + 1000 * organic);
}

// The lines of a stream from its first results step on: the run's start at 0 h left out.
inline std::vector<ProfileRecord> FromFirstStep(std::vector<ProfileRecord> lines)
{
    std::erase_if(lines, [](const ProfileRecord& r) { return r.time <= 0; });
    return lines;
}

// The results lines of a link's stream from the first step on, or (withStart) from the
// run's start at 0 h; none when the link has no results file.
inline std::vector<ProfileRecord> LinkLines(DesktopShell& shell, LinkId link, bool withStart = false)
{
    std::vector<ProfileRecord> lines;
    const std::string name =
        StreamResultsFileName(shell.works().build().works().ID, shell.runs().simulate().run().ID, link);
    std::string why;
    if (link == 0 || ReadStreamResultsProfile(std::filesystem::path(shell.context().settings().userFolder) / name,
                                              false, lines, &why) != 0) {
        qWarning("no results of link %d: %s", static_cast<int>(link), why.c_str());
        return {};
    }
    std::erase_if(lines, [](const ProfileRecord& r) { return r.time < 0; });
    return withStart ? lines : FromFirstStep(std::move(lines));
}

// The link that leaves the unit at a position by an outlet (1 to 3), or that
// enters it by an inlet (-1 to -3); 0 when none.
inline LinkId LinkAt(DesktopShell& shell, int position, int outlet)
{
    const Flowsheet& fs = shell.works().build().flowsheet();
    const std::int16_t id = fs.processes[position].id;
    for (int l = 1; l <= fs.links.count(); ++l) {
        const auto& k = fs.links[l];
        if (k.deleted)
            continue;
        if (outlet < 0 ? k.toProcessId == id && k.toProcessInlet == -outlet
                       : k.fromProcessId == id && k.fromProcessOutlet == outlet)
            return k.id;
    }
    return 0;
}

// The results lines of the stream that leaves the unit at a position by an
// outlet (1 to 3), or that enters it by inlet 1 (outlet 0).
inline std::vector<ProfileRecord> Lines(DesktopShell& shell, int position, int outlet)
{
    return LinkLines(shell, LinkAt(shell, position, outlet == 0 ? -1 : outlet));
}

}  // namespace first_hour
