/*
 * Runs ShowResults on small record files written to a temporary folder and checks the grid, chart,
 * statistics, messages and status text that come out. The fixture fills the viewer's ports with
 * callbacks: dialogs are answered from tick_, view_ and cancelView_, and whatever the viewer
 * reports or presents is kept in members for the assertions. A test therefore sets its script
 * members first, calls ShowResults, then reads the newest window through Shown(). Messages,
 * captions and documents pile up over the calls of one test, so a test with several calls has to
 * clear or count them. The last test calls the stage rule, the view lookup and the field reader
 * directly, without the fixture.
 */
#include "units/framework/chart_writing.h"
#include "results/viewer/layered_results_views.h"
#include "results/viewer/unit_results_viewer.h"

#include "dialogs/dialog_dates.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace velda::frontend {
namespace {

using namespace message_numbers;

// The viewer against a scripted person: the determinands ticked, the view
// chosen (none: the preset one), and what it said, showed and opened.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = velda::frontend::testing::MakeTempFolder("viewer_test_");
        ports_.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values) {
            titles_.push_back(title);
            // The two dialogs share one port and are told apart by shape: a lone combo box is the
            // view choice, anything else is taken as the list of determinands. The preset is noted
            // before the cancel check, so it is known even when the choice is cancelled.
            if (items.size() == 1 && items.front().ControlType == "COMBOBOX") {
                preset_ = values.empty() ? std::string() : values.front().text();
                if (cancelView_)
                    return std::int16_t{0};
                // An empty view_ leaves values untouched, which accepts the view the dialog opened
                // with.
                if (!view_.empty())
                    values = {DialogValue(view_)};
                return std::int16_t{1};
            }
            presetTicks_.clear();
            // The incoming ticks must be read before the loop below overwrites them with the
            // scripted ones. Ticks are numbered from 1 while values is indexed from 0, hence the +
            // 1 in both loops.
            for (std::size_t j = 0; j < values.size(); ++j)
                if (values[j].number() != 0)
                    presetTicks_.insert(static_cast<int>(j) + 1);
            for (std::size_t j = 0; j < values.size(); ++j)
                values[j] = DialogValue(tick_.count(static_cast<int>(j) + 1) ? 1 : 0);
            return std::int16_t{1};
        };
        ports_.showMessage = [this](MessageNumber n) { messages_.push_back(n); };
        ports_.statusText = [this](const std::string& text) { status_ = text; };
        // The slot handed back is the number of windows opened so far, so the first window is 1
        // and Shown() can find the newest from captions_.size().
        ports_.newWindow = [this](const std::string& caption) {
            captions_.push_back(caption);
            return static_cast<std::int16_t>(captions_.size());
        };
        // Presenting again to the same slot replaces the earlier copy, so the assertions see the
        // last document given to a window.
        ports_.present = [this](std::int16_t slot, const ResultsDocument& document) { shown_[slot] = document; };
        ports_.runName = "Run A";
        ports_.worksName = "Works W";
        ports_.runStart = *DateSerial(2020, 1, 1);
        ports_.numberOfTimesteps = 0;
        ports_.inputTimestep = 1;
        ports_.outputTimestep = 1;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        const auto path = folder_ / name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the viewer opens it. Binary mode keeps the line ends as written, which
        // lets tests mix \r\n and \n.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    UnitResultsView View(ProcessTypeCode type, int stages, std::vector<std::string> names,
                         const std::filesystem::path& file)
    {
        UnitResultsView view;
        view.typeCode = type;
        view.unitName = "Unit";
        view.file = file;
        view.stages = stages;
        // The formats are sized from names before names is moved from on the next line; in the
        // other order the count could no longer be relied on.
        view.formats.assign(names.size(), "0.0");
        view.columnNames = std::move(names);
        return view;
    }
    // Gives the document of the newest window. The at() throws if no window was opened or nothing
    // was presented to it, so a test that expects no window checks captions_ instead.
    const ResultsDocument& Shown() { return shown_.at(static_cast<std::int16_t>(captions_.size())); }

    std::filesystem::path folder_;
    ResultsViewerPorts ports_;
    std::set<int> tick_;
    std::set<int> presetTicks_;  // ticked when the determinands dialog opened
    std::string view_;
    bool cancelView_ = false;
    std::string preset_;
    std::vector<std::string> titles_;
    std::vector<MessageNumber> messages_;
    std::string status_;
    std::vector<std::string> captions_;
    std::map<std::int16_t, ResultsDocument> shown_;
};

