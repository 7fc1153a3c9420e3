#pragma once
// The program as a file-coupled run drives it from the command line, without
// a window: the works database that the PFS project file names is opened in
// an unattended session (messages to the log, no question ever waits), its
// folder becomes the user folder where the results files go, and the run
// runs on this thread until its end hours.

#include "coupling/rqm_coupling.h"
#include "run/run_loop.h"
#include "shell/command_line.h"
#include "shell/paths.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace velda::frontend {

class BUILD;
class RunLoop;
class ShellContext;
class SIMULATE;
class UnattendedSession;
class UnitModules;

// The program's own parts, for a coupled run that the desktop takes over.
struct CoupledParts {
    ShellContext* shell = nullptr;
    BUILD* build = nullptr;
    SIMULATE* simulate = nullptr;
    UnitModules* modules = nullptr;
};

class CoupledSession final : public CoupledRunHost {
public:
    // Every line of the log goes to the printer as it is written (the diagnostics list too).
    CoupledSession(std::filesystem::path programFolder, std::vector<std::filesystem::path> engineFolders,
                   std::function<void(const std::string&)> print);
    // On the desktop's parts: the database opens in its shell, the run is its
    // open run, and the hooks reach every loop the run control makes of it
    // (so that Go from the run toolbar exchanges the values). A person is there.
    CoupledSession(CoupledParts desktop, std::function<void(const std::string&)> print);
    ~CoupledSession() override;

    bool OpenDatabase(const std::filesystem::path& file, std::string& why) override;
    bool WorksExists(WorksId works) override;
    bool OpenWorks(WorksId works, std::string& why) override;
    std::string WorksName() const override;
    RunRowState RunRow(RunId run) override;
    bool DeleteRun(RunId run, std::string& why) override;
    bool OpenRun(RunId run, std::string& why) override;
    bool ColdStart(RunId run, const std::string& name, std::string& why) override;
    bool RepeatRunFrom(RunId source, RunId run, const std::string& name, std::string& why) override;
    bool WarmStartFrom(RunId source, RunId run, const std::string& name, std::string& why) override;
    bool WarmStartAt(RunId source, RunId run, const std::string& name, DateTimeSerial start, std::string& why) override;
    CurrentRun& Run() override;
    void SetCouplingHooks(CouplingHooks hooks) override;
    bool Go(std::string& why) override;
    bool SaveRun(std::string& why) override;
    void CloseRun() override;
    bool NameWhenSaved(const std::filesystem::path& final, const std::filesystem::path& temporary,
                       std::function<void()> named) override;
    const RqmNamedValues& Values() override;
    void MarkExternallySupplied(const std::vector<std::string>& streamNames) override;
    void ShiftExternalValues() override;
    bool PersonPresent() const override { return desktop_; }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void Log(const std::string& text) override;
    std::vector<std::filesystem::path> RunFiles(RunId run) override;
    std::vector<std::filesystem::path> OutputFolders() override;
    std::vector<std::pair<std::filesystem::path, std::string>> ProgramFiles() override;
    // The settings file the program was started with (a start from the command line).
    void SetSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }
    bool LockRun(RunId run, std::string& why) override;
    bool RunInterval(double dtHours, double endHours, std::string& why) override;
    void SetWorksChanged(bool changed) override;
    // Stops the open run where the intervals have brought it and completes it
    // (end time, final unpacking), with no question; false with the reason.
    bool CompleteRun(std::string& why);
    bool OpenRunFromStart(RunId run, std::string& why) override;
    MessageNumber EvaluateInitialState() override;
    std::string StatusText(MessageNumber status) override;
    // Kept for every database opened later, too.
    void SetSwitches(bool hidden, bool debug) override;

    UnattendedSession* Session() noexcept { return session_.get(); }

private:
    bool Attached() const noexcept { return parts_.shell != nullptr; }
    ShellContext& Shell() const { return *parts_.shell; }
    BUILD& Build() const { return *parts_.build; }
    SIMULATE& Simulate() const { return *parts_.simulate; }
    UnitModules& Modules() const { return *parts_.modules; }
    // The coupling's inputs before every packing, its outputs after every results step.
    void AddHooks(RunLoopServices& services);
    bool Ready(std::string& why) const;
    bool Open(RunId run, bool clearFinished, std::string& why);
    void ApplySwitches();
    void PrintNewDiagnostics();
    // Where the session's diagnostics stand now, and what they said since, on one line
    // (the reason a call failed); the fallback when they said nothing.
    std::size_t DiagnosticsMark() const;
    std::string SaidSince(std::size_t mark, const std::string& fallback) const;

    std::filesystem::path programFolder_;
    std::vector<std::filesystem::path> engineFolders_;
    std::function<void(const std::string&)> print_;
    std::unique_ptr<UnattendedSession> session_;
    CoupledParts parts_;  // the session's, or the desktop's
    bool desktop_ = false;
    std::unique_ptr<RqmNamedValues> values_;
    std::unique_ptr<RunLoop> loop_;
    CouplingHooks hooks_;
    CurrentRun noRun_;
    std::size_t diagnosticsPrinted_ = 0;
    std::filesystem::path settingsFile_;
    bool hidden_ = false;
    bool debug_ = false;
};

// A start with FILE= and RUN= and no other coupling mode: the coupled run of
// the command line, its progress and every message printed. The exit status:
// 0 when the run was run and saved; 1 when the coupling failed, names no run
// of this program, or leaves the run to be started by hand.
int RunCoupledCommandLine(const CommandLineSettings& commandLine, const Locations& locations,
                          const std::vector<std::filesystem::path>& engineFolders, std::ostream& out);

}  // namespace velda::frontend
