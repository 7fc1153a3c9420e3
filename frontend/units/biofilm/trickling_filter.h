#pragma once
// TricklingFilter: the trickling filters (process type 300), a train of stages
// through packed media. Model 1 is the simple filter with nine named states per
// stage and no film; the film models (own kinetics 2 and 4, ASM1 3 and 5, ASM2
// 20) keep per stage the film layers, the film thickness and the bulk liquid.
// The module is its declarations (trickling_filter.cpp), its state and
// calibration tables (trickling_filter_tables.cpp) and its engine slices,
// results lines and start-state grids (trickling_filter_engine.cpp).

#include "units/biofilm/biofilm_records.h"
#include "units/framework/declared_unit_module.h"
#include "units/framework/unit_tables.h"

#include <string>
#include <vector>

namespace velda::frontend {

// Values per stage of a model: bulk liquid and per film layer (0 for the simple filter).
int FilterBulkValues(std::int16_t model);
int FilterLayerValues(std::int16_t model);
bool FilterOnFilm(std::int16_t model);

// The stage rows (BiofilterInitial) or layer rows (BiofilterLayerInitial) of
// the filters: the columns each model holds, both slots.
class FilterStateTable final : public RunTable<TricklingFilterRecord> {
public:
    FilterStateTable(std::string name, bool layers);
    bool HasSlots() const noexcept override { return true; }
    void CopyValues(TricklingFilterRecord& from, TricklingFilterRecord& to) const override;
    int Read(SQLite::Database& db, WorksId works, RunId run, TricklingFilterRecord& unit,
             bool endStateOnly) const override;
    void Write(SQLite::Database& db, WorksId works, RunId run,
               const UnitArray<TricklingFilterRecord>& units) const override;

private:
    bool layers_;
};

class TricklingFilter final : public DeclaredUnitModule<TricklingFilterRecord, BiofilterStageState> {
public:
    explicit TricklingFilter(UnitServices services);
    ~TricklingFilter() override;

    // The engine's model code of a stored model, 0 for one outside the list.
    static std::int32_t ModelCode(std::int16_t model);
    static std::vector<double> ParameterSlice(const TricklingFilterRecord& unit);
    static std::vector<float*> StateSlice(TricklingFilterRecord& unit, int slot);
    static std::vector<double> OperationSlice(const TricklingFilterRecord& unit);
    // The lines of one unit's results block from a slot: per stage its bulk line, then its layers.
    static std::string ResultsBlock(const TricklingFilterRecord& unit, int slot, double elapsedHours);

    bool NewUnit(WorksId works, UnitId& id, std::string& name, UnitId source) override;
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    // Where a depth or area that is not above zero lies: the unit, its field and value.
    std::string CheckFindingPlace(MessageNumber number) const override;

    // The sewage-calibration dialog of a unit (a linked unit's master's values):
    // only values confirmed with a change are stored and copied to the unit.
    int EditSewage(TricklingFilterRecord& unit);

    // SetParameterText by number: the medium and film constants, the area, and
    // by model the start populations (a stage's or every stage's) or the kinetics.
    void SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read) override;

    // The process report's sections of a unit for a section code, and the value
    // lists they print (the sewage calibration and the medium, in display units).
    std::vector<ReportSection> Report(TricklingFilterRecord& unit, std::int16_t code);
    DialogValues SewageValues(const TricklingFilterRecord& unit);
    DialogValues ProcessValues(const TricklingFilterRecord& unit);

private:
    static Declaration Declare(TricklingFilter& self);
    static UnitTables<TricklingFilterRecord> Tables(const TricklingFilter& self);
    // The start states: model 1 one grid of stages, the film models a bulk grid then a grid per stage.
    int EditInitialGrids(TricklingFilterRecord& unit);

    std::vector<DialogDeclaration<TricklingFilterRecord>> sewage_;
};

}  // namespace velda::frontend