TEST_F(ViewerTest, SingleStageUnitShowsDatesSeriesAndStatistics)
{
    // A primary tank's records: hours, stage, then COD and SS.
    const auto file = Write("0010100A.PSD", "0, 1, 100, 40\r\n1, 1, 200, 50\r\n1.999, 1, 300, 30\r\n");
    tick_ = {1, 2};
    view_ = "Graph and statistics";
    ports_.numberOfTimesteps = 4;  // 4 one-hour steps: 5 rows expected before reading
    EXPECT_EQ(ShowResults(View(200, 1, {"COD", "SS"}, file), ports_), 0);
    EXPECT_EQ(titles_, (std::vector<std::string>{"Unit", "Unit results"}));
    EXPECT_EQ(preset_, "Timeseries data");  // the second view is preset
    ASSERT_EQ(captions_, std::vector<std::string>{"Unit:Run A:Works W"});
    const ResultsDocument& doc = Shown();
    EXPECT_EQ(doc.view, 4);
    EXPECT_EQ(doc.results.cell(0, 0), "Date and time (dd/mm/yyyy hh:nn)");
    EXPECT_EQ(doc.results.cell(0, 1), "Elapsed time (h)");
    EXPECT_EQ(doc.results.cell(0, 2), "COD");
    EXPECT_EQ(doc.results.cell(0, 3), "SS");
    // One heading row plus the 5 rows expected from the timesteps, although the file holds only 3
    // records.
    EXPECT_EQ(doc.results.rowCount(), 6);
    EXPECT_EQ(doc.results.cell(1, 0), "01/01/2020 00:00");
    // 1.999 h is dated 119 minutes after the start and shown as 2.00.
    EXPECT_EQ(doc.results.cell(3, 0), "01/01/2020 01:59");
    EXPECT_EQ(doc.results.cell(3, 1), "2.00");
    EXPECT_EQ(doc.results.cell(3, 2), "300.0");
    // One series per ticked determinand, X the hours.
    ASSERT_EQ(doc.chart.seriesCount, 2);
    EXPECT_EQ(doc.chart.labels[0], "COD");
    EXPECT_EQ(doc.chart.pointCount, 3);
    EXPECT_NEAR(doc.chart.X(3), 1.999, 1e-6);
    EXPECT_DOUBLE_EQ(doc.chart.Y(2, 2), 50);
    // Mean (100 + 200 + 300) / 3, minimum and maximum.
    EXPECT_EQ(doc.stats.cell(1, 0), "Mean");
    EXPECT_EQ(doc.stats.cell(1, 1), "200.0");
    EXPECT_EQ(doc.stats.cell(2, 1), "100.0");
    EXPECT_EQ(doc.stats.cell(3, 1), "300.0");
    // The SS column is averaged separately: (40 + 50 + 30) / 3 = 40.
    EXPECT_EQ(doc.stats.cell(1, 2), "40.0");
    EXPECT_FALSE(doc.show3D);
    EXPECT_EQ(status_, "Ready");
    EXPECT_TRUE(messages_.empty());
}

// The hours run 0, 1, 2 and then fall back to 0, so the first three records are kept and the last
// two dropped. The mean tells the cases apart: (1 + 2 + 3) / 3 = 2, where all five values would
// give 3.
TEST_F(ViewerTest, ATimeZeroAfterLaterTimesEndsTheRecords)
{
    const auto file = Write("a.PSD", "0, 1, 1\n1, 1, 2\n2, 1, 3\n0, 1, 4\n1, 1, 5\n");
    tick_ = {1};
    EXPECT_EQ(ShowResults(View(200, 1, {"COD"}, file), ports_), 0);
    const ResultsDocument& doc = Shown();
    EXPECT_EQ(doc.results.cell(3, 2), "3.0");
    EXPECT_EQ(doc.results.cell(4, 2), "");
    EXPECT_EQ(doc.chart.pointCount, 3);
    EXPECT_EQ(doc.stats.cell(1, 1), "2.0");  // the records cut off take no part
}

