#pragma once
// The lifecycle rules the biofilm modules share: the names and messages of
// each module, the trickling filter's run-data defaults, the copying of the
// calibration blocks between a linked unit and its master, the works-wide
// flags a model sets and the pre-run check over a module's units.

#include "shell/message_catalogue.h"
#include "units/biofilm/biofilm_records.h"

#include <span>
#include <string>

namespace velda::frontend {

struct ProgramState;

// What differs between the modules in making units.
struct BiofilmNaming {
    const char* newName;   // followed by the ID
    const char* copyName;  // followed by the ID
    const char* newTitle;
    MessageNumber createFailure;
    MessageNumber tooManyStages;  // 0 for a module without a stage check
    std::int16_t connectionsHelp;
};
const BiofilmNaming& NamingOf(BiofilmKind kind);

// The proposals of a new unit (before its dialog, or when it is made without one).
void ProposeBiofilmUnit(BiofilmKind kind, BiofilmRecord& unit);
void ProposeTricklingFilter(TricklingFilterRecord& unit);

// The run-data defaults of a trickling filter of its current model.
void SetTricklingFilterDefaults(TricklingFilterRecord& unit, int reportOption);

// The calibration blocks a linked unit takes from its master (the default flags stay).
void CopyCalibration(const BiofilmRecord& from, BiofilmRecord& to);
void CopyCalibration(const TricklingFilterRecord& from, TricklingFilterRecord& to);

// A unit made, loaded or given another model sets the works-wide flags its model names.
void ApplyModelFlags(BiofilmKind kind, std::int16_t model, ProgramState& state);

// The pre-run check over a module's units: the message of the last faulty live unit, or 0.
MessageNumber CheckBiofilmUnits(BiofilmKind kind, std::span<const BiofilmRecord> units);
MessageNumber CheckTricklingFilters(std::span<const TricklingFilterRecord> units);
// The unit and size of the last live unit whose finding is number, "" when it names no size.
std::string BiofilmFindingPlace(BiofilmKind kind, std::span<const BiofilmRecord> units, MessageNumber number);

}  // namespace velda::frontend
