/*
 * Holds the checks a run passes before it starts and the loops that open and write the units'
 * results files. Fixed lists of module names set the order in which the registry's modules are
 * asked, so the first failure reported, or the order of diagnostics, follows from a list and not
 * from registration. The finding functions read the run's settings and return a sentence for the
 * first value refused, or an empty string. ValidateForGo ties the stages together through
 * callbacks: run checks first, then connections, influent profiles, spill warnings, controllers
 * and last the plain warnings.
 */
#include "run/run_checks.h"
#include "run/run_table.h"
#include "units/framework/unit_declarations.h"

#include "units/framework/unit_module.h"
#include "units/framework/unit_registry.h"

#include <algorithm>
#include <array>
#include <exception>
#include <cmath>
#include <sstream>

namespace velda::frontend {

namespace {

// A place in the check order and not a module's name: when PreRunChecks reaches it, it calls the
// influentConnections service in place of a module. The entry's position in kCheckOrder therefore
// decides when influents are checked relative to the units.
constexpr std::string_view kInfluents = "influents";

// The partner-model settling tank follows the final settling tank, so that an
// unconnected one is reported by its own check rather than at registration.
constexpr std::array<std::string_view, 84> kCheckOrder{
    "ACTSLDGE", "OXIDITCH", "PRIMARY", "SECONDRY", "VESKSED", "FST", "STORM", "BLIND", "SURFACE", "INLINE", "OFFLINE",
    "ALTERDIV", "BALANCE", "CSO", "TricklingFilter", "BLACKBOX", "FLOWDIV2", "FLOWDIV3", "HUMUS", "BMAD1", "BMAD2",
    "AnaerobicDigestion", "ADM1", "Boiler", "FlowDividerGasHolder", "GasHolder", "FoodWaste", "ADM2AS", "AS2ADM",
    "Blowers", "CHP", "GasMonitor", "InTankPump", "Pumps", "SurfaceAerator", "Blowers", "ElectricityDemand",
    "HeatDemand", "OVERFLOW", "SEPARATR", "SLUDGDIV", "TAD", "WETWELL", "DISINFEC", "DEWATER", "Thickener", "PIPELINE",
    "StreamMonitor", "SBR", "CASS", "IDEA", "DEEPSHAFT", "Degasser", "HeatExchanger", "BAF", "RBC", "SBC", "FluidBed",
    "Oxygenator", "DirectDrier", "IndirectDrier", "Incinerator", "DAF", "Lamella", "AnaerobicDigestion", "UserStub",
    "SAND", "Chlorination", "VITOX", "VITOX2", "ACTSLDGE2", "GritTrap", "UV", "Screening", "BUGKILL", "CHEMOLYSIS",
    "pH_Adjust", "pH_Adjust2", kInfluents, "FLOWMIX2", "StreamModifier", "FLOWMIX3",
    // The chemically dosed tanks are checked as well: a missing link is named before the run, not at registration.
    "ChemicalPRemoval", "ChemicalSed"};

// Order in which OpenUnitResultsFiles asks modules to open their files. The length is written by
// hand here and in the other lists: more names than the length do not compile, and fewer leave
// empty names at the end, so change both together.
constexpr std::array<std::string_view, 63> kOpeningOrder{"STORM",
                                                         "BLIND",
                                                         "SURFACE",
                                                         "INLINE",
                                                         "OFFLINE",
                                                         "PRIMARY",
                                                         "VESKSED",
                                                         "TricklingFilter",
                                                         "ACTSLDGE",
                                                         "ACTSLDGE2",
                                                         "VITOX",
                                                         "VITOX2",
                                                         "UV",
                                                         "Chlorination",
                                                         "SAND",
                                                         "GritTrap",
                                                         "Screening",
                                                         "OXIDITCH",
                                                         "SECONDRY",
                                                         "FST",
                                                         "BMAD1",
                                                         "BMAD2",
                                                         "AnaerobicDigestion",
                                                         "ADM1",
                                                         "CHP",
                                                         "Boiler",
                                                         "GasHolder",
                                                         "Pumps",
                                                         "InTankPump",
                                                         "HeatDemand",
                                                         "ElectricityDemand",
                                                         "Blowers",
                                                         "SurfaceAerator",
                                                         "FuzzyLogic",
                                                         "TAD",
                                                         "PID",
                                                         "LADDER",
                                                         "BALANCE",
                                                         "CSO",
                                                         "WETWELL",
                                                         "DISINFEC",
                                                         "DEWATER",
                                                         "PIPELINE",
                                                         "StreamMonitor",
                                                         "GasMonitor",
                                                         "PROBE",
                                                         "SBR",
                                                         "DEEPSHAFT",
                                                         "CASS",
                                                         "IDEA",
                                                         "HeatExchanger",
                                                         "BAF",
                                                         "RBC",
                                                         "SBC",
                                                         "FluidBed",
                                                         "Oxygenator",
                                                         "DirectDrier",
                                                         "IndirectDrier",
                                                         "DAF",
                                                         "Lamella",
                                                         "ChemicalPRemoval",
                                                         "ChemicalSed",
                                                         "UserStub"};

// Order in which WriteUnitResultsLines asks for lines. It is kept apart from the opening order
// because the two differ: SURFACE follows OFFLINE here, ElectricityDemand precedes HeatDemand, and
// DEEPSHAFT follows IDEA. A change to one list does not carry over to the other.
constexpr std::array<std::string_view, 64> kWritingOrder{"STORM",
                                                         "BLIND",
                                                         "INLINE",
                                                         "OFFLINE",
                                                         "SURFACE",
                                                         "PRIMARY",
                                                         "VESKSED",
                                                         "TricklingFilter",
                                                         "ACTSLDGE",
                                                         "ACTSLDGE2",
                                                         "VITOX",
                                                         "VITOX2",
                                                         "UV",
                                                         "Chlorination",
                                                         "SAND",
                                                         "GritTrap",
                                                         "Screening",
                                                         "OXIDITCH",
                                                         "SECONDRY",
                                                         "FST",
                                                         "CHEMOLYSIS",
                                                         "BMAD1",
                                                         "BMAD2",
                                                         "AnaerobicDigestion",
                                                         "ADM1",
                                                         "CHP",
                                                         "Boiler",
                                                         "GasHolder",
                                                         "Pumps",
                                                         "InTankPump",
                                                         "ElectricityDemand",
                                                         "HeatDemand",
                                                         "Blowers",
                                                         "SurfaceAerator",
                                                         "FuzzyLogic",
                                                         "TAD",
                                                         "PID",
                                                         "LADDER",
                                                         "BALANCE",
                                                         "CSO",
                                                         "WETWELL",
                                                         "DISINFEC",
                                                         "DEWATER",
                                                         "PIPELINE",
                                                         "StreamMonitor",
                                                         "GasMonitor",
                                                         "PROBE",
                                                         "SBR",
                                                         "CASS",
                                                         "IDEA",
                                                         "DEEPSHAFT",
                                                         "HeatExchanger",
                                                         "BAF",
                                                         "RBC",
                                                         "SBC",
                                                         "FluidBed",
                                                         "Oxygenator",
                                                         "DirectDrier",
                                                         "IndirectDrier",
                                                         "DAF",
                                                         "Lamella",
                                                         "ChemicalPRemoval",
                                                         "ChemicalSed",
                                                         "UserStub"};

// Gives null both for a name that is not registered and for a module that does not take the role,
// so callers skip either case with one test. The pointer is the registry's own; nothing here takes
// ownership.
UnitModule* Offering(UnitModuleRegistry& modules, std::string_view name, UnitRole role)
{
    UnitModule* module = modules.Find(name);
    return module != nullptr && module->Offers(role) ? module : nullptr;
}

}  // namespace

// The span looks into a constant array with static storage, so it stays valid for the whole
// program; the same holds for the other order accessors below.
std::span<const std::string_view> ConnectionCheckOrder() { return kCheckOrder; }

// Collects every finding instead of stopping at the first, unlike the checks that return a message
// number. Findings come out in check order, then in registry order for modules the list does not
// name, such as PID or ParamSetter.
std::vector<std::string> UnitValueFindings(UnitModuleRegistry& modules)
{
    std::vector<std::string> findings;
    // Remembers modules by address, which serves two ends: a name repeated in the list is not
    // asked again, and the second loop can tell which registered modules the list has not reached.
    std::vector<const UnitModule*> asked;
    for (std::string_view name : kCheckOrder) {
        UnitModule* module = modules.Find(name);
        // Two modules stand twice in the order: each is asked once.
        if (module == nullptr || std::find(asked.begin(), asked.end(), module) != asked.end())
            continue;
        // Recorded before its findings are read and whether or not it has any; otherwise a module
        // with nothing to report would be asked again by the second loop.
        asked.push_back(module);
        for (std::string& finding : module->ValuesItsEditorsRefuse())
            findings.push_back(std::move(finding));
    }
    // The modules outside the order (the controllers, the monitors) after it.
    for (UnitModule* module : modules.Modules())
        if (std::find(asked.begin(), asked.end(), module) == asked.end())
            for (std::string& finding : module->ValuesItsEditorsRefuse())
                findings.push_back(std::move(finding));
    return findings;
}
std::span<const std::string_view> ResultsOpeningOrder() { return kOpeningOrder; }
std::span<const std::string_view> ResultsWritingOrder() { return kWritingOrder; }

// Runs the connection checks, then the settler pairings, then the digestion feeds. With AtOpen the
// first finding ends the call, and its number, place and kind go back to the caller; in the other
// mode each finding goes to diagnostics and the checks carry on. The place and kind are written
// just when AtOpen finds something, so a caller must not read them after a call that found
// nothing.
MessageNumber PreRunChecks(CheckMode mode, UnitModuleRegistry& modules, const PreRunCheckServices& services,
                           std::string* place, std::string* kind)
{
    MessageNumber r = 0;
    // Deals with one finding according to the mode, and its result tells the caller whether to
    // stop: true for AtOpen, false once the finding has gone to diagnostics. Both output pointers
    // may be null, for a caller that wants the number alone.
    const auto found = [&](MessageNumber n, const std::string& where, std::string_view unitKind) {
        if (mode == CheckMode::AtOpen) {
            if (place != nullptr)
                *place = where;
            if (kind != nullptr)
                *kind = std::string(unitKind);
            return true;
        }
        services.toDiagnostics(n, where, unitKind);
        return false;
    };
    for (std::string_view name : kCheckOrder) {
        // Declared afresh for each name, so an influent finding carries an empty kind and not that
        // of the module checked before it.
        std::string_view unitKind;
        if (name == kInfluents) {
            r = services.influentConnections();
        } else if (UnitModule* module = Offering(modules, name, UnitRole::CheckConnections)) {
            r = module->CheckConnections();
            unitKind = module->MessageKind();
        } else {
            // The name has no registered module, or its module does not check connections.
            // Skipping here matters because r still holds the previous check's result, which would
            // otherwise be reported a second time under this name.
            continue;
        }
        // Just a number above 0 counts as a finding. The place is looked up after that test has
        // passed, so placeOf is not called for a clean check.
        if (r > 0 && found(r, services.placeOf(name, r), unitKind))
            return r;
    }
    // This service answers with text and not a number: a non-empty string is itself the place to
    // report, and the message number is fixed here. The digestion feeds below work the same way,
    // and both are reported without a unit kind.
    if (const std::string pairing = services.pairings(); !pairing.empty()) {
        r = SettlerPairingRefused;
        if (found(r, pairing, {}))
            return r;
    }
    if (const std::string feed = services.digestionFeeds(); !feed.empty()) {
        r = DigestionFeedRefused;
        if (found(r, feed, {}))
            return r;
    }
    return r;
}

namespace {

// Writes a number with the stream's default six significant digits, so 0.25 stays 0.25 and
// 0.123456789 becomes 0.123457. That suits the range limits; the run's stored single values go
// through ShortestText instead.
std::string Text(double v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

// Whether a single lies within a range given in doubles, each bound narrowed as the
// single was: no single lies nearer 1E-12 than the one 1E-12 is stored as. Negated
// comparisons, so that a value that is not a number lies outside every range.
bool SingleWithin(float value, double lower, double upper)
{
    // Both bounds are included. Take a stored 1E-12: as a single it is about 9.99999996E-13, which
    // compared with the double 1E-12 would fall just below the limit and be refused, while the
    // narrowed limit is that same single and accepts it.
    return value >= static_cast<float>(lower) && value <= static_cast<float>(upper);
}

}  // namespace

// Checks the ranges of both tolerances before the rule that ties the absolute one to the method,
// so a tolerance that is negative or not a number is reported as out of range and not as unsuited
// to the method. An empty string means nothing was refused.
std::string ToleranceFinding(const CurrentRun& run)
{
    const float relative = run.RelativeTolerance, absolute = run.AbsoluteTolerance;
    if (!SingleWithin(relative, MinRelativeTolerance, MaxRelativeTolerance))
        return "The relative tolerance " + ShortestText(relative) + " is outside 1E-12 to 1.";
    if (!SingleWithin(absolute, MinAbsoluteTolerance, MaxAbsoluteTolerance))
        return "The absolute tolerance " + ShortestText(absolute) + " is outside 0 to 1000.";
    // The implicit one-step methods weigh every error by the absolute tolerance too and
    // take none without it: the engine would answer an input error at the start.
    if (absolute <= 0 && MethodNeedsAbsoluteTolerance(run.IntegrationMethod))
        return "Method " + std::to_string(run.IntegrationMethod) +
               " needs an absolute tolerance above 0; the run's is " + ShortestText(absolute) + ".";
    // A stored row may hold any 16-bit number; a huge one would let a flowsheet whose
    // recycle never converges repeat its output pass that often at every evaluation.
    if (run.NumberOfIterations < MinRecycleIterations || run.NumberOfIterations > MaxRecycleIterations)
        return "The number of iterations " + std::to_string(run.NumberOfIterations) + " is outside 1 to 1000.";
    return {};
}

// Checks each field on its own against its limits and reports the first one outside; how the step
// lengths relate to each other is left to StepLimitsFinding. The comparisons are written as a
// negated "within", so a value that is not a number is refused, except for the input time step,
// whose NaN is answered by InputTimestepFinding.
std::string RunFieldsFinding(const CurrentRun& run)
{
    const auto outside = [](const std::string& field, const std::string& value, const std::string& lower,
                            const std::string& upper, const char* unit) {
        // The unit follows the value and the upper limit but not the lower, and brings its own
        // leading space: value 5, limits 1 and 4 and unit " h" give "5 h is outside 1 to 4 h." An
        // empty unit leaves no stray space.
        return "The " + field + " " + value + unit + " is outside " + lower + " to " + upper + unit + ".";
    };
    for (const auto& [field, date] :
         {std::pair{"start date and time", run.StartTime}, {"end date and time", run.EndTime}})
        if (!(date >= MinRunDate && date <= MaxRunDate))
            return outside(field, std::isfinite(date) ? RunDateText(date) : Text(date), RunDateText(MinRunDate),
                           RunDateText(MaxRunDate), "");
    // The input step's lower bound is the engine's smallest step (InputTimestepFinding): a
    // coupled program may step shorter than the dialog offers.
    if (run.InputTimestep > MaxInputTimestep)
        return "The input time step " + ShortestText(run.InputTimestep) + " h is above the run dialog's " +
               Text(MaxInputTimestep) + " h.";
    // Negated so that a NaN, for which both comparisons are false, is refused too.
    if (!(run.OutputTimestep >= MinOutputTimestep && run.OutputTimestep <= MaxOutputTimestep))
        return outside("output time step", ShortestText(run.OutputTimestep), Text(MinOutputTimestep),
                       Text(MaxOutputTimestep), " h");
    // One row of the table below: a field's name as it reads in mid-sentence, its stored single,
    // its limits as doubles, and the unit with its leading space. A further single-valued field
    // needs just another row.
    struct Single {
        const char* field;
        float value;
        double lower, upper;
        const char* unit;
    };
    // The two step lengths have a lower limit of 0 because 0 is a valid setting: StepLimitsFinding
    // reads it as the engine's default.
    const Single singles[] = {
        {"average sewage temperature", run.AmbientTemperature, MinAmbientTemperature, MaxAmbientTemperature, " °C"},
        {"BOD or COD removed per unit non-biomass VS removed", run.BODOfVolatileSolids, MinSolidsRatio, MaxSolidsRatio,
         ""},
        {"BOD or COD removed per unit biomass removed", run.BODOfBiomass, MinSolidsRatio, MaxSolidsRatio, ""},
        {"maximum step length", run.MaxStepLength, 0, MaxMaxStepLength, " h"},
        {"minimum step length", run.MinStepLength, 0, MaxMinStepLength, " h"},
        {"convergence tolerance", run.ConvergenceTolerance, MinConvergenceTolerance, MaxConvergenceTolerance, ""},
    };
    for (const Single& s : singles)
        if (!SingleWithin(s.value, s.lower, s.upper))
            return outside(s.field, ShortestText(s.value), Text(s.lower), Text(s.upper), s.unit);
    return {};
}

// Compares the limits the engine will use and not the stored ones, since either may be 0 for its
// default. A minimum of 0.5 h with a maximum of 0 gives least 0.5 and most 0.25, so the run is
// refused although no maximum was set.
std::string StepLimitsFinding(const CurrentRun& run)
{
    const double least = run.MinStepLength > 0 ? run.MinStepLength : MinInputTimestep;
    const double most = run.MaxStepLength > 0 ? run.MaxStepLength : DefaultMaxStepLength;
    // Writes a limit as it was set and, where that is not above 0, adds the default that stands in
    // for it. The defaults are passed as words, so the texts "one millisecond" and "0.25 h" must
    // be changed together with MinInputTimestep and DefaultMaxStepLength.
    const auto named = [](float set, const char* byDefault) {
        return ShortestText(set) + " h" +
               (set > 0 ? std::string() : std::string(" (the engine's default, ") + byDefault + ")");
    };
    if (!(least <= most))
        return "The minimum step length " + named(run.MinStepLength, "one millisecond") +
               " is above the maximum step length " + named(run.MaxStepLength, "0.25 h") +
               ": the engine takes no step that is both.";
    // The engine's times run from 0 h to the run's length: a largest step that no longer
    // changes the time there leaves every integrator without progress.
    const double end = run.LengthHours();
    // Doubles near 48 are about 7.1E-15 apart, so with a run of 48 h and a largest step of 1E-15 h
    // the sum rounds back to 48 and the run is refused. Getting this far takes a minimum set just
    // as small, as the default minimum would already have failed the test above.
    if (std::isfinite(end) && end + most == end)
        return "The maximum step length " + named(run.MaxStepLength, "0.25 h") +
               " is too short to move the run's time of " + Text(end) + " h: the engine would take no step.";
    return {};
}

// Gives the first finding of the three. StepLimitsFinding comes last because it takes a negative
// or NaN step length for "use the default"; RunFieldsFinding has to refuse such values first. The
// input step's lower limit and the run's length are not covered here: InputTimestepFinding and
// RunLengthFinding answer for those.
std::string RunSettingsFinding(const CurrentRun& run)
{
    for (std::string (*finding)(const CurrentRun&) : {ToleranceFinding, RunFieldsFinding, StepLimitsFinding})
        if (std::string found = finding(run); !found.empty())
            return found;
    return {};
}

std::string InputTimestepFinding(const CurrentRun& run)
{
    const double step = run.InputTimestep;
    std::ostringstream out;
    out << "The input time step " << step << " h ";
    // Has to come before the comparison with the smallest step: NaN is not below anything, and
    // positive infinity is not either, so both would pass that test.
    if (!std::isfinite(step))
        return out.str() + "is not a number of hours.";
    if (step < MinInputTimestep) {
        out << "is below the engine's smallest step of " << MinInputTimestep << " h (one millisecond).";
        return out.str();
    }
    return {};
}

// The dates are in days, and the factor 86400 turns them into whole seconds. A start of 45000 and
// an end of 45000.000003 differ by about 0.26 s, round to the same second and are refused, though
// the end is the larger number.
std::string RunLengthFinding(const CurrentRun& run)
{
    // Compared as the stored times are, to the second: a run whose end is its start, or lies
    // before it, would be run forward by the difference and saved with its end rewritten.
    if (std::llround(run.EndTime * 86400.0) > std::llround(run.StartTime * 86400.0))
        return {};
    return "Run " + std::to_string(run.ID) + " ends at " + RunDateText(run.EndTime) +
           ", which is not after its start at " + RunDateText(run.StartTime) +
           ": a run must end after it starts. Set its end in the run's definition.";
}

namespace {

// The order settles which controller's error a person sees when several have one, since
// ControllerChecks stops at the first.
constexpr std::array<std::string_view, 3> kControllerOrder{{"PID", "LADDER", "FuzzyLogic"}};
// Here the order settles just the sequence of lines in the diagnostics, as GoWarnings goes through
// the whole list.
constexpr std::array<std::string_view, 9> kGoWarningOrder{
    {"STORM", "BLIND", "BALANCE", "ParamSetter", "SECONDRY", "FST", "SBR", "CASS", "IDEA"}};

}  // namespace

std::span<const std::string_view> ControllerCheckOrder() { return kControllerOrder; }
std::span<const std::string_view> GoWarningOrder() { return kGoWarningOrder; }

// Modules are asked without a role test, unlike in PreRunChecks, and one that is not registered is
// passed over. The first number above 0 ends the loop, so later controllers are not asked until
// that error is gone.
MessageNumber ControllerChecks(UnitModuleRegistry& modules)
{
    for (std::string_view name : kControllerOrder)
        if (UnitModule* module = modules.Find(name); module != nullptr)
            if (const MessageNumber r = module->ControllerChecks(); r > 0)
                return r;
    return 0;
}

// Warnings have no result and cannot hold a run back. The callback must be set: it is called
// without a test, and an empty std::function throws when called.
void GoWarnings(UnitModuleRegistry& modules, const std::function<void(const std::string&)>& toDiagnostics)
{
    for (std::string_view name : kGoWarningOrder)
        if (const UnitModule* module = modules.Find(name); module != nullptr)
            for (const std::string& line : module->GoWarnings())
                toDiagnostics(line);
}

// Returns 0 when the run may go and a number above 0 when it may not. Each stage runs just if
// those before it did not refuse, apart from the connection checks, whose findings do not refuse.
MessageNumber ValidateForGo(const CurrentRun& run, UnitModuleRegistry& modules, const GoCheckServices& services)
{
    if (const MessageNumber r = services.runChecks(); r > 0) {
        services.showMessage(r);
        return r;
    }
    services.closeDiagnostics();
    // The result is dropped on purpose of the mode: BeforeGo sends its findings to diagnostics,
    // and they do not hold the run back.
    PreRunChecks(CheckMode::BeforeGo, modules, services.connections);
    // The profile files are checked just for a run at its very start; one that is being continued
    // has elapsed hours and goes straight on with 0.
    MessageNumber r = run.ElapsedHours == 0 ? services.influentProfileFiles() : 0;
    if (r <= 0) {
        if (const MessageNumber spill = services.spillWarnings(); spill > 0)
            return spill;  // answered by the person: no further message
        r = services.controllerChecks();
        if (r <= 0) {
            // Reached once nothing has refused the run, so warnings are not written for a run that
            // will not start. The 0 returned next also replaces any negative number from the
            // controller checks.
            services.warnings();
            return 0;
        }
    }
    // Shared by two refusals, the influent profile files and the controller checks; r holds the
    // number of whichever one failed.
    services.showMessage(r);
    return r;
}

// One module's failure does not keep the others from opening their files: the exception ends here
// and just the module's name is passed on. Exceptions not derived from std::exception still leave
// the function, and the modules after that one are then not opened.
void OpenUnitResultsFiles(UnitModuleRegistry& modules, const std::function<void(std::string_view)>& failed)
{
    for (std::string_view name : kOpeningOrder) {
        UnitModule* module = Offering(modules, name, UnitRole::OpenResultsFiles);
        if (module == nullptr)
            continue;
        try {
            module->OpenResultsFiles();
        } catch (const std::exception&) {
            // The callback is optional here, so a caller that passes an empty one has failures
            // passed over in silence.
            if (failed)
                failed(name);
        }
    }
}

// Stops at the first number above 0 and returns it, so the modules later in the order write no
// line for this value set. The valueSet is handed to each module unchanged.
MessageNumber WriteUnitResultsLines(UnitModuleRegistry& modules, int valueSet)
{
    for (std::string_view name : kWritingOrder) {
        UnitModule* module = Offering(modules, name, UnitRole::WriteResultsLine);
        // A module without units is passed over here, whereas the opening loop does not look at
        // the count.
        if (module == nullptr || module->UnitCount() <= 0)
            continue;
        if (const MessageNumber r = module->WriteResultsLine(valueSet); r > 0)
            return r;
    }
    return 0;
}

}  // namespace velda::frontend
