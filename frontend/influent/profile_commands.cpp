/*
 * Connects an input in INFLUENT with the windows that edit or generate its profile file. Both
 * commands find the input by its ID, run a window through the callbacks, and set the new file and
 * refresh the menu when the user accepts it. Generating can lead on to editing within the same
 * call. Callbacks that show a window or refresh the menu may be empty, but gridSettings and
 * patternPorts are called without a test and must be set.
 */
#include "influent/profile_commands.h"

#include "shell/user_interface.h"

#include <algorithm>
#include <cctype>

namespace velda::frontend {
namespace {

constexpr MessageNumber SavedUnderNewName = 32285;

bool SameName(const std::string& a, const std::string& b)
{
    // Names of different length are unequal, as both ends are given. The unsigned char parameters
    // keep tolower defined for bytes above 127.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::int16_t InputKindOf(InfluentSourceKind kind)
{
    switch (kind) {
    case InfluentSourceKind::Rainfall: return 3;
    case InfluentSourceKind::Gas: return 40;
    default: return 0;
    }
}

std::int16_t InputKindOf(InfluentSourceKind kind, std::int16_t units)
{
    return kind == InfluentSourceKind::Rainfall && units == 0 ? 1 : InputKindOf(kind);
}

std::int16_t ProfileKindFor(const InfluentSource& source, InfluentSourceKind kind)
{
    if (!source.Filename.empty())
        return source.Units;
    switch (kind) {
    case InfluentSourceKind::Rainfall: return 3;
    case InfluentSourceKind::Gas: return 40;
    default: return 0;
    }
}

bool EditInputProfile(INFLUENT& inputs, std::int16_t id, std::int16_t inputKind, const ProfileWindows& windows)
{
    const int position = inputs.FindById(id);
    if (position < 0)
        return false;
    // This is a copy, so the comparison after the window closes uses the name the input had before
    // it.
    const InfluentSource source = inputs.Sources()[static_cast<std::size_t>(position)];
    if (source.Filename.empty() || !IsKnownKind(source.Units))
        return false;
    std::optional<ProfileGridEditing> grid =
        ProfileGridEditing::Open(inputs.ports(), source.Filename, source.Units, inputKind, windows.gridSettings());
    if (!grid)
        return false;
    inputs.ports().Ui().setStatusText("Edit profile data in grid");
    if (windows.showGrid)
        windows.showGrid(*grid);
    inputs.ports().Ui().setStatusText("Ready");
    const std::string saved = grid->FileName().string();
    // The input's name may be relative, so the saved name is compared with it and with the file it
    // resolves to. Either match means there is no new name to offer.
    const std::filesystem::path found = inputs.ports().locateInputFile(source.Filename);
    if (SameName(saved, source.Filename) || (!found.empty() && SameName(saved, found.string())))
        return false;
    if (inputs.ports().showMessage(SavedUnderNewName, {}) != answer::Yes)
        return false;
    inputs.SetProfileFile(position, saved, source.Units);
    if (windows.refreshMenu)
        windows.refreshMenu(inputKind, saved);
    return true;
}

bool GenerateInputProfile(INFLUENT& inputs, PATTERN& pattern, std::int16_t id, std::int16_t inputKind,
                          std::int16_t units, const ProfileWindows& windows)
{
    const int position = inputs.FindById(id);
    if (position < 0)
        return false;
    bool adopted = false;
    PatternSelection::Actions actions;
    actions.showPatternWindow = windows.showPattern;
    actions.timeDialog = windows.timeDialog;
    if (windows.runSteps)
        std::tie(actions.inputStep, actions.inputSteps) = windows.runSteps();
    // The lambdas refer to locals of this function, which is sound because the selection holding
    // them ends with this call. The input is looked up again when a file is adopted.
    actions.makeCurrentProfile = [&](const std::filesystem::path& file, std::int16_t kind) {
        inputs.SetProfileFile(inputs.FindById(id), file.string(), kind);
        adopted = true;
        if (windows.refreshMenu)
            windows.refreshMenu(inputKind, file.string());
    };
    // The editing's own answer is dropped: CreateDataFile adopts the file first, so adopted is
    // already true here.
    actions.editProfile = [&] { EditInputProfile(inputs, id, inputKind, windows); };
    PatternSelection selection(pattern, inputKind, units, windows.patternPorts(), std::move(actions));
    if (windows.showSelection)
        windows.showSelection(selection);
    return adopted;
}

}  // namespace velda::frontend
