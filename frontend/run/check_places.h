#pragma once
// Where a pre-run finding lies, as a line for its message: the unit by name and
// the port that has no stream (from the unit's links, else the flowsheet) or
// the field the unit's module names.

#include <string>
#include <string_view>

namespace velda::frontend {

struct Flowsheet;
class ProcessTypeCatalogue;
class UnitModuleRegistry;

// The module's own place of a finding of a field ("Primary settling tank 'PST
// 1', field 'Volume' is 0 m3.", field_findings.h); else "Unit 'AS 1', outlet
// 'Waste sludge' has no stream." for the first live unit of the module (or of
// the influents) with a port to which its record gives no link (or, where the
// module does not tell its links, that no link of the flowsheet reaches);
// empty when neither says.
std::string CheckFindingPlace(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue,
                              UnitModuleRegistry& modules, std::string_view module, int number);

// After the engine refused a start: the first module, in the order of the
// connection checks, whose check refuses for no field and that has a live
// unit with a port its own record gives no link, as "Unit 'PST 1', outlet
// 'Sludge' has no stream."; empty when there is none.
std::string UnlinkedPortPlace(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue,
                              UnitModuleRegistry& modules);

}  // namespace velda::frontend
