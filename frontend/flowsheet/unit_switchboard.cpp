/*
 * Decides which unit module, if any, carries out an operation on a process, and makes the call. A
 * type code is looked up in a sorted table for its module name, lists of names then say which
 * roles that module takes part in, and ModuleFor finds the module in the registry and asks whether
 * it offers the role. The public operations all build on that chain, while influent kinds are
 * created and deleted through the newInput and inputDeleted callbacks. The tables are constant;
 * state lives in the registry and the modules.
 */
#include "flowsheet/unit_switchboard.h"

#include "units/framework/unit_registry.h"
#include "works/flowsheet_lists.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace velda::frontend {

namespace {

using namespace std::string_view_literals;

// Rows must stay in ascending order of code, because SwitchboardRowOf searches them by halving.
// The array size has to follow when a row is added or removed: too small does not compile, too
// large leaves default rows at the end that can break the order. The third value is the variant
// passed on creation, where 0 is a real variant and {} means none: 2800 creates a BAF of variant
// 0, 2900 one of variant 1, and 3000 a FluidBed without a variant. An empty module name marks an
// outlet.
constexpr std::array<SwitchboardRow, 100> kRows = {{
    {0, "INFLUENT", 0},
    {5, "INFLUENT", 0},
    {10, "INFLUENT", 1},
    {15, "INFLUENT", 0},
    {20, "CSO", {}},
    {30, "INLINE", {}},
    {40, "OFFLINE", {}},
    {50, "SURFACE", {}},
    {60, "INFLUENT", 2},
    {100, "STORM", {}},
    {150, "BLIND", {}},
    {200, "PRIMARY", {}},
    {250, "Lamella", {}},
    {260, "DAF", {}},
    {300, "TricklingFilter", {}},
    {400, "HUMUS", {}},
    {500, "ACTSLDGE", {}},
    {600, "OXIDITCH", {}},
    {700, "SECONDRY", {}},
    {750, "FST", {}},
    {800, "CombinedMAD", {}},
    {850, "ADM1", {}},
    {860, "AS2ADM", {}},
    {870, "ADM2AS", {}},
    {880, "GasHolder", {}},
    {890, "CHP", {}},
    {900, "TAD", {}},
    {910, "Boiler", {}},
    {1000, "PID", {}},
    {1050, "LADDER", {}},
    {1100, "BALANCE", {}},
    {1200, "BLACKBOX", {}},
    {1300, "WETWELL", {}},
    {1500, "DISINFEC", {}},
    {1600, "DEWATER", {}},
    {1700, "SBR", {}},
    {1800, "PIPELINE", {}},
    {1900, "PROBE", {}},
    {2000, "CASS", {}},
    {2050, "IDEA", {}},
    {2100, "HeatExchanger", 0},
    {2200, "HeatExchanger", 1},
    {2300, "ChemicalPRemoval", {}},
    {2400, "ChemicalSed", {}},
    {2700, "DEEPSHAFT", {}},
    {2750, "Degasser", {}},
    {2800, "BAF", 0},
    {2900, "BAF", 1},
    {3000, "FluidBed", {}},
    {3050, "Oxygenator", {}},
    {3100, "RBC", {}},
    {3200, "SBC", {}},
    {3300, "DirectDrier", {}},
    {3400, "IndirectDrier", {}},
    {3500, "Incinerator", {}},
    {4000, "UserStub", {}},
    {4100, "VESKSED", {}},
    {4200, "Chlorination", {}},
    {4300, "SAND", {}},
    {4400, "VITOX", {}},
    {4500, "ACTSLDGE2", {}},
    {4600, "VITOX2", {}},
    {4700, "UV", {}},
    {4800, "GritTrap", {}},
    {4900, "Screening", {}},
    {5000, "CHEMOLYSIS", {}},
    {5100, "BUGKILL", {}},
    {5200, "pH_Adjust", {}},
    {5300, "pH_Adjust2", {}},
    {5400, "ParamSetter", {}},
    {5500, "O3_PEROXIDE", {}},
    {5600, "StreamMonitor", {}},
    {5700, "Thickener", {}},
    {5800, "GasMonitor", {}},
    {5900, "FoodWaste", {}},
    {6000, "ElectricityDemand", {}},
    {6100, "HeatDemand", {}},
    {6200, "Pumps", {}},
    {6250, "InTankPump", {}},
    {6300, "Blowers", {}},
    {6400, "SurfaceAerator", {}},
    {6500, "FuzzyLogic", {}},
    {10000, "FLOWDIV2", {}},
    {10050, "FLOWDIV2", {}},
    {10100, "FLOWDIV3", {}},
    {10150, "FLOWDIV3", {}},
    {10200, "ALTERDIV", {}},
    {10300, "SLUDGDIV", {}},
    {10400, "FLOWMIX2", 1},
    {10425, "StreamModifier", 1},
    {10450, "FLOWMIX2", 2},
    {10500, "FLOWMIX3", 1},
    {10550, "FLOWMIX3", 2},
    {10600, "OVERFLOW", 1},
    {10650, "OVERFLOW", 2},
    {10700, "SEPARATR", {}},
    {10800, {}, {}},
    {10900, {}, {}},
    {11000, {}, {}},
    {11100, "FlowDividerGasHolder", {}},
}};

// The comparison is exact and case-sensitive, so a name in the lists below must be spelled as in
// the table. A misspelt entry raises no error; the role just stays closed for that module.
bool In(std::string_view module, std::initializer_list<std::string_view> modules)
{
    return std::find(modules.begin(), modules.end(), module) != modules.end();
}

// This name stands in none of the role lists. The functions below test for it separately, because
// its answers depend on the model of the process and not on the module name alone.
constexpr std::string_view kCombinedDigester = "CombinedMAD";

// The digester module of a combined digester's model.
std::string_view DigesterOf(std::int16_t model)
{
    // Any model other than 1 and 2, including 0 and 3, falls to the last name, so an unknown model
    // still gets a digester.
    return model == 1 ? "BMAD1"sv : model == 2 ? "BMAD2"sv : "AnaerobicDigestion"sv;
}

// Modules that take part in EditDistribution, input item 3. The lists are matched against the name
// in the table row, not against the digester chosen by model. As these lists have static storage,
// the arrays behind them last as long as the program runs.
const std::initializer_list<std::string_view> kStageModules = {"ACTSLDGE", "ACTSLDGE2", "OXIDITCH", "CASS",
                                                               "IDEA",     "VITOX",     "VITOX2",   "UserStub"};
// Used for two roles: editing the recycles and showing their results. UserStub is here for the
// editing only; ModuleForRole takes it out again for the results. OXIDITCH has stages but is not
// listed, so its input item 4 does nothing.
const std::initializer_list<std::string_view> kRecycleModules = {"ACTSLDGE", "ACTSLDGE2", "VITOX", "VITOX2",
                                                                 "UserStub"};
// Input item 5 for everything but the combined digester, which is decided by its model. A module
// missing here has no operation data to open: type 5700, Thickener, gets an empty name from
// ModuleForRole and the menu item does nothing.
const std::initializer_list<std::string_view> kOperationModules = {"ACTSLDGE",
                                                                   "ACTSLDGE2",
                                                                   "ALTERDIV",
                                                                   "BAF",
                                                                   "BALANCE",
                                                                   "BLIND",
                                                                   "Boiler",
                                                                   "BUGKILL",
                                                                   "CASS",
                                                                   "ChemicalPRemoval",
                                                                   "ChemicalSed",
                                                                   "CHEMOLYSIS",
                                                                   "Chlorination",
                                                                   "CHP",
                                                                   "CSO",
                                                                   "DAF",
                                                                   "DEEPSHAFT",
                                                                   "Degasser",
                                                                   "DirectDrier",
                                                                   "DISINFEC",
                                                                   "ElectricityDemand",
                                                                   "FLOWDIV2",
                                                                   "FLOWDIV3",
                                                                   "FST",
                                                                   "FuzzyLogic",
                                                                   "GasHolder",
                                                                   "GritTrap",
                                                                   "HeatDemand",
                                                                   "IDEA",
                                                                   "Incinerator",
                                                                   "IndirectDrier",
                                                                   "INLINE",
                                                                   "InTankPump",
                                                                   "LADDER",
                                                                   "Lamella",
                                                                   "O3_PEROXIDE",
                                                                   "OFFLINE",
                                                                   "OVERFLOW",
                                                                   "OXIDITCH",
                                                                   "Oxygenator",
                                                                   "ParamSetter",
                                                                   "pH_Adjust",
                                                                   "PID",
                                                                   "PRIMARY",
                                                                   "PROBE",
                                                                   "Pumps",
                                                                   "RBC",
                                                                   "SAND",
                                                                   "SBC",
                                                                   "SBR",
                                                                   "SECONDRY",
                                                                   "SLUDGDIV",
                                                                   "STORM",
                                                                   "TAD",
                                                                   "UserStub",
                                                                   "UV",
                                                                   "VESKSED",
                                                                   "VITOX",
                                                                   "VITOX2",
                                                                   "WETWELL"};
// Input item 6. The combined digester passes without being listed. The lists are independent of
// each other: TricklingFilter is here but not among the operation modules, so for type 300 item 6
// can reach the module and item 5 can't.
const std::initializer_list<std::string_view> kInitialModules = {"ACTSLDGE",
                                                                 "ACTSLDGE2",
                                                                 "ADM1",
                                                                 "BAF",
                                                                 "BALANCE",
                                                                 "BLIND",
                                                                 "Blowers",
                                                                 "CASS",
                                                                 "ChemicalPRemoval",
                                                                 "ChemicalSed",
                                                                 "CHEMOLYSIS",
                                                                 "CSO",
                                                                 "DAF",
                                                                 "DEEPSHAFT",
                                                                 "DirectDrier",
                                                                 "DISINFEC",
                                                                 "FluidBed",
                                                                 "FST",
                                                                 "GasHolder",
                                                                 "GasMonitor",
                                                                 "HeatExchanger",
                                                                 "IDEA",
                                                                 "IndirectDrier",
                                                                 "INLINE",
                                                                 "InTankPump",
                                                                 "Lamella",
                                                                 "OFFLINE",
                                                                 "OXIDITCH",
                                                                 "Oxygenator",
                                                                 "PID",
                                                                 "PIPELINE",
                                                                 "PRIMARY",
                                                                 "PROBE",
                                                                 "Pumps",
                                                                 "RBC",
                                                                 "SAND",
                                                                 "SBC",
                                                                 "SBR",
                                                                 "SECONDRY",
                                                                 "STORM",
                                                                 "SURFACE",
                                                                 "SurfaceAerator",
                                                                 "TAD",
                                                                 "TricklingFilter",
                                                                 "UserStub",
                                                                 "VESKSED",
                                                                 "VITOX",
                                                                 "VITOX2",
                                                                 "WETWELL"};
// Input item 7, which the combined digester also passes without being listed. HUMUS is here but
// not in the next list, so type 400 can open item 7 but not item 8.
const std::initializer_list<std::string_view> kCalibSwgModules = {"ACTSLDGE",
                                                                  "ACTSLDGE2",
                                                                  "ADM1",
                                                                  "ADM2AS",
                                                                  "AS2ADM",
                                                                  "BAF",
                                                                  "BLIND",
                                                                  "BUGKILL",
                                                                  "CASS",
                                                                  "ChemicalPRemoval",
                                                                  "ChemicalSed",
                                                                  "CHEMOLYSIS",
                                                                  "Chlorination",
                                                                  "DAF",
                                                                  "DEEPSHAFT",
                                                                  "DISINFEC",
                                                                  "FluidBed",
                                                                  "FoodWaste",
                                                                  "FST",
                                                                  "HUMUS",
                                                                  "IDEA",
                                                                  "Incinerator",
                                                                  "INLINE",
                                                                  "InTankPump",
                                                                  "Lamella",
                                                                  "O3_PEROXIDE",
                                                                  "OFFLINE",
                                                                  "OXIDITCH",
                                                                  "PRIMARY",
                                                                  "Pumps",
                                                                  "RBC",
                                                                  "SBC",
                                                                  "SBR",
                                                                  "Screening",
                                                                  "SECONDRY",
                                                                  "STORM",
                                                                  "SURFACE",
                                                                  "TAD",
                                                                  "TricklingFilter",
                                                                  "UserStub",
                                                                  "UV",
                                                                  "VESKSED",
                                                                  "VITOX",
                                                                  "VITOX2"};
// Input item 8. Unlike the two lists before it, this one has no way round for the combined
// digester, which ModuleForRole shuts out of the role explicitly.
const std::initializer_list<std::string_view> kCalibUnitModules = {"ACTSLDGE",
                                                                   "ACTSLDGE2",
                                                                   "ADM1",
                                                                   "BAF",
                                                                   "BALANCE",
                                                                   "BLACKBOX",
                                                                   "BLIND",
                                                                   "Blowers",
                                                                   "Boiler",
                                                                   "CASS",
                                                                   "ChemicalSed",
                                                                   "CHP",
                                                                   "CSO",
                                                                   "DAF",
                                                                   "DEEPSHAFT",
                                                                   "DEWATER",
                                                                   "DirectDrier",
                                                                   "ElectricityDemand",
                                                                   "FluidBed",
                                                                   "FST",
                                                                   "GasHolder",
                                                                   "GasMonitor",
                                                                   "HeatExchanger",
                                                                   "IDEA",
                                                                   "Incinerator",
                                                                   "IndirectDrier",
                                                                   "INLINE",
                                                                   "InTankPump",
                                                                   "LADDER",
                                                                   "Lamella",
                                                                   "OFFLINE",
                                                                   "OXIDITCH",
                                                                   "PID",
                                                                   "PRIMARY",
                                                                   "Pumps",
                                                                   "RBC",
                                                                   "SBC",
                                                                   "SBR",
                                                                   "SECONDRY",
                                                                   "SEPARATR",
                                                                   "STORM",
                                                                   "StreamMonitor",
                                                                   "SURFACE",
                                                                   "SurfaceAerator",
                                                                   "TAD",
                                                                   "Thickener",
                                                                   "TricklingFilter",
                                                                   "UserStub",
                                                                   "VESKSED",
                                                                   "VITOX",
                                                                   "VITOX2"};
// One list serves both the switches and the stoichiometry, input items 9 and 10, so a name added
// here opens both. A module that has only one of them must decline the other through its Offers
// answer.
const std::initializer_list<std::string_view> kSwitchModules = {
    "ACTSLDGE", "ACTSLDGE2", "OXIDITCH", "SBR", "CASS", "IDEA", "DEEPSHAFT", "VITOX", "VITOX2", "UserStub"};
// Shared by ReportingAnswer and ResultsAnswer, so a name added here opens the reporting options
// and the results together. CombinedMAD and Oxygenator are not listed because both functions
// answer for them before they reach this list. A module in neither this list nor the next, such as
// Incinerator, makes the user see the "not available" message.
const std::initializer_list<std::string_view> kReportingModules = {"ACTSLDGE",
                                                                   "ACTSLDGE2",
                                                                   "ADM1",
                                                                   "BAF",
                                                                   "BALANCE",
                                                                   "BLIND",
                                                                   "Blowers",
                                                                   "Boiler",
                                                                   "CASS",
                                                                   "ChemicalPRemoval",
                                                                   "ChemicalSed",
                                                                   "CHEMOLYSIS",
                                                                   "Chlorination",
                                                                   "CHP",
                                                                   "CSO",
                                                                   "DAF",
                                                                   "DEEPSHAFT",
                                                                   "DEWATER",
                                                                   "DirectDrier",
                                                                   "DISINFEC",
                                                                   "ElectricityDemand",
                                                                   "FluidBed",
                                                                   "FST",
                                                                   "FuzzyLogic",
                                                                   "GasHolder",
                                                                   "GasMonitor",
                                                                   "GritTrap",
                                                                   "HeatDemand",
                                                                   "HeatExchanger",
                                                                   "IDEA",
                                                                   "IndirectDrier",
                                                                   "INLINE",
                                                                   "InTankPump",
                                                                   "LADDER",
                                                                   "Lamella",
                                                                   "OFFLINE",
                                                                   "OXIDITCH",
                                                                   "PID",
                                                                   "PIPELINE",
                                                                   "PRIMARY",
                                                                   "PROBE",
                                                                   "Pumps",
                                                                   "RBC",
                                                                   "SAND",
                                                                   "SBC",
                                                                   "SBR",
                                                                   "Screening",
                                                                   "SECONDRY",
                                                                   "STORM",
                                                                   "StreamMonitor",
                                                                   "SURFACE",
                                                                   "SurfaceAerator",
                                                                   "TAD",
                                                                   "TricklingFilter",
                                                                   "UserStub",
                                                                   "UV",
                                                                   "VESKSED",
                                                                   "VITOX",
                                                                   "VITOX2",
                                                                   "WETWELL"};
// These modules get neither a call nor a message. Both answer functions test this list before the
// reporting list, so a name put in both would stay silent.
const std::initializer_list<std::string_view> kSilentReportModules = {"AS2ADM", "ADM2AS", "FoodWaste"};
// A list of exceptions, the reverse of the others: a module shows its connections unless it is
// named here, so a newly added module gets the role without any entry.
const std::initializer_list<std::string_view> kNoConnections = {"ElectricityDemand", "InTankPump", "Blowers",
                                                                "SurfaceAerator", "FuzzyLogic"};

}  // namespace

