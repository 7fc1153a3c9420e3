#pragma once
// The profile commands of an input's menu: Edit profile opens the input's
// profile in the grid of its kind and, when it was saved under another name,
// offers that name as the input's profile; Generate profile shows the "New
// profile" window for the input, whose new file may become its profile.

#include "influent/influent.h"
#include "influent/pattern_window.h"
#include "influent/profile_grid.h"

#include <functional>
#include <string>

namespace velda::frontend {

struct ProfileWindows {
    // Each shows its window modally until it hides itself.
    std::function<void(ProfileGridEditing&)> showGrid;
    std::function<void(PatternSelection&)> showSelection;
    std::function<void(PatternEditing&)> showPattern;
    ProfileTimeDialog timeDialog;
    // What the grids and checks depend on at the moment of the command.
    std::function<ProfileGridEditing::Settings()> gridSettings;
    std::function<PatternWindowPorts()> patternPorts;
    // The Edit profile entry of the input kind's menu, for the file now current.
    std::function<void(std::int16_t inputKind, const std::string& fileName)> refreshMenu;
    // The run's input step and number of steps (0 and 0 without a run).
    std::function<std::pair<double, std::int32_t>()> runSteps;
};

// True when the input took another profile (saved under a new name, 32285 answered Yes).
bool EditInputProfile(INFLUENT& inputs, std::int16_t id, std::int16_t inputKind, const ProfileWindows& windows);

// True when a generated profile became the input's.
bool GenerateInputProfile(INFLUENT& inputs, PATTERN& pattern, std::int16_t id, std::int16_t inputKind,
                          std::int16_t units, const ProfileWindows& windows);

// The input kind of the grid and pattern windows for an input of a source kind.
std::int16_t InputKindOf(InfluentSourceKind kind);
// The same for a profile of a kind: a rainfall input's full influent (INF)
// profile is held in the influent layout (input kind 1).
std::int16_t InputKindOf(InfluentSourceKind kind, std::int16_t units);
// The profile kind offered for a new profile of an input: its current one, or
// the kind's own (INF for influents, RAI for rainfall, GAS for gas).
std::int16_t ProfileKindFor(const InfluentSource& source, InfluentSourceKind kind);

}  // namespace velda::frontend
