// Reading an output changes nothing in the run: every output the coupling page
// documents for the sample's streams, reactor and settler, read alone and all
// together, and a name that is refused, leave the return sludge's flow, the
// waste sludge's solids and the effluent's ammonia as a run that reads none has
// them, step by step and bit for bit.

#include "velda_coupling_api.h"

#include "coupling_page.h"
#include "frontend/shell/temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

// What the run's result is judged by: the flows and solids round the settler.
const std::vector<velda_exchange_item> kWatched = {
    {"Return sludge", "FLOW", 1, 0},
    {"Waste sludge", "SS", 1, 0},
    {"Effluent", "AMMONIA", 1, 0},
};

// The settler's outputs, as the page's paragraph after its inputs names them, with the
// layer each is read at (the layer values at the top and the bottom).
std::vector<velda_exchange_item> SettlerOutputs()
{
    std::vector<velda_exchange_item> items;
    for (const char* name : {"DISSOLVED_BOD", "BOD", "SS", "AMMONIA", "NITRATE", "SOLUBLE_P", "DISSOLVED_COD", "COD"})
        for (int32_t layer : {1, 10})
            items.push_back({"Final settler", name, layer, 0});
    for (const char* name : {"SSVI",           "BLANKET-HEIGHT",  "DEPTH",           "BLANKET-DEPTH",
                             "SCRAPER-STATUS", "RAS-PUMP-STATUS", "SAS-PUMP-STATUS", "RAS_FLOW",
                             "RAS flow",       "RAS-FLOW",        "RAS FLOW",        "RAS_RATIO",
                             "WASTE_FLOW",     "WASTE-FLOW",      "WASTE FLOW",      "SAS FLOW",
                             "WAS FLOW",       "SAS_FLOW",        "WAS_FLOW",        "WASTE_RUN",
                             "WASTE_CYCLE",    "MLSS_SP"})
        items.push_back({"Final settler", name, 1, 0});
    return items;
}

// Every documented output of the sample: the stream table's names on the return sludge,
// the reactor's at its last stage (the blower's at stage 1), the settler's.
std::vector<velda_exchange_item> DocumentedOutputs(std::vector<std::string>& names)
{
    names.clear();
    const auto streams = testing::PageTables("### Outputs of every stream (stage ignored)");
    const auto units = testing::PageTables("### Inputs and outputs of the sample's units");
    EXPECT_EQ(streams.size(), 1u);
    EXPECT_EQ(units.size(), 3u);  // the reactor's inputs and outputs, the settler's inputs
    if (streams.size() != 1 || units.size() != 3)
        return {};
    for (const std::string& name : testing::PageNames(streams[0]))
        names.push_back(name);
    const std::size_t streamNames = names.size();
    for (const std::string& name : testing::PageNames(units[1]))
        names.push_back(name);
    std::vector<velda_exchange_item> items;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool stream = i < streamNames;
        const bool blower = names[i].rfind("BLOWER", 0) == 0;
        items.push_back(
            {stream ? "Return sludge" : "Biological reactor", names[i].c_str(), stream || blower ? 1 : 5, 0});
    }
    for (const velda_exchange_item& item : SettlerOutputs())
        items.push_back(item);
    return items;
}

struct Client {
    testing::TempFolder folder;
    velda_coupling* handle = nullptr;
    explicit Client(const char* end)
    {
        for (const char* name : {"SAMPLE.MDB", "bsm1_dry_weather.inf"})
            std::filesystem::copy_file(ProgramFolder() / "samples" / name, folder / name);
        {
            SQLite::Database db((folder / "SAMPLE.MDB").string(), SQLite::OPEN_READWRITE);
            db.exec(std::string("UPDATE Run SET EndTime = '") + end + "' WHERE WorksID = 1 AND ID = 1");
        }
        handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
        EXPECT_NE(handle, nullptr);
        EXPECT_EQ(velda_no_save(handle, 1), VELDA_OK);
        EXPECT_EQ(velda_set_database(handle, (folder / "SAMPLE.MDB").c_str()), VELDA_OK) << Message();
        EXPECT_EQ(velda_set_works(handle, 1), VELDA_OK) << Message();
    }
    ~Client() { velda_close(handle); }
    std::string Message() const { return velda_last_message(handle); }

