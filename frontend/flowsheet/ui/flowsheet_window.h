#pragma once
// The flowsheet window: the MDI child in which the open works is drawn. It
// holds the canvas and the menus of the drawing (Edit: legend, stream and
// process commands; Options: legend, names, build view, link colour; Tools:
// fonts; Window: zoom), shows the common dialogs the editor asks for, and is
// the works layer's flowsheet view through the editor it owns.

#include "flowsheet/canvas_port.h"
#include "flowsheet/flowsheet_editor.h"
#include "shell/menus/command_ports.h"
#include "shell/menus/menu_ports.h"

#include <QMap>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>

class QAction;
class QDialog;
class QMdiArea;

class QMenu;
class QMenuBar;

namespace velda::frontend::ui {

class FlowsheetCanvas;
class PaletteWindow;

class FlowsheetWindow : public QWidget, public CanvasPort, public FlowsheetCommands {
    Q_OBJECT
public:
    FlowsheetWindow(BUILD& build, ShellContext& shell, QMdiArea* area);
    ~FlowsheetWindow() override;

    FlowsheetEditor& editor() { return editor_; }
    FlowsheetCanvas& canvas() { return *canvas_; }
    QMdiSubWindow* frame() const { return frame_; }
    QMenuBar* menus() const { return menuBar_; }
    // The shared dispatchers of the File, Edit and Options menus (MENUS).
    std::function<void(int index)> fileMenuDispatch;
    std::function<void(int index)> editMenuDispatch;
    std::function<void(int index, bool checked)> optionsMenuDispatch;
    // The stream's Results command on the selected link, given its link ID;
    // the entry stays disabled while nothing answers it.
    std::function<void(std::int16_t linkId)> streamResultsCommand;
    // The stream's Export entries on the selected link: 1 HydroWorks QM, 2 MURVELO.
    std::function<void(std::int16_t linkId, int fileSet)> streamExportCommand;
    // The stream's Reporting options, Initial conditions and Convert commands
    // on the selected link (the outlet's Reporting options and Results on the
    // link that enters it), given its link ID; each entry stays disabled while
    // nothing answers it.
    std::function<void(std::int16_t linkId)> streamReportingCommand;
    std::function<void(std::int16_t linkId)> streamInitialCommand;
    std::function<void(std::int16_t linkId)> streamConvertCommand;
    // Tools / Stream reports / Mass balance, offered while massBalanceOffered
    // says so (a finished run); disabled while nothing answers it.
    std::function<void()> massBalanceCommand;
    // Where the process reports and the stream name list are shown; none: a
    // report dialog of the flowsheet window's own.
    std::function<void(const ReportTable& table)> reportCommand;
    std::function<bool()> massBalanceOffered;
    // Tools / Stream reports / Sankey diagram, offered as the mass balance is:
    // a quantity's item (0 Flow ... 90 pH, 110 Reset) with the scaling (linear)
    // and values (concentration) settings of its hidden items 400 and 300;
    // Options (250) asks for the settings, true when they were taken.
    std::function<void(int item, bool linear, bool concentration)> sankeyCommand;
    std::function<bool(bool& linear, bool& concentration)> sankeyOptionsCommand;
    // The input items of the influent, rainfall and gas menus on the selected
    // input (its unit ID): 0 Name (the name may change), 1 Connection, 2 Edit
    // profile, 3 Select profile, 4 Generate profile, 1000 + a profile kind
    // Generate profile of that kind. True when the input's data changed. The
    // items stay disabled while nothing answers them.
    std::function<bool(int item, std::int16_t unitId, std::string& name)> influentCommand;
    // The influent menu's Import entries on the selected input (its unit ID):
    // 1 HydroWorks QM, 2 MURVELO; disabled while nothing answers them.
    std::function<void(std::int16_t unitId, int fileSet)> influentImportCommand;

    // The menu-bar commands that other subsystems build (their items stay disabled
    // while their slot is empty), and those the desktop answers: Tools / Batch /
    // Run, Tools / Calculator, and the Window items (1 Cascade, 3 Arrange icons;
    // Tile 1 horizontal, 2 vertical).
    const CommandPorts* commandPorts = nullptr;
    std::function<void()> batchRunCommand;
    std::function<void()> calculatorCommand;
    std::function<void(int index)> windowMenuDispatch;
    std::function<void(int index)> tileWindows;
    // The Help menu: 1 Contents, 2 Search, 3 How to use Help, 5 About.
    std::function<void(int index)> helpMenuDispatch;
    // The menu-bar items that follow the works and the run, as they stand now.
    void applyBarState();
    // The language switch: the caption of the item of that control name and index
    // (-1 for none); false when the window has no such item.
    bool setMenuCaption(std::string_view control, int index, const std::string& caption);
    // The menu item that the caption switch names by control and index; null when none.
    QAction* captionItem(std::string_view control, int index) const;
    // A menu-bar item of this window by its object name (mnuedit8, mnuOption60, mnuCalc, ...).
    QAction* barItem(const QString& name) const { return barItems_.value(name); }

