#pragma once
// The influent profile files as wholes: written from records, read into
// records, validated (which also tells the file's kind), the kind a file
// declares, the search for a file to read, and the filters of the Open dialog.

#include "influent/influent_ports.h"
#include "influent/influent_records.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {

// Writes the records under the name, which may gain the kind's extension and is
// given back. Lines end with CR LF and numbers use "." whatever the locale.
// False, with message 32279 and the reason, when the file cannot be written.
bool WriteInfluentProfile(const InfluentPorts& ports, std::filesystem::path& fileName,
                          const std::vector<InfluentRecord>& records, std::int16_t units);

// Reads every record of the file. False with message 32278 naming the file and
// line of the first bad line (the records before it stay in the vector), or
// false without a message when the file cannot be opened.
bool ReadInfluentProfile(const InfluentPorts& ports, const std::filesystem::path& fileName,
                         std::vector<InfluentRecord>& records, std::int16_t units);

// True when the whole file reads as a profile; gives back the kind its first line
// declares (a kind-0 data line gives 0, a line naming no kind keeps the kind
// passed in). A bad file gives message 32277 naming the file and line.
bool ValidateInfluentProfile(const InfluentPorts& ports, const std::filesystem::path& fileName, std::int16_t& units);

// The kind that the file's first line declares; 0 when it declares none or the
// file cannot be opened.
std::int16_t ProfileKindOfFile(const std::filesystem::path& fileName);

// The file to read for a profile name: a relative name in the user folder (the
// works database's) first, as it stands and then by its file name alone; else
// the path itself, else the file of that name in the current folder, else in
// the user folder. In each place a file
// whose name differs only in the case of its extension is found too. Empty when
// there is none.
std::filesystem::path LocateProfileFile(const std::filesystem::path& name, const std::filesystem::path& userFolder);

// The same look-up for a file name that may hold the wildcards "*" (any run of
// characters) and "?" (any one character): the first file that matches, in the
// same places and with the extension matched without regard to case. Only the
// inputs list looks names up this way; a run opens the name as it stands.
std::filesystem::path LocateProfileFiles(const std::filesystem::path& pattern, const std::filesystem::path& userFolder);
// True when the name holds a wildcard.
bool HasWildcards(const std::string& name);

// The Open dialog's filter for an input's current kind, "description|pattern|...";
// empty for a kind that offers no dialog. Each pattern matches its extension in
// either case.
std::string ProfileFileFilter(std::int16_t units);

}  // namespace velda::frontend
