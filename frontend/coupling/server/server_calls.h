#pragma once
// The calls that the coupling server carries: one entry per call of the C
// API, by its name. An entry reads the call's arguments from the request,
// checks that nothing is missing or left over, makes the call on the
// client's handle and writes its results. A call added to the C API is one
// more entry here and one more velda_remote_* function in the client.

#include "coupling/server/wire_format.h"
#include "velda_coupling_api.h"
#include "velda_openmi_api.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace velda::frontend::server {

// The handles of one client: the step-wise coupling's and the OpenMI
// component's, both opened when the client comes and closed when it goes.
struct ClientHandles {
    velda_coupling* coupling = nullptr;
    velda_omi* omi = nullptr;
};

// Answers the call's status; VELDA_BAD_REQUEST when the arguments are
// malformed (the call is then not made, and in.Why() says what was wrong).
using CallHandler = std::int32_t (*)(const ClientHandles& handles, wire::Reader& in, wire::Writer& out);

// Which handle a call is made on, and so whose last message goes with its answer.
enum class CallFace { Coupling, OpenMI };

struct ServerCall {
    std::string_view name;
    CallHandler run;
    CallFace face = CallFace::Coupling;
};

// The handle's last message after the call.
const char* LastMessage(const ServerCall& call, const ClientHandles& handles);
// The OpenMI component's entries (openmi_calls.cpp).
std::span<const ServerCall> OpenMICalls();

std::span<const ServerCall> ServerCalls();
// Null when no call has that name.
const ServerCall* FindCall(std::string_view name);

// The server's own call that ends it once answered.
inline constexpr std::string_view kEndServerCall = "velda_server_end";

}  // namespace velda::frontend::server
