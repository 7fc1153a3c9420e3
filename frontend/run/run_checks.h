#pragma once
// The pre-run checks and the results dispatch of run control. Every unit
// module is asked in a fixed order; a module the program has not built, or
// one without the role, is passed over in its place. Before a run is made
// current the first finding stops (mode AtOpen); before Go every finding goes
// to the diagnostics list and none stops the run (mode BeforeGo), while the
// influent profile files, the spill warnings and the controllers do.

#include "run/current_run.h"
#include "shell/message_catalogue.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

class UnitModuleRegistry;

// The modules in the order of their connection checks; "influents" stands for
// the influent inputs' own check. Two modules are asked twice.
std::span<const std::string_view> ConnectionCheckOrder();
// The modules in the order their results files are opened and written.
std::span<const std::string_view> ResultsOpeningOrder();
std::span<const std::string_view> ResultsWritingOrder();

// The modules whose controller checks Go asks, and those whose warnings it lists, in order.
std::span<const std::string_view> ControllerCheckOrder();
std::span<const std::string_view> GoWarningOrder();
// The first controller finding of the registered modules, 0 when none.
MessageNumber ControllerChecks(UnitModuleRegistry& modules);
// Every warning of the registered modules, in order, to the diagnostics list.
void GoWarnings(UnitModuleRegistry& modules, const std::function<void(const std::string&)>& toDiagnostics);

enum class CheckMode { AtOpen, BeforeGo };

// The run checks before the first interval: the run's own settings and the
// flowsheet's processes against the units the modules read.
inline constexpr MessageNumber RunSettingsOutOfRange = 32746;
inline constexpr MessageNumber ProcessWithoutUnit = 32747;
inline constexpr MessageNumber InputTimestepTooSmall = 32742;
// The ranges of the run dialog's tolerance items.
inline constexpr double MinRelativeTolerance = 1e-12, MaxRelativeTolerance = 1;
inline constexpr double MinAbsoluteTolerance = 0, MaxAbsoluteTolerance = 1000;
// The range of the run dialog's number of recycle iterations: the engine's output
// pass repeats up to that many times at every evaluation.
inline constexpr int MinRecycleIterations = 1, MaxRecycleIterations = 1000;
// The methods that take no absolute tolerance of 0: RADAU (20), RADAU5 (21),
// SDIRK4 (27), SODEX (32) and SEULEX (33).
constexpr bool MethodNeedsAbsoluteTolerance(int method)
{
    return method == 20 || method == 21 || method == 27 || method == 32 || method == 33;
}
// What is wrong with the run's tolerances or its number of recycle iterations ("" when
// nothing is). Each bound is compared as the field stores it (a single, a 16-bit
// number): 1E-12 typed into the dialog is stored as the single nearest it, which lies
// below 1E-12 as a double, and is the range's own end all the same.
std::string ToleranceFinding(const CurrentRun& run);
// The ranges of the run dialogs' other numeric fields (SI; dates as day serials, 2 the
// first of January 1900 and 73050 the last of December 2099).
inline constexpr double MinRunDate = 2, MaxRunDate = 73050;
inline constexpr double MaxInputTimestep = 24;
inline constexpr double MinOutputTimestep = 0.001, MaxOutputTimestep = 8760;
inline constexpr double MinAmbientTemperature = 0, MaxAmbientTemperature = 40;
inline constexpr double MinSolidsRatio = 0, MaxSolidsRatio = 5;
inline constexpr double MaxMaxStepLength = 24, MaxMinStepLength = 1;
inline constexpr double MinConvergenceTolerance = 0, MaxConvergenceTolerance = 1;
// What is wrong with the run's dates, time steps (the input step's upper bound; its lower
// one is the engine's, below), temperature, BOD factors, step limits and convergence
// tolerance: the first outside its dialog's range, named with its value
// as stored and the range ("" when every one lies within it). A run row may hold what
// no dialog would take (a BOD per biomass of -1 set in the database): the units would
// run on it, and the run be saved, as if it meant something.
std::string RunFieldsFinding(const CurrentRun& run);
// The step limits as the engine takes them (a limit of 0 or less is its default: one
// millisecond and a quarter of an hour): a smallest step above the largest, or a largest
// too small to move the run's times, which the engine refuses at its start ("" when
// neither is the case).
std::string StepLimitsFinding(const CurrentRun& run);
// The first of the three findings above, "" when the run's settings may be run: what
// 32746 names.
std::string RunSettingsFinding(const CurrentRun& run);
// The engine's smallest step, one millisecond in hours: an interval shorter than it is
// below anything the engine's integrators resolve, and a run of such intervals would
// take billions of engine calls.
inline constexpr double MinInputTimestep = 1.0 / 3600000.0;
// What is wrong with the run's input time step ("" when nothing is).
std::string InputTimestepFinding(const CurrentRun& run);
// Why the run has no length: its end is not after its start (to the whole second), with
// both times; "" when it ends after it starts.
std::string RunLengthFinding(const CurrentRun& run);

