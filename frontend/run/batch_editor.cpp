#include "run/batch_editor.h"

#include "shell/file_door.h"
#include "works/table_values.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

namespace velda::frontend {

std::vector<BatchWorksEntry> ReadBatchCandidates(SQLite::Database& db)
{
    // IDs that do not fit the batch file's 16-bit fields could name no job: not offered.
    std::vector<BatchWorksEntry> works;
    SQLite::Statement all(db, "SELECT ID, Name FROM Works WHERE ID BETWEEN 1 AND 32767 ORDER BY ID ASC");
    while (all.executeStep())
        works.push_back({Int16Of(all.getColumn(0)), TextOf(all.getColumn(1)), {}});
    SQLite::Statement runs(db, "SELECT ID, Name FROM Run WHERE WorksID = ? AND COALESCE(Finished, 0) = 0 "
                               "AND ID BETWEEN 1 AND 32767 ORDER BY ID ASC");
    for (BatchWorksEntry& entry : works) {
        runs.reset();
        runs.bind(1, entry.id);
        while (runs.executeStep())
            entry.runs.push_back({Int16Of(runs.getColumn(0)), TextOf(runs.getColumn(1))});
    }
    std::erase_if(works, [](const BatchWorksEntry& entry) { return entry.runs.empty(); });
    return works;
}

BatchEditor::Loaded BatchEditor::Load(SQLite::Database& db, const std::filesystem::path& file, std::string& problem)
{
    problem.clear();
    jobs_.clear();
    works_ = ReadBatchCandidates(db);
    if (works_.empty())
        return Loaded::NoRuns;
    std::optional<std::vector<BatchJob>> read = ReadBatchFile(file);
    if (!read) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            std::string why;
            WriteWholeFile(file, "a batch file", "", why);
            read = ReadBatchFile(file);
        }
        if (!read) {
            // Kept as it is: only OK writes the file, and then with the jobs shown.
            problem = "The batch file " + file.string() + " could not be read; the list starts empty.";
            return Loaded::Ready;
        }
    }
    for (const BatchJob& job : *read) {
        const BatchWorksEntry* works = FindWorks(job.works);
        if (works != nullptr && std::any_of(works->runs.begin(), works->runs.end(),
                                            [&](const BatchRunEntry& run) { return run.id == job.run; }))
            jobs_.push_back(job);
    }
    return Loaded::Ready;
}

const BatchWorksEntry* BatchEditor::FindWorks(WorksId id) const
{
    const auto found =
        std::find_if(works_.begin(), works_.end(), [id](const BatchWorksEntry& entry) { return entry.id == id; });
    return found == works_.end() ? nullptr : &*found;
}

std::string BatchEditor::JobLine(std::size_t job) const
{
    const BatchJob& j = jobs_.at(job);
    const BatchWorksEntry* works = FindWorks(j.works);
    if (works == nullptr)
        return {};
    std::string run;
    for (const BatchRunEntry& entry : works->runs)
        if (entry.id == j.run)
            run = entry.name;
    return works->name + ": " + run;
}

bool BatchEditor::Select(int works, const std::vector<int>& runs)
{
    if (works < 0 || works >= static_cast<int>(works_.size()))
        return false;
    const BatchWorksEntry& entry = works_[static_cast<std::size_t>(works)];
    bool added = false;
    for (int run : runs) {
        if (run < 0 || run >= static_cast<int>(entry.runs.size()))
            continue;
        jobs_.push_back({entry.id, entry.runs[static_cast<std::size_t>(run)].id, -1, {}});
        added = true;
    }
    return added && !WarmStartCandidates(static_cast<int>(jobs_.size()) - 1).empty();
}

void BatchEditor::Remove(std::vector<int> positions)
{
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (auto p = positions.rbegin(); p != positions.rend(); ++p)
        if (*p >= 0 && *p < static_cast<int>(jobs_.size()))
            jobs_.erase(jobs_.begin() + *p);
}

std::vector<int> BatchEditor::WarmStartCandidates(int job) const
{
    std::vector<int> earlier;
    if (job < 0 || job >= static_cast<int>(jobs_.size()))
        return earlier;
    for (int k = 0; k < job; ++k)
        if (jobs_[static_cast<std::size_t>(k)].works == jobs_[static_cast<std::size_t>(job)].works)
            earlier.push_back(k);
    return earlier;
}

void BatchEditor::ApplyWarmStart(int job, const WarmStartAnswer& answer)
{
    if (job < 0 || job >= static_cast<int>(jobs_.size()))
        return;
    BatchJob& target = jobs_[static_cast<std::size_t>(job)];
    if (!answer.ok) {
        target.source = -1;
        return;
    }
    const std::vector<int> candidates = WarmStartCandidates(job);
    if (answer.line < 0 || answer.line >= static_cast<int>(candidates.size()))
        return;  // OK with no line chosen: the job stays as it was
    target.source = jobs_[static_cast<std::size_t>(candidates[static_cast<std::size_t>(answer.line)])].run;
}

bool BatchEditor::Save(const std::filesystem::path& file) const { return WriteBatchFile(file, jobs_); }

}  // namespace velda::frontend
