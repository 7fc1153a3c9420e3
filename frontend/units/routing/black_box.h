#pragma once
// BLACKBOX: the black box (process type 1200), one inlet and one outlet whose
// effluent follows from the influent by a correlation per determinand. Each of
// the 44 determinands has a correlation number and coefficients A to D; the
// defaults (correlation 1, A 0, B 1, C 0, D 0) pass every determinand through.
// The unit has no states, no operation values, no results file and no cost:
// its coefficients are its engine parameters, 220 per unit.

#include "units/routing/black_box_outputs.h"
#include "units/framework/flow_element.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velda::frontend {

inline constexpr ProcessTypeCode BlackBoxType = 1200;
inline constexpr int BlackBoxParameters = 5 * BlackBoxOutputCount;

struct BlackBoxCoefficients {
    std::int16_t Model = 1;  // the correlation number
    float A = 0;
    float B = 1;
    float C = 0;
    float D = 0;
};

struct BLACKBOXRecord : UnitRecord<2> {
    // -1: the default table, not saved with the run; 0: the unit's own table.
    std::int16_t UsesDefaults = FlagTrue;
    std::array<BlackBoxCoefficients, BlackBoxOutputCount> Coefficients{};
};

// A number written in full (spaces around it allowed); none for any other text.
std::optional<float> CoefficientNumber(std::string_view text);

class BLACKBOX final : public FlowElementModule<BLACKBOXRecord> {
public:
    explicit BLACKBOX(UnitServices services);
    ~BLACKBOX() override;

    // The 44 determinands stand in for stages in the parameter and output lists.
    static int OutputCount() { return BlackBoxOutputCount; }
    static std::string OutputName(int d) { return std::string(BlackBoxOutputName(d)); }

    // The coefficient grid of the unit, or of its master when it is linked to one.
    int EditCalibUnit(UnitId id) override;
    // The stage is the determinand, the number the coefficient (1 A to 4 D). A
    // text that is not a number is refused and the coefficient keeps its value;
    // a value set makes the table the unit's own, so that it is saved with the run.
    void SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read) override;
    // "A" to "D" in any case choose the coefficient; any other name is A.
    void SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float value, std::string& text,
                       bool read) override;
    bool TakesNamedValue(std::string_view) const override { return true; }
    // Its coefficients are named by determinand, 1 to 44, as the stage.
    std::optional<NamedValueStages> NamedValueStagesOf(UnitId, std::string_view, bool input) override
    {
        if (!input)
            return std::nullopt;
        return NamedValueStages{1, BlackBoxOutputCount, "determinand", "determinands"};
    }

    // A linked unit takes its master's table, and gives its own to it.
    void CopyFromMaster(BLACKBOXRecord& unit);
    void CopyToMaster(const BLACKBOXRecord& unit);

    // The refusals of texts that are not numbers, as their warnings say them.
    std::vector<std::string> refusals;
    // Where each unit's parameter slice starts in the engine's array, from its registration.
    std::map<UnitId, std::int32_t> parameterStart;

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::EditCalibUnit:
        case UnitRole::SetParameterText:
        case UnitRole::SetNamedValue: return true;
        default: return FlowElementModule<BLACKBOXRecord>::OffersOwn(role);
        }
    }

private:
    void Refuse(const std::string& text, int d, int coefficient);
};

std::unique_ptr<BLACKBOX> MakeBLACKBOX(UnitServices services);

}  // namespace velda::frontend
