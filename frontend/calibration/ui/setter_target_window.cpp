#include "units/control/ui/setter_target_window.h"

#include "calibration/ui/parameters_window.h"

namespace velda::frontend {

// The setter's targets are chosen in its own instance of the calibration parameter window.
bool ShowSetterTargetWindow(SetterTargetForm& form, QWidget* parent)
{
    calibration::ParametersWindow window(form, parent);
    return window.exec() == QDialog::Accepted;
}

}  // namespace velda::frontend
