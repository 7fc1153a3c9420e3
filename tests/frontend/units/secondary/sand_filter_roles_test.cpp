// The sand filter's grids on the shipped dialog database, its results lines,
// results window and process report, the values it answers and takes by name
// and number, and the calibration tables that go with a run or a works.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/works_database.h"
#include "shell/program_state.h"
#include "units/secondary/sand_filter.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>

namespace velda::frontend::testing {
namespace {

// A filter with one stage and a schedule of a single default row at 0 h, whose cycle time is 4 h.
// Tests that need a later row in force push a second one.
SANDRecord Filter(UnitId id, std::int16_t model)
{
    SANDRecord unit;
    unit.ID = id;
    unit.Name = "Filter " + std::to_string(id);
    unit.Model = model;
    unit.Area = 20;
    unit.Volume = 40;
    unit.NumberOfStages = 1;
    unit.LinkIDs = {21, 22, 23, 24};
    unit.operation.ResetTo(SandOperationRow{});
    return unit;
}

// An empty string, which is not the same as 0: the operation grid skips a row of these, while a
// row at 0 h counts.
DialogValue Blank() { return DialogValue(std::string()); }

// Stands in for the user of the sand filter's grids: `fill` edits the table offered and accepts
// it, and an empty `fill` cancels. Titles, rows and messages are recorded for the checks. Most
// values are read by the hooks at call time, so a test can change the clock or the message answer
// between steps.
class SandFilterRolesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.state = &state;
        services.usUnits = &us;
        services = StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>& rows,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            gridTitle = title;
            gridItems = items;
            gridRows = rows;
            // Copied before `fill` runs, so it holds what the module offered, even when the grid
            // is then cancelled.
            shownTable = table;
            if (!fill)
                return 0;
            fill(table);
            return 1;
        };
        services.showMessage = [this](MessageNumber n) {
            messages.push_back(n);
            // The answer is 1 unless a test changes it; 2 stands for Cancel.
            return messageAnswer;
        };
        services.elapsedHours = [this] { return hours; };
        // Link 7 carries 10 and other links nothing, which gives the DEPTH checks one flowing and
        // one idle link.
        services.linkFlow = [](LinkId link) { return link == 7 ? 10.0 : 0.0; };
        module = std::make_unique<SAND>(services);
    }

    SANDRecord& Add(SANDRecord unit)
    {
        module->Units().Append(std::move(unit));
        // Positions count from 1, so Count() is the position of the unit just appended.
        return module->Units().At(module->Units().Count());
    }

    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    bool us = false;
    double hours = 0;
    UnitServices services;
    std::unique_ptr<SAND> module;
    std::string gridTitle;
    DialogItems gridItems;
    std::vector<std::string> gridRows;
    DialogTable shownTable;
    std::function<void(DialogTable&)> fill;
    std::vector<MessageNumber> messages;
    int messageAnswer = 1;
};

