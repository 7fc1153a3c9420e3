// The client's half of the coupling server: each call becomes one request,
// and its answer the status, the message and the results. Nothing thrown
// crosses the boundary; a connection that fails answers VELDA_CONNECTION_LOST
// from then on.

#include "coupling/server/velda_coupling_client.h"

#include "coupling/server/client_call.h"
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

namespace {

using namespace velda::frontend::client;
using velda::frontend::wire::Reader;
using velda::frontend::wire::Writer;
namespace wire = velda::frontend::wire;

// Writes the count as given, then a presence byte, and the items only when that byte is 1. A null
// array with count 3 goes as 3, 0 and nothing more; a non-null array with count 0 goes as 0, 1 and
// no items. The receiver can so tell a missing array from an empty one. The fields of each item
// must be read back in this same order.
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

}  // namespace

extern "C" {

velda_client* velda_client_connect(const char* socket_path, int32_t* status)
{
    int32_t ignored = 0;
    // A caller that passes no status gets a local place instead, so the lines below can set the
    // answer without testing the pointer each time.
    int32_t& answer = status != nullptr ? *status : ignored;
    // Set before the first check, so that the early returns for a bad path, a failed socket or a
    // refused connection all answer this status without setting it again.
    answer = VELDA_NO_SERVER;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The comparison is >= because the terminating zero needs a place too: where sun_path holds
    // 108 bytes, as on Linux, the longest path taken has 107 characters. The strcpy below relies
    // on this check.
    if (socket_path == nullptr || std::strlen(socket_path) >= sizeof address.sun_path)
        return nullptr;
    std::strcpy(address.sun_path, socket_path);
    try {
        auto client = std::make_unique<velda_client>();
        // SOCK_CLOEXEC keeps the descriptor out of programs the client's process starts with exec.
        // One that inherited it would hold the connection open after velda_client_close, and the
        // server would not see the client go.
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
        // The server speaks first: its greeting has the form of an answer and is read before any
        // request is sent. A server that already has a client refuses here, so the status may be
        // VELDA_SERVER_BUSY although connect succeeded. Only the status counts; the greeting's
        // results are not looked at.
        answer = ReadAnswer(client.get(), greeting, hasResults, resultsAt);
        if (answer != VELDA_OK) {
            if (client->socket >= 0)
                ::close(client->socket);
            return nullptr;
        }
        // From here the caller owns the client and must give it back through velda_client_close;
        // on the other paths the unique_ptr frees it.
        return client.release();
    } catch (...) {
        return nullptr;
    }
}

// Takes null, and also a client whose socket is already -1, as velda_client_end_server leaves it.
// Closing an old descriptor number again could hit another file that has since been given the same
// number. The client and any message pointer got from it are invalid afterwards.
void velda_client_close(velda_client* client)
{
    if (client != nullptr && client->socket >= 0)
        ::close(client->socket);
    delete client;
}

// The pointer leads into the client's own string, so a later call that changes the message, or
// closing the client, can invalidate it. Copy the text to keep it longer.
const char* velda_client_last_message(const velda_client* client) { return client ? client->message.c_str() : ""; }

// Uses the name constant shared with the server's header, so both sides agree on it. The client is
// not freed here: velda_client_close is still needed after a success as well as after a failure.
int32_t velda_client_end_server(velda_client* client)
{
    const int32_t status = Remote(
        client, velda::frontend::server::kEndServerCall, [](Writer&) {}, NoResults);
    if (status == VELDA_OK) {
        ::close(client->socket);
        // Marks the connection as gone, so that velda_client_close does not close the descriptor a
        // second time.
        client->socket = -1;
        client->message.clear();  // "" after a success, as after every call
    }
    return status;
}

// Only the file's name is sent, not its contents, and a relative path is not resolved against the
// client's folder. The name must therefore mean the right file to the server's process.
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

// The items go in the order of the array. No results come back, so the status alone tells whether
// they were taken.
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
            // A pointer means nothing in the server's process, so each result place is sent as a
            // byte that says whether the caller gave one.
            out.Byte(is_stream != nullptr ? 1 : 0);
            out.Byte(position != nullptr ? 1 : 0);
        },
        [&](Reader& in) {
            // Both numbers are read whether or not the caller wants them, which keeps the reader
            // in step with the answer. The declaration reads them from left to right: the stream
            // flag first, then the position.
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
            // Both arrays are results of this call, so they go as Buffer, not as Doubles, which
            // sends the values themselves.
            out.Buffer(inputs, input_count);
            out.Buffer(outputs, output_count);
        },
        [&](Reader& in) { return CopyDoubles(in, inputs, input_count) && CopyDoubles(in, outputs, output_count); });
}

