#pragma once
// Incinerator: the sludge incinerators of the open works (process type 3500),
// with sludge, gas and cooling inlets and residue, flue-gas and cooling outlets,
// an auxiliary fuel (none, fuel oil or methane), and heat lost through the wall
// and to the cooling tubes. The engine (code 3501) works out the outlets in its
// output pass: the unit has no states, results file or process report.

#include "units/framework/declared_unit_module.h"

namespace velda::frontend {

struct IncineratorRow : ScheduleRow {
    float FuelFlow = 0;      // kg/h
    float FuelTemp = 15;     // degrees C
    float AmbientTemp = 15;  // degrees C
};

struct IncineratorSewage {
    float CO2perCOD = 1;
    float Sulphur = 1;      // % of the sludge
    float AshCp = 1.3272f;  // kJ/(kg K)
};

inline constexpr std::int16_t IncineratorNoFuel = 0;
inline constexpr std::int16_t IncineratorFuelOil = 1;
inline constexpr std::int16_t IncineratorMethane = 2;

struct IncineratorProcess {
    float C = 86.2f, H = 12.4f, O = 0, N = 0, S = 1.4f;  // the fuel's composition, % by mass
    float Heat = 42750;                                  // the fuel's calorific value, kJ/kg
    float FlyAsh = 20;                                   // % of the ash
    std::int16_t Fuel = IncineratorNoFuel;
    float FuelCp = 2;     // kJ/(kg K)
    float O2Fuel = 15;    // % excess oxygen
    float O2Sludge = 15;  // % excess oxygen
    float UCool = 60;     // cooling tubes, W/(m2 K)
    float ACool = 100;    // m2
    float IncinU = 2;     // wall, W/(m2 K)
    float IncinA = 100;   // m2
};

// Connection points in the order of SetLinks.
namespace incinerator_link {
inline constexpr std::size_t SludgeIn = 0;
inline constexpr std::size_t GasIn = 1;
inline constexpr std::size_t CoolIn = 2;
inline constexpr std::size_t SludgeOut = 3;
inline constexpr std::size_t GasOut = 4;
inline constexpr std::size_t CoolOut = 5;
}  // namespace incinerator_link

// The incinerator has no layers; the framework's layer is an empty stand-in.
struct IncineratorLayer {
    float unused = 0;
};

struct IncineratorRecord : UnitRecord<6> {
    OperationSchedule<IncineratorRow> operation;
    std::int16_t CalibSwgDefault = FlagTrue;
    IncineratorSewage sewage;
    std::int16_t CalibUnitDefault = FlagTrue;
    IncineratorProcess process;
    IncineratorLayer layer;
};

inline constexpr ProcessTypeCode IncineratorType = 3500;

namespace incinerator_message {
inline constexpr MessageNumber Unconnected = 12391;
inline constexpr MessageNumber NoStartRow = 12392;
inline constexpr MessageNumber Initialise = 12394;
inline constexpr MessageNumber Create = 12404;
inline constexpr MessageNumber ReadRunData = 12407;
inline constexpr MessageNumber ReadUnits = 12410;
}  // namespace incinerator_message

// The engine's 20 operation values of a unit at a row.
std::array<double, 20> IncineratorOperation(const IncineratorRecord& unit, const IncineratorRow& row);
// What the process dialog says of a fuel whose C, H, O, N and S do not total 100 %
// within single-precision rounding; empty when they do.
std::string FuelCompositionProblem(const DialogValues& values);

class Incinerator final : public DeclaredUnitModule<IncineratorRecord, IncineratorLayer> {
public:
    explicit Incinerator(UnitServices services);
    ~Incinerator() override;

private:
    static Declaration Declare(Incinerator& self);
    static UnitTables<IncineratorRecord> Tables();
};

}  // namespace velda::frontend