// Runs the edited schedule through three row orders and then through a share that raises a
// question. The cases share one filter, so each starts from the schedule the case before it
// stored.
TEST_F(SandFilterRolesTest, OperationGridKeepsRowsInOrderAndRefusesACapturedShareOutsideOneWithABackwash)
{
    Add(Filter(1, 1));
    struct Case {
        const char* what;
        std::vector<std::optional<float>> times;  // none: a blank row
        std::vector<float> kept;
        bool outOfOrder;
    };
    // In the first case 5 h comes after 8 h, so it is dropped with message 32200, and 12 h is kept
    // because it is later than 8. In the second the first row is moved to 0 h without a message.
    // In the third the blank row is skipped and 6 h moves up.
    const Case cases[] = {
        {"0, 8, 5 and 12 h", {0.0f, 8.0f, 5.0f, 12.0f}, {0, 8, 12}, true},
        {"a first row at 3 h", {3.0f, 6.0f}, {0, 6}, false},
        {"a blank row between", {0.0f, std::nullopt, 6.0f}, {0, 6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        fill = [&c](DialogTable& table) {
            // The grid opens with the stored schedule, so it is blanked first; otherwise rows of
            // the case before would mix with this one.
            for (auto& row : table)
                row.assign(row.size(), Blank());
            for (std::size_t r = 0; r < c.times.size(); ++r)
                if (c.times[r]) {
                    table[r][0] = DialogValue(*c.times[r]);
                    // Gives 0.05, 0.10, 0.15 and 0.20 down the rows. With a captured share of 0.5
                    // no question about the share is raised, so `messages` shows just the order
                    // check.
                    table[r][1] = DialogValue(0.05f * static_cast<float>(r + 1));
                    table[r][2] = DialogValue(0.5);
                }
        };
        ASSERT_EQ(module->EditOperation(1), FlagTrue);
        EXPECT_EQ(gridTitle, "Operation data");
        ASSERT_EQ(gridItems.size(), 3u) << "time, backwash fraction, captured share";
        ASSERT_EQ(gridRows.size(), 11u);
        EXPECT_EQ(gridRows[0], "Initial");
        EXPECT_EQ(gridRows[10], "Change 10");
        const auto& rows = module->Units().At(1).operation.rows;
        ASSERT_EQ(rows.size(), c.kept.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Indexes are given anew to the rows that are kept: 12 h was on grid row 3 and is
            // stored as index 2.
            EXPECT_EQ(rows[r].TimeIndex, static_cast<std::int16_t>(r));
            EXPECT_FLOAT_EQ(rows[r].Hours, c.kept[r]);
            EXPECT_FLOAT_EQ(rows[r].TSS, 0.5f);
        }
        EXPECT_EQ(messages, c.outOfOrder ? std::vector<MessageNumber>{32200} : std::vector<MessageNumber>{});
    }

    // A captured share of 10000 with a share of the flow to the backwash: 12661, and Cancel keeps the schedule.
    const auto before = module->Units().At(1).operation.rows;
    messages.clear();
    messageAnswer = 2;
    // The rest of the table stays as offered, so the share on the first row is what raises the
    // message.
    fill = [](DialogTable& table) {
        table[0][1] = DialogValue(0.1);
        table[0][2] = DialogValue(10000.0);
    };
    EXPECT_EQ(module->EditOperation(1), 0);
    EXPECT_EQ(messages, std::vector<MessageNumber>{12661});
    EXPECT_EQ(module->Units().At(1).operation.rows.size(), before.size());
    // 0.5 is the share stored by the last case, so the 10000 did not get through.
    EXPECT_FLOAT_EQ(module->Units().At(1).operation.rows[0].TSS, 0.5f);

    // Model 2's grid has its seven values; a cancelled grid stores nothing.
    Add(Filter(2, 2));
    fill = nullptr;
    EXPECT_EQ(module->EditOperation(2), 0);
    // The time column plus the seven values of model 2; shownTable is filled although the grid was
    // cancelled.
    ASSERT_EQ(gridItems.size(), 8u);
    EXPECT_EQ(shownTable[0][4], DialogValue(4.0f)) << "the cycle time of the reset row";
}

// Follows the 44 bed deposits from the grid into the results line, results window and report. A
// model 1 filter goes along throughout to show where it has nothing to give.
TEST_F(SandFilterRolesTest, BedDepositsResultsLinesWindowAndReportOfAModelTwoFilter)
{
    Add(Filter(1, 1));
    // The reference points into the module's list, so the deposits entered in the grid can be read
    // from it.
    SANDRecord& bed = Add(Filter(2, 2));
    fill = [](DialogTable& table) {
        // One row, as the filter has one stage, with a column for each deposit.
        ASSERT_EQ(table.size(), 1u);
        table[0][0] = DialogValue(5.0);
        table[0][43] = DialogValue(7.5);
    };
    EXPECT_EQ(module->EditInitial(1), 0) << "model 1 has no state";
    // An empty title shows that the grid was not opened at all, which a return of 0 alone would
    // not tell from a cancel.
    EXPECT_TRUE(gridTitle.empty());
    ASSERT_EQ(module->EditInitial(2), FlagTrue);
    EXPECT_EQ(gridTitle, "Edit sand filter initial data");
    EXPECT_EQ(gridRows, std::vector<std::string>{"Bed deposit"});
    ASSERT_EQ(gridItems.size(), 44u);
    EXPECT_EQ(gridItems[0].Prompt, "VFA (g)");
    EXPECT_FLOAT_EQ(bed.stages.At(1, StartSlot).Value[0], 5);
    EXPECT_FLOAT_EQ(bed.stages.At(1, StartSlot).Value[43], 7.5f);
    EXPECT_FLOAT_EQ(bed.stages.At(1, EndSlot).Value[0], 0) << "the grid edits the start state";

    // One line an interval: the hours and the 44 deposits of the state just unpacked; model 1 none.
    std::ostringstream file;
    // The hook is set before a new module is built from the services. That module gets a copy of
    // `bed`, which brings the deposits entered above.
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    SAND writer(services);
    writer.Units().Append(Filter(1, 1));
    writer.Units().Append(bed);
    // Both filters are given a file number, so model 1 writes nothing because of its model and not
    // for want of a file.
    writer.Units().At(1).ResultsFileNumber = 1;
    writer.Units().At(2).ResultsFileNumber = 1;
    // The end state differs from the start state, which holds 5 and 7.5. A line that begins 0, 2.5
    // therefore comes from the slot asked for.
    writer.Units().At(2).stages.At(1, EndSlot).Value[1] = 2.5f;
    hours = 1.5;
    ASSERT_EQ(writer.WriteResultsLine(EndSlot), 0);
    std::string expected = "1.5, 0, 2.5";
    // Adds 42 zeros to the hours and the first two deposits: 1 + 2 + 42 = 45 items.
    for (int j = 3; j <= 44; ++j)
        expected += ", 0";
    EXPECT_EQ(file.str(), expected + "\r\n") << "45 items and no stage number";

    // The results window names the deposits; the report's sections by code.
    std::optional<UnitResultsView> shown;
    services.resultsFilePath = [](const std::string& name) { return std::filesystem::path(name); };
    services.showResults = [&shown](const UnitResultsView& view) {
        shown = view;
        return MessageNumber{0};
    };
    std::vector<ReportSection> printed;
    services.printSection = [&printed](const ReportSection& section) { printed.push_back(section); };
    SAND viewer(services);
    viewer.Units().Append(Filter(1, 1));
    viewer.Units().Append(bed);
    ASSERT_EQ(viewer.ShowResults(2), 0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->typeCode, 4300);
    EXPECT_EQ(shown->stages, 1);
    ASSERT_EQ(shown->columnNames.size(), 44u);
    EXPECT_EQ(shown->columnNames[1], "Soluble BOD (g)");
    EXPECT_EQ(shown->formats, std::vector<std::string>(44, "0.0"));

    // Two sections for each filter, in list order, so printed[3] is the operation of filter 2. The
    // filter's name stands on the first of its sections and the second has no title.
    viewer.PrintReport(10);
    ASSERT_EQ(printed.size(), 4u) << "dimensions and operation of each filter";
    EXPECT_EQ(printed[0].title, "Filter 1");
    EXPECT_EQ(printed[0].values[1], DialogValue(std::string("Simple")));
    EXPECT_TRUE(printed[1].title.empty());
    EXPECT_EQ(printed[1].table.size(), 3u) << "time and the model's two values";
    EXPECT_EQ(printed[3].table.size(), 8u) << "time and model 2's seven values";
    // The report turns the grid round: values run down the rows, and the eleven schedule rows,
    // Initial and ten changes, become columns.
    EXPECT_EQ(printed[3].columnTitles.size(), 11u);
    printed.clear();
    viewer.PrintReport(70);
    ASSERT_EQ(printed.size(), 1u) << "only model 2 has tank contents";
    EXPECT_EQ(printed[0].title, "Filter 2");
    EXPECT_EQ(printed[0].columnTitles, std::vector<std::string>{"Bed deposit"});
    ASSERT_EQ(printed[0].table.size(), 44u);
    // 7.5 was entered into the start state and the end state has 0 here, so the report reads the
    // start state.
    EXPECT_EQ(printed[0].table[43][0], DialogValue(7.5f));
    printed.clear();
    viewer.PrintReport(90);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].kind, ReportSection::Kind::TimeSeries);
    printed.clear();
    viewer.PrintReport(40);
    EXPECT_TRUE(printed.empty());
}

