// What a client's call answers when it cannot be done, as the coupling page's
// table of statuses gives it, and which outputs the sample's settler and
// reactor give: every name the page lists, the settler's SSVI too while it has
// no value and its return sludge ratio under its input's name. OpenMI's own
// missing value leaves an input as it is, as in the step-wise coupling.

#include "velda_coupling_api.h"
#include "velda_openmi_api.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }
const char* EngineFolder() { return std::getenv("VELDA_TEST_ENGINE_DIR"); }

struct StatusesTest : ::testing::Test {
    StatusesTest()
    {
        for (const char* file : {"SAMPLE.MDB", "bsm1_dry_weather.inf", "bsm1_constant.inf"})
            std::filesystem::copy_file(ProgramFolder() / "samples" / file, folder / file);
    }
    // A handle with run 1 open, one input (stage 5's KLa) and one output (the effluent's flow).
    velda_coupling* OpenRun()
    {
        velda_coupling* handle = velda_open(ProgramFolder().c_str(), EngineFolder());
        EXPECT_NE(handle, nullptr);
        EXPECT_EQ(velda_set_database(handle, database.c_str()), VELDA_OK) << velda_last_message(handle);
        EXPECT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
        EXPECT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
        const velda_exchange_item input[] = {{"Biological reactor", "KLA_MAX", 5, 0}};
        const velda_exchange_item output[] = {{"Effluent", "FLOW", 1, 0}};
        EXPECT_EQ(velda_set_inputs(handle, input, 1), VELDA_OK) << velda_last_message(handle);
        EXPECT_EQ(velda_set_outputs(handle, output, 1), VELDA_OK) << velda_last_message(handle);
        return handle;
    }

    testing::TempFolder folder;
    std::filesystem::path database = folder / "SAMPLE.MDB";
};

