#pragma once
// The windows of the families' own forms: every family with a window part
// (units/<family>/ui/family_windows.cpp, defining family_<folder>::AttachWindows)
// attaches its forms' windows to the slot, over the parent given. The program's
// desktop calls it once at start-up; see built_windows.cpp.in.

class QWidget;

namespace velda::frontend {

class FormWindows;

void AttachFamilyWindows(FormWindows& windows, QWidget* parent);

}  // namespace velda::frontend
