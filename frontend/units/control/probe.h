#pragma once
// PROBE: the instrument sensors of the open works (process type 1900). A
// sensor has no links: it observes one value of a stream or unit, chosen in the
// connection form with the output side hidden, and turns it into a reading that
// lags (models 1 and 2), carries noise (3) or is sampled and arrives late (4).
// The module is its record and declarations (probe_declarations.cpp) and its
// engine passes, results file and named values (probe_run.cpp).

#include "units/control/controller_connection.h"
#include "units/framework/declared_unit_module.h"
#include "units/framework/operation_schedule.h"
#include "units/framework/state_slots.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr ProcessTypeCode ProbeType = 1900;

struct ProbeOperationRow : ScheduleRow {
    float Gain = 1, TimeConstant = 0.25f, DampingFactor = 0;
    float Delay = 0, Frequency = 0;
    float AbsMean = 0, AbsStdDev = 0, RelMean = 0, RelStdDev = 0;
};

struct ProbeState {
    float Output = 0;     // the reading the sensor delivers
    float IntOutput = 0;  // model 2: the lag's inner state; models 3 and 4: the true value
};

struct ProbeLayer {};

struct PROBERecord : UnitRecord<0> {
    static constexpr std::size_t MaxOperationRows = 11;

    std::int16_t InputType = 0, InputLocation = 0, InputStage = 0, InputDet = 0;
    std::string Units = "default";  // display-units code of the reading
    OperationSchedule<ProbeOperationRow> operation;
    StateSlots<ProbeState> states{};

    ConnectionPoint InputPoint() const { return {InputType, InputLocation, InputStage, InputDet}; }
    void SetInput(const ConnectionPoint& p);
};

// The operation grid as entered: hours and the model's value columns (empty cells hold nothing).
struct ProbeGridRow {
    std::optional<float> hours;
    std::vector<std::optional<float>> values;
};
struct ProbeGridOutcome {
    std::vector<ProbeOperationRow> rows;
    bool invalidSequence = false;  // a row's time was not after the one before: dropped (32200)
};
// The grid's value columns of a model, in grid order.
std::vector<float ProbeOperationRow::*> ProbeGridColumns(std::int16_t model);
// The rows kept from a grid; each kept row takes the values the same position held before
// (`previous`) for the columns the model does not show.
ProbeGridOutcome AcceptProbeGrid(std::int16_t model, const std::vector<ProbeGridRow>& grid,
                                 const std::vector<ProbeOperationRow>& previous);

class PROBE final : public DeclaredUnitModule<PROBERecord, ProbeLayer> {
public:
    explicit PROBE(UnitServices services);
    ~PROBE() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    void ShowConnections(UnitId id) override;
    MessageNumber ReadOperationTables(WorksId works, RunId run) override;
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    void SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float value, std::string& text,
                       bool read) override;
    // Any name: the value text ("CLEAN", "RESET") says what is done; any other text does nothing.
    bool TakesNamedValue(std::string_view) const override { return true; }
    std::optional<CoupledInput> CoupledInputOf(UnitId, std::int16_t, std::string_view) override
    {
        return CoupledInput{{}, false, 0, 0, "", {}};
    }

    // The engine's state count of a model: 1, 2, 1 and 0.
    static int StatesOf(std::int16_t model);

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    static Declaration Declare(PROBE& self);
    static UnitTables<PROBERecord> Tables();

    bool Defaults(PROBERecord& unit) const;
    int EditOperationGrid(PROBERecord& unit);
    int EditInitialState(PROBERecord& unit);
    std::vector<ReportSection> Report(PROBERecord& unit, std::int16_t code);
    std::int32_t ResolveTarget(const PROBERecord& unit, EnginePass& pass) const;
    const FlowsheetProcess* FlowsheetProcessWithId(std::int16_t id) const;
    const FlowstreamLink* FlowsheetLinkWithId(std::int16_t id) const;
    bool Us() const { return UsUnits(); }
};

}  // namespace velda::frontend
