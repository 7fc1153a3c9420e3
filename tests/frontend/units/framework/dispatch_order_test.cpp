// The fixed module orders of the read, reset, write and delete dispatchers,
// checked against the lists of their dispatch tables: each dispatcher's order
// written out in full, with the departures that each makes from its table.

#include "units/framework/dispatch_tables.h"
#include "units/framework/unit_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

using Names = std::vector<std::string>;

// Reduces an order to its module names in calling sequence, so that a test can compare it with a
// written-out list. The line and code of an entry are dropped here: the reset and run-delete tests
// keep the line by building name and line pairs, and codes are checked through EntryOf. An empty
// order gives an empty list.
Names NamesOf(const std::vector<OrderEntry>& order)
{
    Names names;
    // Repeated names are kept, so a module entered twice in an order makes the list longer and
    // fails the comparison instead of being hidden.
    for (const OrderEntry& entry : order)
        names.emplace_back(entry.name);
    return names;
}

// Appends b after a and returns the result, which lets a test put leading and trailing entries
// around a long module list. Nested calls read from the inside out: Join(Join({"Industry"},
// {"STORM", "BLIND"}), {"INFLUENT"}) gives Industry, STORM, BLIND, INFLUENT. Either list may be
// empty.
Names Join(Names a, const Names& b)
{
    // The parameter a is the function's own copy, so the shared table-order constants passed in
    // stay unchanged. It also means insert does not read from the vector it is growing, even if a
    // caller passes the same list twice; inserting a vector's own range into itself is undefined.
    a.insert(a.end(), b.begin(), b.end());
    // A by-value parameter is moved out on return, so the joined strings are not copied once more.
    return a;
}

// Finds the entry of one module so that a test can check its code without depending on its
// position. The result refers into the given vector, so it is valid only while that vector lives
// and is not changed.
const OrderEntry& EntryOf(const std::vector<OrderEntry>& order, std::string_view name)
{
    // The search is linear and compares the name exactly, including case, so "pumps" would not
    // find "Pumps". If a name occurred twice, the first entry would be returned; the full-list
    // comparisons are what reveal a duplicate.
    auto found = std::find_if(order.begin(), order.end(), [&](const OrderEntry& e) { return e.name == name; });
    // The end iterator must not be dereferenced, so an absent name throws here. The exception
    // carries the name, and GoogleTest reports it as a failure of the running test, which shows
    // which module has dropped out of the order.
    if (found == order.end())
        throw std::out_of_range(std::string(name));
    // Returned by reference, not by value, so the entry's fields are read straight from the order
    // itself.
    return *found;
}

// The read table, in the order of READ.ReadWorksModelData.
// clang-format off
const Names ReadTableOrder = {
        "STORM", "BLIND", "SURFACE", "INLINE", "OFFLINE", "PRIMARY", "VESKSED", "TricklingFilter", "HUMUS",
        "ACTSLDGE", "ACTSLDGE2", "VITOX", "VITOX2", "UV", "Chlorination", "SAND", "GritTrap", "Screening",
        "OXIDITCH", "SECONDRY", "FST", "BUGKILL", "CHEMOLYSIS", "pH_Adjust", "pH_Adjust2", "BMAD1", "BMAD2",
        "AnaerobicDigestion", "ADM1", "Pumps", "InTankPump", "Blowers", "SurfaceAerator", "ElectricityDemand",
        "HeatDemand", "FuzzyLogic", "FoodWaste", "GasMonitor", "CHP", "Boiler", "GasHolder",
        "FlowDividerGasHolder", "ADM2AS", "AS2ADM", "TAD", "PID", "LADDER", "ParamSetter", "O3_PEROXIDE",
        "BALANCE", "CSO", "BLACKBOX", "FLOWDIV2", "FLOWDIV3", "ALTERDIV", "SLUDGDIV", "FLOWMIX2",
        "StreamModifier", "FLOWMIX3", "OVERFLOW", "SEPARATR", "WETWELL", "DISINFEC", "DEWATER", "Thickener",
        "PIPELINE", "StreamMonitor", "PROBE", "SBR", "CASS", "IDEA", "DEEPSHAFT", "HeatExchanger", "Degasser",
        "BAF", "FluidBed", "Oxygenator", "RBC", "SBC", "DAF", "DirectDrier", "IndirectDrier", "Incinerator",
        "Lamella", "ChemicalPRemoval", "ChemicalSed", "UserStub",
};
// clang-format on

