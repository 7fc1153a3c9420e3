#pragma once
// velda started as the coupling server for one test: its socket in the
// test's own runtime folder, the socket's path read from what it prints, and
// the process ended (SIGTERM) if the test did not end it.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace velda::frontend::testing {

class ServerProcess {
public:
    ServerProcess(const std::vector<std::string>& arguments, const std::filesystem::path& runtimeFolder,
                  const std::filesystem::path& workingFolder)
    {
        const std::string program = std::getenv("VELDA_TEST_PROGRAM");
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        std::vector<std::string> variables{"XDG_RUNTIME_DIR=" + runtimeFolder.string()};
        for (char** e = environ; *e != nullptr; ++e)
            if (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0)
                variables.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return;
        // The server ends with the test, also when the test dies: it would
        // otherwise hold the test's output open.
        const std::string folder = workingFolder.string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(pipe[1], 1);
            if (::chdir(folder.c_str()) != 0)
                ::_exit(126);
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(pipe[1]);
        output_ = pipe[0];

        // The first line names the socket.
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (pid_ > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd wait{output_, POLLIN, 0};
            if (::poll(&wait, 1, 200) <= 0)
                continue;
            char buffer[256];
            const ssize_t got = ::read(output_, buffer, sizeof buffer);
            if (got <= 0)
                break;
            line.append(buffer, static_cast<std::size_t>(got));
        }
        const std::string key = "VELDA_SOCKET=";
        if (line.rfind(key, 0) == 0 && line.find('\n') != std::string::npos)
            socket_ = line.substr(key.size(), line.find('\n') - key.size());
    }
    ~ServerProcess()
    {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGTERM);
            Wait();
        }
        if (output_ >= 0)
            ::close(output_);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::string& Socket() const noexcept { return socket_; }
    pid_t Pid() const noexcept { return pid_; }
    // Sends the signal (SIGKILL leaves the socket file behind) and waits for the end.
    int Kill(int signal)
    {
        if (pid_ > 0 && !exited_)
            ::kill(pid_, signal);
        return Wait();
    }

    // The exit status once the process has ended within the time; -1 when it has not.
    int Wait(std::chrono::milliseconds within = std::chrono::seconds(120))
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (!exited_ && pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                exited_ = true;
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return exited_ ? code_ : -1;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string socket_;
    bool exited_ = false;
    int code_ = -1;
};

}  // namespace velda::frontend::testing