TEST_F(ViewerTest, MissingEmptyAndBrokenFiles)
{
    // showMessageWhere is not set yet, so this first failure has to arrive through showMessage.
    EXPECT_EQ(ShowResults(View(200, 1, {"COD"}, folder_ / "none.PSD"), ports_), ResultsOpenError);
    EXPECT_EQ(messages_, std::vector<MessageNumber>{ResultsOpenError});
    messages_.clear();
    // Where the shell can say why, a file that is not there at all is said to be
    // results never produced, naming the file.
    std::vector<std::string> wheres;
    ports_.showMessageWhere = [&](MessageNumber n, const std::string& where) {
        messages_.push_back(n);
        wheres.push_back(where);
    };
    EXPECT_EQ(ShowResults(View(200, 1, {"COD"}, folder_ / "none.PSD"), ports_), ResultsOpenError);
    EXPECT_EQ(messages_, std::vector<MessageNumber>{ResultsOpenError});
    ASSERT_EQ(wheres.size(), 1u);
    EXPECT_NE(wheres[0].find("This run's results have not been produced"), std::string::npos) << wheres[0];
    EXPECT_NE(wheres[0].find("none.PSD"), std::string::npos) << wheres[0];
    // The callback holds a reference to the local wheres, while ports_ belongs to the fixture and
    // outlives the test body. Clearing it also sends the messages below through showMessage again.
    ports_.showMessageWhere = nullptr;
    messages_.clear();
    // An empty file: no message, no window.
    EXPECT_EQ(ShowResults(View(200, 1, {"COD"}, Write("e.PSD", "")), ports_), ResultsReadError);
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(captions_.empty());
    EXPECT_EQ(status_, "Ready");
    // A record cut short: reading past the end, then 32316; the window keeps what it holds.
    tick_ = {1, 2};
    // The second record ends after COD, so the read of its SS value runs off the end of the file.
    // The first record was complete and its 5 stays in the grid.
    EXPECT_EQ(ShowResults(View(200, 1, {"COD", "SS"}, Write("s.PSD", "0, 1, 5, 6\n1, 1, 7\n")), ports_),
              ResultsReadError);
    EXPECT_EQ(messages_, (std::vector<MessageNumber>{ReadPastEnd, ResultsReadError}));
    EXPECT_EQ(Shown().results.cell(1, 2), "5.0");
    messages_.clear();
    // A text in a numeric column.
    EXPECT_EQ(ShowResults(View(200, 1, {"COD"}, Write("t.PSD", "0, 1, abc\n")), ports_), ResultsReadError);
    EXPECT_EQ(messages_, (std::vector<MessageNumber>{TypeMismatch, ResultsReadError}));
    // Cancelling the view choice opens nothing.
    cancelView_ = true;
    // Earlier steps of this test have already opened windows, so the check compares with the count
    // taken here instead of expecting none.
    const std::size_t windows = captions_.size();
    EXPECT_EQ(ShowResults(View(200, 1, {"COD"}, Write("c.PSD", "0, 1, 1\n")), ports_), 0);
    EXPECT_EQ(captions_.size(), windows);
}

TEST_F(ViewerTest, SandFilterReadsAStageOnlyWithStagesAndShowsThreeDCharts)
{
    tick_ = {1};
    // One stage: no stage field, the single-stage layout.
    EXPECT_EQ(ShowResults(View(4300, 1, {"SS"}, Write("one.SAND", "0, 5\n1, 7\n")), ports_), 0);
    EXPECT_EQ(Shown().results.cell(2, 2), "7.0");
    EXPECT_FALSE(Shown().show3D);
    EXPECT_TRUE(Shown().charts3d.empty());
    // Two stages: the Stage column, a 3D chart per determinand, statistics per stage.
    EXPECT_EQ(ShowResults(View(4300, 2, {"SS", "COD"},
                               Write("two.SAND", "0, 1, 5, 50\n0, 2, 6, 60\n1, 1, 7, 70\n1, 2, 10, 80\n")),
                          ports_),
              0);
    const ResultsDocument& doc = Shown();
    EXPECT_TRUE(doc.show3D);
    EXPECT_EQ(doc.results.cell(0, 2), "Stage");
    EXPECT_EQ(doc.results.cell(0, 3), "SS");
    // Rows follow the records, so row 2 is hour 0 at stage 2. The Stage column pushes the
    // determinands one column to the right of the single-stage layout.
    EXPECT_EQ(doc.results.cell(2, 2), "2");
    EXPECT_EQ(doc.results.cell(4, 3), "10.0");
    EXPECT_EQ(doc.results.frozenColumns, 1);
    // The file holds two determinands but only SS is ticked, so one 3D chart is made, with one
    // column for each of the two stages.
    ASSERT_EQ(doc.charts3d.size(), 1u);
    EXPECT_EQ(doc.charts3d[0].columns, 2);
    EXPECT_DOUBLE_EQ(doc.charts3d[0].value(2, 2), 10);
    // The label is padded to the seven characters of Minimum and Maximum, and the comparison is
    // exact. Each statistic takes two rows here, one per stage, so the labels stand in rows 1, 3
    // and 5.
    EXPECT_EQ(doc.stats.cell(1, 0), "Mean   ");
    EXPECT_EQ(doc.stats.cell(3, 0), "Minimum");
    EXPECT_EQ(doc.stats.cell(5, 0), "Maximum");
    EXPECT_EQ(doc.stats.cell(2, 1), "2");
    EXPECT_EQ(doc.stats.cell(2, 2), "8.0");  // stage 2: (6 + 10) / 2
    EXPECT_EQ(doc.stats.cell(4, 2), "6.0");
    EXPECT_EQ(doc.stats.cell(6, 2), "10.0");
}

