#include "results/viewer/layered_results_views.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace velda::frontend {
namespace {

class LayeredViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = velda::frontend::testing::MakeTempFolder("layered_test_");
        ports_.showDialog = [](const std::string&, const DialogItems&, DialogValues&) { return std::int16_t{2}; };
        ports_.showMessage = [this](MessageNumber n) { messages_.push_back(n); };
        ports_.newWindow = [](const std::string&) { return std::int16_t{1}; };
        ports_.present = [this](std::int16_t, const ResultsDocument& d) { doc_ = d; };
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    UnitResultsView View(UnitResultsView::Layout layout, int stages, int layers, const std::string& records)
    {
        UnitResultsView view;
        view.layout = layout;
        view.unitName = "Bed";
        view.stages = stages;
        view.layers = layers;
        view.columnNames = {"DO", "NH4"};
        view.formats = {"0.0", "0.00"};
        view.file = folder_ / "f.BFL";
        std::ofstream(view.file, std::ios::binary) << records;
        return view;
    }
    std::filesystem::path folder_;
    ResultsViewerPorts ports_;
    std::vector<MessageNumber> messages_;
    ResultsDocument doc_;
};

// Every stage and layer of two intervals, the values 10 × stage + layer and the interval number.
std::string StageLayerRecords(int stages, int layers)
{
    std::string text;
    for (int t = 0; t < 2; ++t)
        for (int s = 1; s <= stages; ++s)
            for (int l = 1; l <= layers; ++l)
                text += std::to_string(t) + ", " + std::to_string(s) + ", " + std::to_string(l) + ", " +
                        std::to_string(10 * s + l) + ", " + std::to_string(t + 1) + "\n";
    return text;
}

TEST_F(LayeredViewTest, TricklingFilterListsEveryStageAndLayer)
{
    EXPECT_EQ(ShowLayeredResults(View(UnitResultsView::Layout::StageLayer, 2, 3, StageLayerRecords(2, 3)), ports_), 0);
    // K = 6: "Mean" in rows 1 to 6, "Minimum" in row 7, "Maximum" in row 13.
    EXPECT_EQ(doc_.stats.cell(1, 0), "Mean");
    EXPECT_EQ(doc_.stats.cell(7, 0), "Minimum");
    EXPECT_EQ(doc_.stats.cell(13, 0), "Maximum");
    EXPECT_EQ(doc_.stats.rowCount(), 19);
    EXPECT_EQ(doc_.stats.cell(6, 1), "2");
    EXPECT_EQ(doc_.stats.cell(6, 2), "3");
    EXPECT_EQ(doc_.stats.cell(0, 3), "DO");
    EXPECT_EQ(doc_.stats.cell(5, 3), "22.0");   // stage 2, layer 2
    EXPECT_EQ(doc_.stats.cell(5, 4), "1.50");   // mean of 1 and 2
    EXPECT_EQ(doc_.stats.cell(11, 4), "1.00");  // its minimum
    EXPECT_EQ(doc_.stats.cell(17, 4), "2.00");  // its maximum
    EXPECT_EQ(doc_.results.cell(0, 2), "Stage");
    EXPECT_EQ(doc_.results.cell(0, 3), "Layer");
    EXPECT_EQ(doc_.results.cell(12, 1), "1.00");  // the second interval's records follow its time 0
    EXPECT_EQ(doc_.results.frozenColumns, 3);
    // No chart: the Graph views are not offered.
    EXPECT_EQ(doc_.disabledViews, (std::set<int>{1, 4}));
    EXPECT_EQ(doc_.view, 2);  // the preset second view
}