// The write table (order of WRITE.WriteWorksModelData), unit modules only.
// clang-format off
const Names WriteTableOrder = {
        "STORM", "BLIND", "SURFACE", "INLINE", "OFFLINE", "PRIMARY", "VESKSED", "TricklingFilter", "HUMUS",
        "ACTSLDGE", "ACTSLDGE2", "VITOX", "VITOX2", "UV", "Chlorination", "SAND", "GritTrap", "Screening",
        "OXIDITCH", "SECONDRY", "FST", "BUGKILL", "CHEMOLYSIS", "pH_Adjust", "pH_Adjust2", "BMAD1", "BMAD2",
        "AnaerobicDigestion", "ADM1", "Pumps", "InTankPump", "SurfaceAerator", "Blowers", "ElectricityDemand",
        "HeatDemand", "FuzzyLogic", "FoodWaste", "GasMonitor", "CHP", "Boiler", "GasHolder",
        "FlowDividerGasHolder", "AS2ADM", "ADM2AS", "TAD", "PID", "LADDER", "ParamSetter", "O3_PEROXIDE",
        "BALANCE", "CSO", "BLACKBOX", "FLOWDIV2", "FLOWDIV3", "ALTERDIV", "SLUDGDIV", "FLOWMIX2",
        "StreamModifier", "FLOWMIX3", "OVERFLOW", "SEPARATR", "WETWELL", "DISINFEC", "DEWATER", "Thickener",
        "PIPELINE", "StreamMonitor", "PROBE", "SBR", "CASS", "IDEA", "DEEPSHAFT", "HeatExchanger", "Degasser",
        "BAF", "FluidBed", "Oxygenator", "DirectDrier", "IndirectDrier", "DAF", "RBC", "SBC", "Lamella",
        "Incinerator", "ChemicalPRemoval", "ChemicalSed", "UserStub",
};
// clang-format on

TEST(DispatchOrderTest, WorksReaderCallsEveryModuleInTableOrderThenInfluentsAndStreams)
{
    // The comparison covers the whole sequence: a missing, extra or swapped module fails it.
    // INFLUENT and FLOWSTRM are not in ReadTableOrder, so they are joined on here, and they must
    // come last in this order.
    EXPECT_EQ(NamesOf(Orders().readWorks), Join(ReadTableOrder, {"INFLUENT", "FLOWSTRM"}));
}

