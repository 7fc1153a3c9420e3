// Unit inputs through the coupling server on real works (the sample works with a
// divider, an overflow, a three-way divider and a probe behind its settler): a
// definition file read by the server and its values handed in through the socket
// are the values the units hold in the saved run and the ones their flows show;
// a value a unit does not take is refused with the run-failed status, naming the
// unit and the value.

#include "frontend/coupling/server/server_process.h"
#include "frontend/coupling/unit_inputs_works.h"

#include "velda_coupling_client.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

using testing::UnitInput;
using testing::UnitInputs;
using testing::UnitInputsFolder;

TEST(UnitInputsServer, ADefinitionFilesValuesThroughTheSocketAreTheValuesTheUnitsUse)
{
    UnitInputsFolder works;
    testing::TempFolder runtime;
    const UnitInput refused{"WEIRQ", "FLOW", "Weir", 1, 5, "", 0};
    testing::WriteFile(works.folder / "units.txt", testing::UnitInputsDefinition(UnitInputs()));
    testing::WriteFile(works.folder / "refused.txt", testing::UnitInputsDefinition({UnitInputs()[0], refused}));
    testing::ServerProcess server({"FILE=units.txt", "RUN=run.pfs", "MEMORY"}, runtime.path(), works.folder.path());
    ASSERT_FALSE(server.Socket().empty());
    int32_t status = 1;
    velda_client* client = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(client, nullptr) << status;
    ASSERT_EQ(velda_remote_run_hidden(client, 1), VELDA_OK);

    int32_t in = 0, out = 0;
    EXPECT_EQ(velda_remote_initialize(client, (works.folder / "refused.txt").c_str(), "units", &in, &out),
              VELDA_RUN_FAILED);
    const std::string message = velda_client_last_message(client);
    EXPECT_NE(message.find("\"Weir\", a unit that takes no value \"FLOW\""), std::string::npos) << message;

    ASSERT_EQ(velda_remote_initialize(client, (works.folder / "units.txt").c_str(), "units", &in, &out), VELDA_OK)
        << velda_client_last_message(client);
    ASSERT_EQ(in, static_cast<int32_t>(UnitInputs().size()));
    std::vector<double> numbers;
    for (const UnitInput& input : UnitInputs())
        numbers.push_back(input.value);
    double flows[2] = {0, 0};
    ASSERT_EQ(velda_remote_init_val(client, 46023, numbers.data(), in, flows, 2), VELDA_OK)
        << velda_client_last_message(client);
    for (int step = 0; step < 4; ++step)
        ASSERT_EQ(velda_remote_time_step(client, 0.25, numbers.data(), in, flows, 2), VELDA_OK)
            << "step " << step << ": " << velda_client_last_message(client);
    EXPECT_NEAR(flows[0] / (flows[0] + flows[1]), 0.3, 1e-4);
    ASSERT_EQ(velda_remote_close_run(client, 0), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_client_end_server(client), VELDA_OK);
    velda_client_close(client);
    EXPECT_EQ(server.Wait(), 0);

    for (const UnitInput& input : UnitInputs())
        EXPECT_NEAR(works.Stored(input.stored, 2), input.expected, 1e-6) << input.label;
    const double a = works.LastFlow(2, 7), b = works.LastFlow(2, 8);
    ASSERT_GT(a + b, 0);
    EXPECT_NEAR(a / (a + b), 0.3, 1e-4);
    EXPECT_NEAR(works.LastFlow(2, 9), 200, 1e-3);
    EXPECT_NEAR(works.LastFlow(2, 13), 0, 1e-9);
}

}  // namespace
}  // namespace velda::frontend
