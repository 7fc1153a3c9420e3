#pragma once
// What the door's own sources share (file_door.cpp, file_door_replace.cpp); nothing
// outside the door includes it.

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace velda::frontend::door_detail {

std::string SystemText(int error);
// Why a new file could not be made in `folder`, as the end of a sentence that names it.
std::string MakeFailure(int error, const std::filesystem::path& folder);
// The mode a new file takes: read and write for all that the umask allows.
mode_t UsualMode();
std::filesystem::path FolderOf(const std::filesystem::path& file);
// Opens for reading a regular file, never waiting on it; -1 with why.
int OpenForReading(const std::filesystem::path& file, std::string_view kind, std::string& why, struct stat& st);

}  // namespace velda::frontend::door_detail