// Every code without a case counts as a process, even one that has no row in the table: code 1
// gives Process. Callers that need a known type must therefore also check SwitchboardRowOf. The
// kind decides the route: only Process codes get a module name from ModuleForRole.
ObjectKind ObjectKindOf(ProcessTypeCode code)
{
    switch (code) {
    case 0:
    case 5:
    case 15: return ObjectKind::Influent;
    case 10: return ObjectKind::Rainfall;
    case 60: return ObjectKind::Gas;
    case 10800:
    case 10900:
    case 11000: return ObjectKind::Effluent;
    default: return ObjectKind::Process;
    }
}

// The span points into the constant table, so it stays valid for the whole run and shows the rows
// in ascending order of code.
std::span<const SwitchboardRow> SwitchboardTable() { return kRows; }

// Returns nullptr for a code that is not in the table. The pointer leads into the constant table
// and stays valid, and callers must test it before use.
const SwitchboardRow* SwitchboardRowOf(ProcessTypeCode code)
{
    // The search stops at the first row whose code is not below the one wanted, which need not be
    // a match: 255 lands on the row of 260, and the equality test turns that into nullptr. A code
    // above 11100 ends past the last row, which is why the end is tested before the row is read.
    const auto found = std::lower_bound(kRows.begin(), kRows.end(), code,
                                        [](const SwitchboardRow& row, ProcessTypeCode c) { return row.code < c; });
    return found != kRows.end() && found->code == code ? &*found : nullptr;
}

