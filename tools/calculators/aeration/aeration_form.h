#pragma once
// The KLa calculator's window as a model without widgets: the texts of its boxes
// and result panels, the check made when a box is left, and the calculation.

#include "aeration/kla_model.h"
#include "common/calculator_text.h"

#include <optional>
#include <string>

namespace velda::calculators {

enum class AerationBox { AirFlow, Kla, Temperature, Volume, Depth, Surfactant };

enum class AerationMode {
    FindAirFlow,  // "&Air Flow": the air flow that gives the KLa box's value
    FindKla       // "&Kla": the KLa that the air flow box's value gives
};

class AerationForm {
public:
    std::string airFlowText = "100";
    std::string klaText = "10";
    std::string temperatureText = "20";
    std::string volumeText = "100";
    std::string depthText = "3";
    std::string surfactantText = "0";
    AerationMode mode = AerationMode::FindAirFlow;

    // Result panels.
    std::string airFlowPanel;
    std::string klaPanel;
    std::string alphaPanel;

    // What the last calculation handed the model and got back (for the tests and the panels).
    float modelAirFlow = 0;  // m3/s at the liquid temperature
    KlaState modelState;

    std::string& text(AerationBox box);
    // The box is left: its text becomes the number it starts with, and a value out of
    // range is replaced, with the message to show.
    std::optional<CalculatorMessage> leave(AerationBox box);
    // "&Calculate": fills the panels; a message when no air flow reaches the KLa.
    std::optional<CalculatorMessage> calculate();
};

extern const char* const kAerationHelpText;
extern const char* const kAerationAboutText;

}  // namespace velda::calculators
