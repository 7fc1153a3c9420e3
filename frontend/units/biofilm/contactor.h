#pragma once
// RBC and SBC: the rotating (process type 3100) and submerged (3200) biological
// contactors, one module class serving both kinds. A contactor is a train of
// stages, each a trough of discs whose film is split into sectors; its state
// is kept per stage-and-sector compartment. The module is its declarations
// (contactor_declarations.cpp), its tables (contactor_tables.cpp) and its
// engine slices and results lines (contactor_engine.cpp).

#include "units/biofilm/biofilm_records.h"
#include "units/framework/declared_unit_module.h"

#include <span>
#include <string>
#include <vector>

namespace velda::frontend {

// Whether a film layer's solid volume fractions pass the model's check: on
// ASM1 components 8 and 10 to 13 add up to 1 within 0.001, on the own
// kinetics components 6 to 9 add up to at most 1.
bool FilmFractionsPass(std::int16_t model, std::span<const float> layer);

class Contactor final : public DeclaredUnitModule<BiofilmRecord, BiofilmStageState> {
public:
    // kind is BiofilmKind::Rbc or BiofilmKind::Sbc.
    Contactor(UnitServices services, BiofilmKind kind);
    ~Contactor() override;

    BiofilmKind Kind() const noexcept { return kind_; }

    // The engine's model code of a stored model, 0 for one outside the list.
    static std::int32_t ModelCode(BiofilmKind kind, std::int16_t model);
    // The engine slices of a unit: design values and sewage calibration; the
    // stage temperatures, then per compartment its layers, film and bulk liquid;
    // the operation values in force.
    static std::vector<double> ParameterSlice(const BiofilmRecord& unit);
    static std::vector<float*> StateSlice(BiofilmRecord& unit, int slot);
    static std::vector<double> OperationSlice(BiofilmKind kind, const BiofilmRecord& unit, const EnginePass& pass);
    // The lines of one unit's results block from a slot.
    static std::string ResultsBlock(const BiofilmRecord& unit, int slot, double elapsedHours);

    // A copy starts unconnected: its links are drawn anew on the flowsheet.
    bool NewUnit(WorksId works, UnitId& id, std::string& name, UnitId source) override;

    // A warm start shifts every unit's schedule or, when one unit has no row in
    // force at the new start, none: every schedule stays as it was.
    MessageNumber ShiftOperationData(float offset) override;
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    // The unit's sections of the process report for a section code of the menu.
    std::vector<ReportSection> Report(BiofilmRecord& unit, std::int16_t code);
    std::string CheckFindingPlace(MessageNumber number) const override;

private:
    static Declaration Declare(Contactor& self, BiofilmKind kind);
    static UnitTables<BiofilmRecord> Tables(const Contactor& self, BiofilmKind kind);
    // The operation grid: Hours, RPM, then the SBC's KLa, the metal dose and flow.
    int EditOperationGrid(BiofilmRecord& unit, BiofilmKind kind);
    // The start states: the bulk grid, then the film grid (contactor_initial.cpp).
    int EditInitialGrids(BiofilmRecord& unit);

    BiofilmKind kind_;
};

}  // namespace velda::frontend
