#include "coupling/rqm_coupling.h"

#include "coupling/output_file_check.h"
#include "run/batch_runs.h"
#include "units/framework/run_lock.h"
#include "run/run_table.h"
#include "units/framework/save_marker.h"
#include "shell/paths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace velda::frontend {

namespace {

constexpr MessageNumber FileNotFound = 53;
constexpr MessageNumber ReadPastEnd = 62;
constexpr MessageNumber WriteFailed = 61;  // the disk is full, or the file cannot be written
// Line times within this many hours of the clock count as at the clock.
constexpr double ClockTolerance = 1e-9;

std::string ReadingErrorText(const CouplingFileError& e)
{
    return "An error occurred reading a RQM data file. The file is " + std::string(e.what()) +
           " RQM communication is being aborted.";
}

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
    std::ifstream in;
    int line = 0;
    std::vector<std::size_t> items;  // positions in the input list
    bool AtEnd() { return in.peek() == std::char_traits<char>::eof(); }
};

std::string CoupledRunName(RunId run) { return "RQM run  " + std::to_string(run); }

RqmCoupling::RqmCoupling() = default;
RqmCoupling::~RqmCoupling() { CloseAllFiles(); }

void RqmCoupling::ReadDataFiles(const std::vector<std::filesystem::path>& files)
{
    lists_ = CouplingLists{};
    for (const std::filesystem::path& file : files)
        ReadRqmDataFile(file, lists_);
    if (!lists_.executionBlock)
        BuildProgramTable();
    for (RqmProgramEntry& entry : lists_.programs)
        for (const RecordData& item : lists_.outputs)
            if (SameRunFile(item.sRunFile, entry.runFile)) {
                entry.outputFile = item.sOutputFile;
                entry.outputFileSource = item.sourceFile;
                entry.outputFileLine = item.outputFileLine;
                break;
            }
    LinkInputsToPrograms();
}

void RqmCoupling::BuildProgramTable()
{
    auto add = [this](const RecordData& item) {
        for (const RqmProgramEntry& entry : lists_.programs)
            if (SameRunFile(entry.runFile, item.sRunFile))
                return;
        RqmProgramEntry entry;
        entry.programId = item.sProcess;
        entry.runFile = item.sRunFile;
        lists_.programs.push_back(std::move(entry));
    };
    for (const RecordData& item : lists_.outputs)
        add(item);
    for (const RecordData& item : lists_.inputs)
        add(item);
}

void RqmCoupling::LinkInputsToPrograms()
{
    for (RecordData& input : lists_.inputs) {
        input.iModule = 0;
        for (const RecordData& output : lists_.outputs) {
            if (!SameTextNoCase(output.sLabel, input.sLabel))
                continue;
            auto entry = std::find_if(lists_.programs.begin(), lists_.programs.end(), [&](const RqmProgramEntry& e) {
                return SameRunFile(e.runFile, output.sRunFile);
            });
            if (entry == lists_.programs.end())
                continue;
            input.iModule = static_cast<std::int16_t>(entry - lists_.programs.begin() + 1);
            input.sOutputFile = output.sOutputFile;
            break;
        }
    }
}

std::optional<bool> RqmCoupling::RunFileStartsAtOnce(const std::vector<std::string>& dataFiles,
                                                     const std::string& ownRunFile)
{
    try {
        ReadDataFiles(std::vector<std::filesystem::path>(dataFiles.begin(), dataFiles.end()));
        std::string own = Trim(ownRunFile);
        if (own.size() >= 2 && own.front() == '\'' && own.back() == '\'')
            own = Trim(std::string_view(own).substr(1, own.size() - 2));
        own = "'" + own + "'";
        for (const RqmProgramEntry& entry : lists_.programs)
            if (entry.programId == OwnProgramId && SameRunFile(entry.runFile, own))
                return ReadPfsHeader(entry.runFile.substr(1, entry.runFile.size() - 2)).runImmediately;
    } catch (const CouplingFileError&) {
    }
    return std::nullopt;
}

bool RqmCoupling::FinishRun(std::string& message)
{
    bool finished = true;
    if (outputsLinked_ && output_.IsOpen() && !output_.Finish()) {
        message = "The coupled run " + std::to_string(header_.run) + " could not give its output data file its name.";
        finished = false;
    }
    CloseAllFiles();
    return finished;
}

