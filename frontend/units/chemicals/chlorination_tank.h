#pragma once
// Chlorination (process type 4200): chlorination tanks, which pass their inflow on
// and report the share of the E. coli that the chlorine dose in force removes over
// the contact time of the tank. No states; one engine output.

#include "units/chemicals/disinfection_contact.h"

#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode ChlorinationTankType = 4200;
inline constexpr std::int32_t ChlorinationModelCode = 4201;

// The tank's own numbers of the catalogue (kind "chlorination tank").
namespace chlorination_message {
inline constexpr MessageNumber VolumeNotPositive = 12689;
inline constexpr MessageNumber LinkMissing = 12690;
inline constexpr MessageNumber InitialNotFound = 12691;
inline constexpr MessageNumber WarmStartMissing = 12692;
inline constexpr MessageNumber InitialiseFailed = 12693;
inline constexpr MessageNumber UnknownModel = 12687;
inline constexpr MessageNumber ReadUnits = 12700;
}  // namespace chlorination_message

struct ChlorinationOperationRow : ScheduleRow {
    float Cl2Dose = 1;
};

struct ChlorinationRecord : UnitRecord<2> {
    static constexpr std::size_t ScheduleRows = 11;

    float Volume = 0;  // m3
    std::int16_t NumberOfStages = 1;
    OperationSchedule<ChlorinationOperationRow> operation;
    float PercentRemoval = 0;  // of E. coli, from the engine
    std::int16_t CalibrationDefault = FlagTrue;
    float KillRate = 0.5f;  // per dose and minute of contact
};

class Chlorination final : public ContactUnitModule<ChlorinationRecord> {
public:
    explicit Chlorination(UnitServices services);
    ~Chlorination() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    MessageNumber WriteResultsLine(int slot) override;

private:
    static Declaration Declare(Chlorination& self);
};

}  // namespace velda::frontend
