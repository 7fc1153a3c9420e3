#pragma once
// FluidBed: the fluidised beds (process type 3000), one stage of film on a
// carrier kept in suspension, with a bulk liquid that reacts too. The bed's
// temperature leads its state; the engine answers its head loss, expanded
// depth and voidage. The module is its declarations (fluid_bed.cpp) and its
// engine slices, results lines and start-state grid (fluid_bed_engine.cpp).

#include "units/biofilm/biofilm_records.h"
#include "units/framework/declared_unit_module.h"

#include <string>
#include <vector>

namespace velda::frontend {

class FluidisedBed final : public DeclaredUnitModule<BiofilmRecord, BiofilmStageState> {
public:
    explicit FluidisedBed(UnitServices services);
    ~FluidisedBed() override;

    // The engine's model code of a stored model, 0 for one outside the list.
    static std::int32_t ModelCode(std::int16_t model);
    static std::vector<double> ParameterSlice(const BiofilmRecord& unit);
    static std::vector<float*> StateSlice(BiofilmRecord& unit, int slot);
    static std::vector<double> OperationSlice(const BiofilmRecord& unit);
    // The lines of one unit's results block from a slot, pressure drop and depth in display units.
    static std::string ResultsBlock(const BiofilmRecord& unit, int slot, double elapsedHours, bool usUnits);

    bool NewUnit(WorksId works, UnitId& id, std::string& name, UnitId source) override;
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    // The unit's sections of the process report for a section code of the menu.
    std::vector<ReportSection> Report(BiofilmRecord& unit, std::int16_t code);

private:
    static Declaration Declare(FluidisedBed& self);
    static UnitTables<BiofilmRecord> Tables(const FluidisedBed& self);
    int EditInitialGrid(BiofilmRecord& unit);
};

}  // namespace velda::frontend
