// The treatment-works wizard on the desktop: the window, and what its Finish does, the
// works made and opened with its run 1.

#include "app/desktop_shell.h"

#include "run/run_lifecycle.h"
#include "flowsheet/wizard/ui/wizard_window.h"
#include "flowsheet/wizard/wizard_build.h"

namespace velda::frontend::ui {

void DesktopShell::connectWizard()
{
    context_->services.showWizard = [this] { showWizard(); };
    // The flowsheet's command starts from no open works; a close the user refuses ends it.
    commandPorts_.wizard = [this] {
        if (works_->build().CloseWorks(false))
            showWizard();
    };
}

void DesktopShell::showWizard()
{
    WizardPrompts prompts;
    prompts.message = [this](const std::string& title, const std::string& text) {
        MessageBoxRequest box;
        box.caption = title.empty() ? kWizardTitle : title;
        box.text = text;
        context_->ui.messageBox(box);
    };
    prompts.askYesNo = [this](const std::string& title, const std::string& text) {
        MessageBoxRequest box;
        box.caption = title;
        box.text = text;
        box.icon = box_style::Question;
        box.buttons = box_style::YesNo;
        return context_->ui.messageBox(box) == answer::Yes;
    };
    prompts.wizardSettingOff = [this](bool write) {
        context_->settings().wizard = false;
        if (write)
            context_->ini.WriteWizardFlag();
    };
    auto finish = [this](const WizardInputs& inputs) {
        if (!context_->worksDatabase) {
            MessageBoxRequest box;
            box.caption = kWizardTitle;
            box.text = "No works database is open, so the works cannot be made.";
            context_->ui.messageBox(box);
            return;
        }
        const WizardBuildResult made =
            BuildWizardWorks(context_->worksDatabase->db(), context_->locations.programFolder / kWizardTemplateFile,
                             context_->settings().userFolder, inputs, context_->settings().americanUnits);
        if (made.worksId == 0) {
            MessageBoxRequest box;
            box.caption = kWizardTitle;
            box.icon = box_style::Exclamation;
            box.text = "The works could not be made, and nothing was written: " + made.failure;
            context_->ui.messageBox(box);
            return;
        }
        context_->state.codModelsInUse = made.codModelsInUse;
        works_->build().OpenWorksById(static_cast<WorksId>(made.worksId));
        if (works_->build().works().ID == made.worksId)
            runs_->simulate().OpenRunById(1, false);
    };
    auto* window =
        new WizardWindow(context_->settings().americanUnits, std::move(prompts), std::move(finish), window_.get());
    window->show();
}

}  // namespace velda::frontend::ui
