#pragma once
// The calls that the coupling server carries: one entry per call of the C
// API, by its name. An entry reads the call's arguments from the request,
// checks that nothing is missing or left over, makes the call on the
// client's handle and writes its results. A call added to the C API is one
// more entry here and one more velda_remote_* function in the client.

#include "coupling/server/wire_format.h"
#include "velda_coupling_api.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace velda::frontend::server {

// Answers the call's status; VELDA_BAD_REQUEST when the arguments are
// malformed (the call is then not made, and in.Why() says what was wrong).
using CallHandler = std::int32_t (*)(velda_coupling* handle, wire::Reader& in, wire::Writer& out);

struct ServerCall {
    std::string_view name;
    CallHandler run;
};

std::span<const ServerCall> ServerCalls();
// Null when no call has that name.
const ServerCall* FindCall(std::string_view name);

// The server's own call that ends it once answered.
inline constexpr std::string_view kEndServerCall = "velda_server_end";

}  // namespace velda::frontend::server