// Checks that reads follow the clock: row 1 applies from 24 h, so 30 h reads it and 2 h reads row
// 0.
TEST_F(SandFilterRolesTest, NamedValuesReadTheRowInForce)
{
    SANDRecord unit = Filter(1, 2);
    SandOperationRow later;
    later.TimeIndex = 1;
    later.Hours = 24;
    later.CycleTime = 6;
    later.Best = 0.9f;
    later.Foul = 0.1f;
    unit.operation.rows.push_back(later);
    Add(unit);
    hours = 30;
    // The row in force has a 6 h cycle, so the cycles a day are 24 / 6 = 4.
    EXPECT_EQ(module->GetNamedValue(1, 1, "BACKWASH-PERIOD"), "6");
    EXPECT_EQ(module->GetNamedValue(1, 1, "backwash-cycles"), "4");
    // Names match in either case. A name or unit that cannot be answered gives the text -999, not
    // an empty one.
    EXPECT_EQ(module->GetNamedValue(1, 1, "bod"), module->GetNamedValue(1, 1, "BOD"));
    EXPECT_EQ(module->GetNamedValue(1, 1, "BOD"), "0");
    EXPECT_EQ(module->GetNamedValue(1, 1, "VSS"), "-999");
    EXPECT_EQ(module->GetNamedValue(1, 1, "NO-SUCH-NAME"), "-999");
    EXPECT_EQ(module->GetNamedValue(9, 1, "BOD"), "-999") << "no such unit";
    // At 30 h the row in force (Best 0.9, fouling 0.1/h) gives E = max(0.9 exp(-3), 0.3) = 0.3,
    // below 0.75 x 0.9; row 0 would have said the media looked normal.
    EXPECT_NEAR(SandBedEfficiency(module->Units().At(1), hours), 0.3, 1e-6);
    EXPECT_EQ(module->GetNamedValue(1, 1, "CHECK-MEDIA"), "Media shows signs of being fouled");
    hours = 2;
    EXPECT_EQ(module->GetNamedValue(1, 1, "CHECK-MEDIA"), "Media looks normal");
    EXPECT_EQ(module->GetNamedValue(1, 1, "BACKWASH-PERIOD"), "4");
    // DEPTH: the flow of the link named by the stage argument over the area and E.
    const double e = SandBedEfficiency(module->Units().At(1), hours);
    // The stage argument is a link here: link 7 carries 10 over 20 m2, divided by E. Link 8 has no
    // flow and gives 0.
    EXPECT_NEAR(std::stod(module->GetNamedValue(1, 7, "DEPTH")), 10 / 20.0 / e, 1e-5);
    EXPECT_EQ(module->GetNamedValue(1, 8, "DEPTH"), "0");

    // Cycles a day: 24 / 5 = 4.8 gives 5, 24 / 9.6 = 2.5 gives 2 (halves to even), a cycle time of 0 "-999".
    for (const auto& [cycle, expected] : {std::pair{5.0f, "5"}, std::pair{9.6f, "2"}, std::pair{0.0f, "-999"}}) {
        // Row 0 is changed because the clock still stands at 2 h. The zero cycle has to be caught
        // before the division.
        module->Units().At(1).operation.rows[0].CycleTime = cycle;
        EXPECT_EQ(module->GetNamedValue(1, 1, "BACKWASH-CYCLES"), expected) << cycle;
    }
}

