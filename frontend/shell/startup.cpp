/*
 * Takes the program from its command line to a running shell and down again. Main prepares the
 * settings, lets DATABASE= replace the works database, opens both databases and then runs the
 * coupled exchange, the wizard or neither. The methods share one ShellContext, where a null
 * worksDatabase or dialogDatabase means that none is open. Main puts most steps through RunStep,
 * which turns an exception into a message and the answer into retry, carry on or abort;
 * OpenDatabases has its own loop and questions instead.
 */
#include "shell/startup.h"

#include "shell/date_format.h"
#include "shell/velda_error.h"
#include "shell/version.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <system_error>

namespace velda::frontend {

namespace {

constexpr const char* kCrLf = "\r\n";

PendingError PendingOf(const std::exception& e)
{
    if (const auto* velda = dynamic_cast<const VeldaError*>(&e))
        return {velda->number(), velda->source(), velda->description(), velda->line()};
    if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e))
        return {error_numbers::DatabaseOperation, "SQLite", sqlite->what(), 0};
    return {51, "velda", e.what(), 0};  // an internal error
}

}  // namespace

// The silent user interface answers None here, so callers must test for Yes and treat every other
// answer as a refusal.
int Velda::SystemModalMessage(const std::string& text, int icon, int buttons)
{
    MessageBoxRequest request;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    request.systemModal = true;
    return shell_.ui.messageBox(request);
}

// Looks for the name in the program folder whatever its case. When nothing matches, the plain
// joined path comes back, so a result is no proof that the file exists. The empty name is handled
// first because folder / "" would name the folder itself.
std::filesystem::path Velda::ProgramFile(const std::string& name) const
{
    if (name.empty())
        return {};  // a setting that is missing names no file
    const auto& folder = shell_.settings().programFolder;
    if (auto found = FindFileNoCase(folder, name))
        return *found;
    return folder / name;
}

// Repeats the step for as long as it throws and the answer is Retry. A step therefore has to bear
// being run again from its beginning. Done does not prove success: it is also the result when a
// person answers Ok or Ignore to the failure, and Main then goes on to its next step.
Velda::StepResult Velda::RunStep(const std::function<void()>& step)
{
    while (true) {
        try {
            step();
            return StepResult::Done;
        } catch (const std::exception& e) {
            // The context holds only a pointer to pending, so pending has to live until
            // ShowErrorMessage returns.
            PendingError pending = PendingOf(e);
            MessageContext context;
            context.pending = &pending;
            // "Cannot find this file." alone would not say which step failed on which file.
            context.describeFailure = true;
            switch (shell_.errors.ShowErrorMessage(pending.number, false, false, context)) {
            // This continue belongs to the while loop, not the switch: a failure answered with
            // Retry and a second one answered with Ok run the step twice and return Done.
            case answer::Retry: continue;
            case answer::Ok:
            case answer::Cancel:
            case answer::Ignore:
            case answer::Yes:
            case answer::No: return StepResult::Done;
            default: return StepResult::Abort;
            }
        }
    }
}

StartupOutcome Velda::Abort()
{
    // Zero makes ExitProgram skip closeWorks, which could otherwise refuse the exit.
    shell_.state.currentWorksId = 0;
    ExitProgram();
    // ExitProgram may return before closing anything, when its question is not answered with Yes,
    // and it sets no exitRequested for an automation server. Both are therefore done here whatever
    // it returned; closing a second time finds null pointers and does nothing.
    CloseDatabases();
    shell_.state.exitRequested = true;
    return StartupOutcome::Failed;
}

