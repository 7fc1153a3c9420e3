#pragma once
// A FIFO made in a test's own folder, and a guard that keeps a reader which
// blocks on it from hanging the test: while the guard lives it opens the FIFO's
// writing end whenever a reader waits on it, and closes it again, so that a
// reader that opened it (in this process or another) sees its end at once. A
// reader that refuses the FIFO without opening it never meets the guard.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velda::frontend::testing {

class FifoGuard {
public:
    explicit FifoGuard(std::filesystem::path fifo) : fifo_(std::move(fifo))
    {
        if (::mkfifo(fifo_.c_str(), 0600) != 0)
            throw std::system_error(errno, std::generic_category(), "mkfifo " + fifo_.string());
        watcher_ = std::thread([this] {
            while (!done_) {
                // Succeeds only while a reader has the FIFO open (or waits in its open).
                const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~FifoGuard()
    {
        done_ = true;
        watcher_.join();
    }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

private:
    std::filesystem::path fifo_;
    std::atomic<bool> done_{false};
    std::thread watcher_;
};

}  // namespace velda::frontend::testing
