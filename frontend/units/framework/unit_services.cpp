#include "units/framework/unit_services.h"

#include "dialogs/dialog_engine.h"
#include "dialogs/grid_engine.h"
#include "units/framework/cost_routines.h"
#include "units/framework/utility_costs.h"
#include "shell/shell_context.h"
#include "shell/velda_error.h"
#include "units/framework/run_services.h"

namespace velda::frontend {

namespace {
// The dialog engine attached to the shell; none attached is a service not wired.
DIALOG& Dialogs(ShellContext& shell)
{
    if (shell.dialogs == nullptr)
        throw ServiceNotWired("the dialog engine");
    return *shell.dialogs;
}
BGRID& Grids(ShellContext& shell)
{
    if (shell.grids == nullptr)
        throw ServiceNotWired("the grid editor");
    return *shell.grids;
}
}  // namespace

void WireCostRoutines(UnitServices& services)
{
    services.aerationTankCost = [](std::int16_t mode, float& cost, double volume, double kla1, double kla2) {
        ActivatedSludgeCost(mode, cost, static_cast<float>(volume), static_cast<float>(kla1), static_cast<float>(kla2));
    };
    services.oxidationDitchCost = [](std::int16_t mode, float& cost, double volume, double kla, double) {
        OxidationDitchCost(mode, cost, static_cast<float>(volume), static_cast<float>(kla));
    };
}

UnitServices UnitServices::Of(ShellContext& shell, RunServices& run)
{
    UnitServices services;
    services.worksDatabase = [&shell]() -> SQLite::Database& {
        if (!shell.worksDatabase)
            throw VeldaError(error_numbers::DatabaseOpen, "No works database is open");
        return shell.worksDatabase->db();
    };
    services.errors = &shell.errors;
    services.ui = &shell.ui;
    services.state = &shell.state;
    services.usUnits = &shell.settings().americanUnits;
    services.language = &shell.settings().language;

    services.readDialogItems = [&shell](std::int16_t owner, std::int16_t number, DialogItems& items) {
        return Dialogs(shell).ReadDialogItems(owner, number, items);
    };
    services.showDialog = [&shell](const std::string& title, const DialogItems& items, DialogValues& values,
                                   std::int16_t rows, std::int16_t columns, std::int16_t help, bool readOnly) {
        return Dialogs(shell).ShowGeneratedDialog(title, items, values, rows, columns, help, false, readOnly);
    };
    services.showGrid = [&shell](const std::string& title, const DialogItems& items,
                                 std::vector<std::string>& rowTitles, DialogTable& table, std::int16_t help,
                                 bool readOnly) {
        // The unit modules hand the table by entry (row); the grid editor takes it by item.
        DialogTable byItem(items.size(), DialogValues(rowTitles.size()));
        for (std::size_t r = 0; r < table.size() && r < rowTitles.size(); ++r)
            for (std::size_t c = 0; c < table[r].size() && c < items.size(); ++c)
                byItem[c][r] = table[r][c];
        const std::int16_t result =
            Grids(shell).ShowGridEditor(title, items, rowTitles, byItem, 0, help, false, readOnly, true);
        for (std::size_t r = 0; r < table.size() && r < rowTitles.size(); ++r)
            for (std::size_t c = 0; c < table[r].size() && c < items.size(); ++c)
                table[r][c] = byItem[c][r];
        return result;
    };

    services.elapsedHours = [&run] { return run.clock.ElapsedHours(); };
    services.runFinished = [&run] { return run.clock.finished; };
    services.inputStep = [&run] { return run.clock.inputStep; };
    services.ambientTemperature = [&run] { return run.clock.ambientTemperature; };
    services.linkFlow = [&run](LinkId link) { return run.linkFlow ? run.linkFlow(link) : 0.0; };
    services.linkValues = [&run](LinkId link) { return run.linkValues ? run.linkValues(link) : std::vector<double>(); };
    services.gasStreamProperty = [&run](LinkId link, int property) {
        if (!run.gasStreamProperty)
            throw ServiceNotWired("the gas links");
        return run.gasStreamProperty(link, property);
    };
    services.gasCalorificValue = [&run] {
        if (run.tariffs == nullptr)
            throw ServiceNotWired("the utility tariffs");
        return run.tariffs->fields.CV;
    };
    services.gasCost = [&run](double gasUsed) {
        if (run.tariffs == nullptr)
            throw ServiceNotWired("the utility tariffs");
        return run.tariffs->GasCost(gasUsed);
    };
    services.utilityTariffs = [&run]() -> const UtilityTariffs* {
        return run.tariffs != nullptr ? &run.tariffs->fields : nullptr;
    };
    services.industrialCompounds = [&run]() -> Industry& {
        if (run.industry == nullptr)
            throw ServiceNotWired("the industrial compounds");
        return *run.industry;
    };
    services.runStartTime = [&run] { return run.clock.startTime; };
    services.graphWindow = [&run](const ResultsDocument& document, std::function<void()> closed) -> std::int16_t {
        if (!run.documentWindow)
            return 0;  // no desktop: the graph is kept without a window
        return run.documentWindow(document, std::move(closed));
    };
    services.redrawGraphWindow = [&run](std::int16_t slot, const ResultsDocument& document) {
        return run.redrawDocumentWindow && run.redrawDocumentWindow(slot, document);
    };
    services.solidsRatios = [&run] { return std::make_pair(run.clock.bodOfVolatileSolids, run.clock.bodOfBiomass); };
    services.componentName = [&shell](int n) {
        return n >= 1 && n <= static_cast<int>(shell.state.compoundNames.size())
                   ? shell.state.compoundNames[static_cast<std::size_t>(n - 1)]
                   : std::string();
    };
    services.tankVolume = [&run](double length, double width, double shape, double slope, double depth) {
        using Volume = double (*)(double*, double*, double*, double*, double*);
        void* entry = run.engineExport ? run.engineExport("VOLUME1") : nullptr;
        if (entry == nullptr)
            throw ServiceNotWired("the engine's tank geometry");
        return reinterpret_cast<Volume>(entry)(&length, &width, &shape, &slope, &depth);
    };
    services.tankDepth = [&run](double length, double width, double shape, double slope, double volume) {
        using Depth = double (*)(double*, double*, double*, double*, double*);
        void* entry = run.engineExport ? run.engineExport("IDEADEPTH") : nullptr;
        if (entry == nullptr)
            throw ServiceNotWired("the engine's tank geometry");
        return reinterpret_cast<Depth>(entry)(&length, &width, &shape, &slope, &volume);
    };
    services.masterOf = [&run](ProcessTypeCode type, UnitId unit) { return run.masters.MasterOf(type, unit); };
    WireCostRoutines(services);

    // Unit and stream results files live in the user folder of the settings file.
    services.openResultsFile = [&shell, &run](const std::string& name) {
        run.results.SetFolder(shell.settings().userFolder);
        return run.results.Open(name);
    };
    services.resultsFile = [&run](std::int16_t number) { return run.results.Stream(number); };
    services.resultsFilePath = [&shell](const std::string& name) {
        return std::filesystem::path(shell.settings().userFolder) / name;
    };

    services.setCurrentProcess = [&run](std::int16_t model, std::int16_t stages) {
        run.currentProcess = {model, stages};
    };
    services.printSection = [&shell, &run](const ReportSection& section) {
        run.report.Add(section, run.clock.startTime, shell.state.dateFormat);
    };
    services.showResults = [&run](const UnitResultsView& view) {
        if (!run.resultsWindow)
            throw ServiceNotWired("the results window");
        return run.resultsWindow(view);
    };

    services.showComparison = [&run](const MonitorComparison& comparison) {
        if (!run.comparisonWindow)
            throw ServiceNotWired("the comparison window");
        return run.comparisonWindow(comparison);
    };
    services.flowsheet = [&run]() -> const Flowsheet& {
        if (run.flowsheet == nullptr)
            throw ServiceNotWired("the flowsheet lists");
        return *run.flowsheet;
    };
    services.connectionForm = [&run](ControllerConnectionForm& form) {
        if (!run.connectionForm)
            throw ServiceNotWired("the controller connection form");
        return run.connectionForm(form);
    };
    services.storeEngineParameter = [&run](std::int32_t first, std::int32_t offset, double value) {
        return run.storeEngineParameter && run.storeEngineParameter(first, offset, value);
    };
    services.setterTargetForm = [&run](SetterTargetForm& form) {
        if (!run.setterTargetForm)
            throw ServiceNotWired("the parameter setter's target form");
        return run.setterTargetForm(form);
    };
    services.liveComparison = [&run](const MonitorComparison& layout, std::function<void()> closed) {
        // A program without windows (a batch, a coupled run) keeps no live graph.
        return run.liveComparison ? run.liveComparison(layout, std::move(closed)) : nullptr;
    };
    services.fuzzyEditor = [&run](FuzzyEditor& editor) {
        if (!run.fuzzyEditor)
            throw ServiceNotWired("the fuzzy-logic editor");
        return run.fuzzyEditor(editor);
    };

    services.biofilmInitialForm = [&run](BiofilmInitialForm& form) {
        if (!run.biofilmInitialForm)
            throw ServiceNotWired("the biofilm initial-state form");
        return run.biofilmInitialForm(form);
    };

    services.formWindows = &run.forms;
    services.showMessage = [&shell](MessageNumber number) {
        return shell.errors.ShowErrorMessage(number, false, false);
    };
    return services;
}

}  // namespace velda::frontend
