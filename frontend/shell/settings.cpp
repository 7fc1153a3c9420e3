#include "shell/settings.h"

#include "shell/message_catalogue.h"
#include "shell/paths.h"
#include "shell/velda_error.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace velda::frontend {

namespace {

std::string_view Trim(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool VeldaINI::ReadFlag(std::string_view key) const
{
    // A flag is TRUE or FALSE in any case, or not given; any other word is not read as
    // false without a word, for the file's writer meant something by it.
    const std::string value = Read(key, NotFound);
    const std::string upper = UpperCase(value);
    if (value.empty() || upper == "FALSE")
        return false;
    if (upper == "TRUE")
        return true;
    const int line = profile_.KeyLine(Section, key);
    throw VeldaError(error_numbers::TypeMismatch,
                     "Type mismatch: " + std::string(key) + "=" + value + " in " + file().string() +
                         (line > 0 ? ", line " + std::to_string(line) + "," : std::string()) +
                         " is neither True nor False",
                     "VeldaINI.ReadIniSettings");
}

bool ParseBooleanText(std::string_view text, bool& value)
{
    std::string_view t = Trim(text);
    std::string upper = UpperCase(t);
    if (upper == "TRUE") {
        value = true;
        return true;
    }
    if (upper == "FALSE") {
        value = false;
        return true;
    }
    if (t.empty())
        return false;
    std::string_view digits = t;
    if (digits.front() == '+')
        digits.remove_prefix(1);
    double number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(number))
        return false;
    value = number != 0;
    return true;
}

std::string FolderSettingText(const std::filesystem::path& folder)
{
    std::string text = folder.string();
    if (text.size() > 1 && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    return text;
}

VeldaINI::VeldaINI(std::filesystem::path file, std::filesystem::path programFolder) : profile_(std::move(file))
{
    settings_.programFolder = std::move(programFolder);
}

std::string VeldaINI::Read(std::string_view key, std::string_view defaultValue) const
{
    // Read past the 254 bytes of the profile functions so that a value they would cut is seen whole.
    std::string value = profile_.GetString(Section, key, defaultValue, 4096);
    if (value.size() > MaxValueBytes)
        throw VeldaError(error_numbers::BadFileName,
                         std::string(key) + " in " + file().string() + " is longer than " +
                             std::to_string(MaxValueBytes) + " bytes: the setting is refused.",
                         "VeldaINI.ReadIniSettings");
    // The default a missing key reads as is no value: nothing uses it as a name.
    if (value == NotFound && defaultValue == NotFound)
        value.clear();
    return value;
}

void VeldaINI::Write(std::string_view key, const std::string& value)
{
    // Write failures are not reported, as with the platform's profile functions.
    if (!leaveFile_)
        profile_.WriteString(Section, key, value);
}

std::string VeldaINI::ReadChoice(std::string_view key) const { return profile_.GetString("Choices", key, ""); }

void VeldaINI::WriteChoice(std::string_view key, const std::string& value)
{
    if (!leaveFile_)
        profile_.WriteString("Choices", key, value);
}

void VeldaINI::ReadIniSettings()
{
    // A key that cannot be read leaves its setting as it was and the others are read all
    // the same: the first fault is raised once every key has been read, so that a bad flag
    // does not drop the folders after it (a batch would go to the default folder).
    std::optional<VeldaError> fault;
    const auto read = [&fault](auto&& step) {
        try {
            step();
        } catch (const VeldaError& e) {
            if (!fault)
                fault = e;
        }
    };
    settings_.americanUnits = false;
    read([&] { settings_.americanUnits = ReadFlag("AMERICAN_UNITS"); });
    read([&] { settings_.wizard = ReadFlag("WIZARD"); });
    read([&] { settings_.classic = ReadFlag("CLASSIC"); });
    read([&] {
        settings_.userFolder = Read("VELDA_USER_DIR", NotFound);
        settings_.settingsUserFolder = settings_.userFolder;
    });
    read([&] { settings_.userDatabaseFile = Read("VELDA_MDB_USER", NotFound); });
    read([&] { settings_.emptyDatabaseFile = Read("VELDA_MDB_EMPTY", NotFound); });
    read([&] { settings_.americanDialogFile = Read("AMERICAN_MDB_DIALOG", NotFound); });
    read([&] { settings_.dialogFile = Read("VELDA_MDB_DIALOG", NotFound); });
    // Held upper-cased, so that every window that compares it ("SWEDISH", "CHINESE")
    // agrees whatever case the settings file gives.
    read([&] { settings_.language = UpperCase(Read("LANGUAGE", "ENGLISH")); });
    read([&] {
        const std::string defaultRun = Read("DEFAULT_RUN", "FALSE");
        bool flag = false;
        if (!ParseBooleanText(defaultRun, flag))
            throw VeldaError(error_numbers::TypeMismatch,
                             "Type mismatch: DEFAULT_RUN=" + defaultRun + " in " + file().string() +
                                 " is neither True nor False",
                             "VeldaINI.ReadIniSettings");
        settings_.defaultRun = flag;
    });
    read([&] { settings_.floatFormat = Read("FLOAT_FORMAT", "0.00"); });

    // A dialog database located once is found there again: the folder written
    // for it is used while it still holds the dialog file; a stale one (the
    // program moved) gives way to the program's own folder.
    read([&] {
        const std::string dialogFolder = Read("VELDA_DIR", NotFound);
        if (!dialogFolder.empty() && !settings_.dialogFile.empty() &&
            FindFileNoCase(dialogFolder, settings_.dialogFile))
            settings_.programFolder = dialogFolder;
    });
    if (fault)
        throw *fault;
}

void VeldaINI::WriteClassicFlag() { Write("CLASSIC", settings_.classic ? "TRUE" : "FALSE"); }

void VeldaINI::WriteWizardFlag() { Write("WIZARD", settings_.wizard ? "TRUE" : "FALSE"); }

void VeldaINI::WriteAmericanUnitsFlag() { Write("AMERICAN_UNITS", settings_.americanUnits ? "TRUE" : "FALSE"); }

void VeldaINI::WriteUserDatabase()
{
    Write("VELDA_USER_DIR", FolderSettingText(settings_.userFolder));
    Write("VELDA_MDB_USER", settings_.userDatabaseFile);
    settings_.settingsUserFolder = FolderSettingText(settings_.userFolder);
}

void VeldaINI::WriteUserDatabasePath(const std::filesystem::path& databaseFile)
{
    Write("VELDA_USER_DIR", FolderSettingText(FolderOfPath(databaseFile)));
    Write("VELDA_MDB_USER", FileNameOfPath(databaseFile));
    settings_.settingsUserFolder = FolderSettingText(FolderOfPath(databaseFile));
}

void VeldaINI::WriteDialogDatabase(const std::filesystem::path& folder, const std::string& siFile,
                                   const std::string& usFile)
{
    Write("VELDA_DIR", FolderSettingText(folder));
    Write("VELDA_MDB_DIALOG", siFile);
    Write("AMERICAN_MDB_DIALOG", usFile);
}

void VeldaINI::WriteAllSettings(const std::filesystem::path& programFolder, const std::filesystem::path& userFolder,
                                const std::string& userFile, const std::string& emptyFile,
                                const std::string& /*unused*/, const std::string& siDialogFile,
                                const std::string& usDialogFile)
{
    Write("VELDA_DIR", FolderSettingText(programFolder));
    Write("VELDA_USER_DIR", FolderSettingText(userFolder));
    settings_.settingsUserFolder = FolderSettingText(userFolder);
    Write("VELDA_MDB_USER", userFile);
    Write("VELDA_MDB_EMPTY", emptyFile);
    Write("VELDA_MDB_DIALOG", siDialogFile);
    Write("AMERICAN_UNITS", settings_.americanUnits ? "TRUE" : "FALSE");
    Write("AMERICAN_MDB_DIALOG", usDialogFile);
    Write("FLOAT_DEFAULT", settings_.floatFormat);
}

namespace {
VeldaSettings FirstStartSettings(const std::filesystem::path& programFolder, const std::filesystem::path& userFolder)
{
    VeldaSettings defaults;
    defaults.programFolder = programFolder;
    defaults.userFolder = FolderSettingText(userFolder);
    defaults.userDatabaseFile = default_files::UserDatabase;
    defaults.emptyDatabaseFile = default_files::Template;
    defaults.dialogFile = default_files::DialogSI;
    defaults.americanDialogFile = default_files::DialogUS;
    return defaults;
}
}  // namespace

std::string VeldaINI::UseDefaultsLeavingTheFile(const std::filesystem::path& userFolder)
{
    settings_ = FirstStartSettings(settings_.programFolder, userFolder);
    leaveFile_ = true;
    return "the default settings, with the user folder " + settings_.userFolder + " and its works database " +
           settings_.userDatabaseFile;
}

void VeldaINI::WriteFirstStartSettings(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& userFolder)
{
    const VeldaSettings defaults = FirstStartSettings(settings_.programFolder, userFolder);
    settings_ = defaults;
    WriteAllSettings(programFolder, userFolder, std::string(default_files::UserDatabase),
                     std::string(default_files::Template), "", std::string(default_files::DialogSI),
                     std::string(default_files::DialogUS));
    Write("WIZARD", "FALSE");
    Write("CLASSIC", "FALSE");
    Write("LANGUAGE", defaults.language);
    Write("DEFAULT_RUN", "FALSE");
    Write("FLOAT_FORMAT", defaults.floatFormat);
}

}  // namespace velda::frontend
