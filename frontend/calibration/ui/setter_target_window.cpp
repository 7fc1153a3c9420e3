#include "calibration/ui/setter_target_window.h"

#include "calibration/ui/parameters_window.h"
#include "units/framework/run_services.h"

namespace velda::frontend {

// The setter's targets are chosen in its own instance of the calibration parameter window.
bool ShowSetterTargetWindow(SetterTargetForm& form, QWidget* parent)
{
    calibration::ParametersWindow window(form, parent);
    return window.exec() == QDialog::Accepted;
}

void AttachSetterTargetWindow(RunServices& run, QWidget* parent)
{
    run.setterTargetForm = [parent](SetterTargetForm& form) { return ShowSetterTargetWindow(form, parent); };
}

}  // namespace velda::frontend
