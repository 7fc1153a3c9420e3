#include "run/new_run_method.h"

#include <algorithm>
#include <array>
#include <span>

namespace velda::frontend {

namespace {

// The kinds whose fast rates RKC cannot follow at the new run's tolerances once another
// unit feeds them (a primary tank, a converter, a lane's settler): its first step fails
// at its smallest step, 2.8e-7 h, or, on a deep shaft on its own model with its sludge
// returned, it takes 19.5 s of processor time for two days. Fed straight from an
// influent most of them run on it.
constexpr std::array<std::int16_t, 9> kStiffKinds = {
    850,   // an ADM1 digester: its headspace gases, its acids' and ions' equilibria
    900,   // a thermophilic digester: its heat and its acids
    2000,  // a cyclic tank: its phosphate taken up and released on the IAWQ #2 models
    2050,  // an intermittent-decant tank: its phases switch its mixing and aeration
    2700,  // a deep shaft: its oxygen exchanged between its gas and its liquid
    2300,  // a chemical phosphorus tank: its dose precipitated
    1500,  // a disinfection tank: its dose reacting
    3050,  // an oxygenator: its oxygen transferred on its dynamic model
    5000,  // a chemolysis reactor: its staged hydrolysis
};

// The kinds that precipitate phosphorus with a metal salt: a chemical phosphorus tank and
// a chemically assisted sedimentation tank.
constexpr std::array<std::int16_t, 2> kPrecipitatingKinds = {2300, 2400};

bool Holds(const Flowsheet& flowsheet, std::span<const std::int16_t> kinds)
{
    return std::any_of(flowsheet.processes.begin(), flowsheet.processes.end(), [kinds](const FlowsheetProcess& p) {
        return !p.deleted && std::find(kinds.begin(), kinds.end(), p.typeCode) != kinds.end();
    });
}

}  // namespace

std::optional<std::string> FirstStiffUnit(const Flowsheet& flowsheet)
{
    for (const FlowsheetProcess& p : flowsheet.processes)
        if (!p.deleted && std::find(kStiffKinds.begin(), kStiffKinds.end(), p.typeCode) != kStiffKinds.end())
            return p.name;
    return std::nullopt;
}

// RADAU5 for a works of stiff units: it is L-stable and stiffly accurate, so a fast
// equilibrium is reached in one step rather than rung about, and as a one-step method it
// starts each switch afresh at no cost, while it goes on from one interval to the next with
// its step, its Jacobian and its last step's polynomial. On the works whose first step
// RKC cannot make (intermittent-decant and chemical phosphorus tanks behind a primary, a
// digester on every state integrated) it runs at the new run's tolerances; on the works
// of such units a user drew it ended within 0.03 of its tolerances of a tight run at 48 h,
// VODPK (13) up to 1.2, and VODPK stops on a cyclic tank on IAWQ #2 behind a primary and
// on a thermophilic digester fed a primary's sludge. It takes 0.6 s of processor time for
// 48 h of a deep shaft on its own model with its sludge returned, where RKC takes 19.5 s.
// On a sludge line whose wastage is pumped on a schedule (an ADM1 digester, its filtrate
// returned: 264 states that the return couples all together) it takes 1.6 times VODPK's
// processor time over 10 days and 2.6 times over 100 days.
// A works that precipitates phosphorus with a metal salt starts on VODPK instead: on a
// chemical phosphorus tank ahead of a dosed chemically assisted sedimentation tank,
// RADAU5 (its states not numbers) and RADAU stop in the second interval, DVODE in the
// first and SDIRK4 after 22 h, and RADAU5 stops on an equilibrium chemical phosphorus
// tank behind an IAWQ #3 lane; VODPK runs both, and a chemical phosphorus tank behind a
// primary or any lane.
void ChooseMethodForUnits(CurrentRun& run, const Flowsheet& flowsheet)
{
    if (FirstStiffUnit(flowsheet))
        run.IntegrationMethod = Holds(flowsheet, kPrecipitatingKinds) ? PrecipitatingWorksMethod : StiffWorksMethod;
}

}  // namespace velda::frontend
