// A stream monitor's live graph during a run: chosen in its reporting dialog it
// opens a window with a tab per chart, the measured data are read when the run
// starts, each sample adds the next measured row against the lagged values
// until the rows run out, and a closed window is forgotten.

#include "frontend/shell/temp_folder.h"

#include "shell/program_state.h"
#include "units/control/monitor_comparison.h"
#include "units/control/stream_monitor.h"
#include "units/framework/engine_arrays.h"
#include "frontend/units/framework/stand_in_services.h"

#include <gtest/gtest.h>

#include <tuple>

namespace velda::frontend::testing {
namespace {

struct RecordingWindow final : LiveComparison {
    std::vector<std::tuple<std::size_t, int, double, double>> points;
    void AddPoint(std::size_t chart, int point, double measured, double predicted) override
    {
        points.emplace_back(chart, point, measured, predicted);
    }
};

TEST(MonitorLiveTest, EachSampleAddsTheNextMeasuredRowUntilTheRowsRunOut)
{
    TempFolder folder;
    ProgramState state;
    UnitServices services = StandInServices();
    services.state = &state;
    services.readDialogItems = [](std::int16_t owner, std::int16_t number, DialogItems& items) {
        items.assign(owner == StreamMonitorType && number == 10 ? 16 : 2, DialogItem{});
        return true;
    };
    // The reporting dialog: the report flag, the live graph, the flow and COD.
    services.showDialog = [](const std::string&, const DialogItems&, DialogValues& values, std::int16_t, std::int16_t,
                             std::int16_t, bool) -> std::int16_t {
        values.assign(values.size(), DialogValue(0.0));
        values[1] = values[2] = values[3] = DialogValue(1.0);
        return 1;
    };
    std::vector<MonitorComparison> layouts;
    auto window = std::make_shared<RecordingWindow>();
    std::function<void()> close;
    services.liveComparison = [&](const MonitorComparison& layout, std::function<void()> closed) {
        layouts.push_back(layout);
        close = std::move(closed);
        return std::static_pointer_cast<LiveComparison>(window);
    };
    StreamMonitor monitors(services);
    StreamMonitorRecord m;
    m.ID = 1;
    m.Name = "Effluent";
    m.LinkIDs = {1, 2};
    m.AveragingTime = 1;
    m.FileName = (folder.path() / "site.mva").string();
    monitors.Units().Append(m);
    WriteFile(folder.path() / "site.mva", "d\nFlow, COD\nM3/H, MG/L\n0, 0\n1, 100, 40\n2, 120, 30\n");

    EXPECT_NE(monitors.EditReporting(1), 0);
    ASSERT_TRUE(monitors.HasLiveGraph(1));
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].caption, "Effluent");
    ASSERT_EQ(layouts[0].charts.size(), 3u) << "the flow, COD and the COD load";
    EXPECT_EQ(layouts[0].charts[1].xTitle, "Measured COD mg/l");
    EXPECT_TRUE(layouts[0].charts[2].measured.empty());

    EngineArrays arrays;
    {
        EnginePass pass(arrays);
        pass.streamOfLink = [](LinkId link, MessageNumber&) -> std::int32_t { return link; };
        ASSERT_EQ(monitors.RegisterProcesses(pass), 0);
    }
    ASSERT_NE(monitors.Measured(1), nullptr) << "read when the run starts";
    EXPECT_EQ(monitors.Measured(1)->rows.size(), 2u);
    // Three samples, one an hour, with lagged flows 90, 110, 130 and COD 36, 33, 30.
    for (int k = 0; k < 3; ++k) {
        arrays.states.count = 0;
        std::fill(arrays.states.values.begin(), arrays.states.values.end(), 0.0);
        arrays.states.values[0] = 90 + 20 * k;
        arrays.states.values[1 + 1] = 36 - 3 * k;           // a COD component
        arrays.states.values[1 + 64 + 1] = 3600 - 300 * k;  // its load
        EnginePass pass(arrays);
        pass.stateHours = k;
        ASSERT_EQ(monitors.UnpackResults(pass), 0);
    }
    using P = std::tuple<std::size_t, int, double, double>;
    EXPECT_EQ(
        window->points,
        (std::vector<P>{
            {0, 1, 100, 90}, {1, 1, 40, 36}, {2, 1, 4000, 3600}, {0, 2, 120, 110}, {1, 2, 30, 33}, {2, 2, 3600, 3300}}))
        << "the third sample finds no third measured row";

    // A new run plots from the first row again; a closed window gets nothing.
    {
        EnginePass pass(arrays);
        pass.streamOfLink = [](LinkId link, MessageNumber&) -> std::int32_t { return link; };
        arrays.processCount = 0;
        arrays.states.count = 0;
        arrays.outputs.count = 0;
        arrays.parameters.count = 0;
        ASSERT_EQ(monitors.RegisterProcesses(pass), 0);
    }
    close();
    EXPECT_FALSE(monitors.HasLiveGraph(1));
    arrays.states.count = 0;
    EnginePass pass(arrays);
    ASSERT_EQ(monitors.UnpackResults(pass), 0);
    EXPECT_EQ(window->points.size(), 6u);

    // Without the live graph chosen the dialog opens no window.
    services.showDialog = [](const std::string&, const DialogItems&, DialogValues& values, std::int16_t, std::int16_t,
                             std::int16_t, bool) -> std::int16_t {
        values.assign(values.size(), DialogValue(0.0));
        values[2] = DialogValue(1.0);
        return 1;
    };
    StreamMonitor quiet(services);
    quiet.Units().Append(m);
    EXPECT_NE(quiet.EditReporting(1), 0);
    EXPECT_FALSE(quiet.HasLiveGraph(1));
    EXPECT_EQ(layouts.size(), 1u);

    // A window that closes after its module is gone (at the program's end) calls back into nothing.
    {
        StreamMonitor shortLived(services);
        StreamMonitorRecord live = m;
        live.Display[0] = live.Display[1] = FlagTrue;
        shortLived.Units().Append(live);
        shortLived.OpenComparisonWindow(shortLived.Units().At(1));
        EXPECT_TRUE(shortLived.HasLiveGraph(1));
    }
    close();
}

}  // namespace
}  // namespace velda::frontend::testing
