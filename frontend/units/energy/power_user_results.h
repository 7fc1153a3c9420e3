#pragma once
// The results files of the units that draw aeration power on a stage (blowers and
// surface aerators): a file per unit of model 1, named as every unit's results file,
// and per results step a line of the hours, the step's average power and the unit's
// results.

#include "shell/velda_error.h"
#include "units/framework/results_lines.h"
#include "units/framework/state_slots.h"
#include "units/framework/unit_services.h"
#include "works/works_results_files.h"
#include "works/unit_result_file.h"

#include <cstddef>
#include <ostream>
#include <string>

namespace velda::frontend::energy {

inline std::string PowerUserResultFileName(std::int16_t type, WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(type, works, run, unit);
}

// show: the module's own message box; answers 0 or the failure's number.
template <class Units, class Show>
MessageNumber WritePowerUserLines(Units& units, const UnitServices& services, int slot, const Show& show)
{
    const std::size_t at = slot == StartSlot ? 0 : 1;
    for (auto& u : units) {
        if (u.IsDeleted() || u.Model != 1 || u.ResultsFileNumber <= 0)
            continue;
        std::ostream* out = services.resultsFile(u.ResultsFileNumber);
        if (out == nullptr) {
            show(error_numbers::BadFileNameOrNumber);
            return error_numbers::BadFileNameOrNumber;
        }
        ResultsLine line;
        line.Double(services.elapsedHours()).Single(u.AvPower[at]);
        for (float value : u.Results)
            line.Single(value);
        *out << line.Text();
        out->flush();
        if (!*out)
            return error_numbers::DiskFull;  // the run names the file and why
    }
    return 0;
}

}  // namespace velda::frontend::energy
