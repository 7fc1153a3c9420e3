/*
 * Builds the tables behind the flowsheet's printed lists and copies a unit's results file to a
 * name the user chooses. The table builders read the flowsheet, look up type names in the
 * catalogue and ask the unit modules for model names and report lines, handing back plain rows of
 * text. Deleted processes and links are left out of the lists, and a name that cannot be found
 * becomes an empty cell. Report lines pass through one shared ProcessReport, which has to be
 * emptied between modules.
 */
#include "flowsheet/flowsheet_reports.h"

#include "flowsheet/unit_switchboard.h"
#include "shell/file_door.h"
#include "shell/shell_context.h"
#include "units/framework/run_services.h"
#include "units/framework/unit_registry.h"
#include "works/works_results_files.h"

#include <algorithm>
#include <initializer_list>
#include <system_error>

namespace velda::frontend {

namespace {

// The types whose module names the models of its units.
constexpr std::int16_t kNamedModelTypes[] = {
    100,  150,  30,   40,   50,   200,  4100, 300,  500,  4500, 4400, 4600, 4300, 4700, 4200, 4800, 4900, 600,  700,
    750,  5100, 5000, 5200, 5300, 800,  850,  6200, 6250, 6300, 6400, 6000, 6100, 6500, 5900, 5800, 890,  910,  880,
    860,  870,  900,  1000, 1050, 1100, 20,   1300, 1500, 1600, 5700, 1800, 5600, 1900, 1700, 2000, 2050, 2700, 2100,
    2200, 2750, 2800, 2900, 3000, 3050, 3100, 3200, 3300, 3400, 3500, 260,  250,  2300, 2400, 4000};

// Empty cells are kept so that columns stay aligned: "a", two tabs and "b" give three cells, the
// middle one empty. An empty line gives one empty cell, not an empty row.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

bool IsNone(const std::string& name)
{
    std::string lower = name;
    // Taking the character as unsigned matters: std::tolower is undefined for negative values,
    // which accented letters can have as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "none";
}

}  // namespace

// Indexes from 10 to 90 are their own report kind; anything outside, such as 9 or 91, becomes 0.
std::int16_t ReportKind(int index) { return index >= 10 && index <= 90 ? static_cast<std::int16_t>(index) : 0; }

bool HasReport(std::int16_t typeCode)
{
    switch (typeCode) {
    case 10000:
    case 10100:
    case 10400:
    case 10425:
    case 10500: return false;
    default: return true;
    }
}

// Returns an empty string at whichever step fails: a type not in the list, no switchboard row or
// module name, a module not registered, or one that does not offer the role.
std::string ProcessModelName(const UnitModuleRegistry& registry, std::int16_t typeCode, std::int16_t model)
{
    if (std::find(std::begin(kNamedModelTypes), std::end(kNamedModelTypes), typeCode) == std::end(kNamedModelTypes))
        return {};
    const SwitchboardRow* row = SwitchboardRowOf(typeCode);
    if (row == nullptr || row->module.empty())
        return {};
    const UnitModule* module = registry.Find(row->module);
    if (module == nullptr || !module->Offers(UnitRole::ModelName))
        return {};
    return module->ModelName(model);
}

// The first two rows carry the works, the run and the date, so without a registry the table still
// has its heading. The modules follow in the order of kReportModules.
ReportTable ProcessResults(const UnitModuleRegistry* registry, ProcessReport& report, std::int16_t kind,
                           const std::string& worksName, const std::string& runName, const std::string& date)
{
    ReportTable table;
    table.caption = "Process results";
    table.hideHeaders = true;
    table.headers = {"", ""};
    table.rows = {{worksName, runName}, {"", date}};
    for (std::string_view name : kReportModules) {
        UnitModule* module = registry != nullptr ? registry->Find(name) : nullptr;
        if (module == nullptr || !module->Offers(UnitRole::PrintReport))
            continue;
        // Emptied before each module prints, or the lines of the one before would be added to the
        // table again.
        report.Clear();
        module->PrintReport(kind);
        for (const std::string& line : report.Lines())
            table.rows.push_back(SplitTabs(line));
    }
    report.Clear();
    // The headers are widened to the longest row: with a row of five cells the two blank headers
    // become five. Shorter rows are left as they are.
    for (const auto& row : table.rows)
        if (row.size() > table.headers.size())
            table.headers.resize(row.size());
    return table;
}

ReportTable NamesAndModels(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue,
                           const UnitModuleRegistry* registry)
{
    ReportTable table;
    table.headers = {"Name", "Type", "Model"};
    for (const FlowsheetProcess& p : flowsheet.processes) {
        if (p.deleted)
            continue;
        const int type = catalogue.FindProcessTypeIndex(p.typeCode);
        table.rows.push_back({p.name, type >= 1 ? catalogue[type].name : std::string(),
                              registry != nullptr ? ProcessModelName(*registry, p.typeCode, p.model) : std::string()});
    }
    return table;
}

// Link positions count from 1, and one out of range gives two empty names. An end whose process id
// is 0 is free and stays empty as well.
StreamEndNames StreamEnds(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue, int l)
{
    StreamEndNames ends;
    if (l < 1 || l > flowsheet.links.count())
        return ends;
    const FlowstreamLink& link = flowsheet.links[l];
    const auto port = [&catalogue](const FlowsheetProcess& p, int k, bool outlet) -> std::string {
        const int type = catalogue.FindProcessTypeIndex(p.typeCode);
        if (type < 1 || k < 1 || k > 3)
            return {};
        const std::string& name =
            (outlet ? catalogue[type].nameOut : catalogue[type].nameIn)[static_cast<std::size_t>(k - 1)];
        // The catalogue's "none" stands for a port without a name, so the end then shows the
        // process name alone.
        return IsNone(name) ? std::string() : name;
    };
    for (const FlowsheetProcess& p : flowsheet.processes) {
        if (p.deleted)
            continue;
        if (link.fromProcessId != 0 && p.id == link.fromProcessId)
            ends.from = p.name + port(p, link.fromProcessOutlet, true);
        if (link.toProcessId != 0 && p.id == link.toProcessId)
            ends.to = p.name + port(p, link.toProcessInlet, false);
    }
    return ends;
}

ReportTable StreamNameList(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue)
{
    ReportTable table;
    table.headers = {"Name", "From", "To"};
    for (int l = 1; l <= flowsheet.links.count(); ++l) {
        if (flowsheet.links[l].deleted)
            continue;
        const StreamEndNames ends = StreamEnds(flowsheet, catalogue, l);
        table.rows.push_back({flowsheet.links[l].name, ends.from, ends.to});
    }
    return table;
}

// Adds .CSV when the file name has no dot: "run1" becomes "run1.CSV", while "run1.dat" is kept.
// Dots in folder names do not count, as the file name alone is examined.
std::filesystem::path ShapedCsvTarget(const std::filesystem::path& chosen)
{
    const std::string file = chosen.filename().string();
    if (file.find('.') != std::string::npos)
        return chosen;
    std::filesystem::path shaped = chosen;
    shaped.replace_filename(file + ".CSV");
    return shaped;
}

void ConvertResultsToCsv(ShellContext& shell, std::int16_t worksId, std::int16_t runId, std::int16_t unitId,
                         std::int16_t typeCode)
{
    const auto works = ThreeDigitCode(worksId);
    const auto run = RunCode(runId);
    const auto unit = ThreeDigitCode(unitId);
    const std::filesystem::path chosen = shell.utils.AskSaveFileName(
        "*.csv", "Save As CSV file",
        "CSV files (*.csv) | *.csv |Data files (*.dat) | *.dat |Text files (*.txt) | *.txt | Output files (*.out) "
        "| *.out |Result files | *.res |All files | *.*");
    // A cancelled dialog ends here, before the status text is changed, so there is nothing to put
    // back.
    if (chosen.empty())
        return;
    shell.utils.SetStatusText("Converting results file for use as influent file ...");
    // Failures from here on pass through this, so the status bar does not keep saying that a
    // conversion is running.
    const auto fail = [&shell](MessageNumber number) {
        shell.errors.ShowErrorMessage(number);
        shell.utils.SetStatusText("Ready");
    };
    // The three codes are tested before they are dereferenced to build the source name below.
    if (!works || !run || !unit) {
        fail(32316);
        return;
    }
    const std::filesystem::path source =
        std::filesystem::path(shell.settings().userFolder) / (*works + *run + *unit + "." + ResultFileCode(typeCode));
    const std::filesystem::path target = ShapedCsvTarget(chosen);
    std::error_code error;
    // With an error code passed in, a missing or unreachable file gives false and does not throw.
    if (!std::filesystem::is_regular_file(source, error)) {
        fail(32316);
        return;
    }
    // Written beside the target and renamed over it, so that a failed copy
    // leaves any earlier file of that name as it was.
    if (std::string why; !CopyRegularFile(source, target, "a results table", why)) {
        // The reason comes back as text, so the message for a full disk depends on the words "is
        // full" appearing in it; changing that wording would select the general message.
        fail(why.find("is full") != std::string::npos ? 57 : 32317);
        return;
    }
    shell.utils.SetStatusText("Ready");
}

}  // namespace velda::frontend
