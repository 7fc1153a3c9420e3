#pragma once
// Lamella: the lamella settlers of the open works (process type 250), staged
// settling tanks fitted with inclined plates. They run on the primary family's
// staged engine models 1 to 5 and share their stage declarations
// (units/primary/primary_stages.h); the plates reach the engine only through
// the settling area of model 1. The module is its declarations
// (lamella_declarations.cpp, lamella_tables.cpp) and its own rules
// (lamella_rules.cpp): the plate-enlarged area, the plate and volume checks,
// the defaults and the operation grid.

#include "units/framework/declared_unit_module.h"
#include "units/primary/primary.h"

#include <cstdint>
#include <string>

namespace velda::frontend {

struct LamellaOperationRow : ScheduleRow {
    float SludgePercTS = 0.5f;  // %: solids of the withdrawn sludge
};

// The sewage calibration block, copied whole between a follower and its master.
struct LamellaSewageCalibration {
    float SettlFractParticBOD = 0.6f;
    float SettlFractVS = 0.75f;
    float SettlFractNVS = 0.75f;
    float SettlFractXON = 0.75f;
    float SettlingK = 7.2f;
    float Settlingh = 1.3f;
};

// Connection points in the order of SetLinks: inlet, clarified effluent, sludge.
namespace lamella_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
inline constexpr std::size_t Sludge = 2;
}  // namespace lamella_link

struct LamellaRecord : UnitRecord<3> {
    static constexpr int MaxStages = 10;

    float Volume = 0;            // m3
    float Area = 0;              // m2, plan area
    float Length = 0;            // m, over which the plates are stacked
    float PlateArea = 0;         // m2, one plate
    float PlateLength = 0;       // m
    float PlateSubmergence = 0;  // m
    float PlateSpacing = 0;      // m
    float PlateAngle = 0;        // degrees; 90 leaves the plates out of the area
    std::int16_t NumberOfStages = 2;
    OperationSchedule<LamellaOperationRow> operation;
    StagedStates<PrimaryStageState, MaxStages> stages;
    std::int16_t CalibSwgDefault = FlagTrue;
    LamellaSewageCalibration sewage;
    std::int16_t CalibUnitDefault = FlagTrue;
    PrimaryProcessCalibration process;
};

inline constexpr ProcessTypeCode LamellaSettlerType = 250;

// The settling area that model 1 hands the engine: the plan area, and unless
// the plates stand upright (90 degrees) the projected area of the plates that
// fit the stack's length, in single precision.
float LamellaEffectiveArea(const LamellaRecord& unit);

// Values per stage in the engine's slice (the temperature last) of models 1 to 5; 0 for another model.
int LamellaStageValues(std::int16_t model);

class Lamella final : public DeclaredUnitModule<LamellaRecord, PrimaryStageState> {
public:
    explicit Lamella(UnitServices services);
    ~Lamella() override;

    // The name of a unit's results file, empty when a number is too large for its field.
    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    std::string CheckFindingPlace(MessageNumber number) const override;

private:
    static Declaration Declare(Lamella& self);
    static UnitTables<LamellaRecord> Tables(const Lamella& self);

    // Rules of the module's own (lamella_rules.cpp).
    bool Defaults(LamellaRecord& unit) const;
    void TakeBasis(const LamellaRecord& unit) const;
    void PullMasterCalibration(LamellaRecord& unit);
    void PushMasterCalibration(const LamellaRecord& unit);
    MessageNumber Check() const;
    int EditOperationGrid(LamellaRecord& unit);
    void ComponentPrompts(DialogItems& items, std::size_t first) const;
};

}  // namespace velda::frontend
