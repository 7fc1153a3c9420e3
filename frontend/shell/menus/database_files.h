#pragma once
// Compact and repair of a database file. Both build a complete new file beside
// the original and then put it in the original's place with one atomic rename,
// so that whatever fails, the original is still there as it was.

#include <filesystem>
#include <functional>

namespace velda::frontend {

// Called with the finished replacement just before it takes the original's
// place; what it raises ends the operation as any failure does.
using BeforeReplace = std::function<void(const std::filesystem::path& replacement)>;

// The file name that a compact writes first: the database's path without its
// last four characters, followed by ".zem".
std::filesystem::path CompactTemporaryPath(const std::filesystem::path& database);

// The path itself when nothing is there, else the first of path.1, path.2, ...
// that is free: a file that exists is never overwritten.
std::filesystem::path FreePathLike(const std::filesystem::path& path);

// True when both name the same file (or, when either is missing, the same text).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Compacts the database into a new file near the temporary name and puts it in
// the database's place. Raises VeldaError (53 missing, 75 write-protected, 3051
// no database, 3146 failed compact) and std::filesystem errors; the original is
// untouched then.
void CompactDatabaseFile(const std::filesystem::path& database, const std::filesystem::path& temporary,
                         const BeforeReplace& beforeReplace = {});

struct RepairOutcome {
    bool damaged = false;                // the integrity check found faults
    std::filesystem::path keptOriginal;  // where the damaged original was kept
};

// A sound database is compacted as above. A damaged one is rebuilt from what can
// be read (its schema, then every row that can be read, table by table), the
// damaged original being kept beside it under a free name ending ".damaged".
RepairOutcome RepairDatabaseFile(const std::filesystem::path& database, const std::filesystem::path& temporary,
                                 const BeforeReplace& beforeReplace = {});

}  // namespace velda::frontend
