// The final settling tank's grids with their checks, its US units and US
// settling curves, its results window and its report sections, on the
// shipped dialog databases.

#include "frontend/units/framework/stand_in_services.h"
#include "dialogs/dialog_reader.h"
#include "shell/program_state.h"
#include "shell/user_interface.h"
#include "shell/works_database.h"
#include "units/secondary/final_settlers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>

namespace velda::frontend {
namespace {

// Opens a dialog database in the folder named by the environment variable. When that is not set,
// the path is the bare file name, taken from the current directory.
std::unique_ptr<DialogDatabase> Shipped(const char* file)
{
    const char* folder = std::getenv("VELDA_TEST_PROGRAM_FOLDER");
    auto database = DialogDatabase::Open(std::filesystem::path(folder != nullptr ? folder : "") / file);
    database->OpenCursors();
    return database;
}

// Puts a script in place of the user. A test queues grid edits and message answers, calls the
// module, and then looks at the titles, messages and report sections that the callbacks recorded.
class SecondaryCompletionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        services = testing::StandInServices();
        services.state = &state;
        services.usUnits = &us;
        // The flag is read at each call and is the same one usUnits points to, so setting us
        // switches the dialogs and the unit conversions together, even in the middle of a test.
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(us ? *usDialogs : *siDialogs, owner, number, items);
        };
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>& rows,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            gridTitles.push_back(title);
            gridItems = items;
            rowTitles = rows;
            // With no edit queued the grid returns 0, as if cancelled, so an unexpected grid
            // stores nothing.
            if (grids.empty())
                return 0;
            // Each edit serves one showing. A grid that is expected to come back after a message
            // needs a second edit in the queue.
            auto edit = std::move(grids.front());
            grids.pop_front();
            return edit(table);
        };
        services.showMessage = [this](MessageNumber number) {
            messages.push_back(number);
            // Messages without a queued answer are answered with OK, so a test only queues answers
            // where the choice matters.
            if (answers.empty())
                return answer::Ok;
            const int a = answers.front();
            answers.pop_front();
            return a;
        };
        services.printSection = [this](const ReportSection& section) { sections.push_back(section); };
        services.unitName = [](ProcessTypeCode type, UnitId unit) {
            return "tank " + std::to_string(type) + "/" + std::to_string(unit);
        };
        module = std::make_unique<SECONDRY>(services);
        UnitId id = 0;
        std::string name;
        ASSERT_TRUE(module->NewUnit(1, id, name, -1));
        // Two stages, which the tests below meet again as two grid rows, two report columns and
        // the results view's stage count.
        unit().NumberOfStages = 2;
    }

    SECONDRYRecord& unit() { return module->Units().At(1); }

    // The databases, the flag and the state come before the module, so they are destroyed after it
    // and outlast the callbacks and pointers that lead to them.
    std::unique_ptr<DialogDatabase> siDialogs = Shipped("DIALOG.MDB");
    std::unique_ptr<DialogDatabase> usDialogs = Shipped("DIALOGUS.MDB");
    bool us = false;
    ProgramState state;
    UnitServices services;
    std::unique_ptr<SECONDRY> module;
    std::deque<std::function<std::int16_t(DialogTable&)>> grids;
    std::vector<std::string> gridTitles;
    DialogItems gridItems;
    std::vector<std::string> rowTitles;
    std::vector<MessageNumber> messages;
    std::deque<int> answers;
    std::vector<ReportSection> sections;
};

