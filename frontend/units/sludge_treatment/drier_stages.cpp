// The operation grid shared by the dryers.

#include "units/sludge_treatment/drier_stages.h"

#include "shell/message_catalogue.h"

namespace velda::frontend {

DrierGridOutcome AcceptDrierGrid(const std::vector<DrierGridRow>& grid, std::size_t values)
{
    DrierGridOutcome outcome;
    float lastTime = 0;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        DrierGridRow cells = grid[r];
        // Fitting the row to Hours plus its values guarantees that cells[0] exists even for an
        // empty row; missing cells become empty ones and surplus cells are cut off.
        cells.resize(values + 1);
        if (r == 0) {
            cells[0] = 0.0f;
        } else {
            if (!cells[0] || *cells[0] <= 0)
                continue;
            // The last time moves on with kept rows alone, so later times 5, 3, 6 keep 5 and 6 and
            // flag the 3.
            if (*cells[0] <= lastTime) {
                outcome.invalidSequence = true;
                continue;
            }
            lastTime = *cells[0];
        }
        std::vector<float> row;
        for (const std::optional<float>& cell : cells)
            row.push_back(cell.value_or(0.0f));
        outcome.rows.push_back(std::move(row));
    }
    return outcome;
}

std::string DrierStagesProblem(const DialogValues& values)
{
    // The stage count is the second dialog value; with fewer than two values there is nothing to
    // judge and no problem is told.
    if (values.size() < 2 || (values[1].number() >= 1 && values[1].number() <= DrierMaxStages))
        return {};
    const MessageEntry* entry = MessageCatalogue::Standard().Find(DrierStagesOutOfRange);
    return entry != nullptr ? entry->text : std::string("A sludge dryer has 1 to 20 stages.");
}

}  // namespace velda::frontend
