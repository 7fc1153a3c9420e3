/*
 * Lets a save that was cut off between its database commit and its file renames be finished or
 * undone later. WriteSaveMarker records the change counter from before the commit and the pending
 * renames; RecoverInterruptedSave compares that counter with the one now in the database to decide
 * which way to go. The marker's path is derived from the database's path alone, so writer, remover
 * and recovery agree on it without shared state. The marker has to be in place before the commit
 * and removed only after the renames.
 */
#include "run/save_marker.h"

#include <fstream>
#include <string>
#include <vector>

namespace velda::frontend {

std::optional<std::uint32_t> DatabaseChangeCounter(const std::filesystem::path& database)
{
    std::ifstream in(database, std::ios::binary);
    unsigned char bytes[28] = {};
    // A file shorter than 28 bytes fails the read as a whole, so a half-filled buffer is not
    // decoded.
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes))
        return std::nullopt;
    // The counter is stored with its highest byte first: bytes 0, 0, 1, 2 give 258 on any machine.
    return (std::uint32_t{bytes[24]} << 24) | (std::uint32_t{bytes[25]} << 16) | (std::uint32_t{bytes[26]} << 8) |
           std::uint32_t{bytes[27]};
}

std::filesystem::path SaveMarkerOf(const std::filesystem::path& database)
{
    std::filesystem::path marker = database;
    // Appended to the whole name, not put in place of the extension: works.mdb gives
    // works.mdb.save.
    marker += ".save";
    return marker;
}

bool WriteSaveMarker(const std::filesystem::path& database, std::uint32_t counterBeforeSave,
                     const std::map<std::filesystem::path, std::filesystem::path>& renames)
{
    const std::filesystem::path marker = SaveMarkerOf(database);
    std::filesystem::path temporary = marker;
    temporary += ".part";
    {
        // The first line is the counter, then comes one line for each rename: final name, tab,
        // temporary name. The enclosing block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << counterBeforeSave << '\n';
        for (const auto& [final, from] : renames)
            out << final.string() << '\t' << from.string() << '\n';
        // Without the flush, a write error could stay hidden in the buffer until after the test of
        // the stream.
        out.flush();
        if (!out)
            return false;
    }
    std::error_code ec;
    // The rename replaces an older marker in one step, so a reader finds either the old marker or
    // the whole new one.
    std::filesystem::rename(temporary, marker, ec);
    return !ec;
}

void RemoveSaveMarker(const std::filesystem::path& database) noexcept
{
    std::error_code ec;
    std::filesystem::remove(SaveMarkerOf(database), ec);
}

void RecoverInterruptedSave(const std::filesystem::path& database)
{
    const std::filesystem::path marker = SaveMarkerOf(database);
    std::ifstream in(marker, std::ios::binary);
    if (!in)
        return;
    std::string line;
    std::uint32_t before = 0;
    bool readable = static_cast<bool>(std::getline(in, line));
    // stoul throws when the line holds no number or one too large; such a marker counts as
    // unreadable and not as counter 0.
    try {
        before = readable ? static_cast<std::uint32_t>(std::stoul(line)) : 0;
    } catch (const std::exception&) {
        readable = false;
    }
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> renames;
    while (std::getline(in, line))
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos)
            renames.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    in.close();
    const std::optional<std::uint32_t> now = DatabaseChangeCounter(database);
    // A marker with 41 and a database now at 42 means the commit happened; 41 in both means it did
    // not. The test is for a difference and not for "greater", so a counter that wraps round still
    // counts as moved.
    const bool committed = readable && now && *now != before;
    for (const auto& [final, from] : renames) {
        std::error_code ec;
        if (committed)
            std::filesystem::rename(from, final, ec);  // a file renamed already is simply not there
        else
            std::filesystem::remove(from, ec);
    }
    // The marker goes last: if the program is killed inside the loop, the next call finds it and
    // goes through the list again.
    RemoveSaveMarker(database);
}

}  // namespace velda::frontend
