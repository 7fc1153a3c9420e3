#include "coupling/server/coupling_server.h"

#include "coupling/server/server_calls.h"
#include "coupling/server/velda_coupling_client.h"
#include "coupling/server/wire_format.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace velda::frontend::server {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int) { stopRequested = 1; }

using wire::FrameStatus;
using wire::Reader;
using wire::Writer;

// An answer: the status, the message and, when the call was made, its results.
std::vector<std::uint8_t> Answer(std::int32_t status, std::string_view message, const Writer* results = nullptr)
{
    Writer answer;
    answer.Int(status);
    answer.Text(message);
    answer.Byte(results != nullptr ? 1 : 0);
    if (results != nullptr)
        answer.Append(results->Bytes());
    return answer.Bytes();
}

enum class Listening { Yes, No, Unknown };

// Whether a server listens on the socket file: a connection that the system
// refuses at once means that nothing does (the server that made it has ended).
// A connection that is taken, or waits for the server, is a live one.
Listening Listens(const std::filesystem::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path)
        return Listening::Unknown;
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return Listening::Unknown;
    const int connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int error = errno;
    ::close(probe);
    if (connected == 0 || error == EAGAIN || error == EINPROGRESS)
        return Listening::Yes;
    return error == ECONNREFUSED ? Listening::No : Listening::Unknown;
}

// The process number of a server's socket name, "velda-<pid>.sock"; none for any other name.
std::optional<pid_t> ServerNumber(const std::string& name)
{
    constexpr std::string_view head = "velda-", tail = ".sock";
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return std::nullopt;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return static_cast<pid_t>(std::stol(digits));
}

// The sockets of servers that were killed (SIGKILL leaves the file): each of
// this user's sockets named as a server names its own, on which nothing
// listens and whose process has ended, goes, so that a client that picks a
// server's socket by its name does not meet a dead one. A live server's socket
// (a process between its bind and its listen included), a socket of another
// name or of another user, and anything that is no socket stay.
void RemoveStaleSockets(const std::filesystem::path& folder, std::ostream& err)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<pid_t> number = ServerNumber(it->path().filename().string());
        struct stat st {};
        if (!number || *number == ::getpid() || ::lstat(it->path().c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) ||
            st.st_uid != ::getuid())
            continue;
        if (*number > 0 && (::kill(*number, 0) == 0 || errno == EPERM))
            continue;
        if (Listens(it->path()) == Listening::No && ::unlink(it->path().c_str()) == 0)
            err << "velda: removed the socket " << it->path().native() << ", left by a server that has ended\n";
    }
}

class Server {
public:
    Server(const ServerOptions& options, std::ostream& err) : options_(options), err_(err) {}
    ~Server()
    {
        DropClient();
        if (listener_ >= 0)
            ::close(listener_);
        if (SocketStillOurs())
            ::unlink(path_.c_str());
    }

