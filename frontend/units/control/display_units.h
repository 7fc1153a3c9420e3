#pragma once
// The display-units codes of the controllers: a text stored with a
// controller's input and output that names the pair of conversions by which
// its values are shown and entered while US units are on. Every value is kept
// in SI units; a code only changes what a person sees and types. Codes are
// compared without regard to case; an unknown code converts nothing.

#include "works/flowsheet_lists.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velda::frontend {

namespace display_code {
inline constexpr const char* Default = "default";
}  // namespace display_code

bool SameCode(std::string_view a, std::string_view b);

// A value as shown; a temperature difference ("degc") converts without the offset.
float ShownInCode(std::string_view code, float si, bool usUnits, bool difference = false);
// An entered value back in SI.
float EnteredInCode(std::string_view code, float shown, bool usUnits, bool difference = false);

// The code of a controller's measured quantity, by the kind of input (1 stream,
// 2 process), the link or process measured and the measurement number.
std::string ControllerInputCode(std::int16_t type, const FlowstreamLink* link, const FlowsheetProcess* process,
                                std::int16_t n);

}  // namespace velda::frontend
