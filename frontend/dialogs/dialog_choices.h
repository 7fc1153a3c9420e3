#pragma once
// The choice lists of the generated dialog that come from the open works: the
// processes, the live links and the activated-sludge tanks and oxidation
// ditches, and the filter that offers a reactive settler only the tanks whose
// kinetics it models.

#include "dialogs/dialog_item.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

// What the dialog needs to know of a process of the flowsheet list.
struct ProcessChoice {
    std::int16_t typeCode = 0;
    std::int16_t model = 0;
    std::int16_t index = 0;  // the unit's ID within its module
    std::string name;
};

// The open works as the generated dialog sees it. The flowsheet and the unit
// modules fill these in; without them the lists are empty.
struct DialogSources {
    // The flowsheet's processes from position 1, deleted ones included.
    std::function<std::vector<ProcessChoice>()> processes;
    // The process whose unit dialog is being opened, if any.
    std::function<std::optional<ProcessChoice>()> currentProcess;
    // The links whose deleted flag is not set, in list order.
    std::function<std::vector<NameIdEntry>()> liveLinks;
    // The live activated-sludge tanks, oxidation ditches (IDs negated) and deep
    // shafts (IDs after kDeepShaftChoice), in the order of the modules that append them.
    std::function<std::vector<NameIdEntry>()> activatedSludgeUnits;
};

// The choice lists of one dialog; entry 0 of the link and AS/OD lists is no selection.
struct DialogChoices {
    std::vector<std::string> processNames;
    std::vector<NameIdEntry> links{NameIdEntry{}};
    std::vector<NameIdEntry> activatedSludge{NameIdEntry{}};
};

// A deep shaft stands in the aeration-tank list at this offset plus its ID (tanks
// positive, ditches negated), so that one signed value names any of the three.
inline constexpr std::int16_t kDeepShaftChoice = 20000;
inline constexpr std::int16_t kDeepShaftType = 2700;
inline bool IsDeepShaftChoice(std::int16_t id) { return id > kDeepShaftChoice; }

// The reactive-settler model that an activated-sludge unit of this type code and
// model feeds; -1 when none.
std::int16_t SettlerModelForKinetics(std::int16_t typeCode, std::int16_t model);

// True when the first process whose Index equals the choice's ID (its absolute
// value) and whose name equals the choice's name feeds the wanted settler model.
bool AsodChoiceMatches(const NameIdEntry& choice, std::int16_t wantedModel,
                       const std::vector<ProcessChoice>& processes);

// Deletes the entries with ID 0 from position 1 on, closing the gaps.
void RemoveUnmatchedChoices(std::vector<NameIdEntry>& choices);

// Builds the lists from the sources: every process name that is not blank,
// the live links and the AS/OD units behind an empty entry 0, the latter
// filtered for the reactive settler being edited (type 700 or 750, model 13 to 20).
DialogChoices BuildDialogChoices(const DialogSources& sources);

}  // namespace velda::frontend
