#pragma once
// DISINFEC: the disinfection tanks of the open works (process type 1500), contact
// tanks of 1 to 20 completely mixed stages in series in which a dosed disinfectant
// kills the coliforms of the feed while the organic matter consumes it; models 5
// and 6 replace the stages by a steady contact calculation of the log kill. The
// module is its record and declarations (disinfection_tank_declarations.cpp, its
// tables in disinfection_tank_tables.cpp) and the rules that are its own
// (disinfection_tank_rules.cpp): defaults by model family, the pre-run check, the
// grids, the results lines and the parameters by number.

#include "units/framework/declared_unit_module.h"

#include <array>
#include <cstdint>
#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode DisinfectionTankType = 1500;

namespace disinfection_message {
inline constexpr MessageNumber BalanceInvalid = 10984;
inline constexpr MessageNumber VolumeNotPositive = 10985;
inline constexpr MessageNumber UnknownModel = 10986;
inline constexpr MessageNumber StreamMissing = 10989;
inline constexpr MessageNumber InitialNotFound = 10990;
inline constexpr MessageNumber WarmStartMissing = 10991;
inline constexpr MessageNumber InitialiseFailed = 10992;
inline constexpr MessageNumber ReadUnits = 11000;
}  // namespace disinfection_message

struct DisinfectionOperationRow : ScheduleRow {
    float Flow = 0;  // disinfectant dosing flow, m3/h
    float Conc = 0;  // disinfectant in the dosing flow, mg/l
};

struct DisinfectionStageState {
    std::array<float, 44> Comp{};  // the standard determinands, mg/l; models 1 and 2 use the first 23
    float Disinfectant = 0;        // mg/l
    float Temperature = 0;         // degrees C
    float Coliforms = 0;           // relative to the inflow, which carries 100
    float HydraulicAge = 0;        // h; a state of models 2 and 4
};

// The calibration set, copied whole between a follower and its master.
struct DisinfectionCalibration {
    float DisinA = 1.206E+23f;  // kill rate pre-exponential factor, per second
    float DisinE = 10271.8f;    // kill rate activation temperature, K
    float KS2A = 120;
    float KS2m = -16.2f;
    float N = 3.28f;  // exponent of the disinfectant concentration
    float Stoic = 1;
    float ABOD = 0;  // disinfectant demand pre-exponential factor, per second
    float EBOD = 1000;
};

namespace disinfection_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
}  // namespace disinfection_link

struct DISINFECRecord : UnitRecord<2> {
    static constexpr int MaxStages = 20;
    static constexpr std::size_t ScheduleRows = 11;

    float Volume = 0;  // m3
    std::int16_t NumberOfStages = 8;
    OperationSchedule<DisinfectionOperationRow> operation;
    StagedStates<DisinfectionStageState, MaxStages> stages;
    float LogKill = 0;  // models 5 and 6
    std::int16_t CalibrationDefault = FlagTrue;
    DisinfectionCalibration calibration;
    std::int16_t modelShown = 0;  // the model the static dialog opened with (not stored)
};

// Models 1, 3 and 5 kill by the first-order law, 2, 4 and 6 by the second.
constexpr bool IsKnownDisinfectionModel(std::int16_t model) { return model >= 1 && model <= 6; }
constexpr bool IsSecondKillLaw(std::int16_t model) { return model == 2 || model == 4 || model == 6; }
constexpr bool IsSteadyContact(std::int16_t model) { return model == 5 || model == 6; }
// Determinands a stage carries: 23 for models 1 and 2, 44 for 3 and 4, none for 5 and 6.
constexpr int DisinfectionComponents(std::int16_t model)
{
    return model == 1 || model == 2 ? 23 : model == 3 || model == 4 ? 44 : 0;
}
// Values of a stage in the engine's state slice: 26, 27, 47 or 48; 0 for models 5 and 6.
constexpr int DisinfectionStageValues(std::int16_t model)
{
    return DisinfectionComponents(model) == 0 ? 0 : DisinfectionComponents(model) + (IsSecondKillLaw(model) ? 4 : 3);
}
// The calibration defaults of the model's family.
DisinfectionCalibration DisinfectionDefaults(std::int16_t model);

class DISINFEC final : public DeclaredUnitModule<DISINFECRecord, DisinfectionStageState> {
public:
    explicit DISINFEC(UnitServices services);
    ~DISINFEC() override;

    // The name of a unit's results file, empty when a number is too large for its field.
    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    // 1 the disinfectant and 2 the coliforms of a stage's current state; 0 for other numbers.
    ParameterValue GetParameter(UnitId id, std::int16_t stage, std::int16_t number) override;
    // Models 1 to 4 one line per stage, models 5 and 6 the hours and the log kill.
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;

protected:
    // The values by number are the module's own rule, offered to the studies.
    bool OffersOwn(UnitRole role) const override
    {
        return role == UnitRole::GetParameter ||
               DeclaredUnitModule<DISINFECRecord, DisinfectionStageState>::OffersOwn(role);
    }

private:
    static Declaration Declare(DISINFEC& self);
    static UnitTables<DISINFECRecord> Tables();

    // Rules of the module's own (disinfection_tank_rules.cpp).
    bool Defaults(DISINFECRecord& unit) const;
    MessageNumber Check() const;
    int EditOperationGrid(DISINFECRecord& unit);
    int EditInitialData(DISINFECRecord& unit);
};

}  // namespace velda::frontend
