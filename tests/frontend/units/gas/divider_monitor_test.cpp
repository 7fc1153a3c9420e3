// The two-way gas divider and the gas monitor: names, the connection check,
// the divider's slice-free registration, the monitor's start readings, display
// flags, in-run graph and results file.

#include "frontend/units/gas/gas_fixture.h"

#include "units/gas/gas_monitor_graph.h"

#include <sstream>

namespace velda::frontend::testing {
namespace {

TEST_F(GasTest, ADividerNeedsAllThreeLinksAndRegistersWithoutSlices)
{
    std::string name;
    const UnitId id = New(train->divider, &name);
    EXPECT_EQ(name, "2-way flow divider 1");
    train->divider.SetLinks(id, std::array<LinkId, 3>{1, 2, 0});
    EXPECT_EQ(train->divider.CheckConnections(), 32490) << "only the first outlet is linked";
    train->divider.SetLinks(id, std::array<LinkId, 3>{-1, -1, 3});
    EXPECT_EQ(train->divider.CheckConnections(), 0);
    const UnitId copy = New(train->divider, &name, id);
    EXPECT_EQ(name, "Flow divider 2");
    EXPECT_EQ(train->divider.Units().Find(copy)->LinkIDs, (std::array<LinkId, 3>{0, 0, 0}));
    train->divider.MarkDeleted(copy, FlagTrue);

    EngineArrays arrays;
    EnginePass pass = LinkPass(arrays);
    ASSERT_EQ(train->divider.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 1);
    const auto& record = arrays.processTable[0];
    EXPECT_EQ(record.field(process_field::ModelCode), 11101);
    EXPECT_EQ(record.field(process_field::FirstOutlet + 1), 3);
    EXPECT_EQ(record.field(process_field::States), 0);
    EXPECT_EQ(record.field(process_field::Parameters), 0);
    EXPECT_EQ(arrays.states.count + arrays.outputs.count + arrays.parameters.count, 0);
    arrays.processCount = 0;
    ASSERT_EQ(train->divider.PackOperation(pass), 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::Operation), 1);
    EXPECT_EQ(arrays.operation.count, 0);

    Exec("INSERT INTO BoilerDivider2 (WorksID, ID, Name, Model, InletLinkID, Outlet1LinkID, Outlet2LinkID) "
         "VALUES (3, 7, NULL, 1, 1, 2, 3)");
    GasTrain read(services);
    ASSERT_EQ(read.divider.ReadUnits(Works), 0);
    EXPECT_EQ(read.divider.Units().Find(7)->Name, " ");
}

TEST_F(GasTest, AMonitorWithoutStartRowsTakesItsDefaultsAndTheNextMonitorKeepsItsOwn)
{
    std::string name;
    const UnitId a = New(train->monitor, &name);
    EXPECT_EQ(name, "Monitor  1");
    const UnitId b = New(train->monitor, &name, a);
    EXPECT_EQ(name, "Monitor 2");
    EXPECT_EQ(train->monitor.Units().Find(a)->AveragingTime, 24);
    train->monitor.Units().Find(b)->state[StartSlot].GasFlow = 42;
    train->monitor.Units().Find(b)->state[EndSlot].CH4 = 61;
    SaveRun();
    EXPECT_EQ(Rows("GasMonitorCalibUnit"), 2) << "every unit writes its averaging time";
    EXPECT_EQ(Rows("GasMonitorReport"), 6);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 5800"), 2) << "each monitor's reporting flag";
    Exec("DELETE FROM GasMonitorInitial WHERE ID = " + std::to_string(a));
    messages.clear();
    auto reopened = Reopen();
    EXPECT_EQ(messages, std::vector<MessageNumber>{12228}) << "told once, for the first monitor";
    EXPECT_EQ(reopened->monitor.Units().Find(b)->state[StartSlot].GasFlow, 42) << "the second's start is read";
    EXPECT_EQ(reopened->monitor.Units().Find(b)->state[EndSlot].CH4, 61);
    EXPECT_EQ(reopened->monitor.Units().Find(a)->state[StartSlot].GasFlow, 0);
}

TEST_F(GasTest, DisplayFlagsSelectTheSameValueInTheDialogTheLabelsAndThePlot)
{
    const UnitId id = New(train->monitor);
    // Items: report, a fixed 0, then the flags of values 1 to 6.
    edits.push_back([](DialogValues& v) {
        v[2] = DialogValue(1);  // value 1, the lagged flow
        v[7] = DialogValue(1);  // value 6, the outlet's energy rate
    });
    EXPECT_EQ(train->monitor.EditReporting(id), FlagTrue);
    EXPECT_EQ(titles.back(), "Monitor reporting");
    const GasMonitorRecord& u = *train->monitor.Units().Find(id);
    EXPECT_EQ(u.Display[0], FlagTrue);
    EXPECT_EQ(u.Display[5], FlagTrue);
    EXPECT_NE(u.GraphWindow, 0);
    const GasMonitorGraph* graph = train->monitor.GraphOf(id);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Caption(), "Monitor  1");
    ASSERT_EQ(graph->Series().size(), 2u);
    EXPECT_EQ(graph->Series()[0].label, "Average Flow (kg/h)");
    EXPECT_EQ(graph->Series()[1].label, "Calorific value x flow (kJ/m³ x kg/h)");