// The item must lie between 1 and 10. Anything else throws std::out_of_range, since 0 minus 1
// becomes a huge index when converted to std::size_t. InputData checks the range first and so
// never triggers it.
UnitRole InputItemRole(int item)
{
    // The order is the numbering of the input items, counted from 1: item 5 reads index 4,
    // EditOperation. MenuFactsOf numbers the entries of a user model in the same way, so moving a
    // role here would make the menu enable one item and open another.
    static constexpr std::array<UnitRole, 10> roles = {
        UnitRole::EditStaticData, UnitRole::ShowConnections, UnitRole::EditDistribution, UnitRole::EditRecycles,
        UnitRole::EditOperation,  UnitRole::EditInitial,     UnitRole::EditCalibSwg,     UnitRole::EditCalibUnit,
        UnitRole::EditSwitches,   UnitRole::EditStoic};
    return roles.at(static_cast<std::size_t>(item - 1));
}

// Answers from the tables alone and returns an empty name when the type does not take part in the
// role. A name is no promise that the module is registered or offers the role; ModuleFor checks
// that. The returned view refers to constant text and can be kept.
std::string_view ModuleForRole(ProcessTypeCode code, std::int16_t model, UnitRole role)
{
    const SwitchboardRow* row = SwitchboardRowOf(code);
    // Outlets have no module; the influent kinds have their own menus.
    if (row == nullptr || row->module.empty() || ObjectKindOf(code) != ObjectKind::Process)
        return {};
    // Two names are needed from here on: the one in the table row, which the lists are searched
    // for, and the one that gets the call. They differ only for the combined digester.
    const std::string_view owner = row->module;
    const bool digester = owner == kCombinedDigester;
    // The combined digester answers these itself; every other role goes to its model's digester.
    if (role == UnitRole::NewUnit || role == UnitRole::MarkDeleted || role == UnitRole::EditStaticData)
        return owner;
    // For code 800 with model 2 the row's name is CombinedMAD and this becomes BMAD2, so
    // EditInitial goes to BMAD2 while EditStaticData has already been answered with CombinedMAD
    // above.
    const std::string_view module = digester ? DigesterOf(model) : owner;
    switch (role) {
    // The condition is turned round here, because the list names the modules without connections.
    case UnitRole::ShowConnections: return In(owner, kNoConnections) ? std::string_view{} : module;
    case UnitRole::EditDistribution: return In(owner, kStageModules) ? module : std::string_view{};
    case UnitRole::EditRecycles: return In(owner, kRecycleModules) ? module : std::string_view{};
    // User models can edit their recycles, but have no recycle results to show.
    case UnitRole::ShowRecycleResults:
        return In(owner, kRecycleModules) && owner != "UserStub" ? module : std::string_view{};
    case UnitRole::EditOperation:
        // Of the combined digester's models only 2 and 3 have operation data: model 3 leads to
        // AnaerobicDigestion, and model 1 or 0 gives an empty name.
        if (digester)
            return model == 2 || model == 3 ? module : std::string_view{};
        return In(owner, kOperationModules) ? module : std::string_view{};
    case UnitRole::EditInitial: return digester || In(owner, kInitialModules) ? module : std::string_view{};
    case UnitRole::EditCalibSwg: return digester || In(owner, kCalibSwgModules) ? module : std::string_view{};
    // The combined digester is left out whatever its model, although it takes part in the
    // calibration of the case before.
    case UnitRole::EditCalibUnit: return !digester && In(owner, kCalibUnitModules) ? module : std::string_view{};
    case UnitRole::EditSwitches:
    case UnitRole::EditStoic: return In(owner, kSwitchModules) ? module : std::string_view{};
    // Both report roles ask the answer functions instead of reading the lists again. That way the
    // message shown to the user and the module called rest on the same decision, including its
    // exceptions by model.
    case UnitRole::EditReporting:
        return ReportingAnswer(code, model) == ReportAnswer::Call ? module : std::string_view{};
    case UnitRole::ShowResults: return ResultsAnswer(code, model) == ReportAnswer::Call ? module : std::string_view{};
    // A role without a case gets no module, so a role added to UnitRole stays closed for all types
    // until it is handled here.
    default: return {};
    }
}

