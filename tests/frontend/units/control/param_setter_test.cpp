// The parameter setters: made and stored in a works from the shipped template, a
// works without their tables, the schedule applied at the first interval at or
// after each row's hours with one rebuild each time, empty slots, a setter
// without rows, its warnings, its named values and command lists, and the
// target form.

#include "frontend/works/works_test_support.h"

#include "shell/program_state.h"
#include "units/control/param_setter.h"
#include "units/control/setter_target_form.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <memory>

namespace velda::frontend::testing {
namespace {

// Drives a ParamSetter through hooks set on its services and checks what it hands out. Texts sent
// to targets land in `applied`, named values in `passed`, and `hours` is the elapsed time the
// module reads back. Most tests fill the record from Setter(), call Pass with rising intervals,
// starting at 0 because that one registers the process, and then read the vectors, the rows or the
// engine arrays. The storing test goes through the temporary database instead, and the target form
// test builds its own flowsheet and a second module.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// One call of setUnitValueText. The hook fills it by position, so the members must stay in the
// order type, unit, stage, number, text.
struct Applied {
    ProcessTypeCode type;
    UnitId unit;
    std::int16_t stage, number;
    std::string text;
};

class ParamSetterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opened for writing because the storing test writes the setter's tables and later drops
        // them.
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services = StandInServices(services);
        // The hooks from here on are assigned after StandInServices, so they are the ones in force
        // whatever that call fills in. They capture `this`, so a test that changes `hours` later
        // is seen at the next call.
        services.elapsedHours = [this] { return hours; };
        services.setUnitValueText = [this](ProcessTypeCode type, UnitId unit, std::int16_t stage, std::int16_t number,
                                           std::string& text) {
            applied.push_back({type, unit, stage, number, text});
        };
        // Clean-Weeds adds this step to the elapsed time: 6 h becomes 6.25 h.
        services.inputStep = [] { return 0.25; };
        services.passNamedValue = [this](const std::string& process, const std::string& name, const std::string& text) {
            passed.push_back(process + "/" + name + "=" + text);
        };
        // Built only once the hooks are set. A test that changes `services` afterwards makes a new
        // module, as the target form test does.
        module = std::make_unique<ParamSetter>(services);
    }

    // Makes the unit on the first call and returns the same record on later ones. The check is an
    // EXPECT because an ASSERT needs a function returning void.
    ParamSetterRecord& Setter()
    {
        if (module->UnitCount() == 0) {
            UnitId id = 0;
            std::string name;
            EXPECT_TRUE(module->NewUnit(Works, id, name, 0));
        }
        return module->Units().At(1);
    }

    // One pass 2 at an interval: the row in force goes out when it is new.
    bool Pass(int interval, double at)
    {
        // Both counts go back to 0 so that this interval writes over the places of the last one
        // instead of adding behind them.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        EnginePass pass(arrays);
        pass.intervalsDone = interval;
        pass.simulatedHours = at;
        // Registration has its own EnginePass on the same arrays, so a rebuild requested there
        // would not show in the value returned below. The process count is then rewound so that
        // packing meets the process just registered.
        if (interval == 0) {
            EnginePass first(arrays);
            EXPECT_EQ(module->RegisterProcesses(first), 0);
            arrays.processCount = 0;
        }
        EXPECT_EQ(module->PackOperation(pass), 0);
        return pass.rebuildRequested;
    }

    // Members are destroyed in reverse order: the module goes before the services and database it
    // uses, and the database is closed before its folder is removed.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    ProgramState state;
    UnitServices services;
    std::unique_ptr<ParamSetter> module;
    std::vector<Applied> applied;
    std::vector<std::string> passed;
    EngineArrays arrays;
    // Separate from the time given to Pass, which does not move it. A test that sends a command
    // after some intervals must set both, or the command looks for the row in force at another
    // time.
    double hours = 0;
};

