#pragma once
// UV (process type 4700): ultraviolet disinfection units, which pass their inflow
// on and report the E. coli count of the outflow from the UV intensity in force,
// the contact time, the suspended solids of the inflow and six calibration values.
// No states; one engine output. Unlike the chlorination tank, a unit's reporting
// choice is stored with every run.

#include "units/chemicals/disinfection_contact.h"

#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode UvUnitType = 4700;
inline constexpr std::int32_t UvModelCode = 4701;

namespace uv_message {
inline constexpr MessageNumber VolumeNotPositive = 12669;
inline constexpr MessageNumber LinkMissing = 12670;
inline constexpr MessageNumber InitialNotFound = 12671;
inline constexpr MessageNumber WarmStartMissing = 12672;
inline constexpr MessageNumber InitialiseFailed = 12673;
inline constexpr MessageNumber UnknownModel = 12676;
inline constexpr MessageNumber ReadUnits = 12680;
}  // namespace uv_message

struct UvOperationRow : ScheduleRow {
    float Intensity = 0;
};

// The count law's coefficients, copied whole between a follower and its master.
struct UvCalibration {
    float log10A = 11.133f;
    float a = 0.976f;   // exponent of the suspended solids
    float b = -4.053f;  // exponent of the transmittance
    float n = -1.877f;  // exponent of the dose
    float a1 = 20;      // transmittance at no solids, %
    float a2 = 0;       // fall of the transmittance per mg/l of solids
};

struct UVRecord : UnitRecord<2> {
    static constexpr std::size_t ScheduleRows = 11;

    float Volume = 0;  // m3
    std::int16_t NumberOfStages = 1;
    OperationSchedule<UvOperationRow> operation;
    float EColiCount = 0;  // MPN per 100 ml, from the engine
    std::int16_t CalibrationDefault = FlagTrue;
    UvCalibration calibration;
};

class UV final : public ContactUnitModule<UVRecord> {
public:
    explicit UV(UnitServices services);
    ~UV() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    MessageNumber WriteResultsLine(int slot) override;

private:
    static Declaration Declare(UV& self);
};

}  // namespace velda::frontend