// A unit value that its own dialog or grid would refuse (the unit, the editor, the
// field, the value and its range with it): the run cannot start.
inline constexpr MessageNumber UnitValueRefused = 32745;
// Every registered module's units whose editors show a value their dialogs or grids
// would refuse, in the order of the connection checks, a line each (UnitModule::
// ValuesItsEditorsRefuse); none when every value stands.
std::vector<std::string> UnitValueFindings(UnitModuleRegistry& modules);

struct PreRunCheckServices {
    std::function<MessageNumber()> influentConnections = [] { return MessageNumber{0}; };
    // Where a module's finding lies: the unit and its port or field, as a line of text.
    std::function<std::string(std::string_view module, MessageNumber)> placeOf = [](std::string_view, MessageNumber) {
        return std::string();
    };
    // The checks across modules after the modules' own (a settler's model against
    // its tank's): the place of the first finding, empty when there is none.
    std::function<std::string()> pairings = [] { return std::string(); };
    // An ADM1 digester fed a stream without digestion components: the place of the first.
    std::function<std::string()> digestionFeeds = [] { return std::string(); };
    // The diagnostics list (the catalogue's silent mode), with the finding's place and
    // the kind label of the module that found it.
    std::function<void(MessageNumber, const std::string&, std::string_view kind)> toDiagnostics =
        [](MessageNumber, const std::string&, std::string_view) {};
};

// A settler's model that cannot carry its tank's mixed liquor.
inline constexpr MessageNumber SettlerPairingRefused = 32625;
// An ADM1 digester whose feed carries no digestion components, or a food-waste converter
// fed by a unit that writes them.
inline constexpr MessageNumber DigestionFeedRefused = 32622;

// Answers the first finding at open, the last check's answer before Go; the
// finding's place goes to place when one is given, and the finding module's kind
// label (for numbers several kinds of unit share) to kind.
MessageNumber PreRunChecks(CheckMode mode, UnitModuleRegistry& modules, const PreRunCheckServices& services,
                           std::string* place = nullptr, std::string* kind = nullptr);

// What only Go asks, with neutral answers until their subsystems are built.
struct GoCheckServices {
    PreRunCheckServices connections;
    // The run checks that stop before anything else is asked: 0, or the number.
    std::function<MessageNumber()> runChecks = [] { return MessageNumber{0}; };
    std::function<void()> closeDiagnostics = [] {};
    std::function<MessageNumber()> influentProfileFiles = [] { return MessageNumber{0}; };
    // Spill warnings answered Yes, then the controllers' checks: a nonzero answer stops.
    std::function<MessageNumber()> spillWarnings = [] { return MessageNumber{0}; };
    std::function<MessageNumber()> controllerChecks = [] { return MessageNumber{0}; };
    // Warnings to the diagnostics list, answers ignored.
    std::function<void()> warnings = [] {};
    std::function<void(MessageNumber)> showMessage = [](MessageNumber) {};
};

// 0 when the run may start, else the number that stopped it (shown, unless a
// spill warning answered it).
MessageNumber ValidateForGo(const CurrentRun& run, UnitModuleRegistry& modules, const GoCheckServices& services);

// Every module's results files, in the opening order; a module that fails is
// passed over (its units have no file) and the run goes on.
void OpenUnitResultsFiles(UnitModuleRegistry& modules, const std::function<void(std::string_view)>& failed);
// One results step of every module with units, in the writing order: 0 or the
// first failure, which stops the step.
MessageNumber WriteUnitResultsLines(UnitModuleRegistry& modules, int valueSet);

}  // namespace velda::frontend
