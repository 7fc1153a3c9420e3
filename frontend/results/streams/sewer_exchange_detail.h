#pragma once
// The file handling that the conversions of every sewer-model file set share:
// reading a set's files, their headers and fixed-width fields, and writing the
// converted files all or none.

#include "shell/message_catalogue.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend::sewer_detail {

// A file failure, by the message catalogue's number.
struct ReadFailure {
    MessageNumber number;
};

// A value the exchange format cannot hold: the conversion is abandoned with the file and line.
struct RangeFailure {
    std::string text;
};

// One file of a set being imported: its lines, the pipe's column and where
// its data lines start.
struct SetFile {
    bool open = false;
    std::filesystem::path path;
    std::vector<std::string> lines;
    std::size_t next = 0;
    int column = -1;  // -1: the pipe is missing, its values read as 0

    // The next data line, blank lines passed over; empty at the end.
    std::optional<std::string> NextLine()
    {
        while (next < lines.size()) {
            const std::string& line = lines[next++];
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                return line;
        }
        return std::nullopt;
    }
};

// The file of the set as it stands on the disk, its name matched without
// regard to case; empty when there is none.
std::filesystem::path ExistingSetFile(const std::filesystem::path& file);

// A file's lines, line ends taken off; throws ReadFailure.
std::vector<std::string> ReadSetLines(const std::filesystem::path& file);

// Reads the header and the pipe names of a file (the time step of line 2 in
// seconds when asked); the data lines follow. Throws ReadFailure or RangeFailure.
std::vector<std::string> ReadSetHeader(SetFile& f, double* timeStepSeconds);

// The pipe's field of a data line (0 for column -1); throws ReadFailure.
float SetField(std::string line, int column);

// Writes the texts to their files, all or none: a failure removes what was
// written. 0 or the failure's number (52, 57, 32316, 32317).
MessageNumber WriteAllFiles(const std::vector<std::pair<std::filesystem::path, std::string>>& files);

}  // namespace velda::frontend::sewer_detail