TEST_F(SecondaryCompletionsTest, OperationGridDropsRowsOutOfSequenceAndAsksAboutPumpingConflicts)
{
    // These two settings decide which columns are open: the return flow is entered as a flow, so
    // the ratio column is closed, and wastage method 1 closes the MLSS column.
    unit().RecycleRateOrRatio = 0;
    unit().WastageMethod = 1;
    grids.push_back([](DialogTable& t) {
        // The hours run 0, 12, 6, 24. The third row goes back in time, so it is dropped with one
        // message and the other three are kept.
        const double rows[][7] = {{0, 400, 1, 20, 2, 24, 0},
                                  {12, 450, 1, 20, 2, 24, 0},
                                  {6, 500, 1, 20, 2, 24, 0},
                                  {24, 300, 1, 20, 2, 24, 0}};
        for (std::size_t r = 0; r < 4; ++r)
            for (std::size_t c = 0; c < 7; ++c)
                t[r][c] = DialogValue(rows[r][c]);
        return std::int16_t{1};
    });
    EXPECT_EQ(module->EditOperation(1), FlagTrue);
    EXPECT_EQ(gridTitles, (std::vector<std::string>{"Operation data"}));
    // The first title is "Initial", which leaves 192 for the changes after it.
    EXPECT_EQ(rowTitles.size(), 193u);
    EXPECT_EQ(rowTitles[0], "Initial");
    EXPECT_EQ(rowTitles[2], "Change 2");
    EXPECT_TRUE(gridItems[1].ItemEnabled) << "the return flow, given as a flow";
    EXPECT_FALSE(gridItems[2].ItemEnabled) << "not as a ratio";
    EXPECT_FALSE(gridItems[6].ItemEnabled) << "no MLSS set point for wastage method 1";
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32200}));
    ASSERT_EQ(unit().operation.rows.size(), 3u);
    EXPECT_FLOAT_EQ(unit().operation.rows[1].Hours, 12);
    EXPECT_FLOAT_EQ(unit().operation.rows[2].Hours, 24);
    // The row at 24 h was entered fourth but has index 2, so the rows are numbered again after the
    // drop and leave no gap.
    EXPECT_EQ(unit().operation.rows[2].TimeIndex, 2);

    // A pump run time above its interval: OK shows the grid again, Cancel stores nothing.
    messages.clear();
    // The first row runs the pump for 30 in an interval of 24. All later rows are blanked so that
    // nothing else can raise a message.
    auto conflict = [](DialogTable& t) {
        t[0] = {DialogValue(0.0),  DialogValue(100.0), DialogValue(), DialogValue(5.0),
                DialogValue(30.0), DialogValue(24.0),  DialogValue()};
        for (std::size_t r = 1; r < t.size(); ++r)
            t[r].assign(7, DialogValue());
        return std::int16_t{1};
    };
    // The second showing changes nothing, so the same message comes again, and this time it is
    // answered with Cancel. It also sees the ratio cell, left empty the first time, filled in with
    // 1.
    grids = {conflict, [](DialogTable& t) {
                 EXPECT_DOUBLE_EQ(t[0][2].number(), 1) << "shown again with the empty ratio filled in";
                 return std::int16_t{1};
             }};
    answers = {answer::Ok, answer::Cancel};
    EXPECT_EQ(module->EditOperation(1), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32633, 32633}));
    EXPECT_EQ(unit().operation.rows.size(), 3u) << "the schedule as it was";

    // US units: the flows are entered in million gallons per day.
    us = true;
    grids = {[](DialogTable& t) {
        // Only the flow is replaced; the other cells of the first row keep what the grid was
        // opened with.
        t[0][1] = DialogValue(1.0);
        for (std::size_t r = 1; r < t.size(); ++r)
            t[r].assign(7, DialogValue());
        return std::int16_t{1};
    }};
    EXPECT_EQ(module->EditOperation(1), FlagTrue);
    // One million US gallons is 3785.41 m3, and divided by 24 hours that gives 157.725 m3/h.
    EXPECT_NEAR(unit().operation.rows[0].RASFlow, 157.725, 1e-3);
}