// Settles which settings are in force, and makes a works database from the template where defaults
// are used and none exists. The order of the tests matters: a path that is no file must be caught
// before the first start writes to it, and a file without the settings section before it is read.
// A first start goes on through the later tests and reads back the file it has just written.
void Velda::PrepareSettings()
{
    VeldaINI& ini = shell_.ini;
    if (const std::string why = ini.NotAFileReason(); !why.empty()) {
        // A folder, a FIFO, a device or a link to nothing: no settings to read, and nothing
        // to be written in its place without a word.
        const std::string used = ini.UseDefaultsLeavingTheFile(shell_.locations.defaultUserFolder);
        std::filesystem::path database = shell_.userDatabasePath();
        std::error_code ec;
        // The error code keeps exists from throwing; a failed query reads as "not there", so
        // creation is tried. A database that is found is never replaced.
        if (!std::filesystem::exists(database, ec))
            CreateWorksDatabase(ProgramFile(std::string(default_files::Template)), database);
        shell_.errors.ShowInformation("The settings file " + ini.file().string() + " " + why +
                                      ", so no settings were read from it. VELDA uses " + used +
                                      " until it ends, and leaves it as it is: nothing is written there.");
        return;
    }
    if (!ini.FileExists()) {
        // A first start does what an installer would: default settings, and a
        // works database made from the template without a question.
        ini.WriteFirstStartSettings(shell_.locations.programFolder, shell_.locations.defaultUserFolder);
        // The path is built from the settings, so it can be asked for only after the defaults have
        // been set.
        std::filesystem::path database = shell_.userDatabasePath();
        std::error_code ec;
        if (!std::filesystem::exists(database, ec))
            CreateWorksDatabase(ProgramFile(std::string(default_files::Template)), database);
        if (!ini.FileExists())
            return;  // the file could not be written: the defaults stay in force
    }
    if (!ini.HoldsSettings()) {
        // Read as settings, a file of anything else gives empty folders and names, and the
        // next write of a setting would fold it into a settings file: it is left as it is.
        const std::string used = ini.UseDefaultsLeavingTheFile(shell_.locations.defaultUserFolder);
        std::filesystem::path database = shell_.userDatabasePath();
        std::error_code ec;
        if (!std::filesystem::exists(database, ec))
            CreateWorksDatabase(ProgramFile(std::string(default_files::Template)), database);
        shell_.errors.ShowInformation("The settings file " + ini.file().string() + " holds no [" +
                                      std::string(VeldaINI::Section) +
                                      "] section, so it was not read as settings. VELDA uses " + used +
                                      " until it ends, and leaves the file as it is: nothing is written into it.");
        return;
    }
    // May throw for a bad value, but only after the remaining keys have been read. RunStep shows
    // the fault, and an answer of Ok starts the program with the settings that could be read.
    ini.ReadIniSettings();
}

// Failed means that the start was given up, Ended that a step asked for the exit, and Running that
// the shell is ready for use. The state flags are reset first because later steps only raise some
// of them: databaseReadOnly, for one, is set when a database opens read only and is not cleared
// there.
StartupOutcome Velda::Main(const std::string& commandLineText, bool automationServer)
{
    ProgramState& state = shell_.state;
    state.codModelsInUse = false;
    state.stiffModelsInUse = false;
    state.databaseReadOnly = false;
    state.automationServer = automationServer;
    state.exitRequested = false;

    commandLine_ = ParseCommandLine(commandLineText, automationServer);
    // The parsed command line has the last word over the argument passed in.
    state.automationServer = commandLine_.automationServer;
    state.startMode = commandLine_.startMode;
    state.debugMode = commandLine_.debugMode;
    if (state.debugMode) {
        MessageBoxRequest request;
        request.text = "VELDA is initialising";
        shell_.ui.messageBox(request);
    }
    for (const auto& problem : commandLine_.problems)
        shell_.errors.ShowInformation(problem);

    if (RunStep([&] { PrepareSettings(); }) == StepResult::Abort)
        return Abort();

    // Comes after the settings are read, which would otherwise overwrite the folder and file, and
    // before OpenDatabases, which takes its path from them.
    if (!commandLine_.databasePath.empty()) {
        // Folder and file replace those of the settings until the program ends.
        if (RunStep([&] { shell_.utils.OpenWorksDatabase(commandLine_.databasePath); }) == StepResult::Abort)
            return Abort();
    }

    shell_.ui.setBusy(true);
    shell_.windows.showMainWindow();
    shell_.windows.showSplash(VersionText());

    // OpenDatabases has already told the person what failed, so this way out skips Abort and with
    // it the exit question of ExitProgram.
    if (!OpenDatabases()) {
        CloseDatabases();
        state.exitRequested = true;
        return StartupOutcome::Failed;
    }

    if (RunStep([&] { shell_.services.createUtilityCosts(); }) == StepResult::Abort)
        return Abort();

    const VeldaSettings& settings = shell_.settings();
    if (!state.runHidden) {
        // The title names the works database in use, so that a fallback from
        // DATABASE= or a changed default is never silent.
        std::string caption = MainWindowCaption();
        if (shell_.worksDatabase != nullptr)
            caption += " - " + shell_.worksDatabase->path().string();
        shell_.windows.setMainCaption(caption);
        shell_.windows.showMainWindow();
        // The values go in by position and must keep the order of the fields in OptionChecks:
        // units, audit, wizard, classic symbols.
        shell_.windows.setOptionChecks({settings.americanUnits, state.auditEnabled, settings.wizard, settings.classic});
    }
    state.reportRunMessages = true;
    shell_.ui.setBusy(false);

    // A start without a works database is allowed; the audit is then skipped and the File menu
    // reduced below.
    const bool haveWorksDatabase = shell_.worksDatabase != nullptr && !settings.userDatabaseFile.empty();
    if (!state.runHidden && haveWorksDatabase && state.startMode == StartMode::Interactive && state.auditEnabled &&
        !settings.wizard) {
        if (RunStep([&] { shell_.services.auditSession(1); }) == StepResult::Abort)
            return Abort();
    }
    if (shell_.worksDatabase == nullptr && !state.runHidden)
        shell_.windows.disableFileMenuWithoutDatabase();

    // The coupled batch goes before the wizard: with both set, only the exchange runs.
    if (state.startMode == StartMode::CoupledBatch) {
        if (RunStep([&] { shell_.services.runRqmExchange(); }) == StepResult::Abort)
            return Abort();
    } else if (settings.wizard && !state.runHidden) {
        if (RunStep([&] { shell_.services.showWizard(); }) == StepResult::Abort)
            return Abort();
    }
    // Cleared at the top of Main, so true here means that one of the steps since then ended the
    // program.
    if (state.exitRequested)
        return StartupOutcome::Ended;

    shell_.utils.SetStatusText("Ready");
    return StartupOutcome::Running;
}

