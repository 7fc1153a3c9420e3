// The shared machinery of the unit modules: unit IDs and links, schedules and
// their shift, named values, results-line numbers and the engine registration steps.

#include "units/framework/engine_arrays.h"
#include "units/framework/named_values.h"
#include "units/framework/operation_schedule.h"
#include "units/framework/results_lines.h"
#include "units/framework/schedule_in_force.h"
#include "units/framework/unit_records.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace velda::frontend {
namespace {

// A bare record with four links and no data of its own, enough to try UnitArray without any real
// module.
struct Unit : UnitRecord<4> {};

UnitArray<Unit> UnitsWithIds(std::initializer_list<UnitId> ids)
{
    // Units are appended in the order of the list, so positions follow it from 1. Duplicate IDs
    // are allowed, which the lookup test makes use of.
    UnitArray<Unit> units;
    for (UnitId id : ids) {
        Unit unit;
        unit.ID = id;
        units.Append(unit);
    }
    return units;
}

TEST(UnitArrayTest, FreeIdIsTheSmallestNotHeldByAnyUnitDeletedOnesIncluded)
{
    UnitArray<Unit> units = UnitsWithIds({1, 2, 4});
    EXPECT_EQ(units.FreeUnitID(), 3);

    units.MarkDeleted(2, FlagTrue);
    EXPECT_EQ(units.FreeUnitID(), 3) << "a deleted unit still holds its ID";
    units.Append(units.At(1));
    // The copy of unit 1 stands at position 4 and now takes ID 3. With 1, 2, 4 and 3 held, the
    // smallest free ID is 5.
    units.At(4).ID = 3;
    EXPECT_EQ(units.FreeUnitID(), 5);

    UnitArray<Unit> full;
    for (int id = 1; id <= HighestUnitId; ++id) {
        Unit unit;
        unit.ID = static_cast<UnitId>(id);
        full.Append(unit);
    }
    // With every ID from 1 to HighestUnitId taken, 0 tells the caller that none is free.
    EXPECT_EQ(full.FreeUnitID(), 0);
}

TEST(UnitArrayTest, LookupsByIdAndPosition)
{
    UnitArray<Unit> units = UnitsWithIds({7, 3, 7});
    // Positions count from 1, and ID 7 stands at positions 1 and 3.
    EXPECT_EQ(units.UnitIndex(7), 3) << "the last unit that bears the ID";
    EXPECT_EQ(units.UnitIndex(3), 2);
    EXPECT_EQ(units.UnitIndex(9), -1);
    EXPECT_EQ(units.UnitID(1), 7);
    // Positions outside 1 to 3 answer -1, as an unknown ID does, so a caller needs no range check
    // beforehand.
    EXPECT_EQ(units.UnitID(0), -1);
    EXPECT_EQ(units.UnitID(4), -1);
    EXPECT_EQ(units.UnitID(-2), -1);
}

TEST(UnitArrayTest, SetLinksLeavesConnectionsGivenAsMinusOne)
{
    UnitArray<Unit> units = UnitsWithIds({1});
    units.At(1).LinkIDs = {11, 12, 13, 14};

    const std::vector<LinkId> unchanged = {-1, -1, -1, -1};
    units.SetLinks(1, unchanged);
    EXPECT_EQ(units.At(1).LinkIDs, (std::array<LinkId, 4>{11, 12, 13, 14}));

    // Unlike -1, a 0 is stored: it replaces link 13, while the first and last links stay.
    const std::vector<LinkId> some = {-1, 22, 0, -1};
    units.SetLinks(1, some);
    EXPECT_EQ(units.At(1).LinkIDs, (std::array<LinkId, 4>{11, 22, 0, 14}));

    units.SetLinks(5, std::vector<LinkId>{1, 2, 3, 4});
    EXPECT_EQ(units.At(1).LinkIDs, (std::array<LinkId, 4>{11, 22, 0, 14})) << "an unknown unit changes nothing";
}

struct Row : ScheduleRow {
    // Set to ten times the original hour, so a row can still be recognised after a shift has
    // changed its Hours.
    float value = 0;
};

OperationSchedule<Row> ScheduleAt(std::initializer_list<float> hours)
{
    OperationSchedule<Row> schedule;
    std::int16_t index = 0;
    for (float h : hours) {
        Row row;
        // Numbered from 0 in list order, the numbering that a shift has to restore.
        row.TimeIndex = index++;
        row.Hours = h;
        row.value = h * 10;
        schedule.rows.push_back(row);
    }
    return schedule;
}

TEST(ScheduleTest, ShiftKeepsTheLastRowAtOrBeforeTheOffsetAsTheRowAtZero)
{
    struct Case {
        std::vector<float> hours;
        float offset;
        std::optional<std::vector<float>> shifted;  // none: the shift fails
        std::vector<float> values;                  // the rows that remain, by their old values
    };
    // In the first case, offset 6 keeps the row of hour 5, now at 0, and moves hour 10 to 4; the
    // values 50 and 100 identify them. A row exactly at the offset counts as in force, as the last
    // case shows. With no row at or before the offset, or no rows, the shift fails.
    const std::vector<Case> cases = {
        {{0, 5, 10}, 6, std::vector<float>{0, 4}, {50, 100}},
        {{0, 6, 30}, 12, std::vector<float>{0, 18}, {60, 300}},
        {{2}, 1, std::nullopt, {}},
        {{5, 30}, 2, std::nullopt, {}},
        {{}, 1, std::nullopt, {}},
        {{0, 5}, 5, std::vector<float>{0}, {50}},
    };
    for (const Case& c : cases) {
        OperationSchedule<Row> schedule;
        for (float h : c.hours) {
            Row row;
            row.TimeIndex = static_cast<std::int16_t>(schedule.rows.size());
            row.Hours = h;
            row.value = h * 10;
            schedule.rows.push_back(row);
        }
        const auto before = schedule.rows;
        const bool shifted = schedule.Shift(c.offset);
        // An ASSERT, because the lines below read `c.shifted`, which holds a value only where the
        // shift is expected to succeed.
        ASSERT_EQ(shifted, c.shifted.has_value()) << "offset " << c.offset;
        if (!shifted) {
            ASSERT_EQ(schedule.rows.size(), before.size()) << "a failed shift leaves the schedule as it was";
            continue;
        }
        ASSERT_EQ(schedule.rows.size(), c.shifted->size());
        for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
            // The rows that remain are numbered from 0 again, whichever rows were dropped.
            EXPECT_EQ(schedule.rows[i].TimeIndex, static_cast<std::int16_t>(i));
            EXPECT_FLOAT_EQ(schedule.rows[i].Hours, (*c.shifted)[i]);
            EXPECT_FLOAT_EQ(schedule.rows[i].value, c.values[i]);
        }
    }
}

