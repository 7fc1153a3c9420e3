// FlowsheetWindow: its menus, and the menu state taken from the editor.

#include "flowsheet/ui/flowsheet_window.h"

#include "flowsheet/menu_bar_rules.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "flowsheet/ui/flowsheet_dialogs.h"
#include "flowsheet/ui/menu_item_reasons.h"
#include "flowsheet/ui/palette_window.h"
#include "shell/menus/menu_tables.h"
#include "shell/menus/ui/open_window_list.h"
#include "shell/shell_context.h"
#include "works/works_lifecycle.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace velda::frontend::ui {

namespace {

// Shared tip for the stream's reporting, results, convert and export items and for the outlet's
// reporting and results. applyMenuState() passes it to NotBuilt() wherever no handler has been
// set.
const QString kStreamResultsNotBuilt = QStringLiteral("Stream reporting and results are not available in this build");

}  // namespace

// Builds the whole menu bar once and stores the actions in maps and members under fixed numbers.
// applyMenuState() later finds them by those numbers, so it must not run before this method has
// finished. Handlers such as streamResultsCommand are tested when an item is triggered, not here,
// so they may be set after the menus exist.
void FlowsheetWindow::buildMenus()
{
    // The File menu's commands are the shell's; the run items' states are the run lifecycle's.
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    file->menuAction()->setObjectName(QStringLiteral("mnuFileMenu"));
    // The items of every window's File menu, in the same words (those that ask
    // something end in "..."); the shell greys them as it greys the main window's.
    for (const MenuCommand& entry : ResultsFileMenu()) {
        // A separator gets no entry in fileItems_, so its index cannot be looked up there.
        if (entry.separator()) {
            file->addSeparator();
            continue;
        }
        // The Database entry is a submenu. What is stored is the submenu's own action, so it can
        // be greyed like an ordinary item, and the continue skips the object name and the dispatch
        // connection given to plain commands.
        if (entry.index == file_item::Database) {
            fileItems_[entry.index] =
                file->addMenu(QString::fromUtf8(entry.caption.data(), entry.caption.size()))->menuAction();
            continue;
        }
        // The length is passed with the pointer, so the caption need not end in a null character.
        QAction* item = file->addAction(QString::fromUtf8(entry.caption.data(), entry.caption.size()));
        item->setObjectName(QStringLiteral("mnuFile%1").arg(entry.index));
        // Until a run is open there is no run to save or close.
        item->setEnabled(entry.index < file_item::SaveRun || entry.index > file_item::CloseRun);
        // The lambda runs long after the loop has ended, so it captures a copy of the number
        // rather than the loop's reference.
        const int index = entry.index;
        connect(item, &QAction::triggered, this, [this, index] {
            if (fileMenuDispatch)
                fileMenuDispatch(index);
        });
        fileItems_[index] = item;
    }
    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    // The index is both the key in editItems_ and the suffix of the object name: Paste is 2, so it
    // is editItems_[2] and mnuedit2. The connections below and applyMenuState() rely on these
    // numbers.
    const struct {
        int index;
        const char* caption;
        QKeySequence key;
    } editing[] = {{0, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
                   {1, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
                   {2, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
                   {3, "&Delete", QKeySequence(Qt::Key_Delete)},
                   {4, "&Undelete", QKeySequence(Qt::CTRL | Qt::Key_Z)}};
    for (const auto& entry : editing) {
        QAction* item = edit->addAction(QString::fromLatin1(entry.caption));
        item->setObjectName(QStringLiteral("mnuedit%1").arg(entry.index));
        item->setShortcut(entry.key);
        // With this context a key works while the focus is in a widget that holds the action, or
        // in one of that widget's children. Adding the action to the window as well as to the menu
        // is what makes the keys work across the window.
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(item);
        // Greyed until applyMenuState() has asked the editor what can be cut, copied, pasted,
        // deleted or undeleted.
        item->setEnabled(false);
        editItems_[entry.index] = item;
    }
    connect(editItems_[0], &QAction::triggered, this, [this] { editor_.CutCommand(); });
    connect(editItems_[1], &QAction::triggered, this, [this] { editor_.CopyCommand(); });
    connect(editItems_[2], &QAction::triggered, this, [this] { editor_.PasteCommand(); });
    connect(editItems_[3], &QAction::triggered, this, [this] { editor_.DeleteCommand(); });
    connect(editItems_[4], &QAction::triggered, this, [this] { editor_.UndeleteCommand(); });
    edit->addSeparator();
    addNotesAndRunItems(edit);
    streamMenu_ = edit->addMenu(QStringLiteral("&Stream"));
    streamMenu_->menuAction()->setObjectName(QStringLiteral("mnuStream"));
    // objectItems_ holds the submenu actions for the kinds of object on the flowsheet: 10 is the
    // stream, 11 the process and 13 the effluent. Greying one of these closes off the whole
    // submenu.
    objectItems_[10] = streamMenu_->menuAction();
    QMenu* streamInput = streamMenu_->addMenu(QStringLiteral("&Input data"));
    streamInput->menuAction()->setObjectName(QStringLiteral("mnuEditLinkInputMenu"));
    // Key 0 is the Input data submenu itself, and its three entries are kept apart in
    // streamInputItems_. This is why the loop over streamReports numbers its items from 1.
    streamItems_[0] = streamInput->menuAction();
    const char* streamInputs[] = {"&Name", "&Connections...", "&Initial conditions..."};
    for (int i = 0; i < 3; ++i) {
        QAction* item = streamInput->addAction(QString::fromLatin1(streamInputs[i]));
        item->setObjectName(QStringLiteral("mnuEditLinkInput%1").arg(i));
        streamInputItems_[i] = item;
    }
    connect(streamInputItems_[0], &QAction::triggered, this, [this] { editStreamName(); });
    connect(streamInputItems_[1], &QAction::triggered, this, [this] { showStreamLinks(); });
    const char* streamReports[] = {"Reporting &options...", "&Results...", "&Convert...", "&Export"};
    // Captions count from 0 and item numbers from 1. For i = 3 the caption is streamReports[2],
    // "&Convert...", and the action becomes mnuEditLink3 and streamItems_[3].
    for (int i = 1; i <= 4; ++i) {
        QAction* item = streamMenu_->addAction(QString::fromLatin1(streamReports[i - 1]));
        item->setObjectName(QStringLiteral("mnuEditLink%1").arg(i));
        streamItems_[i] = item;
    }
    connect(streamItems_[2], &QAction::triggered, this, [this] {
        // The selection holds a position in the links list, counted from 1, while the command
        // takes the link's id. With 5 links, positions 1 to 5 pass the test; 0 means no stream is
        // selected and the click does nothing.
        const int link = build_.selection().link;
        if (streamResultsCommand && link > 0 && link <= build_.flowsheet().links.count())
            streamResultsCommand(build_.flowsheet().links[link].id);
    });
    // The Export entries: the three sewer-model file sets of the stream's results.
    auto* exportMenu = new QMenu(streamMenu_);  // offered only while the stream menu is
    // QAction::setMenu() does not take ownership of a menu, so the parent given above is what
    // deletes this one. The parent also makes it a descendant of the menu bar, where the tooltip
    // loop at the end of buildMenus() finds it.
    exportMenu->setObjectName(QStringLiteral("mnuExport"));
    const char* exportSets[] = {"&InfoWorks", "&HydroWorks QM", "&MURVELO"};
    for (int i = 0; i < 3; ++i) {
        QAction* item = exportMenu->addAction(QString::fromLatin1(exportSets[i]));
        item->setObjectName(QStringLiteral("mnuExport%1").arg(i));
        // The file set is passed on as its position in exportSets, 0 to 2, so reordering the
        // captions would change what each entry exports.
        connect(item, &QAction::triggered, this, [this, i] {
            const int link = build_.selection().link;
            if (streamExportCommand && link > 0 && link <= build_.flowsheet().links.count())
                streamExportCommand(build_.flowsheet().links[link].id, i);
        });
    }
    // Turns the plain Export item into the opener of the submenu. It stays streamItems_[4], so its
    // state is still set through the same key as the other stream items.
    streamItems_[4]->setMenu(exportMenu);
    connect(streamItems_[1], &QAction::triggered, this, [this] {
        if (streamReportingCommand && selectedLinkId() != 0)
            streamReportingCommand(selectedLinkId());
    });
    connect(streamItems_[3], &QAction::triggered, this, [this] {
        if (streamConvertCommand && selectedLinkId() != 0)
            streamConvertCommand(selectedLinkId());
    });
    connect(streamInputItems_[2], &QAction::triggered, this, [this] {
        if (streamInitialCommand && selectedLinkId() != 0)
            streamInitialCommand(selectedLinkId());
    });
    streamMenu_->addSeparator();
    // Called after objectItems_[10] has been filled, because it ends by greying each entry in
    // objectItems_, the stream's included. Its place here also puts the process and effluent menus
    // after Stream in the Edit menu.
    buildProcessMenus(edit);
    QMenu* style = streamMenu_->addMenu(QStringLiteral("&Style"));
    QMenu* thickness = style->addMenu(QStringLiteral("&Line thickness"));
    // The editor is given the position of the choice, not the thickness in the caption: "&4" is
    // third and sends 3, "&8" sends 4.
    int entry = 1;
    for (const char* caption : {"&1", "&2", "&4", "&8"}) {
        QAction* item = thickness->addAction(QString::fromLatin1(caption));
        item->setCheckable(true);
        // Each lambda needs its own number; capturing entry itself would tie them to a counter
        // that goes on changing.
        const int k = entry++;
        // These items are not in an action group, so a click toggles the tick of the clicked item
        // alone. showStreamChecks() is therefore called after the change, as it also is whenever
        // the stream menu is about to open.
        connect(item, &QAction::triggered, this, [this, k] {
            editor_.SetLinkThickness(k);
            showStreamChecks();
        });
        thicknessItems_.push_back(item);
    }
    QMenu* lineStyle = style->addMenu(QStringLiteral("Line &style"));
    // Counting starts again at 1 for the line styles: Solid sends 1, Dash 2 and Dash-dot-dot 5.
    entry = 1;
    for (const char* caption : {"Solid", "Dash", "Dot", "Dash-dot", "Dash-dot-dot"}) {
        QAction* item = lineStyle->addAction(QString::fromLatin1(caption));
        item->setCheckable(true);
        const int k = entry++;
        connect(item, &QAction::triggered, this, [this, k] {
            editor_.SetLinkLineStyle(k);
            showStreamChecks();
        });
        styleItems_.push_back(item);
    }
    style->addAction(QStringLiteral("&Colour..."), this, [this] { editor_.ChooseLinkColour(); });
    // One key stands for the whole Style submenu, so enabling or greying item 6 decides for
    // thickness, line style and colour together.
    streamItems_[6] = style->menuAction();
    insertBend_ =
        streamMenu_->addAction(QStringLiteral("Insert &bend"), this, [this] { editor_.InsertBendAtSelection(); });
    removeBend_ =
        streamMenu_->addAction(QStringLiteral("R&emove bend"), this, [this] { editor_.RemoveSelectedBend(); });
    // Items 7 and 8 are the same actions as insertBend_ and removeBend_. The general loop in
    // applyMenuState() sets them through the map first, and the bend rules then narrow them
    // through the members.
    streamItems_[7] = insertBend_;
    streamItems_[8] = removeBend_;
    streamItems_[9] = streamMenu_->addAction(QStringLiteral("Remove &all bends"), this,
                                             [this] { editor_.RemoveAllBendsOfSelection(); });
    streamItems_[11] =
        streamMenu_->addAction(QStringLiteral("&Delete stream"), this, [this] { editor_.DeleteSelectedLink(); });
    // The Delete key deletes a picked stream as "Delete stream" does; it stands in the
    // window only, holding the key while Edit's Delete gives it up.
    deleteStreamKey_ = new QAction(this);
    deleteStreamKey_->setObjectName(QStringLiteral("keyDeleteStream"));
    deleteStreamKey_->setShortcut(QKeySequence(Qt::Key_Delete));
    deleteStreamKey_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Starts disabled because Edit's Delete has the same key. applyMenuState() hands the key from
    // one to the other.
    deleteStreamKey_->setEnabled(false);
    addAction(deleteStreamKey_);
    // Goes through the menu item instead of calling the editor, so the key and the menu entry
    // share one handler.
    connect(deleteStreamKey_, &QAction::triggered, this, [this] { streamItems_[11]->trigger(); });
    // The selected stream may have changed since the menu was last open, so the thickness and
    // style ticks are refreshed each time it opens.
    connect(streamMenu_, &QMenu::aboutToShow, this, [this] { showStreamChecks(); });
    edit->addSeparator();
    addAuditItem(edit);
    QAction* legend = edit->addAction(QStringLiteral("&Legend"), this, [this] {
        // When a dispatcher is set it takes the command by its number, 18, the same as in the
        // object name. Without one the window edits the legend itself and then shows it.
        if (editMenuDispatch)
            editMenuDispatch(18);
        else {
            EditLegend();
            ShowLegend(true, true);
        }
    });
    legend->setObjectName(QStringLiteral("mnuedit18"));  // named so that the language switch finds it
    addEditTailItems(edit);

    // Menus appear in the order they are added, so the place of this call puts whatever it adds to
    // the bar between Edit and Tools. The same holds for the other helpers called from this
    // method.
    buildOptionsMenu();

    QMenu* tools = menuBar_->addMenu(QStringLiteral("&Tools"));
    addStudyItems(tools);
    fontsMenu_ = tools->addMenu(QStringLiteral("&Fonts"));
    fontLegend_ = fontsMenu_->addAction(QStringLiteral("&Legend"), this, [this] { editor_.ChooseLegendFont(); });
    fontLabel_ = fontsMenu_->addAction(QStringLiteral("&Label"), this, [this] { editor_.ChooseLabelFont(); });
    addToolCommands(tools);
    buildToolMenus(tools);

    QMenu* window = menuBar_->addMenu(QStringLiteral("&Window"));
    addWindowItems(window);
    QAction* toolbox = window->addAction(QStringLiteral("&Processes toolbox"), this, [this] {
        // Showing the toolbox can take the focus, so it is handed back to the canvas afterwards
        // and the keyboard goes on acting on the flowsheet.
        showPalette();
        canvas_->setFocus();
    });
    toolbox->setObjectName(QStringLiteral("mnuWindow5"));
    QMenu* zoom = window->addMenu(QStringLiteral("&Zoom"));
    zoom->menuAction()->setObjectName(QStringLiteral("mnuZoom"));
    // The first number is the code given to ZoomMenu() and the suffix of the object name: "&Best
    // fit" sends 30 and is mnuZoom30.
    const std::pair<int, const char*> zooms[] = {
        {10, "Zoom &out"}, {20, "Zoom &in"}, {30, "&Best fit"}, {40, "&Normal view"}};
    for (const auto& [index, caption] : zooms) {
        QAction* item = zoom->addAction(QString::fromLatin1(caption));
        item->setObjectName(QStringLiteral("mnuZoom%1").arg(index));
        // Before C++20 a structured binding cannot be captured by a lambda, hence the plain int
        // copy. The Sankey and process report loops copy their numbers for the same reason.
        const int i = index;
        connect(item, &QAction::triggered, this, [this, i] { editor_.ZoomMenu(i); });
    }
    // The open windows, each brought forward by its entry.
    ListOpenWindows(window, [this] { return area_; });
    // Must come before the loop below. findChildren() sees just the menus that exist at that
    // moment, and a QMenu does not show its items' tips by default, so a menu created later would
    // not give its reasons.
    addHelpMenuAndNames();
    // A greyed entry's tip says why it is greyed.
    for (QMenu* menu : menuBar_->findChildren<QMenu*>())
        menu->setToolTipsVisible(true);
}

// Adds the submenus for the objects other than streams to the Edit menu: process, then whatever
// the influent helper adds, effluent, then rainfall and gas. Item numbers matter throughout, since
// applyMenuState() uses each key as an index into the arrays of the editor's ObjectMenuState.
void FlowsheetWindow::buildProcessMenus(QMenu* edit)
{
    processMenu_ = edit->addMenu(QStringLiteral("&Process"));
    processMenu_->menuAction()->setObjectName(QStringLiteral("mnueditProcess"));
    objectItems_[11] = processMenu_->menuAction();
    QMenu* input = processMenu_->addMenu(QStringLiteral("&Input data"));
    // The Input data submenu takes key 1 in processItems_, so its visibility follows
    // state.process[1]. Its ten entries are in inputItems_ and follow state.input.
    processItems_[1] = input->menuAction();
    const char* inputs[] = {"&Name and dimensions...",
                            "&Connectivity...",
                            "S&tage data...",
                            "&MLSS recycle...",
                            "&Operation...",
                            "&Initial conditions...",
                            "Sewage calibration &data ...",
                            "&Process calibration...",
                            "&IAWQ switches ...",
                            "&Stoichiometry ..."};
    // The number runs one ahead of the array: i = 4 takes inputs[3], "&MLSS recycle...", names it
    // mnuEditProcessInput4 and calls InputDataCommand(4).
    for (int i = 1; i <= 10; ++i) {
        QAction* item = input->addAction(QString::fromLatin1(inputs[i - 1]));
        item->setObjectName(QStringLiteral("mnuEditProcessInput%1").arg(i));
        connect(item, &QAction::triggered, this, [this, i] {
            // Qt keeps override cursors on a stack, so each set needs exactly one restore;
            // otherwise the wait cursor would stay over the whole application.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            editor_.InputDataCommand(i);
            QApplication::restoreOverrideCursor();
        });
        inputItems_[i] = item;
    }
    // The numbers have gaps and are not positions. The same number is the key in processItems_,
    // the object name's suffix and the index into state.process, which must therefore reach at
    // least 60. A new entry needs a number that has a slot there.
    const std::pair<int, const char*> entries[] = {{2, "Reporting &options..."},
                                                   {3, "&Results..."},
                                                   {4, "&MLSS recycle results"},
                                                   {5, "&Convert ..."},
                                                   {6, "-"},
                                                   {7, "Bring to &front"},
                                                   {8, "Send to &back"},
                                                   {9, "Rotate &picture"},
                                                   {10, "-"},
                                                   {11, "&Delete"},
                                                   {20, "&Undelete"},
                                                   {30, "&Show name"},
                                                   {40, "&Hide name"},
                                                   {50, "&Copy"},
                                                   {60, "&Paste"}};
    for (const auto& [index, caption] : entries) {
        // string_view compares the text; comparing the pointers would not. Separators are stored
        // under their numbers, 6 and 10, so that applyMenuState() can hide them along with the
        // items around them.
        QAction* item = std::string_view(caption) == "-" ? processMenu_->addSeparator()
                                                         : processMenu_->addAction(QString::fromLatin1(caption));
        item->setObjectName(QStringLiteral("mnueditProcess%1").arg(index));
        processItems_[index] = item;
    }
    for (int index : {2, 3, 4})
        connect(processItems_[index], &QAction::triggered, this,
                [this, index] { editor_.ProcessReportCommand(index); });
    // The selection is read when the item is triggered, so the command acts on the unit selected
    // at that moment, not on the one selected when the menu was built.
    connect(processItems_[9], &QAction::triggered, this,
            [this] { editor_.RotateProcessPicture(build_.selection().process); });
    connect(processItems_[5], &QAction::triggered, this, [this] { editor_.ConvertSelectedResults(); });
    connect(processItems_[7], &QAction::triggered, this, [this] { editor_.BringToFront(build_.selection().process); });
    connect(processItems_[8], &QAction::triggered, this, [this] { editor_.SendToBack(build_.selection().process); });
    // Delete, Undelete, Copy and Paste run the same editor commands as the Edit menu's own items.
    // applyMenuState() accordingly sets both sets from one EditItemState.
    connect(processItems_[11], &QAction::triggered, this, [this] { editor_.DeleteCommand(); });
    connect(processItems_[20], &QAction::triggered, this, [this] { editor_.UndeleteCommand(); });
    connect(processItems_[50], &QAction::triggered, this, [this] { editor_.CopyCommand(); });
    connect(processItems_[60], &QAction::triggered, this, [this] { editor_.PasteCommand(); });
    connect(processItems_[30], &QAction::triggered, this, [this] { editor_.ShowProcessName(); });
    connect(processItems_[40], &QAction::triggered, this, [this] { editor_.HideProcessName(); });
    processItems_[3]->setEnabled(false);
    processItems_[20]->setEnabled(false);
    processItems_[60]->setEnabled(false);

    buildInfluentMenu(edit);

    effluentMenu_ = edit->addMenu(QStringLiteral("&Effluent"));
    effluentMenu_->menuAction()->setObjectName(QStringLiteral("mnuEditEffluent"));
    objectItems_[13] = effluentMenu_->menuAction();
    const char* outlet[] = {"&Name ...",
                            "-",
                            "Reporting &options",
                            "&Results",
                            "-",
                            "Bring to &front",
                            "Send to &back",
                            "Rotate &picture",
                            "-",
                            "&Delete",
                            "-",
                            "&Show name",
                            "&Hide name"};
    // Separators keep their numbers here too: 2, 5, 9 and 11 are lines and still sit in
    // effluentItems_. For i = 10 the caption is outlet[9], "&Delete".
    for (int i = 1; i <= 13; ++i) {
        QAction* item = std::string_view(outlet[i - 1]) == "-"
                            ? effluentMenu_->addSeparator()
                            : effluentMenu_->addAction(QString::fromLatin1(outlet[i - 1]));
        item->setObjectName(QStringLiteral("mnuEditEffluent%1").arg(i));
        effluentItems_[i] = item;
    }
    // These numbers go straight to EffluentCommand(). Items 3 and 4 are left out because they act
    // on the stream entering the outlet and have handlers of their own below.
    for (int index : {1, 6, 7, 8, 10, 12, 13})
        connect(effluentItems_[index], &QAction::triggered, this, [this, index] { editor_.EffluentCommand(index); });
    // The outlet's reporting and results are those of the stream that enters
    // it, which becomes the selected (current) link first.
    connect(effluentItems_[3], &QAction::triggered, this, [this] {
        const std::int16_t link = linkIntoSelectedOutlet();
        if (link != 0)
            editor_.SelectLink(link);
        if (streamReportingCommand && link != 0)
            streamReportingCommand(link);
    });
    connect(effluentItems_[4], &QAction::triggered, this, [this] {
        const std::int16_t link = linkIntoSelectedOutlet();
        if (link != 0)
            editor_.SelectLink(link);
        if (streamResultsCommand && link != 0)
            streamResultsCommand(link);
    });
    // Has to precede the loop below, which greys the object submenus registered so far. They stay
    // greyed until applyMenuState() finds an object of their kind selected.
    buildRainfallAndGasMenus(edit);
    for (QAction* object : objectItems_)
        object->setEnabled(false);
}

// Brings the menus into line with the editor's current selection and run. General states are
// applied first and then overridden or narrowed by later steps, so the order matters. Explained()
// reads the item's enabled flag, so setEnabled() has to come before it: an item still enabled at
// that point would lose its reason.
void FlowsheetWindow::applyMenuState()
{
    const ObjectMenuState state = editor_.ProcessMenus();
    applyInfluentState(state);
    applyInputState(rainfall_, state.rainfallItem, state, false);  // a rainfall icon has one picture
    applyInputState(gas_, state.gasItem, state, state.rotateInput);
    objectItems_[11]->setEnabled(state.processItem);
    Explained(objectItems_[11], kSelectUnitWhy);
    objectItems_[13]->setEnabled(state.effluentItem);
    Explained(objectItems_[13], kSelectOutletWhy);
    for (auto it = processItems_.begin(); it != processItems_.end(); ++it) {
        // The map key is the index into the state arrays, with no range check, so each number
        // given to an item while building must have a slot in them. The input and effluent loops
        // work the same way.
        const MenuItemState& item = state.process[static_cast<std::size_t>(it.key())];
        it.value()->setVisible(item.visible);
        it.value()->setEnabled(item.enabled);
        Explained(it.value(), state.processWhy[static_cast<std::size_t>(it.key())]);
    }
    for (auto it = inputItems_.begin(); it != inputItems_.end(); ++it) {
        const MenuItemState& item = state.input[static_cast<std::size_t>(it.key())];
        it.value()->setVisible(item.visible);
        it.value()->setEnabled(item.enabled);
        Explained(it.value(), state.inputWhy[static_cast<std::size_t>(it.key())]);
    }
    for (auto it = effluentItems_.begin(); it != effluentItems_.end(); ++it) {
        const MenuItemState& item = state.effluent[static_cast<std::size_t>(it.key())];
        it.value()->setVisible(item.visible);
        it.value()->setEnabled(item.enabled);
        Explained(it.value(), state.effluentWhy[static_cast<std::size_t>(it.key())]);
    }
    // The clipboard and undelete commands depend on more than the selected object, so their states
    // come from a separate query and are applied over what the loop above has set.
    const EditItemState edit = editor_.EditItems();
    // Delete must be allowed twice: by the process menu state, just set in the loop, and by
    // edit.remove. Undelete, Copy and Paste below simply take the edit state in place of the
    // loop's.
    processItems_[11]->setEnabled(processItems_[11]->isEnabled() && edit.remove);
    processItems_[20]->setEnabled(edit.undelete);
    processItems_[50]->setEnabled(edit.copy);
    processItems_[60]->setEnabled(edit.paste);
    editItems_[0]->setEnabled(edit.cut);
    editItems_[1]->setEnabled(edit.copy);
    editItems_[2]->setEnabled(edit.paste);
    editItems_[3]->setEnabled(edit.remove);
    editItems_[4]->setEnabled(edit.undelete);
    {
        // The text is chosen without looking at whether the items are greyed, since Explained()
        // drops it for enabled ones. If Cut is greyed with unit 3 selected, a missing selection
        // cannot be the cause and the tip speaks of the open run; with no unit and no box it asks
        // for a selection.
        const std::string select =
            build_.selection().process > 0 || editor_.boxState() == BoxState::Box
                ? std::string("Not while a run is open: close the run (File menu) to change the flowsheet.")
                : std::string("Select a unit on the flowsheet first, or draw a box around several.");
        const std::string nothingDeleted = "Nothing has been deleted since the works was opened.";
        const std::string nothingCopied = "Copy or cut a unit first.";
        for (QAction* item : {processItems_[11], editItems_[0], editItems_[3]})
            Explained(item, select);
        // Copy gets the selection hint alone: it leaves the flowsheet unchanged, so the advice to
        // close the run does not belong to it.
        for (QAction* item : {processItems_[50], editItems_[1]})
            Explained(item, "Select a unit on the flowsheet first, or draw a box around several.");
        for (QAction* item : {processItems_[20], editItems_[4]})
            Explained(item, nothingDeleted);
        for (QAction* item : {processItems_[60], editItems_[2]})
            Explained(item, nothingCopied);
        // Comes after the other reasons so that it replaces them. The list leaves out both Copy
        // items, which do not change the works.
        if (editor_.FinishedRunOpen())
            for (QAction* item : {processItems_[11], processItems_[20], processItems_[60], editItems_[0], editItems_[2],
                                  editItems_[3], editItems_[4]})
                Explained(item, kFinishedRunReadOnly);
    }
    // An outlet's reporting and results are the stream's, whose views are not built.
    for (int index : {3, 4})
        NotBuilt(effluentItems_[index], kStreamResultsNotBuilt);
    // NotBuilt() has just cleared the enabled flag, so the state is taken afresh from the editor's
    // answer. Built() wipes the tips, which is why Explained() follows it and not the other way
    // round.
    if (streamReportingCommand) {
        Built(effluentItems_[3], state.effluent[3].enabled);
        Explained(effluentItems_[3], state.effluentWhy[3]);
    }
    if (streamResultsCommand) {
        Built(effluentItems_[4], state.effluent[4].enabled);
        Explained(effluentItems_[4], state.effluentWhy[4]);
    }
    // The stream menu has a query of its own. Its items go through the same steps as the process
    // items, and the rules below then adjust single entries.
    const StreamMenuState stream = editor_.StreamMenus();
    objectItems_[10]->setEnabled(stream.streamItem);
    Explained(objectItems_[10], kSelectStreamWhy);
    for (auto it = streamItems_.begin(); it != streamItems_.end(); ++it) {
        const MenuItemState& item = stream.items[static_cast<std::size_t>(it.key())];
        it.value()->setVisible(item.visible);
        it.value()->setEnabled(item.enabled);
        Explained(it.value(), stream.itemsWhy[static_cast<std::size_t>(it.key())]);
    }
    // For the input entries just the enabled flag is applied, not the visibility.
    for (auto it = streamInputItems_.begin(); it != streamInputItems_.end(); ++it) {
        it.value()->setEnabled(stream.input[static_cast<std::size_t>(it.key())].enabled);
        // A greyed item with no known reason keeps the tip it has. An enabled item still goes
        // through Explained(), which clears a tip left from when it was greyed.
        if (!stream.inputWhy[static_cast<std::size_t>(it.key())].empty() || it.value()->isEnabled())
            Explained(it.value(), stream.inputWhy[static_cast<std::size_t>(it.key())]);
    }
    // The Delete key goes to a stream picked after the process, else to Edit's Delete.
    const bool streamKey = editor_.StreamPickedLast() && streamItems_[11]->isVisible() && streamItems_[11]->isEnabled();
    // Exactly one of the two actions holds the Delete key. If both were enabled with it, Qt would
    // treat the key as ambiguous and trigger neither. With a stream picked last and "Delete
    // stream" on offer, the window's action is enabled and Edit's Delete loses its shortcut;
    // otherwise it is the reverse.
    deleteStreamKey_->setEnabled(streamKey);
    editItems_[3]->setShortcut(streamKey ? QKeySequence() : QKeySequence(Qt::Key_Delete));
    // The style and bend commands act on the selected segment or bend; without one they would do nothing.
    streamItems_[6]->setEnabled(streamItems_[6]->isEnabled() && build_.selection().segment != 0);
    // The test is joined to the current flag, so it can grey an item but not enable one that the
    // editor has refused. A segment or node of 0 means none is selected.
    insertBend_->setEnabled(insertBend_->isEnabled() && build_.selection().segment != 0);
    removeBend_->setEnabled(removeBend_->isEnabled() && build_.selection().node != 0);
    // Without a selected stream the reasons from stream.itemsWhy stay. With one, asking for a line
    // or a bend is the more useful hint, and Explained() leaves it out where the item is enabled.
    if (build_.selection().link != 0) {
        if (build_.selection().segment == 0) {
            Explained(streamItems_[6], "Click a line of the stream first: its style is the line's.");
            Explained(insertBend_, "Click a line of the stream first, where the bend is to go.");
        }
        if (build_.selection().node == 0)
            Explained(removeBend_, "Click a bend of the stream first.");
    }
    for (int index : {1, 3})
        NotBuilt(streamItems_[index], kStreamResultsNotBuilt);
    // Export must have its final state before the loop below copies it to the three file sets.
    // When a handler is set, the state and reason from the general loop stand.
    if (!streamExportCommand)
        NotBuilt(streamItems_[4], kStreamResultsNotBuilt);
    // The Export file sets are offered exactly when Export itself is.
    if (QMenu* sets = streamItems_[4]->menu())
        for (QAction* set : sets->actions())
            set->setEnabled(streamItems_[4]->isEnabled() && streamItems_[4]->isVisible());
    if (!streamResultsCommand)
        NotBuilt(streamItems_[2], kStreamResultsNotBuilt);
    // Greyed first and given back below if streamInitialCommand is set. Reporting options and
    // Convert, greyed above, are given back the same way from stream.items.
    NotBuilt(streamInputItems_[2], QStringLiteral("Stream initial conditions are not available in this build"));
    if (streamReportingCommand)
        Built(streamItems_[1], stream.items[1].enabled);
    if (streamConvertCommand)
        Built(streamItems_[3], stream.items[3].enabled);
    if (streamInitialCommand)
        Built(streamInputItems_[2], stream.input[2].enabled);
    // An ID above 0 means there is a works to report on. The process reports, the stream name list
    // and Link processes need no more than that, whatever is selected.
    const bool works = build_.works().ID > 0;
    for (QAction* item : reportItems_)
        item->setEnabled(works);
    streamNames_->setEnabled(works);
    linkProcesses_->setEnabled(works);
    applyBarState();
}

// Adds the stream reports, with the Sankey diagram, and the process reports to the Tools menu. It
// fills sankeyItems_, reportItems_, streamNames_ and linkProcesses_; applyMenuState() uses the
// last three without a null test.
void FlowsheetWindow::buildToolMenus(QMenu* tools)
{
    tools->addSeparator();
    QMenu* streamReports = tools->addMenu(QStringLiteral("&Stream reports"));
    streamReports->menuAction()->setObjectName(QStringLiteral("mnuStreamReportsMenu"));
    sankeyMenu_ = streamReports->addMenu(QStringLiteral("&Sankey diagram"));
    sankeyMenu_->menuAction()->setObjectName(QStringLiteral("mnuFlowChartMenu"));
    // The number decides how an entry behaves: below 0 is a separator, 0 to 90 are quantities to
    // draw, 110 resets, 250 opens the options, and 300 and 400 are settings stored as ticks. A new
    // quantity needs a number below 110.
    const std::pair<int, const char*> sankeyItems[] = {
        {0, "&Flow"}, {10, "&BOD"},      {20, "&COD"},           {30, "&TSS"},         {40, "NH&3"}, {50, "N&O3"},
        {60, "T&N"},  {70, "&PO4"},      {80, "T&emperature"},   {90, "p&H"},          {-1, "-"},    {110, "&Reset"},
        {-1, "-"},    {250, "&Options"}, {300, "Concentration"}, {400, "Linear scale"}};
    // An action group is exclusive by default, so ticking one quantity unticks the one before.
    auto* drawn = new QActionGroup(sankeyMenu_);
    for (const auto& [item, caption] : sankeyItems) {
        if (item < 0) {
            sankeyMenu_->addSeparator();
            continue;
        }
        QAction* action = sankeyMenu_->addAction(QString::fromLatin1(caption));
        action->setObjectName(QStringLiteral("mnuFlowChart%1").arg(item));
        sankeyItems_.insert(item, action);
        // Both settings start ticked, that is, concentrations on a linear scale. The continue
        // leaves them without a connection, as they are read and written in code and not clicked.
        if (item >= 300) {
            // Hidden: their ticks hold the values and scaling settings.
            action->setCheckable(true);
            action->setChecked(true);
            action->setVisible(false);
            continue;
        }
        if (item < 110) {
            // The quantity drawn is ticked.
            action->setCheckable(true);
            drawn->addAction(action);
        }
        const int code = item;
        connect(action, &QAction::triggered, this, [this, code] {
            // The options command gets the current settings in two locals. The ticks change when
            // it returns true; on false both settings stay as they were. Either way nothing is
            // drawn, because of the return.
            if (code == 250) {
                bool linear = sankeyItems_.value(400)->isChecked();
                bool concentration = sankeyItems_.value(300)->isChecked();
                if (sankeyOptionsCommand && sankeyOptionsCommand(linear, concentration)) {
                    sankeyItems_.value(400)->setChecked(linear);
                    sankeyItems_.value(300)->setChecked(concentration);
                }
                return;
            }
            // A click cannot untick the chosen item of an exclusive group, so Reset does it in
            // code. The limit of 110 spares the ticks on 300 and 400, which hold settings. Code
            // 110 is then passed on below like a quantity.
            if (code == 110)
                for (QAction* quantity : sankeyItems_)
                    if (quantity != nullptr && sankeyItems_.key(quantity) < 110)
                        quantity->setChecked(false);
            // The window's own handler comes first and also receives the two settings, linear
            // scale before concentration. The shared port is the fallback and gets the code alone.
            if (sankeyCommand)
                sankeyCommand(code, sankeyItems_.value(400)->isChecked(), sankeyItems_.value(300)->isChecked());
            else if (commandPorts != nullptr && commandPorts->sankeyDiagram)
                commandPorts->sankeyDiagram(code);
        });
    }
    // Off until a finished run's results are there; the menu update says why when nothing answers it.
    sankeyMenu_->menuAction()->setEnabled(false);
    streamNames_ = streamReports->addAction(QStringLiteral("&Name list"), this,
                                            [this] { showReport(editor_.StreamNamesTable()); });
    streamNames_->setObjectName(QStringLiteral("mnuStreamNames"));
    // Follows the same order as the Sankey items: the window's handler if set, else the shared
    // port, else nothing happens.
    massBalance_ = streamReports->addAction(QStringLiteral("&Mass balance"), this, [this] {
        if (massBalanceCommand)
            massBalanceCommand();
        else if (commandPorts != nullptr && commandPorts->massBalance)
            commandPorts->massBalance();
    });
    massBalance_->setObjectName(QStringLiteral("mnuStreamSummary"));
    massBalance_->setEnabled(false);
    QMenu* processReports = tools->addMenu(QStringLiteral("&Process reports"));
    processReports->menuAction()->setObjectName(QStringLiteral("mnuProcessReportsMenu"));
    // The number selects the table in ProcessReportTable() and ends the object name: "&Operation"
    // is 30 and mnuProcessReports30. The numbers are codes, not positions.
    const std::pair<int, const char*> reports[] = {{10, "&All"},
                                                   {20, "&Dimensions"},
                                                   {30, "&Operation"},
                                                   {40, "S&taged data"},
                                                   {50, "&Sewage data"},
                                                   {60, "&Process data"},
                                                   {70, "&Tank contents"},
                                                   {80, "&Calibration"},
                                                   {85, "-"},
                                                   {90, "Contents &progress"},
                                                   {100, "-"},
                                                   {110, "&Names and models"}};
    for (const auto& [index, caption] : reports) {
        // Unlike the process menu, separators are not stored here, so 85 and 100 do not occur in
        // reportItems_. applyMenuState() can then switch the whole map on or off at once.
        if (std::string_view(caption) == "-") {
            processReports->addSeparator();
            continue;
        }
        QAction* item = processReports->addAction(QString::fromLatin1(caption));
        item->setObjectName(QStringLiteral("mnuProcessReports%1").arg(index));
        const int i = index;
        // The table is made when the report is asked for, so it shows the works as it is at that
        // moment.
        connect(item, &QAction::triggered, this, [this, i] { showReport(editor_.ProcessReportTable(i)); });
        reportItems_[index] = item;
    }
    addAddDataItem(tools);
    linkProcesses_ = tools->addAction(QStringLiteral("&Link processes"), this, [this] { showLinkedUnits(); });
    linkProcesses_->setObjectName(QStringLiteral("mnuLinkProcesses"));
}

}  // namespace velda::frontend::ui
