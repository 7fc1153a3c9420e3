/*
 * Turns the texts of the calculator's boxes into checked numbers and result texts, with no widget
 * involved. leave() normalises one box against the rule RuleOf() gives for it; calculate() reads
 * the texts again, runs the model in the direction that mode selects and fills the panels. Ranges
 * are checked in leave() and not repeated in calculate(), so a caller leaves a box before
 * calculating. The model wants air flow in m3/s at the liquid temperature and KLa at 20 deg.C, so
 * the conversions from and to the user's figures are made here.
 */
#include "aeration/aeration_form.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velda::calculators {
namespace {

constexpr double kZeroCelsius = 273.15;
// KLa grows by 2.4 % per degree: from 20 to 30 deg.C the factor is 1.024^10, about 1.27.
constexpr float kTemperatureCoefficient = 1.024f;

// The check for one box: rejected() is true for a value out of range, and replacement is the text
// put in its place. The lambdas in RuleOf() must capture nothing, or they would not convert to a
// plain function pointer.
struct BoxRule {
    bool (*rejected)(double);
    const char* replacement;
    const char* message;
    const char* title;
};

BoxRule RuleOf(AerationBox box)
{
    switch (box) {
    case AerationBox::AirFlow:
        return {[](double v) { return v <= 0; }, "0", "Air flowrates should be greater than 0", "Air flowrate"};
    case AerationBox::Kla:
        return {[](double v) { return v <= 0; }, "0", "KLa values should be greater than 0", "KLa values"};
    case AerationBox::Temperature:
        return {[](double v) { return v <= 0 || v >= 100; }, "20",
                "Liquid temperature must be in the range 0 - 100 deg.C exclusive", "Liquid temperature"};
    case AerationBox::Volume:
        return {[](double v) { return v <= 0; }, "100",
                "Liquid volume should be greater than 0 cu.m\nResetting to 100 cu.m", "Liquid volume"};
    case AerationBox::Depth:
        return {[](double v) { return v <= 0; }, "3", "Liquid depth should be greater than 0 m.\nResetting to 3 m",
                "Liquid depth"};
    case AerationBox::Surfactant: break;
    }
    // Reached for Surfactant, where 0 is accepted: clean water is a normal input.
    return {[](double v) { return v < 0; }, "0", "Surfactant concentration cannot be less than 0.", "Surfactant"};
}

float Number(const std::string& text) { return SingleNumber(text); }

}  // namespace

const char* const kAerationHelpText =
    "Choose whether you want to give an air flow rate and have clean-water KLa"
    " calculated, or a clean-water KLa value and have the air flow rate"
    " calculated."
    " The air flow should be entered at STP"
    " (O deg. C, 1 atm); KLa values as per hour."
    " You can specify a detergent concentration to calculate an"
    " ESTIMATE of the alpha-factor.\n\n"
    "The value of KLa should be derated by the calculated (or assumed) alpha factor.\n\n"
    "Zem do not accept responsibility for any aeration systems designed"
    " using this program.";
const char* const kAerationAboutText = "KLa Calculator\nVersion 1.3";

std::string& AerationForm::text(AerationBox box)
{
    switch (box) {
    case AerationBox::AirFlow: return airFlowText;
    case AerationBox::Kla: return klaText;
    case AerationBox::Temperature: return temperatureText;
    case AerationBox::Volume: return volumeText;
    case AerationBox::Depth: return depthText;
    case AerationBox::Surfactant: break;
    }
    return surfactantText;
}

std::optional<CalculatorMessage> AerationForm::leave(AerationBox box)
{
    std::string& t = text(box);
    const double value = BoxNumber(t);
    // Written back before the checks, so an accepted value appears in plain form and a rejected
    // one is overwritten below.
    t = PlainText(value);
    const BoxRule rule = RuleOf(box);
    std::optional<CalculatorMessage> message;
    // Tested before the range rule, so 1E39 as a temperature gets this message and not the one
    // about 0 - 100.
    if (!FitsSingle(value)) {
        t = rule.replacement;
        message = CalculatorMessage{"The value is larger than the calculator can hold (3.4E+38).", rule.title};
    } else if (rule.rejected(value)) {
        t = rule.replacement;
        message = CalculatorMessage{rule.message, rule.title};
    }
    if (box == AerationBox::AirFlow)
        airFlowPanel = t;
    else if (box == AerationBox::Kla)
        klaPanel = t;
    return message;
}

std::optional<CalculatorMessage> AerationForm::calculate()
{
    const float temperature = Number(temperatureText);
    const float volume = Number(volumeText);
    const float depth = Number(depthText);
    std::vector<double> shown;  // the numbers the panels show
    if (mode == AerationMode::FindKla) {
        airFlowPanel = airFlowText;
        // From m3/h to m3/s, then expanded by the ratio of absolute temperatures: 100 m3/h with
        // liquid at 20 deg.C gives 100 / 3600 * 293.15 / 273.15, about 0.0298 m3/s.
        modelAirFlow = static_cast<float>(Number(airFlowText) / 3600.0 * (temperature + kZeroCelsius) / kZeroCelsius);
        modelState = ComputeKLa(modelAirFlow, volume, depth);
        const float kla = modelState.kla * std::pow(kTemperatureCoefficient, temperature - 20);
        shown.push_back(kla);
        klaPanel = PlainText(RoundTo(kla, 2));
    } else {
        klaPanel = klaText;
        // Inverse of the correction in the other branch: 10 1/h at 30 deg.C is searched for as 10
        // / 1.27, about 7.9 1/h.
        const float target = Number(klaText) * std::pow(kTemperatureCoefficient, 20 - temperature);
        const AirFlowSearch search = FindAirFlow(target, volume, depth);
        modelAirFlow = search.airFlow;
        modelState = search.state;
        // A failed search hands back zeros for the air flow and state; the KLa panel keeps the
        // target that the message names.
        if (!search.found) {
            airFlowPanel.clear();
            alphaPanel.clear();
            return CalculatorMessage{"No air flow reaches a KLa of " + klaText + " 1/h in this tank.", "Air flowrate"};
        }
        const double stp = search.airFlow * 3600.0 * kZeroCelsius / (temperature + kZeroCelsius);
        // Kept unrounded, as the size test at the end looks at these numbers and not at the panel
        // texts.
        shown.push_back(stp);
        airFlowPanel = PlainText(RoundTo(stp, 1));
    }
    // Without air there are no bubbles and nothing to estimate an alpha factor from.
    if (modelState.kla > 0) {
        const double alpha = AlphaFactor(modelState, Number(surfactantText), depth);
        shown.push_back(alpha);
        alphaPanel = PlainText(RoundTo(alpha, 2));
    } else {
        alphaPanel.clear();
    }
    // Numbers at the ends of the single range give no result to show, never "nan" or "inf".
    if (!shown.empty() && !std::all_of(shown.begin(), shown.end(), [](double v) { return FitsSingle(v); })) {
        klaPanel.clear();
        airFlowPanel.clear();
        alphaPanel.clear();
        return CalculatorMessage{"The numbers given are too large for the calculation: no result can be shown.",
                                 "Aeration"};
    }
    return std::nullopt;
}

}  // namespace velda::calculators
