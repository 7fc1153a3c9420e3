#pragma once
// The copy utility's one pass: what to copy, from where and to where, the checks,
// the confirmation, the copy, and the offer to make the target the default database.

#include "copy_messages.h"
#include "copy_settings.h"

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velda::dbcopy {

enum class CopyMode { WholeDatabase = 0, Works = 1, InfluentPatterns = 2 };

struct ListedItem {
    std::int32_t id = 0;
    std::string name;
};

// The works (kind Works) or influent patterns of a database in ID order.
std::vector<ListedItem> ListItems(SQLite::Database& db, CopyMode kind);
// The items of the selected rows, in list order whatever order they were clicked in.
std::vector<ListedItem> ChosenInListOrder(const std::vector<ListedItem>& items, std::vector<int> selectedRows);

// What the program flow asks of a person, on top of the copy routines' messages.
class CopyProgramInterface : public CopyUserInterface {
public:
    // The options window: the mode chosen, or nothing when cancelled.
    virtual std::optional<CopyMode> chooseMode() = 0;
    // A file dialog; the empty path when cancelled.
    virtual std::filesystem::path askOpenFile(const std::filesystem::path& initial, const std::string& title,
                                              bool mustExist) = 0;
    // The save dialog, asking before it overwrites a file; the empty path when cancelled.
    virtual std::filesystem::path askSaveFile(const std::string& title) = 0;
    // The selection list: the rows chosen (any order), nothing when cancelled.
    virtual std::vector<int> selectRows(const std::string& title, const std::vector<std::string>& names) = 0;
    // A question of the program's own (code 32767), answered Yes or No.
    bool ask(const std::string& title, const std::string& text)
    {
        return show(CopyMessageFor(codes::Question, "", title, text)) == Answer::Yes;
    }
};

struct CopyRun {
    bool succeeded = false;
    std::filesystem::path target;
    std::filesystem::path sourceFolder;
    // The finished runs copied without (some of) their results files, one line each.
    std::vector<std::string> missingResults;
};

// Runs the pass from the options window to the offer of the default database. A
// failed step of the program's own (opening a database, making the target from the
// template, listing the source) offers Abort, Retry and Ignore; what was passed
// over is listed at the end, in the offer or in a note when the copy did not complete.
CopyRun RunCopyProgram(const CopySettings& settings, CopyProgramInterface& ui);

// The whole-database copy's target check: a target that is the source (as resolved
// paths) would be wiped by the template copied over it.
bool SameDatabaseFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace velda::dbcopy
