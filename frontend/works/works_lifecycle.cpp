// New, open, close and the run counters and zoom of the open works.

#include "works/works_lifecycle.h"

#include "dialogs/dialog_reader.h"
#include "shell/shell_context.h"
#include "shell/velda_error.h"
#include "works/flowsheet_tables.h"
#include "works/table_values.h"
#include "works/works_text.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <array>

namespace velda::frontend {

namespace {

constexpr std::int16_t kStreamMonitor = 5600;
// Modules whose units are dropped after reading a works that has no process of
// their type (units left behind by older versions).
constexpr std::array<std::int16_t, 5> kOrphanCheckedTypes{4300, 4700, 4200, 4800, 4900};

}  // namespace

BUILD::BUILD(ShellContext& shell)
    : shell_(shell),
      defaultRun_(shell.state),
      view_(&defaultView_),
      dispatch_(&defaultDispatch_),
      run_(&defaultRun_),
      windows_(&defaultWindows_)
{
}

SQLite::Database* BUILD::Database() { return shell_.worksDatabase ? &shell_.worksDatabase->db() : nullptr; }

void BUILD::SetWorksId(std::int16_t id)
{
    works_.ID = id;
    shell_.state.currentWorksId = id;
}

void BUILD::SetStatus(const std::string& text) { shell_.utils.SetStatusText(text); }

void BUILD::ShowMessage(MessageNumber number) { shell_.errors.ShowErrorMessage(number); }

std::string BUILD::Language() const { return UpperCase(shell_.settings().language); }

void BUILD::ApplyLanguageCaptions()
{
    const std::string language = Language();
    if (language == "SWEDISH" || language == "CHINESE")
        shell_.services.applyLanguageCaptions(language);
}

// One blank between the word and the number: the two of a number written with its sign's place read as a slip.
std::string BUILD::OfferedName(std::int16_t id) const { return "Works " + std::to_string(id); }

bool BUILD::WorksNameTaken(const std::string& name, std::int16_t exceptId)
{
    SQLite::Database* db = Database();
    if (db == nullptr)
        return false;
    try {
        SQLite::Statement same(*db, "SELECT COUNT(*) FROM Works WHERE Name = ? AND ID <> ?");
        same.bind(1, name);
        same.bind(2, exceptId);
        return same.executeStep() && same.getColumn(0).getInt() > 0;
    } catch (const std::exception&) {
        return false;  // the save that follows reports an unreadable table
    }
}

std::string BUILD::AskWorksName(const std::string& prompt, const std::string& offered)
{
    std::string name = shell_.utils.ShowInputBox(prompt, "VELDA", offered);
    while (!name.empty() && WorksNameTaken(name, 0)) {  // a new or saved-as works differs from every other
        shell_.errors.ShowWarning("WORKS NAME", "'Works name': a works named '" + name +
                                                    "' is already in this database. Please enter another name.");
        name = shell_.utils.ShowInputBox(prompt, "VELDA", name);
    }
    return name;
}

void BUILD::RefreshLegend()
{
    if (view_->legendVisible())
        view_->setLegendText(works_.LegendText());
}

std::int16_t BUILD::NextFreeWorksId()
{
    SQLite::Database* db = Database();
    if (db == nullptr)
        return 0;
    try {
        SQLite::Statement ids(*db, "SELECT ID FROM Works ORDER BY ID ASC");
        int candidate = 1;
        while (ids.executeStep()) {
            const int id = ids.getColumn(0).getInt();
            if (id < candidate)
                continue;  // no works ID below 1 is ever handed out
            if (id != candidate)
                break;
            ++candidate;
        }
        return candidate <= 32767 ? static_cast<std::int16_t>(candidate) : std::int16_t{0};
    } catch (const std::exception&) {
        return 0;
    }
}

bool BUILD::CountRuns(std::int16_t worksId)
{
    works_.RunCount = 0;
    works_.FinishedRunCount = 0;
    SQLite::Database* db = Database();
    if (db == nullptr)
        return false;
    try {
        SQLite::Statement runs(*db, "SELECT Finished FROM Run WHERE WorksID = ?");
        runs.bind(1, worksId);
        while (runs.executeStep()) {
            ++works_.RunCount;
            if (FlagOf(runs.getColumn(0)))
                ++works_.FinishedRunCount;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void BUILD::UpdateRunMenus()
{
    if (CountRuns(works_.ID)) {
        view_->enableOpenRun(true);
        if (!shell_.state.databaseReadOnly)
            view_->enableDeleteRun(true);
    } else {
        view_->enableOpenRun(false);
        view_->enableDeleteRun(false);
    }
}

void BUILD::ApplyWorksZoom(float& previousZoom)
{
    if (previousZoom == 0)
        previousZoom = 1;
    const double factor = static_cast<double>(works_.Zoom) / previousZoom;
    catalogue_.RescaleConnectionPoints(factor);
    dispatch_->ScaleUserConnectionPoints(factor);
    view_->scaleDrawingArea(factor);
    for (int position = 1; position <= flowsheet_.processes.count(); ++position)
        if (!flowsheet_.processes[position].deleted)
            view_->stretchSymbol(position, works_.Zoom);
}

void BUILD::ScaleConnectionPoints(double factor)
{
    catalogue_.RescaleConnectionPoints(factor);
    dispatch_->ScaleUserConnectionPoints(factor);
}

void BUILD::NewWorks()
{
    if (RefusedReadOnly("no works can be created in it"))
        return;
    if (works_.ID > 0 && !CloseWorks(false))
        return;
    shell_.state.compoundsInUse = false;
    SetStatus("Enter name for new works");

    const std::int16_t id = NextFreeWorksId();
    if (id == 0) {
        // Without a readable Works table there is no ID to give the works.
        ShowMessage(error_numbers::DatabaseOperation);
        SetStatus("Ready");
        return;
    }
    const std::string language = Language();
    const char* prompt = language == "SWEDISH"   ? "Ange ett namn för det nya verket"
                         : language == "CHINESE" ? "请设定新项目名称"
                                                 : "Please enter a name for the new works";
    const std::string name = AskWorksName(prompt, OfferedName(id));
    if (name.empty()) {
        SetStatus("Ready");
        return;
    }
    SetStatus("Creating new works...");

    if (works_.Zoom > 0) {
        catalogue_.RescaleConnectionPoints(1.0, works_.Zoom);
        dispatch_->ScaleUserConnectionPoints(1.0 / works_.Zoom);
    }

    view_->setCaption(name);
    ApplyLanguageCaptions();
    view_->setLegendVisible(false);
    view_->showWindows();

    selection_ = {};
    works_.LegendName = name;
    works_.Date = TodayText(shell_.state.dateFormat);
    works_.FontName = "Arial";
    works_.FontSize = 8;
    works_.FontBold = false;
    works_.FontItalic = false;
    works_.ShowLegend = false;
    SetWorksId(id);
    works_.Name = name;
    works_.Memo.clear();
    works_.Zoom = 1;
    works_.IsNew = true;
    works_.DataChanged = false;

    flowsheet_.clear();
    works_.RunCount = 0;
    works_.FinishedRunCount = 0;
    dispatch_->ClearAllUnits();

    shell_.state.codModelsInUse = false;
    shell_.state.stiffModelsInUse = false;
    SetStatus("Ready");
}

PickResult BUILD::SelectWorksOrRun(PickMode mode)
{
    SQLite::Database* db = Database();
    if (db == nullptr)
        return {};
    try {
        return velda::frontend::SelectWorksOrRun(*db, *windows_, shell_.errors, mode, works_.ID,
                                                 shell_.settings().language);
    } catch (const ColumnOutOfRange& e) {
        // Said in plain words; the caller's own message would not say which value.
        shell_.errors.ShowInformation(e.description());
        return {};
    }
}

void BUILD::OpenWorks()
{
    float previousZoom = works_.Zoom == 0 ? 1.0f : works_.Zoom;
    if (works_.ID > 0 && !CloseWorks(false))
        return;
    SetStatus("Select name of works");
    PickResult picked;
    try {
        picked = SelectWorksOrRun(PickMode::OpenWorks);
    } catch (const std::exception&) {
        ShowMessage(error_numbers::DatabaseOperation);
    }
    if (picked.id != 0 && OpenSelectedWorks(picked.id, picked.text, previousZoom, false))
        SetStatus("Ready");
    else if (picked.id == 0)
        SetStatus("Ready");
}

void BUILD::OpenWorksById(std::int16_t worksId)
{
    float previousZoom = works_.Zoom == 0 ? 1.0f : works_.Zoom;
    if (works_.ID > 0)
        CloseWorks(false);
    if (worksId == 0)
        return;
    OpenSelectedWorks(worksId, std::string(), previousZoom, true);
}

void BUILD::ReadWorksRow(SQLite::Database& db, bool nameFromRow)
{
    SQLite::Statement row(db, "SELECT Name, Memo, Zoom, LegendName, Author, \"Date\", Notes, FontName, FontSize, "
                              "FontBold, FontItalic, ShowLegend FROM Works WHERE ID = ?");
    row.bind(1, works_.ID);
    if (!row.executeStep())
        throw VeldaError(error_numbers::DatabaseOperation, "The works has no row in table Works.");
    const CellPlace place{"Works", 1};
    if (nameFromRow)
        works_.Name = TextOf(row.getColumn(0));
    works_.Memo = TextOf(row.getColumn(1));
    works_.Zoom = SingleOf(row.getColumn(2), place);
    if (works_.Zoom == 0)
        works_.Zoom = 1;
    if (row.getColumn(3).isNull()) {
        works_.LegendName = works_.Name;
        works_.Author.clear();
        works_.Notes.clear();
        works_.Date = TodayText(shell_.state.dateFormat);
        works_.FontName = "Arial";
        works_.FontSize = 8;
        works_.FontBold = false;
        works_.FontItalic = false;
        works_.ShowLegend = false;
    } else {
        works_.LegendName = TextOf(row.getColumn(3));
        works_.Author = TextOf(row.getColumn(4));
        works_.Date = TextOf(row.getColumn(5));
        works_.Notes = TextOf(row.getColumn(6));
        works_.FontName = TextOf(row.getColumn(7));
        works_.FontSize = Int16Of(row.getColumn(8), place);
        works_.FontBold = FlagOf(row.getColumn(9));
        works_.FontItalic = FlagOf(row.getColumn(10));
        works_.ShowLegend = FlagOf(row.getColumn(11));
    }
}

bool BUILD::OpenSelectedWorks(std::int16_t worksId, const std::string& name, float previousZoom, bool byId)
{
    MessageNumber stage = 32194;
    MessageNumber result = 0;
    try {
        if (!byId)
            works_.Name = name;
        SetWorksId(worksId);
        shell_.state.compoundsInUse = false;
        if (!byId)
            SetStatus("Opening works [" + works_.Name + "]...");
        SQLite::Database* db = Database();
        if (db == nullptr)
            throw VeldaError(error_numbers::DatabaseOperation, "No works database is open.");
        ReadWorksRow(*db, byId);
        if (byId)
            SetStatus("Opening works [" + works_.Name + "]...");
        CountRuns(worksId);

        stage = 32193;
        SetStatus("Opening works [" + works_.Name + "] - Reading flowsheet...");
        ReadProcesses(*db, worksId, flowsheet_,
                      [this](int position, FlowsheetProcess& p) { DrawProcess(position, p); });
        stage = 32192;
        ReadLinks(*db, worksId, flowsheet_, [this](int position, LinkSegment& s) { DrawSegment(position, s); });
        works_.FlowsheetChanged = false;
        works_.IsNew = false;

        SetStatus("Opening works [" + works_.Name + "] - Reading model data...");
        stage = 0;
        result = dispatch_->ReadWorksModelData(*db, worksId);
    } catch (const ColumnOutOfRange& e) {
        shell_.errors.ShowInformation(e.description());
        AbandonOpen(stage != 0 ? stage : e.number());
        return false;
    } catch (const VeldaError& e) {
        AbandonOpen(stage != 0 ? stage : e.number());
        return false;
    } catch (const std::exception&) {
        AbandonOpen(stage != 0 ? stage : error_numbers::DatabaseOperation);
        return false;
    }

    if (!byId) {
        for (std::int16_t type : kOrphanCheckedTypes) {
            if (dispatch_->UnitCount(type) <= 0)
                continue;
            bool onFlowsheet = false;
            for (const FlowsheetProcess& p : flowsheet_.processes)
                onFlowsheet = onFlowsheet || p.typeCode == type;
            if (!onFlowsheet)
                dispatch_->ClearUnits(type);
        }
    }
    if (result > 0) {
        AbandonOpen(result, dispatch_->FailureKind());
        return false;
    }

    works_.FlowsheetChanged = false;
    works_.DataChanged = false;
    view_->setCaption(works_.Name);
    if (!byId)
        ApplyLanguageCaptions();
    view_->showWindows();
    selection_ = {};
    UpdateRunMenus();
    ApplyWorksZoom(previousZoom);
    if (byId) {
        if (shell_.state.runHidden)
            view_->hideForHiddenRun();
    } else {
        view_->enableMvaFiles(dispatch_->UnitCount(kStreamMonitor) > 0);
        RefreshLegend();
    }
    return true;
}

void BUILD::AbandonOpen(MessageNumber stage, const std::string& kind)
{
    shell_.ui.setBusy(false);
    MessageContext context;
    context.kind = kind;
    shell_.errors.ShowErrorMessage(stage, false, false, context);
    ShowMessage(32191);
    // A half-read works must not stay open: a later save or close would write
    // what little was read over the complete works in the database.
    SetWorksId(0);
    works_.Name = "None";
    works_.DataChanged = false;
    works_.FlowsheetChanged = false;
    works_.IsNew = false;
    view_->unloadWindows();
    SetStatus("Ready");
}

bool BUILD::CloseWorks(bool discard)
{
    bool runWasOpen = false;
    if (shell_.state.currentRunId > 0) {
        if (!run_->CloseRun(true))
            return false;
        runWasOpen = true;
    }

    if (discard) {
        works_.DataChanged = false;
    } else if (works_.DataChanged || works_.IsNew) {
        // A works never saved is lost on closing just as unsaved edits are.
        if (works_.RunCount <= 0) {
            const char* text = Language() == "CHINESE" ? "保存对当前运行的修改？"
                                                       : "Do you want to save the changes to current works?";
            const std::optional<bool> save = shell_.errors.AskYesNoCancel(text, true);
            if (!save)
                return false;
            if (*save) {
                // Closing goes on only once the changes are stored.
                if (!runWasOpen ? !SaveWorks() : !SaveWorksAs())
                    return false;
            }
        } else {
            const int answer = shell_.errors.ShowErrorMessage(32179);
            if (answer == answer::Ok) {
                SaveWorksAs();
                return false;
            }
            if (answer == answer::Cancel) {
                // Cancel here closes the works; make sure the person means to lose the changes.
                MessageBoxRequest request;
                request.text = "CLOSE WITHOUT SAVING\r\n\r\nYour changes to the works will be lost. "
                               "Do you want to close the works without saving them?";
                request.icon = box_style::Exclamation;
                request.buttons = box_style::YesNo;
                request.secondButtonDefault = true;
                shell_.ui.beep();
                if (shell_.ui.messageBox(request) != answer::Yes)
                    return false;
            }
            works_.DataChanged = false;
        }
    } else if (works_.FlowsheetChanged) {
        const std::optional<bool> save = shell_.errors.AskYesNoCancel(
            "Do you want to save the changes to the current flowsheet?\r\n\r\n"
            "(N.B. This will only save the arrangement of the processes in the flowsheet. The model data has not "
            "been changed since it was last saved.)",
            true);
        if (!save)
            return false;
        if (*save && !SaveFlowsheet())
            return false;
    }

    SetWorksId(0);
    works_.Name = "None";
    // The flags belong to the works just closed, not to the next one.
    works_.DataChanged = false;
    works_.FlowsheetChanged = false;
    works_.IsNew = false;
    view_->unloadWindows();
    // Nothing of the closed works stays selected, nor named in the status bar.
    selection_ = {};
    SetStatus("Ready");
    return true;
}

bool BUILD::LoadNameDialog()
{
    constexpr std::int16_t kProcessNameDialog = 10800;
    nameDialogItems_.clear();
    return shell_.dialogDatabase && ReadDialogItems(*shell_.dialogDatabase, kProcessNameDialog, 0, nameDialogItems_);
}

bool BUILD::LoadRunDialogs()
{
    bool all = shell_.dialogDatabase != nullptr;
    for (auto [owner, items] :
         {std::pair{dialog_owner::NewRun, &newRunItems_}, std::pair{dialog_owner::RunDefinition, &runDefinitionItems_},
          std::pair{dialog_owner::SolverSettings, &solverSettingsItems_}}) {
        items->clear();
        if (all && !ReadDialogItems(*shell_.dialogDatabase, owner, 0, *items)) {
            items->clear();
            all = false;
        }
    }
    return all;
}

bool BUILD::LoadReportDialogs()
{
    bool all = shell_.dialogDatabase != nullptr;
    for (auto [number, items] : {std::pair<std::int16_t, DialogItems*>{0, &reportingItems_},
                                 std::pair<std::int16_t, DialogItems*>{10, &resultsViewItems_}}) {
        items->clear();
        if (all && !ReadDialogItems(*shell_.dialogDatabase, dialog_owner::Reporting, number, *items)) {
            items->clear();
            all = false;
        }
    }
    return all;
}

const DialogItems& BUILD::runDialogItems(std::int16_t owner) const
{
    static const DialogItems none;
    switch (owner) {
    case dialog_owner::NewRun: return newRunItems_;
    case dialog_owner::RunDefinition: return runDefinitionItems_;
    case dialog_owner::SolverSettings: return solverSettingsItems_;
    default: return none;
    }
}

const DialogItems& BUILD::reportDialogItems(std::int16_t dialogNumber) const
{
    static const DialogItems none;
    return dialogNumber == 0 ? reportingItems_ : dialogNumber == 10 ? resultsViewItems_ : none;
}

void InstallWorksServices(ShellContext& shell, BUILD& build)
{
    shell.services.loadProcessTypeCatalogue = [&shell, &build] {
        if (!shell.dialogDatabase)
            throw VeldaError(error_numbers::DatabaseOpen, "The dialog database is not open.");
        try {
            build.LoadProcessTypes(shell.dialogDatabase->db());
        } catch (const SQLite::Exception& e) {
            throw VeldaError(error_numbers::DatabaseOperation, e.what(), "SQLite");
        }
    };
    shell.services.loadNameDialog = [&build] { return build.LoadNameDialog(); };
    shell.services.loadRunDialogs = [&build] { return build.LoadRunDialogs(); };
    shell.services.loadReportDialogs = [&build] { return build.LoadReportDialogs(); };
    shell.services.closeWorks = [&build](bool discard) { return build.CloseWorks(discard); };
}

}  // namespace velda::frontend
