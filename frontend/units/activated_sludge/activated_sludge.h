#pragma once
// The activated-sludge unit modules: multi-stage aeration tanks (ACTSLDGE,
// process type 500), two-feed tanks (ACTSLDGE2, 4500) and oxidation ditches
// (OXIDITCH, 600), each the shared aeration module over its record.

#include "units/activated_sludge/aeration_module.h"

namespace velda::frontend {

inline constexpr ProcessTypeCode AerationTankType = 500;
inline constexpr ProcessTypeCode TwoFeedTankType = 4500;
inline constexpr ProcessTypeCode OxidationDitchType = 600;

class ACTSLDGE final : public AerationModule<ACTSLDGERecord> {
public:
    explicit ACTSLDGE(UnitServices services);
    ~ACTSLDGE() override;
};

class ACTSLDGE2 final : public AerationModule<ACTSLDGE2Record> {
public:
    explicit ACTSLDGE2(UnitServices services);
    ~ACTSLDGE2() override;
};

class OXIDITCH final : public AerationModule<OXIDITCHRecord> {
public:
    explicit OXIDITCH(UnitServices services);
    ~OXIDITCH() override;
};

}  // namespace velda::frontend
