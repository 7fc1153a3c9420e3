#pragma once
// The one services object through which every unit module reaches the rest of
// the front end: the open works database, the dialog engine and the grid
// editor, the run clock, the link flows, the results files and the results
// window, the process report, the look-ups of other modules' units and of
// master units, the current flowsheet process, and the message boxes. The
// program wires it once at start-up for every module (UnitServices::Of); a
// service that nobody wired raises ServiceNotWired naming what is missing, so
// that a forgotten wire shows at once instead of answering "cancel" or 0.

#include "dialogs/dialog_item.h"
#include "shell/message_catalogue.h"
#include "units/framework/form_windows.h"
#include "units/framework/unit_ids.h"

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace velda::frontend {

class bError;
class ControllerConnectionForm;
class SetterTargetForm;
class FuzzyEditor;
class BiofilmInitialForm;
struct MonitorComparison;
class LiveComparison;
class Industry;
struct UtilityTariffs;
struct Flowsheet;
class UserInterface;
struct ProgramState;
class ShellContext;
struct RunServices;
struct ResultsDocument;

using DialogTable = std::vector<DialogValues>;

class ServiceNotWired : public std::logic_error {
public:
    explicit ServiceNotWired(const std::string& service)
        : std::logic_error("The unit modules asked for " + service + ", which the program has not wired up")
    {
    }
};

template <class Signature>
class Service;

// One service: a function that the program assigns once; calling it unassigned raises.
template <class Result, class... Arguments>
class Service<Result(Arguments...)> {
public:
    explicit Service(const char* what) : what_(what) {}

    template <class F>
    requires std::is_invocable_r_v<Result, F&, Arguments...> Service& operator=(F function)
    {
        function_ = std::move(function);
        return *this;
    }

    bool Wired() const noexcept { return static_cast<bool>(function_); }
    const char* What() const noexcept { return what_; }

    Result operator()(Arguments... arguments) const
    {
        if (!function_)
            throw ServiceNotWired(what_);
        return function_(std::forward<Arguments>(arguments)...);
    }

private:
    const char* what_;
    std::function<Result(Arguments...)> function_;
};

// What the results window of a unit is handed: its file and how to read its lines.
struct UnitResultsView {
    ProcessTypeCode typeCode = 0;
    std::string unitName;
    std::filesystem::path file;
    int stages = 1;
    std::vector<std::string> columnNames;
    std::vector<std::string> formats;  // a number pattern such as "0.0", or "$" for a text column
    // The lines carry no stage field whatever the type code (controllers, sensors):
    // each is the elapsed hours and the values.
    bool noStageColumn = false;
    // A recycle file: per interval one record per recycle, numbered in the stage's place.
    bool recycle = false;
    int recycles = 0;
    // Biofilm reactors' records carry layers (and sectors): their views show every
    // determinand, a row per record and statistics per index combination.
    enum class Layout { Staged, StageLayer, Layer, Sector, AeratedFilter };
    Layout layout = Layout::Staged;
    int layers = 0;        // layer count L (the unit's layers plus one)
    int sectors = 0;       // contactors' sector count C
    int plainAtStart = 0;  // aerated filters: stages F without layers at the start
    int plainAtEnd = 0;    // and B at the end
};

// One section of a unit's part of the process report.
struct ReportSection {
    enum class Kind { Values, Table, NonDefault, TimeSeries };
    Kind kind = Kind::Values;
    std::string title;                      // empty: the section goes on without a title
    DialogItems items;                      // the enabled ones are printed
    DialogValues values;                    // Values: one per item; NonDefault: the values used
    DialogValues defaults;                  // NonDefault: one per item
    std::vector<std::string> columnTitles;  // Table: one per entry; NonDefault: the two headings
    DialogTable table;                      // Table: table[item][entry]
    // TimeSeries: the unit's results file (a line per stage and reporting step:
    // hours, stage, then a value per column title), its stages, and a display
    // format per column.
    std::filesystem::path file;
    int stages = 1;
    std::vector<std::string> formats;
};

struct UnitServices {
    // The open works database; raises when none is open.
    std::function<SQLite::Database&()> worksDatabase = []() -> SQLite::Database& {
        throw std::logic_error("no works database is open");
    };
    bError* errors = nullptr;               // the message boxes of the catalogue
    UserInterface* ui = nullptr;            // plain boxes of the dispatchers; none: not shown
    ProgramState* state = nullptr;          // options such as the default reporting flag
    const bool* usUnits = nullptr;          // the unit system the person chose; none: SI
    const std::string* language = nullptr;  // the language of the captions; none: English
    // True while the roles' messages are to go to the diagnostics log instead of
    // boxes; run control sets it for its quiet runs.
    std::function<bool()> quiet = [] { return false; };

    // The dialog engine: a description by owner and number, and a generated
    // dialog answering 1 OK with changes, 2 OK without, 0 Cancel or read-only.
    Service<bool(std::int16_t owner, std::int16_t number, DialogItems& items)> readDialogItems{
        "the dialog descriptions"};
    Service<std::int16_t(const std::string& title, const DialogItems& items, DialogValues& values,
                         std::int16_t rowsPerColumn, std::int16_t columnsPerPage, std::int16_t helpContext,
                         bool readOnly)>
        showDialog{"the dialog engine"};
    // The grid editor: one row per entry (titled), one column per item; answers as the dialog engine.
    Service<std::int16_t(const std::string& title, const DialogItems& items, std::vector<std::string>& rowTitles,
                         DialogTable& table, std::int16_t helpContext, bool readOnly)>
        showGrid{"the grid editor"};

    // The run clock: hours since the start of the run, and whether the run has
    // finished (its data are then read-only).
    Service<double()> elapsedHours{"the run clock"};
    Service<bool()> runFinished{"the run clock"};
    // The run's input time step (hours), by which the elapsed time advances each interval.
    Service<double()> inputStep{"the run clock"};
    // The open run's ambient temperature (degrees C), which new units start at.
    Service<float()> ambientTemperature{"the run clock"};
    // The current flow of a link (value set 1).
    Service<double(LinkId link)> linkFlow{"the link flows"};
    // The current value set of a link's stream, element 1 (the flow) first; empty
    // while the link carries no stream.
    Service<std::vector<double>(LinkId link)> linkValues{"the link flows"};
    // A property of a gas link's current stream: 1 the gas flow (kg/h), 2 the
    // methane mole fraction, 3 the methane's heat (kJ/m3) times the flow; -1 for
    // a link without a live stream or another property.
    Service<double(LinkId link, int property)> gasStreamProperty{"the gas links"};
    // The works' gas tariff: the calorific value of bought gas, and the price
    // (thousands) of an amount (m3) at the simulated date.
    Service<double()> gasCalorificValue{"the utility tariffs"};
    Service<double(double gasUsed)> gasCost{"the utility tariffs"};
    // The open run's electricity tariffs, none while no run holds them, and the
    // run's start as a day serial (days since 30 December 1899).
    Service<const UtilityTariffs*()> utilityTariffs{"the utility tariffs"};
    Service<double()> runStartTime{"the run clock"};
    // The open run's BOD of volatile solids and BOD of biomass.
    Service<std::pair<float, float>()> solidsRatios{"the run clock"};
    // The name of the works' industrial component n (1 to 20), for grid and results titles.
    Service<std::string(int n)> componentName{"the industrial component names"};

    // Results files in the user folder: open (created or emptied) by name giving
    // a file number, 0 when it could not be opened; the stream of an open number.
    Service<std::int16_t(const std::string& name)> openResultsFile{"the results files"};
    Service<std::ostream*(std::int16_t number)> resultsFile{"the results files"};
    Service<std::filesystem::path(const std::string& name)> resultsFilePath{"the results files"};
    Service<MessageNumber(const UnitResultsView& view)> showResults{"the results window"};
    // A stream monitor's comparison charts, measured against predicted, in a window of their own.
    Service<MessageNumber(const MonitorComparison& comparison)> showComparison{"the comparison window"};
    // A unit's in-run graph window on a document the unit fills itself: opened
    // with closed told when the person closes it (answers its slot, 0 for none),
    // and drawn again after new points.
    Service<std::int16_t(const ResultsDocument& document, std::function<void()> closed)> graphWindow{
        "the graph windows"};
    Service<bool(std::int16_t slot, const ResultsDocument& document)> redrawGraphWindow{"the graph windows"};
    // The process report: appends one section.
    Service<void(const ReportSection& section)> printSection{"the process report"};
    // The cost model of an aeration tank and of an oxidation ditch: writes the
    // capital (mode 0), operating (1) or whole-life (2) cost into cost from the
    // volume (m3) and two aeration KLa values (1/h).
    Service<void(std::int16_t mode, float& cost, double volume, double kla1, double kla2)> aerationTankCost{
        "the cost model"};
    Service<void(std::int16_t mode, float& cost, double volume, double kla1, double kla2)> oxidationDitchCost{
        "the cost model"};

    // Look-ups of the works: the units of a process type (deleted ones
    // included), a unit's name in its module, and the master unit whose data a
    // unit shares (0 or less when it has none).
    Service<int(ProcessTypeCode type)> unitCount{"the unit look-ups"};
    Service<std::string(ProcessTypeCode type, UnitId unit)> unitName{"the unit look-ups"};
    Service<UnitId(ProcessTypeCode type, UnitId unit)> masterOf{"the master look-ups"};
    // The works' flowsheet: its processes and links, which the controllers name by ID.
    Service<const Flowsheet&()> flowsheet{"the flowsheet lists"};
    // The controllers' connection form, shown modally on the form's model; true after OK.
    Service<bool(ControllerConnectionForm& form)> connectionForm{"the controller connection form"};
    // The parameter setter's target form, shown modally on the form's model; true after OK.
    Service<bool(SetterTargetForm& form)> setterTargetForm{"the parameter setter's target form"};
    // A stream monitor's live comparison window, opened without waiting on the
    // charts' layout; closed() is called when the person closes it.
    Service<std::shared_ptr<LiveComparison>(const MonitorComparison& layout, std::function<void()> closed)>
        liveComparison{"the live comparison window"};
    // The fuzzy-logic editor, shown modally on the editor's model; true after OK.
    Service<bool(FuzzyEditor& editor)> fuzzyEditor{"the fuzzy-logic editor"};
    // The film modules' tabbed start-state form, shown modally on the form's
    // model (which holds OK or Cancel); false when it could not be shown.
    Service<bool(BiofilmInitialForm& form)> biofilmInitialForm{"the biofilm initial-state form"};
    // The windows of the families' own forms, which their window parts attach
    // (RunServices::forms); none: a form is not shown, as if cancelled.
    const FormWindows* formWindows = nullptr;
    template <class Form>
    bool ShowForm(Form& form) const
    {
        return formWindows != nullptr && formWindows->Show(form);
    }
    // A named value handed on to every live unit of that name (any case), as a
    // controller's command list passes it: the unit's module takes the text.
    Service<void(const std::string& process, const std::string& name, const std::string& text)> passNamedValue{
        "the named values"};
    // A value handed as text to another unit's set-by-text role, as a study sets it.
    Service<void(ProcessTypeCode type, UnitId unit, std::int16_t stage, std::int16_t number, std::string& text)>
        setUnitValueText{"the unit look-ups"};
    // ParameterArray(first + offset) of the running engine arrays = value; false
    // when no run holds the arrays or the element is outside them.
    Service<bool(std::int32_t first, std::int32_t offset, double value)> storeEngineParameter{"the engine arrays"};
    // The model and number of stages of the flowsheet process being created or edited.
    Service<void(std::int16_t model, std::int16_t stages)> setCurrentProcess{"the flowsheet"};

    // The engine's volume (m3) of a sloping-sided tank of base length and width
    // (m), side-wall shape (0, 1 or 2) and slope, filled to a depth (m).
    Service<double(double length, double width, double shape, double slope, double depth)> tankVolume{
        "the engine's tank geometry"};
    // The depth (m) at which that tank holds a volume (m3); -1 for a tank the engine cannot solve.
    Service<double(double length, double width, double shape, double slope, double volume)> tankDepth{
        "the engine's tank geometry"};

    // The works' industrial compounds, whose properties some default kinetic sets write.
    Service<Industry&()> industrialCompounds{"the industrial compounds"};

    // A message of the catalogue, answering the button pressed (box_style answers).
    Service<int(MessageNumber number)> showMessage{"the message boxes"};

    // The services of the desktop program on the shell and the run's state; the
    // look-ups of other modules' units are wired by UnitModules, and the results
    // window answers once the window layer has attached it to the run's state.
    static UnitServices Of(ShellContext& shell, RunServices& run);
};

// The aeration tank's and the ditch's cost services from the program's cost model.
void WireCostRoutines(UnitServices& services);

}  // namespace velda::frontend
