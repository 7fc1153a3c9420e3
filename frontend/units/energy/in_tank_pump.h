#pragma once
// InTankPump (process type 6250): a pump that sits in another unit (a tank)
// instead of on a link. It names the tank by its kind and unit ID, and pumps
// either a flow of its own or the flow of one of the tank's stages; the engine
// works out its head, power and status as for the pump on a link.

#include "units/energy/pumps.h"
#include "works/flowsheet_lists.h"

#include <memory>
#include <optional>

namespace velda::frontend {

inline constexpr ProcessTypeCode InTankPumpType = 6250;
inline constexpr std::int32_t InTankPumpModelCode = 6251;
inline constexpr std::size_t InTankPumpOperations = 53;

namespace in_tank_pump_message {
inline constexpr MessageNumber DefinitionsNotRead = 12105;
inline constexpr MessageNumber RunDataNotRead = 12106;
inline constexpr MessageNumber NotCreated = 12103;
inline constexpr MessageNumber DefaultsFailed = 12113;
inline constexpr MessageNumber UnknownModel = 32120;
// The tank that a live in-tank pump names is not a live unit of the works.
inline constexpr MessageNumber TankMissing = 12129;
}  // namespace in_tank_pump_message

// What value 2 of the slice holds, as the engine's value 52 tells it.
enum class PumpedFrom : std::int16_t { OwnFlow = 1, TankStage = 2 };

// The tank and the flow: part of the block a linked unit takes from its master.
struct InTankPumpTank {
    ProcessTypeCode UnitType = 0;  // the tank's kind
    UnitId UnitID = 0;             // the tank's ID within its module, 0 none
    std::int16_t Stage = 1;
    std::int16_t SpecifyPumpFlow = static_cast<std::int16_t>(PumpedFrom::OwnFlow);
    float PumpedFlow = 100;  // m3/h
};

struct InTankPumpRecord : UnitRecord<0>, PumpData {
    std::int16_t Stages = 1;
    std::int16_t CalibrationDefault = FlagTrue;
    InTankPumpTank tank;
};

// Values 1, 2 and 52 of the slice for a tank found at an engine process: the
// process, the flow or the stage, and 0 (a flow) or 1 (the tank's stage).
std::array<double, 3> InTankPumpSource(const InTankPumpTank& tank, std::int32_t tankProcess);

class InTankPump final : public PumpModule<InTankPumpRecord> {
public:
    explicit InTankPump(UnitServices services);
    ~InTankPump() override;

    // The tank's engine process is found at every packing: the tank may register after the pump.
    MessageNumber PackOperation(EnginePass& pass) override;
    // Every live pump names a live unit of the works as its tank.
    MessageNumber CheckConnections() override;
    std::string CheckFindingPlace(MessageNumber number) const override;

    // The live flowsheet process that is the tank, none when it is gone.
    std::optional<FlowsheetProcess> TankProcess(const InTankPumpTank& tank) const;
    // The first live process of the works, the tank a new pump names.
    std::optional<FlowsheetProcess> FirstProcess() const;
    // The first live process of the works named so.
    std::optional<FlowsheetProcess> ProcessNamed(const std::string& name) const;
};

std::unique_ptr<InTankPump> MakeInTankPump(UnitServices services);

}  // namespace velda::frontend
