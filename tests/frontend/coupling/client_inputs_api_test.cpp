// What a client hands in through the step-wise coupling's C library lands
// where its item says, and a call that is refused leaves the run where it was:
// a small client against a copy of the sample works and the built engine. The
// sample's reactor runs its five stages at fixed KLa 0, 0, 10, 10 and 3.5 per
// hour.

#include "velda_coupling_api.h"

#include "frontend/shell/temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

struct ClientInputsTest : ::testing::Test {
    ClientInputsTest()
    {
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", folder / "SAMPLE.MDB");
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf",
                                   folder / "bsm1_dry_weather.inf");
        handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    }
    ~ClientInputsTest() override { velda_close(handle); }

    // The sample's run 1 open.
    void OpenRun()
    {
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(velda_set_database(handle, (folder / "SAMPLE.MDB").c_str()), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
        ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
    }
    // The reactor's maximum KLa of stages 1 and 5 as they are now; the inputs
    // are the two stages' afterwards, and there are no outputs.
    std::pair<double, double> StageOneAndFiveKLa()
    {
        const velda_exchange_item both[] = {{"Biological reactor", "KLA_MAX", 1, 0},
                                            {"Biological reactor", "KLA_MAX", 5, 0}};
        EXPECT_EQ(velda_set_inputs(handle, both, 2), VELDA_OK) << velda_last_message(handle);
        EXPECT_EQ(velda_set_outputs(handle, nullptr, 0), VELDA_OK) << velda_last_message(handle);
        double kla[2] = {-1, -1};
        EXPECT_EQ(velda_get_initial_values(handle, kla, 2, nullptr, 0), VELDA_OK) << velda_last_message(handle);
        return {kla[0], kla[1]};
    }
    std::string Message() const { return velda_last_message(handle); }
    // Whether the last message holds the text.
    bool Says(const std::string& text) const { return Message().find(text) != std::string::npos; }
    // Stage 5 of the base run under PI DO control, which reads the set point and both KLa limits.
    void PiControlAtStageFive()
    {
        SQLite::Database db((folder / "SAMPLE.MDB").string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE ActivatedSludgeDistribution SET Controller = 4 WHERE WorksID = 1 AND RunID = 1 AND Stage = 5");
    }
    double Elapsed()
    {
        double hours = -1;
        EXPECT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK);
        return hours;
    }

    testing::TempFolder folder;
    velda_coupling* handle = nullptr;
};

TEST_F(ClientInputsTest, TheNumberFormSetsAnInputAtTheStageItsItemNames)
{
    OpenRun();
    const velda_exchange_item stageFive[] = {{"Biological reactor", "KLA_MAX", 5, 0}};
    ASSERT_EQ(velda_set_inputs(handle, stageFive, 1), VELDA_OK) << velda_last_message(handle);
    const double kla[1] = {6.25};
    ASSERT_EQ(velda_step(handle, 0.25, kla, 1, nullptr, 0), VELDA_OK) << velda_last_message(handle);
    // Stage 5 takes the value; the anoxic stage 1 keeps its KLa of 0.
    EXPECT_EQ(StageOneAndFiveKLa(), std::make_pair(0.0, 6.25));

    // The text form lands at the same stage.
    ASSERT_EQ(velda_set_inputs(handle, stageFive, 1), VELDA_OK);
    const char* text[] = {"4.5"};
    ASSERT_EQ(velda_step_text(handle, 0.25, text, 1, nullptr, 0, 0), VELDA_OK) << velda_last_message(handle);
    EXPECT_EQ(StageOneAndFiveKLa(), std::make_pair(0.0, 4.5));
}

