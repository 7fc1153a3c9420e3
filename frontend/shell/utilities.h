#pragma once
// UTILS: the small services that every part of the front end uses: results and
// input files within the limit of 511 open files, opening the works database,
// the Open and Save dialogs, the input box, help, the status bar and progress bar.

#include "shell/user_interface.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <ios>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

class ShellContext;

// The descriptions and patterns of a filter "description|pattern|description|pattern...".
std::vector<FileFilter> ParseFileFilter(std::string_view filter);
// The name an Open dialog starts with: the default name, or the filter's first pattern.
std::string InitialFileName(std::string_view defaultName, std::string_view filter);

// The input box's buttons: Chinese captions only when the language is exactly "CHINESE".
InputBoxRequest MakeInputBoxRequest(const std::string& prompt, const std::string& caption,
                                    const std::string& defaultAnswer, const std::string& language);

// The topics of the Help menu that are no page of their own.
namespace help_topic {
constexpr std::int32_t Contents = 0;
constexpr std::int32_t Search = -2;        // the help window's search of the pages, with an empty key
constexpr std::int32_t HowToUseHelp = -3;  // the page on the help itself, help.html
}  // namespace help_topic

// The help page for a topic: the contents for 0, -1 and -2, the page on the help
// (else the contents) for -3, else the topic's own page, or the contents when
// there is none. Empty when help is not installed.
std::filesystem::path HelpPage(const std::filesystem::path& helpFolder, std::int32_t topic);

// A table control as the grid writers see it: its size, one cell's text and
// its repainting. Rows and columns count from 0, as the control's own do.
class TableGrid {
public:
    virtual ~TableGrid() = default;
    virtual std::int32_t rowCount() const = 0;
    virtual std::int32_t columnCount() const = 0;
    virtual void resize(std::int32_t rows, std::int32_t columns) = 0;
    virtual void setCellText(std::int32_t row, std::int32_t column, const std::string& text) = 0;
    virtual void setRepainting(bool on) = 0;
};

class UTILS {
public:
    // Writes the text into one cell, growing the grid to reach it; 0, or the
    // message number of the failure (returned, not shown): 32162 for column 400
    // or more, 32163 for a row above 2097151, the grid's own error otherwise.
    static std::int16_t SetGridCell(TableGrid& grid, const std::string& text, std::int32_t row, std::int16_t column);

    static constexpr int OrdinaryFileNumbers = 255;
    static constexpr int MaxFileNumbers = 511;

    explicit UTILS(ShellContext& shell) : shell_(shell) {}
    UTILS(const UTILS&) = delete;
    UTILS& operator=(const UTILS&) = delete;

    // Opens a results file for output (created or emptied); its number, or 0.
    std::int16_t OpenResultsFile(const std::filesystem::path& path);
    // Finds and opens an input file: the path itself, else its file name (after
    // the prefix) in the current folder, else in the user folder; its number, or 0.
    std::int16_t OpenInputFile(const std::filesystem::path& path, const std::string& prefix = "");
    std::ostream* OutputFile(std::int16_t number);
    std::istream* InputFile(std::int16_t number);
    void CloseFile(std::int16_t number);
    int OpenFileCount() const;

    // Closes the open works database, opens the path shared and writable, or
    // read-only with message 30000; the path's folder and name become the user
    // folder and file in force. Nothing happens for an empty path.
    void OpenWorksDatabase(const std::filesystem::path& path);

    std::filesystem::path AskOpenFileName(const std::string& defaultName, const std::string& title,
                                          const std::string& filter, bool mustExist);
    std::filesystem::path AskSaveFileName(const std::string& defaultName, const std::string& title,
                                          const std::string& filter);
    std::string ShowInputBox(const std::string& prompt, const std::string& caption, const std::string& defaultAnswer);

    void SetStatusText(const std::string& text);
    void SetProgress(float percent);
    // The topic's page in the help window; Search (help_topic::Search) opens the
    // window's search of the pages instead. A failure is said in a box.
    bool ShowHelp(std::int32_t topic);

    static std::string CurrentUserName();

private:
    int FreeFileNumber() const;
    int ShowFileError(int number, const std::string& description);

    ShellContext& shell_;
    // Each an output (OwnNewFile) or an input (RegularFileStream) of the door.
    std::array<std::unique_ptr<std::ios>, MaxFileNumbers + 1> files_{};
    bool tooManyResultsFilesWarned_ = false;
};

}  // namespace velda::frontend
