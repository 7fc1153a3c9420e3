#include "app/desktop_works.h"

namespace velda::frontend::ui {

DesktopWorks::DesktopWorks(ShellContext& shell, QWidget* parent) : build_(shell), modules_(shell), windows_(parent)
{
    build_.SetDataDispatch(modules_);
    build_.SetWindows(windows_);
    InstallWorksServices(shell, build_);
}

}  // namespace velda::frontend::ui
