#pragma once
// The file coupling of a co-simulation: started with the data files of the
// co-simulation on its command line, the front end reads which programs take
// part and which values flow between them, opens the database, works and run
// that its PFS project file names, prepares the run, and at every interval
// takes its inputs from the output data files of the other programs and
// writes its own output data file.
//
// Everything that can be checked before the database is touched is checked
// first: every coupling file is read in full, and the works and the run's
// source are looked up, before a run is deleted or prepared. A failure names
// the file and the line and leaves the database as it was.

#include "coupling/rqm_files.h"
#include "shell/file_door.h"
#include "coupling/rqm_named_values.h"
#include "run/current_run.h"
#include "shell/message_catalogue.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

// What the coupling calls at every interval of the run it prepared.
struct CouplingHooks {
    // Before the operation data are packed: the values from outside. 0, or a
    // message number when an input file cannot be read (the run then stops).
    std::function<MessageNumber()> beforePacking = [] { return MessageNumber{0}; };
    // After a results step, stamped with the hours from the run's start. 0, or a
    // message number when the output data file cannot be written (the run then stops).
    std::function<MessageNumber(double hours)> afterResults = [](double) { return MessageNumber{0}; };
};

// The program that the coupling drives: its works database, works and run,
// the run loop, and the person when there is one.
class CoupledRunHost {
public:
    virtual ~CoupledRunHost() = default;

    enum class RunRowState { Missing, Unfinished, Finished };

    // Every operation answers false with the reason when it fails.
    virtual bool OpenDatabase(const std::filesystem::path& file, std::string& why) = 0;
    virtual bool WorksExists(WorksId works) = 0;
    virtual bool OpenWorks(WorksId works, std::string& why) = 0;
    virtual std::string WorksName() const = 0;
    // The Run row of the open works.
    virtual RunRowState RunRow(RunId run) = 0;
    // The run's rows and results files.
    virtual bool DeleteRun(RunId run, std::string& why) = 0;
    virtual bool OpenRun(RunId run, std::string& why) = 0;
    virtual bool ColdStart(RunId run, const std::string& name, std::string& why) = 0;
    virtual bool RepeatRunFrom(RunId source, RunId run, const std::string& name, std::string& why) = 0;
    virtual bool WarmStartFrom(RunId source, RunId run, const std::string& name, std::string& why) = 0;
    virtual bool WarmStartAt(RunId source, RunId run, const std::string& name, DateTimeSerial start,
                             std::string& why) = 0;
    virtual CurrentRun& Run() = 0;
    // The run loop calls the hooks at every interval from now on.
    virtual void SetCouplingHooks(CouplingHooks hooks) = 0;
    // Runs the open run until it ends (by its end hours); false when it failed.
    virtual bool Go(std::string& why) = 0;
    virtual bool SaveRun(std::string& why) = 0;
    virtual void CloseRun() = 0;
    // The output data file, complete under its temporary name, takes its final
    // name when the run's save commits and is dropped when the run closes
    // unsaved; named is called once it has its name. A host without saves of
    // its own names it at once. False when it cannot be taken.
    virtual bool NameWhenSaved(const std::filesystem::path& final, const std::filesystem::path& temporary,
                               std::function<void()> named)
    {
        std::string why;
        if (!RenameOwnFile(temporary, final, "an output data file", why))
            return false;
        named();
        return true;
    }

    virtual const RqmNamedValues& Values() = 0;
    // The inputs whose outlet streams are named take their values from the coupling.
    virtual void MarkExternallySupplied(const std::vector<std::string>& streamNames) = 0;
    virtual void ShiftExternalValues() = 0;

    // Someone can answer a question (a desktop, not a run for an outside program).
    virtual bool PersonPresent() const = 0;
    virtual bool AskYesNo(const std::string& title, const std::string& question) = 0;
    // A line of the log (the diagnostics list, and the terminal of a run without window).
    virtual void Log(const std::string& text) = 0;
    // The files the prepared run reads or writes besides the database: its
    // profiles and its results files (which no output of the coupling may overwrite).
    virtual std::vector<std::filesystem::path> RunFiles(RunId /*run*/) { return {}; }
    // The folders of the program's settings that an output data file may be
    // written to besides the run's own (the folder of its PFS project file).
    virtual std::vector<std::filesystem::path> OutputFolders() { return {}; }
    // The files the program itself reads (its settings file), each with what it
    // is: an output data file never takes their names.
    virtual std::vector<std::pair<std::filesystem::path, std::string>> ProgramFiles() { return {}; }
    // Takes the run's lock until the run is closed; false with the reason when
    // another program runs it.
    virtual bool LockRun(RunId, std::string&) { return true; }
    // A step-wise caller changed a unit's value since the last interval (or, false, took
    // such a change back): the next interval starts the integration afresh from where
    // the run stands.
    virtual void SetWorksChanged(bool) {}
    // One interval of the open run, of dt hours ending at endHours exactly (the time the
    // run reaches after it), for a step-wise caller; false with the reason when it
    // failed (the next interval may still be asked for).
    virtual bool RunInterval(double /*dtHours*/, double /*endHours*/, std::string& why)
    {
        why = "this program runs no single intervals";
        return false;
    }
    // Opens the run with its finished flag cleared, so that a finished run is
    // stepped again from its start.
    virtual bool OpenRunFromStart(RunId run, std::string& why) { return OpenRun(run, why); }
    // The engine evaluated at the time reached without advancing it, so that the
    // outputs can be read before the first interval: 0 or a message number.
    virtual MessageNumber EvaluateInitialState() { return 0; }
    // The text of a status the run's last call ended with: its message and, where the run
    // said, which unit or file it concerns.
    virtual std::string StatusText(MessageNumber status);
    // The program-wide switches of a step-wise caller: hidden (no window, box or
    // diagnostics line) and debug.
    virtual void SetSwitches(bool /*hidden*/, bool /*debug*/) {}
};

