#pragma once
// FuzzyLogic: the fuzzy-logic controllers of the open works (process type 6500).
// A controller has no streams; its inputs, outputs, rules and settings are run
// data, stored per run in four tables of their own besides the reporting flag.

#include "units/control/fuzzy_logic.h"
#include "units/framework/declared_unit_module.h"

#include <string>

namespace velda::frontend {

struct FuzzyLayer {};

class FuzzyLogic final : public DeclaredUnitModule<FuzzyLogicRecord, FuzzyLayer> {
public:
    explicit FuzzyLogic(UnitServices services);
    ~FuzzyLogic() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    // A controller that cannot find what it measures or drives stops the run
    // before Go, after the PID's and the ladder's checks.
    MessageNumber ControllerChecks() override { return Check(); }

private:
    static Declaration Declare(FuzzyLogic& self);
    bool Defaults(FuzzyLogicRecord& unit) const;
    // The editor loaded with the unit, shown modally and stored back after OK.
    int Edit(FuzzyLogicRecord& unit);
    MessageNumber Check() const;
    double Locate(std::int16_t type, std::int16_t unitId, EnginePass& pass) const;
};

}  // namespace velda::frontend
