#include "coupling/rqm_coupling.h"

#include "coupling/output_file_check.h"
#include "run/batch_runs.h"
#include "units/framework/run_lock.h"
#include "run/run_table.h"
#include "run/save_failure.h"
#include "units/framework/save_marker.h"
#include "shell/paths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

// The coupling's files while a run steps: the other programs' output data files read as
// inputs, and the output data file written at each step.

namespace velda::frontend {

namespace {

constexpr MessageNumber FileNotFound = 53;
constexpr MessageNumber ReadPastEnd = 62;
constexpr MessageNumber WriteFailed = 61;  // the disk is full, or the file cannot be written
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

// The number a token begins with; none when it begins with none.
std::optional<float> LeadingNumber(std::string_view token)
{
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (begin != end && *begin == '+')
        ++begin;
    float value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr == begin || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

// One output data file of another program, read as the input of the items that share it.
struct RqmCoupling::InputFile {
    std::filesystem::path path;
    std::unique_ptr<RegularFileStream> in;
    int line = 0;
    std::vector<std::size_t> items;  // positions in the input list
    bool AtEnd() { return in->peek() == std::char_traits<char>::eof(); }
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
};

RqmCoupling::RqmCoupling() = default;
RqmCoupling::~RqmCoupling() { CloseAllFiles(); }

std::vector<float> RqmCoupling::CollectOutputValues() const
{
    std::vector<float> values;
    if (host_ == nullptr)
        return values;
    for (const RecordData& item : lists_.outputs) {
        if (item.iType == ValueKind::Nothing)
            continue;
        std::int16_t stage = item.iStage;
        const std::string text = host_->Values().GetControlValue(item.iType, item.iUnit, stage, item.sParameter);
        values.push_back(LeadingNumber(Trim(text)).value_or(MissingValue));
    }
    return values;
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
            opened->items.clear();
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
    return true;
}

void RqmCoupling::ReadInputPass(double hours)
{
    for (const auto& file : inputFiles_) {
        RecordData& first = lists_.inputs[file->items.front()];
        if (!first.sDateNow.empty() && first.fTimeNow > hours + ClockTolerance)
            continue;
        if (file->AtEnd()) {
            // The data have ended: this interval is the run's last.
            first.sDateNow.clear();
            CurrentRun& run = host_->Run();
            run.EndHours = std::min(run.EndHours, run.ElapsedTime() + run.InputTimestep);
            continue;
        }
        // The values of the file's items on one line.
        auto valuesOf = [&](const std::vector<std::string>& tokens) {
            std::vector<float> values;
            for (std::size_t i : file->items) {
                const RecordData& item = lists_.inputs[i];
                const std::size_t column = static_cast<std::size_t>(item.iColumn) + 2;
                if (column > tokens.size())
                    throw CouplingFileError(file->path, file->line,
                                            "The line ends before the value of \"" + item.sLabel + "\" (field " +
                                                std::to_string(column) + ").");
                std::optional<float> value = LeadingNumber(tokens[column - 1]);
                if (!value)
                    throw CouplingFileError(file->path, file->line,
                                            "The value of \"" + item.sLabel + "\" is not a number: \"" +
                                                tokens[column - 1] + "\".");
                values.push_back(*value);
            }
            return values;
        };
        std::vector<std::string> tokens;
        std::vector<float> values;
        double lineHours = 0;
        // A line passed over on the way to the clock: the one just before it.
        std::optional<std::pair<double, std::vector<float>>> passed;
        std::string text;
        while (file->NextLine(text)) {
            std::vector<std::string> lineTokens = Tokens(text);
            if (lineTokens.empty()) {
                if (file->AtEnd())
                    break;
                continue;
            }
            std::optional<DateTimeSerial> date;
            if (lineTokens.size() >= 2)
                date = RunDateFromText(lineTokens[0] + " " + lineTokens[1]);
            if (!date)
                throw CouplingFileError(file->path, file->line,
                                        "The line does not begin with a date and time \"yyyy-mm-dd hh:nn:ss\".");
            if (!tokens.empty())
                passed.emplace(lineHours, values);
            tokens = std::move(lineTokens);
            values = valuesOf(tokens);
            lineHours = (*date - baseDate_) * 24.0;
            if (lineHours >= hours - ClockTolerance || file->AtEnd())
                break;
        }
        if (tokens.empty())
            continue;
        first.sDateNow = tokens[0] + " " + tokens[1];
        const double oldTime = passed ? passed->first : first.fTimeNow;
        for (std::size_t k = 0; k < file->items.size(); ++k) {
            RecordData& item = lists_.inputs[file->items[k]];
            if (passed)
                item.fOldValue = SingleText(passed->second[k]);
            else
                item.fOldValue = item.fValue.empty() ? SingleText(values[k]) : item.fValue;
            item.fValue = SingleText(values[k]);
            item.fOldTime = oldTime;
            item.fTimeNow = lineHours;
            item.sDateNow = first.sDateNow;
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
    const double now = host_->Run().ElapsedTime();
    try {
        if (!inputFilesInitialised_) {
            ReadInputPass(0);
            for (RecordData& item : lists_.inputs)
                if (item.iFileID != 0 && !item.fValue.empty())
                    SetInputValue(item, item.fValue);
            inputFilesInitialised_ = true;
            // One second on, so that the line after the start is read as the next value.
            ReadInputPass(1.0 / 3600.0);
        } else {
            ReadInputPass(now);
        }
    } catch (const CouplingFileError& e) {
        lastError_ = e.what();
        host_->Log(lastError_);
        return ReadPastEnd;
    }
    host_->ShiftExternalValues();
    for (RecordData& item : lists_.inputs) {
        // An input whose file has no data line yet keeps what it has.
        if (item.iFileID == 0 || item.fValue.empty())
            continue;
        // Linear in time between the line read before and the line read last,
        // holding the last value once the clock has passed it.
        double d = 1;
        if (item.fTimeNow != item.fOldTime)
            d = std::clamp((now - item.fOldTime) / (item.fTimeNow - item.fOldTime), 0.0, 1.0);
        const float oldValue = LeadingNumber(Trim(item.fOldValue)).value_or(0);
        const float newValue = LeadingNumber(Trim(item.fValue)).value_or(0);
        const float value = oldValue + static_cast<float>(d) * (newValue - oldValue);
        SetInputValue(item, SingleText(value));
    }
    return 0;
}

MessageNumber RqmCoupling::WriteOutputLine(double hours)
{
    if (!outputsLinked_ || host_ == nullptr || memory_)
        return 0;
    std::vector<RecordData*> items;
    for (RecordData& item : lists_.outputs)
        if (item.sProcess == OwnProgramId && item.iType != ValueKind::Nothing)
            items.push_back(&item);
    const std::string file =
        ownProgram_ > 0 ? lists_.programs[static_cast<std::size_t>(ownProgram_ - 1)].outputFile : std::string();
    if (firstOutputPending_) {
        firstOutputPending_ = false;
        if (file.empty()) {
            host_->Log("The coupling files name no output data file for VELDA: no outputs are written.");
            outputsLinked_ = false;
            return 0;
        }
        std::vector<const RecordData*> header(items.begin(), items.end());
        if (!output_.Open(file, host_->WorksName(), host_->Run().Name, header, OutputRecordOf(header_.database))) {
            const std::string cause = FileWriteCause(OutputDataWriter::TemporaryName(file));
            lastError_ = CouplingErrorText(
                file, 0, "The output data file cannot be written" + (cause.empty() ? "." : ": " + cause + "."));
            host_->Log(lastError_);
            return WriteFailed;
        }
    }
    std::vector<float> values;
    for (RecordData* item : items) {
        std::int16_t stage = item->iStage;
        const std::string text = host_->Values().GetControlValue(item->iType, item->iUnit, stage, item->sParameter);
        values.push_back(LeadingNumber(Trim(text)).value_or(MissingValue));
    }
    if (!output_.WriteLine(host_->Run().StartTime + hours / 24.0, values)) {
        const std::string cause = FileWriteCause(OutputDataWriter::TemporaryName(file));
        lastError_ = CouplingErrorText(file, 0,
                                       "A line of the output data file could not be written" +
                                           (cause.empty() ? std::string(" (is the disk full?).") : ": " + cause + "."));
        host_->Log(lastError_);
        return WriteFailed;
    }
    return 0;
}

bool RqmCoupling::CheckOutputFile(RunId run, const std::string& runName, bool prepared, std::string& message)
{
    if (ownProgram_ <= 0 || memory_)
        return true;
    bool linked = outputsLinked_;
    if (!prepared) {
        linked = false;
        for (RecordData item : lists_.outputs)
            if (item.sProcess == OwnProgramId) {
                host_->Values().Resolve(item);
                linked = linked || item.iType != ValueKind::Nothing;
            }
    }
    if (!linked)
        return true;
    const RqmProgramEntry& own = lists_.programs[static_cast<std::size_t>(ownProgram_ - 1)];
    if (own.outputFile.empty())
        return true;
    // The header cells come from the coupling file: each stays one word of its cell.
    for (const RecordData& item : lists_.outputs) {
        if (item.sProcess != OwnProgramId || item.iType == ValueKind::Nothing)
            continue;
        for (const std::string* cell : {&item.sLabel, &item.sParameter})
            if (const std::string problem = HeaderCellProblem(*cell); !problem.empty()) {
                message = "The coupled run cannot be prepared. " +
                          CouplingErrorText(item.sourceFile, item.sourceLine,
                                            "The " + std::string(cell == &item.sLabel ? "label" : "parameter") + " \"" +
                                                *cell + "\" " + problem +
                                                ": the output data file writes only single words in its header.");
                return false;
            }
    }
    const std::filesystem::path file = own.outputFile;
    OutputFileRules rules;
    rules.folders.push_back(std::filesystem::absolute(header_.file).parent_path());
    for (const std::filesystem::path& folder : host_->OutputFolders())
        rules.folders.push_back(folder);
    const std::filesystem::path& database = header_.database;
    rules.reserved.emplace_back(database, "the works database of the run");
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path journal = database;
        journal += suffix;
        rules.reserved.emplace_back(journal, "a journal of the works database");
    }
    rules.reserved.emplace_back(RunLock::LockFileOf(database), "the run lock file of the works database");
    rules.reserved.emplace_back(SaveMarkerOf(database), "the save marker of the works database");
    rules.reserved.emplace_back(OutputDataWriter::TemporaryName(SaveMarkerOf(database)),
                                "the save marker of the works database");
    rules.reserved.emplace_back(OutputRecordOf(database), "the record of the output data files of the works database");
    rules.reserved.emplace_back(OutputDataWriter::TemporaryName(OutputRecordOf(database)),
                                "the record of the output data files of the works database");
    // The files the program itself reads are never an output's: the batch file and the
    // settings file of every folder an output may go to, and the settings file in use.
    for (const std::filesystem::path& folder : rules.folders) {
        rules.reserved.emplace_back(folder / BatchFileName, "the batch file of the program");
        rules.reserved.emplace_back(folder / default_files::Settings, "a settings file of the program");
    }
    for (const auto& [own, what] : host_->ProgramFiles())
        rules.reserved.emplace_back(own, what);
    rules.reserved.emplace_back(header_.file, "the PFS project file of the run");
    for (const std::filesystem::path& data : dataFiles_)
        rules.reserved.emplace_back(data, "a coupling data file");
    // This program may be listed once per data file; every other program's file is another's.
    for (const RqmProgramEntry& program : lists_.programs)
        if (!SameRunFile(program.runFile, own.runFile) && !program.outputFile.empty())
            rules.reserved.emplace_back(program.outputFile, "the output data file of another program");
    for (const RecordData& input : lists_.inputs)
        if (!input.sOutputFile.empty())
            rules.reserved.emplace_back(input.sOutputFile, "the output data file of another program");
    for (const std::filesystem::path& runFile : host_->RunFiles(run)) {
        const std::string what = "a profile or results file of the run (" + runFile.filename().string() + ")";
        rules.reserved.emplace_back(runFile, what);
        rules.reserved.emplace_back(OutputDataWriter::TemporaryName(runFile), "the temporary name of " + what);
    }
    rules.ownHeader = OutputDataWriter::HeaderOf(host_->WorksName(), runName);
    rules.record = OutputRecordOf(database);
    if (const std::string problem = OutputFileProblem(file, rules); !problem.empty()) {
        message = "The coupled run cannot be prepared. " +
                  CouplingErrorText(own.outputFileSource, own.outputFileLine,
                                    "The output data file " + file.string() + " " + problem);
        return false;
    }
    return true;
}

void RqmCoupling::CloseAllFiles()
{
    output_.Close();
    inputFiles_.clear();
}

}  // namespace velda::frontend
