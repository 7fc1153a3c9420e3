#pragma once
// Oxygenator: one mixed vessel (process type 3050) in which oxygen passes into
// the liquid from a gas of set pressure and oxygen factor at a set transfer
// coefficient. Model 1 ("Steady state", ModelCode 3051) keeps no state: the
// engine passes the inflow on with its oxygen raised. Model 2 ("Dynamic",
// 3052) integrates the vessel's temperature and its 44 stream components.

#include "units/framework/declared_unit_module.h"

#include <array>
#include <cstdint>
#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode OxygenatorType = 3050;

// One state set: the 44 standard stream components and the contents' temperature.
struct OxygenatorState {
    std::array<float, 44> Comp{};  // Comp(1) is Comp[0]
    float Temperature = 0;         // degrees Celsius
};

struct OxygenatorOperationRow : ScheduleRow {
    float KLa = 10;      // 1/h
    float Pressure = 1;  // the gas pressure, atm
    float YO2 = 5;       // the gas's factor on the oxygen saturation
};

namespace oxygenator_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
}  // namespace oxygenator_link

struct OxygenatorRecord : UnitRecord<2> {
    static constexpr std::size_t OperationRows = 11;  // as ScheduleRowsHeld
    float Volume = 0;                                 // m3
    OperationSchedule<OxygenatorOperationRow> operation;
    StateSlots<OxygenatorState> state{};
};

class Oxygenator final : public DeclaredUnitModule<OxygenatorRecord, OxygenatorState> {
public:
    explicit Oxygenator(UnitServices services);
    ~Oxygenator() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    // The volume, then the links; the last unit at fault decides (12495, 12499).
    MessageNumber Check() const;
    // More schedule rows than a unit holds are refused with the read message, the first 11 kept.
    MessageNumber ReadOperationTables(WorksId works, RunId run) override;
    MessageNumber ReadRunData(WorksId works, RunId run) override;
    // The unit's sections of the process report: 10 static data and operation, 20 static
    // data, 30 operation, 70 the initial state, 90 the results file; others none.
    std::vector<ReportSection> Report(OxygenatorRecord& unit, std::int16_t sectionCode);

private:
    static Declaration Declare(Oxygenator& self);
    int EditOperationGrid(OxygenatorRecord& unit);
    int EditInitialState(OxygenatorRecord& unit);
    MessageNumber RefuseLongSchedules(MessageNumber read);
};

}  // namespace velda::frontend
