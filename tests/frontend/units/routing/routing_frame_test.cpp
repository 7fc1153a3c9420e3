// The common frame of the flow-routing modules and the rules of their own:
// the warm-start shift of every schedule, the row in force, the divider
// settings from outside (as tables of settings to fractions), the overflow's
// status and the separator's packing.

#include "frontend/units/framework/stand_in_services.h"

#include "units/routing/routing_modules.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

namespace velda::frontend::testing {
namespace {

// A schedule module with one unit whose rows lie at the given hours.
struct ScheduleCase {
    const char* module;
    MessageNumber refused;
    std::function<std::unique_ptr<UnitModule>(UnitServices)> make;
    std::function<void(UnitModule&, const std::vector<float>&)> setHours;
    std::function<std::vector<float>(UnitModule&)> hours;
};

template <class Module, class Make>
ScheduleCase Case(const char* name, MessageNumber refused, Make make)
{
    return {name, refused, [make](UnitServices s) -> std::unique_ptr<UnitModule> { return make(std::move(s)); },
            [](UnitModule& m, const std::vector<float>& hours) {
                auto& module = dynamic_cast<Module&>(m);
                typename std::remove_reference_t<decltype(module.Units().At(1))> unit;
                unit.ID = 1;
                unit.Name = "Unit";
                unit.Model = 1;
                module.SetDefaults(unit);
                auto row = unit.operation.rows[0];
                unit.operation.rows.clear();
                for (std::size_t i = 0; i < hours.size(); ++i) {
                    row.TimeIndex = static_cast<std::int16_t>(i);
                    row.Hours = hours[i];
                    unit.operation.rows.push_back(row);
                }
                module.Units().Append(unit);
            },
            [](UnitModule& m) {
                std::vector<float> out;
                for (const auto& row : dynamic_cast<Module&>(m).Units().At(1).operation.rows)
                    out.push_back(row.Hours);
                return out;
            }};
}

std::vector<ScheduleCase> ScheduleModules()
{
    return {
        Case<FLOWDIV2>("FLOWDIV2", 12053, [](UnitServices s) { return std::make_unique<FLOWDIV2>(s); }),
        Case<FLOWDIV3>("FLOWDIV3", 12064, [](UnitServices s) { return std::make_unique<FLOWDIV3>(s); }),
        Case<ALTERDIV>("ALTERDIV", 32451, MakeALTERDIV),
        Case<SLUDGDIV>("SLUDGDIV", 32431, MakeSLUDGDIV),
        Case<OVERFLOW>("OVERFLOW", 32372, [](UnitServices s) { return std::make_unique<OVERFLOW>(s); }),
    };
}

TEST(RoutingFrame, WarmStartShiftOfRowsAtZeroFiveAndTenHours)
{
    for (const ScheduleCase& c : ScheduleModules()) {
        SCOPED_TRACE(c.module);
        struct Shift {
            float hours;
            MessageNumber result;
            std::vector<float> rows;
        };
        const Shift shifts[] = {
            {6, 0, {0, 4}},               // the 5-hour row becomes the row at 0
            {12, 0, {0}},                 // later than every row: the last row at 0
            {-6, c.refused, {0, 5, 10}},  // before the previous start: refused, nothing moves
        };
        for (const Shift& s : shifts) {
            auto module = c.make(StandInServices());
            c.setHours(*module, {0, 5, 10});
            EXPECT_EQ(module->ShiftOperationData(s.hours), s.result) << s.hours;
            EXPECT_EQ(c.hours(*module), s.rows) << s.hours;
        }
    }
}

TEST(RoutingFrame, ARefusedShiftLeavesEveryUnitAsItWas)
{
    FLOWDIV2 module(StandInServices());
    for (UnitId id : {UnitId{1}, UnitId{2}}) {
        FLOWDIV2Record unit;
        unit.ID = id;
        module.SetDefaults(unit);
        if (id == 2)
            unit.operation.rows[0].Hours = 3;  // no row at or before a 2-hour shift
        else
            unit.operation.rows.push_back({{1, 5}, {0.2f, 0.8f}});
        module.Units().Append(unit);
    }
    EXPECT_EQ(module.ShiftOperationData(2), 12053);
    EXPECT_EQ(module.Units().At(1).operation.rows.size(), 2u);
    EXPECT_EQ(module.Units().At(1).operation.rows[1].Hours, 5.0f);
}

// Services whose run clock reads the given hours.
UnitServices Clocked(const double* now)
{
    UnitServices s = StandInServices();
    s.elapsedHours = [now] { return *now; };
    return s;
}

// A three-way divider at a run time past 0 with one unit at the given row 0.
struct Divider3 {
    double now = 10;
    FLOWDIV3 module;
    explicit Divider3(std::array<float, 3> p) : module(Clocked(&now))
    {
        FLOWDIV3Record unit;
        unit.ID = 1;
        unit.Name = "Split";
        module.SetDefaults(unit);
        unit.operation.rows[0].Proportion = p;
        module.Units().Append(unit);
    }
    std::array<float, 3>& P() { return module.Units().At(1).operation.rows[0].Proportion; }
    void Valve(std::int16_t outlet, std::string value)
    {
        module.SetNamedValue(1, outlet, "valve-setting", 0, value, false);
    }
};

void ExpectFractions(const std::array<float, 3>& got, const std::array<float, 3>& want)
{
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(got[k], want[k], 1e-6) << "outlet " << k + 1;
}

TEST(RoutingDividers, ValveSettingsOfTheThreeWayDivider)
{
    constexpr float third = 1.0f / 3;
    struct Step {
        std::int16_t outlet;
        const char* value;
        std::array<float, 3> fractions;
        const char* status;
    };
    // Each sequence starts from a third each.
    const std::vector<std::vector<Step>> sequences = {
        {{1, "FAILED", {-1, 0.5f, 0.5f}, "FAILED"},
         {1, "OPEN", {0, 0.5f, 0.5f}, "OPEN"},
         {1, "OPEN", {third, third, third}, "OPEN"}},
        {{1, "FAILED", {-1, 0.5f, 0.5f}, "FAILED"}, {1, "REPAIRED", {-1, 0.5f, 0.5f}, "OPEN"}},
        {{2, "CLOSED", {0.5f, 0, 0.5f}, "CLOSED"},
         {3, "CLOSED", {1, 0, 0}, "CLOSED"},
         {2, "open", {0.5f, 0.5f, 0}, "open"}},
        {{3, "FAIL", {0.5f, 0.5f, 0}, "FAIL"}},  // "FAIL" marks outlet 1 only: elsewhere it closes
    };
    for (const auto& steps : sequences) {
        Divider3 d({third, third, third});
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(s.value) + " on outlet " + std::to_string(s.outlet));
            d.Valve(s.outlet, s.value);
            ExpectFractions(d.P(), s.fractions);
            EXPECT_EQ(d.module.GetNamedValue(1, s.outlet, "STATUS"), s.status);
        }
        EXPECT_TRUE(d.module.warnings.empty());
    }
}

