// The client's half of the coupling server: each call becomes one request,
// and its answer the status, the message and the results. Nothing thrown
// crosses the boundary; a connection that fails answers VELDA_CONNECTION_LOST
// from then on.

#include "coupling/server/velda_coupling_client.h"

#include "coupling/server/server_calls.h"
#include "coupling/server/wire_format.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <exception>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

struct velda_client {
    int socket = -1;
    std::string message;
};

namespace {

using velda::frontend::wire::FrameStatus;
using velda::frontend::wire::Reader;
using velda::frontend::wire::Writer;
namespace wire = velda::frontend::wire;

int32_t Lost(velda_client* client, const char* message)
{
    if (client->socket >= 0)
        ::close(client->socket);
    client->socket = -1;
    client->message = message;
    return VELDA_CONNECTION_LOST;
}

// Reads an answer: its status and message into the client; the results to `results`.
int32_t ReadAnswer(velda_client* client, std::vector<std::uint8_t>& answer, bool& hasResults, std::size_t& resultsAt)
{
    if (wire::ReadFrame(client->socket, answer, std::chrono::milliseconds(-1)) != FrameStatus::Ok)
        return Lost(client, "The server went away.");
    Reader in(answer);
    const std::int32_t status = in.Int();
    const std::optional<std::string> message = in.Text();
    hasResults = in.Flag();
    if (in.Failed())
        return Lost(client, "The server's answer cannot be read.");
    client->message = message.value_or("");
    resultsAt = answer.size() - in.Left();
    return status;
}

// One call: the arguments written by `args`, the results read by `results`
// (which answers false when they cannot be read).
template <typename Args, typename Results>
int32_t Remote(velda_client* client, std::string_view name, Args args, Results results)
{
    if (client == nullptr)
        return VELDA_BAD_HANDLE;
    if (client->socket < 0) {
        client->message = "There is no connection to the server.";
        return VELDA_CONNECTION_LOST;
    }
    try {
        Writer request;
        request.Text(name);
        args(request);
        if (!wire::WriteFrame(client->socket, request.Bytes()))
            return Lost(client, "The request could not be sent.");
        std::vector<std::uint8_t> answer;
        bool hasResults = false;
        std::size_t resultsAt = 0;
        const int32_t status = ReadAnswer(client, answer, hasResults, resultsAt);
        // Results reach the caller only where the call itself would have written them.
        if (client->socket < 0 || !hasResults || (status != VELDA_OK && status != VELDA_BUFFER_TOO_SMALL))
            return status;
        Reader in(std::span<const std::uint8_t>(answer).subspan(resultsAt));
        if (!results(in) || !in.Finish())
            return Lost(client, "The server's results cannot be read.");
        return status;
    } catch (const std::exception& error) {
        return Lost(client, error.what());
    }
}

auto NoResults = [](Reader&) { return true; };

void WriteItems(Writer& out, const velda_exchange_item* items, int32_t count)
{
    const bool present = items != nullptr && count >= 0;  // as Writer::Doubles
    out.Int(count);
    out.Byte(present ? 1 : 0);
    if (!present)
        return;
    for (int32_t i = 0; i < count; ++i) {
        out.Text(items[i].name);
        out.Text(items[i].parameter);
        out.Int(items[i].stage);
        out.Int(items[i].is_stream);
    }
}

// Values that came back into the caller's array (when both are there and fit).
bool CopyDoubles(Reader& in, double* into, int32_t count)
{
    const wire::DoubleArray values = in.Doubles();
    if (in.Failed())
        return false;
    if (into != nullptr && values.present && values.count == count)
        std::copy(values.values.begin(), values.values.end(), into);
    return true;
}

}  // namespace

