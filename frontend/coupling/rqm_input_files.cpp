#include "coupling/rqm_coupling.h"

#include "run/run_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

// The other programs' output data files, read as the coupled run's inputs: each file is
// read through once before the run, so that a value the input could not take or data that
// do not cover the run refuse it before anything is run, and then forward with the clock.

namespace velda::frontend {

namespace {

constexpr MessageNumber ReadPastEnd = 62;
// Line times within this many hours of the clock count as at the clock.
constexpr double ClockTolerance = 1e-9;

std::vector<std::string> Tokens(std::string_view line)
{
    std::vector<std::string> tokens;
    std::string rest = Trim(line);
    while (!rest.empty()) {
        std::size_t blank = rest.find_first_of(" \t");
        tokens.push_back(rest.substr(0, blank));
        rest = blank == std::string::npos ? std::string() : Trim(std::string_view(rest).substr(blank + 1));
    }
    return tokens;
}

// The whole token as a finite number: "0x25" or "12abc" is none (the number it begins with
// would be taken for it).
std::optional<double> TokenNumber(std::string_view token)
{
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string HoursText(double hours)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", hours);
    return text;
}

}  // namespace

// One output data file of another program, read as the input of the items that share it.
struct RqmCoupling::InputFile {
    // One data line: its time and the values of the items that read it.
    struct Line {
        double hours = 0;  // from the run's start
        std::string date;
        int number = 0;
        std::vector<float> values;  // one per item of the file, in the file's item order
    };
    std::filesystem::path path;
    std::unique_ptr<RegularFileStream> in;
    int line = 0;
    std::vector<std::size_t> items;  // positions in the input list
    std::streampos dataStart;        // where the data lines begin, after the five header lines
    // The lines read and not yet passed by the clock: the one in force at the clock, and those after it.
    std::deque<Line> ahead;
    std::optional<Line> last;  // the line read last