TEST(ScheduleTest, RowInForceIsTheLastRowNotLaterThanTheTime)
{
    OperationSchedule<Row> schedule = ScheduleAt({0, 5, 10});
    EXPECT_EQ(schedule.PositionInForce(0), 0u);
    // A row takes effect exactly at its hour: at 4.99 the first row still holds, at 5 the second.
    EXPECT_EQ(schedule.PositionInForce(4.99), 0u);
    EXPECT_EQ(schedule.PositionInForce(5), 1u);
    EXPECT_EQ(schedule.PositionInForce(1000), 2u);

    OperationSchedule<Row> late = ScheduleAt({3, 8});
    EXPECT_EQ(late.PositionInForce(1), 0u) << "the first row when none lies at or before the time";
}

TEST(ScheduleTest, GridRowsAreTheInitialRowThenTheChanges)
{
    // The number given counts all rows, the initial one included, so three rows have two changes.
    EXPECT_EQ(ScheduleRowTitles(3), (std::vector<std::string>{"Initial", "Change 1", "Change 2"}));
    EXPECT_EQ(ScheduleRowTitles(1), (std::vector<std::string>{"Initial"}));
}

TEST(ScheduleTest, APassTakesTheRowInForceAtItsTimeAsASingle)
{
    // 0.1 as a double lies below the single 0.1f that a row stores.
    OperationSchedule<Row> schedule = ScheduleAt({0, 0.1f});
    // Compared as doubles, 0.1 falls just short of the stored hour and the first row would still
    // hold. InForce below has to compare in single precision to reach the second row, whose value
    // is 0.1 * 10 = 1.
    ASSERT_EQ(schedule.PositionInForce(0.1), 0u);
    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.simulatedHours = 0.1;
    EXPECT_FLOAT_EQ(InForce(schedule, pass).value, 1.0f) << "the row stored at 0.1 is in force at the pass at 0.1";

    // The fallback counts only when the schedule is empty; the last check passes it with a filled
    // schedule and still gets the row.
    Row fallback;
    fallback.value = -1;
    EXPECT_FLOAT_EQ(InForce(OperationSchedule<Row>{}, pass, fallback).value, -1.0f)
        << "a schedule without rows runs on the fallback";
    EXPECT_FLOAT_EQ(InForce(schedule, pass, fallback).value, 1.0f);
}

