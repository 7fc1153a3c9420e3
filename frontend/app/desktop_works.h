#pragma once
// The works layer as the desktop program puts it together: the lifecycle, the unit
// modules behind it, its windows, and the File menu's works commands reaching it.

#include "shell/menus/menu_ports.h"
#include "units/framework/unit_modules.h"
#include "works/ui/qt_works_windows.h"
#include "works/works_lifecycle.h"

class QWidget;

namespace velda::frontend::ui {

class DesktopWorks final : public WorksCommands {
public:
    DesktopWorks(ShellContext& shell, QWidget* parent);

    BUILD& build() noexcept { return build_; }
    UnitModules& modules() noexcept { return modules_; }
    QtWorksWindows& windows() noexcept { return windows_; }

    void NewWorks() override { build_.NewWorks(); }
    void OpenWorks() override { build_.OpenWorks(); }
    bool SaveWorks() override { return build_.SaveWorks(); }
    bool SaveWorksAs() override { return build_.SaveWorksAs(); }
    bool CloseWorks(bool discard) override { return build_.CloseWorks(discard); }
    void DeleteWorks() override { build_.DeleteWorks(); }
    bool WorksHasRuns() const override { return build_.works().RunCount > 0; }
    bool DataChanged() const override { return build_.works().DataChanged; }
    void EditWorksNotes() override { build_.EditWorksNotes(); }
    void ShowProcessNames() override { build_.ShowProcessNames(); }
    void HideProcessNames() override { build_.HideProcessNames(); }

private:
    BUILD build_;
    UnitModules modules_;
    QtWorksWindows windows_;
};

}  // namespace velda::frontend::ui
