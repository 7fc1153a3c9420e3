#pragma once
// Copying a works' influent and result files between folders, upgrading profile and
// stream results files of the old line layout on the way.

#include "copy_messages.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velda::dbcopy {

// True when the line holds at most 25 commas (the old layout).
bool IsOldFormatLine(const std::string& line);
// The line in the current layout: a field "7" after the third, and 21 fields "0"
// appended. A line of fewer than four fields stays as it is.
std::string UpgradeLine(const std::string& line);
// Copies source to target, upgrading every line when the first is in the old
// layout; false (and an empty target) when the source is empty. Throws CopyFailure.
bool CopyWithUpgrade(const std::filesystem::path& source, const std::filesystem::path& target);
// Folders compared as resolved paths.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

// The three hexadecimal digits that begin a works' result files' names.
std::string ResultFilePrefix(std::int32_t worksId);

// The *.inf files of the source folder into the target folder.
void CopyInfluentFiles(const std::filesystem::path& sourceFolder, const std::filesystem::path& targetFolder,
                       CopyUserInterface& ui);
// Every file of the source folder but the database files and their journals.
void CopyResultFiles(const std::filesystem::path& sourceFolder, const std::filesystem::path& targetFolder,
                     CopyUserInterface& ui);
// Files written under a staging name beside their final ones
// ("<name>.<stamp>.copying") that take their names only once the copy's rows
// are committed: a copy that fails or is killed before leaves no file under a
// works' name. The copy writes its stamp into the target's copy stamps in its
// transaction, so the next copy can tell a committed copy's files (it gives
// them their names) from an uncommitted one's (it deletes them).
class StagedFiles {
public:
    StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles() { Drop(); }
    // This copy's stamp: 32 hexadecimal digits, one of its own.
    const std::string& Stamp() const noexcept { return stamp_; }
    // The staging name of a final name.
    std::filesystem::path StagingName(const std::filesystem::path& file) const;
    // Writes the content under the staging name. Throws CopyFailure (a full disk: 57).
    void Stage(const std::filesystem::path& file, const std::string& content);
    // Gives every staged file its name. Throws CopyFailure naming the first that could not take it.
    void Commit();
    // Deletes every staged file.
    void Drop() noexcept;
    // Deletes the staging files a killed copy left in the folder under names that begin with the prefix.
    static void DropLeftovers(const std::filesystem::path& folder, const std::string& prefix) noexcept;
    // Settles the staging files that copies killed before their renames left in the
    // folder: one whose stamp `committed` finds committed for its works prefix takes
    // its name (the committed rows are the truth: the copy is completed); any other
    // of a works' prefix is deleted. Only while no other copy can be between its
    // rows and its commit (the caller holds the database's write lock).
    static void SettleLeftovers(
        const std::filesystem::path& folder,
        const std::function<bool(const std::string& prefix, const std::string& stamp)>& committed) noexcept;

private:
    std::string stamp_;
    std::vector<std::filesystem::path> finals_;
};

// The table of the target in which a works copy writes (new works ID, its stamp) in
// its transaction: the proof that the copy's rows were committed.
inline constexpr const char* kCopyStampTable = "WorksCopyStamp";

// The result files of works oldId, under the prefix of newId, names otherwise
// as they are, staged until the copy commits.
void CopyWorksResultFiles(const std::filesystem::path& sourceFolder, const std::filesystem::path& targetFolder,
                          std::int32_t oldId, std::int32_t newId, CopyUserInterface& ui, StagedFiles& staged);

}  // namespace velda::dbcopy
