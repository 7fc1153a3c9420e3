#pragma once
// BMAD1: the first-order anaerobic digesters (model 1 of process type 800),
// in which the degradable volatile solids break down at a first-order rate,
// with BOD, solids and nutrients as the state and no gas space (engine code
// 801). Digesters enter and leave the module through the digester front.

#include "units/digestion/digester_module.h"

#include <array>

namespace velda::frontend {

// One state set, mg/l, in the engine's order.
struct FirstOrderDigesterState {
    float BOD = 0;
    float DegradSolids = 0;  // degradable volatile solids
    float NVSolids = 0;      // non-volatile solids
    float NH3 = 0;
    float NO3 = 0;
    float PO4 = 0;
    float NonDegradSolids = 0;  // non-degradable volatile solids
};

struct FirstOrderDigesterCalibration {
    float SolidsDegradRate = 0;  // 1/h
    float DegradFraction = 0;    // the degradable share of the feed's volatile solids, 0 to 1
};

struct BMAD1Record : UnitRecord<2> {
    float SludgeVolume = 0;  // m3
    StateSlots<FirstOrderDigesterState> state{};
    std::int16_t CalibSwgDefault = FlagTrue;
    FirstOrderDigesterCalibration calib;
};

inline constexpr std::int32_t FirstOrderDigesterCode = 801;

namespace first_order_message {
inline constexpr MessageNumber UnknownModel = 32093;
inline constexpr MessageNumber ZeroVolume = 32610;
inline constexpr MessageNumber MissingStream = 32611;
inline constexpr MessageNumber WarmStartMissing = 32612;
inline constexpr MessageNumber Initialise = 32613;
inline constexpr MessageNumber Create = 32614;
inline constexpr MessageNumber ReadRunData = 32617;
inline constexpr MessageNumber ReadUnits = 32620;
}  // namespace first_order_message

class BMAD1 final : public DigesterModule<BMAD1Record, FirstOrderDigesterState> {
public:
    BMAD1(UnitServices services, CombinedMAD* front);
    ~BMAD1() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    // The volume, then the streams; the last digester at fault decides.
    MessageNumber Check() const;
    // After the hours, the seven states of the current set.
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    ParameterValue GetParameter(UnitId id, std::int16_t stage, std::int16_t number) override;
    // Whatever the number, the sludge volume (in US gallons with US units on).
    void SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value) override;

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    static Declaration Declare(BMAD1& self);
};

// The results window's titles of the seven states.
std::vector<std::string> FirstOrderDigesterTitles();

}  // namespace velda::frontend
