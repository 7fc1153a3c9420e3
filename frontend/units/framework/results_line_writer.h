#pragma once
// One results line per live unit with an open results file: the elapsed hours,
// then what the module adds. A file that cannot be had is told of and stops the
// writing with its number; so does a line that cannot be written, which the run
// then names with its file and why (a full disk, a file-size limit), so no box of
// the module's guesses at the cause.

#include "shell/velda_error.h"
#include "units/framework/results_lines.h"
#include "units/framework/unit_services.h"

#include <ostream>
#include <type_traits>

namespace velda::frontend {

// A results file per live unit: skip(unit) passes a unit over, as does one without
// a file; write(unit, file) writes what the unit has this time.
template <class Units, class Show, class Skip, class Write>
MessageNumber WriteUnitFiles(const UnitServices& services, Units& units, const Show& showMessage, Skip skip,
                             Write write)
{
    for (auto& u : units) {
        if (skip(u) || u.ResultsFileNumber <= 0)
            continue;
        std::ostream* out = services.resultsFile(u.ResultsFileNumber);
        if (out == nullptr) {
            showMessage(error_numbers::BadFileNameOrNumber);
            return error_numbers::BadFileNameOrNumber;
        }
        write(u, *out);
        out->flush();
        if (!*out)
            return error_numbers::DiskFull;
    }
    return 0;
}

// lineOf(unit, line) adds the unit's values; where it answers false the unit has
// no line this time.
template <class Units, class Show, class LineOf>
MessageNumber WriteUnitLines(const UnitServices& services, Units& units, const Show& showMessage, LineOf lineOf)
{
    for (auto& u : units) {
        if (u.IsDeleted() || u.ResultsFileNumber <= 0)
            continue;
        std::ostream* out = services.resultsFile(u.ResultsFileNumber);
        if (out == nullptr) {
            showMessage(error_numbers::BadFileNameOrNumber);
            return error_numbers::BadFileNameOrNumber;
        }
        ResultsLine line;
        line.Double(services.elapsedHours());
        if constexpr (std::is_same_v<decltype(lineOf(u, line)), bool>) {
            if (!lineOf(u, line))
                continue;
        } else {
            lineOf(u, line);
        }
        *out << line.Text();
        out->flush();
        if (!*out)
            return error_numbers::DiskFull;
    }
    return 0;
}

}  // namespace velda::frontend