// Besides the two moves in its name, this order departs from ReadTableOrder by leaving out
// FLOWMIX2, StreamModifier and FLOWMIX3: SLUDGDIV is followed directly by OVERFLOW. Blowers still
// comes before SurfaceAerator, as in the works reader.
TEST(DispatchOrderTest, RunReaderPutsAs2AdmBeforeAdm2AsAndDafBetweenOxygenatorAndRbc)
{
    // This list does not refer to ReadTableOrder, so a change to one leaves the other as it was. A
    // module added to both readers has to be entered in both places, each time at the position its
    // dispatcher uses.
    const Names modules = {
        "STORM",
        "BLIND",
        "SURFACE",
        "INLINE",
        "OFFLINE",
        "PRIMARY",
        "VESKSED",
        "TricklingFilter",
        "HUMUS",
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
        "BUGKILL",
        "CHEMOLYSIS",
        "pH_Adjust",
        "pH_Adjust2",
        "BMAD1",
        "BMAD2",
        "AnaerobicDigestion",
        "ADM1",
        "Pumps",
        "InTankPump",
        "Blowers",
        "SurfaceAerator",
        "ElectricityDemand",
        "HeatDemand",
        "FuzzyLogic",
        "FoodWaste",
        "GasMonitor",
        "CHP",
        "Boiler",
        "GasHolder",
        "FlowDividerGasHolder",
        "AS2ADM",
        "ADM2AS",
        "TAD",
        "PID",
        "LADDER",
        "ParamSetter",
        "O3_PEROXIDE",
        "BALANCE",
        "CSO",
        "BLACKBOX",
        "FLOWDIV2",
        "FLOWDIV3",
        "ALTERDIV",
        "SLUDGDIV",
        "OVERFLOW",
        "SEPARATR",
        "WETWELL",
        "DISINFEC",
        "DEWATER",
        "Thickener",
        "PIPELINE",
        "StreamMonitor",
        "PROBE",
        "SBR",
        "CASS",
        "IDEA",
        "DEEPSHAFT",
        "HeatExchanger",
        "Degasser",
        "BAF",
        "FluidBed",
        "Oxygenator",
        "DAF",
        "RBC",
        "SBC",
        "DirectDrier",
        "IndirectDrier",
        "Incinerator",
        "Lamella",
        "ChemicalPRemoval",
        "ChemicalSed",
        "UserStub",
    };
    // The inner Join puts the three leading entries before the modules, and the outer one adds the
    // two trailing entries. Industry leads only the two run orders, readRun and writeRun; both
    // delete orders begin with AmbientConditions.
    EXPECT_EQ(NamesOf(Orders().readRun),
              Join(Join({"Industry", "AmbientConditions", "clsUtilityCosts"}, modules), {"INFLUENT", "FLOWSTRM"}));
}

// The end-state order is neither ReadTableOrder nor a plain subset of it. GasMonitor and GasHolder
// come before Pumps here but after it in the table order, and SurfaceAerator comes before Blowers.
// The order and the membership are therefore checked separately.
TEST(DispatchOrderTest, EndStateReaderFollowsItsOwnListOfTheModulesMarkedInTheTable)
{
    // INFLUENT and FLOWSTRM do not appear, so unlike the other reader orders this one is compared
    // without a Join.
    const Names expected = {"STORM",
                            "BLIND",
                            "SURFACE",
                            "INLINE",
                            "OFFLINE",
                            "PRIMARY",
                            "VESKSED",
                            "TricklingFilter",
                            "ACTSLDGE",
                            "OXIDITCH",
                            "SECONDRY",
                            "FST",
                            "BMAD1",
                            "BMAD2",
                            "AnaerobicDigestion",
                            "ADM1",
                            "GasMonitor",
                            "GasHolder",
                            "Pumps",
                            "InTankPump",
                            "SurfaceAerator",
                            "Blowers",
                            "TAD",
                            "PID",
                            "BALANCE",
                            "CSO",
                            "WETWELL",
                            "DISINFEC",
                            "PIPELINE",
                            "StreamMonitor",
                            "PROBE",
                            "SBR",
                            "CASS",
                            "IDEA",
                            "DEEPSHAFT",
                            "HeatExchanger",
                            "BAF",
                            "FluidBed",
                            "Oxygenator",
                            "DAF",
                            "RBC",
                            "SBC",
                            "DirectDrier",
                            "IndirectDrier",
                            "Lamella",
                            "ChemicalPRemoval",
                            "ChemicalSed",
                            "UserStub"};
    // This check fixes the sequence and also catches duplicates, which the set comparison further
    // down cannot see.
    EXPECT_EQ(NamesOf(Orders().readEndState), expected);

    // The list and the table's column name the same modules.
    std::set<std::string> marked;
    // Collects the modules whose row has the inEndState mark. A set is used because the rows need
    // not stand in the sequence of the end-state list.
    for (const ReadDispatchRow& row : ReadDispatchTable())
        if (row.inEndState)
            marked.emplace(row.module);
    // Equality works in both directions: a row marked without an entry in the list fails, and so
    // does a listed module whose row is not marked. Adding a module to the end state therefore
    // means changing the mark, the order and this expected list together.
    EXPECT_EQ(marked, std::set<std::string>(expected.begin(), expected.end()));
}

