#pragma once
// ChemicalPRemoval (process type 2300): the chemical phosphorus-removal tanks of
// the open works, one completely mixed tank into which a metal salt is dosed on a
// schedule. Model 1 ("IAWQ #2", engine code 2301) precipitates and redissolves at
// finite rates; model 2 ("Equilibrium", 2302) precipitates at equilibrium and
// carries the total carbonate as a 46th state. A dosing controller outside the
// works may set the dose ("DOSE-SETPOINT") and the pump ("PUMP-STATUS"). The
// module is its declarations (phosphorus_removal.cpp) and its own rules
// (phosphorus_removal_rules.cpp).

#include "units/framework/declared_unit_module.h"

#include <array>
#include <memory>
#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode PRemovalType = 2300;
inline constexpr std::size_t PRemovalScheduleCapacity = 11;
inline constexpr int PRemovalStateValues = 46;

struct PRemovalRow : ScheduleRow {
    float MetalDose = 0;  // g/m3: the metal in the dosing solution (0 or below: a dose per volume passing)
    float MetalFlow = 0;  // m3/h of dosing solution
};

// 1 the temperature (degrees C), 2 to 45 the 44 standard components, 46 the total carbonate (model 2).
struct PRemovalState {
    std::array<float, PRemovalStateValues> Comp{};
};

// The calibration set a follower shares with its master.
struct PRemovalCalibration {
    std::array<float, 8> Param{0.0417f, 0, 0.025f, 0, 3.45f, 4.87f, 0.048f, -0.048f};
    std::int16_t Metal = 1;  // model 2: 1 iron(III), 2 aluminium(III)
};

namespace premoval_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
}  // namespace premoval_link

namespace premoval_message {
inline constexpr MessageNumber LinkMissing = 12451;
inline constexpr MessageNumber NoStartRow = 12452;
inline constexpr MessageNumber WarmStartMissing = 12453;
inline constexpr MessageNumber Initialise = 12454;
inline constexpr MessageNumber ZeroVolume = 12455;
inline constexpr MessageNumber UnknownModel = 12456;
inline constexpr MessageNumber Create = 12464;
inline constexpr MessageNumber ReadRunData = 12467;
inline constexpr MessageNumber ReadUnits = 12470;
}  // namespace premoval_message

struct PRemovalRecord : UnitRecord<2> {
    std::int16_t Stages = 1;
    float Volume = 0;  // m3
    OperationSchedule<PRemovalRow> operation;
    StateSlots<PRemovalState> state{};
    std::int16_t CalibrationDefault = FlagTrue;
    PRemovalCalibration calib;
    std::string PumpStatus;  // of the outside dosing controller; empty: automatic
    float DoseSetpoint = 0;  // g/m3 of the water passing; 0: the schedule's dose
};

// The states of a model, 0 for none.
constexpr int PRemovalStates(std::int16_t model) { return model == 1 ? 45 : model == 2 ? 46 : 0; }

// The first operation value: the scheduled dose, a positive set-point as a dose
// per volume passing (negative), nothing while the pump stands.
double PRemovalDosePacked(const PRemovalRecord& unit, const PRemovalRow& row);

class ChemicalPRemoval final : public DeclaredUnitModule<PRemovalRecord, PRemovalState> {
public:
    explicit ChemicalPRemoval(UnitServices services);
    ~ChemicalPRemoval() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    // "DOSE-SETPOINT" and "PUMP-STATUS", as the coupling reads them.
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    // One line per reporting unit: the hours, then the model's states, without a stage.
    MessageNumber WriteResultsLine(int slot) override;
    std::string CheckFindingPlace(MessageNumber number) const override;

    bool Defaults(PRemovalRecord& unit) const;

private:
    static Declaration Declare(ChemicalPRemoval& self);
    static UnitTables<PRemovalRecord> Tables();

    // Rules of the module's own (phosphorus_removal_rules.cpp).
    MessageNumber Check() const;
    static bool SetCoupling(PRemovalRecord& unit, std::string_view name, std::string& text, bool read);
};

std::unique_ptr<ChemicalPRemoval> MakeChemicalPRemoval(UnitServices services);

}  // namespace velda::frontend