TEST_F(LayeredViewTest, AeratedFilterShowsNotApplicableForPlainStages)
{
    UnitResultsView view;
    view.layout = UnitResultsView::Layout::AeratedFilter;
    view.stages = 5;
    view.plainAtStart = 1;
    view.plainAtEnd = 1;
    view.layers = 3;
    const std::vector<IndexCombination> list = CombinationsOf(view);
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[0].layer, -1);
    EXPECT_EQ(list[10].stage, 5);
    EXPECT_EQ(list[10].layer, -1);
    EXPECT_EQ(CombinationKey(view, 1, 0, 1), 1);
    EXPECT_EQ(CombinationKey(view, 2, 0, 1), 2);
    EXPECT_EQ(CombinationKey(view, 4, 0, 3), 10);
    EXPECT_EQ(CombinationKey(view, 5, 0, 1), 11);

    std::string text;
    for (int s = 1; s <= 5; ++s)
        for (int l = 1; l <= (s == 1 || s == 5 ? 1 : 3); ++l)
            text += "0, " + std::to_string(s) + ", " + std::to_string(l) + ", 1, 2\n";
    UnitResultsView shown = View(UnitResultsView::Layout::AeratedFilter, 5, 3, text);
    shown.plainAtStart = 1;
    shown.plainAtEnd = 1;
    std::ofstream(shown.file, std::ios::binary) << text;
    EXPECT_EQ(ShowLayeredResults(shown, ports_), 0);
    EXPECT_EQ(doc_.stats.cell(1, 2), "N/A");
    EXPECT_EQ(doc_.stats.cell(11, 2), "N/A");
    EXPECT_EQ(doc_.stats.cell(11, 1), "5");
    EXPECT_EQ(doc_.stats.cell(2, 2), "1");
    EXPECT_EQ(doc_.results.cell(1, 3), "N/A");
    EXPECT_EQ(doc_.results.cell(2, 3), "1");
    EXPECT_EQ(doc_.results.cell(11, 3), "N/A");
}

TEST_F(LayeredViewTest, LayerViewKeysSeveralStagesByStageAndLayer)
{
    // One stage: the layer alone.
    EXPECT_EQ(ShowLayeredResults(View(UnitResultsView::Layout::Layer, 1, 4, StageLayerRecords(1, 4)), ports_), 0);
    EXPECT_EQ(doc_.stats.cell(0, 1), "Layer");
    EXPECT_EQ(doc_.stats.cell(4, 1), "4");
    EXPECT_EQ(doc_.stats.cell(0, 2), "DO");
    EXPECT_EQ(doc_.stats.cell(4, 2), "14.0");
    EXPECT_EQ(doc_.results.cell(0, 2), "Layer");
    EXPECT_EQ(doc_.results.cell(1, 3), "11.0");
    // Two stages: each stage's layers keep their own statistics.
    EXPECT_EQ(ShowLayeredResults(View(UnitResultsView::Layout::Layer, 2, 2, StageLayerRecords(2, 2)), ports_), 0);
    EXPECT_EQ(doc_.stats.cell(0, 1), "Stage");
    EXPECT_EQ(doc_.stats.cell(3, 3), "21.0");
    EXPECT_EQ(doc_.stats.cell(1, 3), "11.0");
}

TEST_F(LayeredViewTest, ContactorKeysStageSectorAndLayer)
{
    UnitResultsView view = View(UnitResultsView::Layout::Sector, 2, 2, "");
    view.sectors = 3;
    EXPECT_EQ(CombinationsOf(view).size(), 12u);
    EXPECT_EQ(CombinationKey(view, 2, 3, 2), 12);
    EXPECT_EQ(CombinationKey(view, 1, 2, 1), 3);
    EXPECT_EQ(CombinationKey(view, 1, 4, 1), 0);
    std::ofstream(view.file, std::ios::binary) << "0, 1, 1, 1, 5, 6\n0, 1, 2, 1, 7, 8\n";
    EXPECT_EQ(ShowLayeredResults(view, ports_), 0);
    EXPECT_EQ(doc_.results.cell(0, 3), "Sector");
    EXPECT_EQ(doc_.results.cell(2, 3), "2");
    EXPECT_EQ(doc_.results.cell(2, 5), "7.0");
    EXPECT_EQ(doc_.stats.cell(3, 4), "7.0");
    // These views draw no chart: a chart view chosen shows the time series in the chart's
    // place (Graph and statistics: the time series above the statistics), never an empty chart.
    for (const auto& [chosen, shown] : {std::pair{1, 2}, std::pair{4, 5}, std::pair{3, 3}}) {
        ports_.showDialog = [chosen = chosen](const std::string&, const DialogItems& items, DialogValues& values) {
            values.assign(1, items.front().AllowableValues[static_cast<std::size_t>(chosen)]);
            return std::int16_t{1};
        };
        EXPECT_EQ(ShowLayeredResults(view, ports_), 0);
        EXPECT_EQ(doc_.view, shown) << "view " << chosen;
    }
    // A failure while reading goes the viewer's way.
    std::ofstream(view.file, std::ios::binary) << "0, 1, 1\n";
    EXPECT_EQ(ShowLayeredResults(view, ports_), MessageNumber{32316});
}

}  // namespace
}  // namespace velda::frontend
