#include "units/framework/run_services.h"

#include "dialogs/dialog_dates.h"
#include "shell/number_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cmath>
#include <mutex>
#include <optional>

namespace velda::frontend {

namespace {

// The pending temporary files of the process's open runs, for the readers.
std::mutex& PendingMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::map<std::filesystem::path, std::filesystem::path>& PendingRegistry()
{
    static std::map<std::filesystem::path, std::filesystem::path> registry;
    return registry;
}

}  // namespace

ResultsFile::ResultsFile(const std::filesystem::path& path) : OwnNewFile(path, "a results file") { HoldFlushes(); }

ResultsFiles::~ResultsFiles()
{
    CloseAll();
    DiscardPending();
}

std::filesystem::path ResultsFiles::TemporaryName(const std::filesystem::path& file)
{
    std::filesystem::path temporary = file;
    temporary += ".part";
    return temporary;
}

std::filesystem::path ResultsFiles::Readable(const std::filesystem::path& file)
{
    std::lock_guard lock(PendingMutex());
    const auto found = PendingRegistry().find(file.lexically_normal());
    return found == PendingRegistry().end() ? file : found->second;
}

std::int16_t ResultsFiles::Open(const std::string& name)
{
    if (name.empty())
        return 0;
    const std::filesystem::path final = PathOf(name).lexically_normal();
    // A file that cannot be made leaves the run without those results: it is told, so
    // that the run does not start (and end as if finished) without them.
    const auto refused = [&](std::string why) {
        if (unopened_.empty()) {
            unopened_ = final.filename().string();
            openFailure_ = std::move(why);
        }
        return std::int16_t{0};
    };
    if (next_ <= 0)
        return refused("the run has opened as many results files as it may");
    // Nothing of a saved run is touched before the save: every file starts under its temporary name.
    const std::filesystem::path target = TemporaryName(final);
    auto file = std::make_unique<ResultsFile>(target);
    if (!file->IsOpen())
        return refused(target.filename().string() + " " + file->why());
    pending_[final] = target;
    {
        std::lock_guard lock(PendingMutex());
        PendingRegistry()[final] = target;
    }
    const std::int16_t number = next_++;
    files_[number] = std::move(file);
    names_[number] = final;
    return number;
}

std::ostream* ResultsFiles::Stream(std::int16_t number)
{
    const auto found = files_.find(number);
    if (found == files_.end())
        return nullptr;
    if (!*found->second && failed_.empty())
        failed_ = names_[number].filename().string();
    return found->second.get();
}

bool ResultsFiles::WriteOut()
{
    bool written = true;
    for (auto& [number, file] : files_) {
        if (file->WriteOut())
            continue;
        written = false;
        if (failed_.empty())
            failed_ = names_[number].filename().string();
    }
    return written;
}

void ResultsFiles::CloseAll() noexcept
{
    for (auto& [number, file] : files_) {
        file->close();
        if (!*file && failed_.empty())
            failed_ = names_[number].filename().string();
    }
    files_.clear();
    names_.clear();
    unopened_.clear();
    openFailure_.clear();
}

std::string ResultsFiles::FailedFile() const
{
    if (!failed_.empty())
        return failed_;
    if (!unopened_.empty())
        return unopened_;
    for (const auto& [number, file] : files_) {
        if (!file->WriteOut()) {
            const auto name = names_.find(number);
            return name == names_.end() ? std::string("?") : name->second.filename().string();
        }
    }
    return {};
}

void ResultsFiles::AddPending(const std::filesystem::path& final, const std::filesystem::path& temporary,
                              std::function<void()> named)
{
    pending_[final] = temporary;
    if (named)
        named_[final] = std::move(named);
    else
        named_.erase(final);
}

bool ResultsFiles::CommitPending(std::string& failed)
{
    bool ok = true;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A file still open goes on under its final name (the rename keeps the open file).
        std::string why;
        const bool renamed = RenameOwnFile(it->second, it->first, "a results file", why);
        if (!renamed && ok) {
            ok = false;
            failed = why;
        }
        if (const auto told = named_.find(it->first); told != named_.end()) {
            if (renamed)
                told->second();
            named_.erase(told);
        }
        {
            std::lock_guard lock(PendingMutex());
            PendingRegistry().erase(it->first);
        }
        it = pending_.erase(it);
    }
    failed_.clear();
    return ok;
}

void ResultsFiles::DiscardPending() noexcept
{
    for (const auto& [final, temporary] : pending_) {
        RemoveOwnFile(temporary);
        std::lock_guard lock(PendingMutex());
        PendingRegistry().erase(final);
    }
    pending_.clear();
    named_.clear();
    failed_.clear();
}

bool ValuesDiffer(const DialogValue& used, const DialogValue& standard)
{
    if (!used.isNumber() || !standard.isNumber())
        return used.text() != standard.text();
    const double a = used.number(), b = standard.number();
    if (a == b)
        return false;
    if (a == 0)
        return true;
    return !(std::fabs(b - a) / std::fabs(a) < 0.005);
}

