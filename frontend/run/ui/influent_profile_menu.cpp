/*
 * Finds an input by its ID, works out its input kind from the source kind and units, and passes it
 * to the shared edit or generate command. The constructor only fills callbacks in the window set;
 * they read the shell state and the current run when called, so a window gets the values of that
 * moment. Both commands return false for an unknown ID before any window is involved.
 */
#include "run/ui/influent_profile_menu.h"

#include "influent/ui/profile_windows.h"
#include "run/current_run.h"
#include "shell/shell_context.h"

namespace velda::frontend::ui {

InfluentProfileMenu::InfluentProfileMenu(QWidget* parent, ShellContext& context, std::function<INFLUENT&()> inputs,
                                         std::function<const CurrentRun&()> run)
    : context_(context),
      inputs_(std::move(inputs)),
      run_(std::move(run)),
      convert_(context.settings().americanUnits),
      windows_(DesktopProfileWindows(parent, [this] { return context_.settings().language == "CHINESE"; }))
{
    // These callbacks capture this, and two hand out the address of convert_, so the menu object
    // must outlive any window using them.
    windows_.gridSettings = [this] {
        ProfileGridEditing::Settings s;
        s.convert = &convert_;
        s.inputStep = run_().IsOpen() ? run_().InputTimestep : 0;
        s.codBasis = context_.state.codModelsInUse;
        s.componentNames = context_.state.compoundNames;
        s.showHelp = [this](std::int32_t topic) { return context_.utils.ShowHelp(topic); };
        return s;
    };
    windows_.patternPorts = [this] {
        PatternWindowPorts p;
        p.influent = inputs_().ports();
        p.showWarning = [this](const std::string& heading, const std::string& text) {
            context_.errors.ShowWarning(heading, text);
        };
        p.showHelp = [this](std::int32_t topic) { return context_.utils.ShowHelp(topic); };
        p.display.convert = &convert_;
        p.display.codModel = context_.state.codModelsInUse;
        p.display.componentNames = context_.state.compoundNames;
        p.checks.convert = &convert_;
        // Without an open run with a positive input step, the check keeps its default value.
        if (run_().IsOpen() && run_().InputTimestep > 0)
            p.checks.bodOfVolatileSolids = run_().BODOfVolatileSolids;
        return p;
    };
    windows_.runSteps = [this] {
        const CurrentRun& r = run_();
        return r.IsOpen() ? std::make_pair(r.InputTimestep, r.NumberOfTimesteps) : std::make_pair(0.0, 0);
    };
}

InfluentProfileMenu::~InfluentProfileMenu() = default;

PATTERN& InfluentProfileMenu::Pattern()
{
    // Built at the first generation; later calls get the same object back.
    if (!pattern_)
        pattern_ = std::make_unique<PATTERN>(inputs_().ports());
    return *pattern_;
}

bool InfluentProfileMenu::EditProfile(std::int16_t id, InfluentSourceKind kind)
{
    INFLUENT& inputs = inputs_();
    const int position = inputs.FindById(id);
    // Must come before the cast below: -1 as size_t would be a huge index.
    if (position < 0)
        return false;
    const std::int16_t units = inputs.Sources()[static_cast<std::size_t>(position)].Units;
    return EditInputProfile(inputs, id, InputKindOf(kind, units), windows_);
}

bool InfluentProfileMenu::GenerateProfile(std::int16_t id, InfluentSourceKind kind, std::optional<std::int16_t> chosen)
{
    INFLUENT& inputs = inputs_();
    const int position = inputs.FindById(id);
    if (position < 0)
        return false;
    // Presence decides, not value: a chosen 0 is used as 0, and only an empty option falls back to
    // ProfileKindFor.
    const std::int16_t units =
        chosen ? *chosen : ProfileKindFor(inputs.Sources()[static_cast<std::size_t>(position)], kind);
    return GenerateInputProfile(inputs, Pattern(), id, InputKindOf(kind, units), units, windows_);
}

}  // namespace velda::frontend::ui