// Tries a shared opening first and falls back to a read-only one, in which case creating works and
// runs is disabled. If the read-only opening throws as well, the exception goes on to the handler
// in OpenDatabases.
void Velda::OpenWorksDatabaseAtStart(const std::filesystem::path& file)
{
    // A database that DATABASE= opened already is not opened (nor reported) twice.
    if (shell_.worksDatabase != nullptr && shell_.worksDatabase->path() == file) {
        // That earlier opening may have been read only, so the flag and the menu are brought into
        // line here too.
        if (shell_.worksDatabase->readOnly()) {
            shell_.state.databaseReadOnly = true;
            shell_.windows.disableCreation();
        }
        return;
    }
    // Lets go of the previous database first, so a failed opening leaves none rather than the
    // wrong one.
    shell_.worksDatabase.reset();
    try {
        shell_.worksDatabase = WorksDatabase::OpenShared(file);
    } catch (const VeldaError& e) {
        shell_.worksDatabase = WorksDatabase::OpenReadOnly(file);
        // A damaged file is read only, so that nothing is written into it, and said to be damaged.
        if (IsDamagedDatabase(e))
            shell_.errors.ShowInformation(e.description());
        else
            shell_.errors.ShowErrorMessage(30000, true);
        shell_.state.databaseReadOnly = true;
        shell_.windows.disableCreation();
    }
}

// Tries the dialog file for the units in force until one opens or the person gives up, which is
// the only case that returns false. Just a VeldaError leads to the question; other exceptions
// reach the caller. Cursors are not opened here: the caller does that after true.
bool Velda::OpenDialogDatabase(int& line)
{
    VeldaSettings& settings = shell_.settings();
    while (true) {
        // Set before the attempt, so that the caller can report 150 or 160 if an exception leaves
        // this method.
        line = settings.americanUnits ? 150 : 160;
        std::filesystem::path file =
            ProgramFile(settings.americanUnits ? settings.americanDialogFile : settings.dialogFile);
        try {
            shell_.dialogDatabase.reset();
            shell_.dialogDatabase = DialogDatabase::Open(file);
            return true;
        } catch (const VeldaError&) {
        }
        int reply =
            SystemModalMessage(std::string("Unable to locate the dialogue data.") + "Do you wish to locate DIALOG.MDB?",
                               box_style::Question, box_style::YesNo);
        if (reply != answer::Yes)
            return false;
        // The splash gives up its place on top while the file dialog is open and takes it back
        // before the next try.
        shell_.windows.setSplashTopmost(false);
        std::filesystem::path chosen = shell_.utils.AskOpenFileName(ProgramFile(settings.dialogFile).string(),
                                                                    "Dialogue Database", "*.MDB|*.MDB", true);
        // A cancelled dialog names no file: ending here keeps the settings as they were.
        if (chosen.empty())
            return false;
        // ProgramFile searches this folder, so the next pass looks beside the chosen file. Both
        // units get the same file name, so the retry uses that file whichever units are in force.
        settings.programFolder = FolderOfPath(chosen);
        settings.dialogFile = FileNameOfPath(chosen);
        settings.americanDialogFile = settings.dialogFile;
        // After UseDefaultsLeavingTheFile nothing is written, and the choice holds for this run
        // alone.
        shell_.ini.WriteDialogDatabase(settings.programFolder, settings.dialogFile, settings.americanDialogFile);
        shell_.windows.setSplashTopmost(true);
    }
}