    bool Listen(const std::filesystem::path& path)
    {
        path_ = path;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.native().size() >= sizeof address.sun_path) {
            err_ << "velda: the socket path is too long: " << path.native() << '\n';
            return false;
        }
        std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
        // A socket left behind by an earlier process of the same number goes;
        // anything else at that path stays and the server does not start.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) {
            if (S_ISSOCK(st.st_mode) && Listens(path) != Listening::No) {
                err_ << "velda: " << path.native() << " is the socket of a server that is running\n";
                return false;
            }
            if (!S_ISSOCK(st.st_mode) || ::unlink(path.c_str()) != 0) {
                err_ << "velda: " << path.native() << " exists and is no socket that can go\n";
                return false;
            }
        }
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            err_ << "velda: cannot make the socket " << path.native() << ": " << std::strerror(errno) << '\n';
            return false;
        }
        if (::stat(path.c_str(), &st) == 0)
            inode_ = st.st_ino;
        ::chmod(path.c_str(), 0600);
        if (::listen(listener_, 4) != 0) {
            err_ << "velda: cannot listen on " << path.native() << ": " << std::strerror(errno) << '\n';
            return false;
        }
        return true;
    }

    void Serve()
    {
        while (!stopRequested && !endRequested_ && SocketStillOurs()) {
            pollfd waits[2] = {{listener_, POLLIN, 0}, {client_, POLLIN, 0}};
            const int ready = ::poll(waits, client_ >= 0 ? 2 : 1, WaitMilliseconds());
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0) {
                err_ << "velda: the server cannot wait for its clients: " << std::strerror(errno) << '\n';
                return;
            }
            // The client first: one that has gone frees the server for one that waits. A request
            // that has arrived is served, however late; a client silent for the idle time is
            // told why and let go, after its first request as before it.
            if (client_ >= 0 && (waits[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                if (!ServeRequest())
                    DropClient();
                else
                    answeredAt_ = std::chrono::steady_clock::now();
            } else if (client_ >= 0 && std::chrono::steady_clock::now() - answeredAt_ >= options_.idleTimeout) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%g", options_.idleTimeout.count() / 1000.0);
                Send(Answer(VELDA_BAD_REQUEST, std::string("No request arrived within ") + seconds + " s of " +
                                                   (heardFrom_ ? "the last answer" : "connecting") +
                                                   ": the connection is closed, so that the server can serve "
                                                   "other clients."));
                DropClient();
            }
            if ((waits[0].revents & POLLIN) != 0)
                Accept();
        }
    }

private:
    // A second at most, less when a silent client's time is up sooner.
    int WaitMilliseconds() const
    {
        if (client_ < 0)
            return 1000;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(answeredAt_ + options_.idleTimeout -
                                                                                std::chrono::steady_clock::now());
        return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count() + 1, 1, 1000));
    }

    bool SocketStillOurs() const
    {
        struct stat st {};
        return inode_ != 0 && ::lstat(path_.c_str(), &st) == 0 && st.st_ino == inode_;
    }

    void Accept()
    {
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            return;
        // An answer that the client does not take within the time frees the server.
        timeval limit{};
        limit.tv_sec = static_cast<time_t>(options_.frameTimeout.count() / 1000);
        limit.tv_usec = static_cast<suseconds_t>((options_.frameTimeout.count() % 1000) * 1000);
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        if (client_ >= 0) {
            wire::WriteFrame(socket, Answer(VELDA_SERVER_BUSY, "The server has a client already."));
            ::close(socket);
            return;
        }
        handles_.coupling = velda_open(options_.programFolder.c_str(), options_.engineFolder.c_str());
        handles_.omi = velda_omi_open(options_.programFolder.c_str(), options_.engineFolder.c_str());
        if (handles_.coupling == nullptr || handles_.omi == nullptr) {
            CloseHandles();
            wire::WriteFrame(socket, Answer(VELDA_RUN_FAILED, "The coupling could not be opened."));
            ::close(socket);
            return;
        }
        client_ = socket;
        answeredAt_ = std::chrono::steady_clock::now();
        heardFrom_ = false;
        if (!options_.database.empty() && velda_set_database(handles_.coupling, options_.database.c_str()) != VELDA_OK)
            err_ << "velda: DATABASE= " << options_.database << ": " << velda_last_message(handles_.coupling) << '\n';
        Writer greeting;
        greeting.Int(wire::kProtocolVersion);
        if (!wire::WriteFrame(client_, Answer(VELDA_OK, "VELDA step-wise coupling server", &greeting)))
            DropClient();
    }

    void DropClient()
    {
        if (client_ >= 0)
            ::close(client_);
        client_ = -1;
        CloseHandles();
    }

    // A run still open on either handle is closed without saving.
    void CloseHandles()
    {
        velda_close(handles_.coupling);
        velda_omi_close(handles_.omi);
        handles_ = {};
    }

    // False when the connection is to end.
    bool ServeRequest()
    {
        std::vector<std::uint8_t> request;
        heardFrom_ = true;  // something arrived (or the client hung up): no longer a silent one
        switch (wire::ReadFrame(client_, request, options_.frameTimeout)) {
        case FrameStatus::Ok: break;
        case FrameStatus::TooLong:
            wire::WriteFrame(client_, Answer(VELDA_BAD_REQUEST, "The request is longer than the server takes."));
            return false;
        case FrameStatus::TimedOut:
            wire::WriteFrame(client_, Answer(VELDA_BAD_REQUEST, "The request did not arrive whole in time."));
            return false;
        default: return false;
        }
        Reader in(request);
        const std::optional<std::string> name = in.Text();
        if (!name) {
            in.Fail("it names no call");
            return Send(Answer(VELDA_BAD_REQUEST, "The request cannot be read: " + in.Why() + "."));
        }
        if (*name == kEndServerCall) {
            if (!in.Finish())
                return Send(Answer(VELDA_BAD_REQUEST, "The request cannot be read: " + in.Why() + "."));
            endRequested_ = true;
            Send(Answer(VELDA_OK, ""));  // "" after a success, as every call answers
            return false;
        }
        const ServerCall* call = FindCall(*name);
        if (call == nullptr)
            return Send(Answer(VELDA_UNKNOWN_CALL, "There is no call named " + *name + "."));
        Writer results;
        std::int32_t status = VELDA_OK;
        try {
            status = call->run(handles_, in, results);
        } catch (const std::exception& error) {
            return Send(Answer(VELDA_RUN_FAILED, std::string("The call failed: ") + error.what()));
        }
        if (status == VELDA_BAD_REQUEST && in.Failed())
            return Send(Answer(VELDA_BAD_REQUEST, "The request of " + *name + " cannot be read: " + in.Why() + "."));
        return Send(Answer(status, LastMessage(*call, handles_), &results));
    }

    bool Send(const std::vector<std::uint8_t>& answer) { return wire::WriteFrame(client_, answer); }

    const ServerOptions& options_;
    std::ostream& err_;
    std::filesystem::path path_;
    ino_t inode_ = 0;
    int listener_ = -1;
    int client_ = -1;
    ClientHandles handles_;
    bool endRequested_ = false;
    // When the client connected or was last answered: its idle time runs from there.
    std::chrono::steady_clock::time_point answeredAt_;
    bool heardFrom_ = false;
};

