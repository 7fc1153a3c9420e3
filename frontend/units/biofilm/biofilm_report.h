#pragma once
// The part of the process report of the film units that share one record (the
// aerated filters, fluidised beds and contactors): their dimensions, their
// operation schedule, their sewage and process data, and the calibration values
// that differ from the model's defaults. Staged data, tank contents and their
// progress print nothing, as for the trickling filters.

#include "units/biofilm/biofilm_records.h"
#include "units/framework/unit_services.h"

#include <vector>

namespace velda::frontend {

struct FilmReportParts {
    ReportSection dimensions;    // the values of the name-and-dimensions dialog
    DialogItems operationItems;  // hours, then a prompt per value; empty: the unit keeps no schedule
    std::vector<float BiofilmOperationRow::*> operationValues;
    DialogItems sewageItems;   // the sewage-calibration set of the unit's model; empty for an unknown model
    DialogItems processItems;  // the process-calibration set
};

// The sections of one unit for a section code of the "Process reports" menu;
// defaults is the unit given its model's defaults.
std::vector<ReportSection> FilmUnitReport(const BiofilmRecord& unit, const BiofilmRecord& defaults, std::int16_t code,
                                          const FilmReportParts& parts);

}  // namespace velda::frontend