TEST_F(StatusesTest, EachRefusalAnswersTheStatusThePageGivesAndChangesNothing)
{
    using Call = std::function<int32_t(velda_coupling*)>;
    const double kla = 3.5;
    double out = 0, hours = 0;
    int32_t a = 0, b = 0;
    const char* noText[] = {"IGNORE"};
    char small[8] = {};
    char* smallBuffers[] = {small};
    const velda_exchange_item noName[] = {{"", "COD", 1, 0}};
    const velda_exchange_item blankValue[] = {{"Biological reactor", " ", 5, 0}};
    const velda_exchange_item nullName[] = {{nullptr, "COD", 1, 0}};
    const velda_exchange_item wideStage[] = {{"Biological reactor", "DO", 40000, 0}};
    const velda_exchange_item nowhere[] = {{"Nowhere", "COD", 1, 0}};
    const velda_exchange_item noUnit[] = {{"Nowhere", "KLA_MAX", 5, 0}};
    struct Case {
        const char* what;
        Call call;
        int32_t status;
        const char* says;  // a part of the message
    };
    const Case cases[] = {
        {"an output of no unit or stream", [&](velda_coupling* h) { return velda_set_outputs(h, nowhere, 1); },
         VELDA_NAME_NOT_FOUND, "Could not find Nowhere, COD in stream or process data."},
        {"an input of no unit", [&](velda_coupling* h) { return velda_set_inputs(h, noUnit, 1); }, VELDA_NAME_NOT_FOUND,
         "Problem with Nowhere KLA_MAX"},
        {"an item without a name", [&](velda_coupling* h) { return velda_set_outputs(h, noName, 1); }, VELDA_BAD_VALUE,
         "Item 1 has no name of a unit or stream."},
        {"an item whose value has no name", [&](velda_coupling* h) { return velda_set_inputs(h, blankValue, 1); },
         VELDA_BAD_VALUE, "Item 1 has no name of a value."},
        {"an item whose name is NULL", [&](velda_coupling* h) { return velda_set_outputs(h, nullName, 1); },
         VELDA_BAD_VALUE, "Item 1 has no name of a unit or stream."},
        {"a stage outside 16 bits", [&](velda_coupling* h) { return velda_set_outputs(h, wideStage, 1); },
         VELDA_BAD_VALUE, "is outside -32768 to 32767"},
        {"a missing items array", [&](velda_coupling* h) { return velda_set_outputs(h, nullptr, 2); },
         VELDA_COUNT_MISMATCH, "The items array is missing (NULL) for 2 items."},
        {"a count of items below 0", [&](velda_coupling* h) { return velda_set_inputs(h, noUnit, -1); },
         VELDA_BAD_VALUE, "below 0"},
        {"counts that differ from the items set",
         [&](velda_coupling* h) { return velda_step(h, 0.25, &kla, 1, &out, 2); }, VELDA_COUNT_MISMATCH,
         "The counts differ from the items set"},
        {"a missing outputs array", [&](velda_coupling* h) { return velda_step(h, 0.25, &kla, 1, nullptr, 1); },
         VELDA_COUNT_MISMATCH, "The outputs array is missing"},
        {"no such output index", [&](velda_coupling* h) { return velda_output_position(h, 1, &a, &b); },
         VELDA_COUNT_MISMATCH, "There is no output 1"},
        {"a step of no length", [&](velda_coupling* h) { return velda_step(h, 0, &kla, 1, &out, 1); }, VELDA_BAD_VALUE,
         "positive number of hours"},
        {"a step below a millisecond", [&](velda_coupling* h) { return velda_step(h, 1e-7, &kla, 1, &out, 1); },
         VELDA_BAD_VALUE, "one millisecond"},
        {"an input that is no number",
         [&](velda_coupling* h) {
             const double nan = std::nan("");
             return velda_step(h, 0.25, &nan, 1, &out, 1);
         },
         VELDA_BAD_VALUE, "no finite number"},
        {"an input out of its range",
         [&](velda_coupling* h) {
             const double high = 5000;
             return velda_step(h, 0.25, &high, 1, &out, 1);
         },
         VELDA_BAD_VALUE, "1000"},
        {"no place for an answer", [&](velda_coupling* h) { return velda_run_over(h, nullptr); }, VELDA_BAD_VALUE,
         "No place for the answer."},
        {"a NULL text buffer",
         [&](velda_coupling* h) {
             char* none[] = {nullptr};
             return velda_step_text(h, 0.25, noText, 1, none, 1, 32);
         },
         VELDA_BAD_VALUE, "has no buffer"},
        {"a text buffer below its least size",
         [&](velda_coupling* h) { return velda_step_text(h, 0.25, noText, 1, smallBuffers, 1, 8); },
         VELDA_BUFFER_TOO_SMALL, "at least 32 bytes"},
        {"another database while a run is open",
         [&](velda_coupling* h) { return velda_set_database(h, database.c_str()); }, VELDA_RUN_IS_OPEN,
         "close it first"},
        {"a definition file while a run is open",
         [&](velda_coupling* h) {
             const std::filesystem::path definition = folder / "none.txt";
             return velda_initialize(h, definition.c_str(), "SECTION", &a, &b);
         },
         VELDA_RUN_IS_OPEN, "close it first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        velda_coupling* handle = OpenRun();
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(c.call(handle), c.status);
        const std::string message = velda_last_message(handle);
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        // Nothing moved, and the items set before are those in force.
        ASSERT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK);
        EXPECT_EQ(hours, 0);
        ASSERT_EQ(velda_output_position(handle, 0, &a, &b), VELDA_OK) << velda_last_message(handle);
        EXPECT_EQ(a, 1);
        // A call that succeeds answers "" as its message, as the page says.
        EXPECT_STREQ(velda_last_message(handle), "");
        velda_close(handle);
    }
}