TEST_F(SecondaryCompletionsTest, InitialGridChecksTheBiomassAgainstTheSolids)
{
    unit().Model = 2;
    // Makes a grid edit that gives every stage the same solids and spreads the biomass evenly over
    // columns 10 to 13. Columns are written as they count from 1, hence the - 1 at each index.
    auto biomass = [](double mlss, double sum) {
        return [mlss, sum](DialogTable& t) {
            for (DialogValues& row : t) {
                row[8 - 1] = DialogValue(mlss);
                for (std::size_t c = 10; c <= 13; ++c)
                    row[c - 1] = DialogValue(sum / 4);
            }
            return std::int16_t{1};
        };
    };
    // The four parts of 775 add up to 3100, above the solids of 3000. Cancel then leaves the
    // stored value at 0.
    grids = {biomass(3000, 3100)};
    answers = {answer::Cancel};
    EXPECT_EQ(module->EditInitial(1), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32624}));
    EXPECT_FLOAT_EQ(unit().layers.At(1, StartSlot).MLSS, 0);
    EXPECT_EQ(gridTitles, (std::vector<std::string>{"Initial data"}));
    EXPECT_EQ(rowTitles, (std::vector<std::string>{"Stage1", "Stage2"}));
    EXPECT_EQ(gridItems.size(), 13u);

    messages.clear();
    // The first edit is refused, OK brings the grid back, and the second has 4 x 750 = 3000, which
    // just matches the solids. Hence one message and a stored VHets of 750.
    grids = {biomass(3000, 3100), biomass(3000, 3000)};
    answers = {answer::Ok};
    EXPECT_EQ(module->EditInitial(1), FlagTrue) << "equal sums are accepted";
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FLOAT_EQ(unit().layers.At(2, StartSlot).MLSS, 3000);
    EXPECT_FLOAT_EQ(unit().layers.At(2, StartSlot).VHets, 750);

    // The generic models: the temperature first, in degrees Fahrenheit with US units.
    unit().Model = 10;
    us = true;
    grids = {[](DialogTable& t) {
        EXPECT_EQ(t[0].size(), 24u);
        // 68 °F is (68 - 32) x 5 / 9 = 20 °C, the value stored; the results line converts it back
        // to 68.
        t[0][0] = DialogValue(68.0);
        for (DialogValues& row : t)
            row[7 - 1] = DialogValue(5000.0);  // the volatile solids hold the biomass entered before
        return std::int16_t{1};
    }};
    EXPECT_EQ(module->EditInitial(1), FlagTrue);
    EXPECT_NEAR(unit().layers.At(1, StartSlot).Temperature, 20, 1e-4);
    EXPECT_EQ(module->ResultsLineText(unit(), 1, StartSlot, 1).substr(0, 6), "1, 1, ");
    EXPECT_TRUE(module->ResultsLineText(unit(), 1, StartSlot, 1).ends_with(", 68\r\n"))
        << "a model-10 results line gives the temperature in degrees Fahrenheit";
}

TEST_F(SecondaryCompletionsTest, USUnitsOfferTheirOwnSettlingCurves)
{
    us = true;
    unit().Model = 2;
    // This curve is not among the two that US units offer, so the dialog has to open on another
    // one.
    unit().calibration.SSVIChoice = 3;
    std::string curve;
    services.showDialog = [&curve](const std::string&, const DialogItems& items, DialogValues& values, std::int16_t,
                                   std::int16_t, std::int16_t, bool) -> std::int16_t {
        curve = values[0].text();
        EXPECT_EQ(items[0].NumberOfAllowableValues, 2);
        // 10 ft/h is 3.048 m/h, the velocity expected in the calibration.
        values[2] = DialogValue(10.0);  // ft/h
        return 1;
    };
    SECONDRY usModule(services);
    usModule.Units().Append(unit());
    EXPECT_EQ(usModule.EditCalibSwg(1), FlagTrue);
    EXPECT_EQ(curve, "Entered velocities and exponents") << "curve 3 is no US choice: the first is shown";
    const SettlingCalibration& c = usModule.Units().At(1).calibration;
    // The stored number is not the position in the list: the first of the two US choices is kept
    // as 5.
    EXPECT_EQ(c.SSVIChoice, 5);
    EXPECT_NEAR(c.VesilindVelocity, 3.048, 1e-5);

    // Static data in square feet and feet.
    DialogValues shown;
    services.showDialog = [&shown](const std::string&, const DialogItems&, DialogValues& values, std::int16_t,
                                   std::int16_t, std::int16_t, bool) -> std::int16_t {
        shown = values;
        values[4] = DialogValue(10.0);
        return 1;
    };
    SECONDRY usStatic(services);
    usStatic.Units().Append(unit());
    // 100 m2 is shown as 1076.39 square feet, while the 10 entered as depth is in feet and is
    // stored as 3.048 m.
    usStatic.Units().At(1).Area = 100;
    std::string name;
    EXPECT_EQ(usStatic.EditStaticData(1, name), FlagTrue);
    EXPECT_NEAR(shown[3].number(), 1076.39, 0.01);
    EXPECT_NEAR(usStatic.Units().At(1).Depth, 3.048, 1e-5);
}

