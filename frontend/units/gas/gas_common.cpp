#include "units/gas/gas_common.h"

#include "works/works_results_files.h"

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
    const auto worksCode = ThreeDigitCode(works);
    const auto runCode = RunCode(run);
    const auto unitCode = ThreeDigitCode(unit);
    if (!worksCode || !runCode || !unitCode)
        return {};
    return *worksCode + *runCode + *unitCode + "." + ResultFileCode(type);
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
