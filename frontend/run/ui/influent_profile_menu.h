#pragma once
// The Edit profile and Generate profile entries of the input menus as the
// desktop wires them: the profile grid and the "New profile" window over the
// program's US units, COD-model flag, component names and the open run.

#include "influent/profile_commands.h"
#include "shell/unit_conversions.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace velda::frontend {
class ShellContext;
struct CurrentRun;
}  // namespace velda::frontend

namespace velda::frontend::ui {

class InfluentProfileMenu {
public:
    InfluentProfileMenu(QWidget* parent, ShellContext& context, std::function<INFLUENT&()> inputs,
                        std::function<const CurrentRun&()> run);
    ~InfluentProfileMenu();

    // True when the input took another profile.
    bool EditProfile(std::int16_t id, InfluentSourceKind kind);
    // For the profile kind given, else the input's own (or its kind's).
    bool GenerateProfile(std::int16_t id, InfluentSourceKind kind, std::optional<std::int16_t> units = {});

    // The windows, replaceable for tests.
    ProfileWindows& windows() noexcept { return windows_; }

private:
    PATTERN& Pattern();

    ShellContext& context_;
    std::function<INFLUENT&()> inputs_;
    std::function<const CurrentRun&()> run_;
    Conversions convert_;
    ProfileWindows windows_;
    std::unique_ptr<PATTERN> pattern_;  // the current pattern outlives the windows
};

}  // namespace velda::frontend::ui