// Named setters write the row in force at 30 h, which is row 1, while reading back through the
// same call takes row 0. The setters by number write row 0.
TEST_F(SandFilterRolesTest, SettersSpreadTheBackwashOfFiltersSetTogetherAndRefuseACountOfZero)
{
    for (UnitId id = 1; id <= 4; ++id) {
        SANDRecord unit = Filter(id, 2);
        SandOperationRow later;
        later.TimeIndex = 1;
        later.Hours = 24;
        unit.operation.rows.push_back(later);
        Add(unit);
    }
    hours = 30;
    // Six cycles a day make a cycle of 24 / 6 = 4 h. Filter 2 of four starts (2 - 1) / 4 of a
    // cycle later, at phase 1.
    std::string text = "6";
    module->SetNamedValue(2, 1, "BACKWASH-CYCLES", 0, text, false);
    const auto& rows = module->Units().At(2).operation.rows;
    EXPECT_FLOAT_EQ(rows[1].CycleTime, 4);
    EXPECT_FLOAT_EQ(rows[1].Phase, 1) << "the second of four filters: a quarter of the cycle";
    EXPECT_FLOAT_EQ(rows[0].CycleTime, 4);
    EXPECT_FLOAT_EQ(rows[0].Phase, 0) << "the row before the one in force stays";

    for (const char* refused : {"0", "six", ""}) {
        text = refused;
        module->SetNamedValue(3, 1, "BACKWASH-CYCLES", 0, text, false);
        EXPECT_FLOAT_EQ(module->Units().At(3).operation.rows[1].CycleTime, 4) << refused;
        // The cycle time was 4 already, so the phase is the telling check: an accepted 6 would
        // have given filter 3 a phase of 2.
        EXPECT_FLOAT_EQ(module->Units().At(3).operation.rows[1].Phase, 0) << refused;
    }
    text = "0";
    module->SetNamedValue(3, 1, "BACKWASH-CYCLES", 0, text, false);
    // The refusal is reported through the same string that carried the value in.
    EXPECT_EQ(text, "-999");

    text = "7.5";
    module->SetNamedValue(1, 1, "backwash-period", 0, text, false);
    EXPECT_FLOAT_EQ(module->Units().At(1).operation.rows[1].CycleTime, 7.5f);
    EXPECT_FLOAT_EQ(module->Units().At(1).operation.rows[0].CycleTime, 4);
    module->SetNamedValue(1, 1, "BACKWASH-PERIOD", 0, text, true);
    EXPECT_EQ(text, "4") << "read back from row 0";
    module->SetNamedValue(1, 1, "BACKWASH-CYCLES", 0, text, true);
    // Read from row 0, where the cycle is still 4 h: 24 / 4 = 6. The 7.5 h just stored in row 1
    // plays no part.
    EXPECT_EQ(text, "6");
    module->Units().At(1).operation.rows[0].CycleTime = 0;
    module->SetNamedValue(1, 1, "BACKWASH-CYCLES", 0, text, true);
    EXPECT_EQ(text, "-999");

    // By number: the backwash fraction and captured share of row 0 as text; volume and area.
    text = "0.2";
    // Number 1 is the backwash fraction and number 2 the captured share.
    module->SetParameterText(4, 0, 1, text, false);
    text = "0.7";
    module->SetParameterText(4, 0, 2, text, false);
    EXPECT_FLOAT_EQ(module->Units().At(4).operation.rows[0].Fraction, 0.2f);
    EXPECT_FLOAT_EQ(module->Units().At(4).operation.rows[0].TSS, 0.7f);
    EXPECT_FLOAT_EQ(module->Units().At(4).operation.rows[1].Fraction, 0) << "later rows keep theirs";
    module->MarkDeleted(3, FlagTrue);
    text = "0.2";
    module->SetParameterText(3, 0, 1, text, false);
    EXPECT_FLOAT_EQ(module->Units().At(3).operation.rows[0].Fraction, 0) << "a deleted unit is not set";
    // The same numbers mean other things here: 1 is the volume and 2 the area.
    module->SetParameter(4, 0, 1, 55);
    module->SetParameter(4, 0, 2, 12);
    EXPECT_FLOAT_EQ(module->Units().At(4).Volume, 55);
    EXPECT_FLOAT_EQ(module->Units().At(4).Area, 12);
    us = true;
    // 264.172052 US gallons are one cubic metre.
    module->SetParameter(4, 0, 1, 264.172052f);
    EXPECT_NEAR(module->Units().At(4).Volume, 1, 1e-5) << "US gallons";
    EXPECT_FALSE(module->Offers(UnitRole::GetParameter));
    EXPECT_FALSE(module->Offers(UnitRole::CostParameters)) << "sand filters have no cost";
}

