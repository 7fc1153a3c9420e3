#pragma once
// ElectricityDemand (process type 6000): the site's electricity use. A base
// demand on a calendar over the run plus the power drawn by the pumps, in-tank
// pumps, blowers and surface aerators the person ties to it; the engine sums
// them, integrates the energy and its cost under the run's tariffs and reports
// what on-site generation leaves uncovered. No links.

#include "units/energy/power_user_form.h"
#include "units/framework/flow_element.h"

#include <array>
#include <memory>
#include <optional>

namespace velda::frontend {

struct UtilityTariffs;

inline constexpr ProcessTypeCode ElectricityDemandType = 6000;
inline constexpr std::int32_t ElectricityDemandModelCode = 6001;
inline constexpr std::size_t ElectricityDemandRows = 13;
// The engine's slice: line (1-4), user count (5), users (6-105), start date
// (106-109), calendar (110-123) and tariffs (124-140).
inline constexpr std::size_t ElectricityDemandOperations = 140;
inline constexpr std::size_t PowerUserSlots = 32;

namespace electricity_demand_message {
inline constexpr MessageNumber DefinitionsNotRead = 12161;
inline constexpr MessageNumber RunDataNotRead = 12164;
inline constexpr MessageNumber NotCreated = 12167;
inline constexpr MessageNumber DefaultsFailed = 12169;
inline constexpr MessageNumber UnknownModel = 32090;
// A power user that is not a live unit of the works.
inline constexpr MessageNumber PowerUserMissing = 12157;
// More power users checked than the slots hold.
inline constexpr MessageNumber TooManyPowerUsers = 12159;
// "Could not locate any power users on the flowsheet".
inline constexpr MessageNumber NoPowerUsers = 12156;
inline constexpr MessageNumber InvalidSequence = 32200;
}  // namespace electricity_demand_message

struct ElectricityDemandRow : ScheduleRow {
    float Demand = 0;  // kW
};

struct ElectricityDemandRecord : UnitRecord<0> {
    std::int16_t Stages = 1;
    OperationSchedule<ElectricityDemandRow> operation;
    // The power users by kind and unit ID, the filled slots first.
    std::array<PowerUser, PowerUserSlots> PowerUsers{};
    std::int16_t PowerUserCount = 0;
    float UnsatisfiedDemand = 0;  // kW, after the last interval
    double CumulativeEnergy = 0;  // kWh since the run start
    double LastCumulativeEnergy = 0;
    double CumulativeCost = 0;  // thousands of currency units
    double LastCumulativeCost = 0;
};

// Values 1 to 4: the row in force (hours, demand) and the next, or the row in
// force's demand at its hours + 1000 when none follows. t in single precision.
std::array<double, 4> ElectricityDemandLine(const OperationSchedule<ElectricityDemandRow>& schedule, double hours);

// Values 106 to 140: the run's start date (year, month, day, weekday Monday 1
// to Sunday 7) from its day serial, then the tariff calendar and the tariffs.
std::vector<double> ElectricityTariffBlock(double startSerial, const UtilityTariffs& tariffs);

class ElectricityDemand final : public FlowElementModule<ElectricityDemandRecord> {
public:
    explicit ElectricityDemand(UnitServices services);
    ~ElectricityDemand() override;

    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber CheckConnections() override;
    std::string CheckFindingPlace(MessageNumber number) const override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    int EditCalibUnit(UnitId id) override;

    std::string ResultFileName(WorksId works, RunId run, UnitId unit) const;
    std::int16_t ReportOption() const { return ProcessResultsOption(); }
    // The live power users of the works in flowsheet order, a unit's checked.
    PowerUserForm FormOf(const ElectricityDemandRecord& unit) const;
    // Whether a power user is a live unit of the works.
    bool IsLive(const PowerUser& user) const;

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults:
        case UnitRole::EditCalibUnit: return true;
        default: return FlowElementModule<ElectricityDemandRecord>::OffersOwn(role);
        }
    }
};

std::unique_ptr<ElectricityDemand> MakeElectricityDemand(UnitServices services);

}  // namespace velda::frontend