// Three answers are possible: call the module, tell the user that it is not available, or do
// nothing without a word. The order of the tests matters, since the special modules have to be
// answered before the general list, which does not contain them and would call them not available.
ReportAnswer ReportingAnswer(ProcessTypeCode code, std::int16_t model)
{
    const SwitchboardRow* row = SwitchboardRowOf(code);
    if (row == nullptr || row->module.empty() || ObjectKindOf(code) != ObjectKind::Process)
        return ReportAnswer::NotAvailable;
    // The row is tested above, so its module name can be read from here on.
    if (In(row->module, kSilentReportModules))
        return ReportAnswer::Nothing;
    // Holds for every model; which digester gets the call is settled in ModuleForRole.
    if (row->module == kCombinedDigester)
        return ReportAnswer::Call;
    // Model 2 is called, model 1 brings the message, and any other model, 0 included, stays
    // silent.
    if (row->module == "Oxygenator")
        return model == 2 ? ReportAnswer::Call : model == 1 ? ReportAnswer::NotAvailable : ReportAnswer::Nothing;
    return In(row->module, kReportingModules) ? ReportAnswer::Call : ReportAnswer::NotAvailable;
}

// Follows the same steps as ReportingAnswer but differs in two places: one heat exchanger
// combination for each code is refused, and Oxygenator is called for every model. A change to the
// common steps has to be made in both functions.
ReportAnswer ResultsAnswer(ProcessTypeCode code, std::int16_t model)
{
    const SwitchboardRow* row = SwitchboardRowOf(code);
    if (row == nullptr || row->module.empty() || ObjectKindOf(code) != ObjectKind::Process)
        return ReportAnswer::NotAvailable;
    if (In(row->module, kSilentReportModules))
        return ReportAnswer::Nothing;
    // Both codes share the module HeatExchanger, so the list can't tell them apart and the code
    // has to be tested with the model. Code 2100 with model 0 is refused, while 2100 with model 1
    // goes on to the list, finds the module there and is called. The reporting options have no
    // such test and are called for both.
    if ((code == 2100 && model == 0) || (code == 2200 && model == 1))
        return ReportAnswer::NotAvailable;
    // The model plays no part here: an Oxygenator of model 1 shows results although its reporting
    // options are refused.
    if (row->module == kCombinedDigester || row->module == "Oxygenator")
        return ReportAnswer::Call;
    return In(row->module, kReportingModules) ? ReportAnswer::Call : ReportAnswer::NotAvailable;
}

