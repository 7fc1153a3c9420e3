#pragma once
// PID: the PID controllers of the open works (process type 1000). A controller
// has no links: it measures one value of a stream or unit and drives one
// variable of an influent stream or unit, both chosen in the connection form.
// The module is its record and declarations (pid_declarations.cpp); its own
// rules are the defaults, the display codes and the operation grid
// (pid_rules.cpp), the engine passes and results (pid_engine.cpp) and the
// access by number, by name and by command list (pid_access.cpp).

#include "units/control/command_list.h"
#include "units/control/controller_connection.h"
#include "units/framework/declared_unit_module.h"
#include "units/framework/operation_schedule.h"
#include "units/framework/state_slots.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr ProcessTypeCode PidType = 1000;

struct PidOperationRow : ScheduleRow {
    float Setpoint = 0;  // SI units of the measured value
};

// What a controller remembers between engine calls; the engine's controller
// routines own the meaning of the errors and times.
struct PidState {
    float IntegralError = 0;
    float Output = 0;
    float OldError = 0;
    float OldTime = -1;
    float OldError2 = 0;
    float OldTime2 = -1;
    float OldOutput = 0;
    float LastTime = 0;  // sampled models: the next sampling instant
};

// A controller has no stages; its one "layer" is the unit itself.
struct PidLayer {};

struct PIDRecord : UnitRecord<0> {
    static constexpr std::size_t MaxOperationRows = 11;

    std::int16_t InputType = 0, InputLocation = 0, InputStage = 0, InputDet = 0;
    std::int16_t OutputType = 0, OutputLocation = 0, OutputStage = 0, OutputDet = 0;
    std::int16_t Action = 1;  // 0 off, 1 P, 2 PI, 3 PID
    std::int16_t Sign = 0;    // 0: error = set point - measured; 1: its negative
    float Time = 0.25f;       // h, sampling interval of models 3 and 4
    float Gain = 1.3f;        // SI
    float GainFactor = 1;     // the gain is shown as Gain x GainFactor
    float IntegralTime = 0.25f;
    float DerivativeTime = 0.1f;
    float MaximumOutput = 1;
    float MinimumOutput = 0;
    float InstPosHyst = 0, InstNegHyst = 0, ContPosHyst = 0, ContNegHyst = 0, Top = 0, Zero = 0, Offset = 0;
    std::string Input = "default";   // display-units code of the input
    std::string Output = "default";  // and of the output
    OperationSchedule<PidOperationRow> operation;
    StateSlots<PidState> states{};
    std::int32_t FirstParameter = 0;  // first index in the parameter array, from registration

    ConnectionPoint InputPoint() const { return {InputType, InputLocation, InputStage, InputDet}; }
    ConnectionPoint OutputPoint() const { return {OutputType, OutputLocation, OutputStage, OutputDet}; }
    void SetInput(const ConnectionPoint& p);
    void SetOutput(const ConnectionPoint& p);
};

// The operation grid's rows as entered: hours and set point (empty cells hold nothing).
struct PidGridRow {
    std::optional<float> hours;
    std::optional<float> setpoint;
};
struct PidGridOutcome {
    std::vector<PidOperationRow> rows;
    bool invalidSequence = false;  // a row's time was not after the one before: dropped (32200)
};
PidGridOutcome AcceptPidGrid(const std::vector<PidGridRow>& grid);

// The gain after a command list ({add; 0.5; max; 3}): what it does to the gain,
// and the named values it passes on with "act" (process, parameter, value).
struct GainListOutcome {
    float gain = 0;
    std::vector<PassedValue> passed;
};
// Raises std::invalid_argument when "add" or "max" is followed by no number.
GainListOutcome RunGainList(const std::string& text, float gain);

class PID final : public DeclaredUnitModule<PIDRecord, PidLayer> {
public:
    explicit PID(UnitServices services);
    ~PID() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    // The display codes and gain factor from the connections (US units on), or
    // factor 1 and "default" codes (US units off).
    void AssignDisplayCodes(PIDRecord& unit) const;

    void ShowConnections(UnitId id) override;
    MessageNumber ReadOperationTables(WorksId works, RunId run) override;
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;

    ParameterValue GetParameter(UnitId id, std::int16_t stage, std::int16_t number) override;
    void SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value) override;
    void SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read) override;
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    void SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float value, std::string& text,
                       bool read) override;
    bool TakesNamedValue(std::string_view name) const override;
    // It gives "Output", "Old-error" and "Integral-error" and takes its set point, gain,
    // integral time, limits and forcing by name.
    std::vector<std::string> NamedValueNames(UnitId id, std::int16_t stage, bool input) override;
    // The gain takes a number or a command list ({...}); the others a number.
    std::optional<CoupledInput> CoupledInputOf(UnitId id, std::int16_t stage, std::string_view name) override;
    std::string NamedValueRefusal(UnitId id, std::int16_t stage, std::string_view name,
                                  const std::string* text) override;

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    static Declaration Declare(PID& self);
    static UnitTables<PIDRecord> Tables();

    bool Defaults(PIDRecord& unit) const;
    // The error the controller's last evaluation acted on, in SI; 0 before it has measured.
    float LastError(const PIDRecord& unit) const;
    MessageNumber Check() const;
    int EditOperationGrid(PIDRecord& unit);
    int EditInitialState(PIDRecord& unit);
    // The unit's sections of the process report for a section code.
    std::vector<ReportSection> Report(PIDRecord& unit, std::int16_t code);
    // The engine index of a connection at pass 2; raises PackingFailure.
    std::int32_t ResolveTarget(const PIDRecord& unit, const ConnectionPoint& point, EnginePass& pass) const;
    const FlowsheetProcess* FlowsheetProcessWithId(std::int16_t id) const;
    const FlowstreamLink* FlowsheetLinkWithId(std::int16_t id) const;
    bool Us() const { return UsUnits(); }
};

}  // namespace velda::frontend
