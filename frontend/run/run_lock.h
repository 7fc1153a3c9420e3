#pragma once
// The lock a run holds on its run from its preparation to its save: an
// advisory lock on one byte of a lock file beside the works database (one byte
// per works and run), so that two processes (or two sessions of one process)
// never run and save the same run at once. The lock goes with the file
// descriptor: a killed process leaves no lock behind.

#include "units/framework/unit_ids.h"

#include <filesystem>
#include <string>

namespace velda::frontend {

class RunLock {
public:
    RunLock() = default;
    ~RunLock() { Release(); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // False with the reason when another run holds the run, or the lock file
    // cannot be opened. Taking the lock held already is true.
    bool Acquire(const std::filesystem::path& database, WorksId works, RunId run, std::string& why);
    void Release() noexcept;
    bool Held() const noexcept { return fd_ >= 0; }

    // "<database>.lock"
    static std::filesystem::path LockFileOf(const std::filesystem::path& database);

private:
    int fd_ = -1;
    WorksId works_ = 0;
    RunId run_ = 0;
    std::filesystem::path database_;
};

}  // namespace velda::frontend
