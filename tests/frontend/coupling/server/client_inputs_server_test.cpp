// What a client hands in through the coupling server lands where its item
// says and is checked as in the client's own process: a client program against
// velda started with -server on a copy of the sample works (its reactor's five
// stages at fixed KLa 0, 0, 10, 10 and 3.5 per hour).

#include "frontend/coupling/server/server_process.h"
#include "frontend/shell/temp_folder.h"

#include "velda_coupling_client.h"
#include "velda_openmi_client.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

struct ClientInputsServer : ::testing::Test {
    ClientInputsServer()
    {
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", works / "SAMPLE.MDB");
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf",
                                   works / "bsm1_dry_weather.inf");
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_constant.inf", works / "bsm1_constant.inf");
    }
    std::string Message() const { return velda_client_last_message(client); }
    bool Says(const std::string& text) const { return Message().find(text) != std::string::npos; }
    double Elapsed()
    {
        double hours = -1;
        EXPECT_EQ(velda_remote_elapsed_hours(client, &hours), VELDA_OK);
        return hours;
    }
    // The maximum KLa of stages 1 and 5 as the server's run holds them now.
    std::pair<double, double> StageOneAndFiveKLa()
    {
        const velda_exchange_item both[] = {{"Biological reactor", "KLA_MAX", 1, 0},
                                            {"Biological reactor", "KLA_MAX", 5, 0}};
        EXPECT_EQ(velda_remote_set_inputs(client, both, 2), VELDA_OK) << Message();
        EXPECT_EQ(velda_remote_set_outputs(client, nullptr, 0), VELDA_OK) << Message();
        double kla[2] = {-1, -1};
        EXPECT_EQ(velda_remote_get_initial_values(client, kla, 2, nullptr, 0), VELDA_OK) << Message();
        return {kla[0], kla[1]};
    }
    double InfluentFlow()
    {
        double q = -1;
        int32_t count = 0;
        EXPECT_EQ(velda_remote_omi_get_values(client, "Q", "Influent", &q, 1, &count), VELDA_OK) << Message();
        return q;
    }
    // Run 2 made from run 1 at its start, its outputs fetched and, when asked, its inputs.
    void StartOpenMI(bool fetchInputs)
    {
        // A run made before is dropped first: an open run is never made over.
        ASSERT_EQ(velda_remote_omi_dispose(client), VELDA_OK) << Message();
        ASSERT_EQ(velda_remote_omi_initialize(client, (works / "SAMPLE.MDB").c_str(), 1, 2, 1, 0, 1, "OpenMI"),
                  VELDA_OK)
            << Message();
        velda_omi_exchange_item item;
        for (const bool input : {false, true}) {
            if (input && !fetchInputs)
                break;
            int32_t count = 0;
            ASSERT_EQ(input ? velda_remote_omi_input_item_count(client, &count)
                            : velda_remote_omi_output_item_count(client, &count),
                      VELDA_OK);
            for (int32_t i = 0; i < count; ++i)
                ASSERT_EQ(input ? velda_remote_omi_input_item(client, i, &item)
                                : velda_remote_omi_output_item(client, i, &item),
                          VELDA_OK);
        }
    }

    testing::TempFolder runtime;
    testing::TempFolder works;
    velda_client* client = nullptr;
};