// The line value is checked along with the name and position. This order has departures of its
// own: INFLUENT sits between WETWELL and DISINFEC instead of near the end, HeatExchanger comes
// before DEEPSHAFT, and BUGKILL, CHEMOLYSIS and the two pH modules come late, at 740 to 770.
// FLOWMIX2, StreamModifier and FLOWMIX3 have no entry.
TEST(DispatchOrderTest, ResetDispatcherCallsByLineWithInfluentsAt490AndStreamsAt790)
{
    // Line values do not identify a module. The seventeen entries from AnaerobicDigestion to
    // ADM2AS all carry 330, and the steps of ten resume with TAD at 340. Among those seventeen
    // only the position in the vector fixes the calling order, so sorting or looking up by line
    // would lose it.
    const std::vector<std::pair<std::string, int>> expected = {
        {"STORM", 100},
        {"BLIND", 110},
        {"SURFACE", 120},
        {"INLINE", 130},
        {"OFFLINE", 140},
        {"PRIMARY", 150},
        {"VESKSED", 160},
        {"TricklingFilter", 170},
        {"HUMUS", 180},
        {"ACTSLDGE", 190},
        {"ACTSLDGE2", 200},
        {"VITOX", 210},
        {"VITOX2", 220},
        {"UV", 230},
        {"Chlorination", 240},
        {"SAND", 250},
        {"GritTrap", 260},
        {"Screening", 270},
        {"OXIDITCH", 280},
        {"SECONDRY", 290},
        {"FST", 300},
        {"BMAD1", 310},
        {"BMAD2", 320},
        {"AnaerobicDigestion", 330},
        {"ADM1", 330},
        {"Pumps", 330},
        {"InTankPump", 330},
        {"Blowers", 330},
        {"SurfaceAerator", 330},
        {"ElectricityDemand", 330},
        {"HeatDemand", 330},
        {"FuzzyLogic", 330},
        {"FoodWaste", 330},
        {"GasMonitor", 330},
        {"CHP", 330},
        {"Boiler", 330},
        {"GasHolder", 330},
        {"FlowDividerGasHolder", 330},
        {"AS2ADM", 330},
        {"ADM2AS", 330},
        {"TAD", 340},
        {"PID", 350},
        {"LADDER", 360},
        {"ParamSetter", 370},
        {"O3_PEROXIDE", 380},
        {"BALANCE", 390},
        {"CSO", 400},
        {"BLACKBOX", 410},
        {"FLOWDIV2", 420},
        {"FLOWDIV3", 430},
        {"ALTERDIV", 440},
        {"SLUDGDIV", 450},
        {"OVERFLOW", 460},
        {"SEPARATR", 470},
        {"WETWELL", 480},
        {"INFLUENT", 490},
        {"DISINFEC", 500},
        {"DEWATER", 510},
        {"Thickener", 520},
        {"PIPELINE", 530},
        {"StreamMonitor", 540},
        {"PROBE", 550},
        {"SBR", 560},
        {"CASS", 570},
        {"IDEA", 580},
        {"HeatExchanger", 590},
        {"DEEPSHAFT", 600},
        {"Degasser", 610},
        {"BAF", 620},
        {"FluidBed", 630},
        {"Oxygenator", 640},
        {"RBC", 650},
        {"SBC", 660},
        {"DirectDrier", 670},
        {"IndirectDrier", 680},
        {"Incinerator", 690},
        {"Lamella", 700},
        {"DAF", 710},
        {"ChemicalPRemoval", 720},
        {"ChemicalSed", 730},
        {"BUGKILL", 740},
        {"CHEMOLYSIS", 750},
        {"pH_Adjust", 760},
        {"pH_Adjust2", 770},
        {"UserStub", 780},
        {"FLOWSTRM", 790},
    };
    // Pairs are used because NamesOf would drop the line. Comparing vectors of pairs checks name,
    // line and position at once.
    std::vector<std::pair<std::string, int>> actual;
    for (const OrderEntry& entry : Orders().initialise)
        actual.emplace_back(std::string(entry.name), entry.line);
    // A module at the right position with the wrong line fails just as a misplaced module does.
    EXPECT_EQ(actual, expected);
}

