// Every kind of unit a coupled program can address, as the coupling checks it before a
// value is handed in: a new unit of each kind, made by its own module, refuses a name it
// does not give or take with the names it does, refuses a value each of its inputs would
// not act on (a word where it takes numbers, a number out of its range, a word it does not
// know) with what it takes, and takes what it declares.

#include "coupling/rqm_named_values.h"
#include "frontend/units/framework/stand_in_services.h"
#include "shell/program_state.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/framework/built_modules.h"
#include "units/framework/unit_module.h"
#include "units/framework/unit_registry.h"
#include "units/secondary/final_settlers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

struct UnitKinds : ::testing::Test {
    UnitKinds()
    {
        services.state = &state;
        services = testing::StandInServices(services);
        // A run under way: a pump's status acts once the run has started.
        services.elapsedHours = [] { return 1.0; };
        services.tankVolume = [](double length, double width, double, double, double depth) {
            return length * width * depth;
        };
        services.tankDepth = [](double length, double width, double, double, double volume) {
            return volume / (length * width);
        };
        RegisterBuiltModules(registry, services);
        NamedValueParts parts;
        parts.processes = &processes;
        parts.moduleFor = ModulesOf(registry);
        values = std::make_unique<RqmNamedValues>(parts);
    }
    // A new unit of the kind at the next position; 0 when its module makes none.
    int Add(ProcessTypeCode code, std::int16_t model)
    {
        UnitModule* module = registry.FindByTypeCode(code);
        if (module == nullptr || !module->Offers(UnitRole::NewUnit))
            return 0;
        UnitId id = 0;
        std::string name;
        if (!module->NewUnit(1, id, name, -1))
            return 0;
        FlowsheetProcess p;
        p.name = "Unit " + std::to_string(code);
        p.typeCode = code;
        p.model = model;
        p.index = id;
        p.numberOfStages = 1;
        processes.append(p);
        return processes.count();
    }

    ProgramState state;
    UnitServices services;
    UnitModuleRegistry registry;
    PositionList<FlowsheetProcess> processes;
    std::unique_ptr<RqmNamedValues> values;
};