TEST_F(ParamSetterTest, ANewSetterIsStoredAndAWorksWithoutTheTablesHasNone)
{
    state.editNewProcess = false;
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "ParamSet 1");
    ParamSetterRecord& s = module->Units().At(1);
    EXPECT_TRUE(s.operation.rows.empty());
    // A single blank, not an empty string, marks a slot without a target.
    for (const SetterTarget& t : s.targets.slot)
        EXPECT_EQ(t.Input, " ");
    // The order is type, unit, stage, number, name: type 500, unit 4, stage 2, number 6. Value[2]
    // of a row belongs to this slot, as both use the same index.
    s.targets.slot[2] = {500, 4, 2, 6, "Lane 1"};
    SetterRow row;
    row.Value[2] = 7.5f;
    s.operation.rows = {row};
    {
        // A SQLiteCpp transaction rolls back when destroyed without a commit, so the three writes
        // are kept together or not at all. The block ends it before the tables are read back.
        SQLite::Transaction t(*db);
        module->WriteUnits(Works);
        module->WriteOperationTables(Works, TheRun);
        module->WriteCalibUnitTables(Works, TheRun);
        t.commit();
    }
    // A second module starts without the first one's units, so what it shows below must have come
    // from the database.
    ParamSetter reopened(services);
    ASSERT_EQ(reopened.ReadUnits(Works), 0);
    ASSERT_EQ(reopened.ResetRunData(), 0);
    ASSERT_EQ(reopened.ReadOperationTables(Works, TheRun), 0);
    ASSERT_EQ(reopened.ReadCalibUnitTables(Works, TheRun), 0);
    const ParamSetterRecord& r = reopened.Units().At(1);
    EXPECT_EQ(r.Name, "ParamSet 1");
    EXPECT_EQ(r.Model, 1);
    EXPECT_EQ(r.targets.slot[2].Input, "Lane 1");
    EXPECT_EQ(r.targets.slot[2].InDet, 6);
    EXPECT_EQ(r.targets.slot[3].Input, " ");
    ASSERT_EQ(r.operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(r.operation.rows[0].Value[2], 7.5f);

    // Missing tables are read as no setters, with status 0 and not an error. A third module is
    // used so that no unit read earlier is counted.
    db->exec("DROP TABLE ParameterSetter; DROP TABLE ParameterSetterOperation; DROP TABLE ParameterSetterCalibUnit");
    ParamSetter old(services);
    EXPECT_EQ(old.ReadUnits(Works), 0);
    EXPECT_EQ(old.UnitCount(), 0);
}

TEST_F(ParamSetterTest, EachRowIsAppliedOnceAtTheFirstIntervalAtOrAfterItsHours)
{
    ParamSetterRecord& s = Setter();
    s.targets.slot[0] = {1000, 3, 1, 3, "PID A"};
    s.targets.slot[1] = {0, 0, 0, 0, " "};
    // r0 keeps its default hours and is due at interval 0.
    SetterRow r0, r5, r10;
    r0.Value = {0.5f, 9};
    r5.Hours = 5;
    r5.Value = {0.75f, 9};
    r10.Hours = 10;
    r10.Value = {1.25f, 9};
    s.operation.rows = {r0, r5, r10};
    std::vector<int> rebuilt;
    // Interval number and hours are the same here, so row 5 is due exactly at interval 5. The ten
    // passes between the due ones must return false, because their row has already gone out.
    for (int interval = 0; interval <= 12; ++interval)
        if (Pass(interval, interval))
            rebuilt.push_back(interval);
    EXPECT_EQ(rebuilt, (std::vector<int>{0, 5, 10}));
    ASSERT_EQ(applied.size(), 3u) << "the slot without a name passes nothing";
    EXPECT_EQ(applied[0].text, "0.5");
    EXPECT_EQ(applied[1].text, "0.75");
    EXPECT_EQ(applied[2].text, "1.25");
    EXPECT_EQ(applied[2].type, 1000);
    EXPECT_EQ(applied[2].unit, 3);
    EXPECT_EQ(applied[2].number, 3);
    // The field holds a one-based position, hence the -1. The row's index comes first, zero-based,
    // so the last of three rows reads 2. The slot values follow it, which puts slot[1]'s value at
    // first + 1.
    const std::int32_t first = arrays.processTable[0].field(process_field::Operation);
    EXPECT_EQ(arrays.operation.values[static_cast<std::size_t>(first - 1)], 2) << "slot 1 holds the row applied";
    EXPECT_EQ(arrays.operation.values[static_cast<std::size_t>(first + 1)], 9) << "the unnamed slot's value is kept";
    // The type code 5400 plus the record's model, 1.
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 5401);
}

