// The switchboard by process type: every type of the catalogue reaches its
// module with its variant, the roles each command calls, and, against the
// registry of the modules that are built, no type reaches a module that does
// not answer the role or the type.

#include "flowsheet/unit_switchboard.h"
#include "units/framework/built_modules.h"
#include "works/flowsheet_lists.h"
#include "units/framework/dispatch_tables.h"
#include "units/framework/unit_registry.h"
#include "../units/framework/stand_in_services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace velda::frontend;

namespace {

std::vector<ProcessTypeCode> CatalogueCodes()
{
    std::ifstream in(std::string(VELDA_TEST_DATA_FOLDER) + "/process_types/process_types.tsv");
    std::vector<ProcessTypeCode> codes;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            codes.push_back(static_cast<ProcessTypeCode>(std::stoi(line)));
    return codes;
}

const std::vector<UnitRole> kFlowsheetRoles = {
    UnitRole::NewUnit,          UnitRole::MarkDeleted,   UnitRole::EditStaticData,    UnitRole::ShowConnections,
    UnitRole::EditDistribution, UnitRole::EditRecycles,  UnitRole::EditOperation,     UnitRole::EditInitial,
    UnitRole::EditCalibSwg,     UnitRole::EditCalibUnit, UnitRole::EditSwitches,      UnitRole::EditStoic,
    UnitRole::EditReporting,    UnitRole::ShowResults,   UnitRole::ShowRecycleResults};

struct BuiltModules : ::testing::Test {
    UnitModuleRegistry registry;
    void SetUp() override { RegisterBuiltModules(registry, velda::frontend::testing::StandInServices()); }
};

}  // namespace

TEST(UnitSwitchboard, EveryCatalogueTypeHasARowAndEveryRowIsInTheCatalogue)
{
    const std::vector<ProcessTypeCode> codes = CatalogueCodes();
    ASSERT_EQ(codes.size(), 100u);
    for (ProcessTypeCode code : codes)
        EXPECT_NE(SwitchboardRowOf(code), nullptr) << code;
    ASSERT_EQ(SwitchboardTable().size(), codes.size());
    for (const SwitchboardRow& row : SwitchboardTable()) {
        EXPECT_NE(std::find(codes.begin(), codes.end(), row.code), codes.end()) << row.code;
        // A named module is one of the dispatch orders' (or the influents, or the combined digesters' list).
        if (!row.module.empty() && row.module != "INFLUENT" && row.module != "CombinedMAD") {
            EXPECT_TRUE(IsKnownModule(row.module)) << row.module;
        }
    }
    EXPECT_EQ(SwitchboardRowOf(1), nullptr);
}

TEST(UnitSwitchboard, ModulesAndVariantsOfTheTypesThatShareAModule)
{
    struct Case {
        ProcessTypeCode code;
        std::string_view module;
        std::optional<std::int16_t> variant;
    };
    const Case cases[] = {
        {0, "INFLUENT", 0},      {10, "INFLUENT", 1},          {60, "INFLUENT", 2},        {10400, "FLOWMIX2", 1},
        {10450, "FLOWMIX2", 2},  {10425, "StreamModifier", 1}, {10500, "FLOWMIX3", 1},     {10550, "FLOWMIX3", 2},
        {10600, "OVERFLOW", 1},  {10650, "OVERFLOW", 2},       {10000, "FLOWDIV2", {}},    {10050, "FLOWDIV2", {}},
        {10150, "FLOWDIV3", {}}, {2100, "HeatExchanger", 0},   {2200, "HeatExchanger", 1}, {2800, "BAF", 0},
        {2900, "BAF", 1},        {700, "SECONDRY", {}},        {500, "ACTSLDGE", {}},      {10800, "", {}},
    };
    for (const Case& c : cases) {
        const SwitchboardRow* row = SwitchboardRowOf(c.code);
        ASSERT_NE(row, nullptr) << c.code;
        EXPECT_EQ(row->module, c.module) << c.code;
        EXPECT_EQ(row->variant, c.variant) << c.code;
    }
}

