/*
 * Runs the open works as one program of an RQM coupling: reads the coupling files into lists_,
 * finds this program's line, prepares the run its PFS header names, ties inputs and outputs to
 * units and streams, and has the host run and save it. RunRqmExchange does this from files;
 * ReadDefinitionFile sets up a run whose values are passed in memory. Both set host_ first and
 * then call PrepareRun before LinkRun, which takes the start time from the prepared run and
 * installs the hooks through which values move during the run.
 */
#include "coupling/rqm_coupling.h"

#include "coupling/output_file_check.h"
#include "dialogs/dialog_item.h"
#include "run/batch_runs.h"
#include "units/framework/run_lock.h"
#include "run/run_table.h"
#include "units/framework/save_marker.h"
#include "shell/message_catalogue.h"
#include "shell/paths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace velda::frontend {

std::string CoupledRunHost::StatusText(MessageNumber status)
{
    return ComposeMessage(MessageCatalogue::Standard(), status).boxText;
}

namespace {

std::string ReadingErrorText(const CouplingFileError& e)
{
    return "An error occurred reading a RQM data file. The file is " + std::string(e.what()) +
           " RQM communication is being aborted.";
}

// An output block is read for the program its line names: one that no program of the
// coupling is (a misspelt id or run file) would drop every value of the block unsaid.
// Programs and outputs may stand in different files: this looks once all are read.
void RefuseOutputsOfNoProgram(const CouplingLists& lists)
{
    for (const OutputBlockProgram& block : lists.outputBlocks) {
        // Both parts must match, and the program id letter for letter: the right run file under a
        // misspelt id is still no program.
        const bool known = std::any_of(lists.programs.begin(), lists.programs.end(), [&](const RqmProgramEntry& e) {
            return e.programId == block.programId && SameRunFile(e.runFile, block.runFile);
        });
        if (known)
            continue;
        std::string programs;
        for (const RqmProgramEntry& entry : lists.programs)
            programs += (programs.empty() ? "" : ", ") + entry.programId + " with " + entry.runFile;
        throw CouplingFileError(block.file, block.line,
                                "The output block is read for the program " + block.programId + " with the run file " +
                                    block.runFile + ", which is no program of the coupling files (" +
                                    (programs.empty() ? std::string("they name none") : programs) +
                                    "): none of the block's outputs would be written.");
    }
}

}  // namespace

std::string CoupledRunName(RunId run) { return "RQM run  " + std::to_string(run); }

void RqmCoupling::ReadDataFiles(const std::vector<std::filesystem::path>& files)
{
    // Starts from empty lists, so reading the same files twice, as RunFileStartsAtOnce followed by
    // RunRqmExchange does, doubles nothing. If a file throws, the lists keep what was read up to
    // then.
    lists_ = CouplingLists{};
    for (const std::filesystem::path& file : files)
        ReadRqmDataFile(file, lists_);
    // Without an execution block the programs are gathered from the records themselves. This has
    // to come before the check of the output blocks, which would otherwise find no program at all.
    if (!lists_.executionBlock)
        BuildProgramTable();
    RefuseOutputsOfNoProgram(lists_);
    for (RqmProgramEntry& entry : lists_.programs)
        for (const RecordData& item : lists_.outputs)
            if (SameRunFile(item.sRunFile, entry.runFile)) {
                // The first output with the program's run file gives its output file, together
                // with the place in the coupling files to name in an error; later outputs are not
                // looked at.
                entry.outputFile = item.sOutputFile;
                entry.outputFileSource = item.sourceFile;
                entry.outputFileLine = item.outputFileLine;
                break;
            }
    LinkInputsToPrograms();
}

