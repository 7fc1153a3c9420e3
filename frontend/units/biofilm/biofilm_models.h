#pragma once
// What the five biofilm modules share about their models and stage layouts:
// the model lists in the order of the new-unit dialog, the works-wide flags a
// model sets, the BAF's downflow numbering, the stage and compartment counts
// and the checks of the dialogs and of the pre-run check.

#include "shell/message_catalogue.h"
#include "units/biofilm/biofilm_records.h"

#include <optional>
#include <span>
#include <string>

namespace velda::frontend {

struct BiofilmModelEntry {
    std::int16_t model;  // as an upflow BAF and the other modules store it
    const char* name;    // display name
    bool cod;            // on COD-based kinetics
    bool film;           // a layered film
    int bulkValues;      // bulk-liquid values per stage
    int layerValues;     // values per biofilm layer, 0 for none
};

// The models of a module in the order of its model list (position 1 first).
std::span<const BiofilmModelEntry> BiofilmModels(BiofilmKind kind);
// The entry of a stored model number (a downflow BAF's 51 to 61 included), null for an unknown one.
const BiofilmModelEntry* FindBiofilmModel(BiofilmKind kind, std::int16_t model);
// The display name of a model number, "" for one the module does not know.
std::string BiofilmModelName(BiofilmKind kind, std::int16_t model);
// The model at a position of the model list (from 1), 0 outside it.
std::int16_t BiofilmModelAt(BiofilmKind kind, int position);
// Whether the model names of the module's dialog compare without regard to case.
bool BiofilmNamesIgnoreCase(BiofilmKind kind);

// The works-wide flags a unit of the model sets when it is created, loaded or
// given another model; an empty value leaves that flag as it stands.
struct BiofilmModelFlags {
    std::optional<bool> cod;
    std::optional<bool> film;
};
BiofilmModelFlags FlagsOfModel(BiofilmKind kind, std::int16_t model);

// A downflow BAF stores its model plus 50; its flowsheet process carries the model without.
constexpr int DownflowOffset = 50;
std::int16_t BafStoredModel(std::int16_t model, bool upflow);
std::int16_t BafProcessModel(std::int16_t stored);

// The type code under which a unit stands on the flowsheet: the one its
// master is looked up under, so that a downflow BAF shares calibration too.
ProcessTypeCode BiofilmFlowsheetType(BiofilmKind kind, const BiofilmRecord& unit);
ProcessTypeCode BiofilmTypeCode(BiofilmKind kind);

// Stages in series: the BAF's three zones summed, the fluidised bed's one.
int BiofilmStageCount(BiofilmKind kind, const BiofilmRecord& unit);
// State positions in use: for the contactors one per stage and sector.
int BiofilmCompartments(BiofilmKind kind, const BiofilmRecord& unit);
// A contactor's compartment, numbered stage by stage, and back.
int ContactorCompartment(int stage, int sector, int sectors);
struct StageSector {
    int stage;
    int sector;
};
StageSector ContactorStageSector(int compartment, int sectors);

// The dialogs' checks: the too-many-stages message of the module (0 when the
// stages fit or the module has none), and 12230 for a film of fewer than 2 or
// more than 10 layers.
MessageNumber BiofilmStageCheck(BiofilmKind kind, const BiofilmRecord& unit);
MessageNumber BiofilmLayerCheck(int layers);

// The pre-run check of one unit: its data message, else its link message, else 0.
MessageNumber BiofilmUnitFault(BiofilmKind kind, const BiofilmRecord& unit);
MessageNumber TricklingFilterUnitFault(const TricklingFilterRecord& unit);

// The default run data of a unit of its current model (the run's ambient
// temperature for the bulk and, for the contactors, every stage).
void SetBiofilmDefaults(BiofilmKind kind, BiofilmRecord& unit, float ambientTemperature, int reportOption);

}  // namespace velda::frontend
