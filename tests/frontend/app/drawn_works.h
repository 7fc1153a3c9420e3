#pragma once
// What the tests of works drawn from the palette share: the units dropped and the
// pipes dragged as a user draws them, each unit's dialog with what is typed into it,
// and the check that no stream's results line holds a value below zero.

#include "stream_lines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace first_hour {

// A unit dropped on the flowsheet, and what is typed into its dialog.
struct Placed {
    std::int16_t type;
    std::vector<std::pair<int, std::string>> entries;
    // What is done in its dialogs before the entries are typed (a model chosen from a
    // list); empty: nothing.
    std::function<void(GeneratedDialog&)> onDialog{};
    // Where it is dropped; below 0: in the rows of four.
    double x = -1, y = -1;
};
// A pipe from an outlet (1 to 3) of the unit at a position to an inlet (1 to 3)
// of another, or led off the flowsheet (to 0).
struct Pipe {
    int from, outlet, to, inlet;
};

// A deep shaft's dialog: 100 m deep, air in at 20 m and 60 m.
inline const std::vector<std::pair<int, std::string>> ShaftSizes = {
    {3, "100"}, {5, "20"}, {6, "60"}, {7, "4"}, {8, "8"}, {9, "12"}, {12, "2.25"}, {13, "3.2"}, {14, "3.9"}};

template <class Module>
Module& ModuleOf(DesktopShell& shell, const char* name)
{
    auto* module = dynamic_cast<Module*>(shell.works().modules().registry().Find(name));
    if (module == nullptr)
        qFatal("no module %s", name);
    return *module;
}

// The record of the unit at `position` of the flowsheet, in its module.
template <class Module>
auto& RecordAt(DesktopShell& shell, const char* module, int position)
{
    return *ModuleOf<Module>(shell, module).Units().Find(shell.works().build().flowsheet().processes[position].index);
}

inline void Select(DesktopShell& shell, int position)
{
    FlowsheetWindow& flowsheet = shell.flowsheet();
    flowsheet.editor().SelectProcess(position);
    flowsheet.applyMenuState();
}

// The units dropped from the palette where they are placed, or in rows of four,
// the pipes dragged from port dot to port dot, the pipes led off ending below and
// to the right; then each unit's dialog with what is typed into it. The window is
// as large as the units placed need.
inline void Draw(DesktopShell& shell, Person& ui, const std::string& name, const std::vector<Placed>& units,
                 const std::vector<Pipe>& pipes)
{
    const int n = static_cast<int>(units.size());
    const auto x = [&units](int k) {
        const Placed& u = units[static_cast<std::size_t>(k)];
        return u.x >= 0 ? u.x : 80.0 + 260 * (k % 4);
    };
    const auto y = [&units](int k) {
        const Placed& u = units[static_cast<std::size_t>(k)];
        return u.y >= 0 ? u.y : 120.0 + 300 * (k / 4);
    };
    double right = 1300, bottom = 800;
    for (int k = 0; k < n; ++k)
        right = std::max(right, x(k) + 260), bottom = std::max(bottom, y(k) + 250);
    shell.window().resize(static_cast<int>(right) + 100, static_cast<int>(bottom) + 150);
    shell.window().show();
    ui.names = name;
    shell.window().fileItem(file_item::NewWorks)->trigger();
    BUILD& build = shell.works().build();
    FlowsheetWindow& flowsheet = shell.flowsheet();
    flowsheet.frame()->resize(static_cast<int>(right), static_cast<int>(bottom));
    QApplication::processEvents();
    Mouse mouse(flowsheet.canvas());
    for (int k = 0; k < n; ++k)
        QVERIFY(mouse.drop(*flowsheet.palette(), units[static_cast<std::size_t>(k)].type, x(k), y(k)));
    QCOMPARE(build.flowsheet().processes.count(), n);
    int off = 0;
    for (const Pipe& p : pipes) {
        const QPointF from = mouse.port(build, p.from, 3 + p.outlet);
        mouse.drag(from,
                   p.to > 0 ? mouse.port(build, p.to, p.inlet) : QPointF(from.x() + 50, from.y() + 90 + 25 * off++));
    }
    QCOMPARE(build.flowsheet().links.count(), static_cast<int>(pipes.size()));
    for (int k = 1; k < n; ++k) {
        const Placed& unit = units[static_cast<std::size_t>(k)];
        if (unit.entries.empty() && !unit.onDialog)
            continue;
        Select(shell, k + 1);
        ui.entries = unit.entries;
        // The unit's own answers stand in for the caller's for its dialog alone.
        const std::function<void(GeneratedDialog&)> callers = ui.onDialog;
        if (unit.onDialog)
            ui.onDialog = unit.onDialog;
        flowsheet.inputItem(1)->trigger();
        ui.onDialog = callers;
    }
}

// The results lines of a link's stream, the line at 0 h among them.
inline std::vector<ProfileRecord> LinkLinesFromStart(DesktopShell& shell, LinkId link)
{
    std::vector<ProfileRecord> lines;
    const std::string name =
        StreamResultsFileName(shell.works().build().works().ID, shell.runs().simulate().run().ID, link);
    std::string why;
    if (link == 0 || ReadStreamResultsProfile(std::filesystem::path(shell.context().settings().userFolder) / name,
                                              false, lines, &why) != 0)
        qWarning("no results of link %d: %s", static_cast<int>(link), why.c_str());
    return lines;
}

// The first value of any stream's results lines below zero beyond round-off (a few of
// the run's absolute tolerance, or a billionth of the line's largest value), or a stream
// with fewer results lines than the run's steps; empty when there is none.
inline std::string FirstBelowZero(DesktopShell& shell, std::size_t leastLines)
{
    const Flowsheet& fs = shell.works().build().flowsheet();
    const double tolerance = shell.runs().simulate().run().AbsoluteTolerance;
    for (int l = 1; l <= fs.links.count(); ++l) {
        if (fs.links[l].deleted)
            continue;
        const std::string link = "link " + std::to_string(fs.links[l].id);
        const std::vector<ProfileRecord> lines = LinkLinesFromStart(shell, fs.links[l].id);
        if (lines.size() < leastLines)
            return link + ": " + std::to_string(lines.size()) + " results lines";
        for (const ProfileRecord& r : lines) {
            double largest = std::fabs(r.values.Flow);
            for (int e : Concentrations())
                largest = std::max(largest, std::fabs(Element(r, e)));
            for (int e : Concentrations())
                if (Element(r, e) < -std::max(5 * tolerance, 1e-9 * largest))
                    return link + ": element " + std::to_string(e) + " " + std::to_string(Element(r, e)) + " at " +
                           std::to_string(r.time) + " h";
        }
    }
    return {};
}

// No element of any stream's results line below zero beyond round-off.
inline void CheckNothingBelowZero(DesktopShell& shell)
{
    const std::string first = FirstBelowZero(shell, 48);
    QVERIFY2(first.empty(), first.c_str());
}

}  // namespace first_hour
