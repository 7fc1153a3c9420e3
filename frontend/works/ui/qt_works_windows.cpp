#include "works/ui/qt_works_windows.h"

#include "works/ui/edit_works_dialog.h"
#include "works/ui/select_works_dialog.h"

namespace velda::frontend::ui {

std::vector<int> QtWorksWindows::PickFromList(const PickListRequest& request)
{
    SelectWorksDialog dialog(request, parent_);
    return dialog.pick();
}

std::optional<WorksNotes> QtWorksWindows::EditNotes(const WorksNotes& stored, const std::string& language)
{
    EditWorksDialog dialog(stored, language, parent_, printJobs);
    return dialog.edit();
}

}  // namespace velda::frontend::ui
