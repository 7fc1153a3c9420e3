/*
 * Turns the values of the linked outputs into numbers, hands them to a step-wise caller or appends
 * them as a line to the own output data file, and decides beforehand whether that file's name may
 * be used. All three methods work on the output list of the coupling files and ask the host for
 * each value as text, of which only the leading number is kept. The file is opened by the first
 * line written, and a failure then or later is remembered, so that later calls return the same
 * message number. The check of the name writes nothing: it gathers the permitted folders and the
 * names already taken and leaves the verdict to the output file rules.
 */
#include "coupling/rqm_coupling.h"

#include "coupling/output_file_check.h"
#include "run/batch_runs.h"
#include "units/framework/run_lock.h"
#include "run/run_table.h"
#include "run/save_failure.h"
#include "units/framework/save_marker.h"
#include "shell/paths.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <optional>

// The coupling's output data file, written at each step, and where it may be written.

namespace velda::frontend {

namespace {

constexpr MessageNumber WriteFailed = 61;      // the disk is full, or the file cannot be written
constexpr MessageNumber TooManyFiles = 32761;  // as many files open as the system lets the program have

// The message of a write of the output data file that failed: it tells descriptors
// from disk space, and the writer's own reason names the file and what happened.
MessageNumber OutputFailure(const OutputDataWriter& writer, const std::string& file, const std::string& what,
                            std::string& error)
{
    // EMFILE is the limit of this process and ENFILE that of the whole system. In both cases the
    // disk is not asked for a cause, and the writer's own reason is used instead.
    const bool descriptors = writer.error() == EMFILE || writer.error() == ENFILE;
    std::string cause = descriptors ? std::string() : FileWriteCause(OutputDataWriter::TemporaryName(file));
    if (cause.empty())
        cause = writer.why();
    error = CouplingErrorText(file, 0, what + (cause.empty() ? std::string(".") : ": " + cause));
    // The cause may or may not bring its own full stop; the text ends with one either way.
    if (error.back() != '.')
        error += '.';
    return descriptors ? TooManyFiles : WriteFailed;
}

// The number a token begins with; none when it begins with none.
std::optional<float> LeadingNumber(std::string_view token)
{
    // std::from_chars takes no leading plus sign, so it is stepped over here. It skips no blanks
    // either, which is why the callers trim first. "+12.5 m" gives 12.5, while "n/a" gives none.
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (begin != end && *begin == '+')
        ++begin;
    float value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // std::from_chars reads "inf" and "nan" as numbers, so finiteness is tested as well; a number
    // too large for a float, such as 1e99, comes back as an error.
    if (ec != std::errc() || ptr == begin || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

// Items that were not resolved are left out, not filled in: of three outputs whose second is
// unresolved, two values come back, and the third output stands at index 1. Without a host the
// list is empty.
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
        // A resolved item whose text holds no number still takes its place, so the values after it
        // do not shift.
        values.push_back(LeadingNumber(Trim(text)).value_or(MissingValue));
    }
    return values;
}

MessageNumber RqmCoupling::WriteOutputLine(double hours)
{
    if (!outputsLinked_ || host_ == nullptr || memory_)
        return 0;
    // The header and every line pick their items by this same filter in list order, which keeps
    // each value under its own column. Resolving items anew after the file is open could break
    // that.
    std::vector<RecordData*> items;
    for (RecordData& item : lists_.outputs)
        if (item.sProcess == OwnProgramId && item.iType != ValueKind::Nothing)
            items.push_back(&item);
    // The program's position counts from 1, with 0 for none, hence the subtraction and the guard
    // before it.
    const std::string file =
        ownProgram_ > 0 ? lists_.programs[static_cast<std::size_t>(ownProgram_ - 1)].outputFile : std::string();
    if (firstOutputPending_) {
        // Cleared before the attempt, so opening is tried once only, whether or not it succeeds.
        firstOutputPending_ = false;
        if (file.empty()) {
            host_->Log("The coupling files name no output data file for VELDA: no outputs are written.");
            // Having no file name is no failure: the run goes on, and later calls return at the
            // top without logging again.
            outputsLinked_ = false;
            return 0;
        }
        std::vector<const RecordData*> header(items.begin(), items.end());
        if (!output_.Open(file, host_->WorksName(), host_->Run().Name, header, OutputRecordOf(header_.database))) {
            outputFailure_ = OutputFailure(output_, file, "The output data file cannot be written", lastError_);
            host_->Log(lastError_);
            return outputFailure_;
        }
    }
    // A file that could not be made or written stays failed for the reason it was, said once.
    if (outputFailure_ != 0)
        return outputFailure_;
    std::vector<float> values;
    for (RecordData* item : items) {
        std::int16_t stage = item->iStage;
        const std::string text = host_->Values().GetControlValue(item->iType, item->iUnit, stage, item->sParameter);
        values.push_back(LeadingNumber(Trim(text)).value_or(MissingValue));
    }
    // The line is stamped in days: 36 hours after the start adds 1.5 to the start time.
    if (!output_.WriteLine(host_->Run().StartTime + hours / 24.0, values)) {
        outputFailure_ =
            OutputFailure(output_, file, "A line of the output data file could not be written", lastError_);
        host_->Log(lastError_);
        return outputFailure_;
    }
    return 0;
}

bool RqmCoupling::CheckOutputFile(RunId run, const std::string& runName, bool prepared, std::string& message)
{
    // This also guards the index into the program table below, which needs a position of at least
    // 1.
    if (ownProgram_ <= 0 || memory_)
        return true;
    bool linked = outputsLinked_;
    if (!prepared) {
        linked = false;
        for (RecordData item : lists_.outputs)
            if (item.sProcess == OwnProgramId) {
                // The loop takes each item by value, so resolving it here leaves the coupling's
                // list unchanged.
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
    // Made absolute first, because a bare file name has an empty parent path and would yield no
    // folder.
    rules.folders.push_back(std::filesystem::absolute(header_.file).parent_path());
    for (const std::filesystem::path& folder : host_->OutputFolders())
        rules.folders.push_back(folder);
    const std::filesystem::path& database = header_.database;
    rules.reserved.emplace_back(database, "the works database of the run");
    // SQLite puts these suffixes after the full database name, so they are appended with += and
    // not as a new path element: works.db gives works.db-wal.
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
        // This runs over the folders gathered above, so a folder added to the rules after this
        // loop would not have these two names reserved.
        rules.reserved.emplace_back(folder / BatchFileName, "the batch file of the program");
        rules.reserved.emplace_back(folder / default_files::Settings, "a settings file of the program");
    }
    // Within this loop own is a path from the host and hides the program entry of the same name,
    // which is used again further down.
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
    // The run's name comes from the caller because the check can take place before the run is
    // open. The file's header is later written with the open run's name, so the two must agree.
    rules.ownHeader = OutputDataWriter::HeaderOf(host_->WorksName(), runName);
    rules.record = OutputRecordOf(database);
    // An empty text means the name may be used; otherwise the message points to the line of the
    // coupling file that gave it.
    if (const std::string problem = OutputFileProblem(file, rules); !problem.empty()) {
        message = "The coupled run cannot be prepared. " +
                  CouplingErrorText(own.outputFileSource, own.outputFileLine,
                                    "The output data file " + file.string() + " " + problem);
        return false;
    }
    return true;
}

}  // namespace velda::frontend
