#pragma once
// Named values of the coupling: a quantity such as "COD" of a named stream, or
// an operating value such as "DO_SP" of one stage of a named unit, read from
// or written into the open works and run. A unit's value goes to the unit
// module that owns it, a stream's is read from its current values, and a
// value written to a stream goes to the input that feeds that stream. Values
// travel as text. Every position and stage that a coupling file brings is
// checked here, before any list or module is indexed with it.

#include "coupling/rqm_files.h"
#include "units/framework/named_values.h"
#include "run/flowstream.h"
#include "works/flowsheet_lists.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

class UnitModule;
class UnitModuleRegistry;

// The module look-up of a registry.
std::function<UnitModule*(ProcessTypeCode)> ModulesOf(const UnitModuleRegistry& registry);

// The process types whose modules answer named values, and how.
struct NamedValueRoute {
    ProcessTypeCode typeCode = 0;
    bool get = false;
    bool set = false;
    bool setReads = false;  // the setter also reads when asked to
};
// The route of a type code; none for a type without one.
const NamedValueRoute* NamedValueRouteOf(ProcessTypeCode typeCode);

struct NamedValueParts {
    const PositionList<FlowsheetProcess>* processes = nullptr;
    const Flowstreams* streams = nullptr;
    // The unit module that answers a type code; none when it is not built.
    std::function<UnitModule*(ProcessTypeCode)> moduleFor = [](ProcessTypeCode) -> UnitModule* { return nullptr; };
    // Hours the run has advanced: 0 reads the streams' start values, unless the run's
    // start has been evaluated (its current values then hold the state it starts from).
    std::function<double()> elapsedHours = [] { return 0.0; };
    std::function<bool()> startEvaluated = [] { return false; };
    // Hands a value to the input that feeds the stream at this position.
    std::function<void(int position, const std::string& name, const std::string& text, float factor)> setStreamInput =
        [](int, const std::string&, const std::string&, float) {};
    // The value in force of the input that feeds the stream at this position, as text ("-999"
    // where there is none): what a read of a stream input gives.
    std::function<std::string(int position, const std::string& name)> readStreamInput = [](int, const std::string&) {
        return std::string("-999");
    };
    // Whether a value set on the stream at this position reaches an input that feeds it.
    std::function<bool(int position)> streamHasInput = [](int) { return true; };
    // The names such an input takes (any case); none: any name.
    std::function<std::vector<std::string>()> streamInputNames = [] { return std::vector<std::string>(); };
    // The methane mole fraction of a gas stream (of all it carries, water vapour included);
    // below 0 when it has none.
    std::function<double(LinkId)> methaneFraction = [](LinkId) { return -1.0; };
    // Whether the run carries alkalinity to the stream at this position: where it does not
    // (below a unit whose model has none), the stream's 0 is no value.
    std::function<bool(int position)> streamCarriesAlkalinity = [](int) { return true; };
    // A failure inside a module's setter, for the person or the log.
    std::function<void(const std::string&)> report = [](const std::string&) {};
};

class RqmNamedValues {
public:
    explicit RqmNamedValues(NamedValueParts parts) : parts_(std::move(parts)) {}

    // Kind 0 gives "-999"; a unit's value; a stream's value as text.
    std::string GetControlValue(ValueKind kind, int position, std::int16_t& stage, std::string_view name) const;
    // A stage of 0 or less is taken as 1 (in the caller's variable too): the coupling files'
    // rule; the step-wise coupling refuses such a stage before it gets here.
    std::string GetUnitValue(int position, std::int16_t& stage, std::string_view name) const;
    float GetStreamValue(int position, std::string_view name) const;

    // With get set the call reads into the text and changes nothing.
    void SetControlValue(std::string& text, ValueKind kind, int position, std::string_view name, float factor,
                         std::int16_t stage, bool get) const;
    void SetUnitValue(int position, std::string_view name, std::string& text, float factor, std::int16_t stage,
                      bool get) const;
    void SetStreamValue(int position, std::string_view name, std::string& text, float factor, bool get) const;

    // Resolution of names: the first live process with the name (ignoring
    // case), else the first live stream. Where a unit and a stream share the
    // name, the stream is taken when the item asks for a stream: a discharge,
    // or a value the unit cannot take (an input) or give (an output).
    void Resolve(RecordData& item, bool input = false) const;
    // Whether a value of the resolved item reaches a setter: a unit's stage whose
    // module takes the named value, or a stream that an input feeds.
    bool ReachesSetter(const RecordData& item) const;
    bool ReachesSetter(ValueKind kind, int position, std::int16_t stage, std::string_view name) const;
    // Why the resolved item cannot give (an output) or take (an input) its named value: a
    // stage the unit does not have, a name it does not answer (with the stages or names it
    // does), a stage whose control would not act on it; "" when it can.
    std::string Refusal(ValueKind kind, int position, std::int16_t stage, std::string_view name, bool input) const;
    // Why the stage cannot be that of the item: for a unit one outside 1 to its stages, for a
    // stream input any but 1 (a stream has no stages); "" when it can. No stage is taken as another.
    std::string StageRefusal(ValueKind kind, int position, std::int16_t stage, std::string_view name, bool input) const;
    // Why the value text cannot be handed to the item (no number, or out of the range the
    // unit or input holds); "" when it can.
    std::string ValueRefusal(ValueKind kind, int position, std::int16_t stage, std::string_view name,
                             const std::string& text) const;
    // Whether a change of the item's value changes the works the engine integrates: not for
    // an input its unit only holds and reads back.
    bool ChangesTheWorks(ValueKind kind, int position, std::int16_t stage, std::string_view name) const;
    // The names a stream gives.
    static std::vector<std::string> StreamOutputNames();
    // The position (from 1) of the first live unit or stream with the name
    // (ignoring case); 0 when there is none.
    int ProcessPosition(std::string_view name) const;
    int StreamPosition(std::string_view name) const;

private:
    const FlowsheetProcess* LiveProcess(int position) const;
    const Flowstream* LiveStream(int position) const;
    // Whether the unit at this position answers (input: takes) named values at the stage.
    bool UnitServes(int position, std::int16_t stage, std::string_view name, bool input) const;
    // The stages at which the unit gives or takes the named value: a divider's outlets, the
    // stages the unit's module names for it (a blower's number, a rung), else 1 to the unit's
    // number of stages (1 for a unit without stages).
    NamedValueStages StagesOf(const FlowsheetProcess& process, std::string_view name, bool input) const;
    bool StageInRange(const FlowsheetProcess& process, std::int16_t stage, std::string_view name, bool input) const;

    NamedValueParts parts_;
};

inline constexpr float MissingValue = -999.0f;

}  // namespace velda::frontend
