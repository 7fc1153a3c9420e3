#pragma once
// The works-wide views of the flowsheet's Tools menu and the process menu's
// Convert: the process results report that the reporting modules write into,
// the list of processes with their types and models, the list of streams with
// their ends, and the copy of a unit's results file under a name the user
// chooses. Each view is a table the window shows in a report window.

#include "works/flowsheet_lists.h"
#include "works/process_types.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

class ProcessReport;
class ShellContext;
class UnitModuleRegistry;

// A report window's contents: its caption, the column headers (shown unless
// hidden) and the rows of text cells.
struct ReportTable {
    std::string caption = "Stream Summary Report";
    std::vector<std::string> headers;
    bool hideHeaders = false;
    std::vector<std::vector<std::string>> rows;
};

// The report kind of a Process reports entry: the index for 10 to 90, else 0.
std::int16_t ReportKind(int index);

// The modules whose units write process-report sections, in the order they write.
// The deep shafts, oxygenators, degassers and primary tanks come last, after the
// kinds the report has always listed.
inline constexpr std::string_view kReportModules[] = {"ACTSLDGE",   "SECONDRY", "OXIDITCH", "ADM1", "TricklingFilter",
                                                      "BAF",        "FluidBed", "RBC",      "SBC",  "DEEPSHAFT",
                                                      "Oxygenator", "Degasser", "PRIMARY"};

// The two- and three-way dividers and mixers and the stream modifier keep no
// report; every other type does.
bool HasReport(std::int16_t typeCode);

// The display name of a model of a process type, from the type's module; ""
// for the types without model names and for a module that is not registered
// or does not name its models.
std::string ProcessModelName(const UnitModuleRegistry& registry, std::int16_t typeCode, std::int16_t model);

// "Process results": the works and run names, the date, and then the sections
// every registered reporting module writes for the kind, one row per line.
// No registry: the header rows alone.
ReportTable ProcessResults(const UnitModuleRegistry* registry, ProcessReport& report, std::int16_t kind,
                           const std::string& worksName, const std::string& runName, const std::string& date);

// "Names and models": every live process with its type's catalogue name and its model's name.
ReportTable NamesAndModels(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue,
                           const UnitModuleRegistry* registry);

// Where a stream runs: the process name followed by the port's name, "" when not found.
struct StreamEndNames {
    std::string from;
    std::string to;
};
StreamEndNames StreamEnds(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue, int link);
// "Name list": every live stream with its two ends.
ReportTable StreamNameList(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue);

// The target of Convert: ".CSV" is appended when the file part holds no dot.
// Long names are kept as given: the file system takes them.
std::filesystem::path ShapedCsvTarget(const std::filesystem::path& chosen);

// Copies the unit's results file of the open run (in the user folder) to a
// file the user names, for use as an influent profile. A missing or
// unreadable results file gives 32316 and writes no target; a target that
// cannot be written gives 32317 and leaves no partial file.
void ConvertResultsToCsv(ShellContext& shell, std::int16_t worksId, std::int16_t runId, std::int16_t unitId,
                         std::int16_t typeCode);

}  // namespace velda::frontend
