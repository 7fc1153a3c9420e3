#pragma once
// The works-database tables of each biofilm module, as data: the definitions
// table, the unit column of the run tables, the run tables in the order a
// run's data are deleted, and how many Param columns a calibration row holds.

#include "shell/message_catalogue.h"
#include "units/biofilm/biofilm_records.h"

#include <string>
#include <vector>

namespace velda::frontend {

struct BiofilmTableFamily {
    std::string definitions;  // Biofilter, BAFTank, FluidBed, RBC, SBC
    std::string prefix;       // of the run tables
    std::string unitColumn;   // BiofilterID, BAFID, ...
    // The run tables in deletion order; deleting a works also deletes the definitions, last.
    std::vector<std::string> runTables;
    MessageNumber readUnits, writeUnits, deleteWorks, deleteRun, readRun;
};
const BiofilmTableFamily& TablesOf(BiofilmKind kind);

// The Param columns of a sewage-calibration row that are the model's data
// (read and written); columns past them hold no data, whatever a database
// default put there. The aerated filter writes and reads all 78 whatever its
// model; an unknown model has none.
int CalibSwgParamsOfModel(BiofilmKind kind, std::int16_t model);
// The trickling filter writes all 85 whatever its model and reads those of its model.
int TricklingFilterCalibSwgWritten();
// The process-calibration Param columns of a module.
int CalibUnitParamsOf(BiofilmKind kind);

// The scheduled modules' message that a warm start found a unit without a
// schedule row in force at the new start, so no schedule was shifted.
namespace ScheduleNotShifted {
inline constexpr MessageNumber Baf = 12225;
inline constexpr MessageNumber Rbc = 12255;
inline constexpr MessageNumber Sbc = 12285;
}  // namespace ScheduleNotShifted

// Runs a module's shift of its units' schedules; when it fails, every unit gets
// back the schedule it had, so that the shift is made for all units or none.
template <class Units, class Shift>
MessageNumber ShiftEveryScheduleOrNone(Units& units, Shift shift)
{
    std::vector<OperationSchedule<BiofilmOperationRow>> kept;
    for (std::int32_t i = 1; i <= units.Count(); ++i)
        kept.push_back(units.At(i).operation);
    const MessageNumber status = shift();
    if (status != 0)
        for (std::int32_t i = 1; i <= units.Count(); ++i)
            units.At(i).operation = kept[static_cast<std::size_t>(i - 1)];
    return status;
}

}  // namespace velda::frontend
