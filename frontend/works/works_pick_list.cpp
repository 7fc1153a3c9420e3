#include "works/works_pick_list.h"

#include "shell/error_messages.h"
#include "works/table_values.h"
#include "works/works_text.h"

#include <SQLiteCpp/Statement.h>

#include <array>

namespace velda::frontend {

namespace {

struct ModeTexts {
    const char* english;
    const char* swedish;
    const char* chinese;
    const char* nothingToList;
};

const ModeTexts& TextsOf(PickMode mode)
{
    static const std::array<ModeTexts, 6> texts{{
        {"Open works", "Öppna verk", "打开项目", "Can't open works - there are no works in the database"},
        {"Delete works", "Radera verk", "删除项目", "Can't delete works - there are no works in the database"},
        {"Open run", "Öppna beräkning", "打开运行", "Can't open run - there are no runs defined for the current works"},
        {"Delete run", "Radera beräkning", "删除运行",
         "Can't delete run - there are no runs defined for the current works"},
        {"Select previous run", "Välj föregående beräkning", "选择旧运行",
         "Can't open run - there are no completed runs for the current works"},
        {"Select run to repeat", "Välj beräkning att upprepa", "选择要重复的运行",
         "Can't repeat a run - there are no runs defined for the current works"},
    }};
    return texts.at(static_cast<std::size_t>(static_cast<int>(mode) - 1));
}

}  // namespace

std::string PickListCaption(PickMode mode, const std::string& language)
{
    const ModeTexts& texts = TextsOf(mode);
    const std::string upper = UpperCase(language);
    if (upper == "SWEDISH")
        return texts.swedish;
    if (upper == "CHINESE")
        return texts.chinese;
    return texts.english;
}

PickResult SelectWorksOrRun(SQLite::Database& db, WorksWindows& windows, bError& errors, PickMode mode,
                            std::int16_t openWorksId, const std::string& language)
{
    std::vector<PickedEntry> entries;
    {
        const bool works = mode == PickMode::OpenWorks || mode == PickMode::DeleteWorks;
        const char* sql = works ? "SELECT ID, Name FROM Works ORDER BY ID ASC"
                          : mode == PickMode::PreviousFinishedRun
                              ? "SELECT ID, Name FROM Run WHERE WorksID = ? AND Finished <> 0 ORDER BY ID ASC"
                              : "SELECT ID, Name FROM Run WHERE WorksID = ? ORDER BY ID ASC";
        SQLite::Statement query(db, sql);
        if (!works)
            query.bind(1, openWorksId);
        // An ID outside 16 bits would pick another works or run than the one named: refused.
        CellPlace place{works ? "Works" : "Run", 0, "nothing is listed"};
        while (query.executeStep()) {
            ++place.row;
            if (!query.getColumn(1).isNull())
                entries.push_back({Int16Of(query.getColumn(0), place), TextOf(query.getColumn(1))});
        }
    }

    if (entries.empty()) {
        errors.ShowInformation(TextsOf(mode).nothingToList);
        return {};
    }

    PickListRequest request;
    request.caption = PickListCaption(mode, language);
    request.multi = mode == PickMode::DeleteWorks || mode == PickMode::DeleteRun;
    request.language = language;
    for (const PickedEntry& entry : entries)
        request.names.push_back(entry.name);

    std::vector<int> chosen = windows.PickFromList(request);
    PickResult result;
    if (!request.multi) {
        if (chosen.empty() || chosen.front() < 0 || chosen.front() >= static_cast<int>(entries.size()))
            return {};
        const PickedEntry& entry = entries[static_cast<std::size_t>(chosen.front())];
        result.id = entry.id;
        result.text = entry.name;
        return result;
    }
    for (int position : chosen) {
        if (position < 0 || position >= static_cast<int>(entries.size()))
            continue;
        const PickedEntry& entry = entries[static_cast<std::size_t>(position)];
        ++result.id;
        result.text += IdText(entry.id) + "\t" + entry.name + "\t";
    }
    return result;
}

std::vector<PickedEntry> ParsePickedEntries(const std::string& text)
{
    std::vector<PickedEntry> entries;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t idEnd = text.find('\t', at);
        if (idEnd == std::string::npos)
            break;
        PickedEntry entry;
        entry.id = static_cast<std::int16_t>(std::stoi(text.substr(at, idEnd - at)));
        const std::size_t nameEnd = text.find('\t', idEnd + 1);
        entry.name = text.substr(idEnd + 1, nameEnd == std::string::npos ? std::string::npos : nameEnd - idEnd - 1);
        entries.push_back(std::move(entry));
        if (nameEnd == std::string::npos)
            break;
        at = nameEnd + 1;
    }
    return entries;
}

}  // namespace velda::frontend
