/*
 * Serves the front end with numbered files, dialog requests, help pages, progress and the opening
 * of the works database. Free functions turn texts such as a filter or a topic into requests and
 * page paths; the UTILS methods hand these to shell_.ui and report failures through it or
 * shell_.errors. Open files live in files_, where the index is the number given to the caller: an
 * Open call fills a slot, OutputFile or InputFile lends its stream, and CloseFile empties it for
 * reuse. Number 0 means no file.
 */
#include "shell/utilities.h"

#include "shell/file_door.h"
#include "shell/paths.h"
#include "shell/shell_context.h"
#include "shell/velda_error.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace velda::frontend {

namespace {

std::string Trim(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Patterns match without regard to case, as the extensions of the files do:
// each is offered in lower and in upper case ("*.mdb *.MDB").
std::string CaseFreePattern(const std::string& pattern)
{
    std::vector<std::string> variants;
    std::size_t start = 0;
    // The <= admits a last piece that is empty: after "*.mdb;" start equals the size, which substr
    // still accepts, and the piece is dropped below.
    while (start <= pattern.size()) {
        std::size_t semicolon = pattern.find(';', start);
        std::string one = Trim(std::string_view(pattern).substr(
            start, semicolon == std::string::npos ? std::string::npos : semicolon - start));
        if (!one.empty()) {
            std::string lower = one, upper = one;
            for (char& c : lower)
                c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            for (char& c : upper)
                c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
            // A variant already listed is skipped: "*.mdb;*.MDB" still gives "*.mdb *.MDB", and
            // "*.*", having no letters, gives one entry.
            for (const std::string& v : {lower, upper})
                if (std::find(variants.begin(), variants.end(), v) == variants.end())
                    variants.push_back(v);
        }
        if (semicolon == std::string::npos)
            break;
        start = semicolon + 1;
    }
    std::string out;
    for (const auto& v : variants)
        out += (out.empty() ? "" : " ") + v;
    return out;
}

// Builds what Open and Save share; the callers set mustExist and promptOverwrite afterwards. A
// name with a folder is split: "runs/plant.mdb" starts the dialog in "runs" with "plant.mdb"
// shown, while a bare name or pattern leaves the folder empty.
FileDialogRequest MakeRequest(bool save, const std::string& initialName, const std::string& title,
                              const std::string& filter)
{
    FileDialogRequest request;
    request.save = save;
    request.title = title;
    for (auto& f : ParseFileFilter(filter))
        request.filters.push_back({f.description, CaseFreePattern(f.pattern)});
    std::filesystem::path initial(initialName);
    if (initial.has_parent_path()) {
        request.folder = initial.parent_path();
        request.fileName = initial.filename().string();
    } else {
        request.fileName = initialName;
    }
    return request;
}

}  // namespace

// Cuts at each bar, then pairs the parts in order. Empty parts are kept, since dropping one would
// pair the later descriptions with the wrong patterns. A last description without a pattern is
// left out, and an empty filter yields no entries.
std::vector<FileFilter> ParseFileFilter(std::string_view filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size()) {
        std::size_t bar = filter.find('|', start);
        parts.push_back(
            Trim(filter.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    std::vector<FileFilter> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        filters.push_back({parts[i], parts[i + 1]});
    return filters;
}

// In "Works|*.mdb|All|*" the bars stand at 5 and 11, so the five characters from 6 are taken:
// "*.mdb". Without a second bar the pattern runs to the end; without any bar the name is empty.
std::string InitialFileName(std::string_view defaultName, std::string_view filter)
{
    if (!defaultName.empty())
        return std::string(defaultName);
    std::size_t first = filter.find('|');
    if (first == std::string_view::npos)
        return {};
    std::size_t second = filter.find('|', first + 1);
    return Trim(
        filter.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

InputBoxRequest MakeInputBoxRequest(const std::string& prompt, const std::string& caption,
                                    const std::string& defaultAnswer, const std::string& language)
{
    InputBoxRequest request;
    request.prompt = prompt;
    request.caption = caption;
    request.defaultAnswer = defaultAnswer;
    if (language == "CHINESE") {
        request.okCaption = "确定";
        request.cancelCaption = "取消";
    }
    return request;
}

namespace {
constexpr std::int32_t kFirstWindowTopic = 30000;
// The studies' dialogs: sensitivity, the parameter grids, the progress windows, the data
// and constraint grids (a food waste converter's dialog, of type 5900, is a unit's).
constexpr std::int32_t kStudyTopics[] = {5905, 5910, 5915, 5920, 5935, 5940, 5945};
}  // namespace

// Tries run from the most particular page to the contents. Without a page of its own, topic 5910
// tries studies.html, then units.html because it is below 30000, then index.html; topic 30010 goes
// straight to index.html. The error_code overloads make an unreadable folder count as no page
// instead of throwing.
std::filesystem::path HelpPage(const std::filesystem::path& helpFolder, std::int32_t topic)
{
    std::error_code ec;
    std::filesystem::path contents = helpFolder / "index.html";
    // How to use Help: the page on the help itself.
    if (topic == help_topic::HowToUseHelp) {
        std::filesystem::path page = helpFolder / "help.html";
        if (std::filesystem::is_regular_file(page, ec))
            return page;
    }
    // Topics 0 to -3 skip this block and end at the contents, -3 only when help.html is absent.
    if (topic > 0 || topic < -3) {
        std::filesystem::path page = helpFolder / (std::to_string(topic) + ".html");
        if (std::filesystem::is_regular_file(page, ec))
            return page;
        // The process units' dialogs number their topics below the program's own windows'
        // (30000 on), the studies' among them. Without a page of its own, a topic opens the
        // page of its kind.
        page = helpFolder / "studies.html";
        if (std::find(std::begin(kStudyTopics), std::end(kStudyTopics), topic) != std::end(kStudyTopics) &&
            std::filesystem::is_regular_file(page, ec))
            return page;
        page = helpFolder / "units.html";
        if (topic > 0 && topic < kFirstWindowTopic && std::filesystem::is_regular_file(page, ec))
            return page;
    }
    if (std::filesystem::is_regular_file(contents, ec))
        return contents;
    return {};
}

// Gives the lowest free number, so a closed one is soon handed out again. Slot 0 stays unused,
// which leaves 0 to mean that all 511 are taken.
int UTILS::FreeFileNumber() const
{
    for (int n = 1; n <= MaxFileNumbers; ++n)
        if (!files_[static_cast<std::size_t>(n)])
            return n;
    return 0;
}

int UTILS::OpenFileCount() const
{
    int count = 0;
    for (const auto& f : files_)
        count += f ? 1 : 0;
    return count;
}

// The context points at a local, so it holds only during this call. Both open loops go round again
// only on answer::Retry; any other code, answer::None included, ends them.
int UTILS::ShowFileError(int number, const std::string& description)
{
    PendingError pending{number, "velda", description, 0};
    MessageContext context;
    context.pending = &pending;
    return shell_.errors.ShowErrorMessage(number, false, false, context);
}

// Each pass looks for a number afresh, and the slot is filled only once the file is open, so a
// failed attempt occupies no number.
std::int16_t UTILS::OpenResultsFile(const std::filesystem::path& path)
{
    while (true) {
        int number = FreeFileNumber();
        int failure = 0;
        std::string description;
        if (number != 0) {
            auto file = std::make_unique<OwnNewFile>(path, "a results file");
            if (file->IsOpen()) {
                tooManyResultsFilesWarned_ = false;
                files_[static_cast<std::size_t>(number)] = std::move(file);
                return static_cast<std::int16_t>(number);
            }
            const int error = file->error();
            // EMFILE and ENFILE become TooManyFiles here, so a system out of descriptors is
            // handled below like a full files_.
            failure = FileErrorNumber(error, true);
            description = path.string() + " " + file->why();
        } else {
            failure = error_numbers::TooManyFiles;
            description = "Too many files";
        }
        // The long warning is shown once; until an open succeeds and clears the flag, further
        // failures of this kind go to ShowFileError.
        if (failure == error_numbers::TooManyFiles && !tooManyResultsFilesWarned_) {
            tooManyResultsFilesWarned_ = true;
            MessageBoxRequest request;
            request.text = "Trying to open too many files to save results. "
                           "This file " +
                           path.string() +
                           " and all subsequent "
                           "files will not be created. Please reduce the "
                           "number of streams or processes for which yo uwish to save data.";
            shell_.ui.messageBox(request);
            return 0;
        }
        if (ShowFileError(failure, description) != answer::Retry)
            return 0;
    }
}

// A full table ends the call at once, with no Retry. A file found nowhere gives 0 without a box,
// so telling the person is left to the caller.
std::int16_t UTILS::OpenInputFile(const std::filesystem::path& path, const std::string& prefix)
{
    while (true) {
        int number = FreeFileNumber();
        if (number == 0) {
            MessageBoxRequest request;
            request.text = "Unable to open file " + path.string() +
                           " as there are too many files open. "
                           "Please switch off reporting for some streams or processes. "
                           "There is a limit of 511 files that can be opened in VELDA.";
            shell_.ui.messageBox(request);
            return 0;
        }
        std::filesystem::path chosen;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            chosen = path;
        } else {
            // A file named in another folder is looked for here and in the user folder.
            std::string name = prefix + path.filename().string();
            if (path.filename().empty())
                return 0;
            // For "runs/feed.txt" with the prefix "a_", the name tried here and then in the user
            // folder is "a_feed.txt"; the path itself was tried without the prefix.
            if (std::filesystem::is_regular_file(name, ec))
                chosen = name;
            else if (auto inUser = std::filesystem::path(shell_.settings().userFolder) / name;
                     std::filesystem::is_regular_file(inUser, ec))
                chosen = inUser;
            else
                return 0;
        }
        auto file = std::make_unique<RegularFileStream>(chosen, "an input file");
        if (file->IsOpen()) {
            files_[static_cast<std::size_t>(number)] = std::move(file);
            return static_cast<std::int16_t>(number);
        }
        // Passing EIO makes the number 68 whatever the cause; the particular reason is in the text
        // from why(). Retry repeats the search for the file too.
        if (ShowFileError(FileErrorNumber(EIO, false), chosen.string() + " " + file->why()) != answer::Retry)
            return 0;
    }
}

// The cast must be dynamic, because std::ios is a virtual base of the streams. It gives null for
// an empty slot or a stream that is no output. files_ keeps ownership, so the pointer must not be
// used after CloseFile.
std::ostream* UTILS::OutputFile(std::int16_t number)
{
    if (number < 1 || number > MaxFileNumbers)
        return nullptr;
    return dynamic_cast<std::ostream*>(files_[static_cast<std::size_t>(number)].get());
}

std::istream* UTILS::InputFile(std::int16_t number)
{
    if (number < 1 || number > MaxFileNumbers)
        return nullptr;
    return dynamic_cast<std::istream*>(files_[static_cast<std::size_t>(number)].get());
}

// Numbers out of range are ignored, so the 0 of a failed open may be passed in.
void UTILS::CloseFile(std::int16_t number)
{
    if (number >= 1 && number <= MaxFileNumbers)
        files_[static_cast<std::size_t>(number)].reset();
}

void UTILS::OpenWorksDatabase(const std::filesystem::path& path)
{
    if (path.empty())
        return;
    shell_.worksDatabase.reset();
    try {
        shell_.worksDatabase = WorksDatabase::OpenShared(path);
    } catch (const VeldaError& shared) {
        try {
            shell_.worksDatabase = WorksDatabase::OpenReadOnly(path);
        } catch (const VeldaError& e) {
            // The settings' own database stays in force; say plainly which file
            // failed, why, and what is used instead.
            shell_.errors.ShowInformation(
                "The works database " + path.string() + " could not be opened.\r\n\r\nReason: " + e.description() +
                "\r\n\r\nThe database " + shell_.userDatabasePath().string() + " is opened instead.");
            return;
        }
        // Reached when the read-only open succeeded after the shared one failed. The first error
        // chooses the message: damage found by the quick check brings its own text, any other
        // cause message 30000.
        if (IsDamagedDatabase(shared))
            shell_.errors.ShowInformation(shared.description());
        else
            shell_.errors.ShowErrorMessage(30000);
    }
    // Changed only once a database is open; OpenInputFile searches this user folder from then on.
    shell_.settings().userFolder = FolderOfPath(path).string();
    shell_.settings().userDatabaseFile = FileNameOfPath(path);
}

// With no default name the filter's first pattern is shown as the file name. A file that need not
// exist brings the overwrite question with it.
std::filesystem::path UTILS::AskOpenFileName(const std::string& defaultName, const std::string& title,
                                             const std::string& filter, bool mustExist)
{
    FileDialogRequest request = MakeRequest(false, InitialFileName(defaultName, filter), title, filter);
    request.mustExist = mustExist;
    request.promptOverwrite = !mustExist;
    return shell_.ui.fileDialog(request);
}

std::filesystem::path UTILS::AskSaveFileName(const std::string& defaultName, const std::string& title,
                                             const std::string& filter)
{
    FileDialogRequest request = MakeRequest(true, defaultName, title, filter);
    request.promptOverwrite = true;
    return shell_.ui.fileDialog(request);
}

std::string UTILS::ShowInputBox(const std::string& prompt, const std::string& caption, const std::string& defaultAnswer)
{
    return shell_.ui.inputBox(MakeInputBoxRequest(prompt, caption, defaultAnswer, shell_.settings().language));
}

std::int16_t UTILS::SetGridCell(TableGrid& grid, const std::string& text, std::int32_t row, std::int16_t column)
{
    constexpr std::int16_t kNoMoreColumns = 32162;
    constexpr std::int16_t kNoMoreRows = 32163;
    // The limits are tested before the grid is touched, column first: column 400 with row -1
    // returns 32162. The row limit also keeps row + 1 below from overflowing.
    if (column >= 400)
        return kNoMoreColumns;
    if (row > 2097151)
        return kNoMoreRows;
    if (row < 0 || column < 0)
        return 5;  // an invalid procedure call
    std::int16_t result = 0;
    grid.setRepainting(false);
    try {
        // The cell (row, column) needs row + 1 rows and column + 1 columns.
        const std::int32_t rows = std::max(grid.rowCount(), row + 1);
        const std::int32_t columns = std::max(grid.columnCount(), static_cast<std::int32_t>(column) + 1);
        // The sizes only grow: a grid of 10 rows and 5 columns given row 12, column 2 becomes 13
        // by 5.
        if (rows != grid.rowCount() || columns != grid.columnCount())
            grid.resize(rows, columns);
        grid.setCellText(row, column, text);
    } catch (const VeldaError& e) {
        result = static_cast<std::int16_t>(e.number() > 0 ? e.number() : 5);
    } catch (const std::exception&) {
        result = 7;  // out of memory
    }
    // Stands after the handlers so that a failed resize or write, once caught, does not leave the
    // grid without repainting.
    grid.setRepainting(true);
    return result;
}

void UTILS::SetStatusText(const std::string& text) { shell_.ui.setStatusText(text + " "); }

// Clamps before converting, so the int stays within 0 to 100: -3 shows 0 and 250 shows 100. In the
// default rounding mode halves go to the even number, 12.5 to 12.
void UTILS::SetProgress(float percent)
{
    float shown = percent < 100 ? percent : 100;
    if (!(shown > 0))
        shown = 0;
    shell_.ui.setProgress(static_cast<int>(std::nearbyint(shown)));
}

bool UTILS::ShowHelp(std::int32_t topic)
{
    // Search is no page: the help window searches the pages of the help folder.
    if (topic == help_topic::Search && !shell_.helpFolder.empty()) {
        if (shell_.ui.showHelpSearch(shell_.helpFolder, ""))
            return true;
        MessageBoxRequest request;
        request.text = "The help pages in " + shell_.helpFolder.string() + " could not be searched here.";
        request.icon = box_style::Information;
        shell_.ui.messageBox(request);
        return false;
    }
    std::filesystem::path page = HelpPage(shell_.helpFolder, topic);
    if (page.empty() || !shell_.ui.showHelpPage(page)) {
        // Say what failed: no help folder, the page missing, or a page that would not show.
        MessageBoxRequest request;
        // This condition must stay the same as the one in HelpPage, or the message would name a
        // page that was not looked for.
        const std::string wanted =
            topic > 0 || topic < -3 ? std::to_string(topic) + ".html (or index.html)" : std::string("index.html");
        request.text = shell_.helpFolder.empty() ? "The help files are not installed: no help folder was found."
                       : page.empty()
                           ? "The help page " + wanted + " is missing from " + shell_.helpFolder.string() + "."
                           : "The help page " + page.string() + " could not be shown.";
        request.icon = box_style::Information;
        shell_.ui.messageBox(request);
        return false;
    }
    return true;
}

// Asks the user database for the real user id, not the environment. The entry lies in storage that
// a later call may overwrite, so the name is copied out; an id without an entry gives an empty
// name.
std::string UTILS::CurrentUserName()
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name != nullptr)
        return entry->pw_name;
    return {};
}

}  // namespace velda::frontend
