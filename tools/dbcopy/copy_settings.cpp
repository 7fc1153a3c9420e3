#include "copy_settings.h"

#include "shell/profile_file.h"
#include "shell/settings.h"

namespace velda::dbcopy {

namespace {

constexpr std::string_view Section = "Velda filing system";
// No value read from the file holds a line break: this default tells a missing key.
constexpr std::string_view Missing = "\n";

}  // namespace

bool CopySettings::templateFound() const
{
    std::error_code ec;
    return !emptyDatabaseName.empty() && std::filesystem::is_regular_file(templateFile(), ec);
}

std::optional<CopySettings> ReadCopySettings(const frontend::Locations& locations)
{
    frontend::VeldaINI ini(locations.settingsFile, locations.programFolder);
    ini.ReadIniSettings();
    CopySettings s;
    s.settingsFile = locations.settingsFile;
    s.installFolder = locations.programFolder;
    s.userFolder = ini.Settings().userFolder;
    s.userDatabaseName = ini.Settings().userDatabaseFile;
    // The front end's reader takes a missing key for an empty one; here the two differ:
    // a missing template name takes the default (with a note), an empty one stays empty,
    // and a missing dialog database name is not written back as a name.
    const frontend::ProfileFile profile(locations.settingsFile);
    const std::string empty = profile.GetString(Section, "VELDA_MDB_EMPTY", Missing, 4096);
    if (empty == Missing) {
        s.emptyNameMissing = true;
        s.emptyDatabaseName = std::string(frontend::default_files::Template);
    } else {
        s.emptyDatabaseName = ini.Settings().emptyDatabaseFile;
    }
    if (profile.GetString(Section, "VELDA_MDB_DIALOG", Missing, 4096) != Missing)
        s.dialogDatabaseName = ini.Settings().dialogFile;
    // The template is looked up in the program folder, its name's case aside.
    if (!frontend::FindFileNoCase(s.installFolder, std::string(frontend::default_files::Template)) &&
        !frontend::FindFileNoCase(s.installFolder, s.emptyDatabaseName))
        return std::nullopt;
    if (const auto found = frontend::FindFileNoCase(s.installFolder, s.emptyDatabaseName))
        s.emptyDatabaseName = found->filename().string();
    return s;
}

void MakeDefaultDatabase(const CopySettings& settings, const std::filesystem::path& target)
{
    const std::filesystem::path file = std::filesystem::absolute(target);
    frontend::ProfileFile profile(settings.settingsFile);
    profile.WriteString(Section, "VELDA_DIR", frontend::FolderSettingText(settings.installFolder));
    profile.WriteString(Section, "VELDA_USER_DIR", frontend::FolderSettingText(frontend::FolderOfPath(file)));
    profile.WriteString(Section, "VELDA_MDB_USER", frontend::FileNameOfPath(file));
    profile.WriteString(Section, "VELDA_MDB_EMPTY", settings.emptyDatabaseName);
    if (settings.dialogDatabaseName)
        profile.WriteString(Section, "VELDA_MDB_DIALOG", *settings.dialogDatabaseName);
}

std::string EmptyNameMissingText()
{
    return "There is a problem with the settings file, where there is no value given for the entry "
           "VELDA_MDB_EMPTY\r\n\r\nThe default of VELDA.MDB is being used.";
}

std::string TemplateNotFoundText(const frontend::Locations& locations)
{
    return "The template database " + std::string(frontend::default_files::Template) +
           " could not be found.\r\n\r\nThe copy utility expects it in the program folder " +
           locations.programFolder.string() + ", beside the front end's other databases.\r\n\r\nThe settings file " +
           "attempted to be read was " + locations.settingsFile.string() + ".\r\n\r\nThe copy will be stopped.";
}

}  // namespace velda::dbcopy
