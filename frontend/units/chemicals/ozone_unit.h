#pragma once
// O3_PEROXIDE (process type 5500): the ozone and peroxide unit, through which
// ozone gas is passed on a schedule so that part of the organic matter of the
// stream is oxidised. No states and no results file; the calibration set may
// be shared with a master unit.

#include "units/framework/flow_element.h"

#include <cstddef>
#include <memory>

namespace velda::frontend {

inline constexpr ProcessTypeCode OzoneUnitType = 5500;
inline constexpr std::int32_t OzoneUnitModelCode = 5501;
inline constexpr std::size_t OzoneScheduleCapacity = 31;

struct OzoneOperationRow : ScheduleRow {
    float GasFlow = 0;     // ozone gas flow
    float O3_Conc = 180;   // ozone in the gas
    float O3_Eff = 0.96f;  // transfer efficiency
};

struct O3_PEROXIDERecord : UnitRecord<2> {
    std::int16_t CalibrationDefault = FlagTrue;
    // 1 regression on a, b, c and d; 2 the coefficient simple; 3 the coefficient theory.
    std::int16_t OxidationMode = 1;
    float a = 146.824f, b = -4.389f, c = 0.651f, d = 0;
    float theory = 0.336f;
    float simple = 0.4f;
    float NH3Rem = 0.3f;
    OperationSchedule<OzoneOperationRow> operation;
};

class O3_PEROXIDE final : public FlowElementModule<O3_PEROXIDERecord> {
public:
    explicit O3_PEROXIDE(UnitServices services);
    ~O3_PEROXIDE() override;

    // A mode outside 1 to 3 (which has no coefficient to pack), else a missing link.
    MessageNumber CheckConnections() override
    {
        return DeclaredUnitModule<O3_PEROXIDERecord, NoLayer>::CheckConnections();
    }

    void CopyFromMaster(O3_PEROXIDERecord& unit);
};

std::unique_ptr<O3_PEROXIDE> MakeO3_PEROXIDE(UnitServices services);

}  // namespace velda::frontend
