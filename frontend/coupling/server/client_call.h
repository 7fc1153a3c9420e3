#pragma once
// What every velda_remote_* call shares: the client's connection, and one
// call as a request and its answer. Inside the client library only.

#include "coupling/api/api_guard.h"
#include "coupling/server/velda_coupling_client.h"
#include "coupling/server/wire_format.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <exception>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

struct velda_client {
    int socket = -1;
    std::string message;
};

namespace velda::frontend::client {

using wire::FrameStatus;
using wire::Reader;
using wire::Writer;

inline int32_t Lost(velda_client* client, const char* message)
{
    if (client->socket >= 0)
        ::close(client->socket);
    client->socket = -1;
    client->message = message;
    return VELDA_CONNECTION_LOST;
}

// Reads an answer: its status and message into the client; the results to `results`.
inline int32_t ReadAnswer(velda_client* client, std::vector<std::uint8_t>& answer, bool& hasResults,
                          std::size_t& resultsAt)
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

// Whether the server has left something on the connection before any request: the last
// word of a session it ended, or its end.
inline bool ServerSpoke(const velda_client* client, int waitMilliseconds)
{
    pollfd wait{client->socket, POLLIN, 0};
    int ready = 0;
    do
        ready = ::poll(&wait, 1, waitMilliseconds);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// A session that the server ended (a client silent too long, a request over its size limit)
// ends with the server's answer that says why, left on the connection as it closed: that
// reason, not only that the connection is gone, is the next call's message.
inline int32_t EndedByServer(velda_client* client, const char* otherwise)
{
    std::string why = otherwise;
    std::vector<std::uint8_t> frame;
    if (wire::ReadFrame(client->socket, frame, std::chrono::milliseconds(2000)) == FrameStatus::Ok) {
        Reader in(frame);
        in.Int();
        const std::optional<std::string> message = in.Text();
        if (!in.Failed() && message && !message->empty())
            why = "The server ended the session: " + *message;
    }
    return Lost(client, why.c_str());
}

// When the results reach the caller: after a success (or a text cut to its
// buffer) as a rule, or whatever the call answered for a call that says
// what it writes on a failure.
enum class ResultsOn { Success, Always };

// One call: the arguments written by `args`, the results read by `results`
// (which answers false when they cannot be read).
template <typename Args, typename Results>
int32_t Remote(velda_client* client, std::string_view name, Args args, Results results,
               ResultsOn on = ResultsOn::Success)
{
    if (client == nullptr)
        return VELDA_BAD_HANDLE;
    if (client->socket < 0) {
        client->message = "There is no connection to the server.";
        return VELDA_CONNECTION_LOST;
    }
    try {
        if (ServerSpoke(client, 0))
            return EndedByServer(client, "The server went away.");
        Writer request;
        request.Text(name);
        args(request);
        if (!wire::WriteFrame(client->socket, request.Bytes()))
            return ServerSpoke(client, 2000) ? EndedByServer(client, "The request could not be sent.")
                                             : Lost(client, "The request could not be sent.");
        std::vector<std::uint8_t> answer;
        bool hasResults = false;
        std::size_t resultsAt = 0;
        const int32_t status = ReadAnswer(client, answer, hasResults, resultsAt);
        // Results reach the caller only where the call itself would have written them.
        if (client->socket < 0 || !hasResults ||
            (on == ResultsOn::Success && status != VELDA_OK && status != VELDA_BUFFER_TOO_SMALL))
            return status;
        Reader in(std::span<const std::uint8_t>(answer).subspan(resultsAt));
        if (!results(in) || !in.Finish())
            return Lost(client, "The server's results cannot be read.");
        return status;
    } catch (const std::exception& error) {
        return Lost(client, error.what());
    }
}

inline bool NoResults(Reader&) { return true; }

// Values that came back into the caller's array (when both are there and fit).
inline bool CopyDoubles(Reader& in, double* into, int32_t count)
{
    const wire::DoubleArray values = in.Doubles();
    if (in.Failed())
        return false;
    if (into != nullptr && values.present && values.count == count)
        std::copy(values.values.begin(), values.values.end(), into);
    return true;
}

// A text that came back into the caller's buffer of size bytes (cut to it,
// as the server cut it to the same size).
inline bool CopyText(Reader& in, char* into, int32_t size)
{
    const std::optional<std::string> text = in.Text();
    if (in.Failed())
        return false;
    if (into != nullptr && size > 0)
        capi::CopyText(text.value_or(""), into, static_cast<std::size_t>(size));
    return true;
}

}  // namespace velda::frontend::client