TEST_F(ParamSetterTest, ASetterWithoutRowsWarnsAndPassesZeroToItsTargets)
{
    ParamSetterRecord& s = Setter();
    s.targets.slot[0] = {500, 1, 1, 2, "Lane"};
    // A named slot counts as used even with unit 0 and number 0. Messages count outputs from one,
    // so slot[4] is reported as output 5.
    s.targets.slot[4] = {700, 0, 1, 0, "Settler"};
    const std::vector<std::string> findings = module->CheckFindings();
    // Stops the test here if the count differs, since the lines below index up to findings[2].
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0], "Parameter setter 'ParamSet 1' does not appear to have been associated with a valid "
                           "unit for output 5");
    EXPECT_EQ(findings[2], "Parameter setter 'ParamSet 1' does not appear to have any control actions");
    EXPECT_EQ(module->CheckConnections(), 0) << "warnings: the run starts";
    // Even without rows the first interval requests a rebuild, and a value of 0 goes to both named
    // slots, the one with unit 0 included.
    EXPECT_TRUE(Pass(0, 0));
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0].text, "0");
    EXPECT_EQ(applied[1].text, "0");
}

TEST_F(ParamSetterTest, NamedValuesReadWaitingAndResetLeavesRowZero)
{
    ParamSetterRecord& s = Setter();
    s.operation.rows.resize(5);
    // The rows fall due at 0, 2, 4, 6 and 8 h.
    for (std::size_t i = 0; i < 5; ++i)
        s.operation.rows[i].Hours = static_cast<float>(2 * i);
    EXPECT_EQ(module->GetNamedValue(1, 1, "anything"), "waiting");
    // With the read flag set, the text is output only: the "1" is replaced by the answer and no
    // command is carried out.
    std::string text = "1";
    module->SetNamedValue(1, 1, "clean", 0, text, true);
    EXPECT_EQ(text, "waiting");
    // At 1 h row 0 is in force and row 1, due at 2 h, is still to come.
    hours = 1;
    // The assignment inside the call yields the string itself, which can bind to the reference
    // parameter. It is needed because the read above left "waiting" in it.
    module->SetNamedValue(1, 1, "RESET-2", 0, text = "1", false);
    EXPECT_EQ(s.operation.rows.size(), 5u) << "row 1 is not yet passed";
    module->SetNamedValue(1, 1, "Reset", 0, text = "1", false);
    EXPECT_EQ(s.operation.rows.size(), 1u);
}

