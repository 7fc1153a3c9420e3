#pragma once
// Where the copy utility finds the front end's settings file and template, what it
// reads there, and how it makes a target the front end's default database.

#include "shell/paths.h"

#include <filesystem>
#include <optional>
#include <string>

namespace velda::dbcopy {

struct CopySettings {
    std::filesystem::path settingsFile;
    std::filesystem::path installFolder;  // the program folder holding the template
    std::string userFolder;               // the front end's works database in force
    std::string userDatabaseName;
    // The template's file name: VELDA.MDB when the key is missing (emptyNameMissing
    // then asks for the note), empty when the key is there with no value.
    std::string emptyDatabaseName;
    // The dialog database's file name, carried through to the settings written;
    // nothing when the key is missing, so that none is written for it.
    std::optional<std::string> dialogDatabaseName;
    bool emptyNameMissing = false;  // the settings name no template: the default is used
    // The template's path; empty when the settings name it with an empty value.
    std::filesystem::path templateFile() const
    {
        return emptyDatabaseName.empty() ? std::filesystem::path() : installFolder / emptyDatabaseName;
    }
    // Whether the template is a file where the settings say.
    bool templateFound() const;
};

// Reads the front end's settings for the program folder and settings file given;
// nothing when the template database is not in the program folder.
std::optional<CopySettings> ReadCopySettings(const frontend::Locations& locations);

// Makes the target the front end's works database in force: writes, in this
// order, the program folder, the target's folder (without a trailing separator),
// its file name, and the template's and the dialog database's file names as
// read at start; no other key of the file is written.
void MakeDefaultDatabase(const CopySettings& settings, const std::filesystem::path& target);

// The note shown at start when the settings have no VELDA_MDB_EMPTY key.
std::string EmptyNameMissingText();

// The message when the template is not where the settings say.
std::string TemplateNotFoundText(const frontend::Locations& locations);

}  // namespace velda::dbcopy
