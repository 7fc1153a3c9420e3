/*
 * Routes reads, writes and cost queries for a unit to the module that answers for its type, and
 * reads stream determinands straight from the run's flowstreams. A fixed table decides per type
 * whether a call is passed on, ignored or answered with a message; a module must then also offer
 * the role asked for. On top of this routing sit the helpers that loop over a study's records:
 * they push trial values in, fetch costs, sample outputs and add up violations. The class holds no
 * state but its parts, so results build up in the records the caller passes in.
 */
#include "calibration/study_dispatch.h"

#include "units/framework/parameter_catalogue.h"
#include "dialogs/dialog_item.h"
#include "shell/unit_conversions.h"
#include "shell/velda_error.h"
#include "units/framework/unit_module.h"
#include "units/framework/unit_registry.h"

#include <array>
#include <charconv>
#include <string_view>
#include <variant>

namespace velda::frontend::calibration {

namespace {

// What a module does for one of the four kinds of call.
enum class Answer : std::uint8_t {
    None,     // nothing: a getter answers 0, a setter leaves the unit, a cost is 0
    Module,   // the module's own procedure
    Zero,     // a cost of 0 without asking the module
    Message,  // the dispatch's message, then 0 or nothing
};

// The four letters of a row stand in the order get, set, text, cost. Message is acted on only in
// the set and cost columns; the get and text paths treat it like None. In the cost column None and
// Zero both end in 0 without a module call.
struct DispatchRow {
    ProcessTypeCode type;
    std::string_view module;
    Answer get, set, text, cost;
};

constexpr Answer Y = Answer::Module;
constexpr Answer N = Answer::None;
constexpr Answer Z = Answer::Zero;
constexpr Answer M = Answer::Message;

// The digesters (800) pick their module by model and are handled apart.
constexpr std::array<DispatchRow, 45> kRows{{
    {20, "CSO", Y, Y, Y, Y},
    {30, "INLINE", Y, Y, Y, Y},
    {40, "OFFLINE", Y, Y, Y, Y},
    {50, "SURFACE", Y, Y, Y, Z},
    {100, "STORM", Y, Y, Y, Y},
    {150, "BLIND", Y, Y, Y, Y},
    {200, "PRIMARY", Y, Y, Y, Y},
    {250, "Lamella", Y, Y, Y, Y},
    {260, "DAF", Y, Y, Y, Y},
    {300, "TricklingFilter", Y, Y, Y, Y},
    {400, "HUMUS", N, Y, Y, Y},
    {500, "ACTSLDGE", Y, Y, Y, Y},
    {600, "OXIDITCH", Y, Y, Y, Y},
    {700, "SECONDRY", Y, Y, Y, Y},
    {750, "FST", Y, Y, Y, Y},
    {850, "ADM1", N, N, N, M},
    {900, "TAD", Y, Y, Y, Y},
    {1000, "PID", Y, Y, Y, Z},
    {1100, "BALANCE", Y, Y, Y, Y},
    {1200, "BLACKBOX", N, M, Y, N},
    {1300, "WETWELL", Y, Y, Y, Y},
    {1500, "DISINFEC", Y, Y, Y, Y},
    {1600, "DEWATER", N, N, Y, N},
    {1700, "SBR", Y, Y, Y, Y},
    {2000, "CASS", Y, Y, Y, Y},
    {2050, "IDEA", Y, Y, Y, Y},
    {2100, "HeatExchanger", Y, Y, Y, Y},
    {2200, "HeatExchanger", Y, Y, Y, Y},
    {2300, "ChemicalPRemoval", Y, Y, Y, Y},
    {2400, "ChemicalSed", Y, Y, Y, Y},
    {2700, "DEEPSHAFT", Y, Y, Y, Y},
    {2800, "BAF", Y, Y, Y, Y},
    {2900, "BAF", Y, Y, Y, Y},
    {3000, "FluidBed", Y, Y, Y, Y},
    {3050, "Oxygenator", N, Y, Y, Z},
    {3100, "RBC", Y, Y, Y, Y},
    {3200, "SBC", Y, Y, Y, Y},
    {3300, "DirectDrier", Y, Y, Y, Y},
    {3400, "IndirectDrier", Y, Y, Y, Y},
    {3500, "Incinerator", N, Y, Y, Y},
    {4300, "SAND", N, N, Y, N},
    {5700, "Thickener", N, N, Y, N},
    {10000, "FLOWDIV2", N, N, Y, N},
    {10100, "FLOWDIV3", N, N, Y, N},
    {10600, "OVERFLOW", N, Y, Y, Z},
}};

constexpr ProcessTypeCode kDigester = 800;

// Answers null for a type without a row, and so for 800 too; callers have to test for the digester
// before they judge a null row.
const DispatchRow* RowOf(ProcessTypeCode type)
{
    for (const DispatchRow& row : kRows)
        if (row.type == type)
            return &row;
    return nullptr;
}

// Any model other than 1 and 2, zero and negative ones included, falls to the third module.
std::string_view DigesterModule(std::int16_t model)
{
    return model == 1 ? "BMAD1" : model == 2 ? "BMAD2" : "AnaerobicDigestion";
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, and
// with a point whatever the locale. Taking a float matters: 0.1 gives "0.1", where the same value
// widened to double would give a long tail of digits.
std::string SingleAsText(float value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

float NumberValue(const ParameterValue& value)
{
    if (const float* number = std::get_if<float>(&value))
        return *number;
    // Whatever is not a float is taken to be text; std::get throws on any other alternative, so a
    // new kind of value would need its own branch before this line.
    return static_cast<float>(LeadingNumber(std::get<std::string>(value)));
}

// The module answers the role: a module that does not offer it is passed over as a dash.
UnitModule* Offering(UnitModule* module, UnitRole role)
{
    // Null passes through, so callers need a single check for "not found" and "does not offer it".
    return module != nullptr && module->Offers(role) ? module : nullptr;
}

}  // namespace

std::function<UnitModule*(std::string_view)> ModulesNamed(const UnitModuleRegistry& registry)
{
    // The registry is captured by reference and must outlive the returned function and every
    // dispatch that holds a copy of it.
    return [&registry](std::string_view name) { return registry.Find(name); };
}

// Looks only at the type and model, not at the answer columns; callers check those first. Null
// when the type has no row or the look-up finds no module.
UnitModule* StudyDispatch::ModuleFor(ProcessTypeCode type, std::int16_t model) const
{
    if (type == kDigester)
        return parts_.moduleNamed(DigesterModule(model));
    const DispatchRow* row = RowOf(type);
    return row != nullptr ? parts_.moduleNamed(row->module) : nullptr;
}

float StudyDispatch::GetUnitValue(ProcessTypeCode type, std::int16_t model, UnitId unit, std::int16_t stage,
                                  std::int16_t number) const
{
    // The row is null for a digester, so the type test has to come first to let it through. Type
    // 400 stops here with 0 because its get column is N, while type 800 with model 2 goes on to
    // BMAD2.
    const DispatchRow* row = RowOf(type);
    if (type != kDigester && (row == nullptr || row->get != Answer::Module))
        return 0;
    UnitModule* module = Offering(ModuleFor(type, model), UnitRole::GetParameter);
    return module != nullptr ? NumberValue(module->GetParameter(unit, stage, number)) : 0.0f;
}

// The argument order differs from GetUnitValue. Model, stage and number are all std::int16_t, so a
// swap among them compiles without complaint.
void StudyDispatch::SetUnitValue(UnitId unit, std::int16_t model, std::int16_t stage, std::int16_t number,
                                 ProcessTypeCode type, float value) const
{
    const DispatchRow* row = RowOf(type);
    if (row != nullptr && row->set == Answer::Message) {
        parts_.message(kBlackBoxSetMessage);
        return;
    }
    if (type != kDigester && (row == nullptr || row->set != Answer::Module))
        return;
    if (UnitModule* module = Offering(ModuleFor(type, model), UnitRole::SetParameter))
        module->SetParameter(unit, stage, number, value);
}

void StudyDispatch::SetUnitValueFromText(UnitId unit, std::int16_t stage, std::int16_t number, ProcessTypeCode type,
                                         const std::string& text) const
{
    // A digester's calibration parameter always goes through the first digester module.
    UnitModule* module = nullptr;
    if (type == kDigester)
        module = parts_.moduleNamed("BMAD1");
    else if (const DispatchRow* row = RowOf(type); row != nullptr && row->text == Answer::Module)
        module = parts_.moduleNamed(row->module);
    // One exit for three cases: the type takes no text, its module was not found, or the module
    // does not offer the role.
    if ((module = Offering(module, UnitRole::SetParameterText)) == nullptr)
        return;
    // The module gets a copy, so the caller's text stays intact; ApplyCalibrationParameters sends
    // the same string on to every linked entry.
    std::string value = text;
    module->SetParameterText(unit, stage, number, value, false);
}

void StudyDispatch::SetInfluentValueFromText(LinkId stream, int setting, const std::string& text) const
{
    // Other settings are dropped silently, before the text is read.
    if (setting != kInfluentFlow && setting != kInfluentTemperature)
        return;
    parts_.fixInfluent(stream, setting, static_cast<float>(LeadingNumber(text)));
}

// For a stream, number is the influent setting and unit, stage and type are ignored; for a
// process, stream is ignored. Any other kind changes nothing.
void StudyDispatch::SetValueFromText(int kind, LinkId stream, UnitId unit, std::int16_t stage, std::int16_t number,
                                     ProcessTypeCode type, const std::string& text) const
{
    if (kind == kStreamElement)
        SetInfluentValueFromText(stream, number, text);
    else if (kind == kProcessElement)
        SetUnitValueFromText(unit, stage, number, type, text);
}

// The module stays null for a type without a row or with N or Z in the cost column, and the cost
// is then 0 without a message. Type 850 and digesters of models other than 1 and 2 also cost 0,
// but report it.
float StudyDispatch::UnitCost(UnitId unit, std::int16_t model, std::int16_t item, ProcessTypeCode type) const
{
    UnitModule* module = nullptr;
    if (type == kDigester) {
        if (model != 1 && model != 2) {
            parts_.message(kCostingNotSupportedMessage);
            return 0;
        }
        module = ModuleFor(type, model);
    } else if (const DispatchRow* row = RowOf(type)) {
        if (row->cost == Answer::Message) {
            parts_.message(kCostingNotSupportedMessage);
            return 0;
        }
        if (row->cost == Answer::Module)
            module = parts_.moduleNamed(row->module);
    }
    float cost = 0;
    // Tested after the messages above, so an unsupported unit is reported even when the item is
    // out of range.
    if (item < 1 || item > 3)
        return cost;
    if ((module = Offering(module, UnitRole::CostParameters)) != nullptr) {
        try {
            // The cost routines number their modes from 0: capital, operating, whole-life.
            module->CostParameters(unit, static_cast<std::int16_t>(item - 1), cost);
        } catch (const VeldaError& error) {
            // The cost settings that cannot be read are said once; the study goes on at their defaults.
            parts_.message(error.number());
            // The routine may have written part of a result before it threw. Exceptions other than
            // VeldaError pass on to the caller.
            cost = 0;
        }
    }
    return cost;
}

// streamOrModel is a link ID for a stream and the unit's model for a process, where it matters
// only to digesters.
float StudyDispatch::CurrentOutputValue(int kind, std::int16_t streamOrModel, UnitId unit, std::int16_t stage,
                                        std::int16_t number, ProcessTypeCode type) const
{
    switch (kind) {
    case kNoElement: return -1;
    case kStreamElement: return StreamOutputValue(streamOrModel, number);
    case kProcessElement: return GetUnitValue(type, streamOrModel, unit, stage, number);
    default: return 0;
    }
}

float StudyDispatch::StreamOutputValue(LinkId stream, int number) const
{
    if (parts_.streams == nullptr || number < 1 || number > 28)
        return 0;
    const Flowstream* found = nullptr;
    // Entries that are not live are skipped even if their ID matches; the first live match is
    // taken.
    for (const Flowstream& s : *parts_.streams)
        if (s.Live() && s.ID() == stream) {
            found = &s;
            break;
        }
    if (found == nullptr)
        return 0;
    // Before the first interval the run's start values are its present ones, until the
    // run's start has been evaluated.
    const bool current = parts_.elapsedHours() > 0 || parts_.startEvaluated();
    const StreamValues& v = found->Values[current ? CurrentValues : InitialValues];
    const auto c = [&v](int k) { return static_cast<double>(v.Component[k]); };
    // Positions in Component, counted from 1; the order must stay that of the stored components,
    // as nothing here checks it.
    enum {
        VFA = 1,
        SolBOD,
        SolInertCOD,
        PartBOD,
        PartInertCOD,
        VolS,
        NonVolS,
        SolNH3,
        SolNO3,
        SolOrgN,
        PartOrgN,
        SolPO4
    };
    const double flow = v.Flow;
    double si = 0;
    // Loads are flow times concentration over 1000: with flow 200, SolBOD 10 and PartBOD 20,
    // number 7 gives 200 * 30 / 1000 = 6. Numbers 17 and 21 read the same component, as do 10 and
    // 22, so only their units codes can set them apart. A new number also needs the range check at
    // the top raised.
    switch (number) {
    case 1: si = flow; break;
    case 2: si = c(SolBOD) + c(PartBOD); break;
    case 3: si = c(VolS) + c(NonVolS); break;
    case 4: si = c(SolNH3); break;
    case 5: si = c(SolNO3); break;
    case 6: si = c(SolPO4); break;
    case 7: si = flow * (c(SolBOD) + c(PartBOD)) / 1000; break;
    case 8: si = flow * (c(VolS) + c(NonVolS)) / 1000; break;
    case 9: si = flow * c(SolNH3) / 1000; break;
    case 10: si = c(PartBOD); break;
    case 11: si = c(VolS); break;
    case 12: si = c(NonVolS); break;
    case 13: si = c(SolNH3) + c(SolOrgN) + c(PartOrgN); break;
    case 14: si = c(SolOrgN); break;
    case 15: si = c(PartOrgN); break;
    case 16: si = c(SolOrgN) + c(PartOrgN); break;
    case 17: si = c(SolBOD); break;
    case 18: si = c(SolBOD) + c(SolInertCOD) + c(PartBOD) + c(PartInertCOD); break;
    case 19: si = c(SolBOD) + c(SolInertCOD); break;
    case 20: si = c(PartBOD) + c(PartInertCOD); break;
    case 21: si = c(SolBOD); break;
    case 22: si = c(PartBOD); break;
    // 23 onwards as the catalogue and the engine's controllers number them.
    case 23: si = flow * (c(SolBOD) + c(SolInertCOD) + c(PartBOD) + c(PartInertCOD)) / 1000; break;
    case 24: si = flow * (c(SolBOD) + c(SolInertCOD)) / 1000; break;
    case 25: si = flow * (c(PartBOD) + c(PartInertCOD)) / 1000; break;
    case 26: si = v.Temperature; break;
    case 27: si = flow * c(SolNO3) / 1000; break;
    case 28: si = flow * (c(SolNH3) + c(SolOrgN) + c(PartOrgN)) / 1000; break;
    default: return 0;
    }
    // Each value converts by its own units code, a rainfall stream's first one as rainfall.
    const bool us = parts_.usUnits();
    // The list depends on the stream's kind and must have an entry for each number accepted above,
    // as number 28 reads index 27.
    const std::int16_t code = StreamDeterminandList(found->Kind(), false)[static_cast<std::size_t>(number - 1)].code;
    return Units(us).ToUS(code, static_cast<float>(si));
}

void StudyDispatch::ApplyCalibrationParameters(std::span<const OptimParameter> parameters,
                                               std::span<const LinkedParameterEntry> links,
                                               std::span<const double> x) const
{
    // The shorter of the two spans sets the end, so surplus parameters or values are left alone.
    for (std::size_t i = 0; i < parameters.size() && i < x.size(); ++i) {
        const OptimParameter& p = parameters[i];
        const std::string text = SingleAsText(static_cast<float>(x[i]));
        SetValueFromText(kProcessElement, 0, p.unitIndex, p.stage, p.parameter, p.processType, text);
        const int first = p.links.linked.first;
        for (int k = 0; k < p.links.linked.count; ++k) {
            // With first 3 and count 2, entries at index 2 and 3 are set. A position outside the
            // list ends this parameter's links, but its own unit has been set by then.
            const int at = first - 1 + k;  // positions from 1
            if (at < 0 || at >= static_cast<int>(links.size()))
                break;
            // A link carries only unit and stage; parameter number and type come from the master
            // row, so a linked unit has to be of the same type.
            SetValueFromText(kProcessElement, 0, links[static_cast<std::size_t>(at)].unit,
                             links[static_cast<std::size_t>(at)].stage, p.parameter, p.processType, text);
        }
    }
}

void StudyDispatch::ApplyOptimisationParameters(std::span<const OptimParameter> parameters,
                                                std::span<const double> x) const
{
    for (std::size_t i = 0; i < parameters.size() && i < x.size(); ++i) {
        const OptimParameter& p = parameters[i];
        // The sign of the parameter number splits x: above 0 is a decision value, below 0 a cost
        // term, and 0 is used by neither this method nor ComputeCostTerms.
        if (p.parameter > 0)
            SetUnitValue(p.unitIndex, p.model, p.stage, p.parameter, p.processType, static_cast<float>(x[i]));
    }
}

void StudyDispatch::ComputeCostTerms(std::span<const OptimParameter> parameters, std::span<double> x) const
{
    for (std::size_t i = 0; i < parameters.size() && i < x.size(); ++i) {
        const OptimParameter& p = parameters[i];
        // The negated number is the cost item, so -2 asks for item 2, the operating cost. Entries
        // of decision values in x keep what they hold.
        if (p.parameter < 0)
            x[i] = UnitCost(p.unitIndex, p.model, static_cast<std::int16_t>(-p.parameter), p.processType);
    }
}

float StudyDispatch::SampledValue(std::int16_t sourceKind, std::int16_t source, ProcessTypeCode type, UnitId unit,
                                  std::int16_t stage, std::int16_t output) const
{
    // The records say 0 for a stream and 1 for a process, one below the element kinds.
    return CurrentOutputValue(sourceKind + 1, source, unit, stage, output, type);
}

// Works in two visits, keeping the first value in the point itself, so no interval may be left
// out. With step 0.5 and a point at 1.2, the call at 1.0 stores the output, say 10. The call at
// 1.5 reads 20, takes w = (1.5 - 1.2) / 0.5 = 0.6 and leaves 0.6 * 10 + 0.4 * 20 = 14.
void StudyDispatch::SampleAtMeasuredTimes(std::span<CriterionPoint> points) const
{
    // Times are compared in single precision, so a clock and a measured time that differ only by
    // double rounding can still count as equal.
    const float t = static_cast<float>(parts_.elapsedHours());
    const float d = static_cast<float>(parts_.inputStep());
    for (CriterionPoint& point : points) {
        const float tm = static_cast<float>(point.time);
        const bool reached = tm == t || (tm > t && tm <= t + d);
        // A point exactly on an interval end is met again one step later; w is then 1 and the
        // stored value stays. The test on d prevents a division by zero.
        const bool passed = t > tm && t <= tm + d && d > 0;
        if (!reached && !passed)
            continue;
        const double y =
            SampledValue(point.sourceKind, point.source, point.processType, point.unitIndex, point.stage, point.output);
        if (reached) {
            point.simulated = y;  // for a point inside the coming interval, its start value for the next call
        } else {
            const double w = (static_cast<double>(t) - tm) / d;
            point.simulated = w * point.simulated + (1 - w) * y;
        }
    }
}

// Adds to value and never clears it, so the caller has to zero it before each run. With an upper
// bound of 20, an output of 23 adds 9; one on or within the bounds adds nothing.
void StudyDispatch::AccumulateConstraintViolations(std::span<OptConstraint> constraints) const
{
    for (OptConstraint& c : constraints) {
        const float y = SampledValue(c.sourceKind, c.source, c.processType, c.unitIndex, c.stage, c.output);
        // The bounds are narrowed to match y: an output of 0.1f is slightly above the double 0.1
        // and would otherwise count as over an upper bound of 0.1.
        if (static_cast<float>(c.lower) > y)
            c.value += (y - c.lower) * (y - c.lower);
        else if (y > static_cast<float>(c.upper))
            c.value += (y - c.upper) * (y - c.upper);
    }
}

}  // namespace velda::frontend::calibration
