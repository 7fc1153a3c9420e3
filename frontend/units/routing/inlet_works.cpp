// What the grit trap and the screen share outside their declarations.

#include "units/routing/inlet_works.h"

#include "works/works_results_files.h"

namespace velda::frontend {

std::string InletWorksResultsLine(double hours, float value)
{
    return DoubleText(hours) + "," + SingleText(value) + "\r\n";
}

std::string InletWorksFileName(WorksId works, RunId run, UnitId unit, ProcessTypeCode type)
{
    const auto worksCode = ThreeDigitCode(works);
    const auto runCode = RunCode(run);
    const auto unitCode = ThreeDigitCode(unit);
    if (!worksCode || !runCode || !unitCode)
        return {};
    return *worksCode + *runCode + *unitCode + "." + ResultFileCode(type);
}

}  // namespace velda::frontend
