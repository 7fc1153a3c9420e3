// The flow-routing modules' operation grids as a person fills them (the dividers' shares,
// the alternating and sludge dividers' and the overflow's schedules, in SI and US units),
// the overflow's spill warning, a linked separator and the stream modifiers' models.

#include "frontend/units/framework/stand_in_services.h"

#include "units/routing/routing_modules.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

namespace velda::frontend::testing {
namespace {

// The operation grid of a divider as a person fills it: each show hands the
// grid to the next script step; message boxes answer OK or Cancel.
struct GridScript {
    // One function per showing of the grid, in order. Each may read or change the table, and
    // returns 1 for OK or 0 for Cancel.
    std::vector<std::function<std::int16_t(DialogTable&)>> shows;
    std::size_t next = 0;
    // Numbers of the message boxes in the order they appeared, so tests can check both which came
    // and how many.
    std::vector<MessageNumber> messages;
    int answer = answer::Ok;
    // Number of row titles expected: "Initial" and then "Change 1" up to "Change 30". Grids of
    // another length must set this before they are shown.
    std::size_t entries = 31;  // the divider grids'

    UnitServices Services()
    {
        // The functions below capture this script by address, so it must outlive the module and
        // must not be moved.
        UnitServices s = StandInServices();
        s.showGrid = [this](const std::string&, const DialogItems&, std::vector<std::string>& titles,
                            DialogTable& table, std::int16_t, bool) -> std::int16_t {
            EXPECT_EQ(titles.size(), entries);
            EXPECT_EQ(titles.back(), "Change " + std::to_string(entries - 1));
            // Once the script has run out the grid is cancelled, which ends an edit that keeps
            // showing the grid after a rejected entry.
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
    // The entries are captured by value because the function runs long after Enter has returned.
    return [entries](DialogTable& table) -> std::int16_t {
        // Goes through the whole table, not just the given entries, so that values the module had
        // preset are blanked where the test gives none.
        for (std::size_t e = 0; e < table.size(); ++e)
            for (std::size_t c = 0; c < table[e].size(); ++c) {
                // The order matters: both sizes are checked before the cell is looked up.
                const bool given = e < entries.size() && c < entries[e].size() && entries[e][c];
                table[e][c] = given ? DialogValue(*entries[e][c]) : DialogValue(std::string());
            }
        return 1;
    };
}

// Appends a default unit with ID 1 and hands the module back, so that an edit can be chained to
// the call.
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
    // The scripted showings, the answer to any message box, and what the edit must return, report
    // and leave in the unit.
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
    // The first row is stored at 0 hours whatever was typed, here 5. That lets the 4-hour entry
    // follow it, while the 3-hour entry comes before 4 and is dropped with message 32200. In the
    // next case the shares add up to 0.999 and are scaled to thirds without a message. A sum of
    // 1.02 is too far off: the module asks, and Cancel leaves the unit at its defaults. The shares
    // 1.2 and -0.2 add up to 1 and are still refused.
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
        // Generic, because the two dividers have different row types with two and three shares.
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
        // Must stop the test on a mismatch, as the loops index both lists by the same row.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t k = 0; k < rows[r].size(); ++k)
                EXPECT_NEAR(rows[r][k], c.rows[r][k], 1e-6) << "row " << r << " value " << k;
    }
    // The grid shown again after OK holds what the check left: 0.7 and the filled-in half.
    GridScript script;
    DialogTable second;
    // The first showing enters 0.7 alone, which adds up to 1.2 with the filled-in half. The box is
    // answered OK, the grid returns, and the second step keeps a copy and cancels.
    script.shows = {Enter({{0, 0.7}}), [&second](DialogTable& t) {
                        second = t;
                        return std::int16_t{0};
                    }};
    FLOWDIV2 module(script.Services());
    // Cancelling the second showing makes the whole edit return 0.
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
    // A result of 1 means the user chose to stop, and 0 means the run may go on.
    struct Case {
        const char* what;
        StartMode mode;
        std::vector<float> limits;  // of rows at 0, 5, 10 h of the one unit
        std::deque<int> answers;
        int result;
        // Number of message boxes expected, which can be smaller than the number of rows with a
        // zero limit.
        std::size_t questions;
    };
    // A limit of 0 in any row is enough to ask. The limits {300, 0, 0} hold two such rows but give
    // one question, since it is asked per overflow.
    const Case cases[] = {
        {"a new overflow, Yes stops", StartMode::Interactive, {0}, {answer::Yes}, 1, 1},
        {"a new overflow, No goes on", StartMode::Interactive, {0}, {answer::No}, 0, 1},
        {"a zero limit in a later row only, asked once", StartMode::Interactive, {300, 0, 0}, {answer::No}, 0, 1},
        {"every limit set", StartMode::Interactive, {300, 200}, {}, 0, 0},
        {"a batch run asks nothing", StartMode::CoupledBatch, {0}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The services hold the addresses of this interface and of the state, so both are declared
        // before the module and outlive it.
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
        // Row r lies at 5 * r hours, so three limits give rows at 0, 5 and 10 hours.
        for (std::size_t r = 0; r < c.limits.size(); ++r)
            unit.operation.rows.push_back({{static_cast<std::int16_t>(r), 5.0f * static_cast<float>(r)}, c.limits[r]});
        module.Units().Append(unit);
        EXPECT_EQ(module.WarnAllFlowSpilling(), c.result);
        // Must stop the test on a mismatch, because the first box is read below.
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
    // Unit 2 is linked to unit 1; an answer of 0 means the unit has no master.
    s.masterOf = [](ProcessTypeCode, UnitId id) { return id == 2 ? UnitId{1} : UnitId{0}; };
    s.readDialogItems = [](std::int16_t, std::int16_t, DialogItems& items) {
        // One blank item for each of the 45 fractions, as the module takes its dialog layout from
        // here.
        items.assign(45, DialogItem{});
        return true;
    };
    s.showDialog = [&shown](const std::string&, const DialogItems&, DialogValues& values, std::int16_t, std::int16_t,
                            std::int16_t, bool) -> std::int16_t {
        // Copied before the edit, so the test sees what the module offered and not what was typed.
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
    // Set on the master alone: if it turns up in the dialog opened for unit 2, the values came
    // from the master.
    module.Units().At(1).Fraction[11] = 0.9f;  // the master's PartVS, item 12
    EXPECT_EQ(module.EditCalibUnit(2), FlagTrue);
    ASSERT_EQ(shown.size(), 45u);
    EXPECT_NEAR(shown[11].number(), 0.9, 1e-6);
    // The edit was opened on unit 2 but has to be stored in unit 1, which also loses its
    // default-calibration mark. Unit 2 then receives the same value.
    EXPECT_EQ(module.Units().At(1).Fraction[0], 0.8f);
    EXPECT_EQ(module.Units().At(1).DefaultCalibration, FlagFalse);
    EXPECT_EQ(module.Units().At(2).Fraction[0], 0.8f);
    // Its own fractions are overridden at registration too.
    module.Units().At(2).Fraction[0] = 0.1f;
    // The 0.1 just written to the linked unit must give way to the master's 0.8.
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
    // The model is the position of the chosen text among the allowed ones, counted from 1. A text
    // that is not among them gives model 1.
    const Case cases[] = {{"Second model", 2}, {"First model", 1}, {"No such model", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        ProgramState state;
        state.editNewProcess = true;
        UnitServices s = StandInServices();
        s.state = &state;
        s.readDialogItems = [](std::int16_t owner, std::int16_t number, DialogItems& items) {
            // Two or three items depending on which dialog is asked for; either way item 1, the
            // model choice filled in below, exists.
            items.assign(owner == 10425 && number == 0 ? 2 : 3, DialogItem{});
            items[1].NumberOfAllowableValues = 2;
            // Allowed texts start at index 1, so the index is the model number.
            items[1].AllowableValues[1] = DialogValue("First model");
            items[1].AllowableValues[2] = DialogValue("Second model");
            return true;
        };
        std::string caption;
        s.showDialog = [&c, &caption](const std::string& title, const DialogItems&, DialogValues& values, std::int16_t,
                                      std::int16_t, std::int16_t, bool) -> std::int16_t {
            caption = title;
            EXPECT_EQ(values[1].text(), "First model");  // preset to the first allowed text
            // Stands for the user's choice; the module must work out the model from this text
            // after OK.
            values[1] = DialogValue(c.chosen);
            return 1;
        };
        auto module = MakeStreamModifier(s);
        UnitId id = 0;
        std::string name;
        // Fills in the new unit's ID and name. The assertion guards the lookup of unit 1 below.
        ASSERT_TRUE(module->NewUnit(1, id, name, 0));
        EXPECT_EQ(caption, "New stream modifier");
        EXPECT_EQ(name, "Stream Modifier 1");
        EXPECT_EQ(module->Units().At(1).Model, c.model);
    }
    auto mixer = MakeFLOWMIX2(StandInServices());
    UnitId id = 0;
    std::string name;
    // Here the model number is passed in directly, without a choice by text.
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
    // Asking for the first entry after the second shows that the earlier choice is not carried
    // over.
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
    // In the second case 0.6 + 0.3 leaves a tenth of phase a's flow without an outlet, so the
    // module asks, and Cancel keeps the default row. In the third, a cycle of 1.5 hours is shorter
    // than phase a's 2: the first row keeps it, while the change row stores 0 and gives message
    // 32200. A blank solids limit becomes 0.5. In the overflow's case the entries at 4 hours and
    // at the final 0 are both left out, with a single message.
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
        // Replaces the script's own grid function, whose check of the title count would not fit
        // all of these grids. Only the first title is checked here.
        s.showGrid = [&script, &c](const std::string&, const DialogItems&, std::vector<std::string>& titles,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            EXPECT_EQ(titles[0], "Initial");
            return script.next < script.shows.size() ? script.shows[script.next++](table) : std::int16_t{0};
        };
        std::vector<std::vector<float>> rows;
        int result = 0;
        const std::string name = c.module;
        // Chosen by name because the three modules share no record type, so each row has to be
        // unpacked in its own way.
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
        // Compared exactly, which works because the stored values, such as 0.5 and 1.5, have exact
        // float values.
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(RoutingSchedules, InUsUnitsTheOverflowGridTakesMillionGallonsPerDay)
{
    // The services keep a pointer to this flag, so it must live as long as the module.
    const bool us = true;
    GridScript script;
    // "Initial" and 366 change rows, checked by the script's grid function.
    script.entries = 367;
    DialogTable shown;
    script.shows = {[&shown](DialogTable& t) {
        shown = t;
        // Only the flow is typed; the hour keeps what the module put in the grid.
        t[0][1] = DialogValue(1.0);
        return std::int16_t{1};
    }};
    UnitServices s = script.Services();
    s.usUnits = &us;
    OVERFLOW module(s);
    // One million gallons per day in the unit the record is stored in. The grid must show 1.0, and
    // the 1.0 typed back must be stored as 157.725 again, so a conversion made in one direction
    // only would fail one of the two checks.
    WithUnit(module).Units().At(1).operation.rows[0].FlowLimit = 157.725458f;
    EXPECT_EQ(module.EditOperation(1), FlagTrue);
    EXPECT_NEAR(shown[0][1].number(), 1.0, 1e-6);
    EXPECT_NEAR(module.Units().At(1).operation.rows[0].FlowLimit, 157.725458, 1e-3);
}

}  // namespace
}  // namespace velda::frontend::testing