bool OwnPrivateFolder(const struct stat& st) { return S_ISDIR(st.st_mode) && st.st_uid == ::getuid(); }

}  // namespace

std::optional<std::filesystem::path> SocketFolder(const char* runtimeDirectory, std::string& why)
{
    struct stat st {};
    if (runtimeDirectory != nullptr && *runtimeDirectory != '\0') {
        const std::filesystem::path folder(runtimeDirectory);
        if (folder.is_absolute() && ::stat(runtimeDirectory, &st) == 0 && OwnPrivateFolder(st) &&
            (st.st_mode & 077) == 0)
            return folder;
    }
    const std::filesystem::path folder = std::filesystem::path("/tmp") / ("velda-" + std::to_string(::getuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        why = "cannot make " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Never a link, nor a folder of someone else.
    if (::lstat(folder.c_str(), &st) != 0 || !OwnPrivateFolder(st)) {
        why = folder.string() + " is no folder of this user";
        return std::nullopt;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        why = "cannot make " + folder.string() + " private: " + std::strerror(errno);
        return std::nullopt;
    }
    return folder;
}

int RunCouplingServer(const ServerOptions& options, std::ostream& out, std::ostream& err)
{
    std::string why;
    const std::optional<std::filesystem::path> folder = SocketFolder(std::getenv("XDG_RUNTIME_DIR"), why);
    if (!folder) {
        err << "velda: no folder for the coupling socket: " << why << '\n';
        return 1;
    }
    stopRequested = 0;
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTERM, &stop, nullptr);
    ::sigaction(SIGINT, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    RemoveStaleSockets(*folder, err);
    Server server(options, err);
    const std::filesystem::path socket = *folder / ("velda-" + std::to_string(::getpid()) + ".sock");
    if (!server.Listen(socket))
        return 1;
    out << "VELDA_SOCKET=" << socket.native() << std::endl;
    server.Serve();
    return 0;
}

}  // namespace velda::frontend::server
