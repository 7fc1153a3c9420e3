#pragma once
// How the flowsheet window's menus mark an item whose command is not built:
// disabled, saying why in its tips; and built again without the reason.

#include <QAction>
#include <QString>

#include <string>

namespace velda::frontend::ui {

// Why an editing command is greyed while a finished run is open.
inline constexpr const char* kFinishedRunReadOnly =
    "This run has finished: its works is read-only while it is open. Close the run (File menu) to change the "
    "flowsheet.";

// A command whose subsystem is not built is shown disabled, saying why.
inline void NotBuilt(QAction* item, const QString& reason)
{
    item->setEnabled(false);
    item->setToolTip(reason);
    item->setStatusTip(reason);
}

// A command that is built and wired takes its menu state again, without the reason.
inline void Built(QAction* item, bool enabled)
{
    item->setEnabled(enabled);
    item->setToolTip(QString());
    item->setStatusTip(QString());
}

// A disabled command says why in its tips (when a reason is known); an enabled one says nothing.
inline void Explained(QAction* item, const std::string& why)
{
    const QString tip = item->isEnabled() ? QString() : QString::fromStdString(why);
    item->setToolTip(tip);
    item->setStatusTip(tip);
}

}  // namespace velda::frontend::ui