    // CanvasPort
    void setCaption(const std::string& caption) override;
    void showWindow() override;
    void unloadWindow() override;
    void hideWindow() override;
    double viewerWidth() const override;
    double viewerHeight() const override;
    double viewerOuterWidth() const override;
    CanvasPoint viewCentre() const override;
    void scrollToOrigin() override;
    void processChanged(int position) override;
    void processRemoved(int position) override;
    void segmentChanged(int position) override;
    void nodeIconsChanged() override;
    void labelChanged(int position) override;
    void legendChanged() override;
    void sankeyCleared() override;
    void canvasChanged() override;
    void selectionFrameChanged() override;
    void selectionChanged() override;
    void redrawAll() override;
    double pictureWidth(int resource) const override;
    double pictureHeight(int resource) const override;
    double pictureFileWidth(const std::filesystem::path& file) const override;
    double pictureFileHeight(const std::filesystem::path& file) const override;
    void setCrosshair(bool crosshair) override;
    void setDragLook(DragLook look) override;
    void openPopup(CanvasPopup popup) override;
    void enableFileItem(int index, bool enabled, const std::string& why = {}) override;
    std::optional<std::int32_t> chooseColour(std::int32_t start) override;
    std::optional<FontChoice> chooseFont(const std::string& title, const FontChoice& start) override;
    void editLegend(LegendTexts& texts) override;

    // FlowsheetCommands
    void EditLegend() override;
    void ShowLegend(bool visible, bool placeAtBottomRight) override;
    void NewLinkedList() override { editor_.NewLinkedList(); }
    void ShowProcessesToolbox() override { showPalette(); }
    void EditLinkedProcesses() override { showLinkedUnits(); }