    // The next line; false at the end. A line too long to be one of data lines is a fault of the file.
    bool NextLine(std::string& text)
    {
        bool tooLong = false;
        if (ReadBoundedLine(*in, text, MaxCouplingLine, tooLong))
            return ++line, true;
        if (tooLong)
            throw CouplingFileError(path, line + 1,
                                    "The line is longer than " + std::to_string(MaxCouplingLine) +
                                        " bytes: this is no output data file of lines.");
        return false;
    }
    // Back to the first data line, as after the header.
    void Rewind()
    {
        in->clear();
        in->seekg(dataStart);
        line = 5;
        ahead.clear();
        last.reset();
    }
    // "its data end at <date>" of the last line read; "it holds no data line" without one.
    std::string DataEnd() const
    {
        return last ? "its data end at " + last->date : "it holds no data line after its five header lines";
    }
};

RqmCoupling::RqmCoupling() = default;
RqmCoupling::~RqmCoupling() { CloseAllFiles(); }

void RqmCoupling::CloseAllFiles()
{
    output_.Close();
    inputFiles_.clear();
}

bool RqmCoupling::NextInputLine(InputFile& file)
{
    std::string text;
    std::vector<std::string> tokens;
    while (tokens.empty()) {
        if (!file.NextLine(text))
            return false;
        tokens = Tokens(text);
    }
    std::optional<DateTimeSerial> date;
    if (tokens.size() >= 2)
        date = RunDateFromText(tokens[0] + " " + tokens[1]);
    if (!date)
        throw CouplingFileError(file.path, file.line,
                                "The line does not begin with a date and time \"yyyy-mm-dd hh:nn:ss\".");
    InputFile::Line read;
    read.hours = (*date - baseDate_) * 24.0;
    read.date = tokens[0] + " " + tokens[1];
    read.number = file.line;
    // Between two lines the values are taken as a straight line: one not after the line
    // before has no place on it.
    if (file.last && read.hours <= file.last->hours + ClockTolerance)
        throw CouplingFileError(file.path, file.line,
                                "The line's time " + read.date + " is not after that of line " +
                                    std::to_string(file.last->number) + " (" + file.last->date + ").");
    for (std::size_t i : file.items) {
        const RecordData& item = lists_.inputs[i];
        const std::size_t column = static_cast<std::size_t>(item.iColumn) + 2;
        if (column > tokens.size())
            throw CouplingFileError(file.path, file.line,
                                    "The line ends before the value of \"" + item.sLabel + "\" (field " +
                                        std::to_string(column) + ").");
        const std::string& token = tokens[column - 1];
        const std::optional<double> value = TokenNumber(token);
        if (!value)
            throw CouplingFileError(file.path, file.line,
                                    "The value of \"" + item.sLabel + "\" is not a number: \"" + token + "\".");
        // Checked as a value handed in step by step is: the input's range, the unit's own check.
        if (const std::string why =
                host_->Values().ValueRefusal(item.iType, item.iUnit, item.iStage, item.sParameter, token);
            !why.empty())
            throw CouplingFileError(file.path, file.line,
                                    "The value of \"" + item.sLabel + "\" cannot be taken by the input to \"" +
                                        item.sUnit + "\" (" + CouplingErrorText(item.sourceFile, item.sourceLine, "") +
                                        "the input): " + why + ".");
        read.values.push_back(static_cast<float>(*value));
    }
    file.last = std::move(read);
    return true;
}

bool RqmCoupling::OpenInputFiles(std::string& message)
{
    inputFiles_.clear();
    for (std::size_t i = 0; i < lists_.inputs.size(); ++i) {
        RecordData& item = lists_.inputs[i];
        item.iFileID = 0;
        if (item.iType == ValueKind::Nothing)
            continue;
        // An input that no program's output feeds would hold its first value for the whole run.
        if (item.iModule == 0 || item.sOutputFile.empty()) {
            message = "The coupled run cannot be prepared. " +
                      CouplingErrorText(item.sourceFile, item.sourceLine,
                                        "No program of the coupling extracts the label \"" + item.sLabel +
                                            "\" that the input to \"" + item.sUnit +
                                            "\" takes, so it would get "
                                            "no values.");
            inputFiles_.clear();
            return false;
        }
        auto same = std::find_if(inputFiles_.begin(), inputFiles_.end(),
                                 [&](const auto& f) { return f->path == std::filesystem::path(item.sOutputFile); });
        InputFile* file = nullptr;
        if (same == inputFiles_.end()) {
            auto opened = std::make_unique<InputFile>();
            opened->path = item.sOutputFile;
            opened->in = std::make_unique<RegularFileStream>(opened->path, "an output data file");
            if (!opened->in->IsOpen()) {
                message = "The coupled run cannot be prepared. " +
                          CouplingErrorText(opened->path, 0,
                                            "The output data file of the program that writes \"" + item.sLabel + "\" " +
                                                opened->in->why());
                inputFiles_.clear();
                return false;
            }
            std::string text;
            std::string labels;
            for (int k = 1; k <= 5; ++k) {
                std::string problem;
                try {
                    if (!opened->NextLine(text))
                        problem = CouplingErrorText(opened->path, opened->line,
                                                    "The file ends inside its five header lines.");
                } catch (const CouplingFileError& e) {
                    problem = e.what();
                }
                if (!problem.empty()) {
                    message = "The coupled run cannot be prepared. " + problem;
                    inputFiles_.clear();
                    return false;
                }
                if (k == 3)
                    labels = text;
            }
            opened->dataStart = opened->in->tellg();
            file = opened.get();
            inputFiles_.push_back(std::move(opened));
            // The label line is kept in the first item's date field until the first pass.
            item.sDateNow = labels;
        } else {
            file = same->get();
            item.sDateNow = lists_.inputs[file->items.front()].sDateNow;
        }
        item.iColumn = LabelPosition(item.sDateNow, item.sLabel);
        if (item.iColumn == 0) {
            message = "The coupled run cannot be prepared. " +
                      CouplingErrorText(file->path, 3,
                                        "The label line of the output data file has no label \"" + item.sLabel +
                                            "\", which the input of \"" + item.sUnit + "\" takes (" +
                                            CouplingErrorText(item.sourceFile, item.sourceLine, "") + "the input).");
            inputFiles_.clear();
            return false;
        }
        item.iFileID = static_cast<std::int16_t>(
            std::find_if(inputFiles_.begin(), inputFiles_.end(), [&](const auto& f) { return f.get() == file; }) -
            inputFiles_.begin() + 1);
        file->items.push_back(i);
    }
    for (const auto& file : inputFiles_)
        for (std::size_t i : file->items)
            lists_.inputs[i].sDateNow.clear();
    // Every line read through before the run: a bad one, or data that do not cover the run
    // from its start to its end, refuse it with nothing run.
    try {
        for (const auto& file : inputFiles_) {
            std::optional<InputFile::Line> first;
            while (NextInputLine(*file))
                if (!first)
                    first = file->last;
            const std::string what = "The output data file of the program that writes \"" +
                                     lists_.inputs[file->items.front()].sLabel + "\" ";
            const double end = host_->Run().EndHours;
            if (!first || file->last->hours < end - ClockTolerance)
                throw CouplingFileError(file->path, file->last ? file->last->number : file->line,
                                        what + "does not reach the run's end at " +
                                            RunDateText(baseDate_ + end / 24.0) + " (" + HoursText(end) +
                                            " h): " + file->DataEnd() + ".");
            if (first->hours > ClockTolerance)
                throw CouplingFileError(file->path, first->number,
                                        what + "begins at " + first->date + ", after the run's start at " +
                                            RunDateText(baseDate_) + ": the run would have no values to start from.");
            file->Rewind();
        }
    } catch (const CouplingFileError& e) {
        message = "The coupled run cannot be prepared. " + std::string(e.what());
        inputFiles_.clear();
        return false;
    }
    return true;
}

void RqmCoupling::ReadInputPass(double now, double until)
{
    for (const auto& file : inputFiles_) {
        // Read on to a line at or after the interval's end: the values of the whole interval are known.
        while ((file->ahead.empty() || file->ahead.back().hours < until - ClockTolerance) && NextInputLine(*file))
            file->ahead.push_back(*file->last);
        // The file was read through before the run: it has been cut or written over since.
        if (file->ahead.empty() || file->ahead.back().hours < until - ClockTolerance)
            throw CouplingFileError(
                file->path, file->last ? file->last->number : file->line,
                "The output data file of the program that writes \"" + lists_.inputs[file->items.front()].sLabel +
                    "\" ends before " + RunDateText(baseDate_ + until / 24.0) + " (" + HoursText(until) +
                    " h), which the run has reached: " + file->DataEnd() + ". The run stops there.");
        // The line in force at the clock, and the one after it.
        while (file->ahead.size() >= 2 && file->ahead[1].hours <= now + ClockTolerance)
            file->ahead.pop_front();
        const InputFile::Line& before = file->ahead[0];
        const InputFile::Line* after = file->ahead.size() >= 2 ? &file->ahead[1] : nullptr;
        // Linear in time between the two lines about the clock.
        const double d =
            after != nullptr && now > before.hours ? (now - before.hours) / (after->hours - before.hours) : 0.0;
        for (std::size_t k = 0; k < file->items.size(); ++k) {
            RecordData& item = lists_.inputs[file->items[k]];
            const float from = before.values[k];
            const float to = after != nullptr ? after->values[k] : from;
            item.fOldValue = SingleText(from);
            item.fValue = SingleText(from + static_cast<float>(d) * (to - from));
            item.fOldTime = before.hours;
            item.fTimeNow = after != nullptr ? after->hours : before.hours;
            item.sDateNow = before.date;
        }
    }
}

void RqmCoupling::SetInputValue(RecordData& item, const std::string& text)
{
    std::string value = text;
    // At the stage the item names (a stage of a tank, an outlet of a divider), the one
    // its link was checked at: stage 1 would hand a stage-5 set point to stage 1.
    host_->Values().SetControlValue(value, item.iType, item.iUnit, item.sParameter, item.fFactor,
                                    item.iStage > 0 ? item.iStage : std::int16_t{1}, false);
}

MessageNumber RqmCoupling::UpdateLinkedInputs()
{
    if (!inputsLinked_ || host_ == nullptr)
        return 0;
    if (memory_) {
        ReapplyInputValues();
        return 0;
    }
    if (inputFiles_.empty())
        return 0;
    const CurrentRun& run = host_->Run();
    const double now = run.ElapsedTime();
    const double until = std::isnan(run.FixedIntervalEnd) ? now + run.InputTimestep : run.FixedIntervalEnd;
    try {
        ReadInputPass(now, until);
    } catch (const CouplingFileError& e) {
        lastError_ = e.what();
        host_->Log(lastError_);
        return ReadPastEnd;
    }
    host_->ShiftExternalValues();
    for (RecordData& item : lists_.inputs)
        if (item.iFileID != 0)
            SetInputValue(item, item.fValue);
    return 0;
}

}  // namespace velda::frontend