TEST_F(ParamSetterTest, ACommandListChangesTheRowInForceWhichGoesOutAtTheNextInterval)
{
    ParamSetterRecord& s = Setter();
    s.targets.slot[1] = {1000, 3, 1, 3, "PID A"};
    SetterRow r0, r5;
    r0.Value[1] = 2;
    r5.Hours = 5;
    r5.Value[1] = 4;
    s.operation.rows = {r0, r5};
    EXPECT_TRUE(Pass(0, 0));
    // Interval 5 is never passed, so the row of 5 h goes out late, at 6.
    EXPECT_TRUE(Pass(6, 6));
    // Makes rows[1] the row in force for the commands below.
    hours = 6;
    std::string text = "{add; 0.5; process; Tank A; value; 12; parameter; PUMP_RATE; act}";
    // Stages count from one, so stage 2 is slot[1]. The add takes its value from 4 to 4.5, and the
    // process, value and parameter entries send 12 to Tank A's PUMP_RATE.
    module->SetNamedValue(1, 2, "list", 0, text, false);
    EXPECT_FLOAT_EQ(s.operation.rows[1].Value[1], 4.5f);
    EXPECT_FLOAT_EQ(s.operation.rows[0].Value[1], 2) << "only the row in force changes";
    EXPECT_EQ(passed, (std::vector<std::string>{"Tank A/PUMP_RATE=12"}));
    EXPECT_TRUE(Pass(7, 7)) << "the changed row goes out although its index was applied";
    EXPECT_EQ(applied.back().text, "4.5");
    // The change is sent once; the next interval has nothing new.
    EXPECT_FALSE(Pass(8, 8));

    // "max" takes the larger value; a stage naming no target changes nothing.
    module->SetNamedValue(1, 2, "list", 0, text = "{max; 3}", false);
    EXPECT_FLOAT_EQ(s.operation.rows[1].Value[1], 4.5f);
    module->SetNamedValue(1, 2, "list", 0, text = "{max; 6}", false);
    EXPECT_FLOAT_EQ(s.operation.rows[1].Value[1], 6);
    // Stage 0 would be slot index -1, so the range has to be checked at both ends before the slot
    // is used.
    module->SetNamedValue(1, 0, "list", 0, text = "{add; 1}", false);
    module->SetNamedValue(1, 11, "list", 0, text = "{add; 1}", false);
    EXPECT_FLOAT_EQ(s.operation.rows[1].Value[1], 6);
    // An operand that is no number throws instead of counting as 0.
    EXPECT_THROW(module->SetNamedValue(1, 2, "list", 0, text = "{add; much}", false), std::invalid_argument);
}

TEST_F(ParamSetterTest, CleanWeedsPutsTheFirstValueBackAtTheNextInterval)
{
    ParamSetterRecord& s = Setter();
    s.targets.slot[0] = {1000, 3, 1, 3, "PID A"};
    SetterRow r0, r5;
    r0.Value = {1, 7};
    r5.Hours = 5;
    r5.Value = {3, 8};
    s.operation.rows = {r0, r5};
    EXPECT_TRUE(Pass(0, 0));
    // Interval 24 at 6 h fits the input step of 0.25 h, so the next interval, 25, falls at 6.25 h.
    EXPECT_TRUE(Pass(24, 6));
    EXPECT_EQ(applied.back().text, "3");
    hours = 6;
    std::string text = "1";
    module->SetNamedValue(1, 1, "Clean-Weeds", 0, text, false);
    EXPECT_FLOAT_EQ(s.operation.rows[1].Hours, 6.25f) << "the elapsed time and one input step";
    // Only the named target takes row 0's value, here 1 in place of 3. Moving the row's hours to
    // 6.25 makes it due exactly at the pass below.
    EXPECT_FLOAT_EQ(s.operation.rows[1].Value[0], 1);
    EXPECT_FLOAT_EQ(s.operation.rows[1].Value[1], 8) << "the other targets keep their values";
    EXPECT_TRUE(Pass(25, 6.25));
    EXPECT_EQ(applied.back().text, "1");
    module->SetNamedValue(1, 12, "clean-weeds", 0, text, false);
    EXPECT_FLOAT_EQ(s.operation.rows[1].Hours, 6.25f) << "no target 12";
}

// A works with two units a setter can change, Lane 1 and PID A, and one process for each reason to
// be left out: the influent, the setter itself and a deleted lane. Lane 1 has ID 2 but index 4,
// which shows which of the two a target stores.
Flowsheet TargetWorks()
{
    Flowsheet f;
    auto add = [&f](std::int16_t id, std::int16_t type, std::int16_t index, std::string name, bool deleted = false) {
        FlowsheetProcess p;
        p.id = id;
        p.typeCode = type;
        p.index = index;
        p.model = type == 500 ? 10 : 1;
        p.numberOfStages = type == 500 ? 3 : 1;
        p.name = std::move(name);
        p.deleted = deleted;
        f.processes.append(p);
    };
    add(1, 0, 1, "Crude");
    add(2, 500, 4, "Lane 1");
    add(3, 1000, 3, "PID A");
    add(4, 5400, 1, "ParamSet 1");
    add(5, 500, 5, "Old lane", true);
    return f;
}

