#pragma once
// TAD: the thermophilic aerobic digesters (process type 900, engine code 901):
// aerated, self-heating sludge tanks fed directly or through a holding tank
// whose contents are part of the unit's state.

#include "units/framework/declared_unit_module.h"
#include "units/framework/operation_schedule.h"
#include "units/framework/state_slots.h"

namespace velda::frontend {

namespace tad_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
inline constexpr std::size_t Internal = 2;  // kept, shown and copied; never packed
}  // namespace tad_link

struct TadOperationRow : ScheduleRow {
    float FillVolume = 0;         // m3
    float DrainVolume = 0;        // m3
    float InletPumpingRate = 0;   // m3/h
    float OutletPumpingRate = 0;  // m3/h
    float FeedInterval = 24;      // h
    float AirFlowRate = 0;        // m3/h
};

// Elements 1 to 20 the engine states, 21 to 42 the results; At(n) is element n.
struct TadStateSet {
    std::array<float, 42> v{};
    float& At(int n) { return v.at(static_cast<std::size_t>(n - 1)); }
    float At(int n) const { return v.at(static_cast<std::size_t>(n - 1)); }
};

namespace tad_element {
inline constexpr int Volume = 1, Bod = 2, VSolids = 3, NVSolids = 4, NH3 = 6, Temperature = 10;
inline constexpr int HoldingTankVolume = 11, HoldingTankTemperature = 20, HoldingTankFlowOut = 21;
inline constexpr int FeedDischargeStatus = 30;
}  // namespace tad_element

struct TadSewage {
    float GrowthPreExpFactor = 0, GrowthArrheniusTemp = 0, EnzymeDecayPreExpFactor = 0, EnzymeDecayArrheniusTemp = 0,
          DeathRatePreExpFactor = 0, DeathRateArrheniusTemp = 0, HalfRateConstant = 0, BiomassYield = 0,
          CO2ToO2Ratio = 0, TADFraction = 0, HeatOfReaction = 0;
};

struct TadProcess {
    std::int16_t FeedMethod = 1;       // 1 direct, 2 through the holding tank
    std::int16_t DischargeMethod = 1;  // 1 to 3
    float Pressure = 0, PumpPower = 0, MolFractionO2 = 0, MolFractionN2 = 0, MolFractionCO2 = 0, OxygenTransferEff = 0,
          OxygenationEff = 0, PumpDissipEff = 0, UValue = 0, InletRelHumidity = 0, OutletRelHumidity = 0;
};

struct TADRecord : UnitRecord<3> {
    static constexpr std::size_t OperationRows = 11;
    float Volume = 0;       // m3
    float SurfaceArea = 0;  // m2
    OperationSchedule<TadOperationRow> operation;
    StateSlots<TadStateSet> state{};
    std::int16_t SewageCalibrationIsDefault = FlagTrue;
    TadSewage sewage;
    std::int16_t ProcessCalibrationIsDefault = FlagTrue;
    TadProcess process;
};

namespace tad_message {
inline constexpr ProcessTypeCode Type = 900;
inline constexpr MessageNumber UnknownModel = 32079;
inline constexpr MessageNumber ZeroArea = 32567, ZeroVolume = 32568, MissingStream = 32569;
inline constexpr MessageNumber ShiftFailed = 32570, WarmStartMissing = 32571, Initialise = 32572;
inline constexpr MessageNumber GasFractions = 32573, Create = 32574, ReadRunData = 32577, ReadUnits = 32580;
}  // namespace tad_message

// The results text of a feed/discharge status in the engine's numbering.
std::string TadStatusText(int status);
// The three molar fractions divided by their sum.
void NormaliseGasFractions(TadProcess& process);

class TAD final : public DeclaredUnitModule<TADRecord, TadStateSet> {
public:
    explicit TAD(UnitServices services);
    ~TAD() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    // The results line's titles (after the hours) of a unit of a feed method, and their formats.
    std::vector<std::string> ResultTitles(std::int16_t feedMethod) const;
    // The values of the results line after the hours, the status as its quoted text.
    std::vector<std::string> ResultItems(const TADRecord& unit) const;
    MessageNumber Check() const;

    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    ParameterValue GetParameter(UnitId id, std::int16_t stage, std::int16_t number) override;
    void SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value) override;
    void SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read) override;
    std::string ModelName(std::int16_t) const override { return {}; }

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    static Declaration Declare(TAD& self);
    int EditInitialState(TADRecord& unit);
    int EditOperationGrid(TADRecord& unit);
    // Stores a numbered parameter in SI units; false for a number that sets nothing.
    bool StoreParameter(TADRecord& unit, std::int16_t number, float value);
};

}  // namespace velda::frontend
