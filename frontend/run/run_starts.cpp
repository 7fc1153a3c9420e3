#include "run/run_starts.h"

#include <cmath>

namespace velda::frontend {

double WarmStartShiftHours(const CurrentRun& source)
{
    const double minutes = std::nearbyint((source.EndTime - source.StartTime) * 24.0 * 60.0);
    return minutes / 60.0;
}

RunSpan WarmStartSpan(const CurrentRun& source)
{
    const double length = WarmStartShiftHours(source) / 24.0;
    return {source.EndTime, source.EndTime + length};
}

RunSpan WarmStartDialogSpan(const CurrentRun& source) { return {source.EndTime, source.EndTime + 2.0}; }

CurrentRun WarmStartRun(const CurrentRun& source, RunId id, const std::string& name)
{
    CurrentRun run = source;
    run.ID = id;
    run.Name = name;
    const RunSpan span = WarmStartSpan(source);
    run.StartTime = span.start;
    run.EndTime = span.end;
    run.Finished = FlagFalse;
    run.ResetCounters();
    run.RecomputeTimesteps();
    return run;
}

int DeleteRunResultsFiles(const std::filesystem::path& folder, WorksId works, RunId run,
                          const std::vector<WorksUnit>& units, const std::vector<LinkId>& links)
{
    return DeleteResultsFiles(folder, WorksResultsFileNames(works, {run}, units, links));
}

}  // namespace velda::frontend
