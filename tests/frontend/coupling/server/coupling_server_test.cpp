// The step-wise coupling through the socket: a client program against velda
// started as the server (FILE=, RUN= and MEMORY, the other start modes, or
// -SERVER), on a copy of the sample works whose run 1 is cut to two hours.
// The definition-file way and the OpenMI component through the same socket.
// Then requests a client should never send: each gets its status, and the
// server goes on serving.

#include "frontend/coupling/server/server_process.h"
#include "frontend/coupling/step_definition_fixture.h"
#include "frontend/shell/temp_folder.h"

#include "velda_coupling_client.h"
#include "velda_openmi_client.h"
#include "wire_format.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace velda::frontend {
namespace {

namespace wire = frontend::wire;

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

// The stored run row, every column, as text.
std::string RunRow(const std::filesystem::path& database, int run)
{
    SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT * FROM Run WHERE WorksID = 1 AND ID = ?");
    query.bind(1, run);
    std::string row;
    if (query.executeStep())
        for (int c = 0; c < query.getColumnCount(); ++c)
            row += query.getColumn(c).getString() + "|";
    return row;
}

struct CouplingServerTest : ::testing::Test {
    CouplingServerTest()
    {
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", works / "SAMPLE.MDB");
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf",
                                   works / "bsm1_dry_weather.inf");
        SQLite::Database db((works / "SAMPLE.MDB").string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Run SET EndTime = '2026-01-01 02:00:00', NumberOfTimesteps = 8 WHERE WorksID = 1 AND ID = 1");
    }