// Sets auditEnabled from the newest AuditTrail row. Without a works database or file name the flag
// stays as it was.
void Velda::ReadAuditFlag()
{
    if (shell_.worksDatabase == nullptr || shell_.settings().userDatabaseFile.empty())
        return;
    try {
        // True stands when the table has no rows. A last row of 1 also gives true, 0 or null gives
        // false, and a query that fails, as on a missing table, gives false through the handler.
        shell_.state.auditEnabled = true;
        // The last row in the table's own order is the current volume of the log.
        SQLite::Statement query(shell_.worksDatabase->db(),
                                "SELECT EnableAudit FROM AuditTrail ORDER BY rowid DESC LIMIT 1");
        if (query.executeStep()) {
            auto value = query.getColumn(0);
            shell_.state.auditEnabled = !value.isNull() && value.getInt() != 0;
        }
    } catch (const std::exception&) {
        shell_.state.auditEnabled = false;
    }
}

// Opens the databases and loads what depends on them, starting over when the person picks another
// user database after a failure. True promises an open dialog database but not a works database,
// so callers have to test worksDatabase for null. False means that the program should end.
bool Velda::OpenDatabases()
{
    VeldaSettings& settings = shell_.settings();
    ProgramState& state = shell_.state;
    // Kept outside the loop so that a retry with another user database does not repeat the file
    // check.
    bool dialogFilesChecked = false;
    // Marks how far the start has come; the failure message shows the last value set.
    int line = 100;
    while (true) {
        PendingError failure;
        try {
            if (!dialogFilesChecked) {
                line = 100;
                shell_.services.clearIndustryProperties();
                shell_.helpFolder = settings.programFolder / "help" / (settings.americanUnits ? "velda_us" : "velda");
                // Both units' files are demanded, whichever is in use.
                if (!FileExists(ProgramFile(settings.dialogFile)) ||
                    !FileExists(ProgramFile(settings.americanDialogFile))) {
                    SystemModalMessage(
                        std::string("Unable to locate the dialogue data.") +
                            "Please check the settings in VELDA.INI for VELDA_DIR and VELDA_DIALOG_MDB." + kCrLf +
                            "Quitting VELDA",
                        box_style::Exclamation, box_style::Ok);
                    return false;
                }
                dialogFilesChecked = true;
            }

            line = 100;
            std::filesystem::path works = shell_.userDatabasePath();
            std::error_code ec;
            // A missing works database is not a failure: after the message the start goes on
            // without one, so that another can be chosen from the menu.
            if (!std::filesystem::is_regular_file(works, ec)) {
                shell_.worksDatabase.reset();
                SystemModalMessage(std::string("Unable to locate the user data.") +
                                       "Please check the settings in VELDA.INI for VELDA_USER_DIR and USER_MDB" +
                                       kCrLf + "Please select a new database as your first action",
                                   box_style::Exclamation, box_style::Ok);
            } else {
                line = 110;
                // Results files are written relative to the user folder.
                std::filesystem::current_path(settings.userFolder, ec);
                // Thrown into this method's own handler, so an unusable user folder leads to the
                // same message and question as a database that fails to open.
                if (ec)
                    throw VeldaError(error_numbers::PathNotFound, ec.message(), "velda", line);
                line = 140;
                OpenWorksDatabaseAtStart(works);
            }

            if (!OpenDialogDatabase(line))
                return false;
            line = 170;
            shell_.dialogDatabase->OpenCursors();

            line = 210;
            shell_.services.loadProcessTypeCatalogue();
            shell_.services.loadRunDialogs();
            shell_.services.loadNameDialog();
            shell_.services.loadReportDialogs();
            line = 240;
            state.editNewProcess = false;
            state.popupTips = true;
            state.processResults = 1;

            const std::string language = UpperCase(settings.language);
            // Any other language, ENGLISH included, leaves the captions untouched.
            if (language == "SWEDISH") {
                line = 250;
                shell_.services.applyLanguageCaptions("SWEDISH");
            } else if (language == "CHINESE") {
                line = 260;
                shell_.services.applyLanguageCaptions("CHINESE");
            }

            line = 270;
            ReadAuditFlag();
            line = 330;
            state.currentWorksId = 0;
            state.currentRunId = 0;
            line = 340;
            LoadCompoundNames();
            state.dateFormat = LocaleDateFormat();
            return true;
        } catch (const std::exception& e) {
            // Only copied here; the messages and the retry come after the handler has ended.
            failure = PendingOf(e);
        }

        // This one failure offers no other database and ends the start at once.
        if (failure.number == error_numbers::CannotCreateObject) {
            SystemModalMessage(std::string("There was a problem opening a database. ") + kCrLf +
                                   "Either the file was corrupt, or the database software " +
                                   "has been corrupted. You may need to re-install VELDA.",
                               box_style::Critical, box_style::Ok);
            return false;
        }
        SystemModalMessage(std::string("There appears to be a problem locating either ") +
                               "the VELDA user directory or the VELDA database directory. " +
                               "Please check your VELDA.INI file to ensure that the settings " + "are correct." +
                               kCrLf + "Quitting VELDA." + kCrLf + "Error code returned was " +
                               std::to_string(failure.number) + " Error message returned was " + failure.description +
                               kCrLf + "Line was " + std::to_string(line) + kCrLf +
                               "VELDA user directory = " + settings.userFolder + kCrLf +
                               "VELDA directory = " + settings.programFolder.string() + kCrLf,
                           box_style::Critical, box_style::Ok);
        if (SystemModalMessage("Do you wish to locate a VELDA user database?", box_style::Question, box_style::YesNo) ==
            answer::Yes) {
            shell_.windows.setSplashTopmost(false);
            std::filesystem::path chosen = shell_.utils.AskOpenFileName((settings.programFolder / "*.MDB").string(),
                                                                        "VELDA Database", "*.MDB|*.MDB", true);
            if (!chosen.empty()) {
                // Takes the folder and name from the path itself, so it does not depend on the two
                // settings changed next. Those settings are what userDatabasePath joins on the
                // next pass.
                shell_.ini.WriteUserDatabasePath(chosen);
                settings.userFolder = FolderOfPath(chosen).string();
                settings.userDatabaseFile = FileNameOfPath(chosen);
                shell_.windows.setSplashTopmost(true);
                continue;
            }
            // A cancelled dialog ends the program as No does.
        }
        MessageBoxRequest request;
        request.text = "You will need to change the settings in the VELDA.INI file and restart VELDA";
        shell_.ui.messageBox(request);
        shell_.ui.openDocument(shell_.ini.file());
        return false;
    }
}