TEST_F(StatusesTest, CallsWithoutARunOrOnAFinishedRunAnswerWhyTheyCannot)
{
    velda_coupling* handle = velda_open(ProgramFolder().c_str(), EngineFolder());
    ASSERT_NE(handle, nullptr);
    double hours = 1;
    EXPECT_EQ(velda_set_works(handle, 1), VELDA_NO_DATABASE);
    EXPECT_EQ(velda_set_database(handle, (folder / "NONE.MDB").c_str()), VELDA_NO_DATABASE);
    ASSERT_EQ(velda_set_database(handle, database.c_str()), VELDA_OK);
    EXPECT_EQ(velda_set_run(handle, 1), VELDA_NO_WORKS);
    EXPECT_EQ(velda_set_works(handle, 0), VELDA_NO_WORKS);
    EXPECT_EQ(velda_set_works(handle, 9), VELDA_NO_WORKS);
    ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK);
    EXPECT_EQ(velda_set_run(handle, 99), VELDA_NO_RUN);
    EXPECT_EQ(velda_set_run(handle, 3), VELDA_RUN_IS_OVER);
    EXPECT_EQ(velda_elapsed_hours(handle, &hours), VELDA_NO_RUN);
    int32_t over = 1;
    EXPECT_EQ(velda_run_over(handle, &over), VELDA_NO_RUN);
    EXPECT_EQ(over, 0);
    EXPECT_EQ(velda_step(handle, 0.25, nullptr, 0, nullptr, 0), VELDA_NO_RUN);
    EXPECT_EQ(velda_close_run(handle, -100), VELDA_NO_RUN);
    EXPECT_EQ(velda_set_works(nullptr, 1), VELDA_BAD_HANDLE);
    int32_t in = 0, out = 0;
    EXPECT_EQ(velda_initialize(handle, (folder / "none.txt").c_str(), "SECTION", &in, &out), VELDA_NO_DEFINITION);
    velda_close(handle);

    // A folder without the engine: every call says so.
    handle = velda_open(ProgramFolder().c_str(), folder.path().c_str());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(velda_set_database(handle, database.c_str()), VELDA_NO_ENGINE);
    EXPECT_NE(std::string(velda_last_message(handle)).find("holds no"), std::string::npos);
    velda_close(handle);
}

TEST_F(StatusesTest, TheSampleUnitsGiveEveryOutputThePageListsForThem)
{
    velda_coupling* handle = OpenRun();
    ASSERT_NE(handle, nullptr);
    std::vector<velda_exchange_item> items;
    // The settler's whole-unit values first: SSVI, then the values in force under the names
    // the inputs take, each read back as the input reads it (its return set as a flow and its
    // fixed wastage flow read no ratio or MLSS set point, which it gives below).
    const char* inForce[] = {"RAS_FLOW", "RAS flow", "RAS-FLOW", "WASTE_FLOW", "SAS flow",  "SAS_FLOW",
                             "SAS-FLOW", "WAS flow", "WAS_FLOW", "WAS-FLOW",   "WASTE_RUN", "WASTE_CYCLE"};
    items.push_back({"Final settler", "SSVI", 1, 0});
    for (const char* name : inForce)
        items.push_back({"Final settler", name, 1, 0});
    const std::size_t inputs = items.size() - 1;
    for (const char* name :
         {"RAS_RATIO", "MLSS_SP", "WASTE-FLOW", "WASTE FLOW", "RAS FLOW", "SAS FLOW", "WAS FLOW", "BLANKET-HEIGHT",
          "DEPTH", "BLANKET-DEPTH", "SCRAPER-STATUS", "RAS-PUMP-STATUS", "SAS-PUMP-STATUS"})
        items.push_back({"Final settler", name, 1, 0});
    for (int layer : {1, 10})
        for (const char* name :
             {"DISSOLVED_BOD", "BOD", "SS", "AMMONIA", "NITRATE", "SOLUBLE_P", "DISSOLVED_COD", "COD"})
            items.push_back({"Final settler", name, layer, 0});
    for (int stage : {1, 5})
        for (const char* name : {"DISSOLVED_BOD", "BOD", "SS", "AMMONIA", "NITRATE", "SOLUBLE_P", "DO", "DISSOLVED_COD",
                                 "COD", "OXYGEN-DEMAND", "AIR-FLOW", "TOTAL-AIR-FLOW"})
            items.push_back({"Biological reactor", name, stage, 0});
    for (const char* name : {"MIXER-STATUS", "BLOWER-STATUS", "BLOWER-FLOW"})
        items.push_back({"Biological reactor", name, 1, 0});
    const auto n = static_cast<int32_t>(items.size());
    ASSERT_EQ(velda_set_outputs(handle, items.data(), n), VELDA_OK) << velda_last_message(handle);
    const std::vector<velda_exchange_item> settings(items.begin() + 1, items.begin() + 1 + inputs);
    ASSERT_EQ(velda_set_inputs(handle, settings.data(), static_cast<int32_t>(inputs)), VELDA_OK)
        << velda_last_message(handle);
    std::vector<double> in(inputs), out(items.size());
    ASSERT_EQ(velda_get_initial_values(handle, in.data(), static_cast<int32_t>(inputs), out.data(), n), VELDA_OK)
        << velda_last_message(handle);
    // The sample's Vesilind velocity, 19.75 m/h, stands for no SSVI.
    EXPECT_EQ(out[0], -999);
    for (std::size_t k = 0; k < inputs; ++k)
        EXPECT_EQ(out[k + 1], in[k]) << items[k + 1].parameter;
    velda_close(handle);
}

