#pragma once
// HUMUS: the humus tanks of the open works (process type 400), settling tanks
// after biological filters that split their feed into a clarified outlet and a
// humus sludge. A tank has a surface area and two calibration values per run,
// shared with a master unit when it is linked to one; it has no state, no
// operation schedule and no results file. The module is its declarations
// (humus_declarations.cpp) and its own rules (humus_rules.cpp).

#include "units/framework/declared_unit_module.h"

#include <cstdint>
#include <string>

namespace velda::frontend {

// The two calibration values, copied whole between a follower and its master.
struct HumusCalibration {
    float PercTSInSludge = 5;            // % dry solids of the humus sludge
    float Flow95PercentRemoval = 0.72f;  // m/h: surface loading at which 95 % of the settleable solids settle
};

// Connection points in the order of SetLinks: inlet, clarified outlet, humus sludge.
namespace humus_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
inline constexpr std::size_t Sludge = 2;
}  // namespace humus_link

// A humus tank has no layers; the framework's layer is an empty stand-in.
struct HumusLayer {
    float unused = 0;
};

struct HUMUSRecord : UnitRecord<3> {
    float Area = 0;  // m2
    std::int16_t CalibSwgDefault = FlagTrue;
    HumusCalibration calibration;
    HumusLayer layer;
};

inline constexpr ProcessTypeCode HumusTankType = 400;
inline constexpr std::int32_t HumusTankModelCode = 401;

class HUMUS final : public DeclaredUnitModule<HUMUSRecord, HumusLayer> {
public:
    explicit HUMUS(UnitServices services);
    ~HUMUS() override;

    // The optimiser's one entry is the area, the calibration's one the 95 %
    // loading: each is set whatever number the caller passes.
    void SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value) override;
    void SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read) override;
    std::string CheckFindingPlace(MessageNumber number) const override;

private:
    static Declaration Declare(HUMUS& self);
    static UnitTables<HUMUSRecord> Tables(const HUMUS& self);

    // Rules of the module's own (humus_rules.cpp).
    static bool Defaults(HUMUSRecord& unit);
    void PullMasterCalibration(HUMUSRecord& unit);
    void PushMasterCalibration(const HUMUSRecord& unit);
    MessageNumber Check() const;
};

}  // namespace velda::frontend