struct CouplingOutcome {
    enum class State {
        NotCoupled,    // no entry of the program table is this program's run file
        WaitingForGo,  // prepared; the person starts it
        Completed,     // run, saved and closed
        Failed,        // the message says why; the database is as it was unless the run itself failed
    };
    State state = State::NotCoupled;
    bool closeProgram = false;  // the run file says to end the program after the run
    std::string message;
};

// The name a prepared run takes when the coupling creates it.
std::string CoupledRunName(RunId run);

class RqmCoupling {
public:
    RqmCoupling();
    ~RqmCoupling();
    RqmCoupling(const RqmCoupling&) = delete;
    RqmCoupling& operator=(const RqmCoupling&) = delete;

    // The batch run of the file coupling. The data files and the own run file
    // are as the command line gives them (relative names from the current folder).
    CouplingOutcome RunRqmExchange(const std::vector<std::string>& dataFiles, const std::string& ownRunFile,
                                   CoupledRunHost& host);

    // Whether the own run file of the coupling files asks for its run to start
    // at once (RUN_ACTION -1); nothing when the files cannot tell.
    std::optional<bool> RunFileStartsAtOnce(const std::vector<std::string>& dataFiles, const std::string& ownRunFile);
    // After a run that was left to the person (RUN_ACTION 0) has ended: the
    // output data file is handed to the run, to take its name when the run is
    // saved, and every file closes. False with the message.
    bool FinishRun(std::string& message);

    // The memory coupling of a step-wise caller: reads the section of the
    // definition file, prepares the run its PFS file names, and answers the
    // labels of the inputs and outputs (left as they are when there are none).
    // 0; -2 the file is missing; -3 it has no such section; -4 the file or its
    // PFS file cannot be read, or the run cannot be prepared (the message says why).
    int ReadDefinitionFile(const std::filesystem::path& file, std::string_view section,
                           std::vector<std::string>& inputLabels, std::vector<std::string>& outputLabels,
                           CoupledRunHost& host, std::string& message);
    // Memory coupling: the values of the inputs, in list order (from the first), set at once.
    void ApplyInputValues(const std::vector<float>& values);
    // Memory coupling: the current values of the resolved outputs, in list order.
    std::vector<float> CollectOutputValues() const;

    // The steps of the batch run, for the tests and the automation classes.
    // Raises CouplingFileError.
    void ReadDataFiles(const std::vector<std::filesystem::path>& files);
    const CouplingLists& Lists() const noexcept { return lists_; }
    // The own program's position in the program table (from 1), 0 when none.
    int OwnProgram() const noexcept { return ownProgram_; }

    // Per interval (called through the hooks).
    MessageNumber UpdateLinkedInputs();
    // 0, or a message number when the line could not be written (LastError says why).
    MessageNumber WriteOutputLine(double hours);
    void CloseAllFiles();
    // The failure of the last hook that failed, naming the file and the line.
    const std::string& LastError() const noexcept { return lastError_; }

    bool OutputsLinked() const noexcept { return outputsLinked_; }
    bool InputsLinked() const noexcept { return inputsLinked_; }

private:
    struct InputFile;

    // The host's hand-over of the finished output data file to the run's save.
    OutputDataWriter::NameWhenSaved NameWhenSaved();

    void BuildProgramTable();
    // The own output data file may be written: its folder exists and it is
    // none of the run's own files. False with the message.
    // Whether the own output data file may be written for run `run` named `runName`.
    // Before the run is prepared (`prepared` false) the output items are resolved
    // afresh and the run's own files are those its ID names.
    bool CheckOutputFile(RunId run, const std::string& runName, bool prepared, std::string& message);
    void LinkInputsToPrograms();
    // Opens the works and prepares the run the header names: false with the message.
    bool PrepareRun(const PfsHeader& header, std::string& message);
    // Resolves the items, marks the inputs fed from outside and hooks the run.
    bool LinkRun(std::string& message);
    void ReapplyInputValues();
    // Opens the other programs' output data files and reads each through: false with the
    // message when one cannot be read, holds a value its input does not take, or does not
    // cover the run.
    bool OpenInputFiles(std::string& message);
    // The next data line of the file, checked, into its last line; false at its end.
    bool NextInputLine(InputFile& file);
    // The inputs' values at the clock `now`, each file read on to a line at or after
    // `until`, the interval's end. Raises CouplingFileError where a file ends before it.
    void ReadInputPass(double now, double until);
    void SetInputValue(RecordData& item, const std::string& text);

    bool memory_ = false;  // values exchanged through memory, not files
    CouplingLists lists_;
    int ownProgram_ = 0;
    std::string ownRunFile_;
    std::vector<std::filesystem::path> dataFiles_;
    CoupledRunHost* host_ = nullptr;
    PfsHeader header_;
    bool outputsLinked_ = false;
    bool inputsLinked_ = false;
    bool firstOutputPending_ = true;
    MessageNumber outputFailure_ = 0;  // the message of the output data file that failed
    DateTimeSerial baseDate_ = 0;
    std::vector<std::unique_ptr<InputFile>> inputFiles_;
    OutputDataWriter output_;
    std::string lastError_;
};

}  // namespace velda::frontend