// The gate in front of the module calls in this class. It returns nullptr when the tables close
// the role, when the registry does not give a module for the name, or when the module itself does
// not offer the role. Callers can't tell these cases apart and treat them all as "nothing to do".
UnitModule* UnitSwitchboard::ModuleFor(ProcessTypeCode code, std::int16_t model, UnitRole role) const
{
    const std::string_view name = ModuleForRole(code, model, role);
    // An empty name means that the tables closed the role, so the registry is not asked at all.
    if (name.empty())
        return nullptr;
    UnitModule* module = registry_.Find(name);
    return module != nullptr && module->Offers(role) ? module : nullptr;
}

// Tells whether a new object of the type can be made now. The answer can change while the program
// runs, as it depends on the registry and on the newInput callback, so it should not be stored for
// long.
bool UnitSwitchboard::Available(ProcessTypeCode code) const
{
    // Outlets have no module that could be asked, so having a row in the table is enough.
    if (ObjectKindOf(code) == ObjectKind::Effluent)
        return SwitchboardRowOf(code) != nullptr;
    // Input kinds are made by the callback and not by a module, so they are available as soon as
    // the callback is set, whatever the registry holds.
    if (IsInputKind(ObjectKindOf(code)))
        return static_cast<bool>(newInput);
    // No process exists yet, so there is no model to pass. The 0 has no influence, because
    // ModuleForRole answers NewUnit before it looks at the model.
    return Answers(code, 0, UnitRole::NewUnit);
}

