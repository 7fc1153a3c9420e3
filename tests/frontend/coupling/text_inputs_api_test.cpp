// The inputs a client hands in as words: the final settler's pump and scraper statuses and
// its operator actions, the tank's manual KLa. Each acts on the flows as the settler packs
// them (a stopped or faulted return pump returns nothing, a blocked pump half its flow, a
// scraper at rest or at fault a quarter of both); a word the unit does not know, or a number where it
// takes a word, is refused with the words it takes, and nothing is set or run.

#include "velda_coupling_api.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

// The sample's return and wastage flows in force (m3/h), as its operation row holds them.
constexpr double kReturn = 768.583312988281;
constexpr double kWaste = 16.0416660308838;

struct SampleRun {
    testing::TempFolder folder;
    velda_coupling* handle = nullptr;

    SampleRun()
    {
        for (const char* file : {"SAMPLE.MDB", "bsm1_dry_weather.inf"})
            std::filesystem::copy_file(ProgramFolder() / "samples" / file, folder / file);
        handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    }
    ~SampleRun() { velda_close(handle); }
    void Open(const velda_exchange_item& input)
    {
        ASSERT_EQ(velda_set_database(handle, (folder / "SAMPLE.MDB").c_str()), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK);
        ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_set_inputs(handle, &input, 1), VELDA_OK) << velda_last_message(handle);
        const velda_exchange_item outputs[] = {
            {"Return sludge", "FLOW", 1, 0},
            {"Waste sludge", "FLOW", 1, 0},
            {"Final settler", "RAS-PUMP-STATUS", 1, 0},
            {"Final settler", "SCRAPER-STATUS", 1, 0},
        };
        ASSERT_EQ(velda_set_outputs(handle, outputs, 4), VELDA_OK) << velda_last_message(handle);
    }
    // One step with the one input's text; the outputs' texts come back.
    int32_t Step(const char* text, std::vector<std::string>& out)
    {
        std::vector<std::vector<char>> buffers(4, std::vector<char>(VELDA_OUTPUT_TEXT_SIZE));
        std::vector<char*> places;
        for (auto& buffer : buffers)
            places.push_back(buffer.data());
        const int32_t status = velda_step_text(handle, 0.25, &text, 1, places.data(), 4, VELDA_OUTPUT_TEXT_SIZE);
        out.assign(places.begin(), places.end());
        return status;
    }
    double Elapsed()
    {
        double hours = -1;
        EXPECT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK);
        return hours;
    }
};