// Adds one program per run file, in order of first appearance, outputs before inputs: outputs of
// a, b, a and inputs of b, c give a, b, c. The id is that of the first record with the run file.
// It only adds, so the caller has to start from an empty program list.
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
        // 0 stands for an input that no output feeds, so module numbers count from 1. The reset
        // also clears a number left from an earlier linking.
        input.iModule = 0;
        for (const RecordData& output : lists_.outputs) {
            if (!SameTextNoCase(output.sLabel, input.sLabel))
                continue;
            auto entry = std::find_if(lists_.programs.begin(), lists_.programs.end(), [&](const RqmProgramEntry& e) {
                return SameRunFile(e.runFile, output.sRunFile);
            });
            // An output with the right label but no known program does not end the search: a later
            // output with the same label may still feed the input.
            if (entry == lists_.programs.end())
                continue;
            // The place in the program list plus one: a program at offset 2 is module 3.
            input.iModule = static_cast<std::int16_t>(entry - lists_.programs.begin() + 1);
            input.sOutputFile = output.sOutputFile;
            break;
        }
    }
}

// Looks ahead at the RUN_ACTION of this program's run without preparing anything, so it needs no
// host. It fills lists_ on the way; RunRqmExchange reads them afresh. No value comes back when a
// file cannot be read or no program line names the run file.
std::optional<bool> RqmCoupling::RunFileStartsAtOnce(const std::vector<std::string>& dataFiles,
                                                     const std::string& ownRunFile)
{
    try {
        ReadDataFiles(std::vector<std::filesystem::path>(dataFiles.begin(), dataFiles.end()));
        std::string own = Trim(ownRunFile);
        // Takes off one pair of quotes and the blanks inside it, then puts quotes back, so that
        // run.pfs, 'run.pfs' and ' run.pfs ' all become 'run.pfs', the quoted form compared with
        // the entries.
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

OutputDataWriter::NameWhenSaved RqmCoupling::NameWhenSaved()
{
    // Captures the host pointer and not this object, so the callback needs only the host to be
    // still there when it is called. With no host it answers false.
    return [host = host_](const std::filesystem::path& final, const std::filesystem::path& temporary,
                          std::function<void()> named) {
        return host != nullptr && host->NameWhenSaved(final, temporary, std::move(named));
    };
}

// Ends the output side only: the run is neither saved nor closed here. The files are closed even
// when the output file does not get its name, and message is written only in that case.
bool RqmCoupling::FinishRun(std::string& message)
{
    bool finished = true;
    if (outputsLinked_ && output_.IsOpen() && !output_.Finish(NameWhenSaved())) {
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
    // The pointer is kept after the return, because the hooks and FinishRun go on using it while a
    // run waits for Go. The host therefore has to outlive the coupling's use of it.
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
        // Only the first entry with this program's id and run file is used, as each way through
        // the rest of the loop body returns.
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
        // Set as soon as the header is read, so the failures below also carry the wish to close
        // the program; a failure before this leaves the default.
        outcome.closeProgram = header_.closeAutomatically;
        std::string message;
        if (!PrepareRun(header_, message)) {
            outcome.state = CouplingOutcome::State::Failed;
            outcome.message = message;
            host.Log(message);
            return outcome;
        }
        // PrepareRun checks the output file's name only before it deletes a finished run, so the
        // check here covers the other ways a run is prepared. From here on a failure has a
        // prepared run to close.
        if (!LinkRun(message) || !CheckOutputFile(host.Run().ID, host.Run().Name, true, message)) {
            host.CloseRun();
            outcome.state = CouplingOutcome::State::Failed;
            outcome.message = message;
            host.Log(message);
            return outcome;
        }

        // Returns with the run, the linked files and the hooks left in place, since the run is
        // still to be started. Closing them here would leave that run without inputs or outputs.
        if (!header_.runImmediately) {
            outcome.state = CouplingOutcome::State::WaitingForGo;
            return outcome;
        }
        std::string why;
        // When Go fails, lastError_ is preferred to the host's reason, as it holds what the
        // coupling itself found wrong; the host's reason is used when it is empty.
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
        // Done before SaveRun, because Finish is given the callback that leaves the naming to the
        // host at the save. If it fails, the run is closed unsaved, so no saved run stands without
        // its output file.
        if (outputsLinked_ && output_.IsOpen() && !output_.Finish(NameWhenSaved())) {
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
    // Reached only when no program line matched: nothing was opened or locked, so there is nothing
    // to close.
    outcome.state = CouplingOutcome::State::NotCoupled;
    outcome.message =
        "No program line for VELDA in the coupling files names the run file " + ownRunFile_ + ": no run was prepared.";
    host.Log(outcome.message);
    return outcome;
}

// Brings the host's run to the state the header asks for. A finished run is deleted after a yes
// and made anew, an unfinished one with a base run is opened again, and in the other cases the run
// is created. Each failure names the line of the PFS file that caused it, and the steps go from
// database to works to run because each needs the one before.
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
    // Stays false after a finished run has been deleted, so that case falls through to the
    // creation below like a missing run.
    bool prepared = false;
    if (row == CoupledRunHost::RunRowState::Finished) {
        // A finished run is replaced only when someone says so; the base run must outlive the deletion.
        if (h.baseRun == h.run)
            return fail(h.baseRunLine, "Run " + std::to_string(h.run) +
                                           " is finished and is its own base run: it "
                                           "is left as it is. Name another RUN_ID, or another OLD_RUN to start from.");
        // The same test stands further down for the other cases. It is needed here as well,
        // because after the deletion it would come too late to keep the finished run.
        if (h.baseRun != -1 && host.RunRow(h.baseRun) == CoupledRunHost::RunRowState::Missing)
            return fail(h.baseRunLine, "The works has no run with ID " + std::to_string(h.baseRun) + " to start run " +
                                           std::to_string(h.run) + " from.");
        // A person at the program counts as attending unless the run both starts and closes by
        // itself: with RUN_ACTION 0 and CLOSE_ACTION -1 the question is still asked.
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
        // The unfinished run is taken up as it stands, so START_CODE plays no part here. With base
        // run -1 an unfinished run does not come this way but to ColdStart.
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
            // Codes 0 and 1 have calls of their own; any other code, such as -1, goes to the last
            // one, which is also given the header's start time.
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

    // The header's times and steps replace whatever the opened or created run brought with it,
    // whichever way it was prepared.
    CurrentRun& run = host.Run();
    run.StartTime = h.start;
    run.EndTime = h.end;
    // Inputs are taken at least once an output interval: a longer input interval gives way
    // to it, and says so, as the person asked for another step.
    if (h.inputInterval > h.outputInterval)
        host.Log(CouplingErrorText(h.file, h.inputLine,
                                   "The input interval INPUT_INTERVAL of " + NumberText(h.inputInterval) +
                                       " h is longer than the output interval OUTPUT_INTERVAL of " +
                                       NumberText(h.outputInterval) + " h: the run's input step is " +
                                       NumberText(h.outputInterval) + " h."));
    // The shorter of the two: 2 h in and 1 h out gives an input step of 1 h, while 0.25 h in and 1
    // h out stays at 0.25 h. Both steps have to be set before RecomputeTimesteps.
    run.InputTimestep = h.inputInterval > h.outputInterval ? h.outputInterval : h.inputInterval;
    run.OutputTimestep = h.outputInterval;
    run.RecomputeTimesteps();
    run.EndHours = HoursBetween(h.start, h.end);
    run.ElapsedHours = 0;
    return true;
}

// Ties the records to the prepared run and refuses it at the first record that leads nowhere. The
// order counts: records are resolved before files are opened, the first inputs are set before the
// run's set-up, and the hooks go in last, so a refused run gets none.
bool RqmCoupling::LinkRun(std::string& message)
{
    CoupledRunHost& host = *host_;
    outputsLinked_ = inputsLinked_ = false;
    const RqmNamedValues& values = host.Values();
    for (RecordData& item : lists_.outputs)
        if (item.sProcess == OwnProgramId) {
            // Resolve fills in the kind, unit and stage that the tests below read. Outputs of
            // other programs are passed over, as their names mean nothing in this works.
            values.Resolve(item);
            // An output that nothing gives would be written as the missing value at every step,
            // left out of the file that another program reads by its labels, or handed back to
            // the program that steps the run as the missing value for ever.
            const std::string why = item.iType == ValueKind::Nothing
                                        ? "\"" + item.sUnit + "\", which is no unit or stream of the works."
                                        : values.Refusal(item.iType, item.iUnit, item.iStage, item.sParameter, false);
            if (!why.empty()) {
                const std::string problem =
                    item.iType == ValueKind::Nothing
                        ? why
                        : item.sParameter + " of \"" + item.sUnit + "\", which it does not give: " + why + ".";
                message = "The coupled run cannot be prepared. " +
                          CouplingErrorText(item.sourceFile, item.sourceLine,
                                            "The output \"" + item.sLabel + "\" names " + problem);
                return false;
            }
            outputsLinked_ = true;
        }
    std::vector<std::string> supplied;
    for (RecordData& item : lists_.inputs) {
        values.Resolve(item, true);
        // An input whose values would reach nothing would run the works on values it never got.
        if (!values.ReachesSetter(item)) {
            // Tells three causes apart: a name that is nothing in the works, a unit without such a
            // value, and a stream that is no input. The stage is named only above 1.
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
    baseDate_ = host.Run().StartTime;
    // A run in memory gets its values through ApplyInputValues, so it opens no input files and
    // reads no first values here.
    if (!memory_ && !OpenInputFiles(message))
        return false;
    host.MarkExternallySupplied(supplied);
    // The values at the start before the run's set-up, which evaluates its start (the 0 h
    // rows) on them.
    if (!memory_ && UpdateLinkedInputs() != 0) {
        message = "The coupled run cannot be prepared. " + lastError_;
        CloseAllFiles();
        return false;
    }
    firstOutputPending_ = true;
    outputFailure_ = 0;
    CouplingHooks hooks;
    // Both hooks hold this object's address, so it must stay in place while the host may call
    // them. A result other than 0 from UpdateLinkedInputs is a failure, as in the call above.
    hooks.beforePacking = [this] { return UpdateLinkedInputs(); };
    hooks.afterResults = [this](double hours) { return WriteOutputLine(hours); };
    host.SetCouplingHooks(std::move(hooks));
    return true;
}

// Returns 0 when the run is ready, -2 when there is no file to read, -3 when the reader finds
// nothing for the section, and -4 when reading, preparing or linking fails. Only the -4 cases are
// logged; -3 leaves message as it was.
int RqmCoupling::ReadDefinitionFile(const std::filesystem::path& file, std::string_view section,
                                    std::vector<std::string>& inputLabels, std::vector<std::string>& outputLabels,
                                    CoupledRunHost& host, std::string& message)
{
    host_ = &host;
    memory_ = true;
    // A FIFO is never opened (it would wait for a writer): it is said to be none.
    if (const std::string why = WhyNoFileAt(file, "definition"); !why.empty()) {
        message = why;
        return -2;
    }
    std::filesystem::path pfs;
    // The reader adds to the lists, which may already hold records of an earlier call. After an
    // error they are cut back to these sizes, so no half-read section stays behind.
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
    // The labels are built from the whole list, earlier calls included. With no inputs the
    // caller's labels stay as they were, and the same goes for the outputs below.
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
    // BuildProgramTable only adds, so the old table is cleared and built again from all the
    // records now in the lists.
    lists_.programs.clear();
    BuildProgramTable();
    ownRunFile_ = MemoryRunFile;
    if (!PrepareRun(header_, message) || !LinkRun(message)) {
        host.Log(message);
        return -4;
    }
    return 0;
}

// Sets the last known values once more without reading new ones. An input whose fValue is empty
// has had none yet and is left alone. The external values are shifted even when no input is set,
// and host_ must have been set before.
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

// Values go by position among this program's inputs: with inputs own, other, own and the values 5
// and 7, the first gets 5 and the third 7. Values left over are ignored.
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
            // Kept as text in the record, so that ReapplyInputValues can set the same value again
            // later.
            item.fValue = SingleText(values[counter++]);
            SetInputValue(item, item.fValue);
        }
    host_->ShiftExternalValues();
}

}  // namespace velda::frontend
