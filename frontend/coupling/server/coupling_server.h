#pragma once
// The program as a local server of the step-wise coupling: no window, no
// question, a Unix socket in the user's runtime folder, one client at a time.
// Each client gets a handle of its own on each C API (the step-wise
// coupling's and the OpenMI component's); its requests are answered one by one. A client that goes away, sends what
// cannot be read or stops inside a request loses its connection (its handles closed, an open run closed without saving)
// and the server waits for the next; so does one that stays silent for the idle time, after connecting or after an
// answer. The server ends when a client asks it to, when its socket file is removed, or on
// SIGTERM or SIGINT. Its socket is "velda-<pid>.sock"; at its start it removes
// the sockets of that name that killed servers left (nothing listens on them
// and their process has ended), so that a client that picks a socket by its
// name finds a live server.

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace velda::frontend::server {

struct ServerOptions {
    std::filesystem::path programFolder;
    std::filesystem::path engineFolder;
    // DATABASE= of the command line: opened on each client's handle at once.
    std::string database;
    // A request must arrive whole within this once it has begun; answers too.
    std::chrono::milliseconds frameTimeout{10000};
    // A client that sends no request within this of connecting, or of the answer to
    // its last request, is told so and dropped, so that one that stalls does not
    // keep the others out.
    std::chrono::milliseconds idleTimeout{10000};
};

// The folder for the socket: $XDG_RUNTIME_DIR when it names an absolute
// folder of this user that no one else may enter; otherwise /tmp/velda-<uid>,
// made (mode 0700) when missing and refused when it is no such folder of this
// user. Nothing when there is none, with the reason.
std::optional<std::filesystem::path> SocketFolder(const char* runtimeDirectory, std::string& why);

// Serves until the end; prints "VELDA_SOCKET=<path>" on out once it listens.
// 0 after an orderly end, 1 when it could not start (the reason on err).
int RunCouplingServer(const ServerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace velda::frontend::server