    QMenu* streamMenu() const { return streamMenu_; }
    QMenu* processMenu() const { return processMenu_; }
    QMenu* effluentMenu() const { return effluentMenu_; }
    // An entry of the process menu by its index (1-11, 20-60), of its input submenu (1-10), of the effluent menu
    // (1-13).
    QAction* processItem(int index) const { return processItems_.value(index); }
    QAction* inputItem(int index) const { return inputItems_.value(index); }
    // The influent's "&Import" submenu (mnuImport) entries: 0 InfoWorks, 1 HydroWorks QM, 2 MURVELO.
    QAction* importItem(int index) const { return importItems_.value(index); }
    QAction* effluentItem(int index) const { return effluentItems_.value(index); }
    // The influent menu's items 0-9 and its input submenu's 0-5.
    QMenu* influentMenu() const { return influent_.menu; }
    QAction* influentItem(int index) const { return influent_.items.value(index); }
    QAction* influentInputItem(int index) const { return influent_.inputItems.value(index); }
    // The rainfall and gas menus' items 0-9 and their input submenus' 0-4.
    QMenu* rainfallMenu() const { return rainfall_.menu; }
    QAction* rainfallItem(int index) const { return rainfall_.items.value(index); }
    QAction* rainfallInputItem(int index) const { return rainfall_.inputItems.value(index); }
    QMenu* gasMenu() const { return gas_.menu; }
    QAction* gasItem(int index) const { return gas_.items.value(index); }
    QAction* gasInputItem(int index) const { return gas_.inputItems.value(index); }
    // The Edit menu's object items: 10 Stream, 11 Process, 12 Influent, 13 Effluent, 14 Rainfall, 15 Gas,
    // and its editing items 0 Cut, 1 Copy, 2 Paste, 3 Delete, 4 Undelete.
    QAction* objectItem(int index) const { return objectItems_.value(index); }
    QAction* editItem(int index) const { return editItems_.value(index); }
    // The File menu's items by index (1-6 works, 8-13 runs, 15 print, 16 printer setup, 20 exit).
    QAction* fileItem(int index) const { return fileItems_.value(index); }
    // The stream's input items: 0 Name, 1 Connections, 2 Initial conditions.
    QAction* streamInputItem(int index) const { return streamInputItems_.value(index); }
    // The Tools menu's Process reports (10-90, 110) and stream reports (names list).
    QAction* processReportItem(int index) const { return reportItems_.value(index); }
    QAction* streamNamesItem() const { return streamNames_; }
    QAction* massBalanceItem() const { return massBalance_; }
    QAction* sankeyItem(int item) const { return sankeyItems_.value(item); }
    QAction* linkProcessesItem() const { return linkProcesses_; }
    // The report windows opened from the Tools menu, newest last.
    QList<QDialog*> reportWindows() const;
    // The stream dialogs, shown modally; tests may answer them.
    std::function<void(QDialog& dialog)> beforeDialog;
    // The process palette (made when a works is first shown), shown beside the window.
    PaletteWindow* palette() const;
    void showPalette();
    // Applies the menu rules to the selection now.
    void applyMenuState();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildProcessMenus(QMenu* edit);
    void buildToolMenus(QMenu* tools);
    // The menu-bar items kept in flowsheet_window_bar.cpp.
    void addNotesAndRunItems(QMenu* edit);
    void addAuditItem(QMenu* edit);
    void addEditTailItems(QMenu* edit);
    void buildOptionsMenu();
    void addWorksDataItems();
    void addStudyItems(QMenu* tools);
    void addToolCommands(QMenu* tools);
    void addAddDataItem(QMenu* tools);
    void addWindowItems(QMenu* window);
    QAction* addBarItem(QMenu* menu, const QString& name, const char* caption);
    // The Help menu, and the names by which the language switch finds the menus.
    void addHelpMenuAndNames();
    // The menus of an input kind (kept in flowsheet_window_inputs.cpp).
    struct InputMenu {
        QMenu* menu = nullptr;
        QMenu* input = nullptr;
        QMap<int, QAction*> items;       // 0 Input data, 1-9
        QMap<int, QAction*> inputItems;  // 0-4, and the influent's 5 Import
    };
    struct InputMenuText;
    void buildInputMenu(QMenu* edit, InputMenu& menu, const InputMenuText& text);
    void addGenerateKinds(InputMenu& menu, const char* name, std::span<const std::pair<const char*, int>> kinds);
    void buildInfluentMenu(QMenu* edit);
    void buildRainfallAndGasMenus(QMenu* edit);
    void addImportMenu();
    void applyInputState(InputMenu& menu, bool offered, const ObjectMenuState& state, bool rotate);
    void applyInfluentState(const ObjectMenuState& state);
    void influentInput(int item);
    void editStreamName();
    void showStreamLinks();
    void showLinkedUnits();
    void showReport(const ReportTable& table);
    int runDialog(QDialog& dialog);
    void showStreamChecks();
    std::int16_t selectedLinkId() const;
    std::int16_t linkIntoSelectedOutlet() const;

    BUILD& build_;
    ShellContext& shell_;
    FlowsheetEditor editor_;
    QMdiArea* area_;
    QPointer<QMdiSubWindow> frame_;
    QMenuBar* menuBar_ = nullptr;
    FlowsheetCanvas* canvas_ = nullptr;
    QMenu* streamMenu_ = nullptr;
    QMenu* processMenu_ = nullptr;
    QMenu* effluentMenu_ = nullptr;
    InputMenu influent_;
    InputMenu rainfall_;
    InputMenu gas_;
    QMap<int, QAction*> processItems_;
    QMap<int, QAction*> inputItems_;
    QMap<int, QAction*> importItems_;
    QMap<int, QAction*> effluentItems_;
    QMap<int, QAction*> objectItems_;
    QMap<int, QAction*> streamItems_;
    QMap<int, QAction*> editItems_;
    QMap<int, QAction*> fileItems_;
    QMap<int, QAction*> streamInputItems_;
    QMap<int, QAction*> reportItems_;
    QAction* streamNames_ = nullptr;
    QAction* massBalance_ = nullptr;
    QMenu* sankeyMenu_ = nullptr;
    QMap<int, QAction*> sankeyItems_;
    QAction* linkProcesses_ = nullptr;
    QList<QPointer<QDialog>> reports_;
    QMenu* fontsMenu_ = nullptr;
    QMap<QString, QAction*> barItems_;
    QAction* legendOption_ = nullptr;
    QAction* namesOption_ = nullptr;
    QAction* fontLegend_ = nullptr;
    QAction* fontLabel_ = nullptr;
    QList<QAction*> thicknessItems_;
    QList<QAction*> styleItems_;
    QAction* insertBend_ = nullptr;
    QAction* removeBend_ = nullptr;
    // The Delete key on a selected stream: "Delete stream", while Edit's Delete has no process to delete.
    QAction* deleteStreamKey_ = nullptr;
    bool unloading_ = false;
    QPointer<PaletteWindow> palette_;
};

}  // namespace velda::frontend::ui
