#pragma once
// Services for tests of a unit module on its own: a works with no other units,
// no linked units, a run that has not started, no dialog descriptions, and a
// flowsheet that takes the current process and forgets it. A test replaces the
// ones it looks at; every service that a test does not name here stays unwired.

#include "units/framework/unit_services.h"

namespace velda::frontend::testing {

inline UnitServices StandInServices(UnitServices services = {})
{
    services.unitCount = [](ProcessTypeCode) { return 0; };
    services.masterOf = [](ProcessTypeCode, UnitId) { return UnitId{0}; };
    services.elapsedHours = [] { return 0.0; };
    services.ambientTemperature = [] { return 0.0f; };
    services.runFinished = [] { return false; };
    services.linkFlow = [](LinkId) { return 0.0; };
    services.linkValues = [](LinkId) { return std::vector<double>(); };
    services.solidsRatios = [] { return std::make_pair(0.0f, 0.0f); };
    services.setCurrentProcess = [](std::int16_t, std::int16_t) {};
    services.readDialogItems = [](std::int16_t, std::int16_t, DialogItems&) { return false; };
    return services;
}

}  // namespace velda::frontend::testing
