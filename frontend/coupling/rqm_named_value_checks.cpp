// What a coupled program may name and hand in, checked before a run uses it:
// a unit's stage must be one it has, a name one its module answers, a value
// one its stage would act on and hold; a stream gives the names of its table
// and takes those its input knows. A refusal says what would be accepted.

#include "coupling/rqm_named_values.h"

#include "units/framework/unit_module.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace velda::frontend {

namespace {

constexpr ProcessTypeCode AnaerobicDigester = 800;

bool Listed(const std::vector<std::string>& names, std::string_view name, NameCase nameCase = NameCase::Ignored)
{
    for (const std::string& listed : names)
        if (nameCase == NameCase::Exact ? listed == name : SameTextNoCase(listed, name))
            return true;
    return false;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// "; it takes A, B" where the list is known.
std::string Accepted(const std::vector<std::string>& names, const std::string& verb, const std::string& where)
{
    if (names.empty())
        return {};
    return "; " + where + "it " + verb + " " + Joined(names);
}

std::string NumberText(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

// The range an input of a stream holds: its flow and concentrations are not below 0, its
// temperature that of liquid water, its pH on the scale; none beyond single precision.
std::string StreamValueRefusal(std::string_view name, double value)
{
    double lowest = 0, highest = FLT_MAX;
    // The units are those the coupling page gives for the inputs.
    std::string unit = " g/m3";
    if (SameTextNoCase(name, "DISCHARGE"))
        // The run carries a flow in m3/h in single precision: a discharge beyond this
        // becomes an infinite flow there.
        highest = FLT_MAX / 3600, unit = " m3/s";
    else if (SameTextNoCase(name, "TEMPERATURE"))
        highest = 100, unit = " °C";
    else if (SameTextNoCase(name, "PH"))
        highest = 14, unit = "";
    if (value >= lowest && value <= highest)
        return {};
    const std::string range = highest < FLT_MAX ? "from " + NumberText(lowest) + " to " + NumberText(highest) + unit
                                                : NumberText(lowest) + unit + " or more (at most " +
                                                      NumberText(FLT_MAX) + ", the largest single-precision number)";
    return std::string(name) + " must be " + range + ": " + NumberText(value) + " is outside that";
}

// "Biological reactor has stages 1 to 5: stage 99 is none of them"; a divider's
// stages are its outlets, a tank's blowers are numbered as it numbers them.
std::string OutOfRangeStage(const FlowsheetProcess& process, const NamedValueStages& stages, std::int16_t stage)
{
    const std::string& word = stages.word;
    const std::string range =
        stages.first == stages.last
            ? " has no " + stages.words + " but " + word + " " + std::to_string(stages.first)
            : " has " + stages.words + " " + std::to_string(stages.first) + " to " + std::to_string(stages.last);
    return process.name + range + ": " + word + " " + std::to_string(stage) + " is none of them";
}

}  // namespace

std::string RqmNamedValues::StageRefusal(ValueKind kind, int position, std::int16_t stage, std::string_view name,
                                         bool input) const
{
    if (kind == ValueKind::Stream) {
        // An output of a stream ignores its stage; an input names stage 1, so that a stage
        // meant for a unit's input is not taken silently by a stream of the same name.
        const Flowstream* stream = LiveStream(position);
        if (!input || stage == 1 || stream == nullptr)
            return {};
        return "the stream " + stream->link.name + " has no stages: its inputs are named at stage 1, not stage " +
               std::to_string(stage);
    }
    const FlowsheetProcess* process = kind == ValueKind::Unit ? LiveProcess(position) : nullptr;
    if (process == nullptr || StageInRange(*process, stage, name, input))
        return {};
    return OutOfRangeStage(*process, StagesOf(*process, name, input), stage);
}

std::string RqmNamedValues::Refusal(ValueKind kind, int position, std::int16_t stage, std::string_view name,
                                    bool input) const
{
    if (kind == ValueKind::Stream) {
        const Flowstream* stream = LiveStream(position);
        if (stream == nullptr)
            return "there is no such stream";
        const std::string what = "the stream " + stream->link.name;
        if (!input) {
            if (Listed(StreamOutputNames(), name))
                return {};
            return what + " gives no value named " + std::string(name) + Accepted(StreamOutputNames(), "gives", "");
        }
        if (!parts_.streamHasInput(position))
            return "no influent feeds " + what + ", so a value set on it would reach nothing";
        const std::vector<std::string> names = parts_.streamInputNames();
        if (!names.empty() && !Listed(names, name))
            return "the influent that feeds " + what + " takes no value named " + std::string(name) +
                   Accepted(names, "takes", "");
        return {};
    }
    if (kind != ValueKind::Unit)
        return "it names no unit or stream";
    const FlowsheetProcess* process = LiveProcess(position);
    if (process == nullptr)
        return "there is no such unit";
    const std::int16_t at = stage <= 0 ? std::int16_t{1} : stage;
    if (!StageInRange(*process, at, name, input))
        return OutOfRangeStage(*process, StagesOf(*process, name, input), stage);
    const NamedValueRoute* route = NamedValueRouteOf(process->typeCode);
    UnitModule* module = parts_.moduleFor(process->typeCode);
    const bool routed = route != nullptr && (input ? route->set : route->get) && module != nullptr &&
                        module->Offers(input ? UnitRole::SetNamedValue : UnitRole::GetNamedValue) &&
                        !(!input && process->typeCode == AnaerobicDigester && process->model != 3);
    if (!routed)
        return process->name + (input ? " takes" : " gives") + " no named values";
    const std::string where = "at stage " + std::to_string(at) + " ";
    if (input) {
        if (!module->TakesNamedValue(name))
            return process->name + " takes no value named " + std::string(name) +
                   Accepted(module->NamedValueNames(process->index, at, true), "takes", where);
        if (const std::string why = module->NamedValueRefusal(process->index, at, name, nullptr); !why.empty())
            return process->name + ": " + why +
                   Accepted(module->NamedValueNames(process->index, at, true), "takes", where);
        return {};
    }
    // A value that reads "-999" now is still given when the unit names it among those it gives;
    // a unit that lists its names gives those alone, whatever it reads for another.
    // A unit that compares names exactly gives a listed name only as it is written.
    const std::vector<std::string> given = module->NamedValueNames(process->index, at, false);
    if (Listed(given, name, module->NamedValueCase(false)) ||
        (given.empty() && module->GetNamedValue(process->index, at, name) != NotProvided))
        return {};
    return process->name + " gives no value named " + std::string(name) + " at stage " + std::to_string(at) +
           Accepted(module->NamedValueNames(process->index, at, false), "gives", "there ");
}

std::string RqmNamedValues::ValueRefusal(ValueKind kind, int position, std::int16_t stage, std::string_view name,
                                         const std::string& text) const
{
    if (kind == ValueKind::Stream) {
        double value = 0;
        if (!FiniteNumber(text, value))
            return std::string(name) + " takes a number: \"" + text + "\" is none";
        return StreamValueRefusal(name, value);
    }
    const FlowsheetProcess* process = kind == ValueKind::Unit ? LiveProcess(position) : nullptr;
    UnitModule* module = process != nullptr ? parts_.moduleFor(process->typeCode) : nullptr;
    if (module == nullptr)
        return {};
    const std::int16_t at = stage <= 0 ? std::int16_t{1} : stage;
    // One rule for every kind of unit, over what the kind declares its names take; a name it
    // declares nothing for takes a number in single precision. The unit's own checks follow.
    // The unit's own range, where it has one, is the one a refusal gives.
    const std::optional<CoupledInput> declared = module->CoupledInputOf(process->index, at, name);
    std::string why = declared ? CoupledInputRefusal(*declared, name, text) : std::string();
    if (why.empty())
        why = module->NamedValueRefusal(process->index, at, name, &text);
    if (why.empty() && !declared)
        why = CoupledInputRefusal(CoupledInput{}, name, text);
    return why.empty() ? why : process->name + ", stage " + std::to_string(at) + ": " + why;
}

bool RqmNamedValues::ChangesTheWorks(ValueKind kind, int position, std::int16_t stage, std::string_view name) const
{
    const FlowsheetProcess* process = kind == ValueKind::Unit ? LiveProcess(position) : nullptr;
    UnitModule* module = process != nullptr ? parts_.moduleFor(process->typeCode) : nullptr;
    if (module == nullptr)
        return true;
    const std::optional<CoupledInput> declared =
        module->CoupledInputOf(process->index, stage <= 0 ? std::int16_t{1} : stage, name);
    return !(declared && declared->heldOnly);
}

}  // namespace velda::frontend
