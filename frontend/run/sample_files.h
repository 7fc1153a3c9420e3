#pragma once
// The sample's files in the user's sample folder: the program's packaged copies
// (the works database, its influent profiles, the finished run's results files,
// the data's notice) are put there when the folder lacks them. The folder is
// the user's from then on: a file it has is never replaced, whatever it holds,
// so an edited profile or a run's own results stay as the user left them.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {

struct PackagedFile {
    std::filesystem::path source;
    std::string name;  // its name in the folder
};

// Every regular file of the program's samples folder, the works database
// (SAMPLE.MDB) named sample.mdb; in name order.
std::vector<PackagedFile> PackagedSampleFiles(const std::filesystem::path& samples);

// Puts each file that the folder lacks in place: copied to a temporary name
// beside its own ("<name>.part"), written out and renamed to its name only when
// whole, never over a file that is there by then. A kill leaves every file
// either whole or absent (a leftover temporary name is made new next time).
// placed is told each name put in place. Answers "" or why a file could not be
// put in place ("the sample file 00103006.fl5 could not be written into the
// folder /home/a/velda/sample: it has reached the file-size limit of this
// process (ulimit -f: 16384 bytes)"); the files placed before it stay.
std::string PlaceMissingFiles(const std::vector<PackagedFile>& files, const std::filesystem::path& folder,
                              const std::function<void(const std::string& name)>& placed = {});

}  // namespace velda::frontend