// Needs the works database and no dialogs, so it does without the fixture above.
TEST(SandFilterTablesTest, CalibrationTablesGoWithTheirRunAndWorks)
{
    TempFolder folder;
    SQLite::Database db(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
    UnitServices services;
    services.worksDatabase = [&db]() -> SQLite::Database& { return db; };
    SAND module(StandInServices(services));
    for (const char* table : {"SANDTankCalibSwg", "SANDTankCalibUnit"})
        for (int run : {1, 2})
            db.exec(std::string("INSERT INTO ") + table + " VALUES (3, " + std::to_string(run) + ", 1)");
    auto rows = [&db](const char* table) {
        SQLite::Statement q(db, std::string("SELECT count(*) FROM ") + table + " WHERE WorksID = 3");
        q.executeStep();
        return q.getColumn(0).getInt();
    };
    module.DeleteRunData(3, 2);
    // Run 1 keeps its row in both tables, so the delete is limited to the run it was given;
    // deleting the works then clears the rest.
    EXPECT_EQ(rows("SANDTankCalibSwg"), 1);
    EXPECT_EQ(rows("SANDTankCalibUnit"), 1);
    module.DeleteWorksData(3);
    EXPECT_EQ(rows("SANDTankCalibSwg"), 0);
    EXPECT_EQ(rows("SANDTankCalibUnit"), 0);
}

}  // namespace
}  // namespace velda::frontend::testing
