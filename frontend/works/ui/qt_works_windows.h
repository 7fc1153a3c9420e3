#pragma once
// The works layer's windows on the desktop: the pick list and the notes dialog.

#include "works/works_windows.h"

class QWidget;

namespace velda::frontend::ui {

class PrintJobs;

class QtWorksWindows : public WorksWindows {
public:
    explicit QtWorksWindows(QWidget* parent = nullptr) : parent_(parent) {}

    std::vector<int> PickFromList(const PickListRequest& request) override;
    std::optional<WorksNotes> EditNotes(const WorksNotes& stored, const std::string& language) override;

    // The program's printing, for the notes' Print; none: the dialog prints on its own.
    PrintJobs* printJobs = nullptr;

private:
    QWidget* parent_;
};

}  // namespace velda::frontend::ui