// Unlike both readers and the run writer, this order ends with INFLUENT alone; FLOWSTRM is not
// called. WriteTableOrder also differs from ReadTableOrder in places, for example SurfaceAerator
// before Blowers and AS2ADM before ADM2AS, so the two constants cannot stand in for each other.
TEST(DispatchOrderTest, WorksWriterCallsTheWriteTableOrderWithItsCodes)
{
    EXPECT_EQ(NamesOf(Orders().writeWorks), Join(WriteTableOrder, {"INFLUENT"}));
    const auto& order = Orders().writeWorks;
    // Codes are not unique: STORM and BLIND share 32759, and SECONDRY and FST share 32639. A code
    // therefore cannot be turned back into one module name, which is why the lookups here go by
    // name.
    EXPECT_EQ(EntryOf(order, "STORM").code, 32759);
    EXPECT_EQ(EntryOf(order, "BLIND").code, 32759);
    EXPECT_EQ(EntryOf(order, "SECONDRY").code, 32639);
    EXPECT_EQ(EntryOf(order, "FST").code, 32639);
    EXPECT_EQ(EntryOf(order, "ADM1").code, 12251);
    EXPECT_EQ(EntryOf(order, "INFLUENT").code, 32299);
}

// Against WriteTableOrder, Blowers moves ahead of SurfaceAerator, and the group after Oxygenator
// becomes RBC, SBC, DAF, Lamella, Incinerator, DirectDrier, IndirectDrier. Five modules of the
// table order are not called at all: pH_Adjust2, FlowDividerGasHolder, FLOWMIX2, StreamModifier
// and FLOWMIX3.
TEST(DispatchOrderTest, RunWriterMovesBlowersAndTheModulesAfterOxygenator)
{
    const Names modules = {
        "STORM",
        "BLIND",
        "SURFACE",
        "INLINE",
        "OFFLINE",
        "PRIMARY",
        "VESKSED",
        "TricklingFilter",
        "HUMUS",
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
        "BUGKILL",
        "CHEMOLYSIS",
        "pH_Adjust",
        "BMAD1",
        "BMAD2",
        "AnaerobicDigestion",
        "ADM1",
        "Pumps",
        "InTankPump",
        "Blowers",
        "SurfaceAerator",
        "ElectricityDemand",
        "HeatDemand",
        "FuzzyLogic",
        "FoodWaste",
        "GasMonitor",
        "CHP",
        "Boiler",
        "GasHolder",
        "AS2ADM",
        "ADM2AS",
        "TAD",
        "PID",
        "LADDER",
        "ParamSetter",
        "O3_PEROXIDE",
        "BALANCE",
        "CSO",
        "BLACKBOX",
        "FLOWDIV2",
        "FLOWDIV3",
        "ALTERDIV",
        "SLUDGDIV",
        "OVERFLOW",
        "SEPARATR",
        "WETWELL",
        "DISINFEC",
        "DEWATER",
        "Thickener",
        "PIPELINE",
        "StreamMonitor",
        "PROBE",
        "SBR",
        "CASS",
        "IDEA",
        "DEEPSHAFT",
        "HeatExchanger",
        "Degasser",
        "BAF",
        "FluidBed",
        "Oxygenator",
        "RBC",
        "SBC",
        "DAF",
        "Lamella",
        "Incinerator",
        "DirectDrier",
        "IndirectDrier",
        "ChemicalPRemoval",
        "ChemicalSed",
        "UserStub",
    };
    // The same three leading and two trailing entries as in the run reader surround a different
    // module list, so the two run orders cannot share one expected list.
    EXPECT_EQ(NamesOf(Orders().writeRun),
              Join(Join({"Industry", "AmbientConditions", "clsUtilityCosts"}, modules), {"INFLUENT", "FLOWSTRM"}));
}

