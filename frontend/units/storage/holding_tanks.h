#pragma once
// CSO and BALANCE: the overflow tank (process type 20) and the balancing tank
// (1100), one module on the storage frame serving both. A tank stores what
// reaches it and pumps forward at the scheduled rate; in mode 2 it overflows
// once full, in mode 0 it only mixes. The balancing tank's pumps may be driven
// by outside coupling (statuses, capacities and a flow percentage). The
// declaration is in holding_tanks.cpp; the results, the initial grid, the
// pumps and the parameters that are the module's own in holding_tank_rules.cpp.

#include "units/framework/flow_element.h"
#include "units/storage/holding_tank_record.h"

#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr ProcessTypeCode CsoTankType = 20;
inline constexpr ProcessTypeCode BalanceTankType = 1100;

using HoldingValue = std::function<float&(HoldingTankRecord&, int slot)>;

// The model's states in the engine's order: volume, temperature, age, then the determinands.
std::vector<HoldingValue> HoldingStateSlice(std::int16_t model);
// The values of a results line after the hours, with their US conversions: the engine order
// with the age moved last, after the largest volume to date.
std::vector<std::pair<HoldingValue, UsUnit>> HoldingResultsValues(std::int16_t model);

// The defaults of a new run's data (both modules).
void ResetHoldingRunData(HoldingTankRecord& unit, bool balance, float ambient, std::int16_t report);

// The pumped flow packed for the row in force at the given time: the balancing
// tank's pumps replace the schedule once pump 1 has a status, and its flow
// percentage applies always.
double HoldingPumpedFlow(const HoldingTankRecord& unit, bool balance, double hours);

// The balancing tank's status of a pump (0 to 2) as read: a status set is
// answered as it stands; an empty one as the schedule at the time would run
// it, without storing it, so that a read changes nothing that is packed.
std::string BalancePumpStatus(const HoldingTankRecord& unit, std::size_t pump, double hours);

class HoldingTank final : public FlowElementModule<HoldingTankRecord> {
public:
    HoldingTank(UnitServices services, bool balance);
    ~HoldingTank() override;

    bool Balance() const noexcept { return balance_; }
    ProcessTypeCode Kind() const noexcept { return balance_ ? BalanceTankType : CsoTankType; }
    std::string ResultFileName(WorksId works, RunId run, UnitId unit) const;

    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    // The balancing tanks in a pumping mode without a first pump rate.
    std::vector<std::string> GoWarnings() const override;
    // The balancing tank's read of a unit that no unit holds: through the
    // catalogue (silent when unattended) and empty text.
    ParameterValue GetParameter(UnitId id, std::int16_t stage, std::int16_t number) override;
    // SetParameter marks the calibration as the unit's own, whatever the number.
    void SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value) override;
    // The balancing tank's pumps (4 to 7) take the stage as a capacity.
    void SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read) override;

    std::string ResultsValues(HoldingTankRecord& unit, int slot, double hours) const;
    std::vector<std::string> ResultsHeadings(const HoldingTankRecord& unit);
    int EditInitialState(HoldingTankRecord& unit);
    // A balancing tank's pump statuses take the stage as the pump's capacity (m3/h), not as one
    // of its stages.
    std::optional<NamedValueStages> NamedValueStagesOf(UnitId id, std::string_view name, bool input) override;
    // The balancing tank's named values that drive its pumps; true when handled.
    bool SetPumpNamed(HoldingTankRecord& unit, std::int16_t stage, std::string_view name, std::string& text, bool read);
    // The balancing tank's mode, 0 when no unit has the ID: the menu offers its
    // schedule only in a pumping mode.
    std::int16_t GetMode(UnitId id) const
    {
        const HoldingTankRecord* unit = Units().Find(id);
        return unit != nullptr ? unit->calibration.Mode : std::int16_t{0};
    }
    bool UsUnitsOn() const { return this->UsUnits(); }
    float AmbientTemperature() const { return this->Services().ambientTemperature(); }
    std::int16_t ReportOption() const { return this->ProcessResultsOption(); }
    double Hours() const;
    void MarkCompounds(const HoldingTankRecord& unit) const;

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults: return true;
        default: return FlowElementModule<HoldingTankRecord>::OffersOwn(role);
        }
    }

private:
    bool balance_;
};

std::unique_ptr<HoldingTank> MakeCSO(UnitServices services);
std::unique_ptr<HoldingTank> MakeBALANCE(UnitServices services);

}  // namespace velda::frontend
