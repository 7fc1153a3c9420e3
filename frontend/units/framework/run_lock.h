#pragma once
// The lock a run holds on its run from its preparation to its save: an
// advisory lock on one byte of a lock file beside the works database (one byte
// per works and run), so that two processes (or two sessions of one process)
// never run and save the same run at once. The lock goes with the file
// descriptor: a killed process leaves no lock behind. The last release of a
// lock on the file removes the file (a killed process leaves it, empty).

#include "units/framework/unit_ids.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace velda::frontend {

class RunLock {
public:
    RunLock() = default;
    ~RunLock() { Release(); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // False with the reason when another run holds the run, or the lock file
    // cannot be opened; the run held before is then still held. Taking the
    // lock held already is true; taking another gives up the one held before.
    bool Acquire(const std::filesystem::path& database, WorksId works, RunId run, std::string& why);
    void Release() noexcept;
    bool Held() const noexcept { return fd_ >= 0; }
    bool Holds(const std::filesystem::path& database, WorksId works, RunId run) const
    {
        return fd_ >= 0 && works == works_ && run == run_ && database == database_;
    }

    // "<database>.lock"
    static std::filesystem::path LockFileOf(const std::filesystem::path& database);

private:
    int fd_ = -1;
    WorksId works_ = 0;
    RunId run_ = 0;
    std::filesystem::path database_;
};

// A run's lock taken for one start or save: false when it was refused. What
// the holder gives is called when it goes out of scope, so that a start that
// fails leaves the lock with the run that stays open (or with none).
class RunHold {
public:
    RunHold() = default;
    explicit RunHold(std::function<void()> atEnd) : atEnd_(std::move(atEnd)) {}
    ~RunHold()
    {
        if (atEnd_)
            atEnd_();
    }
    RunHold(const RunHold&) = delete;
    RunHold& operator=(const RunHold&) = delete;
    explicit operator bool() const noexcept { return static_cast<bool>(atEnd_); }

private:
    std::function<void()> atEnd_;
};

}  // namespace velda::frontend