TEST_F(ClientInputsTest, BuffersTooSmallForTheTextsAreRefusedBeforeTheStep)
{
    OpenRun();
    const velda_exchange_item stageFive[] = {{"Biological reactor", "KLA_MAX", 5, 0}};
    const velda_exchange_item ammonia[] = {{"Effluent", "AMMONIA", 1, 0}};
    ASSERT_EQ(velda_set_inputs(handle, stageFive, 1), VELDA_OK);
    ASSERT_EQ(velda_set_outputs(handle, ammonia, 1), VELDA_OK) << velda_last_message(handle);
    const char* text[] = {"6.25"};
    char small[4] = "abc";
    char* cut[] = {small};
    EXPECT_EQ(velda_step_text(handle, 0.25, text, 1, cut, 1, sizeof small), VELDA_BUFFER_TOO_SMALL);
    EXPECT_NE(std::string(velda_last_message(handle)).find("not advanced"), std::string::npos)
        << velda_last_message(handle);
    // Nothing was set or run, and nothing written back.
    EXPECT_EQ(Elapsed(), 0);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(StageOneAndFiveKLa(), std::make_pair(0.0, 3.5));

    // The same call with buffers that hold the texts steps once.
    ASSERT_EQ(velda_set_inputs(handle, stageFive, 1), VELDA_OK);
    ASSERT_EQ(velda_set_outputs(handle, ammonia, 1), VELDA_OK);
    char whole[VELDA_OUTPUT_TEXT_SIZE];
    char* texts[] = {whole};
    ASSERT_EQ(velda_step_text(handle, 0.25, text, 1, texts, 1, sizeof whole), VELDA_OK) << velda_last_message(handle);
    EXPECT_EQ(Elapsed(), 0.25);
    EXPECT_GT(std::strtod(whole, nullptr), 0);
    EXPECT_EQ(StageOneAndFiveKLa().second, 6.25);
}

TEST_F(ClientInputsTest, NamesAndStagesTheUnitsDoNotHaveAreRefusedWithWhatTheyHave)
{
    OpenRun();
    struct Case {
        velda_exchange_item item;
        bool input;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {{"Biological reactor", "KLA", 5, 0}, true, {"takes no value named KLA", "it takes KLA_MAX"}},
        {{"Biological reactor", "KLA_MAX", 9, 0}, true, {"has stages 1 to 5: stage 9 is none of them"}},
        {{"Final settler", "BOGUS_NAME", 1, 0}, true, {"takes no value named BOGUS_NAME", "RAS_FLOW"}},
        {{"Final settler", "RAS", 1, 0}, true, {"takes no value named RAS"}},
        {{"Influent", "FLOW", 1, 1}, true, {"takes no value named FLOW", "DISCHARGE"}},
        {{"Effluent", "NO_SUCH_DETERMINAND", 1, 0}, false, {"gives no value named NO_SUCH_DETERMINAND", "AMMONIA"}},
        {{"Biological reactor", "AMMONIA", 99, 0}, false, {"has stages 1 to 5: stage 99 is none of them"}},
        {{"Biological reactor", "NO_SUCH_DETERMINAND", 5, 0}, false, {"gives no value named", "NITRATE"}},
    };
    for (const Case& c : cases) {
        const int32_t status = c.input ? velda_set_inputs(handle, &c.item, 1) : velda_set_outputs(handle, &c.item, 1);
        EXPECT_EQ(status, VELDA_NAME_NOT_FOUND) << c.item.name << " " << c.item.parameter;
        for (const std::string& text : c.said)
            EXPECT_TRUE(Says(text)) << c.item.name << " " << c.item.parameter << ": " << Message();
    }
    // What the units do have is taken.
    const velda_exchange_item inputs[] = {{"Final settler", "RAS_FLOW", 1, 0}, {"Influent", "DISCHARGE", 1, 1}};
    EXPECT_EQ(velda_set_inputs(handle, inputs, 2), VELDA_OK) << Message();
    const velda_exchange_item outputs[] = {{"Biological reactor", "AMMONIA", 5, 0}, {"Effluent", "NH3", 1, 0}};
    EXPECT_EQ(velda_set_outputs(handle, outputs, 2), VELDA_OK) << Message();
}