    // Run 1 from its start to its end in steps of `hours`, reading the watched values
    // and the outputs given after each step; before it, `refused` (if any) is offered
    // as an output list of its own and must be refused. The watched values at each step.
    std::vector<std::vector<std::string>> Run(double hours, const std::vector<velda_exchange_item>& extra,
                                              const std::vector<velda_exchange_item>& refused = {})
    {
        std::vector<std::vector<std::string>> watched;
        EXPECT_EQ(velda_set_run(handle, 1), VELDA_OK) << Message();
        if (!refused.empty())
            EXPECT_EQ(velda_set_outputs(handle, refused.data(), static_cast<int32_t>(refused.size())),
                      VELDA_NAME_NOT_FOUND);
        std::vector<velda_exchange_item> items = kWatched;
        items.insert(items.end(), extra.begin(), extra.end());
        EXPECT_EQ(velda_set_outputs(handle, items.data(), static_cast<int32_t>(items.size())), VELDA_OK) << Message();
        constexpr int32_t size = 256;
        std::vector<std::vector<char>> buffers(items.size(), std::vector<char>(size));
        std::vector<char*> out;
        for (auto& buffer : buffers)
            out.push_back(buffer.data());
        int32_t over = 0;
        while (velda_run_over(handle, &over) == VELDA_OK && over == 0 && watched.size() < 200) {
            const int32_t status =
                velda_step_text(handle, hours, nullptr, 0, out.data(), static_cast<int32_t>(out.size()), size);
            EXPECT_EQ(status, VELDA_OK) << Message();
            if (status != VELDA_OK)
                break;
            watched.emplace_back();
            for (std::size_t i = 0; i < kWatched.size(); ++i)
                watched.back().emplace_back(out[i]);
        }
        EXPECT_EQ(velda_close_run(handle, -100), VELDA_OK) << Message();
        return watched;
    }
};

TEST(OutputReadsApi, EveryDocumentedOutputReadAloneOrAllTogetherLeavesTheRunAsItIs)
{
    Client c("2026-01-01 02:00:00");
    std::vector<std::string> names;
    const std::vector<velda_exchange_item> all = DocumentedOutputs(names);
    ASSERT_GT(all.size(), 60u);
    const auto none = c.Run(0.5, {});
    ASSERT_EQ(none.size(), 4u);
    for (const velda_exchange_item& item : all) {
        SCOPED_TRACE(std::string(item.name) + " " + item.parameter + " at " + std::to_string(item.stage));
        EXPECT_EQ(c.Run(0.5, {item}), none);
    }
    EXPECT_EQ(c.Run(0.5, all), none) << "all together";
}

// The settler's SSVI and a refused name beside the return sludge's flow, over a day.
TEST(OutputReadsApi, SsviAndARefusedNameLeaveTheReturnSludgeRunningForADay)
{
    Client c("2026-01-02 00:00:00");
    const auto none = c.Run(1, {});
    ASSERT_EQ(none.size(), 24u);
    // The pump runs: the return sludge carries a flow at every step.
    for (const auto& row : none)
        EXPECT_GT(std::stod(row[0]), 0) << row[0];
    const velda_exchange_item ssvi = {"Final settler", "SSVI", 1, 0};
    const std::vector<velda_exchange_item> typo = {{"Final settler", "RAS-PUMP-STATU", 1, 0}};
    EXPECT_EQ(c.Run(1, {ssvi}, typo), none);
    EXPECT_EQ(c.Run(1, {{"Final settler", "RAS-PUMP-STATUS", 1, 0}}), none);
}

}  // namespace
}  // namespace velda::frontend