CouplingOutcome RqmCoupling::RunRqmExchange(const std::vector<std::string>& dataFiles, const std::string& ownRunFile,
                                            CoupledRunHost& host)
{
    CouplingOutcome outcome;
    host_ = &host;
    memory_ = false;
    outputsLinked_ = inputsLinked_ = false;
    std::vector<std::filesystem::path> files(dataFiles.begin(), dataFiles.end());
    dataFiles_ = files;
    try {
        ReadDataFiles(files);
    } catch (const CouplingFileError& e) {
        outcome.state = CouplingOutcome::State::Failed;
        outcome.message = ReadingErrorText(e);
        host.Log(outcome.message);
        return outcome;
    }

    std::string own = Trim(ownRunFile);
    if (own.size() >= 2 && own.front() == '\'' && own.back() == '\'')
        own = Trim(std::string_view(own).substr(1, own.size() - 2));
    ownRunFile_ = "'" + own + "'";
    for (std::size_t p = 0; p < lists_.programs.size(); ++p) {
        const RqmProgramEntry& entry = lists_.programs[p];
        if (entry.programId != OwnProgramId || !SameRunFile(entry.runFile, ownRunFile_))
            continue;
        ownProgram_ = static_cast<int>(p + 1);
        const std::filesystem::path pfs = entry.runFile.substr(1, entry.runFile.size() - 2);
        try {
            header_ = ReadPfsHeader(pfs);
        } catch (const CouplingFileError& e) {
            outcome.state = CouplingOutcome::State::Failed;
            outcome.message = ReadingErrorText(e);
            host.Log(outcome.message);
            return outcome;
        }
        outcome.closeProgram = header_.closeAutomatically;
        std::string message;
        if (!PrepareRun(header_, message)) {
            outcome.state = CouplingOutcome::State::Failed;
            outcome.message = message;
            host.Log(message);
            return outcome;
        }
        if (!LinkRun(message) || !CheckOutputFile(host.Run().ID, host.Run().Name, true, message)) {
            host.CloseRun();
            outcome.state = CouplingOutcome::State::Failed;
            outcome.message = message;
            host.Log(message);
            return outcome;
        }

        if (!header_.runImmediately) {
            outcome.state = CouplingOutcome::State::WaitingForGo;
            return outcome;
        }
        std::string why;
        if (!host.Go(why)) {
            CloseAllFiles();
            host.CloseRun();
            outcome.state = CouplingOutcome::State::Failed;
            outcome.message = "The coupled run " + std::to_string(header_.run) +
                              " did not complete: " + (lastError_.empty() ? why : lastError_) +
                              " The run was not saved.";
            host.Log(outcome.message);
            return outcome;
        }
        if (outputsLinked_ && output_.IsOpen() && !output_.Finish()) {
            CloseAllFiles();
            host.CloseRun();
            outcome.state = CouplingOutcome::State::Failed;
            outcome.message = "The coupled run " + std::to_string(header_.run) +
                              " could not give its output data file its name. The run was not saved.";
            host.Log(outcome.message);
            return outcome;
        }
        CloseAllFiles();
        if (!host.SaveRun(why)) {
            host.CloseRun();
            outcome.state = CouplingOutcome::State::Failed;
            outcome.message = "The coupled run " + std::to_string(header_.run) + " could not be saved: " + why;
            host.Log(outcome.message);
            return outcome;
        }
        host.CloseRun();
        outcome.state = CouplingOutcome::State::Completed;
        outcome.message = "The coupled run " + std::to_string(header_.run) + " of works " +
                          std::to_string(header_.works) + " has been run and saved.";
        host.Log(outcome.message);
        return outcome;
    }
    outcome.state = CouplingOutcome::State::NotCoupled;
    outcome.message =
        "No program line for VELDA in the coupling files names the run file " + ownRunFile_ + ": no run was prepared.";
    host.Log(outcome.message);
    return outcome;
}