// A name no unit gives or takes is refused by every kind that answers names, and a kind
// that lists what it gives or takes lists those names in the refusal.
TEST_F(UnitKinds, ANameTheUnitDoesNotAnswerIsRefusedWithTheNamesItDoes)
{
    struct Case {
        ProcessTypeCode code;
        std::int16_t model;
        bool input;
        std::vector<std::string> listed;  // in the refusal of BOGUS
        std::vector<std::string> refused;
        std::vector<std::string> taken;
    };
    const Case cases[] = {
        {850, 3, false, {"GAS-FLOW", "CH4", "HRT"}, {"BOGUS", "GASFLOW", "CH4 "}, {"GAS-FLOW", "ch4", "T"}},
        {2000, 1, true, {"DO_SP", "KLA", "FILL_KLA", "DECANT", "WASTE"}, {"BOGUS", "DECANT1"}, {"KLA", "WASTE"}},
        {2050, 1, true, {"DO_SP", "KLA", "WASTE"}, {"BOGUS", "DECANT"}, {"FILL_KLA"}},
        {1700, 1, true, {"ANOXIC_KLA", "DECANT1", "WASTE2"}, {"BOGUS", "FILL_KLA"}, {"AEROBIC_KLA"}},
        {2000, 1, false, {"VOLUME", "AMMONIA"}, {"BOGUS"}, {"DO"}},
        {100, 1, true, {"PUMP_RATE", "RETURN-FLOW", "PUMP-STATUS"}, {"BOGUS"}, {"return_rate"}},
        {700, 10, true, {"RAS_FLOW", "RAS-PUMP-STATUS", "DO-NOTHING"}, {"BOGUS"}, {"SCRAPER-MOTOR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.input ? " input" : " output"));
        const int position = Add(c.code, c.model);
        ASSERT_NE(position, 0);
        for (const std::string& name : c.refused) {
            const std::string why = values->Refusal(ValueKind::Unit, position, 1, name, c.input);
            EXPECT_NE(why, "") << name;
            if (name == "BOGUS")
                for (const std::string& listed : c.listed)
                    EXPECT_NE(why.find(listed), std::string::npos) << listed << " in: " << why;
        }
        for (const std::string& name : c.taken)
            EXPECT_EQ(values->Refusal(ValueKind::Unit, position, 1, name, c.input), "") << name;
    }
}

// A value each input would not act on is refused with what it takes; what it takes passes.
TEST_F(UnitKinds, AValueTheInputWouldNotActOnIsRefusedWithWhatItTakes)
{
    struct Case {
        ProcessTypeCode code;
        std::int16_t model;
        const char* name;
        std::vector<std::string> refused;
        const char* says;  // in each refusal
        std::vector<std::string> taken;
    };
    const Case cases[] = {
        // The storm tank's flows are flows: never below 0, never beyond single precision.
        {100, 1, "PUMP_RATE", {"-1", "-100", "1e39", "ON"}, "PUMP_RATE", {"0", "768.57"}},
        {100, 1, "RETURN_RATE", {"-1", "1e39"}, "0 m3/h or more", {"12.5"}},
        {100, 1, "RETURN-FLOW", {"-1", "1e39"}, "0 m3/h or more", {"3"}},
        {100, 1, "PUMP-STATUS", {"1", "RUNNING"}, "\"AUTO\", \"ON\", \"OFF\" or \"FAULT\"", {"on", "OFF", "Auto"}},
        {3100, 1, "ROTATION", {"1", "STOP"}, "\"ON\", \"OFF\", \"FAULT\" or \"RESET\"", {"ON", "reset"}},
        {700, 10, "SAS-STATUS", {"0", "CLOGGED"}, "\"BLOCKED\"", {"BLOCKED"}},
        {700, 10, "WASTE_FLOW", {"-1", "2e6", "FAULT"}, "WASTE_FLOW", {"16.04"}},
        {2000, 1, "KLA", {"DONE", "1e39"}, "KLA", {"4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.name);
        const int position = Add(c.code, c.model);
        ASSERT_NE(position, 0);
        ASSERT_EQ(values->Refusal(ValueKind::Unit, position, 1, c.name, true), "");
        for (const std::string& text : c.refused) {
            const std::string why = values->ValueRefusal(ValueKind::Unit, position, 1, c.name, text);
            EXPECT_NE(why.find(c.says), std::string::npos) << "\"" << text << "\": " << why;
        }
        for (const std::string& text : c.taken)
            EXPECT_EQ(values->ValueRefusal(ValueKind::Unit, position, 1, c.name, text), "") << text;
    }
}

// The rule holds for every kind routed to a setter: each name a new unit lists as taken
// refuses a text that is no number and no word of it, and a name it does not list is
// refused with the list.
TEST_F(UnitKinds, EveryKindThatTakesValuesRefusesWhatItsNamesDoNotTake)
{
    int kinds = 0;
    for (ProcessTypeCode code :
         {20,   30,   40,   100,  150,  260,  300,  500,  600,  700,  750,  1000, 1100,  1200,  1300,
          1600, 1700, 2000, 2050, 2300, 2700, 2800, 2900, 3100, 4300, 4900, 5400, 10000, 10100, 10600}) {
        SCOPED_TRACE(code);
        const int position = Add(static_cast<ProcessTypeCode>(code), 1);
        if (position == 0)
            continue;
        const FlowsheetProcess& process = processes[position];
        UnitModule* module = registry.FindByTypeCode(process.typeCode);
        const std::vector<std::string> names = module->NamedValueNames(process.index, 1, true);
        if (names.empty())
            continue;  // a kind that takes any name (a probe, a divider's share)
        ++kinds;
        EXPECT_NE(values->Refusal(ValueKind::Unit, position, 1, "NO-SUCH-NAME", true).find(names.front()),
                  std::string::npos);
        for (const std::string& name : names) {
            const std::optional<CoupledInput> input = module->CoupledInputOf(process.index, 1, name);
            if (input && !input->number && input->texts.empty())
                continue;  // an action takes any text
            EXPECT_NE(values->ValueRefusal(ValueKind::Unit, position, 1, name, "NO-SUCH-WORD"), "") << name;
        }
    }
    EXPECT_GE(kinds, 5);
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

// The controllers a coupled program addresses: a PID lists what it gives and takes, and
// its gain takes a command list as well as a number; a ladder's rungs are its stages, 1
// to 11, whatever name a value is given under.
TEST_F(UnitKinds, ControllersListTheirNamesAndNameTheirRungs)
{
    const int pid = Add(1000, 1);
    ASSERT_NE(pid, 0);
    const std::string input = values->Refusal(ValueKind::Unit, pid, 1, "BOGUS", true);
    for (const char* name : {"SP", "GAIN", "TAU_I", "MIN_OUT", "MAX_OUT", "FORCE-MAX"})
        EXPECT_NE(input.find(name), std::string::npos) << name << " in: " << input;
    const std::string output = values->Refusal(ValueKind::Unit, pid, 1, "BOGUS", false);
    for (const char* name : {"Output", "Old-error", "Integral-error"})
        EXPECT_NE(output.find(name), std::string::npos) << name << " in: " << output;
    EXPECT_EQ(values->Refusal(ValueKind::Unit, pid, 1, "integral-error", false), "");
    // The gain, its integral time and its set point are taken only as what they mean: the
    // error's sign gives the action's direction, the integral time divides the integral, a
    // measured quantity is never below 0; "" where the value is taken.
    const struct {
        const char* name;
        const char* text;
        const char* says;
    } settings[] = {{"GAIN", "0.5", ""},
                    {"GAIN", "{send 1}", ""},
                    {"GAIN", "0", ""},
                    {"GAIN", "fast", "GAIN takes a number or a command list"},
                    {"GAIN", "-1.3", "GAIN must be 0 or more"},
                    {"TAU_I", "0.25", ""},
                    {"TAU_I", "0", "TAU_I must be from 1e-06 to 100000 h: 0 is outside that"},
                    {"TAU_I", "-2", "TAU_I must be from 1e-06 to 100000 h"},
                    {"SP", "2", ""},
                    {"SP", "-0.5", "SP must be 0 or more"},
                    {"MIN_OUT", "-5", ""}};
    for (const auto& setting : settings) {
        const std::string why = values->ValueRefusal(ValueKind::Unit, pid, 1, setting.name, setting.text);
        if (*setting.says == '\0')
            EXPECT_EQ(why, "") << setting.name << " " << setting.text;
        else
            EXPECT_NE(why.find(setting.says), std::string::npos) << setting.name << " " << setting.text << ": " << why;
    }

    const int ladder = Add(1050, 1);
    ASSERT_NE(ladder, 0);
    for (int rung : {1, 7, 11})
        EXPECT_EQ(values->StageRefusal(ValueKind::Unit, ladder, static_cast<std::int16_t>(rung), "OUTPUT", true), "")
            << rung;
    EXPECT_NE(values->StageRefusal(ValueKind::Unit, ladder, 12, "OUTPUT", true).find("has rungs 1 to 11: rung 12"),
              std::string::npos);
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

// A sensor and a parameter setter take their commands as texts under any name (a sensor's
// CLEAN or RESET, a setter's reset or command list), and a setter's targets are its stages.
TEST_F(UnitKinds, CommandsOfASensorAndASetterAreTexts)
{
    const int probe = Add(1900, 1);
    const int setter = Add(5400, 1);
    ASSERT_NE(probe, 0);
    ASSERT_NE(setter, 0);
    for (const char* text : {"CLEAN", "reset", "1"})
        EXPECT_EQ(values->ValueRefusal(ValueKind::Unit, probe, 1, "ANY", text), "") << text;
    for (const char* text : {"{value 2}", "now"})
        EXPECT_EQ(values->ValueRefusal(ValueKind::Unit, setter, 1, "reset", text), "") << text;
    EXPECT_EQ(values->StageRefusal(ValueKind::Unit, setter, 3, "VALUE", true), "");
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

// A kind that compares the names it gives exactly gives a listed name only as written: in
// another case it would read no value at every step.
TEST_F(UnitKinds, AKindThatComparesNamesExactlyGivesThemOnlyAsWritten)
{
    const struct {
        ProcessTypeCode code;
        const char* written;
        const char* other;
    } cases[] = {{20, "VOLUME", "volume"}, {1700, "DO", "do"}, {2800, "AMMONIA", "Ammonia"}, {100, "VOLUME", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const int position = Add(c.code, 1);
        ASSERT_NE(position, 0);
        EXPECT_EQ(values->Refusal(ValueKind::Unit, position, 1, c.written, false), "");
        if (*c.other != '\0')
            EXPECT_NE(values->Refusal(ValueKind::Unit, position, 1, c.other, false).find(c.written), std::string::npos);
    }
    // The storm tank compares them without regard to case.
    EXPECT_EQ(values->Refusal(ValueKind::Unit, processes.count(), 1, "volume", false), "");
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

// A value the unit would not act on in its mode is refused with why, and the same name is
// taken where the mode reads it: a lane's wastage under no wastage; a settler's return ratio
// where its return is set as a flow and its flow where it is a ratio, its wastage under no
// wastage (an action word under FLOW aside) and its MLSS set point under a fixed wastage flow.
TEST_F(UnitKinds, AValueTheUnitsModeLeavesUnreadIsRefusedWithWhy)
{
    const int lane = Add(500, 1);
    const int settler = Add(700, 10);
    ASSERT_NE(lane, 0);
    ASSERT_NE(settler, 0);
    ACTSLDGERecord& l = *dynamic_cast<ACTSLDGE&>(*registry.FindByTypeCode(500)).Units().Find(processes[lane].index);
    SECONDRYRecord& s = *dynamic_cast<SECONDRY&>(*registry.FindByTypeCode(700)).Units().Find(processes[settler].index);
    const auto laneWastage = [&](std::int16_t method) { return [&l, method] { l.WastageMethod = method; }; };
    const auto settlerModes = [&](std::int16_t ratio, std::int16_t method) {
        return [&s, ratio, method] {
            s.RecycleRateOrRatio = ratio;
            s.WastageMethod = method;
        };
    };
    struct Case {
        std::function<void()> mode;
        int position;
        const char* name;
        const char* text;  // nullptr: the name alone, as an item is set
        const char* says;  // "" where it is taken
    };
    const Case cases[] = {
        {laneWastage(0), lane, "WASTE", nullptr, "its wastage method is no wastage, under which it wastes nothing"},
        {laneWastage(0), lane, "WASTE_RUN", nullptr, "no wastage"},
        {laneWastage(0), lane, "WASTE_CYCLE", nullptr, "no wastage"},
        {laneWastage(1), lane, "WASTE", nullptr, ""},
        {laneWastage(1), lane, "WASTE_CYCLE", nullptr, ""},
        {settlerModes(0, 1), settler, "RAS_RATIO", nullptr, "its return sludge is set as a flow (RAS_FLOW)"},
        {settlerModes(0, 1), settler, "RAS_FLOW", nullptr, ""},
        {settlerModes(1, 1), settler, "RAS-FLOW", nullptr, "set as a ratio of its inflow (RAS_RATIO)"},
        {settlerModes(1, 1), settler, "RAS_RATIO", nullptr, ""},
        {settlerModes(0, 0), settler, "SAS flow", nullptr, "its wastage method is no wastage"},
        {settlerModes(0, 0), settler, "WASTE_RUN", nullptr, "no wastage"},
        {settlerModes(0, 0), settler, "MLSS_SP", nullptr, "no wastage"},
        {settlerModes(0, 0), settler, "FLOW", "17", "no wastage"},
        {settlerModes(0, 0), settler, "FLOW", "CLEAN-WEIR", ""},
        {settlerModes(0, 1), settler, "MLSS_SP", nullptr, "which no MLSS set point controls"},
        {settlerModes(0, 1), settler, "WASTE_CYCLE", nullptr, ""},
        {settlerModes(0, 2), settler, "MLSS_SP", nullptr, ""},
    };
    for (const Case& c : cases) {
        c.mode();
        const std::string why = c.text == nullptr
                                    ? values->Refusal(ValueKind::Unit, c.position, 1, c.name, true)
                                    : values->ValueRefusal(ValueKind::Unit, c.position, 1, c.name, c.text);
        const std::string what = std::string(c.name) + (c.text != nullptr ? std::string(" ") + c.text : "") +
                                 " (return " + std::to_string(s.RecycleRateOrRatio) + ", wastage " +
                                 std::to_string(c.position == lane ? l.WastageMethod : s.WastageMethod) + ")";
        if (*c.says == '\0')
            EXPECT_EQ(why, "") << what;
        else
            EXPECT_NE(why.find(c.says), std::string::npos) << what << ": " << why;
    }
}

}  // namespace
}  // namespace velda::frontend
