#pragma once
// LADDER: the ladder-logic controllers of the open works (process type 1050).
// A controller reads up to five inputs (a stream determinand, a unit output,
// the elapsed time or the time within a repeating period) and gives one output
// the value of the first of its eleven rungs whose used inputs all lie above
// the rung's "Greater" and not above its "Lesser" threshold; the engine's rule
// unit does the choosing (1051 at the output interval, 1052 at every output pass).

#include "units/framework/declared_unit_module.h"
#include "units/framework/operation_schedule.h"
#include "works/flowsheet_lists.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr ProcessTypeCode LadderType = 1050;
inline constexpr int LadderInputs = 5;
inline constexpr std::size_t LadderRungs = 11;
inline constexpr int LadderOperationValues = 145;  // 20 inputs, 4 output, 11 rungs of 11

// A rung: TimeIndex is its position from 0; the hours are not used.
struct LadderRung : ScheduleRow {
    std::array<float, LadderInputs> Greater{};
    std::array<float, LadderInputs> Lesser{};
    float Output = 0;
};

struct LADDERRecord : UnitRecord<0> {
    std::array<std::int16_t, LadderInputs> InType{}, InUnit{}, InStage{}, InDet{};
    std::array<std::string, LadderInputs> Input{"default", "default", "default", "default", "default"};
    std::int16_t OutputType = 0, OutputLoc = 0, OutputStage = 0, OutputDet = 0;
    float OutputInterval = 0.25f;  // h
    std::string Output = "default";
    OperationSchedule<LadderRung> rungs;  // the rungs in use, first to last
    float OutputValue = 0;                // at the last reporting time
    double NextSampleTime = 0;            // h
};

struct LadderLayer {};

// The rung grid as entered: 11 cells a row (Greater and Lesser of inputs 1 to 5, then the output).
using LadderGridRow = std::array<std::optional<float>, 11>;
// The rows that become rungs: those whose key cell (the first cell of the first
// input in use, else the output's) holds a value; their empty cells become 0.
std::vector<LadderRung> AcceptLadderGrid(const std::vector<LadderGridRow>& grid,
                                         const std::array<std::int16_t, LadderInputs>& inTypes);

class LADDER final : public DeclaredUnitModule<LADDERRecord, LadderLayer> {
public:
    explicit LADDER(UnitServices services);
    ~LADDER() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    // The display codes of the inputs and the output from the connections.
    void AssignDisplayCodes(LADDERRecord& unit) const;

    MessageNumber ReadOperationTables(WorksId works, RunId run) override;
    // The ladder form on the unit's five inputs and output; the display codes are
    // assigned from the connections afterwards, also after Cancel.
    void ShowConnections(UnitId id) override;
    // The rungs are no schedule: a later start keeps them as they are.
    MessageNumber ShiftOperationData(float) override { return 0; }
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    // The stage names the rung (1 to 11): its output is read or set.
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    void SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float value, std::string& text,
                       bool read) override;
    bool TakesNamedValue(std::string_view) const override { return true; }
    // Under any name, its rungs are named as the stage, 1 to 11.
    std::optional<NamedValueStages> NamedValueStagesOf(UnitId, std::string_view, bool) override
    {
        return NamedValueStages{1, static_cast<int>(LadderRungs), "rung", "rungs"};
    }

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    static Declaration Declare(LADDER& self);
    static UnitTables<LADDERRecord> Tables();
    bool Defaults(LADDERRecord& unit) const;
    MessageNumber Check() const;
    int EditRungGrid(LADDERRecord& unit);
    std::int32_t ResolveTarget(const LADDERRecord& unit, std::int16_t type, std::int16_t location,
                               EnginePass& pass) const;
    const FlowsheetProcess* ProcessWithId(std::int16_t id) const;
    const FlowstreamLink* LinkWithId(std::int16_t id) const;
};

}  // namespace velda::frontend