TEST_F(ClientInputsTest, ASetPointOrMinimumKLaTheStagesControlDoesNotReadIsRefusedWithWhy)
{
    // The sample's stage 5 holds a fixed KLa: no set point, no minimum is ever read there.
    OpenRun();
    const velda_exchange_item setPoint[] = {{"Biological reactor", "DO_SP", 5, 0}};
    EXPECT_EQ(velda_set_inputs(handle, setPoint, 1), VELDA_NAME_NOT_FOUND);
    EXPECT_TRUE(Says("stage 5 runs under Fixed KLa")) << Message();
    EXPECT_TRUE(Says("only Proportional DO control and PI DO control do")) << Message();
    const velda_exchange_item minimum[] = {{"Biological reactor", "KLA_MIN", 5, 0}};
    EXPECT_EQ(velda_set_inputs(handle, minimum, 1), VELDA_NAME_NOT_FOUND);
    EXPECT_TRUE(Says("the minimum KLa is used only by the other controls")) << Message();
}

// A flow handed in to the influent's stream at the run's first step leaves its
// other quantities at the profile's values, which they then hold: none reads 0.
TEST_F(ClientInputsTest, AStreamInputAtTheFirstStepLeavesTheOtherQuantitiesAtTheProfiles)
{
    const velda_exchange_item outputs[] = {
        {"Influent", "COD", 1, 0}, {"Influent", "AMMONIA", 1, 0}, {"Influent", "FLOW", 1, 0}};
    // The profile alone, one quarter hour.
    OpenRun();
    ASSERT_EQ(velda_set_inputs(handle, nullptr, 0), VELDA_OK) << Message();
    ASSERT_EQ(velda_set_outputs(handle, outputs, 3), VELDA_OK) << Message();
    double profile[3] = {};
    ASSERT_EQ(velda_step(handle, 0.25, nullptr, 0, profile, 3), VELDA_OK) << Message();
    ASSERT_GT(profile[0], 100.0);
    ASSERT_GT(profile[1], 10.0);
    velda_close(handle);
    std::filesystem::remove(folder / "SAMPLE.MDB");
    std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", folder / "SAMPLE.MDB");
    handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));

    // The same hour with the flow handed in from the first step on.
    OpenRun();
    const velda_exchange_item discharge[] = {{"Influent", "DISCHARGE", 1, 1}};
    ASSERT_EQ(velda_set_inputs(handle, discharge, 1), VELDA_OK) << Message();
    ASSERT_EQ(velda_set_outputs(handle, outputs, 3), VELDA_OK) << Message();
    const double flow[1] = {0.25};  // m3/s
    double first[3] = {}, second[3] = {};
    ASSERT_EQ(velda_step(handle, 0.25, flow, 1, first, 3), VELDA_OK) << Message();
    ASSERT_EQ(velda_step(handle, 0.25, flow, 1, second, 3), VELDA_OK) << Message();
    EXPECT_NEAR(first[2], 900.0, 1e-3);  // m3/h
    // The profile's start, held: within the quarter hour's change of the profile's own run.
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(first[k], profile[k], 0.1 * profile[k]) << outputs[k].parameter;
        EXPECT_NEAR(second[k], first[k], 1e-6 * first[k]) << outputs[k].parameter;
    }
}

// Stage 5's oxygen after two hours of quarter-hour steps under PI DO control,
// with the set point and the KLa limits handed in at every step.
struct PiControlTest : ClientInputsTest {
    double StageFiveOxygen(double setPoint, double minimum, double maximum)
    {
        velda_close(handle);
        std::filesystem::remove(folder / "SAMPLE.MDB");
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", folder / "SAMPLE.MDB");
        PiControlAtStageFive();
        handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
        OpenRun();
        const velda_exchange_item inputs[] = {{"Biological reactor", "DO_SP", 5, 0},
                                              {"Biological reactor", "KLA_MIN", 5, 0},
                                              {"Biological reactor", "KLA_MAX", 5, 0}};
        const velda_exchange_item oxygen[] = {{"Biological reactor", "DO", 5, 0}};
        EXPECT_EQ(velda_set_inputs(handle, inputs, 3), VELDA_OK) << Message();
        EXPECT_EQ(velda_set_outputs(handle, oxygen, 1), VELDA_OK) << Message();
        const double values[3] = {setPoint, minimum, maximum};
        double out[1] = {-1};
        for (int step = 0; step < 8; ++step)
            EXPECT_EQ(velda_step(handle, 0.25, values, 3, out, 1), VELDA_OK) << Message();
        return out[0];
    }
};

