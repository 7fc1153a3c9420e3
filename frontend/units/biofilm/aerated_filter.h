#pragma once
// AeratedFilter: the biological aerated filters, upflow (process type 2800) and
// downflow (2900, its models stored plus 50), one module serving both palette
// entries. A filter is a column of stages counted from the bottom: stages
// below the media, packed stages holding a film, stages above the media; the
// tank's temperature leads its state. The module is its declarations and
// tables (aerated_filter.cpp) and its engine slices, results lines and
// editors (aerated_filter_engine.cpp).

#include "units/biofilm/biofilm_records.h"
#include "units/framework/declared_unit_module.h"

#include <string>
#include <vector>

namespace velda::frontend {

class AeratedFilter final : public DeclaredUnitModule<BiofilmRecord, BiofilmStageState> {
public:
    explicit AeratedFilter(UnitServices services);
    ~AeratedFilter() override;

    // The engine's model code of a stored model (51 to 61 downflow), 0 for one outside the list.
    static std::int32_t ModelCode(std::int16_t stored);
    // Whether stage k (from 1, counted from the bottom) holds packing and so a film.
    static bool Packed(const BiofilmRecord& unit, int stage);
    static std::vector<double> ParameterSlice(const BiofilmRecord& unit);
    static std::vector<float*> StateSlice(BiofilmRecord& unit, int slot);
    static std::vector<double> OperationSlice(const BiofilmRecord& unit, const EnginePass& pass);
    // The lines of one unit's results block from a slot (layer lines for the packed stages only).
    static std::string ResultsBlock(const BiofilmRecord& unit, int slot, double elapsedHours, bool usUnits);

    bool NewUnit(WorksId works, UnitId& id, std::string& name, UnitId source) override;
    // Variant 0 makes an upflow filter, 1 a downflow one.
    bool NewUnitOfVariant(WorksId works, UnitId& id, std::string& name, std::int16_t variant, UnitId source) override;
    // Upflow and downflow filters alike.
    bool AnswersTypeCode(ProcessTypeCode code) const override
    {
        return code == UpflowBafType || code == DownflowBafType;
    }

    // A linked filter's master is looked up under the type its unit stands as on
    // the flowsheet, so that a downflow filter shares calibration as an upflow one does.
    BiofilmRecord* FlowMaster(const BiofilmRecord& unit);
    BiofilmRecord& CalibratedUnit(BiofilmRecord& unit)
    {
        BiofilmRecord* master = FlowMaster(unit);
        return master != nullptr ? *master : unit;
    }
    template <class Copy>
    void PullFromMaster(BiofilmRecord& unit, Copy copy)
    {
        if (const BiofilmRecord* master = FlowMaster(unit))
            copy(*master, unit);
    }
    template <class Copy>
    void PushToMaster(const BiofilmRecord& unit, Copy copy)
    {
        if (BiofilmRecord* master = FlowMaster(unit))
            copy(unit, *master);
    }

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

private:
    static Declaration Declare(AeratedFilter& self);
    static UnitTables<BiofilmRecord> Tables(const AeratedFilter& self);
    int EditOperationGrid(BiofilmRecord& unit);
    int EditInitialGrids(BiofilmRecord& unit);

    bool makingUpflow_ = true;
};

}  // namespace velda::frontend