TEST_F(SecondaryCompletionsTest, ReportSectionsByCodeAndTheResultsWindow)
{
    unit().Name = "FST 1";
    // No tank is linked, so the static data section must say so in words where a tank's name would
    // stand.
    unit().AerationTankID = 0;
    // Code 10 prints several sections at once, and only the first carries the unit's name as its
    // title. The codes tried below give one section or none.
    module->PrintReport(10);
    ASSERT_EQ(sections.size(), 4u) << "static data, schedule, calibration, calibration against its defaults";
    EXPECT_EQ(sections[0].title, "FST 1");
    EXPECT_EQ(sections[1].title, "");
    EXPECT_EQ(sections[0].values[8].text(), "No aeration tank associated with settler.");
    EXPECT_EQ(sections[1].kind, ReportSection::Kind::Table);
    EXPECT_EQ(sections[1].columnTitles, (std::vector<std::string>{"Initial"}));
    EXPECT_EQ(sections[2].values[8].text(), "Not used") << "model 2 has no ammonia option";
    EXPECT_EQ(sections[3].values, sections[3].defaults) << "a default set differs in nothing";
    EXPECT_EQ(sections[3].columnTitles, (std::vector<std::string>{"Value used", "Default"}));

    sections.clear();
    module->PrintReport(60);
    EXPECT_TRUE(sections.empty());
    unit().AerationTankID = 2;
    unit().ASorOX = 1;
    module->PrintReport(20);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].values[8].text(), "tank 600/2");
    sections.clear();
    module->PrintReport(70);
    ASSERT_EQ(sections.size(), 1u);
    // Thirteen rows, as many as the initial data grid has items for model 2, with one column for
    // each of the two stages.
    EXPECT_EQ(sections[0].table.size(), 13u);
    EXPECT_EQ(sections[0].columnTitles.size(), 2u);

    UnitResultsView view;
    services.resultsFilePath = [](const std::string& name) { return std::filesystem::path("/user") / name; };
    services.showResults = [&view](const UnitResultsView& v) {
        view = v;
        return MessageNumber{0};
    };
    // A new module is made once the two results callbacks are in place, as in the dialog tests
    // above.
    SECONDRY shown(services);
    shown.Units().Append(unit());
    shown.Units().At(1).Model = 15;
    state.currentWorksId = 3;
    state.currentRunId = 2;
    EXPECT_EQ(shown.ShowResults(1), 0);
    // The name joins works 3, run 2 and unit 1 as 003, 02 and 001. The extension is taken from the
    // result itself, so this line checks only the folder and the digits.
    EXPECT_EQ(view.file, std::filesystem::path("/user") / ("00302001." + std::string(view.file.extension()).substr(1)));
    EXPECT_EQ(view.columnNames.size(), 14u);
    EXPECT_EQ(view.columnNames.front(), "Soluble BOD (mg/l)");
    EXPECT_EQ(view.columnNames.back(), "Temperature (°C)");
    EXPECT_EQ(view.stages, 2);
}

}  // namespace
}  // namespace velda::frontend