TEST(RoutingDividers, AValveSettingThatLeavesNoOutletOpenIsRefusedAndChangesNothing)
{
    Divider3 d({1, 0, 0});
    d.Valve(1, "CLOSED");
    ExpectFractions(d.P(), {1, 0, 0});
    ASSERT_EQ(d.module.warnings.size(), 1u);
    EXPECT_EQ(d.module.warnings[0].rfind("Flow splitter Split has outlet 1 set to CLOSED. This will cause negative "
                                         "values. Change is IGNORED.",
                                         0),
              0u);
    EXPECT_EQ(d.module.GetNamedValue(1, 1, "STATUS"), "OPEN");
}

TEST(RoutingDividers, AtTheStartOfARunAValveSettingOnlyAnswersTheStatus)
{
    Divider3 d({0.5f, 0.5f, 0});
    d.now = 0;
    std::string text = "CLOSED";
    d.module.SetNamedValue(1, 3, "VALVE-SETTING", 0, text, false);
    EXPECT_EQ(text, "CLOSED");
    ExpectFractions(d.P(), {0.5f, 0.5f, 0});
    text = "CLOSED";
    d.module.SetNamedValue(1, 1, "VALVE-SETTING", 0, text, false);
    EXPECT_EQ(text, "OPEN");
}

