// The PID controller's values by number (calibration, optimisation and
// sensitivity studies), by name (the coupling and other controllers) and by
// command list on its gain.

#include "units/control/display_units.h"
#include "units/control/pid.h"

#include "units/framework/named_values.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace velda::frontend {

namespace {

constexpr float ForcedSetpoint = 1000000.0f;
constexpr double AbsoluteZeroCelsius = -273.15, AbsoluteZeroFahrenheit = -459.67;
// MaximumOutput is the tenth of the 19 parameters registration writes.
constexpr std::int32_t MaximumOutputOffset = 9;

struct NamedNumber {
    const char* name;
    std::int16_t number;
};
constexpr NamedNumber ReadNames[] = {{"Output", 1}, {"Old-error", 2}, {"Integral-error", 3}};
constexpr NamedNumber SetNames[] = {{"SP", 1},      {"GAIN", 2},    {"TAU_I", 3},
                                    {"MIN_OUT", 5}, {"MAX_OUT", 6}, {"FORCE-MAX", 7}};

template <std::size_t N>
std::int16_t NumberOf(const NamedNumber (&names)[N], std::string_view name)
{
    for (const NamedNumber& n : names)
        if (SameTextIgnoringCase(n.name, name))
            return n.number;
    return 0;
}

}  // namespace

GainListOutcome RunGainList(const std::string& text, float gain)
{
    GainListOutcome out;
    out.gain = gain;
    out.passed = WalkCommandList(
        text, "send", [&out](float v) { out.gain += v; }, [&out](float v) { out.gain = std::min(out.gain, v); });
    return out;
}

float PID::LastError(const PIDRecord& u) const
{
    // The engine keeps, of its last evaluation, the time (the second output, -1 while the
    // controller is off or measures nothing) and the value it measured (the third); a
    // controller at its defaults has measured nothing yet (-1 there). The error is the one
    // that evaluation acted on: the set point in force less the measurement, signed as the
    // controller's error is.
    const PidState& s = u.states[EndSlot];
    const bool measured = s.OldError != -1 && !(s.OldError == 0 && s.OldTime == -1);
    if (!measured || u.operation.rows.empty())
        return 0.0f;
    const double sign = u.Sign == 0 ? 1.0 : u.Sign == 1 ? -1.0 : 0.0;
    const float setpoint = u.operation.RowInForce(Services().elapsedHours()).Setpoint;
    return static_cast<float>(sign * (static_cast<double>(setpoint) - s.OldTime));
}

ParameterValue PID::GetParameter(UnitId id, std::int16_t, std::int16_t number)
{
    const PIDRecord* u = Units().Find(id);
    if (u == nullptr)
        return 0.0f;
    const PidState& s = u->states[EndSlot];
    switch (number) {
    case 1: return SameCode(u->Output, "degc") ? s.Output : ShownInCode(u->Output, s.Output, Us());
    case 2: return ShownInCode(u->Input, LastError(*u), Us(), true);
    case 3: return ShownInCode(u->Input, s.IntegralError, Us(), true);
    default: return 0.0f;
    }
}

void PID::SetParameter(UnitId id, std::int16_t, std::int16_t number, float value)
{
    PIDRecord* u = Units().Find(id);
    if (u == nullptr)
        return;
    switch (number) {
    case 1:
        if (!u->operation.rows.empty())
            u->operation.rows.front().Setpoint = EnteredInCode(u->Input, value, Us());
        break;
    case 2:
        if (u->GainFactor != 0)
            u->Gain = value / u->GainFactor;
        break;
    case 3: u->IntegralTime = value; break;
    case 4: u->DerivativeTime = value; break;
    case 5: u->MinimumOutput = SameCode(u->Output, "degc") ? value : EnteredInCode(u->Output, value, Us()); break;
    case 6: u->MaximumOutput = SameCode(u->Output, "degc") ? value : EnteredInCode(u->Output, value, Us()); break;
    default: break;
    }
}

