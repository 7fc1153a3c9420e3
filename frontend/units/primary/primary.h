#pragma once
// PRIMARY: the primary settling tanks of the open works (process type 200),
// staged tanks that settle part of the particulate matter of their feed into
// a sludge drawn off at the bottom. The module is its records and its
// declarations (primary_declarations.cpp, primary_tables.cpp); the rules that
// are its own live in primary_rules.cpp: the defaults, the calibration shared
// with a master unit, the pre-run check and the operation grid.

#include "units/framework/declared_unit_module.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

// The values of one stage. Models 1 and 2 use the named values, the others
// Values (numbered from 1) and the temperature.
struct PrimaryStageState {
    float SolBOD = 0, SolNH3 = 0, SolNO3 = 0, SolOrganicN = 0, SolPO4 = 0, SolO2 = 0, VFA = 0;
    float SettlPartBOD = 0, NonsettlPartBOD = 0, SettlVS = 0, NonsettlVS = 0, SettlNVS = 0, NonsettlNVS = 0;
    float SettlXON = 0, NonsettlXON = 0;
    float Temperature = 0;  // degrees Celsius
    float SolCOD = 0, SettlXCOD = 0, NonSettlXCOD = 0;
    std::array<float, 112> Values{};  // Values(1) is Values[0]

    float& V(int n) { return Values.at(static_cast<std::size_t>(n - 1)); }
    float V(int n) const { return Values.at(static_cast<std::size_t>(n - 1)); }
};

struct PrimaryOperationRow : ScheduleRow {
    float SludgePercTS = 5;  // %: solids of the sludge, or (models 10 and 11) the draw as a share of the inflow
    float Dose = 0;          // model 6
};

// The sewage calibration block, copied whole between a follower and its master.
struct PrimarySewageCalibration {
    float SettlFractParticBOD = 0.6f;
    float SettlFractVS = 0.75f;
    float SettlFractNVS = 0.75f;
    float SettlFractXON = 0.75f;
    float SettlingK = 7.2f;
    float Settlingh = 1.3f;
    std::array<float, 8> MetalsData{0.041666f, 0, 0.025f, 0, 3.45f, 4.87f, 0.048f, -0.048f};
};

// The process calibration block.
struct PrimaryProcessCalibration {
    float ScouringParameter = 0;
    float SludgeSpGravity = 1.05f;
};

// Connection points in the order of SetLinks: inlet, overflow, sludge.
namespace primary_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
inline constexpr std::size_t Sludge = 2;
}  // namespace primary_link

struct PRIMARYRecord : UnitRecord<3> {
    static constexpr int MaxStages = 10;

    float Volume = 0;  // m3
    float Area = 0;    // m2
    std::int16_t NumberOfStages = 2;
    OperationSchedule<PrimaryOperationRow> operation;
    StagedStates<PrimaryStageState, MaxStages> stages;
    std::int16_t CalibSwgDefault = FlagTrue;
    PrimarySewageCalibration sewage;
    std::int16_t CalibUnitDefault = FlagTrue;
    PrimaryProcessCalibration process;
};

inline constexpr ProcessTypeCode PrimaryTankType = 200;

// Models 10 and 11 are one-stage tanks that take their removal as operation values.
constexpr bool IsOneStagePrimary(std::int16_t model) { return model == 10 || model == 11; }
// Models 1 and 2 keep their stages in named columns, the others one row per value.
constexpr bool HasNamedStages(std::int16_t model) { return model == 1 || model == 2; }
// Values per stage in the engine's slice and in the long state table, the temperature last; 0 for no model.
int PrimaryStageValues(std::int16_t model);

// Model and list position of the model dialog item map to each other: 1 to 5
// are themselves, 10 and 11 are 6 and 7, 6 is 8. 0 for a number outside the list.
int PrimaryListPosition(std::int16_t model);
std::int16_t PrimaryModelAt(int position);

// The operation grid's rows as entered: Hours, SludgePercTS, Dose; an empty cell holds nothing.
using PrimaryGridRow = std::array<std::optional<float>, 3>;

struct PrimaryGridOutcome {
    std::vector<PrimaryOperationRow> rows;  // TimeIndex from 0
    bool invalidSequence = false;           // a time not after the one before: that row was dropped (32200)
};

// The accepted grid: the first row at 0 hours, later rows without a time or at
// 0 hours or before dropped, an empty sludge cell 5 (an empty dose 0), and the
// rows whose times do not increase dropped.
PrimaryGridOutcome AcceptPrimaryGrid(const std::vector<PrimaryGridRow>& grid);

class PRIMARY final : public DeclaredUnitModule<PRIMARYRecord, PrimaryStageState> {
public:
    explicit PRIMARY(UnitServices services);
    ~PRIMARY() override;

    // The name of a unit's results file, empty when a number is too large for its field.
    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    // The unit and field of a finding of the pre-run check.
    std::string CheckFindingPlace(MessageNumber number) const override;

private:
    static Declaration Declare(PRIMARY& self);
    static UnitTables<PRIMARYRecord> Tables(const PRIMARY& self);

    // Rules of the module's own (primary_rules.cpp).
    bool Defaults(PRIMARYRecord& unit) const;
    void TakeBasis(const PRIMARYRecord& unit) const;
    void PullMasterCalibration(PRIMARYRecord& unit);
    void PushMasterCalibration(const PRIMARYRecord& unit);
    MessageNumber Check() const;
    int EditOperationGrid(PRIMARYRecord& unit);
    void ComponentPrompts(DialogItems& items, std::size_t first) const;
};

}  // namespace velda::frontend
