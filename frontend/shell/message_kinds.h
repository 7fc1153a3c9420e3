#pragma once
// Kind labels of the numbers that the pipeline, the ladder-logic controller and
// the PID controller share with the control units that borrow their blocks (see
// unit_kind in the message catalogue).

#include <string_view>

namespace velda::frontend::unit_kind {
constexpr std::string_view Pipeline = "pipeline";
constexpr std::string_view StreamMonitor = "stream monitor";
constexpr std::string_view LadderController = "ladder-logic controller";
constexpr std::string_view ParameterSetter = "parameter setter";
constexpr std::string_view PidController = "PID controller";
constexpr std::string_view InstrumentSensor = "instrument sensor";
}  // namespace velda::frontend::unit_kind