// This order keeps FLOWMIX2, StreamModifier and FLOWMIX3, which the run orders omit. Its
// departures from WriteTableOrder include BUGKILL, CHEMOLYSIS, pH_Adjust and pH_Adjust2 after CSO,
// IndirectDrier ahead of DirectDrier, and ParamSetter and O3_PEROXIDE moved behind UserStub.
TEST(DispatchOrderTest, WorksDeleterCallsEveryModuleWithTheDeparturesOfItsTable)
{
    const Names modules = {
        "STORM",
        "BLIND",
        "SURFACE",
        "INLINE",
        "OFFLINE",
        "PRIMARY",
        "VESKSED",
        "TricklingFilter",
        "HUMUS",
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
        "Pumps",
        "InTankPump",
        "Blowers",
        "SurfaceAerator",
        "ElectricityDemand",
        "HeatDemand",
        "FuzzyLogic",
        "FoodWaste",
        "GasMonitor",
        "CHP",
        "Boiler",
        "GasHolder",
        "FlowDividerGasHolder",
        "AS2ADM",
        "ADM2AS",
        "TAD",
        "PID",
        "LADDER",
        "BALANCE",
        "CSO",
        "BUGKILL",
        "CHEMOLYSIS",
        "pH_Adjust",
        "pH_Adjust2",
        "BLACKBOX",
        "FLOWDIV2",
        "FLOWDIV3",
        "ALTERDIV",
        "SLUDGDIV",
        "FLOWMIX2",
        "StreamModifier",
        "FLOWMIX3",
        "OVERFLOW",
        "SEPARATR",
        "WETWELL",
        "DISINFEC",
        "DEWATER",
        "Thickener",
        "PIPELINE",
        "StreamMonitor",
        "PROBE",
        "SBR",
        "CASS",
        "IDEA",
        "DEEPSHAFT",
        "HeatExchanger",
        "Degasser",
        "BAF",
        "FluidBed",
        "Oxygenator",
        "IndirectDrier",
        "DirectDrier",
        "DAF",
        "RBC",
        "SBC",
        "Lamella",
        "Incinerator",
        "ChemicalPRemoval",
        "ChemicalSed",
        "UserStub",
        "ParamSetter",
        "O3_PEROXIDE",
    };
    // Only two entries lead here, since Industry is not called when works data is deleted.
    EXPECT_EQ(NamesOf(Orders().deleteWorks),
              Join(Join({"AmbientConditions", "clsUtilityCosts"}, modules), {"INFLUENT", "FLOWSTRM"}));
    const auto& order = Orders().deleteWorks;
    // A module's code depends on the dispatcher as well as on the module. SECONDRY has 32638 here,
    // 32639 in the works writer and 32635 in the run deleter, so a code must be read from the
    // order that is being run.
    EXPECT_EQ(EntryOf(order, "SECONDRY").code, 32638);
    EXPECT_EQ(EntryOf(order, "AnaerobicDigestion").code, 12318);
    EXPECT_EQ(EntryOf(order, "BUGKILL").code, 32515);
    EXPECT_EQ(EntryOf(order, "INFLUENT").code, 32298);
    EXPECT_EQ(EntryOf(order, "FLOWSTRM").code, 32318);
    EXPECT_EQ(EntryOf(order, "AmbientConditions").code, 0) << "reports the error's own number";
}