// Runs one input item, 1 to 10, for a process. An item out of range and a type without the
// operation both return the outcome as it was created, so callers have to look at the called flag
// before they use the result. The name is passed on only for the static data, item 1.
UnitSwitchboard::Outcome UnitSwitchboard::InputData(const FlowsheetProcess& process, int item, std::string& name) const
{
    Outcome outcome;
    if (item < 1 || item > 10)
        return outcome;
    const UnitRole role = InputItemRole(item);
    // The model goes along because it selects the digester: item 6 on code 800 reaches BMAD1 for
    // model 1 and BMAD2 for model 2.
    UnitModule* module = ModuleFor(process.typeCode, process.model, role);
    if (module == nullptr)
        return outcome;  // a type without the operation does nothing
    // Set before the dispatch, so it says that a module was asked and not that the edit succeeded;
    // that is what the result is for.
    outcome.called = true;
    // Modules know their units by the index of the process.
    const UnitId unit = process.index;
    switch (role) {
    case UnitRole::EditStaticData: outcome.result = module->EditStaticData(unit, name); break;
    // Showing the connections gives nothing back, so the result keeps its initial value while the
    // called flag is set.
    case UnitRole::ShowConnections: module->ShowConnections(unit); break;
    case UnitRole::EditDistribution: outcome.result = module->EditDistribution(unit); break;
    case UnitRole::EditRecycles: outcome.result = module->EditRecycles(unit); break;
    case UnitRole::EditOperation: outcome.result = module->EditOperation(unit); break;
    case UnitRole::EditInitial: outcome.result = module->EditInitial(unit); break;
    case UnitRole::EditCalibSwg: outcome.result = module->EditCalibSwg(unit); break;
    case UnitRole::EditCalibUnit: outcome.result = module->EditCalibUnit(unit); break;
    case UnitRole::EditSwitches: outcome.result = module->EditSwitches(unit); break;
    case UnitRole::EditStoic: outcome.result = module->EditStoic(unit); break;
    // Not reached, as each of the ten roles of InputItemRole has a case above. A role added there
    // needs a case here too, or the outcome would report a call that was not made.
    default: break;
    }
    return outcome;
}