TEST_F(ClientInputsServer, InputsLandAtTheirStageAndWhatCannotBeTakenIsRefusedWithoutAdvancing)
{
    testing::ServerProcess server({"-server"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    int32_t status = 1;
    client = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(client, nullptr) << status;
    ASSERT_EQ(velda_remote_set_database(client, (works / "SAMPLE.MDB").c_str()), VELDA_OK) << Message();
    ASSERT_EQ(velda_remote_set_works(client, 1), VELDA_OK) << Message();
    ASSERT_EQ(velda_remote_set_run(client, 1), VELDA_OK) << Message();

    // Names and stages the units do not have.
    const velda_exchange_item unknown[] = {{"Biological reactor", "KLA", 5, 0}};
    EXPECT_EQ(velda_remote_set_inputs(client, unknown, 1), VELDA_NAME_NOT_FOUND);
    EXPECT_TRUE(Says("takes no value named KLA; at stage 5 it takes KLA_MAX")) << Message();
    const velda_exchange_item settler[] = {{"Final settler", "BOGUS_NAME", 1, 0}};
    EXPECT_EQ(velda_remote_set_inputs(client, settler, 1), VELDA_NAME_NOT_FOUND);
    const velda_exchange_item outputs[] = {{"Effluent", "NO_SUCH_DETERMINAND", 1, 0},
                                           {"Biological reactor", "AMMONIA", 99, 0}};
    EXPECT_EQ(velda_remote_set_outputs(client, outputs, 2), VELDA_NAME_NOT_FOUND);
    EXPECT_TRUE(Says("gives no value named NO_SUCH_DETERMINAND")) << Message();
    EXPECT_TRUE(Says("stage 99 is none of them")) << Message();
    const velda_exchange_item setPoint[] = {{"Biological reactor", "DO_SP", 5, 0}};
    EXPECT_EQ(velda_remote_set_inputs(client, setPoint, 1), VELDA_NAME_NOT_FOUND);
    EXPECT_TRUE(Says("runs under Fixed KLa")) << Message();

    // KLa values the stage cannot hold, and buffers too small: nothing set, nothing run.
    const velda_exchange_item stageFive[] = {{"Biological reactor", "KLA_MAX", 5, 0}};
    const velda_exchange_item ammonia[] = {{"Effluent", "AMMONIA", 1, 0}};
    ASSERT_EQ(velda_remote_set_inputs(client, stageFive, 1), VELDA_OK) << Message();
    ASSERT_EQ(velda_remote_set_outputs(client, nullptr, 0), VELDA_OK) << Message();
    for (const double kla : {-5.0, 1e300})
        EXPECT_EQ(velda_remote_step(client, 0.25, &kla, 1, nullptr, 0), VELDA_BAD_VALUE) << kla;
    ASSERT_EQ(velda_remote_set_outputs(client, ammonia, 1), VELDA_OK) << Message();
    const char* text[] = {"6.25"};
    char small[4] = "abc";
    char* cut[] = {small};
    EXPECT_EQ(velda_remote_step_text(client, 0.25, text, 1, cut, 1, sizeof small), VELDA_BUFFER_TOO_SMALL);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(Elapsed(), 0);
    EXPECT_EQ(StageOneAndFiveKLa(), std::make_pair(0.0, 3.5));

    // The number form sets stage 5, the stage its item names.
    ASSERT_EQ(velda_remote_set_inputs(client, stageFive, 1), VELDA_OK) << Message();
    const double kla = 6.25;
    ASSERT_EQ(velda_remote_step(client, 0.25, &kla, 1, nullptr, 0), VELDA_OK) << Message();
    EXPECT_EQ(Elapsed(), 0.25);
    EXPECT_EQ(StageOneAndFiveKLa(), std::make_pair(0.0, 6.25));
    ASSERT_EQ(velda_remote_close_run(client, -100), VELDA_OK) << Message();

    // The OpenMI component: an influent flow below 0 is refused, and the
    // fetched items that are not set keep the profile's values.
    StartOpenMI(false);
    ASSERT_EQ(velda_remote_omi_perform_time_step(client), VELDA_OK) << Message();
    const double profileFlow = InfluentFlow();
    EXPECT_GT(profileFlow, 0);
    StartOpenMI(true);
    const double negative = -0.2;
    EXPECT_EQ(velda_remote_omi_set_values(client, "Q", "Influent", &negative, 1), VELDA_BAD_VALUE);
    EXPECT_TRUE(Says("must be 0 m³/s or more")) << Message();
    ASSERT_EQ(velda_remote_omi_perform_time_step(client), VELDA_OK) << Message();
    EXPECT_NEAR(InfluentFlow(), profileFlow, 1e-9 * profileFlow);

    ASSERT_EQ(velda_client_end_server(client), VELDA_OK);
    velda_client_close(client);
    EXPECT_EQ(server.Wait(), 0);
}

TEST_F(ClientInputsServer, InputsReadAndHandedBackThroughTheServerRunAsARunWithoutInputs)
{
    testing::ServerProcess server({"-server"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    int32_t status = 1;
    client = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(client, nullptr) << status;
    ASSERT_EQ(velda_remote_no_save(client, 1), VELDA_OK);
    ASSERT_EQ(velda_remote_set_database(client, (works / "SAMPLE.MDB").c_str()), VELDA_OK) << Message();
    ASSERT_EQ(velda_remote_set_works(client, 1), VELDA_OK) << Message();
    const velda_exchange_item inputs[] = {{"Influent", "DISCHARGE", 1, 1},
                                          {"Influent", "TEMPERATURE", 1, 1},
                                          {"Influent", "AMMONIA", 1, 1},
                                          {"Influent", "COD", 1, 1},
                                          {"Influent", "SS", 1, 1},
                                          {"Influent", "PH", 1, 1},
                                          {"Biological reactor", "KLA_MAX", 5, 0},
                                          {"Final settler", "RAS_FLOW", 1, 0}};
    const velda_exchange_item outputs[] = {
        {"Effluent", "FLOW", 1, 0}, {"Effluent", "AMMONIA", 1, 0}, {"Biological reactor", "DO", 5, 0}};
    constexpr int32_t nIn = 8, nOut = 3;
    // Run 3, constant influent, four days: with no inputs, then with what was
    // read handed back.
    std::vector<double> plain, handedBack;
    for (const bool handBack : {false, true}) {
        ASSERT_EQ(velda_remote_set_run(client, 3), VELDA_OK) << Message();
        ASSERT_EQ(velda_remote_set_inputs(client, inputs, handBack ? nIn : 0), VELDA_OK) << Message();
        ASSERT_EQ(velda_remote_set_outputs(client, outputs, nOut), VELDA_OK) << Message();
        double in[nIn] = {}, out[nOut] = {};
        ASSERT_EQ(velda_remote_get_initial_values(client, in, handBack ? nIn : 0, out, nOut), VELDA_OK) << Message();
        if (handBack)
            EXPECT_GT(in[0], 0.1) << "the influent's flow in m3/s, as its profile gives it";
        for (int step = 0; step < 4; ++step) {
            ASSERT_EQ(velda_remote_step(client, 24, in, handBack ? nIn : 0, out, nOut), VELDA_OK) << Message();
            (handBack ? handedBack : plain).insert((handBack ? handedBack : plain).end(), out, out + nOut);
        }
        ASSERT_EQ(velda_remote_close_run(client, -100), VELDA_OK) << Message();
    }
    EXPECT_EQ(handedBack, plain);
    ASSERT_EQ(velda_client_end_server(client), VELDA_OK);
    velda_client_close(client);
    EXPECT_EQ(server.Wait(), 0);
}

TEST_F(ClientInputsServer, AnInfluentValueSetBeforeEveryIntervalThroughTheServerHoldsInEveryInterval)
{
    testing::ServerProcess server({"-server"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    int32_t status = 1;
    client = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(client, nullptr) << status;
    StartOpenMI(true);
    // 12 degrees C, where the profile gives 15, set again before each interval.
    const double cold = 285.15;
    for (int k = 0; k < 6; ++k) {
        ASSERT_EQ(velda_remote_omi_set_values(client, "T", "Influent", &cold, 1), VELDA_OK) << Message();
        ASSERT_EQ(velda_remote_omi_perform_time_step(client), VELDA_OK) << Message();
        double t = 0;
        int32_t count = 0;
        ASSERT_EQ(velda_remote_omi_get_values(client, "T", "Influent", &t, 1, &count), VELDA_OK) << Message();
        EXPECT_NEAR(t, cold, 1e-9) << "interval " << k + 1;
    }
    ASSERT_EQ(velda_remote_omi_finish(client), VELDA_OK) << Message();
    ASSERT_EQ(velda_remote_omi_dispose(client), VELDA_OK) << Message();
    ASSERT_EQ(velda_client_end_server(client), VELDA_OK);
    velda_client_close(client);
    EXPECT_EQ(server.Wait(), 0);
    // The saved rows of the influent's stream (link 1 of run 2) after the start's: 12 degrees C.
    std::ifstream rows(works / "00102001.fl5");
    std::string line;
    int read = 0;
    while (std::getline(rows, line)) {
        double hours = -1, flow = 0, temperature = 0;
        char comma = 0;
        std::istringstream fields(line);
        if (!(fields >> hours >> comma >> flow >> comma >> temperature) || hours == 0)
            continue;
        ++read;
        EXPECT_NEAR(temperature, 12, 1e-5) << "the row at " << hours << " h";
    }
    EXPECT_EQ(read, 6);
}

}  // namespace
}  // namespace velda::frontend
