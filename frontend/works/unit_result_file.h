#pragma once
// A unit's results file by its kind: works code, run code, unit code, "." and the
// kind's extension; empty when a code is too large for its field.

#include "works/works_results_files.h"

#include <cstdint>
#include <string>

namespace velda::frontend {

inline std::string UnitResultFileName(std::int16_t typeCode, std::int16_t worksId, std::int16_t runId,
                                      std::int16_t unitId)
{
    const auto worksCode = ThreeDigitCode(worksId);
    const auto runCode = RunCode(runId);
    const auto unitCode = ThreeDigitCode(unitId);
    if (!worksCode || !runCode || !unitCode)
        return {};
    return *worksCode + *runCode + *unitCode + "." + ResultFileCode(typeCode);
}

}  // namespace velda::frontend
