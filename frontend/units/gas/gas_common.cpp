#include "units/gas/gas_common.h"

#include "works/unit_result_file.h"

namespace velda::frontend {

ScheduleGridOutcome AcceptScheduleGrid(const std::vector<ScheduleGridRow>& grid)
{
    ScheduleGridOutcome outcome;
    float lastTime = 0;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        if (r == 0) {
            // The initial row is at the start, whatever it was given.
            outcome.kept.push_back(0);
            continue;
        }
        const std::optional<float> hours = grid[r].empty() ? std::nullopt : grid[r][0];
        if (!hours || *hours <= 0)
            continue;
        if (*hours <= lastTime) {
            outcome.invalidSequence = true;
            continue;
        }
        lastTime = *hours;
        outcome.kept.push_back(r);
    }
    return outcome;
}

std::string GasResultFileName(ProcessTypeCode type, WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(type, works, run, unit);
}

namespace gas_detail {

void ShowBox(const UnitServices& services, const std::string& text)
{
    if (services.ui == nullptr)
        return;
    MessageBoxRequest box;
    box.text = text;
    services.ui->messageBox(box);
}

}  // namespace gas_detail

}  // namespace velda::frontend