void PID::SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read)
{
    PIDRecord* u = Units().Find(id);
    if (u == nullptr)
        return;
    if (read) {
        // Number 7 is a command, not a quantity: like any unknown number it leaves the text.
        switch (number) {
        case 1:
            if (!u->operation.rows.empty())
                text = ShortestText(u->operation.rows.front().Setpoint);
            break;
        case 2: text = ShortestText(u->Gain * u->GainFactor); break;
        case 3: text = ShortestText(u->IntegralTime); break;
        case 4: text = ShortestText(u->DerivativeTime); break;
        case 5: text = ShortestText(u->MinimumOutput); break;
        case 6: text = ShortestText(u->MaximumOutput); break;
        default: break;
        }
        return;
    }
    switch (number) {
    case 2:
        if (const std::optional<float> v = CommandNumber(text)) {
            if (u->GainFactor != 0)
                u->Gain = *v / u->GainFactor;
        } else if (IsCommandList(text)) {
            const GainListOutcome outcome = RunGainList(text, u->Gain);
            u->Gain = outcome.gain;
            for (const PassedValue& passed : outcome.passed)
                Services().passNamedValue(passed.process, passed.parameter, passed.value);
        }
        break;
    case 7: {
        if (LeadingSingle(text) == 0)
            break;
        if (u->operation.rows.empty())
            break;
        PidOperationRow& row = u->operation.RowInForce(Services().elapsedHours());
        // The set point that drives the error, and so the output, up: its sign
        // follows the error's sign and the gain's, whatever the action.
        const double sign = u->Sign == 1 ? -1.0 : 1.0;
        const double gainSign = u->Gain < 0 ? -1.0 : 1.0;
        row.Setpoint = static_cast<float>(sign * gainSign * ForcedSetpoint);
        break;
    }
    case 1:
    case 3:
    case 4:
    case 5:
    case 6: SetParameter(id, stage, number, LeadingSingle(text)); break;
    default: break;
    }
}

std::string PID::GetNamedValue(UnitId id, std::int16_t stage, std::string_view name)
{
    const std::int16_t number = NumberOf(ReadNames, name);
    if (number == 0 || Units().Find(id) == nullptr)
        return "0";
    return ShortestText(std::get<float>(GetParameter(id, stage, number)));
}

bool PID::TakesNamedValue(std::string_view name) const { return NumberOf(SetNames, name) != 0; }

std::vector<std::string> PID::NamedValueNames(UnitId, std::int16_t, bool input)
{
    std::vector<std::string> names;
    if (input)
        for (const NamedNumber& n : SetNames)
            names.emplace_back(n.name);
    else
        for (const NamedNumber& n : ReadNames)
            names.emplace_back(n.name);
    return names;
}

std::optional<CoupledInput> PID::CoupledInputOf(UnitId id, std::int16_t, std::string_view name)
{
    // The set point of a measured flow, level or concentration is never below 0; the integral
    // time is the controller dialog's, which divides the integral.
    static const std::vector<CoupledInput> inputs = {
        {{"GAIN"}, false, 0, 0, "", {}},
        {{"SP"}, true, 0, FLT_MAX, "", {}},
        {{"TAU_I"}, true, 0.000001, 100000, "h", {}},
    };
    const CoupledInput* input = CoupledInputNamed(inputs, name);
    if (input == nullptr)
        return std::nullopt;
    CoupledInput taken = *input;
    // A temperature in degrees may lie below 0: its set point is bounded by absolute zero,
    // in the degrees the controller shows its input in.
    const PIDRecord* u = Units().Find(id);
    if (SameTextIgnoringCase(name, "SP") && u != nullptr && SameCode(u->Input, "degc")) {
        taken.lowest = Us() ? AbsoluteZeroFahrenheit : AbsoluteZeroCelsius;
        taken.unit = Us() ? "°F" : "°C";
    }
    return taken;
}

std::string PID::NamedValueRefusal(UnitId, std::int16_t, std::string_view name, const std::string* text)
{
    // A gain is a number, or a list of commands on it; any other text would change nothing.
    // Its size is the gain: the controller's error (set point less measurement, or the
    // reverse) gives its action's direction, so a gain below 0 would turn the loop round.
    double value = 0;
    if (text == nullptr || !SameTextIgnoringCase(name, "GAIN") || text->find('{') != std::string::npos)
        return {};
    if (!FiniteNumber(*text, value))
        return std::string(name) + " takes a number or a command list ({...}): \"" + *text + "\" is neither";
    if (value < 0 || value > FLT_MAX)
        return std::string(name) + " must be 0 or more (the controller's error gives its direction), at most " +
               ShortestText(FLT_MAX) + ": " + *text + " is outside that";
    return {};
}

void PID::SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float, std::string& text, bool read)
{
    const std::int16_t number = NumberOf(SetNames, name);
    if (number == 0)
        return;
    SetParameterText(id, stage, number, text, read);
    // A new upper limit also goes straight into the engine's copy of the
    // parameters, so the next engine call obeys it without waiting for a rebuild.
    const PIDRecord* u = Units().Find(id);
    if (number == 6 && !read && u != nullptr && u->FirstParameter > 0)
        Services().storeEngineParameter(u->FirstParameter, MaximumOutputOffset, u->MaximumOutput);
}

}  // namespace velda::frontend
