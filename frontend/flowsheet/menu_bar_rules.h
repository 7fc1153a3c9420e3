#pragma once
// The flowsheet window's menu-bar entries that follow the works and the run
// (not the selection): which are enabled as the works and run stand, and why
// a disabled one is.

#include <string>

namespace velda::frontend {

struct MenuBarFacts {
    bool worksOpen = false;
    bool runOpen = false;
    bool runFinished = false;
    bool mathsEnabled = false;  // the Options item "Enable maths"
};

struct MenuBarState {
    bool editRun = false;         // Edit / Run
    bool mathsOptions = false;    // Edit / Maths options
    bool componentItems = false;  // Edit / Component names and Component properties
    bool studies = false;         // Tools / Sensitivity, Calibration, Optimise, Create PFS file
    bool runResults = false;      // Tools / Stream reports / Sankey diagram and Mass balance
    bool worksItems = false;      // the items that act on the open works (Influents, MVA files, process names)

    // What a disabled entry's tips say; empty while it is enabled.
    std::string editRunWhy, mathsOptionsWhy, componentItemsWhy, studiesWhy, runResultsWhy, worksItemsWhy;
};

// Edit's object submenus while nothing of their kind is selected.
inline constexpr const char* kSelectStreamWhy = "Select a stream on the flowsheet first.";
inline constexpr const char* kSelectUnitWhy = "Select a unit on the flowsheet first.";
inline constexpr const char* kSelectOutletWhy = "Select an outlet (final effluent) on the flowsheet first.";
inline constexpr const char* kSelectInputWhy = "Select an input of this kind on the flowsheet first.";

// Tools / Add data: never offered.
inline constexpr const char* kAddDataWhy =
    "Measured data are added to a run in a calibration study (Tools, Calibration).";

MenuBarState MenuBarStateOf(const MenuBarFacts& facts);

}  // namespace velda::frontend
