#pragma once
// VESKSED: the partner organisation's staged settling tanks (process type
// 4100, engine model 4101). The tank is offered in the palette only when the
// partner plug-in answers its version call with 0 and the works database holds
// its table; a works that already has such tanks reads, edits and runs them
// whatever the plug-in. The module is its declarations (vesksed_declarations.cpp,
// vesksed_tables.cpp) and its own rules (vesksed_rules.cpp): the defaults, the
// calibration shared with a master unit, the check, the grids, the results
// lines in the list-output number form and the values by name.

#include "units/framework/declared_unit_module.h"
#include "units/secondary/partner_plugin.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode PartnerSettlerType = 4100;
// Values of a stage in the engine's slice and in the state table: 75 values and the temperature.
inline constexpr int PartnerStageValues = 75;

struct VeskStageState {
    std::array<float, PartnerStageValues> Values{};  // Values(1) is Values[0]
    float Temperature = 0;                           // degrees Celsius
};

// One row of the schedule (rows 0 to 1000).
struct VeskOperationRow : ScheduleRow {
    float SludgePercTs = 5;
    float Turbidity = 300;
    float Conductivity = 100;
    float Dose = 0;      // used when Control is 1
    float DoseRate = 0;  // used when Control is not 1
    float Setpoint = 0;  // used when Control is above 1
};

// The sewage calibration block, copied whole between a follower and its master.
struct VeskSewageCalibration {
    float SettlFractParticBOD = 0.6f;
    float SettlFractVS = 0.75f;
    float SettlFractNVS = 0.75f;
    float SettlFractXON = 0.75f;
    float SettlingK = 7.2f;
    float Settlingh = 1.3f;
    // The partner model's coefficients in the order the engine reads them; the
    // columns they are stored in are named VESK13, VESK1, VESK2, ... (VeskCoefficientColumn).
    std::array<double, 16> Coefficients{0.9, 0.9, 0.3, 0.4912, 0, 3.8835, 0.99, 1.4, 1.0, 0, 0, 0, 0, 1.0, 0, 1.0};
};

// The process calibration block, with the dose controller's settings.
struct VeskProcessCalibration {
    float ScouringParameter = 0;
    float SludgeSpGravity = 1.05f;
    std::int16_t Type = 1;
    std::int16_t Control = 0;
    float AE = 0;
    float BAS = 0;
    std::int16_t Ideal = 0;
    float bias = 0;
    float gain = 1;
    float tau = 1;
    float min_out = 0;
    float max_out = 100;
    float tol = 0.5f;
};

// The column number n (VESKn) that holds coefficient i (from 1) of the record.
int VeskCoefficientColumn(int i);

namespace vesk_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
inline constexpr std::size_t Sludge = 2;
}  // namespace vesk_link

struct VESKSEDRecord : UnitRecord<3> {
    static constexpr int MaxStages = 10;
    static constexpr std::size_t OperationRows = 1001;

    float Volume = 0;  // m3
    float Area = 0;    // m2
    std::int16_t NumberOfStages = 2;
    OperationSchedule<VeskOperationRow> operation;
    StagedStates<VeskStageState, MaxStages> stages;
    std::array<float, 2> ExtraState{};  // per state set: the one value after the stages
    std::int16_t CalibSwgDefault = FlagTrue;
    VeskSewageCalibration sewage;
    std::int16_t CalibUnitDefault = FlagTrue;
    VeskProcessCalibration process;
};

class VESKSED final : public DeclaredUnitModule<VESKSEDRecord, VeskStageState> {
public:
    // The plug-in is shared with whoever else asks it (the palette); none: it is never available.
    VESKSED(UnitServices services, std::shared_ptr<PartnerPlugin> plugin);
    ~VESKSED() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    std::string CheckFindingPlace(MessageNumber number) const override;
    std::string ModelName(std::int16_t) const override { return {}; }

    // Whether the palette offers the tank: the plug-in answers 0 and the works database has VESKSEDTank.
    bool PluginAvailable() const;

    // A works or run goes with its partner-tank rows whether the plug-in is there
    // or not (orphan rows would come back as units once it is installed); a works
    // database without the tables has none to delete.
    void DeleteWorksData(WorksId works) override;
    void DeleteRunData(WorksId works, RunId run) override;

    // One line per stage in the list-output number form: hours, stage, 75 values, the temperature.
    MessageNumber WriteResultsLine(int slot) override;

private:
    static Declaration Declare(VESKSED& self);
    static UnitTables<VESKSEDRecord> Tables();

    // Rules of the module's own (vesksed_rules.cpp).
    bool Defaults(VESKSEDRecord& unit) const;
    MessageNumber Check() const;
    int EditOperationGrid(VESKSEDRecord& unit);
    void PullMasterCalibration(VESKSEDRecord& unit);
    void PushMasterCalibration(const VESKSEDRecord& unit);

    std::shared_ptr<PartnerPlugin> plugin_;
};

class UnitModuleRegistry;

// The plug-in of this program, from the plug-in search path of the running program (asked once).
std::shared_ptr<PartnerPlugin> ProgramPartnerPlugin();
// Whether the palette offers the partner tank: the registry holds VESKSED and it answers PluginAvailable.
bool PartnerSettlerOffered(const UnitModuleRegistry& registry);

// The sum that a named value's code gives from a stage's current state; 0 for
// another code, a stage outside the unit's layout, or a model other than 1.
double PartnerStageValue(const VESKSEDRecord& unit, std::int16_t stage, int code);

}  // namespace velda::frontend