bool RqmCoupling::PrepareRun(const PfsHeader& h, std::string& message)
{
    CoupledRunHost& host = *host_;
    auto fail = [&](int line, const std::string& problem) {
        message = "The coupled run cannot be prepared. " + CouplingErrorText(h.file, line, problem);
        return false;
    };
    std::string why;
    if (!host.OpenDatabase(h.database, why))
        return fail(h.databaseLine, "The works database " + h.database.string() + " cannot be opened: " + why);
    if (!host.WorksExists(h.works))
        return fail(h.worksLine, "The database has no works with ID " + std::to_string(h.works) + ".");
    if (!host.OpenWorks(h.works, why))
        return fail(h.worksLine, "The works " + std::to_string(h.works) + " cannot be opened: " + why);

    // From here to the save the run is this program's: a second run of it waits for nothing and is refused.
    if (!host.LockRun(h.run, why))
        return fail(h.runLine, "Run " + std::to_string(h.run) + " cannot be prepared: " + why + ".");
    const std::string name = CoupledRunName(h.run);
    const CoupledRunHost::RunRowState row = host.RunRow(h.run);
    bool prepared = false;
    if (row == CoupledRunHost::RunRowState::Finished) {
        // A finished run is replaced only when someone says so; the base run must outlive the deletion.
        if (h.baseRun == h.run)
            return fail(h.baseRunLine, "Run " + std::to_string(h.run) +
                                           " is finished and is its own base run: it "
                                           "is left as it is. Name another RUN_ID, or another OLD_RUN to start from.");
        if (h.baseRun != -1 && host.RunRow(h.baseRun) == CoupledRunHost::RunRowState::Missing)
            return fail(h.baseRunLine, "The works has no run with ID " + std::to_string(h.baseRun) + " to start run " +
                                           std::to_string(h.run) + " from.");
        const bool unattended = !host.PersonPresent() || (h.closeAutomatically && h.runImmediately);
        const std::string finished =
            "Run " + std::to_string(h.run) + " of works " + std::to_string(h.works) + " is finished.";
        if (unattended)
            return fail(h.runLine, finished + " A coupled run that nobody attends does not delete a finished run: "
                                              "it is left as it is. Delete it first, or name another RUN_ID.");
        // A name the output data file may not take is refused before anything is deleted.
        if (!CheckOutputFile(h.run, name, false, message))
            return false;
        const std::string from =
            h.baseRun == -1 ? std::string(" with the default settings") : " from run " + std::to_string(h.baseRun);
        if (!host.AskYesNo("Coupled run", finished + " Delete it with its results files and run it again" + from + "?"))
            return fail(h.runLine, finished + " It is left as it is.");
        if (!host.DeleteRun(h.run, why))
            return fail(h.runLine, "Run " + std::to_string(h.run) + " cannot be deleted: " + why);
    } else if (row == CoupledRunHost::RunRowState::Unfinished && h.baseRun != -1) {
        if (!host.OpenRun(h.run, why))
            return fail(h.runLine, "Run " + std::to_string(h.run) + " cannot be opened: " + why);
        prepared = true;
    }
    if (!prepared) {
        if (h.baseRun == -1) {
            prepared = host.ColdStart(h.run, name, why);
        } else {
            if (host.RunRow(h.baseRun) == CoupledRunHost::RunRowState::Missing)
                return fail(h.baseRunLine, "The works has no run with ID " + std::to_string(h.baseRun) +
                                               " to start run " + std::to_string(h.run) + " from.");
            if (h.startCode == 0)
                prepared = host.RepeatRunFrom(h.baseRun, h.run, name, why);
            else if (h.startCode == 1)
                prepared = host.WarmStartFrom(h.baseRun, h.run, name, why);
            else
                prepared = host.WarmStartAt(h.baseRun, h.run, name, h.start, why);
        }
        if (!prepared)
            return fail(h.baseRun == -1 ? h.runLine : h.baseRunLine,
                        "Run " + std::to_string(h.run) + " cannot be created: " + why);
    }

    CurrentRun& run = host.Run();
    run.StartTime = h.start;
    run.EndTime = h.end;
    run.InputTimestep = h.inputInterval > h.outputInterval ? h.outputInterval : h.inputInterval;
    run.OutputTimestep = h.outputInterval;
    run.RecomputeTimesteps();
    run.EndHours = WholeHoursBetween(h.start, h.end);
    run.ElapsedHours = 0;
    return true;
}

bool RqmCoupling::LinkRun(std::string& message)
{
    CoupledRunHost& host = *host_;
    outputsLinked_ = inputsLinked_ = false;
    const RqmNamedValues& values = host.Values();
    for (RecordData& item : lists_.outputs)
        if (item.sProcess == OwnProgramId) {
            values.Resolve(item);
            if (item.iType == ValueKind::Nothing)
                host.Log("The output \"" + item.sLabel + "\" names \"" + item.sUnit +
                         "\", which is no unit or stream of the works: it is not written.");
            else
                outputsLinked_ = true;
        }
    std::vector<std::string> supplied;
    for (RecordData& item : lists_.inputs) {
        values.Resolve(item, true);
        // An input whose values would reach nothing would run the works on values it never got.
        if (!values.ReachesSetter(item)) {
            const std::string why = item.iType == ValueKind::Nothing ? "which is no unit or stream of the works"
                                    : item.iType == ValueKind::Unit
                                        ? "a unit that takes no value \"" + item.sParameter + "\"" +
                                              (item.iStage > 1 ? " at stage " + item.sStage : std::string())
                                        : "a stream that no input of the works feeds";
            message = "The coupled run cannot be prepared. " +
                      CouplingErrorText(item.sourceFile, item.sourceLine,
                                        "The input \"" + item.sLabel + "\" names \"" + item.sUnit + "\", " + why +
                                            ": its values would reach nothing.");
            return false;
        }
        inputsLinked_ = true;
        supplied.push_back(item.sUnit);
    }
    if (!memory_ && !OpenInputFiles(message))
        return false;
    host.MarkExternallySupplied(supplied);
    firstOutputPending_ = true;
    inputFilesInitialised_ = false;
    baseDate_ = host.Run().StartTime;
    CouplingHooks hooks;
    hooks.beforePacking = [this] { return UpdateLinkedInputs(); };
    hooks.afterResults = [this](double hours) { return WriteOutputLine(hours); };
    host.SetCouplingHooks(std::move(hooks));
    return true;
}