// The position is the key: slots 0 to 12 hold names and 13 to 19 the word "unused", so inserting
// or sorting entries would give compounds the wrong names. compoundNames must have room for 20.
void Velda::LoadCompoundNames()
{
    static const char* const names[20] = {"Degradable AOX",
                                          "Inert AOX",
                                          "Vinylchlorid",
                                          "Tetrachlormethan",
                                          "Tetrachlorethan",
                                          "1,1,1,2-Tetrachlorethen",
                                          "Trichlorethan",
                                          "1,1,1-Trichlorethen",
                                          "Monochlorbenzen",
                                          "Trichlormethan",
                                          "Dichlormethan",
                                          "1,2-Dichlorethan",
                                          "1,1,2,2-Tetrachlorethan",
                                          "unused",
                                          "unused",
                                          "unused",
                                          "unused",
                                          "unused",
                                          "unused",
                                          "unused"};
    for (std::size_t i = 0; i < 20; ++i)
        shell_.state.compoundNames[i] = names[i];
}

// May be called repeatedly, as null pointers are passed over. Cursors are closed while their
// database still exists. The method is noexcept, so an exception that got past the handler would
// end the program on the spot.
void Velda::CloseDatabases() noexcept
{
    try {
        if (shell_.dialogDatabase)
            shell_.dialogDatabase->CloseCursors();
        shell_.dialogDatabase.reset();
        shell_.worksDatabase.reset();
    } catch (...) {
        // Errors while closing at exit are ignored.
    }
}

