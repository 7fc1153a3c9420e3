#pragma once
// BMAD2: the bacterial-group anaerobic digesters (model 2 of process type 800),
// at 35 degrees C, with a gas space (engine code 802). Digesters enter and
// leave the module through the digester front.

#include "units/digestion/bacterial_groups.h"
#include "units/digestion/digester_module.h"

namespace velda::frontend {

struct BMAD2Record : UnitRecord<2> {
    static constexpr std::size_t OperationRows = 11;
    float SludgeVolume = 0;  // m3
    float GasVolume = 0;     // m3
    OperationSchedule<BacterialOperationRow> operation;
    StateSlots<BacterialGroupState> state{};
    std::int16_t CalibSwgDefault = FlagTrue;
    BacterialCalibration calib;
};

inline constexpr std::int32_t BacterialDigesterCode = 802;

namespace bacterial_message {
inline constexpr MessageNumber UnknownModel = 32080;
inline constexpr MessageNumber GasNotHundred = 32589;
inline constexpr MessageNumber ShiftFailed = 32590;
inline constexpr MessageNumber WarmStartMissing = 32591;
inline constexpr MessageNumber Initialise = 32592;
inline constexpr MessageNumber FractionsTooLarge = 32593;
inline constexpr MessageNumber Create = 32594;
inline constexpr MessageNumber ReadRunData = 32597;
inline constexpr MessageNumber ReadUnits = 32600;
inline constexpr MessageNumber ZeroGasVolume = 32606;
inline constexpr MessageNumber ZeroSludgeVolume = 32607;
inline constexpr MessageNumber MissingStream = 32608;
}  // namespace bacterial_message

class BMAD2 final : public DigesterModule<BMAD2Record, BacterialGroupState> {
public:
    BMAD2(UnitServices services, CombinedMAD* front);
    ~BMAD2() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    MessageNumber Check() const;

    // The gas shares are packed as mol per m3 of gas and read back as shares;
    // the carbonate memory goes to the outputs and comes back from them.
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    ParameterValue GetParameter(UnitId id, std::int16_t stage, std::int16_t number) override;
    // 1 the sludge volume (US gallons with US units on), 2 the gas volume (cubic feet).
    void SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value) override;

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    static Declaration Declare(BMAD2& self);
    int EditInitialState(BMAD2Record& unit);
    int EditOperationGrid(BMAD2Record& unit);
};

}  // namespace velda::frontend