// A unit whose lines carry no stage field says so whatever its type code: a
// controller's hours and labels, read by a staged kind's code.
TEST_F(ViewerTest, AViewWithoutAStageColumnReadsTheHoursAndTheValues)
{
    UnitResultsView view = View(200, 1, {"Output #1", "Output #2"}, Write("f.FUZ", "0, NF, N\n1.5, LI, SD\n"));
    // The $ format marks a column as text; with the fixture's default of 0.0 these labels would be
    // expected to be numbers.
    view.formats = {"$", "$"};
    view.noStageColumn = true;
    tick_ = {1, 2};
    EXPECT_EQ(ShowResults(view, ports_), 0);
    EXPECT_EQ(Shown().results.cell(2, 1), "1.50");
    EXPECT_EQ(Shown().results.cell(2, 2), "LI");
    EXPECT_EQ(Shown().results.cell(2, 3), "SD");
    // Without the flag the same code reads a stage and refuses the label in its place.
    view.noStageColumn = false;
    // NF now stands where the stage number is read, so the very first record fails.
    EXPECT_EQ(ShowResults(view, ports_), ResultsReadError);
}

TEST_F(ViewerTest, TextColumnsAndNoTick)
{
    UnitResultsView view = View(200, 1, {"Mode", "COD"}, Write("m.PSD", "0, 1, on, 3\n1, 1, off, 5\n"));
    view.formats = {"$", "0.0"};
    tick_ = {1, 2};
    EXPECT_EQ(ShowResults(view, ports_), 0);
    EXPECT_EQ(Shown().results.cell(2, 2), "off");
    // A text column keeps its heading in the statistics but its cells stay blank, so COD remains
    // in the second column with (3 + 5) / 2 = 4.
    EXPECT_EQ(Shown().stats.cell(0, 1), "Mode");
    EXPECT_EQ(Shown().stats.cell(1, 1), "");
    EXPECT_EQ(Shown().stats.cell(1, 2), "4.0");
    // Nothing ticked: the date and time columns only.
    tick_.clear();
    EXPECT_EQ(ShowResults(view, ports_), 0);
    EXPECT_EQ(Shown().results.columnCount(), 2);
    EXPECT_EQ(Shown().results.cell(2, 1), "1.00");
}

// The determinands ticked at one opening of a unit's results come back ticked at the next
// opening of the same unit's results; another unit's start unticked.
TEST_F(ViewerTest, TheTicksOfALastOpeningAreKept)
{
    const UnitResultsView view = View(200, 1, {"COD", "SS", "NH4"}, Write("k.PSD", "0, 1, 1, 2, 3\n1, 1, 4, 5, 6\n"));
    // This view differs from the first only in its file; the unit name, type and determinands are
    // the same. The kept ticks therefore must not be shared on the strength of those alone.
    const UnitResultsView other = View(200, 1, {"COD", "SS", "NH4"}, Write("o.PSD", "0, 1, 1, 2, 3\n"));
    tick_ = {1, 3};
    EXPECT_EQ(ShowResults(view, ports_), 0);
    // presetTicks_ holds what the dialog opened with, not what was then ticked, so each set of
    // ticks shows up one call later: {1, 3} is seen at the second opening and {2} at the third.
    EXPECT_TRUE(presetTicks_.empty());
    tick_ = {2};
    EXPECT_EQ(ShowResults(view, ports_), 0);
    EXPECT_EQ(presetTicks_, (std::set<int>{1, 3}));
    EXPECT_EQ(ShowResults(view, ports_), 0);
    EXPECT_EQ(presetTicks_, (std::set<int>{2}));
    EXPECT_EQ(ShowResults(other, ports_), 0);
    EXPECT_TRUE(presetTicks_.empty());
}

