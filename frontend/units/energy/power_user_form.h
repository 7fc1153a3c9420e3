#pragma once
// The electricity-demand unit's power-user form, frmElectricalDemand: a check
// list of the works' live pumps, in-tank pumps, blowers and surface aerators,
// OK and Cancel. The model the window shows and fills; no Qt here.

#include "units/framework/unit_ids.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend {

// A power user by its kind and its unit ID within its module.
struct PowerUser {
    std::int16_t UnitType = 0;
    std::int16_t UnitID = 0;

    bool operator==(const PowerUser&) const = default;
    bool Empty() const noexcept { return UnitType == 0 || UnitID == 0; }
};

// The kinds that draw power the electricity unit can add up.
inline bool IsPowerUserType(ProcessTypeCode type)
{
    return type == 6200 || type == 6250 || type == 6300 || type == 6400;
}

struct PowerUserForm {
    struct Item {
        std::string name;
        PowerUser user;
        bool checked = false;
    };
    std::string caption = "Electrical demand";
    std::vector<Item> items;
    bool readOnly = false;  // a finished run's list is shown, not changed
    bool cancelled = true;  // set by the window: false after OK
};

}  // namespace velda::frontend