TEST(RoutingDividers, ThreeWayNumberedSettingsKeepTheWholeFlow)
{
    constexpr float third = 1.0f / 3;
    struct Setting {
        std::int16_t number;
        const char* text;
        std::array<float, 3> fractions;
        bool refused;
    };
    const Setting settings[] = {
        {1, "0.5", {0.5f, third, 1.0f / 6}, false},
        {2, "0.5", {third, 0.5f, 1.0f / 6}, false},
        {1, "0.8", {third, third, third}, true},  // more than 1 - outlet 2's share
        {1, "1.5", {third, third, third}, true},
        {1, "-0.2", {third, third, third}, true},  // a negative share would push outlet 3 above 1
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.text);
        Divider3 d({third, third, third});
        std::string text = s.text;
        d.module.SetParameterText(1, 1, s.number, text, false);
        ExpectFractions(d.P(), s.fractions);
        EXPECT_EQ(d.module.warnings.size(), s.refused ? 1u : 0u);
    }
    Divider3 d({third, third, third});
    std::string text = "0.8";
    d.module.SetParameterText(1, 1, 1, text, false);
    EXPECT_NE(d.module.warnings[0].find("has outet 1 set to 0.8"), std::string::npos);
    EXPECT_NE(d.module.warnings[0].find("The value should never exceed 0.6666666"), std::string::npos);
}

TEST(RoutingDividers, TwoWayStatusAndNumberedSettings)
{
    double now = 10;
    FLOWDIV2 module(Clocked(&now));
    FLOWDIV2Record unit;
    unit.ID = 1;
    unit.Name = "Two";
    module.SetDefaults(unit);
    unit.operation.rows.push_back({{1, 5}, {0.5f, 0.5f}});
    module.Units().Append(unit);
    auto& rows = module.Units().At(1).operation.rows;

    struct Step {
        std::int16_t outlet;
        const char* value;
        std::array<float, 2> row0;
        const char* status;
    };
    const Step steps[] = {{2, "CLOSED", {1, 0}, "CLOSED"},
                          {1, "FAULT", {0, 1}, "FAULT"},
                          {1, "OPEN", {0.5f, 0.5f}, "OPEN"},
                          {2, "BYPASS-ON", {1, 0}, "BYPASS-ON"}};
    for (const Step& step : steps) {
        std::string text = step.value;
        module.SetNamedValue(1, step.outlet, "status", 0, text, false);
        EXPECT_EQ(rows[0].Proportion, step.row0) << step.value;
        EXPECT_EQ(module.GetNamedValue(1, step.outlet, "STATUS"), step.status);
    }
    // The row in force (at 5 h) is what the numbered setting changes; row 0 stays.
    EXPECT_EQ(rows[1].Proportion, (std::array<float, 2>{0.5f, 0.5f}));
    std::string text = "0.3";
    module.SetParameterText(1, 1, 1, text, false);
    EXPECT_EQ(rows[1].Proportion, (std::array<float, 2>{0.3f, 0.7f}));
    text = "1.5";
    module.SetParameterText(1, 1, 1, text, false);
    EXPECT_EQ(rows[1].Proportion, (std::array<float, 2>{0.3f, 0.7f}));
    EXPECT_EQ(module.warnings.size(), 1u);
    now = 0;
    text = "0.9";
    module.SetParameterText(1, 1, 1, text, false);
    EXPECT_EQ(text, "1");
}

TEST(RoutingDividers, PackedSharesMakeTheWholeFlowExactly)
{
    DividerRow<3> failed;
    failed.Proportion = {-1, 0.5f, 0.5f};
    EXPECT_EQ(PackedProportion(failed, 0), 0.0);
    EXPECT_EQ(PackedProportion(failed, 1), 0.5);
    EXPECT_EQ(PackedProportion(failed, 2), 0.5);
    DividerRow<2> split;
    split.Proportion = {0.6f, 0.4f};  // 1.0000000298 in double precision
    EXPECT_EQ(PackedProportion(split, 0) + PackedProportion(split, 1), 1.0);
    EXPECT_EQ(PackedProportion(split, 0), static_cast<double>(0.6f));
    DividerRow<2> partial;
    partial.Proportion = {0.3f, 0.3f};  // not a whole split: passed on as stored
    EXPECT_EQ(PackedProportion(partial, 1), static_cast<double>(0.3f));
}