TEST(NamedValueTest, NamesAreFoundByTheModulesOwnRuleOfCase)
{
    // One number can go by several names, and numbers may be negative. Only case is ignored: the
    // space in "ras Flow" matches the name that is written with a space.
    const NamedValueTable ignoring(NameCase::Ignored, {{{"RAS_FLOW", "RAS flow", "RAS-FLOW"}, -7}, {{"SS"}, 3}});
    EXPECT_EQ(ignoring.NumberOf("ras Flow"), -7);
    EXPECT_EQ(ignoring.NumberOf("ss"), 3);
    EXPECT_EQ(ignoring.NumberOf("VSS"), std::nullopt);

    const NamedValueTable exact(NameCase::Exact, {{{"Flow"}, 1}});
    EXPECT_EQ(exact.NumberOf("Flow"), 1);
    EXPECT_EQ(exact.NumberOf("FLOW"), std::nullopt);
}

TEST(ResultsLineTest, NumbersInTheGeneralAndTheListOutputForm)
{
    struct Case {
        float value;
        const char* general;
        const char* listOutput;
    };
    // The list form drops the zero before the point and adds a space on each side, with a minus
    // sign taking the place of the leading one. Seven significant digits are kept, so 12345678
    // turns to exponent form, as does 0.00001, while 0.0001 stays plain.
    const Case cases[] = {
        {0.5f, "0.5", " .5 "},
        {-0.25f, "-0.25", "-.25 "},
        {0.1f, "0.1", " .1 "},
        {0.0f, "0", " 0 "},
        {1234567.0f, "1234567", " 1234567 "},
        {12345678.0f, "1.234568E+07", " 1.234568E+07 "},
        {0.00001f, "1E-05", " 1E-05 "},
        {0.0001f, "0.0001", " .0001 "},
        {100.0f, "100", " 100 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SingleText(c.value), c.general) << c.value;
        EXPECT_EQ(SingleText(c.value, NumberForm::ListOutput), c.listOutput) << c.value;
    }
    // Doubles keep fifteen significant digits, so the last 6 is rounded up to 7.
    EXPECT_EQ(DoubleText(2.0 / 3.0), "0.666666666666667");
    EXPECT_EQ(DoubleText(1.0 / 3.0, NumberForm::ListOutput), " .333333333333333 ");

    // The calls chain on the same line; Text joins the values with a comma and a space and ends
    // with CR LF.
    ResultsLine line;
    line.Double(12.5).Integer(3).Single(0.5f);
    EXPECT_EQ(line.Text(), "12.5, 3, 0.5\r\n");
}

TEST(EngineRegistrationTest, TwoUnitsInSequenceTakeTheFollowingIndices)
{
    EngineArrays arrays;
    EnginePass pass{arrays};
    pass.streamOfLink = [](LinkId link, MessageNumber& status) -> std::int32_t {
        if (link == 99) {
            status = 32082;
            return 0;
        }
        return link * 10;
    };

    const std::vector<LinkId> inlets = {1};
    const std::vector<LinkId> outlets = {2, 0, 3};
    const std::vector<double> params = {1, 2, 3};
    const std::vector<double> states = {4, 5};
    // Unit 7 has no outputs and unit 8 has one, so the start positions checked below differ from
    // one kind of value to the next.
    ASSERT_EQ(RegisterUnit(pass, 7, 700, inlets, outlets, 712, params, states, {}), 0);
    ASSERT_EQ(RegisterUnit(pass, 8, 700, inlets, outlets, 712, params, states, std::vector<double>{6}), 0);

    ASSERT_EQ(arrays.processCount, 2);
    const ProcessRecord& first = arrays.processTable[0];
    const ProcessRecord& second = arrays.processTable[1];
    EXPECT_EQ(first.field(process_field::FirstInlet), 10);
    EXPECT_EQ(first.field(process_field::FirstOutlet), 20);
    EXPECT_EQ(first.field(process_field::FirstOutlet + 1), 0) << "an unconnected outlet";
    EXPECT_EQ(first.field(process_field::FirstOutlet + 2), 30);
    // Start positions count from 1 in arrays shared by all units. Unit 7 puts in three parameters
    // and two states, so unit 8 begins at 4 and 3; its output is the first one, hence 1.
    EXPECT_EQ(first.field(process_field::Parameters), 1);
    EXPECT_EQ(first.field(process_field::States), 1);
    EXPECT_EQ(first.field(process_field::Outputs), 0) << "a unit without outputs writes 0";
    EXPECT_EQ(second.field(process_field::Parameters), 4);
    EXPECT_EQ(second.field(process_field::States), 3);
    EXPECT_EQ(second.field(process_field::Outputs), 1);
    EXPECT_EQ(second.field(process_field::ModelCode), 712);
    ASSERT_EQ(arrays.processMap.size(), 2u);
    EXPECT_EQ(arrays.processMap[1].process, 2);
    EXPECT_EQ(arrays.processMap[1].unitId, 8);

    // A link without a stream fails before anything is appended.
    const std::vector<LinkId> unbound = {99};
    EXPECT_EQ(RegisterUnit(pass, 9, 700, unbound, {}, 712, params, {}, {}), 32082);
    EXPECT_EQ(arrays.processCount, 2);
    // Still twice three parameters: the refused unit has left none behind.
    EXPECT_EQ(arrays.parameters.count, 6);

    // Pass 2 counts the same records again and points field 8 at the values in force.
    arrays.processCount = 0;
    PackUnitOperation(pass, std::vector<double>{0.5, 0.7});
    PackUnitOperation(pass, std::vector<double>{0.9});
    // Unit 7 packs two values, at positions 1 and 2, so unit 8's single value lies at 3.
    EXPECT_EQ(arrays.processTable[0].field(process_field::Operation), 1);
    EXPECT_EQ(arrays.processTable[1].field(process_field::Operation), 3);
    EXPECT_EQ(arrays.operation.count, 3);

    // Pass 3 hands each unit exactly the slices pass 1 appended for it, whichever unit
    // asks first and whatever the shared counters say.
    arrays.states.count = 0;
    arrays.outputs.count = 0;
    // Unit 8 asks before unit 7, though it registered second, so its slices cannot depend on the
    // order of asking.
    UnitResults& second8 = pass.ResultsOf(8, 700);
    const auto outputs8 = second8.outputs.Take(1);
    EXPECT_EQ(std::vector<double>(outputs8.begin(), outputs8.end()), (std::vector<double>{6}));
    // The offset of 2 counts from 0 and matches start position 3 in the process record.
    EXPECT_EQ(second8.states.All().data(), arrays.states.values.data() + 2) << "unit 8's states follow unit 7's";
    UnitResults& first7 = pass.ResultsOf(7, 700);
    const auto states7 = first7.states.Take(2);
    EXPECT_EQ(states7.data(), arrays.states.values.data());
    EXPECT_EQ(std::vector<double>(states7.begin(), states7.end()), (std::vector<double>{4, 5}));
    // The same object must come back, since it remembers how far the unit has read; a new one
    // would start again at the first value.
    EXPECT_EQ(&pass.ResultsOf(7, 700), &first7) << "asked again, the unit gets the slices it is reading";
    // A read past a slice, or of a unit the module did not register, is refused naming the unit.
    try {
        // Caught by hand instead of with EXPECT_THROW, so that the unit and the text of the
        // exception can be checked too.
        first7.outputs.Take(1);
        ADD_FAILURE() << "unit 7 has no outputs to read";
    } catch (const SliceMisread& misread) {
        EXPECT_EQ(misread.unit, 7);
        EXPECT_STREQ(misread.what(), "read 1 of the 0 outputs its registration appended");
    }
    // Unit 7 has already taken both of its states, so one more would run into those of unit 8.
    EXPECT_THROW(first7.states.Take(1), SliceMisread);
    EXPECT_EQ(first7.states.Taken(), 2u) << "a refused read takes nothing";
    EXPECT_THROW(pass.ResultsOf(9, 700), SliceMisread);
    // A unit is looked up by ID and kind together, so the right ID with another kind finds
    // nothing.
    EXPECT_THROW(pass.ResultsOf(7, 1000), SliceMisread) << "unit 7 of another kind has no process";
    // The owner of the pass counts as well: the same ID and kind that worked above are now
    // refused.
    pass.owner = 3;
    EXPECT_THROW(pass.ResultsOf(7, 700), SliceMisread) << "another module's pass gets none of these units";
}

}  // namespace
}  // namespace velda::frontend