    GasMonitorState s;
    s.GasFlow = 11;
    s.PointCalorificValue = 66;
    GasMonitorGraph copy = *graph;
    EXPECT_TRUE(copy.AddPoints(0.25, s));
    EXPECT_EQ(copy.Series()[0].points[0], (std::pair<double, double>{0.25, 11}));
    EXPECT_EQ(copy.Series()[1].points[0], (std::pair<double, double>{0.25, 66}));
    const ResultsDocument document = copy.Document(1);
    EXPECT_EQ(document.iProcess, 5800);
    EXPECT_EQ(document.chart.labels,
              (std::vector<std::string>{"Average Flow (kg/h)", "Calorific value x flow (kJ/m³ x kg/h)"}));
    EXPECT_EQ(document.chart.Y(2, 1), 66);

    // Only the first three flags are stored: after a save the sixth is off.
    SaveRun();
    auto reopened = Reopen();
    EXPECT_EQ(reopened->monitor.Units().Find(id)->Display[0], FlagTrue);
    EXPECT_EQ(reopened->monitor.Units().Find(id)->Display[5], FlagFalse);

    edits.push_back([](DialogValues& v) {
        v[2] = DialogValue(0);
        v[7] = DialogValue(0);
    });
    EXPECT_EQ(train->monitor.EditReporting(id), FlagTrue);
    EXPECT_EQ(train->monitor.Units().Find(id)->GraphWindow, 0);
    EXPECT_EQ(train->monitor.GraphOf(id), nullptr);
}

TEST_F(GasTest, AMonitorsResultsFileHasNoLineForTimeZero)
{
    const UnitId id = New(train->monitor);
    std::ostringstream file;
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };
    GasMonitor monitor(services);
    monitor.Units().Append(*train->monitor.Units().Find(id));
    monitor.Units().At(1).ResultsFileNumber = 1;
    monitor.Units().At(1).state[EndSlot].GasFlow = 5;
    hours = 0;
    ASSERT_EQ(monitor.WriteResultsLine(EndSlot), 0);
    EXPECT_EQ(file.str(), "");
    hours = 0.25;
    ASSERT_EQ(monitor.WriteResultsLine(EndSlot), 0);
    EXPECT_EQ(file.str(), "0.25, 5, 0, 0, 0, 0, 0\r\n");
    EXPECT_EQ(monitor.CheckConnections(), 12229);
}

}  // namespace
}  // namespace velda::frontend::testing
