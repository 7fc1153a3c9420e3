/*
 * Three Edit menu commands: two hand the run's Industry a callback that opens the shared grid
 * editor, and the third opens the inputs list. Both component commands go through Run, which notes
 * whether an edit was kept.
 */
#include "influent/ui/influent_editors.h"

#include "dialogs/grid_engine.h"
#include "works/industry.h"
#include "influent/ui/profile_windows.h"
#include "shell/shell_context.h"

namespace velda::frontend::ui {

template <class Edit>
void InfluentEditors::Run(Edit edit)
{
    if (shell_.grids == nullptr)
        return;
    // However often the edit opens the grid, one answer of 1 is enough: answers 1 and then 0 still
    // give a single changed_() call, made only after the edit has returned.
    bool kept = false;
    const Industry::ShowGrid show = [this, &kept](const std::string& title, const DialogItems& items,
                                                  std::vector<std::string>& entryTitles, DialogTable& data,
                                                  std::int16_t columnWidth, std::int16_t helpContext, bool changed,
                                                  bool readOnly, bool columns) {
        const std::int16_t answer = shell_.grids->ShowGridEditor(title, items, entryTitles, data, columnWidth,
                                                                 helpContext, changed, readOnly, columns);
        kept = kept || answer == 1;
        return answer;
    };
    edit(industry_(), show, finished_());
    if (kept && changed_)
        changed_();
}

void InfluentEditors::EditComponentNames()
{
    Run([](Industry& i, const Industry::ShowGrid& show, bool readOnly) { i.EditComponentNames(show, readOnly); });
}

void InfluentEditors::EditComponentProperties()
{
    Run([](Industry& i, const Industry::ShowGrid& show, bool readOnly) { i.EditComponentProperties(show, readOnly); });
}

void InfluentEditors::ShowInfluentList()
{
    if (!inputs)
        return;
    ShowInputsList(listParent, inputs(), listEdited);
}

}  // namespace velda::frontend::ui