// True means that the program should now end. False has two meanings: the exit was refused and
// everything is still open, or this is an automation server, whose databases are closed by then
// while the program stays.
bool Velda::ExitProgram()
{
    ProgramState& state = shell_.state;
    // A visible interactive session always gets the question, even with exitAfterRun set. A hidden
    // run never does, nor does a visible batch that is to exit after its run.
    if (!state.runHidden && (!state.exitAfterRun || state.startMode == StartMode::Interactive)) {
        if (shell_.errors.ShowErrorMessage(32153) != answer::Yes)
            return false;
    }
    // closeWorks is asked only when a works is open, and its refusal stops the exit before
    // anything is closed.
    if (state.currentWorksId > 0 && !shell_.services.closeWorks(false))
        return false;

    // From here on every failure is ignored.
    if (state.startMode == StartMode::Interactive) {
        try {
            // Runs before CloseDatabases, while the works database is still open.
            shell_.services.auditSession(state.auditEnabled ? 1 : 0);
        } catch (...) {
        }
    }
    CloseDatabases();
    if (state.automationServer)
        return false;
    state.exitRequested = true;
    return true;
}

// Changes the settings only; the database that is open now is not touched here. The result is 0
// whether or not a file was chosen.
int Velda::ChangeDatabase()
{
    std::filesystem::path chosen = shell_.utils.AskOpenFileName("*.mdb", "Change Database", "Database | *.mdb", true);
    if (chosen.empty())
        return 0;
    VeldaSettings& settings = shell_.settings();
    // Set before the question, because WriteUserDatabase saves what the settings hold. Any answer
    // but Yes keeps the choice for this session and leaves the file's own default alone.
    settings.userFolder = FolderOfPath(chosen).string();
    settings.userDatabaseFile = FileNameOfPath(chosen);
    MessageBoxRequest request;
    request.caption = "Change Database";
    request.text = "Do you want to make this the new default database?";
    request.icon = box_style::Question;
    request.buttons = box_style::YesNo;
    if (shell_.ui.messageBox(request) == answer::Yes)
        shell_.ini.WriteUserDatabase();
    return 0;
}

// Exchanges the dialog database for that of the other units and returns true only if it opened
// with its cursors. On failure the earlier units are restored in the settings and in the file.
bool Velda::SwitchUnits(bool americanUnits)
{
    // Has to come first: OpenDialogDatabase picks its file by this flag.
    shell_.settings().americanUnits = americanUnits;
    // The choice holds at the next start.
    shell_.ini.WriteAmericanUnitsFlag();
    if (shell_.dialogDatabase)
        shell_.dialogDatabase->CloseCursors();
    shell_.dialogDatabase.reset();
    int line = 0;
    bool opened = false;
    try {
        opened = OpenDialogDatabase(line);
        if (opened)
            shell_.dialogDatabase->OpenCursors();
    } catch (const std::exception& e) {
        PendingError pending = PendingOf(e);
        MessageContext context;
        context.pending = &pending;
        shell_.errors.ShowErrorMessage(pending.number, false, false, context);
        // Sends an exception down the same way back as a declined question.
        opened = false;
    }
    if (opened)
        return true;
    // Without the other units' dialogs the program keeps those it had: no
    // dialog database at all would leave every dialog silently refusing.
    shell_.settings().americanUnits = !americanUnits;
    // Undoes the earlier write: a failed switch to American units leaves FALSE in the file, so the
    // next start does not try them again.
    shell_.ini.WriteAmericanUnitsFlag();
    try {
        if (OpenDialogDatabase(line))
            shell_.dialogDatabase->OpenCursors();
    } catch (const std::exception&) {
        // A database whose cursors failed to open is dropped, so that it is not taken for a usable
        // one.
        shell_.dialogDatabase.reset();
    }
    return false;
}

}  // namespace velda::frontend
