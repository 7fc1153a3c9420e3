// What the sand filter answers and takes by name: the coupling's stage values,
// the backwash period and the cycles a day of the row in force, the bed's depth
// and media check; and the backwash setters, which spread filters set together
// evenly over the cycle. A cycle time or count of 0 answers "-999" and changes
// nothing, so that nothing divides by zero.

#include "units/secondary/sand_filter.h"

#include <cmath>
#include <algorithm>
#include <locale>
#include <optional>
#include <sstream>

namespace velda::frontend {

namespace {

using R = SANDRecord;
using Row = SandOperationRow;

const Row& ResetRow()
{
    static const Row row{};
    return row;
}

// The number a whole text holds (blanks around it allowed), whatever the locale.
bool NumericText(const std::string& text, double& value)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> value;
    if (in.fail())
        return false;
    in >> std::ws;
    return in.eof() && std::isfinite(value);
}

// 24 / cycle time, rounded to the nearest whole number with halves to even; none for a time of 0.
std::optional<long> CyclesADay(float cycleTime)
{
    if (!(cycleTime != 0) || !std::isfinite(cycleTime))
        return std::nullopt;
    const double cycles = 24.0 / static_cast<double>(cycleTime);
    if (!std::isfinite(cycles) || std::fabs(cycles) > 1e9)
        return std::nullopt;
    return static_cast<long>(std::nearbyint(cycles));
}

// The position (from 0) of the row in force at a time, 0 when there is no row.
std::size_t PositionInForce(const R& unit, double hours)
{
    return unit.operation.rows.empty() ? 0
                                       : unit.operation.PositionInForce(static_cast<double>(static_cast<float>(hours)));
}

// The stage values by group code: the sums of a stage's values (of a model-4 filter's state).
constexpr int GroupCount = 8;
const char* const GroupNames[GroupCount] = {"DISSOLVED_BOD", "BOD",           "SS", "AMMONIA", "NITRATE",
                                            "SOLUBLE_P",     "DISSOLVED_COD", "COD"};

}  // namespace

std::vector<std::string> SandGivenNames()
{
    std::vector<std::string> names(GroupNames, GroupNames + GroupCount);
    names.insert(names.end(), {"BACKWASH-PERIOD", "BACKWASH-CYCLES", "DEPTH", "CHECK-MEDIA"});
    return names;
}

std::optional<NamedValueStages> SAND::NamedValueStagesOf(UnitId, std::string_view name, bool input)
{
    if (input || !SameTextIgnoringCase(name, "DEPTH"))
        return std::nullopt;
    return NamedValueStages{1, 32767, "link", "links"};
}

const SandOperationRow& SandRowInForce(const SANDRecord& unit, double hours)
{
    if (unit.operation.rows.empty())
        return ResetRow();
    return unit.operation.rows[PositionInForce(unit, hours)];
}

double SandBedEfficiency(const SANDRecord& unit, double hours)
{
    const Row& row = SandRowInForce(unit, hours);
    const double clean =
        static_cast<double>(row.Best) *
        std::exp(-static_cast<double>(row.Foul) * (hours - static_cast<double>(unit.BackwashCycleStart)));
    return std::max(clean, static_cast<double>(row.Worst));
}

std::string SAND::StageValue(const SANDRecord& unit, std::int16_t stage, int group) const
{
    // Only a model-4 filter keeps the values of its stages; every other model answers 0.
    double sum = 0;
    if (unit.Model == 4 && stage >= 1 && stage <= R::MaxStages) {
        const SandStageState& s = unit.stages.At(stage, EndSlot);
        auto v = [&s](std::initializer_list<int> numbers) {
            double total = 0;
            for (int n : numbers)
                total += static_cast<double>(s.Value[static_cast<std::size_t>(n - 1)]);
            return total;
        };
        switch (group) {
        case 1: sum = v({1, 2}); break;
        case 2: sum = v({1, 2, 4, 45}); break;
        case 3: sum = v({6, 7, 47, 48}); break;
        case 4: sum = v({8}); break;
        case 5: sum = v({9}); break;
        case 6: sum = v({12}); break;
        case 7: sum = v({1, 2, 3}); break;
        case 8: sum = v({1, 2, 3, 4, 5, 45, 46}); break;
        default: break;
        }
    }
    return ShortestText(sum);
}

std::string SAND::GetNamedValue(UnitId id, std::int16_t stage, std::string_view name)
{
    const SANDRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return std::string(NotProvided);
    for (int g = 0; g < GroupCount; ++g)
        if (SameTextIgnoringCase(name, GroupNames[g]))
            return StageValue(*unit, stage, g + 1);
    const double t = Services().elapsedHours();
    const Row& row = SandRowInForce(*unit, t);
    if (SameTextIgnoringCase(name, "BACKWASH-PERIOD"))
        return ShortestText(row.CycleTime);
    if (SameTextIgnoringCase(name, "BACKWASH-CYCLES")) {
        const std::optional<long> cycles = CyclesADay(row.CycleTime);
        return cycles ? std::to_string(*cycles) : std::string(NotProvided);
    }
    const double efficiency = SandBedEfficiency(*unit, t);
    if (SameTextIgnoringCase(name, "DEPTH")) {
        // The stage argument names a link here.
        const double flow = Services().linkFlow(static_cast<LinkId>(stage));
        if (flow == 0)
            return "0";
        if (!(unit->Area > 0) || !(efficiency > 0))
            return std::string(NotProvided);
        return ShortestText(flow / static_cast<double>(unit->Area) / efficiency);
    }
    if (SameTextIgnoringCase(name, "CHECK-MEDIA"))
        return 0.75 * static_cast<double>(row.Best) > efficiency ? "Media shows signs of being fouled"
                                                                 : "Media looks normal";
    return std::string(NotProvided);
}

bool SAND::SetNamed(SANDRecord& unit, std::string_view name, std::string& text, bool read)
{
    std::vector<Row>& rows = unit.operation.rows;
    const Row& first = rows.empty() ? ResetRow() : rows.front();
    const std::size_t from = PositionInForce(unit, Services().elapsedHours());
    const bool period = SameTextIgnoringCase(name, "BACKWASH-PERIOD");
    if (read) {
        if (period) {
            text = ShortestText(first.CycleTime);
        } else {
            const std::optional<long> cycles = CyclesADay(first.CycleTime);
            text = cycles ? std::to_string(*cycles) : std::string(NotProvided);
        }
        return true;
    }
    double value = 0;
    if (!NumericText(text, value))
        return true;
    if (period) {
        for (std::size_t r = from; r < rows.size(); ++r)
            rows[r].CycleTime = static_cast<float>(value);
        return true;
    }
    // A number of backwash cycles a day; the filters set together backwash one after another.
    if (value == 0) {
        text = std::string(NotProvided);
        return true;
    }
    const double cycle = 24.0 / value;
    const auto& units = Units();
    double position = 0;
    for (std::int32_t i = 1; i <= units.Count(); ++i)
        if (&units.At(i) == &unit)
            position = i;
    const double count = units.Count();
    for (std::size_t r = from; r < rows.size(); ++r) {
        rows[r].CycleTime = static_cast<float>(cycle);
        rows[r].Phase = static_cast<float>(cycle * (position - 1) / count);
    }
    return true;
}

}  // namespace velda::frontend
