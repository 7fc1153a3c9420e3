/*
 * Runs one grid editor from titles to result: it translates the titles, shows the grid, lets the
 * user interface work it, and writes the table back only when it was changed.
 */
#include "dialogs/grid_engine.h"

#include "dialogs/dialog_engine.h"
#include "shell/shell_context.h"

namespace velda::frontend {

std::int16_t BGRID::ShowGridEditor(const std::string& title, const DialogItems& items,
                                   std::vector<std::string>& entryTitles, DialogTable& data, std::int16_t columnWidth,
                                   std::int16_t helpContext, bool changed, bool readOnly, bool columns)
{
    const std::string& language = shell_.settings().language;
    const std::string shownTitle = TranslatedGridTitle(title, language);
    // Must come before the grid is built, because the grid is given these titles.
    TranslateEntryTitles(entryTitles, language);

    DialogEnvironment environment;
    environment.errors = &shell_.errors;
    environment.language = language;
    environment.dateFormat = shell_.state.dateFormat;
    environment.buttons = buttonCaptions;
    ShellContext& shell = shell_;
    environment.showHelp = [&shell](std::int32_t topic) { shell.utils.ShowHelp(topic); };

    // The factor is taken and reset before the grid runs, so it serves this call alone, even when
    // the call is cancelled.
    const int factor = headerHeightFactor_;
    headerHeightFactor_ = 1;
    GridEditor grid(shownTitle, items, entryTitles, data, columnWidth, helpContext, changed, readOnly, columns, factor,
                    std::move(environment), metrics);
    grid.show();
    shell_.ui.runGridEditor(grid);
    // A grid still showing when the run ends counts as cancelled.
    if (!grid.hidden() || grid.cancelled())
        return dialog_result::Cancelled;
    if (!grid.changed())
        return dialog_result::Unchanged;
    grid.collect(data);
    return dialog_result::Changed;
}

}  // namespace velda::frontend