// Close to the works deleter, but not the same: BUGKILL, CHEMOLYSIS and the two pH modules come
// between LADDER and BALANCE instead of after CSO, and FLOWMIX2, StreamModifier and FLOWMIX3 are
// absent.
TEST(DispatchOrderTest, RunDeleterCallsByLine)
{
    // The lines rise by ten except around Oxygenator, which has 825 between FluidBed at 820 and
    // IndirectDrier at 830. The values therefore have to be written out; computing them from the
    // position would give wrong lines from Oxygenator onwards.
    const std::vector<std::pair<std::string, int>> expected = {
        {"AmbientConditions", 100},
        {"clsUtilityCosts", 110},
        {"STORM", 120},
        {"BLIND", 130},
        {"SURFACE", 140},
        {"INLINE", 150},
        {"OFFLINE", 160},
        {"PRIMARY", 170},
        {"VESKSED", 180},
        {"TricklingFilter", 190},
        {"HUMUS", 200},
        {"ACTSLDGE", 210},
        {"ACTSLDGE2", 220},
        {"VITOX", 230},
        {"VITOX2", 240},
        {"UV", 250},
        {"Chlorination", 260},
        {"SAND", 270},
        {"GritTrap", 280},
        {"Screening", 290},
        {"OXIDITCH", 300},
        {"SECONDRY", 310},
        {"FST", 320},
        {"BMAD1", 330},
        {"BMAD2", 340},
        {"AnaerobicDigestion", 350},
        {"ADM1", 360},
        {"Pumps", 370},
        {"InTankPump", 380},
        {"Blowers", 390},
        {"SurfaceAerator", 400},
        {"ElectricityDemand", 410},
        {"HeatDemand", 420},
        {"FuzzyLogic", 430},
        {"FoodWaste", 440},
        {"GasMonitor", 450},
        {"CHP", 460},
        {"Boiler", 470},
        {"GasHolder", 480},
        {"FlowDividerGasHolder", 490},
        {"AS2ADM", 500},
        {"ADM2AS", 510},
        {"TAD", 520},
        {"PID", 530},
        {"LADDER", 540},
        {"BUGKILL", 550},
        {"CHEMOLYSIS", 560},
        {"pH_Adjust", 570},
        {"pH_Adjust2", 580},
        {"BALANCE", 590},
        {"CSO", 600},
        {"BLACKBOX", 610},
        {"FLOWDIV2", 620},
        {"FLOWDIV3", 630},
        {"ALTERDIV", 640},
        {"SLUDGDIV", 650},
        {"OVERFLOW", 660},
        {"SEPARATR", 670},
        {"WETWELL", 680},
        {"DISINFEC", 690},
        {"DEWATER", 700},
        {"Thickener", 710},
        {"PIPELINE", 720},
        {"StreamMonitor", 730},
        {"PROBE", 740},
        {"SBR", 750},
        {"CASS", 760},
        {"IDEA", 770},
        {"DEEPSHAFT", 780},
        {"HeatExchanger", 790},
        {"Degasser", 800},
        {"BAF", 810},
        {"FluidBed", 820},
        {"Oxygenator", 825},
        {"IndirectDrier", 830},
        {"DirectDrier", 840},
        {"DAF", 850},
        {"RBC", 860},
        {"SBC", 870},
        {"Lamella", 880},
        {"Incinerator", 890},
        {"ChemicalPRemoval", 900},
        {"ChemicalSed", 910},
        {"UserStub", 920},
        {"ParamSetter", 930},
        {"O3_PEROXIDE", 940},
        {"INFLUENT", 950},
        {"FLOWSTRM", 960},
    };
    std::vector<std::pair<std::string, int>> actual;
    for (const OrderEntry& entry : Orders().deleteRun)
        actual.emplace_back(std::string(entry.name), entry.line);
    EXPECT_EQ(actual, expected);

    const auto& order = Orders().deleteRun;
    // Some modules change code between the two deleters and others do not: SECONDRY goes from
    // 32638 to 32635, while BUGKILL keeps 32515 and FLOWSTRM keeps 32318.
    EXPECT_EQ(EntryOf(order, "SECONDRY").code, 32635);
    EXPECT_EQ(EntryOf(order, "BUGKILL").code, 32515);
    EXPECT_EQ(EntryOf(order, "ParamSetter").code, 10055);
    EXPECT_EQ(EntryOf(order, "FLOWSTRM").code, 32318);
    EXPECT_EQ(EntryOf(order, "clsUtilityCosts").code, 0) << "reports the error's own number";
}