int RqmCoupling::ReadDefinitionFile(const std::filesystem::path& file, std::string_view section,
                                    std::vector<std::string>& inputLabels, std::vector<std::string>& outputLabels,
                                    CoupledRunHost& host, std::string& message)
{
    host_ = &host;
    memory_ = true;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return -2;
    std::filesystem::path pfs;
    const std::size_t outputsBefore = lists_.outputs.size();
    const std::size_t inputsBefore = lists_.inputs.size();
    try {
        if (!velda::frontend::ReadDefinitionFile(file, section, lists_, pfs))
            return -3;
        header_ = ReadPfsHeader(pfs);
    } catch (const CouplingFileError& e) {
        lists_.outputs.resize(outputsBefore);
        lists_.inputs.resize(inputsBefore);
        message = e.what();
        host.Log(message);
        return -4;
    }
    if (!lists_.inputs.empty()) {
        inputLabels.clear();
        for (const RecordData& item : lists_.inputs)
            inputLabels.push_back(item.sLabel);
    }
    if (!lists_.outputs.empty()) {
        outputLabels.clear();
        for (const RecordData& item : lists_.outputs)
            outputLabels.push_back(item.sLabel);
    }
    lists_.programs.clear();
    BuildProgramTable();
    ownRunFile_ = MemoryRunFile;
    if (!PrepareRun(header_, message) || !LinkRun(message)) {
        host.Log(message);
        return -4;
    }
    return 0;
}

void RqmCoupling::ReapplyInputValues()
{
    const bool fed = std::any_of(lists_.programs.begin(), lists_.programs.end(),
                                 [](const RqmProgramEntry& e) { return e.programId == OwnProgramId; });
    if (fed)
        for (RecordData& item : lists_.inputs)
            if (item.sProcess == OwnProgramId && item.iType != ValueKind::Nothing && !item.fValue.empty())
                SetInputValue(item, item.fValue);
    host_->ShiftExternalValues();
}

void RqmCoupling::ApplyInputValues(const std::vector<float>& values)
{
    if (host_ == nullptr)
        return;
    const bool fed = std::any_of(lists_.programs.begin(), lists_.programs.end(),
                                 [](const RqmProgramEntry& e) { return e.programId == OwnProgramId; });
    std::size_t counter = 0;
    if (fed)
        for (RecordData& item : lists_.inputs) {
            if (item.sProcess != OwnProgramId)
                continue;
            // An array shorter than the inputs leaves the rest as they are.
            if (counter >= values.size())
                break;
            item.fValue = SingleText(values[counter++]);
            SetInputValue(item, item.fValue);
        }
    host_->ShiftExternalValues();
}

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
        if (item.iModule == 0 || item.sOutputFile.empty()) {
            host_->Log("No program of the coupling extracts the label \"" + item.sLabel + "\" of the input to \"" +
                       item.sUnit + "\": it is not taken.");
            item.iType = ValueKind::Nothing;
            continue;
        }
        auto same = std::find_if(inputFiles_.begin(), inputFiles_.end(),
                                 [&](const auto& f) { return f->path == std::filesystem::path(item.sOutputFile); });
        InputFile* file = nullptr;
        if (same == inputFiles_.end()) {
            auto opened = std::make_unique<InputFile>();
            opened->path = item.sOutputFile;
            opened->in.open(opened->path, std::ios::binary);
            if (!opened->in) {
                message = "The coupled run cannot be prepared. " +
                          CouplingErrorText(opened->path, 0,
                                            "The output data file of the program that writes \"" + item.sLabel +
                                                "\" cannot be opened.");
                inputFiles_.clear();
                return false;
            }
            std::string text;
            std::string labels;
            for (int k = 1; k <= 5; ++k) {
                if (!std::getline(opened->in, text)) {
                    message =
                        "The coupled run cannot be prepared. " +
                        CouplingErrorText(opened->path, opened->line, "The file ends inside its five header lines.");
                    inputFiles_.clear();
                    return false;
                }
                ++opened->line;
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
        while (std::getline(file->in, text)) {
            ++file->line;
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
            lastError_ = CouplingErrorText(file, 0, "The output data file cannot be written.");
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
        lastError_ =
            CouplingErrorText(file, 0, "A line of the output data file could not be written (is the disk full?).");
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
