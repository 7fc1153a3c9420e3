// A stream monitor against its measurements: the measured-data file (names,
// units, tolerances, rows, and a field that is no number), the determinands of
// a block, the fit statistics, measured times matched with results lines, the
// comparison charts and a flow written in MGD, and the list of the monitors'
// files with their states.

#include "frontend/shell/temp_folder.h"

#include "units/control/monitor_comparison.h"
#include "units/control/monitor_locations.h"
#include "shell/program_state.h"
#include "units/control/stream_monitor.h"
#include "frontend/units/framework/stand_in_services.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velda::frontend::testing {
namespace {

// The lines in order: a date, names, units, tolerances, then the rows. A row starts with its hours
// and the tolerance line does not, so it is one field shorter.
constexpr const char* ThreeColumns = "12/03/2024\n"
                                     "Flow, COD, Total N, NH4-N\n"
                                     "M3/D, MG/L, MG/L, MG/L\n"
                                     "0, 0.1, 0.3, 0.05\n"
                                     "24, 2400, 50, 60, 20\n"
                                     "48, 4800, 60, 70, 30\n";

TEST(MonitorMeasuredDataTest, AFileStoresItsColumnsInBaseUnitsWithTheirTolerances)
{
    const MeasuredDataReading r = ReadMeasuredDataText(ThreeColumns, "works.mva");
    ASSERT_FALSE(r.failure);
    EXPECT_EQ(r.notices, (std::vector<std::string>{"Unrecognised component found: Total N"}));
    // One entry per file column, counted from 1 as determinands are; 0 marks a column whose name
    // is not known.
    EXPECT_EQ(r.data.columnDeterminand, (std::vector<std::int16_t>{1, 2, 0, 3}));
    ASSERT_EQ(r.data.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(r.data.rows[1].hours, 48);
    // Values are stored by determinand less one and not by file column: 2400 / 24 = 100 goes to
    // index 0, and NH4-N, the fourth column, to index 2.
    EXPECT_FLOAT_EQ(r.data.rows[0].values[0], 100) << "M3/D divided by 24";
    EXPECT_FLOAT_EQ(r.data.rows[1].values[1], 60);
    EXPECT_FLOAT_EQ(r.data.rows[1].values[2], 30);
    for (std::size_t n = 3; n < MonitorDeterminands; ++n)
        EXPECT_EQ(r.data.rows[0].values[n], 0) << "the Total N column goes nowhere";
    EXPECT_FLOAT_EQ(r.data.tolerance[1], 0.1f);
    EXPECT_FLOAT_EQ(r.data.tolerance[2], 0.05f);
    // The 0.3 given for Total N is dropped together with its column.
    EXPECT_FLOAT_EQ(r.data.tolerance[6], 0) << "no name gives total nitrogen";

    const MeasuredDataReading units = ReadMeasuredDataText("d\nFlow, PO4\nL/S, gal\n0, 0\n1.5, 2, 7\n", "x.dat");
    EXPECT_EQ(units.notices, (std::vector<std::string>{"Unrecognised unit found: gal"}));
    ASSERT_EQ(units.data.rows.size(), 1u);
    // 2 l/s x 3.6 = 7.2 m3/h.
    EXPECT_FLOAT_EQ(units.data.rows[0].values[0], 7.2f);
    EXPECT_FLOAT_EQ(units.data.rows[0].values[9], 7) << "an unknown unit leaves the values as read";

    // Names match whatever their case and the blanks around them.
    for (const auto& [name, n] : std::vector<std::pair<std::string, int>>{
             {" tcod ", 2}, {"NOx-N", 4}, {"n exc. nh4-n", 8}, {"TP", 9}, {"Suspended Solids", 11}, {"TOC", 14}})
        EXPECT_EQ(DeterminandOfColumn(name), n) << name;
    // 2.4 Ml a day is 2400 m3 a day, and 2400 / 24 = 100 m3/h.
    EXPECT_DOUBLE_EQ(InBaseUnits(UnitCodeOf("ml/d"), 2.4), 100);
    EXPECT_DOUBLE_EQ(InBaseUnits(UnitCodeOf("M3/S"), 1), 3600);
}

TEST(MonitorMeasuredDataTest, AFieldThatIsNoNumberRefusesTheFileNamingItAndTheLine)
{
    const MeasuredDataReading r =
        ReadMeasuredDataText("d\nFlow, COD\nM3/H, MG/L\n0, 0\n24, 100, 5\n48, 1O0, 6\n72, 1, 2\n", "site.mva");
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(*r.failure, "The measured data file site.mva holds '1O0' on line 6, which is not a number.");
    EXPECT_EQ(r.data.rows.size(), 1u) << "the rows before stay";
    // An empty text gives no rows, while a file that cannot be opened is a failure that names its
    // path.
    EXPECT_TRUE(ReadMeasuredDataText("", "empty.mva").data.rows.empty());
    const MeasuredDataReading missing = ReadMeasuredDataFile("/nonexistent/site.mva");
    ASSERT_TRUE(missing.failure);
    EXPECT_NE(missing.failure->find("/nonexistent/site.mva"), std::string::npos);
}

TEST(MonitorMeasuredDataTest, FitStatisticsIgnoreResidualsWithinTheTolerance)
{
    const std::vector<float> m{100, 200, 300};
    EXPECT_DOUBLE_EQ(RSquared(m, m, 0, false), 1);
    EXPECT_DOUBLE_EQ(RmsError(m, m, 0, false), 0);
    // The residual of 5 is below 0.1 x 100 = 10, so the adjusted statistics take it as zero.
    // Unadjusted it counts in full: the root of 25 / 3.
    const std::vector<float> within{105, 200, 300};
    EXPECT_DOUBLE_EQ(RmsError(m, within, 0.1f, true), 0) << "5 is within 10 % of 100";
    EXPECT_DOUBLE_EQ(RSquared(m, within, 0.1f, true), 1);
    EXPECT_NEAR(RmsError(m, within, 0.1f, false), std::sqrt(25.0 / 3), 1e-12);
    // A residual of 11 is over the limit of 10 and then counts whole, as 121, not just by the 1 in
    // excess.
    const std::vector<float> beyond{111, 200, 300};
    EXPECT_NEAR(RmsError(m, beyond, 0.1f, true), std::sqrt(121.0 / 3), 1e-12);
    // The measured values spread about their mean of 200 by 10000 + 0 + 10000 = 20000.
    EXPECT_NEAR(RSquared(m, beyond, 0.1f, true), 1 - 121.0 / 20000, 1e-12);
    // Constant measurements have no spread to divide by. The result is then 1 for a perfect match
    // and 0 otherwise.
    const std::vector<float> constant{50, 50, 50};
    EXPECT_DOUBLE_EQ(RSquared(constant, m, 0, false), 0);
    EXPECT_DOUBLE_EQ(RSquared(constant, constant, 0, false), 1);
    // Empty input gives 0 and no division by a count of zero.
    EXPECT_DOUBLE_EQ(RSquared({}, {}, 0, false), 0);
    EXPECT_DOUBLE_EQ(RmsError({}, {}, 0, false), 0);
}

// A component sits in Values at its stream record number less 4, and its load 64 places further
// on. COD alone gets a load here.
MonitorBlock BlockWith(float flow, float cod)
{
    MonitorBlock b;
    b.Flow = flow;
    b.Values[1] = cod;              // SolBOD, stream record value 5
    b.Values[64 + 1] = cod * flow;  // its load
    b.Values[11 - 4] = 3;           // SolNH3
    b.Values[31 - 4] = 0.5f;        // NO2
    b.Values[12 - 4] = 2;           // SolNO3
    b.Values[48 - 4] = 1;           // the first industrial component
    b.Values[49 - 4] = 0.25f;       // and the second
    return b;
}

TEST(MonitorMeasuredDataTest, DeterminandsAreSumsOfTheBlocksComponents)
{
    const MonitorBlock b = BlockWith(10, 40);
    EXPECT_FLOAT_EQ(DeterminandValue(b, 1, false), 10);
    EXPECT_FLOAT_EQ(DeterminandValue(b, 2, false), 40);
    EXPECT_FLOAT_EQ(DeterminandValue(b, 2, true), 400);
    // Determinand 4 adds NO2 and SolNO3, 0.5 + 2. Determinand 7 adds the ammonia to these, 3 + 2.5
    // = 5.5, and 12 adds the two industrial components.
    EXPECT_FLOAT_EQ(DeterminandValue(b, 4, false), 2.5f);
    EXPECT_FLOAT_EQ(DeterminandValue(b, 7, false), 5.5f);
    EXPECT_FLOAT_EQ(DeterminandValue(b, 12, false), 1.25f);
    // No component feeds TOC, and 15 is past the last determinand; both give 0.
    EXPECT_FLOAT_EQ(DeterminandValue(b, 14, false), 0);
    EXPECT_FLOAT_EQ(DeterminandValue(b, 15, false), 0);
    EXPECT_EQ(DeterminandName(2, true), "COD load");
    EXPECT_EQ(DeterminandName(14, true), "TOC load versus COD load");
    EXPECT_EQ(DeterminandName(0, false), "Unrecognised component");
}

TEST(MonitorMeasuredDataTest, AMeasuredTimeWithoutAResultsLineIsPredictedZero)
{
    std::vector<MeasuredRow> rows(2);
    rows[0].hours = 24;
    rows[1].hours = 36;
    std::vector<MonitorResultsLine> lines(2);
    lines[0].hours = 24;
    lines[0].block.Flow = 7;
    lines[1].hours = 48;
    lines[1].block.Flow = 9;
    // Hour 36 lies between the lines at 24 and 48 but matches neither. It gives 0, not 8: nothing
    // is interpolated.
    EXPECT_EQ(PredictedAtMeasuredTimes(rows, lines, 1, false), (std::vector<float>{7, 0}));
    rows[1].hours = 48;
    EXPECT_EQ(PredictedAtMeasuredTimes(rows, lines, 1, false), (std::vector<float>{7, 9}));
}

TEST(MonitorMeasuredDataTest, TheChartsOfTheSelectedDeterminandsReadFlowsInMgdAsCubicMetresPerHour)
{
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "run.SMO";
    {
        std::ofstream out(file);
        // Enough digits for a double to survive being written and read back; the stream's default
        // is six.
        out.precision(17);
        for (const double hours : {24.0, 48.0}) {
            out << hours << ", " << 100 / MonitorCubicMetresPerHourPerMgd;  // the flow in MGD
            // The load of 2400 is the COD of 24 at 100 m3/h, so the block agrees with itself once
            // the flow is converted back.
            for (int k = 0; k < MonitorBlock::Count; ++k)
                out << ", " << (k == 1 ? 24.0 : k == 64 + 1 ? 2400.0 : 0.0);
            out << "\n";
        }
    }
    // The second argument says that the file's flows are in MGD.
    const std::vector<MonitorResultsLine> lines = ReadMonitorResults(file, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].block.Flow, 100, 1e-3);

    StreamMonitorRecord monitor;
    monitor.Name = "Final effluent";
    // Display is indexed by the determinand number itself, 1 for the flow and 2 for COD, while the
    // measured values start at 0.
    monitor.Display[1] = FlagTrue;
    const MeasuredData data =
        ReadMeasuredDataText("d\nFlow, COD\nM3/H, MG/L\n0, 0\n24, 100, 24\n48, 100, 30\n", "m.mva").data;
    MonitorComparison flowOnly = CompareMonitor(monitor, data, lines);
    EXPECT_EQ(flowOnly.caption, "Final effluent");
    ASSERT_EQ(flowOnly.charts.size(), 1u) << "the flow has no load chart";
    const ComparisonChart& flow = flowOnly.charts[0];
    EXPECT_EQ(flow.xTitle, "Measured Flow m³/h");
    EXPECT_EQ(flow.yTitle, "Predicted Flow m³/h");
    EXPECT_EQ(flow.footnote, "r² = 1   r² (adj) = 1   RMS error = 0   RMS error (adj) = 0")
        << "measured and predicted in one unit; two points give no t";

    monitor.Display[1] = FlagFalse;
    monitor.Display[2] = FlagTrue;
    const MonitorComparison cod = CompareMonitor(monitor, data, lines);
    ASSERT_EQ(cod.charts.size(), 2u);
    EXPECT_EQ(cod.charts[0].tab, "COD");
    EXPECT_EQ(cod.charts[0].predicted, (std::vector<float>{24, 24}));
    // The axis spans measured and predicted values together: the 30 comes from the measurements,
    // as both predictions are 24.
    EXPECT_DOUBLE_EQ(cod.charts[0].axisMinimum, 24);
    EXPECT_DOUBLE_EQ(cod.charts[0].axisMaximum, 30);
    // Measured 24 and 30 have a mean of 27 and a spread of 9 + 9 = 18. The residuals 0 and 6 give
    // 36, so r² = 1 - 36 / 18 = -1 and the RMS error is the root of 36 / 2, shown as 4.2. The
    // tolerance is zero, so the adjusted figures are the same.
    EXPECT_EQ(cod.charts[0].footnote, "r² = -1   r² (adj) = -1   RMS error = 4.2   RMS error (adj) = 4.2");
    EXPECT_EQ(cod.charts[1].tab, "COD load");
    EXPECT_EQ(cod.charts[1].yTitle, "Predicted COD load g/h");
    EXPECT_EQ(cod.charts[1].measured, (std::vector<float>{2400, 3000})) << "measured COD at the measured flow";
    // The footnote of a load chart gives no RMS error.
    EXPECT_EQ(cod.charts[1].footnote.find("RMS"), std::string::npos);
}

TEST(MonitorMeasuredDataTest, TheLocationsListTheLiveMonitorsAndTheirFilesStates)
{
    TempFolder folder;
    const std::filesystem::path present = folder.path() / "found.mva";
    std::ofstream(present) << "d\n";
    UnitServices services = StandInServices();
    StreamMonitor monitors(services);
    MeasuredDataLocations empty(monitors);
    EXPECT_EQ(empty.RowCount(), 0);
    for (UnitId id : {1, 2, 3}) {
        StreamMonitorRecord m;
        m.ID = id;
        m.Name = "Monitor " + std::to_string(id);
        m.FileName = id == 3 ? present.string() : "";
        monitors.Units().Append(m);
    }
    // Rows are numbered over the monitors that are left, so row 0 is now monitor 2 and row 1
    // monitor 3.
    monitors.Units().At(1).Deleted = FlagTrue;
    int edits = 0;
    MeasuredDataLocations list(monitors);
    list.edited = [&edits] { ++edits; };
    ASSERT_EQ(list.RowCount(), 2) << "the deleted monitor is left out";
    EXPECT_EQ(list.Name(0), "Monitor 2");
    EXPECT_EQ(list.State(0), MeasuredFileState::Empty);
    EXPECT_EQ(list.State(1), MeasuredFileState::Exists);
    // A path to a file that does not exist is still stored in the monitor; only the state tells
    // the difference.
    list.Edit(0, (folder.path() / "missing.mva").string());
    EXPECT_EQ(list.State(0), MeasuredFileState::Missing);
    EXPECT_EQ(monitors.Units().At(2).FileName, (folder.path() / "missing.mva").string()) << "row 1 is the 2nd monitor";
    EXPECT_EQ(monitors.Units().At(1).FileName, "");
    // The row shows as empty although the monitor keeps its file, so after this the list and the
    // record differ on purpose.
    list.Edit(1, "");
    EXPECT_EQ(list.State(1), MeasuredFileState::Empty);
    EXPECT_EQ(monitors.Units().At(3).FileName, present.string()) << "clearing a cell keeps the monitor's file";
    // An empty path from browsing leaves the row as it was.
    list.Browse(0, {});
    list.Browse(0, present);
    EXPECT_EQ(list.State(0), MeasuredFileState::Exists);
    EXPECT_EQ(monitors.Units().At(2).FileName, present.string());
    // Of the four calls two changed a monitor's file: the missing path and the browsed one.
    EXPECT_EQ(edits, 2);
}

TEST(MonitorMeasuredDataTest, ResultsChoosesTheDeterminandsAndShowsTheirCharts)
{
    TempFolder folder;
    ProgramState state;
    state.currentWorksId = 1;
    state.currentRunId = 1;
    UnitServices services = StandInServices();
    services.state = &state;
    services.readDialogItems = [](std::int16_t owner, std::int16_t number, DialogItems& items) {
        items.assign(owner == StreamMonitorType && number == 10 ? 16 : 2, DialogItem{});
        return true;
    };
    services.resultsFilePath = [&folder](const std::string& name) { return folder.path() / name; };
    int answer = 1;
    std::vector<double> offered;
    // Notes what was offered, then always ticks COD alone, even when the answer is Cancel. The
    // last check can thus tell whether refused values are dropped. The answer is captured by
    // reference, so the test can change it later.
    services.showDialog = [&](const std::string& title, const DialogItems& items, DialogValues& values, std::int16_t,
                              std::int16_t, std::int16_t help, bool) -> std::int16_t {
        EXPECT_EQ(title, "Results");
        EXPECT_EQ(help, 5600);
        EXPECT_EQ(items.size(), 14u) << "items 3 to 16: the determinands";
        offered.clear();
        for (const DialogValue& v : values)
            offered.push_back(v.number());
        values.assign(values.size(), DialogValue(0.0));
        // Dialog values start at 0 and determinands at 1, so value 1 sets Display[2].
        values[1] = DialogValue(1.0);  // COD
        return static_cast<std::int16_t>(answer);
    };
    std::vector<MonitorComparison> shown;
    services.showComparison = [&shown](const MonitorComparison& c) {
        shown.push_back(c);
        return MessageNumber{0};
    };
    StreamMonitor monitors(services);
    StreamMonitorRecord m;
    m.ID = 1;
    m.Name = "Effluent";
    m.Display[1] = FlagTrue;
    m.FileName = (folder.path() / "site.mva").string();
    monitors.Units().Append(m);
    WriteFile(folder.path() / "site.mva", "d\nFlow, COD\nM3/H, MG/L\n0, 0.1\n24, 100, 24\n");
    {
        // The name is built from the same works, run and unit numbers as the state and the monitor
        // hold; with others ShowResults would look for another file.
        std::ofstream out(folder.path() / StreamMonitor::ResultFileName(1, 1, 1));
        out << "24, 100";
        for (int k = 0; k < MonitorBlock::Count; ++k)
            out << ", " << (k == 1 ? 25 : 0);
        out << "\n";
    }
    EXPECT_EQ(monitors.ShowResults(1), 0);
    EXPECT_EQ(offered[0], 1) << "the flow was chosen before";
    // The dialog's choice replaces the earlier one; it is not added to it.
    EXPECT_EQ(monitors.Units().At(1).Display[1], FlagFalse);
    EXPECT_EQ(monitors.Units().At(1).Display[2], FlagTrue);
    ASSERT_EQ(shown.size(), 1u);
    // COD and the COD load: one chosen determinand gives two charts.
    ASSERT_EQ(shown[0].charts.size(), 2u);
    EXPECT_EQ(shown[0].charts[0].predicted, (std::vector<float>{25}));
    ASSERT_NE(monitors.Measured(1), nullptr);
    EXPECT_FLOAT_EQ(monitors.Measured(1)->tolerance[1], 0.1f);

    // A file that cannot be read shows no charts; Cancel changes nothing.
    WriteFile(folder.path() / "site.mva", "d\nFlow\nM3/H\nzero\n");
    // The word stands where the tolerance should be, so reading fails before any row. The call
    // still returns 0, and no second comparison is shown.
    EXPECT_EQ(monitors.ShowResults(1), 0);
    EXPECT_EQ(shown.size(), 1u);
    answer = 0;
    // Switched off first, so that a COD choice taken from the cancelled dialog would show.
    monitors.Units().At(1).Display[2] = FlagFalse;
    EXPECT_EQ(monitors.ShowResults(1), 0);
    EXPECT_EQ(monitors.Units().At(1).Display[2], FlagFalse);
}

}  // namespace
}  // namespace velda::frontend::testing
