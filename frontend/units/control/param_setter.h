#pragma once
// ParamSetter: the parameter setters of the open works (process type 5400). A
// setter changes up to ten parameters of other units at scheduled times of a
// run: each target names a unit, a stage and a parameter number, and each row
// of its schedule one value per target from an elapsed time on. When a new row
// comes into force the values go to the targets' set-by-text role and run
// control rebuilds the engine arrays, so that they take effect at once. The
// engine computes nothing for a setter: its code 5401 only places it among the
// signal units.

#include "units/framework/declared_unit_module.h"
#include "units/framework/operation_schedule.h"

#include <array>
#include <cstdint>
#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode ParamSetterType = 5400;
inline constexpr int SetterTargetCount = 10;
inline constexpr std::size_t SetterRows = 4321;   // "Initial" and 4320 changes
inline constexpr int SetterOperationSlots = 150;  // slot 1 the row applied last, 2 to 11 its values
inline constexpr int SetterReservedOutputs = 3;   // kept for the engine, never written

struct SetterTarget {
    std::int16_t InType = 0;   // the target's process type code
    std::int16_t InUnit = 0;   // its unit ID within its module
    std::int16_t InStage = 0;  // from 1
    std::int16_t InDet = 0;    // parameter number, from 1
    std::string Input = " ";   // the target process's name; " " for an empty slot
};

struct SetterTargets {
    std::array<SetterTarget, SetterTargetCount> slot{};
};

struct SetterRow : ScheduleRow {
    std::array<float, SetterTargetCount> Value{};  // Value(k) is Value[k - 1]
};

struct ParamSetterRecord : UnitRecord<0> {
    SetterTargets targets;
    OperationSchedule<SetterRow> operation;
};

struct SetterLayer {};

class ParamSetter final : public DeclaredUnitModule<ParamSetterRecord, SetterLayer> {
public:
    explicit ParamSetter(UnitServices services);
    ~ParamSetter() override;

    MessageNumber ReadOperationTables(WorksId works, RunId run) override;
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    // Each setter's three reserved outputs hold nothing it keeps: they are passed over.
    MessageNumber UnpackResults(EnginePass& pass) override;
    // Its findings are warnings: each goes to the diagnostics log, naming the
    // setter, and the run starts; the answer is 0.
    MessageNumber CheckConnections() override;
    // Any name read gives "waiting"; "reset", "reset-2" and "clean-weeds" act on
    // the schedule, and a command list changes the value, in the row in force,
    // of the target numbered by the stage.
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    void SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float value, std::string& text,
                       bool read) override;
    bool TakesNamedValue(std::string_view) const override { return true; }
    // Its commands are texts, a command list among them, and its targets are named as the stage.
    std::optional<CoupledInput> CoupledInputOf(UnitId, std::int16_t, std::string_view) override
    {
        return CoupledInput{{}, false, 0, 0, "", {}};
    }
    std::optional<NamedValueStages> NamedValueStagesOf(UnitId, std::string_view, bool input) override
    {
        if (!input)
            return std::nullopt;
        return NamedValueStages{1, static_cast<int>(SetterTargetCount), "target", "targets"};
    }
    // The target form: a box for each target whose process is gone, then the
    // form; OK stores its rows, Cancel keeps the targets.
    void ShowConnections(UnitId id) override;

    // The findings of the check, as written to the log.
    std::vector<std::string> CheckFindings() const;

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    static Declaration Declare(ParamSetter& self);
    void RunCommandList(ParamSetterRecord& unit, std::int16_t target, const std::string& text);
    void CleanWeeds(ParamSetterRecord& unit, std::int16_t target);
    void MarkForReapply(UnitId id);
    static UnitTables<ParamSetterRecord> Tables();
    bool Defaults(ParamSetterRecord& unit) const;
    int EditScheduleGrid(ParamSetterRecord& unit);

    // Setters whose row in force was changed by a command list: their next
    // packing hands the row on again, whether or not another row came in force.
    std::vector<UnitId> reapply_;
};

}  // namespace velda::frontend