TEST(TextInputsApi, EveryWordOfTheSettlerActsOnItsFlowsAsItPacksThem)
{
    struct Case {
        velda_exchange_item input;
        const char* text;
        double returned, wasted;  // shares of the flows in force
        const char* pump;         // the return pump's status read after the step; "" for any
        const char* scraper;
    };
    const Case cases[] = {
        {{"Final settler", "RAS-PUMP-STATUS", 1, 0}, "STOPPED", 0, 1, "STOPPED", "RUNNING"},
        // A word in any case is held, and read back, as the unit's own.
        {{"Final settler", "RAS-STATUS", 1, 0}, "fault", 0, 1, "FAULT", "RUNNING"},
        {{"Final settler", "RAS-PUMP-STATUS", 1, 0}, "OFF", 0, 1, "STOPPED", "RUNNING"},
        {{"Final settler", "RAS-PUMP-STATUS", 1, 0}, "BLOCKED", 0.5, 1, "RUNNING", "RUNNING"},
        {{"Final settler", "RAS-PUMP-STATUS", 1, 0}, "RUNNING", 1, 1, "RUNNING", "RUNNING"},
        {{"Final settler", "SAS-PUMP-STATUS", 1, 0}, "BLOCKED", 1, 0.5, "RUNNING", "RUNNING"},
        {{"Final settler", "SCRAPER-MOTOR", 1, 0}, "fault", 0.25, 0.25, "RUNNING", "FAULT"},
        {{"Final settler", "SCRAPER-STATUS", 1, 0}, "STOPPED", 0.25, 0.25, "RUNNING", "STOPPED"},
        {{"Final settler", "SCRAPER-MOTOR", 1, 0}, "STOP", 0.25, 0.25, "RUNNING", "STOPPED"},
        {{"Final settler", "DO-NOTHING", 1, 0}, "DO-NOTHING", 1, 1, "RUNNING", "RUNNING"},
        {{"Final settler", "CLEAN-SCUM-TRAP", 1, 0}, "now", 1, 1, "RUNNING", "RUNNING"},
        {{"Final settler", "FLOW", 1, 0}, "REPAIR", 1, 1, "RUNNING", "RUNNING"},
        {{"Biological reactor", "Manual-KLa", 5, 0}, "True", 1, 1, "RUNNING", "RUNNING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input.parameter) + " " + c.text);
        SampleRun run;
        ASSERT_NO_FATAL_FAILURE(run.Open(c.input));
        std::vector<std::string> out;
        ASSERT_EQ(run.Step("IGNORE", out), VELDA_OK) << velda_last_message(run.handle);
        EXPECT_NEAR(std::stod(out[0]), kReturn, 1e-3);
        ASSERT_EQ(run.Step(c.text, out), VELDA_OK) << velda_last_message(run.handle);
        EXPECT_NEAR(std::stod(out[0]), c.returned * kReturn, 1e-3);
        EXPECT_NEAR(std::stod(out[1]), c.wasted * kWaste, 1e-4);
        EXPECT_EQ(out[2], c.pump);
        EXPECT_EQ(out[3], c.scraper);
    }
}

// A word the input does not know, a number in place of a word and a word in place of a
// number are refused with what the input takes, before anything is set or run; so is a
// pump's status before the run has started, when it would change nothing, though the
// status it holds, handed back, is taken.
TEST(TextInputsApi, AWordOrNumberTheInputDoesNotTakeIsRefusedWithWhatItTakes)
{
    struct Case {
        velda_exchange_item input;
        const char* text;
        bool first;            // at the first step, 0 h
        const char* expected;  // in the message
    };
    const Case cases[] = {
        {{"Final settler", "RAS-PUMP-STATUS", 1, 0}, "BOGUS", false, "\"RUNNING\", \"STOPPED\", \"OFF\", \"FAULT\""},
        {{"Final settler", "RAS-PUMP-STATUS", 1, 0}, "5", false, "\"5\" is none of them"},
        {{"Final settler", "SCRAPER-MOTOR", 1, 0}, "", false, "\"FAULT-2\" or \"RESET\""},
        {{"Final settler", "RAS_FLOW", 1, 0}, "STOPPED", false, "RAS_FLOW takes a number"},
        {{"Final settler", "FLOW", 1, 0}, "CLEAN", false, "takes a number or \"CLEAN-WEIR\""},
        {{"Biological reactor", "Manual-KLa", 5, 0}, "Yes", false, "\"True\" or \"False\""},
        {{"Final settler", "RAS-PUMP-STATUS", 1, 0}, "STOPPED", true, "acts once the run has started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input.parameter) + " \"" + c.text + "\"");
        SampleRun run;
        ASSERT_NO_FATAL_FAILURE(run.Open(c.input));
        std::vector<std::string> out;
        if (!c.first)
            ASSERT_EQ(run.Step("IGNORE", out), VELDA_OK) << velda_last_message(run.handle);
        const double before = run.Elapsed();
        EXPECT_EQ(run.Step(c.text, out), VELDA_BAD_VALUE);
        const std::string message = velda_last_message(run.handle);
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_EQ(run.Elapsed(), before);
    }
    // The number form hands a number to a status: refused alike.
    SampleRun run;
    ASSERT_NO_FATAL_FAILURE(run.Open({"Final settler", "RAS-PUMP-STATUS", 1, 0}));
    std::vector<std::string> out;
    ASSERT_EQ(run.Step("RUNNING", out), VELDA_OK) << velda_last_message(run.handle);
    const double stopped = 0;
    double read[4];
    EXPECT_EQ(velda_step(run.handle, 0.25, &stopped, 1, read, 4), VELDA_BAD_VALUE);
    EXPECT_EQ(run.Elapsed(), 0.25);
}

}  // namespace
}  // namespace velda::frontend