namespace {
bool Printed(const DialogItems& items, std::size_t i) { return i >= items.size() || items[i].ItemEnabled; }
std::string PromptOf(const DialogItems& items, std::size_t i)
{
    return i < items.size() ? items[i].Prompt : std::string();
}

// The fields of a results line, separated by ", ".
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        std::string field = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t first = field.find_first_not_of(' ');
        const std::size_t last = field.find_last_not_of(' ');
        fields.push_back(first == std::string::npos ? std::string() : field.substr(first, last - first + 1));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

std::optional<double> NumberOf(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// The lines of a results file, without line ends; none when it cannot be read.
std::vector<std::string> ResultsLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    RegularFileStream in(ResultsFiles::Readable(file), "a results file");
    for (std::string line; in && std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

// The table section's columns are the leading ones whose first value is filled
// (at least one), so that columns beyond the entries in use stay out.
std::size_t TableColumns(const ReportSection& section)
{
    std::size_t columns = 0;
    if (!section.table.empty())
        while (columns < section.table.front().size() && !section.table.front()[columns].isEmpty())
            ++columns;
    return std::max<std::size_t>(columns, 1);
}
}  // namespace

// A section as the report prints it: its title, then its lines, then a blank line.
void ProcessReport::Add(const ReportSection& section, double runStart, std::string_view dateFormat)
{
    using Kind = ReportSection::Kind;
    std::vector<std::string> timeSeries;
    if (section.kind == Kind::TimeSeries) {
        // A file that cannot be read or holds no lines adds nothing, not even its title.
        timeSeries = ResultsLines(section.file);
        if (timeSeries.empty())
            return;
    }
    if (section.kind == Kind::NonDefault) {
        // Nothing at all when every value used equals its default; a difference
        // below the tolerance still heads the section, which then lists nothing.
        bool equal = true;
        for (std::size_t i = 0; i < section.values.size() && i < section.defaults.size() && equal; ++i)
            equal = section.values[i] == section.defaults[i];
        if (equal)
            return;
    }
    if (!section.title.empty())
        lines_.push_back(section.title);
    switch (section.kind) {
    case ReportSection::Kind::Values:
        for (std::size_t i = 0; i < section.values.size(); ++i)
            if (Printed(section.items, i))
                lines_.push_back(PromptOf(section.items, i) + "\t" + section.values[i].text());
        break;
    case ReportSection::Kind::NonDefault: {
        // Every item takes part, whether its dialog shows it or not.
        std::string heading;
        for (std::size_t k = 0; k < 2; ++k)
            heading += "\t" + (k < section.columnTitles.size() ? section.columnTitles[k] : std::string());
        lines_.push_back(heading);
        for (std::size_t i = 0; i < section.values.size() && i < section.defaults.size(); ++i) {
            if (!ValuesDiffer(section.values[i], section.defaults[i]))
                continue;
            lines_.push_back(PromptOf(section.items, i) + "\t" + section.values[i].text() + "\t" +
                             section.defaults[i].text());
        }
        break;
    }
    case ReportSection::Kind::Table: {
        const std::size_t columns = TableColumns(section);
        std::string header;
        for (std::size_t k = 0; k < columns && k < section.columnTitles.size(); ++k)
            header += "\t" + section.columnTitles[k];
        lines_.push_back(header);
        for (std::size_t i = 0; i < section.table.size(); ++i) {
            if (!Printed(section.items, i))
                continue;
            std::string line = PromptOf(section.items, i);
            for (std::size_t k = 0; k < columns && k < section.table[i].size(); ++k)
                line += "\t" + section.table[i][k].text();
            lines_.push_back(line);
        }
        break;
    }
    case ReportSection::Kind::TimeSeries: {
        // A line per results line: its date (the run's start and the elapsed
        // hours), the hours, the stage when the unit has more than one, then
        // its values each in its column's format. A field that is not a number
        // is shown as it stands.
        const bool staged = section.stages > 1;
        std::string header = staged ? "Date\tElapsed time (h)\tStage" : "Date\tElapsed time (h)";
        for (const std::string& title : section.columnTitles)
            header += "\t" + title;
        lines_.push_back(header);
        for (const std::string& text : timeSeries) {
            const std::vector<std::string> fields = Fields(text);
            const std::optional<double> hours = NumberOf(fields[0]);
            std::string line =
                hours ? FormatDateSerial(runStart + *hours / 24.0, dateFormat) + "\t" + FormatNumber(*hours, "0.00")
                      : "\t" + fields[0];
            if (staged)
                line += "\t" + (fields.size() > 1 ? fields[1] : std::string());
            // Stages 0: the lines hold no stage after the hours.
            const std::size_t first = section.stages == 0 ? 1 : 2;
            for (std::size_t k = first; k < fields.size(); ++k) {
                const std::optional<double> value = NumberOf(fields[k]);
                const std::size_t column = k - first;
                line += "\t" + (value && column < section.formats.size() ? FormatNumber(*value, section.formats[column])
                                                                         : fields[k]);
            }
            lines_.push_back(line);
        }
        break;
    }
    }
    lines_.emplace_back();  // every section ends with a blank row
}

}  // namespace velda::frontend
