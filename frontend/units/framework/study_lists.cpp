#include "units/framework/study_lists.h"

#include <algorithm>
#include <array>

namespace velda::frontend::calibration {

namespace {

constexpr std::array<std::int16_t, 17> kCalibrationExcluded{
    0, 5, 10, 15, 60, 400, 1800, 10200, 10300, 10400, 10425, 10500, 10600, 10700, 10800, 10900, 11000};
constexpr std::array<std::int16_t, 19> kOptimisationExcluded{
    0, 5, 10, 15, 60, 400, 1200, 10000, 10100, 10200, 10300, 10400, 10425, 10500, 10600, 10700, 10800, 10900, 11000};
constexpr std::array<std::int16_t, 24> kDataEntryExcluded{0,     5,     10,    15,    60,    400,   1200,  1800,
                                                          2300,  2400,  2750,  3050,  10000, 10100, 10200, 10300,
                                                          10400, 10425, 10500, 10600, 10700, 10800, 10900, 11000};
constexpr std::int16_t kConstraintAlsoExcluded = 3500;
constexpr std::array<std::int16_t, 18> kSensitivityOutputExcluded{
    0, 5, 10, 15, 60, 1200, 10000, 10100, 10200, 10300, 10400, 10425, 10500, 10600, 10700, 10800, 10900, 11000};
constexpr std::int16_t kParameterSetter = 5400;
constexpr std::int16_t kBlackBox = 1200;

template <std::size_t N>
bool In(const std::array<std::int16_t, N>& codes, std::int16_t code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool Excluded(UnitListFor dialog, std::int16_t code)
{
    switch (dialog) {
    case UnitListFor::Calibration: return In(kCalibrationExcluded, code);
    case UnitListFor::ParameterSetter: return In(kCalibrationExcluded, code) || code == kParameterSetter;
    case UnitListFor::Optimisation: return In(kOptimisationExcluded, code);
    case UnitListFor::DataEntry: return In(kDataEntryExcluded, code);
    case UnitListFor::Constraint: return In(kDataEntryExcluded, code) || code == kConstraintAlsoExcluded;
    case UnitListFor::SensitivityOutput: return In(kSensitivityOutputExcluded, code);
    }
    return true;
}

}  // namespace

std::vector<std::string> StudyUnitNames(const PositionList<FlowsheetProcess>& processes, UnitListFor dialog)
{
    std::vector<std::string> names;
    for (const FlowsheetProcess& p : processes) {
        if (p.deleted)
            continue;
        if (!Excluded(dialog, p.typeCode))
            names.push_back(p.name);
    }
    return names;
}

std::vector<std::string> StudyStageList(const FlowsheetProcess* unit, UnitListFor dialog,
                                        std::span<const std::string> blackBoxCaptions)
{
    std::vector<std::string> stages;
    if (unit == nullptr)
        return stages;
    if (unit->typeCode == 500 || unit->typeCode == 600 || unit->typeCode == 1500) {
        for (int s = 1; s <= unit->numberOfStages; ++s)
            stages.push_back(" " + std::to_string(s));
    } else if (unit->typeCode == kBlackBox && dialog != UnitListFor::Optimisation) {
        stages.assign(blackBoxCaptions.begin(), blackBoxCaptions.end());
    }
    return stages;
}

}  // namespace velda::frontend::calibration
