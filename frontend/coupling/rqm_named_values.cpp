/*
 * Reads and writes quantities by name on the units and streams of an open works, with values
 * passed as text. Resolve turns an item's name into a kind and a position; GetControlValue and
 * SetControlValue then branch on that kind to the unit side or the stream side. The unit side goes
 * through a chain of gates (live position, stage range, route, module, role) before it calls the
 * module. The stream side computes reads from the stream's own values and hands writes to
 * callbacks. The only state is parts_, so an answer depends on the lists and callbacks as they
 * stand at the call.
 */
#include "coupling/rqm_named_values.h"

#include "units/framework/unit_module.h"
#include "units/framework/unit_registry.h"

#include <array>
#include <charconv>

namespace velda::frontend {

namespace {

// Fields run type code, get, set, setReads: {200, true, false, false} can only be read, while
// {1050, false, true, true} is written, and read, through its setter alone. A new row needs the 37
// raised with it; a size above the number of rows would leave zeroed entries that match type code
// 0.
constexpr std::array<NamedValueRoute, 37> kRoutes{{
    {20, true, true, false},    {30, true, true, false},   {40, true, true, false},   {50, true, false, false},
    {100, true, true, true},    {150, true, true, true},   {200, true, false, false}, {250, true, false, false},
    {260, true, true, false},   {300, true, true, true},   {500, true, true, true},   {600, true, true, false},
    {700, true, true, true},    {750, true, true, false},  {800, true, false, false}, {850, true, false, false},
    {1000, true, true, true},   {1050, false, true, true}, {1100, true, true, true},  {1200, false, true, false},
    {1300, true, true, false},  {1600, true, true, true},  {1700, true, true, false}, {1900, true, true, true},
    {2000, true, true, false},  {2050, true, true, false}, {2300, true, true, false}, {2700, true, true, false},
    {2800, true, true, false},  {2900, true, true, false}, {3100, true, true, true},  {3200, true, false, false},
    {4300, true, true, true},   {4900, true, true, false}, {5400, false, true, true}, {10000, true, true, true},
    {10100, true, true, false},
}};
// Held outside kRoutes, so a loop over the table alone does not meet this type; NamedValueRouteOf
// compares it separately.
constexpr NamedValueRoute kOverflowRoute{10600, true, true, true};

constexpr ProcessTypeCode AnaerobicDigester = 800;
constexpr ProcessTypeCode TwoWayDivider = 10000;
constexpr ProcessTypeCode ThreeWayDivider = 10100;

// Up to four columns of the influent layout: 2 flow, 5 temperature, 6 pH, 8 onwards
// determinand (column - 7); 0 ends the list.
using Columns = std::array<int, 4>;

float Sum(const StreamValues& v, const Columns& columns)
{
    float total = 0;
    // Unused places hold 0 and must be skipped, since 0 - 7 would index before the array. Column 8
    // maps to Component[1], so a column from 1 to 7 must not appear in a list.
    for (int column : columns)
        if (column != 0)
            total += v.Component[column - 7];
    return total;
}

// A stream's concentrations by name (mg/l) and the columns they add up.
struct StreamQuantity {
    const char* name;
    Columns columns;
    bool alkalinity = false;  // a value only where the run carries alkalinity
};

// Names are in capitals because GetStreamValue upper-cases the request and then compares exactly;
// a lower-case entry would never match. Places not given become 0: BOD is held as {9, 11, 0, 0}
// and adds Component[2] and Component[4]. Synonyms such as AMMONIA and NH3 are rows of their own
// with the same column.
constexpr StreamQuantity kStreamQuantities[] = {
    {"DO", {20}},
    {"BOD", {9, 11}},
    {"DISSOLVED_BOD", {9}},
    {"SUSPENDED_BOD", {11}},
    {"VFA", {8}},
    {"COD", {9, 10, 11, 12}},
    {"DISSOLVED_COD", {9, 10}},
    {"SUSPENDED_COD", {11, 12}},
    {"BIO_SOL_COD", {9}},
    {"BIO_SUSP_COD", {11}},
    {"BIO_PART_COD", {11}},
    {"INERT_SOL_COD", {10}},
    {"INERT_SUSP_COD", {12}},
    {"INERT_PART_COD", {12}},
    {"AMMONIA", {15}},
    {"NH3", {15}},
    {"NITRATE", {16}},
    {"NO3", {16}},
    {"SOLUBLE_ORG_N", {17}},
    {"PART_ORG_N", {18}},
    {"SOLUBLE_P", {19}},
    {"PHOSPHOR", {19}},
    {"PO4", {19}},
    {"SUSPENDED_P", {48, 49}},
    {"SS", {13, 14}},
    {"TSS", {13, 14}},
    {"VSS", {13}},
    {"NVSS", {14}},
    {"BIOMASS", {25, 26, 27, 28}},
    {"ALKALINITY", {33}, true},
    {"ALK", {33}, true},
    {"CACO3", {33}, true},
};

}  // namespace

// The returned function holds a reference to the registry, not a copy, so the registry must
// outlive it and every NamedValueParts it is stored in.
std::function<UnitModule*(ProcessTypeCode)> ModulesOf(const UnitModuleRegistry& registry)
{
    return [&registry](ProcessTypeCode code) { return registry.FindByTypeCode(code); };
}

// The pointer refers to a constant of static lifetime, so callers may keep it and never free it.
const NamedValueRoute* NamedValueRouteOf(ProcessTypeCode typeCode)
{
    if (typeCode == kOverflowRoute.typeCode)
        return &kOverflowRoute;
    for (const NamedValueRoute& route : kRoutes)
        if (route.typeCode == typeCode)
            return &route;
    return nullptr;
}

const FlowsheetProcess* RqmNamedValues::LiveProcess(int position) const
{
    // Positions count from 1, so 0, the "not found" of ProcessPosition and StreamPosition, ends
    // here as null and does not reach the list.
    if (parts_.processes == nullptr || position < 1 || position > parts_.processes->count())
        return nullptr;
    const FlowsheetProcess& process = (*parts_.processes)[position];
    return process.deleted ? nullptr : &process;
}

const Flowstream* RqmNamedValues::LiveStream(int position) const
{
    if (parts_.streams == nullptr || position < 1 || position > parts_.streams->count())
        return nullptr;
    const Flowstream& stream = (*parts_.streams)[position];
    return stream.Live() ? &stream : nullptr;
}

NamedValueStages RqmNamedValues::StagesOf(const FlowsheetProcess& process, std::string_view name, bool input) const
{
    // A divider's values are named by outlet: its "stage" is the outlet's number.
    if (process.typeCode == TwoWayDivider || process.typeCode == ThreeWayDivider)
        return {1, process.typeCode == TwoWayDivider ? 2 : 3, "outlet", "outlets"};
    // The module may set its own stage range for this name and direction; an empty answer falls
    // through to the general rule below. An unset moduleFor is allowed for here.
    if (UnitModule* module = parts_.moduleFor ? parts_.moduleFor(process.typeCode) : nullptr)
        if (std::optional<NamedValueStages> own = module->NamedValueStagesOf(process.index, name, input))
            return *own;
    // A unit with 0 stages still gets the range 1 to 1, so stage 1 is accepted for it.
    return {1, process.numberOfStages > 0 ? process.numberOfStages : 1, "stage", "stages"};
}

bool RqmNamedValues::StageInRange(const FlowsheetProcess& process, std::int16_t stage, std::string_view name,
                                  bool input) const
{
    const NamedValueStages stages = StagesOf(process, name, input);
    return stage >= stages.first && stage <= stages.last;
}

std::string RqmNamedValues::GetControlValue(ValueKind kind, int position, std::int16_t& stage,
                                            std::string_view name) const
{
    switch (kind) {
    case ValueKind::Nothing: return std::string(NotProvided);
    case ValueKind::Unit: return GetUnitValue(position, stage, name);
    case ValueKind::Stream: {
        // The text a client reads, as a unit's value reads: no blank before the number (the
        // blank of the output data file's columns is that file's own).
        std::string text = SingleText(GetStreamValue(position, name));
        if (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        return text;
    }
    }
    // Reached only by a kind that none of the cases names; it gives an empty text, not the
    // NotProvided text.
    return {};
}

std::string RqmNamedValues::GetUnitValue(int position, std::int16_t& stage, std::string_view name) const
{
    // Stage is a reference, so the caller sees the correction: 0 handed in comes back as 1, even
    // if the value is then refused.
    if (stage <= 0)
        stage = 1;
    const FlowsheetProcess* process = LiveProcess(position);
    if (process == nullptr || !StageInRange(*process, stage, name, false))
        return std::string(NotProvided);
    const NamedValueRoute* route = NamedValueRouteOf(process->typeCode);
    if (route == nullptr || !route->get)
        return std::string(NotProvided);
    // This type's route allows reading, but only model 3 gives values; the check comes before the
    // module is looked up.
    if (process->typeCode == AnaerobicDigester && process->model != 3)
        return std::string(NotProvided);
    UnitModule* module = parts_.moduleFor(process->typeCode);
    if (module == nullptr || !module->Offers(UnitRole::GetNamedValue))
        return std::string(NotProvided);
    // The module is indexed with process->index, the unit's own number, not with the position in
    // the flowsheet list.
    return module->GetNamedValue(process->index, stage, name);
}

float RqmNamedValues::GetStreamValue(int position, std::string_view name) const
{
    const Flowstream* stream = LiveStream(position);
    if (stream == nullptr)
        return MissingValue;
    // Start values are used only while both conditions hold: at 0 hours with the start evaluated,
    // the current values are read instead.
    const bool start = parts_.elapsedHours() == 0 && !parts_.startEvaluated();
    const StreamValues& v = stream->Values[start ? InitialValues : CurrentValues];
    const std::string n = UpperText(name);
    if (n == "FLOW")
        return v.Flow;
    // Flow is per hour and discharge per second: a flow of 7200 gives 2.
    if (n == "DISCHARGE")
        return v.Flow / 3600.0f;
    if (n == "TEMPERATURE")
        return v.Temperature;
    if (n == "PH")
        return v.pH;
    // A gas stream carries its flow as mass (kg/h), its pressure where a liquid carries its
    // pH and its gases as mass fractions, as its results rows hold them: the liquid's
    // concentrations are none of its values.
    const bool gas = stream->Kind() == stream_kind::Gas;
    // Must stand before the general gas check below, which would otherwise turn away the one
    // fraction a gas stream gives.
    if (n == "CH4") {
        // Only a gas stream has a methane fraction: a liquid one has no such value.
        if (!gas)
            return MissingValue;
        // The mole fraction is the fraction by volume of an ideal gas.
        const double f = parts_.methaneFraction(stream->ID());
        // The callback's negative "none" and anything above 1 are refused; 0.65 passes and is
        // returned as 65 percent.
        if (f < 0 || f > 1)
            return MissingValue;
        return static_cast<float>(100.0 * f);
    }
    // Flow, discharge, temperature and pH have already returned above, so a gas stream still
    // answers those names; only the concentrations are cut off here.
    if (gas)
        return MissingValue;
    // For COD the sum takes Component[2] to Component[5]. The alkalinity callback is asked only
    // for rows that carry the flag.
    for (const StreamQuantity& q : kStreamQuantities)
        if (n == q.name)
            return q.alkalinity && !parts_.streamCarriesAlkalinity(position) ? MissingValue : Sum(v, q.columns);
    return MissingValue;
}

std::vector<std::string> RqmNamedValues::StreamOutputNames()
{
    // These four and CH4 are matched by hand in GetStreamValue, not through the table, so a name
    // added there by hand must be added here too.
    std::vector<std::string> names{"FLOW", "DISCHARGE", "TEMPERATURE", "PH"};
    for (const StreamQuantity& q : kStreamQuantities)
        names.emplace_back(q.name);
    names.emplace_back("CH4");
    return names;
}

// A kind of Nothing matches neither branch and leaves the text as it was.
void RqmNamedValues::SetControlValue(std::string& text, ValueKind kind, int position, std::string_view name,
                                     float factor, std::int16_t stage, bool get) const
{
    if (kind == ValueKind::Unit)
        SetUnitValue(position, name, text, factor, stage, get);
    else if (kind == ValueKind::Stream)
        SetStreamValue(position, name, text, factor, get);
}

void RqmNamedValues::SetUnitValue(int position, std::string_view name, std::string& text, float factor,
                                  std::int16_t stage, bool get) const
{
    // Stage is a copy here, so unlike in GetUnitValue the caller's variable keeps its value.
    if (stage <= 0)
        stage = 1;
    const FlowsheetProcess* process = LiveProcess(position);
    // Each early return of this method leaves the text untouched, for a read too; SetStreamValue
    // instead writes the NotProvided text when a read finds no stream.
    if (process == nullptr || !StageInRange(*process, stage, name, true))
        return;
    const NamedValueRoute* route = NamedValueRouteOf(process->typeCode);
    if (route == nullptr || !route->set)
        return;
    // A setter without a read form is not called for a read: the unit stays as it is.
    if (get && !route->setReads)
        return;
    UnitModule* module = parts_.moduleFor(process->typeCode);
    if (module == nullptr || !module->Offers(UnitRole::SetNamedValue))
        return;
    // A word the unit knows goes in as the unit writes it, whatever case it was handed in:
    // the unit compares its words without regard to case, but holds and reads back what it
    // was given ("fault" would read back "fault", not the "FAULT" it reports).
    if (!get)
        if (const std::optional<CoupledInput> declared = module->CoupledInputOf(process->index, stage, name))
            for (const std::string& word : declared->texts)
                if (SameTextIgnoringCase(word, text)) {
                    // This replaces the caller's string as well, so the caller holds the unit's
                    // spelling afterwards.
                    text = word;
                    break;
                }
    try {
        // Nothing uses this number after the call; the outcome of a read comes back in text.
        float value = 0;
        module->SetNamedValue(process->index, stage, name, value, text, get);
    } catch (const std::exception& e) {
        (void)factor;  // no unit module uses the factor; only streams apply it
        // The exception stops here and becomes a report, so the caller gets no sign of the failure
        // from the call itself.
        parts_.report("Error at line 0\r\nError is 0 " + std::string(e.what()) + "\r\nCalling process code " +
                      std::to_string(process->typeCode) + " ID " + std::to_string(process->index) + " parameter " +
                      std::string(name) + " Value " + text);
    }
}

void RqmNamedValues::SetStreamValue(int position, std::string_view name, std::string& text, float factor,
                                    bool get) const
{
    // Checked before either callback runs, so neither is handed a deleted or out-of-range
    // position.
    if (LiveStream(position) == nullptr) {
        if (get)
            text = std::string(NotProvided);
        return;
    }
    if (get) {
        text = parts_.readStreamInput(position, std::string(name));
        return;
    }
    parts_.setStreamInput(position, std::string(name), text, factor);
}

// Goes through the gates of GetUnitValue or SetUnitValue without touching the unit, so Resolve can
// ask ahead. A gate added to those methods may need its counterpart here.
bool RqmNamedValues::UnitServes(int position, std::int16_t stage, std::string_view name, bool input) const
{
    const FlowsheetProcess* process = LiveProcess(position);
    // The stage is taken as 1 in a temporary, so the item being resolved keeps the stage it came
    // with.
    if (process == nullptr || !StageInRange(*process, stage <= 0 ? std::int16_t{1} : stage, name, input))
        return false;
    const NamedValueRoute* route = NamedValueRouteOf(process->typeCode);
    if (route == nullptr || !(input ? route->set : route->get))
        return false;
    UnitModule* module = parts_.moduleFor(process->typeCode);
    if (module == nullptr || !module->Offers(input ? UnitRole::SetNamedValue : UnitRole::GetNamedValue))
        return false;
    // Only an input is asked of the module by name; for an output the name counts just in the
    // stage range, so true does not promise a value.
    return !input || module->TakesNamedValue(name);
}

bool RqmNamedValues::ReachesSetter(const RecordData& item) const
{
    return ReachesSetter(item.iType, item.iUnit, item.iStage, item.sParameter);
}

bool RqmNamedValues::ReachesSetter(ValueKind kind, int position, std::int16_t stage, std::string_view name) const
{
    // Kind Nothing is ruled out first, because the test after it reads an empty refusal text as
    // consent.
    return kind != ValueKind::Nothing && Refusal(kind, position, stage, name, true).empty();
}

int RqmNamedValues::ProcessPosition(std::string_view name) const
{
    // Deleted units are skipped but keep their place in the count, so the result is a list
    // position, not a rank among live units.
    if (parts_.processes != nullptr)
        for (int p = 1; p <= parts_.processes->count(); ++p) {
            const FlowsheetProcess& process = (*parts_.processes)[p];
            if (!process.deleted && SameTextNoCase(process.name, name))
                return p;
        }
    return 0;
}

int RqmNamedValues::StreamPosition(std::string_view name) const
{
    if (parts_.streams != nullptr)
        for (int s = 1; s <= parts_.streams->count(); ++s) {
            const Flowstream& candidate = (*parts_.streams)[s];
            if (candidate.Live() && SameTextNoCase(candidate.link.name, name))
                return s;
        }
    return 0;
}

void RqmNamedValues::Resolve(RecordData& item, bool input) const
{
    // Cleared first, so an item that matches no name ends as Nothing with unit 0 and keeps no
    // earlier result.
    item.iType = ValueKind::Nothing;
    item.iUnit = 0;
    const int unit = ProcessPosition(item.sUnit);
    const int stream = StreamPosition(item.sUnit);
    // Whether the unit serves the name depends on stage and direction, so the same item can
    // resolve to the unit as an output and to the stream as an input.
    const bool asksForStream = SameTextNoCase(item.sParameter, "DISCHARGE") ||
                               (unit != 0 && !UnitServes(unit, item.iStage, item.sParameter, input));
    // The stream wins only if it exists. With both named alike, DISCHARGE goes to the stream; with
    // the unit alone, the item stays with the unit even if it cannot serve the name, and the later
    // calls turn it down.
    if (unit != 0 && !(stream != 0 && asksForStream)) {
        item.iType = ValueKind::Unit;
        item.iUnit = static_cast<std::int16_t>(unit);
    } else if (stream != 0) {
        item.iType = ValueKind::Stream;
        item.iUnit = static_cast<std::int16_t>(stream);
    }
}

}  // namespace velda::frontend
