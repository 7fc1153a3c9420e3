#pragma once
// The program's one catalogue of what can be varied and what can be read back in
// each kind of process unit: calibration parameters (set as text), optimisation
// parameters (set as numbers, then the three cost items), the variables a
// controller may manipulate, the unit outputs and the stream determinands. A
// name's position in its list, counted from 1, is the number that unit modules,
// stored analysis selections and controllers use for it, so every list keeps its
// order, its texts and its codes exactly. The lists are built afresh on every
// call from the type code, the model and the unit system.

#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend::calibration {

struct CatalogueOutput {
    std::string name;
    std::int16_t code = 0;  // the units code that Units::ToUS takes
    bool operator==(const CatalogueOutput&) const = default;
};

// The only entry of a calibration or optimisation list of a type the catalogue does not name.
inline constexpr const char* kCalibrationNotSupported = "Calibration not supported";
inline constexpr const char* kOptimisationNotSupported = "Optimisation not supported";
inline constexpr const char* kNoControlItem = "No control item available";

std::vector<std::string> CalibrationParameterList(std::int16_t type, std::int16_t model, bool usUnits);
// Ends with "Capital cost", "Operating cost", "Net present cost" (parameter
// numbers -1, -2, -3) for every supported type.
std::vector<std::string> OptimisationParameterList(std::int16_t type, std::int16_t model);
std::vector<std::string> ControlVariableList(std::int16_t type, std::int16_t model);
std::vector<CatalogueOutput> UnitOutputList(std::int16_t type, std::int16_t model);
// The 28 determinands of a stream; streamKind 0 is liquid, any other rainfall.
std::vector<CatalogueOutput> StreamDeterminandList(std::int16_t streamKind, bool usUnits);

// The three cost items of every optimisation list.
inline constexpr int kCostItems = 3;

// The lists as tab-led text, as they are handed between windows: every entry is
// a tab and the name, or a tab, the name, a tab and the code.
std::string ToNameList(const std::vector<std::string>& names);
std::string ToNameList(const std::vector<CatalogueOutput>& outputs);
// The items of a list text: the text after its first character cut at tabs (an
// empty list gives one empty item); with codes the pieces alternate name and
// code, the code read from its leading digits (empty reads 0).
std::vector<std::string> ParseNameList(const std::string& list);
std::vector<CatalogueOutput> ParseCodedNameList(const std::string& list);

}  // namespace velda::frontend::calibration
