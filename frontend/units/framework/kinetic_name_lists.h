#pragma once
// The fixed lists of kinetic parameter names that the calibration lists of the
// biological units end with, one per kinetic model family. An entry's place in
// the whole calibration list is the parameter number the unit modules take, so
// the order and the texts are fixed.

#include <span>
#include <string_view>

namespace velda::frontend::calibration {

enum class KineticList { Asal3, Iawq1, Iawq2, Iawq2D, Iawq3, Industrial1 };

// The names as stored, with "@ 15°C" in the rate names.
std::span<const std::string_view> KineticNames(KineticList list);

}  // namespace velda::frontend::calibration
