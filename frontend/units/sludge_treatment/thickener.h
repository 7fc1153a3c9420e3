#pragma once
// Thickener: the sludge thickeners of the open works (process type 5700),
// which split their feed into thickened sludge and liquor by a target solids
// content and recovery and account for the conditioning chemicals used. It
// runs on the engine's dewatering routine (solids_split.h), keeps no states
// and writes no results file.

#include "units/sludge_treatment/solids_split.h"

namespace velda::frontend {

struct ThickenerRecord : SolidsSplitRecord {};

inline constexpr ProcessTypeCode ThickenerType = 5700;

// The thickener's own failures, one number each.
namespace thickener_message {
inline constexpr MessageNumber Unconnected = 12271;
inline constexpr MessageNumber Initialise = 12272;
inline constexpr MessageNumber Create = 12273;
inline constexpr MessageNumber ReadRunData = 12274;
inline constexpr MessageNumber DeleteRunData = 12275;
inline constexpr MessageNumber WriteUnits = 12276;
inline constexpr MessageNumber DeleteWorksData = 12277;
inline constexpr MessageNumber ReadUnits = 12278;
}  // namespace thickener_message

class Thickener final : public DeclaredUnitModule<ThickenerRecord, ChemicalUse> {
public:
    explicit Thickener(UnitServices services);
    ~Thickener() override;

private:
    static Declaration Declare(Thickener& self);
};

}  // namespace velda::frontend