TEST_F(ParamSetterTest, TheTargetFormOffersChangeableUnitsAndDropsTargetsThatAreGone)
{
    const Flowsheet works = TargetWorks();
    SetterTargets targets;
    // The name differs from the flowsheet's in case only. The target is still found, and Result
    // writes it with the flowsheet's spelling.
    targets.slot[0] = {500, 4, 2, 3, "lane 1"};
    targets.slot[1] = {500, 5, 1, 1, "Old lane"};
    SetterTargetForm form(works, targets, false, false);
    EXPECT_EQ(form.Processes(), (std::vector<std::string>{"Lane 1", "PID A"})) << "no influent, setter or deleted unit";
    EXPECT_EQ(form.NotFound(), (std::vector<std::string>{
                                   "Process Old lane was not found and has been removed from the parameter setter."}));
    // An index into Processes(), with -1 for a row without a target. The selected entries count
    // from zero too, so stage 2 shows as 1 and number 3 as 2.
    EXPECT_EQ(form.Row(0).process, 0);
    EXPECT_EQ(form.Row(0).stages.entries, (std::vector<std::string>{" 1", " 2", " 3"}));
    EXPECT_EQ(form.Row(0).stages.selected, 1);
    EXPECT_EQ(form.Row(0).parameters.selected, 2);
    EXPECT_FALSE(form.Row(0).parameters.entries.empty());
    EXPECT_EQ(form.Row(1).process, -1);

    form.ChooseProcess(2, 1);
    EXPECT_TRUE(form.Row(2).stages.entries.empty()) << "a controller has no stages to choose";
    EXPECT_FALSE(form.Row(2).stages.enabled);
    const SetterTargets after = form.Result(targets);
    EXPECT_EQ(after.slot[0].Input, "Lane 1");
    // The process's index, 4, and not its ID, 2.
    EXPECT_EQ(after.slot[0].InUnit, 4);
    EXPECT_EQ(after.slot[0].InStage, 2);
    EXPECT_EQ(after.slot[0].InDet, 3);
    EXPECT_EQ(after.slot[1].Input, " ") << "the target that is gone leaves an empty slot";
    EXPECT_EQ(after.slot[1].InType, 0);
    EXPECT_EQ(after.slot[2].Input, "PID A");
    EXPECT_EQ(after.slot[2].InType, 1000);
    EXPECT_EQ(after.slot[2].InUnit, 3);
    // Without a stage or parameter chosen, the target gets stage 1 and number 1.
    EXPECT_EQ(after.slot[2].InStage, 1);
    EXPECT_EQ(after.slot[2].InDet, 1);
    EXPECT_EQ(after.slot[3].Input, " ");

    // Through the module: Cancel keeps the targets, OK stores the rows.
    services.flowsheet = [&works]() -> const Flowsheet& { return works; };
    services.runFinished = [] { return false; };
    bool ok = false;
    // Makes the same edits each time and returns `ok`, so that only the answer decides whether
    // they are kept. It refers to locals of this test and must not be called after the test body
    // ends.
    services.setterTargetForm = [&ok](SetterTargetForm& shown) {
        shown.ChooseProcess(0, -1);
        shown.ChooseProcess(4, 0);
        // Entry 2 is the third stage, stored as InStage 3 below.
        shown.ChooseStage(4, 2);
        return ok;
    };
    module = std::make_unique<ParamSetter>(services);
    ParamSetterRecord& s = Setter();
    s.targets = targets;
    module->ShowConnections(1);
    // After Cancel not even the form's own corrections come through: the lower-case name and the
    // target that is gone both stay.
    EXPECT_EQ(s.targets.slot[0].Input, "lane 1");
    EXPECT_EQ(s.targets.slot[1].Input, "Old lane");
    ok = true;
    module->ShowConnections(1);
    EXPECT_EQ(s.targets.slot[0].Input, " ");
    EXPECT_EQ(s.targets.slot[4].Input, "Lane 1");
    EXPECT_EQ(s.targets.slot[4].InStage, 3);
    EXPECT_TRUE(module->Offers(UnitRole::ShowConnections));
}

}  // namespace
}  // namespace velda::frontend::testing