// Checks how the step text of a table row becomes a list of steps. The results are compared as
// vectors because the sequence differs by module: CalibUnit is the first step of UserStub but the
// last of Pumps. The rows are dereferenced directly, so the modules named here must have a row in
// their table.
TEST(DispatchOrderTest, StepLettersOfARowAreItsRolesInCallingOrder)
{
    EXPECT_EQ(ParseReadSteps(FindReadRow("UserStub")->runSteps),
              (std::vector<ReadStep>{ReadStep::CalibUnit, ReadStep::CalibSwg, ReadStep::Reset, ReadStep::Distribution,
                                     ReadStep::Recycle, ReadStep::Operation, ReadStep::Shift, ReadStep::EndOrInitial}));
    // InitialOrEnd here and EndOrInitial for UserStub are separate enumerators, so exchanging one
    // for the other fails the test.
    EXPECT_EQ(
        ParseReadSteps(FindReadRow("Pumps")->runSteps),
        (std::vector<ReadStep>{ReadStep::Reset, ReadStep::Operation, ReadStep::InitialOrEnd, ReadStep::CalibUnit}));
    EXPECT_EQ(ParseReadSteps(FindReadRow("PIPELINE")->runSteps),
              (std::vector<ReadStep>{ReadStep::Reset, ReadStep::EndOrRunData}));
    // A row may exist with no run steps, and parsing it gives an empty list without an error. This
    // agrees with the run reader's order, which has no entry for FLOWMIX2.
    EXPECT_TRUE(ParseReadSteps(FindReadRow("FLOWMIX2")->runSteps).empty());
    EXPECT_EQ(ParseWriteSteps(FindWriteRow("Oxygenator")->runSteps),
              (std::vector<WriteStep>{WriteStep::Initial, WriteStep::Operation}));
    // Text that cannot be parsed must raise an exception; returning the steps recognised so far
    // would let a mistyped row drop a step unnoticed.
    EXPECT_THROW(ParseReadSteps("R Q"), std::invalid_argument);
}

// The aerated filter reports its own failures, not the rotating contactor's.
TEST(DispatchOrderTest, TheAeratedFilterAndTheContactorFailWithTheirOwnMessages)
{
    // The codes are read from the table rows themselves, not from the orders, so one row shows the
    // codes for writing works, deleting works and deleting a run side by side.
    const WriteDispatchRow* baf = FindWriteRow("BAF");
    const WriteDispatchRow* rbc = FindWriteRow("RBC");
    // ASSERT ends the test on a null row, since the checks below dereference both pointers; EXPECT
    // would carry on into the null pointer.
    ASSERT_NE(baf, nullptr);
    ASSERT_NE(rbc, nullptr);
    // The two rows follow the same pattern and differ only in the tens: 12239, 12238 and 12235
    // against 12269, 12268 and 12265. A row copied from the other and left unedited would fail on
    // all three values.
    EXPECT_EQ(baf->writeWorksCode, 12239);
    EXPECT_EQ(baf->deleteWorksCode, 12238);
    EXPECT_EQ(baf->deleteRunCode, 12235);
    EXPECT_EQ(rbc->writeWorksCode, 12269);
    EXPECT_EQ(rbc->deleteWorksCode, 12268);
    EXPECT_EQ(rbc->deleteRunCode, 12265);
}

// SECONDRY suits this check because it appears in the read, reset, end-state, write and both
// delete orders, so its roles come from many kinds of call.
TEST(DispatchOrderTest, RolesOfAModuleAreThoseItsRowsCall)
{
    const std::vector<UnitRole> roles = RolesCalledFor("SECONDRY");
    // Turning the result into a set ignores its order and any repeats, so only membership is
    // tested here; the sequence of steps is the subject of the step-letter test.
    const std::set<UnitRole> actual(roles.begin(), roles.end());
    const std::set<UnitRole> expected = {
        UnitRole::ClearUnits,         UnitRole::ReadUnits,           UnitRole::SetLinks,
        UnitRole::MarkDeleted,        UnitRole::ResetRunData,        UnitRole::ReadOperationTables,
        UnitRole::ShiftOperationData, UnitRole::ReadEndState,        UnitRole::ReadInitialTables,
        UnitRole::ReadCalibSwgTables, UnitRole::ReadCalibUnitTables, UnitRole::WriteUnits,
        UnitRole::DeleteWorksData,    UnitRole::DeleteRunData,       UnitRole::WriteOperationTables,
        UnitRole::WriteInitialTables, UnitRole::WriteCalibSwgTables, UnitRole::WriteCalibUnitTables};
    // A role too many fails as well as a role too few, so giving SECONDRY a new step in its rows
    // can require a new entry in this set.
    EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace velda::frontend