TEST(RoutingOverflow, StatusChangesAndThePackedLimit)
{
    OVERFLOW module(StandInServices());
    OVERFLOWRecord unit;
    unit.ID = 1;
    module.SetDefaults(unit);
    unit.operation.rows.push_back({{1, 10}, 300});
    module.Units().Append(unit);
    struct Step {
        const char* text;
        const char* status;
    };
    const Step steps[] = {{"OFF", "STOPPED"}, {"ON", "RUNNING"},    {"FAULT", "FAULT"},  {"ON", "FAULT"},
                          {"OFF", "FAULT"},   {"RESET", "RUNNING"}, {"RESET", "RUNNING"}};
    EXPECT_EQ(module.GetNamedValue(1, 0, "status"), "RUNNING");
    for (const Step& s : steps) {
        std::string text = s.text;
        module.SetNamedValue(1, 0, "STATUS", 0, text, false);
        EXPECT_EQ(module.GetNamedValue(1, 0, "STATUS"), s.status) << s.text;
    }
    // "OVERFLOW" sets the limit in force and reads row 0's limit as stored; a negative text does nothing.
    std::string text = "250";
    module.SetNamedValue(1, 0, "overflow", 0, text, false);
    text = "-5";
    module.SetNamedValue(1, 0, "OVERFLOW", 0, text, false);
    text.clear();
    module.SetNamedValue(1, 0, "OVERFLOW", 0, text, true);
    EXPECT_EQ(text, "250");
    EXPECT_EQ(module.Units().At(1).operation.rows[1].FlowLimit, 300.0f);
}

TEST(RoutingSeparator, FractionsArePackedInStreamOrder)
{
    // Packed value 7 is PartVS (record position 11), value 1 the flow.
    EXPECT_EQ(SeparatorRecordPosition(1), 0);
    EXPECT_EQ(SeparatorRecordPosition(7), 11);
    EXPECT_EQ(SeparatorRecordPosition(15), 22);
    EXPECT_EQ(SeparatorRecordPosition(24), 19);
    EXPECT_EQ(SeparatorRecordPosition(25), 24);
    EXPECT_EQ(SeparatorRecordPosition(45), 44);
    std::vector<int> seen;
    for (int k = 1; k <= 45; ++k)
        seen.push_back(SeparatorRecordPosition(k));
    std::sort(seen.begin(), seen.end());
    for (int k = 0; k < 45; ++k)
        EXPECT_EQ(seen[static_cast<std::size_t>(k)], k);
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// A two-way master whose outlets feed two three-way members, all outlets open.
struct Nest {
    double now = 10;
    FLOWDIV2 two{Clocked(&now)};
    FLOWDIV3 three{Clocked(&now)};
    Nest()
    {
        two.NestWith(&three);
        three.NestWith(&two);
        FLOWDIV2Record master;
        master.ID = 1;
        master.Name = "Inlet split";
        two.SetDefaults(master);
        two.Units().Append(master);
        for (UnitId id : {UnitId{1}, UnitId{2}}) {
            FLOWDIV3Record member;
            member.ID = id;
            member.Name = "Lane split " + std::to_string(id);
            three.SetDefaults(member);
            three.Units().Append(member);
        }
    }
    std::span<float> Member(UnitId id) { return three.SharesInForce(id); }
    std::span<float> Master() { return two.SharesInForce(1); }
};

void ExpectShares(std::span<const float> got, std::vector<float> want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(got[k], want[k], 1e-6) << "outlet " << k + 1;
}

TEST(RoutingDividers, TheNestClauseSpreadsTheInflowEvenlyOverTheOpenOutlets)
{
    constexpr float third = 1.0f / 3;
    const char* clause = "VALVE-SETTING(NEST Inlet split(Lane split 1, Lane split 2))";
    struct Step {
        std::int16_t outlet;  // of the first member
        const char* value;
        std::vector<float> member1, member2, master;
    };
    const Step steps[] = {
        {3, "CLOSED", {0.5f, 0.5f, 0}, {third, third, third}, {0.4f, 0.6f}},
        {2, "CLOSED", {1, 0, 0}, {third, third, third}, {0.25f, 0.75f}},
        {3, "OPEN", {0.5f, 0, 0.5f}, {third, third, third}, {0.4f, 0.6f}},
    };
    Nest n;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.value) + " on outlet " + std::to_string(s.outlet));
        std::string text = s.value;
        n.three.SetNamedValue(1, s.outlet, clause, 0, text, false);
        ExpectShares(n.Member(1), s.member1);
        ExpectShares(n.Member(2), s.member2);
        ExpectShares(n.Master(), s.master);
    }
    EXPECT_TRUE(n.three.failures.empty());
    EXPECT_TRUE(n.three.warnings.empty());
}

