#pragma once
// The windows of the families' own forms: every family with a window part
// (units/<family>/ui/family_windows.cpp, defining family_<folder>::AttachWindows)
// attaches its windows to the slots, over the parent given: the forms' windows
// by the form's type, and, where the run's services are given, the run's own
// window slots that family answers (the controllers' connection form, the
// biofilm start states). The program's desktop calls it once at start-up, so
// that it names no family's windows; see built_windows.cpp.in.

#include <functional>

class QWidget;

namespace velda::frontend {

class FormWindows;
struct RunServices;

struct FamilyWindowSlots {
    FormWindows& forms;
    QWidget* parent = nullptr;
    // The run's own window slots; null when only the forms' windows are attached.
    RunServices* run = nullptr;
    // Opens a help topic from a window's Help button (may be empty).
    std::function<void(int topic)> help;
};

void AttachFamilyWindows(const FamilyWindowSlots& slots);
// The forms' windows alone, over the parent.
void AttachFamilyWindows(FormWindows& windows, QWidget* parent);

}  // namespace velda::frontend
