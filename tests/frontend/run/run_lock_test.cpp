// The run lock's file beside the works database: made by the first lock, removed by
// the last release, and never the cause of two holders of one run, however the locks
// and releases of other runs fall between them.

#include "frontend/shell/temp_folder.h"
#include "units/framework/run_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace velda::frontend::testing {
namespace {

TEST(RunLockFile, TheLastReleaseRemovesTheFileAndAnEarlierOneLeavesItToTheHolder)
{
    TempFolder folder;
    const std::filesystem::path database = folder / "works.mdb";
    const std::filesystem::path file = RunLock::LockFileOf(database);
    std::string why;
    {
        RunLock one;
        ASSERT_TRUE(one.Acquire(database, 1, 1, why)) << why;
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    EXPECT_FALSE(std::filesystem::exists(file));  // the holder went out of scope

    RunLock first, second, third;
    ASSERT_TRUE(first.Acquire(database, 1, 1, why)) << why;
    ASSERT_TRUE(second.Acquire(database, 1, 2, why)) << why;
    second.Release();
    EXPECT_TRUE(std::filesystem::exists(file));  // run 1 still holds it
    EXPECT_FALSE(third.Acquire(database, 1, 1, why));
    EXPECT_NE(why.find("is being run by another program or session"), std::string::npos) << why;
    // Taking another run gives up the one held before, and its file with it when alone.
    ASSERT_TRUE(first.Acquire(database, 2, 7, why)) << why;
    ASSERT_TRUE(third.Acquire(database, 1, 1, why)) << why;
    third.Release();
    first.Release();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(RunLockFile, LocksAndReleasesAtOnceNeverGiveOneRunTwoHolders)
{
    TempFolder folder;
    const std::filesystem::path database = folder / "works.mdb";
    constexpr int kThreads = 6, kRounds = 2000;
    std::atomic<int> holders[2] = {0, 0};
    std::atomic<int> taken{0}, overlaps{0}, strangeRefusals{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const RunId run = static_cast<RunId>(1 + t % 2);
            for (int i = 0; i < kRounds; ++i) {
                RunLock lock;
                std::string why;
                if (!lock.Acquire(database, 1, run, why)) {
                    if (why.find("is being run by another program or session") == std::string::npos)
                        ++strangeRefusals;
                    continue;
                }
                ++taken;
                if (++holders[run - 1] != 1)
                    ++overlaps;
                std::this_thread::yield();
                --holders[run - 1];
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(strangeRefusals.load(), 0);
    EXPECT_GT(taken.load(), 0) << "no thread ever took its run";
    EXPECT_FALSE(std::filesystem::exists(RunLock::LockFileOf(database)));
}

}  // namespace
}  // namespace velda::frontend::testing