TEST_F(ViewerTest, RecycleFileShowsEveryRecycleInOneRow)
{
    // Each record gives the hours, the recycle number, then From, To and the flow. The two records
    // of one hour share a grid row: columns 2 to 4 hold recycle 1 and columns 5 to 7 hold recycle
    // 2.
    UnitResultsView view = View(500, 1, {"From", "To", "Flow (m3/h)"},
                                Write("r.MLSS", "0, 1, 1, 3, 10\n0, 2, 2, 4, 20\n1, 1, 1, 3, 30\n1, 2, 2, 4, 40\n"));
    view.formats = {"0", "0", "0.0"};
    view.recycle = true;
    view.recycles = 2;
    tick_ = {1, 2, 3};
    EXPECT_EQ(ShowResults(view, ports_), 0);
    const ResultsDocument& doc = Shown();
    EXPECT_EQ(doc.results.cell(0, 2), "From");
    EXPECT_EQ(doc.results.cell(0, 5), "From");
    EXPECT_EQ(doc.results.cell(2, 1), "1.00");
    EXPECT_EQ(doc.results.cell(2, 4), "30.0");
    EXPECT_EQ(doc.results.cell(2, 7), "40.0");
    // Four records at two different hours fill only two rows, so the third stays blank.
    EXPECT_EQ(doc.results.cell(3, 2), "");
    ASSERT_EQ(doc.chart.seriesCount, 2);
    EXPECT_EQ(doc.chart.labels[1], "Recycle 2 flow");
    EXPECT_DOUBLE_EQ(doc.chart.Y(2, 2), 40);
    // The statistics have a label column but no date or hours, so flows stand one column further
    // left than in the grid: (10 + 30) / 2 = 20 in column 3 and (20 + 40) / 2 = 30 in column 6.
    EXPECT_EQ(doc.stats.cell(1, 3), "20.0");  // recycle 1's mean flow
    EXPECT_EQ(doc.stats.cell(1, 6), "30.0");  // recycle 2's
    EXPECT_EQ(doc.stats.cell(3, 6), "40.0");
    // From without the flow fills the grid and plots nothing.
    tick_ = {1};
    EXPECT_EQ(ShowResults(view, ports_), 0);
    // With one field ticked each recycle takes a single column, so recycle 2's From moves from
    // column 5 to column 3.
    EXPECT_EQ(Shown().results.cell(2, 3), "2");
    EXPECT_EQ(Shown().chart.pointCount, 0);
}

TEST_F(ViewerTest, CellsAndPointsLeftOutAreSaidInTheStatus)
{
    std::string text;
    for (int i = 0; i < 3100; ++i)
        text += std::to_string(i) + ", 1, 1, 2\n";
    tick_ = {1, 2};
    EXPECT_EQ(ShowResults(View(200, 1, {"A", "B"}, Write("big.PSD", text)), ports_), 0);
    EXPECT_EQ(Shown().chart.pointCount, 3000);
    // The 3100 records pass the 3000 points by 100, and the loss is counted per value: 100 points
    // times 2 series is 200.
    EXPECT_EQ(Shown().pointsLeftOut, 200);
    EXPECT_NE(status_.find("200 values beyond the chart's limit"), std::string::npos);
    EXPECT_TRUE(messages_.empty());
}

TEST(ResultsFields, StagesAndViewModes)
{
    // Types 20 and 6500 read no stage here, the latter even with 3 stages. Type 4300 depends on
    // the stage count, and type 200 carries a stage even when there is just one.
    EXPECT_FALSE(RecordsCarryStage(20, 1));
    EXPECT_FALSE(RecordsCarryStage(6500, 3));
    EXPECT_FALSE(RecordsCarryStage(4300, 1));
    EXPECT_TRUE(RecordsCarryStage(4300, 2));
    EXPECT_TRUE(RecordsCarryStage(200, 1));
    DialogItem item;
    item.NumberOfAllowableValues = 3;
    item.AllowableValues[1] = DialogValue("Graph");
    item.AllowableValues[2] = DialogValue("Statistics");
    item.AllowableValues[3] = DialogValue("Graph");
    // Allowed values are numbered from 1, and when a text occurs twice the last match wins: Graph
    // stands at 1 and 3 and gives 3. A text that is not in the list gives 0.
    EXPECT_EQ(ViewModeOf(item, DialogValue("Graph")), 3);
    EXPECT_EQ(ViewModeOf(item, DialogValue("None")), 0);
    // Commas and line ends both separate fields, so the reader runs on from one line to the next.
    // The input also covers an exponent, spaces around a comma and a blank line, which must not
    // yield a field of its own.
    std::istringstream in("1.5E-05 ,  2\r\n\r\n3,x\n");
    ResultsFieldReader fields(in);
    EXPECT_DOUBLE_EQ(fields.number(), 1.5e-05);
    EXPECT_DOUBLE_EQ(fields.number(), 2);
    EXPECT_DOUBLE_EQ(fields.number(), 3);
    EXPECT_EQ(fields.text(), "x");
    EXPECT_TRUE(fields.atEnd());
}

}  // namespace
}  // namespace velda::frontend
