#pragma once
// The finished runs whose results files the source folder does not hold: their
// rows copy, but a copy without its results shows nothing, so the end of the
// copy names them instead of reporting plain success.

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::dbcopy {

// One line per finished run of the works that lacks results files: "Works 1
// (Benchmark plant), run 3 (Settling in): 2 of 5 results files are missing:
// 00103001.fl5, 00103004.fl5". The files a run writes are its streams' files
// (every link of the works whose reporting keeps its results), looked for in
// the folder with the letter case ignored. Nothing when the tables cannot be read.
std::vector<std::string> RunsWithMissingResults(SQLite::Database& db, std::int32_t worksId,
                                                const std::filesystem::path& folder);

// The same for every works of the database.
std::vector<std::string> AllRunsWithMissingResults(SQLite::Database& db, const std::filesystem::path& folder);

}  // namespace velda::dbcopy
