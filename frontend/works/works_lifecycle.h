#pragma once
// BUILD: the works layer of the front end. It creates, opens, saves, saves under
// a new name, closes and deletes works; holds the open works, its flowsheet
// lists and the process-type catalogue; passes link changes to the unit
// modules; and edits the works' notes. Exactly one works is open at a time, and
// the database is written only by an explicit save, each save and each delete
// in one transaction: on any failure it is rolled back and the file stays as it
// was.

#include "dialogs/dialog_item.h"
#include "shell/message_catalogue.h"
#include "works/current_works.h"
#include "works/flowsheet_lists.h"
#include "works/flowsheet_view.h"
#include "works/process_types.h"
#include "works/run_session.h"
#include "works/works_data_dispatch.h"
#include "works/works_pick_list.h"
#include "works/works_windows.h"

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>

namespace velda::frontend {

class ShellContext;

class BUILD {
public:
    explicit BUILD(ShellContext& shell);
    BUILD(const BUILD&) = delete;
    BUILD& operator=(const BUILD&) = delete;

    // The neighbours that the works layer calls; until one is set, the neutral
    // default serves (nothing drawn, no unit data, no run, every list cancelled).
    void SetFlowsheetView(FlowsheetView& view) { view_ = &view; }
    void SetDataDispatch(WorksDataDispatch& dispatch) { dispatch_ = &dispatch; }
    void SetRunSession(RunSession& run) { run_ = &run; }
    void SetWindows(WorksWindows& windows) { windows_ = &windows; }

    CurrentWorks& works() noexcept { return works_; }
    const CurrentWorks& works() const noexcept { return works_; }
    Flowsheet& flowsheet() noexcept { return flowsheet_; }
    const Flowsheet& flowsheet() const noexcept { return flowsheet_; }
    ProcessTypeCatalogue& catalogue() noexcept { return catalogue_; }
    const ProcessTypeCatalogue& catalogue() const noexcept { return catalogue_; }
    FlowsheetSelection& selection() noexcept { return selection_; }

    // Lifecycle.
    void NewWorks();
    void OpenWorks();
    void OpenWorksById(std::int16_t worksId);
    bool SaveWorks();
    // True when the works was saved under its new name and ID.
    bool SaveWorksAs();
    bool SaveFlowsheet();
    bool CloseWorks(bool discard);
    void DeleteWorks();

    bool CountRuns(std::int16_t worksId);
    void UpdateRunMenus();
    // The lowest works ID from 1 that no Works row has; 0 when the table cannot be read.
    std::int16_t NextFreeWorksId();
    void ApplyWorksZoom(float& previousZoom);
    // Scales the connection points of the catalogue and of the user models by the factor (a zoom).
    void ScaleConnectionPoints(double factor);

    // The catalogue, read once at start-up from the dialog database; a failure
    // reaches the caller as SQLite::Exception.
    void LoadProcessTypes(SQLite::Database& dialogDb) { catalogue_.LoadProcessTypes(dialogDb); }

    // The items of the process-name dialog (dialog code 10800, number 0), read
    // once at start-up, from which the flowsheet editor builds the naming dialog
    // of outlets; false when they cannot be read.
    bool LoadNameDialog();
    const DialogItems& nameDialogItems() const noexcept { return nameDialogItems_; }

    // The items of the run dialogs (new run 20100, run definition 20000, solver
    // settings 20010, number 0) and of the report dialogs (16000, numbers 0 and
    // 10: reporting and the results-view choice), read once at start-up; false
    // when any of them cannot be read. Until then, and after a failure, they are empty.
    bool LoadRunDialogs();
    bool LoadReportDialogs();
    const DialogItems& runDialogItems(std::int16_t owner) const;
    const DialogItems& reportDialogItems(std::int16_t dialogNumber) const;

    // Passes a link attached at (or, with link ID 0, detached from) a connector
    // of a process to the unit module of the process's type.
    void BindLinkToProcess(std::int16_t linkId, std::int16_t processId, int connector);

    // The notes dialog of the open works: its name and notes, stored at once.
    void EditWorksNotes();

    // The pick list of works and runs (modes of PickMode).
    PickResult SelectWorksOrRun(PickMode mode);

    // Display helpers of the flowsheet.
    void ShowProcessNames();
    void HideProcessNames();
    void ApplySegmentThickness(int segmentPosition);
    void ApplySegmentLineStyle(int segmentPosition);

private:
    SQLite::Database* Database();
    void SetWorksId(std::int16_t id);
    void SetStatus(const std::string& text);
    void ShowMessage(MessageNumber number);
    std::string Language() const;
    void ApplyLanguageCaptions();
    void DrawProcess(int position, FlowsheetProcess& process);
    void DrawSegment(int position, LinkSegment& segment);
    LabelStyle LabelStyleOf(const FlowsheetProcess& process) const;
    void ReadWorksRow(SQLite::Database& db, bool nameFromRow);
    bool OpenSelectedWorks(std::int16_t worksId, const std::string& name, float previousZoom, bool byId);
    // The kind label picks a unit kind's own text of a number several kinds share.
    void AbandonOpen(MessageNumber stage, const std::string& kind = {});
    bool DeleteOneWorks(std::int16_t worksId);
    // A works database that may only be read takes no write: true (after saying
    // so, naming what was not done) when the database is such, or when `failure`
    // is the database refusing a write for that reason.
    bool RefusedReadOnly(const std::string& notDone, const std::exception* failure = nullptr);
    std::string OfferedName(std::int16_t id) const;
    // The works name asked in the input box, asked again while another works of the
    // database bears it; empty when none was given.
    std::string AskWorksName(const std::string& prompt, const std::string& offered);
    // Another works of the database (not the one of that ID) bears the name.
    bool WorksNameTaken(const std::string& name, std::int16_t exceptId);
    void RefreshLegend();

    ShellContext& shell_;
    FlowsheetView defaultView_;
    WorksDataDispatch defaultDispatch_;
    NoRunControl defaultRun_;
    NoWorksWindows defaultWindows_;
    FlowsheetView* view_;
    WorksDataDispatch* dispatch_;
    RunSession* run_;
    WorksWindows* windows_;

    CurrentWorks works_;
    Flowsheet flowsheet_;
    ProcessTypeCatalogue catalogue_;
    FlowsheetSelection selection_;
    DialogItems nameDialogItems_;
    DialogItems newRunItems_;
    DialogItems runDefinitionItems_;
    DialogItems solverSettingsItems_;
    DialogItems reportingItems_;
    DialogItems resultsViewItems_;
};

// Plugs the works layer into the shell's start-up and exit: the catalogue and
// the process-name dialog are read from the dialog database, and exit closes
// the open works.
void InstallWorksServices(ShellContext& shell, BUILD& build);

}  // namespace velda::frontend
