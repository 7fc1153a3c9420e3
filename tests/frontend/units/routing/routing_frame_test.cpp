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
    // Used only in the trace message, so a failure names the module it came from.
    const char* module;
    // Message number that ShiftOperationData is expected to return when no row lies at or before
    // the requested start; an accepted shift returns 0.
    MessageNumber refused;
    std::function<std::unique_ptr<UnitModule>(UnitServices)> make;
    // Takes the module by its base type, so the test loop needs no knowledge of the record type
    // behind it.
    std::function<void(UnitModule&, const std::vector<float>&)> setHours;
    std::function<std::vector<float>(UnitModule&)> hours;
};

// Hides the concrete module type behind the functions of a ScheduleCase. Module is named by the
// caller and Make is deduced. The two must agree: the casts below are to references, so a factory
// that builds another type ends in std::bad_cast.
template <class Module, class Make>
ScheduleCase Case(const char* name, MessageNumber refused, Make make)
{
    // The factory is captured by value because the ScheduleCase outlives this call.
    return {name, refused, [make](UnitServices s) -> std::unique_ptr<UnitModule> { return make(std::move(s)); },
            [](UnitModule& m, const std::vector<float>& hours) {
                auto& module = dynamic_cast<Module&>(m);
                // The record type is taken from what At returns. The expression inside decltype is
                // not evaluated, so it does no harm that the module still has no unit.
                typename std::remove_reference_t<decltype(module.Units().At(1))> unit;
                unit.ID = 1;
                unit.Name = "Unit";
                unit.Model = 1;
                module.SetDefaults(unit);
                // A copy, not a reference: the rows are cleared next, and the default row has to
                // survive as the pattern for every new one. SetDefaults must therefore have left
                // at least one row.
                auto row = unit.operation.rows[0];
                unit.operation.rows.clear();
                for (std::size_t i = 0; i < hours.size(); ++i) {
                    // The index follows the position in the list, so hours {0, 5, 10} give indices
                    // 0, 1 and 2.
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
    // The same shift rules are expected of all five modules; only the number of the refusal
    // differs.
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
        // Hours are measured from the old start. With rows at 0, 5 and 10, a shift of 6 finds the
        // 5-hour row in force, which moves to 0, and the 10-hour row moves to 10 - 6 = 4.
        const Shift shifts[] = {
            {6, 0, {0, 4}},               // the 5-hour row becomes the row at 0
            {12, 0, {0}},                 // later than every row: the last row at 0
            {-6, c.refused, {0, 5, 10}},  // before the previous start: refused, nothing moves
        };
        for (const Shift& s : shifts) {
            // A new module for each shift, because an accepted shift rewrites the rows and the
            // next one would start from them.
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
    // Unit 1, with a further row at 5 hours, could be shifted by 2, but unit 2 cannot. As unit 1
    // comes first in the list, a module that shifted units while still checking them would already
    // have changed it when the refusal came.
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
    // The row count would be 2 after a shift as well; the hour tells the difference, as it would
    // have become 5 - 2 = 3.
    EXPECT_EQ(module.Units().At(1).operation.rows[1].Hours, 5.0f);
}

// Services whose run clock reads the given hours.
UnitServices Clocked(const double* now)
{
    UnitServices s = StandInServices();
    // The clock reads through the pointer at each call, so a test can move time after the module
    // is built. The number pointed to must outlive the module.
    s.elapsedHours = [now] { return *now; };
    return s;
}

// A three-way divider at a run time past 0 with one unit at the given row 0.
struct Divider3 {
    // Declared before the module because members are initialised in order of declaration and the
    // module's clock holds this address. A copied or moved Divider3 would still read the clock of
    // the one it came from.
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
    // The text is taken by value because SetNamedValue wants a string it can write its answer
    // into. The last argument is false to set and true to read.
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
    // Thirds have no exact float value, which is why the shares are compared within 1e-6.
    constexpr float third = 1.0f / 3;
    // Shares and status expected after the setting has been applied on top of the steps before it.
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
    // Steps build on each other within a sequence, so each sequence gets its own divider. In the
    // first one the failed outlet holds -1; the first OPEN only lifts that to 0, and it takes a
    // second OPEN to give the outlet a third again.
    for (const auto& steps : sequences) {
        Divider3 d({third, third, third});
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(s.value) + " on outlet " + std::to_string(s.outlet));
            d.Valve(s.outlet, s.value);
            ExpectFractions(d.P(), s.fractions);
            // The status is the text last set, in its own case ("open" stays "open"). It can
            // differ from what the share suggests: after REPAIRED it reads OPEN while the share is
            // still -1.
            EXPECT_EQ(d.module.GetNamedValue(1, s.outlet, "STATUS"), s.status);
        }
        EXPECT_TRUE(d.module.warnings.empty());
    }
}

TEST(RoutingDividers, AValveSettingThatLeavesNoOutletOpenIsRefusedAndChangesNothing)
{
    // Outlet 1 carries the whole flow, so closing it would leave nowhere for the flow to go.
    Divider3 d({1, 0, 0});
    d.Valve(1, "CLOSED");
    ExpectFractions(d.P(), {1, 0, 0});
    ASSERT_EQ(d.module.warnings.size(), 1u);
    // rfind with position 0 gives 0 only if the message begins with this text; whatever follows it
    // is left open.
    EXPECT_EQ(d.module.warnings[0].rfind("Flow splitter Split has outlet 1 set to CLOSED. This will cause negative "
                                         "values. Change is IGNORED.",
                                         0),
              0u);
    // The refused text must not be kept as the status either.
    EXPECT_EQ(d.module.GetNamedValue(1, 1, "STATUS"), "OPEN");
}

TEST(RoutingDividers, AtTheStartOfARunAValveSettingOnlyAnswersTheStatus)
{
    Divider3 d({0.5f, 0.5f, 0});
    // Takes effect at once, since the module's clock reads this member.
    d.now = 0;
    std::string text = "CLOSED";
    d.module.SetNamedValue(1, 3, "VALVE-SETTING", 0, text, false);
    EXPECT_EQ(text, "CLOSED");
    ExpectFractions(d.P(), {0.5f, 0.5f, 0});
    // Outlet 3 above has no share, so its answer equals the text sent in. Outlet 1 holds 0.5, and
    // its CLOSED coming back as OPEN shows that the text is overwritten with the present state.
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
    // Outlet 3 takes what is left: 0.5 for outlet 1 beside a third for outlet 2 leaves 1/6. The
    // most outlet 1 may have is 1 - 1/3, about 0.667, so 0.8 is refused though it is below 1.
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
    // The limit quoted is 1 less outlet 2's third, matched only as far as its leading digits.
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
    // With the clock at 10 hours this second row is the one in force, which separates settings
    // that act on row 0 from those that act on the row in force.
    unit.operation.rows.push_back({{1, 5}, {0.5f, 0.5f}});
    module.Units().Append(unit);
    // Stays valid because no unit is appended after this point.
    auto& rows = module.Units().At(1).operation.rows;

    struct Step {
        std::int16_t outlet;
        const char* value;
        std::array<float, 2> row0;
        const char* status;
    };
    // Each step starts from the result of the one before. With two outlets, shutting one gives the
    // other everything, even if that one was shut: FAULT on outlet 1 turns {1, 0} into {0, 1}.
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
    // Back at the start, the setting is not applied and the text is replaced by the present share.
    // Row 0 is now in force, and BYPASS-ON left it at {1, 0}, hence "1" and not 0.9 or 0.3.
    now = 0;
    text = "0.9";
    module.SetParameterText(1, 1, 1, text, false);
    EXPECT_EQ(text, "1");
}

TEST(RoutingDividers, PackedSharesMakeTheWholeFlowExactly)
{
    // The -1 that marks a failed outlet must be packed as 0, not as a negative flow.
    DividerRow<3> failed;
    failed.Proportion = {-1, 0.5f, 0.5f};
    EXPECT_EQ(PackedProportion(failed, 0), 0.0);
    EXPECT_EQ(PackedProportion(failed, 1), 0.5);
    EXPECT_EQ(PackedProportion(failed, 2), 0.5);
    DividerRow<2> split;
    split.Proportion = {0.6f, 0.4f};  // 1.0000000298 in double precision
    // Exact equality on purpose: the first share goes out as stored and the last one takes up the
    // rounding, so the divider neither makes nor loses flow.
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
    // A fault holds: ON and OFF leave it standing until RESET, which brings the overflow back to
    // RUNNING. RESET on a running overflow changes nothing.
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
    // Emptied so that the 250 read back can only come from the module, not from text left by the
    // call before.
    text.clear();
    module.SetNamedValue(1, 0, "OVERFLOW", 0, text, true);
    EXPECT_EQ(text, "250");
    EXPECT_EQ(module.Units().At(1).operation.rows[1].FlowLimit, 300.0f);
}

TEST(RoutingSeparator, FractionsArePackedInStreamOrder)
{
    // Packed value 7 is PartVS (record position 11), value 1 the flow.
    EXPECT_EQ(SeparatorRecordPosition(1), 0);
    // Packed values count from 1 and record positions from 0. Values 25 and 45 keep their place (k
    // - 1), while 7, 15 and 24 are moved.
    EXPECT_EQ(SeparatorRecordPosition(7), 11);
    EXPECT_EQ(SeparatorRecordPosition(15), 22);
    EXPECT_EQ(SeparatorRecordPosition(24), 19);
    EXPECT_EQ(SeparatorRecordPosition(25), 24);
    EXPECT_EQ(SeparatorRecordPosition(45), 44);
    std::vector<int> seen;
    for (int k = 1; k <= 45; ++k)
        seen.push_back(SeparatorRecordPosition(k));
    // Sorted, the 45 positions must be exactly 0 to 44, so the order leaves out no fraction and
    // uses none twice.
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
    // Comes before both modules, whose clocks hold its address.
    double now = 10;
    FLOWDIV2 two{Clocked(&now)};
    FLOWDIV3 three{Clocked(&now)};
    Nest()
    {
        // Linked both ways, so a setting made on a member can reach the master's shares too. Each
        // module is given the other's address, so a Nest must stay where it was built.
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
            // The clause finds dividers by name, so these names and the master's must match its
            // text.
            member.Name = "Lane split " + std::to_string(id);
            three.SetDefaults(member);
            three.Units().Append(member);
        }
    }
    // A view into the stored row, fetched anew for each check.
    std::span<float> Member(UnitId id) { return three.SharesInForce(id); }
    std::span<float> Master() { return two.SharesInForce(1); }
};

void ExpectShares(std::span<const float> got, std::vector<float> want)
{
    // Stops this helper before the loop can read past the end of a shorter list.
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
    // The master's shares follow the open outlets of its members. One closed outlet leaves 2 and 3
    // open, so 2/5 = 0.4 and 3/5 = 0.6; two closed leave 1 and 3, so 0.25 and 0.75. The other
    // member keeps its thirds throughout.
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
    // The unit keeps its name but no longer counts as live, so the clause cannot be resolved.
    n.three.MarkDeleted(2, FlagTrue);
    std::string text = "CLOSED";
    n.three.SetNamedValue(1, 3, "VALVE-SETTING(NEST Inlet split(Lane split 1, Lane split 2))", 0, text, false);
    ASSERT_EQ(n.three.failures.size(), 1u);
    EXPECT_EQ(n.three.failures[0].rfind("Error ", 0), 0u);
    EXPECT_NE(n.three.failures[0].find("\r\nNumber: "), std::string::npos);
    // Outlet 3 of the first member is still open: the names are checked before the valve setting
    // is applied.
    ExpectShares(n.Member(1), {1.0f / 3, 1.0f / 3, 1.0f / 3});
    ExpectShares(n.Master(), {0.5f, 0.5f});
}

}  // namespace
}  // namespace velda::frontend::testing
