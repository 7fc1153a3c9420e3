#pragma once
// The unit rows of a wizard works: the definition and run-1 rows of each unit of the
// chosen scheme, from the values entered and fixed settings, written straight into the
// unit tables (the modules read them back when the works opens).

#include "flowsheet/wizard/wizard_inputs.h"

#include <SQLiteCpp/Database.h>

#include <cstdint>

namespace velda::frontend {

// What a writer needs beyond the inputs: the works, and whether US units are in
// force (a settleability index is then an SVI).
struct WizardUnitContext {
    SQLite::Database& db;
    std::int32_t worksId;
    const WizardInputs& inputs;
    bool usUnits;
    // The works-wide flag "COD-based models in use", as the last writer leaves it.
    bool codModelsInUse = false;
};

void WritePrimaryTank(WizardUnitContext& c, int inlet, int outlet, int sludge);
void WriteAerationTank(WizardUnitContext& c, int inlet, int recycle, int outlet, int wastage);
void WriteFinalSettlingTank(WizardUnitContext& c, int inlet, int outlet, int recycle, int waste);
void WriteHumusTank(WizardUnitContext& c, int inlet, int outlet, int sludge);
void WriteFilter(WizardUnitContext& c, int inlet, int outlet);
void WriteContactor(WizardUnitContext& c, int inlet, int outlet);
void WriteBatchReactor(WizardUnitContext& c, int inlet, int outlet, int waste, int bypass);

// The settling parameters of a settleability index: with US units an SVI, otherwise an
// SSVI at 3.5 g/l.
struct WizardSettling {
    double velocity, hindered, discrete;
};
WizardSettling WizardSettlingParameters(double index, bool usUnits);

}  // namespace velda::frontend