// Renaming uses the gate of the static data, so a type can be renamed exactly when its module
// offers that role. For a combined digester the name therefore goes to CombinedMAD and not to the
// digester of its model. Returns false when there is no module, otherwise the module's own answer.
bool UnitSwitchboard::RenameUnit(const FlowsheetProcess& process, const std::string& name) const
{
    UnitModule* module = ModuleFor(process.typeCode, process.model, UnitRole::EditStaticData);
    return module != nullptr && module->RenameUnit(process.index, name);
}

// The answer is asked first because ModuleFor returns nullptr for a refused type and a silent one
// alike, and only the refused one may bring a message.
UnitSwitchboard::Outcome UnitSwitchboard::ReportingOptions(const FlowsheetProcess& process) const
{
    Outcome outcome;
    switch (ReportingAnswer(process.typeCode, process.model)) {
    // The called flag is not set here, which tells a refusal apart from a call that was made.
    case ReportAnswer::NotAvailable: outcome.message = kReportingNotAvailable; return outcome;
    case ReportAnswer::Nothing: return outcome;
    case ReportAnswer::Call: break;
    }
    // The tables allow the call at this point, but the module can still be unregistered or decline
    // the role. The outcome then carries neither a call nor a message.
    if (UnitModule* module = ModuleFor(process.typeCode, process.model, UnitRole::EditReporting)) {
        outcome.called = true;
        outcome.result = module->EditReporting(process.index);
    }
    return outcome;
}