TEST_F(PiControlTest, UnderPiControlTheSetPointAndTheMinimumKLaChangeTheStagesOxygen)
{
    const double low = StageFiveOxygen(0.5, 0, 10);
    const double high = StageFiveOxygen(3, 0, 10);
    const double floor = StageFiveOxygen(0.5, 8, 10);
    EXPECT_GT(high, low + 0.2) << "a higher set point aerates more";
    EXPECT_GT(floor, low + 0.2) << "a minimum KLa above what the controller asks aerates more";
}

TEST_F(ClientInputsTest, AKLaTheUnitCannotHoldIsRefusedWithItsRangeAndNothingIsRun)
{
    OpenRun();
    const velda_exchange_item stageFive[] = {{"Biological reactor", "KLA_MAX", 5, 0}};
    ASSERT_EQ(velda_set_inputs(handle, stageFive, 1), VELDA_OK) << Message();
    for (const double kla : {-5.0, 1e300, 1000.5}) {
        EXPECT_EQ(velda_step(handle, 0.25, &kla, 1, nullptr, 0), VELDA_BAD_VALUE) << kla;
        EXPECT_TRUE(Says("KLA_MAX must be from 0 to 1000 1/h")) << Message();
        EXPECT_TRUE(Says("Nothing was set or run")) << Message();
    }
    const char* text[] = {"-5"};
    EXPECT_EQ(velda_step_text(handle, 0.25, text, 1, nullptr, 0, 0), VELDA_BAD_VALUE);
    EXPECT_EQ(Elapsed(), 0);
    EXPECT_EQ(StageOneAndFiveKLa(), std::make_pair(0.0, 3.5));
    // A settler's return flow below 0 is refused too.
    const velda_exchange_item returnFlow[] = {{"Final settler", "RAS_FLOW", 1, 0}};
    ASSERT_EQ(velda_set_inputs(handle, returnFlow, 1), VELDA_OK) << Message();
    const double negative = -100;
    EXPECT_EQ(velda_step(handle, 0.25, &negative, 1, nullptr, 0), VELDA_BAD_VALUE);
    EXPECT_TRUE(Says("RAS_FLOW must be from 0 to 1000000 m3/h")) << Message();
    // The ends of the range are taken.
    ASSERT_EQ(velda_set_inputs(handle, stageFive, 1), VELDA_OK);
    const double highest = 1000;
    EXPECT_EQ(velda_step(handle, 0.25, &highest, 1, nullptr, 0), VELDA_OK) << Message();
    EXPECT_EQ(StageOneAndFiveKLa().second, 1000);
}

TEST_F(ClientInputsTest, AnInfluentFlowBeyondWhatARunCanCarryIsRefusedWithItsRange)
{
    // A discharge in m3/s whose flow in m3/h is no single-precision number is refused
    // before anything runs; a huge one that is a number runs, or fails with the engine's
    // reason and leaves the run where it was.
    OpenRun();
    const velda_exchange_item discharge[] = {{"Influent", "DISCHARGE", 1, 1}};
    ASSERT_EQ(velda_set_inputs(handle, discharge, 1), VELDA_OK) << Message();
    const double beyond = 3e38;
    EXPECT_EQ(velda_step(handle, 0.25, &beyond, 1, nullptr, 0), VELDA_BAD_VALUE);
    EXPECT_TRUE(Says("DISCHARGE must be from 0 to 9.452287e+34 m3/s")) << Message();
    EXPECT_EQ(Elapsed(), 0);
    const double huge = 1e30;
    const int32_t status = velda_step(handle, 0.25, &huge, 1, nullptr, 0);
    EXPECT_TRUE(status == VELDA_OK || status == VELDA_RUN_FAILED) << status;
    if (status == VELDA_RUN_FAILED) {
        EXPECT_TRUE(Says("HMIN too small")) << Message();
        EXPECT_EQ(Elapsed(), 0);
    }
}

}  // namespace
}  // namespace velda::frontend
