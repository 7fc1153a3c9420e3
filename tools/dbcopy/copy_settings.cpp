#include "copy_settings.h"

#include "shell/profile_file.h"
#include "shell/settings.h"

namespace velda::dbcopy {

std::optional<CopySettings> ReadCopySettings(const frontend::Locations& locations)
{
    frontend::VeldaINI ini(locations.settingsFile, locations.programFolder);
    ini.ReadIniSettings();
    CopySettings s;
    s.settingsFile = locations.settingsFile;
    s.installFolder = locations.programFolder;
    s.userFolder = ini.Settings().userFolder;
    s.userDatabaseName = ini.Settings().userDatabaseFile;
    s.emptyDatabaseName = ini.Settings().emptyDatabaseFile;
    s.dialogDatabaseName = ini.Settings().dialogFile;
    if (s.emptyDatabaseName.empty()) {
        s.emptyNameMissing = true;
        s.emptyDatabaseName = std::string(frontend::default_files::Template);
    }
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
    constexpr std::string_view Section = "Velda filing system";
    profile.WriteString(Section, "VELDA_DIR", frontend::FolderSettingText(settings.installFolder));
    profile.WriteString(Section, "VELDA_USER_DIR", frontend::FolderSettingText(frontend::FolderOfPath(file)));
    profile.WriteString(Section, "VELDA_MDB_USER", frontend::FileNameOfPath(file));
    profile.WriteString(Section, "VELDA_MDB_EMPTY", settings.emptyDatabaseName);
    profile.WriteString(Section, "VELDA_MDB_DIALOG", settings.dialogDatabaseName);
}

std::string TemplateNotFoundText(const frontend::Locations& locations)
{
    return "The template database " + std::string(frontend::default_files::Template) +
           " could not be found.\r\n\r\nThe copy utility expects it in the program folder " +
           locations.programFolder.string() + ", beside the front end's other databases.\r\n\r\nThe settings file " +
           "attempted to be read was " + locations.settingsFile.string() + ".\r\n\r\nThe copy will be stopped.";
}

}  // namespace velda::dbcopy
