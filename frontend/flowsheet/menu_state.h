#pragma once
// Which entries of the flowsheet's object menus (Process, Influent, Effluent,
// Rainfall, Gas, Stream) are shown, enabled and captioned how, for the
// selected object: by its kind, type code and model, by the view (build or
// run), by whether the open run is finished, and by what the unit's module
// says of the unit. A pure function, so that the window only applies it.
// Entries that could only answer that the operation is not available for the
// type (or whose module is not built) are disabled rather than left to say so.

#include "flowsheet/unit_switchboard.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velda::frontend {

enum class FlowsheetViewMode { Build, Run };

// What the menus ask the unit's module about the selected unit.
struct UnitMenuFacts {
    std::int16_t wastageMethod = -1;  // activated-sludge tanks, ditches, Vitox tanks; -1 unknown
    bool hasMLSSRecycles = false;     // type 500
    std::int16_t balanceMode = 0;     // balancing tank
    std::string profileFile;          // influent, rainfall and gas inputs of the open run
    // User models: input items 3 to 10 that the model definition declares (index 3-10).
    std::array<bool, 11> userItems{};
};

struct MenuItemState {
    bool visible = true;
    bool enabled = true;
    bool operator==(const MenuItemState&) const = default;
};

struct ObjectMenuState {
    // The six object items of the Edit menu.
    bool streamItem = false;
    bool processItem = false;
    bool influentItem = false;
    bool effluentItem = false;
    bool rainfallItem = false;
    bool gasItem = false;

    // Process menu by its index (1-11, 20, 30, 40, 50, 60).
    std::array<MenuItemState, 61> process{};
    // The process input submenu, items 1-10 (0 unused).
    std::array<MenuItemState, 11> input{};
    // The influent, rainfall and gas menus (items 0-9) and their input entries.
    std::array<MenuItemState, 10> inputMenu{};
    MenuItemState editProfile;
    MenuItemState selectProfile;
    MenuItemState generateProfile;
    MenuItemState importProfile;  // the influent's "&Import"
    bool rotateInput = false;     // "Rotate picture" of the input menus, in build view
    std::string editProfileCaption = "Edit profile...";
    // The effluent menu, items 1-13.
    std::array<MenuItemState, 14> effluent{};
    // Why a disabled item of the process, input and effluent menus is disabled (empty: no reason given).
    std::array<std::string, 61> processWhy{};
    std::array<std::string, 11> inputWhy{};
    std::array<std::string, 14> effluentWhy{};
    // Why the profile entries of an input's Input data are disabled.
    std::string editProfileWhy, selectProfileWhy, generateProfileWhy;
};

struct MenuSelection {
    bool selected = false;  // false: no process selected
    ProcessTypeCode typeCode = 0;
    std::int16_t model = 0;
};

// Whether the unit's module answers a role (through the switchboard); absent: every role answered.
using RoleAnswers = std::function<bool(UnitRole role)>;

ObjectMenuState ProcessMenuStateFor(const MenuSelection& selection, FlowsheetViewMode view, bool finished,
                                    const UnitMenuFacts& facts, const RoleAnswers& answers = {},
                                    std::string_view language = "ENGLISH");

// The stream menu (items 0-11) and its input submenu (0 Name, 1 Connections, 2 Initial conditions).
struct StreamMenuState {
    bool streamItem = false;
    std::array<MenuItemState, 12> items{};
    std::array<MenuItemState, 3> input{};
    std::array<std::string, 12> itemsWhy{};
    std::array<std::string, 3> inputWhy{};
};
StreamMenuState StreamMenuStateFor(bool linkSelected, FlowsheetViewMode view, bool finished);

}  // namespace velda::frontend
