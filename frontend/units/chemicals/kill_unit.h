#pragma once
// BUGKILL (process type 5100): the acid stripper, which doses an acid into a
// stream on a schedule so that its biomass is killed and turned into soluble,
// slowly degradable and inert matter. No states and no results file: the
// engine sets the outlet in its output pass. The five calibration values may
// be shared with a master unit.

#include "units/framework/flow_element.h"

#include <cstddef>
#include <memory>

namespace velda::frontend {

inline constexpr ProcessTypeCode KillUnitType = 5100;
inline constexpr std::int32_t KillUnitModelCode = 5101;
inline constexpr std::size_t KillScheduleCapacity = 31;
// No schedule row is in force at the start of a warm-started run.
inline constexpr MessageNumber KillShiftFailed = 3241;

struct KillOperationRow : ScheduleRow {
    float Flow = 0;      // acid flow
    float Molarity = 0;  // acid strength
};

struct BUGKILLRecord : UnitRecord<2> {
    std::int16_t CalibrationDefault = FlagTrue;
    float fXS = 0.2f;         // share of the killed biomass COD that becomes slowly degradable
    float fSI = 0.1f;         // ... soluble inert
    float fXI = 0.6f;         // ... particulate inert
    float NContent = 0.086f;  // nitrogen per biomass COD
    float fFe = 0.6f;         // share of the inorganic solids and metal hydroxide dissolved
    OperationSchedule<KillOperationRow> operation;
};

class BUGKILL final : public FlowElementModule<BUGKILLRecord> {
public:
    explicit BUGKILL(UnitServices services);
    ~BUGKILL() override;

    // A linked unit takes its master's calibration values, or gives its own.
    void CopyFromMaster(BUGKILLRecord& unit);
    void CopyToMaster(const BUGKILLRecord& unit);
};

std::unique_ptr<BUGKILL> MakeBUGKILL(UnitServices services);

}  // namespace velda::frontend
