// Which named values an activated-sludge unit gives and takes at a stage, and
// why it would not act on one: a client that hands in a set point the stage's
// control never reads, or a KLa the unit cannot hold, is told so instead of
// running on as if it had been heard.

#include "units/activated_sludge/aeration_access.h"
#include "units/activated_sludge/aeration_detail.h"

#include <array>
#include <cfloat>
#include <cstdio>
#include <span>

namespace velda::frontend {

namespace {

using aeration_access::kSetterNames;
using aeration_access::kTankSetterNames;

// The names GetNamedValue may answer; a unit's model and stage decide which it does.
constexpr std::string_view kOutputNames[] = {
    "DISSOLVED_BOD", "BOD",           "SS",       "AMMONIA", "NITRATE", "SOLUBLE_P", "DO", "DISSOLVED_COD",
    "COD",           "OXYGEN-DEMAND", "AIR-FLOW",
};
constexpr std::string_view kTankOutputNames[] = {"MIXER-STATUS", "BLOWER-STATUS", "TOTAL-AIR-FLOW", "BLOWER-FLOW"};

// The stage grid's captions of the control laws (1 to 8).
std::string LawName(int law)
{
    static constexpr const char* names[] = {"Fixed KLa",      "On/off DO control",      "Proportional DO control",
                                            "PI DO control",  "On/off nitrate control", "Three-level DO control",
                                            "Timed aeration", "No aeration control"};
    return law >= 1 && law <= 8 ? names[law - 1] : "no aeration control (law " + std::to_string(law) + ")";
}

// The range of a setter's value, as the stage and operation grids hold it.
struct Range {
    double lowest = 0;
    double highest = FLT_MAX;
    const char* unit = "";
};

Range RangeOf(int number)
{
    switch (number) {
    case 1: return {0, 20, " mg/l"};
    case 2:
    case 3: return {0, 1000, " 1/h"};
    case 6:
    case 7: return {0, FLT_MAX, " h"};
    default: return {};
    }
}

std::string NumberText(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

// Why the value text cannot be stored for the setter's number; "" when it can.
std::string RangeRefusal(int number, std::string_view name, const std::string& text)
{
    const std::optional<double> read = aeration_access::NumberOf<double>(text);
    if (!read || !std::isfinite(*read))
        return std::string(name) + " takes a number: \"" + text + "\" is none";
    const double value = *read;
    const Range range = RangeOf(number);
    if (value >= range.lowest && value <= range.highest)
        return {};
    const std::string allowed =
        range.highest < FLT_MAX
            ? "from " + NumberText(range.lowest) + " to " + NumberText(range.highest) + range.unit
            : NumberText(range.lowest) + range.unit + " or more (the largest single-precision number, " +
                  NumberText(FLT_MAX) + ", at most)";
    return std::string(name) + " must be " + allowed + ": " + text + " is outside that";
}

}  // namespace

template <class Record>
std::vector<std::string> AerationModule<Record>::NamedValueNames(UnitId id, std::int16_t stage, bool input)
{
    std::vector<std::string> names;
    const Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return names;
    const bool tank = PlainTank(kind_);
    auto offer = [&](std::string_view name) {
        if (input ? NamedValueRefusal(id, stage, name, nullptr).empty()
                  : NamedValueOf(*unit, stage, name) != NotProvided)
            names.emplace_back(name);
    };
    if (input) {
        for (const auto& [name, number] : kSetterNames)
            offer(name);
        if (tank)
            for (std::string_view name : kTankSetterNames)
                offer(name);
    } else {
        for (std::string_view name : kOutputNames)
            offer(name);
        if (tank)
            for (std::string_view name : kTankOutputNames)
                offer(name);
    }
    return names;
}

template <class Record>
std::string AerationModule<Record>::NamedValueRefusal(UnitId id, std::int16_t stage, std::string_view name,
                                                      const std::string* text)
{
    using namespace aeration_access;
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return "there is no such unit";
    const bool tank = PlainTank(kind_);
    const std::string at = "stage " + std::to_string(stage);
    const std::optional<int> number = SetterNumber(kind_, name);
    if (!number && tank && TakesNamedValue(name)) {
        // The blowers' statuses: the unit's first three.
        if (ValidBlower(stage))
            return {};
        return "the blowers are numbered 1 to 3: " + std::to_string(stage) + " is none of them";
    }
    if (!number)
        return "it takes no value named " + std::string(name);
    if (*number == -1) {
        // The manual KLa holds for the whole unit: "True", or a number other than 0, switches it
        // on; "False" or 0 gives each stage it took over its set point back, which a stage saved
        // under manual KLa has no record of.
        double value = 0;
        const bool off =
            text != nullptr && (SameTextIgnoringCase(*text, "False") || (FiniteNumber(*text, value) && value == 0));
        const int stages = std::clamp<int>(unit->NumberOfStages, 1, MaxAerationStages);
        for (int s = 1; off && s <= stages; ++s)
            if (unit->Stages[static_cast<std::size_t>(s - 1)].DOSetPoint == ManualKLaSetPoint &&
                !(unit->SetPointsBeforeManualKLa[static_cast<std::size_t>(s - 1)] > 0))
                return "stage " + std::to_string(s) +
                       " was under manual KLa when the run was saved, so its DO set point from before is not known: "
                       "\"False\" cannot give it back; set it in the stage data";
        return {};
    }
    const std::string why = [&]() -> std::string {
        const std::optional<AerationLayout> layout = aeration_detail::LayoutOf(kind_, *unit);
        float* field = TextField(kind_, *unit, stage, *number);
        if (*number == 8 && field == nullptr) {
            std::string from;
            for (int r = 1; r <= std::min<int>(unit->NumberOfMLSSRecycles, static_cast<int>(Record::RecycleSlots)); ++r)
                from += (from.empty() ? "" : ", ") +
                        std::to_string(unit->MLSSRecycles[static_cast<std::size_t>(r - 1)].FromStage);
            return "no MLSS recycle leaves " + at +
                   (from.empty() ? std::string(" (the unit has none)") : "; its recycles leave stage " + from);
        }
        // Under no wastage the unit wastes nothing, whatever its schedule's wastage holds.
        if (*number >= 5 && *number <= 7 && unit->WastageMethod == 0)
            return "its wastage method is no wastage, under which it wastes nothing: a wastage value would change "
                   "nothing";
        if (*number >= 5 && *number <= 7 && field == nullptr)
            return "the unit has no operation rows, whose wastage the value would set";
        // The numbers above 8 name a kinetic constant on the models that dose no metal.
        const AerationOperationRow* first = unit->Operation.rows.empty() ? nullptr : &unit->Operation.rows.front();
        if (*number >= 9 && field != nullptr &&
            (first == nullptr || (field != &first->QMetal && field != &first->CMetal)))
            return "model " + std::to_string(unit->Model) + " doses no metal";
        if (field == nullptr || !layout)
            return "model " + std::to_string(unit->Model) + " has no such value at " + at;
        if (*number > 3)
            return {};
        const StageData& s = unit->Stages[static_cast<std::size_t>(stage - 1)];
        if (*number == 1 && tank && s.DOSetPoint == ManualKLaSetPoint)
            return at + " is under manual KLa (Manual-KLa), which keeps its DO set point";
        if (layout->family == AerationFamily::Own) {
            if (*number == 3 && !(s.DOSetPoint > 0))
                return at + " has no DO set point and runs at its maximum KLa: the minimum KLa bounds only the "
                            "DO control that a set point above 0 turns on (DO_SP)";
            return {};
        }
        const int law = s.Controller;
        const std::string runs = at + " runs under " + LawName(law) + " (its flow distribution data)";
        if (*number == 1 && law != 3 && law != 4)
            return runs + ", which reads no DO set point: only Proportional DO control and PI DO control do";
        if (layout->family == AerationFamily::ThirdGeneration)
            return {};
        if (*number == 2 && !(law >= 1 && law <= 7))
            return runs + ", under which no KLa is set";
        if (*number == 3 && !(law >= 2 && law <= 7))
            return runs + (law == 1 ? ", which holds the maximum KLa: the minimum KLa is used only by the other "
                                      "controls"
                                    : ", under which no KLa is set");
        return {};
    }();
    if (!why.empty() || text == nullptr)
        return why;
    return RangeRefusal(*number, name, *text);
}

template <class Record>
std::optional<CoupledInput> AerationModule<Record>::CoupledInputOf(UnitId, std::int16_t, std::string_view name)
{
    // Manual KLa is switched on by "True" or a number other than 0; a blower set on runs, stops
    // or is at fault by its text, and one set off or reset takes any text.
    static const std::vector<CoupledInput> words = {
        {{"Manual-KLa"}, true, -FLT_MAX, FLT_MAX, "", {"True", "False"}},
        {{"BLOWER-STATUS-ON"}, false, 0, 0, "", {"RUNNING", "STOPPED", "FAULT"}},
        {{"BLOWER-STATUS-OFF", "BLOWER-STATUS-RESET"}, false, 0, 0, "", {}},
    };
    const CoupledInput* input = PlainTank(kind_) ? CoupledInputNamed(words, name) : nullptr;
    return input != nullptr ? std::optional<CoupledInput>(*input) : std::nullopt;
}

template <class Record>
std::optional<NamedValueStages> AerationModule<Record>::NamedValueStagesOf(UnitId, std::string_view name, bool input)
{
    if (!PlainTank(kind_))
        return std::nullopt;
    // Arrays of their own: a list built in the condition's arms would end with it.
    static constexpr std::array<std::string_view, 3> inputs = {"BLOWER-STATUS-ON", "BLOWER-STATUS-OFF",
                                                               "BLOWER-STATUS-RESET"};
    static constexpr std::array<std::string_view, 2> outputs = {"BLOWER-STATUS", "BLOWER-FLOW"};
    const std::span<const std::string_view> blower =
        input ? std::span<const std::string_view>(inputs) : std::span<const std::string_view>(outputs);
    for (std::string_view listed : blower)
        if (SameTextIgnoringCase(name, listed))
            return NamedValueStages{1, 3, "blower", "blowers"};
    return std::nullopt;
}

template class AerationModule<ACTSLDGERecord>;
template class AerationModule<ACTSLDGE2Record>;
template class AerationModule<OXIDITCHRecord>;
template class AerationModule<VITOXRecord>;

}  // namespace velda::frontend
