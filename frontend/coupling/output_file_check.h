#pragma once
// Where a coupled run may write its output data file. The name comes from a
// coupling file that another party may have written, so it is taken as a
// request, not an order: the file is written only as a regular file in the
// run's own folder (or a folder of the program's settings), over nothing but
// an earlier output of the same run, and never under a name that the program
// or its database uses for itself.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

struct OutputFileRules {
    // The folders the file may be in (or below); their links are resolved.
    std::vector<std::filesystem::path> folders;
    // Files of the run and of the program that the file and its temporary name
    // must not be, whichever way they are named, each with what it is ("the
    // works database of the run").
    std::vector<std::pair<std::filesystem::path, std::string>> reserved;
    // The first lines of an output data file of this run, and the record of the
    // files the works database's runs wrote (OutputRecordOf): an existing file is
    // replaced only when it begins with them and the record holds it as written.
    std::string ownHeader;
    std::filesystem::path record;
};

// The record of the output data files that the runs of a works database wrote,
// beside it ("<database>.outputs"): each file's device, inode, size and time of
// its last change when it was written, so that a file made to look like an
// output (its header copied) or an output edited since is never taken as one.
std::filesystem::path OutputRecordOf(const std::filesystem::path& database);
// Adds the file as it now stands to the record (replacing its earlier line); a
// temporary file is recorded by its identity alone, since it grows while it is
// written. False when the record cannot be written (`why` and `error`, when
// given, then say why: a sentence that names the record, and the errno behind it).
bool RecordOutput(const std::filesystem::path& record, const std::filesystem::path& file, bool temporary,
                  std::string* why = nullptr, int* error = nullptr);
// Whether the record holds the file as it now stands.
bool RecordedOutput(const std::filesystem::path& record, const std::filesystem::path& file);

// The problem with writing the output data file there, as the end of a
// sentence that begins with the file's name ("is a link, ..."); empty when it
// may be written.
std::string OutputFileProblem(const std::filesystem::path& file, const OutputFileRules& rules);

// The problem with a text of the coupling file that the output data file
// writes in its header cells: one word of visible characters, no blank,
// quote or control character; empty when it may be written.
std::string HeaderCellProblem(const std::string& text);

// A file at that name that the output writer may replace: none, or a regular
// file with one link that begins with the header and that the record holds as
// written (an earlier output of the same run).
bool ReplaceableOutput(const std::filesystem::path& file, const std::string& header,
                       const std::filesystem::path& record);

}  // namespace velda::frontend
