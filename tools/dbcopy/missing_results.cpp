/*
 * Reports finished runs whose stream results files are not in a folder, one text line per run. The
 * database supplies the expected names, one for each link and finished run unless the reporting
 * row excludes it, and these are looked up regardless of case in a listing of the folder taken
 * beforehand. MissingOfWorks does this for one works, and the two public functions call it for a
 * single works or for all. Standard exceptions, database errors included, end the report quietly
 * instead of reaching the caller.
 */
#include "missing_results.h"

#include "works/works_results_files.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace fs = std::filesystem;

namespace velda::dbcopy {
namespace {

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::set<std::string> NamesIn(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    // The error-code forms keep the listing from throwing. A folder that cannot be opened gives an
    // empty set, so all expected files then count as missing; an error part-way keeps the names
    // read so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            names.insert(Upper(it->path().filename().string()));
    return names;
}

bool HasTable(SQLite::Database& db, const char* table)
{
    SQLite::Statement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    q.bind(1, table);
    return q.executeStep();
}

std::string Text(const SQLite::Column& c) { return c.isNull() ? std::string() : c.getString(); }

std::vector<std::string> MissingOfWorks(SQLite::Database& db, std::int32_t worksId, const std::string& worksName,
                                        const std::set<std::string>& present)
{
    std::vector<std::string> lines;
    // The links belong to the works, not to a run, so they are read once and reused for each run.
    std::vector<std::int32_t> links;
    SQLite::Statement linkRows(db, "SELECT ID FROM Link WHERE WorksID = ? ORDER BY ID");
    linkRows.bind(1, worksId);
    while (linkRows.executeStep())
        links.push_back(linkRows.getColumn(0).getInt());
    // Checked first because preparing a query on an absent table throws, which would cost the
    // whole works its report. Without the table, no link is excluded.
    const bool reports = HasTable(db, "FlowstreamReport");
    // A run whose Finished is NULL is left out too, as NULL <> 0 is not true in SQL.
    SQLite::Statement runs(db, "SELECT ID, Name FROM Run WHERE WorksID = ? AND ID > 0 AND Finished <> 0 ORDER BY ID");
    runs.bind(1, worksId);
    while (runs.executeStep()) {
        const std::int32_t run = runs.getColumn(0).getInt();
        const std::string runName = Text(runs.getColumn(1));
        std::vector<std::string> expected;
        for (const std::int32_t link : links) {
            // A stream whose reporting row says not to keep its results writes no file.
            if (reports) {
                SQLite::Statement profile(db, "SELECT Profile FROM FlowstreamReport WHERE WorksID = ? AND RunID = ? "
                                              "AND ID = ?");
                profile.bind(1, worksId);
                profile.bind(2, run);
                profile.bind(3, link);
                // Only an existing row with a Profile of 0 excludes the file; no row, a NULL or
                // another value leaves it expected.
                if (profile.executeStep() && !profile.getColumn(0).isNull() && profile.getColumn(0).getInt() == 0)
                    continue;
            }
            const std::string name = frontend::StreamFileName(
                static_cast<std::int16_t>(worksId), static_cast<std::int16_t>(run), static_cast<std::int16_t>(link));
            if (!name.empty())
                expected.push_back(name);
        }
        std::vector<std::string> missing;
        for (const std::string& name : expected)
            if (present.count(Upper(name)) == 0)
                missing.push_back(name);
        // Also covers a run with nothing expected, such as one in a works without links.
        if (missing.empty())
            continue;
        // The verb follows the number missing, not the number expected: "1 of 4 results files is
        // missing:", but "2 of 4 results files are missing:".
        std::string line = "Works " + std::to_string(worksId) + " (" + worksName + "), run " + std::to_string(run) +
                           " (" + runName + "): " + std::to_string(missing.size()) + " of " +
                           std::to_string(expected.size()) + " results files " + (missing.size() == 1 ? "is" : "are") +
                           " missing:";
        for (std::size_t i = 0; i < missing.size(); ++i)
            line += (i == 0 ? " " : ", ") + missing[i];
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::vector<std::string> RunsWithMissingResults(SQLite::Database& db, std::int32_t worksId, const fs::path& folder)
{
    try {
        SQLite::Statement works(db, "SELECT Name FROM Works WHERE ID = ?");
        works.bind(1, worksId);
        // A works that is not found gets an empty name and the check still goes on.
        const std::string name = works.executeStep() ? Text(works.getColumn(0)) : std::string();
        return MissingOfWorks(db, worksId, name, NamesIn(folder));
    } catch (const std::exception&) {
        // After an error the result looks the same as when nothing is missing.
        return {};
    }
}

std::vector<std::string> AllRunsWithMissingResults(SQLite::Database& db, const fs::path& folder)
{
    std::vector<std::string> lines;
    try {
        // One listing serves all the works, so the folder is read once however many there are.
        const std::set<std::string> present = NamesIn(folder);
        SQLite::Statement works(db, "SELECT ID, Name FROM Works ORDER BY ID");
        while (works.executeStep()) {
            const std::vector<std::string> of =
                MissingOfWorks(db, works.getColumn(0).getInt(), Text(works.getColumn(1)), present);
            lines.insert(lines.end(), of.begin(), of.end());
        }
    } catch (const std::exception&) {
    }
    return lines;
}

}  // namespace velda::dbcopy