TEST(UnitSwitchboard, RolesByTypeAndModel)
{
    struct Case {
        ProcessTypeCode code;
        std::int16_t model;
        UnitRole role;
        std::string_view module;
    };
    const Case cases[] = {
        // The combined digester makes, names and deletes; its model's digester does the rest.
        {800, 1, UnitRole::NewUnit, "CombinedMAD"},
        {800, 1, UnitRole::EditStaticData, "CombinedMAD"},
        {800, 1, UnitRole::EditOperation, ""},
        {800, 4, UnitRole::EditOperation, ""},
        {800, 2, UnitRole::EditOperation, "BMAD2"},
        {800, 3, UnitRole::EditOperation, "AnaerobicDigestion"},
        {800, 1, UnitRole::EditInitial, "BMAD1"},
        {800, 2, UnitRole::EditCalibUnit, ""},
        // Connectivity is not offered by these five.
        {6000, 0, UnitRole::ShowConnections, ""},
        {6250, 0, UnitRole::ShowConnections, ""},
        {6300, 0, UnitRole::ShowConnections, ""},
        {6400, 0, UnitRole::ShowConnections, ""},
        {6500, 0, UnitRole::ShowConnections, ""},
        {700, 0, UnitRole::ShowConnections, "SECONDRY"},
        {700, 0, UnitRole::EditDistribution, ""},
        {500, 0, UnitRole::EditRecycles, "ACTSLDGE"},
        {600, 0, UnitRole::EditRecycles, ""},
        {4000, 0, UnitRole::EditRecycles, "UserStub"},
        {4000, 0, UnitRole::ShowRecycleResults, ""},
        {4600, 0, UnitRole::ShowRecycleResults, "VITOX2"},
        {1700, 0, UnitRole::EditSwitches, "SBR"},
        {700, 0, UnitRole::EditSwitches, ""},
        // Both entries of a mixer reach the same module.
        {10450, 0, UnitRole::EditStaticData, "FLOWMIX2"},
        {10400, 0, UnitRole::EditStaticData, "FLOWMIX2"},
        // Inputs and outlets have no process-menu operations.
        {0, 0, UnitRole::EditStaticData, ""},
        {10800, 0, UnitRole::EditStaticData, ""},
        {3050, 1, UnitRole::EditReporting, ""},
        {3050, 2, UnitRole::EditReporting, "Oxygenator"},
        {3050, 1, UnitRole::ShowResults, "Oxygenator"},
        {2100, 0, UnitRole::ShowResults, ""},
        {2100, 51, UnitRole::ShowResults, "HeatExchanger"},
        {2200, 1, UnitRole::ShowResults, ""},
        {2200, 0, UnitRole::ShowResults, "HeatExchanger"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModuleForRole(c.code, c.model, c.role), c.module)
            << c.code << " model " << c.model << " " << RoleName(c.role);
}

TEST(UnitSwitchboard, ReportingAndResultsAnswers)
{
    EXPECT_EQ(ReportingAnswer(3050, 1), ReportAnswer::NotAvailable);
    EXPECT_EQ(ReportingAnswer(3050, 2), ReportAnswer::Call);
    EXPECT_EQ(ReportingAnswer(3050, 3), ReportAnswer::Nothing);
    EXPECT_EQ(ReportingAnswer(10000, 0), ReportAnswer::NotAvailable);
    EXPECT_EQ(ReportingAnswer(5900, 0), ReportAnswer::Nothing);
    EXPECT_EQ(ReportingAnswer(10800, 0), ReportAnswer::NotAvailable);
    EXPECT_EQ(ReportingAnswer(0, 0), ReportAnswer::NotAvailable);
    EXPECT_EQ(ReportingAnswer(700, 0), ReportAnswer::Call);
    EXPECT_EQ(ResultsAnswer(2100, 0), ReportAnswer::NotAvailable);
    EXPECT_EQ(ResultsAnswer(2200, 1), ReportAnswer::NotAvailable);
    EXPECT_EQ(ResultsAnswer(2200, 52), ReportAnswer::Call);
    EXPECT_EQ(ResultsAnswer(860, 0), ReportAnswer::Nothing);
    EXPECT_EQ(ResultsAnswer(4000, 0), ReportAnswer::Call);
}

// The switchboard as a table against the registry of the modules that are
// built: for each type its module, variant and the roles it answers now. No
// type reaches a module that does not answer the role and the type.
TEST_F(BuiltModules, NoTypeReachesAModuleThatDoesNotAnswerIt)
{
    UnitSwitchboard board(registry);
    std::ostringstream table;
    table << "type  module                variant available roles answered\n";
    int reached = 0;
    for (const SwitchboardRow& row : SwitchboardTable()) {
        std::string answered;
        for (std::int16_t model : {0, 1, 2, 3, 4, 51, 52}) {
            for (UnitRole role : kFlowsheetRoles) {
                UnitModule* module = board.ModuleFor(row.code, model, role);
                if (module == nullptr)
                    continue;
                ++reached;
                EXPECT_TRUE(module->Offers(role)) << row.code << " " << RoleName(role);
                EXPECT_TRUE(module->AnswersTypeCode(row.code)) << row.code << " reaches " << module->ModuleName();
                EXPECT_EQ(module->ModuleName(), ModuleForRole(row.code, model, role));
                if (model == 0)
                    answered += std::string(RoleName(role)) + " ";
            }
        }
        table << std::left << std::setw(6) << row.code << std::setw(22)
              << (row.module.empty() ? std::string("(outlet)") : std::string(row.module)) << std::setw(8)
              << (row.variant ? std::to_string(*row.variant) : std::string("-")) << std::setw(10)
              << (board.Available(row.code) ? "yes" : "no") << answered << "\n";
    }
    std::cout << table.str();
    // The final settling tank is built: it answers every role the switchboard gives it.
    EXPECT_TRUE(board.Available(700));
    for (UnitRole role : {UnitRole::NewUnit, UnitRole::MarkDeleted, UnitRole::EditStaticData, UnitRole::ShowConnections,
                          UnitRole::EditOperation, UnitRole::EditInitial, UnitRole::EditCalibSwg,
                          UnitRole::EditCalibUnit, UnitRole::EditReporting, UnitRole::ShowResults})
        EXPECT_TRUE(board.Answers(700, 0, role)) << RoleName(role);
    // The biofilm units are built (the aerated filter under both of its entries); the
    // contactors and the aerated filters keep an operation schedule.
    for (std::int16_t code : {300, 2800, 2900, 3000, 3100, 3200}) {
        EXPECT_TRUE(board.Available(code)) << code;
        for (UnitRole role :
             {UnitRole::NewUnit, UnitRole::EditStaticData, UnitRole::ShowConnections, UnitRole::EditInitial,
              UnitRole::EditCalibSwg, UnitRole::EditCalibUnit, UnitRole::EditReporting, UnitRole::ShowResults})
            EXPECT_TRUE(board.Answers(code, 0, role)) << code << " " << RoleName(role);
        EXPECT_EQ(board.Answers(code, 0, UnitRole::EditOperation), code != 300 && code != 3000) << code;
    }
    EXPECT_GT(reached, 0);
    // Outlets are always available, and the user models; inputs are not.
    EXPECT_TRUE(board.Available(10800));
    EXPECT_FALSE(board.Available(0));
    EXPECT_TRUE(board.Available(4000));
    // Every registered module serves at least the types the switchboard gives it.
    for (UnitModule* module : registry.Modules())
        EXPECT_TRUE(board.Available(module->TypeCode())) << module->ModuleName();
}

// The other way round: a process-menu role that a built module declares it answers is
// reached from the menu of some type of the module (under some model), so that a module
// left off one of the switchboard's role lists (Initial conditions and the rest) fails
// here instead of losing its menu item without a word.
TEST_F(BuiltModules, EveryMenuRoleAModuleAnswersIsReachedFromItsTypes)
{
    UnitSwitchboard board(registry);
    std::vector<std::int16_t> models;
    for (std::int16_t m = 0; m <= 60; ++m)
        models.push_back(m);
    // The humus tank writes a results file of its own, but its process menu offers no
    // Results: it answers "not available" there, as its menu's table has it.
    const auto leftOut = [](std::string_view module, UnitRole role) {
        return module == "HUMUS" && role == UnitRole::ShowResults;
    };
    int checked = 0;
    for (UnitModule* module : registry.Modules()) {
        for (UnitRole role : kFlowsheetRoles) {
            if (!module->Offers(role) || role == UnitRole::NewUnit || role == UnitRole::MarkDeleted ||
                leftOut(module->ModuleName(), role))
                continue;
            ++checked;
            bool reached = false;
            for (const SwitchboardRow& row : SwitchboardTable())
                for (std::int16_t model : models)
                    reached = reached || board.ModuleFor(row.code, model, role) == module;
            EXPECT_TRUE(reached) << module->ModuleName() << " answers " << RoleName(role)
                                 << " but no type's menu reaches it";
        }
    }
    EXPECT_GT(checked, 100);
}

TEST_F(BuiltModules, CommandsOnATypeWithoutTheOperation)
{
    UnitSwitchboard board(registry);
    FlowsheetProcess divider;
    divider.typeCode = 10000;
    divider.index = 1;
    // Reporting options and Results on a flow divider: the catalogue's "not available" messages.
    EXPECT_EQ(board.ReportingOptions(divider).message, kReportingNotAvailable);
    EXPECT_EQ(board.Results(divider).message, kResultsNotAvailable);
    FlowsheetProcess food;
    food.typeCode = 5900;
    EXPECT_EQ(board.ReportingOptions(food).message, 0);
    EXPECT_FALSE(board.ReportingOptions(food).called);
    // A settling tank that the module does not hold: the dialog is not shown, nothing changes.
    FlowsheetProcess settler;
    settler.typeCode = 700;
    settler.index = 9;
    std::string name = "kept";
    const UnitSwitchboard::Outcome outcome = board.InputData(settler, 1, name);
    EXPECT_TRUE(outcome.called);
    EXPECT_EQ(outcome.result, 0);
    // Stage data is not an operation of the settling tank: no call.
    EXPECT_FALSE(board.InputData(settler, 3, name).called);
    EXPECT_FALSE(board.InputData(settler, 11, name).called);
}

// Influents, rainfall and gas inputs are placed from the palette into the one
// list of inputs, each of its own kind; a pasted input copies its source.
TEST_F(BuiltModules, InputsOfEveryKindComeFromTheListOfInputs)
{
    UnitSwitchboard board(registry);
    EXPECT_FALSE(board.Available(10));
    std::vector<std::pair<ObjectKind, UnitId>> asked;
    std::vector<std::pair<UnitId, bool>> marked;
    UnitId next = 1;
    board.newInput = [&](ObjectKind kind, UnitId source) -> std::optional<std::pair<UnitId, std::string>> {
        asked.emplace_back(kind, source);
        const UnitId id = next++;
        const char* name = source > 0 ? "Influent " : kind == ObjectKind::Rainfall ? "Rainfall" : "Gas influent";
        return std::make_pair(id, std::string(name) + std::to_string(id));
    };
    board.inputDeleted = [&](UnitId id, bool deleted) { marked.emplace_back(id, deleted); };
    for (ProcessTypeCode code : {0, 10, 60})
        EXPECT_TRUE(board.Available(code)) << code;
    UnitId unit = 0;
    std::string name;
    ASSERT_TRUE(board.NewUnit(10, 1, unit, name, 0));
    EXPECT_EQ(name, "Rainfall1");
    ASSERT_TRUE(board.NewUnit(60, 1, unit, name, 0));
    EXPECT_EQ(name, "Gas influent2");
    ASSERT_TRUE(board.NewUnit(60, 1, unit, name, 2));
    EXPECT_EQ(name, "Influent 3");
    EXPECT_EQ(asked, (std::vector<std::pair<ObjectKind, UnitId>>{
                         {ObjectKind::Rainfall, 0}, {ObjectKind::Gas, 0}, {ObjectKind::Gas, 2}}));
    FlowsheetProcess gas;
    gas.typeCode = 60;
    gas.index = 2;
    board.MarkDeleted(gas, -1);
    EXPECT_EQ(marked, (std::vector<std::pair<UnitId, bool>>{{2, true}}));
}

// Every kind the palette draws, pasted from a connected unit: the copy holds no link
// (else it would be packed as a second process on its source's streams), its source
// keeps its own, and Go refuses the copy until it is linked.
TEST(UnitSwitchboard, APastedUnitOfEveryKindStartsUnconnected)
{
    // The start checks of the tanks with sloping sides ask for the engine's geometry:
    // a box's serves here.
    UnitServices services = velda::frontend::testing::StandInServices();
    services.tankVolume = [](double length, double width, double, double, double depth) {
        return length * width * depth;
    };
    services.tankDepth = [](double length, double width, double, double, double volume) {
        return volume / (length * width);
    };
    UnitModuleRegistry registry;
    RegisterBuiltModules(registry, services);
    UnitSwitchboard board(registry);
    int pasted = 0;
    for (const SwitchboardRow& row : SwitchboardTable()) {
        if (row.module.empty() || ObjectKindOf(row.code) != ObjectKind::Process || !board.Available(row.code))
            continue;
        if (row.module == "UserStub")
            continue;  // a user model needs its catalogue: its copy is tested with it
        SCOPED_TRACE(row.code);
        UnitModule* module = board.ModuleFor(row.code, 0, UnitRole::NewUnit);
        ASSERT_NE(module, nullptr);
        UnitId source = 0;
        std::string name;
        ASSERT_TRUE(board.NewUnit(row.code, 1, source, name, 0));
        std::vector<LinkId> links(16);
        for (std::size_t i = 0; i < links.size(); ++i)
            links[i] = static_cast<LinkId>(101 + i);
        module->SetLinks(source, links);
        const std::vector<LinkId> held = module->LinksOf(source);
        if (held.empty()) {  // a kind with no connection points (a controller)
            module->ClearUnits();
            continue;
        }
        ASSERT_NE(held.front(), NoLink) << "the source is connected";
        UnitId copy = 0;
        ASSERT_TRUE(board.NewUnit(row.code, 1, copy, name, source));
        ASSERT_NE(copy, source);
        EXPECT_EQ(module->LinksOf(copy), std::vector<LinkId>(held.size(), NoLink)) << module->ModuleName();
        EXPECT_EQ(module->LinksOf(source), held) << "the source keeps its links";
        if (module->Offers(UnitRole::CheckConnections)) {
            try {
                EXPECT_NE(module->CheckConnections(), 0) << module->ModuleName() << " passes an unlinked copy";
            } catch (const std::exception& e) {
                ADD_FAILURE() << module->ModuleName() << ": " << e.what();
            }
        }
        ++pasted;
        module->ClearUnits();
    }
    EXPECT_GT(pasted, 60);
}
