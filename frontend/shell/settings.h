#pragma once
// VeldaINI: the settings file of the front end, section "Velda filing system".
// Every key is read once at start-up; single keys are written back when the
// person switches an option, chooses a new default database or locates a lost
// dialog database.

#include "shell/profile_file.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace velda::frontend {

struct VeldaSettings {
    bool americanUnits = false;
    bool wizard = false;
    bool classic = false;
    // The program's own folder, or the folder of the dialog database as the
    // settings file names it (VELDA_DIR) while that folder holds the dialog file.
    std::filesystem::path programFolder;
    // The user folder and file in force: from the file, from DATABASE= or from
    // the Database menu.
    std::string userFolder;
    // The user folder as the settings file names it (VELDA_USER_DIR): what a DATABASE= start
    // or a database chosen for this session alone leaves as it was. The batch file lives here.
    std::string settingsUserFolder;
    std::string userDatabaseFile;
    std::string emptyDatabaseFile;
    std::string americanDialogFile;
    std::string dialogFile;
    std::string language = "ENGLISH";
    bool defaultRun = false;
    std::string floatFormat = "0.00";
};

// Converts a boolean text: "TRUE" or "FALSE" in any case, or a number (non-zero
// is true). False when the text is neither.
bool ParseBooleanText(std::string_view text, bool& value);

// A folder as the settings store it: without one trailing separator.
std::string FolderSettingText(const std::filesystem::path& folder);

class VeldaINI {
public:
    static constexpr std::string_view Section = "Velda filing system";
    // The default of a key that is missing: such a setting reads as "" (missing).
    static constexpr std::string_view NotFound = "not found";
    // The longest value the profile functions give whole.
    static constexpr std::size_t MaxValueBytes = 254;

    VeldaINI(std::filesystem::path file, std::filesystem::path programFolder);

    const std::filesystem::path& file() const noexcept { return profile_.path(); }
    bool FileExists() const { return profile_.Exists(); }
    // Why a settings path that is there is no file to read settings from (a folder, a FIFO,
    // a device, a link to nothing); empty for a readable file or none at all.
    std::string NotAFileReason() const { return profile_.NotAFileReason(); }

    VeldaSettings& Settings() noexcept { return settings_; }
    const VeldaSettings& Settings() const noexcept { return settings_; }

    // Reads the twelve keys in their order; a missing name or folder is "". A
    // DEFAULT_RUN that is neither a boolean text nor a number, and an
    // AMERICAN_UNITS, WIZARD or CLASSIC that is neither TRUE nor FALSE (any case),
    // raise the type-mismatch error (13) naming the key, the file and the line; a value longer than 254 bytes, which
    // the profile functions would cut, raises error 64 naming the key. Every other key is
    // read before the first such error is raised, so the file's other settings stand.
    void ReadIniSettings();

    void WriteClassicFlag();
    void WriteWizardFlag();
    void WriteAmericanUnitsFlag();
    void WriteUserDatabase();
    void WriteUserDatabasePath(const std::filesystem::path& databaseFile);
    void WriteDialogDatabase(const std::filesystem::path& folder, const std::string& siFile, const std::string& usFile);
    void WriteAllSettings(const std::filesystem::path& programFolder, const std::filesystem::path& userFolder,
                          const std::string& userFile, const std::string& emptyFile, const std::string& unused,
                          const std::string& siDialogFile, const std::string& usDialogFile);

    // True when the argument is false; otherwise the default-run flag.
    bool DefaultRunWanted(bool worksHasRuns) const { return !worksHasRuns || settings_.defaultRun; }
    void SetDefaultRun(bool value) { settings_.defaultRun = value; }

    // What an installer would write: the default folders and file names, which
    // are also the settings in force when the file cannot be written.
    void WriteFirstStartSettings(const std::filesystem::path& programFolder, const std::filesystem::path& userFolder);

    // Whether the file holds the settings' section at all: a file of anything else (bytes
    // that are no text, another program's file) is not read as settings.
    bool HoldsSettings() const { return profile_.HasSection(Section); }
    // The first start's defaults, in force until the program ends, with the file left as it
    // is: nothing is written into it, so nothing of it is lost. Answers what is used.
    std::string UseDefaultsLeavingTheFile(const std::filesystem::path& userFolder);

    // What a window remembers between its openings and across restarts (the
    // determinands last chosen for a report), in a section of its own; "" when
    // nothing is remembered.
    std::string ReadChoice(std::string_view key) const;
    void WriteChoice(std::string_view key, const std::string& value);

private:
    std::string Read(std::string_view key, std::string_view defaultValue) const;
    bool ReadFlag(std::string_view key) const;
    void Write(std::string_view key, const std::string& value);

    ProfileFile profile_;
    VeldaSettings settings_;
    bool leaveFile_ = false;
};

}  // namespace velda::frontend