// Built like ReportingOptions, except that the module's answer goes into the message. The message
// thus has two sources: with the called flag set it comes from the module, without it it is the
// fixed refusal.
UnitSwitchboard::Outcome UnitSwitchboard::Results(const FlowsheetProcess& process) const
{
    Outcome outcome;
    switch (ResultsAnswer(process.typeCode, process.model)) {
    case ReportAnswer::NotAvailable: outcome.message = kResultsNotAvailable; return outcome;
    case ReportAnswer::Nothing: return outcome;
    case ReportAnswer::Call: break;
    }
    // A combined digester resolves by its model here, so the results come from the digester and
    // not from CombinedMAD.
    if (UnitModule* module = ModuleFor(process.typeCode, process.model, UnitRole::ShowResults)) {
        outcome.called = true;
        outcome.message = module->ShowResults(process.index);
    }
    return outcome;
}

// Has no refusal message: for a type without recycle results, such as a user model, the outcome
// comes back without a call and without text.
UnitSwitchboard::Outcome UnitSwitchboard::RecycleResults(const FlowsheetProcess& process) const
{
    Outcome outcome;
    if (UnitModule* module = ModuleFor(process.typeCode, process.model, UnitRole::ShowRecycleResults)) {
        outcome.called = true;
        outcome.message = module->ShowRecycleResults(process.index);
    }
    return outcome;
}

// Creates the unit behind a new process and returns whether that worked. Input kinds go to the
// newInput callback, which is not given the works, and the rest go to the module of the code. The
// unit and the name are results, to be used only after true.
bool UnitSwitchboard::NewUnit(ProcessTypeCode code, WorksId works, UnitId& unit, std::string& name, UnitId source) const
{
    if (IsInputKind(ObjectKindOf(code))) {
        // Calling an empty std::function would throw, so a callback that is not set counts as a
        // failed creation.
        if (!newInput)
            return false;
        const auto made = newInput(ObjectKindOf(code), source);
        if (!made)
            return false;
        // Both results are written only after the callback has delivered, so a failed input leaves
        // the caller's values as they were.
        unit = made->first;
        name = made->second;
        return true;
    }
    // Model 0 is only a placeholder: the unit has no model yet, and for this role a combined
    // digester is always created by CombinedMAD itself.
    UnitModule* module = ModuleFor(code, 0, UnitRole::NewUnit);
    if (module == nullptr)
        return false;
    // The row needs no test for nullptr, since ModuleFor returns a module only for a code that has
    // a row. Moving this above the check of the module would remove that guarantee.
    const SwitchboardRow* row = SwitchboardRowOf(code);
    // The test is whether a variant is given, not whether it is nonzero: code 2100 has variant 0
    // and must go to NewUnitOfVariant, or the module could not tell it from 2200, which has
    // variant 1.
    if (row->variant)
        return module->NewUnitOfVariant(works, unit, name, *row->variant, source);
    return module->NewUnit(works, unit, name, source);
}

// Passes a change of the deleted mark on to whoever holds the unit's data. The callback for input
// kinds gets a plain yes or no, so the flags 1 and 2 look the same to it, while a module receives
// the number itself.
void UnitSwitchboard::MarkDeleted(const FlowsheetProcess& process, std::int16_t flag) const
{
    if (IsInputKind(ObjectKindOf(process.typeCode))) {
        if (inputDeleted)
            inputDeleted(process.index, flag != 0);
        // Leaves even when no callback is set, so an input kind is never looked up among the
        // modules.
        return;
    }
    // CombinedMAD handles this role itself for every model, as it does the creation. Without a
    // module nothing happens, and the caller is not told.
    if (UnitModule* module = ModuleFor(process.typeCode, process.model, UnitRole::MarkDeleted))
        module->MarkDeleted(process.index, flag);
}

}  // namespace velda::frontend