TEST(RoutingDividers, ANestClauseNamingNoLiveDividerFailsBeforeAnyChange)
{
    Nest n;
    n.three.MarkDeleted(2, FlagTrue);
    std::string text = "CLOSED";
    n.three.SetNamedValue(1, 3, "VALVE-SETTING(NEST Inlet split(Lane split 1, Lane split 2))", 0, text, false);
    ASSERT_EQ(n.three.failures.size(), 1u);
    EXPECT_EQ(n.three.failures[0].rfind("Error ", 0), 0u);
    EXPECT_NE(n.three.failures[0].find("\r\nNumber: "), std::string::npos);
    ExpectShares(n.Member(1), {1.0f / 3, 1.0f / 3, 1.0f / 3});
    ExpectShares(n.Master(), {0.5f, 0.5f});
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// The operation grid of a divider as a person fills it: each show hands the
// grid to the next script step; message boxes answer OK or Cancel.
struct GridScript {
    std::vector<std::function<std::int16_t(DialogTable&)>> shows;
    std::size_t next = 0;
    std::vector<MessageNumber> messages;
    int answer = answer::Ok;
    std::size_t entries = 31;  // the divider grids'

    UnitServices Services()
    {
        UnitServices s = StandInServices();
        s.showGrid = [this](const std::string&, const DialogItems&, std::vector<std::string>& titles,
                            DialogTable& table, std::int16_t, bool) -> std::int16_t {
            EXPECT_EQ(titles.size(), entries);
            EXPECT_EQ(titles.back(), "Change " + std::to_string(entries - 1));
            return next < shows.size() ? shows[next++](table) : std::int16_t{0};
        };
        s.showMessage = [this](MessageNumber n) {
            messages.push_back(n);
            return answer;
        };
        return s;
    }
};

// Fills entries from the first: an empty optional is an empty cell.
std::function<std::int16_t(DialogTable&)> Enter(std::vector<std::vector<std::optional<double>>> entries)
{
    return [entries](DialogTable& table) -> std::int16_t {
        for (std::size_t e = 0; e < table.size(); ++e)
            for (std::size_t c = 0; c < table[e].size(); ++c) {
                const bool given = e < entries.size() && c < entries[e].size() && entries[e][c];
                table[e][c] = given ? DialogValue(*entries[e][c]) : DialogValue(std::string());
            }
        return 1;
    };
}

template <class Module>
Module& WithUnit(Module& module)
{
    typename std::remove_reference_t<decltype(module.Units().At(1))> unit;
    unit.ID = 1;
    module.SetDefaults(unit);
    module.Units().Append(unit);
    return module;
}

TEST(RoutingDividers, TheOperationGridKeepsSharesThatSumToOne)
{
    using E = std::vector<std::vector<std::optional<double>>>;
    struct Case {
        const char* what;
        std::size_t outlets;
        std::vector<E> shows;
        int answer;
        int result;
        std::vector<MessageNumber> messages;
        std::vector<std::vector<float>> rows;  // Hours, then the shares
    };
    constexpr float third = 1.0f / 3;
    const Case cases[] = {
        {"times out of order",
         3,
         {{{5, 0.2, 0.3, 0.5}, {4, 0.2, 0.3, 0.5}, {3, 1, 0, 0}, {6, 0, 0, 1}}},
         answer::Ok,
         FlagTrue,
         {32200},
         {{0, 0.2f, 0.3f, 0.5f}, {4, 0.2f, 0.3f, 0.5f}, {6, 0, 0, 1}}},
        {"a third each, normalised",
         3,
         {{{0, 0.333, 0.333, 0.333}}},
         answer::Ok,
         FlagTrue,
         {},
         {{0, third, third, third}}},
        {"an empty time skipped, the entries after it taken",
         3,
         {{{0, 1, 0, 0}, {std::nullopt, 0, 1, 0}, {2, 0, 0, 1}}},
         answer::Ok,
         FlagTrue,
         {},
         {{0, 1, 0, 0}, {2, 0, 0, 1}}},
        {"a sum off by 0.02, cancelled",
         3,
         {{{0, 0.5, 0.5, 0.02}}},
         answer::Cancel,
         0,
         {12062},
         {{0, third, third, third}}},
        {"an empty share is a half, then corrected",
         2,
         {{{0, 0.7}}, {{0, 0.3, 0.7}}},
         answer::Ok,
         FlagTrue,
         {12051},
         {{0, 0.3f, 0.7f}}},
        {"a negative share refused", 2, {{{0, 1.2, -0.2}}}, answer::Cancel, 0, {12051}, {{0, 0.5f, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridScript script;
        script.answer = c.answer;
        for (const E& e : c.shows)
            script.shows.push_back(Enter(e));
        std::vector<std::vector<float>> rows;
        int result = 0;
        auto collect = [&rows](const auto& schedule) {
            for (const auto& row : schedule.rows) {
                std::vector<float> values = {row.Hours};
                values.insert(values.end(), row.Proportion.begin(), row.Proportion.end());
                rows.push_back(values);
            }
        };
        if (c.outlets == 2) {
            FLOWDIV2 module(script.Services());
            result = WithUnit(module).EditOperation(1);
            collect(module.Units().At(1).operation);
        } else {
            FLOWDIV3 module(script.Services());
            result = WithUnit(module).EditOperation(1);
            collect(module.Units().At(1).operation);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(script.messages, c.messages);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t k = 0; k < rows[r].size(); ++k)
                EXPECT_NEAR(rows[r][k], c.rows[r][k], 1e-6) << "row " << r << " value " << k;
    }
    // The grid shown again after OK holds what the check left: 0.7 and the filled-in half.
    GridScript script;
    DialogTable second;
    script.shows = {Enter({{0, 0.7}}), [&second](DialogTable& t) {
                        second = t;
                        return std::int16_t{0};
                    }};
    FLOWDIV2 module(script.Services());
    EXPECT_EQ(WithUnit(module).EditOperation(1), 0);
    EXPECT_EQ(second[0][1].number(), 0.7);
    EXPECT_EQ(second[0][2].number(), 0.5);
}

}  // namespace
}  // namespace velda::frontend::testing

#include "dialogs/scripted_user_interface.h"
#include "shell/program_state.h"

namespace velda::frontend::testing {
namespace {

TEST(RoutingOverflow, TheSpillWarningAsksOncePerOverflowThatSpillsEverything)
{
    struct Case {
        const char* what;
        StartMode mode;
        std::vector<float> limits;  // of rows at 0, 5, 10 h of the one unit
        std::deque<int> answers;
        int result;
        std::size_t questions;
    };
    const Case cases[] = {
        {"a new overflow, Yes stops", StartMode::Interactive, {0}, {answer::Yes}, 1, 1},
        {"a new overflow, No goes on", StartMode::Interactive, {0}, {answer::No}, 0, 1},
        {"a zero limit in a later row only, asked once", StartMode::Interactive, {300, 0, 0}, {answer::No}, 0, 1},
        {"every limit set", StartMode::Interactive, {300, 200}, {}, 0, 0},
        {"a batch run asks nothing", StartMode::CoupledBatch, {0}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUserInterface ui;
        ui.answers = c.answers;
        ProgramState state;
        state.startMode = c.mode;
        UnitServices s = StandInServices();
        s.ui = &ui;
        s.state = &state;
        OVERFLOW module(s);
        OVERFLOWRecord unit;
        unit.ID = 1;
        unit.Name = "Storm weir";
        module.SetDefaults(unit);
        unit.operation.rows.clear();
        for (std::size_t r = 0; r < c.limits.size(); ++r)
            unit.operation.rows.push_back({{static_cast<std::int16_t>(r), 5.0f * static_cast<float>(r)}, c.limits[r]});
        module.Units().Append(unit);
        EXPECT_EQ(module.WarnAllFlowSpilling(), c.result);
        ASSERT_EQ(ui.boxes.size(), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(ui.boxes[0].caption, "Validation warning");
            EXPECT_EQ(ui.boxes[0].text, "Overflow 'Storm weir' found with all flow spilling to overflow. \n\n"
                                        "Do you wish to stop and change the overflow setting?");
            EXPECT_EQ(ui.boxes[0].buttons, box_style::YesNo);
        }
    }
}

TEST(RoutingSeparator, ALinkedSeparatorEditsAndUsesItsMastersFractions)
{
    DialogValues shown;
    UnitServices s = StandInServices();
    s.masterOf = [](ProcessTypeCode, UnitId id) { return id == 2 ? UnitId{1} : UnitId{0}; };
    s.readDialogItems = [](std::int16_t, std::int16_t, DialogItems& items) {
        items.assign(45, DialogItem{});
        return true;
    };
    s.showDialog = [&shown](const std::string&, const DialogItems&, DialogValues& values, std::int16_t, std::int16_t,
                            std::int16_t, bool) -> std::int16_t {
        shown = values;
        values[0] = DialogValue(0.8);  // Flow
        return 1;
    };
    SEPARATR module(s);
    for (UnitId id : {UnitId{1}, UnitId{2}}) {
        SEPARATRRecord unit;
        unit.ID = id;
        module.SetDefaults(unit);
        module.Units().Append(unit);
    }
    module.Units().At(1).Fraction[11] = 0.9f;  // the master's PartVS, item 12
    EXPECT_EQ(module.EditCalibUnit(2), FlagTrue);
    ASSERT_EQ(shown.size(), 45u);
    EXPECT_NEAR(shown[11].number(), 0.9, 1e-6);
    EXPECT_EQ(module.Units().At(1).Fraction[0], 0.8f);
    EXPECT_EQ(module.Units().At(1).DefaultCalibration, FlagFalse);
    EXPECT_EQ(module.Units().At(2).Fraction[0], 0.8f);
    // Its own fractions are overridden at registration too.
    module.Units().At(2).Fraction[0] = 0.1f;
    module.CopyFromMaster(module.Units().At(2));
    EXPECT_EQ(module.Units().At(2).Fraction[0], 0.8f);
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

TEST(RoutingMixers, TheStreamModifiersModelFollowsTheChosenTextAndPaletteEntriesGiveMixerModels)
{
    struct Case {
        const char* chosen;
        std::int16_t model;
    };
    const Case cases[] = {{"Second model", 2}, {"First model", 1}, {"No such model", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        ProgramState state;
        state.editNewProcess = true;
        UnitServices s = StandInServices();
        s.state = &state;
        s.readDialogItems = [](std::int16_t owner, std::int16_t number, DialogItems& items) {
            items.assign(owner == 10425 && number == 0 ? 2 : 3, DialogItem{});
            items[1].NumberOfAllowableValues = 2;
            items[1].AllowableValues[1] = DialogValue("First model");
            items[1].AllowableValues[2] = DialogValue("Second model");
            return true;
        };
        std::string caption;
        s.showDialog = [&c, &caption](const std::string& title, const DialogItems&, DialogValues& values, std::int16_t,
                                      std::int16_t, std::int16_t, bool) -> std::int16_t {
            caption = title;
            EXPECT_EQ(values[1].text(), "First model");  // preset to the first allowed text
            values[1] = DialogValue(c.chosen);
            return 1;
        };
        auto module = MakeStreamModifier(s);
        UnitId id = 0;
        std::string name;
        ASSERT_TRUE(module->NewUnit(1, id, name, 0));
        EXPECT_EQ(caption, "New stream modifier");
        EXPECT_EQ(name, "Stream Modifier 1");
        EXPECT_EQ(module->Units().At(1).Model, c.model);
    }
    auto mixer = MakeFLOWMIX2(StandInServices());
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(mixer->NewUnitOfModel(1, id, name, 2, 0));
    EXPECT_EQ(mixer->Units().At(1).Model, 2);
    EXPECT_EQ(name, "2-way flow mixer 1");
    EXPECT_TRUE(mixer->AnswersTypeCode(10450));
    EXPECT_FALSE(mixer->AnswersTypeCode(10500));

    // The palette's second entry reaches it through the unit-module interface, as the
    // flowsheet's switchboard calls it, and makes the second model too.
    UnitModule& module = *mixer;
    ASSERT_TRUE(module.NewUnitOfVariant(1, id, name, 2, 0));
    EXPECT_EQ(mixer->Units().At(2).Model, 2);
    ASSERT_TRUE(module.NewUnitOfVariant(1, id, name, 1, 0));
    EXPECT_EQ(mixer->Units().At(3).Model, 1);
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

TEST(RoutingSchedules, TheOperationGridsOfTheAlternatingAndSludgeDividersAndTheOverflow)
{
    using E = std::vector<std::vector<std::optional<double>>>;
    struct Case {
        const char* what;
        const char* module;
        E entered;
        int answer;
        int result;
        std::vector<MessageNumber> messages;
        std::vector<std::vector<float>> rows;  // Hours, then the values in grid order
    };
    const Case cases[] = {
        {"a row out of order dropped",
         "ALTERDIV",
         {{0, 1, 2, 1, 0, 0, 1}, {5, 1, 2, 0, 1, 1, 0}, {3, 1, 2, 1, 0, 0, 1}},
         answer::Ok,
         FlagTrue,
         {32200},
         {{0, 1, 2, 1, 0, 0, 1}, {5, 1, 2, 0, 1, 1, 0}}},
        {"shares that do not make the whole flow, cancelled",
         "ALTERDIV",
         {{0, 1, 2, 0.6, 0.3, 0, 1}},
         answer::Cancel,
         0,
         {32453},
         {{0, 1, 2, 1, 0, 0, 1}}},
        {"a cycle shorter than phase a: dropped in a change row, kept in the first",
         "ALTERDIV",
         {{0, 2, 1.5, 1, 0, 0, 1}, {4, 2, 1.5, 1, 0, 0, 1}},
         answer::Ok,
         FlagTrue,
         {32200},
         {{0, 2, 1.5, 1, 0, 0, 1}, {4, 2, 0, 1, 0, 0, 1}}},
        {"a blank solids limit", "SLUDGDIV", {{3, std::nullopt}}, answer::Ok, FlagTrue, {}, {{0, 0.5f}}},
        {"change rows at 2, 5, 4, 8 hours",
         "OVERFLOW",
         {{0, 100}, {2, 200}, {5, 300}, {4, 400}, {8, 500}, {0, 1}},
         answer::Ok,
         FlagTrue,
         {32200},
         {{0, 100}, {2, 200}, {5, 300}, {8, 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridScript script;
        script.answer = c.answer;
        script.shows = {Enter(c.entered)};
        UnitServices s = script.Services();
        s.showGrid = [&script, &c](const std::string&, const DialogItems&, std::vector<std::string>& titles,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            EXPECT_EQ(titles[0], "Initial");
            return script.next < script.shows.size() ? script.shows[script.next++](table) : std::int16_t{0};
        };
        std::vector<std::vector<float>> rows;
        int result = 0;
        const std::string name = c.module;
        if (name == "ALTERDIV") {
            auto module = MakeALTERDIV(s);
            result = WithUnit(*module).EditOperation(1);
            for (const AlternatingRow& r : module->Units().At(1).operation.rows)
                rows.push_back(
                    {r.Hours, r.Time1, r.CycleTime, r.Proportion1a, r.Proportion2a, r.Proportion1b, r.Proportion2b});
        } else if (name == "SLUDGDIV") {
            auto module = MakeSLUDGDIV(s);
            result = WithUnit(*module).EditOperation(1);
            for (const SludgeRow& r : module->Units().At(1).operation.rows)
                rows.push_back({r.Hours, r.PercSolids});
        } else {
            OVERFLOW module(s);
            result = WithUnit(module).EditOperation(1);
            for (const OverflowRow& r : module.Units().At(1).operation.rows)
                rows.push_back({r.Hours, r.FlowLimit});
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(script.messages, c.messages);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(RoutingSchedules, InUsUnitsTheOverflowGridTakesMillionGallonsPerDay)
{
    const bool us = true;
    GridScript script;
    script.entries = 367;
    DialogTable shown;
    script.shows = {[&shown](DialogTable& t) {
        shown = t;
        t[0][1] = DialogValue(1.0);
        return std::int16_t{1};
    }};
    UnitServices s = script.Services();
    s.usUnits = &us;
    OVERFLOW module(s);
    WithUnit(module).Units().At(1).operation.rows[0].FlowLimit = 157.725458f;
    EXPECT_EQ(module.EditOperation(1), FlagTrue);
    EXPECT_NEAR(shown[0][1].number(), 1.0, 1e-6);
    EXPECT_NEAR(module.Units().At(1).operation.rows[0].FlowLimit, 157.725458, 1e-3);
}

}  // namespace
}  // namespace velda::frontend::testing
