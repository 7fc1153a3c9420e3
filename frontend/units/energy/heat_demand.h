#pragma once
// HeatDemand (process type 6100): a heat user on a hot-water circuit. The water
// arrives by one link and leaves by the other; the unit takes the demand of its
// calendar from it, but cools it no further than the calendar's temperature
// plus 5 degrees, and reports the demand it cannot meet. No states.

#include "units/framework/flow_element.h"

#include <array>
#include <memory>
#include <optional>

namespace velda::frontend {

inline constexpr ProcessTypeCode HeatDemandType = 6100;
inline constexpr std::int32_t HeatDemandModelCode = 6101;
inline constexpr std::size_t HeatDemandRows = 13;
inline constexpr std::size_t HeatDemandOperations = 10;
// The engine takes the demand in kJ/h; the unit keeps it in kW.
inline constexpr double KilojoulesPerHourPerKilowatt = 3600;

namespace heat_demand_message {
inline constexpr MessageNumber DefinitionsNotRead = 12182;
inline constexpr MessageNumber RunDataNotRead = 12184;
inline constexpr MessageNumber NotCreated = 12185;
inline constexpr MessageNumber LinkMissing = 12186;
inline constexpr MessageNumber DefaultsFailed = 12187;
inline constexpr MessageNumber UnknownModel = 12188;
inline constexpr MessageNumber InvalidSequence = 32200;
}  // namespace heat_demand_message

struct HeatDemandRow : ScheduleRow {
    float Demand = 0;       // kW
    float Temperature = 0;  // degC, the lowest return temperature less 5 degrees
};

struct HeatDemandRecord : UnitRecord<2> {  // water in, water out
    std::int16_t Stages = 1;
    OperationSchedule<HeatDemandRow> operation;
    float UnsatisfiedHeatDemand = 0;  // kW, after the last interval
};

// The ten values of the calendar at a time: the row in force (hours, demand in
// kJ/h, temperature, two spares), then the next row's, or the row in force's
// with its hours + 1000 when none follows.
std::vector<double> HeatDemandSlice(const OperationSchedule<HeatDemandRow>& schedule, double hours);

// The grid's rows as entered: Hours, Demand, Temperature; an empty cell holds nothing.
using DemandGridRow = std::array<std::optional<float>, 3>;
struct HeatDemandGridOutcome {
    std::vector<HeatDemandRow> rows;
    bool invalidSequence = false;
};
// The first row at 0 hours; later rows without a time or at 0 hours or before
// are passed over, rows whose times do not rise are dropped (32200); an empty
// demand stores 0 demand and 0 temperature.
HeatDemandGridOutcome AcceptHeatDemandGrid(const std::vector<DemandGridRow>& grid);

class HeatDemand final : public FlowElementModule<HeatDemandRecord> {
public:
    explicit HeatDemand(UnitServices services);
    ~HeatDemand() override;

    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    std::string ResultFileName(WorksId works, RunId run, UnitId unit) const;
    int EditCalendar(HeatDemandRecord& unit);
    std::int16_t ReportOption() const { return ProcessResultsOption(); }

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults: return true;
        default: return FlowElementModule<HeatDemandRecord>::OffersOwn(role);
        }
    }
};

std::unique_ptr<HeatDemand> MakeHeatDemand(UnitServices services);

}  // namespace velda::frontend