    testing::TempFolder runtime;  // mkdtemp makes it 0700, as a runtime folder is
    testing::TempFolder works;
    const std::filesystem::path database = works / "SAMPLE.MDB";
};

// A connection without the client library, for requests it never sends.
struct RawClient {
    explicit RawClient(const std::string& path)
    {
        socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { Close(); }
    void Close()
    {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
    }
    bool SendBytes(const std::vector<std::uint8_t>& bytes)
    {
        return ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // The status of the next answer; 1 when none came (the connection ended).
    int Status()
    {
        std::vector<std::uint8_t> answer;
        if (wire::ReadFrame(socket, answer, std::chrono::milliseconds(120000)) != wire::FrameStatus::Ok)
            return 1;
        wire::Reader in(answer);
        const std::int32_t status = in.Int();
        message = in.Text().value_or("");
        return status;
    }
    int Call(const std::vector<std::uint8_t>& request) { return wire::WriteFrame(socket, request) ? Status() : 1; }
    int socket = -1;
    bool connected = false;
    std::string message;
};

std::vector<std::uint8_t> Request(const std::string& name, void (*args)(wire::Writer&) = nullptr)
{
    wire::Writer out;
    out.Text(name);
    if (args != nullptr)
        args(out);
    return out.Bytes();
}

TEST_F(CouplingServerTest, AClientStepsTheSampleRunThroughTheSocketInStartModeThree)
{
    testing::WriteFile(works / "definitions.ini", "");
    testing::ServerProcess server({"FILE=definitions.ini", "RUN=run.pfs", "MEMORY"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    EXPECT_EQ(std::filesystem::path(server.Socket()).parent_path(), runtime.path());
    const std::string storedRun = RunRow(database, 1);

    // A client that goes away with its run open frees the server, and the run is not saved.
    {
        int32_t status = 1;
        velda_client* first = velda_client_connect(server.Socket().c_str(), &status);
        ASSERT_NE(first, nullptr) << status;
        ASSERT_EQ(velda_remote_set_database(first, database.c_str()), VELDA_OK) << velda_client_last_message(first);
        ASSERT_EQ(velda_remote_set_works(first, 1), VELDA_OK);
        ASSERT_EQ(velda_remote_set_run(first, 1), VELDA_OK) << velda_client_last_message(first);
        velda_client_close(first);
    }
    // So does one that goes away inside a call: the step is run, its answer
    // reaches no one, and nothing of it is saved.
    {
        RawClient gone(server.Socket());
        ASSERT_EQ(gone.Status(), VELDA_OK);
        wire::Writer open;
        open.Text("velda_set_database");
        open.Text(database.native());
        ASSERT_EQ(gone.Call(open.Bytes()), VELDA_OK) << gone.message;
        ASSERT_EQ(gone.Call(Request("velda_set_works", [](wire::Writer& out) { out.Int(1); })), VELDA_OK);
        ASSERT_EQ(gone.Call(Request("velda_set_run", [](wire::Writer& out) { out.Int(1); })), VELDA_OK);
        ASSERT_TRUE(wire::WriteFrame(gone.socket, Request("velda_step", [](wire::Writer& out) {
                                         out.Double(0.25);
                                         out.Doubles(nullptr, 0);
                                         out.Buffer(nullptr, 0);
                                     })));
        gone.Close();
    }

    int32_t status = 1;
    velda_client* client = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(client, nullptr) << status;
    EXPECT_EQ(status, VELDA_OK);

    EXPECT_EQ(velda_remote_set_database(client, (works / "NONE.MDB").c_str()), VELDA_NO_DATABASE);
    EXPECT_STRNE(velda_client_last_message(client), "");
    EXPECT_EQ(velda_remote_set_database(client, nullptr), VELDA_NO_DATABASE);
    ASSERT_EQ(velda_remote_set_database(client, database.c_str()), VELDA_OK) << velda_client_last_message(client);
    EXPECT_STREQ(velda_client_last_message(client), "");
    EXPECT_EQ(velda_remote_set_works(client, 9), VELDA_NO_WORKS);
    ASSERT_EQ(velda_remote_set_works(client, 1), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_set_run(client, 1), VELDA_OK) << velda_client_last_message(client);

    // "Influent" is a unit and a stream: an output of it is the stream's.
    const velda_exchange_item outputs[] = {
        {"Influent", "COD", 1, 0}, {"Mixed liquor", "NH3", 1, 0}, {"Nowhere", "COD", 1, 0}};
    EXPECT_EQ(velda_remote_set_outputs(client, outputs, 3), VELDA_NAME_NOT_FOUND);
    EXPECT_STREQ(velda_client_last_message(client), "Could not find Nowhere, COD in stream or process data.");
    // The refused list is not taken: no output is set yet.
    int32_t isStream = 7, position = 0;
    EXPECT_EQ(velda_remote_output_position(client, 0, &isStream, &position), VELDA_COUNT_MISMATCH);
    EXPECT_EQ(isStream, 7);  // a failed call writes nothing back
    ASSERT_EQ(velda_remote_set_outputs(client, outputs, 2), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_output_position(client, 0, &isStream, &position), VELDA_OK);
    EXPECT_EQ(isStream, 1);
    EXPECT_GT(position, 0);
    EXPECT_EQ(velda_remote_output_position(client, 5, &isStream, &position), VELDA_COUNT_MISMATCH);
    // "@@" before a name finds the unit.
    const velda_exchange_item inputs[] = {{"@@Biological reactor", "KLA_MAX", 5, 0}};
    ASSERT_EQ(velda_remote_set_inputs(client, inputs, 1), VELDA_OK) << velda_client_last_message(client);

    double in[1] = {0}, out[2] = {0, 0};
    ASSERT_EQ(velda_remote_get_initial_values(client, in, 1, out, 2), VELDA_OK) << velda_client_last_message(client);
    EXPECT_NE(in[0], -999);
    EXPECT_GT(out[0], 0);

    int32_t over = 1;
    ASSERT_EQ(velda_remote_run_over(client, &over), VELDA_OK);
    EXPECT_EQ(over, 0);
    const double setPoint[1] = {1.5};
    ASSERT_EQ(velda_remote_step(client, 0.25, setPoint, 1, out, 2), VELDA_OK) << velda_client_last_message(client);
    EXPECT_TRUE(std::isfinite(out[1]) && out[1] >= 0);
    ASSERT_EQ(velda_remote_get_initial_values(client, in, 1, out, 2), VELDA_OK);
    EXPECT_DOUBLE_EQ(in[0], 1.5);

    // "IGNORE" leaves the set point as it is.
    const char* ignore[] = {"ignore"};
    char first[32], second[32];
    char* texts[] = {first, second};
    ASSERT_EQ(velda_remote_step_text(client, 0.25, ignore, 1, texts, 2, 32), VELDA_OK)
        << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_get_initial_values(client, in, 1, out, 2), VELDA_OK);
    EXPECT_DOUBLE_EQ(in[0], 1.5);
    EXPECT_NEAR(std::stod(second), out[1], 1e-4 * std::fabs(out[1]) + 1e-6);
    // Buffers too small for the texts: refused before the step, which is not run.
    char tiny[2][2] = {"a", "b"};
    char* cut[] = {tiny[0], tiny[1]};
    EXPECT_EQ(velda_remote_step_text(client, 0.25, ignore, 1, cut, 2, 2), VELDA_BUFFER_TOO_SMALL);
    EXPECT_NE(std::string(velda_client_last_message(client)).find("not advanced"), std::string::npos);
    EXPECT_STREQ(tiny[1], "b");
    // A size of 0 or below is the same refusal as in the caller's process, not a bad value.
    for (const int32_t size : {0, -4}) {
        EXPECT_EQ(velda_remote_step_text(client, 0.25, ignore, 1, cut, 2, size), VELDA_BUFFER_TOO_SMALL) << size;
        EXPECT_STREQ(tiny[0], "a") << size;
    }
    const double ammoniaBefore = out[1];

    // Failed steps answer their own failure and change nothing; the next call still works.
    const double twoValues[2] = {1.5, 2};
    EXPECT_EQ(velda_remote_step(client, 0.25, twoValues, 2, out, 2), VELDA_COUNT_MISMATCH);
    EXPECT_EQ(velda_remote_step(client, 0.25, setPoint, -1, out, 2), VELDA_COUNT_MISMATCH);
    EXPECT_EQ(velda_remote_step_text(client, 0.25, ignore, 1, texts, -2, 32), VELDA_COUNT_MISMATCH);
    EXPECT_EQ(velda_remote_set_inputs(client, inputs, -1), VELDA_BAD_VALUE);  // as in the caller's process
    ASSERT_EQ(velda_remote_set_inputs(client, inputs, 1), VELDA_OK);
    EXPECT_EQ(velda_remote_step(client, -1, setPoint, 1, out, 2), VELDA_BAD_VALUE);
    const char* notANumber[] = {"high"};
    EXPECT_EQ(velda_remote_step_text(client, 0.25, notANumber, 1, texts, 2, 32), VELDA_BAD_VALUE);
    EXPECT_NE(std::string(velda_client_last_message(client)).find("high"), std::string::npos);
    double hours = 0;
    ASSERT_EQ(velda_remote_elapsed_hours(client, &hours), VELDA_OK);
    EXPECT_DOUBLE_EQ(hours, 0.5);  // the two steps that were run
    ASSERT_EQ(velda_remote_step(client, 0.25, setPoint, 1, out, 2), VELDA_OK) << velda_client_last_message(client);
    EXPECT_NE(out[1], ammoniaBefore);  // the engine moved the works on

    // The step that reaches the run's end (two hours) makes RunOver true.
    for (int step = 0; step < 5; ++step) {
        ASSERT_EQ(velda_remote_run_over(client, &over), VELDA_OK);
        EXPECT_EQ(over, 0);
        ASSERT_EQ(velda_remote_step(client, 0.25, setPoint, 1, out, 2), VELDA_OK) << velda_client_last_message(client);
    }
    ASSERT_EQ(velda_remote_run_over(client, &over), VELDA_OK);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(velda_remote_step(client, 0.25, setPoint, 1, out, 2), VELDA_RUN_IS_OVER)
        << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_elapsed_hours(client, &hours), VELDA_OK);
    EXPECT_DOUBLE_EQ(hours, 2.0);
    EXPECT_EQ(velda_remote_run_over(client, nullptr), VELDA_BAD_VALUE);

    // -100 closes without saving: the stored run is as it was; the process goes on.
    ASSERT_EQ(velda_remote_close_run(client, -100), VELDA_OK) << velda_client_last_message(client);
    EXPECT_EQ(velda_remote_step(client, 0.25, setPoint, 1, out, 2), VELDA_NO_RUN);
    EXPECT_EQ(RunRow(database, 1), storedRun);
    EXPECT_EQ(server.Wait(std::chrono::milliseconds(300)), -1);  // still serving

    ASSERT_EQ(velda_client_end_server(client), VELDA_OK);
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_EQ(velda_remote_set_works(client, 1), VELDA_CONNECTION_LOST);
    velda_client_close(client);
    EXPECT_FALSE(std::filesystem::exists(server.Socket()));
    EXPECT_EQ(velda_remote_set_works(nullptr, 1), VELDA_BAD_HANDLE);
    EXPECT_STREQ(velda_client_last_message(nullptr), "");
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The numbers of every line of a results file, one row per line.
std::vector<std::vector<double>> ResultsLines(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::vector<double>> lines;
    for (std::string line; std::getline(in, line);) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream tokens(line);
        std::vector<double> values;
        for (double v; tokens >> v;)
            values.push_back(v);
        if (!values.empty())
            lines.push_back(values);
    }
    return lines;
}

// The definition file's section names run 2 of the works (two hours from
// run 1): its labels come back, InitVal evaluates the start with the inflow
// handed in, TimeStep goes on to the end, and saved the influent stream's
// results show the inflows handed in.
TEST_F(CouplingServerTest, TheDefinitionFileWayRunsThroughTheSocketInStartModeThree)
{
    testing::WriteFile(works / "definition.txt", testing::kStepDefinition);
    testing::WriteFile(works / "run.pfs", testing::kStepDefinitionPfs);
    std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_constant.inf", works / "bsm1_constant.inf");
    testing::ServerProcess server({"FILE=definition.txt", "RUN=run.pfs", "MEMORY"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    int32_t status = 1;
    velda_client* client = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(client, nullptr) << status;

    // The switches may come first; no box ever waits.
    EXPECT_EQ(velda_remote_run_hidden(client, 1), VELDA_OK);
    EXPECT_EQ(velda_remote_enable_debug(client, 1), VELDA_OK);
    EXPECT_EQ(velda_remote_no_save(client, 0), VELDA_OK);

    const std::string definition = (works / "definition.txt").string();
    int32_t inputs = 7, outputs = 7;
    EXPECT_EQ(velda_remote_initialize(client, (works / "none.txt").c_str(), "PLANT", &inputs, &outputs),
              VELDA_NO_DEFINITION);
    EXPECT_EQ(inputs, 0);  // the counts come back as the call wrote them
    inputs = 7;
    EXPECT_EQ(velda_remote_initialize(client, nullptr, "PLANT", &inputs, &outputs), VELDA_NO_DEFINITION);
    EXPECT_EQ(inputs, 7);  // refused before anything was written
    EXPECT_EQ(velda_remote_initialize(client, definition.c_str(), "other", &inputs, &outputs), VELDA_RUN_FAILED);
    EXPECT_NE(std::string(velda_client_last_message(client)).find("none.pfs"), std::string::npos)
        << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_initialize(client, definition.c_str(), "plant", &inputs, &outputs), VELDA_OK)
        << velda_client_last_message(client);
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(outputs, 3);

    char label[8] = "";
    ASSERT_EQ(velda_remote_label(client, 0, 0, label, sizeof label), VELDA_OK);
    EXPECT_STREQ(label, "Q_IN");
    ASSERT_EQ(velda_remote_label(client, 1, 1, label, sizeof label), VELDA_OK);
    EXPECT_STREQ(label, "NH_EFF");
    EXPECT_EQ(velda_remote_label(client, 1, 2, label, 4), VELDA_BUFFER_TOO_SMALL);
    EXPECT_STREQ(label, "NO3");
    EXPECT_EQ(velda_remote_label(client, 1, 3, label, sizeof label), VELDA_COUNT_MISMATCH);
    EXPECT_EQ(velda_remote_label(client, 0, 0, nullptr, 8), VELDA_BAD_VALUE);

    const double inflow[1] = {0.1};
    double out[3] = {0, 0, 0};
    EXPECT_EQ(velda_remote_init_val(client, testing::kStepDefinitionStart, inflow, 1, out, 2), VELDA_COUNT_MISMATCH);
    ASSERT_EQ(velda_remote_init_val(client, testing::kStepDefinitionStart, inflow, 1, out, 3), VELDA_OK)
        << velda_client_last_message(client);
    EXPECT_GT(out[0], 0);
    EXPECT_TRUE(std::isfinite(out[1]) && out[1] >= 0);
    EXPECT_GT(out[2], 0);  // the effluent's nitrate

    // Eight quarter-hour steps reach the end of the two hours.
    const double more[1] = {0.12};
    int32_t over = 1;
    for (int step = 0; step < 8; ++step) {
        ASSERT_EQ(velda_remote_run_over(client, &over), VELDA_OK);
        EXPECT_EQ(over, 0);
        ASSERT_EQ(velda_remote_time_step(client, 0.25, step < 4 ? inflow : more, 1, out, 3), VELDA_OK)
            << "step " << step << ": " << velda_client_last_message(client);
    }
    EXPECT_NEAR(out[0], 0.12, 1e-6);
    ASSERT_EQ(velda_remote_run_over(client, &over), VELDA_OK);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(velda_remote_time_step(client, 0.25, more, 1, out, 3), VELDA_RUN_IS_OVER);
    EXPECT_EQ(velda_remote_init_val(client, testing::kStepDefinitionStart, inflow, 1, out, 3), VELDA_RUN_FAILED);

    // Saved: hour 0 and every quarter hour, 360 m3/h for the first hour and 432 after.
    ASSERT_EQ(velda_remote_close_run(client, 0), VELDA_OK) << velda_client_last_message(client);
    const auto lines = ResultsLines(works / "00102001.fl5");
    ASSERT_EQ(lines.size(), 9u);
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_NEAR(lines[i][1], i <= 4 ? 360.0 : 432.0, 0.01) << i;
    const std::string saved = RunRow(database, 2);
    EXPECT_NE(saved, "");

    // With no save set on the server's handle, run 4 stepped and closed with a
    // save leaves the database as it was once the run was prepared, and its
    // results never take their names.
    ASSERT_EQ(velda_remote_no_save(client, 1), VELDA_OK);
    std::string pfs = testing::kStepDefinitionPfs;
    pfs.replace(pfs.find("RUN_ID = 2"), 10, "RUN_ID = 4");
    testing::WriteFile(works / "run.pfs", pfs);
    ASSERT_EQ(velda_remote_initialize(client, definition.c_str(), "plant", &inputs, &outputs), VELDA_OK)
        << velda_client_last_message(client);
    const double doubled[1] = {0.2};
    ASSERT_EQ(velda_remote_init_val(client, testing::kStepDefinitionStart, doubled, 1, out, 3), VELDA_OK)
        << velda_client_last_message(client);
    const std::string prepared = ReadText(database);
    ASSERT_EQ(velda_remote_time_step(client, 0.25, doubled, 1, out, 3), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_close_run(client, 0), VELDA_OK) << velda_client_last_message(client);
    EXPECT_TRUE(ReadText(database) == prepared);
    EXPECT_EQ(RunRow(database, 2), saved);
    EXPECT_FALSE(std::filesystem::exists(works / "00104001.fl5"));

    ASSERT_EQ(velda_client_end_server(client), VELDA_OK);
    velda_client_close(client);
    EXPECT_EQ(server.Wait(), 0);
}

// 1 January 2026 as a modified Julian date, and a quarter of an hour in days.
constexpr double kOpenMIStart = 46023 + 15018;
constexpr double kOpenMIStep = 0.25 / 24;

// The OpenMI component on the client's own component handle: run 2 made from
// run 1 (two hours), its items, its times and values set on the influent
// and read back from its outlet stream "Influent".
TEST_F(CouplingServerTest, TheOpenMIComponentRunsThroughTheSocketInStartModeThree)
{
    testing::ServerProcess server({"FILE=definitions.ini", "RUN=run.pfs", "MEMORY"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());

    // A client that goes away with its component's run open frees the server;
    // the next client has a component of its own, with nothing open.
    {
        int32_t status = 1;
        velda_client* first = velda_client_connect(server.Socket().c_str(), &status);
        ASSERT_NE(first, nullptr) << status;
        ASSERT_EQ(velda_remote_omi_initialize(first, database.c_str(), 1, 2, 1, 0, 0, "Gone"), VELDA_OK)
            << velda_client_last_message(first);
        velda_client_close(first);
    }
    int32_t status = 1;
    velda_client* client = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(client, nullptr) << status;
    double time = 0;
    EXPECT_EQ(velda_remote_omi_current_time(client, &time), VELDA_NO_RUN);
    EXPECT_STRNE(velda_client_last_message(client), "");  // the component's own message
    EXPECT_EQ(velda_remote_omi_perform_time_step(client), VELDA_NO_RUN);
    EXPECT_EQ(RunRow(database, 2), "");  // nothing of the gone client's run was saved

    EXPECT_EQ(velda_remote_omi_initialize(client, (works / "NONE.MDB").c_str(), 1, 2, 1, 0, 0, "x"), VELDA_NO_DATABASE);
    ASSERT_EQ(velda_remote_omi_initialize(client, database.c_str(), 1, 2, 1, 0, 0, "Coupled by OpenMI"), VELDA_OK)
        << velda_client_last_message(client);
    velda_omi_time_span span{};
    ASSERT_EQ(velda_remote_omi_time_horizon(client, &span), VELDA_OK);
    EXPECT_DOUBLE_EQ(span.start, kOpenMIStart);
    EXPECT_NEAR(span.finish, kOpenMIStart + 2.0 / 24, 1e-9);
    char text[64] = "";
    ASSERT_EQ(velda_remote_omi_model_id(client, text, sizeof text), VELDA_OK);
    EXPECT_STREQ(text, "Works_1:_Run_2");
    EXPECT_EQ(velda_remote_omi_model_id(client, text, 5), VELDA_BUFFER_TOO_SMALL);
    EXPECT_STREQ(text, "Work");
    ASSERT_EQ(velda_remote_omi_component_id(client, text, sizeof text), VELDA_OK);
    EXPECT_STREQ(text, "Zem_VELDA");
    double missing = 0;
    ASSERT_EQ(velda_remote_omi_missing_value(client, &missing), VELDA_OK);
    EXPECT_EQ(missing, -999);

    // Before the output count was asked no value comes back; the count is 0.
    double value = 7;
    int32_t count = 5;
    EXPECT_EQ(velda_remote_omi_get_values(client, "Q", "Influent", &value, 1, &count), VELDA_NAME_NOT_FOUND);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(value, 7);

    int32_t inputCount = 0, outputCount = 0;
    ASSERT_EQ(velda_remote_omi_input_item_count(client, &inputCount), VELDA_OK);
    EXPECT_EQ(inputCount, 29);
    ASSERT_EQ(velda_remote_omi_output_item_count(client, &outputCount), VELDA_OK);
    velda_omi_exchange_item item;
    ASSERT_EQ(velda_remote_omi_output_item(client, 0, &item), VELDA_OK);
    EXPECT_STREQ(item.element.id, "Biological reactor: Stage 1");
    EXPECT_STREQ(item.quantity.id, "SS");
    EXPECT_EQ(velda_remote_omi_output_item(client, outputCount, &item), VELDA_COUNT_MISMATCH);

    // The input time is the start at first, then the end of the next interval.
    ASSERT_EQ(velda_remote_omi_input_time(client, &time), VELDA_OK);
    EXPECT_DOUBLE_EQ(time, kOpenMIStart);
    ASSERT_EQ(velda_remote_omi_input_time(client, &time), VELDA_OK);
    EXPECT_DOUBLE_EQ(time, kOpenMIStart + kOpenMIStep);
    double current = 0, earliest = 0;
    ASSERT_EQ(velda_remote_omi_current_time(client, &current), VELDA_OK);
    ASSERT_EQ(velda_remote_omi_earliest_needed_time(client, &earliest), VELDA_OK);
    EXPECT_DOUBLE_EQ(current, kOpenMIStart);
    EXPECT_EQ(current, earliest);

    // A value for an item never fetched changes nothing, and says so.
    // A flow the settled plant of run 1's start takes (0.3 m3/s, 1080 m3/h).
    const double flow = 0.3;
    EXPECT_EQ(velda_remote_omi_set_values(client, "Q", "Influent", &flow, 1), VELDA_NAME_NOT_FOUND);
    EXPECT_STRNE(velda_client_last_message(client), "");
    int32_t influentQ = -1;
    for (int32_t i = 0; i < outputCount; ++i) {
        ASSERT_EQ(velda_remote_omi_output_item(client, i, &item), VELDA_OK);
        if (influentQ < 0 && std::string(item.quantity.id) == "Q" && std::string(item.element.id) == "Influent")
            influentQ = i;
    }
    EXPECT_GE(influentQ, 55);
    ASSERT_EQ(velda_remote_omi_perform_time_step(client), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_omi_get_values(client, "Q", "Influent", &value, 1, &count), VELDA_OK);
    EXPECT_EQ(count, 1);
    EXPECT_GT(std::fabs(value - flow), 0.01);
    ASSERT_EQ(velda_remote_omi_input_time(client, &time), VELDA_OK);
    EXPECT_NEAR(time, kOpenMIStart + 2 * kOpenMIStep, 1e-9);

    // Fetched, the items take their values: 0.3 m3/s, and 250 and 50 mg/l of
    // soluble degradable and inert COD (wholly soluble) give sCOD 0.3 kg/m3.
    velda_omi_constants constants{};
    constants.sol_ss = constants.sol_si = 1;
    ASSERT_EQ(velda_remote_omi_set_constants(client, &constants), VELDA_OK);
    EXPECT_EQ(velda_remote_omi_set_constants(client, nullptr), VELDA_BAD_VALUE);
    for (int32_t i = 0; i < inputCount; ++i)
        ASSERT_EQ(velda_remote_omi_input_item(client, i, &item), VELDA_OK);
    const double sS = 0.25, sI = 0.05;
    ASSERT_EQ(velda_remote_omi_set_values(client, "q", "INFLUENT", &flow, 1), VELDA_OK);
    ASSERT_EQ(velda_remote_omi_set_values(client, "SS", "Influent", &sS, 1), VELDA_OK);
    ASSERT_EQ(velda_remote_omi_set_values(client, "SI", "Influent", &sI, 1), VELDA_OK);
    EXPECT_EQ(velda_remote_omi_set_values(client, "SS", "Influent", nullptr, 0), VELDA_BAD_VALUE);
    ASSERT_EQ(velda_remote_omi_perform_time_step(client), VELDA_OK) << velda_client_last_message(client);
    ASSERT_EQ(velda_remote_omi_get_values(client, "Q", "Influent", &value, 1, &count), VELDA_OK);
    EXPECT_NEAR(value, flow, 1e-6);
    ASSERT_EQ(velda_remote_omi_get_values(client, "sCOD", "Influent", &value, 1, &count), VELDA_OK);
    EXPECT_NEAR(value, 0.3, 1e-6);
    EXPECT_EQ(velda_remote_omi_get_values(client, "sCOD", "Influent", &value, 0, &count), VELDA_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 0);

    // Finished, the run is stored as run 2; disposed, nothing is open.
    ASSERT_EQ(velda_remote_omi_finish(client), VELDA_OK) << velda_client_last_message(client);
    EXPECT_EQ(velda_remote_omi_perform_time_step(client), VELDA_RUN_IS_OVER);
    ASSERT_EQ(velda_remote_omi_dispose(client), VELDA_OK);
    EXPECT_EQ(velda_remote_omi_current_time(client, &time), VELDA_NO_RUN);
    EXPECT_NE(RunRow(database, 2), "");

    ASSERT_EQ(velda_client_end_server(client), VELDA_OK);
    velda_client_close(client);
    EXPECT_EQ(server.Wait(), 0);
}

TEST_F(CouplingServerTest, ASilentClientIsDroppedAfterItsTimeAndTheNextIsServed)
{
    testing::ServerProcess server({"-server"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());
    RawClient silent(server.Socket());
    ASSERT_TRUE(silent.connected);
    ASSERT_EQ(silent.Status(), VELDA_OK);  // the greeting, and then nothing from it
    int32_t status = 0;
    EXPECT_EQ(velda_client_connect(server.Socket().c_str(), &status), nullptr);
    EXPECT_EQ(status, VELDA_SERVER_BUSY);
    // After its time the silent one is told why and let go (how soon after
    // depends on the machine's load, so it is not timed here: the message names
    // the time it was given).
    EXPECT_EQ(silent.Status(), VELDA_BAD_REQUEST);
    EXPECT_NE(silent.message.find("No request arrived within 10 s of connecting"), std::string::npos) << silent.message;
    EXPECT_EQ(silent.Status(), 1) << "the connection has ended";

    velda_client* working = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(working, nullptr) << status;
    // What stands at a database's name is said: a folder or a FIFO is no missing file.
    ASSERT_EQ(::mkfifo((works / "pipe.mdb").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path file;
        const char* why;
    };
    for (const Case& c :
         {Case{works / "pipe.mdb", "is a special file (a FIFO, a device or a socket)"},
          Case{works.path(), "is a folder, not a database file"}, Case{works / "none.mdb", "does not exist"}}) {
        EXPECT_EQ(velda_remote_set_database(working, c.file.c_str()), VELDA_NO_DATABASE);
        EXPECT_NE(std::string(velda_client_last_message(working)).find(c.why), std::string::npos)
            << velda_client_last_message(working);
    }
    EXPECT_EQ(velda_remote_set_database(working, database.c_str()), VELDA_OK) << velda_client_last_message(working);
    velda_client_close(working);
}

TEST_F(CouplingServerTest, RequestsThatCannotBeReadAnswerTheirStatusAndTheServerGoesOn)
{
    testing::ServerProcess server({"-server"}, runtime.path(), works.path());
    ASSERT_FALSE(server.Socket().empty());

    RawClient raw(server.Socket());
    ASSERT_TRUE(raw.connected);
    ASSERT_EQ(raw.Status(), VELDA_OK);  // the greeting

    // One client at a time: another is refused while this one is connected.
    int32_t status = 0;
    EXPECT_EQ(velda_client_connect(server.Socket().c_str(), &status), nullptr);
    EXPECT_EQ(status, VELDA_SERVER_BUSY);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> request;
        int status;
    };
    const Case cases[] = {
        {"an empty frame", {}, VELDA_BAD_REQUEST},
        {"a frame shorter than a name", {1, 0}, VELDA_BAD_REQUEST},
        {"a call without its argument", Request("velda_set_works"), VELDA_BAD_REQUEST},
        {"an argument too many",
         Request("velda_set_works",
                 [](wire::Writer& out) {
                     out.Int(1);
                     out.Int(2);
                 }),
         VELDA_BAD_REQUEST},
        {"an unknown call", Request("velda_format_disk"), VELDA_UNKNOWN_CALL},
        {"a name that is no UTF-8", Request("velda_set_\xff"), VELDA_BAD_REQUEST},
        {"a path that is no UTF-8",
         Request("velda_set_database", [](wire::Writer& out) { out.Text("/tmp/\xc3\x28.mdb"); }), VELDA_BAD_REQUEST},
        {"a count of a billion items",
         Request("velda_set_inputs",
                 [](wire::Writer& out) {
                     out.Int(1000000000);
                     out.Byte(1);
                 }),
         VELDA_BAD_REQUEST},
        {"a negative count of values",
         Request("velda_step",
                 [](wire::Writer& out) {
                     out.Double(1);
                     out.Int(-5);
                     out.Byte(1);
                     out.Buffer("", 0);
                 }),
         VELDA_BAD_REQUEST},
        {"output buffers of a gigabyte",
         Request("velda_step_text",
                 [](wire::Writer& out) {
                     out.Double(1);
                     out.Int(0);
                     out.Byte(1);
                     out.Buffer("", 50000);
                     out.Int(65536);
                 }),
         VELDA_BAD_REQUEST},
        {"a label buffer of a megabyte",
         Request("velda_label",
                 [](wire::Writer& out) {
                     out.Int(0);
                     out.Int(0);
                     out.Byte(1);
                     out.Int(1 << 20);
                 }),
         VELDA_BAD_REQUEST},
        {"constants that are not 23 numbers",
         Request("velda_omi_set_constants",
                 [](wire::Writer& out) {
                     const double three[3] = {1, 2, 3};
                     out.Doubles(three, 3);
                 }),
         VELDA_BAD_REQUEST},
        {"an item asked without its place", Request("velda_omi_input_item", [](wire::Writer& out) { out.Int(0); }),
         VELDA_BAD_REQUEST},
        {"a component step with an argument",
         Request("velda_omi_perform_time_step", [](wire::Writer& out) { out.Int(1); }), VELDA_BAD_REQUEST},
        // Well-formed: the C API's own answer (the component's with its own message).
        {"a component step before it was initialised", Request("velda_omi_perform_time_step"), VELDA_NO_RUN},
        {"a time step before any definition file",
         Request("velda_time_step",
                 [](wire::Writer& out) {
                     out.Double(0.25);
                     out.Doubles(nullptr, 0);
                     out.Buffer(nullptr, 0);
                 }),
         VELDA_NO_RUN},
        {"a step before any run",
         Request("velda_step",
                 [](wire::Writer& out) {
                     out.Double(1);
                     out.Doubles(nullptr, 0);
                     out.Buffer(nullptr, 0);
                 }),
         VELDA_NO_RUN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(raw.Call(c.request), c.status) << c.what << ": " << raw.message;
        EXPECT_FALSE(raw.message.empty()) << c.what;
    }
    EXPECT_EQ(raw.Call(Request("velda_run_over", [](wire::Writer& out) { out.Byte(1); })), VELDA_NO_RUN);

    // A frame longer than the server takes: answered, and the connection ends.
    EXPECT_TRUE(raw.SendBytes({0xff, 0xff, 0xff, 0xff}));
    EXPECT_EQ(raw.Status(), VELDA_BAD_REQUEST);
    EXPECT_EQ(raw.Status(), 1);
    raw.Close();

    // A client that goes away inside a frame frees the server too.
    RawClient cutShort(server.Socket());
    ASSERT_EQ(cutShort.Status(), VELDA_OK);
    EXPECT_TRUE(cutShort.SendBytes({50, 0, 0, 0, 1, 2, 3}));
    cutShort.Close();

    velda_client* client = velda_client_connect(server.Socket().c_str(), &status);
    ASSERT_NE(client, nullptr) << status;
    int32_t over = 1;
    EXPECT_EQ(velda_remote_run_over(client, &over), VELDA_NO_RUN);  // no run was set
    EXPECT_EQ(over, 0);
    double hours = 5;  // as in process, the refusal still writes 0
    EXPECT_EQ(velda_remote_elapsed_hours(client, &hours), VELDA_NO_RUN);
    EXPECT_EQ(hours, 0);
    EXPECT_EQ(velda_client_end_server(client), VELDA_OK);
    velda_client_close(client);
    EXPECT_EQ(server.Wait(), 0);
}

// Each start mode that exchanges in memory serves; SIGTERM and a removed
// socket file end the server in order.
TEST_F(CouplingServerTest, StartModesThreeFourAndFiveServeAndTheServerEndsInOrder)
{
    const std::vector<std::vector<std::string>> starts = {
        {"FILE=a.ini", "RUN=run.pfs", "RTC1"},
        {"FILE=a.ini", "RUN=run.pfs", "rtc2"},
        {"-SERVER", "DATABASE=" + database.string()},
    };
    for (const auto& arguments : starts) {
        testing::ServerProcess server(arguments, runtime.path(), works.path());
        ASSERT_FALSE(server.Socket().empty()) << arguments.back();
        int32_t status = 1;
        velda_client* client = velda_client_connect(server.Socket().c_str(), &status);
        ASSERT_NE(client, nullptr) << status;
        // DATABASE= opens the works database for each client.
        EXPECT_EQ(velda_remote_set_works(client, 1),
                  arguments.back().rfind("DATABASE=", 0) == 0 ? VELDA_OK : VELDA_NO_DATABASE)
            << velda_client_last_message(client);
        EXPECT_EQ(velda_client_end_server(client), VELDA_OK);
        velda_client_close(client);
        EXPECT_EQ(server.Wait(), 0) << arguments.back();
    }

    testing::ServerProcess stopped({"-SERVER"}, runtime.path(), works.path());
    ASSERT_FALSE(stopped.Socket().empty());
    std::filesystem::remove(stopped.Socket());
    EXPECT_EQ(stopped.Wait(), 0);
    int32_t status = 0;
    EXPECT_EQ(velda_client_connect(stopped.Socket().c_str(), &status), nullptr);
    EXPECT_EQ(status, VELDA_NO_SERVER);
}

}  // namespace
}  // namespace velda::frontend