// The inputs travel with their values, the outputs only as a buffer to be filled by the answer.
// The writing order (step length, inputs, outputs) is what the server's entry has to read.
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
    // The request carries no buffers: one missing is refused here, as in process, before anything is run.
    if (client != nullptr && client->socket >= 0)
        if (const std::string missing = velda::frontend::capi::MissingOutputBuffer(outputs, output_count);
            !missing.empty()) {
            // No answer arrives on this path, so the message is set here by hand for
            // velda_client_last_message to give the reason.
            client->message = missing;
            return VELDA_BAD_VALUE;
        }
    return Remote(
        client, "velda_step_text",
        [&](Writer& out) {
            out.Double(dt_hours);
            const bool present = inputs != nullptr && input_count >= 0;  // as Writer::Doubles
            out.Int(input_count);
            out.Byte(present ? 1 : 0);
            // Testing present in the loop's condition keeps inputs from being indexed when it is
            // null.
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
                // A text that is absent in the answer is written as an empty string, so the buffer
                // does not keep the text of an earlier step.
                const std::string text = texts.values[i].value_or("");
                // One place is kept for the zero: with output_size 8, at most 7 characters are
                // copied and the zero goes to index 7 at the latest.
                const std::size_t n = std::min(text.size(), static_cast<std::size_t>(output_size - 1));
                std::memcpy(outputs[i], text.data(), n);
                outputs[i][n] = '\0';
            }
            return true;
        });
}

// Look at the status before the value: a 0 in *over can also come with a failure when there is no
// run.
int32_t velda_remote_run_over(velda_client* client, int32_t* over)
{
    return Remote(
        client, "velda_run_over", [&](Writer& out) { out.Byte(over != nullptr ? 1 : 0); },
        [&](Reader& in) {
            const int32_t value = in.Int();
            if (over != nullptr)
                *over = value;
            return !in.Failed();
        },
        ResultsOn::Always);  // without a run the call itself still writes 0
}

// A 0 in *hours is no proof of a run that has just begun, since it is also what comes back without
// a run; the status tells the two apart.
int32_t velda_remote_elapsed_hours(velda_client* client, double* hours)
{
    return Remote(
        client, "velda_elapsed_hours", [&](Writer& out) { out.Byte(hours != nullptr ? 1 : 0); },
        [&](Reader& in) {
            const double value = in.Double();
            if (hours != nullptr)
                *hours = value;
            return !in.Failed();
        },
        ResultsOn::Always);  // without a run the call itself still writes 0
}

// Ends the run, not the connection: nothing here closes the socket or frees the client.
int32_t velda_remote_close_run(velda_client* client, int32_t rc)
{
    return Remote(
        client, "velda_close_run", [&](Writer& out) { out.Int(rc); }, NoResults);
}

int32_t velda_remote_initialize(velda_client* client, const char* definition_file, const char* section,
                                int32_t* input_count, int32_t* output_count)
{
    // The counts come back also when the run could not be prepared, as the call writes them.
    return Remote(
        client, "velda_initialize",
        [&](Writer& out) {
            out.Text(definition_file);
            out.Text(section);
            out.Byte(input_count != nullptr ? 1 : 0);
            out.Byte(output_count != nullptr ? 1 : 0);
        },
        [&](Reader& in) {
            const int32_t inputs = in.Int(), outputs = in.Int();
            // A count equal to kUnwritten is not passed on, so the caller's variable keeps its
            // former value. A caller that needs to notice this should set the variable before the
            // call.
            if (input_count != nullptr && inputs != wire::kUnwritten)
                *input_count = inputs;
            if (output_count != nullptr && outputs != wire::kUnwritten)
                *output_count = outputs;
            return !in.Failed();
        },
        ResultsOn::Always);
}

// The size goes to the server and is also the limit given to CopyText here, so both sides work
// with the same length of buffer.
int32_t velda_remote_label(velda_client* client, int32_t is_output, int32_t index, char* buffer, int32_t size)
{
    return Remote(
        client, "velda_label",
        [&](Writer& out) {
            out.Int(is_output);
            out.Int(index);
            out.Byte(buffer != nullptr ? 1 : 0);
            out.Int(size);
        },
        [&](Reader& in) { return CopyText(in, buffer, size); });
}

// The request has the form of velda_remote_step's, with the start date in the place of the step
// length.
int32_t velda_remote_init_val(velda_client* client, double start_date, const double* inputs, int32_t input_count,
                              double* outputs, int32_t output_count)
{
    return Remote(
        client, "velda_init_val",
        [&](Writer& out) {
            out.Double(start_date);
            out.Doubles(inputs, input_count);
            out.Buffer(outputs, output_count);
        },
        [&](Reader& in) { return CopyDoubles(in, outputs, output_count); });
}

// Writes the same fields in the same order as velda_remote_step; only the call's name sends it to
// another entry on the server.
int32_t velda_remote_time_step(velda_client* client, double dt_hours, const double* inputs, int32_t input_count,
                               double* outputs, int32_t output_count)
{
    return Remote(
        client, "velda_time_step",
        [&](Writer& out) {
            out.Double(dt_hours);
            out.Doubles(inputs, input_count);
            out.Buffer(outputs, output_count);
        },
        [&](Reader& in) { return CopyDoubles(in, outputs, output_count); });
}

// The switch is sent as the number given, not reduced to 0 or 1, as in the two calls below.
int32_t velda_remote_run_hidden(velda_client* client, int32_t hidden)
{
    return Remote(
        client, "velda_run_hidden", [&](Writer& out) { out.Int(hidden); }, NoResults);
}

int32_t velda_remote_no_save(velda_client* client, int32_t no_save)
{
    return Remote(
        client, "velda_no_save", [&](Writer& out) { out.Int(no_save); }, NoResults);
}

int32_t velda_remote_enable_debug(velda_client* client, int32_t debug)
{
    return Remote(
        client, "velda_enable_debug", [&](Writer& out) { out.Int(debug); }, NoResults);
}

}  // extern "C"