// OpenMI's missing value, which it reads where there is none, handed in leaves the input as
// it is: the influent delivers its profile, as when nothing is set.
TEST_F(StatusesTest, OpenMIsMissingValueLeavesAnInputAsItIs)
{
    auto stepped = [&](bool handMissing) {
        velda_omi* omi = velda_omi_open(ProgramFolder().c_str(), EngineFolder());
        EXPECT_NE(omi, nullptr);
        EXPECT_EQ(velda_omi_initialize(omi, database.c_str(), 1, 2, 1, 0, 1, "missing"), VELDA_OK)
            << velda_omi_last_message(omi);
        int32_t count = 0;
        velda_omi_exchange_item item;
        EXPECT_EQ(velda_omi_input_item_count(omi, &count), VELDA_OK);
        for (int32_t i = 0; i < count; ++i)
            EXPECT_EQ(velda_omi_input_item(omi, i, &item), VELDA_OK);
        EXPECT_EQ(velda_omi_output_item_count(omi, &count), VELDA_OK);
        for (int32_t i = 0; i < count; ++i)
            EXPECT_EQ(velda_omi_output_item(omi, i, &item), VELDA_OK);
        std::vector<double> values;
        for (int step = 0; step < 2; ++step) {
            if (handMissing)
                for (const char* quantity : {"Q", "T", "SNH", "COD"}) {
                    const double missing = -999;
                    EXPECT_EQ(velda_omi_set_values(omi, quantity, "Influent", &missing, 1), VELDA_OK)
                        << quantity << ": " << velda_omi_last_message(omi);
                }
            EXPECT_EQ(velda_omi_perform_time_step(omi), VELDA_OK) << velda_omi_last_message(omi);
            for (const char* quantity : {"Q", "T", "SNH", "COD"}) {
                double value = 0;
                EXPECT_EQ(velda_omi_get_values(omi, quantity, "Influent", &value, 1, &count), VELDA_OK);
                values.push_back(value);
            }
        }
        velda_omi_close(omi);
        return values;
    };
    const std::vector<double> profile = stepped(false);
    const std::vector<double> missing = stepped(true);
    ASSERT_EQ(missing.size(), profile.size());
    for (std::size_t k = 0; k < profile.size(); ++k) {
        EXPECT_GT(profile[k], 0) << k;
        EXPECT_EQ(missing[k], profile[k]) << k;
    }
}

}  // namespace
}  // namespace velda::frontend