extern "C" {

velda_client* velda_client_connect(const char* socket_path, int32_t* status)
{
    int32_t ignored = 0;
    int32_t& answer = status != nullptr ? *status : ignored;
    answer = VELDA_NO_SERVER;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socket_path == nullptr || std::strlen(socket_path) >= sizeof address.sun_path)
        return nullptr;
    std::strcpy(address.sun_path, socket_path);
    try {
        auto client = std::make_unique<velda_client>();
        client->socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (client->socket < 0 ||
            ::connect(client->socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            if (client->socket >= 0)
                ::close(client->socket);
            return nullptr;
        }
        std::vector<std::uint8_t> greeting;
        bool hasResults = false;
        std::size_t resultsAt = 0;
        answer = ReadAnswer(client.get(), greeting, hasResults, resultsAt);
        if (answer != VELDA_OK) {
            if (client->socket >= 0)
                ::close(client->socket);
            return nullptr;
        }
        return client.release();
    } catch (...) {
        return nullptr;
    }
}

void velda_client_close(velda_client* client)
{
    if (client != nullptr && client->socket >= 0)
        ::close(client->socket);
    delete client;
}

const char* velda_client_last_message(const velda_client* client) { return client ? client->message.c_str() : ""; }

int32_t velda_client_end_server(velda_client* client)
{
    const int32_t status = Remote(
        client, velda::frontend::server::kEndServerCall, [](Writer&) {}, NoResults);
    if (status == VELDA_OK) {
        ::close(client->socket);
        client->socket = -1;
    }
    return status;
}

int32_t velda_remote_set_database(velda_client* client, const char* database_file)
{
    return Remote(
        client, "velda_set_database", [&](Writer& out) { out.Text(database_file); }, NoResults);
}

int32_t velda_remote_set_works(velda_client* client, int32_t works_id)
{
    return Remote(
        client, "velda_set_works", [&](Writer& out) { out.Int(works_id); }, NoResults);
}

int32_t velda_remote_set_run(velda_client* client, int32_t run_id)
{
    return Remote(
        client, "velda_set_run", [&](Writer& out) { out.Int(run_id); }, NoResults);
}

int32_t velda_remote_set_inputs(velda_client* client, const velda_exchange_item* items, int32_t count)
{
    return Remote(
        client, "velda_set_inputs", [&](Writer& out) { WriteItems(out, items, count); }, NoResults);
}

int32_t velda_remote_set_outputs(velda_client* client, const velda_exchange_item* items, int32_t count)
{
    return Remote(
        client, "velda_set_outputs", [&](Writer& out) { WriteItems(out, items, count); }, NoResults);
}

int32_t velda_remote_output_position(velda_client* client, int32_t index, int32_t* is_stream, int32_t* position)
{
    return Remote(
        client, "velda_output_position",
        [&](Writer& out) {
            out.Int(index);
            out.Byte(is_stream != nullptr ? 1 : 0);
            out.Byte(position != nullptr ? 1 : 0);
        },
        [&](Reader& in) {
            const int32_t stream = in.Int(), at = in.Int();
            if (is_stream != nullptr)
                *is_stream = stream;
            if (position != nullptr)
                *position = at;
            return !in.Failed();
        });
}

int32_t velda_remote_get_initial_values(velda_client* client, double* inputs, int32_t input_count, double* outputs,
                                        int32_t output_count)
{
    return Remote(
        client, "velda_get_initial_values",
        [&](Writer& out) {
            out.Buffer(inputs, input_count);
            out.Buffer(outputs, output_count);
        },
        [&](Reader& in) { return CopyDoubles(in, inputs, input_count) && CopyDoubles(in, outputs, output_count); });
}

int32_t velda_remote_step(velda_client* client, double dt_hours, const double* inputs, int32_t input_count,
                          double* outputs, int32_t output_count)
{
    return Remote(
        client, "velda_step",
        [&](Writer& out) {
            out.Double(dt_hours);
            out.Doubles(inputs, input_count);
            out.Buffer(outputs, output_count);
        },
        [&](Reader& in) { return CopyDoubles(in, outputs, output_count); });
}

int32_t velda_remote_step_text(velda_client* client, double dt_hours, const char* const* inputs, int32_t input_count,
                               char** outputs, int32_t output_count, int32_t output_size)
{
    return Remote(
        client, "velda_step_text",
        [&](Writer& out) {
            out.Double(dt_hours);
            const bool present = inputs != nullptr && input_count >= 0;  // as Writer::Doubles
            out.Int(input_count);
            out.Byte(present ? 1 : 0);
            for (int32_t i = 0; present && i < input_count; ++i)
                out.Text(inputs[i]);
            out.Buffer(outputs, output_count);
            out.Int(output_size);
        },
        [&](Reader& in) {
            const wire::TextArray texts = in.Texts();
            if (in.Failed())
                return false;
            // Each text fits the size the server was given: it cut them to it.
            for (std::size_t i = 0; outputs != nullptr && output_size > 0 && i < texts.values.size() &&
                                    i < static_cast<std::size_t>(output_count);
                 ++i) {
                if (outputs[i] == nullptr)
                    continue;
                const std::string text = texts.values[i].value_or("");
                const std::size_t n = std::min(text.size(), static_cast<std::size_t>(output_size - 1));
                std::memcpy(outputs[i], text.data(), n);
                outputs[i][n] = '\0';
            }
            return true;
        });
}

int32_t velda_remote_run_over(velda_client* client, int32_t* over)
{
    return Remote(
        client, "velda_run_over", [&](Writer& out) { out.Byte(over != nullptr ? 1 : 0); },
        [&](Reader& in) {
            const int32_t value = in.Int();
            if (over != nullptr)
                *over = value;
            return !in.Failed();
        });
}

int32_t velda_remote_elapsed_hours(velda_client* client, double* hours)
{
    return Remote(
        client, "velda_elapsed_hours", [&](Writer& out) { out.Byte(hours != nullptr ? 1 : 0); },
        [&](Reader& in) {
            const double value = in.Double();
            if (hours != nullptr)
                *hours = value;
            return !in.Failed();
        });
}

int32_t velda_remote_close_run(velda_client* client, int32_t rc)
{
    return Remote(
        client, "velda_close_run", [&](Writer& out) { out.Int(rc); }, NoResults);
}

}  // extern "C"
