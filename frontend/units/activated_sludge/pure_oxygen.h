#pragma once
// The pure-oxygen tank modules VITOX (process type 4400) and VITOX2 (4600): two
// more kinds of the shared aeration module, twins that differ only in their
// type code, tables, key column and message numbers (VITOX2's are 30 higher).
// They run on the ordinary activated-sludge lanes (500 + model) and are found
// in the engine's process map under their own type codes.

#include "units/activated_sludge/aeration_module.h"

namespace velda::frontend {

inline constexpr ProcessTypeCode PureOxygenTankType = 4400;
inline constexpr ProcessTypeCode PureOxygenTank2Type = 4600;

// The description of either twin; second picks VITOX2.
AerationKind PureOxygenKind(bool second);

class VITOX final : public AerationModule<VITOXRecord> {
public:
    explicit VITOX(UnitServices services);
    ~VITOX() override;
};

class VITOX2 final : public AerationModule<VITOXRecord> {
public:
    explicit VITOX2(UnitServices services);
    ~VITOX2() override;
    // The works layer binds this tank's links with five arguments, the third of which
    // (connection point 3, which the tank lacks) is never set: it is dropped, so the
    // outlet and the wastage reach their own connection points.
    void SetLinks(UnitId unit, std::span<const LinkId> links) override;
};

}  // namespace velda::frontend
